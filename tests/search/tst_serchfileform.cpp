// The search window through its real widgets: the grid of the stored folder, the sort choice,
// opening and deleting a passport, the remembered row and the folder and drive lists. Boxes are
// answered by ScriptedDialogs; the editor is a recording opener. The keys and sorts themselves
// are tested in tst_sortkeys, tst_sortorder and tst_passportgrid.
#include "passport/settingsfile.h"
#include "passportfiles.h"
#include "scripteddialogs.h"
#include "search/folderlistbox.h"
#include "search/serchfileform.h"
#include "search/stringgridview.h"
#include "toolkit/fonts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace co2;
using co2::test::ScriptedDialogs;
using co2::test::writePassport;
using Kind = ScriptedDialogs::Kind;

namespace {

// What a cell shows when the passport file lacks the key. A key that is present with no value
// shows as an empty cell instead.
const QString no = QStringLiteral("НЕТ");

// QTest sends only the double-click event; the system sends a press and release before it.
// A radio button takes clicks on its indicator and text only.
void chooseSort(QRadioButton* item)
{
    // A point 8 pixels from the left edge falls on the item's circle. The middle of a wide item
    // could lie past its text, where the click would be ignored.
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
}

void doubleClick(QWidget* widget, QPoint at)
{
    // The order matters: the plain click first does what a single click does, such as choosing the
    // row, and only then does the double click act on it. The last release ends the press that
    // mouseDClick() leaves open.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

} // namespace

// Each test function, and each data row of it, runs between its own init() and cleanup(), so it
// gets a new folder, settings file, dialogs and form. A test first writes its passports, then
// calls showWith(), and from there works through mouse and key events and compares what the grid,
// the dialogs and m_opened hold.
class TestSerchFileForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void design();
    void emptyFolder();
    void gridOfFolder();
    void openOnDoubleClick_data();
    void openOnDoubleClick();
    void nothingRememberedDoesNothing();
    void fixedColumnAndRightButtonKeepRow();
    void popupCaptionAndDelete();
    void deleteRefused();
    void lastRowDeletionMovesSelection();
    void deleteOnlyPassport();
    void showingResetsChoiceAndFillsOnce();
    void storedFolderCannotBeEntered();
    void folderListEntersFolders();
    void driveBoxMovesToVolumeRoot();
    void sortBoxShowsEveryItem_data();
    void sortBoxShowsEveryItem();
    void tabOrder_data();
    void tabOrder();
    void escapeKeepsWindowOpen();

private:
    void showWith(const QString& folder);
    QStringList column(int k) const;
    // Rows are counted as the model counts them, without the title row, and the point is in
    // viewport coordinates.
    QPoint cellCenter(int modelRow, int column) const;
    void clickRow(int modelRow);
    void doubleClickRow(int modelRow);
    QAction* openPopup(bool overTitleRow = false);
    QRadioButton* sortItem(int index) const;
    // Takes the form as an argument for the test that builds its own forms at other scales.
    static QRadioButton* sortItem(const TSerchFileForm& form, int index);

    // Members are destroyed in reverse order, so the form goes before the dialogs and the folder
    // it uses. Keep this order when adding members.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TSerchFileForm> m_form;
    // Belongs to m_form and is looked up anew in each init().
    StringGridView* m_grid = nullptr;
    // Paths handed to the passport opener, in order. Nothing is really opened.
    QStringList m_opened;
};

// The form's faces as the program sets them up.
void TestSerchFileForm::initTestCase()
{
    // Runs once, before init() builds the first form, so every form here finds the substitutions
    // in place.
    installFontSubstitutions();
}

void TestSerchFileForm::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The settings file lies in the temporary directory, and the path is set before the form
    // exists, so the folder stored by showWith() stays within this test.
    setProgramSettingsPath(m_dir->filePath(QStringLiteral("co2passport.ini")));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("passports")));
    // Created before the form so that a box raised by the form at any time meets the scripted
    // answers.
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_form = std::make_unique<TSerchFileForm>(1.0);
    // The opener stands in for the editor. It captures this, which outlives every form.
    m_form->setPassportOpener([this](const QString& path) { m_opened.append(path); });
    m_grid = m_form->findChild<StringGridView*>(QStringLiteral("FileStringGrid"));
    QVERIFY(m_grid);
    // The test object is shared by all test functions, so paths from the previous one must be
    // dropped.
    m_opened.clear();
}

