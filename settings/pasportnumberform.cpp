#include "settings/pasportnumberform.h"

#include "toolkit/formscaler.h"
#include "ui_pasportnumberform.h"

TPasportNumberForm* PasportNumberForm = nullptr;

TPasportNumberForm::TPasportNumberForm(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::PasportNumberForm>())
{
    m_ui->setupUi(this);
    // Placed and sized in screen pixels whatever the screen: only its fonts get their size.
    co2::scaleForm(this, 1.0);
    PasportNumberForm = this;
}

TPasportNumberForm::~TPasportNumberForm()
{
    if (PasportNumberForm == this)
        PasportNumberForm = nullptr;
}
