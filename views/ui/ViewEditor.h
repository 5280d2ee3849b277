// CViewEditor: the view editor ("Select Fields to Display"): the views' columns chosen, ordered, renamed and given
// values; views made, renamed, deleted, exported to and imported from view files.
#pragma once

#include "core/ui/DialogBase.h"
#include "mainwindow/OrderViews.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

class CViewEditor : public CDialogBase {
public:
    // The editor works on copies of the views' fields, names and records; OK puts them back into views (and sets
    // its views-changed flag), Cancel leaves views as they were. listsAllowed offers value lists for fields.
    CViewEditor(COrderViews& views, int currentView, bool listsAllowed, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnViewChange();
    void OnTypeChange();
    void OnAvailableChange();
    void OnSelectedChange();
    void OnAdd();
    void OnRemove();
    void OnAddAll() { MoveAll(2); }
    void OnRemoveAll() { MoveAll(1); }
    void OnUp() { MoveSelected(-1); }
    void OnDown() { MoveSelected(1); }
    void OnNew();
    void OnRename();
    void OnDelete();
    void OnAmend();
    void OnImportView();
    void OnExportView();

    // After IDOK: the view the caller shows, and the number of views.
    int m_nCurrentView;
    int m_nViews = 0;

    CComboBox m_cmbView;
    CListBox m_lstTypes;
    CListBox m_lstAvailable;
    CListBox m_lstSelected;
    DECLARE_MESSAGE_MAP()

private:
    CViewField& Field(int index) { return *m_work.m_arrFields[index]; }
    CViewField& FieldOf(const CListBox& list, int entry) { return Field(static_cast<int>(list.GetItemData(entry))); }
    int AddEntry(CListBox& list, int fieldIndex);
    bool IsSelected(int fieldIndex) const;
    // Modes: 0 the view's lists, 1 every field of the class available, 2 every field of the class selected,
    // 3 the class changed.
    void FillLists(int mode);
    void UpdateControls();
    void SelectCurrentClass();
    void ShowDetails(const CListBox& list);
    void MoveAll(int mode);
    void MoveSelected(int by);
    // Commits the lists into the current view; with ask the user may keep them (No) or stop (Cancel: false).
    bool SaveViewFields(bool ask);
    // The current view into the lists and the field name list.
    void LoadCurrentView();
    void FillViewCombo();
    CStringArray ViewNames() const;

    COrderViews& m_views;
    COrderViews m_work;
    bool m_bListsAllowed;
    long m_nCurrentClass = -1;
    bool m_bModified = false;
};
