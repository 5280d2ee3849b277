// Suppliers generated from SKUs on both engines: both rules and their limits
// (whole characters kept), suppliers written once however often they are
// generated, and the products' suppliers set by the overwrite flag.
#include "../database/HelperSite.h"
#include "database/BoundQuery.h"
#include "import/GeneratedSuppliers.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"
#include "products/SupplierGeneration.h"

namespace {

// Each test starts from four products on an otherwise fresh site.
class GeneratedSuppliersTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        // Without an engine to test there is no connection to import the products through.
        if (Skipped()) return;
        // The last SKU has a two-byte letter, which shows whether a limit counts characters or
        // bytes.
        for (const char* sku : {"AB-1001", "AB-1002", "XY7", "Z\xC3\xB6-1"}) {
            CProductRecord product(nullptr, conn.get(), FALSE, FALSE);
            CStringArray v;
            v.SetSize(kProductValueCount);
            v[ProductValue::ID] = "-1";
            v[ProductValue::SKU] = sku;
            // The one product that already has a supplier, so that the overwrite flag makes a
            // difference.
            if (CString(sku) == "AB-1002") v[ProductValue::Supplier] = "OLD";
            long id = -1;
            int flags = 0;
            product.ImportProduct(v, FALSE, FALSE, &id, -1, "test", -1, FALSE, &flags);
            EXPECT_NE(id, -1) << sku;
        }
    }
    // Puts a semicolon after each entry, the last one too; an empty list gives an empty text.
    static CString Joined(const CStringArray& list) {
        CString all;
        for (int i = 0; i < list.GetSize(); ++i) all += list[i] + ";";
        return all;
    }
};

TEST_P(GeneratedSuppliersTest, EachRuleGivesItsSuppliersAndPairs) {
    SKIP_HELPER_SITE();
    // Rule 0 takes the first characters of the SKU: with 2, both AB SKUs give AB, so there are 4
    // pairs but 3 suppliers, and with 10 each SKU is taken whole. Rule 1 takes what stands before
    // the text looked for, so XY7, which has no dash, gives no pair.
    const struct {
        int rule;
        int chars;
        const char* lookFor;
        const char* suppliers;
        long pairs;
    } cases[] = {
        {0, 2, "", "AB;XY;Z\xC3\xB6;", 4},
        {1, 4, "-", "AB;Z\xC3\xB6;", 3},
        {1, 4, "#", "", 0},
        {0, 10, "", "AB-1001;AB-1002;XY7;Z\xC3\xB6-1;", 4},
        {0, 0, "", "", 0},
    };
    for (const auto& c : cases) {
        GeneratedSuppliers g;
        EXPECT_TRUE(GenerateSupplierList(*conn, c.rule, c.chars, c.lookFor, g));
        EXPECT_STREQ(Joined(g.suppliers), c.suppliers) << c.rule << " " << c.chars;
        EXPECT_EQ(g.pairCount, c.pairs);
        EXPECT_EQ(g.pairs.GetSize(), c.pairs);
        EXPECT_EQ(g.supplierCount, g.suppliers.GetSize());
    }
    GeneratedSuppliers g;
    // A character count of 0 does not stop rule 1, as it does rule 0. The pair holds the supplier,
    // a separator and the SKU.
    GenerateSupplierList(*conn, 1, 0, "-", g);
    EXPECT_STREQ(g.pairs[0], "AB?#`AB-1001");
}

TEST_P(GeneratedSuppliersTest, SuppliersAreAddedOnceAndSetOnTheProductsByTheOverwriteFlag) {
    SKIP_HELPER_SITE();
    GeneratedSuppliers g;
    ASSERT_TRUE(GenerateSupplierList(*conn, 0, 2, "", g));
    long progress = 0;
    EXPECT_EQ(AddGeneratedSuppliers(*conn, g.suppliers, [&](long done) { progress = done; }), 3);
    // The callback is given the running count, so its last call reports all 3 suppliers.
    EXPECT_EQ(progress, 3);
    EXPECT_EQ(AddGeneratedSuppliers(*conn, g.suppliers), 0) << "a second run adds nothing";
    EXPECT_STREQ(Rows("SELECT sBuyerID, nType FROM TCustomer ORDER BY sBuyerID"), "AB|2;XY|2;Z\xC3\xB6|2;");
    const CString suppliers = "SELECT sSKU, sSupplier FROM TProductMain ORDER BY sSKU";
    // The result is 4 although AB-1002 keeps OLD: it is not the number of products changed.
    EXPECT_EQ(SetProductSuppliers(*conn, g.pairs, false), 4);
    EXPECT_STREQ(Rows(suppliers), "AB-1001|AB;AB-1002|OLD;XY7|XY;Z\xC3\xB6-1|Z\xC3\xB6;");
    // With the flag set, OLD gives way to AB.
    SetProductSuppliers(*conn, g.pairs, true);
    EXPECT_STREQ(Rows(suppliers), "AB-1001|AB;AB-1002|AB;XY7|XY;Z\xC3\xB6-1|Z\xC3\xB6;");
}

INSTANTIATE_TEST_SUITE_P(Engines, GeneratedSuppliersTest, ALL_ENGINES,
                         EngineName);

}  // namespace
