// The order processor's main window.
#include "orderprocessor/ui/OrderProcessorDlg.h"

#include "core/AppBase.h"
#include "core/AssistantMessage.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/SoundPlayer.h"
#include "database/SqlDialect.h"
#include "orderprocessor/OrdersSet.h"
#include "orderprocessor/RuleDatabase.h"
#include "orderprocessor/RuleRun.h"
#include "orderprocessor/TrackingCheck.h"
#include "orderprocessor/ui/DeliveryRuleListDlg.h"
#include "orderprocessor/ui/OrderProcessorResources.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TrayIcon.h"

namespace {

// Runs the delivery rules on request, on a timer, or once in batch. DoDataExchange moves the
// controls into m_settings and the from and to moments; Run passes the dates on through
// m_switches, captures the log around RunRules and keeps that text for copying and for the sound
// check. In batch, OnInitDialog does the whole job and ends the dialog itself. A window is closed
// through OnClose, which sets m_bClosing and saves the settings before OnCancel asks the user.
constexpr UINT_PTR kSchedulerTimer = 1;
constexpr LPARAM kRightButtonDown = 0x0204;  // WM_RBUTTONDOWN, as the tray callback reports it

void Plain(const char* line) { theLog.AppendLogLine(line, true, false); }

// Anchors of the controls (InitLayout flags).
const UINT kLayout[][2] = {
    {IDC_OP_SCHEDULER, 0}, {IDC_OP_RUN_NOW, 0},       {IDC_OP_OPTIONS, 9},    {IDC_OP_OPTIONS_GROUP, 128},
    {IDC_OP_INTERVAL, 0},  {IDC_OP_SOUND_GROUP, 128}, {IDC_OP_PLAY_SOUND, 5}, {IDC_OP_BROWSE_SOUND, 5},
    {IDC_OP_FROM_DATE, 0}, {IDC_OP_FROM_TIME, 0},     {IDC_OP_TO_DATE, 0},    {IDC_OP_TO_TIME, 0},
    {IDC_OP_RESULTS, 384}, {IDC_OP_COPY_RESULTS, 10}, {IDCANCEL, 0},
};

// The picker's date with the time picker's time of day.
bool TakeMoment(CDateTimeCtrl& date, CDateTimeCtrl& time, COleDateTime& moment) {
    // Returns false when the date picker holds no date and leaves moment as it was, so a caller
    // has to look at the result before using the moment.
    COleDateTime day, clock;
    if (date.GetTime(day) != GDT_VALID) return false;
    // A missing time counts as midnight: 3 May 2024 without a time gives 2024-05-03 00:00:00. Day
    // 1899-12-30 is the zero date of COleDateTime, and only the clock part of this value is used.
    if (time.GetTime(clock) != GDT_VALID) clock = COleDateTime(1899, 12, 30, 0, 0, 0);
    moment = COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), clock.GetHour(), clock.GetMinute(),
                          clock.GetSecond());
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(COrderProcessorDlg, CDialogBase)
ON_BN_CLICKED(IDC_OP_SCHEDULER, OnStartScheduler)
ON_BN_CLICKED(IDC_OP_RUN_NOW, OnRunNow)
ON_BN_CLICKED(IDC_OP_OPTIONS, OnOptions)
ON_BN_CLICKED(IDC_OP_COPY_RESULTS, OnCopyResults)
ON_BN_CLICKED(IDC_OP_PLAY_SOUND, OnPlaySound)
ON_BN_CLICKED(IDC_OP_BROWSE_SOUND, OnBrowseSound)
ON_COMMAND(IDM_MANAGE_ASSISTANT_MESSAGES, OnManageAssistantMessages)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_OP_FROM_DATE, OnDateChanged)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_OP_TO_DATE, OnDateChanged)
ON_MESSAGE(WM_ORDER_PROCESSOR_TRAY, OnTrayNotify)
ON_WM_TIMER()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

COrderProcessorDlg::COrderProcessorDlg(OrderProcessorSwitches& switches, CWnd* parent, const CString& ruleFile)
    : CDialogBase(IDD_ORDER_PROCESSOR, parent), m_switches(switches) {
    RegisterOrderProcessorResources();
    // The two loads have separate try blocks, so when the settings can't be loaded the rule file
    // is still read, and the window opens in either case.
    try {
        g_nErrorCode = -2151;
        m_settings = LoadDeliverySettings();
    } catch (...) {
        ReportCurrentException();
    }
    try {
        g_nErrorCode = -2175;
        m_lists = ReadRuleFile(ruleFile);
    } catch (...) {
        ReportCurrentException();
    }
    // The check box exchange works on an int, so the flag is mirrored in m_nPlaySound. It has to
    // be set before the window is created, or the box would start unticked and the next save would
    // switch the sound off.
    m_nPlaySound = m_settings.PlaySound ? 1 : 0;
    m_hIcon = LoadIcon(IDR_ORDER_PROCESSOR_ICON);
}

