#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QButtonGroup;
class QMenu;
class QAction;
class QShowEvent;

namespace Ui {
class TSerchFileForm;
}

namespace co2 {
class PassportFolder;
class PassportGrid;

// Opens the passport file at a full path in the editor: the editor's caption becomes the path
// and the editor loads the passport from it.
using PassportOpener = std::function<void(const QString& path)>;
} // namespace co2

// The search window: the passport files of one folder in a grid with four header fields each,
// sorted on one of five keys; a double click opens a passport in the editor, the pop-up menu
// deletes a passport file. Created once and hidden when closed, so it keeps its state.
class TSerchFileForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSerchFileForm(QWidget* parent = nullptr);
    ~TSerchFileForm() override;

    void setPassportOpener(co2::PassportOpener opener);

protected:
    void showEvent(QShowEvent* event) override;

private:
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

    void setUpGrid();
    void setUpSortChoice();
    void setUpPopupMenu();
    void connectHandlers();
    bool resetSortChoice();
    void fillDriveComboBox();
    void showDriveOfFolder();
    QString rememberedName() const;

    std::unique_ptr<Ui::TSerchFileForm> ui;
    co2::PassportFolder* FileListBox;
    co2::PassportGrid* grid;
    QButtonGroup* RadioGroupItems;
    QMenu* PopupMenu;
    QAction* DelFile;
    co2::PassportOpener openPassport;
    // The grid row selected last; 0, the title row, until the user selects a row.
    qint32 SelectRow = 0;
};
