// "Custom Value Name:": the new caption of one custom value.
#include "orders/ui/CustomValueNameDlg.h"

#include "orders/ui/OrderDetailsResources.h"

CCustomValueNameDlg::CCustomValueNameDlg(const CString& name, CWnd* parent)
    : CDialogBase(IDD_CUSTOM_VALUE_NAME, parent), m_strName(name) {
    RegisterOrderDetailsResources();
}

void CCustomValueNameDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Text(dx, IDC_CUSTOM_VALUE_NAME, m_strName);
    DDV_MaxChars(dx, m_strName, 100);
}