COrderProcessorDlg::~COrderProcessorDlg() { DestroyIcon(m_hIcon); }

void COrderProcessorDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_OP_RESULTS, m_results);
    DDX_Control(dx, IDC_OP_FROM_DATE, m_fromDate);
    DDX_Control(dx, IDC_OP_FROM_TIME, m_fromTime);
    DDX_Control(dx, IDC_OP_TO_DATE, m_toDate);
    DDX_Control(dx, IDC_OP_TO_TIME, m_toTime);
    DDX_Text(dx, IDC_OP_INTERVAL, m_settings.UpdateInterval);
    DDV_MinMaxInt(dx, m_settings.UpdateInterval, 1, 3600);
    DDX_Check(dx, IDC_OP_PLAY_SOUND, m_nPlaySound);
    // The pickers are read only when data comes from the window. In the other direction they are
    // left alone, so refreshing the controls doesn't disturb the dates the user chose.
    if (dx->m_bSaveAndValidate) {
        m_settings.PlaySound = m_nPlaySound != 0;
        m_bFromSet = TakeMoment(m_fromDate, m_fromTime, m_fromMoment);
        m_bToSet = TakeMoment(m_toDate, m_toTime, m_toMoment);
    }
}

BOOL COrderProcessorDlg::OnInitDialog() {
    try {
        g_nErrorCode = -2153;
        // The base class comes first because it attaches the control members through
        // DoDataExchange; the list box and the pickers are used just below.
        CDialogBase::OnInitDialog();
        SetWindowIcon(this, m_hIcon, TRUE);
        SetWindowIcon(this, m_hIcon, FALSE);
        theLog.SetMaxLines(5000);
        // In batch InitInstance has already given the log its target, which may be a list box in
        // another program's window, so the window's own list is attached only outside batch.
        if (!m_switches.batch) {
            theLog.SetListBox(m_results.GetSafeHwnd());
            theLog.SetQuiet(true);
        }
        g_hMainWindow = m_hWnd;
        // Both dates start unset, so a run has no from or to moment until the user picks one.
        m_fromDate.SetTimeNone();
        m_toDate.SetTimeNone();
        GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
        InitLayout(kLayout, sizeof(kLayout) / sizeof(kLayout[0]));
        // This reads the sound check box and the date pickers, so it follows both the data
        // exchange and the clearing of the dates.
        UpdateEnabledState();
        ShowSchedulerState();
        ShowSoundState();
        AddTrayIcon(true);
        CRegistryKey reg;
        // The site last used is kept under a different value name for each database mode; with
        // neither stored, Website1 is taken.
        m_strCurrentSite =
            reg.ReadString(REG_PRODUCT_TVLO, "", IsMySqlMode() ? "Last Remote Site" : "Last Site", "Website1");
        CString caption;
        caption.Format(TVLO_ORDER_PROCESSOR_TITLE " (%s)", m_strCurrentSite.GetString());
        SetWindowText(caption);
        // Batch work happens here, before the dialog is shown, and EndDialog then makes DoModal
        // return without waiting for the user.
        if (m_switches.batch) {
            if (m_switches.editRules) {
                // An empty file name opens the rule list for editing; a given one is imported
                // without showing the list. In both cases the settings are saved afterwards.
                OpenOptions(m_switches.optionsFile);
                SaveSettings();
            } else {
                Run();
            }
            theLog.AppendLogLine("Exiting", false, false);
            AddTrayIcon(false);
            EndDialog(0);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void COrderProcessorDlg::AddTrayIcon(bool add) {
    try {
        g_nErrorCode = -2168;
        // The global function of the same name is meant; without the leading colons the call would
        // find this method instead.
        if (add)
            ::AddTrayIcon(this, IDI_ORDER_PROCESSOR_TRAY, WM_ORDER_PROCESSOR_TRAY, IDR_ORDER_PROCESSOR_ICON,
                          TVLO_ORDER_PROCESSOR_TITLE);
        else RemoveTrayIcon(this, IDI_ORDER_PROCESSOR_TRAY);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::SetSchedulerButton() {
    SetDlgItemText(IDC_OP_SCHEDULER, m_settings.SchedulerOn ? "&Pause scheduler" : "&Start scheduler");
}

void COrderProcessorDlg::UpdateEnabledState() {
    try {
        g_nErrorCode = -2163;
        // While the scheduler is on, the interval, the options and the sound choice are locked, so
        // they can't be changed from these controls between two timed runs.
        const bool idle = !m_settings.SchedulerOn;
        SetSchedulerButton();
        GetDlgItem(IDC_OP_INTERVAL)->EnableWindow(idle);
        GetDlgItem(IDC_OP_OPTIONS)->EnableWindow(idle);
        GetDlgItem(IDC_OP_PLAY_SOUND)->EnableWindow(idle);
        // Browsing needs both an idle scheduler and a ticked sound box, which is why OnPlaySound
        // calls this method after each change of the tick.
        GetDlgItem(IDC_OP_BROWSE_SOUND)->EnableWindow(idle && IsDlgButtonChecked(IDC_OP_PLAY_SOUND));
        COleDateTime day;
        // Only the validity of the date matters here; the value read into day is not used. A time
        // can be entered once its date is set.
        m_fromTime.EnableWindow(m_fromDate.GetTime(day) == GDT_VALID);
        m_toTime.EnableWindow(m_toDate.GetTime(day) == GDT_VALID);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::ShowSchedulerState() {
    try {
        g_nErrorCode = -2155;
        if (m_settings.SchedulerOn) {
            // The interval is in minutes and the timer wants milliseconds: 15 gives 900000, and
            // the upper limit of 3600 gives 216000000, which still fits a UINT. The first run
            // comes after one full interval, as starting the timer doesn't run the rules.
            SetTimer(kSchedulerTimer, static_cast<UINT>(m_settings.UpdateInterval) * 60000u);
            CString line;
            line.Format("> Options will be checked every %ld minutes", static_cast<long>(m_settings.UpdateInterval));
            Plain(line);
        } else {
            Plain("> Options will not be checked automatically");
            // Also reached at start-up with the scheduler off, when there is no timer yet;
            // KillTimer then just reports failure.
            KillTimer(kSchedulerTimer);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::ShowSoundState() {
    try {
        g_nErrorCode = -2165;
        if (!m_settings.PlaySound) {
            Plain("> A sound will not be played when an rule is run");
        } else if (m_settings.Sound.IsEmpty()) {
            Plain("> You should select a wav file to play when a rule is run");
        } else {
            CString line;
            line.Format("> A sound will be played when a rule is run (%s)", m_settings.Sound.GetString());
            Plain(line);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::OnStartScheduler() {
    try {
        g_nErrorCode = -2154;
        // The interval typed by the user must be in m_settings before the timer is set from it. If
        // it is out of range, the scheduler keeps its present state.
        if (!UpdateData(TRUE)) return;
        m_settings.SchedulerOn = !m_settings.SchedulerOn;
        ShowSchedulerState();
        UpdateEnabledState();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::OnTimer(UINT_PTR id) {
    try {
        g_nErrorCode = -2156;
        if (id == kSchedulerTimer) Run();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::OnRunNow() {
    try {
        g_nErrorCode = -2159;
        if (!UpdateData(TRUE)) return;
        Run();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::Run() {
    try {
        g_nErrorCode = -2160;
        // In batch the dates from the command line stay in m_switches; in a window they are
        // replaced on each run by what the pickers show.
        if (!m_switches.batch) {
            // The timer comes here without reading the controls first, so they are read again even
            // though OnRunNow has just done so. If this fails, nothing is run.
            if (!UpdateData(TRUE)) return;
            if (m_bFromSet && m_bToSet && m_fromMoment > m_toMoment) {
                theLog.ShowAndLog("Your 'to' date is after your 'from' date, please change your dates", "Error",
                                  MB_OK | MB_ICONERROR);
                return;
            }
            // The text goes down to the minute: 3 May 2024, 14:05:40 becomes 2024/05/03 14:05. A
            // date that isn't set becomes an empty string, which also clears the one left by the
            // previous run.
            m_switches.fromDate = m_bFromSet ? m_fromMoment.Format("%Y/%m/%d %H:%M") : CString();
            m_switches.toDate = m_bToSet ? m_toMoment.Format("%Y/%m/%d %H:%M") : CString();
        }
        Plain("Starting run...");
        theLog.Indent(1);
        theLog.SetMaxLines(30000);
        // Capturing starts after the line above has been logged and the lines are collected before
        // "Run Complete!", so the results text holds what the rules themselves wrote.
        theLog.BeginCapture(true);
        SetSqlServerMode(IsMySqlMode());
        RunRules();
        // RunRules reports its own exceptions and returns normally, so the text is rebuilt even
        // after a failed run. Without captured lines it stays empty rather than keeping the last
        // run's text.
        m_strResults.Empty();
        if (CStringArray* lines = theLog.GetCapturedLines())
            for (int i = 0; i < lines->GetSize(); ++i) m_strResults += lines->GetAt(i) + "\r\n";
        Plain("Run Complete!");
        // The sound depends on m_strResults, so this must come after the text has been rebuilt.
        PlayRunSound();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::RunRules() {
    // Declared outside the try block so that the connection is still open while an exception is
    // being reported; it is released when the method returns.
    std::unique_ptr<CDatabaseConnection> db;
    try {
        g_nErrorCode = -2166;
        // The site shown in the caption is used only when the command line names neither a site
        // nor a data source.
        if (m_switches.site.IsEmpty() && m_switches.dsnBaseName.IsEmpty()) SetCurrentSiteName(m_strCurrentSite);
        db = OpenRuleDatabase(m_switches.site, m_switches.dsnBaseName);
        if (!m_switches.site.IsEmpty()) m_strCurrentSite = m_switches.site;
        // Without a database each rule still gets its heading and an error line, so the log shows
        // which rules were not run.
        if (!db || !db->IsOpen()) {
            for (const DeliveryRuleRecord& rule : m_settings.rules) {
                CString line;
                line.Format("Checking orders for %s", rule.Name.GetString());
                theLog.AppendLogLine(line, false, false);
                theLog.AppendLogLine("     Error can't open orders database", false, false);
            }
            return;
        }
        RuleRunOptions options;
        options.site = m_strCurrentSite;
        options.fromDate = m_switches.fromDate;
        options.toDate = m_switches.toDate;
        options.orderList = m_switches.orderList;
        options.runDeliveryRules = m_switches.runDeliveryRules;
        options.runOtherRules = m_switches.runOtherRules;
        options.pauseAfterCustomRows =
            static_cast<DWORD>(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TarvelloDelivery", "CustomRowsPause", 1000));
        TrackingCheckSettings tracking = LoadTrackingCheckSettings(m_settings.Website, m_settings.Website2);
        CDatabaseConnection* connection = db.get();
        // The callback holds a reference to the local tracking settings and a bare pointer to the
        // connection that db owns. It is valid only while this method runs and must not be stored
        // by the code it is passed to.
        options.deliveryCheck = [&tracking, connection](const DeliveryRuleRecord& rule, COrdersSet& order, bool& stop) {
            return CheckOrderDelivery(*connection, tracking, rule, order.m_nOrderSeq, order.m_sOrderID, stop);
        };
        RunDeliveryRules(*db, m_settings.rules, m_lists, options);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::PlayRunSound() {
    if (m_switches.batch || !m_settings.PlaySound || m_settings.Sound.IsEmpty()) return;
    // Success is recognised by the wording in the captured log. If the text written by the rule
    // run changes, this search has to change with it, or the sound will no longer be played.
    if (m_strResults.Find("Processed successfully: ") < 0) return;
    PlaySoundFile(m_settings.Sound);
}

void COrderProcessorDlg::SaveSettings() {
    try {
        g_nErrorCode = -2158;
        // The controls can be read only while the window exists; without one, m_settings is saved
        // as it stands.
        if (m_hWnd) UpdateData(TRUE);
        SaveDeliverySettings(m_settings);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::OpenOptions(const CString& file) {
    try {
        g_nErrorCode = -2171;
        // The dialog edits copies, so Cancel or a failed import leaves the settings untouched. It
        // refers to m_lists directly, which therefore has to outlive it.
        CDeliveryRuleList list(m_lists, m_settings.rules, m_settings.Website, m_settings.Website2, nullptr);
        bool take = false;
        if (file.IsEmpty()) take = list.DoModal() == IDOK;
        else take = list.ImportOptionsFile(file, true);
        if (!take) return;
        // The rules and both addresses are taken over together, in memory only; they are stored
        // when SaveSettings runs.
        m_settings.rules = list.m_rules;
        m_settings.Website = list.m_strWebsite;
        m_settings.Website2 = list.m_strWebsite2;
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::OnOptions() {
    if (!UpdateData(TRUE)) return;
    OpenOptions(CString());
}

void COrderProcessorDlg::OnCopyResults() {
    try {
        g_nErrorCode = -2177;
        // Copies the last run's text and not the visible list, which may also show scheduler and
        // sound messages. Before the first run the text is empty.
        CopyTextToClipboard(m_strResults);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::OnPlaySound() {
    try {
        g_nErrorCode = -2164;
        if (!UpdateData(TRUE)) return;
        // Ticking the box with no file chosen goes straight to the file dialog. OnBrowseSound logs
        // the sound state itself, hence the else; if the user cancels, the log asks for a wav
        // file.
        if (m_settings.PlaySound && m_settings.Sound.IsEmpty()) OnBrowseSound();
        else ShowSoundState();
        UpdateEnabledState();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::OnBrowseSound() {
    try {
        g_nErrorCode = -2162;
        if (!UpdateData(TRUE) || !m_settings.PlaySound) return;
        CFileDialog dialog(TRUE, "*.wav", m_settings.Sound, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                           "Wav Files (*.wav)|*.wav|All Files (*.*)|*.*|", this);
        if (dialog.DoModal() == IDOK) m_settings.Sound = dialog.GetPathName();
        ShowSoundState();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::OnDateChanged(NMHDR*, LRESULT* result) {
    g_nErrorCode = -2179;
    // Picking or clearing a date has to enable or disable the time picker beside it.
    UpdateEnabledState();
    *result = 0;
}

void COrderProcessorDlg::OnOK() {
    try {
        g_nErrorCode = -2157;
        if (!UpdateData(TRUE)) return;
        // Saving reads the controls again, so it has to come before the dialog is ended.
        SaveSettings();
        AddTrayIcon(false);
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::OnCancel() {
    try {
        g_nErrorCode = -2161;
        // Esc also arrives here. Only OnClose and OnDestroy set the flag, so Esc alone does not
        // close the window.
        if (!m_bClosing) return;
        // Cleared before the question, so that after a No the next Esc is ignored again.
        m_bClosing = false;
        bool yes = false;
        // Silenced, the question counts as answered Yes.
        const bool silenced = ShowAssistantMessage(
            "Do you want to close down the Advanced Order Processor for Tarvello Order Processing ?", &yes);
        if (yes || silenced) {
            AddTrayIcon(false);
            EndDialog(IDCANCEL);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

// The settings are saved before the question is asked, so they are kept even if the user then
// decides to stay.
void COrderProcessorDlg::OnClose() {
    m_bClosing = true;
    SaveSettings();
    OnCancel();
}

// The window is hidden only if its tray icon exists, because a click on that icon is what brings
// it back; otherwise it is minimised in the usual way.
void COrderProcessorDlg::OnSize(UINT type, int cx, int cy) {
    try {
        g_nErrorCode = -2167;
        CDialogBase::OnSize(type, cx, cy);
        // A minimised window keeps its place for the restore; it is hidden rather than moved off the screen.
        if (type == SIZE_MINIMIZED && m_bLayoutReady && HasTrayIcon(this, IDI_ORDER_PROCESSOR_TRAY))
            ShowWindow(SW_HIDE);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderProcessorDlg::OnDestroy() {
    m_bClosing = true;
    KillTimer(kSchedulerTimer);
    // OnOK and OnCancel remove the icon themselves; this covers a window that is destroyed without
    // passing through them.
    RemoveTrayIcon(this, IDI_ORDER_PROCESSOR_TRAY);
    // The global handle is cleared only if it still refers to this window, so that another
    // window's handle is not wiped.
    if (g_hMainWindow == m_hWnd) g_hMainWindow = nullptr;
}

void COrderProcessorDlg::OnContextMenu(CWnd*, POINT point) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, IDM_MANAGE_ASSISTANT_MESSAGES, "&Manage assistant messages...");
    // With TPM_RETURNCMD the choice comes back as the result, so the handler is called directly
    // below. Closing the menu without a choice gives 0 and nothing happens.
    UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, point.x, point.y, this));
    if (chosen == IDM_MANAGE_ASSISTANT_MESSAGES) OnManageAssistantMessages();
}

void COrderProcessorDlg::OnManageAssistantMessages() { ShowAssistantMessagesDialog(); }

LRESULT COrderProcessorDlg::OnTrayNotify(WPARAM, LPARAM lParam) {
    try {
        g_nErrorCode = -2169;
        if (lParam == WM_LBUTTONDOWN || lParam == WM_LBUTTONDBLCLK || lParam == kRightButtonDown) {
            // Covers both a minimised window and one hidden by OnSize. On a double click the first
            // message restores the window and the second only brings it to the front.
            if (IsIconic() || !IsWindowVisible()) ShowWindow(SW_RESTORE);
            else SetForegroundWindow();
        }
    } catch (...) {
        ReportCurrentException();
    }
    return 1;
}
