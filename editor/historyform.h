#pragma once

#include "passport/history.h"
#include "passport/passport.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class HistoryForm;
}

// The history window of the editor: the versions and events of the open passport and of the
// passports deleted from its folder; for a chosen version the fields that differ from the
// editor's, side by side. "Восстановить" puts the version's texts into the editor, which the
// user then saves as usual.
class THistoryForm : public QDialog
{
    Q_OBJECT

public:
    // What the window needs of the editor.
    struct Editor
    {
        std::function<co2::Passport()> passport;
        // Puts a version's texts into the fields and names its passport file in the caption.
        std::function<void(const QString& path, const co2::Passport& version)> restore;
    };

    explicit THistoryForm(Editor editor, QWidget* parent = nullptr);
    ~THistoryForm() override;

    // The records of the passport file `path` (empty while none is open) and of the passports
    // deleted from `folder`.
    void showRecords(const QString& path, const QString& folder);

private:
    void PassportBoxChange();
    void EventsGridSelect();
    void RestoreButtonClick();
    void showEvents(const QString& path);
    void showDifferences(const co2::Passport& version);

    std::unique_ptr<Ui::HistoryForm> m_ui;
    Editor m_editor;
    QList<co2::PassportEvent> m_events;
    std::optional<co2::Passport> m_version;
};
