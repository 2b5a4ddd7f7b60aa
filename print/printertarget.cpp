/*
 * Runs each print job as one painter session on a QPrinter, either to a printer's queue or into a
 * PDF file. The active painter is itself the printing flag. Queue checks apply only to the native
 * format.
 */
#include "print/printertarget.h"

#include "print/cupsqueue.h"
#include "toolkit/error.h"

#include <QFile>
#include <QPrinter>

namespace co2 {

PrintPage QPrinterTarget::begin(const QString& jobTitle)
{
    if (isPrinting())
        throw Error(QStringLiteral("Printing in progress"));
    m_printer.setDocName(jobTitle);
    // Asked before the painter begins, so a refusal leaves no open job and isPrinting() stays
    // false.
    if (isSpooled())
        checkQueueAccepts(m_printer.printerName());
    if (!m_painter.begin(&m_printer))
        throw printerError();
    const QSize page = m_printer.pageRect(QPrinter::DevicePixel).size().toSize();
    return {m_painter, page};
}

void QPrinterTarget::end()
{
    if (!m_painter.end())
        throw printerError();
    // Closing the painter is what hands the job to the spooler.
    if (isSpooled())
        checkJobAccepted(m_printer.printerName());
}

void QPrinterTarget::abort()
{
    // The printer is told to abort before the painter ends, because ending the painter would
    // otherwise hand over the unfinished job.
    const bool withdrawn = m_printer.abort();
    m_painter.end();
    const QString file = m_printer.outputFileName();
    if (!withdrawn && m_printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty())
        QFile::remove(file);
}

bool QPrinterTarget::isSpooled() const
{
    return m_printer.outputFormat() == QPrinter::NativeFormat;
}

Error QPrinterTarget::printerError() const
{
    if (m_printer.outputFormat() == QPrinter::PdfFormat)
        return unableToWriteError(m_printer.outputFileName());
    return Error(QStringLiteral("Printer selected is not valid"));
}

} // namespace co2
