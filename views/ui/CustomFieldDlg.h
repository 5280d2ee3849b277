// CCustomFieldDlg: the name and field entry dialog in its name form: one text with its label, checked against the
// names in use, with a list to copy from for a new entry.
#pragma once

#include "platform/Collections.h"
#include "platform/ui/Dialog.h"

class CCustomFieldDlg : public CDialog {
public:
    // names: the names in use, or none; index: for a new entry the copy list's entry to select, for a changed one
    // the entry's own position among the names.
    CCustomFieldDlg(const CString& label, const CString& text, const CStringArray* names, int index,
                    const CString& title, const CString& copyLabel, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strText;
    // The copy list's selection after OK, -1 when the list is not shown.
    int m_nCopySelection = -1;
    DECLARE_MESSAGE_MAP()

private:
    bool CopyListShown() const { return m_pNames && m_bNewEntry; }
    CString m_strLabel, m_strTitle, m_strCopyLabel;
    const CStringArray* m_pNames;
    int m_nIndex;
    bool m_bNewEntry;
};
