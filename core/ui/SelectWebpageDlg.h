// The dialog that asks for a web page address or a local page.
#pragma once

#include "platform/ui/Dialog.h"

class CSelectWebpageDlg : public CDialog {
public:
    CSelectWebpageDlg(const char* address, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    void OnBrowse();
    CString m_strAddress;
    DECLARE_MESSAGE_MAP()
};
