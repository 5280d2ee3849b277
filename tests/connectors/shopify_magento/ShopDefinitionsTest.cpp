// Tests of the Magento and Shopify definition texts, the shop-name cleaning
// and the settings behind the built-in Shopify values.
#include "connectors/shopify_magento/ShopDefinitions.h"
#include "connectors/shopify_magento/ShopifySite.h"

#include "ProgramStateTest.h"
#include "core/RegistryKey.h"

namespace {
using ShopDefinitionsTest = ProgramStateTest;
}

TEST_F(ShopDefinitionsTest, ShopNamesLoseTheShopDomainAndTheScheme) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"https://my-shop.myshopify.com", "my-shop"},
        {"my-shop.myshopify.com/", "my-shop/"},
        {"  http://my-shop  ", "my-shop"},
        // Exact, case-sensitive matches only.
        {"HTTPS://my-shop.MyShopify.com", "HTTPSmy-shop.MyShopify.com"},
        {"my-shop", "my-shop"},
    };
    for (const auto& c : cases) EXPECT_EQ(CString(c.name), CleanShopifyShopName(c.typed)) << c.typed;

    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "ShopDomainSuffix", ".shops.test");
    EXPECT_EQ("my-shop.myshopify.com", CleanShopifyShopName("https://my-shop.myshopify.com.shops.test"));
}

TEST_F(ShopDefinitionsTest, TheShopifySiteTakesTheApplicationKeyFromItsSetting) {
    CShopifySite site("shop", "key", "secret");
    EXPECT_EQ("0c7e2a94b51f68d3e0a72c915b48f6e3", site.m_strAppKey);
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "ApplicationKey", "feedface");
    CShopifySite other("o", "k", "p");
    EXPECT_EQ("feedface", other.m_strAppKey);
    site.Assign(other);
    EXPECT_EQ("o", site.m_strShopName);
    EXPECT_EQ("p", site.m_strPassword);
    EXPECT_EQ("feedface", site.m_strAppKey);
}

TEST_F(ShopDefinitionsTest, DefinitionsReadClampedDaysAndWriteTheirPatterns) {
    CMagentoDefinition magento;
    magento.Read("#[shop.example][store][api user][k3y][2][0]");
    EXPECT_EQ("store", magento.m_strFolder);
    EXPECT_EQ("k3y", magento.m_strApiKey);
    EXPECT_EQ(2, magento.m_nVersion);
    EXPECT_EQ(5, magento.m_nDays);
    EXPECT_EQ("#[shop.example][store][api user][k3y][2][5]", magento.Write());
    magento.Read("#[a][b][c][d][0][400]");
    EXPECT_EQ(360, magento.m_nDays);
    magento.Read("#[only]");
    EXPECT_EQ("#[only][][][][0][5]", magento.Write());

    CShopifyDefinition shopify;
    shopify.Read("#[my-shop][key][pass][30]");
    EXPECT_EQ("pass", shopify.m_strPassword);
    EXPECT_EQ(30, shopify.m_nDays);
    EXPECT_EQ("#[my-shop][key][pass][30]", shopify.Write());
    shopify.Read("#[s][k][p][-4]");
    EXPECT_EQ(5, shopify.m_nDays);
}

TEST_F(ShopDefinitionsTest, IgnoreWeightsIsKeptPerSourceNumber) {
    WriteMagentoIgnoreWeights(3, true);
    EXPECT_EQ(1, CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeIgnoreWeights3", -1));
    EXPECT_EQ(-1, CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeIgnoreWeights", -1));
    EXPECT_TRUE(ReadMagentoIgnoreWeights(3));
    EXPECT_FALSE(ReadMagentoIgnoreWeights(0));
    WriteMagentoIgnoreWeights(0, true);
    EXPECT_EQ(1, CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeIgnoreWeights", -1));
}
