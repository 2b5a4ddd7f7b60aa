#pragma once

#include "passport/passport.h"

#include <QString>
#include <optional>

namespace co2 {

// The unsaved fields of a running editor, kept in the user's data folder so that a crash, a kill
// or a power cut does not lose them: "<folder>/<host>-<process id>.co2", the passport's sections
// and the caption (section Draft, key Caption), replaced atomically. A normal end removes it; a
// draft whose process is gone was left by an abnormal end.
class Draft
{
public:
    // This process's draft in folder.
    explicit Draft(const QString& folder);

    const QString& path() const { return m_path; }
    void write(const Passport& passport, const QString& caption) const;
    // False when a draft is there and cannot be removed.
    bool remove() const;

    struct Found
    {
        QString path;
        Passport passport;
        QString caption;
    };
    // The newest draft in folder of an editor of this host that is no longer running.
    static std::optional<Found> abandoned(const QString& folder);

private:
    QString m_path;
};

} // namespace co2
