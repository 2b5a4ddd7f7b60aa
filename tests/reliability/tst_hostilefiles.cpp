// Files that are no passport, or no file at all, opened and stored through the passport file
// operations: a load leaves the fields alone, a store writes the passport or is refused with
// "Unable to write to", and time and memory stay bounded by the reader's 1 MiB cap, also for a
// file that never ends or turns into a FIFO while it is opened.
#include "filesupport.h"
#include "passport/passport.h"
#include "passport/saferead.h"
#include "toolkit/win1251.h"
#include "twopassports.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using namespace Qt::StringLiterals;
using namespace co2::test;

namespace {

enum class Content
{
    Missing,
    Vanished,
    DanglingLink,
    Empty,
    Garbage,
    NulBytes,
    Utf8,
    Utf8WithBom,
    LineUpToTheCap,
    FiftyMegabytes,
    DuplicateSections,
    Folder,
    Fifo,
    Unreadable,
};

// The test row name of each content.
const char* nameOf(Content content)
{
    switch (content) {
    case Content::Missing:
        return "missing";
    case Content::Vanished:
        return "vanished";
    case Content::DanglingLink:
        return "link to nothing";
    case Content::Empty:
        return "empty";
    case Content::Garbage:
        return "binary garbage";
    case Content::NulBytes:
        return "NUL bytes";
    case Content::Utf8:
        return "UTF-8";
    case Content::Utf8WithBom:
        return "UTF-8 with BOM";
    case Content::LineUpToTheCap:
        return "line up to the cap";
    case Content::FiftyMegabytes:
        return "50 MB";
    case Content::DuplicateSections:
        return "150000 duplicate sections";
    case Content::Folder:
        return "folder";
    case Content::Fifo:
        return "FIFO";
    case Content::Unreadable:
        return "unreadable";
    }
    return "";
}

constexpr qint64 megabyte = 1024 * 1024;

// The fields as the form holds them before a load: any load that reads nothing keeps them.
struct Form
{
    QMap<QString, QString> texts;
    int setCount = 0;

    Form()
    {
        for (const co2::PassportKey& field : co2::passportKeys)
            texts.insert(field.control, u"прежний "_s + field.control);
    }
    void load(const QString& path)
    {
        // As the editor loads: a present text that differs from its field replaces it.
        const co2::Passport passport = co2::Passport::readFile(path);
        for (std::size_t i = 0; i < co2::kPassportKeyCount; ++i) {
            const QString control = co2::passportKeys.at(i).control;
            const std::optional<QString>& text = passport.text(i);
            if (text && *text != texts.value(control)) {
                texts[control] = *text;
                ++setCount;
            }
        }
    }
};

// The bytes a store of passport `which` writes into an empty file.
QByteArray freshPassport(int which = 0)
{
    co2::ProfileFile profile;
    passportTexts(which).store(profile);
    return profile.bytes();
}

QByteArray garbage()
{
    QRandomGenerator random(1251);
    QByteArray bytes(256 * 1024, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

// As many as fit under the reader's cap.
constexpr int duplicateSections = 60000;

bool writeRepeated(const QString& path, const QByteArray& block, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < count; ++i)
        if (file.write(block) != block.size())
            return false;
    return true;
}

// Makes the entry at path as content says; false when the system would not.
bool make(Content content, const QString& path)
{
    const QByteArray utf8 = u"[Header]\r\nTown=г. Новоборск\r\n"_s.toUtf8();
    switch (content) {
    case Content::Missing:
        return true;
    case Content::Vanished:
        return writeBytes(path, freshPassport()) && QFile::remove(path);
    case Content::DanglingLink:
        return QFile::link(path + u".gone"_s, path);
    case Content::Empty:
        return writeBytes(path, QByteArray());
    case Content::Garbage:
        return writeBytes(path, garbage());
    case Content::NulBytes:
        return writeBytes(path, QByteArray("\0\r\n[Header]\r\nTown=a\0b\r\n\0", 24));
    case Content::Utf8:
        return writeBytes(path, utf8);
    case Content::Utf8WithBom:
        return writeBytes(path, "\xEF\xBB\xBF" + utf8);
    case Content::LineUpToTheCap: {
        const QByteArray start = "[Header]\r\nTown=";
        return writeBytes(path, start + QByteArray(co2::smallFileCap - start.size(), 'x'));
    }
    case Content::FiftyMegabytes:
        return writeRepeated(path, "[Header]\r\nTown=x\r\n" + QByteArray(megabyte, ';') + "\r\n",
                             50);
    case Content::DuplicateSections:
        return writeRepeated(path, "[Header]\r\n[X]\r\n", duplicateSections);
    case Content::Folder:
        return QDir().mkdir(path);
    case Content::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Content::Unreadable:
        return writeBytes(path, freshPassport()) && QFile::setPermissions(path, {});
    }
    return false;
}

// The entries under root with their sizes and digests: a 50 MB file is not read whole.
QMap<QString, QByteArray> fingerprint(const QString& root)
{
    QMap<QString, QByteArray> entries;
    for (const QFileInfo& info : QDir(root).entryInfoList(QDir::AllEntries | QDir::System |
                                                          QDir::Hidden | QDir::NoDotAndDotDot)) {
        QByteArray print =
            QByteArray::number(info.size()) + ' ' + QByteArray::number(info.permissions().toInt());
        QFile file(info.filePath());
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (info.isFile() && info.isReadable() && file.open(QIODevice::ReadOnly) &&
            hash.addData(&file))
            print += ' ' + hash.result().toHex();
        entries.insert(info.fileName(), print);
    }
    return entries;
}

long peakKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void addContentRows(std::initializer_list<Content> contents)
{
    QTest::addColumn<Content>("content");
    for (const Content content : contents)
        QTest::newRow(nameOf(content)) << content;
}

// The passport path for content in dir, or "" with the reason to skip.
QString prepare(Content content, const QTemporaryDir& dir, QString& skip)
{
    if (content == Content::Unreadable && isRoot()) {
        skip = u"file permissions do not bind root"_s;
        return QString();
    }
    const QString path = dir.filePath(u"паспорт.co2"_s);
    if (!make(content, path))
        skip = u"the system cannot make this file here"_s;
    return skip.isEmpty() ? path : QString();
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First, so that the peak memory of the process is still that of the start.
    void overSizedFileIsReadWithinTheCap();
    void neverEndingFileIsReadWithinTheCap();
    void fifoSwappedInNeverBlocks();
    void loadLeavesFields_data();
    void loadLeavesFields();
    void loadReadsWhatIsThere_data();
    void loadReadsWhatIsThere();
    void storeWritesPassport_data();
    void storeWritesPassport();
    void storeIsRefused_data();
    void storeIsRefused();
    void devicesAreNoFiles();
    void namesOutsideTheCodePage_data();
    void namesOutsideTheCodePage();
};

void TestHostileFiles::overSizedFileIsReadWithinTheCap()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"big.co2"_s);
    QVERIFY(make(Content::FiftyMegabytes, path));
    const long before = peakKilobytes();

