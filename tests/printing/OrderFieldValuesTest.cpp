// LoadOrderFieldValues: the order record of one order on both engines, its
// money, dates, lines and view defaults, and the address blocks.
#include <gtest/gtest.h>

#include <memory>

#include "SiteEngines.h"
#include "core/NumberFormat.h"
#include "core/ProgramProfile.h"
#include "database/BoundQuery.h"
#include "printing/OrderFieldValues.h"

namespace {

CStringArray Block(const char* name, const char* company, const char* l1, const char* l2, const char* l3,
                   const char* l4, const char* county, const char* postcode, const char* country, long mode, bool eu) {
    CStringArray lines;
    BuildAddressBlock(lines, name, company, l1, l2, l3, l4, county, postcode, country, mode, eu);
    return lines;
}

CString Joined(const CStringArray& lines) {
    CString text;
    for (int i = 0; i < lines.GetSize(); ++i) text += (i ? "|" : "") + lines[i];
    return text;
}

TEST(OrderAddressBlock, CountryLineModesAndTheEuForm) {
    struct Case {
        const char* country;
        long mode;
        bool eu;
        const char *l3, *l4, *postcode, *expected;
    } cases[] = {
        {"UK", 2, false, "Leeds", "", "LS1 1AA", "Zoë Müller|Straße 5|Leeds|LS1 1AA"},
        {"gb", 2, false, "Leeds", "", "LS1 1AA", "Zoë Müller|Straße 5|Leeds|LS1 1AA"},
        {"United Kingdom", 2, false, "Leeds", "", "LS1 1AA", "Zoë Müller|Straße 5|Leeds|LS1 1AA"},
        {"France", 2, false, "Paris", "", "75001", "Zoë Müller|Straße 5|Paris|75001|France"},
        {"UK", 1, false, "Leeds", "", "LS1 1AA", "Zoë Müller|Straße 5|Leeds|LS1 1AA|UK"},
        {"United Kingdom", 1, false, "Leeds", "", "LS1 1AA", "Zoë Müller|Straße 5|Leeds|LS1 1AA"},
        {"United Kingdom", 0, false, "Leeds", "", "LS1 1AA", "Zoë Müller|Straße 5|Leeds|LS1 1AA|United Kingdom"},
        // Line 4 equal to line 3 appears once.
        {"UK", 0, false, "Leeds", "Leeds", "", "Zoë Müller|Straße 5|Leeds|UK"},
        // The EU form joins postcode, town and county; the country line always follows.
        {"France", 2, true, "Paris", "Paris", "75001", "Zoë Müller|Straße 5|75001 Paris|France"},
        {"France", 2, true, "Paris", "", "", "Zoë Müller|Straße 5| Paris|France"},
        // A country word as a substring keeps the first form, Ukraine too.
        {"Ukraine", 2, true, "Kyiv", "", "01001", "Zoë Müller|Straße 5|Kyiv|01001|Ukraine"},
        {"UK", 2, true, "Leeds", "", "LS1 1AA", "Zoë Müller|Straße 5|Leeds|LS1 1AA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joined(Block("Zoë Müller", "", "Straße 5", "", c.l3, c.l4, "", c.postcode, c.country, c.mode, c.eu)),
                  c.expected)
            << c.country << " mode " << c.mode << (c.eu ? " EU" : "");
    // Equal name and company lines both appear.
    EXPECT_EQ(Joined(Block("Acme", "Acme", "", "", "", "", "", "", "", 0, false)), "Acme|Acme");
}

class OrderFieldValuesTest : public SiteEngineTest {
protected:
    void Insert(const char* sql, const CDBParams& params) {
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, sql, params)) << sql;
    }
    void InsertCustomer(long seq, const char* name, const char* email, const char* country) {
        Insert(
            "INSERT INTO TCustomer (nCustSeq, sName, sEmail, sAddress1, sAddress3, sPostCode, sCountry) VALUES "
            "(?, ?, ?, ?, ?, ?, ?)",
            {BoundLong(seq), BoundText(name), BoundText(email), BoundText("Straße 5"), BoundText("Leeds"),
             BoundText("LS1 1AA"), BoundText(country)});
    }
    void InsertOrder(long seq, const char* currency, double subTotal, double tax, const char* notes) {
        Insert(
            "INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, sCurrency, dSubTotal, "
            "dSubTotalTax, dTotalPnP, dTotalPnPTax, dInsurance, dInsuranceTax, dGrandTotal, sOrderDate, mNotes, "
            "nPaymentStatus, dWeight) VALUES (?, ?, 11, 12, ?, ?, ?, 3.5, 0.5, 1, 0.25, ?, '2024/01/05 14:30', ?, "
            "1, 1.5)",
            {BoundLong(seq), BoundText("'; DROP TABLE TOrder; --"), BoundText(currency), BoundDouble(subTotal),
             BoundDouble(tax), BoundDouble(subTotal + tax + 5.25), BoundText(notes)});
    }
    void InsertLine(long order, long line, const char* sku, const char* title, long qty, long origQty, double price,
                    double lineTax, long product) {
        Insert(
            "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, nOrigQty, dPrice, dTax, "
            "dTotal, dVAT, nProductSeq) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 20, ?)",
            {BoundLong(order), BoundLong(line), BoundText(sku), BoundText(title), BoundLong(qty), BoundLong(origQty),
             BoundDouble(price), BoundDouble(lineTax), BoundDouble(price * qty), BoundLong(product)});
    }
    // Order 1 (pounds, three lines stored out of order, hostile texts), order 2
    // (euros, one line, custom value C7), order 3 without lines; order 4 whose
    // invoice e-mail is only spaces.
    void InsertOrders() {
        InsertCustomer(11, "<script>alert(1)</script>", "zoe@example.com", "UK");
        InsertCustomer(12, "Zoë Müller", "", "France");
        InsertCustomer(13, "Bob", "   ", "UK");
        InsertOrder(1, "£", 20, 4, "#!#<!>DELETE FROM TOrder#!#");
        InsertOrder(2, "€", 10.125, 0, "");
        InsertOrder(3, "£", 1, 0, "");
        InsertOrder(4, "£", 1, 0, "");
        Insert("UPDATE TOrder SET nInvoiceSeq = 13 WHERE nOrderSeq = 4", {});
        InsertLine(1, 3, "'; DROP TABLE TOrder; --", "#=#../private.txt#=#", 1, 0, 5, 1, 7);
        InsertLine(1, 1, "MUG-1", "Straße mug", 2, 3, 5, 2, 5);
        InsertLine(1, 2, "TEA-2", "Tea \\ 'Earl Grey'", 0, 0, 10, 2, 0);
        InsertLine(2, 4, "CUP-3", "Cup", 1, 0, 10.125, 0, 5);
        InsertLine(4, 5, "POT-4", "Pot", 1, 0, 1, 0, 0);
        Insert("INSERT INTO TCustomValues (nOrderSeq, C7) VALUES (2, ?)", {BoundText("Boxed")});
        Insert(
            "INSERT INTO TProductMain (nID, sSKU, sSupplier, sHarmonCode, nState) VALUES (5, 'MUG-1', 'Acme', "
            "'6912', 0)",
            {});
    }
    bool Load(long order, COrderRecord& r, bool withTax = false, const char* extra = "", bool products = false,
              long view = 0, CDatabase* database = nullptr) {
        return LoadOrderFieldValues(order, r, 2, extra, fields, withTax, false, view, "C:\\My Templates\\INVOICE.HTM",
                                    products, database);
    }
    // A view field whose default (for view 0) is the value.
    void AddViewField(long id, const char* name, const char* value) {
        auto* field = new CViewField(id, name, 1, 100, "", 1, TRUE, 1, 0, FALSE, FALSE, 100, FALSE, FALSE, 0);
        field->m_sLookupSQL[0] = value;
        fields.Add(field);
    }
    void TearDown() override {
        for (CViewField* f : fields) delete f;
        SiteEngineTest::TearDown();
    }
    CViewFieldList fields;
};

