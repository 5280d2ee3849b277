// The dialog that picks one field of a list.
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CSelectFieldDlg : public CDialog {
public:
    CSelectFieldDlg(CStringArray* fields, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    CStringArray* m_pFields;
    CListBox m_list;
    CString m_strField;
};
