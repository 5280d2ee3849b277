// CFieldListsEditor: the List Manager, where the user creates, renames and deletes field value lists and edits
// their values; changes stay in the store in memory until OK saves it, Cancel reloads it.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/Collections.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

class CFieldValueListStore;

class CFieldListsEditor : public CDialogBase {
public:
    // fieldUse maps the base name of each order field that uses a list to the list's id ("%d"); it may be null.
    CFieldListsEditor(const CString& fieldType, bool addEmptyEntry, long listId, const CMapStringToString* fieldUse,
                      CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnListChosen();
    void OnNewList();
    void OnDeleteList();
    void OnRenameList();
    void OnValueChosen();
    void OnValueDoubleClick();
    void OnAddValue();
    void OnEditValue();
    void OnDeleteValue();
    void OnMoveUp();
    void OnMoveDown();
    void OnAllowCustom();

    DECLARE_MESSAGE_MAP()

private:
    CFieldValueListStore& Store() const;
    void FillCombo();
    void SelectList(long id);
    void ShowList();
    void SetButtons();
    bool CommitValues();
    void ValuesChanged();
    void MoveValue(int by);
    CMapStringToString CurrentValues() const;

    CString m_strType;
    bool m_bAddEmptyEntry;
    long m_nCurrentId;
    const CMapStringToString* m_pFieldUse;
    CComboBox m_lists;
    CListBox m_values;
    CListBox m_usedBy;
};
