// Hints and short questions to the user that can be silenced one by one or
// all together, and the text of system error codes.
#pragma once

#include "core/SmallControls.h"
#include "platform/ui/ListCtrl.h"

// Shows the message unless the user silenced it or the program runs in batch
// mode (then true). With an answer the dialog asks: true for "&Yes".
bool ShowAssistantMessage(const char* text, bool* answer = nullptr);
// Value name of a message: every third character from the first, without CR, LF, blanks and tabs.
CString MakeMessageKey(const char* text);
// Lists the remembered messages so the user can switch them back on.
void ShowAssistantMessagesDialog();
// "%s [%s]": the text and the system's message for the code.
CString FormatSystemError(const char* text, DWORD errorCode);

// The batch flag (no message is shown or stored while it is set) and the
// application name that names the store's section.
void SetAssistantBatchMode(bool batch);
bool IsAssistantBatchMode();
void SetAssistantApplicationName(const char* name);
CString GetAssistantApplicationName();
// The store's registry section: "\" + the application name.
CString AssistantMessageSection();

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

class CAssistantMessages : public CDialog {
public:
    explicit CAssistantMessages(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnShowAll();
    void OnHideAll();
    CListCtrl m_list;
    int m_nFutureMessages = 0;
    DECLARE_MESSAGE_MAP()
};
