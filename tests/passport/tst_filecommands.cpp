// The five file commands of the editor window, driven through its menu actions and tool buttons
// with the boxes and file dialogs answered by script. Settings file and passport folder are
// temporary. The passport file layout itself is tst_passportfile.
#include "editor/mainform.h"
#include "filesupport.h"
#include "passport/datetext.h"
#include "passport/profile.h"
#include "passport/settingsfile.h"
#include "scripteddialogs.h"
#include "toolkit/controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using co2::test::isRoot;
using co2::test::readBytes;
using co2::test::ScriptedDialogs;
using co2::test::writeBytes;
using Kind = ScriptedDialogs::Kind;

namespace {

// Drives a real TMainForm in a sandbox that init builds anew for each test: settings file,
// passport folder, fixed date and scripted dialogs. A test first queues its answers with
// chooseFile and answer, then starts a command by name through run, and last compares the boxes
// shown, in order, with the caption, the control texts and the files on disk. The queue has to be
// filled before run, because the command asks while it runs. cleanup then fails the test if an
// answer was left over.
const QString initial = u"ПАСПОТР СО-2"_s;

QByteArray fixture(const QString& name)
{
    return readBytes(QStringLiteral(CO2_TEST_DATA "/") + name);
}

QString headerValue(const QString& path, const QString& key)
{
    // The default tells an absent key from one stored with an empty value, so a comparison with a
    // real text fails with a clear reason.
    return co2::ProfileFile::read(path).readText(u"Header"_s, key, u"<missing>"_s);
}

} // namespace

class TestFileCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void commandsAreWired_data();
    void commandsAreWired();

    void saveCreatesThenUpdates();
    void saveForcesExtension_data();
    void saveForcesExtension();
    void saveOverExistingFile_data();
    void saveOverExistingFile();
    void saveCancelled();
    void refusedSave_data();
    void refusedSave();

    void openWithoutNamedFile();
    void openAgain_data();
    void openAgain();
    void openOverNamedFile_data();
    void openOverNamedFile();
    void openMissing_data();
    void openMissing();

    void deleteFile();
    void deleteRefused();
    void deleteFails_data();
    void deleteFails();

    void newNumber_data();
    void newNumber();
    void newCounterOutOfRange_data();
    void newCounterOutOfRange();
    void newDeclined();
    void newWithTemplate();
    void newCounterWriteRefused();

    void saveTemplate();
    void saveTemplateDeclined();

private:
    QString text(const QString& control) const;
    void setText(const QString& control, const QString& text);
    void run(const QString& trigger);
    QString caption() const { return m_form->windowTitle(); }
    // The name may hold a subfolder, as in v.1/abc, and nothing is created or checked here.
    QString inFolder(const QString& name) const { return QDir(m_folder).filePath(name); }
    // What was shown, as kind and text, for short comparisons.
    QList<std::pair<Kind, QString>> shown();

    // Optional, so that init can build a new folder for each test and cleanup can remove it at a
    // chosen moment, after the form is gone.
    std::optional<QTemporaryDir> m_dir;
    QString m_settings;
    QString m_folder;
    // Holds the script only between init and cleanup; run must not be called outside that span.
    std::optional<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainForm> m_form;
};

QString TestFileCommands::text(const QString& control) const
{
    // The name must be that of a widget on the form; findChild searches nested panels too.
    return co2::controlText(m_form->findChild<QWidget*>(control));
}

void TestFileCommands::setText(const QString& control, const QString& text)
{
    co2::setControlText(m_form->findChild<QWidget*>(control), text);
}

// A menu action or a tool button, by name.
void TestFileCommands::run(const QString& trigger)
{
    // Actions are looked up first, so a name borne by both an action and a button would start the
    // action. A disabled action or button does nothing here, just as for a user, and the test then
    // notices the missing box.
    if (auto* action = m_form->findChild<QAction*>(trigger))
        action->trigger();
    else if (auto* button = m_form->findChild<QAbstractButton*>(trigger))
        button->click();
    else
        QFAIL(qPrintable(u"no action or button "_s + trigger));
}

QList<std::pair<Kind, QString>> TestFileCommands::shown()
{
    QList<std::pair<Kind, QString>> result;
    // takeShown also empties the record, so the next call returns only later boxes. openAgain and
    // deleteFile call shown() without using the result, to drop the boxes of their preparing step.
    for (const ScriptedDialogs::Shown& box : m_dialogs->takeShown())
        result.append({box.kind, box.text});
    return result;
}

