/*
 * Turns the program's arguments into a Command, or into an Exit that carries a text and an exit
 * code. parseCommandLine picks the language, finds the command word, registers just the options of
 * that command with Qt's parser and hands the result to commandFrom, which fills the fields. The
 * helpers report a mistake by throwing UsageError, and a single catch makes an Exit with code 2 of
 * it. Printing is left to the caller.
 */
#include "app/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <initializer_list>
#include <utility>

namespace co2 {
namespace {

// The texts of one language, UTF-8. %1 in `help` and `tryHelp` is the program's name.
struct Texts
{
    // english and russian fill these members by position. All are plain const char*, so two
    // swapped texts still compile and show up only as a wrong message. A new member needs its text
    // at the same place in both tables.
    const char* help;
    const char* tryHelp;
    const char* unknownOption;   // %1 option
    const char* missingValue;    // %1 option
    const char* unexpectedValue; // %1 option
    const char* missingFile;
    const char* missingFolder;
    const char* missingOutput;
    const char* missingAssignment;
    const char* missingVersion;
    const char* extraArgument; // %1 argument
    const char* badNumber;     // %1 value, %2 option, %3 least, %4 greatest
    const char* badChoice;     // %1 value, %2 option, %3 the choices
};

// The ranges and defaults in the help are typed by hand: 72 to 2400 and 1 to 999 repeat the limits
// passed to numberValue, while 300, A4, 1, name and text repeat the initial values in Command.
// Change both places together, and the Russian table with them.
const Texts english = {
    "Usage:\n"
    "  %1 [FILE.co2]\n"
    "      open the passport editor, with a passport file if given\n"
    "  %1 show FILE.co2\n"
    "      write the fields of a passport as text\n"
    "  %1 pdf FILE_OR_FOLDER... -o OUT.pdf [--recursive] [--dpi N] [--paper A4|Letter]\n"
    "      print passports into one PDF file, a page each\n"
    "  %1 print FILE_OR_FOLDER... [--recursive] [--printer NAME] [--copies N]\n"
    "      print passports on a printer\n"
    "  %1 list FOLDER [--recursive] [--sort name|date|number|owner|block] [--format text|csv]\n"
    "      list the passport files of a folder\n"
    "  %1 number [FOLDER]\n"
    "      take the next passport number of a folder (the passport-files folder)\n"
    "  %1 set FILE.co2 Key=Text...\n"
    "      change fields of a passport file by their key names, keeping the old version\n"
    "  %1 history FILE.co2\n"
    "      write the versions and events of a passport\n"
    "  %1 restore FILE.co2 VERSION\n"
    "      store a kept version of a passport again\n"
    "  %1 verify FOLDER [--recursive]\n"
    "      report passports changed outside the program, altered versions and numbers\n"
    "      used twice\n"
    "\n"
    "Options:\n"
    "  -o, --output OUT.pdf      the PDF file to write\n"
    "  --dpi N                   resolution of the PDF page, 72 to 2400 dots per inch (300)\n"
    "  --paper A4|Letter         paper size of the PDF page (A4)\n"
    "  --printer NAME            the printer to use (the system's default printer)\n"
    "  --copies N                number of copies, 1 to 999 (1)\n"
    "  --sort KEY                order of the list (name): name - by file name,\n"
    "                            date - by date, newest first, number - by passport number,\n"
    "                            owner - by owner organisation, block - by block number\n"
    "  --format text|csv         form of the list (text): text - tab-separated,\n"
    "                            csv - for spreadsheets (UTF-8, \";\" between fields)\n"
    "  -r, --recursive           a folder's subfolders too (hidden ones left out)\n"
    "  -h, --help                show this help\n"
    "  -v, --version             show the version\n",
    "Try '%1 --help'.",
    "unknown option '%1'",
    "option '%1' needs a value",
    "option '%1' takes no value",
    "no passport file given",
    "no folder given",
    "no PDF file given (-o OUT.pdf)",
    "no field given (Key=Text)",
    "no version given",
    "unexpected argument '%1'",
    "'%1' is no valid value of %2 (%3 to %4)",
    "'%1' is no valid value of %2 (%3)",
};

const Texts russian = {
    "Использование:\n"
    "  %1 [ФАЙЛ.co2]\n"
    "      открыть редактор паспорта, с файлом паспорта, если он указан\n"
    "  %1 show ФАЙЛ.co2\n"
    "      вывести поля паспорта текстом\n"
    "  %1 pdf ФАЙЛ_ИЛИ_ПАПКА... -o ВЫХОД.pdf [--recursive] [--dpi N] [--paper A4|Letter]\n"
    "      напечатать паспорта в один файл PDF, по странице на паспорт\n"
    "  %1 print ФАЙЛ_ИЛИ_ПАПКА... [--recursive] [--printer ИМЯ] [--copies N]\n"
    "      напечатать паспорта на принтере\n"
    "  %1 list ПАПКА [--recursive] [--sort name|date|number|owner|block] [--format text|csv]\n"
    "      перечислить файлы паспортов в папке\n"
    "  %1 number [ПАПКА]\n"
    "      взять следующий номер паспорта папки (папки файлов паспортов)\n"
    "  %1 set ФАЙЛ.co2 Ключ=Текст...\n"
    "      изменить поля файла паспорта по именам ключей, сохранив прежнюю версию\n"
    "  %1 history ФАЙЛ.co2\n"
    "      вывести версии и события паспорта\n"
    "  %1 restore ФАЙЛ.co2 ВЕРСИЯ\n"
    "      записать сохранённую версию паспорта снова\n"
    "  %1 verify ПАПКА [--recursive]\n"
    "      сообщить о паспортах, изменённых вне программы, изменённых версиях и\n"
    "      повторённых номерах\n"
    "\n"
    "Параметры:\n"
    "  -o, --output ВЫХОД.pdf    записываемый файл PDF\n"
    "  --dpi N                   разрешение страницы PDF, от 72 до 2400 точек на дюйм (300)\n"
    "  --paper A4|Letter         формат бумаги страницы PDF (A4)\n"
    "  --printer ИМЯ             принтер (принтер системы по умолчанию)\n"
    "  --copies N                число копий, от 1 до 999 (1)\n"
    "  --sort КЛЮЧ               порядок списка (name): name - по имени файла,\n"
    "                            date - по дате, новые первыми, number - по номеру паспорта,\n"
    "                            owner - по названию организации, block - по номеру СО-2\n"
    "  --format text|csv         вид списка (text): text - через табуляцию,\n"
    "                            csv - для электронных таблиц (UTF-8, \";\" между полями)\n"
    "  -r, --recursive           с подпапками папки (кроме скрытых)\n"
    "  -h, --help                показать эту справку\n"
    "  -v, --version             показать версию\n",
    "Подробнее: %1 --help",
    "неизвестный параметр «%1»",
    "у параметра «%1» нет значения",
    "параметр «%1» не принимает значения",
    "не указан файл паспорта",
    "не указана папка",
    "не указан файл PDF (-o ВЫХОД.pdf)",
    "не указано поле (Ключ=Текст)",
    "не указана версия",
    "лишний аргумент «%1»",
    "«%1» - неверное значение %2 (от %3 до %4)",
    "«%1» - неверное значение %2 (%3)",
};

// The language alone decides, so Russian of any territory gets the Russian table. Both tables live
// as long as the program, so the reference can be kept.
const Texts& textsFor(const QLocale& locale)
{
    return locale.language() == QLocale::Russian ? russian : english;
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Thrown while reading the arguments; parseCommandLine turns it into an Exit with code 2.
struct UsageError
{
    // The finished sentence, without program name or line end; the catch in parseCommandLine adds
    // those and the hint about --help. The type does not derive from std::exception, so a handler
    // for that would miss it.
    QString message;
};

// Where an option has two names the long one stands last, because error messages take
// names().constLast(): a message about output would say --output, not -o. The descriptions are
// empty because the help comes from Texts.
struct Options
{
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}};
    // The third argument names the value, and a non-empty name is what makes the parser expect
    // one; help, version and recursive lack it and are plain switches.
    QCommandLineOption output{
        {QStringLiteral("o"), QStringLiteral("output")}, {}, QStringLiteral("file")};
    QCommandLineOption dpi{QStringLiteral("dpi"), {}, QStringLiteral("n")};
    QCommandLineOption paper{QStringLiteral("paper"), {}, QStringLiteral("size")};
    QCommandLineOption printer{QStringLiteral("printer"), {}, QStringLiteral("name")};
    QCommandLineOption copies{QStringLiteral("copies"), {}, QStringLiteral("n")};
    QCommandLineOption sort{QStringLiteral("sort"), {}, QStringLiteral("key")};
    QCommandLineOption format{QStringLiteral("format"), {}, QStringLiteral("form")};
    QCommandLineOption recursive{{QStringLiteral("r"), QStringLiteral("recursive")}};

