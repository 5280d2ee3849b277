// CCustomValueNumberDlg: the Custom Value Number dialog (208), the custom
// order value (1 to 50) one of a shop's extra fields goes to.
#pragma once

#include "platform/ui/Dialog.h"

class CCustomValueNumberDlg : public CDialog {
public:
    explicit CCustomValueNumberDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // Refuses a number outside 1 to 50 and stays open.
    void OnOK() override;

    int m_nNumber = 1;
    CString m_strName;
};
