// The Generate Suppliers from SKUs dialog.
#include "products/ui/GenerateSuppliersDlg.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "products/ui/ProductDialogResources.h"

namespace {

// The constructor reads and StoreSettings writes the same five values in this section, so a name
// changed in one must be changed in the other.
const char kSection[] = "\\Suppliers";

const UINT kAnchors[][2] = {
    {IDC_GS_HOW_GROUP, ANCHOR_STRETCH_RIGHT},
    {IDC_GS_FOUND_GROUP, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
    {IDC_GS_LIST, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
    {IDC_GS_COUNT, ANCHOR_MOVE_DOWN | ANCHOR_STRETCH_RIGHT},
    {IDC_GS_NOTE, ANCHOR_MOVE_DOWN | ANCHOR_STRETCH_RIGHT},
    {IDC_GS_UPDATE_PRODUCTS, ANCHOR_MOVE_DOWN},
    {IDC_GS_OVERWRITE, ANCHOR_MOVE_DOWN},
    {IDC_GS_PREVIEW, ANCHOR_MOVE_DOWN},
    {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
};

}  // namespace

BEGIN_MESSAGE_MAP(CGenerateSuppliers, CDialogBase)
ON_BN_CLICKED(IDC_GS_USE_FIRST, RefreshControls)
ON_BN_CLICKED(IDC_GS_USE_BEFORE, RefreshControls)
ON_BN_CLICKED(IDC_GS_UPDATE_PRODUCTS, RefreshControls)
ON_BN_CLICKED(IDC_GS_PREVIEW, OnPreview)
END_MESSAGE_MAP()

CGenerateSuppliers::CGenerateSuppliers(CWnd* parent) : CDialogBase(IDD_GENERATE_SUPPLIERS, parent) {
    RegisterProductDialogResources();
    CRegistryKey reg;
    // Any stored number other than 1 becomes 0, so one of the two radio buttons is selected. Rule
    // 0 goes with the character count and rule 1 with the text to look for.
    m_nRule = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "GetSuppliersType", 0) == 1 ? 1 : 0;
    m_nChars = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "GetSuppliersNumChars", 4);
    m_strLookFor = reg.ReadString(REG_PRODUCT_TVLO, kSection, "GetSuppliersCharsToCheckFor", "#");
    m_bUpdateProducts = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "GetSuppliersUpdateProducts", true) ? 1 : 0;
    m_bOverwrite = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "GetSuppliersOverwrite", false) ? 1 : 0;
}

void CGenerateSuppliers::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_GS_LIST, m_list);
    // The rule is the button's position in the radio group that starts at IDC_GS_USE_FIRST, so the
    // order of the buttons in the template matters.
    DDX_Radio(dx, IDC_GS_USE_FIRST, m_nRule);
    DDX_Text(dx, IDC_GS_CHARS, m_nChars);
    DDX_Text(dx, IDC_GS_LOOK_FOR, m_strLookFor);
    DDX_Check(dx, IDC_GS_UPDATE_PRODUCTS, m_bUpdateProducts);
    DDX_Check(dx, IDC_GS_OVERWRITE, m_bOverwrite);
}

BOOL CGenerateSuppliers::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -22996;
        InitLayout(kAnchors, static_cast<UINT>(std::size(kAnchors)));
        RefreshControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Asks the buttons themselves instead of the members. A click therefore needs no data exchange,
// and a half-typed character count brings up no message.
void CGenerateSuppliers::RefreshControls() {
    const bool first = IsDlgButtonChecked(IDC_GS_USE_BEFORE) != BST_CHECKED;
    GetDlgItem(IDC_GS_CHARS)->EnableWindow(first);
    GetDlgItem(IDC_GS_LOOK_FOR)->EnableWindow(!first);
    GetDlgItem(IDC_GS_OVERWRITE)->EnableWindow(IsDlgButtonChecked(IDC_GS_UPDATE_PRODUCTS) == BST_CHECKED);
}

// Works from the members, so a caller with the window open must run UpdateData(TRUE) first, as
// OnPreview does. The result refers to m_found, and the next call replaces its contents. Without
// an open connection m_found is emptied, so no earlier result passes for the current one.
const CStringArray& CGenerateSuppliers::GenerateList() {
    CDatabaseConnection connection;
    if (connection.IsOpen()) GenerateSupplierList(connection, m_nRule, m_nChars, m_strLookFor, m_found);
    else m_found = GeneratedSuppliers();
    return m_found.suppliers;
}

void CGenerateSuppliers::OnPreview() {
    try {
        g_nErrorCode = -22997;
        if (!UpdateData(TRUE)) return;
        GenerateList();
        // Clears the previous preview; otherwise each click would add its suppliers below the old
        // ones.
        m_list.ResetContent();
        for (int i = 0; i < m_found.suppliers.GetSize(); ++i) m_list.AddString(m_found.suppliers[i]);
        CString count;
        count.Format("%ld Suppliers found", m_found.supplierCount);
        SetDlgItemText(IDC_GS_COUNT, count);
    } catch (...) {
        ReportCurrentException();
    }
}

bool CGenerateSuppliers::StoreSettings() {
    try {
        g_nErrorCode = -22998;
        // Input that cannot be read, such as letters in the character count, stops here before
        // anything is written.
        if (!UpdateData(TRUE)) return false;
        CRegistryKey reg;
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, "GetSuppliersNumChars", m_nChars);
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, "GetSuppliersType", m_nRule);
        reg.WriteString(REG_PRODUCT_TVLO, kSection, "GetSuppliersCharsToCheckFor", m_strLookFor);
        reg.WriteBool(REG_PRODUCT_TVLO, kSection, "GetSuppliersUpdateProducts", m_bUpdateProducts != 0);
        reg.WriteBool(REG_PRODUCT_TVLO, kSection, "GetSuppliersOverwrite", m_bOverwrite != 0);
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

void CGenerateSuppliers::OnOK() {
    // The dialog stays open when the settings could not be read or stored.
    if (StoreSettings()) EndDialog(IDOK);
}

void CGenerateSuppliers::OnCancel() {
    // Cancelling keeps the settings too, but the result is ignored so that bad input cannot hold
    // the dialog open.
    StoreSettings();
    EndDialog(IDCANCEL);
}
