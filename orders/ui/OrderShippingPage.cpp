// The "Shipping" page of the order details sheet: the order's shipping method
// and instructions, channel courier texts and tracking number, parcel sizes and
// weight, its labels, and "Ship &Order".
#include "orders/ui/OrderShippingPage.h"

#include <cstdlib>
#include <ctime>

#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/ErrorReport.h"
#include "core/LabelImagePaths.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/FieldValueFormat.h"
#include "database/NextId.h"
#include "orders/OrderChangedFlags.h"
#include "orders/OrderWeight.h"
#include "orders/ui/OrderDetailsResources.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderShippingResources.h"
#include "platform/ClassicNumbers.h"
#include "platform/Time.h"
#include "platform/ui/Edit.h"

namespace {
// Shows one order's shipping details, saves them and marks the order as shipped. Values travel
// from the database into m_details, through DoDataExchange to the controls, and back into
// m_details before SaveShipping writes them; the weight goes by way of the shared order weight
// instead. m_bShowing and m_bInitialised keep the page's own writes from counting as user edits.
// Commands save through SaveBeforeCommand first, and the order is marked shipped here only after
// the tracking and website steps have let it through. In new-order mode the page is the wizard's
// last step, and Finish only gathers and checks the values.
const char* kLastDetails = "\\LastOrderLineDetails";
const char* kLastPostageType = "LastPostageType";

const UINT kWritableEdits[] = {IDC_SHIP_CHANNEL_COURIER, IDC_SHIP_TRACKING_ID, IDC_SHIP_CHANNEL_SERVICE};
const UINT kSizeEdits[] = {IDC_SHIP_WIDTH, IDC_SHIP_HEIGHT, IDC_SHIP_DEPTH, IDC_SHIP_WEIGHT};

bool ReadRootBool(const char* name, bool defaultValue) {
    return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", name, defaultValue);
}

// The list must have a selected item; TakeCourierChoice checks this before each call.
CString ComboText(const CComboBox& combo) {
    CString text;
    combo.GetLBText(combo.GetCurSel(), text);
    return text;
}

CString Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return FormatDispatchDate(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
}
}  // namespace

BEGIN_MESSAGE_MAP(COrderShippingPage, COrderDetailsPage)
ON_EN_CHANGE(IDC_SHIP_POSTAL_SERVICE, OnTextChanged)
ON_EN_CHANGE(IDC_SHIP_INSTRUCTIONS, OnTextChanged)
ON_EN_CHANGE(IDC_SHIP_CHANNEL_COURIER, OnTextChanged)
ON_EN_CHANGE(IDC_SHIP_TRACKING_ID, OnTextChanged)
ON_EN_CHANGE(IDC_SHIP_CHANNEL_SERVICE, OnTextChanged)
ON_EN_CHANGE(IDC_SHIP_WEIGHT, OnTextChanged)
ON_EN_CHANGE(IDC_SHIP_WIDTH, OnTextChanged)
ON_EN_CHANGE(IDC_SHIP_HEIGHT, OnTextChanged)
ON_EN_CHANGE(IDC_SHIP_DEPTH, OnTextChanged)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_SHIP_DISPATCH_DATE, OnDispatchChanged)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_SHIP_DISPATCH_TIME, OnDispatchChanged)
ON_BN_CLICKED(IDC_SHIP_ORDER, OnShipOrder)
ON_BN_CLICKED(IDC_SHIP_SETUP_RULES, OnSetupRules)
ON_BN_CLICKED(IDC_SHIP_RUN_RULES, OnRunRules)
ON_BN_CLICKED(IDC_SHIP_SEND_TO_COURIER, OnSendToCourier)
ON_BN_CLICKED(IDC_SHIP_SHOW_LABELS, OnShowLabels)
ON_BN_CLICKED(IDC_SHIP_PRINT_LABELS, OnPrintLabels)
ON_BN_CLICKED(IDC_SHIP_CANCEL_SHIPMENT, OnCancelShipment)
ON_CBN_SELCHANGE(IDC_SHIP_COURIER, OnCourierChanged)
ON_CBN_SELCHANGE(IDC_SHIP_SERVICE, OnServiceChanged)
END_MESSAGE_MAP()

