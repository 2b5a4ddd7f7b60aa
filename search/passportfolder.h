#pragma once

#include "search/passportgrid.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace co2 {

// The passport files of one folder, as the search window's hidden file list holds them: the
// names of the regular, not hidden files whose names end in ".co2" in any letter case, in name
// order (sortInNameOrder). The list is read only on request.
class PassportFolder : public QObject
{
    Q_OBJECT

public:
    explicit PassportFolder(QObject* parent = nullptr);

    // Absolute, in native separators, without a closing separator except for a root.
    const QString& folder() const { return m_folder; }
    // Takes the folder without reading it; update() reads.
    void setFolder(const QString& folder);
    // Reads the folder again and then signals changed(); a folder that cannot be read lists
    // nothing.
    void update();
    // Whether update() lists the subfolders' passports too, by paths relative to the folder.
    void setWithSubfolders(bool withSubfolders) { m_withSubfolders = withSubfolders; }

    const QStringList& names() const { return m_names; }
    qsizetype count() const { return m_names.size(); }

Q_SIGNALS:
    void changed();

private:
    QString m_folder;
    QStringList m_names;
    bool m_withSubfolders = false;
};

// The folder as the file list reports it (see PassportFolder::folder).
QString listingFolder(const QString& folder);

// Sorts into name order: letter case ignored (as QString::compare with Qt::CaseInsensitive, Unicode
// simple case folding, code point by code point), ties broken by the exact names, so the order is
// total and does not depend on the locale.
void sortInNameOrder(QStringList& names);

// The passport file names of a folder in name order; nothing when it cannot be read.
QStringList listPassportFiles(const QString& folder);
// The passport files of a folder and of all its subfolders, as paths relative to the folder in
// native separators, in name order of those paths. Hidden folders are left out and symbolic
// links to folders are not followed, so a link loop cannot make the listing endless.
QStringList listPassportFilesWithSubfolders(const QString& folder);

// The grid rows of the named files of folder, in the order of names: the name, then Header's
// Date, Number, OwnerFirm and CO_2Number, each "НЕТ" when missing. Each file is read once;
// large lists are read by several threads.
QList<PassportRow> loadRows(const QString& folder, const QStringList& names);

} // namespace co2
