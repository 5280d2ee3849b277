// CCreateLogoDlg: the Create Logo dialog (254), the picture a label logo is
// made from, remembered under "\Logo".
#pragma once

#include "platform/ui/Dialog.h"

class CCreateLogoDlg : public CDialog {
public:
    CCreateLogoDlg(const CString& source, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // Closes only on an existing file, which it remembers.
    void OnOK() override;
    void OnBrowse();

    CString m_strSource;

    DECLARE_MESSAGE_MAP()
};
