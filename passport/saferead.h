#pragma once

#include <QByteArray>
#include <QString>

namespace co2 {

// Passport, settings and record files are a few kilobytes; anything above a mebibyte is no file
// of ours, and a reader holds at most this much of a file in memory.
inline constexpr qint64 smallFileCap = 1024 * 1024;

// What became of reading a file, and its bytes when it was read whole.
struct SmallFile
{
    enum class Status
    {
        Read,
        Missing,    // no entry of that name, or a symbolic link to nothing
        NoFile,     // a folder, a device, a FIFO, a socket, or a link where none is followed
        TooLarge,   // more than the cap, whatever size the system reports
        Unreadable, // refused or failed
    };

    Status status = Status::Missing;
    QByteArray bytes;

    bool isRead() const { return status == Status::Read; }
};

enum class FollowLinks
{
    Yes,
    No, // the path's last component must not be a symbolic link
};

// Reads a regular file whole, in four system calls for a file of ordinary size: open without
// blocking (a FIFO or a device swapped in never stalls the reader), a check of the opened file
// (a regular file, its size), one read of up to the cap and one byte more, close. A file that
// reports a wrong size (files under /proc report 0) is read on until its end or past the cap; a
// buffer never grows beyond the cap and one byte.
SmallFile readSmallFile(const QString& path, FollowLinks links = FollowLinks::Yes,
                        qint64 cap = smallFileCap);

} // namespace co2
