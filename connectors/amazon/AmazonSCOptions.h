// CAmazonSCOptions: the Seller Central options of an import type that the report
// import reads (buyers' personal-data files) and the shared cancelled-stock switch.
#pragma once

#include "platform/CString.h"

class CAmazonSCOptions {
public:
    void Load(long typeId);
    void Save(long typeId) const;

    // "AmazonRetrievePII" + id: import the files of buyers' personal data after a report.
    bool bRetrievePII = false;
    // "AmazonPIIFileLocation" + id: their folder (empty: "PIIF" in the program folder).
    CString strPIIFileLocation;
    // "AmazonCancelBackInStock" (every Amazon type): cancelled orders give their stock back.
    bool bCancelBackInStock = false;
};
