// The editor window's print commands: the page is drawn from the passport the fields hold.
#include "editor/mainform.h"
#include "print/printjob.h"
#include "toolkit/errorreport.h"
#include "ui_mainform.h"

void TMainForm::connectPrintCommands()
{
    connect(m_ui->Print, &QAction::triggered, this, co2::guarded(this, &TMainForm::PrintClick));
    connect(m_ui->PrintSpeedButton, &QToolButton::clicked, this,
            co2::guarded(this, &TMainForm::PrintClick));
    connect(m_ui->SetPrinter, &QAction::triggered, this,
            co2::guarded(this, &TMainForm::SetPrinterClick));
}

void TMainForm::PrintClick()
{
    const co2::PrintRequest request{windowTitle(), [this] { return passport(); }};
    co2::printPassport(m_printer.target(), m_printer.dialog(), request);
}

void TMainForm::SetPrinterClick()
{
    co2::setUpPrinter(m_printer.target(), m_printer.dialog());
}
