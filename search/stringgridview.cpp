/*
 * Builds a row-selecting grid out of QTableView. The mouse and key handlers raise m_userMoves
 * around the base class's handling, which moves the current cell and so reaches currentChanged.
 * That method reads the flag to tell the user's moves from the view's own, then reports the cell
 * through cellSelected. A click that leaves the current cell where it is never gets there, so
 * mousePressEvent reports it itself.
 */
#include "search/stringgridview.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace co2 {

namespace {

constexpr int fixedColumn = 0;

// Cells of the fixed column: the fixed colour, never highlighted.
class FixedCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell(option);
        // The states are cleared on a copy, since option is const; the base class then paints the
        // text over the fill without a highlight.
        cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        painter->fillRect(cell.rect, cell.palette.button());
        QStyledItemDelegate::paint(painter, cell, index);
    }
};

} // namespace

StringGridView::StringGridView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
    // Tab goes on to the next control instead of moving the selected row.
    setTabKeyNavigation(false);
    // The view does not take ownership of a column delegate; the parent given here deletes it.
    setItemDelegateForColumn(fixedColumn, new FixedCellDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The header is a widget of its own, so its double clicks never reach mouseDoubleClickEvent.
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &StringGridView::gridDoubleClicked);
}

void StringGridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !at.isValid() || at.column() == fixedColumn) {
        event->accept();
        return;
    }
    // A click on the selected cell moves nothing, yet it selects that cell again.
    const bool again = at == currentIndex();
    {
        // The flag falls back before the signal below, so a slot that moves the current cell
        // counts as a move by the program.
        const QScopedValueRollback byUser(m_userMoves, true);
        QTableView::mousePressEvent(event);
    }
    if (again)
        Q_EMIT cellSelected(at.column(), at.row() + 1);
}

void StringGridView::mouseMoveEvent(QMouseEvent* event)
{
    const QScopedValueRollback byUser(m_userMoves, true);
    QTableView::mouseMoveEvent(event);
}

void StringGridView::keyPressEvent(QKeyEvent* event)
{
    const QScopedValueRollback byUser(m_userMoves, true);
    QTableView::keyPressEvent(event);
}

void StringGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        Q_EMIT gridDoubleClicked();
}

// The highlighted row follows the current cell when the view moves it by itself, as when removed
// rows took the selected one.
void StringGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // During a Ctrl+click the new row is not selected yet; without the flag, ClearAndSelect would
    // drop the other selected rows.
    if (!m_userMoves && !selectionModel()->isRowSelected(current.row(), QModelIndex()))
        selectionModel()->select(current,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Q_EMIT cellSelected(current.column(), current.row() + 1);
}

QModelIndex StringGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex to = QTableView::moveCursor(cursorAction, modifiers);
    // Home or Left could end in the fixed column; the cursor then stops at column 1, if the model
    // has one.
    if (to.isValid() && to.column() == fixedColumn && model()->columnCount() > fixedColumn + 1)
        return model()->index(to.row(), fixedColumn + 1);
    return to;
}

} // namespace co2
