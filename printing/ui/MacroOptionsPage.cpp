// CMacroOptionsPage: the "Printing Fields" page of the options sheet.
#include "printing/ui/MacroOptionsPage.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "printing/ui/PrintFieldsResources.h"
#include "printing/ui/PrintingFieldDlg.h"
#include "views/OptionsSheetState.h"

namespace {

// Shows print fields in a list control and lets the user add, copy, edit, delete and reorder them
// before anything is saved. The entries live in m_store.m_rows, and each list row carries the
// index of its entry as item data, so list order and entry order can differ. OnCopy and OnEdit go
// from the selected row through that index to the entry and hand a copy of it to EditField.
// Changes set m_bChanged, and OnOK then collects the entries in list order and saves them.
const struct {
    const char* heading;
    int width;
} kColumns[] = {
    {"Macro to use", 128}, {"Description", 128}, {"Value", 190}, {"Field To Check", 190}, {"Value To Check", 190}};

// Null selects the built-in dialog; EditField tests this on each call, so the editor can be
// changed between two edits.
PrintingFieldEditor g_editPrintingField = nullptr;

// OnInitDialog and OnOK both build the registry name here, so a stored width is found again:
// column 2 gives "MacroDefCol2".
CString WidthName(int column) {
    CString name;
    name.Format("MacroDefCol%d", column);
    return name;
}

}  // namespace

void SetPrintingFieldEditor(PrintingFieldEditor editor) { g_editPrintingField = editor; }

BEGIN_MESSAGE_MAP(CMacroOptionsPage, CPropertyPage)
ON_BN_CLICKED(IDC_PF_ADD, OnAdd)
ON_BN_CLICKED(IDC_PF_COPY, OnCopy)
ON_BN_CLICKED(IDC_PF_EDIT, OnEdit)
ON_BN_CLICKED(IDC_PF_DELETE, OnDelete)
ON_BN_CLICKED(IDC_PF_MOVE_UP, OnMoveUp)
ON_BN_CLICKED(IDC_PF_MOVE_DOWN, OnMoveDown)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PF_LIST, OnListChanged)
ON_NOTIFY(NM_DBLCLK, IDC_PF_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CMacroOptionsPage::CMacroOptionsPage() : CPropertyPage(IDD_PRINT_FIELDS_PAGE) { RegisterPrintFieldsResources(); }

void CMacroOptionsPage::LoadFields(CDatabaseConnection* connection) { m_store.Load(connection); }

void CMacroOptionsPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_PF_LIST, m_list);
    DDX_Control(dx, IDC_PF_NOTE, m_note);
    // The value is the position of the chosen button in its group, counted from 0, or -1 when none
    // is chosen.
    DDX_Radio(dx, IDC_PF_COUNTRY_ALWAYS, m_nIncludeCountry);
    DDX_Text(dx, IDC_PF_WIDTH, m_nAddressWidth);
    // The range check must directly follow the exchange of the same control, because a failure
    // returns the focus to the control exchanged last. A width of 4 or 1001 makes UpdateData(TRUE)
    // fail, which stops OnOK.
    DDV_MinMaxInt(dx, m_nAddressWidth, 5, 1000);
    DDX_Check(dx, IDC_PF_EU_FORMAT, m_bEUFormat);
}

