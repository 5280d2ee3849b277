// CSelectedOrders: "Selected Orders", one row per order of an SQL condition.
#include "views/ui/SelectedOrders.h"

#include <iterator>
#include <set>

#include "core/CourierLists.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "database/CourierLists.h"
#include "database/recordsets/SubstDataRecordset.h"
#include "views/ui/OrderListDialogResources.h"

namespace {

// Lists the orders that match an SQL condition and hands the selected one back in
// m_nSelectedOrder. OnInitDialog builds the columns with the widths kept in the registry, shows
// the explanation and calls FillList, which runs the query. Each row carries its order number as
// item data, and double-click and OnOK read that instead of the text. Double-click opens the order
// through a callback shared by the whole program, then fills the list again. m_bFilling keeps
// selection notifications quiet while the rows are replaced.
#define TVLO_SHOW_ORDERS_SECTION "\\ShowOrders"

struct Column {
    const char* heading;
    int width;
};
// FillList writes by position: column 0 through InsertItem, 1 to 7 from its texts array, 8 and 9
// on their own. A column added or moved here has to be followed there.
const Column kColumns[] = {{"Order No.", 135}, {"Company", 83},          {"Name", 107},
                           {"Email", 258},     {"Address Line 1", 123},  {"Address Line 2", 165},
                           {"Post Code", 82},  {"Shipping Method", 110}, {"Courier", 115},
                           {"Service", 163}};

// Empty until SetOrderDetailsOpener is called and again after a program state reset; a
// double-click then only shows a message.
OrderDetailsOpener g_openOrderDetails;

void ResetOrderDetailsOpener() { g_openOrderDetails = nullptr; }
// Initialised for its side effect: the reset function is registered during static initialisation,
// before any dialog exists.
const bool kStateResetRegistered = RegisterProgramStateReset(ResetOrderDetailsOpener);

CString WidthName(int column) {
    CString name;
    // Column 3 gives "OrdersWidth3". The number is the zero-based position, so reordering kColumns
    // would attach stored widths to other columns.
    name.Format("OrdersWidth%ld", static_cast<long>(column));
    return name;
}

}  // namespace

void SetOrderDetailsOpener(OrderDetailsOpener opener) { g_openOrderDetails = std::move(opener); }

BEGIN_MESSAGE_MAP(CSelectedOrders, CDialogBase)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_SO_LIST, OnItemChanged)
ON_NOTIFY(NM_DBLCLK, IDC_SO_LIST, OnDoubleClick)
END_MESSAGE_MAP()

CSelectedOrders::CSelectedOrders(const CString& explanation, const CString& condition, CDatabase* database,
                                 bool selectMode, CWnd* parent)
    : CDialogBase(IDD_SELECTED_ORDERS, parent),
      m_strExplanation(explanation),
      m_strCondition(condition),
      m_pDatabase(database),
      m_bSelectMode(selectMode) {
    RegisterOrderListDialogResources();
    try {
        // If the read throws, the member's initial 1 stands.
        m_bIncludeMemo =
            CRegistryKey().ReadBool(REG_PRODUCT_TVLO, TVLO_SHOW_ORDERS_SECTION, "IncludeMemoInOrders", true);
    } catch (...) {
        ReportCurrentException();
    }
}

void CSelectedOrders::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_SO_LIST, m_list);
    DDX_Control(dx, IDC_SO_NOTE, m_note);
    DDX_Check(dx, IDC_SO_INCLUDE_MEMO, m_bIncludeMemo);
}

