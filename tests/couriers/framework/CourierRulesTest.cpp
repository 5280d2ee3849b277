// The courier rules: the rules file, one condition on one order as a table of
// cases, and the run that writes the orders' couriers and services.
#include <gtest/gtest.h>

#include "CourierSite.h"
#include "CourierTestFiles.h"
#include "StandInCourier.h"
#include "core/FileHelpers.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierFilterFields.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/CourierListFiles.h"
#include "couriers/framework/CourierRules.h"

namespace {

// Runs the courier rules against a site folder with its own lists and a database, once for each
// engine. SetUp writes the order fields, the filter field list and four couriers. The tests then
// add orders with Order() and, where whole rules are needed, a rules file with Rules(). One
// condition goes straight to TestRuleCondition, while a run over a list of orders goes through
// ApplyCourierRules, whose effect is read back from the TOrder row with Column(), from the log
// lines and from its two output numbers. Rules() must follow SetUp, since the rules name couriers,
// services and fields written there.
class CourierRulesTest : public CourierSiteTest {
protected:
    // The site's list of fields the rules may test.
    static void WriteFilterFieldList() {
        // The sections are numbered without a gap by k, whatever the field ids are: id 1 becomes
        // Field1, id 20 Field2, id 48 Field3. Id 4444 is listed here but has no section in the
        // order field file, so a test can ask for a field that is allowed yet undefined; 9999 is
        // in neither.
        std::vector<std::string> filter;
        int k = 0;
        for (int id : {1, 20, 48, 55, 59, 119, 300, 301, 302, 587, 4444})
            filter.insert(filter.end(), {"[Field" + std::to_string(++k) + "]", "FieldID=" + std::to_string(id)});
        WriteSiteFile(TVLO_COURIER_FILTER_FIELDS_FILE, filter);
    }
    void SetUp() override {
        // A skip in the base SetUp only leaves that function, so this one has to ask Skipped()
        // itself before it touches the site.
        CourierSiteTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        UseCourierSiteFolder(Home());
        InstallCourierFunctions();
        SetCourierRulesStartPause(0);
        script = InstallStandInCourier(kStandInId);
        // The order fields the rules may test (the program folder's list).
        WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderFields.ini"),
                       "[Field1]\r\nID=1\r\nName=Order No\r\nFieldSQL=TOrder.sSalesNum\r\n"
                       "[Field20]\r\nID=20\r\nName=Grand Total\r\nFieldSQL=TOrder.dGrandTotal\r\nFilterType=15\r\n"
                       "[Field48]\r\nID=48\r\nName=Delivery Company\r\nFieldSQL=Delivery.sCompany\r\n"
                       "[Field55]\r\nID=55\r\nName=Delivery Country\r\nFieldSQL=Delivery.sCountry\r\n"
                       "[Field59]\r\nID=59\r\nName=Item SKU\r\nFieldSQL=TOrderLine.sSKU\r\nClass=10\r\n"
                       "[Field119]\r\nID=119\r\nName=Custom Value 1\r\nFieldSQL=TCustomValues.C1\r\nClass=12\r\n"
                       "[Field300]\r\nID=300\r\nName=Upper Name\r\nFieldSQL=Delivery.sName\r\nLookupSQL=!!![U]\r\n"
                       "[Field301]\r\nID=301\r\nName=Postcode of name\r\nFieldSQL=[Delivery].[sName]\r\n"
                       "LookupSQL=<!>SELECT sPostCode FROM {TCustomer} WHERE sName = !!! AND nCustSeq = "
                       "{{ORD_ID}} + 2000[U]\r\n"
                       "[Field302]\r\nID=302\r\nName=Courier as text\r\nFieldSQL=TOrder.nCourier\r\nFilterType=13\r\n"
                       "[Field587]\r\nID=587\r\nName=Labels 3\r\nFieldSQL=3\r\nClass=16\r\nFilterType=18\r\n");
        // The user file overrides one key of the program's list: field 302 has FilterType 13 there
        // and 1 here. That turns a number column into text, which is why "Starts with" can hold
        // for it.
        WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderUsrFields.ini"), "[Field302]\r\nFilterType=1\r\n");
        WriteFilterFieldList();
        // The lists carry characters that are awkward in an ini file or in SQL: a quote in the
        // name of courier 3, and "; ]" in the name of service 21. Service 31 is named "~~", and
        // the run is expected to show such a service with an empty name.
        WriteSiteFile(TVLO_COURIER_FIELDS_FILE, {"[Courier0]",      "ID=0",          "Name=None",
                                                 "[Courier1]",      "ID=1",          "Name=Courier One",
                                                 "[Courier2]",      "ID=2",          "Name=Courier Two",
                                                 "[Courier3]",      "ID=3",          "Name=Parcel O'Brien",
                                                 "[Service11]",     "ID=11",         "Courier=1",
                                                 "Name=Big Parcel", "[Service21]",   "ID=21",
                                                 "Courier=2",       "Name=Small; ]", "[Service31]",
                                                 "ID=31",           "Courier=3",     "Name=~~"});
        InsertCompany();
    }
    void TearDown() override {
        RemoveStandInCourier(kStandInId);
        CourierSiteTest::TearDown();
    }
    void Order(long seq, const char* country, double total, const char* stamps = "", long courier = 0) {
        CourierTestOrder o;
        o.seq = seq;
        // Order 3 gets the sales number "S-3". The rules on field 1 and the expected log lines use
        // this text, while the order lists given to ApplyCourierRules hold the plain number 3.
        o.salesNum.Format("S-%ld", seq);
        o.country = country;
        o.stamps = stamps;
        o.courier = courier;
        InsertOrder(o);
        // The total is set in a second statement, so the row must have been inserted already.
        Insert("UPDATE TOrder SET dGrandTotal = ? WHERE nOrderSeq = ?", {BoundDouble(total), BoundLong(seq)});
    }
    CString Column(long seq, const char* column) {
        CDatabaseConnection conn;
        CString sql, value;
        // A column name cannot be a bound parameter, so it is formatted into the statement. Pass
        // only literal column names here; the order number is bound.
        sql.Format("SELECT %s FROM TOrder WHERE nOrderSeq = ?", column);
        QueryBound(conn, sql, {BoundLong(seq)}, value);
        return value;
    }
    static void Rules(const std::vector<std::string>& lines) {
        WriteSiteFile(TVLO_COURIER_RULES_FILE, lines);
        // Without the clear, rules loaded earlier in the same test would go on being used in place
        // of the lines just written.
        ClearCourierRules();
    }
    // The same id has to serve for installing, for removing and for order 7 of the run test, whose
    // row is expected to keep courier 17.
    static constexpr int kStandInId = 17;
    std::shared_ptr<StandInCourierScript> script;
};

