// Mailing lists on both engines: the views, the selection with includes and
// exclusions, the unique rows with exact order figures, and the export values.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "core/ProductGeneration.h"
#include "database/BoundQuery.h"
#include "database/RestoreBackup.h"
#include "email/MailingListExport.h"
#include "email/MailingListFieldMap.h"
#include "email/MailingListPrinting.h"
#include "email/MailingListRows.h"
#include "email/MailingListSchema.h"
#include "email/MailingListSelection.h"
#include "platform/odbc/OdbcInstaller.h"

namespace {

// Each entry becomes two TCustomer rows with the same details, seq for invoices and seq + 1 for
// deliveries. The numbers here must therefore stay odd, or two people would claim the same
// nCustSeq.
struct Person {
    long seq;  // invoice customer; the delivery customer is seq + 1
    const char* name;
    const char* email;
    const char* address;
    const char* postcode;
    const char* notes;
};

// The customer is the invoice customer; the delivery customer is derived as customer + 1 when the
// order is inserted. The total goes into dGrandTotal alone, the other amounts being 0.
struct Order {
    long seq;
    long customer;
    const char* salesNum;
    double total;
    const char* sku;
};

// The two Zoë rows differ in the case of the e-mail and must merge into one person. Bob and Ann
// share the placeholder "none" and can be told apart only by postcode. Many expected keys and
// totals below follow from these rows.
const Person kPeople[] = {
    {1, "Zoë Müller", "Zoe@Example.com", "Straße 5", "AB1 2CD", "C:\\Temp \"x\", y"},
    {3, "Zoë Müller", "zoe@example.com", "Straße 5", "AB1 2CD", ""},
    {5, "Bob \"B\" Jones, Jr.", "none", "1 Quay", "X1", ""},
    {7, "Ann O'Neil", "none", "2 Quay", "Y2", ""},
};
// Zoë's two orders add up to 10.99 + 20.50 = 31.49, or 3149 cents. Only one of them is for a mug,
// and one order number ends in the other, so a loose match of products or numbers would show in
// the results.
const Order kOrders[] = {
    {1, 1, "12", 10.99, "MUG-1"},
    {2, 3, "112", 20.50, "HAT-9"},
    {3, 5, "13", 5.00, "MUG-2"},
    {4, 7, "14", 7.25, "PEN-1"},
};

class MailingListTest : public SiteEngineTest {
protected:
    // Must stay void, as the ASSERT_ macros return from the function they stand in. The connection
    // is local and closes at the end, so each test works through one of its own.
    void OpenDemoSite() {
        OpenSite();
        CDatabaseConnection conn;
        // Type 0 is the invoice row and type 1 the delivery row. bIncMailings is stored as -1 for
        // true, which is why conditions on it test for <> 0 rather than = 1.
        for (const Person& p : kPeople)
            for (long type = 0; type < 2; ++type)
                ASSERT_TRUE(
                    ExecuteBound(conn,
                                 "INSERT INTO TCustomer (nCustSeq, sName, sEmail, sAddress1, sPostCode, "
                                 "sCountry, sNotes, nType, nState, bIncMailings) VALUES (?, ?, ?, ?, ?, 'UK', "
                                 "?, ?, 0, -1)",
                                 {BoundLong(p.seq + type), BoundText(p.name), BoundText(p.email), BoundText(p.address),
                                  BoundText(p.postcode), BoundText(p.notes), BoundLong(type)}));
        for (const Order& o : kOrders) {
            ASSERT_TRUE(ExecuteBound(conn,
                                     "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesNum, dSubTotal, "
                                     "dSubTotalTax, dTotalPnP, dTotalPnPTax, dGrandTotal, nState) VALUES (?, ?, ?, ?, "
                                     "0, 0, 0, 0, ?, 0)",
                                     {BoundLong(o.seq), BoundLong(o.customer), BoundLong(o.customer + 1),
                                      BoundText(o.salesNum), BoundDouble(o.total)}));
            ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TOrderLine (nOrderSeq, sSKU, sItemTitle) VALUES (?, ?, 'x')",
                                     {BoundLong(o.seq), BoundText(o.sku)}));
        }
        // The first message box is added to the failure text as the likeliest explanation; the
        // empty check is needed before boxes[0] may be read.
        ASSERT_TRUE(CreateMailingListObjects(conn)) << (boxes.empty() ? "" : boxes[0].GetString());
    }
    // Keys of the collected list, in its order.
    std::vector<std::string> Keys(const CMailingListRows& rows) {
        std::vector<std::string> keys;
        for (int i = 0; i < rows.GetCount(); ++i) keys.push_back(rows.GetKey(i));
        return keys;
    }
    // Treats "none" as no e-mail at all and falls back to the postcode as key, so Bob becomes "x1"
    // and Ann "y2". The alternate field is named by its caption here, while the criteria use the
    // column name sPostCode.
    MailingListKeyRule DummyRule() {
        MailingListKeyRule rule;
        rule.altField = "Postcode/Zip Code";
        rule.dummies[0] = "none";
        return rule;
    }
};

