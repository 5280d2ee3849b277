// The Copy Site dialog.
#include "sites/ui/CopySiteDlg.h"

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "database/SiteCopy.h"
#include "platform/Window.h"
#include "sites/SiteFolders.h"
#include "sites/ui/SitesResources.h"

// Lists the local sites a copy can come from, runs the copy and shows its log in the dialog.
// OnInitDialog fills the list, OnCopySiteDetails points theLog at the results box while
// CopySiteFrom works, and OnCopyResults joins the lines of that box for the clipboard. m_bCopied
// ties the copy to OnOK, which asks before closing as long as no copy has been made.
BEGIN_MESSAGE_MAP(CCopySiteDlg, CDialog)
ON_BN_CLICKED(IDC_COPY_DETAILS, OnCopySiteDetails)
ON_BN_CLICKED(IDC_COPY_RESULTS_TO_CLIPBOARD, OnCopyResults)
END_MESSAGE_MAP()

CCopySiteDlg::CCopySiteDlg(CWnd* parent) : CDialog(IDD_COPY_SITE, parent) { RegisterSitesResources(); }

void CCopySiteDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_COPY_RESULTS, m_results);
    DDX_Control(dx, IDC_COPY_SITE_LIST, m_siteList);
    DDX_Control(dx, IDC_COPY_NOTICE, m_notice);
    DDX_Control(dx, IDC_COPY_QUESTION, m_question);
}

BOOL CCopySiteDlg::OnInitDialog() {
    try {
        CDialog::OnInitDialog();
        CStringArray names;
        if (ListSiteFolders("", names)) {
            // A site copied onto itself would lose the rows it is about to copy.
            CString current = GetUseLocalSites() ? GetCurrentSiteName() : CString();
            // When shared sites are in use current is empty, so no folder name is held back from
            // the list.
            for (int i = 0; i < names.GetSize(); ++i)
                if (names[i] != current) m_siteList.AddString(names[i]);
            if (m_siteList.GetCount() > 0) m_siteList.SetCurSel(0);
        }
        for (CColourLabel* label : {&m_notice, &m_question}) {
            label->SetBackgroundColour(RGB(255, 255, 151), false);
            label->SetBold(true, true);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CCopySiteDlg::OnCopySiteDetails() {
    try {
        int index = m_siteList.GetCurSel();
        if (index < 0) return;
        m_siteList.GetLBText(index, m_strSourceSite);
        CLogListBoxScope toList(theLog, m_results.GetSafeHwnd());
        bool wasQuiet = theLog.SetQuiet(true);
        theLog.SetMaxLines(5000);
        CopySiteFrom(m_strSourceSite);
        // Reached only once CopySiteFrom has returned; if it throws, the flag keeps its value, so
        // after a failed first copy OnOK still asks.
        m_bCopied = true;
        theLog.SetQuiet(wasQuiet);
    } catch (...) {
        ReportCurrentException();
    }
}

void CCopySiteDlg::OnCopyResults() {
    CString text;
    for (int i = 0; i < m_results.GetCount(); ++i) {
        CString line;
        m_results.GetText(i, line);
        text += line + "\r\n";
    }
    CopyTextToClipboard(text);
}

void CCopySiteDlg::OnOK() {
    // After a copy the question is skipped. Otherwise No closes the dialog, while Yes and Cancel
    // both leave it open, Yes so that a site can be picked.
    if (m_bCopied || AfxMessageBox("Do you want to copy another site's details to the site?",
                                   MB_YESNOCANCEL | MB_ICONQUESTION) == IDNO)
        EndDialog(IDOK);
}
