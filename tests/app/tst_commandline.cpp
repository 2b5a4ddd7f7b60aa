// The command-line parser, run without any application object as the program runs it before
// choosing its windowing platform.
#include "app/commandline.h"

#include <QRegularExpression>
#include <QTest>

using co2::Command;
using Kind = Command::Kind;

// Lets a Command be a column of the test tables, where values travel as QVariant. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(co2::Command)

namespace co2 {

// QCOMPARE finds this by argument-dependent lookup, which is why it lives in the namespace of
// Command, and prints both values with it when they differ.
char* toString(const Command& command)
{
    // The arg calls fill the lowest marker left, so their order must follow the numbers. They bind
    // tighter than the plus sign: the second literal is filled separately and starts again at %1.
    const QString text =
        QStringLiteral("Command{kind %1, file '%2', folder '%3', pdf '%4', dpi %5, paper %6, "
                       "printer '%7', copies %8, sort %9, exit %10, output '%11', inputs '%12', "
                       "subfolders %13, format %14}")
            .arg(int(command.kind))
            .arg(command.file, command.folder, command.pdfFile)
            .arg(command.dpi)
            .arg(int(command.paper))
            .arg(command.printer)
            .arg(command.copies)
            .arg(int(command.sort))
            .arg(command.exitCode)
            .arg(command.output)
            .arg(command.inputs.join(QLatin1Char('|')))
            .arg(command.withSubfolders)
            .arg(int(command.format)) +
        QStringLiteral(" assignments=%1 version=%2")
            .arg(command.assignments.join(u'|'), command.version);
    // The test library releases the text with delete[], so it must be a heap copy made by qstrdup.
    return qstrdup(text.toUtf8().constData());
}

} // namespace co2

namespace {

// Fixed locales keep the expected messages independent of the machine's own settings.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale russian(QLocale::Russian, QLocale::Russia);

// Splits at every single space and knows no quotes, so a test line cannot hold an argument with a
// space in it, and two spaces in a row would give an empty argument.
Command parse(const QString& line, const QLocale& locale = english)
{
    QStringList arguments{QStringLiteral("/usr/bin/co2passport")};
    // Splitting an empty line would still yield one empty argument, so the editor's row, which has
    // none, passes the program path alone.
    if (!line.isEmpty())
        arguments += line.split(QLatin1Char(' '));
    return co2::parseCommandLine(arguments, locale);
}

// Whatever is not set here keeps the default of Command, so an expected value also states that the
// parser left the other fields alone.
Command make(Kind kind, const QString& file = {})
{
    Command command;
    command.kind = kind;
    command.file = file;
    return command;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data adds, and once
// if there is no such slot.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commands_data();
    void commands();
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion_data();
    void helpAndVersion();
    void helpFollowsTheLocale();
    void errorsFollowTheLocale();
};

// Rows copy the expected Command when they are added. The variables below are therefore changed
// step by step between rows, and a field set for one row stays set for the next until it is
// overwritten.
void TestCommandLine::commands_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Command>("expected");

    QTest::newRow("editor") << QString() << make(Kind::Gui);
    QTest::newRow("editor with a file") << "a.co2" << make(Kind::Gui, QStringLiteral("a.co2"));
    // After the bare -- a leading dash no longer marks an option, so -a.co2 is a file name.
    QTest::newRow("file after --") << "-- -a.co2" << make(Kind::Gui, QStringLiteral("-a.co2"));
    QTest::newRow("show") << "show a.co2" << make(Kind::Show, QStringLiteral("a.co2"));

