/*
 * Filters text on its way into a line edit. The input handlers work out how many characters an
 * insertion will replace, pass the text through admissible() and leave the insertion itself to
 * QLineEdit. Paste, the context menu and the middle button share insertAdmissible(); drops and
 * input methods hand Qt a rebuilt event when the text had to be reduced.
 */
#include "toolkit/edit.h"

#include "toolkit/controls.h"
#include "toolkit/win1251.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

namespace co2 {

Edit::Edit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    showTextFromTop(this);
}

QString Edit::admissible(const QString& inserted, qsizetype removed) const
{
    QString kept;
    for (QChar c : inserted)
        if (c.category() != QChar::Other_Control && fitsWin1251(c))
            kept.append(c);
    if (m_maxTypedLength > 0) {
        // With a limit of 10, 8 characters present and 3 selected, room is 10 - (8 - 3) = 5. A
        // longer text set by the program can make room negative, hence the floor of 0.
        const qsizetype room = m_maxTypedLength - (text().size() - removed);
        kept.truncate(std::max<qsizetype>(room, 0));
    }
    return kept;
}

void Edit::pasteAdmissible()
{
    insertAdmissible(QGuiApplication::clipboard()->text());
}

void Edit::insertAdmissible(const QString& text)
{
    if (isReadOnly())
        return;
    const QString kept = admissible(text, selectedText().size());
    // insert() with an empty string would still delete the selection, so a text with nothing
    // admissible leaves the field alone.
    if (!kept.isEmpty())
        insert(kept);
}

void Edit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteAdmissible();
        event->accept();
        return;
    }
    // Typing is all or nothing: a key whose text does not fit is refused.
    if (isTypedText(event) && !isReadOnly() &&
        admissible(event->text(), selectedText().size()) != event->text()) {
        // Accepting the refused key keeps it from travelling on to the parent widget.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Edit::contextMenuEvent(QContextMenuEvent* event)
{
    popUpEditMenu(this, event->globalPos(), {{}, [this] { pasteAdmissible(); }, {}});
}

void Edit::dropEvent(QDropEvent* event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // A drop inserts at the drop point and replaces nothing.
    const QString kept = admissible(event->mimeData()->text(), 0);
    if (kept.isEmpty()) {
        event->ignore();
        return;
    }
    QMimeData fittedData;
    fittedData.setText(kept);
    QDropEvent fitted(event->position(), event->possibleActions(), &fittedData, event->buttons(),
                      event->modifiers(), event->type());
    fitted.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&fitted);
    // The caller sees only the original event, so the outcome is copied back to it.
    event->setDropAction(fitted.dropAction());
    event->setAccepted(fitted.isAccepted());
}

void Edit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString kept = admissible(commit, selectedText().size() + event->replacementLength());
    // Events that only update the composition have an empty commit string and pass unchanged.
    if (kept == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent fitted(event->preeditString(), event->attributes());
    fitted.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&fitted);
}

void Edit::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() != Qt::MiddleButton || !clipboard->supportsSelection()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    // With the selection gone, insertAdmissible() adds text without replacing any.
    deselect();
    insertAdmissible(clipboard->text(QClipboard::Selection));
    event->accept();
}

} // namespace co2