    // The options that take a value and belong to the command `kind`.
    QList<QCommandLineOption> valueOptions(Command::Kind kind) const
    {
        // The list is used twice: to register the options and, in parseErrorMessage, to tell a
        // missing value from an unwanted one. Commands without value options get an empty list, so
        // "show --dpi 300" fails with an unknown option.
        switch (kind) {
        case Command::Kind::Pdf:
            return {output, dpi, paper};
        case Command::Kind::Print:
            return {printer, copies};
        case Command::Kind::List:
            return {sort, format};
        default:
            return {};
        }
    }
};

// The command word, when the first argument is one; otherwise the editor is meant.
Command::Kind commandKind(const QStringList& arguments)
{
    static const std::initializer_list<std::pair<const char*, Command::Kind>> words = {
        {"show", Command::Kind::Show},       {"pdf", Command::Kind::Pdf},
        {"print", Command::Kind::Print},     {"list", Command::Kind::List},
        {"number", Command::Kind::Number},   {"set", Command::Kind::Set},
        {"history", Command::Kind::History}, {"restore", Command::Kind::Restore},
        {"verify", Command::Kind::Verify}};
    for (const auto& [word, kind] : words) {
        // value(1) is empty when there is no such argument and then matches no word, so a bare
        // start means the editor. The comparison is exact: "Show" is taken for a file to open, and
        // a file really called list has to be given as ./list.
        if (arguments.value(1) == QLatin1String(word))
            return kind;
    }
    return Command::Kind::Gui;
}

// Adds the dashes that Qt leaves off option names: o becomes -o and dpi becomes --dpi.
QString dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Whether `argument` is one of the names of `options`, written with its dashes.
bool namesOneOf(const QString& argument, const QList<QCommandLineOption>& options)
{
    for (const QCommandLineOption& option : options) {
        for (const QString& name : option.names()) {
            if (argument == dashed(name))
                return true;
        }
    }
    return false;
}

// The parser fails on an unknown option, on a value option that ends the line, or on a value
// given to an option that takes none ("--help=yes"). Its own message is English only.
QString parseErrorMessage(const QCommandLineParser& parser, const QStringList& arguments,
                          const QList<QCommandLineOption>& valueOptions, const Texts& texts)
{
    // Unknown options are checked first, because the later checks look just at the form of the
    // arguments and could blame a correct one.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return text(texts.unknownOption).arg(dashed(unknown.constFirst()));
    // A value option at the very end has nothing after it to take: "pdf a.co2 -o" gives "option
    // '-o' needs a value". The list begins with the program, so it is never empty and constLast()
    // is valid.
    if (namesOneOf(arguments.constLast(), valueOptions))
        return text(texts.missingValue).arg(arguments.constLast());
    // Looks for a switch that was given a value. With --help=yes the name is --help, which differs
    // from the argument and is no value option, so it is reported. --dpi=300 is passed over as a
    // value option, Key=Text for its missing dash, and an argument without an equals sign because
    // section() returns it whole.
    for (const QString& argument : arguments) {
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        if (name.startsWith(QLatin1Char('-')) && name != argument &&
            !namesOneOf(name, valueOptions))
            return text(texts.unexpectedValue).arg(name);
    }
    return parser.errorText();
}

// Both limits are allowed values. An absent option gives fallback, which is not checked against
// the range.
int numberValue(const QCommandLineParser& parser, const QCommandLineOption& option, int fallback,
                int least, int greatest, const Texts& texts)
{
    if (!parser.isSet(option))
        return fallback;
    const QString value = parser.value(option);
    bool ok = false;
    const int number = value.toInt(&ok);
    // toInt() clears ok for an empty value, for trailing text such as 300dpi and for a number too
    // large for int, so these get the same message as a number out of range: --copies 0 gives "'0'
    // is no valid value of --copies (1 to 999)".
    if (!ok || number < least || number > greatest) {
        // One arg() call with all four texts fills the markers in a single pass, so a value that
        // itself contains %2 is shown as typed. Chained calls would replace it.
        throw UsageError{text(texts.badNumber)
                             .arg(value, dashed(option.names().constLast()), QString::number(least),
                                  QString::number(greatest))};
    }
    return number;
}

// Maps the word given for an option to an enum value. Value is deduced from fallback alone, as the
// nested braces of choices take no part in deduction.
template <typename Value>
Value choiceValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                  Value fallback, std::initializer_list<std::pair<const char*, Value>> choices,
                  const Texts& texts)
{
    if (!parser.isSet(option))
        return fallback;
    const QString value = parser.value(option);
    QStringList names;
    // The names are gathered while searching, so the list is complete exactly when nothing
    // matched: --paper a4 returns A4 at once, as case is ignored, while --paper A5 gives "'A5' is
    // no valid value of --paper (A4, Letter)".
    for (const auto& [name, choice] : choices) {
        if (value.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return choice;
        names.append(QLatin1String(name));
    }
    throw UsageError{
        text(texts.badChoice)
            .arg(value, dashed(option.names().constLast()), names.join(QLatin1String(", ")))};
}

// The first positional argument of a command, which others follow.
QString firstArgument(const QStringList& positional, const char* missing)
{
    if (positional.isEmpty())
        throw UsageError{text(missing)};
    return positional.constFirst();
}

// The one positional argument of a command; `missing` says what is lacking when there is none.
// At most one argument: the first, or an empty text when there is none.
QString optionalArgument(const QStringList& positional, const Texts& texts)
{
    if (positional.size() > 1)
        throw UsageError{text(texts.extraArgument).arg(positional.at(1))};
    return positional.value(0);
}

// A surplus is left to optionalArgument, which names the second argument: "show a.co2 b.co2"
// reports 'b.co2'.
QString onlyArgument(const QStringList& positional, const char* missing, const Texts& texts)
{
    if (positional.isEmpty())
        throw UsageError{text(missing)};
    return optionalArgument(positional, texts);
}

// The positional arguments of a command that takes one or more.
QStringList someArguments(const QStringList& positional, const char* missing)
{
    if (positional.isEmpty())
        throw UsageError{text(missing)};
    return positional;
}

// The command's own dpi and paper are passed as fallbacks, so the defaults stay in Command alone.
// At the upper limit an A4 page, 297 mm or about 11.69 inches tall, is some 28,060 dots high,
// below the 32,767 of a signed 16-bit number.
void readPdfOptions(Command& command, const QCommandLineParser& parser, const Options& options,
                    const Texts& texts)
{
    // The output file has no default, and an empty value counts as missing: --output= parses
    // without error yet ends in the same message as no -o at all.
    if (!parser.isSet(options.output) || parser.value(options.output).isEmpty())
        throw UsageError{text(texts.missingOutput)};
    command.pdfFile = parser.value(options.output);
    // 2400 dots per inch keep an A4 or Letter page within 16-bit device coordinates.
    command.dpi = numberValue(parser, options.dpi, command.dpi, 72, 2400, texts);
    command.paper =
        choiceValue(parser, options.paper, command.paper,
                    {{"A4", Command::Paper::A4}, {"Letter", Command::Paper::Letter}}, texts);
}

// Each case asks only for options that parseCommandLine registered for the same kind, so a new
// option has to be added in both places. The command word was removed before parsing, so the
// positional arguments start with the first real one.
Command commandFrom(Command::Kind kind, const QCommandLineParser& parser, const Options& options,
                    const Texts& texts)
{
    Command command;
    command.kind = kind;
    const QStringList positional = parser.positionalArguments();
    switch (kind) {
    case Command::Kind::Gui:
        command.file = optionalArgument(positional, texts);
        break;
    case Command::Kind::List:
        command.folder = onlyArgument(positional, texts.missingFolder, texts);
        command.withSubfolders = parser.isSet(options.recursive);
        command.format =
            choiceValue(parser, options.format, command.format,
                        {{"text", Command::Format::Text}, {"csv", Command::Format::Csv}}, texts);
        command.sort = choiceValue(parser, options.sort, command.sort,
                                   {{"name", Command::Sort::Name},
                                    {"date", Command::Sort::Date},
                                    {"number", Command::Sort::Number},
                                    {"owner", Command::Sort::Owner},
                                    {"block", Command::Sort::Block}},
                                   texts);
        break;
    case Command::Kind::Pdf:
        command.inputs = someArguments(positional, texts.missingFile);
        command.withSubfolders = parser.isSet(options.recursive);
        readPdfOptions(command, parser, options, texts);
        break;
    case Command::Kind::Number:
        command.folder = optionalArgument(positional, texts);
        break;
    case Command::Kind::Set:
        command.file = firstArgument(positional, texts.missingFile);
        // Only the presence of an assignment is checked here, not its Key=Text form.
        command.assignments = positional.mid(1);
        if (command.assignments.isEmpty())
            throw UsageError{text(texts.missingAssignment)};
        break;
    case Command::Kind::Restore:
        command.file = firstArgument(positional, texts.missingFile);
        // mid(1) drops the file, so the version is checked as the one argument left: "restore
        // a.co2" lacks a version, and "restore a.co2 3 4" reports '4'.
        command.version = onlyArgument(positional.mid(1), texts.missingVersion, texts);
        break;
    case Command::Kind::Verify:
        command.folder = onlyArgument(positional, texts.missingFolder, texts);
        command.withSubfolders = parser.isSet(options.recursive);
        break;
    case Command::Kind::Print:
        command.inputs = someArguments(positional, texts.missingFile);
        command.withSubfolders = parser.isSet(options.recursive);
        command.printer = parser.value(options.printer);
        command.copies = numberValue(parser, options.copies, command.copies, 1, 999, texts);
        break;
    default: // Show and History; an Exit is never parsed into fields
        command.file = onlyArgument(positional, texts.missingFile, texts);
        break;
    }
    return command;
}

Command exitWith(int exitCode, const QString& output)
{
    Command command;
    command.kind = Command::Kind::Exit;
    command.exitCode = exitCode;
    command.output = output;
    return command;
}

} // namespace

