#pragma once

#include <QString>
#include <sys/stat.h>

namespace co2 {

// Gives the new file open at fd what the file at oldPath (a regular file, not followed; its
// status old) has beside its bytes: the owner where this process may set it (root may), the
// group (any group the user belongs to), the mode, and the extended attributes with the ACL
// among them. False when the group, the mode or an attribute cannot be kept: a store that would
// lock colleagues out or drop an ACL entry is refused.
bool keepMetadata(int fd, const QString& oldPath, const struct stat& old);

// Gives a new file the mode that creating it would have given: read and write for all, less the
// umask.
bool giveNewFileMode(int fd);

} // namespace co2
