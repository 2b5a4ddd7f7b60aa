// The editor window's print commands: the page is drawn from the passport the fields hold.
#include "editor/mainform.h"
#include "editor/printpreview.h"
#include "print/pdfexport.h"
#include "print/printjob.h"
#include "toolkit/dialogs.h"
#include "toolkit/errorreport.h"
#include "ui_mainform.h"

#include <QFileInfo>

namespace {

constexpr int pdfDpi = 300;

} // namespace

void TMainForm::connectPrintCommands()
{
    connect(m_ui->Print, &QAction::triggered, this, co2::guarded(this, &TMainForm::PrintClick));
    connect(m_ui->PrintSpeedButton, &QToolButton::clicked, this,
            co2::guarded(this, &TMainForm::PrintClick));
    connect(m_ui->Preview, &QAction::triggered, this, co2::guarded(this, &TMainForm::PreviewClick));
    connect(m_ui->SetPrinter, &QAction::triggered, this,
            co2::guarded(this, &TMainForm::SetPrinterClick));
}

co2::PrintRequest TMainForm::printRequest() const
{
    return {windowTitle(), [this] { return passport(); }};
}

void TMainForm::PrintClick()
{
    co2::printPassport(m_printer.target(), m_printer.dialog(), printRequest());
}

void TMainForm::PreviewClick()
{
    co2::PrintPreviewDialog preview(m_printer.systemPrinter(), printRequest(), this);
    if (preview.exec() == QDialog::Accepted)
        PrintClick();
}

void TMainForm::SetPrinterClick()
{
    co2::setUpPrinter(m_printer.target(), m_printer.dialog());
}

// The files' passports; the files that hold none are named in one error box.
co2::PassportBatch TMainForm::passportsOfFiles(const QStringList& paths) const
{
    co2::PassportBatch batch = co2::readPassportBatch(paths);
    if (!batch.skipped.isEmpty())
        co2::dialogs().error(QStringLiteral("Эти файлы не являются паспортами и пропущены:\n") +
                             batch.skippedPaths().join(QLatin1Char('\n')));
    return batch;
}

void TMainForm::printPassportFiles(const QStringList& paths)
{
    co2::printPassports(m_printer.target(), m_printer.dialog(), passportsOfFiles(paths).requests);
}

void TMainForm::savePassportFilesAsPdf(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const std::optional<QString> pdf = co2::dialogs().saveFileName(
        {QStringLiteral("Сохранить выбранные в PDF"), QFileInfo(paths.first()).absolutePath(),
         QStringLiteral("паспорта.pdf"), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")});
    if (!pdf)
        return;
    co2::writePdf(passportsOfFiles(paths).requests, *pdf, pdfDpi, QPageSize(QPageSize::A4));
}
