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

inline Passport passportTexts(int which)
{
    Passport passport;
    for (const PassportKey& field : passportKeys)
        passport.setText(field.control, passportText(which, field.control));
    return passport;
}

} // namespace co2::test
