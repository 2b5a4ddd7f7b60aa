// Every store of the core refused by the system: the "Unable to write to" error, the old file
// byte for byte and no file left beside it.
#include "filesupport.h"
#include "passport/passport.h"
#include "passport/settingsfile.h"
#include "scratchdisk.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace co2::test;

namespace {

// Passport stores straight to a path it is given; the other three write one settings file whose
// path is program-wide state.
enum class Writer
{
    Passport,
    Template,
    Counter,
    Folder
};
// What stands in the way of the store. The first three need only folders and files, ReadOnlyFile
// needs permission bits, and the two disk places need a mounted ScratchDisk.
enum class Place
{
    MissingFolder,
    Folder,
    UnderFile,
    FullDisk,
    ReadOnlyFile,
    ReadOnlyDisk
};

// Gives each field in passportKeys a text of its own, built from the field's control name.
co2::Passport formPassport()
{
    co2::Passport passport;
    for (const co2::PassportKey& field : co2::passportKeys)
        passport.setText(field.control, u"новый "_s + field.control);
    return passport;
}

QString fileNameFor(Writer writer)
{
    return writer == Writer::Passport ? u"паспорт.co2"_s : u"co2passport.ini"_s;
}

QByteArray oldBytesFor(Writer writer)
{
    return readBytes(writer == Writer::Passport ? QStringLiteral(CO2_TEST_DATA "/passport_full.co2")
                                                : QStringLiteral(CO2_TEST_DATA "/settings.ini"));
}

// The settings functions take no path, so it has to be set before each call; cleanup() takes it
// back.
void store(Writer writer, const QString& path)
{
    switch (writer) {
    case Writer::Passport:
        formPassport().storeFile(path);
        return;
    case Writer::Template:
        co2::setProgramSettingsPath(path);
        co2::storeTemplate(formPassport());
        return;
    case Writer::Counter:
        co2::setProgramSettingsPath(path);
        co2::storePassportCounter(26);
        return;
    case Writer::Folder:
        co2::setProgramSettingsPath(path);
        co2::storePassportFolder(u"/новая/папка/"_s);
        return;
    }
}

} // namespace

class TestFailedWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void refusedStore_data();
    void refusedStore();
};

// Test mode moves the standard locations away from the user's real configuration and data.
void TestFailedWrites::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Runs after every row, even a failed or skipped one, so no later row inherits a settings path
// inside a temporary folder that is already deleted.
void TestFailedWrites::cleanup()
{
    co2::setProgramSettingsPath(QString());
}

// Crosses 4 writers with 6 places into 24 rows, such as "counter, disk full". 21 expect a refusal;
// the 3 settings writers with a missing folder expect success.
void TestFailedWrites::refusedStore_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<Place>("place");
    QTest::addColumn<bool>("refused");

    const std::pair<Writer, const char*> writers[] = {{Writer::Passport, "passport"},
                                                      {Writer::Template, "template"},
                                                      {Writer::Counter, "counter"},
                                                      {Writer::Folder, "folder setting"}};
    const std::pair<Place, const char*> places[] = {
        {Place::MissingFolder, "folder missing"},   {Place::Folder, "target is a folder"},
        {Place::UnderFile, "under a regular file"}, {Place::FullDisk, "disk full"},
        {Place::ReadOnlyFile, "read-only file"},    {Place::ReadOnlyDisk, "read-only disk"}};
    for (const auto& [writer, writerName] : writers) {
        for (const auto& [place, placeName] : places) {
            // The settings file's folder is made when missing, as a fresh configuration
            // folder may be; a passport goes only into a folder that exists.
            const bool refused = place != Place::MissingFolder || writer == Writer::Passport;
            QTest::addRow("%s, %s", writerName, placeName) << writer << place << refused;
        }
    }
}

namespace {

// The target for place under root, with the old file written where there is one; a small disk
// is mounted into disk for the places that need one.
QString prepare(Place place, const QString& root, const QString& name, const QByteArray& old,
                std::unique_ptr<ScratchDisk>& disk)
{
    QDir folder(root);
    switch (place) {
    case Place::MissingFolder:
        return folder.filePath(u"missing/"_s + name);
    case Place::Folder:
        return folder.mkdir(name) ? folder.filePath(name) : QString();
    // A path such as file.txt/co2passport.ini cannot be resolved or created, because file.txt is
    // no folder. The old bytes go into file.txt, so the snapshot shows whether it was touched.
    case Place::UnderFile:
        return writeBytes(folder.filePath(u"file.txt"_s), old)
                   ? folder.filePath(u"file.txt/"_s + name)
                   : QString();
    // The file is written before its write permission goes. Root passes over permission bits, so
    // under root the refusal has to come from the store's own check.
    case Place::ReadOnlyFile:
        return writeBytes(folder.filePath(name), old) &&
                       QFile::setPermissions(folder.filePath(name),
                                             QFile::ReadOwner | QFile::ReadGroup)
                   ? folder.filePath(name)
                   : QString();
    case Place::FullDisk:
    case Place::ReadOnlyDisk:
        break;
    }
    if (!folder.mkdir(u"disk"_s))
        return QString();
    // Handed back through the reference, so the mount outlives this function and lasts through the
    // store.
    disk = std::make_unique<ScratchDisk>(folder.filePath(u"disk"_s));
    if (!disk->isMounted())
        return QString();
    const QString path = folder.filePath(u"disk/"_s + name);
    // The old file must come first: after fill() or makeReadOnly() it could no longer be written.
    const bool ready =
        writeBytes(path, old) && (place == Place::FullDisk ? disk->fill() : disk->makeReadOnly());
    return ready ? path : QString();
}

} // namespace

void TestFailedWrites::refusedStore()
{
    QFETCH(Writer, writer);
    QFETCH(Place, place);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = fileNameFor(writer);
    // Declared after dir and so destroyed before it: the disk is unmounted before the temporary
    // folder is removed.
    std::unique_ptr<ScratchDisk> disk;
    const QString path = prepare(place, dir.path(), name, oldBytesFor(writer), disk);
    // For the two disk places an empty path means a failed setup and skips the row; for the others
    // it is a failure.
    if (path.isEmpty() && (place == Place::FullDisk || place == Place::ReadOnlyDisk))
        QSKIP("needs root and a tmpfs mount for a small disk");
    QVERIFY(!path.isEmpty());
    // Taken after prepare(), so the old file and the disk's filler count as the expected state.
    const QMap<QString, QByteArray> before = snapshot(dir.path());

    const QString error = errorOf([&] { store(writer, path); });

    if (!refused) {
        QCOMPARE(error, QString());
        // Hidden entries are listed too, so a leftover temporary with a dotted name would fail the
        // row.
        QCOMPARE(QDir(QFileInfo(path).path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{name});
        return;
    }
    QCOMPARE(error, u"Unable to write to "_s + path);
    QCOMPARE(snapshot(dir.path()), before);
}

QTEST_GUILESS_MAIN(TestFailedWrites)
#include "tst_failedwrites.moc"
