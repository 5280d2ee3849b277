// The dialog that asks for the backup file to restore the orders from.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"

class CRestoreBackupDlg : public CDialogBase {
public:
    CRestoreBackupDlg(const char* backupFolder, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnBrowse();
    // Closes only for a file that exists and holds a site database.
    void OnOK() override;

    CColourLabel m_explanation;
    // The chosen file; read by the caller after IDOK.
    CString m_strBackupFile;
    CString m_strBackupFolder;
    DECLARE_MESSAGE_MAP()
};
