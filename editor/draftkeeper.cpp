#include "editor/draftkeeper.h"

#include "toolkit/error.h"
#include "toolkit/errorreport.h"

DraftKeeper::DraftKeeper(const QString& folder, std::function<co2::Passport()> fields,
                         std::function<QString()> caption, QObject* parent)
    : QObject(parent), m_draft(folder), m_fields(std::move(fields)), m_caption(std::move(caption)),
      m_baseline(m_fields())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(quietMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] { co2::runGuarded([this] { keep(); }); });
}

// Nobody is left to tell at the end; a draft that could not be removed is offered at the next
// start, which is the safe side.
DraftKeeper::~DraftKeeper()
{
    m_draft.remove();
}

void DraftKeeper::fieldsChanged()
{
    m_timer.start();
}

void DraftKeeper::setBaseline(const co2::Passport& passport)
{
    m_baseline = passport;
    fieldsChanged();
}

void DraftKeeper::keep()
{
    const co2::Passport fields = m_fields();
    if (fields != m_baseline)
        m_draft.write(fields, m_caption());
    else if (!m_draft.remove())
        throw co2::unableToWriteError(m_draft.path());
}
