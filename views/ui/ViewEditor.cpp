// The view editor.
#include "views/ui/ViewEditor.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "connectors/shopfiles/ExportFieldGroups.h"
#include "core/AssistantMessage.h"
#include "core/CourierLists.h"
#include "core/ErrorReport.h"
#include "database/ViewField.h"
#include "mainwindow/ViewFile.h"
#include "platform/Window.h"
#include "views/FieldNameList.h"
#include "views/ViewFieldCopy.h"
#include "views/ui/CustomFieldDlg.h"
#include "views/ui/ImportView.h"
#include "views/ui/ListBoxMove.h"
#include "views/ui/ViewEditorResources.h"

namespace {

// Edits the views' fields, names and options in a private copy, m_work, and hands it back to the
// caller's views only in OnOK. FillLists shows one view's fields in two list boxes, the buttons
// move entries between them, and SaveViewFields turns the order of the Selected list back into
// m_nOrder. Until then the list boxes, not m_work, hold the user's choice, which m_bModified
// marks, so switching, copying, exporting and importing a view call SaveViewFields first. An empty
// store filter counts as on.
bool StoreFilterOn(const CViewListEntry& view) {
    return view.strStoreFilter.IsEmpty() || std::atol(view.strStoreFilter) != 0;
}

}  // namespace

// Restore runs the same handler as Import, and Backup the same as Export. A double-click adds an
// available field, but on a selected one it amends the field and does not remove it.
BEGIN_MESSAGE_MAP(CViewEditor, CDialogBase)
ON_CBN_SELCHANGE(IDC_VIEW_EDITOR_VIEW, OnViewChange)
ON_LBN_SELCHANGE(IDC_VIEW_EDITOR_TYPES, OnTypeChange)
ON_LBN_SELCHANGE(IDC_VIEW_EDITOR_AVAILABLE, OnAvailableChange)
ON_LBN_SELCHANGE(IDC_VIEW_EDITOR_SELECTED, OnSelectedChange)
ON_LBN_DBLCLK(IDC_VIEW_EDITOR_AVAILABLE, OnAdd)
ON_LBN_DBLCLK(IDC_VIEW_EDITOR_SELECTED, OnAmend)
ON_BN_CLICKED(IDC_VIEW_EDITOR_ADD, OnAdd)
ON_BN_CLICKED(IDC_VIEW_EDITOR_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_VIEW_EDITOR_ADD_ALL, OnAddAll)
ON_BN_CLICKED(IDC_VIEW_EDITOR_REMOVE_ALL, OnRemoveAll)
ON_BN_CLICKED(IDC_VIEW_EDITOR_UP, OnUp)
ON_BN_CLICKED(IDC_VIEW_EDITOR_DOWN, OnDown)
ON_BN_CLICKED(IDC_VIEW_EDITOR_NEW, OnNew)
ON_BN_CLICKED(IDC_VIEW_EDITOR_RENAME, OnRename)
ON_BN_CLICKED(IDC_VIEW_EDITOR_DELETE, OnDelete)
ON_BN_CLICKED(IDC_VIEW_EDITOR_AMEND, OnAmend)
ON_BN_CLICKED(IDC_VIEW_EDITOR_IMPORT, OnImportView)
ON_BN_CLICKED(IDC_VIEW_EDITOR_RESTORE, OnImportView)
ON_BN_CLICKED(IDC_VIEW_EDITOR_EXPORT, OnExportView)
ON_BN_CLICKED(IDC_VIEW_EDITOR_BACKUP, OnExportView)
END_MESSAGE_MAP()

CViewEditor::CViewEditor(COrderViews& views, int currentView, bool listsAllowed, CWnd* parent)
    : CDialogBase(IDD_VIEW_EDITOR, parent), m_nCurrentView(currentView), m_views(views), m_bListsAllowed(listsAllowed) {
    RegisterViewEditorResources();
    // The array holds pointers, so the fields are cloned one by one, while the view list is copied
    // by value. Cancel can then simply drop m_work.
    for (int i = 0; i < views.m_arrFields.GetSize(); ++i) m_work.m_arrFields.Add(CloneViewField(*views.m_arrFields[i]));
    m_work.m_list = views.m_list;
    m_nViews = m_work.GetViewCount();
    // Clamps the view to the existing ones: with 3 views, 7 becomes 2. An empty list gives -1 here
    // and 0 on the next line.
    if (m_nCurrentView >= m_nViews) m_nCurrentView = m_nViews - 1;
    if (m_nCurrentView < 0) m_nCurrentView = 0;
}

