#include "search/serchfileform.h"

#include "ui_serchfileform.h"

TSerchFileForm* SerchFileForm = nullptr;

TSerchFileForm::TSerchFileForm(qreal scale, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SerchFileForm>())
{
    m_ui->setupUi(this);
    co2::scaleForm(this, scale);
    SerchFileForm = this;
}

TSerchFileForm::~TSerchFileForm()
{
    if (SerchFileForm == this)
        SerchFileForm = nullptr;
}
