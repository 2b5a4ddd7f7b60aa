#include "editor/keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace co2 {

KeyPreview::KeyPreview(QWidget* window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != m_window)
        return false;
    const bool propagation = isPropagation(event, receiver);
    m_lastEvent = event;
    m_lastReceiver = receiver;
    if (!propagation)
        preview(*static_cast<QKeyEvent*>(event));
    return false;
}

bool KeyPreview::isPropagation(const QEvent* event, const QWidget* receiver) const
{
    return event == m_lastEvent && m_lastReceiver && m_lastReceiver->parentWidget() == receiver;
}

void KeyPreview::preview(const QKeyEvent& event)
{
    Q_EMIT keyDown(event.key());
    if (!event.text().isEmpty())
        Q_EMIT keyPress(event.text().front());
}

} // namespace co2
