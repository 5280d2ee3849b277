// The definition text of an Amazon Seller Central order source and its marketplaces.
#include "import/AmazonDefinition.h"

#include <cstdlib>
#include <vector>

#include "core/DefinitionFields.h"

void CAmazonDefinition::Read(const CString& definition) {
    std::vector<CString> f = GetAllFields(definition);
    f.resize(9);
    CString first = f[0];
    bUseFiles = first.Left(1) == "@";
    if (bUseFiles) first = first.Mid(1);
    bAmtu = first.Left(1) == "!";
    if (bAmtu) first = first.Mid(1);
    bAmtuReports = first.Left(1) == "|";
    if (bAmtuReports) first = first.Mid(1);
    if (first.Left(1) == "~") {
        first = first.Mid(1);
        const int second = first.Find('~');
        if (second >= 0) first = first.Mid(second + 1);
    }
    strSellerId = first;
    strMarketplace = f[1];
    strAccessKey = f[2];
    strSecretKey = f[3];
    nDays = atol(f[4]);
    bWait = atol(f[5]) != 0;
    nReportKind = bAmtuReports ? 3 : atol(f[6]);
    bIncludeShipped = atol(f[7]) != 0;
    strToken = f[8];
}

CString WriteAmazonDefinition(int accountKind, int reportKind, long typeNumber, const CString& sellerId,
                              const CString& marketplace, const CString& accessKey, const CString& secretKey, long days,
                              bool wait, bool includeShipped, const CString& token) {
    const bool numbered = accountKind == 2 || accountKind == 3 || reportKind == 3;
    CString first = accountKind == 2 ? "!" : accountKind == 3 ? "@" : "";
    if (reportKind == 3) first += "|";
    if (numbered) {
        CString number;
        number.Format("~%ld~", typeNumber);
        first += number;
    }
    CString numbers;
    numbers.Format("[%ld][%ld][%ld][%ld]", days, wait ? 1L : 0L, reportKind == 3 ? 0L : static_cast<long>(reportKind),
                   includeShipped ? 1L : 0L);
    return "#" + EncloseField(first + sellerId) + EncloseField(marketplace) +
           EncloseField(accountKind != 0 ? accessKey : token) + EncloseField(secretKey) + numbers +
           EncloseField(accountKind == 0 ? token : CString());
}

int FindAmazonMarketplace(const CString& domain) {
    int found = 0;
    for (int row = 0; row < kAmazonMarketplaceCount; ++row)
        if (domain == kAmazonMarketplaceDomains[row]) found = row;
    return found;
}