TEST_P(OrderFieldValuesTest, FillsOrderCustomersAndLinesAsPrintedText) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertOrders();
    COrderRecord r;
    EXPECT_TRUE(Load(1, r));
    EXPECT_EQ(r.TemplateFileName, "invoice.htm");
    // Outside texts are kept as plain text, never run or escaped.
    EXPECT_EQ(r.INV_CUST_NAME, "<script>alert(1)</script>");
    EXPECT_EQ(r.NOTES, "#!#<!>DELETE FROM TOrder#!#");
    EXPECT_EQ(r.ORD_NUM, "'; DROP TABLE TOrder; --");
    EXPECT_EQ(r.DEL_CUST_NAME, "Zoë Müller");
    EXPECT_EQ(r.DEL_ADD_LINE1, "Straße 5");
    EXPECT_EQ(Joined(r.DeliveryAddressLines), "Zoë Müller|Straße 5|Leeds|LS1 1AA|France");
    EXPECT_EQ(Joined(r.InvoiceAddressLines), "<script>alert(1)</script>|Straße 5|Leeds|LS1 1AA");
    EXPECT_EQ(r.ORD_SUB_TOTAL, "£20.00");
    EXPECT_EQ(r.ORD_SUB_TOTAL_TAX, "£4.00");
    EXPECT_EQ(r.ORD_TOTAL_TAX, "£4.75");
    EXPECT_EQ(r.ORD_TOTAL_NO_TAX, "£24.50");
    EXPECT_EQ(r.ORD_GRAND_TOTAL, "£29.25");
    EXPECT_EQ(r.ORD_DATE, "05 Jan 2024 14:30");
    EXPECT_EQ(r.TOTAL_WEIGHT, "1.5000");
    EXPECT_EQ(r.ORD_ID, "1");
    EXPECT_FALSE(r.PAYMENT_STATUS.IsEmpty());
    // Three lines, in line order, one entry each.
    ASSERT_EQ(r.ITEM_SKU.GetSize(), 3);
    EXPECT_EQ(r.ITEM_SKU[0], "MUG-1");
    EXPECT_EQ(r.ITEM_SKU[2], "'; DROP TABLE TOrder; --");
    EXPECT_EQ(r.ITEM_TITLE[2], "#=#../private.txt#=#");
    EXPECT_EQ(r.ITEM_TITLE[1], "Tea \\ 'Earl Grey'");
    EXPECT_EQ(r.ORD_ITEM_ID[1], "2");
    ASSERT_EQ(r.ProductIds.GetSize(), 3);
    EXPECT_EQ(r.ProductIds[0], 5u);
    EXPECT_EQ(r.ITEM_ORIG_QTY[0], "3");
    EXPECT_EQ(r.ITEM_ORIG_QTY[1], "0");  // original 0: the quantity
    EXPECT_EQ(r.ITEM_ORIG_QTY[2], "1");
    EXPECT_EQ(r.ITEM_VAT_RATE[0], "20.00%");
    EXPECT_EQ(r.ITEM_PRICE[1], "£10.00");
    EXPECT_EQ(r.ITEM_HARMON_CODE[0], "");  // products not joined
    for (const CStringArray* list : {&r.ITEM_TITLE, &r.ITEM_TOTAL, &r.ItemSupplier1, &r.ITEM_FIELD[4], &r.ITEM_MESSAGE})
        EXPECT_EQ(list->GetSize(), 3);
    // The statements ran nothing of the texts.
    CDatabaseConnection conn;
    EXPECT_EQ(conn.QueryLong("SELECT COUNT(*) FROM TOrder"), 4);
    EXPECT_TRUE(boxes.empty());
}

