// The courier commands of the order shipping page: the courier and service
// lists, the courier rules, "Send to &Courier", the label commands, with the
// courier framework's messages captured into the page's list box.
#include <cstdlib>

#include "core/AssistantMessage.h"
#include "core/CourierEntryPoints.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "core/WaitWindow.h"
#include "core/ui/ResultsDlg.h"
#include "orders/OrderChangedFlags.h"
#include "orders/ui/OrderShippingPage.h"
#include "orders/ui/OrderShippingResources.h"
#include "platform/ui/ListBox.h"

namespace {
// Fills the courier and service lists and runs the courier commands for the page's one order. List
// items carry courier and service ids as item data; the change handlers copy a chosen id into
// m_details, and SelectCourierAndService goes the other way, from m_details to the lists. The
// framework calls that run rules, send, print or cancel happen inside a CCourierLogScope, and
// their captured lines must be shown before it ends. Afterwards the page is brought up to date
// from m_details, which sending and cancelling reload first.
const char* kCaption = "Tarvello Order Processing";
const char* kUntick =
    "Untick 'Show detailed processing information' on the Couriers tab in the Options, to not show these messages";
constexpr UINT kMessageTemplate = 158;

bool ReadRootBool(const char* name, bool defaultValue) {
    return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", name, defaultValue);
}

// The item of the list whose data is id; the first when none is.
int ItemOfId(const CComboBox& list, long id) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (static_cast<long>(list.GetItemData(i)) == id) return i;
    return 0;
}

// The reporter logs into the page's list box, quietly, for the scope; at its end
// the list box is emptied and the reporter has its window and quiet state back.
class CCourierLogScope {
public:
    // Members are initialised in the order they are declared, so m_hList must stay declared before
    // m_list, which is built from it.
    explicit CCourierLogScope(CWnd* listBox)
        : m_hList(listBox ? listBox->GetSafeHwnd() : nullptr),
          m_list(theLog, m_hList),
          m_bQuiet(theLog.SetQuiet(true)) {}
    // The body runs before m_list is destroyed, so the quiet state is put back and the box emptied
    // while the reporter still logs into it.
    ~CCourierLogScope() {
        theLog.SetQuiet(m_bQuiet);
        if (m_hList) ::SendMessage(m_hList, LB_RESETCONTENT, 0, 0);
    }
    // A copy would put the reporter's state back a second time, so copying is ruled out.
    CCourierLogScope(const CCourierLogScope&) = delete;
    CCourierLogScope& operator=(const CCourierLogScope&) = delete;
    bool HasLines() const {
        const CStringArray* lines = theLog.GetCapturedLines();
        return lines && lines->GetSize() > 0;
    }

private:
    HWND m_hList;
    CLogListBoxScope m_list;
    bool m_bQuiet;
};
}  // namespace

CString COrderShippingPage::OrderList() const {
    CString text;
    text.Format("%ld", m_pShared->m_nOrderSeq);
    return text;
}

void COrderShippingPage::FillCourierList() {
    if (!m_courier.m_hWnd) return;
    m_courier.ResetContent();
    m_service.ResetContent();
    for (int i = 0;; ++i) {
        const CourierEntry* courier = GetCourierByIndex(i);
        if (!courier) break;
        // Skips the entry without ending the walk, which stops only at the first index that has no
        // courier.
        if (courier->m_strName == "~~") continue;
        const int item = m_courier.AddString(courier->m_strName);
        // AddString returns where the item went, which in a sorted list need not be the end, so
        // the id is attached by that index.
        m_courier.SetItemData(item, static_cast<DWORD_PTR>(courier->m_nId));
    }
}

void COrderShippingPage::FillServices() {
    // Emptied before the checks, so services of an earlier courier do not stay when no courier is
    // selected or found.
    m_service.ResetContent();
    if (m_courier.GetCurSel() < 0) return;
    const CourierEntry* courier = FindCourier(static_cast<long>(m_courier.GetItemData(m_courier.GetCurSel())));
    if (!courier) return;
    for (const auto& service : courier->m_services) {
        if (!service->m_bEnabled) continue;
        const int item = m_service.AddString(service->m_strName);
        m_service.SetItemData(item, static_cast<DWORD_PTR>(service->m_nId));
    }
}

