// The product manager: opening, filling, sorting and finding rows, the
// list's clicks and ticks, and closing with its settings.
#include "products/ui/ProductManagerDlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/MainWindowGlobals.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "core/ui/ListClickHit.h"
#include "core/ui/OrderListFont.h"
#include "core/ui/ViewsResources.h"
#include "database/DatabaseConnection.h"
#include "database/FieldValueFormat.h"
#include "database/ViewField.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/Time.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/MenuBar.h"
#include "products/ProductFieldList.h"
#include "products/ui/ProductListColumns.h"
#include "products/ui/ProductManagerResources.h"

namespace {
const char kCaption[] = "Tarvello Order Processing";
// The position in this array is the index into m_buttons: DoDataExchange attaches entry i to
// m_buttons[i]. The count 9 stands here, in that loop and in the member array, so a new button
// means changing all three.
const int kButtonIds[9] = {IDOK,       IDCANCEL,     IDC_PM_VIEW_DETAILS, IDC_PM_DELETE,  IDC_PM_COPY,
                           IDC_PM_NEW, IDC_PM_PRINT, IDC_PM_COMBINE,      ID_PM_CUSTOMISE};
// One row per control with its resize rule. InitLayout gets the row count from std::size, so a row
// can be added here without touching the call.
const UINT kAnchors[][2] = {
    {IDC_PM_LIST, ANCHOR_STRETCH_DOWN | ANCHOR_STRETCH_RIGHT},
    {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDC_PM_COUNT, ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_MOVE_DOWN},
    {IDC_PM_FIND_TEXT, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
    {IDC_PM_NEW, ANCHOR_MOVE_DOWN | ANCHOR_RIGHTWARDS},
    {IDC_PM_COPY, ANCHOR_MOVE_DOWN | ANCHOR_RIGHTWARDS},
    {IDC_PM_PRINT, ANCHOR_MOVE_DOWN | ANCHOR_RIGHTWARDS},
    {IDC_PM_COMBINE, ANCHOR_MOVE_DOWN | ANCHOR_RIGHTWARDS},
    {IDC_PM_VIEW_DETAILS, ANCHOR_MOVE_DOWN | ANCHOR_RIGHTWARDS},
    {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDC_PM_DELETE, ANCHOR_MOVE_DOWN | ANCHOR_RIGHTWARDS},
    // The filter label keeps its place, so that the combo beside it is not covered.
    {IDC_PM_FILTER_LABEL, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
    {IDC_PM_FILTER_CHOICE, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
    {IDC_PM_CONTAINS, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
    {IDC_PM_FILTER_TEXT, ANCHOR_STRETCH_RIGHT},
    {IDC_PM_REFRESH, ANCHOR_DOWNWARDS | ANCHOR_MOVE_RIGHT},
    {IDC_PM_TICK_ALL, ANCHOR_MOVE_DOWN | ANCHOR_RIGHTWARDS},
    {IDC_PM_SHOW_DELETED, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDC_PM_WEBSITE_STATUS, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDC_PM_WEBSITE_NOTICE, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {ID_PM_CUSTOMISE, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDC_PM_SHOW_FIRST, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDC_PM_SHOW_FIRST_COUNT, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDC_PM_PRODUCTS_LABEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
};
// Stored booleans count as set only when exactly 1.
bool ReadFlag(const char* section, const char* name, bool fallback) {
    // The fallback is passed as 1 or 0 and goes through the same test, so it comes back unchanged
    // when ReadInt returns it. A stored 2 reads as false even where the fallback is true.
    return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, section, name, fallback ? 1 : 0) == 1;
}
}  // namespace

// A function-local static, so each caller gets the same object and a header click in one window
// also decides how another manager sorts at its next fill. It is created on the first call.
ProductSortOrder& GetProductManagerSortOrder() {
    static ProductSortOrder order;
    return order;
}

// Some handlers are reached by more than one id, such as OnCombine from its button and its menu
// item. Key and click handlers also post WM_COMMAND messages that arrive through these entries, so
// removing an entry can break a shortcut as well as a menu item.
BEGIN_MESSAGE_MAP(CProductManagerDlg, CDialogBase)
ON_WM_DESTROY()
ON_WM_TIMER()
ON_BN_CLICKED(IDC_PM_FIND, OnFind)
ON_BN_CLICKED(IDC_PM_REFRESH, OnRefresh)
ON_BN_CLICKED(IDC_PM_SHOW_DELETED, OnShowDeletedProducts)
ON_BN_CLICKED(IDC_PM_TICK_ALL, OnTickAll)
ON_BN_CLICKED(IDC_PM_SHOW_FIRST, UpdateControls)
ON_COMMAND(ID_PM_TICK_SELECTED, OnTickSelected)
ON_COMMAND(ID_PM_UNTICK_SELECTED, OnUntickSelected)
ON_COMMAND(ID_PM_REFRESH_STATE, OnRefreshState)
ON_BN_CLICKED(IDC_PM_NEW, OnNew)
ON_BN_CLICKED(IDC_PM_COPY, OnCopy)
ON_BN_CLICKED(IDC_PM_VIEW_DETAILS, OnViewDetails)
ON_BN_CLICKED(IDC_PM_DELETE, OnDelete)
ON_COMMAND(ID_PM_UPDATE_DEFAULTS, OnUpdateDefaults)
ON_COMMAND(ID_PM_TAX_RATE, OnChangeTaxRate)
ON_COMMAND(ID_PM_ADD_STOCK, OnAddStock)
ON_COMMAND(ID_PM_STOCK_LOG_SETTINGS, OnStockLogSettings)
ON_COMMAND(ID_PM_SHOW_HELP, OnShowHelp)
ON_BN_CLICKED(IDC_PM_PRINT, OnPrint)
ON_BN_CLICKED(IDC_PM_COMBINE, OnCombine)
ON_BN_CLICKED(ID_PM_CUSTOMISE, OnCustomise)
ON_COMMAND(ID_PM_IMPORT_FILE, OnFromFile)
ON_COMMAND(ID_PM_EXPORT, OnExport)
ON_COMMAND(ID_PM_VALIDATE, OnProductsAndComponents)
ON_COMMAND(ID_PM_VALIDATE_NOT_FOR_SALE, OnItemsNoLongerForSale)
ON_COMMAND(ID_PM_VALIDATE_DUPLICATES, OnDuplicateItems)
ON_COMMAND(ID_PM_DETAILS_OPTIONS, OnWebsiteOptions)
ON_COMMAND(ID_PM_WEBSITE_LINKS, OnUpdateWebsiteLinks)
ON_COMMAND(ID_PM_SEND_STOCK, OnSendWebsiteStock)
ON_COMMAND(ID_PM_FETCH_STOCK, OnFetchWebsiteStock)
ON_BN_CLICKED(IDC_PM_WEBSITE_STATUS, OnWebsiteNoticeClick)
ON_BN_CLICKED(IDC_PM_WEBSITE_NOTICE, OnWebsiteNoticeClick)
ON_COMMAND(ID_PM_IMPORT_ALL, OnImportAllProducts)
ON_COMMAND(ID_PM_IMPORT_TICKED, OnImportTickedProducts)
ON_COMMAND(ID_PM_IMPORT_SKUS, OnImportEnteredSkus)
ON_COMMAND(ID_PM_REORDER_LEVELS, OnRecalculateReorderLevels)
ON_COMMAND(ID_PM_STOCK_FROM_COMPONENTS, OnStockFromComponents)
ON_COMMAND(ID_PM_COMBINE, OnCombine)
ON_COMMAND(ID_PM_BULK_EDIT, OnEditItem)
ON_COMMAND(ID_PM_COPY_CELL, OnCopyCell)
ON_COMMAND(ID_PM_COPY_ROW, OnCopyRow)
ON_NOTIFY(NM_RCLICK, IDC_PM_LIST, OnListRightClick)
ON_NOTIFY(NM_CLICK, IDC_PM_LIST, OnListClick)
ON_NOTIFY(NM_DBLCLK, IDC_PM_LIST, OnListDoubleClick)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PM_LIST, OnListItemChanged)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_PM_LIST, OnHeaderItemClick)
END_MESSAGE_MAP()

CProductManagerDlg::CProductManagerDlg(CDBProductDetails& products, CDatabaseConnection& connection, int mode,
                                       CWnd* parent)
    : CDialogBase(IDD_PRODUCT_MANAGER, parent),
      m_rs(products),
      m_conn(connection),
      m_nMode(mode),
      m_strCallerFilter(products.m_strFilter),
      m_callerParams(products.m_params) {
    RegisterProductManagerResources();
    CRegistryKey reg;
    ProductSortOrder& order = GetProductManagerSortOrder();
    // This writes into the shared order, so opening a manager puts the stored column and direction
    // back for other open managers too.
    order.column = reg.ReadInt(REG_PRODUCT_TVLO, "", "Custom2SortField", 0);
    order.descending = ReadFlag("", "Custom2SortOrder", false);
    m_bShowDeleted = ReadFlag("", "ProductDeleted", false) ? TRUE : FALSE;
    m_nFilterChoice = reg.ReadInt(REG_PRODUCT_TVLO, "", "FilterChoice", 0);
    // The other modes start with an empty filter text, so the caller's filter alone decides their
    // first rows. SaveSettings mirrors this and writes the filter text and choice back in manager
    // mode only.
    if (m_nMode == kProductManagerMode) m_strFilterText = reg.ReadString(REG_PRODUCT_TVLO, "", "FilterText", "");
    m_bSetCheckWhenSelect = ReadFlag("", "SetCheckWhenSelect", false);
    m_nShowFirstCount = reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "DisplayOptionsShowTopOrders", 1000);
    m_bShowFirst = ReadFlag("\\TVLO", "DisplayOptionsShowTopOrdersOn", false) ? TRUE : FALSE;
    ReadFileOptions();
    ReadWebsiteOptions();
}

CProductManagerDlg::~CProductManagerDlg() {
    // OnDestroy has normally emptied the entries already; a second call then finds nothing to
    // free. The field list is given back only if this window took a use of it.
    FreeRowRecords();
    if (m_bFieldsLoaded) ReleaseProductFields();
}

void CProductManagerDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_PM_LIST, m_list);
    DDX_Control(dx, IDC_PM_FILTER_CHOICE, m_filterFields);
    for (int i = 0; i < 9; ++i) DDX_Control(dx, kButtonIds[i], m_buttons[i]);
}

