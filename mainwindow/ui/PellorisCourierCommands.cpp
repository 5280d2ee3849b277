// The main window's courier commands: "Send to &Courier" over the ticked
// orders (and the row menu's "Send to Co&urier" over the selected rows) in
// passes, each pass's labels printed when asked; "Cancel Labels" over the
// ticked orders; and the window's company details and quiet ship as entries
// of the courier runs' prompt table.
#include <cstdlib>
#include <memory>

#include "commands/OrderStatusCommands.h"
#include "core/CourierEntryPoints.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "core/WaitWindow.h"
#include "couriers/framework/CourierPrompts.h"
#include "database/DataView.h"
#include "import/AfterImportProcessing.h"
#include "mainwindow/ui/CommandLogCapture.h"
#include "mainwindow/ui/CompanyDetailsPage.h"
#include "mainwindow/ui/ImportStepWindows.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/PropertySheet.h"

namespace {

constexpr int kFeatureCouriers = 0x200000;
constexpr int kFeatureCancelLabels = 0x1000;
const UINT kWaitTemplate = 158;
const char kCaption[] = "Tarvello Order Processing";

// The shown main window, whose company details the courier runs may ask for.
CPellorisDlg* g_pShownWindow = nullptr;
// A program state reset also forgets the window, so the entries below cannot reach a window from
// before the reset.
const bool g_registered = RegisterProgramStateReset([] { g_pShownWindow = nullptr; });

bool ReadRootBool(const char* name, bool defaultValue) {
    return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", name, defaultValue);
}

// The window whose ship command marks a sent order: the unseen one of the steps running now, else the shown one.
CPellorisDlg* ShippingWindow() { return HiddenImportWindow() ? HiddenImportWindow() : g_pShownWindow; }

// The prompt table holds plain function addresses, so these three entries carry no window of their
// own. Each looks one up when it is called and does nothing if there is none.
void EditCompanyDetailsEntry() {
    if (g_pShownWindow) g_pShownWindow->EditCompanyDetails();
}
void ShipOrdersQuietlyEntry(bool quiet) {
    if (CPellorisDlg* window = ShippingWindow()) window->ShipOrdersQuietly(quiet);
}
void SetOrderSelectionTextEntry(const CString& orders) {
    if (CPellorisDlg* window = ShippingWindow()) window->SetOrderSelectionText(orders);
}

}  // namespace

// Every window adds the two shipping entries, but only a shown one becomes g_pShownWindow and
// offers the company details. An unseen import window therefore does not displace the shown window
// while its steps run.
void CPellorisDlg::InstallCourierCommands() {
    m_commands.Install(IDC_SEND_TO_COURIER, [this] { OnSendToCourier(); });
    m_commands.Install(32902, [this] { OnSendToCourier(); });
    m_commands.Install(ID_ROW_SEND_TO_COURIER, [this] { OnCommand32776(); });
    m_commands.Install(32921, [this] { OnCancelLabels(); });
    CourierPrompts prompts;
    prompts.shipOrdersQuietly = &ShipOrdersQuietlyEntry;
    prompts.setOrderSelectionText = &SetOrderSelectionTextEntry;
    if (!m_bUnseen) {
        g_pShownWindow = this;
        prompts.editCompanyDetails = &EditCompanyDetailsEntry;
    }
    AddCourierPrompts(prompts);
}

// A window that is not the registered one returns at once, so closing an unseen window leaves the
// shown window's entry in place. The shipping entries can stay in the table because they check for
// a window on each call.
void CPellorisDlg::ReleaseCourierPrompts() {
    if (g_pShownWindow != this) return;
    g_pShownWindow = nullptr;
    // Without a window the company check logs what is missing instead of asking.
    CourierPrompts prompts = GetCourierPrompts();
    // The table is read, changed in one field and set again, which keeps its other entries.
    prompts.editCompanyDetails = nullptr;
    SetCourierPrompts(prompts);
}

