#pragma once

#include "search/passportgrid.h"

#include <QAbstractProxyModel>
#include <QByteArray>
#include <QList>
#include <vector>

namespace co2 {

// The search grid as the user sees it through the filter text: the data rows of which some cell
// holds the text, letter case ignored as the text sort capitalises, in the grid's own order.
// Filtering never sorts: clearing the text shows the grid's order again. Without a text every
// row shows and the grid's changes pass through in place, so a view's selected row stays where
// it was; with a text, a change of the grid filters it again from scratch.
class GridFilter : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit GridFilter(PassportGrid* grid, QObject* parent = nullptr);

    void setText(const QString& text);
    bool isFiltering() const { return !m_key.isEmpty(); }
    // The grid row shown as data row `row`.
    int gridRow(int row) const;
    // The data rows shown, in the order shown.
    QList<PassportRow> shownRows() const;

    QModelIndex mapToSource(const QModelIndex& index) const override;
    QModelIndex mapFromSource(const QModelIndex& gridIndex) const override;
    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The grid's titles, also while no row is shown.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void connectGrid();
    void gridChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void refilter();
    void findShownRows();
    const std::vector<QByteArray>& rowKeys();

    PassportGrid* m_grid;
    QByteArray m_key;
    std::vector<int> m_shown;
    // Per grid row, the capitalised texts of its cells; empty until a filter needs them after
    // the grid last changed.
    std::vector<QByteArray> m_rowKeys;
};

} // namespace co2