void TestFileCommands::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_settings = m_dir->filePath(u"co2passport.ini"_s);
    // Redirected before storePassportFolder, so that the folder is stored in the temporary
    // settings and not in those of the user running the test.
    co2::setProgramSettingsPath(m_settings);
    m_folder = m_dir->filePath(u"passports"_s);
    QVERIFY(QDir().mkpath(m_folder));
    co2::storePassportFolder(m_folder);
    // A fixed date makes the texts of New predictable; its one-digit day also brings out the
    // leading blank in front of it.
    co2::setToday(QDate(2000, 5, 1));
    m_dialogs.emplace();
    m_form = std::make_unique<TMainForm>(1.0);
    // A fresh form names no file, and several tests rely on this caption to mean just that.
    QCOMPARE(caption(), initial);
}

void TestFileCommands::cleanup()
{
    // An unused answer means that an expected question or file dialog never came. Tests that look
    // only at the last box rely on this check for the ones before it.
    QVERIFY(m_dialogs->allAnswersUsed());
    // The form goes first, while the script, the settings path and the folder it may still use are
    // in place; the folder goes last.
    m_form.reset();
    m_dialogs.reset();
    co2::setToday(std::nullopt);
    co2::setProgramSettingsPath(QString());
    m_dir.reset();
}

void TestFileCommands::commandsAreWired_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("first");

    // No counter is stored yet, so the first number offered is 1. The two blanks before the 1 are
    // one from the question's wording and one from the date text.
    const QString newQuestion =
        u"Создать новый ПАСПОРТ СО-2 ?\r\nс номером - № 0001\r\nи датой -  1 мая 2000г."_s;
    const QString saveTitle = u"Записать файл (как)"_s;
    const QString deleteTitle = u"Убить файл !!!"_s;
    QTest::newRow("New") << u"New"_s << Kind::Question << newQuestion;
    QTest::newRow("NewSpeedButton") << u"NewSpeedButton"_s << Kind::Question << newQuestion;
    // Open passes no title of its own, so an empty text is expected, while Write and Delete each
    // name theirs.
    QTest::newRow("Open") << u"Open"_s << Kind::OpenFile << QString();
    QTest::newRow("OpenSpeedButton") << u"OpenSpeedButton"_s << Kind::OpenFile << QString();
    QTest::newRow("Write") << u"Write"_s << Kind::SaveFile << saveTitle;
    QTest::newRow("SaveSpeedButton") << u"SaveSpeedButton"_s << Kind::SaveFile << saveTitle;
    // Delete asks for its file through the save dialog, so its kind equals that of Write and only
    // the title tells the two apart.
    QTest::newRow("Delete") << u"Delete"_s << Kind::SaveFile << deleteTitle;
    QTest::newRow("DeleteSpeedButton") << u"DeleteSpeedButton"_s << Kind::SaveFile << deleteTitle;
    QTest::newRow("Samples") << u"Samples"_s << Kind::Question
                             << u"Запомнить все поля ПАСПОРТА в качестве шаблона?"_s;
}

// Each menu item and tool button starts its command once; answered No or Cancel, nothing
// follows and no file changes.
void TestFileCommands::commandsAreWired()
{
    QFETCH(QString, trigger);
    QFETCH(Kind, kind);
    QFETCH(QString, first);
    // Taken after init has stored the folder, so the later comparison shows only what the command
    // itself changed.
    const QByteArray settings = readBytes(m_settings);
    // Only one reply is queued, No for a question or an empty path, which stands for Cancel in a
    // file dialog.
    if (kind == Kind::Question)
        m_dialogs->answer(false);
    else
        m_dialogs->chooseFile(QString());

    run(trigger);

    // The list must match as a whole: a trigger connected twice or a command that went on after
    // the refusal would add an entry.
    QCOMPARE(shown(), (QList<std::pair<Kind, QString>>{{kind, first}}));
    QCOMPARE(readBytes(m_settings), settings);
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList());
    QCOMPARE(caption(), initial);
}

