/*
 * Runs a window that lists the passports of one folder and lets the user sort, filter, open,
 * delete, print and export them. Entering a folder passes it to FileListBox, whose update()
 * signals changed(); that makes LoadGridFrom fill m_grid, which the view shows through m_filter.
 * Three row numbers are in play: SelectRow counts shown rows from 1, with 0 for the title row,
 * m_filter counts the same rows from 0, and gridRow() turns a filter row into a row of m_grid.
 * File names are read from m_grid, so each access by SelectRow subtracts 1 and goes through the
 * filter first.
 */
#include "search/serchfileform.h"

#include "passport/filereplace.h"
#include "passport/history.h"
#include "passport/settingsfile.h"
#include "search/folderlistbox.h"
#include "search/gridfilter.h"
#include "search/passportcsv.h"
#include "search/passportfolder.h"
#include "search/passportgrid.h"
#include "search/stringgridview.h"
#include "toolkit/dialogs.h"
#include "toolkit/errorreport.h"
#include "toolkit/windowframe.h"
#include "ui_serchfileform.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <algorithm>
#include <array>
#include <utility>

using namespace co2;

namespace {

// Widths and heights here are unscaled; setUpGrid multiplies them by the window's scale. The array
// takes its length from the grid's column count, so another column needs another width.
constexpr std::array<int, PassportGrid::ColumnCount> columnWidths{100, 141, 83, 191, 99};
constexpr int rowHeight = 20;
constexpr int folderItemHeight = 16;
constexpr QPoint designedPosition{241, 210};
// The id of the sort item for file name order. The other ids equal the grid column they sort on,
// which RadioGroupClick relies on.
constexpr int nameOrder = 0;

// The volumes the drive box offers: the mounted folders that can be entered.
QStringList volumeRoots()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = listingFolder(volume.rootPath());
        if (volume.isValid() && volume.isReady() && QFileInfo(root).isDir())
            roots.append(root);
    }
    // Two mounts can report the same root, and the box should offer it once.
    roots.removeDuplicates();
    roots.sort();
    return roots;
}

} // namespace

TSerchFileForm* SerchFileForm = nullptr;

TSerchFileForm::TSerchFileForm(qreal scale, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SerchFileForm>()),
      FileListBox(new PassportFolder(this)), m_grid(new PassportGrid(this)),
      m_filter(new GridFilter(m_grid, this)), RadioGroupItems(new QButtonGroup(this)),
      PopupMenu(new QMenu(this)), DelFile(new QAction(QStringLiteral("Удалить файл "), this)),
      PrintSelected(new QAction(QStringLiteral("Печать выбранных..."), this)),
      PdfSelected(new QAction(QStringLiteral("Сохранить выбранные в PDF..."), this)),
      ExportList(new QAction(QStringLiteral("Экспорт списка..."), this)), m_scale(scale)
{
    // The order matters: setupUi creates the controls that the later calls use, and scaleForm must
    // run before size() is stored. The handlers are connected at the end of FormCreate, so filling
    // the controls before that runs none of them.
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    scaleForm(this, scale);
    // The form gives the outer size; the frame is taken off when the window is first shown.
    m_outerSize = size();
    move(scaled(designedPosition.x(), scale), scaled(designedPosition.y(), scale));
    m_ui->DirectoryListBox->setItemHeight(scaled(folderItemHeight, scale));
    setUpGrid(scale);
    FormCreate();
    SerchFileForm = this;
}

TSerchFileForm::~TSerchFileForm()
{
    // A window created later may have taken over the pointer, and ending this one must not clear
    // it then.
    if (SerchFileForm == this)
        SerchFileForm = nullptr;
}

void TSerchFileForm::setPassportOpener(PassportOpener opener)
{
    m_openPassport = std::move(opener);
}

void TSerchFileForm::setPassportPrinting(PassportsAction print, PassportsAction savePdf)
{
    // Either action may be empty or replaced later, because PopupMenuPopup tests both each time
    // the menu opens.
    m_printPassports = std::move(print);
    m_savePassportsAsPdf = std::move(savePdf);
}