BOOL CMacroOptionsPage::OnInitDialog() {
    try {
        // The base call runs DoDataExchange, which attaches m_list and m_note; the calls on them
        // below depend on that.
        CPropertyPage::OnInitDialog();
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        CRegistryKey reg;
        for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
            m_list.InsertColumn(i, kColumns[i].heading, LVCFMT_LEFT,
                                reg.ReadInt(REG_PRODUCT_TVLO, "", WidthName(i), kColumns[i].width));
        LoadFields();
        // Row and entry numbers agree only at this point; moves and deletes make them drift apart.
        for (int i = 0; i < static_cast<int>(m_store.m_rows.size()); ++i) InsertListRow(i, i);
        if (m_list.GetItemCount() > 0) SelectRow(0);
        m_note.SetBackgroundColour(RGB(255, 255, 151), true);
        UpdateButtons();
        if (m_store.m_bTooManyRows) AfxMessageBox(TVLO_TOO_MANY_PRINT_FIELDS_TEXT, MB_ICONEXCLAMATION);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

BOOL CMacroOptionsPage::OnSetActive() {
    g_nOptionsLastActivePage = m_nPageNumber;
    return CPropertyPage::OnSetActive();
}

void CMacroOptionsPage::SetRowTexts(int row, const CPrintFieldRow& entry) {
    m_list.SetItemText(row, 0, entry.sField);
    m_list.SetItemText(row, 1, entry.sDesc);
    m_list.SetItemText(row, 2, entry.sValue);
    m_list.SetItemText(row, 3, entry.sCheckField);
    m_list.SetItemText(row, 4, entry.sCheckValue);
}

// Item data is set on the row number InsertItem returns. A row without it would lead to entry 0,
// and editing it would change the wrong field.
int CMacroOptionsPage::InsertListRow(int position, int entry) {
    const int row = m_list.InsertItem(position, m_store.m_rows[entry].sField);
    SetRowTexts(row, m_store.m_rows[entry]);
    m_list.SetItemData(row, static_cast<DWORD_PTR>(entry));
    return row;
}

// Gives -1 when no row is selected, which callers must test before using the result as a row.
int CMacroOptionsPage::SelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CMacroOptionsPage::SelectRow(int row) {
    m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    m_list.EnsureVisible(row, FALSE);
}

void CMacroOptionsPage::UpdateButtons() {
    // Without a list window there is no selection to ask for and no button to enable.
    if (!m_list.m_hWnd) return;
    const int s = SelectedRow();
    GetDlgItem(IDC_PF_ADD)
        ->EnableWindow(static_cast<int>(m_store.m_rows.size()) < CPrintFieldStore::kMaxRows && !m_store.m_bTooManyRows);
    for (int id : {IDC_PF_DELETE, IDC_PF_COPY, IDC_PF_EDIT}) GetDlgItem(id)->EnableWindow(s != -1);
    // Both -1 (no selection) and 0 (already at the top) rule out moving up. With three rows, row 2
    // can move up but not down.
    GetDlgItem(IDC_PF_MOVE_UP)->EnableWindow(s > 0);
    GetDlgItem(IDC_PF_MOVE_DOWN)->EnableWindow(s != -1 && s != m_list.GetItemCount() - 1);
}

void CMacroOptionsPage::OnListChanged(NMHDR*, LRESULT* result) {
    UpdateButtons();
    *result = 0;
}

void CMacroOptionsPage::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // A double click on the empty part of the list also arrives here, with no row to edit.
    if (SelectedRow() >= 0) OnEdit();
}

namespace {
// The Printing Field dialog, preset from the row for Copy and Edit; the row takes its values on OK.
bool RunPrintingFieldDlg(CPrintFieldRow& row, bool preset, CWnd* parent) {
    // With preset false the row's contents are ignored, and the dialog starts with whatever its
    // constructor loaded.
    CPrintingFieldDlg dlg(parent);
    if (preset) {
        dlg.m_strMacro = row.sField;
        dlg.m_strDesc = row.sDesc;
        dlg.m_strValue = row.sValue;
        dlg.m_nType = static_cast<int>(row.nType);
        dlg.m_nCheckOp = static_cast<int>(row.nCheckOp);
        dlg.m_strCheckField = row.sCheckField;
        dlg.m_strCheckValue = row.sCheckValue;
        // An image field keeps its file name in the value, so the value also fills the file box;
        // the dialog's OnOK copies it back for image types.
        dlg.m_strFileName = row.sValue;
    }
    if (dlg.DoModal() != IDOK) return false;
    // The values are matched by position, so the value stands before the description here.
    row = {dlg.m_strMacro,      dlg.m_strValue,      dlg.m_strDesc, dlg.m_nType,
           dlg.m_strCheckField, dlg.m_strCheckValue, dlg.m_nCheckOp};
    return true;
}

bool EditField(CPrintFieldRow& row, bool preset, CWnd* parent) {
    return g_editPrintingField ? g_editPrintingField(row, preset, parent) : RunPrintingFieldDlg(row, preset, parent);
}
}  // namespace

void CMacroOptionsPage::OnAdd() {
    try {
        if (static_cast<int>(m_store.m_rows.size()) >= CPrintFieldStore::kMaxRows) return;
        CPrintFieldRow row;
        if (!EditField(row, false, this)) return;
        m_store.m_rows.push_back(row);
        // The new entry is the last one in the store, but its row number may be lower once rows
        // have been deleted.
        InsertListRow(m_list.GetItemCount(), static_cast<int>(m_store.m_rows.size()) - 1);
        m_bChanged = true;
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CMacroOptionsPage::OnCopy() {
    try {
        const int s = SelectedRow();
        if (s < 0 || static_cast<int>(m_store.m_rows.size()) >= CPrintFieldStore::kMaxRows) return;
        // A copy, not a reference: the dialog must not alter the original, and push_back may move
        // the entries in memory.
        CPrintFieldRow row = m_store.m_rows[m_list.GetItemData(s)];
        if (!EditField(row, true, this)) return;
        m_store.m_rows.push_back(row);
        InsertListRow(m_list.GetItemCount(), static_cast<int>(m_store.m_rows.size()) - 1);
        m_bChanged = true;
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CMacroOptionsPage::OnEdit() {
    try {
        const int s = SelectedRow();
        if (s < 0) return;
        // The reference is good only while m_rows does not grow. Editing a separate copy leaves
        // the entry as it was when the dialog is cancelled.
        CPrintFieldRow& entry = m_store.m_rows[m_list.GetItemData(s)];
        CPrintFieldRow row = entry;
        if (!EditField(row, true, this)) return;
        entry = row;
        SetRowTexts(s, entry);
        m_bChanged = true;
    } catch (...) {
        ReportCurrentException();
    }
}

void CMacroOptionsPage::OnDelete() {
    try {
        const int s = SelectedRow();
        if (s < 0) return;
        if (AfxMessageBox("Are you sure that you want to delete the item?", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
        // Only the row goes. Erasing the entry would shift the later ones and make the item data
        // of other rows point to the wrong entries.
        m_list.DeleteItem(s);
        m_bChanged = true;
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

// Takes the row out and puts it back one place away, with the same entry index, so m_rows itself
// is not reordered.
void CMacroOptionsPage::Move(int direction) {
    try {
        const int s = SelectedRow();
        const int target = s + direction;
        if (s < 0 || target < 0 || target >= m_list.GetItemCount()) return;
        const int entry = static_cast<int>(m_list.GetItemData(s));
        // The target needs no correction after the delete. Moving row 1 down gives target 2: old
        // row 2 slides up to 1, and the insert at 2 lands behind it.
        m_list.DeleteItem(s);
        SelectRow(InsertListRow(target, entry));
        m_bChanged = true;
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CMacroOptionsPage::OnOK() {
    try {
        CRegistryKey reg;
        // Widths are stored before validation, so they are kept even when a wrong address width
        // holds the page open.
        for (int i = 0; i < m_list.GetColumnCount(); ++i)
            reg.WriteInt(REG_PRODUCT_TVLO, "", WidthName(i), m_list.GetColumnWidth(i));
        if (!UpdateData(TRUE)) return;
        if (m_bChanged) {
            std::vector<CPrintFieldRow> rows;
            // This turns list order into saved order and drops deleted entries. If entry 1 of 0,
            // 1, 2 was deleted and entry 2 moved to the top, entries 2 and 0 are saved, in that
            // order.
            for (int i = 0; i < m_list.GetItemCount(); ++i) rows.push_back(m_store.m_rows[m_list.GetItemData(i)]);
            m_store.Save(rows);
        }
    } catch (...) {
        ReportCurrentException();
    }
    CPropertyPage::OnOK();
}
