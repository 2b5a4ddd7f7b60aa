#include "app/commandline.h"
#include "app/editorstart.h"
#include "passport/showcommand.h"
#include "print/printcommands.h"
#include "search/listcommand.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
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

// Listing reads files and writes text: no windowing platform, no fonts, no widgets.
int runList(int argc, char** argv, const co2::Command& command)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return co2::runListCommand(command.folder, sortName(command.sort), out, err);
}

// These read the passport through the editor's form, which needs widgets, though never a display.
int runPassportCommand(int argc, char** argv, const co2::Command& command)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    co2::setUpWindowedApplication();
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (command.kind) {
    case co2::Command::Kind::Show:
        return co2::runShowCommand(command.file, out, err);
    case co2::Command::Kind::Pdf:
        return co2::runPdfCommand(command.file, command.pdfFile, command.dpi,
                                  paperName(command.paper));
    default:
        return co2::runPrintCommand(command.file, command.printer, command.copies);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const co2::Command command = co2::parseCommandLine(argumentsOf(argc, argv));
    switch (command.kind) {
    case co2::Command::Kind::Exit:
        return finish(command);
    case co2::Command::Kind::List:
        return runList(argc, argv, command);
    case co2::Command::Kind::Gui: {
        QApplication app(argc, argv);
        co2::setUpWindowedApplication();
        return co2::runEditor(command.file);
    }
    default:
        return runPassportCommand(argc, argv, command);
    }
}
