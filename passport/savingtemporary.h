#pragma once

#include <QByteArray>
#include <QString>

namespace co2 {

// The file that a store writes before it renames it over the old one. It lives in this user's
// saving folder ".co2passport-saving-<uid>" beside the file, which the store makes for itself
// (owner-only) and removes when it ends, so that finding a killed store's leftovers costs no
// listing of a folder of many files: the saving folder is there only while a store runs or after
// a kill. (Where an entry of that name is not this user's folder, the temporary goes beside the
// file and nothing is cleaned up.) The temporary is "<name>.saving-<host>-<pid>-<random>", made
// new (never an existing file or a link), readable and writable by its owner alone from the
// start, and locked for as long as it is open, so that another store can tell a live writer's
// temporary from a leftover even where host name and process id are the same (containers on one
// host, machines of one name on a share). One not renamed is removed when this object ends.
//
// A store that finds the saving folder left behind removes the temporaries in it of this host
// whose lock no one holds and whose process is gone, or has our own id (then only once it is a
// minute old, as it may be a twin writer's that has not locked it yet). At worst a twin's store is
// refused; no writer's bytes ever take the place of another's, as a name is never made twice.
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
    QByteArray m_savingFolder; // empty where the temporary is beside the file
    int m_folderFd = -1;       // the folder that holds the temporary
    QByteArray m_name;         // the temporary's name in it, until it is renamed
    int m_fd = -1;
};

} // namespace co2
