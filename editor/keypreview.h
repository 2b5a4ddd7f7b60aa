#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace co2 {

// Lets a window see every key typed in it before the control that receives the key, without
// taking the key away: each key press is reported once, even when the receiving control
// leaves it to its parents.
class KeyPreview : public QObject
{
    Q_OBJECT

public:
    explicit KeyPreview(QWidget* window);
    ~KeyPreview() override;

Q_SIGNALS:
    // The key's code (Qt::Key), as on a key-down.
    void keyDown(int key);
    // The character typed, for keys that type one (Esc types character 27).
    void keyPress(QChar character);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isPropagation(const QEvent* event, const QWidget* receiver) const;
    void preview(const QKeyEvent& event);

    QWidget* m_window;
    // The last delivery seen: an event passed on to the parent of its receiver is the same key.
    const QEvent* m_lastEvent = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

} // namespace co2