void COrderShippingPage::SelectCourierAndService() {
    if (!m_courier.m_hWnd) return;
    // An empty id becomes 0 through atol and is looked up like any other.
    const long courierId = std::atol(m_details.Value(SHIP_COURIER_ID));
    const long serviceId = std::atol(m_details.Value(SHIP_SERVICE_ID));
    const CourierEntry* courier = FindCourier(courierId);
    if (!courier) {
        m_courier.SetCurSel(-1);
        m_service.ResetContent();
        return;
    }
    m_courier.SetCurSel(ItemOfId(m_courier, courierId));
    // Must stand between the two selections: it reads the courier just selected and empties the
    // service list, which would drop a service chosen earlier. SetCurSel sends no change notice,
    // so showing stored values does not mark the page as changed.
    FillServices();
    if (!FindCourierService(courierId, serviceId)) return;
    m_service.SetCurSel(ItemOfId(m_service, serviceId));
}

void COrderShippingPage::OnCourierChanged() {
    FillServices();
    UpdateControls();
    if (!m_bInitialised || m_courier.GetCurSel() < 0) return;
    CString id;
    id.Format("%ld", static_cast<long>(m_courier.GetItemData(m_courier.GetCurSel())));
    // Choosing the same courier again does not mark the shipping details as changed.
    if (id != m_details.Value(SHIP_COURIER_ID)) {
        m_details.Value(SHIP_COURIER_ID) = id;
        SetOrderDetailChanged(ORDER_SHIPPING_CHANGED);
    }
    // Run again because the send button's visibility depends on the courier id just set.
    UpdateControls();
}

void COrderShippingPage::OnServiceChanged() {
    UpdateControls();
    if (!m_bInitialised || m_service.GetCurSel() < 0) return;
    CString id;
    id.Format("%ld", static_cast<long>(m_service.GetItemData(m_service.GetCurSel())));
    if (id != m_details.Value(SHIP_SERVICE_ID)) {
        m_details.Value(SHIP_SERVICE_ID) = id;
        SetOrderDetailChanged(ORDER_SHIPPING_CHANGED);
    }
    UpdateControls();
}

// Call it while the CCourierLogScope is alive, since it reads the lines the reporter holds
// captured. It returns when the user closes the window.
void COrderShippingPage::ShowResults(const char* caption) {
    CResultsDlg results(theLog.GetCapturedLines(), caption, this);
    results.DoModal();
}

void COrderShippingPage::OnSetupRules() {
    try {
        g_nErrorCode = -11801;
        if (m_options.m_courierSetup) m_options.m_courierSetup();
        else AfxMessageBox("The courier setup is not available here.", MB_OK);
    } catch (...) {
        ReportCurrentException();
    }
    // The setup may have changed these settings and the couriers, so both are read again, after a
    // caught exception too. Refilling drops the selection, which is then restored from m_details.
    m_bMultipleLabels = ReadRootBool("MultipleCourierLabels", false);
    m_bAdhocLabels = ReadRootBool("AdhocCourierLabels", false);
    FillCourierList();
    SelectCourierAndService();
}