BOOL CSelectedOrders::OnInitDialog() {
    try {
        // Attaches m_list and m_note through DoDataExchange, so it has to come before their use
        // below.
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {{IDC_SO_LIST, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
                                          {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
                                          {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
                                          {IDC_SO_NOTE, ANCHOR_STRETCH_RIGHT},
                                          {IDC_SO_INCLUDE_MEMO, ANCHOR_MOVE_DOWN}};
        InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        CRegistryKey reg;
        for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
            m_list.InsertColumn(
                i, kColumns[i].heading, LVCFMT_LEFT,
                reg.ReadInt(REG_PRODUCT_TVLO, TVLO_SHOW_ORDERS_SECTION, WidthName(i), kColumns[i].width));
        m_note.SetBackgroundColour(RGB(255, 255, 151), false);
        m_note.SetWindowText(m_strExplanation);
        if (m_bSelectMode) {
            SetDlgItemText(IDOK, "Select");
            // Stays disabled until a row is selected; FillList and OnItemChanged switch it.
            GetDlgItem(IDOK)->EnableWindow(FALSE);
        } else {
            // Hidden but still exchanged, so OnOK writes back the value the constructor read.
            GetDlgItem(IDC_SO_INCLUDE_MEMO)->ShowWindow(SW_HIDE);
        }
        FillList();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CSelectedOrders::FillList() {
    // Deleting and selecting rows sends LVN_ITEMCHANGED; OnItemChanged ignores it until the flag
    // falls, and the button is then set once at the end.
    m_bFilling = true;
    // Remembered by row position, not by order number; -1 on the first fill.
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    m_list.DeleteAllItems();
    try {
        CSubstData rs(m_pDatabase);
        rs.m_strFilter = m_strCondition;
        rs.m_strSort = "[TOrder].[nOrderSeq]";
        rs.Open();
        // An order with three records comes round three times; insert reports false for the second
        // and third, which are skipped.
        std::set<long> listed;
        for (; rs.IsOpen() && !rs.IsEOF(); rs.MoveNext()) {
            // One row per order, whatever its number of lines.
            if (!listed.insert(rs.m_nOrderSeq).second) continue;
            CString number;
            number.Format("%ld", rs.m_nOrderSeq);
            const int row = m_list.InsertItem(m_list.GetItemCount(), number);
            const CSubstDataCustomer& c = rs.m_Invoice;
            const CString texts[] = {c.m_sCompany,  c.m_sName,     c.m_sEmail,         c.m_sAddress1,
                                     c.m_sAddress2, c.m_sPostCode, rs.m_sPostalService};
            // Shifted by one because column 0 already holds the number: the company goes to column
            // 1 and the postal service, the last text, to column 7, "Shipping Method".
            for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) m_list.SetItemText(row, i + 1, texts[i]);
            CString courier, service;
            // A negative courier leaves both columns empty. m_nCourier is a position in the
            // courier list, while the service text is looked up by the courier's id, so the entry
            // is fetched in between.
            if (rs.m_nCourier >= 0) {
                courier = GetCourierNameAt(static_cast<int>(rs.m_nCourier));
                const CourierEntry* entry = GetCourierByIndex(static_cast<int>(rs.m_nCourier));
                const long courierId = entry ? entry->m_nId : -1;
                if (rs.m_nService >= 0 && courierId >= 0)
                    service = GetCourierServiceText(static_cast<int>(rs.m_nService), courierId);
            }
            m_list.SetItemText(row, 8, courier);
            m_list.SetItemText(row, 9, service);
            m_list.SetItemData(row, static_cast<DWORD_PTR>(rs.m_nOrderSeq));
        }
        if (rs.IsOpen()) rs.Close();
    } catch (...) {
        ReportCurrentException();
    }
    // Also reached after an exception, with the rows read so far. If the list has become shorter
    // than the old position, nothing is selected.
    if (selected >= 0 && selected < m_list.GetItemCount()) {
        m_list.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
        m_list.EnsureVisible(selected, FALSE);
    }
    m_bFilling = false;
    if (m_bSelectMode) GetDlgItem(IDOK)->EnableWindow(m_list.GetNextItem(-1, LVNI_SELECTED) >= 0);
}

void CSelectedOrders::OnItemChanged(NMHDR*, LRESULT* result) {
    if (m_bSelectMode && !m_bFilling) GetDlgItem(IDOK)->EnableWindow(m_list.GetNextItem(-1, LVNI_SELECTED) >= 0);
    *result = 0;
}

void CSelectedOrders::OnDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    try {
        const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
        // Nothing is selected, for example after a double-click below the last row.
        if (row < 0) return;
        if (!g_openOrderDetails) {
            theLog.ShowAndLog("The order details are not available yet.", "Tarvello Order Processing",
                              MB_OK | MB_ICONINFORMATION);
            return;
        }
        g_openOrderDetails(static_cast<long>(m_list.GetItemData(row)), this);
        FillList();
    } catch (...) {
        ReportCurrentException();
    }
}

void CSelectedOrders::OnOK() {
    try {
        // Brings the memo box into m_bIncludeMemo before it is written below.
        UpdateData(TRUE);
        CRegistryKey reg;
        for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
            reg.WriteInt(REG_PRODUCT_TVLO, TVLO_SHOW_ORDERS_SECTION, WidthName(i), m_list.GetColumnWidth(i));
        const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
        // Done in both modes; with no row selected the result stays -1.
        if (row >= 0) m_nSelectedOrder = static_cast<long>(m_list.GetItemData(row));
        reg.WriteBool(REG_PRODUCT_TVLO, TVLO_SHOW_ORDERS_SECTION, "IncludeMemoInOrders", m_bIncludeMemo != 0);
    } catch (...) {
        ReportCurrentException();
    }
    CDialogBase::OnOK();
}
