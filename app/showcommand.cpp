#include "app/showcommand.h"

#include "passport/passport.h"
#include "print/formdesign.h"

#include <QFileInfo>
#include <QString>
#include <QTextStream>

namespace co2 {

namespace {

void printControl(const Passport& passport, QLatin1StringView name, QTextStream& out)
{
    out << name << u'=' << passport.text(name).value_or(QString()) << u'\n';
}

} // namespace

int runShowCommand(const QString& file, QTextStream& out, QTextStream& err)
{
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    if (!QFileInfo(file).isFile()) {
        err << QStringLiteral("Файл ") << file << QStringLiteral(" не существует.") << Qt::endl;
        return 1;
    }
    const Passport passport = FormDesign::passportForm().completed(Passport::readFile(file));
    for (const PassportKey& field : passportKeys)
        printControl(passport, field.control, out);
    for (const PassportMirror& mirror : mirrorControls)
        printControl(passport, mirror.control, out);
    out.flush();
    return 0;
}

} // namespace co2
