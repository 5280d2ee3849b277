// The SKU map lists: one product's maps to pick from, the maps proposed for
// removal (any number of them, fetched in chunks), and a typed SKU list.
#include "products/ui/SkuMapDialogs.h"

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/ui/OrderListFont.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/recordsets/ProductRecordsets.h"
#include "products/ProductWindows.h"
#include "products/ui/ProductDialogResources.h"

namespace {
// Holds three dialogs around product SKU maps. The first lists one product's maps and hands back
// the id of the selected one; the second turns two comma lists of map ids into ticked rows and
// hands back the ids still ticked; the third passes on one typed text. Both list dialogs carry the
// map id as the row's item data, which ties a row to its database record, and save their column
// widths in OnOK. Results are public members that the caller reads after DoModal.
const char* const kSkuColumns[] = {"SKU", "Type", "Comment", "Website Item ID", "Website Linked"};
const int kSkuWidths[] = {102, 105, 188, 124, 88};
// Headings and widths pair by index, and the order must match the texts AddRows inserts. A new
// column needs a change in both arrays, in that row and in the literal 5 of the column loop.
const char* const kRemoveColumns[] = {"Product SKU", "Order Type SKU", "Website", "Comment", "Reason"};
const int kRemoveWidths[] = {91, 102, 102, 157, 68};
}  // namespace

BEGIN_MESSAGE_MAP(CProductSKUsDlg, CDialogBase)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PSK_LIST, OnListChanged)
ON_NOTIFY(NM_CLICK, IDC_PSK_LIST, OnListChanged)
ON_NOTIFY(NM_DBLCLK, IDC_PSK_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CProductSKUsDlg::CProductSKUsDlg(const CString& prompt, long productId, CDatabaseConnection* connection,
                                 bool chooseMode, CWnd* parent)
    : CDialogBase(IDD_PRODUCT_SKUS, parent),
      m_strPrompt(prompt),
      m_nProductID(productId),
      m_pConnection(connection),
      m_bChooseMode(chooseMode) {
    RegisterProductDialogResources();
}

void CProductSKUsDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_PSK_LIST, m_list);
    DDX_Control(dx, IDC_PD_LABEL, m_label);
}

