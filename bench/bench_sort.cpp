// Times the grid's sorts by date and by each text column over generated passport rows, in
// process: minimum and median of several runs.
#include "benchsupport.h"
#include "search/passportgrid.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace co2;
using namespace co2::bench;

namespace {

const QStringList ownerForms = {QStringLiteral("ОАО"), QStringLiteral("ЗАО"), QStringLiteral("ООО"),
                                QStringLiteral("ФГУП"), QStringLiteral("АО")};

const QStringList ownerNames = {
    QStringLiteral("\"Уралмаш\""),          QStringLiteral("\"Северсталь\""),
    QStringLiteral("\"Ижорские заводы\""),  QStringLiteral("\"Азовмаш\""),
    QStringLiteral("\"Трубный завод\""),    QStringLiteral("\"Мостострой-6\""),
    QStringLiteral("\"Газпром трансгаз\""), QStringLiteral("\"Лаборатория НК\"")};

// One random engine, the one inside m_dates, feeds every cell, so the seed and the order of the
// draws fix all the rows. Adding or moving a draw changes every row made after it, and figures
// from before and after are then no longer for the same data.
class RowMaker
{
public:
    explicit RowMaker(unsigned seed) : m_dates(seed) {}

    PassportRow make(int index)
    {
        // A braced list is evaluated from left to right, which keeps the draws in column order.
        // The index is padded to six digits: 42 gives P000042.co2.
        return {QStringLiteral("P%1.co2").arg(index, 6, 10, QLatin1Char('0')), date(), number(),
                owner(), block()};
    }

private:
    int between(int low, int high) { return m_dates.between(low, high); }
    bool sometimes() { return between(1, 50) == 1; }

    // A passport without the key shows "НЕТ".
    QString date()
    {
        const QString text = m_dates.make();
        // Only a null text is replaced. The empty text that DateMaker also makes is not null and
        // stays as an empty cell.
        return text.isNull() ? QStringLiteral("НЕТ") : text;
    }

    QString number()
    {
        if (sometimes())
            return QStringLiteral("НЕТ");
        // Padded to four digits, so 42 gives "№ 0042".
        return QStringLiteral("№ %1").arg(between(1, 9999), 4, 10, QLatin1Char('0'));
    }

    QString owner()
    {
        // Both ends of between are included, hence the size less one.
        QString name = ownerForms[between(0, int(ownerForms.size()) - 1)] + QLatin1Char(' ') +
                       ownerNames[between(0, int(ownerNames.size()) - 1)];
        // One of the three equally likely values adds a workshop, so about a third of the owners
        // have one.
        if (between(0, 2) == 0)
            name += QStringLiteral(", цех № %1").arg(between(1, 40));
        return name;
    }

    QString block() { return QString::number(between(1, 99999)); }

    DateMaker m_dates;
};

QList<PassportRow> makeRows(int count)
{
    // The count is the seed: each size gets the same rows on every run of the benchmark.
    RowMaker maker(static_cast<unsigned>(count));
    QList<PassportRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append(maker.make(i));
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    for (int count : {1000, 10000, 100000}) {
        const QList<PassportRow> rows = makeRows(count);
        // Column 0 is not timed.
        for (int column = 1; column < PassportGrid::ColumnCount; ++column) {
            // The rows go in unsorted for every column, since each run sorts a copy in a grid of
            // its own.
            const Timing sort = sortMilliseconds(rows, column);
            out << QStringLiteral("sort %1 rows by column %2 (%3): min %4 ms, median %5 ms%6")
                       .arg(count, 6)
                       .arg(column)
                       .arg(PassportGrid::title(column), -19)
                       .arg(sort.min, 7, 'f', 2)
                       .arg(sort.median, 7, 'f', 2)
                       .arg(count == 100000 ? QStringLiteral(" (goal <= 50 ms)") : QString())
                << Qt::endl;
        }
    }
    return 0;
}
