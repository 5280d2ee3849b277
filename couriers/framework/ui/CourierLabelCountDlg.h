// CCourierLabelCountDlg: the "Courier Label Setup" dialog (362): each shown
// courier's label count, edited by a double-click, all reset at once, which
// couriers the main window adds up, and the daily reset.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/ui/ListCtrl.h"

class CCourierLabelCountDlg : public CDialogBase {
public:
    explicit CCourierLabelCountDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnReset();
    void OnListDoubleClick(NMHDR* header, LRESULT* result);

    CListCtrl m_list;
    DECLARE_MESSAGE_MAP()
};
