#include "passport/datetext.h"

#include "toolkit/error.h"

#include <array>

namespace co2 {

namespace {

std::optional<QDate> fixedToday;

} // namespace

QString monthName(int month)
{
    static const std::array<QString, 12> names = {
        QStringLiteral("января"),  QStringLiteral("февраля"), QStringLiteral("марта"),
        QStringLiteral("апреля"),  QStringLiteral("мая"),     QStringLiteral("июня"),
        QStringLiteral("июля"),    QStringLiteral("августа"), QStringLiteral("сентября"),
        QStringLiteral("октября"), QStringLiteral("ноября"),  QStringLiteral("декабря")};
    if (month < 1 || month > 12)
        throw rangeCheckError();
    return names[static_cast<std::size_t>(month - 1)];
}

QString dateText(const QDate& date)
{
    return QStringLiteral("%1 %2 %3г.")
        .arg(date.day())
        .arg(monthName(date.month()))
        .arg(date.year());
}

QDate today()
{
    return fixedToday.value_or(QDate::currentDate());
}

void setToday(std::optional<QDate> fixed)
{
    fixedToday = fixed;
}

} // namespace co2
