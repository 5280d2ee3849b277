// The Custom Filter dialog.
#include "views/ui/CustomFilter.h"

#include "core/ErrorReport.h"
#include "platform/Window.h"
#include "views/StoredFilterCondition.h"
#include "views/ui/ViewsWindowsResources.h"

// Edits the name and condition of a filter. The condition is turned into its shown form before the
// controls are filled, and on OK it must pass CheckFilterCondition; a refusal shows the message
// and leaves the dialog open with the text as typed.
BEGIN_MESSAGE_MAP(CCustomFilter, CDialog)
END_MESSAGE_MAP()

CCustomFilter::CCustomFilter(bool readOnlyName, CWnd* parent)
    : CDialog(IDD_CUSTOM_FILTER, parent), m_bReadOnlyName(readOnlyName) {
    RegisterViewsWindowsResources();
}

void CCustomFilter::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_CUSTOM_FILTER_HINT, m_hint);
    DDX_Text(dx, IDC_CUSTOM_FILTER_NAME, m_strName);
    DDV_MaxChars(dx, m_strName, 40);
    DDX_Text(dx, IDC_CUSTOM_FILTER_SQL, m_strSql);
}

BOOL CCustomFilter::OnInitDialog() {
    try {
        g_nErrorCode = -61220;
        m_strSql = ShownFilterCondition(m_strSql);
        CDialog::OnInitDialog();
        m_hint.SetBackgroundColour(RGB(255, 255, 151), true);
        GetDlgItem(IDC_CUSTOM_FILTER_NAME)->EnableWindow(!m_bReadOnlyName);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CCustomFilter::OnOK() {
    try {
        g_nErrorCode = -61221;
        if (!UpdateData(TRUE)) return;
        CString message;
        if (!CheckFilterCondition(m_strSql, message)) {
            AfxMessageBox(message);
            return;
        }
        // "1=1" holds for every row, so a blank condition leaves nothing out.
        if (m_strSql.IsEmpty()) m_strSql = "1=1";
        // The base OnOK would run the data exchange again and read the blank edit over the "1=1".
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