TEST_P(CourierRulesTest, OneConditionOnOneOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    Order(1, "UK", 12.5);
    Order(2, "FR", 0);
    Order(3, "DE", 1);
    // The customer of order 2 is 2002, the number the query of field 301 builds as the order
    // number plus 2000. The postcode is stored in small letters and expected as "LS2 2BB", because
    // that field's expression ends in [U].
    Insert("UPDATE TCustomer SET sName = ?, sPostCode = ? WHERE nCustSeq = 2002",
           {BoundText("O'Brien \\"), BoundText("ls2 2bb")});
    // The name itself holds a sum sign and a query marker. If it were evaluated after being put
    // into the expression of field 300, the result would no longer contain "+]5 <!>SELECT 'HIT'",
    // which is what the table expects.
    Insert("UPDATE TCustomer SET sName = ? WHERE nCustSeq = 2003", {BoundText("x[+]5 <!>SELECT 'hit'")});
    Order(4, "UK", 1);
    // A quote, a bracketed word and an unclosed "[U" all have to reach the query of field 301 as
    // plain text; the lookup finds "ZZ9 9ZZ" only if the name still matches exactly.
    Insert("UPDATE TCustomer SET sName = ?, sPostCode = ? WHERE nCustSeq = 2004",
           {BoundText("Ann's [Shop] [U"), BoundText("zz9 9zz")});
    Insert("UPDATE TOrderLine SET sSKU = ? WHERE nOrderSeq = 1", {BoundText("MUG-1")});
    Insert("INSERT INTO TCustomValues (nOrderSeq, nOrderLineSeq, C1) VALUES (1, 0, ?)", {BoundText("gift; ] \"Zoë\"")});
    // Courier 12 read as text starts with "1", which is the case for field 302.
    Insert("UPDATE TOrder SET nCourier = 12 WHERE nOrderSeq = 1", {});
    // Field 587 has the FieldSQL value 3, which picks the section Shipments3, so the field's value
    // is 4 for any order.
    WriteSiteFile("QW_Shipments.ini", {"[Shipments3]", "ParcelCount=4"});
    // One row is one call: the order, the field, the test by its name, the value to compare with
    // and whether the condition holds. The pairs matter. "Greater than" with "ua" holds for "UK"
    // only when case is ignored, as a plain byte comparison puts "U" before "u". On the total,
    // "Equals" with "a" fails for order 1 (12.5 against 0) but holds for order 2 (0 against 0).
    struct Case {
        long order, field;
        const char* test;
        const char* value;
        bool holds;
    } cases[] = {
        // Text: "Equals" counts case, the others do not.
        {1, 55, "Equals", "UK", true},
        {1, 55, "Equals", "uk", false},
        {1, 55, "Not equals", "uk", false},
        {1, 55, "Not equals", "FR", true},
        {1, 55, "Less than", "va", true},
        {1, 55, "Greater than", "ua", true},
        {1, 55, "Starts with", "u", true},
        {1, 55, "Ends with", "k", true},
        {1, 55, "Contains", "", true},
        {1, 55, "Does not contain", "", false},
        {1, 55, "Does not contain", "UKX", true},
        {1, 55, "Is One Of", "FR, UK ,DE", true},
        {1, 55, "Is One Of", "'UK',FR", true},
        {1, 55, "Is One Of", "\"UK\"", true},
        {1, 55, "Is Not One Of", "FR,DE", true},
        {1, 55, "Is Not One Of", "FR,UK", false},
        // The condition's value is an expression too.
        {1, 55, "Equals", "uk[U]", true},
        // An empty field value.
        {1, 48, "Starts with", "", true},
        {1, 48, "Starts with", "x", false},
        {1, 48, "Does not contain", "x", true},
        // Numbers: a letter reads as 0; the text tests never hold; the lists compare texts.
        {1, 20, "Equals", "12.5", true},
        {1, 20, "Less than", "13", true},
        {1, 20, "Greater than", "a", true},
        {1, 20, "Equals", "a", false},
        {2, 20, "Equals", "a", true},
        {1, 20, "Starts with", "1", false},
        {1, 20, "Contains", "2", false},
        {1, 20, "Does not contain", "9", false},
        {1, 20, "Is One Of", "3, 12.5", true},
        {1, 20, "Is Not One Of", "12.5", false},
        // A number column of a field whose user filter type makes it text.
        {1, 302, "Starts with", "1", true},
        // A line field, a custom value with a quote, ";" and "]", a label count.
        {1, 59, "Equals", "MUG-1", true},
        {1, 119, "Equals", "gift; ] \"Zoë\"", true},
        {1, 587, "Equals", "4", true},
        {1, 587, "Greater than", "4", false},
        // A field value put into the field's expression stays a literal.
        {2, 300, "Equals", "O'BRIEN \\", true},
        {3, 300, "Contains", "+]5 <!>SELECT 'HIT'", true},
        {3, 300, "Starts with", "X", true},
        // ... and inside its query one quoted literal; brackets are the dialect's.
        {2, 301, "Equals", "LS2 2BB", true},
        {4, 301, "Equals", "ZZ9 9ZZ", true},
        // A test or a field that does not exist never holds.
        {1, 55, "Is", "UK", false},
        {1, 4444, "Equals", "", false},
        {1, 9999, "Equals", "", false},
    };
    CDatabaseConnection conn;
    // All cases share one connection and change no data, so their order does not matter here,
    // unlike in the currency test below.
    for (const Case& c : cases) {
        CString order;
        order.Format("%ld", c.order);
        EXPECT_EQ(TestRuleCondition(conn, order, c.field, GetRuleTestIndex(c.test), c.value), c.holds)
            << c.order << " " << c.field << " " << c.test << " " << c.value;
    }
    // A failed expectation is the only case in which the text after << is evaluated, so boxes[0]
    // is not read while the list is empty.
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

TEST_P(CourierRulesTest, RulesFileLimitsAndRoundTrip) {
    SKIP_SITE_WITHOUT_MARIADB();
    std::vector<std::string> lines;
    // One section more than is kept: of 101 rules the first 100 are loaded and R101 is dropped
    // without an error.
    for (int n = 1; n <= 101; ++n) {
        lines.insert(lines.end(), {"[Rule" + std::to_string(n) + "]", "ID=" + std::to_string(n),
                                   "Name=R" + std::to_string(n), "AndOr=either"});
        // Rule1 gets 21 conditions and keeps 20. They have no Value lines, which does not stop
        // them from being loaded.
        if (n == 1)
            for (int k = 1; k <= 21; ++k)
                lines.insert(lines.end(),
                             {"Field" + std::to_string(k) + "=55", "Test" + std::to_string(k) + "=Equals"});
        if (n == 2) lines.insert(lines.end(), {"Field1=1", "Test1=Matches", "Field3=1"});
    }
    Rules(lines);
    // An ASSERT, because the lines below dereference rules by position and would crash if fewer
    // were loaded.
    ASSERT_EQ(GetCourierRuleCount(), 100);
    EXPECT_EQ(GetCourierRuleByIndex(100), nullptr);
    EXPECT_STREQ(GetCourierRuleByIndex(100 - 1)->m_strName, "R100");
    // "AndOr=either" is neither AND nor OR and reads as "all conditions must hold".
    EXPECT_FALSE(GetCourierRuleByIndex(0)->m_bAny);
    EXPECT_EQ(GetCourierRuleByIndex(0)->m_conditions.size(), 20u);
    // Rule2's conditions: a name that is no test reads -1; the gap at Field2 ends them.
    ASSERT_EQ(GetCourierRuleByIndex(1)->m_conditions.size(), 1u);
    EXPECT_EQ(GetCourierRuleByIndex(1)->m_conditions[0].m_nTest, -1);

    // Reading stops at the first missing number: Rule2 is absent, so Rule3 is in the file but not
    // in the list, and the count is 1.
    Rules({"[Rule1]", "ID=1", "[Rule3]", "ID=3"});
    EXPECT_EQ(GetCourierRuleCount(), 1);
    CourierRule rule;
    rule.m_strName = "O'Brien \\ Zoë";
    rule.m_nCourier = 2;
    rule.m_nService = 21;
    rule.m_bAny = true;
    // Each value holds something an ini reader could cut or strip: a backslash at the end,
    // surrounding quotes of both kinds, a semicolon, brackets. They must come back unchanged.
    for (const char* value : {"O'Brien \\", "\"Zoë\"", "a;b", "x]y[", "'quoted'"})
        rule.m_conditions.push_back({55, value, 7});
    // Section 2 fills the gap, so Rule3 becomes reachable and the count goes from 1 to 3. No clear
    // stands between, so the writer itself has to make the next reader see the new file.
    WriteCourierRule(2, rule);
    ASSERT_EQ(GetCourierRuleCount(), 3);
    // The number written was the section, counted from 1; the position read is counted from 0, so
    // section Rule2 is at index 1.
    const CourierRule* back = GetCourierRuleByIndex(1);
    EXPECT_STREQ(back->m_strName, "O'Brien \\ Zoë");
    EXPECT_TRUE(back->m_bAny);
    EXPECT_EQ(back->m_nService, 21);
    ASSERT_EQ(back->m_conditions.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_STREQ(back->m_conditions[i].m_strValue, rule.m_conditions[i].m_strValue);
        EXPECT_EQ(back->m_conditions[i].m_nTest, 7);
    }
    // The count of 1 below shows that Rule1 is still there and that the numbering breaks right
    // after it. The argument is therefore a position counted from 0, and 1 takes out Rule2, unlike
    // the 2 given to WriteCourierRule above.
    EXPECT_TRUE(DeleteCourierRuleSection(1));
    EXPECT_FALSE(DeleteCourierRuleSection(5));
    ClearCourierRules();
    EXPECT_EQ(GetCourierRuleCount(), 1);
}

TEST_P(CourierRulesTest, GarbledRulesFileLoadsWhatItCanAndStaysAsItWas) {
    SKIP_SITE_WITHOUT_MARIADB();
    Rules({"[Rule1]", "ID=1", "Name=First", "Courier=2", "Service=21", "no equals sign here", "Field1=55",
           "Test1=Equals", "Value1=UK", "[Rule2", "[Rule2]", "ID=2", "Name=Second"});
    // The bytes are taken before the first lookup, since that lookup is what reads the file. The
    // log collector must also exist by then to catch the lines about it.
    const std::string before = ReadSiteFile(TVLO_COURIER_RULES_FILE);
    LogLinesForTest log;
    ASSERT_EQ(GetCourierRuleCount(), 2);
    EXPECT_EQ(GetCourierRuleByIndex(0)->m_conditions.size(), 1u);
    EXPECT_TRUE(log.Has("QW_CourierRules.ini line 6 is not understood and was passed over: no equals sign here"));
    EXPECT_TRUE(log.Has("QW_CourierRules.ini line 10 is not understood and was passed over: [Rule2"));
    EXPECT_EQ(ReadSiteFile(TVLO_COURIER_RULES_FILE), before);
}

// The first rule that holds wins; -1 and unknown couriers; an order with a
// shipment or already sent keeps its courier; a disabled courier goes in by its name.
TEST_P(CourierRulesTest, RunSetsTheCourierOfTheFirstRuleThatHolds) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Order 1 (UK, 12.5) fails Rule1 on the total and holds for Rule2 through its second
    // condition, so Rule6 is not reached. Order 2 (UK, 150) already stops at Rule1. Order 3
    // matches Rule3, whose courier -1 sets nothing and lets the search go on to Rule4. Order 4
    // matches only Rule5, whose courier 9 does not exist, so it is left alone. Order 5 matches
    // none.
    Rules({"[Rule1]",
           "ID=1",
           "Name=UK big",
           "Courier=1",
           "Service=11",
           "AndOr=AND",
           "Field1=55",
           "Test1=Equals",
           "Value1=UK",
           "Field2=20",
           "Test2=Greater than",
           "Value2=100",
           "[Rule2]",
           "ID=2",
           "Name=UK",
           "Courier=2",
           "Service=21",
           "AndOr=OR",
           "Field1=1",
           "Test1=Equals",
           "Value1=nothing",
           "Field2=55",
           "Test2=Equals",
           "Value2=UK",
           "[Rule3]",
           "ID=3",
           "Name=Skip",
           "Courier=-1",
           "Service=0",
           "Field1=1",
           "Test1=Equals",
           "Value1=S-3",
           "[Rule4]",
           "ID=4",
           "Name=Off",
           "Courier=3",
           "Service=31",
           "Field1=1",
           "Test1=Is One Of",
           "Value1=S-3, S-8",
           "[Rule5]",
           "ID=5",
           "Name=Unknown",
           "Courier=9",
           "Service=1",
           "Field1=1",
           "Test1=Equals",
           "Value1=S-4",
           "[Rule6]",
           "ID=6",
           "Name=Later",
           "Courier=1",
           "Service=11",
           "Field1=55",
           "Test1=Equals",
           "Value1=UK"});
    // Switching courier 3 off makes its list name "~~". The rows and the log must still show
    // "Parcel O'Brien", the name from the file.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\CourierLabel3", "EnableCourier", false);
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "ShippingDefaultFromCourier", false);
    Order(1, "UK", 12.5);
    Order(2, "UK", 150);
    Order(3, "FR", 1);
    Order(4, "FR", 1);
    Order(5, "FR", 1);
    Order(6, "UK", 1, "[stamp]");
    Order(7, "UK", 1, "[stamp]", kStandInId);
    LogLinesForTest log;
    CDatabaseConnection conn;
    // Values no rule uses, so that a write to the output would show. With the second argument
    // false the result goes into the orders and courier stays 77.
    long courier = 77, service = 78;
    // The doubled comma leaves an empty entry. It is counted, which gives "Orders to process : 8"
    // for seven orders, but it neither fails the run nor sets anything.
    ASSERT_TRUE(ApplyCourierRules("1,2,,3,4,5,6,7", false, courier, service, conn));
    EXPECT_EQ(courier, 77);
    struct Row {
        long seq;
        const char *courier, *service, *shown, *serviceAct;
    } rows[] = {
        {1, "2", "21", "Courier Two", "Small; ]"},
        {2, "1", "11", "Courier One", "Big Parcel"},
        {3, "3", "31", "Parcel O'Brien", ""},
        {4, "0", "", "", ""},
        {5, "0", "", "", ""},
        {6, "0", "", "", ""},
        {7, "17", "", "", ""},
    };
    // The courier's name is expected in both sCourierAct and sCourier, but the service's name only
    // in sTrackingInfoAct: sTrackingInfo stays empty.
    for (const Row& r : rows) {
        EXPECT_STREQ(Column(r.seq, "nCourier"), r.courier) << r.seq;
        EXPECT_STREQ(Column(r.seq, "nService"), r.service) << r.seq;
        EXPECT_STREQ(Column(r.seq, "sCourierAct"), r.shown) << r.seq;
        EXPECT_STREQ(Column(r.seq, "sCourier"), r.shown) << r.seq;
        EXPECT_STREQ(Column(r.seq, "sTrackingInfoAct"), r.serviceAct) << r.seq;
        EXPECT_STREQ(Column(r.seq, "sTrackingInfo"), "") << r.seq;
    }
    EXPECT_NE(Column(1, "mNotes").Find("Courier set to:Courier Two : Service set to Small; ]"), -1);
    EXPECT_NE(Column(3, "mNotes").Find("Courier set to:Parcel O'Brien : Service set to "), -1);
    // Orders that were not given a courier must not get a note either.
    for (long seq : {4, 5, 6, 7}) EXPECT_STREQ(Column(seq, "mNotes"), "") << seq;
    for (const char* line :
         {"Setting Order Couriers", "Orders to process : 8", "Rules to use : 6",
          "Order : S-1 : Valid rule : Courier = Courier Two, Service = Small; ]",
          "Courier set to:Courier Two : Service set to Small; ][S-1]",
          "Courier set to:Courier One : Service set to Big Parcel[S-2]",
          "Order : S-3 : Valid rule : Courier = Parcel O'Brien, Service = ",
          "Courier set to:Parcel O'Brien : Service set to [S-3]", "Order : S-5 : No rules match",
          "Order : S-6 kept its courier: it has a shipment already",
          "Courier and Service not set for S-7 as already sent to courier", "Completed Setting Order Couriers"})
        EXPECT_TRUE(log.Has(line)) << line;
    // Order 4 matched a rule with an unknown courier, so it gets neither a "Valid rule" nor a "No
    // rules match" line.
    EXPECT_FALSE(log.HasPart("S-4"));
    EXPECT_FALSE(log.HasPart("~~"));
    // The run indents its log lines; every way out of it has to bring the indent back to 0, or
    // later log lines would stay shifted.
    EXPECT_EQ(theLog.GetIndent(), 0);

    // The same courier again is set again (a server counts no changed row).
    log.Clear();
    ASSERT_TRUE(ApplyCourierRules("1", false, courier, service, conn));
    EXPECT_TRUE(log.Has("Courier set to:Courier Two : Service set to Small; ][S-1]"));
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

