// CTrackingHtmlDlg: the tracking HTML dialog (186).
#include "couriers/framework/ui/TrackingHtmlDlg.h"

#include <iterator>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "couriers/framework/TrackingSnippet.h"
#include "couriers/framework/ui/TrackOrdersResources.h"

// Shows the HTML snippet built in the constructor and copies it to the clipboard. The text lives
// in m_strHtml, which the constructor fills before the window exists, so the base OnInitDialog can
// put it straight into the edit.
BEGIN_MESSAGE_MAP(CTrackingHtmlDlg, CDialogBase)
ON_BN_CLICKED(IDC_TH_COPY, OnCopyHtml)
END_MESSAGE_MAP()

CTrackingHtmlDlg::CTrackingHtmlDlg(const CString& website, const CString& failurePage, CWnd* parent)
    : CDialogBase(IDD_TRACKING_HTML, parent), m_strHtml(BuildTrackingHtmlSnippet(website, failurePage)) {
    RegisterTrackOrdersResources();
}

void CTrackingHtmlDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Text(dx, IDC_TH_HTML, m_strHtml);
}

BOOL CTrackingHtmlDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        // Each row pairs a control id with its layout value; the row count comes from the table,
        // so a new row needs no other change.
        static const UINT kLayout[][2] = {{IDC_TH_HTML, 384}, {IDC_TH_COPY, 6}, {IDOK, 10}};
        InitLayout(kLayout, std::size(kLayout));
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CTrackingHtmlDlg::OnCopyHtml() {
    try {
        g_nErrorCode = -12311;
        // Copies the member without reading the edit first. The message follows the copy, so a
        // copy that throws shows no message.
        CopyTextToClipboard(m_strHtml);
        ShowAssistantMessage("You can now paste the HTML into one of your existing HTML pages (or templates)");
    } catch (...) {
        ReportCurrentException();
    }
}
