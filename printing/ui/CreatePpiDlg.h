// CCreatePPIDlg: the Create PPI dialog (253), the class and number of a printed
// postage impression, remembered under "\PPI".
#pragma once

#include "platform/ui/Dialog.h"

class CCreatePPIDlg : public CDialog {
public:
    explicit CCreatePPIDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // Closes only on a number of letters, digits, "-" and "_", which it remembers with the class.
    void OnOK() override;

    int m_nClass = 0;
    CString m_strNumber;

    DECLARE_MESSAGE_MAP()
};
