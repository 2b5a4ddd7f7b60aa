// The list command: the grid of a folder as text, after each sort choice, and its failures.
#include "app/listcommand.h"
#include "csvreader.h"
#include "passportfiles.h"
#include "search/passportcsv.h"

#include <QTemporaryDir>
#include <QTest>

using namespace co2;
using co2::test::writePassport;

namespace {

// The output is kept as bytes, so that tests can compare its encoding and line ends exactly; the
// error text is only checked for being empty or not.
struct Run
{
    int code;
    QByteArray out;
    QString err;
};

// Runs the command inside the test process, with streams over memory in place of the standard
// ones. The defaults give a text list of one folder in name order.
Run list(const QString& folder, co2::Command::Sort sort = co2::Command::Sort::Name,
         bool withSubfolders = false, co2::Command::Format format = co2::Command::Format::Text)
{
    QByteArray outBytes;
    QString errText;
    QTextStream out(&outBytes);
    QTextStream err(&errText);
    const int code = runListCommand(folder, sort, withSubfolders, format, out, err);
    // Only err is flushed here. The out stream can hold text back in its buffer, and outBytes is
    // copied before the stream is destroyed, so the command itself must flush out before it
    // returns.
    err.flush();
    return {code, outBytes, errText};
}

// The title line that opens a successful text list, even that of an empty folder. A failed run
// must not print it.
const QByteArray titles = "Имя файла\tДата\t№ паспорта\tНаимен. организации\t№ СО-2\n";

} // namespace

class TestListCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sorted_data();
    void sorted();
    void emptyFolder();
    void forgedRowsAreEscaped();
    void failures_data();
    void failures();
    void csvReadsBack();

private:
    // Filled once by initTestCase and then only read, by sorted and failures. Tests that need
    // other files make a folder of their own, so a file added here changes the rows sorted
    // expects.
    QTemporaryDir m_dir;
};

void TestListCommand::initTestCase()
{
    const QDir folder(m_dir.path());
    writePassport(folder, QStringLiteral("a.co2"), QStringLiteral("24 августа 1999г."),
                  QStringLiteral("№ 0012"), QStringLiteral("ОАО Завод"), QStringLiteral("45"));
    writePassport(folder, QStringLiteral("B.co2"), QStringLiteral(" 6 мая 2000г."),
                  QStringLiteral("№ 0100"), QStringLiteral("АО Мост"), QStringLiteral("123"));
    // The awkward values for sorting: a date that is no date and an empty last field.
    writePassport(folder, QStringLiteral("c.CO2"), QStringLiteral("НЕТ"), QStringLiteral("№ 0001"),
                  QStringLiteral("ЦСМ"), QString());
    writePassport(folder, QStringLiteral("skip.txt"), {}, {}, {}, {});
}

void TestListCommand::sorted_data()
{
    using Sort = co2::Command::Sort;
    QTest::addColumn<Sort>("sort");
    QTest::addColumn<QByteArray>("rows");

    const QByteArray a = "a.co2\t24 августа 1999г.\t№ 0012\tОАО Завод\t45\n";
    // The file has a space before the 6, and the row must come without it.
    const QByteArray b = "B.co2\t6 мая 2000г.\t№ 0100\tАО Мост\t123\n";
    const QByteArray c = "c.CO2\tНЕТ\t№ 0001\tЦСМ\t\n";
    // Letter case is ignored, so B.co2 stands between a.co2 and c.CO2; by character code the
    // capital would come first.
    QTest::newRow("name") << Sort::Name << a + b + c;
    // Newest first, with the row that has no readable date at the end.
    QTest::newRow("date") << Sort::Date << b + a + c;
    QTest::newRow("number") << Sort::Number << c + a + b;
    QTest::newRow("owner") << Sort::Owner << b + a + c;
    // Compared as text: the empty value comes first, then 123 before 45, because 1 sorts before 4.
    QTest::newRow("block") << Sort::Block << c + b + a;
}

void TestListCommand::sorted()
{
    QFETCH(co2::Command::Sort, sort);
    QFETCH(QByteArray, rows);

    const Run run = list(m_dir.path(), sort);
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, titles + rows);
    QVERIFY(run.err.isEmpty());
}

void TestListCommand::emptyFolder()
{
    QTemporaryDir dir;
    const Run run = list(dir.path(), co2::Command::Sort::Date);
    QCOMPARE(run.code, 0);
    // A folder without passports gives one row of five empty cells, hence four tabs.
    QCOMPARE(run.out, titles + "\t\t\t\t\n");
}

