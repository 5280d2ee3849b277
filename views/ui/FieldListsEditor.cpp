// The List Manager.
#include "views/ui/FieldListsEditor.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "platform/ClassicNumbers.h"
#include "platform/Window.h"
#include "views/FieldValueListStore.h"
#include "views/ui/CustomFieldDlg.h"
#include "views/ui/FieldValueEntry.h"
#include "views/ui/ListBoxMove.h"
#include "views/ui/ViewsWindowsResources.h"

// Manages the value lists of the shared store: lists are added, renamed and deleted, and their
// values edited. The values box is the working copy of the current list, and CommitValues writes
// it back before another list is shown or the store is saved. m_nCurrentId ties the combo, the box
// and the store together, with 0 for no list. Changes to whole lists reach the store at once, so
// OK saves the store and Cancel loads it again.
BEGIN_MESSAGE_MAP(CFieldListsEditor, CDialogBase)
ON_CBN_SELCHANGE(IDC_LISTS_COMBO, OnListChosen)
ON_BN_CLICKED(IDC_LISTS_NEW, OnNewList)
ON_BN_CLICKED(IDC_LISTS_DELETE, OnDeleteList)
ON_BN_CLICKED(IDC_LISTS_RENAME, OnRenameList)
ON_LBN_SELCHANGE(IDC_LISTS_VALUES, OnValueChosen)
ON_LBN_DBLCLK(IDC_LISTS_VALUES, OnValueDoubleClick)
ON_BN_CLICKED(IDC_LISTS_ADD, OnAddValue)
ON_BN_CLICKED(IDC_LISTS_EDIT, OnEditValue)
ON_BN_CLICKED(IDC_LISTS_DELETE_VALUE, OnDeleteValue)
ON_BN_CLICKED(IDC_LISTS_MOVE_UP, OnMoveUp)
ON_BN_CLICKED(IDC_LISTS_MOVE_DOWN, OnMoveDown)
ON_BN_CLICKED(IDC_LISTS_ALLOW_CUSTOM, OnAllowCustom)
END_MESSAGE_MAP()

CFieldListsEditor::CFieldListsEditor(const CString& fieldType, bool addEmptyEntry, long listId,
                                     const CMapStringToString* fieldUse, CWnd* parent)
    : CDialogBase(IDD_FIELD_LISTS_EDITOR, parent),
      m_strType(fieldType == "Number" || fieldType.Left(5) == "Price" ? "Number" : "Text"),
      m_bAddEmptyEntry(addEmptyEntry),
      m_nCurrentId(listId),
      m_pFieldUse(fieldUse) {
    // The type is now either "Number" or "Text": "Price " has become "Number" and "Date" has
    // become "Text".
    RegisterViewsWindowsResources();
}

// The store is shared and not owned by the dialog, so what is changed through it is seen outside
// the dialog even before it is saved.
CFieldValueListStore& CFieldListsEditor::Store() const { return *GetFieldValueListStore(); }

void CFieldListsEditor::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_LISTS_COMBO, m_lists);
    DDX_Control(dx, IDC_LISTS_VALUES, m_values);
    DDX_Control(dx, IDC_LISTS_USED_BY, m_usedBy);
}

