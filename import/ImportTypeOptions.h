// The option set of an import type: values named after the type's id, each
// falling back to the common set of the same names without the id.
#pragma once

#include "platform/CString.h"

struct ImportTypeOptions {
    bool bBackupOn = false;
    bool bRenameOn = false;
    bool bConfirmEachOrder = true;
    bool bOverwrite = false;
    bool bUpdateOrders = false;
    bool bUpdateColours = true;
    CString strBackupDir = ".";
    bool bAdjustForVat = false;
    bool bAdjustShipVat = true;
    bool bUseProductVat = false;
    double dVatPercentage = 20.0;
    CString strDefaultCurrency = "\xC2\xA3";
    long nTaxModel = 0;

    // Set id -1 is the common set; a larger id reads its own values over the common ones.
    void Load(long setId);
    // Writes the set (id -1: the common set), then the common "DefaultImportCurrency".
    void Save(long setId) const;
};
