// The dialog templates of the courier pages, and a sheet's tab text.
#include "couriers/framework/ui/CourierPageResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/TabCtrl.h"

namespace {
#include "resources/tvlo/CourierPagesDialogs.inc"
}  // namespace

void RegisterCourierPageResources() {
    RegisterResourceTables(kCourierFrameworkPageDialogs, std::size(kCourierFrameworkPageDialogs));
    RegisterResourceTables(kNetDespatchPageDialogs, std::size(kNetDespatchPageDialogs));
}

bool SetSheetTabText(CWnd* sheet, int tab, const CString& text) {
    if (!sheet || !sheet->GetSafeHwnd()) return false;
    HWND tabs = reinterpret_cast<HWND>(sheet->SendMessage(PSM_GETTABCONTROL));
    CWnd* control = tabs ? CWnd::FromHandle(tabs) : nullptr;
    if (!control) return false;
    CString copy = text;
    TCITEM item = {};
    item.mask = TCIF_TEXT;
    item.pszText = copy.GetBuffer();
    const bool set = control->SendMessage(TCM_SETITEM, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item)) != 0;
    copy.ReleaseBuffer();
    return set;
}
