// The profile file: its five operations on file text, Windows-1251 bytes, hostile input and the
// atomic save with its refusals. The passport layout on top of it is tst_passportfile.
#include "filesupport.h"
#include "passport/profile.h"
#include "passport/saferead.h"
#include "toolkit/error.h"
#include "toolkit/win1251.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using co2::ProfileFile;
using namespace Qt::StringLiterals;
using co2::test::errorOf;
using co2::test::isRoot;
using co2::test::readBytes;
using co2::test::snapshot;
using co2::test::writeBytes;

namespace {

// No row stores this text as a value, so getting it back shows that the lookup found nothing.
const QString fallback = QStringLiteral("<default>");

// File text written with "\n", as the CR LF Windows-1251 bytes of the file.
QByteArray crlf(QString text)
{
    // The parameter is a copy, so replacing in it leaves the caller's text alone. Pass text with
    // bare "\n" only: an existing "\r\n" would become "\r\r\n".
    return co2::toWin1251(text.replace(u'\n', QStringLiteral("\r\n")));
}

} // namespace

// The reading and writing tests work on bytes in memory through fromBytes. Only
// pathsThatAreNoProfile and the three save tests touch the disk, each in its own temporary folder.
// A slot ending in _data supplies the rows for the slot of the same name.
class TestProfileFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readText_data();
    void readText();
    void readInteger_data();
    void readInteger();
    void write_data();
    void write();
    void win1251RoundTrip();
    void hostileBytes_data();
    void hostileBytes();
    void pathsThatAreNoProfile();
    void saveReplacesWholeFile();
    void refusedSave_data();
    void refusedSave();
    void fullDiskSave();
};

void TestProfileFile::readText_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char* name, const QByteArray& file, const char* section,
                        const char* key, const QString& expected) {
        QTest::newRow(name) << file << QString::fromUtf8(section) << QString::fromUtf8(key)
                            << expected;
    };
    row("exact names", crlf(u"[Header]\nNumber=№ 0007\n"_s), "Header", "Number", u"№ 0007"_s);
    row("other letter case", crlf(u"[HEADER]\nnumber=5\n"_s), "Header", "NUMBER", u"5"_s);
    // Empty bytes stand for the missing file, because ProfileFile::read gives just that for a path
    // it cannot read; pathsThatAreNoProfile checks it.
    row("missing file", QByteArray(), "Header", "Number", fallback);
    row("missing section", crlf(u"[Sign]\nNumber=5\n"_s), "Header", "Number", fallback);
    row("missing key", crlf(u"[Header]\nDate=1\n"_s), "Header", "Number", fallback);
    row("key of the next section", crlf(u"[Header]\n[Sign]\nNumber=5\n"_s), "Header", "Number",
        fallback);
    // A key without a value is found, so the result is the empty text and not the fallback.
    row("empty value", crlf(u"[CommonData]\nWidth=\n"_s), "CommonData", "Width", QString(""));
    row("blank value", crlf(u"[CommonData]\nWidth= \t \n"_s), "CommonData", "Width", QString(""));
    row("blanks trimmed", crlf(u"[Header]\nDate=  6 мая 2000г. \t\n"_s), "Header", "Date",
        u"6 мая 2000г."_s);
    // Only the first "=" separates key and value; later ones, even a trailing one, belong to the
    // value.
    row("first equals splits", crlf(u"[S]\nK=a = b=\n"_s), "S", "K", u"a = b="_s);
    row("blanks around names", crlf(u"  [ Header ] ; note\n  Number \t= 7\n"_s), "Header", "Number",
        u"7"_s);
    // The value has 255 + 45 = 300 characters, and the 45 at the end are lost. Windows-1251 uses
    // one byte per character, so the limit is the same counted either way.
    row("cut to 255", crlf(u"[S]\nK="_s + QString(255, u'я') + QString(45, u'b') + u"\n"_s), "S",
        "K", QString(255, u'я'));
    row("first of duplicate keys", crlf(u"[S]\nK=1\nk=2\n"_s), "S", "K", u"1"_s);
    row("first of duplicate sections", crlf(u"[S]\nK=1\n[s]\nK=2\n"_s), "S", "K", u"1"_s);
    // The search ends with the first section of that name, even when it is empty, so keys in a
    // later duplicate are out of reach.
    row("key only in a later duplicate", crlf(u"[S]\n[S]\nK=2\n"_s), "S", "K", fallback);
    row("comment is no key", crlf(u"[S]\n;K=1\n  ; K=2\n"_s), "S", "K", fallback);
    row("line without equals", crlf(u"[S]\nK\n"_s), "S", "K", fallback);
    row("empty key is no key", crlf(u"[S]\n=1\n"_s), "S", "", fallback);
    row("key ahead of every section", crlf(u"K=1\n[S]\n"_s), "S", "K", fallback);
    // Without the closing bracket the line opens no section, and K=1 then belongs to none.
    row("unclosed section name", crlf(u"[S\nK=1\n"_s), "S", "K", fallback);
    row("LF only", QByteArray("[S]\nA=1\nK=v\n"), "S", "K", u"v"_s);
    row("lone CR", QByteArray("[S]\rA=1\rK=v\r"), "S", "K", u"v"_s);
    row("no final line end", QByteArray("[S]\r\nK=v"), "S", "K", u"v"_s);
}