void TestSerchFileForm::cleanup()
{
    // The form goes first, while the dialogs, the settings path and the folder it may still use
    // are in place.
    m_form.reset();
    // Fails a test whose script expected a box that never came.
    QVERIFY(m_dialogs->allAnswersUsed());
    m_dialogs.reset();
    setProgramSettingsPath(QString());
    m_dir.reset();
}

void TestSerchFileForm::showWith(const QString& folder)
{
    // Must come before show(), because the form takes up the stored folder each time it is shown.
    // Calling this again with another folder after a close() therefore makes the window try the
    // new one.
    storePassportFolder(folder);
    m_form->show();
    // Cell positions and simulated clicks need a window that is really on screen. A failure here
    // leaves only this helper, so the calling test still runs on.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

QStringList TestSerchFileForm::column(int k) const
{
    // Reads the model and not the view, so rows scrolled out of sight count too. The order is the
    // one on display, since sorting rewrites the model's cells.
    QStringList texts;
    for (int row = 0; row < m_grid->model()->rowCount(); ++row)
        texts.append(m_grid->model()->index(row, k).data().toString());
    return texts;
}

QPoint TestSerchFileForm::cellCenter(int modelRow, int column) const
{
    return m_grid->visualRect(m_grid->model()->index(modelRow, column)).center();
}

void TestSerchFileForm::clickRow(int modelRow)
{
    // Column 2 is used because a click in column 0, the fixed file-name column, does not choose a
    // row.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCenter(modelRow, 2));
}

void TestSerchFileForm::doubleClickRow(int modelRow)
{
    doubleClick(m_grid->viewport(), cellCenter(modelRow, 2));
}

// Opens the pop-up menu with the right button over the grid's last row, or over its title row;
// returns its item.
QAction* TestSerchFileForm::openPopup(bool overTitleRow)
{
    QHeaderView* titles = m_grid->horizontalHeader();
    // The title row is a separate widget with its own viewport, so both the receiver of the event
    // and the point must match the chosen area.
    QWidget* under = overTitleRow ? titles->viewport() : m_grid->viewport();
    const QPoint at = overTitleRow
                          ? QPoint(titles->sectionViewportPosition(3) + 20, titles->height() / 2)
                          : cellCenter(m_grid->model()->rowCount() - 1, 3);
    // Sends only the context menu event, without a right press before it, so no mouse press can
    // change the row here. The last row is used as the target to show that the menu follows the
    // remembered row and not the row under the pointer.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, under->mapToGlobal(at));
    QApplication::sendEvent(under, &event);
    auto* menu = m_form->findChild<QMenu*>(QStringLiteral("PopupMenu"));
    // The menu has to be visible still when sendEvent() returns, which holds as long as the form
    // shows it without waiting for a choice. A null result means that no menu opened.
    if (!menu || !menu->isVisible())
        return nullptr;
    // An open menu would catch the clicks that follow. The action stays usable after closing, so
    // callers can read its text or trigger it.
    menu->close();
    // value(0) gives null for an empty menu, and the name check then keeps a different first item
    // from being taken for the delete item.
    QAction* item = menu->actions().value(0);
    return item && item->objectName() == QStringLiteral("DelFile") ? item : nullptr;
}

QRadioButton* TestSerchFileForm::sortItem(int index) const
{
    return sortItem(*m_form, index);
}

QRadioButton* TestSerchFileForm::sortItem(const TSerchFileForm& form, int index)
{
    return form.findChild<QRadioButton*>(QStringLiteral("RadioGroupItem%1").arg(index));
}

void TestSerchFileForm::design()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Поиск файлов СО-2 по содержанию"));
    auto* closeBox = m_form->findChild<QCheckBox*>(QStringLiteral("CloseCheckBox"));
    QVERIFY(closeBox && closeBox->isChecked());
    QCOMPARE(closeBox->text(),
             QStringLiteral("Закрывать при выборе файла (двойной щелчок на строку таблицы)"));
    const QStringList items = {"по имени файла", "по дате", "по номеру паспорта",
                               "по названию организации", "по номеру СО-2"};
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(sortItem(i)->text(), items[i]);
    // Checked before the first showing: the name order is the starting choice, not something that
    // show() sets up.
    QVERIFY(sortItem(0)->isChecked());
    const QList<int> widths = {100, 141, 83, 191, 99};
    for (int k = 0; k < widths.size(); ++k)
        QCOMPARE(m_grid->columnWidth(k), widths[k]);
    QCOMPARE(m_grid->rowHeight(0), 20);
    QCOMPARE(m_grid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    QCOMPARE(m_grid->model()->headerData(3, Qt::Horizontal).toString(),
             QStringLiteral("Наимен. организации"));
    QCOMPARE(m_grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(m_grid->font().pixelSize(), 12);
    // The scale is fixed at construction, so a second form is needed. It is never shown, which
    // means sizes must be right from the constructor on.
    const TSerchFileForm scaled(1.5);
    auto* scaledGrid = scaled.findChild<StringGridView*>(QStringLiteral("FileStringGrid"));
    // 191 × 1.5 = 286.5, which rounds up to 287. The row height goes from 20 to 30 and the font
    // from 12 to 18 pixels.
    QCOMPARE(scaledGrid->columnWidth(3), 287);
    QCOMPARE(scaledGrid->rowHeight(0), 30);
    QCOMPARE(scaledGrid->font().pixelSize(), 18);
    // The file list is present under its name as a plain object, and the second check makes sure
    // that it is no widget.
    QVERIFY(m_form->findChild<QObject*>(QStringLiteral("FileListBox")));
    QVERIFY(!m_form->findChild<QWidget*>(QStringLiteral("FileListBox")));
}

void TestSerchFileForm::emptyFolder()
{
    showWith(m_dir->filePath(QStringLiteral("passports")));
    QCOMPARE(m_grid->model()->rowCount(), 1);
    QCOMPARE(column(0), QStringList{""});
    QCOMPARE(column(4), QStringList{""});

    // The close box is ticked by default, yet a double click on the blank row must neither open
    // anything nor close the window.
    doubleClickRow(0);
    QVERIFY(m_form->isVisible());
    QVERIFY(m_opened.isEmpty());
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestSerchFileForm::gridOfFolder()
{
    const QDir folder(m_dir->filePath(QStringLiteral("passports")));
    // The date is given with a leading space and must show without it.
    writePassport(folder, QStringLiteral("b.co2"), QStringLiteral(" 6 мая 2000г."),
                  QStringLiteral("№ 0007"), QStringLiteral("ОАО Завод"), QStringLiteral("№ 12"));
    // This file has no header keys at all, so all four columns show НЕТ. Its upper-case extension
    // must still be matched.
    co2::test::writeProfileFile(folder.filePath(QStringLiteral("A.CO2")),
                                QStringLiteral("[Sign]\nPoveritel=Петров\n"));
    // Date is present but empty and shows as an empty cell, while the owner and block keys are
    // absent and show НЕТ.
    co2::test::writeProfileFile(folder.filePath(QStringLiteral("c.co2")),
                                QStringLiteral("[Header]\nDate=\nNumber=№ 0001\n"));
    // A file with another extension must not appear in the grid.
    co2::test::writeProfileFile(folder.filePath(QStringLiteral("d.txt")), QString());
    showWith(folder.path());

    QCOMPARE(column(0), (QStringList{"A.CO2", "b.co2", "c.co2"}));
    QCOMPARE(column(1), (QStringList{no, "6 мая 2000г.", ""}));
    QCOMPARE(column(2), (QStringList{no, "№ 0007", "№ 0001"}));
    QCOMPARE(column(3), (QStringList{no, "ОАО Завод", no}));
    QCOMPARE(column(4), (QStringList{no, "№ 12", no}));
}

void TestSerchFileForm::openOnDoubleClick_data()
{
    QTest::addColumn<bool>("closeTicked");
    QTest::addColumn<bool>("missing");

    // All four pairs of the two flags, since closing and opening are decided separately.
    QTest::newRow("opens and closes") << true << false;
    QTest::newRow("opens and stays") << false << false;
    QTest::newRow("missing file, closes") << true << true;
    QTest::newRow("missing file, stays") << false << true;
}

void TestSerchFileForm::openOnDoubleClick()
{
    QFETCH(bool, closeTicked);
    QFETCH(bool, missing);

    const QDir folder(m_dir->filePath(QStringLiteral("passports")));
    writePassport(folder, QStringLiteral("a.co2"), {}, {}, {}, {});
    writePassport(folder, QStringLiteral("b.co2"), {}, {}, {}, {});
    // The stored folder ends in a slash here, and the opened path must still have just one slash
    // before the file name.
    showWith(folder.path() + QStringLiteral("/"));
    m_form->findChild<QCheckBox*>(QStringLiteral("CloseCheckBox"))->setChecked(closeTicked);
    const QString path = folder.path() + QStringLiteral("/b.co2");
    // Removed only after the grid was filled, so the row for b.co2 is still there to be
    // double-clicked.
    if (missing)
        QVERIFY(QFile::remove(path));

    doubleClickRow(1);
    if (missing) {
        QVERIFY(m_opened.isEmpty());
        const QList<ScriptedDialogs::Shown> shown = m_dialogs->takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Kind::Error);
        QCOMPARE(shown[0].text, QStringLiteral("Файл ") + path + QStringLiteral(" не существует."));
    } else {
        QCOMPARE(m_opened, QStringList{path});
        QVERIFY(m_dialogs->shown().isEmpty());
    }
    // The tick box alone decides: the window closes even when the file was missing and only an
    // error was shown.
    QCOMPARE(m_form->isVisible(), !closeTicked);
}

// Before the user has chosen a row, the remembered row is the title row: a double click, in the
// title row too, opens nothing and the pop-up item cannot be chosen.
void TestSerchFileForm::nothingRememberedDoesNothing()
{
    const QDir folder(m_dir->filePath(QStringLiteral("passports")));
    writePassport(folder, QStringLiteral("a.co2"), {}, {}, {}, {});
    showWith(folder.path());
    // The view highlights row 0 from the start, but that is not yet a chosen row. The checks below
    // depend on this difference.
    QCOMPARE(m_grid->currentIndex().row(), 0);

    QHeaderView* titles = m_grid->horizontalHeader();
    // The point lies 20 pixels into the title of column 2, away from the section's edge, where a
    // press would take hold of the column border.
    doubleClick(titles->viewport(),
                QPoint(titles->sectionViewportPosition(2) + 20, titles->height() / 2));
    QAction* delFile = openPopup();
    QVERIFY(delFile);
    // The menu still opens and still has its item, only disabled.
    QVERIFY(!delFile->isEnabled());
    QVERIFY(m_form->isVisible());
    QVERIFY(m_opened.isEmpty());
    QVERIFY(m_dialogs->shown().isEmpty());

    // A click on the highlighted row chooses it.
    clickRow(0);
    // The same double click that did nothing above now opens a.co2, because the title row acts on
    // the remembered row.
    doubleClick(titles->viewport(),
                QPoint(titles->sectionViewportPosition(2) + 20, titles->height() / 2));
    QCOMPARE(m_opened, QStringList{folder.filePath(QStringLiteral("a.co2"))});
}

void TestSerchFileForm::fixedColumnAndRightButtonKeepRow()
{
    const QDir folder(m_dir->filePath(QStringLiteral("passports")));
    for (const char* name : {"a.co2", "b.co2", "c.co2"})
        writePassport(folder, QString::fromUtf8(name), {}, {}, {}, {});
    showWith(folder.path());
    // With the box ticked the first double click would close the window, and this test needs
    // several.
    m_form->findChild<QCheckBox*>(QStringLiteral("CloseCheckBox"))->setChecked(false);
    clickRow(1);

    // A left click in the fixed column and a right click in an ordinary cell both aim at other
    // rows, and row 1 must stay current and selected.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCenter(2, 0));
    QTest::mouseClick(m_grid->viewport(), Qt::RightButton, {}, cellCenter(0, 2));
    QCOMPARE(m_grid->currentIndex().row(), 1);
    QVERIFY(m_grid->selectionModel()->isRowSelected(1, {}));

    // A double click in the file-name column opens the row chosen before.
    doubleClick(m_grid->viewport(), cellCenter(2, 0));
    QCOMPARE(m_opened, QStringList{folder.filePath(QStringLiteral("b.co2"))});

    // Followed through, the current row goes from 1 to 2 by the key, to 0 by the double click and
    // to 1 by the next key. Each double click in column 0 then opens the row reached last, so a
    // row reached by keyboard is remembered just like a clicked one.
    QTest::keyClick(m_grid, Qt::Key_Down);
    doubleClickRow(0);
    doubleClick(m_grid->viewport(), cellCenter(0, 0));
    QCOMPARE(m_opened.last(), folder.filePath(QStringLiteral("a.co2")));
    QTest::keyClick(m_grid, Qt::Key_Down);
    doubleClick(m_grid->viewport(), cellCenter(0, 0));
    QCOMPARE(m_opened.last(), folder.filePath(QStringLiteral("b.co2")));
}

void TestSerchFileForm::popupCaptionAndDelete()
{
    const QDir folder(m_dir->filePath(QStringLiteral("passports")));
    writePassport(folder, QStringLiteral("a.co2"), QStringLiteral("1 мая 1999г."), {}, {}, {});
    // The ampersand in this name tests the menu caption, where Qt takes a single one as the mark
    // of a shortcut letter.
    writePassport(folder, QStringLiteral("b&c.co2"), QStringLiteral("1 мая 2001г."), {}, {}, {});
    writePassport(folder, QStringLiteral("d.co2"), QStringLiteral("1 мая 2000г."), {}, {}, {});
    showWith(folder.path());
    chooseSort(sortItem(1));
    // Newest first: 2001, 2000, 1999. Row 0 is thus b&c.co2, which differs from the name order
    // that the reload brings back later.
    QCOMPARE(column(0), (QStringList{"b&c.co2", "d.co2", "a.co2"}));
    clickRow(0);

    // The title row is part of the grid: the menu opens there too, naming the remembered row.
    QAction* overTitles = openPopup(true);
    QVERIFY(overTitles);
    // The ampersand is doubled for the menu, while the message box further down shows the name as
    // it is.
    QCOMPARE(overTitles->text(), QStringLiteral("Удалить файл b&&c.co2 ?"));
    // This time the menu opens over the last row, a.co2, and must still name b&c.co2 in the
    // remembered row 0.
    QAction* delFile = openPopup();
    QVERIFY(delFile && delFile->isEnabled());
    QCOMPARE(delFile->text(), QStringLiteral("Удалить файл b&&c.co2 ?"));
    // Deletes at once: the only box that appears is the report afterwards, with no question before
    // it.
    delFile->trigger();

    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("b&c.co2"))));
    const QList<ScriptedDialogs::Shown> shown = m_dialogs->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, Kind::Information);
    QCOMPARE(shown[0].text, QStringLiteral("Файл b&c.co2 успешно уничтожен."));
    // Reloaded in name order; the choice still shows the date.
    QCOMPARE(column(0), (QStringList{"a.co2", "d.co2"}));
    QVERIFY(sortItem(1)->isChecked());
    // The row number is what is remembered, not the file. Row 0 now holds a.co2, so the caption
    // names that file.
    QCOMPARE(openPopup()->text(), QStringLiteral("Удалить файл a.co2 ?"));
}

