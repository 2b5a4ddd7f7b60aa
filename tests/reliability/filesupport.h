#pragma once

#include "toolkit/error.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <sys/mount.h>
#include <unistd.h>

namespace co2::test {

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

inline bool isRoot()
{
    return ::geteuid() == 0;
}

// A 64 KiB tmpfs over a folder, for a disk that fills up or turns read-only; needs root.
class ScratchDisk
{
public:
    explicit ScratchDisk(const QString& folder)
        : m_folder(QFile::encodeName(folder)),
          m_mounted(::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=64k") == 0)
    {
    }
    ~ScratchDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    bool makeReadOnly()
    {
        return ::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                       "size=64k") == 0;
    }
    // Writes a filler file until the disk refuses another byte.
    bool fill()
    {
        QFile filler(QFile::decodeName(m_folder) + QLatin1StringView("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'f');
        while (filler.write(byte) == 1) {
        }
        return true;
    }

private:
    QByteArray m_folder;
    bool m_mounted;
};

} // namespace co2::test
