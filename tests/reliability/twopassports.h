#pragma once

#include "passport/passport.h"

#include <QString>

namespace co2::test {

// Two complete passports of different lengths, so a file cut anywhere matches neither.
inline QString passportText(int which, const QString& control)
{
    if (which == 0)
        return QStringLiteral("Паспорт А: ") + control;
    return QStringLiteral("  Паспорт Б, длинный: ") + control + QString(180, u'ж');
}

inline ControlText passportTexts(int which)
{
    return [which](const QString& control) { return passportText(which, control); };
}

} // namespace co2::test
