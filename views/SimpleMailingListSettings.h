// The choices of the mailing list's "Main" page: which address view and which
// orders, kept in the registry and turned into the start of the list's WHERE text.
#pragma once

#include "platform/CString.h"
#include "platform/Time.h"

class CSimpleMailingListSettings {
public:
    // The order date the range applies to.
    enum { DATE_ORDERED, DATE_CHECKOUT, DATE_DESPATCH, DATE_PAYMENT, DATE_INVOICE, DATE_COLUMNS };
    // The condition on the customer's "receive e-mails" flag.
    enum { MAILINGS_IGNORE, MAILINGS_TICKED, MAILINGS_NOT_TICKED };

    CSimpleMailingListSettings() { LoadSettings(); }

    void LoadSettings();
    void SaveSettings() const;
    // Shows each failed check (caption "Error"); false when one failed.
    bool Validate() const;
    // The address view and the page's conditions appended to where; false
    // (nothing changed) when the choices are not valid.
    bool BuildSelection(CString& where, CString& viewName) const;

    // The payment status list: its texts and the codes of the condition
    // (position 0, "Any", has none).
    static int GetPaymentStatusCount();
    static const char* GetPaymentStatusText(int position);
    static int GetPaymentStatusCode(int position);
    static const char* GetDateColumn(int choice);

    int m_nDateColumn = DATE_ORDERED;
    bool m_bFrom = false;
    COleDateTime m_from;
    bool m_bTo = false;
    COleDateTime m_to;
    bool m_bAll = false;
    bool m_bPaid = false;
    bool m_bNotPaid = false;
    bool m_bShipped = false;
    bool m_bNotShipped = false;
    bool m_bCancelled = false;
    bool m_bOnHold = false;
    bool m_bDeleted = false;
    int m_nReceiveEmails = MAILINGS_IGNORE;  // not stored
    int m_nPaymentStatus = 0;
    bool m_bInvoice = true;
    bool m_bDelivery = false;
    bool m_bOnlyDifferent = false;
};
