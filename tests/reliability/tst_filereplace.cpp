// The atomic file replacement under the profile's save: which leftovers beside the file it
// removes (only temporaries of writers that are gone), which links it follows (only the user's
// own or root's, to a regular file), and what it keeps of the old file (a link, the mode, the
// owner and group, the ACL and extended attributes, a missing write permission).
#include "filesupport.h"
#include "passport/filereplace.h"
#include "twopassports.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace co2::test;

namespace {

const QString name = u"паспорт.co2"_s;
// Where this user's stores keep their temporaries.
const QString savingFolder = u".co2passport-saving-"_s + QString::number(::geteuid());
// The user and group "nobody" and "nogroup" of Debian: a second account that every system has.
constexpr uid_t otherUser = 65534;
constexpr gid_t otherGroup = 65534;
// Debian's group "staff", which nobody belongs to.
constexpr gid_t sharedGroup = 50;

// The id of a process that has run and ended.
qint64 endedProcessId()
{
    QProcess process;
    process.start(u"sh"_s, {u"-c"_s, u"exit 0"_s});
    if (!process.waitForStarted())
        return 0;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

QString temporaryOf(const QString& file, const QString& host, qint64 pid,
                    const QString& random = u"0123456789abcdef"_s)
{
    return file + u".saving-"_s + host + u'-' + QString::number(pid) + u'-' + random;
}

struct stat statusOf(const QString& path)
{
    struct stat status = {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

QByteArray attributeOf(const QString& path, const char* attribute)
{
    QByteArray value(256, Qt::Uninitialized);
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), attribute, value.data(),
                                    static_cast<size_t>(value.size()));
    return size < 0 ? QByteArray() : value.left(size);
}

// Runs one store of the test passport into path as the given user with only the given group.
int storeAs(uid_t user, gid_t group, const QString& path, QString& message)
{
    QProcess store;
    store.start(u"setpriv"_s,
                {u"--reuid=%1"_s.arg(user), u"--regid=%1"_s.arg(group), u"--groups=%1"_s.arg(group),
                 u"--"_s, QStringLiteral(STORELOOP), path, u"1"_s});
    if (!store.waitForFinished(60000))
        return -1;
    message = QString::fromUtf8(store.readAllStandardError()).trimmed();
    return store.exitStatus() == QProcess::NormalExit ? store.exitCode() : -1;
}

// Root, setpriv, and a temporary folder that every user can reach, as /tmp is.
bool canChangeUsers()
{
    if (!isRoot() || QStandardPaths::findExecutable(u"setpriv"_s).isEmpty())
        return false;
    for (QDir folder(QDir::tempPath()); !folder.isRoot(); folder.cdUp())
        if (!(statusOf(folder.absolutePath()).st_mode & S_IXOTH))
            return false;
    return true;
}

// Lets another user into a temporary folder: QTemporaryDir makes its folder owner-only.
void openFolder(const QTemporaryDir& dir, mode_t mode)
{
    ::chmod(QFile::encodeName(dir.path()).constData(), mode);
}

} // namespace

class TestFileReplace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leftovers_data();
    void leftovers();
    void foreignSavingFolder_data();
    void foreignSavingFolder();
    void linkStaysLink();
    void refusedLinks_data();
    void refusedLinks();
    void permissionsStay();
    void unwritableFileStays_data();
    void unwritableFileStays();
    void aclAndAttributesStay();
    void ownerAndGroupStayForRoot();
    void colleaguesStore_data();
    void colleaguesStore();
};

void TestFileReplace::leftovers_data()
{
    QTest::addColumn<QString>("leftover"); // in the saving folder, or beside the file with "../"
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("removed");

    const QString host = QSysInfo::machineHostName();
    const qint64 ended = endedProcessId();
    const qint64 self = QCoreApplication::applicationPid();
    QVERIFY(ended > 0);
    QTest::newRow("ours, writer gone") << temporaryOf(name, host, ended) << false << true;
    QTest::newRow("ours, this process's id") << temporaryOf(name, host, self) << false << true;
    // A writer of another container with our host name and process id, between making its
    // temporary and locking it.
    QTest::newRow("our host and id, just made") << temporaryOf(name, host, self) << false << false;
    QTest::newRow("ours, writer running") << temporaryOf(name, host, 1) << false << false;
    // A writer of another container with our host name and process id holds its lock.
    QTest::newRow("our host and id, locked") << temporaryOf(name, host, self) << true << false;
    QTest::newRow("another host's") << temporaryOf(name, u"elsewhere"_s, ended) << false << false;
    // A store clears the leftovers of every file of the folder.
    QTest::newRow("another file's") << temporaryOf(u"другой.co2"_s, host, ended) << false << true;
    QTest::newRow("no random part")
        << name + u".saving-"_s + host + u'-' + QString::number(ended) << false << false;
    QTest::newRow("random part not hex")
        << temporaryOf(name, host, ended, u"0123456789abcdeX"_s) << false << false;
    QTest::newRow("no process id") << temporaryOf(name, host, ended) + u"x"_s << false << false;
    QTest::newRow("process id 0") << temporaryOf(name, host, 0) << false << false;
    QTest::newRow("a file of the user's") << u"notes.txt"_s << false << false;
    // The folder of the files itself is never cleaned, whatever its files are called.
    QTest::newRow("our name, beside the file")
        << u"../"_s + temporaryOf(name, host, ended) << false << false;
}

