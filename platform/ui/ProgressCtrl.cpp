// The window procedure of the progress bar: range and position.
#include "platform/ui/ProgressCtrl.h"

#include <QProgressBar>

#include "platform/ui/ControlKinds.h"

// Forwards the PBM range and position messages to the QProgressBar and returns true for those it
// handles; without such a widget they still count as handled and answer 0.
bool ProgressCtrlWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* p = qobject_cast<QProgressBar*>(wnd->GetWidget());
    *result = 0;
    switch (message) {
    case PBM_SETRANGE:
        // The 16-bit form packs both limits into lParam, the low limit in the low word.
        if (p) p->setRange(LOWORD(lParam), HIWORD(lParam));
        return true;
    case PBM_SETRANGE32:
        if (p) p->setRange(static_cast<int>(wParam), static_cast<int>(lParam));
        return true;
    case PBM_SETPOS:
        if (p) {
            *result = p->value();
            // PBM_SETPOS answers the previous position, so that is read before this overwrites it.
            p->setValue(static_cast<int>(wParam));
        }
        return true;
    case PBM_GETPOS:
        if (p) *result = p->value();
        return true;
    default: return false;
    }
}
