// The settings of one import run, handed by value to an order converter.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

struct CImportSettingsRecord {
    bool bPaidOnlyStock = false;  // stock moves only for paid orders
    CString strCurrency;          // empty: the default import currency
    long nTaxModel = 0;
    long nImportTypeId = 0;
    bool bOverwrite = false;  // existing orders are updated instead of skipped
    bool bConfirmEachOrder = false;
    double dVatRate = 0.0;    // 0 unless "Adjust for VAT" is on
    long nConverterType = 0;  // set by the converter itself
    bool bVerbose = false;
    CString* pNextInvoiceNumber = nullptr;  // owned by the caller; empty: no invoice numbers
    CString* pNextSku = nullptr;            // owned by the caller
    bool bUpdateOnly = false;
    bool bProductDetails = false;
    bool bUpdateStock = false;
    CString strProductSection;
    CString strSiteName;
    bool bAdjustShippingVat = false;
    CDatabaseConnection* pConnection = nullptr;  // borrowed; null: the converter opens its own
};
