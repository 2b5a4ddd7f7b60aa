/*
 * Makes a text fit for one line of output by replacing control characters and backslashes with
 * visible escapes, one character at a time.
 */
#include "app/outputtext.h"

#include <optional>

namespace co2 {

namespace {

std::optional<QLatin1StringView> namedEscape(QChar c)
{
    switch (c.unicode()) {
    case u'\t':
        return QLatin1StringView("\\t");
    case u'\n':
        return QLatin1StringView("\\n");
    case u'\r':
        return QLatin1StringView("\\r");
    case u'\\':
        return QLatin1StringView("\\\\");
    default:
        return std::nullopt;
    }
}

} // namespace

QString escapedForOutput(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // The named escapes are tried first, since tab, line feed and carriage return are control
        // characters too and would otherwise come out as \x09, \x0a and \x0d.
        if (const std::optional<QLatin1StringView> named = namedEscape(c))
            escaped += *named;
        else if (c.category() == QChar::Other_Control)
            escaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

} // namespace co2
