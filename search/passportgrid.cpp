#include "search/passportgrid.h"

#include "search/sortkeys.h"
#include "search/sortorder.h"
#include "toolkit/error.h"

#include <utility>

namespace co2 {

PassportGrid::PassportGrid(QObject* parent) : QAbstractTableModel(parent), m_rows(1) {}

QString PassportGrid::title(int column)
{
    switch (column) {
    case 0:
        return QStringLiteral("Имя файла");
    case 1:
        return QStringLiteral("Дата");
    case 2:
        return QStringLiteral("№ паспорта");
    case 3:
        return QStringLiteral("Наимен. организации");
    case 4:
        return QStringLiteral("№ СО-2");
    default:
        throw rangeCheckError();
    }
}

// Rows grow or shrink at the end, so the rows that stay keep their indices; the rows already
// there show their old texts until the insertion or removal is over, then take the new ones.
void PassportGrid::setRows(QList<PassportRow> rows)
{
    if (rows.isEmpty())
        rows.resize(1);
    const int old = rowCount();
    const int wanted = static_cast<int>(rows.size());
    if (wanted > old) {
        // The new list takes the old leading rows for the insertion, instead of the old list
        // growing: that would hold a second list of the new size.
        beginInsertRows(QModelIndex(), old, wanted - 1);
        for (int i = 0; i < old; ++i)
            std::swap(rows[i], m_rows[i]);
        std::swap(rows, m_rows);
        endInsertRows();
        for (int i = 0; i < old; ++i)
            m_rows[i] = std::move(rows[i]);
    } else {
        if (wanted < old) {
            beginRemoveRows(QModelIndex(), wanted, old - 1);
            m_rows.resize(wanted);
            endRemoveRows();
        }
        m_rows = std::move(rows);
    }
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

const QString& PassportGrid::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount)
        throw rangeCheckError();
    return m_rows[row][column];
}

void PassportGrid::sortOnDate()
{
    std::vector<long double> keys;
    keys.reserve(m_rows.size());
    for (const PassportRow& row : m_rows)
        keys.push_back(DateFunctional(row[DateColumn]));
    reorder(selectionSortOrder(keys));
}

void PassportGrid::sortOnColumn(int k)
{
    if (k < 0 || k >= ColumnCount)
        throw rangeCheckError();
    std::vector<QByteArray> keys;
    keys.reserve(m_rows.size());
    for (const PassportRow& row : m_rows)
        keys.push_back(Functional(row[k]));
    reorder(selectionSortOrder(keys));
}

// Whole rows move, the file name with them; the indices of the rows stay. In place, cycle by
// cycle: each row moves once, and no second list of rows is held.
void PassportGrid::reorder(const std::vector<int>& order)
{
    std::vector<bool> placed(order.size());
    for (qsizetype start = 0; start < m_rows.size(); ++start) {
        if (placed[start])
            continue;
        PassportRow first = std::move(m_rows[start]);
        qsizetype to = start;
        for (qsizetype from = order[to]; from != start; from = order[to]) {
            m_rows[to] = std::move(m_rows[from]);
            placed[to] = true;
            to = from;
        }
        m_rows[to] = std::move(first);
        placed[to] = true;
    }
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int PassportGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PassportGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PassportGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return m_rows[index.row()][index.column()];
}

QVariant PassportGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= ColumnCount)
        return {};
    return title(section);
}

// Cells are shown and selected, never edited.
Qt::ItemFlags PassportGrid::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace co2
