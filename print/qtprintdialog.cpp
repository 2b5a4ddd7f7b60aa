#include "print/qtprintdialog.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace co2 {

namespace {

bool confirmed(QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

// A printer with the same device and page as `printer`, for a dialog whose answer must not
// reach `printer` itself.
void copyPrinterSettings(const QPrinter& printer, QPrinter& scratch)
{
    scratch.setOutputFormat(printer.outputFormat());
    if (printer.outputFormat() == QPrinter::NativeFormat)
        scratch.setPrinterName(printer.printerName());
    scratch.setPageLayout(printer.pageLayout());
}

} // namespace

std::optional<int> QtPrintDialog::chooseCopies(const QString& documentName)
{
    m_printer.setDocName(documentName);
    m_printer.setCopyCount(m_copies);
    QPrintDialog dialog(&m_printer, m_parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    const bool accepted = confirmed(dialog);
    if (accepted)
        m_copies = m_printer.copyCount();
    m_printer.setCopyCount(1);
    return accepted ? std::optional<int>(m_copies) : std::nullopt;
}

bool QtPrintDialog::setUpPrinter(bool applyChanges)
{
    if (applyChanges) {
        QPageSetupDialog dialog(&m_printer, m_parent);
        return confirmed(dialog);
    }
    QPrinter scratch(QPrinter::HighResolution);
    copyPrinterSettings(m_printer, scratch);
    QPageSetupDialog dialog(&scratch, m_parent);
    return confirmed(dialog);
}

} // namespace co2
