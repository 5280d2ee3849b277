// The assistant message dialog (700) and the list of remembered messages.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"

// Makes ShowAssistantMessage show these dialogs.
void InstallAssistantMessageWindows();

class CAssistantMessage : public CDialog {
public:
    CAssistantMessage(const char* text, bool question, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;
    CString m_strText;
    bool m_bQuestion;
    BOOL m_bDontShowAgain = FALSE;
    CColourLabel m_label;
};

class CAssistantMessages : public CDialogBase {
public:
    explicit CAssistantMessages(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnShowAll();
    void OnHideAll();
    // The layout, then the "Message" column across the client width less 47 pixels.
    void OnSize(UINT type, int cx, int cy);
    CListCtrl m_list;
    int m_nFutureMessages = 0;
    DECLARE_MESSAGE_MAP()
};
