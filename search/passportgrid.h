#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <array>
#include <vector>

namespace co2 {

// The texts of one grid row: file name, date, passport number, owner organisation, block number.
using PassportRow = std::array<QString, 5>;

// The search window's grid of passports, one data row per passport file, under a header row of
// the five column titles. Like a string grid it keeps its row indices: reloading and sorting
// rewrite the cells in place, so a view's selected row index stays where it was.
class PassportGrid : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 5;
    static constexpr int DateColumn = 1;

    explicit PassportGrid(QObject* parent = nullptr);

    // The title of column 0 to 4: "Имя файла", "Дата", "№ паспорта", "Наимен. организации",
    // "№ СО-2".
    static QString title(int column);

    // Replaces the data rows; no rows give one empty row, as a folder without passports shows.
    void setRows(QList<PassportRow> rows);
    const QList<PassportRow>& rows() const { return m_rows; }
    // The text of a data row's cell; throws the range check error outside the grid.
    const QString& text(int row, int column) const;

    // Newest date first; rows without a date last.
    void sortOnDate();
    // Column k (2, 3 or 4; any column 0 to 4 sorts as text) in ascending order of its capitalised
    // text. Throws the range check error for another k.
    void sortOnColumn(int k);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void reorder(const std::vector<int>& order);

    QList<PassportRow> m_rows;
};

} // namespace co2
