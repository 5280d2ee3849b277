// Setup Product Fields to Show.
#include "products/ui/ProductFieldsDlg.h"

#include <vector>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "products/ProductFieldChoice.h"
#include "products/ui/ProductManagerResources.h"

namespace {
// Runs the dialog that splits the product fields between an available and a selected list and
// stores the outcome on OK. Each list row carries its field id as item data, which moves with the
// text whenever a row changes list or position. Both lists are filled once from the stored choice;
// after that the rows themselves are the only working state until OnOK reads the ids back in row
// order. The handlers that move rows end in UpdateButtons, because selection changes made by code
// do not raise LBN_SELCHANGE.
const UINT kAnchors[][2] = {
    {IDC_PF_AVAILABLE_GROUP, ANCHOR_STRETCH_DOWN | ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
    {IDC_PF_AVAILABLE, ANCHOR_STRETCH_DOWN | ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
    {IDC_PF_ADD, ANCHOR_MOVE_RIGHT_HALF},
    {IDC_PF_REMOVE, ANCHOR_MOVE_RIGHT_HALF},
    {IDC_PF_SELECTED_GROUP, ANCHOR_STRETCH_DOWN | ANCHOR_MOVE_RIGHT_HALF | ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
    {IDC_PF_SELECTED, ANCHOR_STRETCH_DOWN | ANCHOR_MOVE_RIGHT_HALF | ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
    {IDC_PF_UP, ANCHOR_MOVE_RIGHT},
    {IDC_PF_DOWN, ANCHOR_MOVE_RIGHT},
    {IDC_PF_SHOW_SKU_FIELDS, ANCHOR_MOVE_DOWN},
    {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
};

// Returns the selected row indexes in ascending order. GetSelCount gives LB_ERR (-1) on a
// single-selection list, so the count is raised to 0 before it sizes the vector.
std::vector<int> SelectedItems(const CListBox& list) {
    std::vector<int> items(static_cast<size_t>(std::max(0, list.GetSelCount())));
    if (!items.empty())
        items.resize(static_cast<size_t>(list.GetSelItems(static_cast<int>(items.size()), items.data())));
    return items;
}
}  // namespace

BEGIN_MESSAGE_MAP(CProductFieldsDlg, CDialogBase)
ON_BN_CLICKED(IDC_PF_ADD, OnAdd)
ON_BN_CLICKED(IDC_PF_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_PF_UP, OnUp)
ON_BN_CLICKED(IDC_PF_DOWN, OnDown)
ON_BN_CLICKED(IDC_PF_SHOW_SKU_FIELDS, OnShowOrderTypeSKUFields)
ON_LBN_DBLCLK(IDC_PF_AVAILABLE, OnAdd)
ON_LBN_DBLCLK(IDC_PF_SELECTED, OnRemove)
ON_LBN_SELCHANGE(IDC_PF_AVAILABLE, UpdateButtons)
ON_LBN_SELCHANGE(IDC_PF_SELECTED, UpdateButtons)
END_MESSAGE_MAP()

CProductFieldsDlg::CProductFieldsDlg(CWnd* parent) : CDialogBase(IDD_PRODUCT_FIELDS, parent) {
    RegisterProductManagerResources();
    // Only a stored 1 ticks the box; a missing value reads as 0 and leaves it clear.
    m_bShowOrderTypeSKUFields = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "ShowOrderTypeSKUFields", 0) == 1;
}

void CProductFieldsDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    // Attaches the list members to their controls. FillLists and UpdateButtons work through these
    // members, so an exchange must have run before either is called.
    DDX_Control(dx, IDC_PF_AVAILABLE, m_available);
    DDX_Control(dx, IDC_PF_SELECTED, m_selected);
    DDX_Check(dx, IDC_PF_SHOW_SKU_FIELDS, m_bShowOrderTypeSKUFields);
}

BOOL CProductFieldsDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -22820;
        InitLayout(kAnchors, static_cast<UINT>(std::size(kAnchors)));
        // Runs after the base OnInitDialog, when the controls exist. An exception is reported and
        // the dialog still opens, with whatever rows were added by then.
        FillLists();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CProductFieldsDlg::FillLists() {
    const ProductFieldChoice choice = ReadProductFieldChoice();
    auto add = [&](CListBox& list, long id) {
        // Field ids count from 1 and names from 0, so id 1 takes names[0] and id 5 takes names[4].
        // An id of 0 would index far outside the names.
        const int at = list.AddString(choice.names[static_cast<size_t>(id - 1)]);
        list.SetItemData(at, static_cast<DWORD_PTR>(id));
    };
    for (long id : choice.available) add(m_available, id);
    for (long id : choice.selected) add(m_selected, id);
    UpdateButtons();
}

// Up and Down depend on the current row alone: with 4 rows, row 0 enables only Down, row 3 only
// Up, and no current row (-1) disables both. Add and Remove also need at least one selected row.
void CProductFieldsDlg::UpdateButtons() {
    const int current = m_selected.GetCurSel(), count = m_selected.GetCount();
    GetDlgItem(IDC_PF_ADD)->EnableWindow(m_available.GetCurSel() >= 0 && m_available.GetSelCount() > 0);
    GetDlgItem(IDC_PF_REMOVE)->EnableWindow(current >= 0 && m_selected.GetSelCount() > 0);
    GetDlgItem(IDC_PF_UP)->EnableWindow(current > 0);
    GetDlgItem(IDC_PF_DOWN)->EnableWindow(current >= 0 && current < count - 1);
}

void CProductFieldsDlg::MoveSelected(CListBox& from, CListBox& to) {
    const std::vector<int> items = SelectedItems(from);
    if (items.empty()) return;
    // Copies every row before any is deleted, so the indexes taken at the start stay valid and the
    // rows keep their relative order as they are added.
    for (int item : items) {
        CString text;
        from.GetText(item, text);
        const int at = to.AddString(text);
        to.SetItemData(at, from.GetItemData(item));
    }
    // Deletes from the highest index down, since each deletion shifts the rows below it. With rows
    // 1 and 3 chosen, deleting 1 first would turn the old row 3 into row 2.
    for (auto it = items.rbegin(); it != items.rend(); ++it) from.DeleteString(static_cast<UINT>(*it));
    from.SetSel(-1, FALSE);
    const int count = from.GetCount();
    if (count > 0) {
        // Picks the row that took the place of the first one moved, or the last row if none did.
        // Taking rows 1 and 3 out of 5 leaves 3 rows and picks row 1; taking rows 3 and 4 picks
        // row 2.
        const int next = items.front() < count ? items.front() : count - 1;
        from.SetCurSel(next);
        from.SetSel(next, TRUE);
    }
    UpdateButtons();
}

void CProductFieldsDlg::OnAdd() { MoveSelected(m_available, m_selected); }

void CProductFieldsDlg::OnRemove() { MoveSelected(m_selected, m_available); }

void CProductFieldsDlg::MoveCurrent(int step) {
    const int current = m_selected.GetCurSel();
    const int target = current + step;
    // Covers both a missing current row and a step past either end, so the handlers need no checks
    // of their own.
    if (current < 0 || target < 0 || target >= m_selected.GetCount()) return;
    CString text;
    m_selected.GetText(current, text);
    const DWORD_PTR data = m_selected.GetItemData(current);
    m_selected.DeleteString(static_cast<UINT>(current));
    // The target needs no adjustment after the deletion. Moving B down in A B C D gives target 2;
    // with B gone the list is A C D, and inserting at 2 gives A C B D.
    m_selected.InsertString(target, text);
    m_selected.SetItemData(target, data);
    m_selected.SetSel(-1, FALSE);
    m_selected.SetCurSel(target);
    m_selected.SetSel(target, TRUE);
    UpdateButtons();
}

void CProductFieldsDlg::OnUp() { MoveCurrent(-1); }

void CProductFieldsDlg::OnDown() { MoveCurrent(1); }

// Only tells the user when the change shows; the tick itself is stored by OnOK, so Cancel drops
// it.
void CProductFieldsDlg::OnShowOrderTypeSKUFields() {
    ShowAssistantMessage(
        "To show the Order Type SKU fields you should close and restart the Product Management Dialog");
}

void CProductFieldsDlg::OnOK() {
    try {
        g_nErrorCode = -22821;
        if (!UpdateData(TRUE)) return;
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "ShowOrderTypeSKUFields", m_bShowOrderTypeSKUFields != FALSE);
        std::vector<long> ids;
        // The row order becomes the saved field order, so the ids are read from the top down.
        for (int i = 0; i < m_selected.GetCount(); ++i) ids.push_back(static_cast<long>(m_selected.GetItemData(i)));
        if (!WriteProductUserFields(ids)) {
            AfxMessageBox("The chosen product fields could not be saved; the fields shown stay as they were.",
                          MB_OK | MB_ICONEXCLAMATION);
            // Leaves the dialog open with its lists intact, so the user can try again or cancel.
            return;
        }
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
