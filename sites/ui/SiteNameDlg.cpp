// The New Site and Rename Site prompts.
#include "sites/ui/SiteNameDlg.h"

#include "core/ErrorReport.h"
#include "database/SiteNames.h"
#include "platform/Window.h"
#include "sites/ui/SitesResources.h"

// Both prompts share one exchange and one check: CRenameSiteDlg only passes another template to
// the protected constructor, and callers read m_strName after IDOK.
BEGIN_MESSAGE_MAP(CNewSiteDlg, CDialog)
END_MESSAGE_MAP()

CNewSiteDlg::CNewSiteDlg(CWnd* parent) : CNewSiteDlg(IDD_NEW_SITE, parent) {}

CNewSiteDlg::CNewSiteDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) { RegisterSitesResources(); }

CRenameSiteDlg::CRenameSiteDlg(CWnd* parent) : CNewSiteDlg(IDD_RENAME_SITE, parent) {}

void CNewSiteDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_SITE_NAME, m_strName); }

void CNewSiteDlg::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        CString message;
        // A refused name shows the checker's message and keeps the dialog open, so this handler
        // ends with IDOK only for an accepted name.
        if (!CheckSiteName(m_strName, message)) {
            AfxMessageBox(message);
            return;
        }
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
