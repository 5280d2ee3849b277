// The "Shipping" page of the order details sheet: the order's shipping method
// and instructions, channel courier texts and tracking number, parcel sizes and
// weight, its labels, and "Ship &Order".
#pragma once

#include <functional>

#include "core/ui/PictureBox.h"
#include "orders/OrderShipping.h"
#include "orders/OrderWeight.h"
#include "orders/ui/OrderDetailsPage.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeCtrl.h"

// What the main window hands the page of its settings and feature switches.
struct COrderShippingOptions {
    // "Change O&rder Details"
    bool m_bMayChange = true;
    // "ShippingRemoteEnabled" to "ShippingRemoteEnabled4"
    bool m_bRemoteShipping[4] = {false, false, false, false};
    // "ShippingRemoteEnabled2Wait"
    bool m_bWaitForAmazon = true;
    bool m_bConfirmShipping = false;
    // A new order of the add-order wizard: no row yet, always editable, the
    // channel texts from the main window's "ShippingDefaultCourier",
    // "ShippingDefaultCourierInfo" and "ShippingDefaultCourierNum".
    bool m_bNewOrder = false;
    CString m_strDefaultCourier, m_strDefaultCourierInfo, m_strDefaultCourierNum;
    // The lines page's invoice number of the new order, replaced at Finish when
    // another order uses it; "CentralisedIDs".
    CString* m_pNewInvoiceNumber = nullptr;
    bool m_bCentralisedIds = false;
    // "&Setup rules": the main window's "Courier &Setup..." (none: not available).
    std::function<void()> m_courierSetup;
};

class COrderShippingPage : public COrderDetailsPage {
public:
    enum : int { POSITION = 2 };
    COrderShippingPage(COrderDetailsShared* shared, const COrderShippingOptions& options = {});

    // Set by the sheet's owner before the sheet is shown.
    COrderShippingOptions& Options() { return m_options; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnWizardFinish() override;
    void OnOK() override;
    void AfterCommit() override { ClearUnsavedOrderWeight(); }

    void LoadOrder();
    void UpdateControls();
    void SaveLastPostageType();
    // "Ship &Order": the sheet's pages saved first when they may hold changes.
    void OnShipOrder();
    // The write of the page inside the sheet's save; false when refused or failed.
    bool SaveShipping();
    // Inside the sheet's save, when the page was never shown: the weight the
    // lines page added, written; false when refused or failed.
    bool SaveUnshownWeight();
    // The chosen courier and service (names and ids) into the page's values.
    void TakeCourierChoice();
    void ShowLabelImage();

    // Courier commands: the courier and service lists, rules, send, labels.
    void FillCourierList();
    void SelectCourierAndService();
    void OnCourierChanged();
    void OnServiceChanged();
    void OnSetupRules();
    void OnRunRules();
    void OnSendToCourier();
    void OnShowLabels() { PrintLabels(true); }
    void OnPrintLabels() { PrintLabels(false); }
    void PrintLabels(bool show);
    void OnCancelShipment();
    // The order list text of the courier framework: "%ld" of the order number.
    CString OrderList() const;

    bool IsShipped() const { return !m_strDispatchText.IsEmpty(); }
    bool HasLabels() const { return !m_details.m_strTrackingImage.IsEmpty(); }
    bool MayEdit() const { return m_options.m_bNewOrder || (m_options.m_bMayChange && IsUnlocked()); }

    COrderShippingDetails m_details;
    CString m_strDispatchText;
    bool m_bDispatchChanged = false;

    DECLARE_MESSAGE_MAP()

protected:
    void ApplyReadOnly(bool readOnly) override;
    void ReloadData() override { LoadOrder(); }

private:
    void OnTextChanged();
    void OnDispatchChanged(NMHDR*, LRESULT* result);
    // "Yes" to question: every page saved first; false when not asked to or the save failed.
    bool SaveBeforeCommand(const char* question);
    void FillServices();
    // Shows the captured courier lines under caption.
    void ShowResults(const char* caption);
    void ShowData();
    void ShowDispatchDate(const CString& stored);

    COrderShippingOptions m_options;
    bool m_bMultipleLabels, m_bAdhocLabels;
    bool m_bInitialised = false;
    CComboBox m_courier, m_service;
    CDateTimeCtrl m_date, m_time;
    CPictureBox m_picture;
};
