#pragma once

#include <QString>
#include <QTreeView>

class QKeyEvent;
class QStandardItemModel;

namespace co2 {

class ItemHeightDelegate;

// The folder list of one volume: the volume's root and the folders down to the current one,
// each under its parent, and the current folder's sub-folders under it. A double click or Enter
// on another folder enters it and signals folderEntered().
class FolderListBox : public QTreeView
{
    Q_OBJECT

public:
    explicit FolderListBox(QWidget* parent = nullptr);

    // Absolute, in native separators, without a closing separator except for a root.
    const QString& folder() const { return m_folder; }
    // The root of the volume that holds the folder.
    QString volume() const;
    // The height of each folder's line, 16 pixels unless set.
    void setItemHeight(int height);
    // Whether setFolder(text) would succeed.
    static bool canEnter(const QString& text);
    // Shows the folder the text names. An empty text or the folder already shown changes
    // nothing; a folder that does not exist or cannot be listed throws the I/O error, and the
    // list stays as it was.
    void setFolder(const QString& text);

Q_SIGNALS:
    void folderEntered();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enterCurrent();
    void rebuild();

    QStandardItemModel* m_model;
    ItemHeightDelegate* m_delegate;
    QString m_folder;
};

} // namespace co2
