// The name and field entry dialog, name form.
#include "views/ui/CustomFieldDlg.h"

#include "core/ErrorReport.h"
#include "platform/Window.h"
#include "platform/ui/ComboBox.h"
#include "views/ui/ViewsWindowsResources.h"

BEGIN_MESSAGE_MAP(CCustomFieldDlg, CDialog)
END_MESSAGE_MAP()

CCustomFieldDlg::CCustomFieldDlg(const CString& label, const CString& text, const CStringArray* names, int index,
                                 const CString& title, const CString& copyLabel, CWnd* parent)
    : CDialog(IDD_CUSTOM_FIELD, parent),
      m_strText(text),
      m_strLabel(label),
      m_strTitle(title),
      m_strCopyLabel(copyLabel),
      m_pNames(names),
      m_nIndex(index),
      m_bNewEntry(text.IsEmpty()) {
    RegisterViewsWindowsResources();
}

void CCustomFieldDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_CUSTOM_FIELD_TEXT, m_strText);
    DDV_MaxChars(dx, m_strText, 2047);
}

BOOL CCustomFieldDlg::OnInitDialog() {
    try {
        g_nErrorCode = -17141;
        CDialog::OnInitDialog();
        if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
        SetDlgItemText(IDC_CUSTOM_FIELD_LABEL, m_strLabel);
        SetDlgItemText(IDC_CUSTOM_FIELD_COPY_LABEL, m_strCopyLabel);
        CComboBox* copy = static_cast<CComboBox*>(GetDlgItem(IDC_CUSTOM_FIELD_COPY_LIST));
        for (UINT id : {IDC_CUSTOM_FIELD_COPY_LIST, IDC_CUSTOM_FIELD_COPY_LABEL})
            GetDlgItem(id)->ShowWindow(CopyListShown() ? SW_SHOW : SW_HIDE);
        if (CopyListShown()) {
            for (int i = 0; i < m_pNames->GetSize(); ++i) copy->AddString(m_pNames->GetAt(i));
            copy->SetCurSel(m_nIndex);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CCustomFieldDlg::OnOK() {
    try {
        g_nErrorCode = -17142;
        if (!UpdateData(TRUE)) return;
        m_nCopySelection =
            CopyListShown() ? static_cast<CComboBox*>(GetDlgItem(IDC_CUSTOM_FIELD_COPY_LIST))->GetCurSel() : -1;
        if (m_pNames) {
            if (m_strText.IsEmpty()) {
                AfxMessageBox("You must enter a name");
                return;
            }
            for (int i = 0; i < m_pNames->GetSize(); ++i) {
                if (m_pNames->GetAt(i) != m_strText || (!m_bNewEntry && i == m_nIndex)) continue;
                AfxMessageBox("The name has already been used");
                return;
            }
        }
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
