/*
 * Stands between the grid and a view and translates row numbers. While m_key is empty, rows map
 * one to one and the grid's signals are passed on; otherwise m_shown lists the grid rows whose key
 * contains m_key, and a change of key or grid resets the model around a new search. Row keys are
 * built when a search first needs them and dropped when the grid reports a change, so typing
 * further text does not capitalise the cells anew.
 */
#include "search/gridfilter.h"

#include "search/sortkeys.h"

#include <algorithm>

namespace co2 {

namespace {

// Between the cells of a row key, so that no text matches across two cells.
constexpr char cellSeparator = '\0';

QByteArray rowKey(const PassportRow& row)
{
    QByteArray key;
    for (const QString& cell : row) {
        key += capitalsWin1251(cell);
        key += cellSeparator;
    }
    return key;
}

} // namespace

GridFilter::GridFilter(PassportGrid* grid, QObject* parent)
    : QAbstractProxyModel(parent), m_grid(grid)
{
    QAbstractProxyModel::setSourceModel(grid);
    connectGrid();
}

// The begin call must come before the grid's rows change and the end call after, so each pair of
// slots relies on isFiltering() giving the same answer in both; setText must not run between them.
void GridFilter::connectGrid()
{
    connect(m_grid, &QAbstractItemModel::dataChanged, this, &GridFilter::gridChanged);
    connect(m_grid, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                if (!isFiltering())
                    beginInsertRows(QModelIndex(), first, last);
            });
    connect(m_grid, &QAbstractItemModel::rowsInserted, this, [this] {
        m_rowKeys.clear();
        if (isFiltering())
            refilter();
        else
            endInsertRows();
    });
    connect(m_grid, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                if (!isFiltering())
                    beginRemoveRows(QModelIndex(), first, last);
            });
    connect(m_grid, &QAbstractItemModel::rowsRemoved, this, [this] {
        m_rowKeys.clear();
        if (isFiltering())
            refilter();
        else
            endRemoveRows();
    });
}

void GridFilter::gridChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    m_rowKeys.clear();
    if (isFiltering())
        refilter();
    else
        Q_EMIT dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight));
}

void GridFilter::setText(const QString& text)
{
    const QByteArray key = capitalsWin1251(text);
    if (key == m_key)
        return;
    // Assigning m_key can switch isFiltering(), and with it rowCount and both mappings, so it has
    // to happen inside the reset.
    beginResetModel();
    m_key = key;
    findShownRows();
    endResetModel();
}

void GridFilter::refilter()
{
    beginResetModel();
    findShownRows();
    endResetModel();
}

void GridFilter::findShownRows()
{
    m_shown.clear();
    if (!isFiltering())
        return;
    const std::vector<QByteArray>& keys = rowKeys();
    // Rows are added in ascending order, which the binary search in mapFromSource needs. With grid
    // rows 0, 2 and 5 matching, shown row 1 is grid row 2, grid row 5 is shown row 2, and grid row
    // 3 has no index here.
    for (int row = 0; row < int(keys.size()); ++row) {
        if (keys[row].contains(m_key))
            m_shown.push_back(row);
    }
}

const std::vector<QByteArray>& GridFilter::rowKeys()
{
    // Empty means not built since the last change; for a grid without rows the repeated building
    // costs next to nothing.
    if (m_rowKeys.empty()) {
        m_rowKeys.reserve(m_grid->rows().size());
        for (const PassportRow& row : m_grid->rows())
            m_rowKeys.push_back(rowKey(row));
    }
    return m_rowKeys;
}

int GridFilter::gridRow(int row) const
{
    return isFiltering() ? m_shown.at(row) : row;
}

QList<PassportRow> GridFilter::shownRows() const
{
    if (!isFiltering())
        return m_grid->rows();
    QList<PassportRow> rows;
    rows.reserve(qsizetype(m_shown.size()));
    for (int row : m_shown)
        rows.append(m_grid->rows().at(row));
    return rows;
}

QModelIndex GridFilter::mapToSource(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    return m_grid->index(gridRow(index.row()), index.column());
}

QModelIndex GridFilter::mapFromSource(const QModelIndex& gridIndex) const
{
    if (!gridIndex.isValid())
        return {};
    if (!isFiltering())
        return index(gridIndex.row(), gridIndex.column());
    const auto at = std::lower_bound(m_shown.begin(), m_shown.end(), gridIndex.row());
    if (at == m_shown.end() || *at != gridIndex.row())
        return {};
    return index(int(at - m_shown.begin()), gridIndex.column());
}

QModelIndex GridFilter::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    // The indexes carry no pointer, for the table is flat and parent() has nothing to look up.
    return createIndex(row, column);
}

QModelIndex GridFilter::parent(const QModelIndex&) const
{
    return {};
}

int GridFilter::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return isFiltering() ? int(m_shown.size()) : m_grid->rowCount();
}

int GridFilter::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : PassportGrid::ColumnCount;
}

QVariant GridFilter::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_grid->headerData(section, orientation, role);
}

} // namespace co2
