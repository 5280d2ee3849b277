// CCustomServiceDlg: one service name of a custom courier.
#include "couriers/framework/ui/CustomServiceDlg.h"

#include "core/ErrorReport.h"
#include "couriers/framework/ui/CourierPageResources.h"

BEGIN_MESSAGE_MAP(CCustomServiceDlg, CDialog)
END_MESSAGE_MAP()

CCustomServiceDlg::CCustomServiceDlg(CWnd*) : CDialog(IDD_CUSTOM_SERVICE, nullptr) { RegisterCourierPageResources(); }

void CCustomServiceDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_CS_SERVICE_NAME, m_strServiceName);
}

void CCustomServiceDlg::OnOK() {
    try {
        g_nErrorCode = -10137;
        if (!UpdateData(TRUE)) return;
        CString trimmed = m_strServiceName;
        trimmed.Trim();
        if (trimmed.IsEmpty()) {
            AfxMessageBox("Please enter a name for the service.", MB_OK | MB_ICONEXCLAMATION);
            if (CWnd* edit = GetDlgItem(IDC_CS_SERVICE_NAME)) edit->SetFocus();
            return;
        }
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
