#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace co2 {

// Files of the records that every workstation writes beside the passports, on a shared folder
// as well as a local one. Nothing here follows a symbolic link: a link planted in the records
// makes the operation fail with "Unable to write to <path>" instead of writing elsewhere.

// Makes folder (one level) inside its parent unless it is there: the parent's group,
// group-writable, set-group-ID so that what is made inside keeps that group, never sticky (in a
// sticky folder one user could not replace another's file), whatever the umask. Others get what
// the parent gives them. An existing folder is taken as it is, a link or a file of that name is
// refused.
void makeSharedFolder(const QString& folder);

// Writes bytes as a file that must not exist yet, with the given mode, on disk before it
// returns. A file left half written by a failure is removed.
void writeNewFile(const QString& path, const QByteArray& bytes, mode_t mode);

// Makes an empty file of the given mode unless a regular file is there, so that the atomic
// replaces that follow keep that mode rather than one of the umask.
void makeFileWithMode(const QString& path, mode_t mode);

// The permission bits of the file at path (a link followed, as a store follows it), for the
// copies kept of it.
mode_t fileMode(const QString& path);

// The mode of the records' files in folder: read and write for the owner and the group, read for
// others where the folder lets them in.
mode_t recordFileMode(const QString& folder);

} // namespace co2