TEST_P(CourierRulesTest, ReturnOnlyEmptyAndRefusedLists) {
    SKIP_SITE_WITHOUT_MARIADB();
    Rules({"[Rule1]", "ID=1", "Name=UK", "Courier=2", "Service=21", "Field1=55", "Test1=Equals", "Value1=UK"});
    Order(1, "UK", 1);
    Order(2, "FR", 1);
    CDatabaseConnection conn;
    long courier = 5, service = 6;
    LogLinesForTest log;
    // No rule holds for order 2. The call still succeeds and leaves both numbers as the caller set
    // them, so success alone does not mean that a courier was found.
    ASSERT_TRUE(ApplyCourierRules("2", true, courier, service, conn));
    EXPECT_EQ(courier, 5);
    EXPECT_EQ(service, 6);
    ASSERT_TRUE(ApplyCourierRules("1", true, courier, service, conn));
    EXPECT_EQ(courier, 2);
    EXPECT_EQ(service, 21);
    // With the second argument true the answer goes only to the two numbers; the order's courier
    // and notes stay as they were.
    EXPECT_STREQ(Column(1, "nCourier"), "0");
    EXPECT_STREQ(Column(1, "mNotes"), "");
    log.Clear();
    ASSERT_TRUE(ApplyCourierRules("", false, courier, service, conn));
    // The whole log is compared, so an empty list must end before any line about counting orders
    // or rules.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Setting Order Couriers", "No orders to Process",
                                                     "Completed Setting Order Couriers"}));
    // A list with more than order numbers changes nothing.
    ASSERT_TRUE(ApplyCourierRules("1,2) OR (1=1", false, courier, service, conn));
    // The refused list also returns true. Only the log line tells it from a run in which nothing
    // matched. Order 1 is UK and would have been given courier 2 if the list had been used.
    EXPECT_STREQ(Column(1, "nCourier"), "0");
    EXPECT_TRUE(log.HasPart("The order list holds more than order numbers"));
    // A rule without conditions holds for every order; verbose lines say why.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "Verbose Logging", true);
    Rules({"[Rule1]", "ID=1", "Name=Never", "Courier=1", "Service=11", "Field1=55", "Test1=Equals", "Value1=DE",
           "[Rule2]", "ID=2", "Name=Always", "Courier=2", "Service=21"});
    log.Clear();
    // Order 2 is in FR: the rule for DE fails and is explained in the log, then the rule without
    // conditions sets courier 2.
    ASSERT_TRUE(ApplyCourierRules("2", false, courier, service, conn));
    EXPECT_STREQ(Column(2, "nCourier"), "2");
    for (const char* line : {"Loading rules", "2 Courier Rules loaded", "Rule : Never - 1 Tests",
                             "Test to run is : Delivery Country Equals DE [S-2]", "Value to test FR was not valid",
                             "Invalid rule", "Rule : Always - 0 Tests", "Rule is always true"})
        EXPECT_TRUE(log.Has(line)) << line;
}

