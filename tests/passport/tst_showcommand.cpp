// The command-line view of a passport file: the editor's 27 control texts after loading it, as
// UTF-8 lines, and the message for a name that is no file.
#include "app/showcommand.h"
#include "filesupport.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Trimmed by the profile reader where the file has the field; the technical data of the second
// fixture are missing, so the form's own texts (with their leading blanks) stay.
const QStringList fullPassport{
    u"PoveritelFirmEdit=Ворселан"_s,
    u"TownEdit=г. Новоборск"_s,
    u"HeaderDataEdit=6 мая 2000г."_s,
    u"NumberProtocolEdit=№ 0000"_s,
    u"OwnerFirmEdit=Ворселан"_s,
    u"CO_2NumberEdit=№ _______"_s,
    u"DateProductEdit=1999г."_s,
    u"Ref1Edit=ультразвуковой дефектоскоп УД2-12"_s,
    u"Ref2Edit=штангенциркуль №3388, микрометр №1290"_s,
    u"Ref3Edit=ультразвуковой преобразователь"_s,
    u"PEP_List_Edit=П121-2,5-40-002"_s,
    u"WidthEdit=59 мм"_s,
    u"LenthEdit=220 мм"_s,
    u"HeightEdit=30 мм"_s,
    u"SteelEdit=сталь Ст20"_s,
    u"RzMaskEdit= Rz 5  "_s,
    u"AngleErrorMaskEdit=_0.2_"_s,
    u"ClMaskEdit=_5920_"_s,
    u"CtMaskEdit=_3260_"_s,
    u"TimeCO2MaskEdit=_19,90_"_s,
    u"DiametrErrorMaskEdit=_0,05_"_s,
    u"EkvivalentSquareMaskEdit=_14,6_"_s,
    u"PoveritelEdit=Жилатов К.Р."_s,
    u"SertificatNumberEdit=___С48172_______"_s,
    u"FooterDataEdit=6 мая 2000г."_s,
    u"PEP_Edit=П121-2,5-40-002"_s,
    u"CO_2NumberLabel=№ _______"_s,
};

// The order counts, as the output is compared as one block. In both lists the last two lines
// repeat values from above: PEP_Edit that of PEP_List_Edit, and CO_2NumberLabel that of
// CO_2NumberEdit.
const QStringList withoutCommonData{
    u"PoveritelFirmEdit=ЦСМ Урал"_s,
    u"TownEdit=г. Пермь"_s,
    u"HeaderDataEdit=12 марта 2001г."_s,
    u"NumberProtocolEdit=№ 0042"_s,
    u"OwnerFirmEdit=ОАО Трубный завод"_s,
    u"CO_2NumberEdit=№ 1187"_s,
    u"DateProductEdit=1998г."_s,
    u"Ref1Edit=дефектоскоп УД2-70"_s,
    u"Ref2Edit=штангенциркуль №77"_s,
    u"Ref3Edit=преобразователь"_s,
    u"PEP_List_Edit=П121-5,0-65-001"_s,
    u"WidthEdit= 59 мм"_s,
    u"LenthEdit= 220 мм"_s,
    u"HeightEdit= 30 мм"_s,
    u"SteelEdit= сталь Ст20"_s,
    u"RzMaskEdit= Rz 5  "_s,
    u"AngleErrorMaskEdit=_0.2_"_s,
    u"ClMaskEdit=_5920_"_s,
    u"CtMaskEdit=_3260_"_s,
    u"TimeCO2MaskEdit=_19,90_"_s,
    u"DiametrErrorMaskEdit=_0,05_"_s,
    u"EkvivalentSquareMaskEdit=_14,6_"_s,
    u"PoveritelEdit=Петров А.А."_s,
    u"SertificatNumberEdit=№ 555"_s,
    u"FooterDataEdit=12 марта 2001г."_s,
    u"PEP_Edit=П121-5,0-65-001"_s,
    u"CO_2NumberLabel=№ 1187"_s,
};

// The last line is ended too: the texts a and b give "a\nb\n", so 27 texts give 27 line feeds.
QByteArray lines(const QStringList& texts)
{
    return (texts.join(u'\n') + u'\n').toUtf8();
}

// Both outputs are kept apart, so that a test can demand that one of them stays empty.
struct Shown
{
    int code;
    QByteArray out;
    QByteArray err;
};

// Runs the command on path. The bytes are taken while the streams still live, so only what the
// command flushed itself counts.
Shown show(const QString& path)
{
    QByteArray out;
    QByteArray err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // A command that returned without flushing would leave out empty despite code 0, and
    // printsControls() would fail.
    const int code = co2::runShowCommand(path, outStream, errStream);
    return {code, out, err};
}

} // namespace

// The tests hold the command to one split: code 0 comes with the control lines in out; a failure
// gives code 1, one message line in err and nothing in out, so a caller never takes half a
// passport for a whole one.
class TestShowCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsControls_data();
    void printsControls();
    void missingFile_data();
    void missingFile();
    void noPassport_data();
    void noPassport();
    void valuesAreEscaped();
};

