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
    // prints the passports of `inputs` into `pdfFile`; Print prints them on a printer; List lists
    // the passport files of `folder`; Number takes the next passport number of `folder` (empty:
    // the settings' folder); Set changes fields of `file` by `assignments`; History prints the
    // events of `file`; Restore restores its `version`; Verify looks over `folder`, its subfolders
    // too with `withSubfolders`; Exit ends at once with `exitCode`, writing `output` first.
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

    // How List writes the list: tab-separated text, or CSV for spreadsheets.
    enum class Format
    {
        Text,
        Csv
    };

    Kind kind = Kind::Gui;
    QString file;
    QStringList inputs; // passport files and folders of their passports
    QString folder;
    bool withSubfolders = false; // folders count their subfolders' passports too
    Format format = Format::Text;
    QString pdfFile;
    int dpi = 300;
    Paper paper = Paper::A4;
    QString printer; // empty: the system's default printer
    int copies = 1;
    Sort sort = Sort::Name;
    QStringList assignments; // "Key=Text"
    QString version;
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