Command parseCommandLine(const QStringList& arguments, const QLocale& locale)
{
    const Texts& texts = textsFor(locale);
    const QString program = arguments.isEmpty() ? QStringLiteral("co2passport")
                                                : QFileInfo(arguments.constFirst()).fileName();
    const Command::Kind kind = commandKind(arguments);
    // The parser reads the program's path and the arguments that follow the command word.
    QStringList rest = arguments.isEmpty() ? QStringList{program} : arguments;
    // Another kind than Gui means that argument 1 matched a word, so it exists and can be removed.
    // Left in, the word would be the first positional argument, and "show a.co2" would be refused
    // for having two.
    if (kind != Command::Kind::Gui)
        rest.removeAt(1);

    const Options options;
    const QList<QCommandLineOption> valueOptions = options.valueOptions(kind);
    QCommandLineParser parser;
    parser.addOptions({options.help, options.version});
    parser.addOptions(valueOptions);
    // recursive is kept out of valueOptions because it takes no value; in that list, a line that
    // fails for another reason but ends in -r would be reported as lacking a value for -r.
    if (kind == Command::Kind::List || kind == Command::Kind::Pdf || kind == Command::Kind::Print ||
        kind == Command::Kind::Verify)
        parser.addOption(options.recursive);
    try {
        // parse() only reports failure, whereas process() would print a message and end the
        // program itself. It must succeed before --help is looked at, so "pdf --help --bogus" is a
        // usage error with code 2.
        if (!parser.parse(rest))
            throw UsageError{parseErrorMessage(parser, rest, valueOptions, texts)};
        // Help comes before the arguments are checked, so "pdf --help" works without files; given
        // together with --version, help wins. The single arg() replaces every %1 of the text.
        if (parser.isSet(options.help))
            return exitWith(0, text(texts.help).arg(program));
        if (parser.isSet(options.version))
            return exitWith(0, QStringLiteral("%1 %2\n").arg(program, QStringLiteral(CO2_VERSION)));
        return commandFrom(kind, parser, options, texts);
    } catch (const UsageError& error) {
        return exitWith(2, QStringLiteral("%1: %2\n%3\n")
                               .arg(program, error.message, text(texts.tryHelp).arg(program)));
    }
}

} // namespace co2
