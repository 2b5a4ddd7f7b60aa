/*
 * Serves the command line's PDF and print commands. The passport file is loaded into an editor
 * form that is never shown, and the contents of its four panels are taken from there.
 */
#include "print/printcommands.h"

#include "editor/mainform.h"
#include "print/panelsnapshot.h"
#include "print/pdfexport.h"
#include "toolkit/error.h"
#include "ui_mainform.h"

#include <QFileInfo>

namespace co2 {

namespace {

// Unlike the editor's Open, a file that is not there is an error here, not an unchanged page.
PrintedPanels panelsOfFile(const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw Error(QStringLiteral("Cannot open file \"%1\"").arg(file));
    // The form lives only until this function returns, so the panels must be taken as contents,
    // not as widgets. They are listed from the top of the page, the order in which panels are
    // numbered for printing.
    TMainForm form(1.0);
    form.LoadFromFile(file);
    const Ui::MainForm& ui = form.ui();
    return {panelContent(ui.TitlePanel), panelContent(ui.TecnicalPanel),
            panelContent(ui.ImagePanel), panelContent(ui.SignPanel)};
}

QPageSize pageSizeNamed(const QString& name)
{
    // Tries every page size id Qt knows and compares its key, so "a4" finds the size with the key
    // "A4". The key is used rather than the display name, which Qt may translate.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
        if (size.key().compare(name, Qt::CaseInsensitive) == 0)
            return size;
    }
    throw Error(QStringLiteral("Unknown paper size \"%1\"").arg(name));
}

} // namespace

int runPdfCommand(const QString& file, const QString& out, int dpi, const QString& paper)
{
    return exitCodeOf([&] { writePdf(panelsOfFile(file), file, out, dpi, pageSizeNamed(paper)); });
}

int runPrintCommand(const QString& file, const QString& printer, int copies)
{
    return exitCodeOf([&] { printCopies(panelsOfFile(file), file, printer, copies); });
}

} // namespace co2
