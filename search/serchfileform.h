#pragma once

#include "toolkit/formscaler.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QKeyEvent;
class QMenu;
class QShowEvent;

namespace Ui {
class SerchFileForm;
}

namespace co2 {
class GridFilter;
class PassportFolder;
class PassportGrid;

// Opens the passport file at a full path in the editor: the editor's caption becomes the path,
// then the editor loads the passport from it.
using PassportOpener = std::function<void(const QString& path)>;
// Does something with several passport files, given by full paths in the grid's order.
using PassportsAction = std::function<void(const QStringList& paths)>;
} // namespace co2

// The search window: the passport files of one folder, or of it and its subfolders, in a grid
// with four header fields each, sorted on one of five keys and narrowed by a filter text; a
// double click opens a passport in the editor, the pop-up menu deletes a passport file, prints
// the selected ones or saves them as one PDF, and exports the rows shown as CSV. Created once at
// start-up and shown modally from the editor; closing it only hides it, so it keeps its folder,
// grid, sort choice and remembered row.
class TSerchFileForm : public QDialog
{
    Q_OBJECT

public:
    // The window at the designed size times scale (co2::screenFactor() on a real screen).
    explicit TSerchFileForm(qreal scale = co2::screenFactor(), QWidget* parent = nullptr);
    ~TSerchFileForm() override;

    // The controls by their names (include "ui_serchfileform.h" to reach them).
    Ui::SerchFileForm& ui() { return *m_ui; }

    // How a double click hands a passport to the editor; set before the window is first shown.
    void setPassportOpener(co2::PassportOpener opener);
    // How the pop-up menu prints the selected passports and saves them as one PDF; its items
    // stay disabled until they are set.
    void setPassportPrinting(co2::PassportsAction print, co2::PassportsAction savePdf);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setUpGrid(qreal scale);
    void setUpSortChoice();
    void setUpPopupMenu();
    void connectHandlers();
    bool resetSortChoice();
    void fillDriveComboBox();
    void showDriveOfFolder();
    QString rememberedName() const;
    QStringList selectedPaths() const;
    void showRememberedRow();

    void FormCreate();
    void FormShow();
    void FileListBoxChange();
    void LoadGridFrom(const co2::PassportFolder& ListBox);
    void RadioGroupClick();
    void FileStringGridSelectCell(int Col, int Row);
    void FileStringGridDblClick();
    void PopupMenuPopup();
    void DelFileClick();
    void DirectoryListBoxChange();
    void DriveComboBoxChange();
    void FilterEditChange();
    void SubfoldersCheckBoxClick();
    void PrintSelectedClick();
    void PdfSelectedClick();
    void ExportListClick();

    std::unique_ptr<Ui::SerchFileForm> m_ui;
    // The file list: never shown, the source of the grid's file names.
    co2::PassportFolder* FileListBox;
    co2::PassportGrid* m_grid;
    // The grid as shown: the rows the filter text leaves.
    co2::GridFilter* m_filter;
    QButtonGroup* RadioGroupItems;
    QMenu* PopupMenu;
    QAction* DelFile;
    QAction* PrintSelected;
    QAction* PdfSelected;
    QAction* ExportList;
    co2::PassportOpener m_openPassport;
    co2::PassportsAction m_printPassports;
    co2::PassportsAction m_savePassportsAsPdf;
    qreal m_scale;
    QSize m_outerSize;
    bool m_firstShowing = true;
    // The row shown that was selected last; 0, the title row, until the user selects a row.
    qint32 SelectRow = 0;
};

// The one window of its kind, from its creation to its end.
extern TSerchFileForm* SerchFileForm;
