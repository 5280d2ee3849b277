// The main window's timer: info bar countdown, Click & Drop refresh, order-change
// watcher and notices, messages from other computers, courier label counts and
// the personal-data clean-up and the freeing of old rows; the info bar text.
#include <cstdlib>
#include <utility>

#include "commands/ui/GdprOptionsPage.h"
#include "core/AppBase.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/IniFile.h"
#include "core/Log.h"
#include "core/MainWindowGlobals.h"
#include "core/MutexLock.h"
#include "core/ProgramState.h"
#include "core/RecordFiles.h"
#include "core/RunOptions.h"
#include "core/RegistryKey.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/ui/MessageWindow.h"
#include "core/ui/ReplyMessageDlg.h"
#include "database/OrderRowData.h"
#include "mainwindow/MainWindowSettings.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"

namespace {
// The rows of earlier fills freed per tick.
constexpr int kRowsFreedPerTick = 150;
// The last "TotalLabelsCreated" seen, so the count is made again only when labels were made.
int g_nLastLabelsCreated = 0;
const bool kLabelsResetRegistered = RegisterProgramStateReset([] { g_nLastLabelsCreated = 0; });
}  // namespace

namespace {
HWND MainWindowHandle() { return g_hMainWindow; }
HWND MainLogList() { return theLog.GetListBox(); }
void ShowMainBanner(bool showPicture, bool showText, const char* text) {
    if (auto* window = dynamic_cast<CPellorisDlg*>(g_pMainWindow)) window->ShowBanner(showPicture, showText, text);
}
CString NextFeedbackComment() { return g_pMainWindow ? g_pMainWindow->NextFeedbackComment() : CString(); }
const RemoteMainWindowFunctions kWebsiteUpdateWindow = {MainWindowHandle, MainLogList, ShowMainBanner,
                                                        NextFeedbackComment};
}  // namespace

void CPellorisDlg::InstallWebsiteUpdateWindow() {
    SetRemoteMainWindowFunctions(&kWebsiteUpdateWindow);
    InstallRemoteProcessHandlers();
}

void CPellorisDlg::PrepareNoticeLabels() {
    for (auto [label, id] :
         {std::pair{&m_lblNewOrders, IDC_NEW_ORDERS_LABEL}, {&m_lblOrdersChanged, IDC_CHANGED_ORDERS_LABEL}}) {
        if (!label->SubclassDlgItem(id, this)) continue;
        label->SetTextColour(RGB(255, 0, 0), false);
    }
    // The hint under the filters: bold on light yellow.
    if (m_lblHeaderHint.SubclassDlgItem(IDC_HEADER_HINT, this)) {
        m_lblHeaderHint.SetBackgroundColour(RGB(255, 255, 151), false);
        m_lblHeaderHint.SetBold(true, false);
    }
}

void CPellorisDlg::OnTimer(UINT_PTR id) {
    if (id != IDT_MAIN_TIMER || !m_bTimerStepsEnabled || m_bTickRunning) return;
    // A dialog shown from a tick lets no further tick run inside it.
    m_bTickRunning = true;
    try {
        RunTimerSteps();
    } catch (...) {
        ReportCurrentException();
    }
    m_bTickRunning = false;
}

void CPellorisDlg::RunTimerSteps() {
    // The countdown is ticked under its lock; the text is cleared after the lock is let go.
    if (TickInfoBarCountdown() == 0) SetDlgItemText(IDC_INFO_BAR, "");
    CheckClickAndDrop();
    // The watcher runs half a notice period before the notice check.
    if (m_nNoticeCountdown == g_nMsgDelayWait / 2) StartOrderChangeWatcher(!m_bAutomationIntegration);
    if (--m_nNoticeCountdown < 1) {
        m_nNoticeCountdown = g_nMsgDelayWait;
        ShowMessagesFromOtherComputers();
        // Shipping confirmations belong to commands not built yet.
        UpdateCourierLabelCount();
    }
    // Queued Amazon shipping feeds: their errors become warnings once every feed has finished.
    if (IsAmazonShippingFeedPending() && PollAmazonShippingFeeds())
        SetDlgItemText(IDC_INFO_BAR, "Click to see Amazon shipment warnings");
    // The order processor's run of "&Advanced" ends here.
    PollAdvancedRun();
    RemoveOldPersonalData();
    FreeOldRowData();
}

void CPellorisDlg::RemoveOldPersonalData() {
    CMessageWindow* wait = nullptr;
    // A batch run has nobody to read the warning; its removal still shows its progress.
    m_gdprCleanup.warn = [this](int days, long count) {
        if (RunOptions.bBatch) return;
        CGDPRManagementDlg(days, count, nullptr).DoModal();
    };
    m_gdprCleanup.progress = [this, &wait](long value, bool start) {
        if (start) {
            wait = ShowMessageWindow(m_hWnd, IDD_MESSAGE_WINDOW_PROGRESS,
                                     "Please wait while the PII is removed from older orders", FALSE,
                                     "Tarvello Order Processing");
            if (wait) SetProgressRange(wait, static_cast<int>(value), IDC_MESSAGE_WINDOW_PROGRESS);
        } else if (value >= 0) {
            if (wait) SetProgressPos(wait, static_cast<int>(value), IDC_MESSAGE_WINDOW_PROGRESS);
        } else if (wait) {
            wait->DestroyWindow();
            delete wait;
            wait = nullptr;
        }
    };
    try {
        m_gdprCleanup.RemoveOldPersonalData(g_nPIIInterval, g_nBusyCount > 0, time(nullptr));
    } catch (...) {
        ReportCurrentException();
    }
    if (wait) {
        wait->DestroyWindow();
        delete wait;
    }
    m_gdprCleanup.progress = nullptr;
}

