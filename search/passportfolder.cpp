#include "search/passportfolder.h"

#include "passport/passport.h"
#include "passport/profile.h"
#include "passport/settingsfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <memory>
#include <numeric>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace co2 {

namespace {

// Below this many files a second thread costs more than it saves.
constexpr qsizetype filesPerThread = 64;
constexpr unsigned maxThreads = 8;

const QString& missingText()
{
    static const QString text = QStringLiteral("НЕТ");
    return text;
}

// Equal dates and equal owners share one string: the passports of a folder mostly repeat them,
// and a listing holds every row at once. Each reading thread keeps its own.
class SharedTexts
{
public:
    QString shared(const QString& text)
    {
        const auto found = m_texts.constFind(text);
        if (found != m_texts.constEnd())
            return *found;
        m_texts.insert(text);
        return text;
    }

private:
    QSet<QString> m_texts;
};

PassportRow loadRow(const QString& folder, const QString& name, SharedTexts& dates,
                    SharedTexts& owners)
{
    static const QString section = headerSection;
    static const QString keys[] = {QStringLiteral("Date"), QStringLiteral("Number"),
                                   QStringLiteral("OwnerFirm"), QStringLiteral("CO_2Number")};
    const ProfileFile profile = ProfileFile::read(joinPath(folder, name));
    PassportRow row;
    row[0] = name;
    for (int k = 0; k < 4; ++k)
        row[k + 1] = profile.readText(section, keys[k], missingText());
    row[1] = dates.shared(row[1]);
    row[3] = owners.shared(row[3]);
    return row;
}

// Runs work(i, dates, owners) for every i below count on a few threads, each with its own shared
// texts; each index is taken exactly once. The cores are those the process may run on, so a
// process pinned to one core reads on one thread.
template <typename Work> void forEachIndex(qsizetype count, const Work& work)
{
    const qsizetype cores = QThread::idealThreadCount();
    const auto threads = static_cast<unsigned>(
        std::clamp<qsizetype>(std::min(cores, count / filesPerThread), 1, maxThreads));
    std::atomic<qsizetype> next{0};
    const auto worker = [&] {
        SharedTexts dates;
        SharedTexts owners;
        for (qsizetype i = next++; i < count; i = next++)
            work(i, dates, owners);
    };
    std::vector<std::jthread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
}

// Hidden files start with a dot; the ending is matched in any letter case.
bool isPassportName(std::string_view name)
{
    constexpr std::string_view ending = ".co2";
    if (name.size() <= ending.size() || name.front() == '.')
        return false;
    const std::string_view tail = name.substr(name.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
    });
}

// A regular file, or a link to one; the entry's own type spares a stat for most entries.
bool isRegularFile(int folder, const dirent& entry)
{
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status
    {
    };
    return fstatat(folder, entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

QStringList passportNamesOf(const QString& folder)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(QFile::encodeName(folder).constData()),
                                                  closedir);
    QStringList names;
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir.get())) {
        if (isPassportName(entry->d_name) && isRegularFile(dirfd(dir.get()), *entry))
            names.append(QFile::decodeName(entry->d_name));
    }
    return names;
}

// A folded unit; ASCII, most of every name, without a call into the Unicode tables.
char32_t folded(char32_t code)
{
    if (code < 0x80)
        return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
    return QChar::toCaseFolded(code);
}

// The case-insensitive comparison's view of a name: each UTF-16 unit case-folded, a low
// surrogate together with its high one, as QString::compare folds them. Held as wide characters
// (32 bits here, and no folded code point is negative), so a comparison is one wmemcmp.
class FoldedNames
{
public:
    static_assert(sizeof(wchar_t) == sizeof(char32_t));

    explicit FoldedNames(const QStringList& names)
    {
        qsizetype units = 0;
        for (const QString& name : names)
            units += name.size();
        m_units.reserve(static_cast<size_t>(units));
        m_spans.reserve(static_cast<size_t>(names.size()));
        for (const QString& name : names) {
            const size_t start = m_units.size();
            char32_t last = 0;
            for (const QChar unit : name) {
                const char32_t code = unit.isLowSurrogate() && QChar::isHighSurrogate(last)
                                          ? QChar::surrogateToUcs4(char16_t(last), unit.unicode())
                                          : unit.unicode();
                last = unit.unicode();
                m_units.push_back(static_cast<wchar_t>(folded(code)));
            }
            m_spans.push_back({start, m_units.size() - start});
        }
    }

    std::wstring_view operator[](qsizetype i) const
    {
        const Span& span = m_spans[static_cast<size_t>(i)];
        return {m_units.data() + span.start, span.length};
    }

private:
    struct Span
    {
        size_t start;
        size_t length;
    };
    std::vector<wchar_t> m_units;
    std::vector<Span> m_spans;
};

} // namespace

PassportFolder::PassportFolder(QObject* parent)
    : QObject(parent), m_folder(listingFolder(QDir::currentPath()))
{
}

void PassportFolder::setFolder(const QString& folder)
{
    m_folder = listingFolder(folder);
}

void PassportFolder::update()
{
    m_names =
        m_withSubfolders ? listPassportFilesWithSubfolders(m_folder) : listPassportFiles(m_folder);
    Q_EMIT changed();
}

QString listingFolder(const QString& folder)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
}

// Each name is folded once, not at every comparison.
void sortInNameOrder(QStringList& names)
{
    const FoldedNames folded(names);
    std::vector<qsizetype> order(static_cast<size_t>(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int byFolded = folded[a].compare(folded[b]);
        return byFolded != 0 ? byFolded < 0 : names.at(a) < names.at(b);
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const qsizetype from : order)
        sorted.append(std::move(names[from]));
    names = std::move(sorted);
}

QStringList listPassportFiles(const QString& folder)
{
    QStringList names = passportNamesOf(folder);
    sortInNameOrder(names);
    return names;
}

QStringList listPassportFilesWithSubfolders(const QString& folder)
{
    const QDir top(folder);
    QStringList names;
    QDirIterator files(folder, {QStringLiteral("*.co2")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        names.append(QDir::toNativeSeparators(top.relativeFilePath(files.next())));
    sortInNameOrder(names);
    return names;
}

QList<PassportRow> loadRows(const QString& folder, const QStringList& names)
{
    QList<PassportRow> rows(names.size());
    PassportRow* const row = rows.data();
    forEachIndex(names.size(), [&](qsizetype i, SharedTexts& dates, SharedTexts& owners) {
        row[i] = loadRow(folder, names.at(i), dates, owners);
    });
    return rows;
}

} // namespace co2
