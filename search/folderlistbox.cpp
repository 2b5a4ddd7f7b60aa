/*
 * Shows the path from a volume's root down to the current folder as a fully opened tree and lets
 * the user move along it. The rows follow from m_folder: setFolder checks a new folder, stores it
 * and calls rebuild, which makes all rows afresh. A double click and Enter both end in
 * enterCurrent, which takes the path stored on the current row, goes through setFolder and only
 * then signals.
 */
#include "search/folderlistbox.h"

#include "search/passportfolder.h"
#include "toolkit/error.h"
#include "toolkit/errorreport.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QStorageInfo>
#include <QStyledItemDelegate>
#include <optional>

namespace co2 {

namespace {

constexpr int pathRole = Qt::UserRole + 1;
constexpr int indentStep = 10;

// The codes the system gives for a folder that is missing and for one that may not be listed.
constexpr int pathNotFound = 3;
constexpr int accessDenied = 5;

// A plain file counts as a missing folder. Both read and execute permission are asked for, the one
// to list the names, the other to reach the entries.
std::optional<int> entryErrorCode(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return pathNotFound;
    if (!info.isReadable() || !info.isExecutable())
        return accessDenied;
    return std::nullopt;
}

QString volumeRoot(const QString& folder)
{
    const QStorageInfo volume(folder);
    return volume.isValid() ? listingFolder(volume.rootPath()) : QDir::rootPath();
}

// The folder and its parents up to the root of its volume, the root first.
QStringList foldersFromRoot(const QString& folder)
{
    const QString root = volumeRoot(folder);
    QStringList chain{folder};
    // Stops at the file system's root too, so it ends even when no parent equals the volume's
    // root. For /mnt/disk/a on a volume rooted at /mnt/disk the chain is /mnt/disk, /mnt/disk/a.
    while (chain.front() != root && !QDir(chain.front()).isRoot())
        chain.prepend(listingFolder(QFileInfo(chain.front()).absolutePath()));
    return chain;
}

QStandardItem* folderItem(const QString& path, const QString& text, const QIcon& icon)
{
    auto* item = new QStandardItem(icon, text);
    // The shown text may be just the folder's own name, so enterCurrent reads the whole path from
    // this role.
    item->setData(path, pathRole);
    item->setEditable(false);
    return item;
}

} // namespace

class ItemHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setHeight(int height) { m_height = height; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height = 16;
};

FolderListBox::FolderListBox(QWidget* parent)
    : QTreeView(parent), m_model(new QStandardItemModel(this)),
      m_delegate(new ItemHeightDelegate(this)), m_folder(listingFolder(QDir::currentPath()))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setIndentation(indentStep);
    setEditTriggers(NoEditTriggers);
    connect(this, &QTreeView::doubleClicked, this, guarded(this, &FolderListBox::enterCurrent));
    rebuild();
}

void FolderListBox::setItemHeight(int height)
{
    m_delegate->setHeight(height);
    // Uniform rows keep the height they first had: build the rows anew.
    rebuild();
}

QString FolderListBox::volume() const
{
    return volumeRoot(m_folder);
}

bool FolderListBox::canEnter(const QString& text)
{
    return text.isEmpty() || !entryErrorCode(listingFolder(text));
}

void FolderListBox::setFolder(const QString& text)
{
    if (text.isEmpty())
        return;
    const QString folder = listingFolder(text);
    if (folder == m_folder)
        return;
    if (const std::optional<int> code = entryErrorCode(folder))
        throw Error(QStringLiteral("I/O error %1").arg(*code));
    m_folder = folder;
    rebuild();
}

void FolderListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QTreeView::keyPressEvent(event);
        return;
    }
    runGuarded([this] { enterCurrent(); });
}

void FolderListBox::enterCurrent()
{
    const QString path = currentIndex().data(pathRole).toString();
    if (path.isEmpty() || path == m_folder)
        return;
    setFolder(path);
    // Reached only when setFolder has not thrown; a direct call of setFolder gives no signal.
    Q_EMIT folderEntered();
}

void FolderListBox::rebuild()
{
    m_model->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    QStandardItem* parent = m_model->invisibleRootItem();
    for (const QString& path : foldersFromRoot(m_folder)) {
        // The file name of a root is empty, so its path is shown instead.
        const QString name = QFileInfo(path).fileName();
        auto* item = folderItem(path, name.isEmpty() ? path : name, open);
        parent->appendRow(item);
        // After the loop, parent is the current folder's item, to which the sub-folders are added
        // and which becomes the current row.
        parent = item;
    }
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QDir folder(m_folder);
    const QStringList subfolders =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders)
        parent->appendRow(folderItem(listingFolder(folder.filePath(name)), name, closed));
    // New rows start closed, and setItemsExpandable(false) keeps the user from opening them.
    expandAll();
    setCurrentIndex(parent->index());
    scrollTo(currentIndex());
}

} // namespace co2