// The automation evaluates each order-field condition in the order's own currency; a label-count field keeps
// the currency the last order left (none before the first). The main program uses the list's symbol.
TEST_P(CourierRulesTest, TheAutomationEvaluatesInTheCurrencyOfEachOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    // "€1[+]1" gives "€2.00" only in euros; the countries hold what each order's currency gives.
    Order(1, "€2.00", 1);
    Order(2, "$2.00", 1);
    Order(3, "2", 1);
    Insert("UPDATE TOrder SET sCurrency = ? WHERE nOrderSeq = 1", {BoundText("€")});
    Insert("UPDATE TOrder SET sCurrency = ? WHERE nOrderSeq = 2", {BoundText("$")});
    Insert("UPDATE TOrder SET sCurrency = '' WHERE nOrderSeq = 3", {});
    // This replaces the whole user file, including the entry for field 302. Field 587 now has
    // filter type 1 and is compared as text, so "Ends with" can be asked of the label count.
    WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderUsrFields.ini"), "[Field587]\r\nFilterType=1\r\n");
    // The steps must run in this order, because each order-field step leaves its currency for the
    // label counts after it. Order 1 is asked again just before the label counts of order 2, so
    // these are evaluated in euros although order 2 is in dollars.
    struct Step {
        long order, field;
        const char* test;
        const char* value;
        bool automation, main;
    } steps[] = {
        // A label count first: no currency yet, so "€3[+]1" is no sum in euros.
        {1, 587, "Equals", "€3[+]1", false, false},
        {1, 587, "Equals", "3[+]1", true, true},
        {1, 55, "Equals", "€1[+]1", true, false},
        {2, 55, "Equals", "$1[+]1", true, false},
        {2, 55, "Equals", "€1[+]1", false, false},
        {1, 55, "Equals", "€1[+]1", true, false},
        // The label count keeps the euros of order 1: "4" against "€4.00".
        {2, 587, "Ends with", "€3[+]1", false, false},
        {2, 587, "Less than", "€3[+]1", true, false},
        // An empty currency.
        {3, 55, "Equals", "1[+]1", true, true},
        {3, 55, "Equals", "€1[+]1", false, false},
    };
    // Both programs run the same steps on the same orders; only the expected column differs.
    for (ProgramProfile p : {ProgramProfile::Automation, ProgramProfile::MainProgram}) {
        CScopedProgramProfile profile(p);
        SetCourierRulesCurrencySymbol("£");
        // The automation starts with no symbol, which is what the first step relies on. The main
        // program keeps "£", a currency none of the orders has, so sums written in euros or
        // dollars do not come out for it.
        if (p == ProgramProfile::Automation) SetCourierRulesCurrencySymbol("");
        // Each program reads the field list and the label counter of its own site folder (the automation's
        // is its program folder).
        ClearCourierFilterFields();
        WriteFilterFieldList();
        // Gives the label count of 4 that "3[+]1" is compared with.
        WriteSiteFile("QW_Shipments.ini", {"[Shipments3]", "ParcelCount=4"});
        CDatabaseConnection conn;
        for (const Step& step : steps) {
            CString order;
            order.Format("%ld", step.order);
            EXPECT_EQ(TestRuleCondition(conn, order, step.field, GetRuleTestIndex(step.test), step.value),
                      p == ProgramProfile::Automation ? step.automation : step.main)
                << (p == ProgramProfile::Automation ? "automation " : "main ") << step.order << " " << step.field
                << " " << step.test << " " << step.value;
        }
    }
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// The TEST_P bodies above are only patterns; this line makes a test of each for every engine, with
// the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, CourierRulesTest, ALL_ENGINES, EngineName);

}  // namespace