BOOL CProductManagerDlg::OnInitDialog() {
    // The base call comes first because it runs the data exchange that attaches m_list,
    // m_filterFields and the buttons, which the steps below use.
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -22801;
        // The menu bar first: the layout then starts from the client area below it.
        m_menu.LoadMenu(IDR_PRODUCT_MANAGER_MENU);
        m_menu.SetMenuItemBitmaps(ID_PM_SEND_STOCK, MF_BYCOMMAND, IDB_WEBSITE_STOCK_SEND, IDB_WEBSITE_STOCK_SEND);
        m_menu.SetMenuItemBitmaps(ID_PM_FETCH_STOCK, MF_BYCOMMAND, IDB_WEBSITE_STOCK_FETCH, IDB_WEBSITE_STOCK_FETCH);
        SetWindowMenuBar(this, &m_menu);
        InitLayout(kAnchors, static_cast<UINT>(std::size(kAnchors)));
        ApplyListFont();
        // The check boxes give each row a tick that is separate from its selection. Delete, the
        // product id lists and the count label go by ticks, while Copy, View details and picking
        // go by the selected row.
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
        // Magenta is the transparent colour of the 16-pixel images. InsertEntries uses image 1 for
        // a live product and image 2 for a deleted one.
        if (m_images.Create(IDB_PRODUCT_ROW_IMAGES, 16, 1, RGB(255, 0, 255)))
            m_list.SetImageList(&m_images, LVSIL_SMALL);
        if (g_nItemSelectionColour) m_list.SetSelectionColor(static_cast<COLORREF>(g_nItemSelectionColour));
        LoadColumns();
        // The stored settings must be in the controls before UpdateControls runs, because it calls
        // ReadControls, which copies the controls back over the members. A setting not shown first
        // would be replaced by the control's initial state.
        SetDlgItemText(IDC_PM_FILTER_TEXT, m_strFilterText);
        CheckDlgButton(IDC_PM_SHOW_DELETED, m_bShowDeleted ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_PM_SHOW_FIRST, m_bShowFirst ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemInt(IDC_PM_SHOW_FIRST_COUNT, static_cast<UINT>(m_nShowFirstCount), FALSE);
        // Without a pick there is nothing to cancel, so OK serves as the one closing button, and
        // closing through it saves the settings.
        if (m_nMode != kProductPickMode) {
            SetDlgItemText(IDOK, "Cl&ose");
            GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
        }
        InitWebsiteNotice();
        FillProductList();
        UpdateControls();
        // The tick comes every 45 seconds and runs the website notice check through OnTimer;
        // OnDestroy stops it.
        m_nTimer = SetTimer(ID_PM_TIMER, 45000);
        // The lambda holds this window's pointer, so OnDestroy has to take the translator away
        // again before the object goes.
        SetKeyPreTranslator(this, [this](const KeyDownMessage& key) { return PreTranslateKey(key); });
    } catch (...) {
        // A failure during set-up is reported and the dialog still opens with whatever was
        // prepared up to that point.
        ReportCurrentException();
    }
    return TRUE;
}

