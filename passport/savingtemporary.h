#pragma once

#include <QByteArray>
#include <QString>

namespace co2 {

// The file that a store writes before it renames it over the old one:
// "<name>.saving-<host>-<pid>-<random>" beside it, made new (never an existing file or a link),
// readable and writable by its owner alone from the start, and locked for as long as it is
// open, so that another store can tell a live writer's temporary from a leftover even where host
// name and process id are the same (containers on one host, machines of one name on a share).
// One not renamed is removed when this object ends; only a kill leaves one behind.
class SavingTemporary
{
public:
    // Makes the temporary of the file name in folder; isOpen() tells whether the system let it.
    SavingTemporary(const QString& folder, const QString& name);
    ~SavingTemporary();
    SavingTemporary(const SavingTemporary&) = delete;
    SavingTemporary& operator=(const SavingTemporary&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // The whole of bytes, or false.
    bool write(const QByteArray& bytes);
    // Replaces target in one step; false when the system refuses.
    bool renameTo(const QString& target);

private:
    QByteArray m_path;
    int m_fd = -1;
};

// Removes the leftover temporaries of any file in folder: those of this host whose lock no one
// holds and whose process is gone, or has our own id (then only once it is a minute old, as it
// may be a twin writer's that has not locked it yet). At worst a twin's store is refused; no
// writer's bytes ever take the place of another's, as a name is never made twice. The first store
// into a folder in each run of the program does it; later ones do not list the folder again, as
// only a kill leaves a temporary behind. Best effort: a leftover that cannot be removed now is left
// to the next run.
void removeDeadTemporariesOnce(const QString& folder);

} // namespace co2
