// AmazonAccountRecord: the Seller Central account values one order download works with.
#pragma once

#include <vector>

#include "platform/CString.h"

struct AmazonAccountRecord {
    CString strServiceHost;
    CString strSellerId;
    CString strAuthToken;
    CString strAccessKeyId;
    CString strSecretKey;  // never logged
    std::vector<CString> marketplaceIds;
    int nFlag = 1;
    int nDays = 0;
    bool bSaveOnly = false;
    long nImportTypeNumber = 0;
    CString strImportTypeName;
    int nImportListRow = -1;
    // 0 orders, 1 fulfilled by Amazon, 2 actionable orders, 3 files mode.
    int nReportKind = 0;
    bool bIncludeShipped = false;
    CString strReserved1;
    int nReserved = 0;
    bool bReserved = false;
    bool bUseAmtu = false;
    bool bUseFiles = false;
    CString strReserved2;
    // Read by the import engine: complete an imported report with pending orders and order states,
    // and skip the state check.
    bool bFollowUp = false;
    bool bNoStatusCheck = false;
    // The shop connection text the record was made for (website product lists).
    CString strConnection;
};
