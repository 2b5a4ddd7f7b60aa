#include "search/passportfolder.h"

#include "passport/passport.h"
#include "passport/profile.h"
#include "passport/settingsfile.h"

#include <QDir>
#include <QDirIterator>
#include <algorithm>
#include <atomic>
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

PassportRow loadRow(const QString& folder, const QString& name)
{
    static const QString section = headerSection;
    static const QString keys[] = {QStringLiteral("Date"), QStringLiteral("Number"),
                                   QStringLiteral("OwnerFirm"), QStringLiteral("CO_2Number")};
    const ProfileFile profile = ProfileFile::read(joinPath(folder, name));
    PassportRow row;
    row[0] = name;
    for (int k = 0; k < 4; ++k)
        row[k + 1] = profile.readText(section, keys[k], missingText());
    return row;
}

// Runs work(i) for every i below count on a few threads; each index is taken exactly once.
template <typename Work> void forEachIndex(qsizetype count, const Work& work)
{
    const qsizetype cores = std::thread::hardware_concurrency();
    const auto threads = static_cast<unsigned>(
        std::clamp<qsizetype>(std::min(cores, count / filesPerThread), 1, maxThreads));
    std::atomic<qsizetype> next{0};
    const auto worker = [&] {
        for (qsizetype i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::jthread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
}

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

bool passportNameLess(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

QStringList listPassportFiles(const QString& folder)
{
    QStringList names;
    QDirIterator files(folder, {QStringLiteral("*.co2")}, QDir::Files);
    while (files.hasNext()) {
        files.next();
        names.append(files.fileName());
    }
    std::sort(names.begin(), names.end(), passportNameLess);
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
    std::sort(names.begin(), names.end(), passportNameLess);
    return names;
}

QList<PassportRow> loadRows(const QString& folder, const QStringList& names)
{
    QList<PassportRow> rows(names.size());
    PassportRow* const row = rows.data();
    forEachIndex(names.size(), [&](qsizetype i) { row[i] = loadRow(folder, names.at(i)); });
    return rows;
}

} // namespace co2
