// COrderProcessorDlg: the order processor's main window (its rules, the run now or on a timer, the results list)
// and, in batch, the one piece of work done during its initialisation.
#pragma once

#include "core/ui/DialogBase.h"
#include "orderprocessor/DeliverySettings.h"
#include "orderprocessor/OrderProcessorSwitches.h"
#include "orderprocessor/RuleFileEntry.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ListBox.h"

class COrderProcessorDlg : public CDialogBase {
public:
    // Loads the settings and rules and reads the rule file (the program folder's, or the one given).
    explicit COrderProcessorDlg(OrderProcessorSwitches& switches, CWnd* parent = nullptr,
                                const CString& ruleFile = CString());
    ~COrderProcessorDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void Run();
    void RunRules();
    // After a window's run that processed an order: the chosen sound, when "Play a sound" is ticked.
    void PlayRunSound();
    void SaveSettings();
    // The rule list on copies of the rules; with a file, that file is imported without showing the list.
    void OpenOptions(const CString& file);
    void ShowSchedulerState();
    void ShowSoundState();
    void SetSchedulerButton();
    void UpdateEnabledState();
    // Adds (true) or removes the window's tray icon; without a tray the window stays on the task bar.
    void AddTrayIcon(bool add);

    void OnStartScheduler();
    void OnRunNow();
    void OnTimer(UINT_PTR id);
    void OnOptions();
    void OnCopyResults();
    void OnPlaySound();
    void OnBrowseSound();
    void OnDateChanged(NMHDR* header, LRESULT* result);
    void OnClose();
    // Minimised with a tray icon, the window leaves the screen and lives in the tray until its icon is clicked.
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnContextMenu(CWnd* window, POINT point);
    void OnManageAssistantMessages();
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);

    const CString& GetCurrentSite() const { return m_strCurrentSite; }
    const CString& GetResultsText() const { return m_strResults; }

    OrderProcessorSwitches& m_switches;
    DeliverySettings m_settings;
    RuleFileLists m_lists;
    CListBox m_results;
    CDateTimeCtrl m_fromDate, m_fromTime, m_toDate, m_toTime;
    int m_nPlaySound = 0;
    bool m_bFromSet = false, m_bToSet = false;
    COleDateTime m_fromMoment, m_toMoment;
    bool m_bClosing = false;
    CString m_strCurrentSite;
    CString m_strResults;
    HICON m_hIcon = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The caption of the main window and the name of the application.
#define TVLO_ORDER_PROCESSOR_TITLE "Advanced Order Processor for Tarvello Order Processing"