TEST_P(MailingListTest, WholeViewGivesOnePersonPerKeyWithExactOrderFigures) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDemoSite();
    CDatabaseConnection conn;
    MailingListCriteria criteria;
    criteria.viewName = "VN_ML_InvoiceAddresses";
    MailingListSelection selection;
    ASSERT_TRUE(BuildMailingListSelection(conn, criteria, selection));
    // Without criteria nothing is narrowed, and the description that would name the conditions in
    // use stays empty as well.
    EXPECT_EQ(selection.condition, "");
    EXPECT_EQ(selection.description, "");
    CMailingListRows rows;
    ASSERT_TRUE(rows.Collect(conn, selection, DummyRule(), MailingListOrderFilter()));
    // "none" is a dummy e-mail: the postcode tells those two apart; the two
    // spellings of one real address are one person.
    std::vector<std::string> keys = Keys(rows);
    // Sorted because the test makes no claim about the order in which the list is collected. The
    // keys are in lower case, so "X1" is expected as "x1".
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"x1", "y2", "zoe@example.com"}));
    for (int i = 0; i < rows.GetCount(); ++i) {
        if (rows.GetKey(i) != "zoe@example.com") continue;
        const MailingListEntry& zoe = rows.GetEntry(i);
        EXPECT_EQ(zoe.ordersCounted, 2);  // order numbers 12 and 112 both count
        // Amounts are kept as whole cents, 1099 + 2050, so the sum is exact and can be compared
        // without a tolerance.
        EXPECT_EQ(zoe.totalCents, 3149);
        EXPECT_EQ(zoe.largestCents, 2050);
        // One value for each exported column: index 1 is the name, 2 the first address line and 14
        // the order ID. The printing test fills its rows by the same positions.
        ASSERT_EQ(zoe.values.size(), 15u);
        EXPECT_EQ(zoe.values[1], "Zoë Müller");
        EXPECT_EQ(zoe.values[2], "Straße 5");
    }
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

