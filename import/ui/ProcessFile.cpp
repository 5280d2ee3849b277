// CProcessFile: "Process File", the pause while the user downloads an Amazon order file by hand.
#include "import/ui/ProcessFile.h"

#include "core/ErrorReport.h"
#include "import/ui/AmazonFileDialogsResources.h"

CProcessFile::CProcessFile(CWnd* parent) : CDialog(IDD_PROCESS_FILE, parent) { RegisterAmazonFileDialogsResources(); }

void CProcessFile::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_button);
}

BOOL CProcessFile::OnInitDialog() {
    try {
        CDialog::OnInitDialog();
        g_nErrorCode = -41131;
        m_button.SetBackgroundColour(RGB(255, 255, 151), true);
        m_button.SetBold(true, true);
        m_button.SetItalic(true, true);
        m_button.ChangeFontSize(40, true);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}
