// The Amazon marketplaces' web addresses, in the order of the marketplace lists
// (United Kingdom first, Turkey last); each begins with the host prefix "www.".
#pragma once

constexpr int kAmazonMarketplaceCount = 16;
extern const char* const kAmazonMarketplaceDomains[kAmazonMarketplaceCount];
