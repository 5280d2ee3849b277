// The customer and supplier manager: opening, filling, sorting and finding
// rows, the list's clicks and ticks, closing with its settings, and the
// supplier choice it offers other windows.
#include "orders/ui/CustomerManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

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
#include "database/recordsets/CustomerAddressRecordset.h"
#include "orders/CustomerListFilter.h"
#include "orders/ui/CustomerManagerResources.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/Menu.h"

namespace {
const char kCaption[] = "Tarvello Order Processing";
// DoDataExchange binds m_buttons[i] to entry i, so the order here fixes which button each index
// means, and its loop bound of 8 must follow any change in length.
const int kButtonIds[8] = {IDOK,          IDCANCEL,      IDC_CM_VIEW_DETAILS, IDC_CM_EXPORT,
                           IDC_CM_IMPORT, IDC_CM_DELETE, IDC_CM_COPY,         IDC_CM_NEW};
const UINT kAnchors[][2] = {
    {IDC_CM_LIST, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
    {IDC_CM_TICK_ALL, ANCHOR_MOVE_DOWN},
    {IDC_CM_STATUS, ANCHOR_MOVE_DOWN | ANCHOR_STRETCH_RIGHT},
    {IDC_CM_NEW, ANCHOR_MOVE_DOWN},
    {IDC_CM_COPY, ANCHOR_MOVE_DOWN},
    {IDC_CM_DELETE, ANCHOR_MOVE_DOWN},
    {IDC_CM_VIEW_DETAILS, ANCHOR_MOVE_DOWN},
    {IDC_CM_IMPORT, ANCHOR_MOVE_DOWN},
    {IDC_CM_EXPORT, ANCHOR_MOVE_DOWN},
    {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDC_CM_TYPE_GROUP, ANCHOR_MOVE_RIGHT},
    {IDC_CM_TYPE_ALL, ANCHOR_MOVE_RIGHT},
    {IDC_CM_TYPE_INVOICE, ANCHOR_MOVE_RIGHT},
    {IDC_CM_TYPE_DELIVERY, ANCHOR_MOVE_RIGHT},
    // The find and filter rows: the filter text widens with the window and Refresh follows its right edge;
    // the rest keep their places, the tick boxes in their row above the list.
    {IDC_CM_FIND_TEXT, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
    {IDC_CM_FILTER_LABEL, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
    {IDC_CM_FILTER_CHOICE, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
    {IDC_CM_CONTAINS, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
    {IDC_CM_FILTER_TEXT, ANCHOR_STRETCH_RIGHT},
    {IDC_CM_REFRESH, ANCHOR_DOWNWARDS | ANCHOR_MOVE_RIGHT},
    {IDC_CM_SHOW_ALL, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
    {IDC_CM_WHOLESALE, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
    {IDC_CM_SHOW_DELETED, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
};
}  // namespace

// Rows travel from the recordset m_rs through FillList into m_items, which owns them, and through
// InsertRows into the list, where each row's item data points back to its CCustomerListItem.
// Settings go the other way: ReadControls copies the controls into m_settings before a refill.
// m_bBusy silences the list's change notifications while code alters many rows.
BEGIN_MESSAGE_MAP(CCustomerManager, CDialogBase)
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
ON_BN_CLICKED(IDC_CM_FIND, OnFind)
ON_BN_CLICKED(IDC_CM_REFRESH, OnRefresh)
ON_BN_CLICKED(IDC_CM_SHOW_ALL, OnShowAllDetails)
ON_BN_CLICKED(IDC_CM_SHOW_DELETED, OnShowDeleted)
ON_BN_CLICKED(IDC_CM_WHOLESALE, OnFilterOption)
ON_BN_CLICKED(IDC_CM_TYPE_ALL, OnFilterOption)
ON_BN_CLICKED(IDC_CM_TYPE_INVOICE, OnFilterOption)
ON_BN_CLICKED(IDC_CM_TYPE_DELIVERY, OnFilterOption)
ON_BN_CLICKED(IDC_CM_TICK_ALL, OnTickAll)
ON_BN_CLICKED(IDC_CM_NEW, OnNew)
ON_BN_CLICKED(IDC_CM_COPY, OnCopy)
ON_BN_CLICKED(IDC_CM_VIEW_DETAILS, OnViewDetails)
ON_BN_CLICKED(IDC_CM_DELETE, OnDelete)
ON_BN_CLICKED(IDC_CM_IMPORT, OnImport)
ON_BN_CLICKED(IDC_CM_EXPORT, OnExport)
ON_COMMAND(ID_CM_SHOW_ORDERS, OnShowOrders)
ON_COMMAND(ID_CM_CHECK_SELECTED, OnCheckSelected)
ON_COMMAND(ID_CM_UNCHECK_SELECTED, OnUncheckSelected)
ON_COMMAND(ID_CM_REFRESH_STATE, OnRefreshState)
ON_NOTIFY(NM_CLICK, IDC_CM_LIST, OnListClick)
ON_NOTIFY(NM_DBLCLK, IDC_CM_LIST, OnListDoubleClick)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_CM_LIST, OnListItemChanged)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_CM_LIST, OnHeaderClick)
END_MESSAGE_MAP()

CCustomerManager::CCustomerManager(int typeToShow, const char* typeWord, CTVLOAddress& recordset,
                                   CDatabaseConnection& connection, bool manageMode, CWnd* parent)
    : CDialogBase(IDD_CUSTOMER_MANAGER, parent),
      m_nTypeToShow(typeToShow),
      m_strType(typeWord),
      m_rs(recordset),
      m_conn(connection),
      m_bManageMode(manageMode),
      m_strCallerFilter(recordset.m_strFilter) {
    // By now m_strCallerFilter holds the caller's filter; the copy matters because FillList later
    // overwrites m_strFilter in the same recordset.
    RegisterCustomerManagerResources();
    m_settings.Load(typeToShow, manageMode);
}

// OnDestroy normally has done this already; a second call finds no list window and an empty
// m_items, and does nothing harmful.
CCustomerManager::~CCustomerManager() { FreeItemData(); }

void CCustomerManager::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_CM_LIST, m_list);
    DDX_Control(dx, IDC_CM_FILTER_CHOICE, m_filterChoice);
    for (int i = 0; i < 8; ++i) DDX_Control(dx, kButtonIds[i], m_buttons[i]);
}

BOOL CCustomerManager::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -21001;
        InitLayout(kAnchors, static_cast<UINT>(std::size(kAnchors)));
        ApplyOrderListFont(m_list);
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
        // Magenta is the transparent colour of the bitmap. InsertRows uses images 1 and 2 of this
        // list.
        if (m_images.Create(IDB_CUSTOMER_ROW_IMAGES, 16, 3, RGB(255, 0, 255)))
            m_list.SetImageList(&m_images, LVSIL_SMALL);
        // Zero means that no colour was chosen, and the list keeps its own.
        if (g_nItemSelectionColour) m_list.SetSelectionColor(static_cast<COLORREF>(g_nItemSelectionColour));
        for (int i = 0; i < GetCustomerFilterChoiceCount(); ++i)
            m_filterChoice.AddString(GetCustomerFilterChoiceText(i));
        m_filterChoice.SetCurSel(m_settings.m_nFilterChoice);
        SetDlgItemText(IDC_CM_FILTER_TEXT, m_settings.m_strFilterText);
        CheckDlgButton(IDC_CM_SHOW_DELETED, m_settings.m_bDeleted ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_CM_SHOW_ALL, m_settings.m_bShowAllFields ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_CM_WHOLESALE, m_settings.m_bWholesaleOnly ? BST_CHECKED : BST_UNCHECKED);
        // Adds the address type to the first radio button's ID, so the All, Invoice and Delivery
        // IDs must be consecutive: type 2 selects Delivery. A value outside 0 to 2 is ignored.
        if (!IsSupplier() && m_settings.m_nAddressType >= 0 && m_settings.m_nAddressType <= 2)
            CheckRadioButton(IDC_CM_TYPE_ALL, IDC_CM_TYPE_DELIVERY, IDC_CM_TYPE_ALL + m_settings.m_nAddressType);
        // In manage mode there is nothing to choose, so OK turns into Close and Cancel disappears.
        if (m_bManageMode) {
            SetDlgItemText(IDOK, "Cl&ose");
            GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
        }
        if (IsSupplier()) {
            SetDlgItemText(IDC_CM_FIND_LABEL, "Find a Supplier");
            SetDlgItemText(IDC_CM_FILTER_LABEL, "Supplier filter");
            SetDlgItemText(IDC_CM_SHOW_DELETED, "Show d&eleted suppliers");
            SetWindowText("Suppliers");
        }
        SetupColumns();
        // The wholesale option works through the query, and with an empty filter text FillList
        // would not run one. The flag has to be set before the first fill.
        if (m_settings.m_bWholesaleOnly) m_bFilterApplied = true;
        FillList(false);
        UpdateButtons();
        // The handler captures this, so OnDestroy must remove it again.
        SetKeyPreTranslator(this, [this](const KeyDownMessage& key) { return PreTranslateKey(key); });
        ShowAssistantMessage(
            "If you delete orders or products you will have to purge them to completely remove them\n(in the "
            "HouseKeeping menu option). Alternatively you can automatically purge orders or products when deleted (on "
            "the Other Options page)");
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Handles a plain Enter in the find and filter boxes. Returning true uses up the key, which would
// otherwise reach the dialog's default button; every other key returns false and is processed as
// usual.
bool CCustomerManager::PreTranslateKey(const KeyDownMessage& key) {
    if (key.key != VK_RETURN || key.control || key.shift) return false;
    if (CWnd* find = GetDlgItem(IDC_CM_FIND_TEXT); find && key.focus == find->GetSafeHwnd()) {
        OnFind();
        return true;
    }
    if (CWnd* filter = GetDlgItem(IDC_CM_FILTER_TEXT); filter && key.focus == filter->GetSafeHwnd()) {
        ReadControls();
        FillList(false);
        return true;
    }
    return false;
}

// Has to run before FillList wherever a control may have changed, because FillList looks at
// m_settings and not at the controls.
void CCustomerManager::ReadControls() {
    m_settings.m_nFilterChoice = std::max(0, m_filterChoice.GetCurSel());
    m_settings.m_strFilterText = GetDlgItemTextString(IDC_CM_FILTER_TEXT);
    m_settings.m_bDeleted = IsDlgButtonChecked(IDC_CM_SHOW_DELETED) == BST_CHECKED;
    m_settings.m_bShowAllFields = IsDlgButtonChecked(IDC_CM_SHOW_ALL) == BST_CHECKED;
    m_settings.m_bWholesaleOnly = IsDlgButtonChecked(IDC_CM_WHOLESALE) == BST_CHECKED;
    // The radio buttons are visible under this same condition in UpdateButtons; otherwise the
    // stored address type is left alone.
    if (!IsSupplier() && m_nTypeToShow == -1) {
        for (int i = 0; i < 3; ++i)
            if (IsDlgButtonChecked(IDC_CM_TYPE_ALL + i) == BST_CHECKED) m_settings.m_nAddressType = i;
    }
}

// Only inserts, so the list must have no columns yet: either the dialog is opening or FillList has
// just removed them.
void CCustomerManager::SetupColumns() {
    const int count = m_settings.m_bShowAllFields ? kCustomerListColumns : kCustomerListFirstColumns;
    for (int n = 0; n < count; ++n)
        m_list.InsertColumn(n, CCustomerManagerSettings::GetColumnCaption(n), LVCFMT_LEFT,
                            CCustomerManagerSettings::LoadColumnWidth(n));
}

// Widths are stored by column number alone. Columns that are not shown at the moment keep the
// width saved earlier.
void CCustomerManager::SaveColumnWidths() {
    for (int n = 0; n < m_list.GetColumnCount(); ++n)
        CCustomerManagerSettings::SaveColumnWidth(n, m_list.GetColumnWidth(n));
}

// The order must match the column numbers of GetColumnCaption, since text n goes into column n.
// Reads the recordset's current record, so it must stand on a row.
std::vector<CString> CCustomerManager::RowTexts() const {
    const CTVLOAddress& r = m_rs;
    return {r.m_sBuyerID,
            r.m_sCompany,
            r.m_sName,
            r.m_sAddress1,
            r.m_sPostCode,
            r.m_sTel,
            r.m_sEmail,
            GetCustomerTypeText(r.m_nType),
            r.m_sCode,
            r.m_sTel,
            r.m_sFax,
            r.m_bWholesale ? "Y" : "",
            r.m_bIncMailings ? "Y" : ""};
}

// Gives one string such as "{12}{57}" for the ticked rows, or an empty one. The braces keep the
// numbers apart: a search for {12} does not hit {112}.
CString CCustomerManager::GetCheckedIds() const {
    CString ids;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        if (!m_list.GetCheck(i)) continue;
        auto* item = reinterpret_cast<CCustomerListItem*>(m_list.GetItemData(i));
        if (!item) continue;
        CString id;
        id.Format("{%ld}", item->custSeq);
        ids += id;
    }
    return ids;
}

// FillList remembers ticks by custSeq because row numbers and item pointers do not survive a
// refill.
std::unordered_set<long> CCustomerManager::GetCheckedCustSeqs() const {
    std::unordered_set<long> ids;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.GetCheck(i))
            if (auto* item = reinterpret_cast<CCustomerListItem*>(m_list.GetItemData(i))) ids.insert(item->custSeq);
    return ids;
}

bool CCustomerManager::AnyChecked() const {
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.GetCheck(i) && m_list.GetItemData(i)) return true;
    return false;
}

// Returns the first selected row, or -1 when there is none; with several selected the others are
// not seen.
int CCustomerManager::GetSelectedIndex() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

// Clears the pointers in the rows before the items are destroyed, so that no row refers to a freed
// item. The window check is for calls made when the list no longer exists, as from the destructor.
void CCustomerManager::FreeItemData() {
    m_bBusy = true;
    if (m_list.GetSafeHwnd())
        for (int i = 0; i < m_list.GetItemCount(); ++i) m_list.SetItemData(i, 0);
    m_items.clear();
    m_bBusy = false;
}

// Rebuilds the whole list from the recordset: remembers ticks and selection, empties the list,
// runs the query again if a filter is in force, copies the wanted records, and inserts them
// sorted. rebuildColumns is for a change in the number of columns.
void CCustomerManager::FillList(bool rebuildColumns) {
    try {
        g_nErrorCode = -21002;
        CString text;
        text.Format("Please wait while the %ss are displayed", m_strType.GetString());
        CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, text, FALSE, kCaption);
        m_list.SetRedraw(FALSE);
        m_bBusy = true;
        // Must be collected before DeleteAllItems, which takes the ticks with it.
        const std::unordered_set<long> ticked = GetCheckedCustSeqs();
        // The selection is kept by row position, not by customer: with row 4 selected, whatever
        // lands in row 4 is selected afterwards. With no selection it is row 0.
        const int selected = std::max(0, GetSelectedIndex());
        // Widths are saved before the columns go, because SetupColumns loads them again for the
        // new ones.
        if (rebuildColumns) SaveColumnWidths();
        // Rows go before m_items, since their item data points into it.
        m_list.DeleteAllItems();
        m_items.clear();
        if (rebuildColumns) {
            while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(0);
            SetupColumns();
        }
        // Once a filter has been applied the flag stays set. Otherwise, clearing the text after a
        // search for "smith" would skip the query and leave only the Smiths. Until then the
        // caller's records are shown as they were opened.
        if (m_bFilterApplied || !m_settings.m_strFilterText.IsEmpty()) {
            m_rs.m_strFilter = BuildCustomerListFilter(m_settings.m_nFilterChoice, m_settings.m_strFilterText,
                                                       IsSupplier(), m_settings.m_bWholesaleOnly);
            // In select mode the caller's matches (and their bound values) stay the rows to choose from.
            if (!m_bManageMode && !m_strCallerFilter.IsEmpty())
                m_rs.m_strFilter = "(" + m_strCallerFilter + ") AND " + m_rs.m_strFilter;
            m_rs.Requery();
            m_bFilterApplied = true;
        }
        const size_t columns = static_cast<size_t>(m_list.GetColumnCount());
        // An earlier fill leaves the recordset at its end, so it has to be rewound. MoveFirst on
        // an empty recordset throws, hence the BOF and EOF test.
        if (m_rs.IsOpen() && !(m_rs.IsBOF() && m_rs.IsEOF())) m_rs.MoveFirst();
        for (; m_rs.IsOpen() && !m_rs.IsEOF(); m_rs.MoveNext()) {
            // Deleted state and address type are tested record by record here and are not passed
            // to the filter builder.
            if (!IsCustomerRowListed(m_rs.m_nState, m_rs.m_nType, m_settings.m_bDeleted, IsSupplier(),
                                     m_settings.m_nAddressType))
                continue;
            auto item = std::make_unique<CCustomerListItem>();
            item->texts = RowTexts();
            // Trims the texts to the columns shown, so that each item has exactly one text per
            // column, which InsertRows relies on when it picks the sort key.
            item->texts.resize(columns);
            item->custSeq = m_rs.m_nCustSeq;
            item->state = m_rs.m_nState;
            m_items.push_back(std::move(item));
        }
        CustomerSortState& sort = GetCustomerSortState();
        const int last = static_cast<int>(columns) - 1;
        // Turning the detail columns off can remove the sorted one. If 7 columns remain and the
        // sort was on 11, it moves to 6, and the shared sort state keeps that value.
        if (sort.column >= last) sort.column = last;
        std::vector<CustomerListRow> rows;
        rows.reserve(m_items.size());
        // The selected flag stays false because the selection is restored by position further
        // down.
        for (auto& item : m_items) rows.push_back({item.get(), ticked.count(item->custSeq) != 0, false});
        InsertRows(rows);
        // Must be reset before UpdateButtons, which returns at once while the flag is set.
        m_bBusy = false;
        UpdateButtons();
        // If the new list is shorter than the old position, nothing is selected.
        if (selected < m_list.GetItemCount()) {
            m_list.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
            m_list.EnsureVisible(selected, FALSE);
        }
        UpdateStatusText();
        m_list.SetRedraw(TRUE);
    } catch (...) {
        // Without these two resets, a failed query would leave the list unpainted and its change
        // notifications ignored.
        m_bBusy = false;
        m_list.SetRedraw(TRUE);
        ReportCurrentException();
    }
}

