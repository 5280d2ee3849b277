// CCustomFieldDlg: the name and field entry dialog: one text with its label, checked against the names in use, with
// a list to copy from for a new entry; in its field form also a view field's value, type, export and list options.
#pragma once

#include "platform/Collections.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

class CCustomFieldDlg : public CDialog {
public:
    // names: the names in use, or none; index: for a new entry the copy list's entry to select, for a changed one
    // the entry's own position among the names (-1: every name counts).
    CCustomFieldDlg(const CString& label, const CString& text, const CStringArray* names, int index,
                    const CString& title, const CString& copyLabel, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnUseOriginalName();
    void OnUseField();
    void OnExportClicked();
    void OnEditClicked() { UpdateListControls(); }
    void OnValueListChange();
    void OnTypeChanged();

    CString m_strText;
    // The copy list's selection after OK, -1 when the list is not shown.
    int m_nCopySelection = -1;

    // The field form, set before DoModal: a non-empty second label shows the value and the options below it.
    CString m_strSecondLabel;
    CString m_strSecondText;
    int m_bExport = TRUE;
    int m_bTotal = FALSE;
    int m_bEditInList = FALSE;
    int m_bEditAsList = FALSE;
    // "U&se field" over the names; the copy list is not shown then.
    bool m_bUseFieldForm = false;
    // The value-list options are in use (with a second label).
    bool m_bListForm = false;
    // "Allow editin&g in order list" may be changed.
    bool m_bEditingPossible = false;
    // The field's value list; 0 when none or when no list of that id exists.
    long m_nListID = 0;
    // Set: "&Use original name" and the type list are shown.
    CString m_strFormerName;
    // 1 "Text", 2 "Date", 3 "Number", 4 "Price ", 5 "Price (with Currency)"; 0 when none is chosen.
    int m_nFieldType = 0;
    // The field's filter type, rewritten from the type on OK for a value field (class 11 or 12, m_nFieldClass) or
    // a price field (10 or 15).
    long m_nFilterType = 0;
    long m_nFieldClass = 0;

    CComboBox m_cmbCopy;
    CComboBox m_cmbType;
    CComboBox m_cmbList;
    DECLARE_MESSAGE_MAP()

private:
    bool CopyListShown() const { return m_pNames && m_bNewEntry && !m_bUseFieldForm; }
    bool SecondPartShown() const { return !m_strSecondLabel.IsEmpty(); }
    bool ListFormOn() const { return m_bListForm && SecondPartShown(); }
    // The name form without a type list: OK and Cancel move up under the copy list.
    void MakeCompact();
    CString SelectedTypeText() const;
    void FillValueLists(bool emptyFirst);
    void UpdateListControls();
    CString m_strLabel, m_strTitle, m_strCopyLabel;
    const CStringArray* m_pNames;
    int m_nIndex;
    bool m_bNewEntry;
    CDWordArray m_arrListIds;
};
