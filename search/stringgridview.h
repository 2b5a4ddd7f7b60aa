#pragma once

#include <QTableView>

class QKeyEvent;
class QMouseEvent;

namespace co2 {

// A table view that behaves like a string grid with a fixed title row and a fixed first
// column: whole rows are selected, never edited; several rows as users expect (Ctrl+click,
// Shift+click, Ctrl+A), the title row never; the first column is drawn in the fixed colour
// and a click there moves nothing; the right button moves nothing either; Tab leaves the grid
// for the next control. Grid rows count the title row: data row r of the model is grid row
// r + 1.
class StringGridView : public QTableView
{
    Q_OBJECT

public:
    explicit StringGridView(QWidget* parent = nullptr);

Q_SIGNALS:
    // The cell being selected, in grid rows: by a left click on a data cell (the selected one
    // too), by the keyboard, or by the view itself when removed rows took the selected one.
    void cellSelected(int column, int row);
    // A double click of the left button anywhere in the grid, the title row included.
    void gridDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    // While the user's click, drag or key moves the current cell, the selection follows the
    // view's own rules for it.
    bool m_userMoves = false;
};

} // namespace co2
