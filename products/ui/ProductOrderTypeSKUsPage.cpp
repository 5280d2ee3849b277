// The Order Type SKUs page: the product's SKU maps listed, sorted, added,
// edited and removed in memory, and their website links checked.
#include "products/ui/ProductOrderTypeSKUsPage.h"

#include <algorithm>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/MainWindowGlobals.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "core/ui/OrderListFont.h"
#include "core/ui/ViewsResources.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "products/ProductRecord.h"
#include "products/ui/ProductSheetResources.h"
#include "products/ui/SkuMappingDlg.h"

namespace {
const char* const kColumns[] = {"SKU", "Type", "Comment", "Website Item ID", "Website Linked"};
// Widths for columns with no stored width. Position matches kColumns, and OnInitDialog reads five
// of each, so both arrays must change together with that loop.
const int kWidths[] = {102, 105, 188, 124, 88};
// A negative type stands for none and gives an empty text instead of a lookup.
CString TypeName(long type) { return type >= 0 ? ReadImportTypes(static_cast<int>(type)) : CString(); }
}  // namespace

// One state for the whole program. Each page constructor reloads it from the registry, header
// clicks change it, and OnOK stores it.
SkuPageSortState& GetSkuPageSortState() {
    static SkuPageSortState state;
    return state;
}

// Clicks and item changes share OnListChanged, so Edit and Delete follow the selection whether it
// moves by mouse or by keyboard.
BEGIN_MESSAGE_MAP(CProductOrderTypeSKUsPage, CProductPage)
ON_BN_CLICKED(IDC_PO_ADD, OnAdd)
ON_BN_CLICKED(IDC_PO_EDIT, OnEdit)
ON_BN_CLICKED(IDC_PO_DELETE, OnDelete)
ON_BN_CLICKED(IDC_PP_ACTION, OnValidateSKUMappings)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_PO_LIST, OnHeaderClick)
ON_NOTIFY(NM_DBLCLK, IDC_PO_LIST, OnListDoubleClick)
ON_NOTIFY(NM_CLICK, IDC_PO_LIST, OnListChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PO_LIST, OnListChanged)
END_MESSAGE_MAP()

