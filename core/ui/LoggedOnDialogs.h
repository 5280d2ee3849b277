// "Computers logged on" (messages to other computers, requests to the
// automation program) and the dialog shown when an order is in use elsewhere.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

class CMessageQueueFile;

// Target of requests to the automation program.
#define TVLO_AUTOMATION_TARGET "!TVLO!"

class CLoggedOnDlg : public CDialogBase {
public:
    CLoggedOnDlg(const char* folder, CMessageQueueFile* messageQueue, CMessageQueueFile* requestQueue,
                 const CStringArray& computerNames, int allowAutomation, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void WinHelp(DWORD, UINT) {}

    void OnSend();
    void OnRun();
    void OnReset();
    void OnAllowAutomation();
    void UpdateSendButton();

    CComboBox m_comboRequest;
    CListBox m_listComputers;
    CString m_strMessage;
    CStringArray m_arrComputerNames;
    CMessageQueueFile* m_pMessageQueue;
    CMessageQueueFile* m_pRequestQueue;
    CString m_strFolder;
    int m_nRequestIndex = -1;
    int m_bAllowAutomation;

    DECLARE_MESSAGE_MAP()
};

class COrderInUseDlg : public CDialogBase {
public:
    COrderInUseDlg(const char* otherComputer, CWnd* parent = nullptr, bool takeOver = false);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void WinHelp(DWORD, UINT) {}
    void OnSendMessageTicked();

    CString m_strPrompt;
    CString m_strMessage;
    int m_bEditAnyway = 0;
    int m_bSendMessage = 0;
    bool m_bTakeOver;

    DECLARE_MESSAGE_MAP()
};

// "%s||%s~~%s": the record text of a message or request.
CString FormatQueueMessage(const CString& target, const CString& sender, const CString& text);