void TestFileCommands::saveCreatesThenUpdates()
{
    const QString target = inFolder(u"first.co2"_s);
    setText(u"OwnerFirmEdit"_s, u"Завод №1"_s);
    m_dialogs->chooseFile(target);

    run(u"SaveSpeedButton"_s);

    // The full records are needed here, since shown() keeps only kind and text and drops the
    // dialog's request.
    const QList<ScriptedDialogs::Shown> first = m_dialogs->takeShown();
    QCOMPARE(first.size(), 2);
    const co2::Dialogs::FileRequest& request = first[0].request;
    QCOMPARE(request.title, u"Записать файл (как)"_s);
    QCOMPARE(request.folder, m_folder);
    // The caption names no file yet, so a stock name is proposed.
    QCOMPARE(request.fileName, u"noname.co2"_s);
    QCOMPARE(request.filter, u"*.co2 (*.co2)"_s);
    QCOMPARE(request.defaultSuffix, u"co2"_s);
    QCOMPARE(first[1].kind, Kind::Information);
    QCOMPARE(first[1].text, u"Создан файл "_s + target);
    // The caption takes the full path, and later commands treat the file it names as the current
    // one.
    QCOMPARE(caption(), target);
    QCOMPARE(headerValue(target, u"OwnerFirm"_s), u"Завод №1"_s);

    // The second save proposes the caption's name in the passport folder and asks nothing.
    setText(u"OwnerFirmEdit"_s, u"Завод №2"_s);
    m_dialogs->chooseFile(target);
    run(u"Write"_s);

    const QList<ScriptedDialogs::Shown> second = m_dialogs->takeShown();
    // Dialog and message only: the target exists by now, but it is the caption's own file, so the
    // overwrite question is left out.
    QCOMPARE(second.size(), 2);
    QCOMPARE(second[0].request.folder, m_folder);
    QCOMPARE(second[0].request.fileName, u"first.co2"_s);
    QCOMPARE(second[1].kind, Kind::Information);
    // The wording depends on whether the file was there before: Создан for a new one, Обновлен for
    // this one.
    QCOMPARE(second[1].text, u"Обновлен файл "_s + target);
    QCOMPARE(caption(), target);
    QCOMPARE(headerValue(target, u"OwnerFirm"_s), u"Завод №2"_s);
}

void TestFileCommands::saveForcesExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    QTest::newRow("other extension") << u"abc.txt"_s << u"abc.co2"_s;
    QTest::newRow("no extension") << u"abc"_s << u"abc.co2"_s;
    // Only the part after the last dot is replaced, so 2000 stays in the name.
    QTest::newRow("two dots") << u"abc.2000.txt"_s << u"abc.2000.co2"_s;
    // The dot of v.1 is not an extension: cutting the path at its last dot would turn v.1/abc into
    // v.co2.
    QTest::newRow("dot only in the folder") << u"v.1/abc"_s << u"v.1/abc.co2"_s;
}

void TestFileCommands::saveForcesExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // The subfolder has to exist beforehand, since a save into a missing folder is refused, as
    // refusedSave shows.
    QVERIFY(QDir(m_folder).mkpath(u"v.1"_s));
    m_dialogs->chooseFile(inFolder(typed));

    run(u"Write"_s);

    const QString target = inFolder(written);
    QCOMPARE(shown().last(), std::make_pair(Kind::Information, u"Создан файл "_s + target));
    QCOMPARE(caption(), target);
    QVERIFY(QFileInfo(target).isFile());
    // The typed name must not appear as a second file beside the written one. The second half lets
    // a row pass whose typed name already has the right extension.
    QVERIFY(!QFileInfo::exists(inFolder(typed)) || typed == written);
}

void TestFileCommands::saveOverExistingFile_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("Yes") << true << false;
    QTest::newRow("No") << false << false;
    QTest::newRow("Yes, through a link") << true << true;
    QTest::newRow("No, through a link") << false << true;
}

// A file of another name than the caption's is overwritten only on Yes, without a message. The
// question names the file that is really written, the one a link leads to.
void TestFileCommands::saveOverExistingFile()
{
    QFETCH(bool, yes);
    QFETCH(bool, throughLink);
    const QString file = inFolder(u"other.co2"_s);
    // target is the path chosen in the dialog and file the one that holds the bytes; they differ
    // only in the rows with a link.
    const QString target = throughLink ? inFolder(u"link.co2"_s) : file;
    const QByteArray old = fixture(u"passport_full.co2"_s);
    QVERIFY(writeBytes(file, old));
    if (throughLink)
        QVERIFY(QFile::link(file, target));
    // A text unlike the one in the fixture, so that reading it back proves the write took place.
    setText(u"OwnerFirmEdit"_s, u"Новый владелец"_s);
    m_dialogs->chooseFile(target);
    m_dialogs->answer(yes);

    run(u"Write"_s);

    // The question is the last box after either answer, so Yes brings no message about a created
    // or updated file.
    QCOMPARE(
        shown().last(),
        std::make_pair(Kind::Question,
                       u"Файл "_s + file + u" уже существует. Переписать данные в этот файл?"_s));
    // The caption keeps the chosen path, link included, although the question names the file
    // behind it.
    QCOMPARE(caption(), yes ? target : initial);
    if (yes)
        QCOMPARE(headerValue(file, u"OwnerFirm"_s), u"Новый владелец"_s);
    else
        QCOMPARE(readBytes(file), old);
    // The write has to go through the link and leave it a link, not put a regular file in its
    // place.
    QCOMPARE(QFileInfo(target).isSymLink(), throughLink);
}

