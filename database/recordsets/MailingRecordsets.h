// The recordset over the mailing-list printing work table (VN_ML_TEMP_PRINTING_TABLE).
#pragma once

#include "database/recordsets/SiteRecordset.h"

// The mailing-list printing work table.
class CTempPrintingWorkerSet : public CSiteRecordset {
public:
    explicit CTempPrintingWorkerSet(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    CString m_sName;
    CString m_sAddress1;
    CString m_sAddress2;
    CString m_sAddress3;
    CString m_sAddress4;
    CString m_sPostalCode;
    CString m_sAddressCountry;
    CString m_sCompany;
    long m_nOrderID = 0;
};