void CProductManagerDlg::ApplyListFont() { ApplyOrderListFont(m_list); }

// Returns true for a key it has used up and false for one that is left to normal handling.
// Shortcuts that work anywhere in the window are mixed with ones tied to the focused control,
// which the helper "on" checks.
bool CProductManagerDlg::PreTranslateKey(const KeyDownMessage& key) {
    if (key.key == VK_F3 && !key.control && !key.shift) {
        OnFind();
        return true;
    }
    auto on = [&](int id) {
        CWnd* control = GetDlgItem(id);
        return control && key.focus == control->GetSafeHwnd();
    };
    if (key.key == VK_F2 && !key.control && !key.shift && on(IDC_PM_LIST) && m_nMode != kProductPickMode) {
        // Posted rather than called, so that the edit starts after the handling of this key press
        // has finished.
        PostMessage(WM_COMMAND, ID_PM_BULK_EDIT, 0);
        return true;
    }
    if (key.key == VK_F5 && !key.control && !key.shift) {
        OnRefresh();
        return true;
    }
    // Delete in a text box stays the text box's.
    const bool inText = on(IDC_PM_FIND_TEXT) || on(IDC_PM_FILTER_TEXT) || on(IDC_PM_SHOW_FIRST_COUNT);
    // Delete needs at least one ticked row, the same condition that UpdateControls uses to enable
    // the button. The posted command has a zero notification code, which equals BN_CLICKED, so it
    // reaches OnDelete through the button's own map entry.
    if (key.key == VK_DELETE && !key.control && !key.shift && !inText && CountTickedProducts() > 0) {
        PostMessage(WM_COMMAND, IDC_PM_DELETE, 0);
        return true;
    }
    if (key.key == 'N' && key.control && !key.shift) {
        OnNew();
        return true;
    }
    if (key.key == 'O' && key.control && !key.shift && on(IDC_PM_LIST) && m_nMode == kProductManagerMode) {
        OnViewDetails();
        return true;
    }
    // Only a plain Enter gets past this line. In a text box it starts the action of that box; on
    // the list it opens the details, except in pick mode, where it falls through to false and the
    // dialog deals with it.
    if (key.key != VK_RETURN || key.control || key.shift) return false;
    if (on(IDC_PM_FIND_TEXT)) {
        OnFind();
        return true;
    }
    if (on(IDC_PM_FILTER_TEXT)) {
        OnRefresh();
        return true;
    }
    if (on(IDC_PM_LIST) && m_nMode != kProductPickMode) {
        OnViewDetails();
        return true;
    }
    return false;
}

