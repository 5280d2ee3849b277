// The dialog that asks for a web page address or a local page.
#include "core/ui/SelectWebpageDlg.h"

#include <atomic>

#include "core/ErrorReport.h"
#include "core/ui/CoreResources.h"
#include "core/ui/FolderBrowser.h"
#include "platform/Process.h"
#include "platform/ui/FileDialog.h"

BEGIN_MESSAGE_MAP(CSelectWebpageDlg, CDialog)
ON_BN_CLICKED(IDC_WEBPAGE_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CSelectWebpageDlg::CSelectWebpageDlg(const char* address, CWnd* parent)
    : CDialog(IDD_SELECT_WEBPAGE, parent), m_strAddress(address) {
    RegisterCoreResources();
}

void CSelectWebpageDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_WEBPAGE_ADDRESS, m_strAddress); }

void CSelectWebpageDlg::OnBrowse() {
    UpdateData(TRUE);
    CFolderBrowser browser(m_strAddress, 0, nullptr);
    if (browser.Browse() == IDOK) {
        m_strAddress = browser.GetPath();
        UpdateData(FALSE);
    }
}
