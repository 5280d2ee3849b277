// Order weights from products and their components, and the links of order
// lines to products, on both engines; hostile SKUs and titles stay text.
#include <gtest/gtest.h>

#include <clocale>

#include "HelperSite.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/ProductDataHelpers.h"

namespace {

// Works out order weights from products and their components, links order lines to products and
// spreads postage, on both engines. The fixture's two helpers write a product as a row in
// TProductMain plus its title in TProductMinor, and an order line with an optional link and
// weight. The tests build small orders from these, call the function and read the rows back,
// because the return value and the stored columns both matter. Values are bound, so hostile SKUs
// reach the tables unchanged.
class ProductDataHelpersTest : public HelperSiteTest {
protected:
    void AddProduct(long id, const CString& sku, const CString& title, double weight, const CString& components = "",
                    const CString& quantities = "", long state = 0, int onOrder = 0) {
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, dWeight, nState, sComponentID, sComponentQty, bComponentsOnOrder, "
            "dWidth, dHeight, dDepth) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {BoundLong(id), BoundText(sku), BoundDouble(weight), BoundLong(state), BoundText(components),
             BoundText(quantities), BoundLong(onOrder), BoundDouble(id + 0.5), BoundDouble(id + 1.5),
             BoundDouble(id + 2.5)});
        Exec("INSERT INTO TProductMinor (nID, sTitle, nState) VALUES (?, ?, ?)",
             {BoundLong(id), BoundText(title), BoundLong(state)});
    }
    void AddLine(long line, long seq, const CString& sku, const CString& title, long qty, long productSeq = 0,
                 double weight = 0) {
        Exec(
            "INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, sSKU, sItemTitle, nQty, nProductSeq, dWeight) VALUES "
            "(?, ?, ?, ?, ?, ?, ?)",
            {BoundLong(line), BoundLong(seq), BoundText(sku), BoundText(title), BoundLong(qty), BoundLong(productSeq),
             BoundDouble(weight)});
    }
};