void TestProfileFile::readText()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const QString value = ProfileFile::fromBytes(file).readText(section, key, fallback);
    QCOMPARE(value, expected);
    // QCOMPARE treats a null and an empty QString as equal, so the rule that readText never gives
    // a null string for these rows needs its own check.
    QCOMPARE(value.isNull(), false);
}

void TestProfileFile::readInteger_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint32>("expected");

    // Must equal the default that readInteger() passes, 77, so that rows expecting d mean "not a
    // number".
    const qint32 d = 77;
    QTest::newRow("decimal") << u"25"_s << 25;
    QTest::newRow("negative") << u"-7"_s << -7;
    QTest::newRow("plus sign") << u"+7"_s << 7;
    QTest::newRow("leading zeros") << u"0025"_s << 25;
    QTest::newRow("blanks around") << u"  42 "_s << 42;
    QTest::newRow("0x") << u"0x1F"_s << 31;
    QTest::newRow("0X, small digits") << u"0X1f"_s << 31;
    QTest::newRow("dollar") << u"$ff"_s << 255;
    // Hexadecimal fills the 32 bits as they are, so eight F digits give -1 and not an overflow.
    // One bit more, as in the next row, is refused.
    QTest::newRow("hex is the 32-bit pattern") << u"$FFFFFFFF"_s << -1;
    QTest::newRow("hex over 32 bits") << u"0x100000000"_s << d;
    // Nine digits are accepted here because the limit applies to the value, 16, and not to the
    // number of digits.
    QTest::newRow("hex leading zeros") << u"$000000010"_s << 16;
    QTest::newRow("largest") << u"2147483647"_s << INT32_MAX;
    QTest::newRow("smallest") << u"-2147483648"_s << INT32_MIN;
    // One above the largest qint32. The value is neither wrapped nor clamped; the default is
    // returned.
    QTest::newRow("over 32 bits") << u"2147483648"_s << d;
    QTest::newRow("far over 32 bits") << u"99999999999999999999"_s << d;
    QTest::newRow("empty") << u""_s << d;
    QTest::newRow("0x alone") << u"0x"_s << d;
    QTest::newRow("dollar alone") << u"$"_s << d;
    QTest::newRow("sign alone") << u"-"_s << d;
    QTest::newRow("letter after digits") << u"12a"_s << d;
    QTest::newRow("blank inside") << u"1 2"_s << d;
    QTest::newRow("no hex digit") << u"$fg"_s << d;
    // A sign is accepted before decimal digits only.
    QTest::newRow("sign before hex") << u"-0x10"_s << d;
    QTest::newRow("passport number") << u"№ 0007"_s << d;
    QTest::newRow("non-ASCII digit") << u"١٢"_s << d;
}

