// The window procedure of the button control: check state, pushed look, clicks.
#include "platform/ui/Button.h"

#include <QAbstractButton>

#include "platform/ui/ControlKinds.h"

// A group box is no QAbstractButton: it answers as an unchecked, unpushed button.
bool ButtonWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    auto* b = qobject_cast<QAbstractButton*>(wnd->GetWidget());
    *result = 0;
    switch (message) {
    case BM_GETCHECK:
        if (b) *result = b->isCheckable() && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return true;
    case BM_SETCHECK:
        if (b && b->isCheckable()) b->setChecked(wParam == BST_CHECKED);
        return true;
    case BM_GETSTATE:
        if (b) *result = (b->isDown() ? BST_PUSHED : 0) | (b->isChecked() ? BST_CHECKED : 0);
        return true;
    case BM_SETSTATE:
        if (b) b->setDown(wParam != 0);
        return true;
    case BM_CLICK:
        if (b) b->click();
        return true;
    default: return false;
    }
}