// A name or a value cannot make a row of its own, add a column, or reach the terminal as a
// command.
void TestListCommand::forgedRowsAreEscaped()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    // The name imitates a whole row: a line break, a second file name, four tabbed cells and a
    // carriage return. All of it must come out as escapes within the first cell.
    writePassport(folder, QStringLiteral("a\nfake.co2\t1 мая 2000г.\t№ 1\tОАО\t1\r.co2"),
                  QStringLiteral("2 мая 2000г."), QStringLiteral("№ 2"), QStringLiteral("ОАО"),
                  QStringLiteral("2"));
    // The number holds a tab, and the owner holds terminal sequences with ESC, BEL, U+0098 and
    // DEL. The backslash in C:\3 must come out doubled, or a real backslash could be taken for the
    // start of an escape.
    writePassport(folder, QStringLiteral("b.co2"), QStringLiteral("3 мая 2000г."),
                  QStringLiteral("№\t3"), QStringLiteral("АО \x1b[2J\x1b]0;x\x07\u00981m\x7f"),
                  QStringLiteral("C:\\3"));

    const Run run = list(dir.path());

    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, titles + "a\\nfake.co2\\t1 мая 2000г.\\t№ 1\\tОАО\\t1\\r.co2\t2 мая "
                               "2000г.\t№ 2\tОАО\t2\n"
                               "b.co2\t3 мая 2000г.\t№\\t3\tАО \\x1b[2J\\x1b]0;x\\x07\\x981m\\x7f\t"
                               "C:\\\\3\n");
}

void TestListCommand::failures_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("code");

    QTest::newRow("missing folder") << "missing" << 1;
    // This file exists, made by initTestCase, so the run fails because the path is no folder, not
    // because it is missing.
    QTest::newRow("a file, no folder") << "a.co2" << 1;
}

void TestListCommand::failures()
{
    QFETCH(QString, folder);
    QFETCH(int, code);

    const Run run = list(QDir(m_dir.path()).filePath(folder));
    QCOMPARE(run.code, code);
    // A failure leaves the output empty, without even the titles, so a script reading it gets no
    // half list.
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
}

// Texts anyone can write: the separator, quotes, a line break a hostile file cannot bring
// through its lines but a cell must survive, and formulas that must stay texts.
void TestListCommand::csvReadsBack()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    QVERIFY(folder.mkdir(QStringLiteral("2024")));
    writePassport(folder, QStringLiteral("a;b.co2"), QStringLiteral("=1+2"),
                  QStringLiteral("№ \"7\""), QStringLiteral("ООО \"Ромашка; и К\""),
                  QStringLiteral("-5"));
    writePassport(folder, QStringLiteral("2024/c.co2"), QStringLiteral("@SUM(A1)"),
                  QStringLiteral("+7"), QStringLiteral("ЦСМ"), QStringLiteral("12"));

    const Run run = list(dir.path(), co2::Command::Sort::Name, true, co2::Command::Format::Csv);
    QCOMPARE(run.code, 0);
    // The UTF-8 byte order mark, then the first three letters of the title, Имя.
    QVERIFY(run.out.startsWith("\xEF\xBB\xBF\xD0\x98\xD0\xBC\xD1\x8F"));
    // Checked on the raw bytes, since a reader would hide the details: CR LF line ends, no quotes
    // around cells that need none, and an apostrophe before @ and +.
    QVERIFY(run.out.contains("\r\n2024/c.co2;'@SUM(A1);'+7;ЦСМ;12\r\n"));
    const std::optional<QList<QStringList>> rows = co2::test::readCsv(run.out);
    if (!rows)
        QSKIP("python3 is needed to read the CSV back");
    // The digit 2 sorts before the letter a, so the subfolder's file comes first. The apostrophe
    // is part of the cell and is still there after reading.
    const QList<QStringList> expected = {
        {"Имя файла", "Дата", "№ паспорта", "Наимен. организации", "№ СО-2"},
        {"2024/c.co2", "'@SUM(A1)", "'+7", "ЦСМ", "12"},
        {"a;b.co2", "'=1+2", "№ \"7\"", "ООО \"Ромашка; и К\"", "'-5"}};
    QCOMPARE(*rows, expected);
    // Built directly, because a profile value ends at its line and could not carry a line break
    // here. The lone carriage return gets an apostrophe like a formula, while a line break inside
    // a text stays as it is.
    const QList<PassportRow> broken = {{"a.co2", "две\nстроки", "\r", "\"", ";"}};
    const std::optional<QList<QStringList>> back = co2::test::readCsv(csvText(broken).toUtf8());
    QVERIFY(back && back->size() == 2);
    QCOMPARE(back->at(1), (QStringList{"a.co2", "две\nстроки", "'\r", "\"", ";"}));
}

QTEST_GUILESS_MAIN(TestListCommand)
#include "tst_listcommand.moc"
