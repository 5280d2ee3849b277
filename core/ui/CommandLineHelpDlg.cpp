// The command-line help page inside a dialog.
#include "core/ui/CommandLineHelpDlg.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ui/CoreResources.h"

// Only the address is passed on; the flags, frame, post data and headers are ignored, so callers
// may give any values for them.
void CWebBrowser2::Navigate(const char* address, int, const char*, const char*, const char*) {
    CHtmlBrowser::Navigate(address);
}

CCommandLineHelpDlg::CCommandLineHelpDlg(CWnd* parent)
    : CDialogBase(IDD_COMMAND_LINE_HELP, parent, TRUE, FALSE, FALSE) {
    RegisterCoreResources();
}

void CCommandLineHelpDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_HELP_BROWSER, m_browser); }

BOOL CCommandLineHelpDlg::OnInitDialog() {
    // An exception while the layout is built or the page is opened is reported here, and the
    // dialog still appears.
    try {
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {{IDC_HELP_BROWSER, 0x180}, {IDOK, 0x0A}};
        InitLayout(kLayout, std::size(kLayout));
        // Navigation comes after the base call, because that is what attaches m_browser to its
        // control.
        m_browser.Navigate(GetProgramFilePath("Help\\TarvelloOrdersCL.html"), 0, "", nullptr, "");
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}
