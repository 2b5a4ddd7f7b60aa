#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace co2 {

// Storing a file in a folder that others may write into (a shared folder, mode 1777), so that no
// planted link, leftover or race makes a store write anywhere but the file meant, damage it, or
// show its bytes to anyone its permissions do not let read it.

// The file that a store of path really writes: path itself, or the regular file at the end of
// its chain of symbolic links when every link of the chain belongs to this user or to root. A
// link of anyone else, a chain that ends nowhere or at anything but a regular file, and an
// existing path that is no regular file are refused with "Unable to write to <path>".
QString storeTarget(const QString& path);

// For a read-modify-write: the bytes of the file that replaceFile(path) replaces, nothing when
// there is none yet. Throws "Unable to write to <path>" where the store would be refused or the
// file cannot be read whole (within the cap of saferead.h), so a store never drops its content.
std::optional<QByteArray> readForReplace(const QString& path);

// Replaces storeTarget(path) by bytes in one rename, so that a reader, or a writer killed at any
// moment, finds the old file or the new one and never a part of either. The new file keeps the
// old one's mode, group (the store is refused when it cannot), ACL and extended attributes, and
// its owner where the process may set it; a new file gets the mode that the umask gives. Throws
// "Unable to write to <path>" and leaves the old file as it was when the system refuses (a full
// disk, a read-only folder) or the file has no write permission for anyone, also for root.
void replaceFile(const QString& path, const QByteArray& bytes);

} // namespace co2