void TestSerchFileForm::deleteRefused()
{
    const QDir folder(m_dir->filePath(QStringLiteral("passports")));
    writePassport(folder, QStringLiteral("a.co2"), {}, {}, {}, {});
    writePassport(folder, QStringLiteral("b.co2"), {}, {}, {}, {});
    showWith(folder.path());
    clickRow(1);
    // The file disappears behind the form's back, so the grid still lists it and the deletion has
    // to fail.
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("b.co2"))));

    openPopup()->trigger();
    const QList<ScriptedDialogs::Shown> shown = m_dialogs->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, Kind::Error);
    QCOMPARE(shown[0].text, QStringLiteral("Файл b.co2 не существует или не стирается."));
    // The folder is read again after a failed deletion too, so the stale row is gone.
    QCOMPARE(column(0), QStringList{"a.co2"});
}

void TestSerchFileForm::lastRowDeletionMovesSelection()
{
    const QDir folder(m_dir->filePath(QStringLiteral("passports")));
    for (const char* name : {"a.co2", "b.co2", "c.co2", "d.co2"})
        writePassport(folder, QString::fromUtf8(name), {}, {}, {}, {});
    showWith(folder.path());
    // Row 3 is the last of four. After the deletion only rows 0 to 2 exist, so the remembered row
    // has to move to 2 together with the highlight.
    clickRow(3);

    openPopup()->trigger();
    m_dialogs->takeShown();
    QCOMPARE(column(0), (QStringList{"a.co2", "b.co2", "c.co2"}));
    QCOMPARE(m_grid->currentIndex().row(), 2);
    QVERIFY(m_grid->selectionModel()->isRowSelected(2, {}));
    QCOMPARE(openPopup()->text(), QStringLiteral("Удалить файл c.co2 ?"));
}

