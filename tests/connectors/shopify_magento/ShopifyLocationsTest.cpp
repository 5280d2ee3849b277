// The shop locations of the Shopify options from a fake shop on 127.0.0.1
// over TLS: names and ids (numbers or texts) in the reply's order, and a
// reply without a list or a shop that cannot be reached give none.
#include "connectors/shopify_magento/ShopifyLocations.h"

#include <memory>

#include "ShopifyPeer.h"
#include "TestSupport.h"
#include "connectors/shopify_magento/ShopifySite.h"
#include "core/RegistryKey.h"

namespace {

using ShopifyLocationsTest = WebServiceTest;

TEST_F(ShopifyLocationsTest, TheShopsLocationsInItsOrderAndNoneFromABadReply) {
    auto peer = std::make_unique<CShopifyPeer>();
    peer->locations = {{"71234567890123", "Warehouse"}, {"\"77\"", "Zo\\u00eb's shop"}};
    peer->Start();
    const CShopifySite site("shop", "key", "pass");
    std::vector<ShopifyLocation> locations;
    ASSERT_EQ(ReadShopifyLocations(site, locations), 0);
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[0].name, "Warehouse");
    EXPECT_EQ(locations[0].id, "71234567890123");
    EXPECT_EQ(locations[1].name, "Zoë's shop");
    EXPECT_EQ(locations[1].id, "77");
    EXPECT_EQ(peer->Requests().back().authorization, "Basic a2V5OnBhc3M=");
    using Mode = CShopifyPeer::Mode;
    for (Mode mode : {Mode::NoList, Mode::Empty, Mode::Cut, Mode::Errors, Mode::Throttled, Mode::ServerError}) {
        peer->Answer("locations", mode);
        EXPECT_NE(ReadShopifyLocations(site, locations), 0) << static_cast<int>(mode);
        EXPECT_TRUE(locations.empty()) << static_cast<int>(mode);
    }
    peer.reset();
    EXPECT_NE(ReadShopifyLocations(site, locations), 0) << "nothing listens any more";
    EXPECT_TRUE(locations.empty());
    // The location orders ship from is kept per shop.
    WriteShopifyProductLocation("shop", "77");
    EXPECT_EQ(ReadShopifyProductLocation("shop"), "77");
    EXPECT_EQ(ReadShopifyProductLocation("other shop"), "");
}

}  // namespace
