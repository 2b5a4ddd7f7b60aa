// The history window through its real widgets, opened from the editor's menu: the versions and
// events of the open passport, the fields of a version that differ from the editor's, a restore
// into the editor, and a deleted passport brought back. What the records hold is the history
// test's business.
#include "editor/mainform.h"
#include "filesupport.h"
#include "modalanswer.h"
#include "passport/history.h"
#include "passport/settingsfile.h"
#include "scripteddialogs.h"
#include "toolkit/controls.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using co2::test::ModalAnswer;
using co2::test::ScriptedDialogs;

namespace {

co2::Passport withTown(const QString& town)
{
    co2::Passport passport;
    passport.setText(u"TownEdit", town);
    passport.setText(u"OwnerFirmEdit", u"ОАО Завод"_s);
    return passport;
}

QStringList column(const QTableWidget* grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts.append(grid->item(row, column)->text());
    return texts;
}

} // namespace

class TestHistoryForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void versionsShownAndRestored();
    void deletedPassportRestored();

private:
    QString editorText(const QString& control) const
    {
        return co2::controlText(m_form->findChild<QWidget*>(control));
    }
    // Opens the window from the menu and hands it to `act` while it is up.
    void openHistory(const std::function<void(QWidget*)>& act);

    std::optional<QTemporaryDir> m_dir;
    std::optional<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainForm> m_form;
};

void TestHistoryForm::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    co2::setProgramSettingsPath(m_dir->filePath(u"co2passport.ini"_s));
    co2::storePassportFolder(m_dir->path());
    m_dialogs.emplace();
    m_form = std::make_unique<TMainForm>(1.0);
    m_form->show();
}

void TestHistoryForm::cleanup()
{
    QVERIFY(m_dialogs->allAnswersUsed());
    QVERIFY(m_dialogs->shown().isEmpty());
    m_form.reset();
    m_dialogs.reset();
    co2::setProgramSettingsPath(QString());
    m_dir.reset();
}

void TestHistoryForm::openHistory(const std::function<void(QWidget*)>& act)
{
    bool checked = false;
    ModalAnswer answer([&](QWidget* window) {
        act(window);
        checked = true;
    });
    m_form->findChild<QAction*>(u"History"_s)->trigger();
    QVERIFY(answer.acted() && checked);
    QVERIFY(!answer.forced());
}

// Three saves keep two versions; the latest is chosen first and shows the one field that
// differs, side by side; choosing the older one and "Восстановить" puts its texts into the
// editor and leaves saving to the user.
void TestHistoryForm::versionsShownAndRestored()
{
    const QString path = m_dir->filePath(u"p.co2"_s);
    co2::PassportHistory history(path);
    history.store(withTown(u"Первый"_s));
    history.store(withTown(u"Второй"_s));
    history.store(withTown(u"Третий"_s));
    m_form->LoadFromFile(path);
    m_form->setWindowTitle(path);
    const QByteArray stored = co2::test::readBytes(path);

    openHistory([&](QWidget* window) {
        auto* events = window->findChild<QTableWidget*>(u"EventsGrid"_s);
        auto* differences = window->findChild<QTableWidget*>(u"DifferencesGrid"_s);
        QCOMPARE(window->findChild<QComboBox*>(u"PassportBox"_s)->currentText(), u"p.co2"_s);
        QCOMPARE(column(events, 3), (QStringList{u"записан"_s, u"записан"_s, u"записан"_s}));
        QCOMPARE(column(events, 1).constFirst(), history.events()[0].user);
        QCOMPARE(events->selectedItems().constFirst()->row(), 2);
        QCOMPARE(column(differences, 0), QStringList{u"Town"_s});
        QCOMPARE(column(differences, 1), QStringList{u"Второй"_s});
        QCOMPARE(column(differences, 2), QStringList{u"Третий"_s});

        const QRect row = events->visualItemRect(events->item(1, 0));
        QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(column(differences, 1), QStringList{u"Первый"_s});
        QTest::mouseClick(window->findChild<QPushButton*>(u"RestoreButton"_s), Qt::LeftButton);
    });

    QCOMPARE(editorText(u"TownEdit"_s), u"Первый"_s);
    QCOMPARE(m_form->windowTitle(), path);
    QCOMPARE(co2::test::readBytes(path), stored);
}

// With no passport open the window lists the passports deleted from the passport-files folder;
// restoring one names its file in the caption, and Save stores it there again.
void TestHistoryForm::deletedPassportRestored()
{
    const QString path = m_dir->filePath(u"gone.co2"_s);
    co2::PassportHistory history(path);
    history.store(withTown(u"Удалённый"_s));
    QVERIFY(history.remove());

    openHistory([&](QWidget* window) {
        auto* box = window->findChild<QComboBox*>(u"PassportBox"_s);
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->currentText(), u"Удалён: gone.co2"_s);
        auto* events = window->findChild<QTableWidget*>(u"EventsGrid"_s);
        QCOMPARE(column(events, 3), (QStringList{u"записан"_s, u"удалён"_s}));
        QTest::mouseClick(window->findChild<QPushButton*>(u"RestoreButton"_s), Qt::LeftButton);
    });

    QCOMPARE(editorText(u"TownEdit"_s), u"Удалённый"_s);
    QCOMPARE(m_form->windowTitle(), path);
    m_dialogs->chooseFile(path);
    m_form->findChild<QAction*>(u"Write"_s)->trigger();
    m_dialogs->takeShown();
    QCOMPARE(co2::Passport::readFile(path).text(u"TownEdit"), u"Удалённый"_s);
    QVERIFY(co2::deletedPassports(m_dir->path()).isEmpty());
}

QTEST_MAIN(TestHistoryForm)
#include "tst_historyform.moc"