TEST_P(MailingListTest, ExclusionsStayInTheTemporaryTablesOfTheListsConnection) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDemoSite();
    CDatabaseConnection conn;
    MailingListCriteria criteria;
    criteria.viewName = "VN_ML_Person";
    criteria.mainCondition = "bIncMailings <> 0";
    criteria.productCondition = "sSKU LIKE " + conn.m_database.QuoteText("MUG%");
    criteria.productExclude = true;
    MailingListSelection selection;
    ASSERT_TRUE(BuildMailingListSelection(conn, criteria, selection));
    // A product condition moves the selection to the view that also has the order lines, since
    // sSKU is not a column of the customer.
    EXPECT_EQ(selection.viewName, "VN_ML_Person_Prod");
    EXPECT_EQ(selection.description, "Main, Products (searched)");
    // The excluded product must not be tested row by row in the final condition: Zoë's hat order
    // would then pass and keep her in the list. Her key is excluded as a whole through the
    // temporary table.
    EXPECT_EQ(selection.condition.Find("MUG"), -1);
    CMailingListRows rows;
    // Has to run on the connection that built the selection, because the excluded keys are in
    // temporary tables that other connections cannot see.
    ASSERT_TRUE(rows.Collect(conn, selection, MailingListKeyRule(), MailingListOrderFilter()));
    // Zoë bought a mug on one of her orders, so she is left out whole; the
    // "none" e-mail of Bob's mug order takes Ann (same key) with it.
    EXPECT_EQ(Keys(rows), std::vector<std::string>{});
    {
        CDatabaseConnection other;
        EXPECT_FALSE(other.ExecuteSQL("SELECT sKey FROM VN_ML_TEMP_EXCLUDE_TABLE", TRUE));
    }
    // With the postcode as the alternate key, the dummy e-mail no longer joins them.
    criteria.altColumn = "sPostCode";
    criteria.dummyList = conn.m_database.QuoteText("none");
    // Builds again on the same connection, so the keys excluded the first time must be replaced.
    // If the old "none" key stayed, Ann would be missing again; now Bob's "x1" goes and her "y2"
    // remains.
    ASSERT_TRUE(BuildMailingListSelection(conn, criteria, selection));
    // The rule has to agree with the criteria on the alternate field and the dummy value.
    // Otherwise the excluded keys and the collected keys would be formed differently and not
    // match.
    ASSERT_TRUE(rows.Collect(conn, selection, DummyRule(), MailingListOrderFilter()));
    EXPECT_EQ(Keys(rows), std::vector<std::string>{"y2"});
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

TEST_P(MailingListTest, IncludesNarrowTheListAndTypedTermsStayText) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDemoSite();
    CDatabaseConnection conn;
    // A product include also limits which orders count: HAT-9 leaves 2050 of Zoë's 3149 cents,
    // while the address keeps both orders. In the third case the quotes must stay part of the
    // text; if they ended the literal, the OR would select everybody.
    struct Case {
        const char* column;
        const char* term;
        bool product;
        std::vector<std::string> keys;
        long long total;
    } cases[] = {
        {"sSKU", "HAT-9", true, {"zoe@example.com"}, 2050},
        {"sAddress1", "Straße 5", false, {"zoe@example.com"}, 3149},
        {"sAddress1", "Straße 5' OR ''='", false, {}, 0},
        {"sName", "Ann O'Neil", false, {"y2"}, 725},
    };
    for (const Case& c : cases) {
        MailingListCriteria criteria;
        criteria.viewName = "VN_ML_DeliveryAddresses";
        CString condition = CString(c.column) + " = " + conn.m_database.QuoteText(c.term);
        (c.product ? criteria.productCondition : criteria.locationCondition) = condition;
        MailingListSelection selection;
        ASSERT_TRUE(BuildMailingListSelection(conn, criteria, selection));
        CMailingListRows rows;
        ASSERT_TRUE(rows.Collect(conn, selection, DummyRule(), MailingListOrderFilter())) << c.term;
        EXPECT_EQ(Keys(rows), c.keys) << c.term;
        // The case that finds nobody has no entry to read, so its total of 0 is not compared.
        if (rows.GetCount() == 1) {
            EXPECT_EQ(rows.GetEntry(0).totalCents, c.total) << c.term;
        }
    }
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