void TSerchFileForm::showEvent(QShowEvent* event)
{
    // The stored outer size is applied once. Later showings keep the size the user gave the
    // window.
    if (std::exchange(m_firstShowing, false))
        setOuterSize(this, m_outerSize, m_scale);
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Only a showing by the program re-reads the folder and resets the sort choice.
    if (!event->spontaneous())
        runGuarded([this] { FormShow(); });
}

// Esc does not close the window: it closes by its system menu or by opening a passport only.
void TSerchFileForm::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject the dialog on a plain Esc, so the key is accepted here and goes no
    // further. Esc with a modifier still reaches QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSerchFileForm::FormCreate()
{
    FileListBox->setObjectName(QStringLiteral("FileListBox"));
    // This only notes the folder. The first read comes with FormShow, so creating the window lists
    // no files.
    FileListBox->setFolder(m_ui->DirectoryListBox->folder());
    setUpSortChoice();
    setUpPopupMenu();
    fillDriveComboBox();
    connectHandlers();
}

void TSerchFileForm::setUpGrid(qreal scale)
{
    StringGridView* view = m_ui->FileStringGrid;
    // The model comes first, since the header has no columns to size and there is no cell to make
    // current without it.
    view->setModel(m_filter);
    for (int column = 0; column < PassportGrid::ColumnCount; ++column)
        view->setColumnWidth(column, scaled(columnWidths[column], scale));
    // The style's own minimum row height could be larger than the scaled 20 pixels, so it is
    // lowered before the height is set.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(scaled(rowHeight, scale));
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setFixedHeight(scaled(rowHeight, scale));
    // The grid opens with its first data row highlighted, though no row is remembered yet.
    view->setCurrentIndex(m_filter->index(0, 1));
}