// The last passport gone, the empty row is remembered: nothing to open or delete.
void TestSerchFileForm::deleteOnlyPassport()
{
    const QDir folder(m_dir->filePath(QStringLiteral("passports")));
    writePassport(folder, QStringLiteral("a.co2"), {}, {}, {}, {});
    showWith(folder.path());
    clickRow(0);
    openPopup()->trigger();
    QCOMPARE(m_dialogs->takeShown().size(), 1);
    QCOMPARE(column(0), QStringList{""});

    QAction* delFile = openPopup();
    // The two spaces surround an empty file name, that of the blank row.
    QCOMPARE(delFile->text(), QStringLiteral("Удалить файл  ?"));
    QVERIFY(!delFile->isEnabled());
    // The close box is still ticked, so this also shows that the blank row does not close the
    // window.
    doubleClickRow(0);
    QVERIFY(m_form->isVisible());
    QVERIFY(m_opened.isEmpty());
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestSerchFileForm::showingResetsChoiceAndFillsOnce()
{
    const QDir folder(m_dir->filePath(QStringLiteral("passports")));
    writePassport(folder, QStringLiteral("a.co2"), {}, QStringLiteral("№ 0003"), {}, {});
    writePassport(folder, QStringLiteral("b.co2"), {}, QStringLiteral("№ 0001"), {}, {});
    writePassport(folder, QStringLiteral("c.co2"), {}, QStringLiteral("№ 0002"), {}, {});
    // Each fill and each sort of these rows sends one dataChanged, so the count tells how often
    // the grid was rewritten. The spy is set before the first showing in order to catch that fill.
    QSignalSpy loads(m_grid->model(), &QAbstractItemModel::dataChanged);
    showWith(folder.path());
    QCOMPARE(loads.count(), 1);
    clickRow(2);

    chooseSort(sortItem(2));
    // Ordered by number: 1 (b), 2 (c), 3 (a).
    QCOMPARE(column(0), (QStringList{"b.co2", "c.co2", "a.co2"}));
    // Clicking the item that is already chosen must not sort again, so the count stays at 2, one
    // fill and one sort.
    chooseSort(sortItem(2));
    QCOMPARE(loads.count(), 2);
    // The name order comes back by reading the files again.
    writePassport(folder, QStringLiteral("a.co2"), {}, QStringLiteral("№ 0009"), {}, {});
    chooseSort(sortItem(0));
    QCOMPARE(loads.count(), 3);
    QCOMPARE(column(2), (QStringList{"№ 0009", "№ 0001", "№ 0002"}));
    // Leaves a choice other than the first one, so that the next showing has something to reset.
    chooseSort(sortItem(2));

    m_form->close();
    writePassport(folder, QStringLiteral("d.co2"), {}, QStringLiteral("№ 0000"), {}, {});
    loads.clear();
    m_form->show();
    // Resetting the choice to the name order would by itself cause a load. Only one is allowed, so
    // the reset and the fill of a showing must not both read the folder.
    QCOMPARE(loads.count(), 1);
    QVERIFY(sortItem(0)->isChecked());
    QCOMPARE(column(0), (QStringList{"a.co2", "b.co2", "c.co2", "d.co2"}));
    // The remembered row stays across showings.
    QCOMPARE(m_grid->currentIndex().row(), 2);
    QCOMPARE(openPopup()->text(), QStringLiteral("Удалить файл c.co2 ?"));
}

// The error report speaks; the window opens with the folder, files and rows it had, in name
// order under the reset choice.
void TestSerchFileForm::storedFolderCannotBeEntered()
{
    const QDir folder(m_dir->filePath(QStringLiteral("passports")));
    writePassport(folder, QStringLiteral("a.co2"), {}, QStringLiteral("№ 0002"), {}, {});
    writePassport(folder, QStringLiteral("b.co2"), {}, QStringLiteral("№ 0001"), {}, {});
    showWith(folder.path());
    chooseSort(sortItem(2));
    m_form->close();
    // Written while the window is closed, as a mark: it would show up in the grid if the old
    // folder were listed again.
    writePassport(folder, QStringLiteral("c.co2"), {}, {}, {}, {});

    QSignalSpy loads(m_grid->model(), &QAbstractItemModel::dataChanged);
    // This folder is never created, so entering it fails during show().
    showWith(m_dir->filePath(QStringLiteral("missing")));
    const QList<ScriptedDialogs::Shown> shown = m_dialogs->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, Kind::ErrorReport);
    QCOMPARE(shown[0].text, QStringLiteral("I/O error 3."));
    QVERIFY(m_form->isVisible());
    // The rows are still rewritten once, because the sort by number left them as b, a and the
    // reset choice calls for a, b.
    QCOMPARE(loads.count(), 1);
    QVERIFY(sortItem(0)->isChecked());
    // c.co2 is absent, so the rows come from the file list already held and not from a new look
    // into the folder.
    QCOMPARE(column(0), (QStringList{"a.co2", "b.co2"}));
    QCOMPARE(m_form->findChild<FolderListBox*>(QStringLiteral("DirectoryListBox"))->folder(),
             folder.path());
}