BOOL CProductSKUsDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -62941;
        const UINT anchors[][2] = {
            {IDC_PSK_LIST, ANCHOR_STRETCH_DOWN | ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
            {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
            {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
            {IDC_PD_LABEL, ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
        };
        InitLayout(anchors, static_cast<UINT>(std::size(anchors)));
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        CRegistryKey reg;
        for (int c = 0; c < 5; ++c) {
            CString name;
            // OnOK builds the same name when it saves, so both must change together; the fourth
            // column, for example, is kept under "SKUsWidth3".
            name.Format("%s%ld", "SKUsWidth", static_cast<long>(c));
            m_list.InsertColumn(c, kSkuColumns[c], LVCFMT_LEFT,
                                reg.ReadInt(REG_PRODUCT_TVLO, "\\SHOWSKUS", name, kSkuWidths[c]));
        }
        SetDlgItemText(IDC_PD_LABEL, m_strPrompt);
        m_label.SetBackgroundColour(RGB(255, 255, 151), true);
        if (m_bChooseMode) {
            SetDlgItemText(IDOK, "Select");
            // The button starts off because nothing is selected; OnListChanged switches it from
            // then on.
            GetDlgItem(IDOK)->EnableWindow(FALSE);
        }
        FillList();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Reloads the list from the database; with a null connection it leaves the rows as they are.
// m_bFilling stops OnListChanged from reacting to the notifications that the deletes and inserts
// cause, and it is reset after the catch so that an exception can't leave it set.
void CProductSKUsDlg::FillList() {
    m_bFilling = true;
    try {
        if (m_pConnection) {
            CDBProductMapping maps(&m_pConnection->m_database);
            maps.m_strFilter = "nProductID = ?";
            maps.m_params = {BoundLong(m_nProductID)};
            maps.m_strSort = "nID";
            // The selected position has to be read before DeleteAllItems, which loses it.
            const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
            m_list.DeleteAllItems();
            // The five texts follow the order of kSkuColumns. A map with a negative m_nConnectID
            // has no website connection and gets an empty last column. If Open fails, the list
            // stays empty, as the old rows are already gone.
            if (maps.Open())
                for (; !maps.IsEOF(); maps.MoveNext())
                    m_list.InsertItemWithTexts(
                        LVIF_TEXT | LVIF_PARAM, m_list.GetItemCount(),
                        {maps.m_sSKU, ReadImportTypes(maps.m_nSellingPlatform), maps.m_sName, maps.m_sItem,
                         maps.m_nConnectID >= 0 ? GetConnectionText(maps.m_nConnectID) : ""},
                        0, 0, 0, static_cast<LPARAM>(maps.m_nID));
            if (selected >= 0 && selected < m_list.GetItemCount())
                m_list.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
        }
    } catch (...) {
        ReportCurrentException();
    }
    m_bFilling = false;
}

void CProductSKUsDlg::OnListChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    // Item changes and plain clicks both arrive here. The selection is read from the list and not
    // from the notification, so a click that clears it also turns the button off.
    if (m_bFilling || !m_bChooseMode) return;
    GetDlgItem(IDOK)->EnableWindow(m_list.GetNextItem(-1, LVNI_SELECTED) >= 0);
}

void CProductSKUsDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    if (m_bChooseMode && m_list.GetNextItem(-1, LVNI_SELECTED) >= 0) OnOK();
}

void CProductSKUsDlg::OnOK() {
    CRegistryKey reg;
    for (int c = 0; c < m_list.GetColumnCount(); ++c) {
        CString name;
        name.Format("%s%ld", "SKUsWidth", static_cast<long>(c));
        reg.WriteInt(REG_PRODUCT_TVLO, "\\SHOWSKUS", name, m_list.GetColumnWidth(c));
    }
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    // With no row selected m_nChosenMapID keeps its -1 although the dialog ends with IDOK;
    // CSKUMappingDlg::OnFind tests for both.
    if (row >= 0) m_nChosenMapID = static_cast<long>(m_list.GetItemData(row));
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CSKUMapsToRemoveDlg, CDialogBase)
ON_NOTIFY(NM_DBLCLK, IDC_SMR_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CSKUMapsToRemoveDlg::CSKUMapsToRemoveDlg(CDatabaseConnection* connection, const CString& notUsed,
                                         const CString& duplicated, CWnd* parent)
    : CDialogBase(IDD_SKU_MAPS_TO_REMOVE, parent),
      m_pConnection(connection),
      m_strNotUsed(notUsed),
      m_strDuplicated(duplicated) {
    RegisterProductDialogResources();
}

void CSKUMapsToRemoveDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_SMR_LIST, m_list);
}

BOOL CSKUMapsToRemoveDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -33701;
        const UINT anchors[][2] = {
            {IDC_SMR_LIST, ANCHOR_STRETCH_DOWN | ANCHOR_STRETCH_RIGHT},
            {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
            {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
            {IDC_SMR_TOTAL, ANCHOR_MOVE_DOWN | ANCHOR_RIGHTWARDS},
            {IDC_SMR_TOTAL_LABEL, ANCHOR_MOVE_DOWN | ANCHOR_RIGHTWARDS},
        };
        InitLayout(anchors, static_cast<UINT>(std::size(anchors)));
        ApplyOrderListFont(m_list);
        // The check box style must be set before AddRows, which ticks each row as it inserts it.
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);
        CRegistryKey reg;
        for (int c = 0; c < 5; ++c) {
            CString name;
            name.Format("%s%d", "ColWidth", c);
            m_list.InsertColumn(c, kRemoveColumns[c], LVCFMT_LEFT,
                                reg.ReadInt(REG_PRODUCT_TVLO, "\\OrderTypeSKUs", name, kRemoveWidths[c]));
        }
        // Painting is held back while many rows go in. The catch turns it on again too, or the
        // list would stay unpainted after an error.
        m_list.SetRedraw(FALSE);
        AddRows(m_strNotUsed, "Not Used");
        // An id that stands in both lists gets one row from each call, each with its own reason
        // and tick.
        AddRows(m_strDuplicated, "Duplicated");
        m_list.SetRedraw(TRUE);
        CString total;
        // Counts the rows loaded, not the ticks, and isn't updated when the user unticks a row.
        total.Format("%ld", static_cast<long>(m_list.GetItemCount()));
        SetDlgItemText(IDC_SMR_TOTAL, total);
    } catch (...) {
        m_list.SetRedraw(TRUE);
        ReportCurrentException();
    }
    return TRUE;
}

