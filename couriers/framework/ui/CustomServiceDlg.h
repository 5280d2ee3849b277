// CCustomServiceDlg: the "Custom Service" dialog (338) that asks for one
// service name of a custom courier; an empty name is refused.
#pragma once

#include "platform/ui/Dialog.h"

class CCustomServiceDlg : public CDialog {
public:
    explicit CCustomServiceDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CString m_strServiceName;

    DECLARE_MESSAGE_MAP()
};