void COrderShippingPage::OnRunRules() {
    try {
        g_nErrorCode = -1181;
        // -1 marks an order that is not stored yet; the rules work on the saved order.
        if (m_pShared->m_nOrderSeq == -1) {
            ShowAssistantMessage("You need to save the order before running the Courier Rules");
            return;
        }
        ShowAssistantMessage("The Courier and Service rules will use the currently saved order details");
        if (!IsUnlocked() && !OnEditOrder()) return;
        // Read after OnEditOrder, because taking the edit lock reloads the page and can change
        // both ids.
        long courier = std::atol(m_details.Value(SHIP_COURIER_ID));
        long service = std::atol(m_details.Value(SHIP_SERVICE_ID));
        {
            CCourierLogScope capture(GetDlgItem(IDC_SHIP_COURIER_LOG));
            if (ApplyCourierRules(OrderList(), 1, courier, service, &m_pShared->m_connection)) {
                // The rules wrote the order's courier and service themselves.
                CString text;
                text.Format("%ld", courier);
                m_details.NoteStored(SHIP_COURIER_ID, text);
                text.Format("%ld", service);
                m_details.NoteStored(SHIP_SERVICE_ID, text);
            }
            theLog.AppendLogLine(kUntick, false, false);
            // The window needs both this setting, on by default, and at least one captured line.
            if (ReadRootBool("OnlyShowCourierErrors", true) && capture.HasLines())
                ShowResults("Update order couriers from rules results");
        }
        // Brings the lists in line with the ids noted above, or with the old ones if the rules
        // reported no success.
        SelectCourierAndService();
        SetOrderDetailChanged(ORDER_SHIPPING_CHANGED);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderShippingPage::OnSendToCourier() {
    try {
        g_nErrorCode = -1182;
        if (!UpdateData(TRUE)) return;
        // An unlocked order is offered for saving even if nothing is marked as changed on this
        // page. Any answer but Yes, or a failed save, ends the command before the courier is
        // contacted.
        if ((IsOrderDetailChanged(ORDER_SHIPPING_CHANGED) || IsUnlocked()) &&
            !SaveBeforeCommand("The order details have changed.\nTo send to the courier these will need to be "
                               "saved.\nDo you want to save the details and send to the courier?"))
            return;
        if (HasLabels()) {
            ShowAssistantMessage("You will be charged for each label created for this order");
            // The question appears only with the ad hoc setting on; otherwise an order that has
            // labels goes on after the charge message alone.
            if (m_bAdhocLabels && AfxMessageBox("Do you want to create an additional label?", MB_YESNOCANCEL) != IDYES)
                return;
        }
        BOOL sent = FALSE;
        bool error = false, failure = false;
        {
            CWaitWindow wait(GetSafeHwnd(), kMessageTemplate, "Please wait while the shipment is sent to the courier",
                             FALSE, kCaption);
            // Declared after the wait window, so it ends first: the list box is emptied, then the
            // wait window goes.
            CCourierLogScope capture(GetDlgItem(IDC_SHIP_COURIER_LOG));
            sent = SendOrdersToCouriers(OrderList(), &m_pShared->m_connection, error, failure, true, false);
            if (!error) theLog.AppendLogLine(kUntick, false, false);
            // An error shows the results whatever the setting says; without one the setting
            // decides.
            if ((ReadRootBool("OnlyShowCourierErrors", true) || error) && capture.HasLines())
                ShowResults("Send to courier results");
        }
        if (!sent) {
            // A failed send leaves the page as it was; no courier installed is said plainly.
            if (!GetCourierByIndex(0)) AfxMessageBox(TVLO_NO_COURIER_TEXT, MB_OK | MB_ICONINFORMATION);
            return;
        }
        ShowAssistantMessage("The order has been sent to the courier website");
        // The order is read again first, because the label picture and the buttons below are
        // worked out from the label list in m_details.
        LoadOrder();
        ShowLabelImage();
        UpdateControls();
        SetOrderDetailChanged(ORDER_SHIPPING_CHANGED);
        if (ReadRootBool("PrintLabelAfterCourierSubmit", false))
            PrintCourierLabels(OrderList(), &m_pShared->m_connection, -2);
        if (!IsCourierListLoaded()) {
            FillCourierList();
            SelectCourierAndService();
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderShippingPage::PrintLabels(bool show) {
    try {
        g_nErrorCode = -1183;
        int labelIndex = -1;
        // With one label and show false, no preview opens and -1 is passed on. With two labels the
        // preview opens, and an answer of "2" makes the index 2.
        if (CountBracketedFields(m_details.m_strTrackingImage) > 1 || show) {
            const CString chosen = ShowLabelPreview(OrderList(), &m_pShared->m_connection, 2);
            // An empty answer means nothing was chosen, so nothing is printed and no message
            // appears.
            if (chosen.IsEmpty()) return;
            labelIndex = std::atoi(chosen);
        }
        BOOL printed = FALSE;
        {
            CWaitWindow wait(GetSafeHwnd(), kMessageTemplate, "Please wait while the label is printed", FALSE,
                             kCaption);
            CCourierLogScope capture(GetDlgItem(IDC_SHIP_COURIER_LOG));
            printed = PrintCourierLabels(OrderList(), &m_pShared->m_connection, labelIndex);
            // Captured lines are shown only when printing failed, and before the block ends, as
            // the scope then lets go of them.
            if (!printed && capture.HasLines()) ShowResults("Print courier label results");
        }
        if (printed) {
            ShowAssistantMessage("The label has been printed");
            SetOrderDetailChanged(ORDER_SHIPPING_CHANGED);
        } else {
            ShowAssistantMessage("There was a problem printing the label");
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderShippingPage::OnCancelShipment() {
    try {
        g_nErrorCode = -1184;
        BOOL cancelled = FALSE;
        {
            CWaitWindow wait(GetSafeHwnd(), kMessageTemplate, "Please wait while the shipment is cancelled", FALSE,
                             kCaption);
            CCourierLogScope capture(GetDlgItem(IDC_SHIP_COURIER_LOG));
            cancelled = CancelCourierOrders(OrderList(), nullptr, true);
            // Shown after success as well as failure, whenever something was captured.
            if (capture.HasLines()) ShowResults("Cancel courier label results");
        }
        if (!cancelled) return;
        ShowAssistantMessage("The label has been cancelled");
        // Reads the label list again before the picture and the controls, so both follow the state
        // after the cancellation.
        LoadOrder();
        ShowLabelImage();
        UpdateControls();
        SetOrderDetailChanged(ORDER_SHIPPING_CHANGED);
    } catch (...) {
        ReportCurrentException();
    }
}
