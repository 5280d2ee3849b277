// The dialog that chooses the site to back up.
#include "core/ui/SelectSiteToBackupDlg.h"

#include <atomic>

#include "core/ErrorReport.h"
#include "core/ui/CoreResources.h"
#include "platform/Process.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FolderChooser.h"

BEGIN_MESSAGE_MAP(CSelectSiteToBackupDlg, CDialog)
ON_BN_CLICKED(IDC_BACKUP_NOW, OnBackupNow)
ON_BN_CLICKED(IDC_DONT_BACKUP_NOW, OnDontBackupNow)
END_MESSAGE_MAP()

CSelectSiteToBackupDlg::CSelectSiteToBackupDlg(CWnd* parent) : CDialog(IDD_SELECT_SITE_TO_BACKUP, parent) {
    RegisterCoreResources();
}

void CSelectSiteToBackupDlg::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, IDC_BACKUP_CURRENT_SITE, m_nChoice); }

void CSelectSiteToBackupDlg::OnBackupNow() {
    UpdateData(TRUE);
    EndDialog(IDC_BACKUP_NOW);
}

void CSelectSiteToBackupDlg::OnDontBackupNow() { EndDialog(IDC_DONT_BACKUP_NOW); }
