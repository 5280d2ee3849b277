// Payment method and order status names read from a site, on both engines.
#include <gtest/gtest.h>

#include <string>

#include "SiteEngines.h"
#include "database/FieldChoices.h"
#include "database/FieldValueFormat.h"
#include "database/OrderStatusTexts.h"
#include "database/PaymentMethodNames.h"
#include "database/SqlQuoting.h"
#include "database/ViewField.h"

namespace {

// Follows payment method and order status names from the site's tables through their caches to the
// lookup, the formatted field and the list of choices. The tests create the source tables
// themselves, as the site schema does not include them. Names stay cached after the first read, so
// the payment tests call ClearValueMap wherever a change in the table is meant to show, and the
// order of the steps matters.
class SiteValueNamesTest : public SiteEngineTest {
protected:
    void AddMethod(CDatabaseConnection& conn, int id, const CString& preprocessed, const CString& description,
                   bool enabled, bool customerOnly) {
        CString sql;
        sql.Format(
            "INSERT INTO PaymentMethods (nID, bEnabled, bCustomerUseOnly, sPreprocessedMethodName, sDescription) "
            "VALUES (%d, %s, %s, '%s', '%s')",
            id, enabled ? "TRUE" : "FALSE", customerOnly ? "TRUE" : "FALSE", EscapeSqlQuotes(preprocessed),
            EscapeSqlQuotes(description));
        // ASSERT leaves this helper only, not the test that called it, and needs the void return
        // type.
        ASSERT_TRUE(conn.ExecuteSQL(sql)) << sql;
    }
    void MakePaymentMethods() {
        CDatabaseConnection conn;
        ASSERT_TRUE(
            conn.ExecuteSQL("CREATE TABLE PaymentMethods (nID long, bInBuilt YESNO, bEnabled YESNO, bDefault YESNO, "
                            "bAllLocations YESNO, nSort long, bDescriptionInPrompts YESNO, nPromptPhase long, "
                            "nPromptID long, sDescription TEXT(255), bCustomerUseOnly YESNO, "
                            "sPreprocessedMethodName TEXT(255))"));
        // Numbers from 1 with gaps, rows out of order.
        AddMethod(conn, 7, "", "O'Brien \\ Pay", false, false);
        // The four rows cover the sources of a name: 1 has both texts and shows the preprocessed
        // one, 2 and 7 fall back to the description, and 5 has neither and shows its number.
        AddMethod(conn, 1, "Card payment", "Credit card", true, false);
        AddMethod(conn, 5, "", "", false, false);
        AddMethod(conn, 2, "", "Cheque", false, true);
    }
    // Writes the choices as text=data joined by "|", with "*" before the selected one, so that a
    // single string comparison covers order, item data and selection.
    static std::string Choices(long type, const char* current) {
        CFieldChoices choices;
        int selected = BuildFieldChoices(type, current, choices, 0, -1);
        std::string out;
        for (size_t i = 0; i < choices.size(); ++i) {
            if (i) out += "|";
            if (static_cast<int>(i) == selected) out += "*";
            out += std::string(choices[i].text.GetString()) + "=" + std::to_string(choices[i].data);
        }
        return out;
    }
};

TEST_P(SiteValueNamesTest, PaymentMethodNamesComeFromTheSiteInKeyOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    MakePaymentMethods();
    EXPECT_EQ(LookupValueText("1"), "Card payment");
    EXPECT_EQ(LookupValueText("2"), "Cheque");
    EXPECT_EQ(LookupValueText("5"), "5");
    EXPECT_EQ(LookupValueText("7"), "O'Brien \\ Pay");
    // Number 3 lies in a gap between the methods, and an unknown code is returned as it came.
    EXPECT_EQ(LookupValueText("3"), "3");
    CViewField method(9, "Payment", 1, 100, "", 12, TRUE, 1, 1, FALSE, FALSE, 100, TRUE, TRUE, 0);
    EXPECT_EQ(FormatFieldValue("2", method, 2, ""), "Cheque");
    // Methods starting at 1 and with gaps are all offered, item data the method number.
    EXPECT_EQ(Choices(12, "Cheque"), "Card payment=1|*Cheque=2|5=5|O'Brien \\ Pay=7");
    // A current value that is not among the methods is added at the end and selected. Its data is
    // its position, here 4 after the entries 0 to 3, and not a method number.
    EXPECT_EQ(Choices(12, "Gone"), "Card payment=1|Cheque=2|5=5|O'Brien \\ Pay=7|*Gone=4");

    // The cache holds until ClearValueMap.
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE PaymentMethods SET sPreprocessedMethodName = 'Card' WHERE nID = 1"));
    }
    EXPECT_EQ(LookupValueText("1"), "Card payment");
    ClearValueMap();
    EXPECT_EQ(LookupValueText("1"), "Card");