COrderShippingPage::COrderShippingPage(COrderDetailsShared* shared, const COrderShippingOptions& options)
    : COrderDetailsPage(IDD_ORDER_SHIPPING_PAGE, shared, POSITION), m_options(options) {
    RegisterOrderShippingResources();
    CRegistryKey reg;
    // LoadOrder does not touch this value for a new order, so the method used last is the
    // suggestion there.
    m_details.Value(SHIP_POSTAL_SERVICE) =
        reg.ReadString(REG_PRODUCT_TVLO, kLastDetails, kLastPostageType, "RoyalMail First Class");
    m_bMultipleLabels = ReadRootBool("MultipleCourierLabels", false);
    m_bAdhocLabels = ReadRootBool("AdhocCourierLabels", false);
    ResetSharedOrderWeight();
    SetOrderDetailChanged(ORDER_SHIPPING_CHANGED, false);
}

void COrderShippingPage::DoDataExchange(CDataExchange* dx) {
    COrderDetailsPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_SHIP_COURIER, m_courier);
    DDX_Control(dx, IDC_SHIP_SERVICE, m_service);
    DDX_Control(dx, IDC_SHIP_DISPATCH_DATE, m_date);
    DDX_Control(dx, IDC_SHIP_DISPATCH_TIME, m_time);
    DDX_Control(dx, IDC_SHIP_LABEL_PICTURE, m_picture);
    DDX_Text(dx, IDC_SHIP_POSTAL_SERVICE, m_details.Value(SHIP_POSTAL_SERVICE));
    DDX_Text(dx, IDC_SHIP_INSTRUCTIONS, m_details.Value(SHIP_INSTRUCTIONS));
    // A text over its limit makes UpdateData fail, and leaving the page, finishing the wizard,
    // saving with OK and the ship and send commands all stop on that.
    DDV_MaxChars(dx, m_details.Value(SHIP_INSTRUCTIONS), 255);
    DDX_Text(dx, IDC_SHIP_DISPATCH_TEXT, m_strDispatchText);
    DDX_Text(dx, IDC_SHIP_CHANNEL_COURIER, m_details.Value(SHIP_COURIER));
    DDV_MaxChars(dx, m_details.Value(SHIP_COURIER), 50);
    DDX_Text(dx, IDC_SHIP_TRACKING_ID, m_details.Value(SHIP_TRACKING_ID));
    DDV_MaxChars(dx, m_details.Value(SHIP_TRACKING_ID), 100);
    DDX_Text(dx, IDC_SHIP_CHANNEL_SERVICE, m_details.Value(SHIP_TRACKING_INFO));
    DDV_MaxChars(dx, m_details.Value(SHIP_TRACKING_INFO), 100);
    DDX_Text(dx, IDC_SHIP_WIDTH, m_details.Value(SHIP_WIDTH));
    DDX_Text(dx, IDC_SHIP_HEIGHT, m_details.Value(SHIP_HEIGHT));
    DDX_Text(dx, IDC_SHIP_DEPTH, m_details.Value(SHIP_DEPTH));
    // The weight box is tied to the shared order weight, not to SHIP_WEIGHT; SaveShipping and
    // OnWizardFinish copy it across.
    DDX_Text(dx, IDC_SHIP_WEIGHT, SharedOrderWeight());
}

BOOL COrderShippingPage::OnInitDialog() {
    COrderDetailsPage::OnInitDialog();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Both pickers start at the current time and keep it if the order has no dispatch date.
    m_date.SetTime(now);
    m_time.SetTime(now);
    // Comes before LoadOrder, which ends by selecting the order's courier in this list.
    FillCourierList();
    LoadOrder();
    OnSetActive();
    ShowLabelImage();
    UpdateControls();
    // Set last: until then the change handlers mark nothing and UpdateControls does not read the
    // controls back, so filling the page is not taken for an edit.
    m_bInitialised = true;
    return TRUE;
}

void COrderShippingPage::ShowData() { ShowControls(); }

