/*
 * Sends synthesized key, drag and context-menu events straight to a widget, so tests need no real
 * mouse or keyboard layout. Delivery is synchronous: each function returns after the widget has
 * handled its events.
 */
#include "userinput.h"

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace co2::test {

void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // Qt's letter keys have the code of the upper-case character (Qt::Key_A is 0x41, 'A'),
        // while the text argument keeps the case typed.
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

bool dropText(QWidget* widget, const QPoint& position, const QString& text)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    QDragMoveEvent move(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    QDropEvent drop(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

bool triggerContextMenuEntry(QWidget* widget, const QString& label)
{
    const QPoint at(2, 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &event);
    auto* menu = widget->findChild<QMenu*>();
    if (!menu)
        return false;
    bool triggered = false;
    for (QAction* action : menu->actions()) {
        // An entry's text may carry its shortcut after a tab, as in "&Paste\tCtrl+V"; only the
        // part before the tab is compared.
        if (action->text().section(QLatin1Char('\t'), 0, 0) == label && action->isEnabled()) {
            action->trigger();
            triggered = true;
            break;
        }
    }
    delete menu;
    return triggered;
}

} // namespace co2::test
