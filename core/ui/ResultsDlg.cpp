// The lines of a run in a list the user can copy, and one line in full.
#include "core/ui/ResultsDlg.h"

#include "core/ResultsWindow.h"

#include "core/MutexLock.h"

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ui/CoreResources.h"

BEGIN_MESSAGE_MAP(CResultsDlg, CDialogBase)
ON_LBN_DBLCLK(IDC_RESULTS_LIST, OnDblClkLine)
ON_BN_CLICKED(IDC_COPY_RESULTS, OnCopyResults)
END_MESSAGE_MAP()

CResultsDlg::CResultsDlg(CStringArray* lines, const char* caption, CWnd* parent)
    : CDialogBase(IDD_RESULTS, parent, TRUE, FALSE, FALSE), m_pLines(lines), m_strCaption(caption) {
    RegisterCoreResources();
    if (m_strCaption.IsEmpty()) m_strCaption = "Results";
}

void CResultsDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_RESULTS_LIST, m_list); }

BOOL CResultsDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {{IDC_RESULTS_LIST, 0x180}, {IDOK, 0x0A}, {IDC_COPY_RESULTS, 0x06}};
        InitLayout(kLayout, std::size(kLayout));
        m_strCopyText.Empty();
        for (int i = 0; m_pLines && i < m_pLines->GetSize(); ++i) {
            m_list.AddString(m_pLines->GetAt(i));
            m_strCopyText += m_pLines->GetAt(i) + "\r\n";
        }
        SetWindowText(m_strCaption);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CResultsDlg::OnDblClkLine() {
    try {
        int sel = m_list.GetCurSel();
        if (sel < 0) return;
        CString text;
        m_list.GetText(sel, text);
        if (text.IsEmpty()) return;
        CShowMessageDlg dlg(text, nullptr);
        dlg.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

void CResultsDlg::OnCopyResults() {
    try {
        if (CopyTextToClipboard(m_strCopyText)) ShowAssistantMessage(TVLO_PASTE_HINT);
    } catch (...) {
        ReportCurrentException();
    }
}

BEGIN_MESSAGE_MAP(CShowMessageDlg, CDialogBase)
ON_BN_CLICKED(IDC_COPY_RESULTS, OnCopyToClipboard)
END_MESSAGE_MAP()

CShowMessageDlg::CShowMessageDlg(const char* text, CWnd* parent)
    : CDialogBase(IDD_SHOW_MESSAGE, parent, TRUE, FALSE, FALSE), m_strText(text) {
    RegisterCoreResources();
}

void CShowMessageDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_MESSAGE_TEXT, m_strText); }

BOOL CShowMessageDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {{IDC_MESSAGE_TEXT, 0x180}, {IDOK, 0x0A}, {IDC_COPY_RESULTS, 0x06}};
        InitLayout(kLayout, std::size(kLayout));
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CShowMessageDlg::OnCopyToClipboard() {
    try {
        if (CopyTextToClipboard(m_strText)) ShowAssistantMessage(TVLO_PASTE_HINT);
    } catch (...) {
        ReportCurrentException();
    }
}

void ShowWarnings(bool clear) {
    CStringArray warnings;
    warnings.Copy(GetWarnings());
    CResultsDlg dlg(&warnings, "Messages", nullptr);
    dlg.DoModal();
    if (clear) ClearWarnings();
}

namespace {
void ShowResultsDialog(CStringArray* lines, const char* caption, HWND parent) {
    CResultsDlg dlg(lines, caption, parent ? CWnd::FromHandle(parent) : nullptr);
    dlg.DoModal();
}
}  // namespace

void InstallResultsWindow() { SetResultsWindowFunction(ShowResultsDialog); }
