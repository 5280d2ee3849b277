// The Seller Central import options that the report import reads: the
// personal-data order files of an import type ("AmazonRetrievePII" and
// "AmazonPIIFileLocation", numbered by the type id) and the stock of cancelled
// orders ("AmazonCancelBackInStock", one for all types), in "\TVLO".
#pragma once

#include "platform/CString.h"

struct CAmazonSCOptionsSettings {
    bool bRetrievePii = false;  // "AmazonRetrievePII"
    CString strPiiFolder;       // "AmazonPIIFileLocation"; empty: "PIIF" in the program folder
    bool bCancelBackInStock = false;

    void Load(long importTypeId);
    void Save(long importTypeId) const;
};
