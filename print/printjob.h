#pragma once

#include "passport/passport.h"
#include "print/formdesign.h"

#include <QList>
#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace co2 {

// The one page of an open print job: a painter whose origin is the top-left corner of the
// printable area, and that area's size in device pixels.
struct PrintPage
{
    QPainter& painter;
    QSize size;
};

// Where print jobs go: the system's printer, or a recording stand-in in tests.
class PrintTarget
{
public:
    virtual ~PrintTarget() = default;

    // True from begin() to end() or abort(): the printer's printing flag.
    virtual bool isPrinting() const = 0;
    // Opens a one-page job that the spooler knows by jobTitle.
    virtual PrintPage begin(const QString& jobTitle) = 0;
    // Closes the page and hands the job to the spooler.
    virtual void end() = 0;
    // Abandons the open job as far as the printer allows and releases it.
    virtual void abort() = 0;
};

// The print dialog and the printer set-up dialog, both working on the printer of the target.
class PrintDialog
{
public:
    virtual ~PrintDialog() = default;

    // Lets the user choose the printer and the number of copies, offering the count chosen
    // last time; nothing when cancelled. A file to print into is proposed after documentName.
    virtual std::optional<int> chooseCopies(const QString& documentName) = 0;
    // Shows the printer set-up dialog and tells whether the user confirmed it. When
    // applyChanges is false the printer stays as it is whatever the answer.
    virtual bool setUpPrinter(bool applyChanges) = 0;
};

// What the print command prints: the passport's page and the name it goes by.
struct PrintRequest
{
    QString caption; // the open file's path, or the initial caption while none is named
    // The passport as it stands at this moment: asked again for every panel drawn, so edits
    // made while a job runs show in the panels drawn after them. Missing texts print as the
    // form's own.
    std::function<Passport()> passport;
    const FormDesign* design = &FormDesign::passportForm();
};

// The caption's last path component: the text after its last "\", "/" or ":".
QString fileNamePart(const QString& caption);
// The spooler's name of one copy: "<file name>  Копия:001".
QString jobTitle(const QString& caption, int copy);

// One copy as a print job of its own: the page is laid out once the job has begun, and each
// panel is drawn straight onto it, translated and clipped to its place, with the pending
// window events processed after each panel. An error abandons the job and propagates.
void printCopy(PrintTarget& target, const PrintRequest& request, int copy);

// The one place where a print becomes an event in the journal of its passport: every print path
// (the editor's print and its preview, the search window's batch print and PDF, the command
// line's print and PDF) reaches it once per passport printed, through printEach or writePdf, with
// the number of copies made. Only a caption that names
// an existing passport file is recorded; the initial caption, or a file not there, records
// nothing.
void recordPrinted(const PrintRequest& request, int copies);

// Every passport as the print command prints one: `copies` jobs each, one after the other, each
// passport's print recorded once its copies are made.
void printEach(PrintTarget& target, const QList<PrintRequest>& requests, int copies);

// The print command: refused while a job is being composed, then the print dialog, one job
// per copy and a closing message.
void printPassport(PrintTarget& target, PrintDialog& dialog, const PrintRequest& request);

// The print command over several passports: refused while a job is being composed, then the
// print dialog once, printEach and one closing message. An empty list asks nothing.
void printPassports(PrintTarget& target, PrintDialog& dialog, const QList<PrintRequest>& requests);

// The printer set-up command. Confirming it while a job is open is an error, and the printer
// is left as it was.
void setUpPrinter(const PrintTarget& target, PrintDialog& dialog);

} // namespace co2