void TestFileCommands::saveCancelled()
{
    // The title alone names a current file; named.co2 is never created, so the empty folder
    // checked below proves that Cancel wrote nothing.
    m_form->setWindowTitle(inFolder(u"named.co2"_s));
    m_dialogs->chooseFile(QString());

    run(u"Write"_s);

    QCOMPARE(shown().size(), 1);
    QCOMPARE(caption(), inFolder(u"named.co2"_s));
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList());
}

void TestFileCommands::refusedSave_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("folder missing") << u"missing/p.co2"_s << false;
    QTest::newRow("target is a folder") << u"folder.co2"_s << false;
    // plain.co2 is a regular file, so no path below it can exist or be made.
    QTest::newRow("under a regular file") << u"plain.co2/p.co2"_s << false;
    QTest::newRow("read-only file named in the caption") << u"locked.co2"_s << true;
    // It would make a file wherever the link points, reported as made here.
    QTest::newRow("link to nothing") << u"dangling.co2"_s << false;
}

// The store fails before anything else: the default error report shows the message, the caption
// stays and no information box follows; an existing file keeps its bytes.
void TestFileCommands::refusedSave()
{
    QFETCH(QString, chosen);
    QFETCH(bool, readOnly);
    QVERIFY(QDir(m_folder).mkdir(u"folder.co2"_s));
    // gone.co2 does not exist, which leaves the link pointing to nothing; the last check makes
    // sure that the save did not create it.
    QVERIFY(QFile::link(inFolder(u"gone.co2"_s), inFolder(u"dangling.co2"_s)));
    const QByteArray old = fixture(u"passport_full.co2"_s);
    // Each row sets up all the obstacles, so it also shows that a refused save leaves the files of
    // the other rows alone.
    QVERIFY(writeBytes(inFolder(u"plain.co2"_s), old));
    QVERIFY(writeBytes(inFolder(u"locked.co2"_s), old));
    QVERIFY(QFile::setPermissions(inFolder(u"locked.co2"_s), QFile::ReadOwner));
    const QString target = inFolder(chosen);
    // The read-only file is put in the caption so that the overwrite question is skipped and the
    // store itself is what fails. In the other rows the caption names no file.
    const QString before = readOnly ? target : initial;
    m_form->setWindowTitle(before);
    m_dialogs->chooseFile(target);

    run(u"Write"_s);

    const QList<std::pair<Kind, QString>> boxes = shown();
    // The file dialog and the error report: no question comes between them and no success message
    // follows.
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1],
             std::make_pair(Kind::ErrorReport, u"Unable to write to "_s + target + u"."_s));
    QCOMPARE(caption(), before);
    QCOMPARE(readBytes(inFolder(u"plain.co2"_s)), old);
    QCOMPARE(readBytes(inFolder(u"locked.co2"_s)), old);
    QVERIFY(QFileInfo(inFolder(u"folder.co2"_s)).isDir());
    QVERIFY(!QFileInfo::exists(inFolder(u"gone.co2"_s)));
}

