// "&Mark as Paid" (1008) and "&Ship Orders" (1009), each way by its button's
// caption, over the ticked orders (or order lines in line mode), the window's
// id list in a batch run; the colouring of unpaid orders; the date boxes.
#include "commands/OrderStatusCommands.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "database/DataView.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/DateTimeCtrl.h"
#include "resources/tvlo/MainWindowResource.h"

namespace {

// Marks orders paid or unpaid, ships or unships them, and colours the unpaid ones. The three
// commands share one path: BeginStatusCommand decides whether to go on, StatusCommandOrders
// supplies the ids, the database work runs only for a non-empty list, and the list is refreshed. A
// "listed" run takes its ids from m_strKeptOrderIds and skips the date boxes and the selection
// limit.
bool RootBool(const char* name, bool fallback) { return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", name, fallback); }

// The picker's day; false when it has none.
bool PickedDay(CWnd* picker, CTime& day) {
    auto* control = static_cast<CDateTimeCtrl*>(picker);
    COleDateTime value;
    // On false, day is left untouched, so callers keep the time they had already set.
    if (!control || control->GetTime(value) != GDT_VALID) return false;
    day = CTime(value.GetYear(), value.GetMonth(), value.GetDay(), 0, 0, 0);
    return true;
}

// Empty when the button does not exist. Callers compare the whole caption, ampersand included, so
// a changed button text must be changed in those comparisons too.
CString CaptionOf(CWnd* window, int id) {
    CString caption;
    if (CWnd* button = window->GetDlgItem(id)) button->GetWindowText(caption);
    return caption;
}

}  // namespace

void CPellorisDlg::InstallStatusCommands() {
    m_commands.Install(IDC_MARK_PAID, [this] { OnMarkAsPaid(); });
    m_commands.Install(IDC_SHIP_ORDERS, [this] { OnShipOrders(); });
}

// Puts the stored choices on the check boxes and today in both pickers. The closing TakeDateBoxes
// call reads the boxes back, which also enables or greys each picker.
void CPellorisDlg::ShowDateBoxes() {
    CheckDlgButton(IDC_USE_PAID_DATE, m_nUseSelectedPaidDate ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_USE_SHIP_DATE, m_nUseSelectedShipDate ? BST_CHECKED : BST_UNCHECKED);
    for (int id : {IDC_PAID_DATE, IDC_SHIP_DATE})
        if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(id))) picker->SetTime(COleDateTime::GetCurrentTime());
    TakeDateBoxes();
}

// Copies the check boxes into the members the commands test, and enables a picker only while its
// box is ticked.
void CPellorisDlg::TakeDateBoxes() {
    m_nUseSelectedPaidDate = IsDlgButtonChecked(IDC_USE_PAID_DATE) ? 1 : 0;
    m_nUseSelectedShipDate = IsDlgButtonChecked(IDC_USE_SHIP_DATE) ? 1 : 0;
    if (CWnd* w = GetDlgItem(IDC_PAID_DATE)) w->EnableWindow(m_nUseSelectedPaidDate != 0);
    if (CWnd* w = GetDlgItem(IDC_SHIP_DATE)) w->EnableWindow(m_nUseSelectedShipDate != 0);
}

void CPellorisDlg::ShowFeaturesTip() {
    try {
        g_nErrorCode = -1452;
        if (RunOptions.bBatch || m_bBatchRun) return;
        ShowAssistantMessage(
            "To allow only certain features (e.g. Print Invoice) to be used\nselect the 'Setup Available "
            "Features...' menu option under the Tools menu option.");
    } catch (...) {
        ReportCurrentException();
    }
}

// Has to come first in each command: it refreshes the date choices for an interactive run. False
// means stop, with nothing changed in the orders.
bool CPellorisDlg::BeginStatusCommand(bool listed) {
    if (!listed) {
        TakeDateBoxes();
        if (CheckSelectionLimit()) return false;
    }
    // The commands dereference m_pDataView without a further test, relying on this one.
    if (!m_pDataView) return false;
    ShowFeaturesTip();
    StopAutoRefresh();
    return true;
}

CString CPellorisDlg::StatusCommandOrders(bool listed) {
    CString ids;
    if (listed) ids = m_strKeptOrderIds;
    else GetTickedOrderIds(&ids, false);
    return ids;
}

bool CPellorisDlg::IsLineMode() const {
    return m_bDisplayOnlyIncludeSelectedLines && m_pViews && m_pViews->HasLineColumns();
}

