// The Highlight Colour Manager.
#include "views/ui/HighlightColourManager.h"

#include <algorithm>
#include <iterator>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"
#include "platform/Window.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Icons.h"
#include "platform/ui/SystemMenu.h"
#include "views/ui/ColourTitleDlg.h"
#include "views/ui/HighlightColourResources.h"

namespace {

// The list shows at most this many colours; "&New colour" is off beyond.
constexpr int kMaxListedColours = 27;

// Lets the user add, edit, delete, reorder and save the highlight colours. Each list row carries
// the index of its table entry as item data, and that link, not the row number, ties the list to
// m_table. New and edited colours go into the table in memory, while deleting and moving change
// just the list; saving hands the table the listed entries in row order. OK and closing the window
// both go through SaveColours, which asks before it writes.
COLORREF Swatch(long rgb) { return rgb == -1 ? RGB(255, 255, 255) : static_cast<COLORREF>(rgb); }

}  // namespace

BEGIN_MESSAGE_MAP(CHighlightColourManager, CDialogBase)
ON_WM_CLOSE()
ON_WM_SYSCOMMAND()
ON_NOTIFY(NM_CLICK, IDC_HL_LIST, OnListClick)
ON_NOTIFY(NM_DBLCLK, IDC_HL_LIST, OnListDoubleClick)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_HL_LIST, OnListItemChanged)
ON_BN_CLICKED(IDC_HL_NEW, OnNewColour)
ON_BN_CLICKED(IDC_HL_DELETE, OnDeleteColour)
ON_BN_CLICKED(IDC_HL_MOVE_UP, OnMoveUp)
ON_BN_CLICKED(IDC_HL_MOVE_DOWN, OnMoveDown)
ON_BN_CLICKED(IDC_HL_RESTORE, OnRestoreDefaults)
ON_BN_CLICKED(IDC_HL_SAVE, OnSaveColours)
END_MESSAGE_MAP()

namespace {
// The program's own icon.
const UINT kProgramIcon = 128;
}  // namespace

CHighlightColourManager::CHighlightColourManager(CWnd* parent)
    : CDialogBase(IDD_HIGHLIGHT_COLOURS, parent), m_bIncludeTotals(GetIncludeHighlightTotals() ? TRUE : FALSE) {
    RegisterHighlightColourResources();
    m_hIcon = LoadIcon(kProgramIcon);
}

CHighlightColourManager::~CHighlightColourManager() { DestroyIcon(m_hIcon); }

void CHighlightColourManager::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_HL_LIST, m_list);
    DDX_Control(dx, IDC_HL_EDIT, m_editButton);
    DDX_Check(dx, IDC_HL_TOTALS, m_bIncludeTotals);
}

