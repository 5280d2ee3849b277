// The window procedure of the edit control: selection, length limit, read-only.
#include "platform/ui/Edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "platform/ui/ControlKinds.h"

// Translates the edit messages into calls on the Qt widget behind the window, which is either a
// QLineEdit or a QPlainTextEdit. It returns true for a message it has dealt with, with the answer
// in *result, and false for others, so that the caller can go on with them.
bool EditWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    QWidget* w = wnd->GetWidget();
    auto* e = qobject_cast<QLineEdit*>(w);
    *result = 0;
    switch (message) {
    case EM_SETSEL:
        if (e) {
            int start = static_cast<int>(static_cast<intptr_t>(wParam)), end = static_cast<int>(lParam);
            // Qt wants a length here, not an end: 2 to 5 becomes setSelection(2, 3), and 2 to -1
            // in a text of ten becomes setSelection(2, 8).
            if (start < 0) e->deselect();
            else e->setSelection(start, (end < 0 ? e->text().size() : end) - start);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            // Positions in UTF-16 units, -1 for the end of the text.
            const int length = p->document()->characterCount() - 1;
            int start = static_cast<int>(static_cast<intptr_t>(wParam)), end = static_cast<int>(lParam);
            QTextCursor cursor = p->textCursor();
            if (start < 0) {
                cursor.clearSelection();
            } else {
                // The first call moves anchor and caret together, the second only the caret, which
                // leaves the range between them selected. Both are clamped because Qt refuses a
                // position beyond the text.
                cursor.setPosition(std::min(start, length));
                cursor.setPosition(end < 0 ? length : std::min(end, length), QTextCursor::KeepAnchor);
            }
            // textCursor() gave a copy, so the selection shows only once it is set back.
            p->setTextCursor(cursor);
        }
        return true;
    case EM_LIMITTEXT:
        if (e) e->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
        return true;
    case EM_SETREADONLY:
        if (e) e->setReadOnly(wParam != 0);
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setReadOnly(wParam != 0);
        wnd->ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);  // as GetStyle reports it
        *result = TRUE;
        return true;
    default: return false;
    }
}
