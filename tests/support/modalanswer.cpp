/*
 * Polls every 10 ms for a modal window, hands the first one found to the callback, then watches
 * until it closes or the tries run out.
 */
#include "modalanswer.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

namespace co2::test {

ModalAnswer::ModalAnswer(std::function<void(QWidget*)> act, int tries)
    : m_act(std::move(act)), m_triesLeft(tries)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswer::poll);
    m_timer.start();
}

void ModalAnswer::poll()
{
    if (!m_acted) {
        if (QWidget* window = QApplication::activeModalWidget()) {
            // Set before the callback, which may run an event loop of its own and let poll() in
            // again.
            m_acted = true;
            m_window = window;
            m_act(window);
            return;
        }
    } else if (!m_window || !m_window->isVisible()) {
        m_timer.stop();
        return;
    }
    if (--m_triesLeft <= 0)
        giveUp();
}

void ModalAnswer::giveUp()
{
    m_timer.stop();
    if (!m_window || !m_window->isVisible())
        return;
    m_forced = true;
    if (auto* dialog = qobject_cast<QDialog*>(m_window.data()))
        dialog->reject();
    else
        m_window->close();
}

} // namespace co2::test
