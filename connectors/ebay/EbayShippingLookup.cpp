// The eBay shipping services list and its look-up by code.
#include "connectors/ebay/EbayShippingLookup.h"

std::vector<std::pair<CString, CString>>& EbayShippingServices() {
    static std::vector<std::pair<CString, CString>> services;
    return services;
}

CString EbayShippingServiceDescription(const CString& code) {
    if (code.IsEmpty()) return code;
    for (const auto& [description, serviceCode] : EbayShippingServices())
        if (serviceCode == code) return description;
    return code;
}
