#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace co2::test {

// Types `text` into the widget key by key, each key carrying its character (any script, where
// QTest::keyClicks() passes Latin-1 only).
void typeText(QWidget* widget, const QString& text);

// Drags a text onto the widget and drops it at `position` (enter, move, drop, as a drag
// delivers them). Returns whether the widget accepted the drop.
bool dropText(QWidget* widget, const QPoint& position, const QString& text);

} // namespace co2::test