void TestProfileFile::readInteger()
{
    QFETCH(QString, value);
    QFETCH(qint32, expected);

    const ProfileFile profile = ProfileFile::fromBytes(crlf(u"[S]\nK="_s + value + u"\n"_s));
    // The lower-case names also check that integers are looked up without regard to letter case,
    // as texts are.
    QCOMPARE(profile.readInteger(u"s"_s, u"k"_s, 77), expected);
    QCOMPARE(profile.readInteger(u"S"_s, u"Missing"_s, -3), -3);
}

void TestProfileFile::write_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    // The expected text passes through crlf, so every row demands CR LF output, whatever line ends
    // the input had.
    const auto row = [](const char* name, const QByteArray& file, const char* operation,
                        const QString& section, const QString& key, const QString& text,
                        const QString& expected) {
        QTest::newRow(name) << file << QString::fromUtf8(operation) << section << key << text
                            << crlf(expected);
    };
    row("replace in place", crlf(u";top\n[S]\na=1\nb=2\n[T]\na=3\n"_s), "text", u"S"_s, u"a"_s,
        u"9"_s, u";top\n[S]\na=9\nb=2\n[T]\na=3\n"_s);
    // The key line is rewritten with the caller's spelling, KEY, while the section header keeps
    // the one it had.
    row("replace in other case", crlf(u"[SECTION]\nKey=1\n"_s), "text", u"section"_s, u"KEY"_s,
        u"2"_s, u"[SECTION]\nKEY=2\n"_s);
    row("replace first duplicate", crlf(u"[S]\na=1\na=2\n"_s), "text", u"S"_s, u"a"_s, u"9"_s,
        u"[S]\na=9\na=2\n"_s);
    // The new line goes right after a=1, the last key line, and so ahead of the plain line, the
    // comment and the blank line that close the section.
    row("add after last key", crlf(u"[S]\na=1\nplain\n;c\n\n[T]\nx=1\n"_s), "text", u"S"_s, u"b"_s,
        u"2"_s, u"[S]\na=1\nb=2\nplain\n;c\n\n[T]\nx=1\n"_s);
    row("add to section without keys", crlf(u"[S]\n\n[T]\n"_s), "text", u"S"_s, u"a"_s, u"1"_s,
        u"[S]\na=1\n\n[T]\n"_s);
    row("add to first duplicate section", crlf(u"[S]\n[S]\na=1\n"_s), "text", u"S"_s, u"a"_s,
        u"2"_s, u"[S]\na=2\n[S]\na=1\n"_s);
    // The blank line at the end stays, and the new section is appended after it.
    row("new section at end", crlf(u";top\n[S]\na=1\n\n"_s), "text", u"T"_s, u"b"_s, u"2"_s,
        u";top\n[S]\na=1\n\n[T]\nb=2\n"_s);
    row("new file", QByteArray(), "text", u"Setting"_s, u"Number"_s, u"0"_s,
        u"[Setting]\nNumber=0\n"_s);
    // The unfinished last line must get its line end first; otherwise the result would be one
    // line, "a=1b=2".
    row("no final line end", QByteArray("[S]\r\na=1"), "text", u"S"_s, u"b"_s, u"2"_s,
        u"[S]\na=1\nb=2\n"_s);
    // Writing also turns the lines it did not touch into CR LF.
    row("LF-only file", QByteArray("[S]\na=1\n"), "text", u"S"_s, u"b"_s, u"2"_s,
        u"[S]\na=1\nb=2\n"_s);
    row("text exactly as given", QByteArray(), "text", u"Header"_s, u"Date"_s, u"  6 мая 2000г. "_s,
        u"[Header]\nDate=  6 мая 2000г. \n"_s);
    row("empty text", crlf(u"[S]\na=1\n"_s), "text", u"S"_s, u"a"_s, u""_s, u"[S]\na=\n"_s);
    // Each CR and each LF becomes one blank, hence two before [T] and one after it. Left as they
    // were, the breaks would let a value open a section of its own.
    row("line breaks in text", QByteArray(), "text", u"S"_s, u"a"_s, u"x\r\n[T]\ny"_s,
        u"[S]\na=x  [T] y\n"_s);
    // Names of 130 characters are cut to 127, both in the section header and in the key.
    row("names cut to 127", QByteArray(), "text", QString(130, u'S'), QString(130, u'k'), u"v"_s,
        u"["_s + QString(127, u'S') + u"]\n"_s + QString(127, u'k') + u"=v\n"_s);
    row("integer", crlf(u"[Setting]\nNumber=25\n"_s), "integer", u"Setting"_s, u"Number"_s, u"-5"_s,
        u"[Setting]\nNumber=-5\n"_s);
    // A section reaches up to the next header, so its comment and blank lines go with it, while
    // the comment ahead of it stays.
    row("erase", crlf(u";top\n[S]\na=1\n;c\n\n[T]\nb=2\n"_s), "erase", u"s"_s, QString(), QString(),
        u";top\n[T]\nb=2\n"_s);
    row("erase last section", crlf(u"[T]\nb=2\n[S]\na=1\n"_s), "erase", u"S"_s, QString(),
        QString(), u"[T]\nb=2\n"_s);
    // Unlike reading and writing, which stop at the first section of a name, erasing removes all
    // of them.
    row("erase every duplicate", crlf(u"[S]\na=1\n[T]\n[S]\nb=1\n"_s), "erase", u"S"_s, QString(),
        QString(), u"[T]\n"_s);
    row("erase missing section", crlf(u";top\n[T]\nb=2\n"_s), "erase", u"S"_s, QString(), QString(),
        u";top\n[T]\nb=2\n"_s);
}

