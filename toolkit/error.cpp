/*
 * Builds the program's exceptions; their texts carry no final dot because reportError() adds one.
 */
#include "toolkit/error.h"

namespace co2 {

// what() holds the message as UTF-8, while message() keeps the original QString.
Error::Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

Error rangeCheckError()
{
    return Error(QStringLiteral("Range check error"));
}

Error integerOverflowError()
{
    return Error(QStringLiteral("Integer overflow"));
}

Error unableToWriteError(const QString& path)
{
    return Error(QStringLiteral("Unable to write to %1").arg(path));
}

Error notValidIntegerError(const QString& text)
{
    return Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

} // namespace co2
