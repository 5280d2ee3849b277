// The definition text of an Amazon Seller Central order source:
// "#[prefixes and seller id][marketplace][access key][secret key][days][wait][report kind][shipped][token]",
// and the marketplaces it may name.
#pragma once

#include "core/AmazonMarketplaces.h"
#include "platform/CString.h"

struct CAmazonDefinition {
    // Prefixes of the first field: "@" use files, "!" AMTU, "|" AMTU reports.
    bool bUseFiles = false;
    bool bAmtu = false;
    bool bAmtuReports = false;
    CString strSellerId;
    CString strMarketplace;
    CString strAccessKey;
    CString strSecretKey;
    long nDays = 0;
    bool bWait = false;
    // 0 standard, 1 FBA, 2 shipping status; 3 (AMTU reports) when the "|" prefix is there.
    long nReportKind = 0;
    bool bIncludeShipped = false;
    CString strToken;

    // Reads a "#" text as the download reads it; the import type number between "~" marks is dropped.
    void Read(const CString& definition);
};

// The text the Amazon page writes: account kind 0 standard, 1 custom, 2 AMTU, 3 files; report kind 3 is AMTU
// reports. The type number is written between "~" marks for the AMTU and files kinds and for AMTU reports.
CString WriteAmazonDefinition(int accountKind, int reportKind, long typeNumber, const CString& sellerId,
                              const CString& marketplace, const CString& accessKey, const CString& secretKey, long days,
                              bool wait, bool includeShipped, const CString& token);
// The marketplace's row (the last whose domain matches), 0 when none does.
int FindAmazonMarketplace(const CString& domain);