// Copies the controls into the members, never the other way. FillProductList, OnFind and
// SaveSettings work from the members, so their callers run this first when the user may have typed
// something new.
void CProductManagerDlg::ReadControls() {
    m_strFindText = GetDlgItemTextString(IDC_PM_FIND_TEXT);
    m_strFilterText = GetDlgItemTextString(IDC_PM_FILTER_TEXT);
    // GetCurSel returns -1 when nothing is chosen, which becomes the first field.
    m_nFilterChoice = std::max(0, m_filterFields.GetCurSel());
    m_bTickAll = IsDlgButtonChecked(IDC_PM_TICK_ALL) == BST_CHECKED;
    m_bShowDeleted = IsDlgButtonChecked(IDC_PM_SHOW_DELETED) == BST_CHECKED;
    m_bShowFirst = IsDlgButtonChecked(IDC_PM_SHOW_FIRST) == BST_CHECKED;
    // atoi gives 0 for an empty or non-numeric text, and the clamp raises that to 1: "25" gives
    // 25, while "" and "0" give 1. The box itself is not rewritten.
    const int count = atoi(GetDlgItemTextString(IDC_PM_SHOW_FIRST_COUNT));
    m_nShowFirstCount = std::clamp(count, 1, 999999);
}

// A row's item data is a plain pointer to an entry owned by m_entries, or 0 for a row without a
// record. The result is therefore null for index -1 and for such a row, and it is valid only until
// the next fill or FreeRowRecords.
const CProductListEntry* CProductManagerDlg::EntryAt(int index) const {
    return index < 0 ? nullptr : reinterpret_cast<const CProductListEntry*>(m_list.GetItemData(index));
}

void CProductManagerDlg::FreeRowRecords() {
    // The former flag is put back at the end instead of being cleared, because OnDestroy calls
    // this while it is busy itself.
    const bool busy = m_bBusy;
    m_bBusy = true;
    // The item data is zeroed before the entries are destroyed, so no row is left pointing at a
    // freed record. The handle test is for the destructor, which can run when the list window no
    // longer exists.
    if (m_list.GetSafeHwnd())
        for (int i = 0; i < m_list.GetItemCount(); ++i) m_list.SetItemData(i, 0);
    m_entries.clear();
    m_bBusy = busy;
}

void CProductManagerDlg::ResetColumnTotals() {
    // One slot per column, all with the same starting value. The lower bound of 0 keeps a negative
    // count from turning into a huge size.
    m_columnTotals.assign(static_cast<size_t>(std::max(0, m_nColumnCount)), 99999999.99999);
}

// Collects the ticked rows in list order. The pointers belong to m_entries and end with the next
// fill; a ticked row without a record contributes a null.
std::vector<const CProductListRow*> CProductManagerDlg::TickedRows() const {
    std::vector<const CProductListRow*> rows;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.GetCheck(i)) rows.push_back(EntryAt(i));
    return rows;
}

CString CProductManagerDlg::GetTickedProducts(bool commaForm) const {
    return FormatTickedProducts(TickedRows(), commaForm);
}

CString CProductManagerDlg::GetTickedProductIdList(long& count) const {
    const std::vector<const CProductListRow*> rows = TickedRows();
    // Counts ticked rows, not products: a product ticked on two rows counts twice here, while
    // TickedProductIds names it once.
    count = static_cast<long>(rows.size());
    return FormatTickedProducts(rows, true);
}

int CProductManagerDlg::CountTickedProducts() const { return m_list.GetCheckedCount(); }

std::vector<long> CProductManagerDlg::TickedProductIds() const {
    long count = 0;
    const CString list = GetTickedProductIdList(count);
    std::vector<long> ids;
    // Walks the comma list and keeps the first place of each id. For "12,7,12" start is 0, then 3,
    // then 5; the last item has no comma, so the length 7 ends it, and the second 12 is dropped,
    // giving 12 and 7. An empty list never enters the loop.
    for (int start = 0; start < list.GetLength();) {
        int comma = list.Find(',', start);
        if (comma < 0) comma = list.GetLength();
        const long id = atol(list.Mid(start, comma - start));
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        start = comma + 1;
    }
    return ids;
}

