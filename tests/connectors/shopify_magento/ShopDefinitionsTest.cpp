// Tests of the Magento and Shopify definition texts, the shop-name cleaning
// and the settings behind the built-in Shopify values.
#include "connectors/shopify_magento/ShopDefinitions.h"
#include "connectors/shopify_magento/ShopifySite.h"

#include "ProgramStateTest.h"
#include "core/RegistryKey.h"

namespace {
using ShopDefinitionsTest = ProgramStateTest;
}

// The parts are taken out separately, which the odd rows show: a slash after the domain stays, and
// upper-case HTTPS stays while the "://" behind it still goes. Spaces around the text are dropped.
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

    // The setting takes the place of the built-in domain and is not added to it: only
    // ".shops.test" is removed, and ".myshopify.com" is now kept as part of the name.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "ShopDomainSuffix", ".shops.test");
    EXPECT_EQ("my-shop.myshopify.com", CleanShopifyShopName("https://my-shop.myshopify.com.shops.test"));
}

TEST_F(ShopDefinitionsTest, TheShopifySiteTakesTheApplicationKeyFromItsSetting) {
    CShopifySite site("shop", "key", "secret");
    EXPECT_EQ("0c567d8c92e82471252479e8a77e7341", site.m_strAppKey);
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "ApplicationKey", "feedface");
    // Built after the setting was written, so it takes the key from there; the first site was
    // built before and had the built-in value.
    CShopifySite other("o", "k", "p");
    EXPECT_EQ("feedface", other.m_strAppKey);
    // Assign has to carry the application key along with the shop's own fields.
    site.Assign(other);
    EXPECT_EQ("o", site.m_strShopName);
    EXPECT_EQ("p", site.m_strPassword);
    EXPECT_EQ("feedface", site.m_strAppKey);
}

TEST_F(ShopDefinitionsTest, DefinitionsReadClampedDaysAndWriteTheirPatterns) {
    CMagentoDefinition magento;
    // A day count of 0 is read as 5, and Write then puts out the corrected number, not the one
    // that was read.
    magento.Read("#[shop.example][store][api user][k3y][2][0]");
    EXPECT_EQ("store", magento.m_strFolder);
    EXPECT_EQ("k3y", magento.m_strApiKey);
    EXPECT_EQ(2, magento.m_nVersion);
    EXPECT_EQ(5, magento.m_nDays);
    EXPECT_EQ("#[shop.example][store][api user][k3y][2][5]", magento.Write());
    // 400 days are cut to the upper limit of 360.
    magento.Read("#[a][b][c][d][0][400]");
    EXPECT_EQ(360, magento.m_nDays);
    // The same object is read again, so fields missing in the text must be cleared and not keep
    // the "b", "c" and "d" of the text before.
    magento.Read("#[only]");
    EXPECT_EQ("#[only][][][][0][5]", magento.Write());

    CShopifyDefinition shopify;
    shopify.Read("#[my-shop][key][pass][30]");
    EXPECT_EQ("pass", shopify.m_strPassword);
    EXPECT_EQ(30, shopify.m_nDays);
    EXPECT_EQ("#[my-shop][key][pass][30]", shopify.Write());
    // A negative count ends at 5 as well.
    shopify.Read("#[s][k][p][-4]");
    EXPECT_EQ(5, shopify.m_nDays);
}

