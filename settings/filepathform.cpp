#include "settings/filepathform.h"

#include "ui_filepathform.h"

TFilePathForm* FilePathForm = nullptr;

TFilePathForm::TFilePathForm(qreal scale, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FilePathForm>())
{
    m_ui->setupUi(this);
    co2::scaleForm(this, scale);
    FilePathForm = this;
}

TFilePathForm::~TFilePathForm()
{
    if (FilePathForm == this)
        FilePathForm = nullptr;
}