// The first selected row, or -1 when there is none; ticks play no part.
int CProductManagerDlg::GetSelectedIndex() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

const CProductListEntry* CProductManagerDlg::GetSelectedRowRecord(int& index) const {
    index = GetSelectedIndex();
    return EntryAt(index);
}

// Reads the rows again from the database and rebuilds the list. The order is fixed: remember ticks
// and selection, drop the old rows, set the filter, read the entries, insert them sorted, then
// restore the selection.
void CProductManagerDlg::FillProductList() {
    CWaitWindow* wait = nullptr;
    m_list.SetRedraw(FALSE);
    try {
        g_nErrorCode = -22802;
        ResetColumnTotals();
        // Deleting, inserting and ticking rows raises item-changed notifications. The flag makes
        // OnListItemChanged and UpdateControls ignore them until the list is complete.
        m_bBusy = true;
        wait = new CWaitWindow(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the products are displayed", FALSE,
                               kCaption);
        // Ticks must be taken while the old rows exist, since both the items and their entries are
        // gone a few lines below. InsertEntries matches them again by product id.
        const CProductTickSet ticked(TickedRows());
        // The selection is kept by row number, not by product, so another product may be selected
        // after the refill. With nothing selected, -1 becomes 0 and the first row is selected.
        const int selected = std::max(0, GetSelectedIndex());
        m_list.DeleteAllItemsForRefill();
        m_entries.clear();
        // m_bFilterApplied keeps this branch open after the user empties the filter box. Without
        // it the last condition would stay in m_rs, because an empty text alone would skip the
        // reset to the caller's filter.
        if ((m_bFilterApplied || !m_strFilterText.IsEmpty()) && m_nFilterChoice < m_nColumnCount) {
            const ProductListFilter filter = BuildProductColumnFilter(m_nFilterChoice, m_strFilterText);
            // Each fill starts again from the caller's filter and values, so conditions from
            // earlier fills do not pile up.
            m_rs.m_strFilter = m_strCallerFilter;
            m_rs.m_params = m_callerParams;
            if (!filter.condition.IsEmpty()) {
                // The brackets keep the caller's filter whole, as AND binds tighter than OR: "A OR
                // B" with condition "C" becomes "(A OR B) AND C" and not A OR (B AND C).
                m_rs.m_strFilter = m_strCallerFilter.IsEmpty() ? filter.condition
                                                               : "(" + m_strCallerFilter + ") AND " + filter.condition;
                // The values follow the order of the conditions, the caller's first and the column
                // filter's after them.
                m_rs.m_params.insert(m_rs.m_params.end(), filter.params.begin(), filter.params.end());
            }
            m_bFilterApplied = true;
        }
        const int columns = m_nColumnCount;
        // The rows come from a record of the shown columns only, over the products' filter and order.
        CDBProductDetails rows(&m_conn.m_database, m_rs.MapColumnsOn());
        const std::vector<long> fieldTexts = ProductColumnFieldTexts(columns);
        std::vector<const CViewField*> fields;
        for (int c = 0; c < columns; ++c) fields.push_back(GetProductField(c));
        std::vector<CString> shown(static_cast<size_t>(columns));
        // The binding, filter, values and sort order all have to be set before Open, which builds
        // and runs the query from them.
        rows.BindOnlyFieldTexts(fieldTexts);
        rows.m_strFilter = m_rs.m_strFilter;
        rows.m_params = m_rs.m_params;
        rows.m_strSort = m_rs.m_strSort;
        rows.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        try {
            // The limit counts rows kept, not rows read. With a limit of 2, deleted products
            // hidden and states 0, 1, 0, 0, the first and third rows are kept and the fourth is
            // not looked at. It applies in query order, before the list is sorted, so these are
            // the first rows of the query rather than of the header's sort.
            while (!rows.IsEOF() && (!m_bShowFirst || static_cast<int>(m_entries.size()) < m_nShowFirstCount)) {
                if (m_bShowDeleted || rows.m_nState == 0) {
                    // Each entry has its own heap block, so its address stays the same while
                    // m_entries grows. The list items hold that address.
                    auto entry = std::make_unique<CProductListEntry>();
                    FillProductListRow(rows, fieldTexts, *entry);
                    entry->m_nState = rows.m_nState;
                    // A row whose cells show their raw texts keeps no copy of them.
                    bool asStored = true;
                    for (int c = 0; c < columns; ++c) {
                        CString& cell = shown[static_cast<size_t>(c)];
                        if (const CViewField* field = fields[static_cast<size_t>(c)])
                            FormatFieldValueInto(cell, (*entry)[c], *field, 2, m_strCurrencySymbol);
                        else cell.Empty();
                        asStored = asStored && cell.str() == (*entry)[c].str();
                    }
                    // One differing cell makes the entry store the texts of all columns, because
                    // ShownTexts switches between the raw texts and m_shown as a whole.
                    if (!asStored) entry->m_shown = shown;
                    m_entries.push_back(std::move(entry));
                }
                rows.MoveNext();
            }
        } catch (...) {
            // A failure while reading keeps the rows loaded so far, and they are shown below. A
            // failure in Open goes to the outer handler instead.
            AfxMessageBox(
                "Some products could not be loaded, please use the filter options to select a smaller number of "
                "products",
                MB_OK);
        }
        std::vector<CProductListEntry*> entries;
        entries.reserve(m_entries.size());
        for (auto& entry : m_entries) entries.push_back(entry.get());
        InsertEntries(entries, ticked);
        m_list.ReleaseSpareRows();
        ShowSortMark();
        // Cleared before UpdateControls, which returns at once while the flag is set.
        m_bBusy = false;
        UpdateControls();
        // An empty list, or one now shorter than the old position, gets no selection.
        if (selected < m_list.GetItemCount()) {
            m_list.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_list.EnsureVisible(selected, FALSE);
        }
        UpdateCountLabel();
    } catch (...) {
        // Without this reset a failed fill would leave the window ignoring selection and tick
        // changes.
        m_bBusy = false;
        ReportCurrentException();
    }
    // Redraw is switched on and the wait window removed on both paths, after success and after a
    // caught error.
    m_list.SetRedraw(TRUE);
    delete wait;
}