void TestSerchFileForm::folderListEntersFolders()
{
    const QDir folder(m_dir->filePath(QStringLiteral("passports")));
    QVERIFY(folder.mkdir(QStringLiteral("2001")));
    writePassport(folder, QStringLiteral("a.co2"), {}, {}, {}, {});
    writePassport(QDir(folder.filePath(QStringLiteral("2001"))), QStringLiteral("x.co2"), {}, {},
                  {}, {});
    showWith(folder.path());
    auto* folders = m_form->findChild<FolderListBox*>(QStringLiteral("DirectoryListBox"));
    QCOMPARE(folders->folder(), folder.path());
    QCOMPARE(folders->currentIndex().data().toString(), QStringLiteral("passports"));

    // The sub-folder is the current folder's first child.
    const QModelIndex sub = folders->model()->index(0, 0, folders->currentIndex());
    QCOMPARE(sub.data().toString(), QStringLiteral("2001"));
    // visualRect() of a row outside the visible part would give a point that no click can reach.
    folders->scrollTo(sub);
    doubleClick(folders->viewport(), folders->visualRect(sub).center());
    QCOMPARE(folders->folder(), folder.filePath(QStringLiteral("2001")));
    // The grid follows the folder list without any further step.
    QCOMPARE(column(0), QStringList{"x.co2"});

    // Enter on the parent goes back up.
    folders->setCurrentIndex(folders->currentIndex().parent());
    QTest::keyClick(folders, Qt::Key_Return);
    QCOMPARE(folders->folder(), folder.path());
    // x.co2 in the sub-folder is not listed with the parent's files.
    QCOMPARE(column(0), QStringList{"a.co2"});
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestSerchFileForm::driveBoxMovesToVolumeRoot()
{
    showWith(m_dir->filePath(QStringLiteral("passports")));
    auto* drives = m_form->findChild<QComboBox*>(QStringLiteral("DriveComboBox"));
    auto* folders = m_form->findChild<FolderListBox*>(QStringLiteral("DirectoryListBox"));
    // The drive box starts on the volume that holds the stored folder, not simply on its first
    // entry.
    QCOMPARE(drives->currentText(), folders->volume());
    const int root = drives->findText(QDir::rootPath());
    QVERIFY(root >= 0);

    drives->setCurrentIndex(root);
    // setCurrentIndex() does not send activated(), which Qt keeps for choices made by the user, so
    // the test sends it itself.
    Q_EMIT drives->activated(root);
    QCOMPARE(folders->folder(), QDir::rootPath());
    QCOMPARE(drives->currentText(), QDir::rootPath());
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestSerchFileForm::sortBoxShowsEveryItem_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("0.8") << 0.8;
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.25") << 1.25;
}

// Each item is tall enough for its circle and its line of text, below the one before it and
// inside the box; the window has the designed outer size.
void TestSerchFileForm::sortBoxShowsEveryItem()
{
    QFETCH(qreal, scale);
    // The scale is set by the constructor, so m_form, built at 1.0, cannot be used and stays
    // hidden.
    TSerchFileForm form(scale);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QWidget* box = form.findChild<QWidget*>(QStringLiteral("RadioGroup"));

    QRect previous;
    for (int index = 0; index < 5; ++index) {
        const QRadioButton* item = sortItem(form, index);
        // The option is filled in by hand because QRadioButton's own initStyleOption() is
        // protected. The style needs it to work out where the circle is drawn.
        QStyleOptionButton option;
        option.initFrom(item);
        option.text = item->text();
        const QRect circle =
            item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item);
        const QRect at = item->geometry();
        QVERIFY2(item->rect().contains(circle), qPrintable(item->text()));
        QVERIFY2(at.height() >= item->fontMetrics().height(), qPrintable(item->text()));
        QVERIFY2(box->contentsRect().contains(at), qPrintable(item->text()));
        // The first item has nothing above it. For the others, bottom() is the last pixel row of
        // the item before, so a greater top means no overlap.
        QVERIFY2(index == 0 || at.top() > previous.bottom(), qPrintable(item->text()));
        previous = at;
    }
    // The margins of the frame are known only once the window is on screen, hence the wait above.
    const QMargins frame = form.windowHandle()->frameMargins();
    // The designed 732 by 422 includes the title bar and borders. At scale 1.25 the outer width is
    // 732 × 1.25 = 915.
    QCOMPARE(form.frameGeometry().size(), QSize(scaled(732, scale), scaled(422, scale)));
    // The client area plus the frame must give the outer size, so a thicker frame leaves less room
    // inside.
    QCOMPARE(form.size().grownBy(frame), form.frameGeometry().size());
}

