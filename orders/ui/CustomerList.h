// The customer and supplier manager's list control: a right-click (or the
// menu key) on it is handed to the manager as its context menu.
#pragma once

#include "platform/ui/ListCtrl.h"

class CCustomerList : public CListCtrl {
public:
    void OnContextMenu(CWnd* window, POINT point);

    DECLARE_MESSAGE_MAP()
};
