/*
 * Starts the program with the smallest Qt application object that the job needs. main parses the
 * arguments before any such object exists, since the kind of command decides which one is made:
 * QCoreApplication for text commands, QGuiApplication for PDF and printing, QApplication for the
 * editor. An Exit is finished before any of this setup.
 */
#include "app/commandline.h"
#include "app/editorstart.h"
#include "app/listcommand.h"
#include "app/printcommands.h"
#include "app/recordcommands.h"
#include "app/showcommand.h"
#include "toolkit/fonts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// Decodes argv by hand, because QCoreApplication::arguments() needs an application object and none
// exists yet.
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

// Listing, showing and the records read files and write text: no windowing platform, no fonts.
int runTextCommand(int argc, char** argv, const co2::Command& command)
{
    // The application object keeps a reference to argc, so argc and argv must outlive it; as
    // parameters they do.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (command.kind) {
    case co2::Command::Kind::Show:
        return co2::runShowCommand(command.file, out, err);
    case co2::Command::Kind::Number:
        return co2::runNumberCommand(command.folder, out, err);
    case co2::Command::Kind::Set:
        return co2::runSetCommand(command.file, command.assignments, err);
    case co2::Command::Kind::History:
        return co2::runHistoryCommand(command.file, out, err);
    case co2::Command::Kind::Restore:
        return co2::runRestoreCommand(command.file, command.version, err);
    case co2::Command::Kind::Verify:
        return co2::runVerifyCommand(command.folder, command.withSubfolders, out, err);
    // List is what remains: a kind that main sends here without a case of its own would be run as
    // a list.
    default:
        return co2::runListCommand(command.folder, command.sort, command.withSubfolders,
                                   command.format, out, err);
    }
}

// Printing needs fonts and painting but no window: no widget can be made without a QApplication,
// so none is.
int runPrintingCommand(int argc, char** argv, const co2::Command& command)
{
    // The platform is chosen while QGuiApplication is constructed, so the variable has to be set
    // before that. offscreen needs no display; a platform the user has already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    co2::installFontSubstitutions();
    if (command.kind == co2::Command::Kind::Pdf)
        return co2::runPdfCommand(command.inputs, command.withSubfolders, command.pdfFile,
                                  command.dpi, command.paper);
    return co2::runPrintCommand(command.inputs, command.withSubfolders, command.printer,
                                command.copies);
}

} // namespace

int main(int argc, char** argv)
{
    const co2::Command command = co2::parseCommandLine(argumentsOf(argc, argv));
    if (command.kind == co2::Command::Kind::Exit)
        return finish(command);
    co2::setUpProgram();
    switch (command.kind) {
    case co2::Command::Kind::List:
    case co2::Command::Kind::Show:
    case co2::Command::Kind::Number:
    case co2::Command::Kind::Set:
    case co2::Command::Kind::History:
    case co2::Command::Kind::Restore:
    case co2::Command::Kind::Verify:
        return runTextCommand(argc, argv, command);
    case co2::Command::Kind::Pdf:
    case co2::Command::Kind::Print:
        return runPrintingCommand(argc, argv, command);
    // Gui is the one kind left here; a new kind not listed above would open the editor.
    default: {
        QApplication app(argc, argv);
        co2::setUpWindowedApplication();
        return co2::runEditor(command.file);
    }
    }
}