BOOL CHighlightColourManager::OnInitDialog() {
    try {
        g_nErrorCode = -1230;
        CDialogBase::OnInitDialog();
        SetWindowIcon(this, m_hIcon, TRUE);
        SetWindowIcon(this, m_hIcon, FALSE);
        static const UINT kLayout[][2] = {
            {IDC_HL_LIST, 384},  {IDC_HL_ORDER_GROUP, 9}, {IDC_HL_MOVE_UP, 9}, {IDC_HL_MOVE_DOWN, 9}, {IDC_HL_NEW, 9},
            {IDC_HL_EDIT, 9},    {IDC_HL_DELETE, 9},      {IDC_HL_SAVE, 9},    {IDC_HL_TOTALS, 6},    {IDOK, 10},
            {IDC_HL_RESTORE, 6},
        };
        // The added item comes back through OnSysCommand.
        if (CMenu* system = GetWindowSystemMenu(this, FALSE)) {
            system->AppendMenu(MF_SEPARATOR);
            system->AppendMenu(MF_STRING, IDM_HL_ASSISTANT_MESSAGES, "&Manage assistant messages...");
        }
        InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
        // With the button hidden, Esc can still send a cancel, which OnCancel ignores.
        if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(SW_HIDE);
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        CRect client;
        m_list.GetClientRect(&client);
        m_list.InsertColumn(0, "Name", LVCFMT_LEFT, client.Width() / 3);
        m_list.InsertColumn(1, "Colour", LVCFMT_LEFT, client.Width() * 2 / 3);
        LoadColours();
        m_editButton.EnablePicking(false);
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CHighlightColourManager::LoadColours() {
    // The connection is kept after loading because SaveColours writes through it.
    m_pConnection = std::make_unique<CDatabaseConnection>();
    m_list.DeleteAllItems();
    m_table.Load(*m_pConnection);
    // Table entry 0 is not listed, so after loading entry 1 is in row 0. Moves and deletions soon
    // break that offset.
    for (int entry = 1; entry < m_table.GetCount(); ++entry) AddRow(entry - 1, entry);
}

// The entry index is stored with the row so it can be found again after the rows are reordered.
void CHighlightColourManager::AddRow(int position, int entry) {
    const int row = m_list.InsertItem(position, m_table.Entry(entry).m_sName);
    m_list.SetItemData(row, static_cast<DWORD_PTR>(entry));
    m_list.SetCellColor(row, 1, Swatch(m_table.ColourOf(entry)));
}

int CHighlightColourManager::SelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

// Selects one row and clears the others; -1 leaves nothing selected.
void CHighlightColourManager::SelectRow(int row) {
    for (int i = 0; i < m_list.GetItemCount(); ++i) m_list.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
    if (row >= 0) m_list.EnsureVisible(row, FALSE);
    // Called directly as well, since an empty list or an unchanged selection sends no item change
    // to refresh the buttons.
    UpdateButtons();
}

// The entries in the order shown, without the deleted ones; after deleting the first of three
// loaded rows this gives 2, 3.
std::vector<int> CHighlightColourManager::ListedEntries() const {
    std::vector<int> entries;
    for (int row = 0; row < m_list.GetItemCount(); ++row) entries.push_back(static_cast<int>(m_list.GetItemData(row)));
    return entries;
}

void CHighlightColourManager::UpdateButtons() {
    const int row = SelectedRow();
    const int rows = m_list.GetItemCount();
    auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    };
    // With no selection row is -1, which turns off both move buttons; a single row also has both
    // off.
    enable(IDC_HL_MOVE_UP, row > 0);
    enable(IDC_HL_MOVE_DOWN, row >= 0 && row < rows - 1);
    enable(IDC_HL_NEW, rows < kMaxListedColours);
    enable(IDC_HL_EDIT, row >= 0);
    enable(IDC_HL_DELETE, row >= 0);
    enable(IDC_HL_SAVE, m_bChanged);
    // The edit button shows the selected row's colour, or the plain button colour when nothing is
    // selected.
    m_editButton.SetColour(row >= 0 ? Swatch(m_table.ColourOf(static_cast<int>(m_list.GetItemData(row))))
                                    : GetSysColor(COLOR_BTNFACE));
}

// Remembers the table entry rather than the row, so it stays right when rows move. A click outside
// the rows has index -1 and leaves the remembered entry alone.
void CHighlightColourManager::RememberClickedRow(const NMHDR* header) {
    const int row = reinterpret_cast<const NMLISTVIEW*>(header)->iItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    m_nClickedEntry = static_cast<int>(m_list.GetItemData(row));
    if (SelectedRow() != row) SelectRow(row);
}

BOOL CHighlightColourManager::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The colour button takes its own click first (it picks nothing here): the click edits the colour.
    if (LOWORD(wParam) == IDC_HL_EDIT && HIWORD(wParam) == BN_CLICKED) {
        OnEditColour();
        return TRUE;
    }
    return CDialogBase::OnCommand(wParam, lParam);
}

void CHighlightColourManager::OnListClick(NMHDR* header, LRESULT* result) {
    RememberClickedRow(header);
    *result = 0;
}

void CHighlightColourManager::OnListDoubleClick(NMHDR* header, LRESULT* result) {
    RememberClickedRow(header);
    OnEditColour();
    *result = 0;
}

void CHighlightColourManager::OnListItemChanged(NMHDR*, LRESULT* result) {
    UpdateButtons();
    *result = 0;
}

void CHighlightColourManager::OnNewColour() {
    try {
        if (m_list.GetItemCount() >= kMaxListedColours) return;
        // A new colour starts from the name and colour of the entry last clicked, or from white
        // and no name. Deleting a row leaves its table entry in place, so a remembered index
        // remains valid.
        const bool clicked = m_nClickedEntry > 0 && m_nClickedEntry < m_table.GetCount();
        CColourTitleDlg dialog(clicked ? Swatch(m_table.ColourOf(m_nClickedEntry)) : RGB(255, 255, 255),
                               clicked ? m_table.Entry(m_nClickedEntry).m_sName : CString(), "Add a colour", this);
        if (dialog.DoModal() != IDOK) return;
        const int entry = m_table.Append(dialog.m_strName, static_cast<long>(dialog.m_colour));
        // The table can be full while the list still has room, because deleted rows keep their
        // table entries until a save.
        if (entry < 0) {
            CString text;
            text.Format("No more than %d colours can be kept; save the colours to make room",
                        CHighlightColourTable::kMaxColours);
            AfxMessageBox(text);
            return;
        }
        AddRow(m_list.GetItemCount(), entry);
        m_bChanged = true;
        SelectRow(m_list.GetItemCount() - 1);
    } catch (...) {
        ReportCurrentException();
    }
}

