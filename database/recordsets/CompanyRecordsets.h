// The recordsets over the seller's own set-up tables: the company details
// (TCompany, with its process-wide cached row) and the shop connections (TConnect).
#pragma once

#include "database/recordsets/SiteRecordset.h"

// The seller's company details, with one cached copy of the row for the
// process: ordinary opens after the first are served from the cache.
class CCompanyRS : public CSiteRecordset {
public:
    explicit CCompanyRS(CDatabase* database = nullptr, bool live = false);
    BOOL Open(UINT openType = AFX_DB_USE_DEFAULT_TYPE, const char* sql = nullptr, DWORD options = none) override;
    void Close() override;
    BOOL Update() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;
    virtual BOOL IsAtEnd();

    CString m_sSellerID, m_sContactName, m_sCompany, m_sPhone, m_sFax, m_sEmail, m_sWebsite, m_sVat, m_sReg,
        m_sAddress1, m_sAddress2, m_sAddress3, m_sAddress4, m_sCounty, m_sPostcode, m_sCountry, m_sInvoiceID,
        m_sProductID;
    bool m_bLive = false;
    bool m_bOpened = false;

private:
    void CopyValuesFrom(const CCompanyRS& other);
};
// Deletes the cached company row; whether there was one.
BOOL ReleaseCompanyRS();

// The shop connections.
class CConnectionTable : public CSiteRecordset {
public:
    explicit CConnectionTable(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nID = 0;
    long m_nConnectID = 0;
    CString m_sConnect;
};