// A leftover in the saving folder, as a store killed before its rename leaves it.
void TestFileReplace::leftovers()
{
    QFETCH(QString, leftover);
    QFETCH(bool, locked);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, "old"));
    QVERIFY(QDir(dir.path())
                .mkdir(savingFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString left = QDir::cleanPath(dir.filePath(savingFolder + u'/' + leftover));
    QVERIFY(writeBytes(left, "left"));
    QFile live(left);
    // Leftovers are found later; only the fresh one of our own id is fresh.
    const bool fresh = QByteArrayView(QTest::currentDataTag()).endsWith("just made");
    QVERIFY(live.open(QIODevice::ReadWrite) &&
            live.setFileTime(QDateTime::currentDateTime().addSecs(fresh ? 0 : -3600),
                             QFileDevice::FileModificationTime));
    live.close();
    if (locked)
        QVERIFY(live.open(QIODevice::ReadOnly) && ::flock(live.handle(), LOCK_EX) == 0);

    co2::replaceFile(path, "new");

    QCOMPARE(readBytes(path), QByteArray("new"));
    QCOMPARE(QFileInfo::exists(left), !removed);
    if (!removed)
        QCOMPARE(readBytes(left), QByteArray("left"));
    // The saving folder goes with its last leftover.
    QStringList expected{name};
    if (leftover.startsWith(u"../"_s))
        expected.append(QFileInfo(left).fileName());
    else if (!removed)
        expected.append(savingFolder);
    expected.sort();
    QStringList entries =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort();
    QCOMPARE(entries, expected);
}

// An entry of the saving folder's name that is not this user's owner-only folder is left alone;
// the store writes its temporary beside the file instead.
void TestFileReplace::foreignSavingFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to another folder") << u"link"_s;
    QTest::newRow("a folder others may enter") << u"open folder"_s;
    QTest::newRow("a file") << u"file"_s;
}

void TestFileReplace::foreignSavingFolder()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, "old"));
    QVERIFY(QDir(dir.path()).mkdir(u"elsewhere"_s));
    const QString saving = dir.filePath(savingFolder);
    if (kind == u"link"_s)
        QVERIFY(QFile::link(dir.filePath(u"elsewhere"_s), saving));
    else if (kind == u"file"_s)
        QVERIFY(writeBytes(saving, "mine"));
    else
        QVERIFY(QDir(dir.path()).mkdir(savingFolder) &&
                QFile::setPermissions(saving, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    const auto before = snapshot(dir.path());

    co2::replaceFile(path, "new");

    auto after = snapshot(dir.path());
    QCOMPARE(after.take(path), QByteArray("new"));
    after.insert(path, "old");
    QCOMPARE(after, before);
}

void TestFileReplace::linkStaysLink()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"real"_s));
    const QString target = dir.filePath(u"real/"_s + name);
    const QString link = dir.filePath(name);
    QVERIFY(writeBytes(target, "old"));
    QVERIFY(QFile::link(target, link));

    co2::replaceFile(link, "new");

    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    QCOMPARE(QDir(dir.filePath(u"real"_s)).entryList(QDir::Files | QDir::Hidden),
             QStringList{name});
}

void TestFileReplace::refusedLinks_data()
{
    QTest::addColumn<QString>("target"); // relative to the folder; "" for none
    QTest::addColumn<bool>("othersLink");
    QTest::addColumn<bool>("throughOthersLink");

    QTest::newRow("to nothing") << u"gone.co2"_s << false << false;
    QTest::newRow("to a folder") << u"real"_s << false << false;
    QTest::newRow("to a device") << u"/dev/null"_s << false << false;
    QTest::newRow("another user's, to a file") << u"real/photo.jpg"_s << true << false;
    QTest::newRow("own, through another user's") << u"real/photo.jpg"_s << false << true;
}

