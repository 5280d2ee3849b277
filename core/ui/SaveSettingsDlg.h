// The dialog that saves or loads a settings file.
#pragma once

#include "core/ui/DialogBase.h"

class CSaveSettingsDlg : public CDialogBase {
public:
    CSaveSettingsDlg(bool save, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnBrowse();
    bool m_bSave;
    CString m_strFileName;
    DECLARE_MESSAGE_MAP()
};
