// The Selected Products dialog.
#include "products/ui/SelectedProductsDlg.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "products/ui/ProductManagerResources.h"

namespace {

// Shows the products that match a filter condition in columns given by the caller and leaves the
// chosen product id and the two options in public members. The constructor loads the options from
// the registry, OnInitDialog builds the columns and calls FillList, and OnOK writes widths and
// options back to the same registry section. In select mode the OK button follows the list
// selection; otherwise the options' group is hidden.
const char kSection[] = "\\SHOWPRODUCTS";

const UINT kAnchors[][2] = {
    {IDC_SP_LIST, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
    {IDC_SP_TEXT, ANCHOR_STRETCH_RIGHT},
    {IDC_SP_AFTER_GROUP, ANCHOR_MOVE_DOWN},
    {IDC_SP_REMOVE, ANCHOR_MOVE_DOWN},
    {IDC_SP_SWITCH_OFF, ANCHOR_MOVE_DOWN},
    {IDC_SP_COMBINE_STOCK, ANCHOR_MOVE_DOWN},
    {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
};

// Widths are kept by position, not by caption: the third column is stored under "ProductsWidth2"
// whatever it shows.
CString WidthName(int column) {
    CString name;
    name.Format("ProductsWidth%d", column);
    return name;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSelectedProductsDlg, CDialogBase)
ON_NOTIFY(NM_DBLCLK, IDC_SP_LIST, OnListDoubleClick)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_SP_LIST, OnListItemChanged)
END_MESSAGE_MAP()

CSelectedProductsDlg::CSelectedProductsDlg(const CString& text, const CString& filter, CDatabaseConnection& connection,
                                           const std::vector<SelectedProductsColumn>& columns, bool select,
                                           CWnd* parent)
    : CDialogBase(IDD_SELECTED_PRODUCTS, parent),
      m_strText(text),
      m_strFilter(filter),
      m_conn(connection),
      m_columns(columns),
      m_bSelect(select) {
    RegisterProductManagerResources();
    CRegistryKey reg;
    // A stored value other than 1 counts as 0, so a stray 5 can't reach DDX_Radio as a button
    // index.
    m_nDisableStockOnProducts = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "DisableStockOnProducts", 0) == 1 ? 1 : 0;
    m_bCombineStock = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "CombineStock", false) ? TRUE : FALSE;
}

void CSelectedProductsDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_SP_LIST, m_list);
    DDX_Control(dx, IDC_SP_TEXT, m_text);
    // The member is the zero-based place in the radio group that starts at IDC_SP_REMOVE, so the
    // order of the buttons in the template decides what 0 and 1 mean.
    DDX_Radio(dx, IDC_SP_REMOVE, m_nDisableStockOnProducts);
    DDX_Check(dx, IDC_SP_COMBINE_STOCK, m_bCombineStock);
}

BOOL CSelectedProductsDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -22810;
        InitLayout(kAnchors, static_cast<UINT>(std::size(kAnchors)));
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        CRegistryKey reg;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const int c = static_cast<int>(i);
            m_list.InsertColumn(c, m_columns[i].caption, LVCFMT_LEFT,
                                reg.ReadInt(REG_PRODUCT_TVLO, kSection, WidthName(c), m_columns[i].width));
        }
        m_text.SetBackgroundColour(RGB(255, 255, 151), false);
        m_text.SetWindowText(m_strText);
        if (m_bSelect) {
            SetDlgItemText(IDOK, "Select");
            // No row is selected yet; OnListItemChanged turns the button on.
            GetDlgItem(IDOK)->EnableWindow(FALSE);
        } else {
            GetDlgItem(IDC_SP_AFTER_GROUP)->ShowWindow(SW_HIDE);
        }
        FillList();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// m_bFilling keeps OnListItemChanged quiet while rows are deleted and inserted. It is cleared
// after the catch, so a failed read doesn't leave the handler switched off.
void CSelectedProductsDlg::FillList() {
    m_bFilling = true;
    try {
        g_nErrorCode = -22811;
        const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
        m_list.DeleteAllItems();
        CDBProductDetails products(&m_conn.m_database);
        products.m_strFilter = m_strFilter;
        // The loop spots repeats by comparing with the previous row alone, so rows of one product
        // must be adjacent. Ids 7, 7, 9 give two list rows, and the row kept for 7 is the one with
        // the lowest nSellingPlatform.
        products.m_strSort = "[TProductMain].[nID], [TProductMinor].[nSellingPlatform]";
        products.Open(CRecordset::forwardOnly);
        long last = -1;
        // row grows only when a product is inserted, so it stays equal to the list index while
        // repeats are skipped.
        for (int row = 0; !products.IsEOF(); products.MoveNext()) {
            if (products.m_nID == last) continue;  // one row for each product
            last = products.m_nID;
            m_list.InsertItem(row, "");
            for (size_t c = 0; c < m_columns.size(); ++c)
                if (m_columns[c].fieldText >= 0)
                    m_list.SetItemText(row, static_cast<int>(c),
                                       products.GetFieldText(static_cast<UINT>(m_columns[c].fieldText)));
            m_list.SetItemData(row, static_cast<DWORD_PTR>(products.m_nID));
            ++row;
        }
        // The selection returns by position, not by product, and is dropped when the list became
        // shorter.
        if (selected >= 0 && selected < m_list.GetItemCount())
            m_list.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } catch (...) {
        ReportCurrentException();
    }
    m_bFilling = false;
}

void CSelectedProductsDlg::OnListItemChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    if (m_bFilling || !m_bSelect) return;
    GetDlgItem(IDOK)->EnableWindow(m_list.GetNextItem(-1, LVNI_SELECTED) >= 0);
}

void CSelectedProductsDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    if (m_bSelect && m_list.GetNextItem(-1, LVNI_SELECTED) >= 0) OnOK();
}

void CSelectedProductsDlg::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        CRegistryKey reg;
        for (int c = 0; c < m_list.GetColumnCount(); ++c)
            reg.WriteInt(REG_PRODUCT_TVLO, kSection, WidthName(c), m_list.GetColumnWidth(c));
        const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
        // Without a selected row the id is -1, so callers must test for it even after IDOK.
        m_nProductID = selected >= 0 ? static_cast<long>(m_list.GetItemData(selected)) : -1;
        reg.WriteBool(REG_PRODUCT_TVLO, kSection, "CombineStock", m_bCombineStock != FALSE);
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, "DisableStockOnProducts", m_nDisableStockOnProducts);
    } catch (...) {
        ReportCurrentException();
        // The dialog stays open when reading or saving throws.
        return;
    }
    EndDialog(IDOK);
}
