#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

namespace co2::test {

// Answers the next modal window while the code under test runs its nested event loop: as soon
// as QApplication::activeModalWidget() shows one, hands it to `act` (which looks at it and
// presses a key or closes it). A window still open after the bounded wait is rejected, and a
// window that never shows ends the wait, so a test can never hang.
class ModalAnswer : public QObject
{
public:
    explicit ModalAnswer(std::function<void(QWidget*)> act, int tries = 300);

    bool acted() const { return m_acted; }
    // The window did not close after `act` and had to be rejected.
    bool forced() const { return m_forced; }

private:
    void poll();
    void giveUp();

    std::function<void(QWidget*)> m_act;
    QTimer m_timer;
    QPointer<QWidget> m_window;
    int m_triesLeft;
    bool m_acted = false;
    bool m_forced = false;
};

} // namespace co2::test
