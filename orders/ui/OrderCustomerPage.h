// The "Customer" page of the order details sheet: the order's invoice and
// delivery customers, their addresses on the clipboard and the order's four
// e-mail sent flags; in new-order mode the customers of a new order, found
// among the existing ones.
#pragma once

#include "orders/ui/OrderDetailsPage.h"

#define TVLO_CUSTOMER_FIELD_COUNT 14

class COrderCustomerPage : public COrderDetailsPage {
public:
    enum : int { POSITION = 0 };
    // Invoice (0) and delivery (1) customer.
    enum : int { INVOICE = 0, DELIVERY = 1 };
    // newOrder: the page of the add-order wizard, always editable, saving nothing itself.
    explicit COrderCustomerPage(COrderDetailsShared* shared, bool newOrder = false);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    BOOL OnSetActive() override;
    // New-order mode: both Buyer IDs given (or delivery same as invoice); 0 goes on, -1 stays.
    LRESULT OnWizardNext() override;

    // "&Find..." (invoice, type 0) and "Find&..." (delivery, type 1): the customers whose Buyer ID,
    // company or name holds the search text as typed; one is taken, several are chosen from in
    // the customer manager.
    void OnFindCustomer(int customer);
    void OnCopyInvoiceToDelivery();

    void LoadCustomers();
    // Buyer ID ... Country, then (with all details) Phone ... TAX/VAT No., each
    // followed by CR LF; empty fields left out with "Include CR customer details".
    CString FormatAddress(int customer, bool includeAll, bool skipEmpty) const;
    void OnCopyAddress(int customer);
    // "&Send Email..." (invoice template) and "Send &Email..." (delivery template): the order's e-mail
    // through the main window's templates; without them nothing happens.
    void SendEmail(int customer);

    // Buyer ID, Name, Company, Address 1 to 4, County, Post code, Country, Phone, Fax, TAX/VAT No., Email.
    CString m_strField[2][TVLO_CUSTOMER_FIELD_COUNT];
    int m_bEmailFlag[4] = {};
    CString m_strFlagName[4];
    int m_nTemplate[2] = {};
    bool m_bNewOrder;
    int m_bDeliverySame;
    CString m_strSearch[2];
    // The chosen existing customer's wholesale and mailing flags, "Y" or empty.
    CString m_strWholesale[2], m_strMailings[2];
    CString m_strSalesNumber;

protected:
    void ApplyReadOnly(bool readOnly) override;
    void ReloadData() override { LoadCustomers(); }

private:
    bool SaveCustomers();
    // A new order made from another: that order's customers, to keep or change.
    void CopySourceCustomers();
    void WriteSettings();
    void ShowData();
    // The e-mail flags as stored now, after a send set one; a box the user changed keeps its tick.
    void RefreshEmailFlags();

    // The order's customer rows and their values as loaded (0: the order has none).
    long m_nCustSeq[2] = {};
    CStringArray m_loaded;
};