// Adds a row for each map found for the ids, with the same reason text on all of them. The list is
// worked off in chunks, with a query for each, so that the IN (...) condition stays limited
// however many ids come in.
void CSKUMapsToRemoveDlg::AddRows(const CString& ids, const char* reason) {
    if (!m_pConnection) return;
    CString rest = ids;
    while (!rest.IsEmpty()) {
        CString chunk;
        rest = TakeListItems(rest, chunk, 5000);
        // The ids become part of the SQL text instead of bound parameters, so a chunk that isn't
        // an id list ends the work; rows from earlier chunks remain. The empty test also ends the
        // loop when no items could be taken from rest.
        if (chunk.IsEmpty() || !IsSqlIdList(chunk)) break;
        CDBProductMappingAndProduct rows(&m_pConnection->m_database);
        rows.m_strFilter = WithIdList("[TProductMap].[nID] IN (%s)", chunk);
        // rest has already moved past this chunk, so a failed query skips these ids and goes on
        // with the next ones.
        if (!rows.Open()) continue;
        for (; !rows.IsEOF(); rows.MoveNext()) {
            const int at = m_list.InsertItemWithTexts(
                LVIF_TEXT | LVIF_PARAM, m_list.GetItemCount(),
                {rows.m_sProductSKU, rows.m_sMapSKU, ReadImportTypes(rows.m_nSellingPlatform), rows.m_sName, reason}, 0,
                0, 0, static_cast<LPARAM>(rows.m_nMapID));
            // Rows start ticked: the user unticks the maps to leave out.
            m_list.SetCheck(at, TRUE);
        }
    }
}

void CSKUMapsToRemoveDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || !m_pConnection) return;
    // The row carries a map id while the product sheet needs a product id, so the owner is looked
    // up first. A negative result opens nothing.
    const long product = QueryBoundLong(*m_pConnection, "SELECT nProductID FROM TProductMap WHERE nID = ?",
                                        {BoundLong(static_cast<long>(m_list.GetItemData(row)))});
    if (product >= 0) ShowProductSheet(product, 0, m_pConnection, false, false);
}

void CSKUMapsToRemoveDlg::OnOK() {
    CRegistryKey reg;
    for (int c = 0; c < m_list.GetColumnCount(); ++c) {
        CString name;
        name.Format("%s%d", "ColWidth", c);
        reg.WriteInt(REG_PRODUCT_TVLO, "\\OrderTypeSKUs", name, m_list.GetColumnWidth(c));
    }
    CString ticked;
    // Ticks decide here, not the selection. Rows with ids 12, 15 and 20, the second unticked, give
    // "12,20"; with no ticks the result is empty and the dialog still returns IDOK.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.GetCheck(i))
            ticked.AppendFormat("%s%ld", ticked.IsEmpty() ? "" : ",", static_cast<long>(m_list.GetItemData(i)));
    m_strTotal = ticked;
    EndDialog(IDOK);
}

CSKUsToUpdateDlg::CSKUsToUpdateDlg(CWnd* parent) : CDialog(IDD_SKUS_TO_UPDATE, parent) {
    RegisterProductDialogResources();
}

void CSKUsToUpdateDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The text is passed on as typed; splitting it into single SKUs is left to the caller.
    DDX_Text(dx, IDC_STU_SKUS, m_strSKUs);
}