TEST_P(ProductDataHelpersTest, ComponentsAddTheirWeightsAndASelfListStops) {
    SKIP_HELPER_SITE();
    AddProduct(5, "PART-5", "Part five", 1.0);
    AddProduct(6, "PART-6", "Part six", 0.5);
    AddProduct(7, "KIT", "Kit", 0.1, "[5][6]", "[2][1]");
    AddProduct(8, "LOOP", "Loop", 0.1, "[8]", "[1]");
    AddProduct(9, "ON-ORDER", "On order", 0.3, "[5]", "[4]", 0, 1);
    AddProduct(10, "GONE", "Gone", 9, "", "", 1);
    // The kit weighs 0.1 plus 2 times 1.0 plus 1 times 0.5, so 2.6, and is found by SKU, title or
    // id alike. Components and quantities pair up by position. ON-ORDER counts only its own 0.3
    // unless components are asked for, which adds 4 times 1.0. The product that lists itself would
    // recurse without end but for the limit on levels.
    struct {
        const char* sku;
        const char* title;
        long id;
        bool withComponents;
        double expected;
    } cases[] = {
        {"KIT", "", -1, false, 2.6},      {"", "", 7, false, 2.6},
        {"", "Kit", -1, false, 2.6},      {"LOOP", "", -1, false, 0.1 * 99},  // 99 levels, then nothing
        {"ON-ORDER", "", -1, false, 0.3},                                     // its components come with the order
        {"ON-ORDER", "", -1, true, 4.3},  {"GONE", "", -1, false, 0},         // deleted
        {"NONE", "", -1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.sku) + "/" + c.title);
        // Sums of values such as 0.1 are not exact in binary, above all after 99 additions, so a
        // small tolerance is used.
        EXPECT_NEAR(GetProductWeight(*conn, c.sku, c.title, c.id, 0, c.withComponents), c.expected, 1e-9);
    }
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(ProductDataHelpersTest, OrderWeightKeepsAStoredWeightUnlessForced) {
    SKIP_HELPER_SITE();
    AddProduct(5, "PART-5", "Part five", 1.0);
    AddProduct(7, "KIT", "Kit", 0.1, "[5]", "[2]");
    Exec("INSERT INTO TOrder (nOrderSeq, dWeight, dWidth, dHeight, dDepth) VALUES (1, 2.5, 0, 0, 0)");
    AddLine(11, 1, "KIT", "Kit", 3, 7);
    // The stored 0.75 differs from the product's 1.0 on purpose, to show whether a call kept or
    // recalculated the line.
    AddLine(12, 1, "PART-5", "Part five", 1, 5, 0.75);
    // The order already has a weight, so without force it is returned as it is and neither the
    // lines nor the sizes are written.
    EXPECT_DOUBLE_EQ(RecalcOrderWeight(*conn, 1, false), 2.5);
    EXPECT_STREQ(Rows("SELECT dWeight, dWidth FROM TOrder"), "2.5|0;");
    EXPECT_STREQ(Rows("SELECT dWeight FROM TOrderLine ORDER BY nOrderLineSeq"), "0;0.75;");

    // One kit weighs 0.1 plus 2 times 1.0, which is 2.1, and the order has three of them; the
    // other line adds its product's 1.0 in place of the stored 0.75.
    EXPECT_NEAR(RecalcOrderWeight(*conn, 1, true), 3 * 2.1 + 1.0, 1e-9);
    // A line stores the weight for its whole quantity, 3 times 2.1, and not that of a single
    // piece.
    EXPECT_STREQ(Rows("SELECT dWeight FROM TOrderLine ORDER BY nOrderLineSeq"), "6.3;1;");
    // The last line with a product gives the order its sizes.
    EXPECT_STREQ(Rows("SELECT dWeight, dWidth, dHeight, dDepth FROM TOrder"), "7.3|5.5|6.5|7.5;");

    // A new order without a weight takes its lines' stored weights.
    Exec("INSERT INTO TOrder (nOrderSeq, dWeight, dWidth, dHeight, dDepth) VALUES (2, 0, 1, 1, 1)");
    // No product fits this line, so its own 0.4 is used. The quantity of 2 does not double it, as
    // a line's weight already covers the quantity. The order's sizes stay at 1 for want of a
    // product.
    AddLine(21, 2, "NONE", "Unknown", 2, 0, 0.4);
    EXPECT_DOUBLE_EQ(RecalcOrderWeight(*conn, 2, false), 0.4);
    EXPECT_STREQ(Rows("SELECT dWeight, dWidth FROM TOrder WHERE nOrderSeq = 2"), "0.4|1;");

    // A product without sizes: the order's empty sizes become zeros, its zeros stay.
    Exec("INSERT INTO TProductMain (nID, sSKU, nState, dWidth, dHeight, dDepth) VALUES (30, 'FLAT', 0, 0, 0, 0)");
    Exec("INSERT INTO TProductMinor (nID, sTitle, nState) VALUES (30, 'Flat', 0)");
    // Order 3 leaves the sizes out and so starts with NULL, while order 4 starts with zeros. Both
    // have to end with zeros.
    Exec("INSERT INTO TOrder (nOrderSeq, dWeight) VALUES (3, 0)");
    Exec("INSERT INTO TOrder (nOrderSeq, dWeight, dWidth, dHeight, dDepth) VALUES (4, 0, 0, 0, 0)");
    AddLine(31, 3, "FLAT", "Flat", 1, 30);
    AddLine(41, 4, "FLAT", "Flat", 1, 30);
    RecalcOrderWeight(*conn, 3, false);
    RecalcOrderWeight(*conn, 4, false);
    EXPECT_STREQ(Rows("SELECT dWidth, dHeight, dDepth FROM TOrder WHERE nOrderSeq IN (3, 4) ORDER BY nOrderSeq"),
                 "0|0|0;0|0|0;");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(ProductDataHelpersTest, LinesLinkBySkuTitleOrSkuMapAndHostileTextStaysText) {
    SKIP_HELPER_SITE();
    const CString hostile = "'; DROP TABLE TOrder; --";
    // Holds a two-byte character, a quote, a backslash and double quotes, each of which would
    // upset a lookup that pasted the title into its SQL unescaped.
    const CString title = "Cr\xC3\xA8me O'Brien \\ \"best\"";
    AddProduct(5, "PART-5", "Part five", 1.0);
    AddProduct(6, hostile, "Hostile", 1.0);
    AddProduct(7, "", title, 1.0);
    AddProduct(8, "OLD-8", "Old", 1.0, "", "", 1);
    // SHOP-5 is no product's own SKU; only this map row leads from it to product 5.
    Exec("INSERT INTO TProductMap (nProductID, nID, sSKU) VALUES (5, 900, 'SHOP-5')");
    Exec("INSERT INTO TOrder (nOrderSeq, sOrderID) VALUES (1, 'A-1')");
    AddLine(11, 1, "PART-5", "", 1);
    AddLine(12, 1, hostile, "", 1);
    AddLine(13, 1, "", title, 1);
    AddLine(14, 1, "SHOP-5", "Listed elsewhere", 1);
    AddLine(15, 1, "OLD-8", "Deleted product", 1);
    // There is no product 77, so the number can only survive if an existing link is left alone.
    AddLine(16, 1, "KEPT", "Linked already", 1, 77);

    EXPECT_STREQ(LinkOrderLinesToProducts(*conn, 1, false), ",5,6,7,5,-1,77");
    EXPECT_STREQ(Rows("SELECT nProductSeq FROM TOrderLine ORDER BY nOrderLineSeq"), "5;6;7;5;-1;77;");
    // Forced, every line is looked up again.
    EXPECT_STREQ(LinkOrderLinesToProducts(*conn, 1, true), ",5,6,7,5,-1,-1");
    EXPECT_STREQ(Rows("SELECT nOrderSeq FROM TOrder"), "1;");
    // The hostile SKU is still whole in its line, so it was compared as text and not cut or run.
    EXPECT_STREQ(Rows("SELECT sSKU FROM TOrderLine WHERE nOrderLineSeq = 12"), hostile + ";");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(ProductDataHelpersTest, NumbersIgnoreACommaDecimalLocale) {
    SKIP_HELPER_SITE();
    AddProduct(5, "PART-5", "Part five", 0.5);
    // The quantity 1.5 is read from text. A conversion that follows the locale would stop at the
    // point and take 1, giving 1.5 for the order instead of 2.
    AddProduct(7, "KIT", "Kit", 0.25, "[5]", "[1.5]");
    Exec("INSERT INTO TOrder (nOrderSeq, dWeight, dWidth, dHeight, dDepth) VALUES (1, 0, 1, 1, 1)");
    AddLine(11, 1, "KIT", "Kit", 2, 7);
    Exec("UPDATE TOrderLine SET dPnP = 1.5, dPnPTax = 0.3");
    // The locale belongs to the whole process, so it is changed only after the rows are written
    // and set back before the checks. Nothing in between may leave the test early, or later tests
    // would run with decimal commas.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    double weight = RecalcOrderWeight(*conn, 1, true);
    SpreadOrderPostage(*conn, 1, 2.5, 0.5);
    std::setlocale(LC_ALL, "C");
    EXPECT_DOUBLE_EQ(weight, 2 * (0.25 + 1.5 * 0.5));
    // With a single line the whole postage and tax fall to it, replacing the 1.5 and 0.3 set
    // before.
    EXPECT_STREQ(Rows("SELECT dWeight, dPnP, dPnPTax FROM TOrderLine"), "2|2.5|0.5;");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductDataHelpersTest, ALL_ENGINES,
                         EngineName);

}  // namespace