// The sort order of the header, with its column's sort type and the case setting of now.
static const ProductSortOrder& CurrentSortOrder() {
    ProductSortOrder& order = GetProductManagerSortOrder();
    // The sort type is looked up afresh on each use, because the column may have been changed by
    // another window. The product id column has no field of its own and gets type 0.
    const CViewField* field = order.column == kProductIdSortColumn ? nullptr : GetProductField(order.column);
    order.sortType = field ? field->m_nSortType : 0;
    order.caseInsensitive = g_bDisplaySortingCaseInsensitive;
    return order;
}

void CProductManagerDlg::InsertEntries(std::vector<CProductListEntry*>& entries, const CProductTickSet& ticked) {
    std::vector<CProductListRow*> rows(entries.begin(), entries.end());
    SortProductRows(rows, CurrentSortOrder());
    for (CProductListRow* row : rows) {
        // The downcast holds because each sorted pointer came from the entries passed in; sorting
        // changes only their order.
        auto* entry = static_cast<CProductListEntry*>(row);
        const int at =
            m_list.InsertItemWithTexts(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, m_list.GetItemCount(), entry->ShownTexts(),
                                       0, 0, entry->m_nState == 0 ? 1 : 2, reinterpret_cast<LPARAM>(entry));
        // Ticks go by product id, so when one row of a product was ticked, all rows of that
        // product come back ticked.
        if (ticked.Contains(entry->m_nProductID)) m_list.SetCheck(at, TRUE);
    }
}

// The rows move to their new places with their texts and selection; ticks are
// then made whole per product, as a refill keeps them.
void CProductManagerDlg::SortRows() {
    // Rearranges the existing items without reading the database. The flag holds back the
    // notifications that moving and ticking rows would raise.
    m_bBusy = true;
    m_list.SetRedraw(FALSE);
    const int count = m_list.GetItemCount();
    std::vector<CProductListRow*> entries;
    std::vector<int> items;    // the list item of each entry
    std::vector<int> without;  // rows without a record stay after the others
    entries.reserve(static_cast<size_t>(count));
    items.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (auto* entry = const_cast<CProductListEntry*>(EntryAt(i))) {
            entries.push_back(entry);
            items.push_back(i);
        } else {
            without.push_back(i);
        }
    }
    std::vector<int> order;
    order.reserve(static_cast<size_t>(count));
    // The sort returns positions within entries, and items turns them into list rows. With rows 0
    // to 3 and no record on row 1, items is 0, 2, 3; a sorted order of 2, 0, 1 gives rows 3, 0, 2,
    // and row 1 is added at the end.
    for (int index : SortedProductRowOrder(entries, CurrentSortOrder()))
        order.push_back(items[static_cast<size_t>(index)]);
    order.insert(order.end(), without.begin(), without.end());
    // Taken before the rows move, so that it holds the ticks the user saw.
    const CProductTickSet ticked(TickedRows());
    m_list.ReorderItems(order);
    if (ticked.GetCount() > 0)
        for (int i = 0; i < count; ++i)
            if (!m_list.GetCheck(i)) {
                const CProductListEntry* entry = EntryAt(i);
                // A row without a record is looked up as product -1.
                if (ticked.Contains(entry ? entry->m_nProductID : -1)) m_list.SetCheck(i, TRUE);
            }
    ShowSortMark();
    m_list.SetRedraw(TRUE);
    m_bBusy = false;
    UpdateControls();
}

int CProductManagerDlg::ShowSortMark() {
    const ProductSortOrder& order = GetProductManagerSortOrder();
    const int columns = m_list.GetColumnCount();
    // A sort column outside the list, such as 99 for the product id, passes -1 so that no header
    // shows the arrow.
    m_list.SetSortArrow(order.column < columns ? order.column : -1, !order.descending);
    return columns;
}

