#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/mount.h>

namespace co2::test {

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