void TestSerchFileForm::tabOrder_data()
{
    QTest::addColumn<int>("chosenSort");
    QTest::newRow("first item chosen") << 0;
    // A choice other than the first shows that the tab stop moves with the chosen item.
    QTest::newRow("another item chosen") << 3;
}

// Tab leaves the grid without moving its row and passes the window's controls in their order,
// the sort box as one stop (its chosen item); Shift+Tab goes back the same way.
void TestSerchFileForm::tabOrder()
{
    QFETCH(int, chosenSort);
    const QDir folder(m_dir->filePath(QStringLiteral("passports")));
    writePassport(folder, QStringLiteral("a.co2"), {}, {}, {}, {});
    writePassport(folder, QStringLiteral("b.co2"), {}, {}, {}, {});
    showWith(m_dir->filePath(QStringLiteral("passports")));
    // Keyboard focus exists only in an active window. Without this, focusWidget() could be null in
    // the loops below.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Clicking a sort item can take the focus, so the choice is made before the grid gets it. Row
    // 1 is then clicked because a lost row would not be noticed if it were row 0.
    chooseSort(sortItem(chosenSort));
    m_grid->setFocus();
    clickRow(1);
    // Starts with the stop after the grid and ends with the grid, so seven presses make a full
    // circle.
    const QStringList expected = {
        "DriveComboBox", "CloseCheckBox",      QStringLiteral("RadioGroupItem%1").arg(chosenSort),
        "FilterEdit",    "SubfoldersCheckBox", "DirectoryListBox",
        "FileStringGrid"};

    QStringList forward;
    for (int press = 0; press < expected.size(); ++press) {
        // The focused widget is looked up for each press, because the key has to go to wherever
        // the last one led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward.append(QApplication::focusWidget()->objectName());
    }
    QStringList backward;
    for (int press = 0; press < expected.size(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Prepending turns the backward walk into forward order, so it can be compared with the
        // same list.
        backward.prepend(QApplication::focusWidget()->objectName());
    }

    QCOMPARE(forward, expected);
    // Going back, the grid is reached last and so prepended first. The expected list is therefore
    // its last entry moved to the front, followed by the other six.
    QCOMPARE(backward,
             QStringList(expected.mid(expected.size() - 1) + expected.mid(0, expected.size() - 1)));
    QCOMPARE(m_grid->currentIndex().row(), 1);
    // Passing through the sort box must not choose another item.
    QVERIFY(sortItem(chosenSort)->isChecked());
}

void TestSerchFileForm::escapeKeepsWindowOpen()
{
    showWith(m_dir->filePath(QStringLiteral("passports")));
    // Two kinds of control are tried, since each may handle the key itself or pass it up to the
    // window.
    for (QWidget* target : {static_cast<QWidget*>(m_grid),
                            m_form->findChild<QWidget*>(QStringLiteral("CloseCheckBox"))}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(m_form->isVisible());
    }
    // Shows that the window can still be closed in the ordinary way and that only Escape is
    // without effect.
    m_form->close();
    QVERIFY(!m_form->isVisible());
}
// These tests use real widgets, so they need a full QApplication.
QTEST_MAIN(TestSerchFileForm)
#include "tst_serchfileform.moc"