    Command pdf = make(Kind::Pdf);
    pdf.inputs = QStringList{QStringLiteral("a.co2")};
    pdf.pdfFile = QStringLiteral("out.pdf");
    QTest::newRow("pdf, defaults") << "pdf a.co2 -o out.pdf" << pdf;
    pdf.dpi = 600;
    pdf.paper = Command::Paper::Letter;
    QTest::newRow("pdf, options first")
        << "pdf --output=out.pdf --dpi 600 --paper letter a.co2" << pdf;
    // 2400 is the greatest resolution accepted; usageErrors_data tries 2401, the first one
    // refused.
    pdf.dpi = 2400;
    pdf.paper = Command::Paper::A4;
    QTest::newRow("pdf, greatest dpi") << "pdf a.co2 -o out.pdf --dpi=2400 --paper A4" << pdf;

    Command print = make(Kind::Print);
    print.inputs = QStringList{QStringLiteral("a.co2")};
    QTest::newRow("print, defaults") << "print a.co2" << print;
    print.printer = QStringLiteral("Laser");
    // Likewise the upper limit: 999 copies pass here, 1000 are refused among the usage errors.
    print.copies = 999;
    QTest::newRow("print, printer and copies")
        << "print a.co2 --printer Laser --copies 999" << print;

    Command number = make(Kind::Number);
    QTest::newRow("number") << "number" << number;
    number.folder = QStringLiteral("/data/passports");
    QTest::newRow("number of a folder") << "number /data/passports" << number;
    Command set = make(Kind::Set, QStringLiteral("a.co2"));
    // Assignments are expected whole, not split at the equals sign, and one with nothing after it
    // is valid.
    set.assignments = QStringList{QStringLiteral("town=Москва"), QStringLiteral("Rz=")};
    QTest::newRow("set") << "set a.co2 town=Москва Rz=" << set;
    QTest::newRow("history") << "history a.co2" << make(Kind::History, QStringLiteral("a.co2"));
    Command restore = make(Kind::Restore, QStringLiteral("a.co2"));
    restore.version = QStringLiteral("20261222T081727.322Z-94084f08");
    QTest::newRow("restore") << "restore a.co2 20261222T081727.322Z-94084f08" << restore;
    Command verify = make(Kind::Verify);
    verify.folder = QStringLiteral("/data");
    QTest::newRow("verify") << "verify /data" << verify;
    verify.withSubfolders = true;
    QTest::newRow("verify, recursive") << "verify --recursive /data" << verify;

    // Each option text brings its own leading space, so the empty one leaves a plain list command
    // and shows that Name is the default. NUMBER shows that the case of a value does not matter.
    const std::initializer_list<std::pair<const char*, Command::Sort>> sorts = {
        {"", Command::Sort::Name},
        {" --sort name", Command::Sort::Name},
        {" --sort date", Command::Sort::Date},
        {" --sort NUMBER", Command::Sort::Number},
        {" --sort owner", Command::Sort::Owner},
        {" --sort=block", Command::Sort::Block}};
    Command folders = make(Kind::Pdf);
    // Files and folders share one list in the order typed; the parser does not sort them into
    // kinds.
    folders.inputs = QStringList{QStringLiteral("a.co2"), QStringLiteral("/data/2024")};
    folders.withSubfolders = true;
    folders.pdfFile = QStringLiteral("out.pdf");
    QTest::newRow("pdf of a file and a folder with subfolders")
        << "pdf a.co2 /data/2024 --recursive -o out.pdf" << folders;
    folders.kind = Kind::Print;
    // The inputs and the subfolder flag carry over from the pdf row, but a print command names no
    // PDF file, so that field must be emptied again.
    folders.pdfFile.clear();
    folders.copies = 2;
    QTest::newRow("print of a file and a folder with subfolders")
        << "print -r a.co2 /data/2024 --copies 2" << folders;
    Command csv = make(Kind::List);
    csv.folder = QStringLiteral("/data/passports");
    csv.format = Command::Format::Csv;
    csv.withSubfolders = true;
    QTest::newRow("list as CSV with subfolders")
        << "list /data/passports --format csv --recursive" << csv;

