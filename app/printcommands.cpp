#include "app/printcommands.h"

#include "print/formdesign.h"
#include "print/pdfexport.h"
#include "toolkit/error.h"

#include <QFileInfo>
#include <QTextStream>

namespace co2 {

namespace {

// Unlike the editor's Open, a file that is not there is an error here, not an unchanged page.
Passport passportOfFile(const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw Error(QStringLiteral("Cannot open file \"%1\"").arg(file));
    return FormDesign::passportForm().completed(Passport::readFile(file));
}

QPageSize pageSizeOf(Command::Paper paper)
{
    return QPageSize(paper == Command::Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

} // namespace

int runPdfCommand(const QString& file, const QString& out, int dpi, Command::Paper paper)
{
    return exitCodeOf([&] { writePdf(passportOfFile(file), file, out, dpi, pageSizeOf(paper)); });
}

int runPrintCommand(const QString& file, const QString& printer, int copies)
{
    return exitCodeOf([&] { printCopies(passportOfFile(file), file, printer, copies); });
}

int exitCodeOf(const std::function<void()>& command)
{
    try {
        command();
        return 0;
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Error*>(&e);
        QTextStream(stderr) << (own ? own->message() : QString::fromLocal8Bit(e.what())) << ".\n";
        return 1;
    }
}

} // namespace co2