// Planted in a shared folder, a link would redirect the store into another file: the victim's
// file stays as it was, nothing is made, and the store is refused.
void TestFileReplace::refusedLinks()
{
    QFETCH(QString, target);
    QFETCH(bool, othersLink);
    QFETCH(bool, throughOthersLink);
    if ((othersLink || throughOthersLink) && !isRoot())
        QSKIP("only root can give a link to another user here");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"real"_s));
    QVERIFY(writeBytes(dir.filePath(u"real/photo.jpg"_s), "\xFF\xD8 photo"));
    const QString link = dir.filePath(name);
    const QString aim = target.startsWith(u'/') ? target : dir.filePath(target);
    if (throughOthersLink) {
        const QString middle = dir.filePath(u"middle"_s);
        QVERIFY(QFile::link(aim, middle));
        QCOMPARE(::lchown(QFile::encodeName(middle).constData(), otherUser, otherGroup), 0);
        QVERIFY(QFile::link(middle, link));
    } else {
        QVERIFY(QFile::link(aim, link));
    }
    if (othersLink)
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), otherUser, otherGroup), 0);
    const auto before = snapshot(dir.path());

    QCOMPARE(errorOf([&] { co2::test::passportTexts(0).storeFile(link); }),
             u"Unable to write to "_s + link);
    QCOMPARE(errorOf([&] { co2::replaceFile(link, "new"); }), u"Unable to write to "_s + link);
    QCOMPARE(errorOf([&] { co2::storeTarget(link); }), u"Unable to write to "_s + link);

    QCOMPARE(snapshot(dir.path()), before);
}

void TestFileReplace::permissionsStay()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, "old"));
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, permissions));

    co2::replaceFile(path, "new");

    QCOMPARE(readBytes(path), QByteArray("new"));
    QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser), permissions);
}

void TestFileReplace::unwritableFileStays_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("read-only") << 0444;
    QTest::newRow("no permission") << 0;
}

// Write protection says "keep me" to every user, root included.
void TestFileReplace::unwritableFileStays()
{
    QFETCH(int, mode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, "old"));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);

    QCOMPARE(errorOf([&] { co2::replaceFile(path, "new"); }), u"Unable to write to "_s + path);

    QCOMPARE(statusOf(path).st_mode & 07777, static_cast<mode_t>(mode));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{name});
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    QCOMPARE(readBytes(path), QByteArray("old"));
}

void TestFileReplace::aclAndAttributesStay()
{
    if (QStandardPaths::findExecutable(u"setfacl"_s).isEmpty())
        QSKIP("setfacl (package acl) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, "old"));
    const QByteArray tag = "лаборатория 7";
    if (::setxattr(QFile::encodeName(path).constData(), "user.co2.tag", tag.constData(),
                   static_cast<size_t>(tag.size()), 0) != 0)
        QSKIP("the file system here keeps no extended attributes");
    QCOMPARE(QProcess::execute(u"setfacl"_s, {u"-m"_s, u"u:%1:rw"_s.arg(otherUser), path}), 0);
    const QByteArray acl = attributeOf(path, "system.posix_acl_access");
    QVERIFY(!acl.isEmpty());

    co2::replaceFile(path, "new");

    QCOMPARE(readBytes(path), QByteArray("new"));
    QCOMPARE(attributeOf(path, "user.co2.tag"), tag);
    QCOMPARE(attributeOf(path, "system.posix_acl_access"), acl);
}

// Root saving a user's owner-only file leaves it the user's.
void TestFileReplace::ownerAndGroupStayForRoot()
{
    if (!isRoot())
        QSKIP("only root may give a file to another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, "old"));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), otherUser, otherGroup), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);

    co2::replaceFile(path, "new");

    const struct stat status = statusOf(path);
    QCOMPARE(status.st_uid, otherUser);
    QCOMPARE(status.st_gid, otherGroup);
    QCOMPARE(status.st_mode & 07777, mode_t{0600});
    QCOMPARE(readBytes(path), QByteArray("new"));
}

void TestFileReplace::colleaguesStore_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<uint>("colleagueGroup");
    QTest::addColumn<bool>("stored");

    // The file stays in the group, so its owner can still read and save it.
    QTest::newRow("in the file's group") << 0770 << 0660 << uint{sharedGroup} << true;
    // Allowed to write the file but not in its group: the store would take it out of the group.
    QTest::newRow("outside the file's group") << 0777 << 0666 << uint{otherGroup} << false;
}

// A colleague's save in a folder that both may write, not sticky.
void TestFileReplace::colleaguesStore()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(uint, colleagueGroup);
    QFETCH(bool, stored);
    if (!canChangeUsers())
        QSKIP("needs root, setpriv and a temporary folder open to all to store as a second user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(::chown(QFile::encodeName(dir.path()).constData(), 0, sharedGroup), 0);
    openFolder(dir, static_cast<mode_t>(folderMode));
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, "old"));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 0, sharedGroup), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(fileMode)), 0);

    QString message;
    const int code = storeAs(otherUser, colleagueGroup, path, message);

    QCOMPARE(code, stored ? 0 : 1);
    QCOMPARE(message, stored ? QString() : u"Unable to write to "_s + path);
    const struct stat status = statusOf(path);
    QCOMPARE(status.st_uid, stored ? otherUser : 0);
    QCOMPARE(status.st_gid, sharedGroup);
    QCOMPARE(status.st_mode & 07777, static_cast<mode_t>(fileMode));
    if (stored)
        QVERIFY(readBytes(path).startsWith("old\r\n[Header]\r\n"));
    else
        QCOMPARE(readBytes(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{name});
}

QTEST_GUILESS_MAIN(TestFileReplace)
#include "tst_filereplace.moc"
