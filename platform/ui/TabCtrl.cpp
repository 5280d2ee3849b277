// The tab control's window procedure over its tab bar.
#include "platform/ui/TabCtrl.h"

#include <QTabBar>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ui/ControlKinds.h"
#include "platform/ui/UiInternal.h"

// Answers the three tab messages straight from the Qt tab bar and returns false for others,
// leaving them to the caller. The return value tells whether the message was handled, while
// success goes into result, which starts as FALSE and stays so for a wrong widget, a null item or
// a bad index. Only the text of an item is read or written.
bool TabCtrlWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != TCM_GETITEMCOUNT && message != TCM_GETITEM && message != TCM_SETITEM) return false;
    auto* bar = qobject_cast<QTabBar*>(wnd->GetWidget());
    const int index = static_cast<int>(wParam);
    auto* item = reinterpret_cast<TCITEM*>(lParam);
    *result = FALSE;
    if (!bar) return true;
    if (message == TCM_GETITEMCOUNT) {
        *result = bar->count();
        return true;
    }
    if (!item || index < 0 || index >= bar->count()) return true;
    if (message == TCM_SETITEM) {
        if (item->mask & TCIF_TEXT) bar->setTabText(index, ToQ(CString(item->pszText ? item->pszText : "")));
    } else if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        // cchTextMax counts UTF-8 bytes including the terminator: with 5, "Settings" comes back as
        // "Sett" and a zero byte.
        const std::string text = bar->tabText(index).toUtf8().toStdString();
        const size_t n = std::min(text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::memcpy(item->pszText, text.data(), n);
        item->pszText[n] = '\0';
    }
    *result = TRUE;
    return true;
}