void COrderShippingPage::ShowDispatchDate(const CString& stored) {
    m_strDispatchText = FormatDateForDisplay(stored, 1);
    // An empty date clears the text but leaves the pickers as they are. Without a window only the
    // text is prepared.
    if (!m_hWnd || stored.IsEmpty()) return;
    const COleDateTime when(ParseDisplayDate(stored));
    // Raised so that a notice from the pickers does not set m_bDispatchChanged, which would make a
    // save take its date from them.
    m_bShowing = true;
    m_date.SetTime(when);
    m_time.SetTime(when);
    m_bShowing = false;
}

void COrderShippingPage::LoadOrder() {
    // A new order has no row to read; its courier texts come from the options.
    if (m_options.m_bNewOrder) {
        m_details.Value(SHIP_COURIER) = m_options.m_strDefaultCourier;
        m_details.Value(SHIP_TRACKING_INFO) = m_options.m_strDefaultCourierInfo;
        m_details.Value(SHIP_TRACKING_ID) = m_options.m_strDefaultCourierNum;
    } else if (m_details.Load(m_pShared->m_connection, m_pShared->m_nOrderSeq)) {
        // What the lines page added since the last save is not stored yet.
        SharedOrderWeight() = m_details.Value(SHIP_WEIGHT);
        // With a stored weight of 1.25 and 0.5 not saved yet, the page shows 1.7500. When nothing
        // is unsaved, the stored text is kept as it is, without reformatting.
        if (UnsavedOrderWeight() != 0)
            SharedOrderWeight().Format("%.4f", AtofClassic(m_details.Value(SHIP_WEIGHT)) + UnsavedOrderWeight());
        // ShowData below shows this weight, so OnSetActive need not put it in the box again.
        SetOrderWeightChanged(false);
        ShowDispatchDate(m_details.Value(SHIP_DISPATCH_DATE));
        SetSheetCaption(m_details.m_strSalesNum);
    }
    // A reload drops a dispatch date picked but not saved.
    m_bDispatchChanged = false;
    ShowData();
    SelectCourierAndService();
}

BOOL COrderShippingPage::OnSetActive() {
    BOOL result = COrderDetailsPage::OnSetActive();
    if (CWnd* edit = GetDlgItem(IDC_EDIT_ORDER_DETAILS)) edit->EnableWindow(m_options.m_bMayChange && !IsUnlocked());
    // The last page of the add-order wizard.
    if (auto* sheet = dynamic_cast<CPropertySheet*>(GetParent()); sheet && m_options.m_bNewOrder)
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    // The weight was changed elsewhere while this page may already have had its controls. The box
    // must get it before UpdateControls, which reads the controls back and would replace the
    // shared weight with the old text.
    if (IsOrderWeightChanged()) {
        SetOrderWeightChanged(false);
        m_bShowing = true;
        SetDlgItemText(IDC_SHIP_WEIGHT, SharedOrderWeight());
        m_bShowing = false;
    }
    UpdateControls();
    if (CWnd* method = GetDlgItem(IDC_SHIP_POSTAL_SERVICE)) method->SetFocus();
    return result;
}

void COrderShippingPage::ApplyReadOnly(bool) {
    // The argument is ignored; MayEdit decides.
    const bool readOnly = !MayEdit();
    for (UINT id : {IDC_SHIP_INSTRUCTIONS, IDC_SHIP_POSTAL_SERVICE})
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) edit->SetReadOnly(readOnly ? TRUE : FALSE);
    for (UINT id : kSizeEdits)
        if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(!readOnly);
}

