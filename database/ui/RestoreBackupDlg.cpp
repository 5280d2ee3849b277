// The dialog that asks for the backup file to restore the orders from.
#include "database/ui/RestoreBackupDlg.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "database/RestoreBackup.h"
#include "database/ui/DatabaseResources.h"
#include "platform/Window.h"
#include "platform/ui/FileDialog.h"

// Asks for a backup file and closes with IDOK only when the file was found and accepted as a site
// backup. The path may be typed or picked with OnBrowse; both ways pass the same checks in OnOK.
// Nothing is restored here: the accepted path is left in m_strBackupFile.
BEGIN_MESSAGE_MAP(CRestoreBackupDlg, CDialogBase)
ON_BN_CLICKED(IDC_RESTORE_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CRestoreBackupDlg::CRestoreBackupDlg(const char* backupFolder, CWnd* parent)
    : CDialogBase(IDD_RESTORE_BACKUP, parent), m_strBackupFolder(backupFolder) {
    RegisterDatabaseResources();
}

void CRestoreBackupDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_RESTORE_EXPLANATION, m_explanation);
    DDX_Text(dx, IDC_RESTORE_FILE, m_strBackupFile);
}

BOOL CRestoreBackupDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {{IDC_RESTORE_EXPLANATION, ANCHOR_STRETCH_RIGHT},
                                          {IDC_RESTORE_FILE, ANCHOR_STRETCH_RIGHT},
                                          {IDC_RESTORE_BROWSE, ANCHOR_MOVE_RIGHT},
                                          {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
                                          {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT}};
        InitLayout(kLayout, std::size(kLayout));
        // Needs the base call above, whose data exchange binds m_explanation to its control.
        m_explanation.SetBackgroundColour(RGB(255, 255, 151), true);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CRestoreBackupDlg::OnBrowse() {
    try {
        // Picks up a typed path, so that browsing starts from it.
        UpdateData(TRUE);
        // With no path yet, a folder of "C:\Backup" gives "C:\Backup\.", which names the folder
        // itself.
        CString start = m_strBackupFile.IsEmpty() ? m_strBackupFolder + "\\." : m_strBackupFile;
        CFileDialog dialog(TRUE, "*.mdb", start, 2052,
                           "MDB Files (*.mdb)|*.mdb|ZIP Files (*.zip)|*.zip|All Files (*.*)|*.*|", this);
        // Cancelling keeps the path that was there.
        if (dialog.DoModal() != IDOK) return;
        m_strBackupFile = dialog.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CRestoreBackupDlg::OnOK() {
    try {
        // The checks run from cheap to costly: a path was given, the file is there, its content is
        // accepted. Each refusal returns before the base call, so the dialog stays open and the
        // path can be corrected.
        if (!UpdateData(TRUE)) return;
        if (m_strBackupFile.IsEmpty()) {
            AfxMessageBox("Please enter a file to restore from", MB_OKCANCEL);
            return;
        }
        if (!WaitForFile(m_strBackupFile, 1, 1000)) {
            AfxMessageBox("The file does not exist", MB_OKCANCEL);
            return;
        }
        // The site is never overwritten by a file that is no site database.
        CString message;
        if (!CheckSiteBackupFile(m_strBackupFile, message)) {
            AfxMessageBox(message, MB_OKCANCEL | MB_ICONWARNING);
            return;
        }
        // Reached only when every check has passed; an exception in one of them is reported and
        // leaves the dialog open too.
        CDialogBase::OnOK();
    } catch (...) {
        ReportCurrentException();
    }
}
