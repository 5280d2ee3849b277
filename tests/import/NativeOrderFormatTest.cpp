// The native layout: column vocabulary, separator rule, value conventions,
// field quoting and the payment status texts.
#include <gtest/gtest.h>

#include "import/NativeOrderFormat.h"

namespace {
TEST(NativeOrderFormatTest, LayoutsAndColumnNames) {
    ASSERT_EQ(NativeColumnNames(0).size(), static_cast<size_t>(kNativeColumns));
    ASSERT_EQ(NativeColumnNames(kNativePresetPinnacle).size(), static_cast<size_t>(kNativeColumnsPinnacle));
    const struct {
        const char* name;
        int column;
    } cases[] = {{"Order ID", 1},
                 {"order id", 1},
                 {"  Notes ", 31},
                 {"Invoice VAT number", 44},
                 {"Delivery VAT Number", 58},
                 {"Item ID", 61},
                 {"Shipped Qty", 72},
                 {"Custom:Entered val. 50", 127},
                 {"Payment Status", 128},
                 {"Colour", 137},
                 {"Item title20", 153},
                 {"Item Message", 162},
                 {"Delivery Address line 4B", 170},
                 {"sLabelCourierDate", 179},
                 {"Included VAT Rate", 187},
                 {"dmyfield", 188},
                 {"NA", 0},
                 {"Postage", 0},
                 {"ExtraField1", 0}};
    for (const auto& c : cases) EXPECT_EQ(FindNativeColumn(c.name, 0), c.column) << c.name;
    EXPECT_EQ(FindNativeColumn("ExtraField1", kNativePresetPinnacle), 188);
    EXPECT_EQ(FindNativeColumn("dmyfield", kNativePresetPinnacle), 308);
    const CString header = BuildNativeHeader(0, ';');
    EXPECT_EQ(header.Left(32), "Order ID;Transaction ID;Invoice ");
    EXPECT_EQ(header.Right(26), "Included VAT Rate;dmyfield");
    for (int i = 0; i < kNativeItemFields; ++i) EXPECT_EQ(NativeItemFieldIndex(NativeItemColumns()[i]), i);
    EXPECT_EQ(NativeItemFieldIndex(kColOrderId), -1);
}

TEST(NativeOrderFormatTest, SeparatorValuesAndQuoting) {
    EXPECT_EQ(NativeSeparator("\\t", 0), '\t');
    EXPECT_EQ(NativeSeparator("", 0), ',');
    EXPECT_EQ(NativeSeparator("|x", 0), '|');
    EXPECT_EQ(NativeSeparator(",", kNativePresetOxatis), ';');
    EXPECT_EQ(CleanNativeValue("null"), "");
    EXPECT_EQ(CleanNativeValue("NULL"), "NULL");
    EXPECT_EQ(CleanNativeValue("\xC2\xA3 12.50"),
              "\xC2\xA3"
              "12.50");  // the pound sign stays one character
    EXPECT_EQ(CleanNativeValue("\xC2\xA3"
                               "12.50"),
              "\xC2\xA3"
              "12.50");
    EXPECT_EQ(QuoteNativeField("plain", ','), "plain");
    EXPECT_EQ(QuoteNativeField("a,b", ','), "\"a,b\"");
    EXPECT_EQ(QuoteNativeField("a,b", ';'), "a,b");
    EXPECT_EQ(QuoteNativeField("say \"hi\"", ','), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(QuoteNativeField("two\r\nlines", ','), "\"two\r\nlines\"");
}

TEST(NativeOrderFormatTest, CombinedCustomerColumnsSpreadOverTheirColumns) {
    auto col = [](const char* name) { return static_cast<size_t>(FindNativeColumn(name, 0) - 1); };
    std::vector<CString> fields(kNativeColumns);
    fields[col("Customer Name")] = " Hans M\xC3\xBCller , hans@example.com , 0123";
    fields[col("Customer Address")] = "Zo\xC3\xAB, 1 High St,Town";
    fields[col("Invoice Postcode")] = "kept only without the list";
    std::vector<CString> onBuy = fields;
    SpreadCombinedCustomerColumns(fields, 0);
    EXPECT_EQ(fields[col("Invoice Customer")], "Hans M\xC3\xBCller");
    EXPECT_EQ(fields[col("Invoice Email")], "hans@example.com");
    EXPECT_EQ(fields[col("Invoice Telephone")], "0123");
    EXPECT_EQ(fields[col("Delivery Customer")], "Zo\xC3\xAB");
    EXPECT_EQ(fields[col("Invoice Address line 1")], "1 High St");
    EXPECT_EQ(fields[col("Invoice Address line 3")], "Town");
    EXPECT_EQ(fields[col("Invoice Postcode")], "");  // missing items leave their columns empty
    SpreadCombinedCustomerColumns(onBuy, kNativePresetOnBuy);
    EXPECT_EQ(onBuy[col("Invoice Telephone")], "hans@example.com");
    std::vector<CString> none(kNativeColumns);
    none[col("Invoice Customer")] = "Stays";
    SpreadCombinedCustomerColumns(none, 0);
    EXPECT_EQ(none[col("Invoice Customer")], "Stays");
}

TEST(NativeOrderFormatTest, PaymentStatusTexts) {
    CStringArray paid, unpaid;
    SplitPaymentStatusList(" Compl* , Shipped,, ", paid);
    ASSERT_EQ(paid.GetSize(), 2);
    EXPECT_EQ(paid[1], "Shipped");
    SplitPaymentStatusList("Awaiting", unpaid);
    const struct {
        const char* status;
        long code;
    } cases[] = {{"paid", 10},
                 {"Payment pending", 0},
                 {"PARTLY PAID", 9},
                 {"7", 7},
                 {"COMPLETE - Dispatched", 10},
                 {"shipped", 3},
                 {"Shipped", 10},
                 {"Awaiting", 0},
                 {"awaiting", 3},
                 {"Transaction SUCCESS", 10},
                 {"Order completed", 10},
                 {"Refused", 3},
                 {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(NativePaymentStatusCode(c.status, paid, unpaid), c.code) << c.status;
    CStringArray none;
    EXPECT_EQ(NativePaymentStatusCode("COMPLETE - Dispatched", none, none), 3);
}
}  // namespace