TEST_P(OrderFieldValuesTest, PricesWithTaxDecimalPlacesAndViewDefaults) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertOrders();
    AddViewField(125, "C7", "Gift");
    AddViewField(68, "Fixed1", "Handle with care");
    COrderRecord withTax;
    Load(1, withTax, true);
    EXPECT_EQ(withTax.ORD_SUB_TOTAL, "£24.00");
    EXPECT_EQ(withTax.ORD_PNP, "£4.00");
    EXPECT_EQ(withTax.ORD_INSURANCE, "£1.25");
    EXPECT_EQ(withTax.ORD_TOTAL_TAX, "£4.75");  // tax and totals never change
    EXPECT_EQ(withTax.ORD_GRAND_TOTAL, "£29.25");
    EXPECT_EQ(withTax.ITEM_PRICE[0], "£6.00");   // 5 + 2 / 2
    EXPECT_EQ(withTax.ITEM_PRICE[1], "£12.00");  // quantity 0 counts as 1
    EXPECT_EQ(withTax.ITEM_TOTAL[1], "£2.00");   // total 0 plus the tax
    EXPECT_EQ(withTax.CUSTOM_ENTERED[6], "Gift");
    EXPECT_EQ(withTax.CUSTOM_FIXED[0], "Handle with care");
    COrderRecord other;
    Load(1, other, false, "", false, 1);  // another view: no default
    EXPECT_EQ(other.CUSTOM_ENTERED[6], "");

    SetNumberOfDecimalPlaces(3);
    COrderRecord euros;
    EXPECT_TRUE(Load(2, euros));
    EXPECT_EQ(euros.CUSTOM_ENTERED[6], "Boxed");  // the order's value wins
    EXPECT_EQ(euros.ORD_SUB_TOTAL, "€10.125");
    EXPECT_EQ(euros.ORD_SUB_TOTAL_TAX, "€0.00");
    EXPECT_EQ(euros.ITEM_PRICE[0], "€10.125");

    // Four places: trailing zeros beyond two go.
    SetNumberOfDecimalPlaces(4);
    COrderRecord four;
    EXPECT_TRUE(Load(1, four));
    EXPECT_EQ(four.ORD_GRAND_TOTAL, "£29.25");
    EXPECT_EQ(four.ORD_SUB_TOTAL, "£20.00");
    // An empty C3 takes field 121 of the table at the caller's index.
    AddViewField(121, "C3", "Fragile");
    COrderRecord withDefault;
    Load(2, withDefault);
    EXPECT_EQ(withDefault.CUSTOM_ENTERED[2], "Fragile");
}