// Sorts and appends the rows to a list that the caller has emptied and marked busy. Only the keys
// are reordered; the rows vector keeps its order.
void CCustomerManager::InsertRows(std::vector<CustomerListRow>& rows) {
    const CustomerSortState& sort = GetCustomerSortState();
    const size_t column = static_cast<size_t>(std::max(0, std::min(sort.column, m_list.GetColumnCount() - 1)));
    // Each row's key read once: the sort then compares texts, not items.
    std::vector<std::pair<const CString*, size_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keys.push_back({&rows[i].item->texts[column], i});
    const bool noCase = g_bDisplaySortingCaseInsensitive, descending = sort.descending;
    // Rows with equal texts keep their incoming order, also when descending, because both
    // directions use a strict comparison. Everything compares as text, so "10" comes before "9",
    // and with case respected "Zed" comes before "adams".
    std::stable_sort(keys.begin(), keys.end(), [noCase, descending](const auto& a, const auto& b) {
        if (noCase) return CompareCustomerTexts(*a.first, *b.first, true, descending) < 0;
        const int r = std::strcmp(a.first->GetString(), b.first->GetString());
        return descending ? r > 0 : r < 0;
    });
    for (const auto& key : keys) {
        const CustomerListRow& row = rows[key.second];
        // Appending at the end preserves the sorted order. The row image is 1 for state 0 and 2
        // for any other state.
        const int at =
            m_list.InsertItemWithTexts(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, m_list.GetItemCount(), row.item->texts, 0,
                                       0, row.item->state == 0 ? 1 : 2, reinterpret_cast<LPARAM>(row.item));
        if (row.checked) m_list.SetCheck(at, TRUE);
        if (row.selected) m_list.SetItemState(at, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// Reorders what is on screen without touching the database. Rows are read back with their ticks
// and item pointers; DeleteAllItems removes the rows only, as m_items still owns the items.
void CCustomerManager::SortRows() {
    m_bBusy = true;
    m_list.SetRedraw(FALSE);
    // One row's selection is carried over; of several selected rows only the first stays selected.
    const int selected = GetSelectedIndex();
    std::vector<CustomerListRow> rows;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        rows.push_back(
            {reinterpret_cast<CCustomerListItem*>(m_list.GetItemData(i)), m_list.GetCheck(i) != FALSE, i == selected});
    m_list.DeleteAllItems();
    InsertRows(rows);
    m_list.SetRedraw(TRUE);
    m_bBusy = false;
    UpdateButtons();
}

// Called after each change of ticks, selection or content. Copy and View Details depend on the
// selected row, Delete and Export on the ticked ones.
void CCustomerManager::UpdateButtons() {
    if (m_bBusy) return;
    const int selected = GetSelectedIndex();
    const bool anyTicked = AnyChecked();
    GetDlgItem(IDC_CM_COPY)->EnableWindow(selected >= 0);
    GetDlgItem(IDC_CM_VIEW_DETAILS)->EnableWindow(selected >= 0);
    GetDlgItem(IDC_CM_VIEW_DETAILS)->ShowWindow(m_bManageMode ? SW_SHOW : SW_HIDE);
    // When choosing, OK needs a selected row; in manage mode it is the Close button and stays
    // enabled.
    GetDlgItem(IDOK)->EnableWindow(selected >= 0 || m_bManageMode);
    GetDlgItem(IDC_CM_DELETE)->EnableWindow(anyTicked);
    GetDlgItem(IDC_CM_EXPORT)->EnableWindow(anyTicked);
    GetDlgItem(IDC_CM_IMPORT)->EnableWindow(TRUE);
    auto* item = selected >= 0 ? reinterpret_cast<CCustomerListItem*>(m_list.GetItemData(selected)) : nullptr;
    // The caption follows the state of the selected row, while the button is enabled by ticks.
    SetDlgItemText(IDC_CM_DELETE, item && item->state != 0 ? "&Undelete" : "&Delete");
    const bool radios = !IsSupplier() && m_nTypeToShow == -1;
    for (int id : {IDC_CM_TYPE_GROUP, IDC_CM_TYPE_ALL, IDC_CM_TYPE_INVOICE, IDC_CM_TYPE_DELIVERY})
        GetDlgItem(id)->ShowWindow(radios ? SW_SHOW : SW_HIDE);
}

// "Selected" in this text means ticked: 12 rows with 3 ticks read "12 Suppliers found (3
// selected)".
void CCustomerManager::UpdateStatusText() {
    long ticked = 0;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.GetCheck(i)) ++ticked;
    CString text;
    text.Format("%ld %ss found (%ld selected)", static_cast<long>(m_list.GetItemCount()), m_strType.GetString(),
                ticked);
    SetDlgItemText(IDC_CM_STATUS, text);
}

// Moves the recordset to the selected row's record and leaves it there, which is how the choice
// reaches the caller. It searches by custSeq because sorting and skipped records make row numbers
// differ from record positions. False means no selection, no match or a failed read.
bool CCustomerManager::PositionOnSelected() {
    const int selected = GetSelectedIndex();
    if (selected < 0) return false;
    auto* item = reinterpret_cast<CCustomerListItem*>(m_list.GetItemData(selected));
    if (!item || !m_rs.IsOpen() || (m_rs.IsBOF() && m_rs.IsEOF())) return false;
    try {
        for (m_rs.MoveFirst(); !m_rs.IsEOF(); m_rs.MoveNext())
            if (m_rs.m_nCustSeq == item->custSeq) return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

void CCustomerManager::OnOK() {
    ReadControls();
    SaveColumnWidths();
    m_settings.Save();
    // When choosing, the dialog stays open unless the recordset stands on the chosen record. The
    // settings have been saved by then in either case.
    if (!m_bManageMode && !PositionOnSelected()) return;
    EndDialog(IDOK);
}

// The list window still exists at this point, so its rows can be cleared before the items are
// freed.
void CCustomerManager::OnDestroy() {
    SetKeyPreTranslator(this, nullptr);
    FreeItemData();
}

void CCustomerManager::OnRefresh() {
    ReadControls();
    FillList(false);
}

void CCustomerManager::OnShowDeleted() { OnRefresh(); }

// Passes true because this option changes the number of columns; the other refreshes keep them.
void CCustomerManager::OnShowAllDetails() {
    ReadControls();
    FillList(true);
}

void CCustomerManager::OnFilterOption() {
    ReadControls();
    // Wholesale must take effect even with an empty filter text, and this flag makes FillList run
    // the query in that case.
    m_bFilterApplied = true;
    FillList(false);
}

// The busy flag prevents a button update and a full recount for each tick changed; the buttons are
// updated once at the end. The status text is left to the callers.
void CCustomerManager::SetAllChecks(bool checked, bool selectedOnly) {
    m_bBusy = true;
    if (selectedOnly) {
        // GetNextItem searches after i and returns -1 when no selected row is left, which ends the
        // loop.
        for (int i = GetSelectedIndex(); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED))
            m_list.SetCheck(i, checked ? TRUE : FALSE);
    } else {
        for (int i = 0; i < m_list.GetItemCount(); ++i) m_list.SetCheck(i, checked ? TRUE : FALSE);
    }
    m_bBusy = false;
    UpdateButtons();
}

void CCustomerManager::OnTickAll() {
    SetAllChecks(IsDlgButtonChecked(IDC_CM_TICK_ALL) == BST_CHECKED, false);
    UpdateStatusText();
}

void CCustomerManager::OnCheckSelected() {
    SetAllChecks(true, true);
    // Posted rather than called, so the refresh runs after the message now being handled.
    PostMessage(WM_COMMAND, ID_CM_REFRESH_STATE, 0);
}

void CCustomerManager::OnUncheckSelected() {
    SetAllChecks(false, true);
    PostMessage(WM_COMMAND, ID_CM_REFRESH_STATE, 0);
}

void CCustomerManager::OnRefreshState() {
    UpdateStatusText();
    UpdateButtons();
}

void CCustomerManager::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    // Guards against a second click notification arriving while this one is still changing rows.
    if (m_bInClick) return;
    m_bInClick = true;
    // Is -1 for a click beside the rows; the row steps below are then skipped.
    const int row = reinterpret_cast<NMLISTVIEW*>(header)->iItem;
    const ListClickHit hit = HitTestListClick(m_list, row);
    m_nLastRow = row;
    m_nLastColumn = hit.column;
    if (row >= 0) {
        if (hit.onTickBox) {
            // A click on a tick box makes its row the only selected one, so that the selection
            // follows the tick.
            for (int i = 0; i < m_list.GetItemCount(); ++i)
                if (i != row) m_list.SetItemState(i, 0, LVIS_SELECTED);
            m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        } else if (m_settings.m_bSetCheckWhenSelect) {
            // With the tick-on-select setting, a click elsewhere in the row inverts its tick, and
            // the posted command gives all selected rows the same state. If row 4 was unticked and
            // rows 2 to 4 are selected, all three end up ticked.
            const bool ticked = !m_list.GetCheck(row);
            m_list.SetCheck(row, ticked ? TRUE : FALSE);
            PostMessage(WM_COMMAND, ticked ? ID_CM_CHECK_SELECTED : ID_CM_UNCHECK_SELECTED, 0);
        }
    }
    PostMessage(WM_COMMAND, ID_CM_REFRESH_STATE, 0);
    m_bInClick = false;
}

void CCustomerManager::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // Double-clicking opens the details in manage mode; otherwise it accepts the row just as OK
    // does.
    if (m_bManageMode) OnViewDetails();
    else OnOK();
}

void CCustomerManager::OnListItemChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    // Ignores changes made in bulk by FillList, SortRows and SetAllChecks, which refresh the
    // buttons themselves.
    if (m_bBusy) return;
    UpdateButtons();
    UpdateStatusText();
}

