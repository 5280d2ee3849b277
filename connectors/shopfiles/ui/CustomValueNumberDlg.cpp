// CCustomValueNumberDlg: a shop extra field's custom value number.
#include "connectors/shopfiles/ui/CustomValueNumberDlg.h"

#include "connectors/shopfiles/ui/ShopFileOptionsResources.h"
#include "core/ErrorReport.h"

// Asks for the number of the field named in m_strName, which the caller sets before showing the
// dialog. m_nNumber brings the proposed number in and takes the answer out.
CCustomValueNumberDlg::CCustomValueNumberDlg(CWnd* parent) : CDialog(IDD_CUSTOM_VALUE_NUMBER, parent) {
    RegisterShopFileOptionsResources();
}

void CCustomValueNumberDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_CVN_NUMBER, m_nNumber);
    // The name is only shown and never read back.
    if (!dx->m_bSaveAndValidate) SetDlgItemText(IDC_CVN_NAME, m_strName);
}

void CCustomValueNumberDlg::OnOK() {
    try {
        g_nErrorCode = 161173;
        // When the text cannot be read as a number, the dialog stays open and the range is not
        // tested on a stale m_nNumber.
        if (!UpdateData(TRUE)) return;
        if (m_nNumber < 1 || m_nNumber > 50) {
            AfxMessageBox("The custom value must be between 1 and 50 (inclusive)", MB_OK);
            return;
        }
    } catch (...) {
        ReportCurrentException();
        return;
    }
    EndDialog(IDOK);
}