void TestShowCommand::printsControls_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("full") << u"passport_full.co2"_s << fullPassport;
    QTest::newRow("without CommonData") << u"passport_no_commondata.co2"_s << withoutCommonData;
}

void TestShowCommand::printsControls()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, expected);

    // The macro is a string literal that the compiler joins with the slash, so it must be defined
    // as quoted text.
    const Shown shown = show(QStringLiteral(CO2_TEST_DATA "/") + fixture);

    QCOMPARE(shown.code, 0);
    // Checks the test's own table: a control dropped from both the list and the command would
    // otherwise go unnoticed.
    QCOMPARE(expected.size(), 27);
    QCOMPARE(shown.out, lines(expected));
    QCOMPARE(shown.err, QByteArray());
}

void TestShowCommand::missingFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no such file") << u"missing.co2"_s;
    // The empty name stands for the temporary folder itself. It does exist, yet the command must
    // report it like a missing file.
    QTest::newRow("a folder") << QString();
}

void TestShowCommand::missingFile()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = name.isEmpty() ? dir.path() : dir.filePath(name);

    const Shown shown = show(path);

    QCOMPARE(shown.code, 1);
    QCOMPARE(shown.out, QByteArray());
    QCOMPARE(shown.err, (u"Файл "_s + path + u" не существует.\n"_s).toUtf8());
}

void TestShowCommand::noPassport_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("message"); // %1: the path

    const QString none = u"В файле %1 нет паспорта СО-2.\n"_s;
    QTest::newRow("empty") << QByteArray() << true << none;
    // The length is given because the second byte is zero; without it the array would end after
    // the first byte. The bytes include an equals sign and a line break, but no section.
    QTest::newRow("random bytes") << QByteArray("\x8f\x00\xff\x12=\x80\r\n\x01", 9) << true << none;
    QTest::newRow("a list of users")
        << QByteArray("root:x:0:0:root:/root:/bin/bash\n") << true << none;
    // A well-formed settings file with a Number key: section Setting alone does not make a
    // passport.
    QTest::newRow("other sections") << QByteArray("[Setting]\r\nNumber=7\r\n") << true << none;
    // 2097152 bytes against the limit of 1 MiB, 1048576 bytes. The size has a message of its own,
    // so this row also shows that the file is not judged by its content.
    QTest::newRow("over the cap") << QByteArray(2 * 1024 * 1024, ';') << true
                                  << u"Файл %1 больше 1 МиБ: это не паспорт.\n"_s;
    // The content would pass as a passport, as one known section is enough in valuesAreEscaped().
    // Only the missing read permission makes this row fail.
    QTest::newRow("unreadable") << QByteArray("[Header]\r\nTown=x\r\n") << false
                                << u"Файл %1 не читается.\n"_s;
}

// Nothing of the form's own texts is shown as if the file held them.
void TestShowCommand::noPassport()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QFETCH(QString, message);
    // Root reads the file whatever its permissions, so the command would succeed. Only the row
    // that depends on them is skipped.
    if (!readable && co2::test::isRoot())
        QSKIP("file permissions do not bind root");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"p.co2"_s);
    QVERIFY(co2::test::writeBytes(path, bytes));
    // Withdrawn after writing. It need not be given back, since deleting a file takes permission
    // on its folder, not on the file.
    if (!readable)
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));

    const Shown shown = show(path);

    QCOMPARE(shown.code, 1);
    QCOMPARE(shown.out, QByteArray());
    QCOMPARE(QString::fromUtf8(shown.err), message.arg(path));
}

// A value cannot forge another line or reach the terminal as a command.
void TestShowCommand::valuesAreEscaped()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"p.co2"_s);
    // Town holds a tab, a backslash, the terminal sequence that clears the screen, and a bell;
    // OwnerFirm ends in the delete character 7F, which lies outside the range below 20 hexadecimal
    // and needs its own case.
    QVERIFY(
        co2::test::writeBytes(path, "[Header]\r\nTown=a\tb\\c\x1b[2J\x07\r\nOwnerFirm=x\x7f\r\n"));

    const Shown shown = show(path);

    QCOMPARE(shown.code, 0);
    const QList<QByteArray> lines = shown.out.split('\n');
    // 27 lines, each ended by a line feed, split into 28 parts with the last one empty. A value
    // that broke its line would raise the count.
    QCOMPARE(lines.size(), 28);
    // The backslash itself is doubled, so a tab, shown as \t, stays distinct from a backslash and
    // a t in the file, shown as \\t.
    QVERIFY(lines.contains("TownEdit=a\\tb\\\\c\\x1b[2J\\x07"));
    QVERIFY(lines.contains("OwnerFirmEdit=x\\x7f"));
}

QTEST_MAIN(TestShowCommand)
#include "tst_showcommand.moc"
