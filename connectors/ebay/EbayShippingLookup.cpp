// The eBay shipping services list and its look-up by code.
#include "connectors/ebay/EbayShippingLookup.h"

std::vector<std::pair<std::string, std::string>>& EbayShippingServices() {
    static std::vector<std::pair<std::string, std::string>> services;
    return services;
}

std::string EbayShippingServiceDescription(const std::string& code) {
    if (code.empty()) return code;
    for (const auto& [description, serviceCode] : EbayShippingServices())
        if (serviceCode == code) return description;
    return code;
}
