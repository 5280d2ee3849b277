// The Themes Manager (dialog 2258): the list of themes to add, copy, edit, delete and enable; a row's theme is
// shown as soon as the row changes, and the list is saved by OK only.
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"

class CThemesManagerDlg : public CDialog {
public:
    explicit CThemesManagerDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnNew();
    void OnCopy();
    void OnEdit();
    void OnDelete();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);

    CListCtrl m_list;

    DECLARE_MESSAGE_MAP()

private:
    int SelectedRow() const;
    void UpdateDeleteButton();
    // Runs the Theme Editor over the texts; true on OK, with the texts as entered.
    bool EditTheme(bool editing, int row, CString& name, CString& styleFile, CString& format);
    void AppendTheme(const CString& name, const CString& styleFile, const CString& format);
    bool m_bReady = false;
    CString m_strShownFile;
    CString m_strShownFormat;
};