BOOL CFieldListsEditor::OnInitDialog() {
    try {
        g_nErrorCode = -61043;
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {
            {IDC_LISTS_GROUP, ANCHOR_STRETCH_RIGHT},
            {IDC_LISTS_COMBO, ANCHOR_STRETCH_RIGHT},
            {IDC_LISTS_VALUES_GROUP, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
            {IDC_LISTS_ALLOW_CUSTOM, ANCHOR_MOVE_RIGHT},
            {IDC_LISTS_VALUES, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
            {IDC_LISTS_MOVE_UP, ANCHOR_MOVE_RIGHT},
            {IDC_LISTS_MOVE_DOWN, ANCHOR_MOVE_RIGHT},
            {IDC_LISTS_ADD, ANCHOR_MOVE_RIGHT},
            {IDC_LISTS_EDIT, ANCHOR_MOVE_RIGHT},
            {IDC_LISTS_DELETE_VALUE, ANCHOR_MOVE_RIGHT},
            {IDC_LISTS_USED_BY_LABEL, ANCHOR_MOVE_DOWN},
            {IDC_LISTS_USED_BY, ANCHOR_MOVE_DOWN | ANCHOR_STRETCH_RIGHT},
            {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
            {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
        };
        InitLayout(kLayout, std::size(kLayout));
        FillCombo();
        // The caller's list comes first, then the first entry of the combo; with neither, the id
        // is 0 and SetButtons greys the list's buttons.
        if (Store().HasList(m_nCurrentId)) SelectList(m_nCurrentId);
        else if (m_lists.GetCount() > 0) {
            m_lists.SetCurSel(0);
            m_nCurrentId = static_cast<long>(m_lists.GetItemData(0));
        } else {
            m_nCurrentId = 0;
        }
        ShowList();
        SetButtons();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Each id is stored at the index that AddString returns, so name and id stay paired wherever the
// combo puts the entry. Refilling loses the selection, and callers that need one have to select
// again.
void CFieldListsEditor::FillCombo() {
    CStringArray names;
    CDWordArray ids;
    Store().GetComboEntries(m_strType, m_bAddEmptyEntry, names, ids);
    m_lists.ResetContent();
    for (int i = 0; i < names.GetSize(); ++i)
        m_lists.SetItemData(m_lists.AddString(names[i]), static_cast<DWORD_PTR>(ids[i]));
}

// The id becomes current even when no entry carries it; the combo's selection then stays as it
// was.
void CFieldListsEditor::SelectList(long id) {
    for (int i = 0; i < m_lists.GetCount(); ++i)
        if (static_cast<long>(m_lists.GetItemData(i)) == id) m_lists.SetCurSel(i);
    m_nCurrentId = id;
}

// Replaces the box's content with what the store holds. Edits not yet written back are lost, so
// CommitValues has to come first unless the list itself is gone.
void CFieldListsEditor::ShowList() {
    m_values.ResetContent();
    m_usedBy.ResetContent();
    CStringArray items;
    Store().GetItems(m_nCurrentId, items);
    for (int i = 0; i < items.GetSize(); ++i) m_values.AddString(items[i]);
    // Setting the box from code sends no click, so showing a list does not mark it as changed.
    CheckDlgButton(IDC_LISTS_ALLOW_CUSTOM, Store().GetAllowCustomValue(m_nCurrentId) ? BST_CHECKED : BST_UNCHECKED);
    // A "Text" type follows the list shown, while "Number" stays. The result also serves as the
    // type for new lists, for the names compared on a rename and for the value entry.
    if ((m_strType == "Text" || m_strType == "Date") && Store().HasList(m_nCurrentId))
        m_strType = Store().GetType(m_nCurrentId);
    SetDlgItemText(IDC_LISTS_TYPE, m_strType);
    if (!m_pFieldUse) return;
    // The map holds the ids as text, so list 12 is looked for as "12".
    const CString id = FormatClassic("%d", static_cast<int>(m_nCurrentId));
    for (POSITION pos = m_pFieldUse->GetStartPosition(); pos;) {
        CString name, listId;
        m_pFieldUse->GetNextAssoc(pos, name, listId);
        if (listId == id) m_usedBy.AddString(name);
    }
}

void CFieldListsEditor::SetButtons() {
    // Both are needed: an id may be current without an entry selected in the combo.
    const bool list = m_nCurrentId != 0 && m_lists.GetCurSel() >= 0;
    for (UINT id : {IDC_LISTS_DELETE, IDC_LISTS_RENAME, IDC_LISTS_ALLOW_CUSTOM, IDC_LISTS_ADD})
        GetDlgItem(id)->EnableWindow(list);
    const int value = m_values.GetCurSel();
    GetDlgItem(IDC_LISTS_MOVE_UP)->EnableWindow(value > 0);
    // The last value can not move down: with three values and index 2 selected, 2 < 2 fails, while
    // moving up stays possible.
    GetDlgItem(IDC_LISTS_MOVE_DOWN)->EnableWindow(value >= 0 && value < m_values.GetCount() - 1);
    GetDlgItem(IDC_LISTS_DELETE_VALUE)->EnableWindow(value >= 0);
    GetDlgItem(IDC_LISTS_EDIT)->EnableWindow(value >= 0);
}

// Writes the box's values to the store, in their order. With no list there is nothing to write and
// the answer is true; false means that the store did not take them, and callers then stay with the
// current list.
bool CFieldListsEditor::CommitValues() {
    if (m_nCurrentId == 0) return true;
    CStringArray items;
    for (int i = 0; i < m_values.GetCount(); ++i) {
        CString text;
        m_values.GetText(i, text);
        items.Add(text);
    }
    return Store().SetItems(m_nCurrentId, items);
}

// Only marks the list; the texts reach the store with the next CommitValues. The mark is what
// makes OnCancel ask about edits that are still in the box alone.
void CFieldListsEditor::ValuesChanged() {
    Store().MarkChanged(m_nCurrentId);
    SetButtons();
}

// The keys are in upper case, so values that differ only in case meet under one key: "red" and
// "Red" both become "RED", and the later text stays.
CMapStringToString CFieldListsEditor::CurrentValues() const {
    CMapStringToString values;
    for (int i = 0; i < m_values.GetCount(); ++i) {
        CString text;
        m_values.GetText(i, text);
        CString upper = text;
        upper.MakeUpper();
        values.SetAt(upper, text);
    }
    return values;
}

void CFieldListsEditor::OnListChosen() {
    try {
        g_nErrorCode = -61044;
        if (!CommitValues()) {
            // The combo has already moved to the new entry, so it is set back to the list whose
            // values are still in the box.
            SelectList(m_nCurrentId);
        } else {
            const int sel = m_lists.GetCurSel();
            m_nCurrentId = sel < 0 ? 0 : static_cast<long>(m_lists.GetItemData(sel));
            ShowList();
        }
        SetButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CFieldListsEditor::OnNewList() {
    try {
        g_nErrorCode = -61045;
        // Written back first, so that a copy of the current list has its latest values and
        // ShowList below loses none.
        if (!CommitValues()) return;
        if (Store().IsFull()) {
            CString message;
            message.Format(
                "There is no room for another list: %d lists are in use (deleted lists count until the "
                "lists are saved with OK).",
                CFieldValueListStore::kMaxLists);
            AfxMessageBox(message);
            return;
        }
        CStringArray names;
        Store().GetListNamesOfType(names, m_strType);
        const int lists = static_cast<int>(names.GetSize());
        // Preselects the list to copy from. With three lists the empty name added below gets index
        // 3, which means copying nothing and is the choice when the current list is not among the
        // names. Without lists it is -1.
        int current = lists > 0 ? lists : -1;
        for (int i = 0; i < lists; ++i)
            if (names[i] == Store().GetName(m_nCurrentId)) current = i;
        if (lists > 0) names.Add("");
        // The empty text makes the dialog treat this as a new entry, which is what shows the copy
        // list.
        CCustomFieldDlg dialog("&List name:", CString(), &names, current, "New list", "List to &copy:", this);
        if (dialog.DoModal() != IDOK) return;
        long copyId = 0;
        // The empty entry has the index "lists" and fails this test, so the copy id stays 0.
        if (dialog.m_nCopySelection >= 0 && dialog.m_nCopySelection < lists) {
            CStringArray entries;
            CDWordArray ids;
            // The names carry no ids, so the chosen name is looked up among the combo entries. The
            // type is compared as well, because a list of another type may bear the same name.
            Store().GetComboEntries(m_strType, false, entries, ids);
            for (int i = 0; i < entries.GetSize(); ++i)
                if (entries[i] == names[dialog.m_nCopySelection] &&
                    Store().GetType(static_cast<long>(ids[i])) == m_strType)
                    copyId = static_cast<long>(ids[i]);
        }
        const long id = Store().AddList(copyId, dialog.m_strText, m_strType);
        // No list was added, so the current one stays on show.
        if (id == 0) return;
        // The combo must hold the new entry before it can be selected, and ShowList reads the id
        // that SelectList sets.
        FillCombo();
        SelectList(id);
        ShowList();
        SetButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CFieldListsEditor::OnDeleteList() {
    try {
        g_nErrorCode = -61046;
        const int sel = m_lists.GetCurSel();
        if (sel < 0 || m_nCurrentId == 0) return;
        bool used = false;
        const CString id = FormatClassic("%d", static_cast<int>(m_nCurrentId));
        // The fields using the list only change the question; their entries in the map are left
        // alone. Without a map the loop does not run.
        for (POSITION pos = m_pFieldUse ? m_pFieldUse->GetStartPosition() : nullptr; pos;) {
            CString name, listId;
            m_pFieldUse->GetNextAssoc(pos, name, listId);
            if (listId == id) used = true;
        }
        CString question;
        question.Format("%sAre you sure that you want to delete '%s' ?",
                        used ? "This list is currently being used by fields in your views. " : "",
                        Store().GetName(m_nCurrentId));
        if (AfxMessageBox(question, MB_YESNOCANCEL) != IDYES) return;
        m_lists.DeleteString(sel);
        // CommitValues is not called before this, since the values in the box go with their list.
        Store().DeleteList(m_nCurrentId);
        const int count = m_lists.GetCount();
        if (count == 0) {
            m_nCurrentId = 0;
        } else {
            // The next entry moves up to the same index and is selected; after the last one the
            // new last is taken. With three entries, deleting index 2 leaves two and selects 1.
            m_lists.SetCurSel(sel < count ? sel : count - 1);
            m_nCurrentId = static_cast<long>(m_lists.GetItemData(m_lists.GetCurSel()));
        }
        ShowList();
        SetButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CFieldListsEditor::OnRenameList() {
    try {
        g_nErrorCode = -61047;
        if (m_nCurrentId == 0) return;
        CStringArray names;
        Store().GetListNamesOfType(names, m_strType);
        const CString name = Store().GetName(m_nCurrentId);
        int own = -1;
        // The dialog skips this position in its duplicate check, so the list may keep its own
        // name. The first match is taken.
        for (int i = 0; i < names.GetSize(); ++i)
            if (names[i] == name && own < 0) own = i;
        CCustomFieldDlg dialog("&List name:", name, &names, own, "Rename list", CString(), this);
        if (dialog.DoModal() != IDOK) return;
        Store().RenameList(m_nCurrentId, dialog.m_strText);
        // The combo is refilled to show the new name. The values box is left alone: the list is
        // the same, and reloading it would drop edits not yet written back.
        FillCombo();
        SelectList(m_nCurrentId);
        SetButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CFieldListsEditor::OnValueChosen() { SetButtons(); }

void CFieldListsEditor::OnValueDoubleClick() {
    // With a value selected a double click edits it; in an empty box it adds the first one.
    if (m_values.GetCurSel() >= 0) OnEditValue();
    else if (m_values.GetCount() == 0 && m_nCurrentId != 0) OnAddValue();
}

void CFieldListsEditor::OnAddValue() {
    try {
        g_nErrorCode = -61048;
        if (m_nCurrentId == 0) return;
        CMapStringToString values = CurrentValues();
        CFieldValueEntry entry(m_strType, 0, values, CString(), this);
        if (entry.DoModal() != IDOK) return;
        int last = -1;
        // The entry dialog may return several values; blank ones are skipped and the last one
        // added is selected.
        for (int i = 0; i < entry.m_arrValues.GetSize(); ++i)
            if (!entry.m_arrValues[i].IsEmpty()) last = m_values.AddString(entry.m_arrValues[i]);
        if (last >= 0) m_values.SetCurSel(last);
        ValuesChanged();
    } catch (...) {
        ReportCurrentException();
    }
}

void CFieldListsEditor::OnEditValue() {
    try {
        g_nErrorCode = -61049;
        const int sel = m_values.GetCurSel();
        if (sel < 0) return;
        CString value;
        m_values.GetText(sel, value);
        CMapStringToString values = CurrentValues();
        CFieldValueEntry entry(m_strType, 1, values, value, this);
        // An edit replaces one value, so only the first one returned is used.
        if (entry.DoModal() != IDOK || entry.m_arrValues.GetSize() == 0) return;
        // Deleting and inserting at the same index keeps the value's place in the order. The
        // deletion takes the selection with it, so it is set again.
        m_values.DeleteString(sel);
        m_values.InsertString(sel, entry.m_arrValues[0]);
        m_values.SetCurSel(sel);
        ValuesChanged();
    } catch (...) {
        ReportCurrentException();
    }
}

void CFieldListsEditor::OnDeleteValue() {
    try {
        g_nErrorCode = -61050;
        const int sel = m_values.GetCurSel();
        if (sel < 0) return;
        CString value;
        m_values.GetText(sel, value);
        CString question;
        question.Format("Are you sure that you want to delete '%s' ?", value);
        if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
        m_values.DeleteString(sel);
        const int count = m_values.GetCount();
        // Selects the value that moved into the gap, or the new last one, so that several can be
        // deleted in a row.
        if (count > 0) m_values.SetCurSel(sel < count ? sel : count - 1);
        ValuesChanged();
    } catch (...) {
        ReportCurrentException();
    }
}

void CFieldListsEditor::MoveValue(int by) {
    // The list is marked only when an entry really moved.
    if (MoveListBoxEntry(m_values, by)) ValuesChanged();
}

void CFieldListsEditor::OnMoveUp() { MoveValue(-1); }
void CFieldListsEditor::OnMoveDown() { MoveValue(1); }

void CFieldListsEditor::OnAllowCustom() {
    try {
        g_nErrorCode = -61051;
        // Unlike the values, this switch goes to the store at once and does not wait for
        // CommitValues.
        Store().SetAllowCustomValue(m_nCurrentId, IsDlgButtonChecked(IDC_LISTS_ALLOW_CUSTOM) == BST_CHECKED);
        Store().MarkChanged(m_nCurrentId);
    } catch (...) {
        ReportCurrentException();
    }
}

void CFieldListsEditor::OnOK() {
    try {
        g_nErrorCode = -61052;
        // The box has to reach the store before the store is saved. If either step fails, the
        // dialog stays open with the edits.
        if (!CommitValues()) return;
        if (!Store().Save()) return;
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}

void CFieldListsEditor::OnCancel() {
    try {
        g_nErrorCode = -61053;
        if (Store().IsAnyChanged()) {
            const int answer = AfxMessageBox("Do you want to save the changes?", MB_YESNOCANCEL);
            if (answer == IDYES) {
                // OnOK closes the dialog itself when saving works; otherwise the dialog stays
                // open.
                OnOK();
                return;
            }
            // Anything but a clear No goes back to the dialog with the changes kept.
            if (answer != IDNO) return;
        }
        // Added, renamed and deleted lists are already in the shared store, so dropping the
        // changes means loading the saved lists again.
        Store().Load();
        EndDialog(IDCANCEL);
    } catch (...) {
        ReportCurrentException();
    }
}