void COrderShippingPage::UpdateControls() {
    if (!m_hWnd) return;
    // Takes in what the user has typed, so the choices below and the texts in m_details are
    // current. The result is not checked: a text that fails validation does not stop the controls
    // from being updated.
    if (m_bInitialised) {
        m_bShowing = true;
        UpdateData(TRUE);
        m_bShowing = false;
    }
    const bool mayEdit = MayEdit();
    const bool shipped = IsShipped();
    const bool labels = HasLabels();
    // An order with a label keeps its courier unless one of the two label settings is on. With one
    // label and both settings off the lists are disabled; with either on they can be used while
    // the order may be edited.
    const bool courierFixed = labels && !m_bMultipleLabels && !m_bAdhocLabels;
    auto show = [&](UINT id, bool visible) {
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
    };
    auto enable = [&](UINT id, bool enabled) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enabled);
    };
    const bool newOrder = m_options.m_bNewOrder;
    show(IDC_EDIT_ORDER_DETAILS, !newOrder);
    enable(IDC_SHIP_ORDER, m_options.m_bMayChange && !newOrder && !shipped);
    // This condition is the exact opposite of the one for the two pickers, so either the text or
    // the pickers are visible. The pickers need an order that is shipped and may be edited.
    show(IDC_SHIP_DISPATCH_TEXT, !mayEdit || !shipped);
    show(IDC_SHIP_DISPATCH_DATE, mayEdit && shipped);
    show(IDC_SHIP_DISPATCH_TIME, mayEdit && shipped);
    enable(IDC_SHIP_COURIER, mayEdit && !courierFixed);
    enable(IDC_SHIP_SERVICE, mayEdit && !courierFixed);
    enable(IDC_SHIP_RUN_RULES, !newOrder && !labels);
    for (UINT id : kWritableEdits)
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) edit->SetReadOnly(mayEdit ? FALSE : TRUE);
    for (UINT id : {IDC_SHIP_LABEL_CAPTION, IDC_SHIP_SHOW_LABELS, IDC_SHIP_PRINT_LABELS, IDC_SHIP_CANCEL_SHIPMENT,
                    IDC_SHIP_LABEL_PICTURE})
        show(id, labels);
    // Both ids must be non-zero; an empty id reads as 0. An order with labels keeps the button
    // only if more labels are allowed by one of the settings.
    show(IDC_SHIP_SEND_TO_COURIER, (!labels || m_bMultipleLabels || m_bAdhocLabels) &&
                                       std::atol(m_details.Value(SHIP_COURIER_ID)) != 0 &&
                                       std::atol(m_details.Value(SHIP_SERVICE_ID)) != 0 && !newOrder);
    const long count = CountBracketedFields(m_details.m_strTrackingImage);
    CString text;
    // Gives "0 labels", "1 label" and "2 labels".
    text.Format("This order has %ld label%s", count, count == 1 ? "" : "s");
    SetDlgItemText(IDC_SHIP_LABEL_COUNT, text);
}

void COrderShippingPage::OnTextChanged() {
    if (!m_bShowing && m_bInitialised) SetOrderDetailChanged(ORDER_SHIPPING_CHANGED);
}

void COrderShippingPage::OnDispatchChanged(NMHDR*, LRESULT* result) {
    if (!m_bShowing && m_bInitialised) {
        // Kept apart from the general change mark, so that saving another shipping value does not
        // take the date from the pickers.
        m_bDispatchChanged = true;
        SetOrderDetailChanged(ORDER_SHIPPING_CHANGED);
    }
    *result = 0;
}

void COrderShippingPage::SaveLastPostageType() {
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, kLastDetails, kLastPostageType, m_details.Value(SHIP_POSTAL_SERVICE));
}

BOOL COrderShippingPage::OnKillActive() {
    // Returning FALSE keeps the user on the page while a value fails validation.
    if (!UpdateData(TRUE)) return FALSE;
    // The method becomes the suggestion for later orders on leaving the page, whether or not this
    // order is saved.
    SaveLastPostageType();
    return CPropertyPage::OnKillActive();
}

BOOL COrderShippingPage::OnWizardFinish() {
    if (!UpdateData(TRUE)) return FALSE;
    SaveLastPostageType();
    TakeCourierChoice();
    // The caller gets the weight in m_details, as the shared value is not part of it.
    m_details.Value(SHIP_WEIGHT) = SharedOrderWeight();
    if (!m_options.m_pNewInvoiceNumber) return TRUE;
    // A reference to the caller's number, so a replacement below is seen there without being
    // passed back.
    CString& invoice = *m_options.m_pNewInvoiceNumber;
    const long used = QueryBoundLong(m_pShared->m_connection,
                                     "SELECT nOrderSeq FROM TOrder WHERE sInvoiceNumber = ? OR sSalesNum = ?",
                                     {BoundText(invoice), BoundText(invoice)});
    // -1 stands for no order with this number as invoice or sales number, and only then, or with
    // no number to check, does the wizard finish.
    if (used == -1) return TRUE;
    // Another order has the number: the next free one, checked at the next Finish.
    const CString next = AllocateNextId(&m_pShared->m_connection, invoice, true, m_options.m_bCentralisedIds,
                                        m_pShared->m_strDatabaseLocation, false);
    // If no number could be allocated the old one stays, and the next Finish finds it in use
    // again.
    if (!next.IsEmpty()) invoice = next;
    return FALSE;
}