void TestProfileFile::write()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, operation);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    ProfileFile profile = ProfileFile::fromBytes(file);
    // Any operation other than "text" and "integer" erases, so a misspelled name in a row would
    // run as an erase.
    if (operation == u"text")
        profile.writeText(section, key, text);
    else if (operation == u"integer")
        profile.writeInteger(section, key, text.toInt());
    else
        profile.eraseSection(section);
    QCOMPARE(profile.bytes(), expected);
}

void TestProfileFile::win1251RoundTrip()
{
    QByteArray upper;
    // Starting at 0x21 leaves out line ends and the blank, which would split or trim the value.
    // The 223 bytes that remain stay under the limit of 255. The counter is an int because an
    // 8-bit one could never pass 0xFF and the loop would not end.
    for (int byte = 0x21; byte <= 0xFF; ++byte)
        upper.append(static_cast<char>(byte));
    const QByteArray file = "[S]\r\nK=" + upper + "\r\n";

    ProfileFile profile = ProfileFile::fromBytes(file);
    QCOMPARE(profile.bytes(), file);
    const QString value = profile.readText(u"S"_s, u"K"_s, fallback);
    QCOMPARE(value, co2::fromWin1251(upper));
    // One byte gives one character, so a byte's place in the value is its code less 0x21: 0xB9 is
    // at 185 - 33 = 152.
    QCOMPARE(value.at(0xB9 - 0x21), u'№');
    QCOMPARE(value.at(0xA8 - 0x21), u'Ё');
    QCOMPARE(value.back(), u'я');

    profile.writeText(u"S"_s, u"Copy"_s, value);
    // Writing the decoded value must give back the same bytes, which fails if any code is lost on
    // the way in or out.
    QCOMPARE(profile.bytes(), file + "Copy=" + upper + "\r\n");
    QCOMPARE(co2::toWin1251(u"№ Ёё €"_s), QByteArray("\xB9 \xA8\xB8 \x88"));
}