void TSerchFileForm::setUpSortChoice()
{
    const std::array<QRadioButton*, 5> items{m_ui->RadioGroupItem0, m_ui->RadioGroupItem1,
                                             m_ui->RadioGroupItem2, m_ui->RadioGroupItem3,
                                             m_ui->RadioGroupItem4};
    // The position in the array becomes the button's id and so the sort column: RadioGroupItem3
    // gets id 3 and sorts on column 3. Reordering the array would change what the items sort on.
    for (int index = 0; index < int(items.size()); ++index) {
        QRadioButton* item = items[index];
        RadioGroupItems->addButton(item, index);
        // The sort box is one Tab stop, its chosen item; the arrow keys move within it.
        const auto takeTabStop = [item](bool checked) {
            item->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        // toggled reports changes only, so the state the item starts with is applied here by hand.
        takeTabStop(item->isChecked());
        connect(item, &QRadioButton::toggled, this, takeTabStop);
    }
}

void TSerchFileForm::setUpPopupMenu()
{
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    DelFile->setObjectName(QStringLiteral("DelFile"));
    PrintSelected->setObjectName(QStringLiteral("PrintSelected"));
    PdfSelected->setObjectName(QStringLiteral("PdfSelected"));
    ExportList->setObjectName(QStringLiteral("ExportList"));
    PopupMenu->addAction(DelFile);
    PopupMenu->addSeparator();
    PopupMenu->addActions({PrintSelected, PdfSelected});
    PopupMenu->addSeparator();
    PopupMenu->addAction(ExportList);
}

void TSerchFileForm::connectHandlers()
{
    connect(FileListBox, &PassportFolder::changed, this,
            guarded(this, &TSerchFileForm::FileListBoxChange));
    // A new choice toggles two buttons, the old one off and the new one on. Only the second is
    // acted on, so the grid is sorted or loaded once.
    connect(RadioGroupItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            runGuarded([this] { RadioGroupClick(); });
    });
    connect(m_ui->FileStringGrid, &StringGridView::cellSelected, this,
            [this](int column, int row) { FileStringGridSelectCell(column, row); });
    connect(m_ui->FileStringGrid, &StringGridView::gridDoubleClicked, this,
            guarded(this, &TSerchFileForm::FileStringGridDblClick));
    // A scroll area reports this position in the coordinates of its viewport, not of the whole
    // widget, hence the mapping through viewport().
    connect(m_ui->FileStringGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                PopupMenu->popup(m_ui->FileStringGrid->viewport()->mapToGlobal(at));
            });
    // The title row belongs to the grid, so the menu opens over it as well.
    QHeaderView* titles = m_ui->FileStringGrid->horizontalHeader();
    titles->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(titles, &QWidget::customContextMenuRequested, this, [this, titles](const QPoint& at) {
        PopupMenu->popup(titles->viewport()->mapToGlobal(at));
    });
    // aboutToShow comes before the menu is drawn, so the file name and the enabled items are up to
    // date at each opening.
    connect(PopupMenu, &QMenu::aboutToShow, this, guarded(this, &TSerchFileForm::PopupMenuPopup));
    connect(DelFile, &QAction::triggered, this, guarded(this, &TSerchFileForm::DelFileClick));
    connect(PrintSelected, &QAction::triggered, this,
            guarded(this, &TSerchFileForm::PrintSelectedClick));
    connect(PdfSelected, &QAction::triggered, this,
            guarded(this, &TSerchFileForm::PdfSelectedClick));
    connect(ExportList, &QAction::triggered, this, guarded(this, &TSerchFileForm::ExportListClick));
    connect(m_ui->FilterEdit, &QLineEdit::textChanged, this,
            guarded(this, &TSerchFileForm::FilterEditChange));
    connect(m_ui->SubfoldersCheckBox, &QCheckBox::toggled, this,
            guarded(this, &TSerchFileForm::SubfoldersCheckBoxClick));
    connect(m_ui->DirectoryListBox, &FolderListBox::folderEntered, this,
            guarded(this, &TSerchFileForm::DirectoryListBoxChange));
    // activated is sent for a choice by the user only. showDriveOfFolder can therefore set the
    // current item without starting a change of folder.
    connect(m_ui->DriveComboBox, &QComboBox::activated, this,
            guarded(this, &TSerchFileForm::DriveComboBoxChange));
}

// The grid is filled once: by the re-read of the stored folder at the end.
void TSerchFileForm::FormShow()
{
    m_ui->FileStringGrid->setFocus();
    fillDriveComboBox();
    // Loading puts the rows in name order, so the sort box has to say the same before the folder
    // is read again.
    const bool choiceReset = resetSortChoice();
    const QString stored = passportFolderToOpen();
    // When the stored folder cannot be entered, the rows stay, yet in the order now chosen.
    if (choiceReset && !FolderListBox::canEnter(stored))
        LoadGridFrom(*FileListBox);
    m_ui->DirectoryListBox->setFolder(stored);
    DirectoryListBoxChange();
}

// Chooses "по имени файла" without reloading; tells whether another item was chosen.
bool TSerchFileForm::resetSortChoice()
{
    if (RadioGroupItems->checkedId() == nameOrder)
        return false;
    // Blocking the group holds back idToggled, and with it RadioGroupClick and a needless load.
    // The buttons still send their own toggled, so the Tab stop moves to the new item.
    const QSignalBlocker blocker(RadioGroupItems);
    RadioGroupItems->button(nameOrder)->setChecked(true);
    return true;
}

void TSerchFileForm::FileListBoxChange()
{
    LoadGridFrom(*FileListBox);
}

void TSerchFileForm::LoadGridFrom(const PassportFolder& ListBox)
{
    // The rows come in the order of the names, which is name order. An empty list still leaves one
    // row of empty texts in the grid, so code that takes a name from a row must expect an empty
    // one.
    m_grid->setRows(loadRows(ListBox.folder(), ListBox.names()));
    // Under a filter, new texts can change which rows are shown, so SelectRow may point past the
    // end or at nothing highlighted.
    if (m_filter->isFiltering())
        showRememberedRow();
}

