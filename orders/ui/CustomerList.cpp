// The customer and supplier manager's list control.
#include "orders/ui/CustomerList.h"

BEGIN_MESSAGE_MAP(CCustomerList, CListCtrl)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CCustomerList::OnContextMenu(CWnd*, POINT point) {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()), MAKELONG(point.x, point.y));
}