void CHighlightColourManager::OnEditColour() {
    try {
        const int row = SelectedRow();
        if (row < 0) return;
        const int entry = static_cast<int>(m_list.GetItemData(row));
        CColourTitleDlg dialog(Swatch(m_table.ColourOf(entry)), m_table.Entry(entry).m_sName, "Edit a colour", this);
        if (dialog.DoModal() != IDOK) return;
        m_table.SetEntry(entry, dialog.m_strName, static_cast<long>(dialog.m_colour));
        // Name and colour are read back from the table, so the row shows what the table holds.
        m_list.SetItemText(row, 0, m_table.Entry(entry).m_sName);
        m_list.SetCellColor(row, 1, Swatch(m_table.ColourOf(entry)));
        m_bChanged = true;
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CHighlightColourManager::OnDeleteColour() {
    try {
        const int row = SelectedRow();
        if (row < 0) return;
        CString question;
        question.Format("Are you sure that you want to delete the %s colour entry?",
                        m_table.Entry(static_cast<int>(m_list.GetItemData(row))).m_sName.GetString());
        if (AfxMessageBox(question, MB_YESNOCANCEL) != IDYES) return;
        // Just the row goes. The table entry stays, and saving leaves it out because ListedEntries
        // no longer finds it.
        m_list.DeleteItem(row);
        m_bChanged = true;
        // The row that moves up into the gap is selected, or the new last row: deleting row 4 of
        // five selects row 3. Deleting the sole row gives -1, which clears the selection.
        SelectRow(std::min(row, m_list.GetItemCount() - 1));
    } catch (...) {
        ReportCurrentException();
    }
}

void CHighlightColourManager::MoveSelected(int by) {
    try {
        const int row = SelectedRow();
        const int to = row + by;
        // row has to be tested as well as to: with nothing selected, -1 moved by 1 would give 0, a
        // valid position.
        if (row < 0 || to < 0 || to >= m_list.GetItemCount()) return;
        const int entry = static_cast<int>(m_list.GetItemData(row));
        m_list.DeleteItem(row);
        // to needs no correction for the deleted row. Moving row 1 by 1 deletes it, the old row 2
        // becomes row 1, and inserting at 2 puts the moved row after it.
        AddRow(to, entry);
        m_bChanged = true;
        SelectRow(to);
    } catch (...) {
        ReportCurrentException();
    }
}

void CHighlightColourManager::OnRestoreDefaults() {
    try {
        if (AfxMessageBox("Are you sure that you want to reset the colours back to the defaults?", MB_YESNOCANCEL) !=
            IDYES)
            return;
        m_list.DeleteAllItems();
        m_table.SetDefaults();
        for (int entry = 1; entry < m_table.GetCount(); ++entry) AddRow(entry - 1, entry);
        // The table has been refilled, so the remembered index could now point to a different
        // colour.
        m_nClickedEntry = -1;
        m_bChanged = true;
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

// Returns IDCANCEL when the window has to stay open, IDYES after a save and IDNO when there was
// nothing to save or the user declined.
int CHighlightColourManager::SaveColours() {
    try {
        UpdateData(TRUE);
        // The totals setting is not part of the question: it is stored first, whatever the answer,
        // and does not count as a change to the colours.
        SetIncludeHighlightTotals(m_bIncludeTotals != FALSE);
        if (!m_bChanged) return IDNO;
        const int answer = AfxMessageBox("Do you want to save the current colours?", MB_YESNOCANCEL);
        if (answer != IDYES) return answer;
        // A failed save said why and keeps the changes, so the window stays open with them.
        if (!m_pConnection || !m_table.Save(*m_pConnection, ListedEntries())) return IDCANCEL;
        m_bChanged = false;
        UpdateButtons();
        return answer;
    } catch (...) {
        ReportCurrentException();
        // An exception counts as a cancel, so the callers keep the window and its unsaved changes.
        return IDCANCEL;
    }
}

void CHighlightColourManager::OnOK() {
    if (SaveColours() == IDCANCEL) return;
    // Released after SaveColours, which needs it for writing.
    m_pConnection.reset();
    EndDialog(IDOK);
}

void CHighlightColourManager::OnCancel() {
    // A cancel that does not come from OnClose is ignored, so Esc cannot skip the save question.
    if (m_bClosing) EndDialog(IDCANCEL);
}

void CHighlightColourManager::OnClose() {
    // Answering No closes the window and drops the colour changes; Cancel keeps it open.
    if (SaveColours() == IDCANCEL) return;
    m_pConnection.reset();
    // Has to be set before OnCancel, which otherwise does nothing.
    m_bClosing = true;
    OnCancel();
}

void CHighlightColourManager::OnSysCommand(UINT id, LPARAM) {
    // Windows uses the low four bits of a system command ID itself, so they are masked off. The
    // menu item's ID must have those bits clear to match.
    if ((id & 0xFFF0) == IDM_HL_ASSISTANT_MESSAGES) ShowAssistantMessagesDialog();
}
