/*
 * Prints a passport file as name=value lines by loading it into a main form that stays hidden and
 * reading the controls' text back. The passport's fields come first, then the mirror controls. A
 * path that is no file gives a message on err and status 1, before a form is built.
 */
#include "passport/showcommand.h"

#include "editor/mainform.h"
#include "passport/passportfile.h"
#include "toolkit/controls.h"

#include <QFileInfo>
#include <QString>
#include <QTextStream>

namespace co2 {

namespace {

void printControl(const TMainForm& form, QLatin1StringView name, QTextStream& out)
{
    out << name << u'=' << controlText(form.findChild<QWidget*>(name)) << u'\n';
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
    // At the designed size: the window is never shown, so the screen plays no part.
    TMainForm form(1.0);
    form.LoadFromFile(file);
    for (const PassportKey& field : passportKeys)
        printControl(form, field.control, out);
    for (QLatin1StringView mirror : mirrorControls)
        printControl(form, mirror, out);
    // The lines end in a plain newline, which leaves them in the stream's buffer, whereas Qt::endl
    // above flushes err itself.
    out.flush();
    return 0;
}

} // namespace co2
