#include "app/printcommands.h"

#include "print/formdesign.h"
#include "print/pdfexport.h"
#include "toolkit/error.h"

#include <QFile>
#include <QTextStream>
#include <sys/stat.h>

namespace co2 {

namespace {

Error faultError(PassportFile::Fault fault, const QString& file)
{
    switch (fault) {
    case PassportFile::Fault::TooLarge:
        return Error(QStringLiteral("File \"%1\" is larger than 1 MiB: no passport").arg(file));
    case PassportFile::Fault::Unreadable:
        return Error(QStringLiteral("Cannot read file \"%1\"").arg(file));
    case PassportFile::Fault::NoPassport:
        return Error(QStringLiteral("File \"%1\" holds no passport").arg(file));
    default:
        return Error(QStringLiteral("Cannot open file \"%1\"").arg(file));
    }
}

// Unlike the editor's Open, a file that gives no passport is an error here, not a page of the
// form's own texts.
Passport passportOfFile(const QString& file)
{
    const PassportFile read = PassportFile::read(file);
    if (read.fault != PassportFile::Fault::None)
        throw faultError(read.fault, file);
    return FormDesign::passportForm().completed(read.passport);
}

bool isSameFile(const QString& a, const QString& b)
{
    struct stat first = {};
    struct stat second = {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QPageSize pageSizeOf(Command::Paper paper)
{
    return QPageSize(paper == Command::Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

} // namespace

int runPdfCommand(const QString& file, const QString& out, int dpi, Command::Paper paper)
{
    return exitCodeOf([&] {
        const Passport passport = passportOfFile(file);
        // Writing the page would destroy the passport it shows, also through a link.
        if (isSameFile(file, out))
            throw Error(QStringLiteral("The PDF file \"%1\" is the passport file").arg(out));
        writePdf(passport, file, out, dpi, pageSizeOf(paper));
    });
}

int runPrintCommand(const QString& file, const QString& printer, int copies)
{
    return exitCodeOf([&] { printCopies(passportOfFile(file), file, printer, copies); });
}

int runPrintCommand(const QString& file, PrintTarget& target, int copies)
{
    return exitCodeOf([&] { printCopies(target, passportOfFile(file), file, copies); });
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
