#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace co2 {

// What the command line asks the program to do. Only the fields of the chosen kind are set; the
// others keep their defaults.
struct Command
{
    // Gui opens the editor (with `file` when given); Show writes a passport's fields as text; Pdf
    // prints a passport into `pdfFile`; Print prints it on a printer; List lists the passport files
    // of `folder`; Number takes the next passport number of `folder` (empty: the settings' folder);
    // Set changes fields of `file` by `assignments`; History prints the events of `file`; Restore
    // restores its `version`; Verify looks over `folder`, its subfolders too when `recursive`; Exit
    // ends at once with `exitCode`, writing `output` first.
    enum class Kind
    {
        Gui,
        Show,
        Pdf,
        Print,
        List,
        Number,
        Set,
        History,
        Restore,
        Verify,
        Exit
    };
    enum class Paper
    {
        A4,
        Letter
    };
    // In the order of the search window's sort choice, so a key is also the index of that choice.
    enum class Sort
    {
        Name = 0,
        Date = 1,
        Number = 2,
        Owner = 3,
        Block = 4
    };

    Kind kind = Kind::Gui;
    QString file;
    QString folder;
    QString pdfFile;
    int dpi = 300;
    Paper paper = Paper::A4;
    QString printer; // empty: the system's default printer
    int copies = 1;
    Sort sort = Sort::Name;
    QStringList assignments; // "Key=Text"
    QString version;
    bool recursive = false;
    // Exit only: 0 after --help or --version, `output` going to stdout; 2 after a usage error,
    // `output` going to stderr.
    int exitCode = 0;
    QString output;

    bool operator==(const Command&) const = default;
};

// Reads the program's arguments, the program's own path first (as argv). Needs no application
// object, so it can run before the program chooses its windowing platform. Help and error texts
// are Russian when `locale` is Russian, English otherwise.
Command parseCommandLine(const QStringList& arguments, const QLocale& locale = QLocale::system());

} // namespace co2