void TestFileCommands::openWithoutNamedFile()
{
    const QString path = inFolder(u"p.co2"_s);
    QVERIFY(writeBytes(path, fixture(u"passport_no_commondata.co2"_s)));
    // A marker text: if the load blanked or reset a field for which the file has no value, the
    // check at the end would see it.
    setText(u"WidthEdit"_s, u"kept"_s);
    m_dialogs->chooseFile(path);

    run(u"OpenSpeedButton"_s);

    const QList<ScriptedDialogs::Shown> boxes = m_dialogs->takeShown();
    // With no file named in the caption, Open loads at once and does not ask about losing the
    // texts in the editor.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].kind, Kind::OpenFile);
    QCOMPARE(boxes[0].request.title, QString());
    QCOMPARE(boxes[0].request.folder, m_folder);
    QCOMPARE(boxes[0].request.fileName, QString());
    QCOMPARE(boxes[0].request.filter, u"*.co2 (*.co2)"_s);
    QCOMPARE(boxes[0].request.defaultSuffix, QString());
    QCOMPARE(caption(), path);
    QCOMPARE(text(u"OwnerFirmEdit"_s), u"ОАО Трубный завод"_s);
    // The footer date and the number label are checked as well as an ordinary edit, because one
    // stored value feeds more than one control.
    QCOMPARE(text(u"FooterDataEdit"_s), u"12 марта 2001г."_s);
    QCOMPARE(text(u"CO_2NumberLabel"_s), u"№ 1187"_s);
    QCOMPARE(text(u"WidthEdit"_s), u"kept"_s);
}

void TestFileCommands::openAgain_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

// Open of the file named in the caption asks the reload question; the dialog proposes the name
// it was last given.
void TestFileCommands::openAgain()
{
    const QString path = inFolder(u"p.co2"_s);
    QVERIFY(writeBytes(path, fixture(u"passport_no_commondata.co2"_s)));
    // The first Open puts the path into the caption, which is what makes the second one a reload.
    m_dialogs->chooseFile(path);
    run(u"Open"_s);
    QCOMPARE(caption(), path);
    shown();
    // An edit that only a real reload undoes, so the two answers can be told apart.
    setText(u"OwnerFirmEdit"_s, u"changed"_s);
    QFETCH(bool, yes);
    m_dialogs->chooseFile(path);
    m_dialogs->answer(yes);

    run(u"Open"_s);

    const QList<ScriptedDialogs::Shown> boxes = m_dialogs->takeShown();
    QCOMPARE(boxes.size(), 2);
    // Without an earlier choice the proposal is empty, as openWithoutNamedFile checks; here it is
    // the name alone, without its folder.
    QCOMPARE(boxes[0].request.fileName, u"p.co2"_s);
    QCOMPARE(boxes[1].kind, Kind::Question);
    QCOMPARE(boxes[1].text, u"Файл "_s + path + u" уже загружен. Загрузить файл снова?"_s);
    QCOMPARE(text(u"OwnerFirmEdit"_s), yes ? u"ОАО Трубный завод"_s : u"changed"_s);
    QCOMPARE(caption(), path);
}

void TestFileCommands::openOverNamedFile_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestFileCommands::openOverNamedFile()
{
    QFETCH(bool, yes);
    const QString named = inFolder(u"named.co2"_s);
    const QString path = inFolder(u"p.co2"_s);
    QVERIFY(writeBytes(path, fixture(u"passport_no_commondata.co2"_s)));
    // The editor takes its current file from the window title, so setting the title is enough to
    // bring up the question. named.co2 itself does not exist and need not.
    m_form->setWindowTitle(named);
    const QString owner = text(u"OwnerFirmEdit"_s);
    m_dialogs->chooseFile(path);
    m_dialogs->answer(yes);

    run(u"Open"_s);

    // This question is asked for a file other than the caption's; openAgain covers the reload
    // wording. Its line breaks are single \r characters and belong to the compared text.
    QCOMPARE(shown().last(),
             std::make_pair(Kind::Question, u"При загрузке нового файла \r"_s + path +
                                                u"\rданные в редакторе будут потеряны.\r"
                                                u" Загрузить файл?"_s));
    QCOMPARE(caption(), yes ? path : named);
    QCOMPARE(text(u"OwnerFirmEdit"_s), yes ? u"ОАО Трубный завод"_s : owner);
}

void TestFileCommands::openMissing_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::newRow("no such file") << u"typed.co2"_s;
    // A folder exists as a path but is no file to load, so it gets the same message as a missing
    // name.
    QTest::newRow("a folder") << u"folder.co2"_s;
}

void TestFileCommands::openMissing()
{
    QFETCH(QString, chosen);
    QVERIFY(QDir(m_folder).mkdir(u"folder.co2"_s));
    const QString path = inFolder(chosen);
    const QString owner = text(u"OwnerFirmEdit"_s);
    m_dialogs->chooseFile(path);

    run(u"Open"_s);

    // Kind::Error is a box the command shows itself, unlike Kind::ErrorReport, which refusedSave
    // expects when an error leaves the command.
    QCOMPARE(shown().last(), std::make_pair(Kind::Error, u"Файл "_s + path + u" не существует."_s));
    QCOMPARE(caption(), initial);
    QCOMPARE(text(u"OwnerFirmEdit"_s), owner);
}