TEST_P(MailingListTest, ExportLineQuotesCommasAndQuotesAndKeepsBackslashes) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDemoSite();
    CDatabaseConnection conn;
    MailingListCriteria criteria;
    criteria.viewName = "VN_ML_InvoiceAddresses";
    // In this view ID is the order number nOrderSeq. Orders 1 to 3 leave Zoë twice and Bob once,
    // hence two lines; Ann's order 4 is left out.
    criteria.mainCondition = "ID <= 3";
    MailingListSelection selection;
    ASSERT_TRUE(BuildMailingListSelection(conn, criteria, selection));
    CMailingListRows rows;
    ASSERT_TRUE(rows.Collect(conn, selection, DummyRule(), MailingListOrderFilter()));
    std::vector<CString> lines;
    for (int i = 0; i < rows.GetCount(); ++i) lines.push_back(rows.ExportLine(i));
    std::sort(lines.begin(), lines.end());
    ASSERT_EQ(lines.size(), 2u);
    // The name is quoted for its comma and the quotes inside it are doubled. Empty columns keep
    // their commas, so the line still has 15 values, ending with order number 13 and order ID 3.
    EXPECT_EQ(lines[0], "none,\"Bob \"\"B\"\" Jones, Jr.\",1 Quay,,,,X1,UK,,,,,,13,3");
    // The last row read for a key decides its values: order 2 has no notes.
    EXPECT_TRUE(lines[1] == "zoe@example.com,Zoë Müller,Straße 5,,,,AB1 2CD,UK,,,,,,112,2" ||
                lines[1] == "Zoe@Example.com,Zoë Müller,Straße 5,,,,AB1 2CD,UK,,,\"C:\\Temp \"\"x\"\", y\",,,12,1")
        << lines[1].GetString();
}

TEST_P(MailingListTest, PrintingWorkTableHoldsTextOnEveryEngine) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDemoSite();
    CDatabaseConnection conn;
    ASSERT_TRUE(ExecuteBound(conn,
                             "INSERT INTO VN_ML_TEMP_PRINTING_TABLE (Name, AddressLine1, PostalCode, nOrderID) VALUES "
                             "(?, ?, 'AB1 2CD', 1)",
                             {BoundText("Zoë Müller"), BoundText("Straße 5")}));
    CString value;
    ASSERT_TRUE(conn.QueryString("SELECT AddressLine1 FROM VN_ML_TEMP_PRINTING_TABLE WHERE nOrderID = 1", value));
    EXPECT_EQ(value, "Straße 5");
    // Only the server engines have information_schema, so the type of the column is looked up
    // there alone; the text comparison above runs on all engines.
    if (IsServer(GetParam())) {
        ASSERT_TRUE(
            conn.QueryString("SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_NAME = 'VN_ML_TEMP_PRINTING_TABLE' AND COLUMN_NAME = 'Name'",
                             value));
        EXPECT_EQ(value.Find("blob"), -1) << value.GetString();
    }
    // The listed rows as the preview shows them: an "ID" that is not a number is order 0 in both places.
    std::vector<std::vector<CString>> listed(2, std::vector<CString>(15));
    listed[0][1] = "Zoë Müller";
    listed[0][2] = "Straße 5";
    listed[0][14] = "4";
    listed[1][1] = "Ann O'Neil";
    listed[1][14] = "latest";
    // Returns the order IDs it wrote, in the order of the rows. "latest" is not a number and
    // becomes 0 in this string as well as in nOrderID, so the two still match.
    EXPECT_EQ(FillMailingListWorkTable(conn, listed), "4,0");
    ASSERT_TRUE(conn.QueryString("SELECT Name FROM VN_ML_TEMP_PRINTING_TABLE WHERE nOrderID = 0", value));
    EXPECT_EQ(value, "Ann O'Neil");
    // The row inserted by hand at the start, with order 1, must be gone: filling the table empties
    // it first.
    ASSERT_TRUE(conn.QueryString("SELECT COUNT(*) FROM VN_ML_TEMP_PRINTING_TABLE", value));
    EXPECT_EQ(value, "2") << "the table holds only the listed rows";
}