void TestProfileFile::hostileBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");

    const qsizetype tenMegabytes = 10 * 1024 * 1024;
    QByteArray garbage(256 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    QRandomGenerator random(1251);
    for (char& byte : garbage)
        byte = static_cast<char>(random.bounded(256));

    QTest::newRow("empty") << QByteArray() << fallback;
    QTest::newRow("garbage") << garbage << fallback;
    // The length of 19 is given because the constructor would otherwise stop at the first NUL. The
    // NUL ahead of the first [S] keeps that line from being a header: if it were one, the search
    // would end in that empty section and K would not be found.
    QTest::newRow("NUL bytes") << QByteArray("\0[S]\r\n[S]\r\nK=a\0b\r\n\0", 19)
                               << QString::fromLatin1("a\0b", 3);
    QTest::newRow("10 MB line") << QByteArray(tenMegabytes, '=') << fallback;
    QTest::newRow("10 MB value") << "[S]\r\nK=" + QByteArray(tenMegabytes, 'x')
                                 << QString(255, u'x');
    QTest::newRow("10 MB section name") << "[" + QByteArray(tenMegabytes, 'S') << fallback;
    // Empty lines neither end a section nor count as keys, so K is still found a megabyte after
    // its header.
    QTest::newRow("1 MB of line ends")
        << QByteArray(1024 * 1024, '\r') + "[S]\n" + QByteArray(1024 * 1024, '\n') + "K=v"
        << u"v"_s;
}

void TestProfileFile::hostileBytes()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);

    ProfileFile profile = ProfileFile::fromBytes(file);
    QCOMPARE(profile.readText(u"S"_s, u"K"_s, fallback), expected);
    // No row holds a number under K, so the default must come back even for a value of 10 MB.
    QCOMPARE(profile.readInteger(u"S"_s, u"K"_s, 5), 5);
    profile.writeText(u"S"_s, u"Added"_s, u"1"_s);
    // The output is parsed anew, which shows that a key written into damaged input can be found
    // again and was not lost in the bytes around it.
    QCOMPARE(ProfileFile::fromBytes(profile.bytes()).readInteger(u"S"_s, u"Added"_s, 0), 1);
}

void TestProfileFile::pathsThatAreNoProfile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(u"missing.co2"_s);
    const QString folder = dir.filePath(u"folder.co2"_s);
    const QString oversized = dir.filePath(u"oversized.co2"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"folder.co2"_s));
    // The ten bytes of section and key put the file over smallFileCap by exactly that much. The
    // start is a valid profile, so a read that merely stopped at the cap would not give empty
    // bytes.
    QVERIFY(writeBytes(oversized, "[S]\r\nK=1\r\n" + QByteArray(co2::smallFileCap, ';')));

    for (const QString& path : {missing, folder, oversized, QString()})
        QCOMPARE(ProfileFile::read(path).bytes(), QByteArray());
    // A missing file is no error for an update: there is nothing to lose, and the store starts
    // from an empty profile.
    QCOMPARE(ProfileFile::readForUpdate(missing).bytes(), QByteArray());
    // A store must not silently drop what it could not read.
    for (const QString& path : {folder, oversized})
        QCOMPARE(errorOf([&] { ProfileFile::readForUpdate(path); }),
                 u"Unable to write to "_s + path);

    // Root can read a file whatever its permissions, so the rest would fail there. The checks
    // above have already run and still count.
    if (isRoot())
        return;
    const QString unreadable = dir.filePath(u"unreadable.co2"_s);
    QVERIFY(writeBytes(unreadable, "[S]\r\nK=1\r\n"));
    QVERIFY(QFile::setPermissions(unreadable, QFile::WriteOwner));
    // Plain reading treats a file it may not open like a missing one; only reading for update
    // reports it.
    QCOMPARE(ProfileFile::read(unreadable).readText(u"S"_s, u"K"_s, fallback), fallback);
    QCOMPARE(errorOf([&] { ProfileFile::readForUpdate(unreadable); }),
             u"Unable to write to "_s + unreadable);
}

void TestProfileFile::saveReplacesWholeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"p.co2"_s);
    // The old file is longer than the new one, so bytes left behind by a plain overwrite would
    // show in the comparison. The 4096 semicolons form a comment line inside [Old] and go when
    // that section is erased.
    QVERIFY(writeBytes(path, QByteArray("[Old]\nk=1\n") + QByteArray(4096, ';')));

    ProfileFile profile = ProfileFile::readForUpdate(path);
    profile.eraseSection(u"old"_s);
    profile.writeText(u"Header"_s, u"Town"_s, u"г. Новоборск"_s);
    profile.save(path);

    QCOMPARE(readBytes(path), profile.bytes());
    // Hidden entries are listed as well, so a temporary file left beside the target would be
    // noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"p.co2"_s});
    QCOMPARE(ProfileFile::read(path).readText(u"header"_s, u"town"_s, fallback), u"г. Новоборск"_s);
}

