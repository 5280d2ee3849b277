// The Shopify product import: a variant's product record, the VAT rate of the
// first Shopify import type, and the products file or listings from a fake shop.
#include "ShopifyPeer.h"
#include "TestSupport.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "connectors/shopify_magento/ShopifyProduct.h"
#include "core/HttpRequest.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"
#include "products/WebProductItem.h"

namespace {

// One record serves a whole test, so each FillProductRecord call writes over what the last one
// left, and Value reads the outcome by column name.
class ShopifyProductImportTest : public WebServiceTest {
protected:
    // The lister is set through a free function and outlives the test that set it. Clearing it
    // here, before the base class tears down, keeps one test's import types from reaching the
    // next.
    void TearDown() override {
        SetShopifyImportTypeLister(nullptr);
        WebServiceTest::TearDown();
    }
    // The index from FindProductColumn is used unchecked, so a test must name a column that
    // exists.
    CString Value(const char* column) const { return m_record.m_astrValues[FindProductColumn(column)]; }
    CProductRecord m_record{nullptr, nullptr, FALSE, FALSE};
    CRegistryKey m_reg;
};

// The fixed values are edge cases: an id above 32 bits, a price that needs rounding and a stock
// below zero.
CShopifyVariant Variant(const char* sku, double weight, const char* unit, bool taxable) {
    CShopifyVariant variant;
    variant.id = 5000000001ull;
    variant.sku = sku;
    variant.title = "Red / Large";
    variant.weight = weight;
    variant.weight_unit = unit;
    variant.taxable = taxable;
    variant.price = 9.999;
    variant.inventory_quantity = -2;
    return variant;
}

TEST_F(ShopifyProductImportTest, AVariantFillsTheRecordWithKilogramsAndTheShopifyTypesVatRate) {
    CShopifyProduct product;
    product.title = "Shirt";
    product.body_html = "<p>Cotton, \"soft\"</p>";
    product.vendor = "Acme";
    product.product_type = "Tops";
    product.tags = "a, b";
    // Seven images are more than the record takes, so the checks below can see where it stops.
    for (int i = 1; i <= 7; ++i) {
        CShopifyImage image;
        image.src.Format("https://cdn/%d.jpg", i);
        product.images.push_back(image);
    }
    // The second type is the first of format 6; its own rate wins over the common one.
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat", 5);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat2", 6);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat3", 6);
    // Three different rates make the result tell its source: 17.5 is the value without a number, 5
    // belongs to type 2 and 8 to type 3.
    m_reg.WriteDouble(REG_PRODUCT_TVLO, "\\TVLO", "VAT percentage", 17.5);
    m_reg.WriteDouble(REG_PRODUCT_TVLO, "\\TVLO", "VAT percentage2", 5);
    m_reg.WriteDouble(REG_PRODUCT_TVLO, "\\TVLO", "VAT percentage3", 8);
    SetShopifyImportTypeLister([] { return std::vector<long>{0, 2, 3}; });
    // This client gets no site, and no peer runs in this test: filling a record needs only the
    // product, the variant and the registry.
    CShopifyApi client;
    client.FillProductRecord(product, Variant("AB-1", 250, "g", true), m_record);
    EXPECT_EQ(Value("SKU"), "AB-1");
    EXPECT_EQ(Value("sTarvello"), "AB-1");
    // The EAN column takes the variant's id. Cut to 32 bits, 5000000001 would read 705032705.
    EXPECT_EQ(Value("EAN"), "5000000001");
    EXPECT_EQ(Value("Title"), "Shirt : Red / Large");
    EXPECT_EQ(Value("Description"), "<p>Cotton, \"soft\"</p>");
    // 9.999 is rounded to two decimals, not cut to 9.99.
    EXPECT_EQ(Value("Price"), "10.00");
    EXPECT_EQ(Value("VATRate"), "5.00");
    EXPECT_EQ(Value("Weight"), "0.250000");
    EXPECT_EQ(Value("CurrentStock"), "-2");
    EXPECT_EQ(Value("Manufacturer"), "Acme");
    EXPECT_EQ(Value("ProductType"), "Tops");
    EXPECT_EQ(Value("SearchTerms"), "a, b");
    EXPECT_EQ(Value("Image1"), "https://cdn/1.jpg");
    EXPECT_EQ(Value("Image5"), "https://cdn/5.jpg");
    // Find gives -1 when the text is absent, so the sixth image may not turn up in any column, not
    // just not in an Image one.
    for (int i = 0; i < m_record.m_astrValues.GetSize(); ++i) EXPECT_EQ(m_record.m_astrValues[i].Find("6.jpg"), -1);
    // The rate stays with the client; weight units as written, anything else as kilograms.
    m_reg.WriteDouble(REG_PRODUCT_TVLO, "\\TVLO", "VAT percentage2", 12);
    // The expected weights pin the factors: 2 lb at 0.453592 is 0.907184, while 0.45359237 would
    // print 0.907185; 10 oz at 0.02835 is 0.283500. "G" does not match "g", so 250 stays 250. The
    // untaxed row gets 0.00 whatever the type's rate is.
    const struct {
        double weight;
        const char* unit;
        bool taxable;
        const char* kilograms;
        const char* rate;
    } cases[] = {{2, "lb", true, "0.907184", "5.00"},
                 {1.5, "kg", true, "1.500000", "5.00"},
                 {10, "oz", false, "0.283500", "0.00"},
                 {3, "", true, "3.000000", "5.00"},
                 {250, "G", true, "250.000000", "5.00"}};
    for (const auto& c : cases) {
        client.FillProductRecord(product, Variant("X", c.weight, c.unit, c.taxable), m_record);
        EXPECT_EQ(Value("Weight"), c.kilograms) << c.unit;
        EXPECT_EQ(Value("VATRate"), c.rate) << c.unit;
    }
    // A new client looks again; no Shopify type, or no lister at all, is 20.
    CShopifyApi second;
    // The 12 written above shows only now, because the first client had already kept 5.
    second.FillProductRecord(product, Variant("X", 1, "kg", true), m_record);
    EXPECT_EQ(Value("VATRate"), "12.00");
    // Type 0 has format 5, so no type matches, and the result is the fixed 20 rather than the 17.5
    // in the registry.
    SetShopifyImportTypeLister([] { return std::vector<long>{0}; });
    CShopifyApi third;
    third.FillProductRecord(product, Variant("X", 1, "kg", true), m_record);
    EXPECT_EQ(Value("VATRate"), "20.00");
    SetShopifyImportTypeLister(nullptr);
    // A fresh client is needed again, since the third one may still hold its own 20.
    CShopifyApi fourth;
    fourth.FillProductRecord(product, Variant("X", 1, "kg", true), m_record);
    EXPECT_EQ(Value("VATRate"), "20.00");
}