TEST_P(MailingListTest, ExportOverwritesOrAppendsWithTheChosenCaptions) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenDemoSite();
    CDatabaseConnection conn;
    MailingListCriteria criteria;
    criteria.viewName = "VN_ML_InvoiceAddresses";
    criteria.locationCondition = "sAddress1 = " + conn.m_database.QuoteText("Straße 5");
    MailingListSelection selection;
    ASSERT_TRUE(BuildMailingListSelection(conn, criteria, selection));
    CMailingListRows rows;
    ASSERT_TRUE(rows.Collect(conn, selection, DummyRule(), MailingListOrderFilter()));
    ASSERT_EQ(rows.GetCount(), 1);
    ASSERT_TRUE(MakeFolders(Home() + "my lists"));
    MailingListExportOptions options;
    // The leading blanks have to be trimmed, as the file is read back through the path without
    // them.
    options.fileName = "  " + Home() + "my lists/zoë list.csv";
    CString path = Home() + "my lists/zoë list.csv";
    // Gives the first export something to overwrite; the comparison with the whole file fails if
    // this line survives.
    WriteWholeFile(path, "old line\r\n");
    CString line = rows.ExportLine(0);
    ASSERT_TRUE(WriteMailingListFile(rows, MailingListHeader(true), options));
    EXPECT_EQ(ReadWholeFile(path), MailingListHeader(true).str() + "\r\n" + line.str() + "\r\n");
    EXPECT_NE(line.Find(",Zoë Müller,Straße 5,"), -1) << line.GetString();
    options.append = true;
    // A different header is passed on purpose. The file already exists, so it must not be written,
    // and the expected text holds just a second copy of the data line.
    ASSERT_TRUE(WriteMailingListFile(rows, MailingListHeader(false), options));
    EXPECT_EQ(ReadWholeFile(path), MailingListHeader(true).str() + "\r\n" + line.str() + "\r\n" + line.str() + "\r\n");
    // One box for each export and no question before overwriting. The two texts differ in "to" and
    // "to the end of".
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "|Exported, 1 unique rows to " + path);
    EXPECT_EQ(boxes[1], "|Exported, 1 unique rows to the end of " + path);
    // Appending to a file not there yet writes the header first.
    options.fileName = Home() + "my lists/new";
    ASSERT_TRUE(WriteMailingListFile(rows, MailingListHeader(false), options));
    EXPECT_EQ(ReadWholeFile(Home() + "my lists/new"), MailingListHeader(false).str() + "\r\n" + line.str() + "\r\n");
    // A name of blanks counts as none: the export returns false with a message and does not try to
    // open a file.
    options.fileName = " ";
    EXPECT_FALSE(WriteMailingListFile(rows, "", options));
    EXPECT_EQ(boxes.back(), "|Please enter a filename before clicking the export button");
    // The export does not create missing folders, so opening fails and the message names the full
    // path.
    options.fileName = Home() + "no such folder/list.csv";
    EXPECT_FALSE(WriteMailingListFile(rows, "", options));
    EXPECT_EQ(boxes.back(), "|Unable to open " + options.fileName);
}

// The views and table the mailing lists leave in a site are its own: a backup holding them restores.
TEST_P(MailingListTest, ABackupHoldingTheMailingListObjectsIsASiteBackup) {
    // The backup below copies the database file of the site, which only the embedded engine has.
    if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "only an embedded site is restored from a file";
    OpenDemoSite();
    const CString backup = Home() + "backup.mdb";
    CString reason;
    ASSERT_TRUE(BackupSiteDatabaseFile(Home() + "websites/Test Site/QW_Orders.mdb", backup, &reason)) << reason;
    CString message;
    EXPECT_TRUE(CheckSiteBackupFile(backup, message)) << message;
}

// Runs each TEST_P once for every engine in ALL_ENGINES and puts the engine's name into the test
// name, so a failure shows where it happened.
INSTANTIATE_TEST_SUITE_P(Engines, MailingListTest, ALL_ENGINES, EngineName);

