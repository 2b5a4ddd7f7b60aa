#pragma once

#include "toolkit/error.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <unistd.h>

namespace co2::test {

// The file's bytes, or none when it cannot be read.
inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the file whole; false when any byte did not reach it.
inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Every entry under root with its content, so a changed byte or a stray file shows.
inline QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(path, it.fileInfo().isDir() ? QByteArray("<folder>") : readBytes(path));
    }
    return entries;
}

// The message of the co2::Error that action throws, or "" when it throws none.
template <typename Action> QString errorOf(Action action)
{
    try {
        action();
    } catch (const co2::Error& error) {
        return error.message();
    }
    return QString();
}

#ifdef CO2_TEST_DATA
// A copy of a fixture in a scratch folder made once per test program, for tests whose commands
// keep records beside the passport (a print's journal) that must not go into the sources.
inline QString fixtureCopy(const QString& name)
{
    static QTemporaryDir scratch;
    QString path = scratch.filePath(name);
    if (!QFileInfo::exists(path))
        QFile::copy(QStringLiteral(CO2_TEST_DATA "/") + name, path);
    return path;
}

// The scratch folder with a copy of every fixture, for commands given the fixtures' folder.
inline QString fixtureFolderCopy()
{
    const QDir fixtures(QStringLiteral(CO2_TEST_DATA));
    for (const QString& name : fixtures.entryList(QDir::Files))
        fixtureCopy(name);
    return QFileInfo(fixtureCopy(fixtures.entryList(QDir::Files).constFirst())).absolutePath();
}
#endif

// Permissions do not bind root, so tests of refused access skip under it.
inline bool isRoot()
{
    return ::geteuid() == 0;
}

} // namespace co2::test