bool COrderShippingPage::SaveShipping() {
    COrderSaveSession* session = BeginSave();
    if (!session) return false;
    // Works on m_details and the shared weight, so a caller with a window must have run UpdateData
    // first, as OnOK does.
    m_details.Value(SHIP_WEIGHT) = SharedOrderWeight();
    // The day comes from one picker and the time from the other: 2 May in the first and 14:30 in
    // the second are stored as one value. The pickers count only if the user changed them and the
    // order is shipped.
    if (m_bDispatchChanged && IsShipped()) {
        COleDateTime date, time;
        m_date.GetTime(date);
        m_time.GetTime(time);
        m_details.Value(SHIP_DISPATCH_DATE) =
            FormatDispatchDate(date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(), time.GetMinute());
    } else {
        // Puts back the date as loaded, so a save for another reason does not move it. The loaded
        // values must therefore be refreshed whenever the stored date changes, as OnShipOrder
        // does.
        m_details.Value(SHIP_DISPATCH_DATE) = m_details.Loaded(SHIP_DISPATCH_DATE);
    }
    TakeCourierChoice();
    return m_details.Save(*session, m_pShared->m_nOrderSeq);
}

void COrderShippingPage::TakeCourierChoice() {
    // The courier ids change only through the courier lists; nothing selected keeps them.
    if (m_courier.m_hWnd && m_courier.GetCurSel() >= 0) {
        m_details.Value(SHIP_COURIER_ACT) = ComboText(m_courier);
        m_details.Value(SHIP_COURIER_ID).Format("%ld", static_cast<long>(m_courier.GetItemData(m_courier.GetCurSel())));
        // With a courier but no service selected, the service name and id stay as they were.
        if (m_service.GetCurSel() >= 0) {
            m_details.Value(SHIP_TRACKING_INFO_ACT) = ComboText(m_service);
            m_details.Value(SHIP_SERVICE_ID)
                .Format("%ld", static_cast<long>(m_service.GetItemData(m_service.GetCurSel())));
        }
    }
}

bool COrderShippingPage::SaveUnshownWeight() {
    // True here means there was nothing for this method to save, not that a write took place. A
    // page with a window is left to OnOK.
    if (m_options.m_bNewOrder || m_hWnd || UnsavedOrderWeight() == 0 || !MayEdit()) return true;
    // Adds the unsaved weight to the stored one and loads the other values, so SaveShipping writes
    // the sum beside unchanged details.
    LoadOrder();
    return SaveShipping();
}

void COrderShippingPage::OnOK() {
    m_bSaveSucceeded = true;
    // A text that fails validation counts as a failed save, and nothing is written. The window
    // test comes first because a page that was never opened has no controls to read.
    if (m_hWnd && !UpdateData(TRUE)) {
        SaveFailed();
    } else if (!m_options.m_bNewOrder && MayEdit() && IsOrderDetailChanged(ORDER_SHIPPING_CHANGED)) {
        if (!SaveShipping()) SaveFailed();
    }
    SaveLastPostageType();
    CPropertyPage::OnOK();
}

bool COrderShippingPage::SaveBeforeCommand(const char* question) {
    // No and Cancel both end the command; it does not go on without saving.
    if (AfxMessageBox(question, MB_YESNOCANCEL) != IDYES) return false;
    // Values typed into a read-only order (its tracking number) are saved under its edit lock; taking
    // it reloads the page, so the typed values are put back.
    if (!m_pShared->m_lock.IsHeld()) {
        // A full copy, because OnEditOrder reloads m_details from the database and would lose the
        // typed values. It goes back only once the lock is held, and the page is marked as changed
        // so the save includes it.
        const auto typed = m_details;
        if (!OnEditOrder()) return false;
        m_details = typed;
        ShowData();
        SetOrderDetailChanged(ORDER_SHIPPING_CHANGED);
    }
    auto* sheet = dynamic_cast<COrderDetailsSheet*>(GetParent());
    // A refused or failed save ships and books nothing.
    if (sheet && !sheet->SaveAllPages()) return false;
    if (sheet) sheet->RefreshPages();
    return true;
}