void CPellorisDlg::OnMarkAsPaid() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1231;
        if (!BeginStatusCommand(m_bBatchRun)) return;
        CString when = OrderStatusStamp();
        CTime day;
        // PickedDay returns midnight, so a picked 5 March 2024 is stamped "2024/03/05 00:00".
        // Without a picked day the stamp from OrderStatusStamp stays.
        if (m_nUseSelectedPaidDate && !m_bBatchRun && PickedDay(GetDlgItem(IDC_PAID_DATE), day))
            when = day.Format("%Y/%m/%d %H:%M");
        const CString ids = StatusCommandOrders(m_bBatchRun);
        // A batch run marks paid; otherwise the caption, which follows the ticked orders, says which way.
        const bool paid = m_bBatchRun || CaptionOf(this, IDC_MARK_PAID) == "&Mark as Paid";
        const bool moveStock = m_bOtherOptionsUpdateStockOnPaid;
        // Handed to the marking call to fill, then passed on to SendStockLevelsToWebsites, so the
        // marking has to run first.
        CString moved;
        if (!ids.IsEmpty()) {
            if (paid) MarkOrdersPaid(*m_pDataView, ids, when, moveStock, &moved);
            else MarkOrdersUnpaid(*m_pDataView, ids, moveStock, &moved);
            SendStockLevelsToWebsites(*m_pDataView, moved);
        }
        RefreshOrderList(!ids.IsEmpty(), ids);
        if (!ids.IsEmpty()) PostOrderChangeNotice();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnShipOrders() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1232;
        const bool fastPick = RunOptions.bFastPick;
        // Fast pick counts as listed too: it uses the kept ids and takes its direction from
        // m_bBatchShip instead of the caption.
        const bool listed = m_bBatchRun || fastPick;
        if (!BeginStatusCommand(listed)) return;
        CTime when = CTime::GetCurrentTime();
        CTime day;
        // Only the day comes from the picker; the clock time stays current. Picking 5 March at
        // 14:32:10 gives 5 March 14:32:10, unlike the midnight used for payments.
        if (m_nUseSelectedShipDate && !listed && PickedDay(GetDlgItem(IDC_SHIP_DATE), day))
            when =
                CTime(day.GetYear(), day.GetMonth(), day.GetDay(), when.GetHour(), when.GetMinute(), when.GetSecond());
        // Not const, because SendOrdersToChannels takes the list by reference and may change it.
        CString ids = StatusCommandOrders(listed);
        const bool ship = listed ? m_bBatchShip : CaptionOf(this, IDC_SHIP_ORDERS) == "&Ship Orders";
        CString lineIds = !listed && IsLineMode() ? TickedOrderLineIds() : CString();
        // Fixed before the channels are called. If narrowing the lines later leaves none, the run
        // still goes to ShipOrderLines and does not fall back to shipping whole orders. With no
        // ticked lines at the start, whole orders are used.
        const bool lineMode = !lineIds.IsEmpty();
        // Channels are told only when shipping, never when unshipping, and not while
        // m_bCourierShipping is set.
        if (ship && !ids.IsEmpty() && AnySellingChannelShipping() && !m_bCourierShipping) {
            // Wider than listed: RunOptions.bBatch also silences the question, though its ids may
            // still come from the ticks.
            const bool quiet = m_bBatchRun || RunOptions.bBatch || fastPick;
            if (!quiet && RootBool("ConfirmShipping", true)) {
                const int answer = AfxMessageBox(
                    "Please confirm that you want to mark your order(s) as shipped on your selling channel",
                    MB_YESNOCANCEL | MB_ICONQUESTION);
                // Cancel leaves before any order is changed. No skips only the channels, and the
                // orders are still shipped locally below.
                if (answer == IDCANCEL) {
                    RefreshOrderList(false, ids);
                    return;
                }
                if (answer == IDYES) {
                    SendOrdersToChannels(ids, when.GetTime(), false);
                } else {
                    AfxMessageBox(
                        "Remote shipping cancelled, please note that your order(s) will still be marked as shipped "
                        "in TVLO",
                        MB_OK);
                }
            } else {
                // Reached when quiet or when ConfirmShipping is off; in the second case quiet is
                // false and is passed on as such.
                SendOrdersToChannels(ids, when.GetTime(), quiet);
            }
            // Only the lines of the orders the channels took.
            if (lineMode) lineIds = LinesOfOrders(*m_pDataView, lineIds, ids);
        }
        // Tested again because the channel step may have emptied the list.
        if (!ids.IsEmpty()) {
            const bool onlyTracked = RootBool("ShippingOnlyShipIfTrack", false);
            // Unshipping passes an empty stamp.
            const CString stamp = ship ? when.Format("%Y/%m/%d %H:%M") : CString();
            if (lineMode) ShipOrderLines(*m_pDataView, ids, lineIds, ship, stamp, onlyTracked);
            else ShipOrders(*m_pDataView, ids, ship, stamp, onlyTracked);
        }
        if (!ids.IsEmpty()) PostOrderChangeNotice();
        RefreshOrderList(!ids.IsEmpty(), ids);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::SendOrdersToChannels(CString& ids, time_t shipDate, bool quiet) {
    OrderFieldOptions options;
    options.countryLineMode = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "IncludeCountryPrintName", 0);
    options.pricesIncludeTax = m_bOtherPricesIncludeVAT;
    options.euAddressFormat = RootBool("EUFormatForAddresses", false);
    options.currentView = m_nCurrentView;
    SendShippingToChannels(*m_pDataView, ids, shipDate, options, quiet);
}

void CPellorisDlg::ColourUnpaidOrders(long colour) {
    CBusyScope busy;
    try {
        g_nErrorCode = -1233;
        if (!BeginStatusCommand(m_bBatchRun)) return;
        const CString ids = StatusCommandOrders(m_bBatchRun);
        // The :: calls the free function; the bare name would find this member.
        if (!ids.IsEmpty()) ::ColourUnpaidOrders(*m_pDataView, ids, colour);
        RefreshOrderList(!ids.IsEmpty(), ids);
        if (!ids.IsEmpty()) PostOrderChangeNotice();
    } catch (...) {
        ReportCurrentException();
    }
}