    Form form;
    const Form old = form;
    form.load(path);

    QCOMPARE(form.texts, old.texts);
    const long grown = peakKilobytes() - before;
    qInfo("peak memory grew by %ld KiB reading a 50 MB file", grown);
    QVERIFY2(grown < 48 * 1024, qPrintable(u"%1 KiB"_s.arg(grown)));
}

// A file that reports size 0 and never ends: the reader stops past the cap.
void TestHostileFiles::neverEndingFileIsReadWithinTheCap()
{
    const QString endless = u"/proc/self/pagemap"_s;
    if (!QFileInfo(endless).isFile())
        QSKIP("this system has no /proc/self/pagemap");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"pm.co2"_s);
    QVERIFY(QFile::link(endless, path));
    const long before = peakKilobytes();

    Form form;
    const Form old = form;
    form.load(path);
    const QString error = errorOf([&] { passportTexts(0).storeFile(path); });

    QCOMPARE(form.texts, old.texts);
    QCOMPARE(error, u"Unable to write to "_s + path);
    QVERIFY(QFileInfo(path).isSymLink());
    const long grown = peakKilobytes() - before;
    QVERIFY2(grown < 8 * 1024, qPrintable(u"%1 KiB"_s.arg(grown)));
}

// A passport swapped for a FIFO between any two steps of a reader: every read ends at once, with
// the passport or with nothing. A reader that blocked would leave the loop unfinished.
void TestHostileFiles::fifoSwappedInNeverBlocks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"паспорт.co2"_s);
    const QByteArray passport = freshPassport();
    QVERIFY(writeBytes(path, passport));
    constexpr int swaps = 2000;
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        while (!done) {
            const QString town =
                co2::Passport::readFile(path).text(u"TownEdit").value_or(QString());
            if (!town.isEmpty() && town != passportText(0, u"TownEdit"_s).trimmed())
                ++wrong;
            ++reads;
        }
    });
    const QByteArray entry = QFile::encodeName(path);
    const QByteArray spare = QFile::encodeName(dir.filePath(u"spare"_s));
    for (int swap = 0; swap < swaps; ++swap) {
        const bool fifo = swap % 2 == 0;
        QVERIFY(fifo ? ::mkfifo(spare.constData(), 0600) == 0
                     : writeBytes(dir.filePath(u"spare"_s), passport));
        QCOMPARE(::rename(spare.constData(), entry.constData()), 0);
    }
    // The reader must still be going: a blocked read would stop it for good.
    const int readsAtEnd = reads;
    const bool going = QTest::qWaitFor([&] { return reads > readsAtEnd + 10; }, 30000);
    done = true;
    if (!going) {
        reader.detach();
        QFAIL("a read blocked on the FIFO");
    }
    reader.join();
    QCOMPARE(wrong.load(), 0);
}