    // The first load's choice of methods holds: here the enabled and customer-only ones.
    ClearValueMap();
    // Method 1 is enabled and 2 is for customers only, so both stay; 5 and 7 are neither and drop
    // out, and code 7 shows as itself. The empty current value is again added at its position, 2.
    LoadPaymentMethods(TRUE);
    EXPECT_EQ(LookupValueText("7"), "7");
    EXPECT_EQ(Choices(12, ""), "Card=1|Cheque=2|*=2");

    // Below catalog version 5 the built-in methods, from 0.
    ClearValueMap();
    // The site has no method 3, so this name can only come from the built-in list that version 4
    // selects.
    EXPECT_EQ(LookupValueText("3", nullptr, 4), "Invoice With Order");
    EXPECT_EQ(LookupValueText("6"), "6");
    ClearValueMap();

    // A connection of the caller's.
    CDatabaseConnection conn;
    EXPECT_EQ(LookupValueText("2", &conn.m_database, 30), "Cheque");

    // A name an older catalog stored as Windows-1252 bytes (SQLite keeps them).
    if (GetParam() == Engine::Sqlite) {
        // The single byte E8 is è in Windows-1252 but not valid UTF-8 at this place. The lookup
        // must return it as the two bytes C3 A8.
        ASSERT_TRUE(
            conn.ExecuteSQL("UPDATE PaymentMethods SET sDescription = CAST(X'4368E8717565' AS TEXT) WHERE nID = 2"));
        ClearValueMap();
        EXPECT_EQ(LookupValueText("2"), "Ch\xC3\xA8que");
    }
}

// A failed load counts as a load: the first lookup throws, and later ones show the code, even once
// the table exists, until ClearValueMap allows another read.
TEST_P(SiteValueNamesTest, AMissingMethodTableFailsOnceThenShowsCodes) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    bool thrown = false;
    try {
        LookupValueText("1");
    } catch (CDBException* e) {
        thrown = true;
        // MFC exceptions are thrown as pointers, and the handler that ends one has to free it with
        // Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(LookupValueText("1"), "1");
    MakePaymentMethods();
    EXPECT_EQ(LookupValueText("1"), "1");
    ClearValueMap();
    EXPECT_EQ(LookupValueText("1"), "Card payment");
}

TEST_P(SiteValueNamesTest, OrderStatusNamesComeFromTheSiteForCustomStatusCatalogs) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(
            conn.ExecuteSQL("CREATE TABLE OrderStatusMessage (StatusID long, Message TEXT(255), "
                            "CustomStatusMessage TEXT(255), Status TEXT(255))"));
        ASSERT_TRUE(
            conn.ExecuteSQL("INSERT INTO OrderStatusMessage (StatusID, CustomStatusMessage) VALUES "
                            "(0, 'New'), (3, 'Packed'), (4, ''), (199, 'Last'), (200, 'Beyond'), (-1, 'Less')"));
    }
    // Generation 30 has no custom statuses: every code shows empty, nothing is read.
    EXPECT_EQ(GetOrderStatusText("3"), "");
    // A catalog version with them, its data source beside the site's.
    if (GetParam() == Engine::Sqlite)
        ASSERT_TRUE(CreateSiteDsn("Test Site", "", 12, "websites\\Test Site\\QW_Orders.mdb"));
    else ASSERT_TRUE(CreateSiteDsn(m_schema, "", 12, ""));
    SetProductGeneration(12, true);
    // Codes 0 to 199 are valid. 4 has an empty text and 5 has no row, so both show the code, while
    // 200, 250 and -1 lie outside and show nothing although rows exist for 200 and -1. "abc" reads
    // as 0 and gives "New".
    struct Case {
        const char* code;
        const char* text;
    } cases[] = {{"0", "New"}, {"3", "Packed"}, {"4", "4"}, {"5", "5"},    {"199", "Last"},
                 {"200", ""},  {"250", ""},     {"-1", ""}, {"abc", "New"}};
    for (const Case& c : cases) EXPECT_EQ(GetOrderStatusText(c.code), c.text) << c.code;
    CViewField status(9, "Status", 1, 100, "", 21, TRUE, 1, 1, FALSE, FALSE, 100, TRUE, TRUE, 0);
    EXPECT_EQ(FormatFieldValue("3", status, 2, ""), "Packed");
    EXPECT_EQ(FormatFieldValue("1000", status, 2, ""), "");
    // Choices: the named statuses, ending after the 200 codes of the table.
    EXPECT_EQ(Choices(21, "Packed"), "New=0|*Packed=3|Last=199");
    // Read once per process: a later change does not show.
    {
        CDatabaseConnection conn;
        conn.ExecuteSQL("UPDATE OrderStatusMessage SET CustomStatusMessage = 'Boxed' WHERE StatusID = 3");
    }
    EXPECT_EQ(GetOrderStatusText("3"), "Packed");
    // The generation is a global setting, so it is put back to 30 for the tests that follow.
    SetProductGeneration(30, true);
}

INSTANTIATE_TEST_SUITE_P(Engines, SiteValueNamesTest, ALL_ENGINES, EngineName);

}  // namespace
