// The search window's many-passport features through its real widgets: several rows selected
// with mouse and keys, printing and saving the selection through the editor's print path, the
// filter field, the subfolders box and the CSV export. Boxes and file dialogs are answered by
// ScriptedDialogs, the printer is a recording one. The filter's matching itself is tested in
// tst_gridfilter, the PDF's pages in tst_printcommands.
#include "csvreader.h"
#include "editor/mainform.h"
#include "passport/settingsfile.h"
#include "passportfiles.h"
#include "recordingprinter.h"
#include "scripteddialogs.h"
#include "search/serchfileform.h"
#include "search/stringgridview.h"
#include "userinput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace co2;
using co2::test::RecordingPrinter;
using co2::test::ScriptedDialogs;
using co2::test::ScriptedPrintDialog;
using co2::test::writePassport;
using Kind = ScriptedDialogs::Kind;

// Every test starts from the temporary folder, editor and search window that init() builds.
// showWith() writes the passports and shows the window, and the test then sends real events to the
// grid and boxes. What the window asks for comes back through the callbacks set in init(): opened
// paths land in m_opened, print and PDF requests go to the editor, and boxes are read from
// m_dialogs. An answer must be queued before the action that raises its dialog.
class TestSerchFileSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void severalRowsWithMouseAndKeys();
    void printsTheSelectionAsThePrintCommand();
    void savesTheSelectionAsOnePdf();
    void filterHidesRowsAndKeepsTheOrder();
    void filterActsOnTheRowShown();
    void subfolders();
    void exportsTheRowsShown();

private:
    void showWith(const QStringList& names);
    QStringList column(int k) const;
    QList<int> selectedRows() const;
    void click(int row, Qt::KeyboardModifiers modifiers = {});
    void doubleClick(int row);
    QAction* popupItem(const char* name);
    // Searches the whole widget tree by object name, so the names used in these tests must stay as
    // they are in the window. Gives null when no descendant has both the name and the type.
    template <typename Widget> Widget* child(const char* name) const
    {
        return m_form->findChild<Widget*>(QLatin1String(name));
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QDir m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainForm> m_editor;
    std::unique_ptr<TSerchFileForm> m_form;
    // init() hands this printer and the print dialog to the editor, and the tests read them after
    // printing. cleanup() destroys the editor first and leaves these two in place until the next
    // init() replaces them.
    std::unique_ptr<RecordingPrinter> m_printer;
    std::unique_ptr<ScriptedPrintDialog> m_printDialog;
    // Owned by the form and looked up again in each init(); it must not be used once cleanup() has
    // destroyed the form.
    StringGridView* m_grid = nullptr;
    QStringList m_opened;
};

void TestSerchFileSelection::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Set before the editor and the search window are built, so that settings they touch from
    // their construction on stay in the temporary folder.
    setProgramSettingsPath(m_dir->filePath(QStringLiteral("co2passport.ini")));
    m_folder = QDir(m_dir->path());
    // The passports get a folder of their own below m_dir, so that the settings file and the PDF
    // and CSV written by the tests are not among the files listed.
    QVERIFY(m_folder.mkpath(QStringLiteral("passports")));
    QVERIFY(m_folder.cd(QStringLiteral("passports")));
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_editor = std::make_unique<TMainForm>(1.0);
    m_printer = std::make_unique<RecordingPrinter>(QSize(600, 724));
    m_printDialog = std::make_unique<ScriptedPrintDialog>();
    m_editor->printer().replace(*m_printer, *m_printDialog);
    m_form = std::make_unique<TSerchFileForm>(1.0);
    // The opener merely records the path, so a test can check which file was asked for, and how
    // many times, without the editor loading it.
    m_form->setPassportOpener([this](const QString& opened) { m_opened.append(opened); });
    m_form->setPassportPrinting(
        [this](const QStringList& paths) { m_editor->printPassportFiles(paths); },
        [this](const QStringList& paths) { m_editor->savePassportFilesAsPdf(paths); });
    // Set here so that the state does not depend on the box's default; filterActsOnTheRowShown()
    // and subfolders() go on using the grid after a double click.
    child<QCheckBox>("CloseCheckBox")->setChecked(false);
    m_grid = child<StringGridView>("FileStringGrid");
    QVERIFY(m_grid);
    // One test object serves all the slots, so paths recorded by the test before would still be
    // here.
    m_opened.clear();
}

// The form goes before the editor because its callbacks call into the editor. The dialogs outlive
// both, so a box raised while the windows are destroyed still meets the scripted answers.
void TestSerchFileSelection::cleanup()
{
    m_form.reset();
    m_editor.reset();
    // Catches an answer that was queued for a dialog which then never appeared.
    QVERIFY(m_dialogs->allAnswersUsed());
    m_dialogs.reset();
    setProgramSettingsPath(QString());
    m_dir.reset();
}