void COrderShippingPage::OnShipOrder() {
    try {
        g_nErrorCode = -1180;
        if (!UpdateData(TRUE)) return;
        // The save comes before every later check, so the tracking number tested below and the
        // order given to the websites match what is stored.
        if ((IsOrderDetailChanged(ORDER_SHIPPING_CHANGED) || IsUnlocked()) &&
            !SaveBeforeCommand("The order details have changed.\nTo ship the order these will need to be saved.\nDo "
                               "you want to save the details and shipping the order?"))
            return;
        // Taken once, so the date stored with the order and the date shown on the page are the
        // same.
        const CString now = Now();
        const bool onlyWithTracking = ReadRootBool("ShippingOnlyShipIfTrack", false);
        const bool remote = m_options.m_bRemoteShipping[0] || m_options.m_bRemoteShipping[1] ||
                            m_options.m_bRemoteShipping[2] || m_options.m_bRemoteShipping[3];
        if (onlyWithTracking && m_details.Value(SHIP_TRACKING_ID).IsEmpty()) {
            // No website is told of a shipment that is not made.
            AfxMessageBox(
                "The order has not been shipped: it has no tracking number, and orders are only shipped "
                "with a tracking number.",
                MB_OK | MB_ICONINFORMATION);
            return;
        }
        // One enabled sales channel is enough to enter this step; with none, the order is only
        // marked as shipped here.
        if (remote) {
            int answer = IDYES;
            // With the confirmation setting off the answer stays Yes and the websites are told
            // without a question. Cancel stops the whole command, while No skips only the
            // websites.
            if (m_options.m_bConfirmShipping)
                answer = AfxMessageBox(
                    "Please confirm that you want to mark your order(s) as shipped on your selling channel",
                    MB_YESNOCANCEL);
            if (answer == IDCANCEL) return;
            if (answer == IDNO)
                AfxMessageBox(
                    "Remote shipping cancelled, please note that your order(s) will still be marked as shipped in TVLO",
                    MB_OK);
            else {
                // The order is shipped here only when its shops took every one of its lines.
                CString orders;
                orders.Format("%ld", m_pShared->m_nOrderSeq);
                CRemoteProcess remote(false);
                remote.UpdateWebsitesAfterShipping(m_pShared->m_connection, orders, time(nullptr), {},
                                                   m_options.m_bRemoteShipping[0], m_options.m_bRemoteShipping[1],
                                                   m_options.m_bRemoteShipping[2], m_options.m_bRemoteShipping[3],
                                                   m_options.m_bWaitForAmazon);
                // The list went in with this one order; coming back empty means the order was not
                // accepted, so it is not marked as shipped here either.
                if (orders.IsEmpty()) {
                    UpdateControls();
                    return;
                }
            }
        }
        // The order is read again at the end of this block because SaveShipping puts back the
        // loaded dispatch date when the pickers were not touched. With the old loaded value, the
        // next save would overwrite the shipment's date.
        if (MarkOrderShipped(m_pShared->m_connection, m_pShared->m_nOrderSeq, now, onlyWithTracking)) {
            m_details.Value(SHIP_DISPATCH_DATE) = now;
            // Prepares the display text and the pickers, so it must run before ShowData puts that
            // text on the page.
            ShowDispatchDate(now);
            SetOrderDetailChanged(ORDER_SHIPPING_CHANGED);
            ShowData();
            // The stored dispatch date is now the shipment's.
            m_details.Load(m_pShared->m_connection, m_pShared->m_nOrderSeq);
        }
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderShippingPage::ShowLabelImage() {
    if (!m_picture.m_hWnd) return;
    // Only label number 1 is shown, however many the order has. The path comes from the label list
    // in m_details, so callers load the order first.
    const CString path = GetLabelImagePath(m_details.m_strTrackingImage, 1);
    m_picture.LoadImageFile(path);
}
