// CChangeName: the "Change name" prompt.
#include "views/ui/ChangeName.h"

#include "views/ui/OrderListDialogResources.h"

// Asks for one text, starting from what m_strName holds, and ends with OK only once a non-empty
// text has come back into that member.
CChangeName::CChangeName(CWnd* parent) : CDialog(IDD_CHANGE_NAME, parent) { RegisterOrderListDialogResources(); }

void CChangeName::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_CN_NAME, m_strName);
}

BOOL CChangeName::OnInitDialog() {
    CDialog::OnInitDialog();
    // Without a title from the caller the template's own caption stays.
    if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
    return TRUE;
}

void CChangeName::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_strName.IsEmpty()) {
        AfxMessageBox("You must enter a name", MB_OK);
        return;
    }
    CDialog::OnOK();
}