// Passports named after their owners; a name in a subfolder makes the subfolder.
void TestSerchFileSelection::showWith(const QStringList& names)
{
    for (const QString& name : names) {
        // For a plain name path() is ".", which already exists, so mkpath() has nothing to make;
        // "2024/05/c.co2" gives "2024/05" and both levels are made.
        QVERIFY(m_folder.mkpath(QFileInfo(name).path()));
        // The owner is the base name in capitals, so "2024/b.co2" belongs to "B". The tests find
        // it again in column 3 and as a line of its own in the PDF text.
        writePassport(m_folder, name, QStringLiteral("1 мая 2000г."), QStringLiteral("№ 1"),
                      QFileInfo(name).baseName().toUpper(), QStringLiteral("7"));
    }
    // The window was built in init(), before these files and this stored folder existed, so it is
    // showing it that has to fill the grid. Storing the folder must therefore come before show().
    storePassportFolder(m_folder.path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// Reads the model from top to bottom, so the result tells both which rows are there and their
// order. Rows hidden by the filter are missing from the model itself, and row numbers in these
// tests count the shown rows.
QStringList TestSerchFileSelection::column(int k) const
{
    QStringList texts;
    for (int row = 0; row < m_grid->model()->rowCount(); ++row)
        texts.append(m_grid->model()->index(row, k).data().toString());
    return texts;
}

QList<int> TestSerchFileSelection::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model promises no particular order of rows, so they are sorted to compare with
    // a fixed list.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TestSerchFileSelection::click(int row, Qt::KeyboardModifiers modifiers)
{
    // visualRect() is in viewport coordinates, so the click has to go to the viewport and not to
    // the grid widget around it.
    const QPoint at = m_grid->visualRect(m_grid->model()->index(row, 2)).center();
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, modifiers, at);
}

void TestSerchFileSelection::doubleClick(int row)
{
    const QPoint at = m_grid->visualRect(m_grid->model()->index(row, 2)).center();
    // The plain click makes this row the whole selection before the double click comes.
    // severalRowsWithMouseAndKeys() sends the double click without it, to a row among several
    // selected.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, at);
}

// Opens the pop-up menu as a right click over the grid does and gives its item, enabled or not.
QAction* TestSerchFileSelection::popupItem(const char* name)
{
    // The point is the same whatever row a test means, so the menu's texts have to follow the
    // current row and not the one under the pointer: with rows 1 and 3 clicked, DelFile names
    // d.co2.
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(m_grid->viewport(), &event);
    auto* menu = m_form->findChild<QMenu*>(QStringLiteral("PopupMenu"));
    // This relies on the menu being shown without an event loop of its own: sendEvent() returns
    // while the menu is still open.
    if (!menu || !menu->isVisible())
        return nullptr;
    // An open pop-up would take the mouse and key events that follow. The actions keep their text
    // and enabled state after closing, and trigger() works on them without the menu.
    menu->close();
    for (QAction* item : menu->actions()) {
        if (item->objectName() == QLatin1String(name))
            return item;
    }
    return nullptr;
}

void TestSerchFileSelection::severalRowsWithMouseAndKeys()
{
    showWith({"a.co2", "b.co2", "c.co2", "d.co2", "e.co2"});
    // Right after showing, either nothing is selected and the item is disabled, or the first row
    // is selected; both are accepted.
    QVERIFY(!popupItem("PrintSelected")->isEnabled() || selectedRows() == QList<int>{0});

    click(1);
    click(3, Qt::ControlModifier);
    QCOMPARE(selectedRows(), (QList<int>{1, 3}));
    QCOMPARE(popupItem("DelFile")->text(), QStringLiteral("Удалить файл d.co2 ?"));
    // A Ctrl click on a selected row takes it out of the selection but still makes it current. Row
    // 3 alone stays selected, yet DelFile names b.co2, the file of row 1: deleting goes by the
    // current row, not by the selection.
    click(1, Qt::ControlModifier);
    QCOMPARE(selectedRows(), QList<int>{3});
    QCOMPARE(popupItem("DelFile")->text(), QStringLiteral("Удалить файл b.co2 ?"));

    click(0);
    click(2, Qt::ShiftModifier);
    QCOMPARE(selectedRows(), (QList<int>{0, 1, 2}));
    // Shift+Down keeps the anchor at row 0 and moves the current row from 2 to 3, so DelFile now
    // names d.co2. The plain Up below goes from 3 to 2 and drops the rest of the selection.
    QTest::keyClick(m_grid, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(selectedRows(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(popupItem("DelFile")->text(), QStringLiteral("Удалить файл d.co2 ?"));
    QTest::keyClick(m_grid, Qt::Key_Up);
    QCOMPARE(selectedRows(), QList<int>{2});

    QTest::keyClick(m_grid, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(selectedRows(), (QList<int>{0, 1, 2, 3, 4}));
    QVERIFY(popupItem("PrintSelected")->isEnabled());
    QVERIFY(popupItem("PdfSelected")->isEnabled());
    // The double click opens the row clicked last, whatever else is selected.
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {},
                       m_grid->visualRect(m_grid->model()->index(2, 2)).center());
    QCOMPARE(m_opened, QStringList{path(QStringLiteral("c.co2"))});
}

// The dialog once, then each passport's copies in the grid's order with its file name as the
// job's; the editor's fields stay as they were.
void TestSerchFileSelection::printsTheSelectionAsThePrintCommand()
{
    showWith({"a.co2", "b.co2", "c.co2"});
    // Overwrites b.co2 with a file that has none of a passport's data, so the run meets a bad file
    // in the middle and has to go on to c.co2.
    co2::test::writeProfileFile(path(QStringLiteral("b.co2")), QStringLiteral("[Other]\nX=1\n"));
    const Passport before = m_editor->passport();
    // Clicked in the order c, a, b, so that jobs printed in click order would differ from the
    // expected order of the grid.
    click(2);
    click(0, Qt::ControlModifier);
    click(1, Qt::ControlModifier);
    m_printDialog->chooseNext(2);

    popupItem("PrintSelected")->trigger();

    QStringList titles;
    for (const RecordingPrinter::Job& job : m_printer->jobs())
        titles.append(job.title);
    // Two copies of each readable passport make four jobs; b.co2 contributes none.
    QCOMPARE(titles, (QStringList{"a.co2  Копия:001", "a.co2  Копия:002", "c.co2  Копия:001",
                                  "c.co2  Копия:002"}));
    QCOMPARE(m_printDialog->timesAsked(), 1);
    const QList<ScriptedDialogs::Shown> shown = m_dialogs->takeShown();
    // The bad file gets an error box ending in its full path, and one information box follows it.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].kind, Kind::Error);
    QVERIFY(shown[0].text.endsWith(path(QStringLiteral("b.co2"))));
    QCOMPARE(shown[1].kind, Kind::Information);
    QCOMPARE(m_editor->passport(), before);
}

void TestSerchFileSelection::savesTheSelectionAsOnePdf()
{
    showWith({"a.co2", "b.co2", "c.co2"});
    // c.co2 is clicked before a.co2, yet A must be on the first page; b.co2 between them is not
    // selected and must add no page.
    click(2);
    click(0, Qt::ControlModifier);
    const QString pdf = m_dir->filePath(QStringLiteral("выбранные.pdf"));
    m_dialogs->chooseFile(pdf);

    popupItem("PdfSelected")->trigger();

    const QList<ScriptedDialogs::Shown> shown = m_dialogs->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, Kind::SaveFile);
    QCOMPARE(shown[0].request.folder, m_folder.path());
    QVERIFY(QFileInfo(pdf).size() > 0);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The checks of the dialog and of the file's size have already run by here, so a machine
    // without the tool skips just the reading of the pages.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is needed to read the pages back");
    QProcess reader;
    reader.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f');
    QCOMPARE(pages.size(), 3); // two pages and what follows the last
    // The owner's letter is looked for as a whole line, since a bare A or C could also occur
    // within other text of the page.
    QVERIFY(pages[0].contains(QStringLiteral("\nA\n")) &&
            !pages[0].contains(QStringLiteral("\nC\n")));
    QVERIFY(pages[1].contains(QStringLiteral("\nC\n")));
}

void TestSerchFileSelection::filterHidesRowsAndKeepsTheOrder()
{
    showWith({"уралмаш-1.co2", "мост.co2", "Уралмаш-2.co2", "завод.co2"});
    // The files were written in another order, so the expected list shows the sort at work: by
    // file name, with small and capital letters equal, which puts "уралмаш-1" before "Уралмаш-2".
    m_form->findChild<QRadioButton*>(QStringLiteral("RadioGroupItem3"))->click();
    const QStringList sorted = column(0);
    QCOMPARE(sorted, (QStringList{"завод.co2", "мост.co2", "уралмаш-1.co2", "Уралмаш-2.co2"}));

    co2::test::typeText(child<QLineEdit>("FilterEdit"), QStringLiteral("уралМАШ"));
    QCOMPARE(column(0), (QStringList{"уралмаш-1.co2", "Уралмаш-2.co2"}));
    co2::test::typeText(child<QLineEdit>("FilterEdit"), QStringLiteral("-2"));
    QCOMPARE(column(0), QStringList{"Уралмаш-2.co2"});
    child<QLineEdit>("FilterEdit")->clear();
    QCOMPARE(column(0), sorted);
    QCOMPARE(child<QLineEdit>("FilterEdit")->geometry().left(), 400);
    QVERIFY(child<QGroupBox>("RadioGroup")->geometry().right() < 400);
}

// Double click and delete take the passport of the row seen; the remembered passport stays
// remembered while the filter shows it, and gives way to the first row shown when it hides it.
void TestSerchFileSelection::filterActsOnTheRowShown()
{
    showWith({"a.co2", "b.co2", "c.co2", "d.co2"});
    QLineEdit* filter = child<QLineEdit>("FilterEdit");
    // Makes d.co2, the grid's row 3, the remembered passport. Under the filter "D" the same file
    // sits in row 0, so a row number kept from before would point at the wrong row.
    click(3);
    filter->setText(QStringLiteral("D"));
    QCOMPARE(column(0), QStringList{"d.co2"});
    QCOMPARE(popupItem("DelFile")->text(), QStringLiteral("Удалить файл d.co2 ?"));
    filter->setText(QStringLiteral("Щ"));
    QCOMPARE(column(0), QStringList{});
    QVERIFY(!popupItem("DelFile")->isEnabled());
    filter->setText(QStringLiteral("B"));
    QCOMPARE(popupItem("DelFile")->text(), QStringLiteral("Удалить файл b.co2 ?"));

    // Row 0 of the filtered grid is b.co2, but row 0 of the full list is a.co2; opening and
    // deleting must both go from the shown row to its file.
    doubleClick(0);
    QCOMPARE(m_opened, QStringList{path(QStringLiteral("b.co2"))});
    popupItem("DelFile")->trigger();
    // value(0) gives an empty entry when no box was shown, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(m_dialogs->takeShown().value(0).text, QStringLiteral("Файл b.co2 успешно уничтожен."));
    QVERIFY(!QFile::exists(path(QStringLiteral("b.co2"))));
    QVERIFY(column(0).isEmpty());
    filter->clear();
    QCOMPARE(column(0), (QStringList{"a.co2", "c.co2", "d.co2"}));
}

void TestSerchFileSelection::subfolders()
{
    // h.co2 lies in a folder whose name begins with a dot and must stay out of the list even with
    // subfolders on.
    showWith({"a.co2", "2024/b.co2", "2024/05/c.co2", ".history/h.co2"});
    QCOMPARE(column(0), QStringList{"a.co2"});
    child<QCheckBox>("SubfoldersCheckBox")->click();
    // The names carry their path relative to the folder and are ordered by it: "2024/0" comes
    // before "2024/b", and "2" before "a".
    QCOMPARE(column(0), (QStringList{"2024/05/c.co2", "2024/b.co2", "a.co2"}));
    QCOMPARE(column(3), (QStringList{"C", "B", "A"}));

    doubleClick(1);
    QCOMPARE(m_opened, QStringList{path(QStringLiteral("2024/b.co2"))});
    click(0);
    popupItem("DelFile")->trigger();
    QCOMPARE(m_dialogs->takeShown().value(0).text,
             QStringLiteral("Файл 2024/05/c.co2 успешно уничтожен."));
    QVERIFY(!QFile::exists(path(QStringLiteral("2024/05/c.co2"))));
    QCOMPARE(column(0), (QStringList{"2024/b.co2", "a.co2"}));
    m_printDialog->chooseNext(1);
    // With c.co2 deleted, row 0 is now 2024/b.co2. Its job title below has the file name alone,
    // without the subfolder that the grid shows.
    click(0);
    popupItem("PrintSelected")->trigger();
    QCOMPARE(selectedRows(), QList<int>{0});
    QCOMPARE(m_printer->jobs().size(), 1);
    QCOMPARE(m_printer->jobs().value(0).title, QStringLiteral("b.co2  Копия:001"));
    m_dialogs->takeShown();
}

void TestSerchFileSelection::exportsTheRowsShown()
{
    showWith({"a.co2", "b.co2", "ab.co2"});
    child<QLineEdit>("FilterEdit")->setText(QStringLiteral("a"));
    const QString csv = m_dir->filePath(QStringLiteral("список.csv"));
    m_dialogs->chooseFile(csv);

    popupItem("ExportList")->trigger();

    QCOMPARE(m_dialogs->takeShown().value(0).request.defaultSuffix, QStringLiteral("csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<QList<QStringList>> rows = co2::test::readCsv(file.readAll());
    if (!rows)
        QSKIP("python3 is needed to read the CSV back");
    // The heading line and the two rows the filter leaves; b.co2 is not exported.
    QCOMPARE(rows->size(), 3);
    QCOMPARE(rows->at(0).value(0), QStringLiteral("Имя файла"));
    QCOMPARE(rows->at(1), (QStringList{"a.co2", "1 мая 2000г.", "№ 1", "A", "7"}));
    QCOMPARE(rows->at(2).value(0), QStringLiteral("ab.co2"));
}

QTEST_MAIN(TestSerchFileSelection)
#include "tst_serchfileselection.moc"
