// The website connections the product windows offer, taken from the order
// sources of the Import Orders settings (a source whose location begins with
// "#" imports automatically from one web connection). The lists grow as far
// as the sources go.
#pragma once

#include <vector>

#include "platform/CString.h"

struct WebsiteCandidate {
    CString connection;  // the connection text (the source's location)
    CString name;        // the website name: the source's name
    int type = 0;        // the import type's position (1 eBay, 3 Amazon Seller Central, 18 Magento, 21 Shopify ...)
};

// The import type an order source counts as: a native-format source counts as the type its format stands for.
int ResolvedImportType(int orderType, long typeId);

// Every automatic source in use, in list order, with its resolved type.
std::vector<WebsiteCandidate> AutomaticImportSources();
// The website choice of the product manager's website commands: the automatic sources whose type is eBay,
// Amazon Seller Central, Magento or Shopify.
std::vector<WebsiteCandidate> WebsiteProductCandidates();
// The SKU mapping dialog's connections for an order type: the current connection first (when not empty, with
// comment as its name), then each automatic source of that type except the one that is the current connection
// under the comment's name.
std::vector<WebsiteCandidate> SkuMapConnectionCandidates(int type, const CString& connection, const CString& comment);