// Deleting the file named in the caption leaves editor and caption as they were; a save of the
// proposed name then creates the file again.
void TestFileCommands::deleteFile()
{
    const QString path = inFolder(u"p.co2"_s);
    m_dialogs->chooseFile(path);
    // Saving first creates the file and also names it in the caption, so the file deleted below is
    // the current one.
    run(u"Write"_s);
    shown();
    // Typed after the save, so this text exists only in the editor; it must still be there once
    // the file is gone.
    setText(u"OwnerFirmEdit"_s, u"unsaved"_s);
    m_dialogs->chooseFile(path);
    m_dialogs->answer(true);

    run(u"DeleteSpeedButton"_s);

    const QList<ScriptedDialogs::Shown> boxes = m_dialogs->takeShown();
    // The file dialog, the confirming question and the success message, in this order.
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes[0].request.title, u"Убить файл !!!"_s);
    QCOMPARE(boxes[0].request.folder, m_folder);
    // Unlike Write, Delete asks for no default suffix.
    QCOMPARE(boxes[0].request.defaultSuffix, QString());
    QCOMPARE(boxes[1].text, u"Вы действительно хотите убить файл "_s + path + u" ???"_s);
    QCOMPARE(boxes[2].kind, Kind::Information);
    QCOMPARE(boxes[2].text, u"Файл "_s + path + u" успешно уничтожен."_s);
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(caption(), path);
    QCOMPARE(text(u"OwnerFirmEdit"_s), u"unsaved"_s);

    m_dialogs->chooseFile(path);
    run(u"Write"_s);
    const QList<ScriptedDialogs::Shown> again = m_dialogs->takeShown();
    QCOMPARE(again.first().request.fileName, u"p.co2"_s);
    // Although the caption still names it, the file is gone, so the save reports it as created and
    // not as updated.
    QCOMPARE(again.last().text, u"Создан файл "_s + path);
}

void TestFileCommands::deleteRefused()
{
    const QString path = inFolder(u"p.co2"_s);
    QVERIFY(writeBytes(path, fixture(u"passport_full.co2"_s)));
    m_dialogs->chooseFile(path);
    m_dialogs->answer(false);

    run(u"Delete"_s);

    // The dialog and the question: after No, neither a success message nor an error may follow.
    QCOMPARE(shown().size(), 2);
    QVERIFY(QFileInfo(path).isFile());
}

void TestFileCommands::deleteFails_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("missing") << u"missing.co2"_s << false;
    QTest::newRow("a folder") << u"folder.co2"_s << false;
    QTest::newRow("read-only") << u"locked.co2"_s << true;
}

void TestFileCommands::deleteFails()
{
    QFETCH(QString, chosen);
    QFETCH(bool, readOnly);
    // On Unix, removing a file needs write access to its folder, not to the file. The refusal of
    // locked.co2 thus rests on the file's own permission, which does not hold root back, so the
    // row cannot work there.
    if (readOnly && isRoot())
        QSKIP("root sees every file as writable");
    QVERIFY(QDir(m_folder).mkdir(u"folder.co2"_s));
    QVERIFY(writeBytes(inFolder(u"locked.co2"_s), fixture(u"passport_full.co2"_s)));
    QVERIFY(QFile::setPermissions(inFolder(u"locked.co2"_s), QFile::ReadOwner));
    const QString path = inFolder(chosen);
    m_dialogs->chooseFile(path);
    // The question comes before the file is looked at, even for missing.co2; if it did not,
    // cleanup would find this answer unused.
    m_dialogs->answer(true);

    run(u"Delete"_s);

    // One message covers all three causes, and the checks below show that folder and read-only
    // file survived.
    QCOMPARE(
        shown().last(),
        std::make_pair(Kind::Error, u"Файл "_s + path + u" не существует или не стирается."_s));
    QVERIFY(QFileInfo(inFolder(u"folder.co2"_s)).isDir());
    QVERIFY(QFileInfo(inFolder(u"locked.co2"_s)).isFile());
}