    for (const auto& [option, sort] : sorts) {
        Command list = make(Kind::List);
        list.folder = QStringLiteral("/data/passports");
        list.sort = sort;
        const QString line = QStringLiteral("list /data/passports") + QLatin1String(option);
        // The command line doubles as the row's name; it differs for each sort option, so a
        // failure names the option at fault.
        QTest::newRow(qPrintable(line)) << line << list;
    }
}

void TestCommandLine::commands()
{
    QFETCH(QString, line);
    QFETCH(Command, expected);
    QCOMPARE(parse(line), expected);
}

void TestCommandLine::usageErrors_data()
{
    QTest::addColumn<QString>("line");
    // A fragment of the expected output, not all of it: a short one such as '2401' only checks
    // that the refused value is named.
    QTest::addColumn<QString>("message");

    QTest::newRow("two files") << "a.co2 b.co2"
                               << "unexpected argument 'b.co2'";
    QTest::newRow("unknown option") << "--frobnicate"
                                    << "unknown option '--frobnicate'";
    QTest::newRow("unknown short option") << "-x a.co2"
                                          << "unknown option '-x'";
    QTest::newRow("flag with a value") << "--help=yes"
                                       << "option '--help' takes no value";
    // The form with an equals sign is fine for --output but not for a flag, even when both stand
    // in one line.
    QTest::newRow("flag with a value after a value option")
        << "pdf a.co2 --output=x.pdf --version=1"
        << "option '--version' takes no value";
    QTest::newRow("show without file") << "show"
                                       << "no passport file given";
    QTest::newRow("show with two files") << "show a.co2 b.co2"
                                         << "unexpected argument 'b.co2'";
    // Options belong to their command: --copies is known to print, yet unknown to show.
    QTest::newRow("option of another command") << "show a.co2 --copies 2"
                                               << "unknown option '--copies'";
    QTest::newRow("pdf without output") << "pdf a.co2"
                                        << "no PDF file given (-o OUT.pdf)";
    // An empty value counts as a missing file and gets the same message as leaving the option out.
    QTest::newRow("pdf, empty output") << "pdf a.co2 --output="
                                       << "no PDF file given";
    QTest::newRow("pdf, -o at the end") << "pdf a.co2 -o"
                                        << "option '-o' needs a value";
    QTest::newRow("pdf, dpi too small") << "pdf a.co2 -o x.pdf --dpi 71"
                                        << "'71' is no valid value of --dpi (72 to 2400)";
    QTest::newRow("pdf, dpi too great") << "pdf a.co2 -o x.pdf --dpi 2401"
                                        << "'2401'";
    // The whole value has to be a number; 300dpi is not read as 300.
    QTest::newRow("pdf, dpi no number") << "pdf a.co2 -o x.pdf --dpi 300dpi"
                                        << "'300dpi'";
    QTest::newRow("pdf, other paper") << "pdf a.co2 -o x.pdf --paper A5"
                                      << "'A5' is no valid value of --paper (A4, Letter)";
    QTest::newRow("print, no copies") << "print a.co2 --copies 0"
                                      << "--copies (1 to 999)";
    QTest::newRow("print, too many") << "print a.co2 --copies 1000"
                                     << "'1000'";
    QTest::newRow("print, dpi") << "print a.co2 --dpi 300"
                                << "unknown option '--dpi'";
    QTest::newRow("list without folder") << "list"
                                         << "no folder given";
    QTest::newRow("number of two folders") << "number a b"
                                           << "unexpected argument 'b'";
    QTest::newRow("set without fields") << "set a.co2"
                                        << "no field given (Key=Text)";
    QTest::newRow("restore without version") << "restore a.co2"
                                             << "no version given";
    QTest::newRow("history without file") << "history"
                                          << "no passport file given";
    QTest::newRow("list, other key") << "list d --sort size"
                                     << "'size' is no valid value of --sort "
                                        "(name, date, number, owner, block)";
    QTest::newRow("list, other format") << "list d --format xls"
                                        << "'xls' is no valid value of --format (text, csv)";
    QTest::newRow("recursive show") << "show a.co2 --recursive"
                                    << "unknown option '--recursive'";
}