void TestHostileFiles::loadLeavesFields_data()
{
    addContentRows({Content::Missing, Content::Vanished, Content::DanglingLink, Content::Empty,
                    Content::Garbage, Content::Utf8WithBom, Content::FiftyMegabytes,
                    Content::Folder, Content::Fifo, Content::Unreadable});
}

void TestHostileFiles::loadLeavesFields()
{
    QFETCH(Content, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString skip;
    const QString path = prepare(content, dir, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));

    Form form;
    const Form old = form;
    form.load(path);

    QCOMPARE(form.texts, old.texts);
    QCOMPARE(form.setCount, 0);
}

void TestHostileFiles::loadReadsWhatIsThere_data()
{
    QTest::addColumn<Content>("content");
    QTest::addColumn<QString>("town");

    QTest::newRow(nameOf(Content::NulBytes)) << Content::NulBytes << QString::fromLatin1("a\0b", 3);
    // Bytes are Windows-1251, whatever wrote them.
    QTest::newRow(nameOf(Content::Utf8))
        << Content::Utf8 << co2::fromWin1251(u"г. Новоборск"_s.toUtf8()).left(255);
    QTest::newRow(nameOf(Content::LineUpToTheCap)) << Content::LineUpToTheCap << QString(255, u'x');
}

void TestHostileFiles::loadReadsWhatIsThere()
{
    QFETCH(Content, content);
    QFETCH(QString, town);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString skip;
    const QString path = prepare(content, dir, skip);
    QVERIFY(skip.isEmpty());

    Form form;
    const Form old = form;
    form.load(path);

    QCOMPARE(form.texts.value(u"TownEdit"_s), town);
    QCOMPARE(form.setCount, 1);
    form.texts[u"TownEdit"_s] = old.texts.value(u"TownEdit"_s);
    QCOMPARE(form.texts, old.texts);
}

void TestHostileFiles::storeWritesPassport_data()
{
    addContentRows({Content::Missing, Content::Vanished, Content::Empty, Content::Garbage,
                    Content::NulBytes, Content::Utf8, Content::Utf8WithBom, Content::LineUpToTheCap,
                    Content::DuplicateSections});
}

// The file ends with the passport, whatever it held before, and reads back as the form.
void TestHostileFiles::storeWritesPassport()
{
    QFETCH(Content, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString skip;
    const QString path = prepare(content, dir, skip);
    QVERIFY(skip.isEmpty());

    passportTexts(0).storeFile(path);

    QVERIFY(readBytes(path).endsWith(freshPassport()));
    Form form;
    form.load(path);
    for (const co2::PassportKey& field : co2::passportKeys)
        QCOMPARE(form.texts.value(field.control), passportText(0, field.control).trimmed());
    QVERIFY(!QFileInfo(path).isSymLink());
    if (content == Content::DuplicateSections)
        QCOMPARE(readBytes(path).size(), duplicateSections * 5 + freshPassport().size());
    const QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QCOMPARE(names, QStringList{u"паспорт.co2"_s});
}

void TestHostileFiles::storeIsRefused_data()
{
    // A link to nothing would make a file wherever it points.
    addContentRows({Content::FiftyMegabytes, Content::DanglingLink, Content::Folder, Content::Fifo,
                    Content::Unreadable});
}

// A file that cannot be read whole is not replaced: its lines would be lost. Nor is a link to
// nothing followed.
void TestHostileFiles::storeIsRefused()
{
    QFETCH(Content, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString skip;
    const QString path = prepare(content, dir, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    const QMap<QString, QByteArray> before = fingerprint(dir.path());

    const QString error = errorOf([&] { passportTexts(0).storeFile(path); });

    QCOMPARE(error, u"Unable to write to "_s + path);
    QCOMPARE(fingerprint(dir.path()), before);
}

// Neither blocks nor eats memory: a device is no profile file.
void TestHostileFiles::devicesAreNoFiles()
{
    for (const QString& device : {u"/dev/zero"_s, u"/dev/urandom"_s, u"/dev/null"_s}) {
        Form form;
        const Form old = form;
        form.load(device);
        QCOMPARE(form.texts, old.texts);
    }
}

void TestHostileFiles::namesOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("emoji") << u"паспорт-😀.co2"_s;
    QTest::newRow("CJK") << u"日本.co2"_s;
    QTest::newRow("combining marks") << u"пасп\u0301орт e\u0301.co2"_s;
}

void TestHostileFiles::namesOutsideTheCodePage()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);

    passportTexts(1).storeFile(path);
    QCOMPARE(readBytes(path), freshPassport(1));
    Form form;
    form.load(path);
    QCOMPARE(form.texts.value(u"TownEdit"_s), passportText(1, u"TownEdit"_s).trimmed());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});

    const QString folder = dir.filePath(u"папка-"_s + name);
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(errorOf([&] { passportTexts(1).storeFile(folder); }),
             u"Unable to write to "_s + folder);
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
