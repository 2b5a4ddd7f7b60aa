/*
 * Reads and writes the text of labels and edits through one pair of functions, and gives line
 * edits what they need to check their own input: a test for typed keys and a context menu whose
 * entries call the field's handlers. Nothing here keeps state; a null or unsupported control reads
 * as empty and ignores a write.
 */
#include "toolkit/controls.h"

#include "toolkit/maskedit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace co2 {

QString controlText(const QWidget* control)
{
    // MaskEdit is itself a QLineEdit, so it must be tested first; otherwise the shown blanks would
    // be returned instead of the stored text.
    if (const auto* mask = qobject_cast<const MaskEdit*>(control))
        return mask->maskedText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

void setEditText(QLineEdit* edit, const QString& text)
{
    // QLineEdit::setText() moves the caret to the end even for an equal text, which would throw
    // the caret of a field being typed in to its end when a link copies the text back.
    if (edit->text() == text)
        return;
    edit->setText(text);
    edit->setCursorPosition(0);
}

void setControlText(QWidget* control, const QString& text)
{
    if (auto* mask = qobject_cast<MaskEdit*>(control))
        mask->setMaskedText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        setEditText(edit, text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}

bool isTypedText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    // Only exactly Ctrl or Ctrl+Shift marks a shortcut. Ctrl+Alt passes, since AltGr can arrive as
    // that pair and types characters.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    // Backspace and Enter carry control characters as text and fail here. A character beyond the
    // 16-bit range starts with a high surrogate, which isPrint() alone would refuse.
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           first.isHighSurrogate();
}

void showTextFromTop(QLineEdit* edit)
{
    edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    edit->setTextMargins(0, -1, 0, 0);
}

namespace {

// Newer Qt names the standard entries; older Qt is recognised by the label before the shortcut.
bool isEntry(const QAction* action, const char* objectName, const QString& label)
{
    return action->objectName() == QLatin1String(objectName) ||
           action->text().section(QLatin1Char('\t'), 0, 0) == label;
}

void reroute(QAction* action, QLineEdit* edit, const std::function<void()>& handler)
{
    if (!handler)
        return;
    // Qt's own connection has to go first, or one click would run both its slot and the handler.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, edit, handler);
}

} // namespace

void popUpEditMenu(QLineEdit* edit, const QPoint& globalPos, const EditMenuActions& actions)
{
    QMenu* menu = edit->createStandardContextMenu();
    // popup() returns at once, so the menu must delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (isEntry(action, "edit-cut", QLineEdit::tr("Cu&t")))
            reroute(action, edit, actions.cut);
        else if (isEntry(action, "edit-paste", QLineEdit::tr("&Paste")))
            reroute(action, edit, actions.paste);
        else if (isEntry(action, "edit-delete", QLineEdit::tr("Delete")))
            reroute(action, edit, actions.erase);
    }
    menu->popup(globalPos);
}

} // namespace co2
