// The main window's Click & Drop commands: the tracking numbers and labels of
// the exported or the ticked orders (32974, 32975, the first also posted by
// the background thread), the end-of-day manifest page (32976) and the
// diagnose report (32977).
#include "commands/ClickAndDropDiagnose.h"
#include "commands/ClickAndDropRetrieval.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "couriers/webservices/ClickAndDropThread.h"
#include "database/DataView.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/CommandLogCapture.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Shell.h"
#include "platform/ui/Wnd.h"
#include "resources/tvlo/MainWindowResource.h"

namespace {
// Click & Drop's orders page; a setting, so that a moved page needs no new program.
const char* const kManifestPage = "https://business.parcel.royalmail.com/orders/";
}  // namespace

void CPellorisDlg::InstallClickAndDropCommands() {
    m_commands.Install(32974, [this] { OnRetrieveTrackingForExportedOrders(); });
    m_commands.Install(32975, [this] { OnRetrieveTrackingForTickedOrders(); });
    m_commands.Install(32976, [this] { OnClickAndDropEndOfDayManifest(); });
    m_commands.Install(32977, [this] { OnDiagnose(); });
}

void CPellorisDlg::OnRetrieveTrackingForExportedOrders() {
    try {
        g_nErrorCode = -17136;
        if (!m_pDataView) return;
        CBusyScope busy;
        const ClickAndDropRunResult result =
            RetrieveTrackingForExportedOrders(*m_pDataView, [this](const char* text) { ShowBanner(true, true, text); });
        CRegistryKey reg;
        if (result.updated) {
            PostOrderChangeNotice();
            const bool noRequery =
                reg.ReadInt(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropUIUpdate", 0) == 1;
            RefreshOrderList(true, result.changedOrders, false, noRequery);
        }
        if (result.errorRecorded && !RunOptions.bBatch &&
            reg.ReadBool(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropShowErrors", false))
            OnBannerClick();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnRetrieveTrackingForTickedOrders() {
    try {
        g_nErrorCode = -17137;
        CString ids;
        if (!m_pDataView || !GetTickedOrderIds(&ids, false)) return;
        CBusyScope busy;
        const ClickAndDropRunResult result = RetrieveTrackingForTickedOrders(
            *m_pDataView, ids, [this](const char* text) { ShowBanner(true, true, text); });
        if (!result.updated) return;
        PostOrderChangeNotice();
        const bool noRequery =
            CRegistryKey().ReadInt(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropUIUpdate", 0) == 1;
        RefreshOrderList(true, ids, false, noRequery);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnClickAndDropEndOfDayManifest() {
    CRegistryKey reg;
    const CString page =
        reg.ReadString(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropOrdersPage", kManifestPage);
    reg.WriteString(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropOrdersPage", page);
    ShellOpen(page);
}

void CPellorisDlg::OnDiagnose() {
    try {
        g_nErrorCode = -17138;
        CBusyScope busy;
        CCommandLogCapture capture(GetDlgItem(IDC_WINDOW_LOG));
        WriteClickAndDropDiagnosis();
        ShowCapturedLines("Click and Drop Information", this);
    } catch (...) {
        ReportCurrentException();
    }
}

CProcessClickAndDrop* CPellorisDlg::StartClickAndDropThread() {
    if (RunOptions.bBatch || m_pClickAndDropThread || !m_hWnd) return m_pClickAndDropThread.get();
    m_pClickAndDropThread =
        std::make_unique<CProcessClickAndDrop>(m_hWnd, [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            ::PostMessage(window, message, wParam, lParam);
        });
    return m_pClickAndDropThread.get();
}

void CPellorisDlg::StopClickAndDropThread() { m_pClickAndDropThread.reset(); }