// The second variant has an empty SKU and no taxable or stock entry; it separates the file, which
// keeps it, from the listings, which drop it.
const char kShirt[] = R"({"id":1,"title":"Shirt","vendor":"Acme","images":[{"src":"https://cdn/s.jpg"}],
 "variants":[{"id":11,"title":"Red","sku":"AB-1","price":"4.50","weight":250,"weight_unit":"g","taxable":true,
              "inventory_quantity":3},
             {"id":12,"title":"Blue","sku":"","price":"5.00","weight":1,"weight_unit":"kg"}]})";
const char kMug[] = R"({"id":2,"title":"Mug, \"big\"","variants":[{"id":21,"title":"White","sku":"MUG-1",
 "price":"2.00"}]})";

TEST_F(ShopifyProductImportTest, EveryVariantIsALineOfTheFileAndEachWithASkuAListing) {
    CShopifyPeer peer;
    peer.products = {kShirt, kMug};
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    const CString file = Home() + "shop products.csv";
    WriteWholeFile(file, "stale");
    // A null list pointer sends the products to the file; a vector there collects listings
    // instead.
    ASSERT_TRUE(client.ImportProducts(file, true, 65527, 3, nullptr, "", ""));
    const std::string text = ReadWholeFile(file);
    const std::vector<std::string> lines = SplitString(text, "\r\n");
    // One header, two shirt variants and one mug make four.
    ASSERT_EQ(lines.size(), 4u) << text;
    EXPECT_EQ(lines[0], ProductDataFileHeader().str());
    // rfind with position 0 matches only at the start of the line, so this checks the first four
    // columns and leaves the rest open.
    EXPECT_EQ(lines[1].rfind("\"\",\"AB-1\",\"11\",\"Shirt : Red\"", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("\"\",\"\",\"12\",\"Shirt : Blue\"", 0), 0u) << lines[2];
    EXPECT_NE(lines[3].find("\"MUG-1\""), std::string::npos) << lines[3];
    EXPECT_EQ(text.find("stale"), std::string::npos);

    std::vector<CWebProductItem> items;
    ASSERT_TRUE(client.ImportProducts(file, true, 65527, 3, &items, "site text", ""));
    // Three variants give two items, as the blue shirt has no SKU.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Sku, "AB-1");
    EXPECT_EQ(items[0].ListingId, "11");
    // This 21 is no variant id: the item is variant 11.
    EXPECT_EQ(items[0].SiteType, 21);
    EXPECT_EQ(items[0].Text, "site text");
    EXPECT_EQ(items[1].Sku, "MUG-1");

    // A selection of variants asks for those only.
    peer.variants["21"] = R"({"id":21,"title":"White","sku":"MUG-1"})";
    items.clear();
    ASSERT_TRUE(client.ImportProducts(file, true, 65527, 3, &items, "s", "[21]"));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].ListingId, "21");
    // The selected variant is fetched by its own id, with exactly one request.
    EXPECT_EQ(peer.Requests("GET", "variants/21.json").size(), 1u);
}

TEST_F(ShopifyProductImportTest, AFailedListOrAFailedWriteIsNoSuccess) {
    CShopifyPeer peer;
    peer.products = {kShirt, kMug};
    peer.Answer("products.json", CShopifyPeer::Mode::ServerError, 2);
    peer.Start();
    CShopifyApi client(CShopifySite("shop", "key", "pass"), false);
    // Nothing here creates the folder, so the file cannot be written and the import must report
    // it.
    EXPECT_FALSE(client.ImportProducts(Home() + "no folder/p.csv", true, 65527, 3, nullptr, "", ""));
    // The second call's list fails: no file, nothing listed, false.
    const CString file = Home() + "p.csv";
    WriteWholeFile(file, "stale");
    std::vector<CWebProductItem> items;
    EXPECT_FALSE(client.ImportProducts(file, true, 65527, 3, &items, "", ""));
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(client.ImportProducts(file, true, 65527, 3, nullptr, "", ""));
    // The old file must be gone too, or its stale lines could pass for a new import. The check
    // follows both calls, so it does not tell which of them removed the file.
    EXPECT_FALSE(PathFileExists(file));
}

}  // namespace
