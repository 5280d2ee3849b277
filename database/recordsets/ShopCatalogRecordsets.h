// The recordsets over the tables of a shop catalog database: order status
// texts (OrderStatusMessage) and payment methods (PaymentMethods).
#pragma once

#include "database/recordsets/SiteRecordset.h"

// Order status texts of a shop catalog database.
class COrderStatus : public CSiteRecordset {
public:
    explicit COrderStatus(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_StatusID = 0;
    CString m_Message;
    CString m_CustomStatusMessage;
    CString m_Status;
};

// Payment methods of a shop catalog database.
class CPaymentMethodsSet : public CSiteRecordset {
public:
    explicit CPaymentMethodsSet(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nID = 0;
    BOOL m_bInBuilt = FALSE;
    BOOL m_bEnabled = FALSE;
    BOOL m_bDefault = FALSE;
    BOOL m_bAllLocations = FALSE;
    long m_nSort = 0;
    BOOL m_bDescriptionInPrompts = FALSE;
    long m_nPromptPhase = 0;
    long m_nPromptID = 0;
    CString m_sDescription;
    BOOL m_bCustomerUseOnly = FALSE;
    CString m_sPreprocessedMethodName;
};
