// Unsaved fields survive an abnormal end: the draft is written a moment after typing stops,
// removed when the fields are saved or the editor ends normally, and offered at the next start
// after the editor was killed. The killed editor is this program run as a child
// ("tst_drafts --editor FOLDER"), which types into its window and waits to be killed.
#include "editor/mainform.h"
#include "filesupport.h"
#include "passport/settingsfile.h"
#include "scripteddialogs.h"
#include "toolkit/controls.h"
#include "userinput.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;
using co2::test::ScriptedDialogs;

namespace {

const QString typed = u"Тверь"_s;

// The child: an editor with unsaved typing whose draft is on disk, until it is killed.
int runKilledEditor(int argc, char** argv)
{
    QApplication app(argc, argv);
    TMainForm form(1.0);
    form.show();
    form.keepDrafts(QString::fromLocal8Bit(argv[2]));
    co2::test::typeText(form.findChild<QWidget*>(u"TownEdit"_s), typed);
    while (!QFileInfo::exists(form.drafts()->draft().path()))
        QTest::qWait(20);
    std::puts("drafted");
    std::fflush(stdout);
    return QApplication::exec();
}

} // namespace

class TestDrafts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void draftFollowsUnsavedFields();
    void offeredAfterKill();

private:
    QString text(const TMainForm& form, const QString& control) const
    {
        return co2::controlText(form.findChild<QWidget*>(control));
    }

    std::optional<QTemporaryDir> m_dir;
    std::optional<ScriptedDialogs> m_dialogs;
};

void TestDrafts::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    co2::setProgramSettingsPath(m_dir->filePath(u"co2passport.ini"_s));
    co2::storePassportFolder(m_dir->path());
    m_dialogs.emplace();
}

void TestDrafts::cleanup()
{
    QVERIFY(m_dialogs->allAnswersUsed());
    m_dialogs.reset();
    co2::setProgramSettingsPath(QString());
    m_dir.reset();
}

// Typed: kept, with the caption; typed back to what was loaded: gone; typed and saved: gone; a
// normal end removes a draft still there.
void TestDrafts::draftFollowsUnsavedFields()
{
    const QString drafts = m_dir->filePath(u"drafts"_s);
    auto form = std::make_unique<TMainForm>(1.0);
    form->show();
    form->keepDrafts(drafts);
    const QString draft = form->drafts()->draft().path();
    QWidget* town = form->findChild<QWidget*>(u"TownEdit"_s);
    const QString before = co2::controlText(town);

    co2::test::typeText(town, typed);
    QVERIFY(!QFileInfo::exists(draft));
    QTRY_VERIFY(QFileInfo::exists(draft));
    QCOMPARE(co2::Passport::readFile(draft).text(u"TownEdit"), before + typed);
    QVERIFY(QFileInfo(QFileInfo(draft).absolutePath()).permissions() ==
            (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
             QFile::WriteUser | QFile::ExeUser));

    co2::setControlText(town, before);
    QTRY_VERIFY(!QFileInfo::exists(draft));

    co2::test::typeText(town, typed);
    QTRY_VERIFY(QFileInfo::exists(draft));
    const QString saved = m_dir->filePath(u"p.co2"_s);
    m_dialogs->chooseFile(saved);
    form->findChild<QAction*>(u"Write"_s)->trigger();
    QTRY_VERIFY(!QFileInfo::exists(draft));

    co2::test::typeText(town, typed);
    QTRY_VERIFY(QFileInfo::exists(draft));
    form.reset();
    QVERIFY(!QFileInfo::exists(draft));
    QCOMPARE(m_dialogs->takeShown().constLast().text, u"Создан файл "_s + saved);
}

// The killed editor's draft is offered once: Yes puts its fields into the new editor, which
// keeps them as its own draft; the next start asks nothing.
void TestDrafts::offeredAfterKill()
{
    const QString drafts = m_dir->filePath(u"drafts"_s);
    QProcess editor;
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(QCoreApplication::applicationFilePath(), {u"--editor"_s, drafts});
    QVERIFY(editor.waitForReadyRead(30'000));
    QCOMPARE(editor.readLine().trimmed(), QByteArray("drafted"));
    editor.kill();
    QVERIFY(editor.waitForFinished(10'000));

    m_dialogs->answer(true);
    TMainForm form(1.0);
    const QString before = text(form, u"TownEdit"_s);
    form.keepDrafts(drafts);

    QCOMPARE(m_dialogs->takeShown().constFirst().text,
             u"Восстановить несохранённые данные паспорта?"_s);
    QCOMPARE(text(form, u"TownEdit"_s), before + typed);
    QTRY_VERIFY(QFileInfo::exists(form.drafts()->draft().path()));
    QCOMPARE(QDir(drafts).entryList(QDir::Files).size(), 1);
    TMainForm next(1.0);
    next.keepDrafts(drafts);
    QVERIFY(m_dialogs->takeShown().isEmpty());
}

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--editor")
        return runKilledEditor(argc, argv);
    QApplication app(argc, argv);
    TestDrafts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drafts.moc"
