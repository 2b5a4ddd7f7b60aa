#include "app/commandline.h"
#include "editor/mainform.h"
#include "passport/showcommand.h"
#include "print/printcommands.h"
#include "search/listcommand.h"
#include "search/serchfileform.h"
#include "settings/filepathform.h"
#include "settings/pasportnumberform.h"
#include "toolkit/dialogs.h"
#include "toolkit/errorreport.h"
#include "toolkit/fonts.h"
#include "toolkit/qtsetup.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int finish(const co2::Command& command)
{
    std::FILE* stream = command.exitCode == 0 ? stdout : stderr;
    std::fputs(command.output.toLocal8Bit().constData(), stream);
    return command.exitCode;
}

QString paperName(co2::Command::Paper paper)
{
    return paper == co2::Command::Paper::Letter ? QStringLiteral("Letter") : QStringLiteral("A4");
}

QString sortName(co2::Command::Sort sort)
{
    static const char* const names[] = {"name", "date", "number", "owner", "block"};
    return QString::fromLatin1(names[static_cast<int>(sort)]);
}

int runEditor(const QString& file)
{
    // Created once, in this order, and alive until the editor window closes.
    TMainForm mainForm;
    TSerchFileForm serchFileForm;
    TPasportNumberForm pasportNumberForm;
    TFilePathForm filePathForm;

    serchFileForm.setPassportOpener([&](const QString& path) {
        mainForm.setWindowTitle(path);
        mainForm.LoadFromFile(path);
    });
    mainForm.show();
    if (!file.isEmpty())
        QTimer::singleShot(0, &mainForm,
                           [&] { co2::runGuarded([&] { mainForm.OpenFromCommandLine(file); }); });
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    const co2::Command command = co2::parseCommandLine(argumentsOf(argc, argv));
    if (command.kind == co2::Command::Kind::Exit)
        return finish(command);
    // The commands that only read or print a passport need no display.
    if (command.kind != co2::Command::Kind::Gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    co2::keepQtWarningsQuiet();
    QApplication app(argc, argv);
    // Names the per-user configuration folder, whatever the executable is called.
    QApplication::setApplicationName(QStringLiteral("co2passport"));
    co2::installQtTranslations(QLocale::system());
    co2::setApplicationTitle(QStringLiteral("Паспорт СО-2"));
    QApplication::setDesktopFileName(QStringLiteral("ru.co2passport.co2passport"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/co2passport.svg")));
    co2::installFontSubstitutions();

    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (command.kind) {
    case co2::Command::Kind::Show:
        return co2::runShowCommand(command.file, out, err);
    case co2::Command::Kind::Pdf:
        return co2::runPdfCommand(command.file, command.pdfFile, command.dpi,
                                  paperName(command.paper));
    case co2::Command::Kind::Print:
        return co2::runPrintCommand(command.file, command.printer, command.copies);
    case co2::Command::Kind::List:
        return co2::runListCommand(command.folder, sortName(command.sort), out, err);
    default:
        return runEditor(command.file);
    }
}
