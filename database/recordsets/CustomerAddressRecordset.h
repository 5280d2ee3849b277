// CTVLOAddress: the customer and supplier rows of TCustomer, column by column.
#pragma once

#include "database/recordsets/SiteRecordset.h"

class CTVLOAddress : public CSiteRecordset {
public:
    static constexpr UINT kFieldCount = 22;
    // Row kinds in nType, and states in nState.
    enum { kInvoiceAddress = 0, kDeliveryAddress = 1, kSupplier = 2 };
    enum { kLive = 0, kDeleted = 1 };

    explicit CTVLOAddress(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    // Column n (0 to 18) of the customer export layout as text; empty for any other n.
    CString GetExportValue(int n) const;

    CString m_sAddress1, m_sAddress2, m_sAddress3, m_sAddress4, m_sCounty, m_sPostCode, m_sName, m_sCompany, m_sCountry;
    long m_nCustSeq = 0;
    CString m_sTel, m_sFax, m_sEmail, m_sBuyerID, m_sVATNumber, m_sCode, m_sNotes;
    BOOL m_bWholesale = FALSE;
    BOOL m_bIncMailings = FALSE;
    long m_nType = 0;
    long m_nCustSeq2 = 0;
    long m_nState = 0;
};
