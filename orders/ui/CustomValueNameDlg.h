// "Custom Value Name:": the new caption of one custom value.
#pragma once

#include "core/ui/DialogBase.h"

class CCustomValueNameDlg : public CDialogBase {
public:
    explicit CCustomValueNameDlg(const CString& name, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;

    CString m_strName;
};
