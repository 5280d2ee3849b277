// CWizardOrder: a new order as the add-order wizard's three pages hold it when
// the wizard finishes, for CNativeOrderImport::AddOrderFromWizard.
#pragma once

#include "orders/OrderLines.h"
#include "orders/OrderShipping.h"

struct CWizardOrder {
    enum : int { INVOICE = 0, DELIVERY = 1, CUSTOMER_FIELDS = 14 };
    // Per customer, in the converter's customer field order: name, phone, e-mail,
    // address 1 to 4, county, post code, country, TAX/VAT number, buyer ID, company, fax.
    CString m_strCustomer[2][CUSTOMER_FIELDS];
    // The lines page: its slots (only those of line number 0 are written), totals
    // (full payment requested among them), payment method, P&O number, colour and
    // the invoice number the order pages share.
    COrderLines m_lines;
    // The lines page's "Total:" text; its first character may name the currency.
    CString m_strTotalText;
    // The shipping page: method, instructions, courier texts, chosen courier and
    // service, sizes, and the weight text the order pages share.
    COrderShippingDetails m_shipping;
};
