#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace co2 {

// The passport-number counter of a folder of passports, "<folder>/.co2history/counter": the last
// number given. Every workstation whose settings name that folder draws from it, so no number is
// given twice. Read freely (it is replaced atomically), changed only under its lock.
class NumberCounter
{
public:
    explicit NumberCounter(const QString& folder);

    QString path() const;
    // The last number given; `start` while the folder has no counter yet.
    std::int16_t last(std::int16_t start) const;
    // Takes the number after `last` when the counter still stands there; nothing when another
    // workstation took numbers meanwhile. "Integer overflow" past 32767.
    std::optional<std::int16_t> takeAfter(std::int16_t last, std::int16_t start) const;
    // Takes the next number, whatever the counter stands at.
    std::int16_t takeNext(std::int16_t start) const;
    // The next number given is the one after `number`.
    void set(std::int16_t number) const;

private:
    void write(std::int16_t number) const;

    QString m_folder;
};

// The counter of the passport-files folder of the settings (Setting/Number while it has none).
// The number last given, as New and the passport-number dialog show it.
std::int16_t lastPassportNumber();
// Takes the number after `last` (see NumberCounter::takeAfter) and keeps Setting/Number equal.
std::optional<std::int16_t> takePassportNumberAfter(std::int16_t last);
// Takes the next number whatever the counter stands at: the number command.
std::int16_t takeNextPassportNumber();
// Sets the counter of the folder and Setting/Number: the passport-number dialog's OK.
void setPassportNumber(std::int16_t number);

// "№ 0007": at least four digits with leading zeros, the sign in front of the digits.
QString numberText(std::int16_t number);

} // namespace co2
