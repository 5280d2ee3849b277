// CAutomationDlg: dialog 502 "Automation", the automation program's window: the scheduler's state, the status
// list that is the program's log window, the commands, the tray icon and the timers of the runner.
#pragma once

#include <memory>

#include "automation/AutomationRunner.h"
#include "automation/ScheduleOptions.h"
#include "core/ui/DialogBase.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ListBox.h"

class CImportOrders;

#define TVLO_AUTOMATION_TITLE "Automation for Tarvello Order Processing"

class CAutomationDlg : public CDialogBase {
public:
    // hideFromTaskBar: keep the window off the task bar (the start-up gives it only while a tray exists).
    explicit CAutomationDlg(CWnd* parent = nullptr, bool hideFromTaskBar = false);
    ~CAutomationDlg() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    void OnRunNow();
    void OnOptions();
    void OnStartScheduler();
    void OnRunDefaultNow();
    void OnStartMainProgram();
    void OnStartOrderProcessor();
    void OnHideFromTaskBar();
    void OnVerbose();
    void OnCopyToClipboard();
    void OnStatusDblClk();

    // Shell_NotifyIcon's add, modify or delete with the state's icon and the tip (cut to 63 characters).
    enum TrayOperation { TrayAdd, TrayModify, TrayDelete };
    void SetTrayIcon(TrayOperation operation, int state, const CString& tip);
    void SaveSettings();

    CScheduleOptions& GetOptions() { return *m_pOptions; }
    CAutomationRunner& GetRunner() { return *m_pRunner; }
    int GetTrayState() const { return m_nTrayState; }
    const CString& GetTrayTip() const { return m_strTrayTip; }
    bool IsStoreTasksToFile() const { return m_bStoreTasksToFile; }
    CString GetStatusListText() const;

    CListBox m_statusList;
    CString m_strStatus = "Waiting...";
    int m_nHideFromTaskBar = 0;
    int m_nVerbose = 0;

    DECLARE_MESSAGE_MAP()

private:
    CAutomationHost MakeHost();
    bool StartImport(const CAutomationImportRequest& request);
    bool ImportRunning();

    std::unique_ptr<CScheduleOptions> m_pOptions;
    std::unique_ptr<CAutomationRunner> m_pRunner;
    std::unique_ptr<CImportOrders> m_pImport;
    bool m_bHideFromTaskBar;
    bool m_bStoreTasksToFile = false;
    int m_nTrayState = -1;
    CString m_strTrayTip;
    bool m_bMayClose = false;
    HICON m_hIcon = nullptr;
    // The buttons' enabled states while a program started from a button runs.
    bool m_aButtonsEnabled[6] = {};
};