void TestCommandLine::usageErrors()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    const Command command = parse(line);
    // A usage error is no kind of its own: it comes back as Exit with the status 2 and the
    // finished message, which starts with the program's name and ends with the hint at the help.
    QCOMPARE(command.kind, Kind::Exit);
    QCOMPARE(command.exitCode, 2);
    QVERIFY2(command.output.startsWith(QStringLiteral("co2passport: ")),
             qPrintable(command.output));
    QVERIFY2(command.output.contains(message), qPrintable(command.output));
    QVERIFY(command.output.endsWith(QStringLiteral("Try 'co2passport --help'.\n")));
}

void TestCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QString>("line");
    // True where the line must print the help, false where it must print the version.
    QTest::addColumn<bool>("help");

    QTest::newRow("--help") << "--help" << true;
    QTest::newRow("-h") << "-h" << true;
    QTest::newRow("help of a command that lacks its file") << "show --help" << true;
    // A resolution of 1 lies below the limit of 72 and would be an error by itself; the help
    // request wins although it comes later.
    QTest::newRow("help before bad values") << "pdf a.co2 --dpi 1 -h" << true;
    QTest::newRow("--version") << "--version" << false;
    QTest::newRow("-v after a file") << "a.co2 -v" << false;
}

void TestCommandLine::helpAndVersion()
{
    QFETCH(QString, line);
    QFETCH(bool, help);
    const Command command = parse(line);
    QCOMPARE(command.kind, Kind::Exit);
    QCOMPARE(command.exitCode, 0);
    if (help) {
        QVERIFY(command.output.startsWith(QStringLiteral("Usage:\n  co2passport [FILE.co2]\n")));
        // Checks only parts of the usage text, so that its other wording can change; the part
        // itself is the failure message.
        for (const char* usage :
             {"co2passport show FILE.co2", "co2passport pdf FILE_OR_FOLDER... -o",
              "co2passport print FILE_OR_FOLDER...", "co2passport list FOLDER", "--format text|csv",
              "--recursive", "--version"})
            QVERIFY2(command.output.contains(QLatin1String(usage)), usage);
    } else {
        // \z matches only at the very end, whereas $ would also accept one more newline after the
        // first.
        const QRegularExpression version(QStringLiteral("^co2passport \\d+\\.\\d+\\.\\d+\\n\\z"));
        QVERIFY2(version.match(command.output).hasMatch(), qPrintable(command.output));
    }
}

void TestCommandLine::helpFollowsTheLocale()
{
    const QString inRussian = parse(QStringLiteral("--help"), russian).output;
    QVERIFY(inRussian.startsWith(QStringLiteral("Использование:\n  co2passport [ФАЙЛ.co2]\n")));
    QVERIFY(inRussian.contains(QStringLiteral("co2passport list ПАПКА [--recursive] [--sort")));
    QVERIFY(inRussian.contains(QStringLiteral("по номеру СО-2")));

    const QString inEnglish = parse(QStringLiteral("--help"), english).output;
    QVERIFY(!inEnglish.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))));
    // A language without a translation gets exactly the English text.
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(parse(QStringLiteral("--help"), german).output, inEnglish);
}

void TestCommandLine::errorsFollowTheLocale()
{
    const Command command = parse(QStringLiteral("pdf a.co2 -o x.pdf --paper A5"), russian);
    QCOMPARE(command.exitCode, 2);
    // Compared whole, unlike the English messages: the quotes and the hint are translated too,
    // while the option and its values stay as they are typed.
    QCOMPARE(command.output, QStringLiteral("co2passport: «A5» - неверное значение --paper "
                                            "(A4, Letter)\nПодробнее: co2passport --help\n"));
}

// This main() creates no application object, so a parser that came to depend on one would be
// tested without it.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
