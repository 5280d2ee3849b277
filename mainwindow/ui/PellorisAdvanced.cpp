// The main window's order processor runs: "&Advanced" (1011) over the ticked
// orders with its lines in the window's log list box, watched by the timer;
// "..." (1811), the order processor's own run over its rules; the banner that
// says the run goes on and offers its results.
#include "core/AssistantMessage.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/MutexLock.h"
#include "core/RegistryKey.h"
#include "core/ui/ResultsDlg.h"
#include "database/DatabaseConnection.h"
#include "database/ui/NotifyStatic.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowServer.h"
#include "resources/tvlo/MainWindowResource.h"

namespace {
// The order processor's window: its title begins so (the mark asks for the beginning only).
const char* const kOrderProcessorTitle = "Advanced Order Processor for Tarvello Order Processing\xC2\xAC";
const char* const kNotStarted = "Unable to run Advanced Order Processor, please check that it is installed correctly";
}  // namespace

void CPellorisDlg::InstallAdvancedCommands() {
    m_commands.Install(IDC_ADVANCED, [this] { OnAdvanced(); });
    m_commands.Install(IDC_ADVANCED_SETUP, [this] { OnCtl1811(); });
    m_commands.Install(IDC_BANNER_PICTURE, [this] { OnBannerClick(); });
    m_commands.Install(IDC_BANNER_TEXT, [this] { OnBannerClick(); });
    if (!m_bUnseen) {
        m_pBannerPicture = std::make_unique<CNotifyStatic>();
        m_pBannerText = std::make_unique<CNotifyStatic>();
        m_pBannerPicture->SubclassDlgItem(IDC_BANNER_PICTURE, this);
        m_pBannerText->SubclassDlgItem(IDC_BANNER_TEXT, this);
        ShowBanner(false, false, "");
    }
}

void CPellorisDlg::ShowBanner(bool showPicture, bool showText, const char* text) {
    if (CWnd* picture = GetDlgItem(IDC_BANNER_PICTURE)) picture->ShowWindow(showPicture ? SW_SHOW : SW_HIDE);
    if (CWnd* label = GetDlgItem(IDC_BANNER_TEXT)) {
        label->ShowWindow(showText ? SW_SHOW : SW_HIDE);
        label->SetWindowText(text ? text : "");
    }
}

void CPellorisDlg::OnBannerClick() {
    ShowWarnings(true);
    ShowBanner(false, false, "");
}

void CPellorisDlg::OnAdvanced() {
    try {
        g_nErrorCode = -17124;
        if (CheckSelectionLimit()) return;
        if (HWND processor = FindWindowByTitle(nullptr, kOrderProcessorTitle)) {
            BringWindowToTop(processor);
            return;
        }
        if (m_bAdvancedRunning) {
            ShowOrLog("There are currently Advanced Rules running");
            return;
        }
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "Last Site", GetCurrentSiteName());
        CWnd* logList = GetDlgItem(IDC_WINDOW_LOG);
        m_hAdvancedLogWindow = theLog.GetListBox();
        theLog.SetListBox(logList ? logList->GetSafeHwnd() : nullptr);
        m_bAdvancedLogQuiet = theLog.SetQuiet(true);
        m_strAdvancedOrders.Empty();
        GetTickedOrderIds(&m_strAdvancedOrders, false);
        // The program beside this one, never one of the search path; every value one argument.
        CStringArray argv;
        argv.Add(GetSiblingProgramPath("QW_OrderProcessor"));
        CString window;
        window.Format("%lld", WindowHandleToNumber(logList ? logList->GetSafeHwnd() : nullptr));
        for (const CString& a : {CString("-A"), GetDsnBaseName(), CString("-B"), CString("-D"), CString("-N"),
                                 CString("-O"), m_strAdvancedOrders, CString("-W"), window})
            argv.Add(a);
        theLog.BeginCapture(true);
        PROCESS_INFORMATION info{};
        if (PathFileExists(argv[0]) && CreateProcessArgv(argv, 0, nullptr, &info)) {
            m_hAdvancedProcess = info.hProcess;
            m_hAdvancedThread = info.hThread;
            m_bAdvancedRunning = true;
            ShowBanner(false, false, "Advanced Processing is running...");
            return;
        }
        theLog.SetListBox(m_hAdvancedLogWindow);
        theLog.SetQuiet(m_bAdvancedLogQuiet);
        theLog.BeginCapture(false);
        theLog.ShowAndLog(kNotStarted, "Error", MB_OK | MB_ICONERROR);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::PollAdvancedRun() {
    if (!m_bAdvancedRunning || !m_hAdvancedProcess) return;
    DWORD code = STILL_ACTIVE;
    if (GetExitCodeProcess(m_hAdvancedProcess, &code) && code == STILL_ACTIVE) return;
    CloseHandle(m_hAdvancedProcess);
    if (m_hAdvancedThread) CloseHandle(m_hAdvancedThread);
    m_hAdvancedProcess = m_hAdvancedThread = nullptr;
    CStringArray* lines = theLog.GetCapturedLines();
    if (lines && lines->GetSize() > 0) {
        ClearWarnings();
        for (int i = 0; i < lines->GetSize(); ++i) AddWarning((*lines)[i]);
        ShowBanner(true, true, "Click to see Advanced Processing results");
    }
    theLog.BeginCapture(false);
    if (CWnd* logList = GetDlgItem(IDC_WINDOW_LOG)) logList->SendMessage(LB_RESETCONTENT);
    theLog.SetListBox(m_hAdvancedLogWindow);
    theLog.SetQuiet(m_bAdvancedLogQuiet);
    // The run is over: "&Advanced" may run again.
    m_bAdvancedRunning = false;
    RefreshOrderList(true, m_strAdvancedOrders, true);
}

void CPellorisDlg::OnCtl1811() {
    try {
        g_nErrorCode = -17125;
        if (FindWindowByTitle(nullptr, kOrderProcessorTitle)) {
            ShowAssistantMessage("Advanced Order Processor for Tarvello Order Processing is already running");
            return;
        }
        CStringArray argv;
        argv.Add(GetSiblingProgramPath("QW_OrderProcessor"));
        argv.Add("-B");
        argv.Add("-G");
        PROCESS_INFORMATION info{};
        if (!PathFileExists(argv[0]) || !CreateProcessArgv(argv, 0, nullptr, &info)) {
            theLog.ShowAndLog(kNotStarted, "Error", MB_OK | MB_ICONERROR);
            return;
        }
        WaitForProcess(m_hWnd, info.hProcess, 1);
        CloseHandle(info.hProcess);
        if (info.hThread) CloseHandle(info.hThread);
    } catch (...) {
        ReportCurrentException();
    }
}