// Texts stored before "]" was escaped read as they always did.
TEST_F(ShopDefinitionsTest, StoredDefinitionsWithoutDoubledBracketsReadAsBefore) {
    // Stored text and the fields expected from it. A field ends at a single "]", so "#[a[b][c d]"
    // gives "a[b" and "c d". Backslashes, semicolons and quotes have no special meaning, and
    // missing numbers read as version 0 and 5 days.
    const struct {
        const char* stored;
        const char* website;
        const char* folder;
        const char* user;
        const char* key;
        int version;
        int days;
    } magento[] = {
        {"#[shop.example][store][api user][k3y][2][30]", "shop.example", "store", "api user", "k3y", 2, 30},
        {"#[https://x.test/m2/][][u][C:\\keys\\k;1][1][0]", "https://x.test/m2/", "", "u", "C:\\keys\\k;1", 1, 5},
        // A "[" inside a field is part of it; the fields missing at the end read empty.
        {"#[a[b][c d]", "a[b", "c d", "", "", 0, 5},
        {"#[it's][\"q\"]", "it's", "\"q\"", "", "", 0, 5},
        {"", "", "", "", "", 0, 5},
    };
    for (const auto& c : magento) {
        SCOPED_TRACE(c.stored);
        CMagentoDefinition d;
        d.Read(c.stored);
        EXPECT_EQ(d.m_strWebsite, c.website);
        EXPECT_EQ(d.m_strFolder, c.folder);
        EXPECT_EQ(d.m_strUserName, c.user);
        EXPECT_EQ(d.m_strApiKey, c.key);
        EXPECT_EQ(d.m_nVersion, c.version);
        EXPECT_EQ(d.m_nDays, c.days);
    }
    CShopifyDefinition shopify;
    shopify.Read("#[my-shop][ke[y][p;a\\ss'][14]");
    EXPECT_EQ(shopify.m_strShopName, "my-shop");
    EXPECT_EQ(shopify.m_strApiKey, "ke[y");
    EXPECT_EQ(shopify.m_strPassword, "p;a\\ss'");
    EXPECT_EQ(shopify.m_nDays, 14);
}

// Every value comes back whole, its neighbours and the version with it.
TEST_F(ShopDefinitionsTest, AwkwardValuesRoundTrip) {
    // Values with the characters most likely to break the pattern: brackets at the start, at the
    // end and doubled, a backslash before a bracket, and text beyond ASCII.
    const char* const values[] = {"k]e[y",           "]",          "[",   "]]",    "a;b=c",
                                  "it's \"quoted\"", "C:\\keys\\", "\\]", "x] [y", "Zo\xC3\xAB"};
    for (const char* v : values) {
        SCOPED_TRACE(v);
        CMagentoDefinition m;
        // Puts the value in the middle of a longer text, while the other fields consist of it
        // alone.
        m.m_strWebsite = CString("https://") + v + ".test/";
        m.m_strFolder = v;
        m.m_strUserName = v;
        m.m_strApiKey = v;
        m.m_nVersion = 2;
        m.m_nDays = 30;
        CMagentoDefinition back;
        // The version and days come last, so a bracket that ended a field too early would shift
        // them and show up in the checks below.
        back.Read(m.Write());
        EXPECT_EQ(back.m_strWebsite, m.m_strWebsite);
        EXPECT_EQ(back.m_strFolder, CString(v));
        EXPECT_EQ(back.m_strUserName, CString(v));
        EXPECT_EQ(back.m_strApiKey, CString(v));
        EXPECT_EQ(back.m_nVersion, 2);
        EXPECT_EQ(back.m_nDays, 30);

        CShopifyDefinition s;
        s.m_strShopName = v;
        s.m_strApiKey = v;
        s.m_strPassword = v;
        s.m_nDays = 7;
        CShopifyDefinition sback;
        sback.Read(s.Write());
        EXPECT_EQ(sback.m_strShopName, CString(v));
        EXPECT_EQ(sback.m_strApiKey, CString(v));
        EXPECT_EQ(sback.m_strPassword, CString(v));
        EXPECT_EQ(sback.m_nDays, 7);
    }
    CMagentoDefinition key;
    key.m_strApiKey = "k]e[y";
    key.m_nVersion = 1;
    // Only the closing bracket is doubled, so "k]e[y" is written as "k]]e[y". The day count was
    // not set here and is written as 5.
    EXPECT_EQ(key.Write(), "#[][][][k]]e[y][1][5]");
}

TEST_F(ShopDefinitionsTest, IgnoreWeightsIsKeptPerSourceNumber) {
    // The source number is added to the setting's name, giving one flag per source. Source 0 uses
    // the name without a number, so setting source 3 must leave it alone.
    WriteMagentoIgnoreWeights(3, true);
    EXPECT_EQ(1, CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeIgnoreWeights3", -1));
    // The default of -1 comes back only if no value has been written under that name.
    EXPECT_EQ(-1, CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeIgnoreWeights", -1));
    EXPECT_TRUE(ReadMagentoIgnoreWeights(3));
    EXPECT_FALSE(ReadMagentoIgnoreWeights(0));
    WriteMagentoIgnoreWeights(0, true);
    EXPECT_EQ(1, CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeIgnoreWeights", -1));
}
