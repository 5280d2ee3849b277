// The New Site and Rename Site prompts: a site name of at most 20 characters
// that can serve as folder, data source and database name.
#pragma once

#include "platform/ui/Dialog.h"

class CNewSiteDlg : public CDialog {
public:
    explicit CNewSiteDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CString m_strName;
    DECLARE_MESSAGE_MAP()

protected:
    CNewSiteDlg(UINT templateId, CWnd* parent);
};

class CRenameSiteDlg : public CNewSiteDlg {
public:
    explicit CRenameSiteDlg(CWnd* parent = nullptr);
};
