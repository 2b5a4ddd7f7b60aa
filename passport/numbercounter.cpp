/*
 * Gives out passport numbers from a counter file kept in the passport folder, with the
 * workstation's own settings as the fallback. A take makes the records folder, locks the counter,
 * reads the last number, adds one and writes it back, all under the one lock. The free functions
 * choose between the folder's counter and the settings, then bring the settings up to the result.
 */
#include "passport/numbercounter.h"

#include "passport/filereplace.h"
#include "passport/history.h"
#include "passport/recordlock.h"
#include "passport/saferead.h"
#include "passport/settingsfile.h"
#include "passport/sharedfolder.h"
#include "toolkit/checkedint.h"
#include "toolkit/error.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>

namespace co2 {

NumberCounter::NumberCounter(const QString& folder) : m_folder(folder) {}

QString NumberCounter::path() const
{
    return QDir(recordsFolderOf(m_folder)).filePath(QStringLiteral("counter"));
}

std::int16_t NumberCounter::last(std::int16_t start) const
{
    const SmallFile file = readSmallFile(path(), FollowLinks::No);
    // Only a missing or empty counter falls back to `start`; any other failure throws, as starting
    // over could give numbers a second time.
    if (file.status == SmallFile::Status::Missing || (file.isRead() && file.bytes.isEmpty()))
        return start;
    // Read for a take: a counter that cannot be read cannot be counted on.
    if (!file.isRead())
        throw unableToWriteError(path());
    bool ok = false;
    const int number = file.bytes.trimmed().toInt(&ok);
    if (!ok)
        throw notValidIntegerError(QString::fromLatin1(file.bytes.trimmed()));
    return toInt16(number);
}

std::optional<std::int16_t> NumberCounter::takeAfter(std::int16_t last, std::int16_t start) const
{
    makeSharedFolder(recordsFolderOf(m_folder));
    const RecordLock lock(path());
    // Compared under the lock: if two workstations both show 41 and the first takes 42, the second
    // still passes 41, finds 42 here and gets nothing. Without a counter file the comparison is
    // with `start`.
    if (this->last(start) != last)
        return std::nullopt;
    const std::int16_t next = addInt16(last, 1);
    write(next);
    return next;
}

std::int16_t NumberCounter::takeNext(std::int16_t start) const
{
    // The folder comes first, because the lock is taken on a path inside it.
    makeSharedFolder(recordsFolderOf(m_folder));
    const RecordLock lock(path());
    const std::int16_t next = addInt16(last(start), 1);
    write(next);
    return next;
}

void NumberCounter::set(std::int16_t number) const
{
    makeSharedFolder(recordsFolderOf(m_folder));
    const RecordLock lock(path());
    write(number);
}

// The caller holds the lock on path(). The line end written here is what last() trims off.
void NumberCounter::write(std::int16_t number) const
{
    makeFileWithMode(path(), recordFileMode(recordsFolderOf(m_folder)));
    replaceFile(path(), QByteArray::number(number) + '\n');
}

namespace {

// A lab without its passport folder (not made yet, or a drive not there) counts in the settings
// file alone, as one workstation always could.
std::optional<NumberCounter> folderCounter()
{
    const QString folder = passportFolder();
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    return NumberCounter(folder);
}

} // namespace

std::int16_t lastPassportNumber()
{
    const std::optional<NumberCounter> counter = folderCounter();
    // The settings' number matters only until the folder has a counter, which then goes on from
    // it.
    return counter ? counter->last(passportCounter()) : passportCounter();
}

std::optional<std::int16_t> takePassportNumberAfter(std::int16_t last)
{
    const std::optional<NumberCounter> counter = folderCounter();
    const std::optional<std::int16_t> taken = counter ? counter->takeAfter(last, passportCounter())
                                              : passportCounter() == last
                                                  ? std::optional<std::int16_t>(addInt16(last, 1))
                                                  : std::nullopt;
    // A refused take leaves the settings alone; after a successful one they hold the same number,
    // so counting can go on from there if the folder is absent later.
    if (taken)
        storePassportCounter(*taken);
    return taken;
}

std::int16_t takeNextPassportNumber()
{
    const std::optional<NumberCounter> counter = folderCounter();
    const std::int16_t taken =
        counter ? counter->takeNext(passportCounter()) : addInt16(passportCounter(), 1);
    storePassportCounter(taken);
    return taken;
}

void setPassportNumber(std::int16_t number)
{
    storePassportCounter(number);
    if (const std::optional<NumberCounter> counter = folderCounter())
        counter->set(number);
}

QString numberText(std::int16_t number)
{
    // The digits are padded without the sign, so -7 gives "-0007" and not "-007"; 12345 keeps all
    // five digits.
    const QString digits = QStringLiteral("%1").arg(std::abs(int{number}), 4, 10, QLatin1Char('0'));
    return QStringLiteral("№ ") + (number < 0 ? QStringLiteral("-") : QString()) + digits;
}

} // namespace co2
