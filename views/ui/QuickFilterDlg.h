// CQuickFilterDlg: the Quick Filter dialog, whether the shop quick filter lists shop types or sales names.
#pragma once

#include "platform/ui/Dialog.h"

class CQuickFilterDlg : public CDialog {
public:
    explicit CQuickFilterDlg(int choice, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;

    // 0 shop type, 1 sales name.
    int m_nChoice;
    DECLARE_MESSAGE_MAP()
};
