// The Amazon marketplaces' web addresses.
#include "core/AmazonMarketplaces.h"

// The index from a marketplace list picks the address, so 0 gives the United Kingdom and 15
// Turkey; entries must keep their places.
const char* const kAmazonMarketplaceDomains[kAmazonMarketplaceCount] = {
    "www.amazon.co.uk",  "www.amazon.de", "www.amazon.it",     "www.amazon.es",
    "www.amazon.fr",     "www.amazon.ca", "www.amazon.com",    "www.amazon.com.mx",
    "www.amazon.com.br", "www.amazon.in", "www.amazon.com.au", "www.amazon.co.jp",
    "www.amazon.nl",     "www.amazon.pl", "www.amazon.se",     "www.amazon.com.tr",
};
