#pragma once

#include <QString>
#include <optional>

namespace co2 {

// Every question, message and file dialog of the program goes through this one interface,
// so that tests can answer them without showing anything. The program's windows use Qt's boxes
// (toolkit/qtdialogs.h).
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Caption "Information", information icon, OK.
    virtual void information(const QString& text) = 0;
    // Caption "Error", error icon, OK.
    virtual void error(const QString& text) = 0;
    // No icon, the executable's file name (without its folder) as caption, Yes/No; Enter is Yes,
    // Esc and closing are No.
    virtual bool question(const QString& text) = 0;
    // Caption "Confirm", question icon, OK/Cancel; Enter is OK, Esc and closing are Cancel.
    virtual bool confirmation(const QString& text) = 0;
    // The default error report: stop icon, OK, the application title as caption.
    virtual void errorReport(const QString& text) = 0;

    struct FileRequest
    {
        QString title;         // empty: the system's default title
        QString folder;        // initial folder; joined to fileName by "/" unless it ends in one
        QString fileName;      // proposed name
        QString filter;        // Qt filter text, e.g. "*.co2 (*.co2)"
        QString defaultSuffix; // without the dot; empty: none
    };
    // The chosen full path, or nothing when the dialog was cancelled.
    virtual std::optional<QString> openFileName(const FileRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileRequest& request) = 0;
};

// The application title, the caption of the default error report. It is not Qt's application
// display name: the desktop would append that to every window caption.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// The dialogs in use: a test's replacement when one is installed, else the program's own. A
// program without windows has messages written to stderr and every question answered No.
Dialogs& dialogs();
// The program's own dialogs (not owned), set once at start-up; nullptr: the stderr ones.
void setProgramDialogs(Dialogs* boxes);
// Installs replacement dialogs (not owned); nullptr brings back the program's own.
void setDialogs(Dialogs* dialogs);

} // namespace co2