CProductOrderTypeSKUsPage::CProductOrderTypeSKUsPage(COurPages& sheet)
    : CProductPage(IDD_PRODUCT_ORDER_TYPE_SKUS, sheet, COurPages::OrderTypeSkus) {
    try {
        g_nErrorCode = -23701;
        CRegistryKey reg;
        GetSkuPageSortState().field = reg.ReadInt(REG_PRODUCT_TVLO, "", "SKUsSortField", 0);
        GetSkuPageSortState().descending = reg.ReadInt(REG_PRODUCT_TVLO, "", "SKUsSortOrder", 0) != 0;
        // Without a product row or a connection the page starts with no entries, as for a new
        // product.
        if (Product() && m_pConnection) m_entries = LoadProductSkuMaps(*m_pConnection, m_nProductID);
        // Runs parallel to m_entries: index i in both means the same map, so whatever adds to one
        // must add to the other.
        m_justEdited.assign(m_entries.size(), false);
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductOrderTypeSKUsPage::DoDataExchange(CDataExchange* dx) {
    CProductPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_PO_EDIT, m_edit);
    DDX_Control(dx, IDC_PO_DELETE, m_delete);
    DDX_Control(dx, IDC_PO_ADD, m_add);
    DDX_Control(dx, IDC_PO_LIST, m_list);
    DDX_Control(dx, IDC_PP_LABEL, m_label);
}

BOOL CProductOrderTypeSKUsPage::OnInitDialog() {
    // Must come first: it runs DoDataExchange, which attaches the list and label to their windows,
    // and the lines below need those windows.
    CProductPage::OnInitDialog();
    try {
        m_label.SetBackgroundColour(RGB(255, 255, 151), true);
        ApplyOrderListFont(m_list);
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        // A stored colour of 0 means none was set and leaves the list's own selection colour.
        if (g_nItemSelectionColour) m_list.SetSelectionColor(static_cast<COLORREF>(g_nItemSelectionColour));
        CRegistryKey reg;
        // Widths are kept as OrderDetailsCol0 to OrderDetailsCol4, the names that OnOK writes.
        for (int c = 0; c < 5; ++c) {
            CString name;
            name.Format("%s%d", "OrderDetailsCol", c);
            m_list.InsertColumn(c, kColumns[c], LVCFMT_LEFT,
                                reg.ReadInt(REG_PRODUCT_TVLO, "\\SKUMgr", name, kWidths[c]));
        }
        // Rows use image 1 when their link check failed and image 0 otherwise.
        if (m_images.Create(IDB_SKU_MAP_ROW_IMAGES, 16, 1, RGB(255, 0, 255)))
            m_list.SetImageList(&m_images, LVSIL_SMALL);
        FillList();
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// The texts stand in the order of kColumns. With connection 12 the last one is "Yes : 12", or
// plain "Yes" for an entry just edited; a negative connection leaves it blank, while 0 counts as
// linked.
std::vector<CString> CProductOrderTypeSKUsPage::RowTexts(const ProductSkuMapEntry& e, bool justEdited) const {
    CString linked;
    if (e.connectId >= 0)
        linked = justEdited ? CString("Yes") : CString("Yes : ") + [&] {
            CString id;
            id.Format("%ld", e.connectId);
            return id;
        }();
    return {e.sku, TypeName(e.sellingPlatform), e.name, e.item, linked};
}

void CProductOrderTypeSKUsPage::FillList() {
    if (!m_list.GetSafeHwnd()) return;
    // The selection is remembered by position, not by entry; with no row selected it becomes the
    // first row.
    const int selected = std::max(0, GetSelectedRow());
    m_list.DeleteAllItems();
    // Cleared before SortList rebuilds the rows from these marks, so after a refill the connection
    // ids show again.
    std::fill(m_justEdited.begin(), m_justEdited.end(), false);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const ProductSkuMapEntry& e = m_entries[i];
        // Removed entries keep their index but get no row. Row number and entry index therefore
        // differ, and each row carries its index as item data: with entry 1 of 0 to 2 removed,
        // rows 0 and 1 carry 0 and 2.
        if (e.removed) continue;
        m_list.InsertItemWithTexts(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, m_list.GetItemCount(), RowTexts(e, false), 0, 0,
                                   e.linkFailed ? 1 : 0, static_cast<LPARAM>(i));
    }
    SortList(-1);
    if (m_list.GetItemCount() > 0) {
        // If row 4 was selected and three rows are left, the last one, row 2, is selected.
        const int row = std::min(selected, m_list.GetItemCount() - 1);
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(row, FALSE);
    }
}

// Rows re-inserted in the order of the sort state; selectEntry (an entry index) is selected after.
void CProductOrderTypeSKUsPage::SortList(int selectEntry) {
    const SkuPageSortState& sort = GetSkuPageSortState();
    std::vector<size_t> rows;
    // The order is built from the rows in the list and not from m_entries, which keeps removed
    // entries out. An entry without a row does not gain one here.
    for (int i = 0; i < m_list.GetItemCount(); ++i) rows.push_back(static_cast<size_t>(m_list.GetItemData(i)));
    // With -1 the entry selected now is kept selected, wherever the sort moves it.
    if (selectEntry < 0 && GetSelectedRow() >= 0) selectEntry = static_cast<int>(m_list.GetItemData(GetSelectedRow()));
    // Sort fields count from 1 in column order. Field 0 gives each row the same empty key, and the
    // stable sort then leaves the order alone.
    auto key = [&](size_t i) {
        const ProductSkuMapEntry& e = m_entries[i];
        switch (sort.field) {
        case 1: return e.sku;
        case 2: return TypeName(e.sellingPlatform);
        case 3: return e.name;
        case 4: return e.item;
        case 5: return e.connectId >= 0 ? CString("Yes") : CString();
        default: return CString();
        }
    };
    std::stable_sort(rows.begin(), rows.end(), [&](size_t a, size_t b) {
        const CString x = key(a), y = key(b);
        const int r = g_bDisplaySortingCaseInsensitive ? x.CompareNoCase(y) : x.Compare(y);
        // Equal texts give false in both directions, as std::stable_sort requires; negating the
        // ascending test for descending order would break that.
        return sort.descending ? r > 0 : r < 0;
    });
    m_list.DeleteAllItems();
    for (size_t i : rows) {
        const int at = m_list.InsertItemWithTexts(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, m_list.GetItemCount(),
                                                  RowTexts(m_entries[i], m_justEdited[i]), 0, 0,
                                                  m_entries[i].linkFailed ? 1 : 0, static_cast<LPARAM>(i));
        if (static_cast<int>(i) == selectEntry) {
            m_list.SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_list.EnsureVisible(at, FALSE);
        }
    }
    // Columns count from 0 and sort fields from 1, so field 3 puts the arrow on column 2; field 0
    // sets no arrow.
    if (sort.field >= 1 && sort.field <= 5) m_list.SetSortArrow(sort.field - 1, !sort.descending);
}

// Gives -1 when no row is selected; callers test for this before they use the row.
int CProductOrderTypeSKUsPage::GetSelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CProductOrderTypeSKUsPage::UpdateControls() {
    // Does nothing until the list has a window.
    if (!m_list.GetSafeHwnd()) return;
    const bool selected = GetSelectedRow() >= 0;
    // Removed entries stay in m_entries and so count towards the limit, even though their rows are
    // gone.
    m_add.EnableWindow(m_list.GetItemCount() < static_cast<int>(kMaxEntries) && m_entries.size() < kMaxEntries);
    m_edit.EnableWindow(selected);
    m_delete.EnableWindow(selected);
}

bool CProductOrderTypeSKUsPage::EditEntry(ProductSkuMapEntry& entry) {
    CSKUMappingDlg dialog(this);
    dialog.m_strSKU = entry.sku;
    dialog.m_nType = static_cast<int>(entry.sellingPlatform);
    dialog.m_strItem = entry.item;
    // The dialog works with the connection's text. The id is turned into text here and back into
    // an id after OK; a negative id shows as empty.
    dialog.m_strConnection = entry.connectId >= 0 ? GetConnectionText(entry.connectId) : CString();
    dialog.m_strComment = entry.name;
    // The entry is written to after this line, so Cancel leaves it untouched.
    if (dialog.DoModal() != IDOK) return false;
    entry.sku = dialog.m_strSKU;
    entry.sellingPlatform = dialog.m_nType;
    entry.item = dialog.m_strItem;
    entry.name = dialog.m_strComment;
    entry.connectId = GetConnectionId(m_pConnection, dialog.m_strConnection);
    return true;
}

void CProductOrderTypeSKUsPage::OnAdd() {
    try {
        g_nErrorCode = -23702;
        if (m_entries.size() >= kMaxEntries) return;
        ProductSkuMapEntry entry;
        entry.sellingPlatform = 1;
        // The entry is still a local here, so Cancel adds nothing to the page.
        if (!EditEntry(entry)) return;
        m_entries.push_back(entry);
        m_justEdited.push_back(true);
        const int index = static_cast<int>(m_entries.size() - 1);
        // The row has to be in the list before SortList, which rebuilds from the existing rows. It
        // is inserted at the end and then moved to its sorted place.
        m_list.InsertItemWithTexts(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, m_list.GetItemCount(), RowTexts(entry, true), 0,
                                   0, 0, index);
        SortList(index);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductOrderTypeSKUsPage::OnEdit() {
    try {
        g_nErrorCode = -23703;
        const int row = GetSelectedRow();
        // A double click also comes here, and it can happen with no row selected.
        if (row < 0) return;
        // The row number changes with sorting; the item data gives the entry's place in m_entries.
        const int index = static_cast<int>(m_list.GetItemData(row));
        if (!EditEntry(m_entries[static_cast<size_t>(index)])) return;
        m_justEdited[static_cast<size_t>(index)] = true;
        // Rebuilds all the rows, which both shows the new texts and moves the entry if its sort
        // key changed.
        SortList(index);
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductOrderTypeSKUsPage::OnDelete() {
    const int row = GetSelectedRow();
    if (row < 0) return;
    ProductSkuMapEntry& entry = m_entries[static_cast<size_t>(m_list.GetItemData(row))];
    CString question;
    question.Format("Do you want to remove this SKU (%s)?", entry.sku.GetString());
    if (AfxMessageBox(question, MB_YESNOCANCEL) != IDYES) return;
    // Marked and not erased: erasing would shift the later entries and make the indices stored in
    // the other rows point to the wrong maps. The sheet's save receives the marked entry with the
    // others.
    entry.removed = true;
    m_list.DeleteItem(row);
    if (m_list.GetItemCount() > 0) {
        // The row that moved up into the gap is selected, or the new last row: deleting row 4 of
        // rows 0 to 4 selects row 3.
        const int next = std::min(row, m_list.GetItemCount() - 1);
        m_list.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(next, FALSE);
    }
    UpdateControls();
}

void CProductOrderTypeSKUsPage::OnValidateSKUMappings() {
    try {
        g_nErrorCode = -23704;
        if (!m_pConnection) return;
        CProductRecord record(nullptr, m_pConnection, FALSE, FALSE);
        CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW_PROGRESS, "Please wait while the website links are checked", FALSE,
                         "Tarvello Order Processing");
        wait.SetProgressRange(static_cast<int>(m_entries.size()), IDC_MESSAGE_WINDOW_PROGRESS);
        // The entries are checked in place, and the callback moves the progress bar, whose range
        // is the number of entries including removed ones.
        CheckSkuMapLinks(record, m_nProductID, m_entries,
                         [&](int index) { wait.SetProgressPos(index, IDC_MESSAGE_WINDOW_PROGRESS); });
    } catch (...) {
        ReportCurrentException();
    }
    // After the try, so the wait window is closed by now. The refill gives each row the image for
    // its link result, also when the check stopped halfway.
    FillList();
    UpdateControls();
}

void CProductOrderTypeSKUsPage::OnHeaderClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    SkuPageSortState& sort = GetSkuPageSortState();
    // Must be worked out before field is overwritten, since it compares with the previous column.
    // The first click on a column sorts ascending, the second descending, the third ascending
    // again.
    sort.descending = sort.field == column + 1 && !sort.descending;
    sort.field = column + 1;
    SortList(-1);
}

void CProductOrderTypeSKUsPage::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    OnEdit();
}

void CProductOrderTypeSKUsPage::OnListChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    UpdateControls();
}

// Stores the layout and the sort; the entries themselves are written by the sheet's SaveProduct.
void CProductOrderTypeSKUsPage::OnOK() {
    CRegistryKey reg;
    for (int c = 0; c < m_list.GetColumnCount(); ++c) {
        CString name;
        name.Format("%s%d", "OrderDetailsCol", c);
        reg.WriteInt(REG_PRODUCT_TVLO, "\\SKUMgr", name, m_list.GetColumnWidth(c));
    }
    reg.WriteInt(REG_PRODUCT_TVLO, "", "SKUsSortField", GetSkuPageSortState().field);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "SKUsSortOrder", GetSkuPageSortState().descending ? 1 : 0);
    CProductPage::OnOK();
}

// Empty because SaveProduct passes Entries() straight to SaveSheet, so this page has nothing to
// put into the record.
void CProductOrderTypeSKUsPage::Save(CProductRecord&) {}
