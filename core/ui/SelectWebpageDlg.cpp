// The dialog that asks for a web page address or a local page.
#include "core/ui/SelectWebpageDlg.h"

#include <atomic>

#include "core/ErrorReport.h"
#include "core/ui/CoreResources.h"
#include "platform/Process.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FolderChooser.h"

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
    CString folder;
    if (BrowseForFolderDialog(nullptr, "Select Webpage", m_strAddress, folder) == IDOK) {
        m_strAddress = folder;
        UpdateData(FALSE);
    }
}
