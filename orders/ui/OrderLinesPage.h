// The "Order details" page of the order details sheet: the order's lines in a
// list with its money fields, payment and dates, edited in memory and written
// by the sheet's one save; in new-order mode the lines step of the add-order wizard.
#pragma once

#include "core/ui/ColourLabel.h"
#include "orders/OrderLines.h"
#include "orders/ui/OrderDetailsPage.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListCtrl.h"
#include "views/OrderAmountFormat.h"

#define TVLO_PO_NUMBER_MAX_CHARS 49

class COrderLinesPage : public COrderDetailsPage {
public:
    enum : int { POSITION = 1 };
    // productOption: the order line dialog offers to add or amend the product.
    // newOrder: the page of the add-order wizard, always editable, saving nothing itself;
    // its lines are new lines (a copy of the shared order's when it names one).
    COrderLinesPage(COrderDetailsShared* shared, bool productOption = true, bool newOrder = false);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    // New-order mode: at least one item and an invoice number no order uses; 0 goes on, -1 stays.
    LRESULT OnWizardNext() override;
    void OnOK() override;
    void AfterCommit() override;

    // The order and its lines read again; the list and totals shown.
    void LoadOrder();
    void OnAddItem();
    void OnEditItem();
    void OnDeleteItem();
    void OnAddItemsInBulk();
    // "&Pay": the sheet's pages saved and the order marked paid in one transaction.
    void OnPay();
    // Lines may be changed: the order is unlocked and all its lines were loaded.
    bool IsEditable() const { return (IsUnlocked() || m_bNewOrder) && !m_lines.m_bTooManyLines; }
    bool IsNewOrder() const { return m_bNewOrder; }

    COrderLines m_lines;
    COrderAmountFormat m_format;
    int m_nSelected = -1;
    // Read by the opener: a line was added, changed or deleted; "&Pay" marked the order paid.
    bool m_bLinesChanged = false;
    bool m_bMarkedPaid = false;
    // "CentralisedIDs": new invoice numbers from the site's company counter.
    bool m_bCentralisedIds = false;
    // Texts of the edits.
    CString m_strInsurance, m_strShipping, m_strCurrencyText, m_strPaymentStatus, m_strDateText;

    DECLARE_MESSAGE_MAP()

protected:
    void ApplyReadOnly(bool readOnly) override;
    void ReloadData() override { LoadOrder(); }

private:
    void OnTextChanged();
    void OnDateChanged(NMHDR*, LRESULT* result);
    void OnInsuranceOrShippingKillFocus();
    void OnCurrencyChanged();
    void OnListClick(NMHDR*, LRESULT* result);
    void OnListDblClk(NMHDR*, LRESULT* result);
    void OnListItemChanged(NMHDR*, LRESULT* result);
    void OnPayButton() { OnPay(); }

    void FillColours();
    void ShowTotals();
    void ShowData();
    void UpdateControls();
    void SetRow(int row, int slot, bool withMessage = true);
    // Adds the line, then its row at the end of the list, selected; false when no slot took it.
    bool AppendLine(const OrderLineEntry& line, bool withMessage);
    void SelectRow(int row);
    int SelectedSlot() const;
    void MarkChanged();
    // The colour, dates and currency of the controls into the order's fields.
    void TakeControls();
    void SaveColumnWidths();

    // New-order mode: the stored starting invoice number, and the next free one from it
    // (handOut: taken from the site's company counter with "CentralisedIDs").
    void ReadNewInvoiceNumber();
    void AllocateNewInvoiceNumber(bool handOut);
    void StoreNewInvoiceNumber();
    // New-order mode "&Pay": full payment requested, nothing written.
    void RequestFullPayment();

    bool m_bProductOption;
    bool m_bNewOrder;
    bool m_bDateChanged = false;
    bool m_bClickRunning = false;
    CString m_strOutOfStock;
    bool m_bStockMoved = false;
    CListCtrl m_list;
    CComboBox m_colour;
    CDateTimeCtrl m_date, m_time;
    CColourLabel m_outstanding, m_lineCount;
};