void CProductManagerDlg::UpdateControls() {
    if (m_bBusy) return;
    // The controls are read first because the last line needs the current state of the "show
    // first" box. This also makes each call bring the members up to date.
    ReadControls();
    int index = -1;
    const CProductListEntry* entry = GetSelectedRowRecord(index);
    GetDlgItem(IDC_PM_COPY)->EnableWindow(index >= 0);
    GetDlgItem(IDC_PM_VIEW_DETAILS)->EnableWindow(index >= 0);
    GetDlgItem(IDOK)->EnableWindow(index >= 0 || m_nMode != kProductPickMode);
    GetDlgItem(IDC_PM_DELETE)->EnableWindow(CountTickedProducts() > 0);
    // The caption follows the state of the selected row, while the line above enables the button
    // by the number of ticks.
    SetDlgItemText(IDC_PM_DELETE, entry && entry->m_nState != 0 ? "&Undelete" : "&Delete");
    GetDlgItem(IDC_PM_SHOW_FIRST_COUNT)->EnableWindow(m_bShowFirst);
}

void CProductManagerDlg::UpdateCountLabel() {
    CString text;
    // The "selected" in this text is the number of ticked rows, not of highlighted ones.
    text.Format("%ld Products found (%ld selected)", static_cast<long>(m_list.GetItemCount()),
                static_cast<long>(CountTickedProducts()));
    SetDlgItemText(IDC_PM_COUNT, text);
}

// Moves the caller's recordset, which is separate from the one the list was read with, by running
// its query again and searching from the first row.
bool CProductManagerDlg::PositionOnSelectedProduct() {
    int index = -1;
    const CProductListEntry* entry = GetSelectedRowRecord(index);
    if (!entry) return false;
    try {
        // A caller may hand the products in unopened: the list reads its own rows.
        if (m_rs.IsOpen()) m_rs.Requery();
        else m_rs.Open();
        // A product can have several rows, one per map. The map id must match too, unless the
        // entry has none or the recordset reads no map columns; then the first row with the
        // product id is taken.
        for (; m_rs.IsOpen() && !m_rs.IsEOF(); m_rs.MoveNext())
            if (m_rs.m_nID == entry->m_nProductID &&
                (entry->m_nMapID == 0 || !m_rs.MapColumnsOn() || m_rs.m_nMapID == entry->m_nMapID))
                return true;
    } catch (...) {
        // After a reported error the result is false, so OnOK keeps the window open in pick mode.
        ReportCurrentException();
    }
    return false;
}

void CProductManagerDlg::SaveSettings() {
    CRegistryKey reg;
    for (int i = 0; i < m_list.GetColumnCount(); ++i) {
        CString name;
        // Widths are stored by column position, as Custom2DetailsCol0, Custom2DetailsCol1 and so
        // on.
        name.Format("%s%d", "Custom2DetailsCol", i);
        reg.WriteInt(REG_PRODUCT_TVLO, "\\ProductMgr", name, m_list.GetColumnWidth(i));
    }
    const ProductSortOrder& order = GetProductManagerSortOrder();
    reg.WriteInt(REG_PRODUCT_TVLO, "", "Custom2SortField", order.column);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "Custom2SortOrder", order.descending ? 1 : 0);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ProductDeleted", m_bShowDeleted ? 1 : 0);
    if (m_nMode == kProductManagerMode) {
        reg.WriteString(REG_PRODUCT_TVLO, "", "FilterText", m_strFilterText);
        reg.WriteInt(REG_PRODUCT_TVLO, "", "FilterChoice", m_nFilterChoice);
    }
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "DisplayOptionsShowTopOrders", m_nShowFirstCount);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "DisplayOptionsShowTopOrdersOn", m_bShowFirst ? 1 : 0);
    SaveFileOptions();
    SaveWebsiteOptions(true);
}

void CProductManagerDlg::OnOK() {
    ReadControls();
    // In pick mode the caller takes its answer from the recordset's position, so the window stays
    // open, with nothing saved, until a product is found.
    if (m_nMode == kProductPickMode && !PositionOnSelectedProduct()) return;
    SaveSettings();
    EndDialog(IDOK);
}

void CProductManagerDlg::OnDestroy() {
    // Removed first, so that no further key reaches a window that is closing.
    SetKeyPreTranslator(this, nullptr);
    m_bBusy = true;
    // WM_DESTROY reaches the dialog while its child list still exists, so the item data can still
    // be cleared here.
    FreeRowRecords();
    m_bBusy = false;
    if (m_nTimer) KillTimer(m_nTimer);
    m_nTimer = 0;
}

void CProductManagerDlg::OnTimer(UINT_PTR id) {
    if (id == ID_PM_TIMER) OnAmazonNoticeTimer();
}

void CProductManagerDlg::OnRefresh() {
    // FillProductList filters by the members, so text typed since the last read would be missed
    // without this.
    ReadControls();
    FillProductList();
}

void CProductManagerDlg::OnShowDeletedProducts() { OnRefresh(); }

void CProductManagerDlg::RefillAfterChange() {
    Sleep(750);
    // The fill opens a new recordset, so it sees what the command has just written.
    FillProductList();
}