void CPellorisDlg::OnSendToCourier() {
    try {
        g_nErrorCode = -1211;
        CString ids;
        GetTickedOrderIds(&ids, false);
        SendToCouriers(ids);
        if (CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropExtraCheck", false))
            OnRetrieveTrackingForTickedOrders();
    } catch (...) {
        ReportCurrentException();
    }
}

// Unlike the ticked orders' command, an empty list ends here, before SendToCouriers could ask its
// question.
void CPellorisDlg::OnCommand32776() {
    try {
        g_nErrorCode = -1212;
        const CString ids = CombineOrderList(false);
        if (!ids.IsEmpty()) SendToCouriers(ids);
    } catch (...) {
        ReportCurrentException();
    }
}

// Returns true if at least one pass sent something. All refusals (feature, selection limit,
// question, empty list) come before StopAutoRefresh, so a refused call changes nothing in the
// list. After an exception the result still tells what the finished passes sent.
bool CPellorisDlg::SendToCouriers(const CString& ids, bool automaticOnly, bool firstPass) {
    bool sent = false;
    try {
        g_nErrorCode = -1213;
        if (!IsFeatureOn(kFeatureCouriers)) return false;
        // A true result from CheckSelectionLimit means stop. A batch run skips the check, as its
        // orders do not come from the user's selection.
        if (!m_bBatchRun && CheckSelectionLimit()) return false;
        const bool fastPick = RunOptions.bFastPick;
        // Nobody to answer in batch mode or a batch run: nothing is asked.
        const bool quiet = m_bBatchRun || RunOptions.bBatch;
        // The conditions are tested from left to right, so the box appears only outside fast pick
        // and quiet runs and while the setting is on. No and Cancel both end the command.
        if (!fastPick && !quiet && ReadRootBool("ConfirmAllCourierActions", true) &&
            AfxMessageBox("Do you want to send the orders to the couriers?", MB_YESNOCANCEL) != IDYES)
            return false;
        if (ids.IsEmpty()) return false;
        // The setting is text. atol gives 0 for text that is not a number, and a size of 0 or
        // below turns batching off through inBatches.
        const long batchSize = atol(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "LbPrintInBatchesNum", "5"));
        const bool printAfter = ReadRootBool("PrintLabelAfterCourierSubmit", false);
        const bool inBatches = printAfter && ReadRootBool("LbPrintInBatches", true) && batchSize > 0;
        StopAutoRefresh();
        CDatabaseConnection* connection = m_pDataView;
        bool anyNotSent = false;
        {
            // The capture lasts to the end of this block, so the results can be shown from it, and
            // it is over before the change notice goes out. Fast pick has no capture and thus
            // neither the hint line nor a results box.
            std::unique_ptr<CCommandLogCapture> capture;
            if (!fastPick) capture = std::make_unique<CCommandLogCapture>(GetDlgItem(IDC_WINDOW_LOG));
            bool first = firstPass, stop = false;
            for (const CString& pass : SplitIntoBatches(ids, inBatches ? batchSize : 0)) {
                bool notSent = false;
                // notSent starts as false for each pass and is gathered in anyNotSent, so a later
                // good pass cannot hide an earlier failure. first can be true for the first pass
                // only, and only when the caller asked for it.
                const bool passSent = SendOrdersToCouriers(pass, connection, notSent, stop, first, automaticOnly);
                first = false;
                anyNotSent = anyNotSent || notSent;
                sent = sent || passSent;
                // Labels are printed before the next pass is sent, and only for a pass that sent
                // something. The stop test comes after this, so the labels of the pass that raised
                // it are still printed.
                if (passSent && printAfter) PrintCourierLabels(pass, connection, -2);
                if (stop) break;
            }
            RefreshOrderList(true, ids, false, fastPick);
            if (!fastPick) {
                theLog.AppendLogLine(
                    "Untick 'Show detailed processing information' on the Couriers tab in the Options, to not show "
                    "these messages",
                    false, false);
                // With OnlyShowCourierErrors off the box still opens if any pass left orders
                // unsent.
                if (!quiet && (ReadRootBool("OnlyShowCourierErrors", true) || anyNotSent))
                    ShowCapturedLines("Send to Courier Results", this);
            }
        }
        PostOrderChangeNotice();
    } catch (...) {
        ReportCurrentException();
    }
    return sent;
}

void CPellorisDlg::OnCancelLabels() {
    try {
        g_nErrorCode = -1214;
        if (!IsFeatureOn(kFeatureCancelLabels)) return;
        // Refused in a batch: a cancel needs someone to choose and confirm.
        if (m_bBatchRun || RunOptions.bBatch || CheckSelectionLimit()) return;
        // This question does not depend on ConfirmAllCourierActions: a cancel is confirmed each
        // time.
        if (AfxMessageBox("Do you want to cancel the labels?", MB_YESNOCANCEL) != IDYES) return;
        CWaitWindow wait(m_hWnd, kWaitTemplate, "Please wait while the labels are cancelled", FALSE, kCaption);
        CString ids;
        if (!GetTickedOrderIds(&ids, false) || ids.IsEmpty()) return;
        CCommandLogCapture capture(GetDlgItem(IDC_WINDOW_LOG));
        CancelCourierOrders(ids, m_pDataView, false);
        // The wait window object lives until the method ends, so its window is hidden here to keep
        // it from standing beside the results.
        if (CWnd* window = wait.GetWindow()) window->ShowWindow(SW_HIDE);
        ShowCapturedLines("Cancel label results", this);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::EditCompanyDetails() {
    try {
        g_nErrorCode = -1215;
        CCompanyDetails& page = CompanyDetailsPage();
        // The page is reached through a reference and not created here, so it is loaded anew
        // before each showing. A window without a data view passes a null database.
        page.LoadFromDatabase(m_pDataView ? &m_pDataView->m_database : nullptr);
        CPropertySheet sheet("Options", this);
        sheet.AddPage(&page);
        // The index can be asked for only once the page is in the sheet.
        page.m_nPageNumber = sheet.GetPageIndex(&page);
        sheet.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

// Takes its orders from m_strOrderSelectionText and not from the ticked rows, so that text has to
// be set before the call. An empty text ships nothing.
void CPellorisDlg::ShipOrdersQuietly(bool quiet) {
    try {
        g_nErrorCode = -1216;
        (void)quiet;
        const CString ids = m_strOrderSelectionText;
        if (ids.IsEmpty() || !m_pDataView) return;
        // The flag is up only while ShipOrders runs. The catch block lowers it as well, or a
        // failed shipment would leave the window marked as shipping for a courier.
        m_bCourierShipping = true;
        const bool onlyTracked = ReadRootBool("ShippingOnlyShipIfTrack", false);
        const bool changed = ShipOrders(*m_pDataView, ids, true, OrderStatusStamp(), onlyTracked);
        m_bCourierShipping = false;
        if (changed) {
            RefreshOrderList(true, ids);
            PostOrderChangeNotice();
        }
    } catch (...) {
        m_bCourierShipping = false;
        ReportCurrentException();
    }
}