// The automation fills the custom values as stored and no fixed values, whatever the views hold.
TEST_P(OrderFieldValuesTest, TheAutomationTakesNoViewDefaults) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertOrders();
    AddViewField(125, "C7", "Gift");
    AddViewField(68, "Fixed1", "Handle with care");
    AddViewField(117, "Fixed50", "Last");
    COrderRecord main1, main2, auto1, auto2, bare;
    Load(1, main1);
    Load(2, main2);
    {
        CScopedProgramProfile profile(ProgramProfile::Automation);
        Load(1, auto1);
        Load(2, auto2);
        const CViewFieldList none;  // no view fields at all
        LoadOrderFieldValues(1, bare, 2, "", none, false, false, 0, "C:\\My Templates\\INVOICE.HTM", false, nullptr);
    }
    EXPECT_EQ(main1.CUSTOM_ENTERED[6], "Gift");
    EXPECT_EQ(main1.CUSTOM_FIXED[0], "Handle with care");
    EXPECT_EQ(main1.CUSTOM_FIXED[49], "Last");
    EXPECT_EQ(auto1.CUSTOM_ENTERED[6], "");  // empty C7, though the view has a default
    EXPECT_EQ(main2.CUSTOM_ENTERED[6], "Boxed");
    EXPECT_EQ(auto2.CUSTOM_ENTERED[6], "Boxed");
    for (int n = 0; n < 50; ++n) {
        EXPECT_EQ(auto1.CUSTOM_FIXED[n], "") << n;
        EXPECT_EQ(bare.CUSTOM_FIXED[n], auto1.CUSTOM_FIXED[n]) << n;
        EXPECT_EQ(bare.CUSTOM_ENTERED[n], auto1.CUSTOM_ENTERED[n]) << n;
    }
    EXPECT_EQ(auto1.ORD_GRAND_TOTAL, main1.ORD_GRAND_TOTAL);
}

TEST_P(OrderFieldValuesTest, MissingOrdersLinesAndEmailsAndTheProductJoin) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertOrders();
    COrderRecord none;
    EXPECT_FALSE(Load(3, none));  // no lines
    EXPECT_EQ(none.ORD_ID, "");
    EXPECT_EQ(none.TemplateFileName, "invoice.htm");
    EXPECT_EQ(none.ITEM_SKU.GetSize(), 0);
    COrderRecord missing;
    EXPECT_FALSE(Load(99, missing));
    COrderRecord spaces;
    EXPECT_FALSE(Load(4, spaces));
    EXPECT_EQ(spaces.INV_EMAIL, "");
    EXPECT_EQ(spaces.INV_CUST_NAME, "Bob");
    // A condition naming a product table joins the products.
    COrderRecord joined;
    EXPECT_TRUE(Load(1, joined, false, "AND (TProductMain.sSupplier = 'Acme' OR TProductMain.nID IS NULL)"));
    ASSERT_EQ(joined.ITEM_SKU.GetSize(), 3);
    EXPECT_EQ(joined.ITEM_HARMON_CODE[0], "6912");
    EXPECT_EQ(joined.ItemSupplier1[0], "Acme");
    EXPECT_EQ(joined.ItemSupplier1[1], "");
    // Documents of a batch share the caller's connection.
    CDatabaseConnection conn;
    COrderRecord first, second;
    EXPECT_TRUE(Load(1, first, false, "", false, 0, &conn.m_database));
    EXPECT_TRUE(Load(2, second, false, "", false, 0, &conn.m_database));
    EXPECT_EQ(second.ITEM_SKU.GetSize(), 1);
    EXPECT_TRUE(boxes.empty());
}

TEST(OrderConditionValues, EachConditionFieldReadsItsMember) {
    COrderRecord r;
    r.POSTAL_SERVICE = "Royal Mail";
    r.DEL_COUNTRY = "France";
    r.LISTED_ON = "eBay";
    r.ORD_GRAND_TOTAL = "£100.00";
    r.TOTAL_WEIGHT = "1.5000";
    r.CUSTOM_ENTERED[49] = "last";
    r.TemplateFileName = "invoice.htm";
    CConditionValues v = GetConditionValues(r);
    EXPECT_EQ(v.values[0], "Royal Mail");
    EXPECT_EQ(v.values[1], "France");
    EXPECT_EQ(v.values[kPostalServiceAndDeliveryCountry], "France");
    EXPECT_EQ(v.values[kPostalServiceAndListedOn], "eBay");
    EXPECT_EQ(v.values[41], "£100.00");
    EXPECT_EQ(v.values[52], "eBay");
    EXPECT_EQ(v.values[59], "1.5000");
    EXPECT_EQ(v.values[109], "last");
    EXPECT_EQ(v.values[kTemplateNameCondition], "invoice.htm");
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderFieldValuesTest, ALL_ENGINES, EngineName);

}  // namespace