void CProductManagerDlg::SetTickOfAllRows(bool tick, bool selectedOnly) {
    m_bBusy = true;
    // With selectedOnly the walk starts at the first selected row and GetNextItem returns -1 after
    // the last, which ends it; with no selection it never starts. The busy flag saves a control
    // update for each ticked row.
    for (int i = selectedOnly ? GetSelectedIndex() : 0; i >= 0 && i < m_list.GetItemCount();
         i = selectedOnly ? m_list.GetNextItem(i, LVNI_SELECTED) : i + 1)
        m_list.SetCheck(i, tick ? TRUE : FALSE);
    m_bBusy = false;
    // The count label is left to the callers: OnTickAll updates it directly, and the other two
    // post ID_PM_REFRESH_STATE.
    UpdateControls();
}

void CProductManagerDlg::OnTickAll() {
    ReadControls();
    SetTickOfAllRows(m_bTickAll != FALSE, false);
    UpdateCountLabel();
}

void CProductManagerDlg::OnTickSelected() {
    SetTickOfAllRows(true, true);
    PostMessage(WM_COMMAND, ID_PM_REFRESH_STATE, 0);
}

void CProductManagerDlg::OnUntickSelected() {
    SetTickOfAllRows(false, true);
    PostMessage(WM_COMMAND, ID_PM_REFRESH_STATE, 0);
}

void CProductManagerDlg::OnRefreshState() {
    UpdateCountLabel();
    UpdateControls();
}

void CProductManagerDlg::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    // Keeps a click that arrives while another is being handled from running this code inside
    // itself.
    if (m_bInClick) return;
    m_bInClick = true;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    const int row = nm->iItem;
    const ListClickHit hit = HitTestListClick(m_list, row);
    m_nClickedRow = row;
    // Where the cursor is not over the clicked row, the click's own column counts.
    m_nClickedColumn = hit.column >= 0 ? hit.column : nm->iSubItem;
    // A click beside every row selects nothing and ticks nothing.
    if (row >= 0) {
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // On the tick box the list control flips the tick itself, so only the selection is reduced
        // to this row.
        if (hit.onTickBox) {
            for (int i = 0; i < m_list.GetItemCount(); ++i)
                if (i != row) m_list.SetItemState(i, 0, LVIS_SELECTED);
        } else if (m_bSetCheckWhenSelect) {
            // A click elsewhere in the row flips the tick here. The posted command then gives
            // every selected row the same state, once the list has finished handling the click.
            const bool ticked = !m_list.GetCheck(row);
            m_list.SetCheck(row, ticked ? TRUE : FALSE);
            PostMessage(WM_COMMAND, ticked ? ID_PM_TICK_SELECTED : ID_PM_UNTICK_SELECTED, 0);
        }
    }
    // Queued behind any tick command posted above, so the count is taken after those ticks are
    // set.
    PostMessage(WM_COMMAND, ID_PM_REFRESH_STATE, 0);
    m_bInClick = false;
}

void CProductManagerDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    if (m_nMode == kProductPickMode) OnOK();
    else OnViewDetails();
}

void CProductManagerDlg::OnListItemChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    if (m_bBusy) return;
    UpdateControls();
    UpdateCountLabel();
}

void CProductManagerDlg::OnHeaderItemClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    const CViewField* field = GetProductField(column);
    // A column without a field sorts with type 0. Sorting does not read the products again, so
    // rows cut off by the "show first" limit stay out.
    ClickProductSortColumn(GetProductManagerSortOrder(), column, field ? field->m_nSortType : 0);
    SortRows();
}

void CProductManagerDlg::OnFind() {
    ReadControls();
    CString text = m_strFindText;
    if (text.IsEmpty()) return;
    // After "!!" the rest is taken as a file name, and the text of that file is what is searched
    // for.
    if (text.Left(2) == "!!") text = ReadFileText(text.Mid(2));
    // Both this text and each cell are put in capitals, so the search ignores case and finds the
    // text anywhere in a cell.
    text.MakeUpper();
    const int count = m_list.GetItemCount();
    const int focused = m_list.GetNextItem(-1, LVNI_FOCUSED);
    // The search begins after the focused row and wraps round, so repeated finds step through the
    // matches. With 10 rows and focus on 7 it visits 8, 9, then 0 to 7; with focus on 9 it starts
    // at 0. The focused row comes last, so a sole match is found again.
    const int start = focused < 0 || focused >= count - 1 ? 0 : focused + 1;
    const int columns = m_list.GetColumnCount();
    for (int n = 0; n < count; ++n) {
        // An empty list never enters the loop, so the remainder is not taken with a count of 0.
        const int row = (start + n) % count;
        for (int c = 0; c < columns; ++c) {
            CString cell = m_list.GetItemText(row, c);
            cell.MakeUpper();
            if (cell.Find(text) < 0) continue;
            m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_list.EnsureVisible(row, FALSE);
            UpdateControls();
            return;
        }
    }
    ShowAssistantMessage("Can't find product details");
}
