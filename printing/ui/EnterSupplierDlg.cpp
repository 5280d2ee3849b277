// CEnterSupplier: the "Enter Supplier " dialog (284) and the report question that opens it.
#include "printing/ui/EnterSupplierDlg.h"

#include <iterator>

#include "core/RegistryKey.h"
#include "platform/Window.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "resources/tvlo/EnterSupplierResource.h"

namespace {
#include "resources/tvlo/EnterSupplierDialogs.inc"

constexpr int kMaxSupplierLength = 50;

}  // namespace

BEGIN_MESSAGE_MAP(CEnterSupplier, CDialog)
ON_BN_CLICKED(IDC_ES_FIND, OnFind)
END_MESSAGE_MAP()

CEnterSupplier::CEnterSupplier(CWnd* parent) : CDialog(IDD_ENTER_SUPPLIER, parent) {
    RegisterResourceTables(kEnterSupplierDialogs, std::size(kEnterSupplierDialogs));
    CRegistryKey reg;
    m_strSupplier = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "LastSupplier", "");
}

BOOL CEnterSupplier::OnInitDialog() {
    CDialog::OnInitDialog();
    static_cast<CEdit*>(GetDlgItem(IDC_ES_SUPPLIER))->LimitText(kMaxSupplierLength);
    SetDlgItemText(IDC_ES_SUPPLIER, m_strSupplier);
    return TRUE;
}

void CEnterSupplier::OnOK() {
    m_strSupplier = GetDlgItemTextString(IDC_ES_SUPPLIER);
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "LastSupplier", m_strSupplier);
    CDialog::OnOK();
}

// The search needs the customer and supplier manager, which this program does not have yet.
void CEnterSupplier::OnFind() { AfxMessageBox("This command is not available yet.", MB_ICONINFORMATION); }

bool ChooseReportSupplier(const char* question, CString& supplier) {
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    CEnterSupplier dialog;
    if (dialog.DoModal() != IDOK) return false;
    supplier = dialog.m_strSupplier;
    return true;
}
