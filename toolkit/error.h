#pragma once

#include <QString>
#include <stdexcept>

namespace co2 {

// An error that ends the command in which it arises; the default error report shows message().
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

Error rangeCheckError();
Error integerOverflowError();
Error unableToWriteError(const QString& path);
Error notValidIntegerError(const QString& text);

} // namespace co2
