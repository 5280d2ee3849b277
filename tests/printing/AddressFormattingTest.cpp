// Address formatting: one field under the style, name and postcode rules, the
// "\Format Address" settings, and the passes over the customers of orders on
// both engines.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "printing/AddressFormatting.h"

namespace {

// Checks address formatting from a single string up to whole orders in a database. The field tests
// build a rules object, which takes its settings as it is constructed, and format strings in
// place; the settings test saves a changed object and constructs a second one to see what was
// stored. The order tests run once per engine: they open a site, insert customers and orders, call
// FormatAddresses with a list of order numbers and read the customer rows back. What a customer
// ends as depends on whether an order names it for delivery, for invoice or for both.
class AddressFieldTest : public ProgramStateTest {};

TEST_F(AddressFieldTest, StylesNameRulesAndSpaces) {
    CFormatAddressRules rules;
    // The four flags are passed in this order after the field; "changed" is the expected return
    // value. The postcode rule puts a space before the last three characters, so "sw1a1aa" becomes
    // "SW1A 1AA", while "e1a", with nothing before its three, gets none. Runs of spaces shrink to
    // one and leading ones go, but one trailing space stays after a word: "High Street ".
    struct Case {
        const char* before;
        bool capitalize, uppercase, name, uk;
        const char* after;
        bool changed;
    } cases[] = {
        {"MCDONALD", true, false, true, false, "McDonald", true},
        {"O'BRIEN", true, false, true, false, "O'Brien", true},
        {"MACKAY", true, false, true, false, "MacKay", true},
        {"MACK", true, false, true, false, "MacK", true},
        {"J.R.SMITH", true, false, true, false, "J. R. Smith", true},
        {"ANNE-MARIE  JONES", true, false, true, false, "Anne-Marie Jones", true},
        {"12 HIGH STREET", true, false, false, false, "12 High Street", true},
        {"UK", true, false, false, false, "UK", false},
        {"uk", true, false, false, false, "Uk", true},
        {"sw1a1aa", false, true, false, true, "SW1A 1AA", true},
        {"sw1a 1aa", false, true, false, true, "SW1A 1AA", true},
        {"e1a", false, true, false, true, "E1A", true},
        {"sw1a1aa", false, false, false, true, "sw1a1aa", false},  // neither flag: the rule is off
        {"sw1a1aa", false, true, false, false, "SW1A1AA", true},
        {"", true, false, false, false, "", false},
        {"   ", true, false, false, false, "", true},
        {"  high   street  ", true, false, false, false, "High Street ", true},
        {"j.smith", false, false, true, false, "j. smith", true},  // neither: spaces only
        {"zoë müller", true, false, true, false, "Zoë Müller", true},
        {"straße 5", false, true, false, false, "STRAßE 5", true},  // ß has no one-letter capital
        {"ÉMILE", true, false, true, false, "Émile", true},
        {"<script>alert(1)</script>", false, true, false, false, "<SCRIPT>ALERT(1)</SCRIPT>", true},
        {"#!#<!>delete from torder#!#", false, false, false, false, "#!#<!>delete from torder#!#", false},
        // 40 characters or more: no space after the full stops.
        {"A.B.CDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", true, false, true, false,
         "A.B.Cdefghijklmnopqrstuvwxyzabcdefghijklmn", true},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, because the field is rewritten in place.
        CString field = c.before;
        // The result tells whether the text differs from before, not whether a rule applied: "UK"
        // is processed and returns false, while three spaces become empty and return true.
        EXPECT_EQ(rules.FormatAddressField(field, c.capitalize, c.uppercase, c.name, c.uk), c.changed) << c.before;
        EXPECT_EQ(field, c.after) << c.before;
    }
}

TEST_F(AddressFieldTest, WholeExceptionsMatchTheWholeWordAsWritten) {
    CFormatAddressRules rules;
    // The full stop is part of the entry, so "PLC." keeps its capitals and "PLC" becomes "Plc".
    rules.m_wholeExceptions.Add("PLC.");
    CString name = "ACME PLC. LTD";
    rules.FormatAddressField(name, true, false, true, false);
    EXPECT_EQ(name, "Acme PLC. Ltd");
    CString other = "ACME PLC LTD";
    rules.FormatAddressField(other, true, false, true, false);
    EXPECT_EQ(other, "Acme Plc Ltd");
}

TEST(AddressCountry, UkNeedsTheWholeWord) {
    struct Case {
        const char* country;
        bool uk;
    } cases[] = {{"UK", true},    {"uk", true},          {"United Kingdom", true}, {"Great Britain", true},
                 {"U.K.", false}, {"Ukraine", false},    {"Україна", false},       {"Kyiv, UK", true},
                 {"", false},     {"Deutschland", false}};
    // Case does not matter and the name may stand inside a longer text, as in "Kyiv, UK".
    // "Ukraine" only begins with the same letters and "U.K." is not recognised.
    for (const Case& c : cases) EXPECT_EQ(CFormatAddressRules::IsUkCountry(c.country), c.uk) << c.country;
}

TEST_F(AddressFieldTest, SettingsDefaultsAndRoundTrip) {
    CFormatAddressRules rules;
    // No settings were saved yet, so these are the defaults: postcodes in upper case, names
    // capitalised.
    EXPECT_EQ(rules.m_styles[CFormatAddressRules::kDelivery][CFormatAddressRules::kPostCode].uppercase, 1);
    EXPECT_EQ(rules.m_styles[CFormatAddressRules::kDelivery][CFormatAddressRules::kPostCode].capitalize, 0);
    EXPECT_EQ(rules.m_styles[CFormatAddressRules::kInvoice][CFormatAddressRules::kName].capitalize, 1);
    EXPECT_EQ(CFormatAddressRules::JoinBracketList(rules.m_partExceptions), "[Mac][Mc][O']");
    EXPECT_EQ(CFormatAddressRules::JoinBracketList(rules.m_wholeExceptions), "[UK]");
    rules.m_styles[CFormatAddressRules::kInvoice][CFormatAddressRules::kAddress2].uppercase = 1;
    rules.m_styles[CFormatAddressRules::kInvoice][CFormatAddressRules::kAddress3].uppercase = 0;
    rules.m_partExceptions.Add("Van");
    rules.m_bIncludeCRDetails = FALSE;
    rules.SaveSettings();
    CRegistryKey reg;
    // The stored names count one lower than the enumerators: kAddress2 is kept as "Add1" and
    // kAddress3 as "Add2". The default of -1 tells a missing value from a stored 0.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\Format Address", "Add1 inv upper", -1), 1);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\Format Address", "Add2 inv upper", -1), 0);
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\Format Address", "Part Exceptions", ""), "[Mac][Mc][O'][Van]");
    CFormatAddressRules loaded;
    EXPECT_EQ(loaded.m_styles[CFormatAddressRules::kInvoice][CFormatAddressRules::kAddress2].uppercase, 1);
    // Three defaults and "Van" make four: the stored list replaces the defaults and is not added
    // to them.
    EXPECT_EQ(loaded.m_partExceptions.GetSize(), 4);
    EXPECT_FALSE(loaded.m_bIncludeCRDetails);
    // Text outside brackets is ignored; reading stops at a "[" without "]".
    CStringArray items;
    CFormatAddressRules::ParseBracketList("x[A]y[B][C", items);
    ASSERT_EQ(items.GetSize(), 2);
    EXPECT_EQ(items[1], "B");
}

TEST_F(AddressFieldTest, TheBoxJustTickedWinsAndStoredPairsWithBothResolveToCapitalize) {
    using R = CFormatAddressRules;
    struct Case {
        int capitalize, uppercase;
        bool clickedCapitalize;
        int expectedCapitalize, expectedUppercase;
    } cases[] = {
        {1, 1, true, 1, 0}, {1, 1, false, 0, 1}, {0, 1, false, 0, 1}, {0, 0, true, 0, 0}, {1, 0, true, 1, 0},
    };
    for (const Case& c : cases) {
        R rules;
        // The pair is set as it stands after the click, with the clicked box already changed. {1,
        // 1} is thus the moment when the second box was ticked, and {0, 0} an unticking, which
        // must not tick the other box.
        rules.m_styles[R::kInvoice][R::kCounty] = {c.capitalize, c.uppercase};
        if (c.clickedCapitalize) rules.OnCapitalizeClicked(R::kInvoice, R::kCounty);
        else rules.OnUppercaseClicked(R::kInvoice, R::kCounty);
        EXPECT_EQ(rules.m_styles[R::kInvoice][R::kCounty].capitalize, c.expectedCapitalize);
        EXPECT_EQ(rules.m_styles[R::kInvoice][R::kCounty].uppercase, c.expectedUppercase);
    }
    // Both stored: formats as upper case until resolved.
    R rules;
    rules.m_styles[R::kDelivery][R::kName] = {1, 1};
    CString name = "zoë";
    // A reference into the rules, so it would also show any later change to the pair.
    const R::StylePair& pair = rules.m_styles[R::kDelivery][R::kName];
    rules.FormatAddressField(name, pair.capitalize, pair.uppercase, true, false);
    EXPECT_EQ(name, "ZOË");
    // Resolving goes the other way from formatting: with both ticked a field comes out in upper
    // case, but afterwards only capitalize is left, which would give "Zoë".
    rules.ResolveBothTicked();
    EXPECT_EQ(rules.m_styles[R::kDelivery][R::kName].uppercase, 0);
    EXPECT_EQ(rules.m_styles[R::kDelivery][R::kName].capitalize, 1);
    // A pair with a single tick is left alone; the postcode default stays upper case.
    EXPECT_EQ(rules.m_styles[R::kDelivery][R::kPostCode].uppercase, 1);
}

class FormatAddressesTest : public SiteEngineTest {
protected:
    void InsertCustomer(CDatabaseConnection& conn, long seq, const char* name, const char* country,
                        const char* postcode) {
        // The values are bound, so the quote in "o'brien" needs no escaping. Both address lines
        // are the same for all customers, and the second has leading and repeated spaces to clean
        // up.
        ASSERT_TRUE(ExecuteBound(
            conn,
            "INSERT INTO TCustomer (nCustSeq, sName, sAddress1, sAddress2, sCountry, sPostCode) "
            "VALUES (?, ?, ?, '  high   street', ?, ?)",
            {BoundLong(seq), BoundText(name), BoundText("STRAßE 5"), BoundText(country), BoundText(postcode)}));
    }
    // Order 1: delivery 21, invoice 22; order 2: both 23; order 3 (not listed): 24.
    void InsertOrders() {
        CDatabaseConnection conn;
        // The customers differ in what they show: 21 has a UK address by its full country name, 22
        // lies outside the UK, 23 is in both passes and 24 belongs to the order left out of the
        // list.
        InsertCustomer(conn, 21, "ZOË MÜLLER", "united kingdom", "sw1a1aa");
        InsertCustomer(conn, 22, "<script>alert(1)</script>", "Ukraine", "01001");
        InsertCustomer(conn, 23, "o'brien", "uk", "ls11aa");
        InsertCustomer(conn, 24, "UNLISTED", "uk", "ab12cd");
        const char* orders[] = {"INSERT INTO TOrder (nOrderSeq, nDeliverySeq, nInvoiceSeq) VALUES (1, 21, 22)",
                                "INSERT INTO TOrder (nOrderSeq, nDeliverySeq, nInvoiceSeq) VALUES (2, 23, 23)",
                                "INSERT INTO TOrder (nOrderSeq, nDeliverySeq, nInvoiceSeq) VALUES (3, 24, 24)"};
        for (const char* sql : orders) ASSERT_TRUE(conn.ExecuteSQL(sql));
    }
    CString Column(const char* column, long seq) {
        // Reads through a connection of its own, so the value comes from the database and not from
        // the rules object.
        CDatabaseConnection conn;
        CString value;
        CString sql;
        // A column name cannot be a bound parameter, so it is formatted into the statement;
        // callers pass literals.
        sql.Format("SELECT %s FROM TCustomer WHERE nCustSeq = %ld", column, seq);
        conn.QueryString(sql, value);
        return value;
    }
};

TEST_P(FormatAddressesTest, FormatsTheListedOrdersCustomersAndWritesThemBack) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The site must be open before the rows are inserted, since the connections made later work on
    // it.
    OpenSite();
    InsertOrders();
    CFormatAddressRules rules;
    // Invoice names in upper case, so a customer of both passes ends as the invoice pass made it.
    rules.m_styles[CFormatAddressRules::kInvoice][CFormatAddressRules::kName] = {0, 1};
    // Order 3 is not in the list, so customer 24 must keep its name and its unspaced postcode.
    EXPECT_TRUE(rules.FormatAddresses("1, 2"));
    EXPECT_EQ(Column("sName", 21), "Zoë Müller");
    EXPECT_EQ(Column("sAddress1", 21), "Straße 5");
    EXPECT_EQ(Column("sAddress2", 21), "High Street");
    EXPECT_EQ(Column("sCountry", 21), "United Kingdom");
    EXPECT_EQ(Column("sPostCode", 21), "SW1A 1AA");
    EXPECT_EQ(Column("sName", 22), "<SCRIPT>ALERT(1)</SCRIPT>");
    EXPECT_EQ(Column("sPostCode", 22), "01001");  // Ukraine is no UK address
    // The delivery pass alone would give "O'Brien"; the invoice pass runs after it and leaves
    // upper case.
    EXPECT_EQ(Column("sName", 23), "O'BRIEN");
    EXPECT_EQ(Column("sCountry", 23), "Uk");  // only "UK" as written is a whole exception
    // The country "uk" is enough for the postcode rule, whatever its case: "ls11aa" is split
    // before its last three characters.
    EXPECT_EQ(Column("sPostCode", 23), "LS1 1AA");
    EXPECT_EQ(Column("sName", 24), "UNLISTED");
    EXPECT_TRUE(boxes.empty());
}

TEST_P(FormatAddressesTest, AListOfOtherThanNumbersIsRefused) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertOrders();
    CFormatAddressRules rules;
    // Placed inside a bracketed condition, this text would match every order. The unchanged names
    // of 21 and 24 show that neither a listed nor an unlisted order was formatted.
    EXPECT_FALSE(rules.FormatAddresses("1) OR (1=1"));
    EXPECT_FALSE(boxes.empty());
    EXPECT_EQ(Column("sName", 21), "ZOË MÜLLER");
    EXPECT_EQ(Column("sName", 24), "UNLISTED");
}

