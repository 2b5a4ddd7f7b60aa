/*
 * Prints the texts of one passport file, one control a line. The file is read first, and a fault
 * ends the run with a message on err before any field goes to out. Otherwise the form completes
 * the texts, and the stored controls are printed ahead of the mirroring ones.
 */
#include "app/showcommand.h"

#include "app/outputtext.h"
#include "passport/passport.h"
#include "print/formdesign.h"

#include <QString>
#include <QTextStream>

namespace co2 {

namespace {

// A control for which the passport gives no text still gets its line, with nothing after the
// equals sign.
void printControl(const Passport& passport, QLatin1StringView name, QTextStream& out)
{
    out << name << u'=' << escapedForOutput(passport.text(name).value_or(QString())) << u'\n';
}

// In the words of the editor's Open.
QString faultMessage(PassportFile::Fault fault, const QString& file)
{
    switch (fault) {
    case PassportFile::Fault::Missing:
        return QStringLiteral("Файл ") + file + QStringLiteral(" не существует.");
    case PassportFile::Fault::TooLarge:
        return QStringLiteral("Файл ") + file + QStringLiteral(" больше 1 МиБ: это не паспорт.");
    case PassportFile::Fault::Unreadable:
        return QStringLiteral("Файл ") + file + QStringLiteral(" не читается.");
    // Fault::None does not get here, since runShowCommand tests for it first.
    default:
        return QStringLiteral("В файле ") + file + QStringLiteral(" нет паспорта СО-2.");
    }
}

} // namespace

int runShowCommand(const QString& file, QTextStream& out, QTextStream& err)
{
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    const PassportFile read = PassportFile::read(file);
    if (read.fault != PassportFile::Fault::None) {
        err << faultMessage(read.fault, file) << Qt::endl;
        return 1;
    }
    const Passport passport = FormDesign::passportForm().completed(read.passport);
    for (const PassportKey& field : passportKeys)
        printControl(passport, field.control, out);
    for (const PassportMirror& mirror : mirrorControls)
        printControl(passport, mirror.control, out);
    out.flush();
    return 0;
}

} // namespace co2
