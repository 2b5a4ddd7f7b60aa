#pragma once

#include "passport/draft.h"
#include "passport/passport.h"

#include <QObject>
#include <QTimer>
#include <functional>

// Keeps the editor's draft: written a moment after typing stops while the fields differ from
// what was last loaded or saved, removed when they are equal again and at a normal end (the
// keeper's end, which a crash or a kill never reaches).
class DraftKeeper : public QObject
{
public:
    // A moment after the last change, so that typing is not slowed by a write per key.
    static constexpr int quietMilliseconds = 700;

    DraftKeeper(const QString& folder, std::function<co2::Passport()> fields,
                std::function<QString()> caption, QObject* parent = nullptr);
    ~DraftKeeper() override;
    DraftKeeper(const DraftKeeper&) = delete;
    DraftKeeper& operator=(const DraftKeeper&) = delete;

    const co2::Draft& draft() const { return m_draft; }
    void fieldsChanged();
    // The fields as last loaded or saved.
    void setBaseline(const co2::Passport& passport);

private:
    void keep();

    co2::Draft m_draft;
    std::function<co2::Passport()> m_fields;
    std::function<QString()> m_caption;
    co2::Passport m_baseline;
    QTimer m_timer;
};
