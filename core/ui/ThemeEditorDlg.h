// The Theme Editor (dialog 353): one theme's name, style file and format, shown at once as they change.
#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"

class CThemeEditorDlg : public CDialog {
public:
    // The list is the Themes Manager's, for the check of names used twice; row is the row being edited (-1 and
    // editing false for a new theme). The caller fills the three texts before DoModal and reads them after IDOK.
    CThemeEditorDlg(CListCtrl* themeList, bool editing, int row, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnBrowse();
    void OnStyleFileKillFocus();
    void OnFormatChange();

    CString m_strName;
    CString m_strStyleFile;
    CString m_strFormat;
    CComboBox m_formats;

    DECLARE_MESSAGE_MAP()

private:
    void ListFormats();
    void ShowTheme();
    CListCtrl* m_pThemeList;
    bool m_bEditing;
    int m_nRow;
    CString m_strShownFile;
    CString m_strShownFormat;
};
