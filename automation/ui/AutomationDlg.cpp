// The automation program's window.
#include "automation/ui/AutomationDlg.h"

#include <iterator>

#include "automation/ui/ActionToRunDlg.h"
#include "automation/ui/AutomationResources.h"
#include "automation/ui/ScheduleOptionsPage.h"
#include "core/AppBase.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "import/ImportOrders.h"
#include "platform/Utf8.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/TrayIcon.h"

namespace {

constexpr LPARAM kRightButtonDown = 0x0204;  // WM_RBUTTONDOWN, as the tray callback reports it
// Indexed by the tray state, so the order must match the state values; SetTrayIcon checks the
// range against this array.
const UINT kTrayIcons[] = {IDI_TRAY_WAITING, IDI_TRAY_DOWNLOADING, IDI_TRAY_NOT_RUNNING, IDI_TRAY_PROCESSING};
// The position of a button here is also its position in m_aButtonsEnabled, so both must grow
// together.
const int kButtons[] = {IDC_AU_SCHEDULER,   IDC_AU_RUN_NOW,    IDC_AU_OPTIONS,
                        IDC_AU_RUN_DEFAULT, IDC_AU_START_MAIN, IDC_AU_START_PROCESSOR};

const UINT kLayout[][2] = {
    {IDC_AU_STATUS_GROUP, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
    {IDC_AU_STATUS_TEXT, ANCHOR_STRETCH_RIGHT},
    {IDC_AU_STATUS_LIST, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
    {IDC_AU_OPTIONS, ANCHOR_MOVE_RIGHT},
    {IDC_AU_START_MAIN, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
    {IDC_AU_START_PROCESSOR, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
    {IDC_AU_HIDE_TASK_BAR, ANCHOR_MOVE_DOWN},
    {IDC_AU_COPY, ANCHOR_MOVE_DOWN},
    {IDC_AU_VERBOSE, ANCHOR_MOVE_DOWN},
    {IDCANCEL, ANCHOR_MOVE_DOWN},
};

void SetMenuText(CMenu& menu, UINT id, const char* text) {
    for (CMenu::Item& item : menu.m_items)
        if (item.id == id) item.text = text;
}

}  // namespace

// Tray menu commands and buttons share their handlers: OnTrayNotify sends the chosen command as
// WM_COMMAND, and it arrives here like any other.
BEGIN_MESSAGE_MAP(CAutomationDlg, CDialogBase)
ON_WM_SYSCOMMAND()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_MESSAGE(WM_AUTOMATION_TRAY, OnTrayNotify)
ON_BN_CLICKED(IDC_AU_RUN_NOW, OnRunNow)
ON_BN_CLICKED(IDC_AU_OPTIONS, OnOptions)
ON_COMMAND(ID_AUTOMATION_OPTIONS, OnOptions)
ON_BN_CLICKED(IDC_AU_SCHEDULER, OnStartScheduler)
ON_COMMAND(ID_AUTOMATION_SCHEDULER, OnStartScheduler)
ON_BN_CLICKED(IDC_AU_RUN_DEFAULT, OnRunDefaultNow)
ON_COMMAND(ID_AUTOMATION_RUN_DEFAULT, OnRunDefaultNow)
ON_BN_CLICKED(IDC_AU_START_MAIN, OnStartMainProgram)
ON_BN_CLICKED(IDC_AU_START_PROCESSOR, OnStartOrderProcessor)
ON_BN_CLICKED(IDC_AU_HIDE_TASK_BAR, OnHideFromTaskBar)
ON_BN_CLICKED(IDC_AU_VERBOSE, OnVerbose)
ON_BN_CLICKED(IDC_AU_COPY, OnCopyToClipboard)
ON_LBN_DBLCLK(IDC_AU_STATUS_LIST, OnStatusDblClk)
END_MESSAGE_MAP()

CAutomationDlg::CAutomationDlg(CWnd* parent, bool hideFromTaskBar)
    : CDialogBase(IDD_AUTOMATION, parent), m_bHideFromTaskBar(hideFromTaskBar) {
    RegisterAutomationResources();
    try {
        g_nErrorCode = -5201;
        m_pOptions = std::make_unique<CScheduleOptions>();
        // The runner works on the options object and calls back into this window, so the options
        // are made first.
        m_pRunner = std::make_unique<CAutomationRunner>(*m_pOptions, MakeHost());
        m_hIcon = LoadIcon(IDR_AUTOMATION_ICON);
        CRegistryKey reg;
        // This is the stored choice shown in the check box. What the window does in this session
        // comes from m_bHideFromTaskBar, which the caller passed in.
        m_nHideFromTaskBar = reg.ReadInt(REG_PRODUCT_TVLO, "", "PutInTaskBar", 0);
        m_nVerbose = reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "Verbose Logging", 0) == 1 ? 1 : 0;
        m_bStoreTasksToFile = reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "StoreTasksToFile", 0) == 1;
    } catch (...) {
        ReportCurrentException();
    }
}

CAutomationDlg::~CAutomationDlg() {
    // The runner goes first, while the members that its host callbacks reach through this are
    // still alive.
    m_pRunner.reset();
    DestroyIcon(m_hIcon);
}

// Builds the callbacks through which the runner acts on this window. The runner is made in the
// constructor, before the window handle exists, so callbacks that touch the window or its controls
// test m_hWnd first.
CAutomationHost CAutomationDlg::MakeHost() {
    CAutomationHost host;
    host.startTimer = [this](UINT id, UINT ms) {
        if (m_hWnd) SetTimer(id, ms);
    };
    host.killTimer = [this](UINT id) {
        if (m_hWnd) KillTimer(id);
    };
    host.listHandle = [this] { return m_statusList.GetSafeHwnd(); };
    host.logIndent = [] { return theLog.GetIndent(); };
    host.setTray = [this](int state, const CString& tip) { SetTrayIcon(TrayModify, state, tip); };
    host.setCaptions = [this](const CString& scheduler, const CString& run) {
        if (!m_hWnd) return;
        SetDlgItemText(IDC_AU_SCHEDULER, scheduler);
        SetDlgItemText(IDC_AU_RUN_NOW, run);
    };
    host.showStatus = [this](const CString& status) {
        // Kept even without a window; DoDataExchange then puts the latest status into the control
        // when the dialog is set up.
        m_strStatus = status;
        if (m_hWnd) SetDlgItemText(IDC_AU_STATUS_TEXT, status);
    };
    host.enableIdleCommands = [this](bool idle) {
        if (!m_hWnd) return;
        GetDlgItem(IDC_AU_OPTIONS)->EnableWindow(idle);
        GetDlgItem(IDC_AU_RUN_DEFAULT)->EnableWindow(idle);
    };
    host.storeTasksToFile = [this] { return m_bStoreTasksToFile; };
    // Disabling remembers which buttons were enabled and enabling restores just those, so a button
    // that was grey before a run is grey after it. The calls must alternate: a second disable in a
    // row would remember every button as disabled.
    host.enableButtons = [this](bool enable) {
        if (!m_hWnd) return;
        for (size_t i = 0; i < std::size(kButtons); ++i) {
            CWnd* button = GetDlgItem(kButtons[i]);
            if (!enable) m_aButtonsEnabled[i] = button->IsWindowEnabled() != FALSE;
            button->EnableWindow(enable ? m_aButtonsEnabled[i] : FALSE);
        }
    };
    host.windowExists = [this] { return m_hWnd != nullptr; };
    host.chooseTask = [this](CScheduleOptions& options) {
        CActionToRun chooser(options, this);
        // Cancel has to become -1 here, as m_nChosen alone would then name task 0.
        return chooser.DoModal() == IDOK ? chooser.m_nChosen : -1;
    };
    host.startImport = [this](const CAutomationImportRequest& request) { return StartImport(request); };
    host.importRunning = [this] { return ImportRunning(); };
    // Ends only an import started for an automation run. The true marks a cancel, where
    // ImportRunning passes false for the normal end.
    host.cancelImport = [this](const CAutomationImportRequest&) {
        if (m_pImport && m_pImport->m_bAutomationRun) m_pImport->FinishAutomatedImport(true);
    };
    host.ordersToProcess = [this] { return m_pImport ? m_pImport->m_strRunOrders : CString(); };
    // Destroys the import object and the order list in it, so ordersToProcess must be read before
    // this and gives an empty string after it.
    host.clearOrdersToProcess = [this] { m_pImport.reset(); };
    host.waitForProcess = [this](HANDLE process, int seconds) { return WaitForProcess(m_hWnd, process, seconds); };
    return host;
}

// Reports an exception and turns it into false, so the runner learns of a failed start from the
// result. True means only that the import was started; ImportRunning tells when the download is
// over.
bool CAutomationDlg::StartImport(const CAutomationImportRequest& request) {
    try {
        g_nErrorCode = -5202;
        m_pImport =
            std::make_unique<CImportOrders>(false, m_hWnd, request.site, true, request.centralisedIds, "", false);
        m_pImport->SetAutomationRun(request.site, request.importType, request.orderProcessing);
        // Seller Central downloads run on; timer 2 asks after them.
        m_pImport->StartAutomatedImport();
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// More than a query: once no download runs, it also finishes the automated import. The runner
// therefore has to go on asking until it gets false, or the import stays unfinished.
bool CAutomationDlg::ImportRunning() {
    if (IsAmazonDownloadRunning()) return true;
    if (m_pImport && m_pImport->m_bAutomationRun) m_pImport->FinishAutomatedImport(false);
    return false;
}

void CAutomationDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_AU_STATUS_LIST, m_statusList);
    DDX_Text(dx, IDC_AU_STATUS_TEXT, m_strStatus);
    DDX_Check(dx, IDC_AU_HIDE_TASK_BAR, m_nHideFromTaskBar);
    DDX_Check(dx, IDC_AU_VERBOSE, m_nVerbose);
}

// Connects the window with the log, the tray and the runner. An exception is reported and the
// window stays open with whatever was set up by then.
BOOL CAutomationDlg::OnInitDialog() {
    try {
        g_nErrorCode = -5203;
        CDialogBase::OnInitDialog();
        if (CMenu* system = GetWindowSystemMenu(this, FALSE)) {
            system->AppendMenu(MF_SEPARATOR);
            system->AppendMenu(MF_STRING, IDM_AUTOMATION_ASSISTANT_MESSAGES, "&Manage assistant messages...");
            system->AppendMenu(MF_SEPARATOR);
            system->AppendMenu(MF_STRING | (m_bStoreTasksToFile ? MF_CHECKED : 0), IDM_AUTOMATION_LOG_TASKS,
                               "&Log Tasks");
            system->AppendMenu(MF_SEPARATOR);
        }
        SetWindowText(TVLO_AUTOMATION_TITLE);
        // This handle and the log's list box both point at this window, so OnDestroy takes them
        // back.
        g_hMainWindow = m_hWnd;
        SetWindowIcon(this, m_hIcon, TRUE);
        SetWindowIcon(this, m_hIcon, FALSE);
        theLog.SetListBox(m_statusList.GetSafeHwnd());
        theLog.SetQuiet(true);
        // Hiding the button does not stop the Esc key, which still sends IDCANCEL; OnCancel deals
        // with that.
        GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
        InitLayout(kLayout, sizeof(kLayout) / sizeof(kLayout[0]));
        SetTrayIcon(TrayAdd, TrayWaiting, "Initialising");
        m_pRunner->ShowRunState(RunStateWaiting);
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Run", "Run", 1);
        // Off the task bar only with a tray to find the window by.
        if (m_bHideFromTaskBar) SetSkipTaskBarHint(this);
        // The request timer ticks every ten seconds for as long as the window lives, with or
        // without the scheduler; SaveSettings stops it.
        SetTimer(TIMER_REQUESTS, 10000);
        theLog.SetMaxLines(10000);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Adding and modifying take the same path; only deletion differs. State and tip are remembered
// even when there is no window to show them.
void CAutomationDlg::SetTrayIcon(TrayOperation operation, int state, const CString& tip) {
    try {
        g_nErrorCode = -5204;
        if (operation == TrayDelete) {
            RemoveTrayIcon(this, IDI_AUTOMATION_TRAY);
            // A state of -1 means that there is no icon, which lets SaveSettings skip a second
            // removal.
            m_nTrayState = -1;
            m_strTrayTip.Empty();
            return;
        }
        // An unknown state falls back to the waiting icon instead of reading outside kTrayIcons;
        // with its four icons, 4 and -1 are both out of range.
        if (state < 0 || state >= static_cast<int>(std::size(kTrayIcons))) state = TrayWaiting;
        m_nTrayState = state;
        m_strTrayTip = Utf8Left(std::string_view(tip.GetString(), tip.GetLength()), 63).c_str();
        if (m_hWnd) AddTrayIcon(this, IDI_AUTOMATION_TRAY, WM_AUTOMATION_TRAY, kTrayIcons[state], m_strTrayTip);
    } catch (...) {
        ReportCurrentException();
    }
}

// The tray passes the mouse message in lParam. A left or right press brings the window to the
// front, and a right press opens the menu as well; other messages, such as mouse moves, are
// ignored.
LRESULT CAutomationDlg::OnTrayNotify(WPARAM, LPARAM lParam) {
    try {
        g_nErrorCode = -5205;
        if (lParam != WM_LBUTTONDOWN && lParam != WM_LBUTTONDBLCLK && lParam != kRightButtonDown) return 1;
        if (IsIconic() || !IsWindowVisible()) ShowWindow(SW_RESTORE);
        else SetForegroundWindow();
        if (lParam != kRightButtonDown) return 1;
        CMenu menu;
        if (!menu.LoadMenu(IDR_AUTOMATION_MENU)) return 1;
        CMenu* popup = menu.GetSubMenu(0);
        if (!popup) return 1;
        // The menu is loaded afresh each time, so its caption has to be set to the scheduler's
        // present state before it is shown.
        SetMenuText(*popup, ID_AUTOMATION_SCHEDULER,
                    m_pOptions->IsSchedulerOn() ? "&Pause Scheduler" : "&Start Scheduler");
        // A modal dialog of the program disables the window.
        const bool enabled = IsWindowEnabled() != FALSE;
        const bool idle = m_pRunner->GetRunState() == RunStateWaiting;
        const UINT commands = idle && enabled ? MF_ENABLED : MF_GRAYED;
        for (UINT id : {ID_AUTOMATION_RUN_DEFAULT, ID_AUTOMATION_SCHEDULER, ID_AUTOMATION_OPTIONS})
            popup->EnableMenuItem(id, MF_BYCOMMAND | commands);
        // Unlike the three commands above, this item stays usable during a run and is greyed only
        // while a modal dialog is open.
        popup->EnableMenuItem(IDOK, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
        POINT at = {0, 0};
        GetCursorPos(&at);
        // Windows closes a tray menu on a click elsewhere only if its owner is the foreground
        // window.
        SetForegroundWindow();
        // With TPM_RETURNCMD the choice comes back as the result instead of as a message, and 0
        // means that the menu was dismissed.
        const UINT chosen = static_cast<UINT>(popup->TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
        if (chosen) SendMessage(WM_COMMAND, MAKELONG(chosen, 0), 0);
    } catch (...) {
        ReportCurrentException();
    }
    return 1;
}

void CAutomationDlg::OnSysCommand(UINT id, LPARAM lParam) {
    try {
        g_nErrorCode = -5206;
        // Windows uses the low four bits of a system command itself, so they are masked off. Own
        // command values must therefore have those bits clear, or they would never match.
        if ((id & 0xFFF0) == IDM_AUTOMATION_ASSISTANT_MESSAGES) {
            ShowAssistantMessagesDialog();
            return;
        }
        if ((id & 0xFFF0) == IDM_AUTOMATION_LOG_TASKS) {
            // The new setting takes effect at once for the check mark and the task list, but
            // reaches the registry only in SaveSettings.
            m_bStoreTasksToFile = !m_bStoreTasksToFile;
            if (CMenu* system = GetWindowSystemMenu(this, FALSE))
                system->CheckMenuItem(IDM_AUTOMATION_LOG_TASKS,
                                      MF_BYCOMMAND | (m_bStoreTasksToFile ? MF_CHECKED : MF_UNCHECKED));
            m_pOptions->WriteTaskList(m_bStoreTasksToFile);
        }
        DefWindowProc(WM_SYSCOMMAND, id, lParam);
    } catch (...) {
        ReportCurrentException();
    }
}

// Every timer of the window goes to the runner, which tells them apart by number. As in the other
// handlers, exceptions are caught here because they must not pass out through the window
// procedure.
void CAutomationDlg::OnTimer(UINT_PTR id) {
    try {
        g_nErrorCode = -5207;
        m_pRunner->OnTimer(static_cast<UINT>(id));
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationDlg::OnSize(UINT type, int cx, int cy) {
    try {
        g_nErrorCode = -5208;
        CDialogBase::OnSize(type, cx, cy);
        // Minimised, the window goes out of view; the tray icon brings it back.
        if (type == SIZE_MINIMIZED && m_bLayoutReady && HasTrayIcon(this, IDI_AUTOMATION_TRAY)) ShowWindow(SW_HIDE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationDlg::OnRunNow() {
    try {
        g_nErrorCode = -5209;
        m_pRunner->OnRunNow();
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationDlg::OnRunDefaultNow() {
    try {
        g_nErrorCode = -5210;
        m_pRunner->OnRunDefaultNow();
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationDlg::OnStartScheduler() {
    try {
        g_nErrorCode = -5211;
        m_pRunner->OnStartScheduler();
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationDlg::OnStartMainProgram() {
    try {
        g_nErrorCode = -5212;
        m_pRunner->OnStartMainProgram();
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationDlg::OnStartOrderProcessor() {
    try {
        g_nErrorCode = -5213;
        m_pRunner->OnStartOrderProcessor();
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationDlg::OnOptions() {
    try {
        g_nErrorCode = -5214;
        // Options may change only between runs, as the runner works on the same options object.
        if (m_pRunner->GetRunState() != RunStateWaiting) return;
        // The options sheet is modal but still lets timer messages through, so a run could
        // otherwise start in the middle of the editing.
        KillTimer(TIMER_UPLOAD_DOWNLOAD);
        m_strStatus = "Setting Options .... ";
        SetDlgItemText(IDC_AU_STATUS_TEXT, m_strStatus);
        RunScheduleOptionsSheet(*m_pOptions, this);
        // The old plan refers to tasks by index and holds times from the old settings, so it is
        // dropped even if the sheet was cancelled.
        m_pOptions->ResetPlan();
        m_pRunner->ShowRunState(RunStateWaiting);
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationDlg::OnHideFromTaskBar() {
    try {
        g_nErrorCode = -5215;
        // Brings the check box into m_nHideFromTaskBar. The window itself does not change;
        // SaveSettings stores the value and the next start uses it.
        UpdateData(TRUE);
        ShowAssistantMessage(m_nHideFromTaskBar
                                 ? "To hide Automation from the Windows task bar you will have to close it down and "
                                   "restart it.\nTo display Automation click on the icon at the bottom right of the "
                                   "task bar."
                                 : "To show Automation in the Windows task bar you will have to close it down and "
                                   "restart it");
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationDlg::OnVerbose() {
    try {
        g_nErrorCode = -5216;
        UpdateData(TRUE);
        // Written at once, not only at closing, so whoever reads the setting during this session
        // finds the new value.
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Verbose Logging", m_nVerbose ? 1 : 0);
    } catch (...) {
        ReportCurrentException();
    }
}

// Each line ends with CR LF, the last one too; an empty list gives an empty string.
CString CAutomationDlg::GetStatusListText() const {
    CString text;
    for (int i = 0; i < m_statusList.GetCount(); ++i) {
        CString line;
        m_statusList.GetText(i, line);
        text += line + "\r\n";
    }
    return text;
}

void CAutomationDlg::OnCopyToClipboard() {
    try {
        g_nErrorCode = -5217;
        CopyTextToClipboard(GetStatusListText());
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationDlg::OnStatusDblClk() {
    try {
        g_nErrorCode = -5218;
        const int row = m_statusList.GetCurSel();
        // No row is selected, for instance after a double click in an empty list.
        if (row < 0) return;
        CString line;
        m_statusList.GetText(row, line);
        AfxMessageBox(line, MB_OK);
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationDlg::OnClose() {
    try {
        g_nErrorCode = -5219;
        bool yes = true;
        // The answer comes back in yes, which starts as true, so closing goes on unless the answer
        // sets it to false.
        ShowAssistantMessage("Do you want to close down Automation ?", &yes);
        if (!yes) return;
        // Done before EndDialog, while the window handle that the tray icon and the timers belong
        // to is still valid.
        SaveSettings();
        EndDialog(IDCANCEL);
    } catch (...) {
        ReportCurrentException();
    }
}

// Keeps Esc from ending the program. OnClose is the way out, and it calls EndDialog directly;
// m_bMayClose is set only by SaveSettings.
void CAutomationDlg::OnCancel() {
    if (m_bMayClose) CDialogBase::OnCancel();
}

// Runs twice in a normal close, from OnClose and again from OnDestroy, which also covers a window
// destroyed without OnClose. Each step must therefore bear repeating, the runner's Close included.
void CAutomationDlg::SaveSettings() {
    try {
        g_nErrorCode = -5220;
        if (m_nTrayState >= 0) SetTrayIcon(TrayDelete, m_nTrayState, "");
        // Relies on the timer numbers being consecutive; a new timer outside this range would not
        // be stopped here.
        for (UINT id = TIMER_UPLOAD_ENDDIALOG; id <= TIMER_REQUESTS; ++id)
            if (m_hWnd) KillTimer(id);
        m_bMayClose = true;
        CRegistryKey reg;
        // Despite its name, a non-zero value means that the window is to be kept off the task bar,
        // as InitInstance reads it.
        reg.WriteInt(REG_PRODUCT_TVLO, "", "PutInTaskBar", m_nHideFromTaskBar);
        reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Verbose Logging", m_nVerbose ? 1 : 0);
        reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "StoreTasksToFile", m_bStoreTasksToFile ? 1 : 0);
        m_pRunner->Close();
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutomationDlg::OnDestroy() {
    SaveSettings();
    // The list box is about to go, so the log must stop writing to it.
    theLog.SetListBox(nullptr);
    // Cleared only if it still names this window, so a handle set by another window is kept.
    if (g_hMainWindow == m_hWnd) g_hMainWindow = nullptr;
}
