#pragma once

#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QPoint;
class QWidget;

namespace co2 {

// The text of a passport-page control as it is stored and printed: a label's caption, an
// edit's text, a masked edit's maskedText().
QString controlText(const QWidget* control);
// Sets it the way the program sets texts (a masked edit fits it into its mask).
void setControlText(QWidget* control, const QString& text);
// The program's way of setting an edit's text: an equal text changes nothing, the caret
// included; a new one shows from its start.
void setEditText(QLineEdit* edit, const QString& text);

// A field without a frame shows its text from its top edge, as a label beside it does, so that
// both stand on one baseline; QLineEdit would centre it below an inner margin of one pixel.
void showTextFromTop(QLineEdit* edit);

// Whether QLineEdit takes the key as typed text (its own rule for keys that insert their text).
bool isTypedText(const QKeyEvent* event);

// Handlers a field puts behind the text-changing entries of its context menu; an empty one
// keeps Qt's own.
struct EditMenuActions
{
    std::function<void()> cut;
    std::function<void()> paste;
    std::function<void()> erase;
};

// Pops up QLineEdit's standard context menu with Cut, Paste and Delete routed to the field's
// handlers: Qt wires them to QLineEdit's non-virtual members, which would pass the field's rules.
void popUpEditMenu(QLineEdit* edit, const QPoint& globalPos, const EditMenuActions& actions);

} // namespace co2
