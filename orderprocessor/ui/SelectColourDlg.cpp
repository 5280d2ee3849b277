// The Select colour dialog.
#include "orderprocessor/ui/SelectColourDlg.h"

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "database/SqlDialect.h"
#include "database/recordsets/OrderRecordsets.h"
#include "orderprocessor/OrderProcessorSwitches.h"
#include "orderprocessor/RuleDatabase.h"
#include "orderprocessor/ui/OrderProcessorResources.h"

namespace {

// Lets the user pick one colour from the orders database. LoadColours reads the colours into
// m_entries and adds a row for each except the first, so each row carries its index into m_entries
// as item data. A click records the row and its entry, a double click also ends the dialog, and
// GetChosenColour gives the result, which stays available after the window has gone. OnCancel ends
// the dialog only once m_bClosing is set.
constexpr size_t kMaxColours = 255;
const char* const kDefaultNames[] = {"None", "Light green", "Butterscotch", "Yellow", "White",
                                     "Cyan", "Violet",      "Purple",       "Grey"};

}  // namespace

BEGIN_MESSAGE_MAP(CSelectColour, CDialogBase)
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_NOTIFY(NM_CLICK, IDC_COLOUR_LIST, OnClickList)
ON_NOTIFY(NM_DBLCLK, IDC_COLOUR_LIST, OnDblClk)
END_MESSAGE_MAP()

CSelectColour::CSelectColour(CWnd* parent) : CDialogBase(IDD_SELECT_COLOUR, parent) {
    RegisterOrderProcessorResources();
    m_hIcon = LoadIcon(IDR_ORDER_PROCESSOR_ICON);
}

CSelectColour::~CSelectColour() { DestroyIcon(m_hIcon); }

void CSelectColour::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_COLOUR_LIST, m_list); }

BOOL CSelectColour::OnInitDialog() {
    try {
        g_nErrorCode = -2102;
        CDialogBase::OnInitDialog();
        SetWindowIcon(this, m_hIcon, TRUE);
        SetWindowIcon(this, m_hIcon, FALSE);
        const UINT layout[][2] = {{IDC_COLOUR_LIST, 384}, {IDCANCEL, 10}, {IDOK, 10}};
        InitLayout(layout, 3);
        GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        CRect client;
        m_list.GetClientRect(&client);
        // The name takes one third of the width and the colour the rest: 300 pixels give 100 and
        // 200.
        m_list.InsertColumn(0, "Name", LVCFMT_LEFT, client.Width() / 3);
        m_list.InsertColumn(1, "Colour", LVCFMT_LEFT, client.Width() * 2 / 3);
        // Comes after the columns are inserted, because each row also colours its cell in column
        // 1.
        LoadColours();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CSelectColour::LoadColours() {
    try {
        g_nErrorCode = -2114;
        const OrderProcessorSwitches& switches = TheOrderProcessorSwitches();
        if (switches.site.IsEmpty() && switches.dsnBaseName.IsEmpty())
            SetCurrentSiteName(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "",
                                                         IsMySqlMode() ? "Last Remote Site" : "Last Site", "Website1"));
        m_db = OpenRuleDatabase(switches.site, switches.dsnBaseName);
        bool opened = false;
        if (m_db && m_db->IsOpen()) {
            COrderColours colours(&m_db->m_database);
            colours.m_strSort = "nColourSeq";
            // A failed open is caught here so that the message below tells the user, instead of
            // the outer handler reporting it. The exception object is a pointer that the catcher
            // must delete.
            try {
                opened = colours.Open();
            } catch (CDBException* e) {
                e->Delete();
            }
            if (opened) {
                // The limit counts entries, not rows: as the first entry is never listed, 255
                // entries make at most 254 rows.
                for (; !colours.IsEOF() && m_entries.size() < kMaxColours; colours.MoveNext()) {
                    Entry e{colours.m_nColourSeq, colours.m_sName, static_cast<COLORREF>(colours.m_nRGB)};
                    const size_t position = m_entries.size();
                    // A colour without a name gets the default for its position: a nameless third
                    // record, position 2, becomes Butterscotch. From position 9 on there is no
                    // default and the name stays empty.
                    if (e.name.IsEmpty() && position < std::size(kDefaultNames)) e.name = kDefaultNames[position];
                    m_entries.push_back(e);
                    // The first entry is kept but not shown, so row 0 stands for entry 1. That is
                    // why the index is stored with the row instead of being taken from the row
                    // number.
                    if (position == 0) continue;
                    int row = m_list.InsertItem(m_list.GetItemCount(), e.name);
                    m_list.SetItemData(row, position);
                    m_list.SetCellColor(row, 1, e.colour);
                }
                colours.Close();
            }
        }
        if (!opened) AfxMessageBox("The colours can't be retrieved.", MB_OK);
        if (m_entries.empty()) AfxMessageBox("The colours can't be retrieved. ", MB_OK);
    } catch (...) {
        ReportCurrentException();
    }
}

COLORREF CSelectColour::GetChosenColour() const {
    if (m_entries.empty()) return 0;
    // Entry 0 stands for no particular choice, and its colour is also the fallback for an index
    // out of range.
    return m_nClickedEntry < m_entries.size() ? m_entries[m_nClickedEntry].colour : m_entries[0].colour;
}

void CSelectColour::OnClickList(NMHDR* header, LRESULT* result) {
    try {
        g_nErrorCode = -2113;
        const auto* item = reinterpret_cast<const NMLISTVIEW*>(header);
        // A click on the empty part of the list has no valid item; the row becomes -1 and the
        // entry goes back to 0, dropping an earlier choice.
        m_nClickedRow = item->iItem >= 0 && item->iItem < m_list.GetItemCount() ? item->iItem : -1;
        m_nClickedEntry = m_nClickedRow >= 0 ? static_cast<size_t>(m_list.GetItemData(m_nClickedRow)) : 0;
        if (m_nClickedRow >= 0) m_list.SetItemState(m_nClickedRow, LVIS_SELECTED, LVIS_SELECTED);
    } catch (...) {
        ReportCurrentException();
    }
    *result = 0;
}

void CSelectColour::OnDblClk(NMHDR* header, LRESULT* result) {
    g_nErrorCode = -2111;
    // Records the row under the pointer first, so OnOK closes with the colour that was
    // double-clicked.
    OnClickList(header, result);
    OnOK();
}

void CSelectColour::OnOK() {
    m_bClosing = true;
    // The connection is no longer needed, as m_entries holds its own copies of the names and
    // colours.
    m_db.reset();
    // No colour read: nothing to choose, as Cancel.
    EndDialog(m_entries.empty() ? IDCANCEL : IDOK);
}

void CSelectColour::OnCancel() {
    g_nErrorCode = -2106;
    // Esc alone does nothing; OnClose sets the flag before it calls this method.
    if (m_bClosing) EndDialog(IDCANCEL);
}

void CSelectColour::OnClose() {
    g_nErrorCode = -2108;
    m_bClosing = true;
    m_db.reset();
    OnCancel();
}

void CSelectColour::OnDestroy() { m_bClosing = true; }
