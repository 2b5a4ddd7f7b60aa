#include "app/commandline.h"
#include "app/listcommand.h"
#include "app/printcommands.h"
#include "app/showcommand.h"
#include "editor/mainform.h"
#include "search/serchfileform.h"
#include "settings/filepathform.h"
#include "settings/pasportnumberform.h"
#include "toolkit/errorreport.h"
#include "toolkit/fonts.h"
#include "toolkit/qtdialogs.h"
#include "toolkit/qtsetup.h"

#include <QApplication>
#include <QGuiApplication>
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

int runEditor(const QString& file)
{
    // Created once, in this order, and alive until the editor window closes.
    TMainForm mainForm;
    TSerchFileForm serchFileForm;
    TPasportNumberForm pasportNumberForm;
    TFilePathForm filePathForm;

    mainForm.setWindows({&serchFileForm, &pasportNumberForm, &filePathForm});
    serchFileForm.setPassportOpener([&](const QString& path) {
        mainForm.setWindowTitle(path);
        mainForm.LoadFromFile(path);
    });
    serchFileForm.setPassportPrinting(
        [&](const QStringList& paths) { mainForm.printPassportFiles(paths); },
        [&](const QStringList& paths) { mainForm.savePassportFilesAsPdf(paths); });
    mainForm.show();
    if (!file.isEmpty())
        QTimer::singleShot(0, &mainForm,
                           [&] { co2::runGuarded([&] { mainForm.OpenFromCommandLine(file); }); });
    return QApplication::exec();
}

// The commands need fonts and painting but no window: no widget can be made without a
// QApplication, so none is.
int runCommand(int argc, char** argv, const co2::Command& command)
{
    QGuiApplication app(argc, argv);
    co2::installFontSubstitutions();
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (command.kind) {
    case co2::Command::Kind::Show:
        return co2::runShowCommand(command.file, out, err);
    case co2::Command::Kind::Pdf:
        return co2::runPdfCommand(command.inputs, command.withSubfolders, command.pdfFile,
                                  command.dpi, command.paper);
    case co2::Command::Kind::Print:
        return co2::runPrintCommand(command.inputs, command.withSubfolders, command.printer,
                                    command.copies);
    default:
        return co2::runListCommand(command.folder, command.sort, command.withSubfolders,
                                   command.format, out, err);
    }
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
    // Names the per-user configuration folder, whatever the executable is called.
    QCoreApplication::setApplicationName(QStringLiteral("co2passport"));
    co2::setApplicationTitle(QStringLiteral("Паспорт СО-2"));
    if (command.kind != co2::Command::Kind::Gui)
        return runCommand(argc, argv, command);
    QApplication app(argc, argv);
    co2::installQtTranslations(QLocale::system());
    QApplication::setDesktopFileName(QStringLiteral("ru.co2passport.co2passport"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/co2passport.svg")));
    co2::installFontSubstitutions();
    co2::setProgramDialogs(&co2::qtDialogs());
    return runEditor(command.file);
}