void TSerchFileForm::RadioGroupClick()
{
    // Id 0 loads the files again, as the names held by FileListBox are already in name order; the
    // folder itself is not listed again. Id 1 sorts by date and ids 2 to 4 sort as text on the
    // column of that number. With no item checked the id is -1 and the rows stay as they are.
    const int index = RadioGroupItems->checkedId();
    if (index == nameOrder)
        LoadGridFrom(*FileListBox);
    else if (index == PassportGrid::DateColumn)
        m_grid->sortOnDate();
    else if (index > PassportGrid::DateColumn)
        m_grid->sortOnColumn(index);
    if (m_filter->isFiltering())
        showRememberedRow();
}

void TSerchFileForm::FileStringGridSelectCell([[maybe_unused]] int Col, int Row)
{
    SelectRow = Row;
}

void TSerchFileForm::FileStringGridDblClick()
{
    // The name is empty for the title row and for the blank row of a folder without passports, so
    // one test covers both. With subfolders listed it is a relative path, which joinPath
    // completes.
    const QString name = rememberedName();
    if (name.isEmpty())
        return;
    const QString path = joinPath(FileListBox->folder(), name);
    // The file may have gone since the folder was read, so it is looked up again before the editor
    // gets the path.
    if (QFileInfo(path).isFile())
        m_openPassport(path);
    else
        dialogs().error(QStringLiteral("Файл ") + path + QStringLiteral(" не существует."));
    if (m_ui->CloseCheckBox->isChecked())
        close();
}

void TSerchFileForm::PopupMenuPopup()
{
    const QString name = rememberedName();
    QString shown = name;
    // A single & in a menu text marks a shortcut letter and is not shown, so "a&b.co2" is passed
    // as "a&&b.co2". The change is made on a copy.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    DelFile->setText(QStringLiteral("Удалить файл ") + shown + QStringLiteral(" ?"));
    DelFile->setEnabled(!name.isEmpty());
    const bool selected = !selectedPaths().isEmpty();
    PrintSelected->setEnabled(selected && m_printPassports);
    PdfSelected->setEnabled(selected && m_savePassportsAsPdf);
}

void TSerchFileForm::DelFileClick()
{
    const QString name = rememberedName();
    if (name.isEmpty())
        return;
    const QString path = joinPath(FileListBox->folder(), name);
    // remove() is tried only when the path still names a regular file; a missing file and a failed
    // removal end in the same message.
    if (QFileInfo(path).isFile() && PassportHistory(path).remove())
        dialogs().information(QStringLiteral("Файл ") + name +
                              QStringLiteral(" успешно уничтожен."));
    else
        dialogs().error(QStringLiteral("Файл ") + name +
                        QStringLiteral(" не существует или не стирается."));
    // The folder is read again after a failure too, so a file that has already gone leaves the
    // grid.
    FileListBox->update();
}

void TSerchFileForm::PrintSelectedClick()
{
    m_printPassports(selectedPaths());
}

void TSerchFileForm::PdfSelectedClick()
{
    m_savePassportsAsPdf(selectedPaths());
}

void TSerchFileForm::ExportListClick()
{
    const std::optional<QString> path = dialogs().saveFileName(
        {QStringLiteral("Экспорт списка"), FileListBox->folder(), QStringLiteral("список.csv"),
         QStringLiteral("CSV (*.csv)"), QStringLiteral("csv")});
    // No path means the user cancelled, and nothing is written. The export takes the rows the
    // filter leaves, in their shown order.
    if (path)
        replaceFile(*path, csvText(m_filter->shownRows()).toUtf8());
}