void TestFileCommands::newNumber_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("stored");

    QTest::newRow("no counter") << QByteArray() << u"№ 0001"_s << 1;
    // A value that does not begin with a number counts as 0, so numbering starts at 1 as it does
    // without a counter.
    QTest::newRow("no number") << QByteArray("Number=\xB9 0006\r\n") << u"№ 0001"_s << 1;
    QTest::newRow("6") << QByteArray("Number=6\r\n") << u"№ 0007"_s << 7;
    // Four digits are the least width, not a limit: 12344 + 1 gives 12345 in full.
    QTest::newRow("five digits") << QByteArray("Number=12344\r\n") << u"№ 12345"_s << 12345;
    // -8 + 1 is -7; the zeros fill up four digits after the sign, giving -0007.
    QTest::newRow("negative") << QByteArray("Number=-8\r\n") << u"№ -0007"_s << -7;
}

// Yes, then No at the template question: date and number set, counter stored, every other field
// and the caption unchanged.
void TestFileCommands::newNumber()
{
    QFETCH(QByteArray, setting);
    QFETCH(QString, number);
    QFETCH(int, stored);
    // Replaces the settings file as a whole, so the row's counter line is the only thing it holds.
    QVERIFY(writeBytes(m_settings, "[Setting]\r\n" + setting));
    const QString owner = text(u"OwnerFirmEdit"_s);
    // A caption unlike the initial one, so that a command resetting it would be noticed.
    m_form->setWindowTitle(inFolder(u"shown.co2"_s));
    m_dialogs->answer(true);
    m_dialogs->answer(false);

    run(u"New"_s);

    // The leading blank belongs to the text put into the edits; co2::dateText gives a one-digit
    // day without it.
    const QString date = u" 1 мая 2000г."_s;
    QCOMPARE(shown(), (QList<std::pair<Kind, QString>>{
                          {Kind::Question, u"Создать новый ПАСПОРТ СО-2 ?\r\nс номером - "_s +
                                               number + u"\r\nи датой - "_s + date},
                          {Kind::Question, u"Загрузить настройки из шаблона?"_s}}));
    QCOMPARE(text(u"HeaderDataEdit"_s), date);
    QCOMPARE(text(u"FooterDataEdit"_s), date);
    QCOMPARE(text(u"NumberProtocolEdit"_s), number);
    QCOMPARE(text(u"OwnerFirmEdit"_s), owner);
    // The number offered is the one stored: the counter holds the last number used, and the next
    // New adds one to it.
    QCOMPARE(int(co2::passportCounter()), stored);
    QCOMPARE(caption(), inFolder(u"shown.co2"_s));
}

void TestFileCommands::newCounterOutOfRange_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QString>("report");
    // 32767 itself still fits into 16 bits, but the next number, 32768, does not, so the addition
    // fails.
    QTest::newRow("32767") << QByteArray("Number=32767\r\n") << u"Integer overflow."_s;
    // 40000 lies above 32767 already, so the counter is refused as it is read, before one is
    // added; -40000 lies below -32768 in the same way.
    QTest::newRow("over 16 bits") << QByteArray("Number=40000\r\n") << u"Range check error."_s;
    QTest::newRow("under 16 bits") << QByteArray("Number=-40000\r\n") << u"Range check error."_s;
}

void TestFileCommands::newCounterOutOfRange()
{
    QFETCH(QByteArray, setting);
    QFETCH(QString, report);
    QVERIFY(writeBytes(m_settings, "[Setting]\r\n" + setting));
    const QString date = text(u"HeaderDataEdit"_s);
    const QString number = text(u"NumberProtocolEdit"_s);

    // No answer is queued, because the error has to come before the question whether to create a
    // passport.
    run(u"NewSpeedButton"_s);

    QCOMPARE(shown(), (QList<std::pair<Kind, QString>>{{Kind::ErrorReport, report}}));
    QCOMPARE(text(u"HeaderDataEdit"_s), date);
    QCOMPARE(text(u"NumberProtocolEdit"_s), number);
    // The bad counter stays in the file as it was and is not reset.
    QCOMPARE(readBytes(m_settings), "[Setting]\r\n" + setting);
}

void TestFileCommands::newDeclined()
{
    QVERIFY(writeBytes(m_settings, "[Setting]\r\nNumber=6\r\n"));
    const QString date = text(u"HeaderDataEdit"_s);
    const QString number = text(u"NumberProtocolEdit"_s);
    m_dialogs->answer(false);

    run(u"New"_s);

    QCOMPARE(shown().size(), 1);
    // The counter stays at 6 after No, so the next New offers number 7 again and no number is
    // lost.
    QCOMPARE(readBytes(m_settings), QByteArray("[Setting]\r\nNumber=6\r\n"));
    QCOMPARE(text(u"HeaderDataEdit"_s), date);
    QCOMPARE(text(u"NumberProtocolEdit"_s), number);
}

