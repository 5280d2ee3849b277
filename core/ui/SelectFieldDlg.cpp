// The dialog that picks one field of a list.
#include "core/ui/SelectFieldDlg.h"

#include <atomic>

#include "core/ErrorReport.h"
#include "core/ui/CoreResources.h"
#include "platform/Process.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FolderChooser.h"

CSelectFieldDlg::CSelectFieldDlg(CStringArray* fields, CWnd* parent)
    : CDialog(IDD_SELECT_FIELD, parent), m_pFields(fields) {
    RegisterCoreResources();
}

void CSelectFieldDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SELECT_FIELD_LIST, m_list);
    if (dx->m_bSaveAndValidate) DDX_LBString(dx, IDC_SELECT_FIELD_LIST, m_strField);
}

BOOL CSelectFieldDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; m_pFields && i < m_pFields->GetSize(); ++i) m_list.AddString(m_pFields->GetAt(i));
    m_list.SetCurSel(0);
    return TRUE;
}