void CViewEditor::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_VIEW_EDITOR_VIEW, m_cmbView);
    DDX_Control(dx, IDC_VIEW_EDITOR_TYPES, m_lstTypes);
    DDX_Control(dx, IDC_VIEW_EDITOR_AVAILABLE, m_lstAvailable);
    DDX_Control(dx, IDC_VIEW_EDITOR_SELECTED, m_lstSelected);
}

BOOL CViewEditor::OnInitDialog() {
    try {
        g_nErrorCode = -61100;
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {
            {IDC_VIEW_EDITOR_TYPES, ANCHOR_STRETCH_DOWN},
            {IDC_VIEW_EDITOR_AVAILABLE, ANCHOR_STRETCH_DOWN | ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
            {IDC_VIEW_EDITOR_ADD, ANCHOR_MOVE_RIGHT_HALF},
            {IDC_VIEW_EDITOR_REMOVE, ANCHOR_MOVE_RIGHT_HALF},
            {IDC_VIEW_EDITOR_ADD_ALL, ANCHOR_MOVE_RIGHT_HALF},
            {IDC_VIEW_EDITOR_REMOVE_ALL, ANCHOR_MOVE_RIGHT_HALF},
            {IDC_VIEW_EDITOR_SELECTED_LABEL, ANCHOR_MOVE_RIGHT_HALF},
            {IDC_VIEW_EDITOR_SELECTED,
             ANCHOR_STRETCH_DOWN | ANCHOR_MOVE_RIGHT_HALF | ANCHOR_WIDEN_HALF | ANCHOR_RIGHTWARDS},
            {IDC_VIEW_EDITOR_UP, ANCHOR_MOVE_RIGHT},
            {IDC_VIEW_EDITOR_DOWN, ANCHOR_MOVE_RIGHT},
            {IDC_VIEW_EDITOR_STORE_FILTER, ANCHOR_MOVE_DOWN},
            {IDC_VIEW_EDITOR_AMEND, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT_HALF},
            {IDC_VIEW_EDITOR_DETAILS, ANCHOR_MOVE_DOWN | ANCHOR_STRETCH_RIGHT},
            {IDC_VIEW_EDITOR_NAME_LABEL, ANCHOR_MOVE_DOWN},
            {IDC_VIEW_EDITOR_NAME, ANCHOR_MOVE_DOWN | ANCHOR_STRETCH_RIGHT},
            {IDC_VIEW_EDITOR_TYPE_LABEL, ANCHOR_MOVE_DOWN},
            {IDC_VIEW_EDITOR_TYPE, ANCHOR_MOVE_DOWN},
            {IDC_VIEW_EDITOR_ID_LABEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
            {IDC_VIEW_EDITOR_ID, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
            {IDC_VIEW_EDITOR_EXPORT_FIELD, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
            {IDC_VIEW_EDITOR_VALUE_LABEL, ANCHOR_MOVE_DOWN},
            {IDC_VIEW_EDITOR_VALUE, ANCHOR_MOVE_DOWN | ANCHOR_STRETCH_RIGHT},
            {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
            {IDCANCEL, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
        };
        InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
        FillViewCombo();
        // The order matters: FillLists also fills the list of types, which SelectCurrentClass
        // searches, and UpdateControls reads the filled lists.
        FillLists(0);
        SelectCurrentClass();
        BuildFieldIdTable(m_nCurrentView, m_work.m_arrFields);
        UpdateControls();
        ShowAssistantMessage("To import any new views click on the Import button");
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Entries go in by view number, because OnViewChange takes the position in the box as the number
// of the view.
void CViewEditor::FillViewCombo() {
    m_cmbView.ResetContent();
    for (const CViewListEntry& view : m_work.m_list.m_views) m_cmbView.AddString(view.strName);
    m_cmbView.SetCurSel(m_nCurrentView);
}

CStringArray CViewEditor::ViewNames() const {
    CStringArray names;
    for (const CViewListEntry& view : m_work.m_list.m_views) names.Add(view.strName);
    return names;
}

// The item data is the field's index in m_work.m_arrFields. IsSelected, OnAdd, OnRemove and others
// find the field through it, so it has to stay with the entry wherever that moves.
int CViewEditor::AddEntry(CListBox& list, int fieldIndex) {
    const int at = list.AddString(Field(fieldIndex).m_sCaption[m_nCurrentView]);
    list.SetItemData(at, static_cast<DWORD_PTR>(fieldIndex));
    return at;
}

bool CViewEditor::IsSelected(int fieldIndex) const {
    for (int i = 0; i < m_lstSelected.GetCount(); ++i)
        if (static_cast<int>(m_lstSelected.GetItemData(i)) == fieldIndex) return true;
    return false;
}

// Mode 0 loads both lists for the current view. Mode 1 empties Selected and offers the current
// class's fields. Mode 2 appends the class's fields that are not selected yet and empties
// Available. Any other value, 3 in OnTypeChange, appends the class's unselected fields to
// Available, which the caller must have emptied. The list of types is only added to.
void CViewEditor::FillLists(int mode) {
    const int v = m_nCurrentView;
    const int count = m_work.m_arrFields.GetSize();
    if (mode == 0 || mode == 1) {
        m_lstAvailable.ResetContent();
        m_lstSelected.ResetContent();
    }
    // Goes through the places in rising order so that Selected comes out sorted. With three fields
    // at places 2, 0 and 1, the pass for 0 offers the second field, then the third and the first
    // are selected, in that order. Place 0 means not shown in this view.
    for (int p = 0; p < count; ++p) {
        for (int i = 0; i < count; ++i) {
            CViewField& f = Field(i);
            if (f.m_nOrder[v] != p) continue;
            // A class is listed once, at its first field, and disabled fields count too because
            // m_bEnabled is tested only afterwards. While no class is current (a negative value),
            // the first one met becomes current.
            bool known = false;
            for (int c = 0; c < m_lstTypes.GetCount(); ++c)
                known = known || static_cast<long>(m_lstTypes.GetItemData(c)) == f.m_nClass;
            if (!known) {
                const int at = m_lstTypes.AddString(ExportFieldGroupName(f.m_nClass));
                m_lstTypes.SetItemData(at, static_cast<DWORD_PTR>(f.m_nClass));
                if (m_nCurrentClass < 0) m_nCurrentClass = f.m_nClass;
            }
            if (!f.m_bEnabled) continue;
            const bool ofClass = f.m_nClass == m_nCurrentClass;
            switch (mode) {
            case 0:
                // Selected takes fields of every class; only Available is limited to the current
                // one.
                if (p > 0) AddEntry(m_lstSelected, i);
                else if (ofClass) AddEntry(m_lstAvailable, i);
                break;
            case 1:
                if (ofClass) AddEntry(m_lstAvailable, i);
                break;
            case 2:
                // Fields already in Selected keep their positions and the new ones go to the end.
                // The ID table gets them as well, as it does in OnAdd.
                if (ofClass && !IsSelected(i)) {
                    AddEntry(m_lstSelected, i);
                    AddFieldIdEntry(f.m_nID, f.m_sCaption[v]);
                }
                break;
            default:
                if (ofClass && !IsSelected(i)) AddEntry(m_lstAvailable, i);
                break;
            }
        }
    }
    if (mode == 2) {
        // The enabled fields of the class are now all in Selected, so nothing is left to offer.
        m_lstAvailable.ResetContent();
        m_lstSelected.SetCurSel(0);
    }
    if (mode == 1) m_lstAvailable.SetCurSel(0);
    // The box belongs to the view and not to a class or field, so only a full load sets it; the
    // other modes leave it alone.
    if (mode == 0) CheckDlgButton(IDC_VIEW_EDITOR_STORE_FILTER, StoreFilterOn(m_work.m_list.m_views[v]) ? 1 : 0);
}

void CViewEditor::SelectCurrentClass() {
    // The class whose fields "Availa&ble:" shows stays highlighted.
    for (int c = 0; c < m_lstTypes.GetCount(); ++c)
        if (static_cast<long>(m_lstTypes.GetItemData(c)) == m_nCurrentClass) m_lstTypes.SetCurSel(c);
}

void CViewEditor::UpdateControls() {
    // Preselects the first entry of a list that has entries but no selection, so below sel is -1
    // only when Selected is empty.
    for (CListBox* list : {&m_lstAvailable, &m_lstSelected})
        if (list->GetCount() > 0 && list->GetCurSel() < 0) list->SetCurSel(0);
    const int available = m_lstAvailable.GetCount(), selected = m_lstSelected.GetCount();
    const int sel = m_lstSelected.GetCurSel();
    GetDlgItem(IDC_VIEW_EDITOR_ADD_ALL)->EnableWindow(available > 0);
    GetDlgItem(IDC_VIEW_EDITOR_ADD)->EnableWindow(available > 0 && m_lstAvailable.GetCurSel() >= 0);
    // A single Remove has to leave one field behind. Remove all may empty the list, but OnOK then
    // refuses to close.
    GetDlgItem(IDC_VIEW_EDITOR_REMOVE)->EnableWindow(selected >= 2 && sel >= 0);
    GetDlgItem(IDC_VIEW_EDITOR_REMOVE_ALL)->EnableWindow(selected > 0);
    GetDlgItem(IDC_VIEW_EDITOR_UP)->EnableWindow(sel > 0);
    GetDlgItem(IDC_VIEW_EDITOR_DOWN)->EnableWindow(sel >= 0 && sel < selected - 1);
    GetDlgItem(IDC_VIEW_EDITOR_NEW)->EnableWindow(m_nViews < kMaxViews);
    GetDlgItem(IDC_VIEW_EDITOR_DELETE)->EnableWindow(m_nViews >= 2);
    GetDlgItem(IDC_VIEW_EDITOR_AMEND)->EnableWindow(sel >= 0);
    // The selected field takes precedence; an available one is shown here only when Selected is
    // empty.
    ShowDetails(sel >= 0 ? m_lstSelected : m_lstAvailable);
}

// Describes the list's current entry in the details area, or clears the area when the list has no
// current entry.
void CViewEditor::ShowDetails(const CListBox& list) {
    const int sel = list.GetCurSel();
    if (sel < 0) {
        for (UINT id : {IDC_VIEW_EDITOR_NAME, IDC_VIEW_EDITOR_TYPE, IDC_VIEW_EDITOR_VALUE, IDC_VIEW_EDITOR_ID})
            SetDlgItemText(id, "");
        CheckDlgButton(IDC_VIEW_EDITOR_EXPORT_FIELD, 0);
        return;
    }
    const CViewField& f = FieldOf(list, sel);
    CString text;
    text.Format("%s (%s)", f.m_sCaption[m_nCurrentView].GetString(), f.m_sName.GetString());
    SetDlgItemText(IDC_VIEW_EDITOR_NAME, text);
    SetDlgItemText(IDC_VIEW_EDITOR_TYPE, ExportFieldGroupName(f.m_nClass));
    // Values are stored in the compressed form that OnAmend writes, so they are expanded for
    // display.
    SetDlgItemText(IDC_VIEW_EDITOR_VALUE, ExpandFieldMacros(f.m_sLookupSQL[m_nCurrentView]));
    text.Format("%ld", f.m_nID);
    SetDlgItemText(IDC_VIEW_EDITOR_ID, text);
    // The box asks whether to export while the field stores the opposite, so the value is turned
    // round.
    CheckDlgButton(IDC_VIEW_EDITOR_EXPORT_FIELD, f.m_bNoExport ? 0 : 1);
}

void CViewEditor::OnAvailableChange() {
    UpdateControls();
    // UpdateControls has just shown the selected field's details, so this call has to come after
    // it.
    ShowDetails(m_lstAvailable);
}

void CViewEditor::OnSelectedChange() { UpdateControls(); }

void CViewEditor::OnTypeChange() {
    const int sel = m_lstTypes.GetCurSel();
    if (sel < 0) return;
    m_nCurrentClass = static_cast<long>(m_lstTypes.GetItemData(sel));
    // FillLists(3) only appends, so the previous class's entries have to go first.
    m_lstAvailable.ResetContent();
    FillLists(3);
    UpdateControls();
}

void CViewEditor::OnAdd() {
    try {
        const int sel = m_lstAvailable.GetCurSel();
        if (sel < 0) return;
        // Read before the entry is deleted; afterwards the position belongs to the next entry.
        const int index = static_cast<int>(m_lstAvailable.GetItemData(sel));
        m_lstAvailable.DeleteString(static_cast<UINT>(sel));
        m_lstSelected.SetCurSel(AddEntry(m_lstSelected, index));
        AddFieldIdEntry(Field(index).m_nID, Field(index).m_sCaption[m_nCurrentView]);
        // Selects the entry that moved up into the gap, or the new last one: taking position 4 out
        // of five entries leaves four, and min(4, 3) selects 3. Repeated clicks can so work
        // through the list.
        if (m_lstAvailable.GetCount() > 0) m_lstAvailable.SetCurSel(std::min(sel, m_lstAvailable.GetCount() - 1));
        m_bModified = true;
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CViewEditor::OnRemove() {
    try {
        const int sel = m_lstSelected.GetCurSel();
        // Keeps the last field in place, the same limit that UpdateControls puts on the button.
        if (sel < 0 || m_lstSelected.GetCount() < 2) return;
        const int index = static_cast<int>(m_lstSelected.GetItemData(sel));
        m_lstSelected.DeleteString(static_cast<UINT>(sel));
        // Back among the available fields only while its class is shown there.
        if (Field(index).m_nClass == m_nCurrentClass) m_lstAvailable.SetCurSel(AddEntry(m_lstAvailable, index));
        m_lstSelected.SetCurSel(std::min(sel, m_lstSelected.GetCount() - 1));
        m_bModified = true;
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

// The bulk change happens in the list boxes alone; the places in m_work stay as they were until
// SaveViewFields runs.
void CViewEditor::MoveAll(int mode) {
    try {
        FillLists(mode);
        m_bModified = true;
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CViewEditor::MoveSelected(int by) {
    // A move that did not take place leaves m_bModified as it was, so it causes no question about
    // saving.
    if (!MoveListBoxEntry(m_lstSelected, by)) return;
    m_bModified = true;
    UpdateControls();
}

// Returns false only when the user cancels, and the caller must then stop. With ask false it saves
// without a question. Answering No reloads the lists from m_work, which undoes adding, removing
// and moving, but not amendments or names already written to m_work.
bool CViewEditor::SaveViewFields(bool ask) {
    if (!m_bModified) return true;
    if (ask) {
        const int answer = AfxMessageBox("Do you want to save the current view's fields?", MB_YESNOCANCEL);
        if (answer == IDCANCEL) return false;
        if (answer == IDNO) {
            // The lists show the view as it is stored again.
            m_bModified = false;
            LoadCurrentView();
            return true;
        }
    }
    const int v = m_nCurrentView;
    std::vector<long> previous;
    // Notes the old places and sets them all to 0, so a field that is not in Selected ends up as
    // not shown.
    for (int i = 0; i < m_work.m_arrFields.GetSize(); ++i) {
        previous.push_back(Field(i).m_nOrder[v]);
        Field(i).m_nOrder[v] = 0;
    }
    // Counts from 1 because 0 stands for not shown.
    for (int k = 0; k < m_lstSelected.GetCount(); ++k) FieldOf(m_lstSelected, k).m_nOrder[v] = k + 1;
    // Marks only fields whose place differs. Moving the third of three selected fields to the top
    // turns places 1, 2, 3 into 2, 3, 1 and marks all three; swapping the last two marks only
    // those.
    for (int i = 0; i < m_work.m_arrFields.GetSize(); ++i)
        if (Field(i).m_nOrder[v] != previous[static_cast<size_t>(i)]) Field(i).m_bChanged = 1;
    m_work.m_list.m_views[v].strStoreFilter = IsDlgButtonChecked(IDC_VIEW_EDITOR_STORE_FILTER) ? "1" : "0";
    m_bModified = false;
    return true;
}

void CViewEditor::LoadCurrentView() {
    FillLists(0);
    SelectCurrentClass();
    BuildFieldIdTable(m_nCurrentView, m_work.m_arrFields);
    UpdateControls();
}

void CViewEditor::OnViewChange() {
    try {
        const int sel = m_cmbView.GetCurSel();
        // Choosing the view that is already shown does nothing, so unsaved lists stay as they are.
        if (sel < 0 || sel == m_nCurrentView) return;
        // Has to run while m_nCurrentView still names the old view, because the lists are written
        // to that one. On Cancel the box goes back to it.
        if (!SaveViewFields(true)) {
            m_cmbView.SetCurSel(m_nCurrentView);
            return;
        }
        m_nCurrentView = sel;
        LoadCurrentView();
    } catch (...) {
        ReportCurrentException();
    }
}

void CViewEditor::OnNew() {
    try {
        // Saving first means that a copy of the current view includes the changes still in the
        // list boxes.
        if (m_nViews >= kMaxViews || !SaveViewFields(true)) return;
        const CStringArray names = ViewNames();
        CCustomFieldDlg dialog("&View name:", "", &names, m_nCurrentView, "New view", "View to &copy:", this);
        if (dialog.DoModal() != IDOK) return;
        // Without a view chosen to copy, a negative selection, the current view is the source.
        const int from = dialog.m_nCopySelection >= 0 ? dialog.m_nCopySelection : m_nCurrentView;
        // A whole copy of the record, so the new view takes the copied view's colours and options.
        CViewListEntry record = m_work.m_list.m_views[static_cast<size_t>(from)];
        record.strName = dialog.m_strText;
        // Pushes a separate copy and not a reference into the vector, whose storage may move as it
        // grows.
        m_work.m_list.m_views.push_back(record);
        // The new view gets the old count as its number: with three views, 0 to 2, it becomes view
        // 3 and the count 4. The same number indexes the per-view arrays of the fields.
        const int view = m_nViews++;
        for (int i = 0; i < m_work.m_arrFields.GetSize(); ++i) {
            CViewField& f = Field(i);
            // Resets the whole slot, then the lines below copy settings from the source view one
            // by one; a setting not copied there keeps its cleared value.
            ClearViewSettings(f, view);
            f.m_nOrder[view] = f.m_nOrder[from];
            f.m_sCaption[view] = f.m_sCaption[from];
            f.m_sLookupSQL[view] = f.m_sLookupSQL[from];
            f.m_sInlineFilterValue[view] = f.m_sInlineFilterValue[from];
            f.m_sInlineFilterValue2[view] = f.m_sInlineFilterValue2[from];
            f.m_nInlineFilterType[view] = f.m_nInlineFilterType[from];
            // The criterion is copied, but the filter starts switched off in the new view.
            f.m_bInlineFilterOn[view] = 0;
            if (f.m_nOrder[view] != 0) f.m_bChanged = 1;
        }
        m_nCurrentView = view;
        FillViewCombo();
        LoadCurrentView();
        m_bModified = true;
    } catch (...) {
        ReportCurrentException();
    }
}

void CViewEditor::OnRename() {
    try {
        const CStringArray names = ViewNames();
        CCustomFieldDlg dialog("&View name:", names[m_nCurrentView], &names, m_nCurrentView, "Rename view", "", this);
        if (dialog.DoModal() != IDOK) return;
        // Written straight to m_work, so a rename does not depend on SaveViewFields.
        m_work.m_list.m_views[static_cast<size_t>(m_nCurrentView)].strName = dialog.m_strText;
        FillViewCombo();
    } catch (...) {
        ReportCurrentException();
    }
}

void CViewEditor::OnDelete() {
    try {
        if (m_nViews < 2) return;
        if (AfxMessageBox("Are you sure that you want to delete this view?", MB_YESNOCANCEL) != IDYES) return;
        const int gone = m_nCurrentView;
        m_work.m_list.m_views.erase(m_work.m_list.m_views.begin() + gone);
        for (int i = 0; i < m_work.m_arrFields.GetSize(); ++i) {
            CViewField& f = Field(i);
            // Closes the gap in the per-view arrays. Deleting view 1 of four copies 2 to 1 and 3
            // to 2, after which slot 3 is cleared. The loop has to run upwards, or a slot would be
            // overwritten before it was copied.
            for (int v = gone; v + 1 < m_nViews; ++v) CopyViewSettings(f, v + 1, v);
            ClearViewSettings(f, m_nViews - 1);
            // Deleting the last view moves no other view's settings, and the fields are then not
            // marked.
            if (gone < m_nViews - 1) f.m_bChanged = 1;
        }
        --m_nViews;
        // After the last view is deleted, the one before it becomes current; otherwise the same
        // number now means the view that followed.
        if (m_nCurrentView >= m_nViews) m_nCurrentView = m_nViews - 1;
        // The lists of the deleted view go with it.
        m_bModified = false;
        FillViewCombo();
        LoadCurrentView();
        m_bModified = true;
    } catch (...) {
        ReportCurrentException();
    }
}

void CViewEditor::OnAmend() {
    try {
        const int sel = m_lstSelected.GetCurSel();
        if (sel < 0) return;
        // A reference into m_work: the assignments after the dialog change the field at once,
        // without waiting for SaveViewFields.
        CViewField& f = FieldOf(m_lstSelected, sel);
        const int v = m_nCurrentView;
        // The other shown fields: a column name is used once, and the value may refer to them.
        CStringArray others;
        for (int k = 0; k < m_lstSelected.GetCount(); ++k) {
            if (k == sel) continue;
            CString name;
            m_lstSelected.GetText(k, name);
            others.Add(name);
        }
        CString title;
        title.Format("Amend field details %s (ID=%ld) field", f.m_sName.GetString(), f.m_nID);
        CCustomFieldDlg dialog("&Field name:", f.m_sCaption[v], &others, -1, title, "", this);
        dialog.m_strSecondLabel = f.m_nClass == 11 ? "&Field value:" : "Default &field value:";
        dialog.m_strSecondText = ExpandFieldMacros(f.m_sLookupSQL[v]);
        dialog.m_strFormerName = f.m_sName;
        dialog.m_nFieldType = static_cast<int>(f.m_nSortTypeInUse);
        dialog.m_nFilterType = f.m_nFilterType;
        dialog.m_nFieldClass = f.m_nClass;
        dialog.m_bExport = f.m_bNoExport ? FALSE : TRUE;
        dialog.m_bTotal = f.m_bTotal ? TRUE : FALSE;
        dialog.m_bEditInList = f.m_bEditAllowed ? TRUE : FALSE;
        dialog.m_bEditingPossible = f.m_bEditable != 0;
        dialog.m_bUseFieldForm = true;
        dialog.m_bListForm = m_bListsAllowed;
        dialog.m_nListID = f.m_nListID;
        dialog.m_bEditAsList = f.m_nListID != 0 ? TRUE : FALSE;
        if (dialog.DoModal() != IDOK) return;
        // A list box cannot change an entry's text in place, so the entry is deleted and inserted
        // again. The field index in its item data has to be carried over by hand, or the entry
        // would lose its field.
        const DWORD_PTR data = m_lstSelected.GetItemData(sel);
        m_lstSelected.DeleteString(static_cast<UINT>(sel));
        m_lstSelected.InsertString(sel, dialog.m_strText);
        m_lstSelected.SetItemData(sel, data);
        m_lstSelected.SetCurSel(sel);
        f.m_sCaption[v] = dialog.m_strText;
        // A type outside 1 to 5 is ignored and the former one stays.
        if (dialog.m_nFieldType >= 1 && dialog.m_nFieldType <= 5) f.m_nSortTypeInUse = dialog.m_nFieldType;
        f.m_nFilterType = dialog.m_nFilterType;
        RenameFieldId(f.m_nID, dialog.m_strText);
        // Stored with the fields' ids, so a later rename keeps the reference.
        f.m_sLookupSQL[v] = CompressFieldMacros(dialog.m_strSecondText);
        f.m_bNoExport = dialog.m_bExport ? 0 : 1;
        f.m_bTotal = dialog.m_bTotal ? 1 : 0;
        f.m_bEditAllowed = dialog.m_bEditInList ? 1 : 0;
        // An unticked box drops the list: 0 means no list, which is also how the box was set when
        // the dialog opened.
        f.m_nListID = dialog.m_bEditAsList ? dialog.m_nListID : 0;
        // Any confirmed amendment resets this view's inline filter values and criterion, even if
        // only the name was changed.
        f.m_sInlineFilterValue[v].Empty();
        f.m_sInlineFilterValue2[v].Empty();
        f.m_nInlineFilterType[v] = kNoInlineFilterCriterion;
        f.m_bChanged = 1;
        m_bModified = true;
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CViewEditor::OnExportView() {
    try {
        g_nErrorCode = -61260;
        // ExportViewFile reads m_work, so the lists have to be written there first; Cancel gives
        // up the export.
        if (!SaveViewFields(true)) return;
        const int view = m_cmbView.GetCurSel();
        const CString name = view >= 0 ? m_work.m_list.m_views[static_cast<size_t>(view)].strName : CString();
        CImportView path(false, name, this);
        if (path.DoModal() != IDOK) return;
        if (!ExportViewFile(m_work, view, path.m_strPath)) {
            ShowAssistantMessage("Can't open the file to export the view information to");
            return;
        }
        ShowAssistantMessage("View successfully exported");
    } catch (...) {
        ReportCurrentException();
    }
}

void CViewEditor::OnImportView() {
    try {
        g_nErrorCode = -61261;
        if (!SaveViewFields(true)) return;
        CImportView path(true, m_work.m_list.m_views[static_cast<size_t>(m_nCurrentView)].strName, this);
        if (path.DoModal() != IDOK) return;
        // Comes back as the number of the view that was imported into; it is used only after the
        // result is Imported.
        int target = -1;
        const ViewImportResult result = ImportViewFile(m_work, path.m_strPath, target, [](const CString& question) {
            return AfxMessageBox(question, MB_YESNOCANCEL);
        });
        if (result != ViewImportResult::Imported) {
            // When the import was declined, the user has just answered the question, so no message
            // follows.
            if (result != ViewImportResult::Declined) ShowAssistantMessage(ViewImportMessage(result));
            return;
        }
        // Marks every field, without working out which ones the file touched.
        for (int i = 0; i < m_work.m_arrFields.GetSize(); ++i) Field(i).m_bChanged = 1;
        // The import can add a view, so the count is read again before the lists are loaded for
        // the target.
        m_nViews = m_work.GetViewCount();
        m_nCurrentView = target;
        FillViewCombo();
        LoadCurrentView();
        m_bModified = true;
        ShowAssistantMessage("View successfully imported");
    } catch (...) {
        ReportCurrentException();
    }
}

void CViewEditor::OnOK() {
    try {
        g_nErrorCode = -61101;
        // Looks at the lists on screen, so it covers the view being edited; nothing has been saved
        // yet when it returns.
        if (m_lstSelected.GetCount() == 0) {
            AfxMessageBox("You must select at least one field");
            return;
        }
        // OK already means save, so no question is asked. It has to come before the copying below,
        // or the last changes in the lists would be missing from it.
        SaveViewFields(false);
        // Fields, names and records go back whole, so no view takes another's colours or options.
        for (int i = 0; i < m_work.m_arrFields.GetSize() && i < m_views.m_arrFields.GetSize(); ++i)
            CopyViewFieldSettings(Field(i), *m_views.m_arrFields[i]);
        m_views.m_list.m_views = m_work.m_list.m_views;
        m_views.m_bViewsChanged = true;
        m_nViews = m_work.GetViewCount();
        ClearCourierLists();
        // Reached only when the copying went through; an exception above is reported and leaves
        // the editor open.
        CDialogBase::OnOK();
    } catch (...) {
        ReportCurrentException();
    }
}