void CCustomerManager::OnHeaderClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    CustomerSortState& sort = GetCustomerSortState();
    // Compared with the old column before that is overwritten. With the sort ascending on column
    // 2, a click on 2 makes it descending, and a click on 5 then sorts ascending by 5.
    sort.descending = column == sort.column && !sort.descending;
    sort.column = column;
    SortRows();
}

// Searches the shown cells for the text, ignoring case, and selects the first matching row. Ticks
// are not touched, and records filtered out of the list are not found.
void CCustomerManager::OnFind() {
    CString text = GetDlgItemTextString(IDC_CM_FIND_TEXT);
    if (text.IsEmpty()) return;
    // After a leading "!!" the rest is taken as a file name, and the file's contents become the
    // search text.
    if (text.Left(2) == "!!") text = ReadFileText(text.Mid(2));
    text.MakeUpper();
    const int count = m_list.GetItemCount();
    const int focused = GetSelectedIndex();
    // Starts below the selected row, so repeating the search goes to the next match; from the last
    // row, or with none selected, it starts at the top.
    const int start = focused < 0 || focused >= count - 1 ? 0 : focused + 1;
    const int columns = m_list.GetColumnCount();
    for (int n = 0; n < count; ++n) {
        // Wraps round at the end: with 5 rows and row 3 selected the order is 4, 0, 1, 2, 3, so
        // the current row is tried last. An empty list never reaches this division.
        const int row = (start + n) % count;
        for (int c = 0; c < columns; ++c) {
            CString cell = m_list.GetItemText(row, c);
            cell.MakeUpper();
            if (cell.Find(text) < 0) continue;
            for (int i = 0; i < count; ++i) m_list.SetItemState(i, 0, LVIS_SELECTED);
            m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            m_list.EnsureVisible(row, FALSE);
            UpdateButtons();
            return;
        }
    }
    CString message;
    message.Format("Can't find %s details", m_strType.GetString());
    ShowAssistantMessage(message);
}

void CCustomerManager::OnContextMenu(CWnd* window, POINT point) {
    // CCustomerList forwards its own context menu request with its handle, so the list's requests
    // pass this test and those from other controls are dropped.
    if (window && window->GetSafeHwnd() != m_list.GetSafeHwnd()) return;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_CM_SHOW_ORDERS, "&Show Orders for this Customer's ID");
    // TPM_RETURNCMD makes the call return the chosen ID instead of sending a command, so the
    // handler is called directly below. Dismissing the menu gives 0.
    const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, point.x, point.y, this));
    if (chosen == ID_CM_SHOW_ORDERS) OnShowOrders();
}

// Runs the manager in select mode for suppliers. On true, the caller's recordset stands on the
// chosen supplier, because OnOK does not close otherwise. On false its position means nothing, and
// in both cases its filter may have been replaced by the dialog.
BOOL SelectSupplierInManager(CWnd* parent, CTVLOAddress& suppliers, CDatabaseConnection& connection) {
    CCustomerManager manager(3, "Supplier", suppliers, connection, false, parent);
    return manager.DoModal() == IDOK;
}
