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

// Opens the widget's context menu as a right click does and triggers the entry whose label
// (before its shortcut) is `label`, e.g. QLineEdit::tr("&Paste"). Returns false when the
// menu or an enabled entry is missing.
bool triggerContextMenuEntry(QWidget* widget, const QString& label);

} // namespace co2::test