// The template's texts everywhere but in date and number; the template's own date and number
// (12 марта 2001г., № 0042) are replaced again.
void TestFileCommands::newWithTemplate()
{
    // This settings file holds both a stored template and the counter 25, hence № 0026 below.
    QVERIFY(writeBytes(m_settings, fixture(u"settings.ini"_s)));
    // The template has a width of its own, so this text must be gone afterwards, unlike in
    // newNumber, where the other fields are kept.
    setText(u"WidthEdit"_s, u"before"_s);
    m_dialogs->answer(true);
    // The first Yes creates the passport, the second one loads the template.
    m_dialogs->answer(true);

    run(u"New"_s);

    QCOMPARE(shown().size(), 2);
    // Date and number must be today's and the new ones, which holds only if they are set after the
    // template has been loaded or are kept out of it.
    QCOMPARE(text(u"HeaderDataEdit"_s), u" 1 мая 2000г."_s);
    QCOMPARE(text(u"FooterDataEdit"_s), u" 1 мая 2000г."_s);
    QCOMPARE(text(u"NumberProtocolEdit"_s), u"№ 0026"_s);
    QCOMPARE(text(u"OwnerFirmEdit"_s), u"ОАО Трубный завод"_s);
    QCOMPARE(text(u"CO_2NumberLabel"_s), u"№ 1187"_s);
    QCOMPARE(text(u"PoveritelEdit"_s), u"Петров А.А."_s);
    QCOMPARE(text(u"WidthEdit"_s), u"59 мм"_s);
    QCOMPARE(int(co2::passportCounter()), 26);
    // Loading the template is not opening a file, so the caption still names none.
    QCOMPARE(caption(), initial);
}

// The date and number are already set when the counter cannot be stored; the template question
// is not asked.
void TestFileCommands::newCounterWriteRefused()
{
    const QString plain = m_dir->filePath(u"plain"_s);
    QVERIFY(writeBytes(plain, "not a folder"));
    // The path leads below a regular file, so the settings can be neither read nor written.
    // Reading gives no counter and thus № 0001; only the store reports an error.
    const QString settings = plain + u"/co2passport.ini"_s;
    co2::setProgramSettingsPath(settings);
    // One answer is enough: a template question would ask for a second one, and the box count
    // below would show it.
    m_dialogs->answer(true);

    run(u"New"_s);

    const QList<std::pair<Kind, QString>> boxes = shown();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1],
             std::make_pair(Kind::ErrorReport, u"Unable to write to "_s + settings + u"."_s));
    QCOMPARE(text(u"HeaderDataEdit"_s), u" 1 мая 2000г."_s);
    QCOMPARE(text(u"NumberProtocolEdit"_s), u"№ 0001"_s);
}

void TestFileCommands::saveTemplate()
{
    QVERIFY(writeBytes(m_settings, fixture(u"settings.ini"_s)));
    setText(u"OwnerFirmEdit"_s, u"Шаблонный завод"_s);
    m_dialogs->answer(true);

    run(u"Samples"_s);

    QCOMPARE(shown().size(), 1);
    // The template lies in the program's own settings file, under the same section and key names
    // as in a passport file.
    const co2::ProfileFile settings = co2::ProfileFile::read(m_settings);
    QCOMPARE(settings.readText(u"Header"_s, u"OwnerFirm"_s, {}), u"Шаблонный завод"_s);
    // Number under Header is the template's passport number, while Number under Setting is the
    // counter; the two must not be mixed up.
    QCOMPARE(settings.readText(u"Header"_s, u"Number"_s, {}), text(u"NumberProtocolEdit"_s));
    // Storing the template replaces only its own sections: the passport folder and the counter of
    // 25 in Setting come through unchanged.
    QCOMPARE(settings.readLongText(u"Setting"_s, u"FilePath"_s, {}), u"C:\\CO2\\ПАСПОРТА\\"_s);
    QCOMPARE(int(co2::passportCounter()), 25);
    QCOMPARE(caption(), initial);
}

void TestFileCommands::saveTemplateDeclined()
{
    // The file already holds a template, so the comparison of its bytes also shows that No does
    // not erase the old one.
    const QByteArray old = fixture(u"settings.ini"_s);
    QVERIFY(writeBytes(m_settings, old));
    m_dialogs->answer(false);

    run(u"Samples"_s);

    QCOMPARE(readBytes(m_settings), old);
}

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