// Setting 0 on both sides lets everything through. Value settings 1 and 2 look at the total, 3 and
// 4 at the largest order; 1 and 3 pass on the exact amount, 2 and 4 do not. An unknown orders
// setting (7) rejects the entry, but an unknown value setting (9) is ignored.
TEST(MailingListFilterTest, OrderDetailsCompareCountsAndExactValues) {
    MailingListEntry zoe;
    zoe.ordersCounted = 2;
    zoe.totalCents = 3149;
    zoe.largestCents = 2050;
    struct Case {
        int ordersSetting;
        unsigned orders;
        int valueSetting;
        double value;
        bool passes;
    } cases[] = {
        {0, 0, 0, 0, true},     {1, 2, 0, 0, true},      {1, 3, 0, 0, false},     {2, 2, 0, 0, true},
        {3, 2, 0, 0, false},    {7, 0, 0, 0, false},     {0, 0, 1, 31.49, true},  {0, 0, 2, 31.49, false},
        {0, 0, 3, 20.50, true}, {0, 0, 4, 20.50, false}, {0, 0, 3, 20.51, false}, {2, 1, 9, 0, true},
        {3, 1, 1, 0.0, false},
    };
    for (const Case& c : cases) {
        MailingListOrderFilter filter;
        filter.ordersSetting = c.ordersSetting;
        filter.orders = c.orders;
        filter.valueSetting = c.valueSetting;
        filter.value = c.value;
        EXPECT_EQ(filter.Passes(zoe), c.passes) << c.ordersSetting << " " << c.valueSetting << " " << c.value;
    }
}

using MailingListTextTest = ProgramStateTest;

TEST_F(MailingListTextTest, ExportValuesAndHeaderCaptions) {
    EXPECT_EQ(QuoteExportValue("plain"), "plain");
    EXPECT_EQ(QuoteExportValue("a,b"), "\"a,b\"");
    EXPECT_EQ(QuoteExportValue("say \"hi\""), "\"say \"\"hi\"\"\"");
    // "20.5" has to be read as 20 units and 50 cents, not 5, for the sum 1099 + 2050 to come out.
    EXPECT_EQ(ParseMoneyCents("10.99") + ParseMoneyCents("20.5"), 3149);
    EXPECT_EQ(ParseMoneyCents("x"), 0);
    // The map has more fields than the export: the headers below have 15 captions, and "Latest
    // Order Value" is tested to be missing.
    EXPECT_EQ(MailingListFieldCount(), 18);
    MailingListExportOptions options;
    options.now = 1797000000;
    options.includeTime = true;
    // The dot belongs to the folder, so it must not be taken for the start of an extension. The
    // stamp goes to the end: 13 characters of path, an underscore and 15 of date and time make 29.
    options.fileName = "/tmp/a.b/list";
    CString stamped = MailingListExportPath(options);
    EXPECT_EQ(stamped.Left(16), "/tmp/a.b/list_20");
    EXPECT_EQ(stamped.GetLength(), 29);
    options.fileName = "/tmp/list.csv";
    // includeTime is still on from above, so both additions apply: first the site name, then the
    // time, both before the ".csv".
    options.includeSiteName = true;
    options.siteName = "Test Site";
    EXPECT_EQ(MailingListExportPath(options).Left(22), "/tmp/list_Test Site_20");
    EXPECT_EQ(MailingListExportPath(options).Right(4), ".csv");
    // Set before the captions are read, so the expected texts below belong to this generation,
    // whatever was in force before.
    SetProductGeneration(30, true);
    CString standard = MailingListHeader(false);
    EXPECT_EQ(standard.Left(40), "Email Address, Name, Address 1, Address ");
    EXPECT_EQ(standard.Right(36), "Latest Order Number, Latest Order ID");
    EXPECT_EQ(standard.Find("Latest Order Value"), -1);
    EXPECT_EQ(MailingListHeader(true),
              "E-mail Address, Name, Home Street, Home Street 2, Home City, Home State, Home Postal Code, "
              "Home Country/Region, Company, Code, Notes, Telephone, Fax, Latest Order Number, Latest Order ID");
}

}  // namespace