bool CPellorisDlg::FreeOldRowData() {
    try {
        return FreeOldOrderRowData(kRowsFreedPerTick);
    } catch (...) {
        g_bErrorFlag = 1;
    }
    return false;
}

void CPellorisDlg::UpdateCourierLabelCount() {
    try {
        CIniCache shipments(GetSiteFilePath("QW_Shipments.ini"), false, false);
        int total = 0;
        shipments.GetInt("Main", "TotalLabelsCreated", total, 0);
        if (total == g_nLastLabelsCreated) return;
        g_nLastLabelsCreated = total;
        m_nCourierLabelCount = 0;
        CRegistryKey reg;
        for (int courier = 3; courier <= 21; ++courier) {
            CString section, counted;
            section.Format("\\CourierLabel%d", courier);
            if (!reg.ReadBool(REG_PRODUCT_TVLO, section, "ShowCourierLabels", true)) continue;
            counted.Format("Shipments%d", courier);
            int parcels = 0;
            shipments.GetInt(counted, "ParcelCount", parcels, 0);
            m_nCourierLabelCount += parcels;
        }
        CString text;
        text.Format("Courier Labels : %ld", m_nCourierLabelCount);
        SetDlgItemText(IDC_STATUS_TEXT2, text);
    } catch (...) {
        g_bErrorFlag = 1;
    }
}

void CPellorisDlg::ShowMessagesFromOtherComputers() {
    const CString folder = GetSiteDatabaseLocation(true);
    if (folder.IsEmpty()) return;
    CMessageQueueFile queue("LPMBK", 30, 20);
    queue.SetFolder(folder);
    if (!PathFileExists(queue.GetFilePath())) return;
    // A queue another computer holds is read at the next check, without stalling the window.
    queue.m_nOpenAttempts = 1;
    queue.Update(folder, "", false, false, true);
    queue.m_nOpenAttempts = CRecordFileBase::OPEN_ATTEMPTS;
    const CStringArray messages = queue.m_arrNames;
    const CString me = GetUserAndComputerName(false);
    for (int i = 0; i < messages.GetSize(); ++i) {
        const int bars = messages[i].Find("||");
        if (bars < 0 || messages[i].Left(bars) != me) continue;
        CReplyMessageDlg reply(folder, messages[i], &queue, this);
        reply.DoModal();
    }
}

void CPellorisDlg::CheckClickAndDrop() {
    if (--m_nClickAndDropCountdown >= 1) return;
    CRegistryKey reg;
    const CString wait = reg.ReadString(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropUpdateWait", "30");
    const int uiUpdate = reg.ReadInt(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropUIUpdate", 0);
    if (uiUpdate != 2) {
        m_nClickAndDropCountdown = 60;
        return;
    }
    m_nClickAndDropCountdown = atoi(wait);
    CWnd* changed = GetDlgItem(IDC_CHANGED_ORDERS_LABEL);
    if (changed && changed->IsWindowVisible() && g_nBusyCount == 0) PostShowMessagesCommand();
}

void CPellorisDlg::PostShowMessagesCommand() { PostMessage(WM_COMMAND, MAKELONG(IDC_REFRESH_ORDERS, 0), 0); }

void CPellorisDlg::ShowInfoBarText(const char* text, int ticks) { SetInfoBarText(text, ticks); }

void CPellorisDlg::PostOrderChangeNotice() {
    ::PostOrderChangeNotice(GetSiteDatabaseLocation(true), GetCurrentSiteName());
}

void CPellorisDlg::StartOrderChangeWatcher(bool acknowledge) {
    try {
        g_nErrorCode = -17102;
        COrderChangeWatch watch;
        watch.folder = GetSiteDatabaseLocation(true);
        watch.siteName = GetCurrentSiteName();
        watch.acknowledge = acknowledge;
        if (watch.folder.IsEmpty() || !m_hWnd) return;
        // The pass touches nothing of the window: its findings wait here for the UI thread.
        const HWND window = m_hWnd;
        StartOrderChangeWatcherThread(watch, [this, window](const COrderChangeFindings& findings) {
            {
                std::lock_guard<std::mutex> lock(m_findingsMutex);
                m_pendingFindings.push_back(findings);
            }
            ::PostMessage(window, WM_TVLO_ORDER_CHANGE_FINDINGS, 0, 0);
        });
    } catch (...) {
        ReportCurrentException();
    }
}

LRESULT CPellorisDlg::OnOrderChangeFindings(WPARAM, LPARAM) {
    std::vector<COrderChangeFindings> findings;
    {
        std::lock_guard<std::mutex> lock(m_findingsMutex);
        findings.swap(m_pendingFindings);
    }
    for (const COrderChangeFindings& f : findings) {
        if (f.hasStatus) ShowInfoBarText(f.status, 10);
        if (CWnd* w = GetDlgItem(IDC_NEW_ORDERS_LABEL)) w->ShowWindow(f.newOrders ? SW_SHOW : SW_HIDE);
        if (CWnd* w = GetDlgItem(IDC_CHANGED_ORDERS_LABEL)) w->ShowWindow(f.changed ? SW_SHOW : SW_HIDE);
    }
    return 0;
}
