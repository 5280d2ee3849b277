// The shop locations of the Shopify options from a fake shop on 127.0.0.1
// over TLS: names and ids (numbers or texts) in the reply's order, and a
// reply without a list or a shop that cannot be reached give none.
#include "connectors/shopify_magento/ShopifyLocations.h"

#include "TestSupport.h"
#include "WebPeer.h"
#include "connectors/shopify_magento/ShopifySite.h"
#include "core/RegistryKey.h"

namespace {

using ShopifyLocationsTest = WebServiceTest;

TEST_F(ShopifyLocationsTest, TheShopsLocationsInItsOrderAndNoneFromABadReply) {
    CWebPeer peer(true);
    std::string reply =
        R"({"locations":[{"id":71234567890123,"name":"Warehouse"},{"id":"77","name":"Zo\u00eb's shop"}]})";
    std::string authorisation;
    peer.Server().Get(R"(/admin/api/2019-10/locations\.json)",
                      [&](const httplib::Request& req, httplib::Response& res) {
                          authorisation = req.get_header_value("Authorization");
                          res.set_content(reply, "application/json");
                      });
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Shopify", "AdminApiHost", peer.Start());
    const CShopifySite site("shop", "key", "pass");
    std::vector<ShopifyLocation> locations;
    ASSERT_EQ(ReadShopifyLocations(site, locations), 0);
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[0].name, "Warehouse");
    EXPECT_EQ(locations[0].id, "71234567890123");
    EXPECT_EQ(locations[1].name, "Zoë's shop");
    EXPECT_EQ(locations[1].id, "77");
    EXPECT_EQ(authorisation, "Basic a2V5OnBhc3M=");
    for (const char* bad : {R"({"shop":{}})", "", "{\"locations\":[", R"({"errors":"Not Found"})"}) {
        reply = bad;
        EXPECT_NE(ReadShopifyLocations(site, locations), 0) << bad;
        EXPECT_TRUE(locations.empty()) << bad;
    }
    peer.Stop();
    EXPECT_NE(ReadShopifyLocations(site, locations), 0) << "nothing listens any more";
    EXPECT_TRUE(locations.empty());
    // The location orders ship from is kept per shop.
    WriteShopifyProductLocation("shop", "77");
    EXPECT_EQ(ReadShopifyProductLocation("shop"), "77");
    EXPECT_EQ(ReadShopifyProductLocation("other shop"), "");
}

}  // namespace