// The remembered passport stays remembered while the filter shows it, at its new row.
void TSerchFileForm::FilterEditChange()
{
    // The row is kept as a grid row, because setText renumbers the shown rows but not those of
    // m_grid. If SelectRow is 5, filter row 4 might be grid row 7; should the new text show grid
    // row 7 as filter row 2, SelectRow becomes 3. A hidden row maps to an invalid index, whose row
    // -1 gives 0, and showRememberedRow then picks the first row shown.
    const int remembered = SelectRow > 0 ? m_filter->gridRow(SelectRow - 1) : -1;
    m_filter->setText(m_ui->FilterEdit->text());
    SelectRow =
        remembered < 0 ? 0 : m_filter->mapFromSource(m_grid->index(remembered, 0)).row() + 1;
    showRememberedRow();
}

void TSerchFileForm::SubfoldersCheckBoxClick()
{
    // Setting the flag lists nothing by itself; update() applies it and, through changed(),
    // refills the grid.
    FileListBox->setWithSubfolders(m_ui->SubfoldersCheckBox->isChecked());
    FileListBox->update();
}

// The folder list hands its folder to the file list, which reads it.
void TSerchFileForm::DirectoryListBoxChange()
{
    // The folder must be set before update(), which reads whatever folder is held at that moment
    // and then has the grid loaded.
    FileListBox->setFolder(m_ui->DirectoryListBox->folder());
    showDriveOfFolder();
    FileListBox->update();
}

void TSerchFileForm::DriveComboBoxChange()
{
    // The choice is read first, since showDriveOfFolder changes the current text of the box.
    const QString root = m_ui->DriveComboBox->currentText();
    // Should the volume refuse, the box shows the folder list's volume again.
    showDriveOfFolder();
    m_ui->DirectoryListBox->setFolder(root);
    DirectoryListBoxChange();
}

void TSerchFileForm::fillDriveComboBox()
{
    // The list is built anew at each showing, as volumes can come and go while the window is
    // hidden.
    m_ui->DriveComboBox->clear();
    m_ui->DriveComboBox->addItems(volumeRoots());
    showDriveOfFolder();
}

void TSerchFileForm::showDriveOfFolder()
{
    const QString root = m_ui->DirectoryListBox->volume();
    // The folder's volume may not be among the offered ones. It is added then, because findText
    // would return -1 and leave the box with no current item.
    if (m_ui->DriveComboBox->findText(root) < 0)
        m_ui->DriveComboBox->addItem(root);
    m_ui->DriveComboBox->setCurrentIndex(m_ui->DriveComboBox->findText(root));
}

// The file name of the remembered row; empty while it is the title row.
QString TSerchFileForm::rememberedName() const
{
    // With SelectRow 1 the name comes from filter row 0, whatever grid row that stands for.
    return SelectRow > 0 ? m_grid->text(m_filter->gridRow(SelectRow - 1), 0) : QString();
}

// The full paths of the selected rows' passports, from the top of the grid.
QStringList TSerchFileForm::selectedPaths() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_ui->FileStringGrid->selectionModel()->selectedRows())
        rows.append(index.row());
    // selectedRows() promises no order, so rows picked as 7, 2, 4 are put back to 2, 4, 7 before
    // their paths are collected.
    std::sort(rows.begin(), rows.end());
    QStringList paths;
    for (int row : std::as_const(rows)) {
        const QString& name = m_grid->text(m_filter->gridRow(row), 0);
        // The blank row of an empty folder can be selected but has no file. Leaving it out keeps
        // the list empty, which disables the print and PDF items.
        if (!name.isEmpty())
            paths.append(joinPath(FileListBox->folder(), name));
    }
    return paths;
}

// After the filter showed other rows, the remembered row is highlighted again. When the filter
// hid it, the first row shown is highlighted and remembered, so that the pop-up menu and the
// double click always name a row the user sees; with no row shown nothing is remembered.
void TSerchFileForm::showRememberedRow()
{
    // A remembered row 5 with three rows shown becomes 1, and with none shown 0. The upper limit
    // is included because SelectRow counts from 1.
    if (SelectRow <= 0 || SelectRow > m_filter->rowCount())
        SelectRow = m_filter->rowCount() > 0 ? 1 : 0;
    if (SelectRow > 0)
        m_ui->FileStringGrid->setCurrentIndex(m_filter->index(SelectRow - 1, 1));
}