void TestProfileFile::refusedSave_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("needsUser");

    QTest::newRow("folder missing") << u"missing/p.co2"_s << false;
    QTest::newRow("target is a folder") << u"folder.co2"_s << false;
    QTest::newRow("path under a regular file") << u"file.txt/p.co2"_s << false;
    // A file without write permission is kept from root too.
    QTest::newRow("read-only file") << u"readonly.co2"_s << false;
    // Here the file itself is writable and only its folder is not, which stops ordinary users but
    // not root.
    QTest::newRow("read-only folder") << u"readonly/p.co2"_s << true;
}

void TestProfileFile::refusedSave()
{
    QFETCH(QString, target);
    QFETCH(bool, needsUser);
    if (needsUser && isRoot())
        QSKIP("permissions do not bind root");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir root(dir.path());
    const QByteArray old = crlf(u"[Setting]\nNumber=25\n"_s);
    QVERIFY(root.mkdir(u"folder.co2"_s));
    QVERIFY(root.mkdir(u"readonly"_s));
    QVERIFY(writeBytes(root.filePath(u"file.txt"_s), old));
    QVERIFY(writeBytes(root.filePath(u"readonly.co2"_s), old));
    // This file has to be written before its folder loses the write permission below.
    QVERIFY(writeBytes(root.filePath(u"readonly/p.co2"_s), old));
    QVERIFY(QFile::setPermissions(root.filePath(u"readonly.co2"_s), QFile::ReadOwner));
    QVERIFY(
        QFile::setPermissions(root.filePath(u"readonly"_s), QFile::ReadOwner | QFile::ExeOwner));
    // Taken after the whole setup and before the save, so any difference found later comes from
    // the save.
    const QMap<QString, QByteArray> before = snapshot(dir.path());

    ProfileFile profile = ProfileFile::fromBytes(old);
    // The number changes from 25 to 26, so a write that got through would differ from the old
    // bytes in the snapshot.
    profile.writeInteger(u"Setting"_s, u"Number"_s, 26);
    const QString path = root.filePath(target);
    const QString error = errorOf([&] { profile.save(path); });

    // The folder becomes writable again before anything is compared: a failing QCOMPARE leaves the
    // function at once, and QTemporaryDir could then not delete the file inside.
    QVERIFY(QFile::setPermissions(root.filePath(u"readonly"_s),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(error, u"Unable to write to "_s + path);
    QCOMPARE(snapshot(dir.path()), before);
}

void TestProfileFile::fullDiskSave()
{
#ifdef Q_OS_LINUX
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"p.co2"_s);
    QVERIFY(writeBytes(path, crlf(u"[S]\nK=old\n"_s)));
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    ProfileFile profile = ProfileFile::read(path);
    // The 64 KiB value is far above the 4096 bytes allowed below, so the new file cannot fit.
    profile.writeText(u"S"_s, u"K"_s, QString(64 * 1024, u'x'));

    // A file size limit makes the system refuse the write as a full disk would.
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process can raise the soft one
    // again without privileges.
    limited.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. With the signal ignored, the write that passes the
    // limit fails with an error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The error is only kept here and compared after the limit and the handler are restored. A
    // comparison that failed in between would return early and leave the limit on for the rest of
    // the process.
    const QString error = errorOf([&] { profile.save(path); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(error, u"Unable to write to "_s + path);
    // The old file must still be whole and nothing may lie beside it, although the write broke off
    // partway.
    QCOMPARE(snapshot(dir.path()), before);
#else
    QSKIP("needs a file size limit");
#endif
}

// The .moc file is included after this because the class with Q_OBJECT is defined in a source
// file, and the code generated for it needs the full definition.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
