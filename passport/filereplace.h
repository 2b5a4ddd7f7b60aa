#pragma once

#include <QByteArray>
#include <QString>

namespace co2 {

// Replaces the file at path by bytes in one rename, so that a reader, or a writer killed at any
// moment, leaves the old file or the new one and never a part of either. A symbolic link stays a
// link: the file it leads to is replaced. Throws "Unable to write to <path>" and leaves the old
// file as it was when the system refuses (a folder or a read-only file in the way, a missing or
// read-only folder, a full disk).
//
// The new bytes first go into "<name>.saving-<host>-<pid>" beside the file. Only a kill can leave
// such a temporary behind; the next replacement of the same file on the same host removes it once
// no process of that id runs. The name tells our temporaries from the user's own files, and the
// process id tells a live writer's from a dead one's, so no file that may still matter is removed.
void replaceFile(const QString& path, const QByteArray& bytes);

} // namespace co2
