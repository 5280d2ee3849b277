// CChangeName: the "Change name" prompt; the caller sets the name and the
// title before DoModal and reads the name afterwards.
#pragma once

#include "platform/ui/Dialog.h"

class CChangeName : public CDialog {
public:
    explicit CChangeName(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // An empty name keeps the dialog open.
    void OnOK() override;

    CString m_strName;
    CString m_strTitle;
};
