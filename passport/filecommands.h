#pragma once

#include "passport/passport.h"

#include <QString>

namespace co2 {

// The caption of the editor window while no passport file is named.
inline const QString initialCaption = QStringLiteral("ПАСПОТР СО-2");

// What the file commands need of the editor window. The caption is the only record of the
// passport file the editor holds.
class PassportEditor
{
public:
    virtual ~PassportEditor() = default;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    // The passport the fields hold.
    virtual Passport passport() const = 0;
    // The passport's 24 stored fields to and from a profile file; a refused write throws
    // "Unable to write to <path>".
    virtual void SaveToFile(const QString& path) const = 0;
    virtual void LoadFromFile(const QString& path) = 0;
    // HeaderDataEdit and NumberProtocolEdit; the field links bring the mirrored controls along.
    virtual void setDateText(const QString& text) = 0;
    virtual void setNumberText(const QString& text) = 0;
};

// The five file commands of the editor window: every question, message and file dialog goes
// through co2::dialogs(). Each command does its file operation first and only then changes
// the caption and shows its message, so an error thrown by the operation (reported by the
// caller's guard) leaves the caption as it was.
class FileCommands
{
public:
    explicit FileCommands(PassportEditor& editor);

    // The next passport number from the counter and today's date, optionally the template.
    void newPassport();
    void open();
    // Open without the dialog: the file named on the command line.
    void openFile(const QString& path);
    // Save under a chosen name, always with the extension ".co2".
    void save();
    void deleteFile();
    // The passport shown becomes the template in the program settings file.
    void saveTemplate();

private:
    void load(const QString& path);
    void store(const QString& path);

    PassportEditor& m_editor;
    // Like the dialogs of a form, Open and Delete propose the name they were last given.
    QString m_openName;
    QString m_deleteName;
};

} // namespace co2