TEST_P(FormatAddressesTest, AFailedUpdateIsLoggedAndReported) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertOrders();
    {
        CDatabaseConnection conn;
        // Each engine has its own way to make a trigger fail a statement: RAISE in SQLite, SIGNAL
        // in MariaDB. Both stop updates of customer 22 only, so customer 21 of the same order can
        // still be written.
        const char* trigger =
            GetParam() == Engine::Sqlite
                ? "CREATE TRIGGER KeepCustomer22 BEFORE UPDATE ON TCustomer WHEN OLD.nCustSeq = 22 BEGIN SELECT "
                  "RAISE(ABORT, 'kept'); END"
                : "CREATE TRIGGER KeepCustomer22 BEFORE UPDATE ON TCustomer FOR EACH ROW IF OLD.nCustSeq = 22 THEN "
                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'; END IF";
        ASSERT_TRUE(conn.m_database.IsOpen());
        conn.m_database.ExecuteSQL(trigger);
    }
    CFormatAddressRules rules;
    theLog.SetQuiet(true);
    // One failed customer makes the whole call return false, but does not undo or prevent the
    // writing of the other.
    EXPECT_FALSE(rules.FormatAddresses("1"));
    // The other customer is written; the kept one is named in the log.
    EXPECT_EQ(Column("sName", 21), "Zoë Müller");
    EXPECT_EQ(Column("sName", 22), "<script>alert(1)</script>");
    CString logText = ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME)).c_str();
    // The log names the customer by the name as stored, in lower case, not by a formatted one.
    EXPECT_GE(logText.Find("Can't format <script>alert(1)</script>"), 0) << logText;
    EXPECT_GE(logText.Find("could not be formatted"), 0);
}

// Runs each TEST_P above once for each engine in ALL_ENGINES, with EngineName supplying the suffix
// of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, FormatAddressesTest, ALL_ENGINES, EngineName);

}  // namespace
