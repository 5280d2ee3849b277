// The lines of a run in a list the user can copy, and one line in full.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/ui/ListBox.h"

class CResultsDlg : public CDialogBase {
public:
    CResultsDlg(CStringArray* lines, const char* caption, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnDblClkLine();
    void OnCopyResults();
    const CString& GetCopyText() const { return m_strCopyText; }

    CListBox m_list;
    CStringArray* m_pLines;
    CString m_strCaption;
    CString m_strCopyText;
    DECLARE_MESSAGE_MAP()
};

class CShowMessageDlg : public CDialogBase {
public:
    explicit CShowMessageDlg(const char* text, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCopyToClipboard();
    CString m_strText;
    DECLARE_MESSAGE_MAP()
};

// Said after a copy to the clipboard.
#define TVLO_PASTE_HINT "The results can now be pasted into another application"

// Shows the warnings waiting to be shown in the results dialog "Messages"; empties them afterwards when asked.
void ShowWarnings(bool clear);

// Makes ShowResultsWindow show this dialog.
void InstallResultsWindow();
