// The mailing list's "Main" and "Location Search" records without windows:
// the WHERE texts they build, their checks and the settings they keep.
#include <gtest/gtest.h>

#include <vector>

#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "core/RegistryKey.h"
#include "database/SqlDialect.h"
#include "platform/Window.h"
#include "views/LocationWildcardSettings.h"
#include "views/SimpleMailingListSettings.h"

namespace {

// Fills the two settings records field by field, has them build SQL condition text and compares
// that text character for character, spacing included. Refusals are observed through message
// boxes, which the fixture collects in one list shared by the whole test body, so a test that
// expects a certain number must empty it first. The persistence tests save through one object and
// construct a second, because construction is what reads the stored values. Freshly constructed
// records therefore stand for the defaults as long as the test has stored nothing before.
class MailingListSearchSettingsTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        RecordMessageBoxes(boxes);
    }
    void TearDown() override {
        // The recorder was given the fixture's own list, so it is detached here, before that list
        // is destroyed with the fixture.
        SetMessageBoxBackend(nullptr);
        ProgramStateTest::TearDown();
    }
    std::vector<CString> boxes;
};

// One accepted selection and the exact result. The function pointer is a plain one, so the lambdas
// in the table can't capture anything. Each runs on a newly constructed record and sets just what
// differs from the defaults.
struct SelectionCase {
    const char* name;
    void (*choose)(CSimpleMailingListSettings&);
    const char* view;
    const char* where;
};

// The expected texts fix the order of the conditions: the ticked statuses joined by OR in
// brackets, then nState, then the date limits, then the payment status. The brackets matter
// because AND binds tighter than OR in SQL; without them nState would restrict just the last
// status. The double space after some numbers is part of the text compared.
const SelectionCase kSelections[] = {
    {"all statuses from a date",
     [](CSimpleMailingListSettings& s) {
         // Choosing all statuses adds no status condition, so the text starts with nState. A start
         // date without an end date gives a single limit.
         s.m_bAll = true;
         s.m_bFrom = true;
         s.m_from = COleDateTime(2024, 3, 1, 0, 0, 0);
     },
     "VN_ML_InvoiceAddresses", "nState = 0 AND (sOrderDate >= '2024/03/01 00:00')"},
    {"shipped or paid, in brackets", [](CSimpleMailingListSettings& s) { s.m_bShipped = s.m_bPaid = true; },
     "VN_ML_InvoiceAddresses", "(nShippedStatus = 1  OR nPaymentStatus = 10) AND nState = 0"},
    {"shipped or not paid", [](CSimpleMailingListSettings& s) { s.m_bShipped = s.m_bNotPaid = true; },
     "VN_ML_InvoiceAddresses", "(nShippedStatus = 1  OR nPaymentStatus < 10) AND nState = 0"},
    {"every ticked status",
     [](CSimpleMailingListSettings& s) { s.m_bNotPaid = s.m_bNotShipped = s.m_bCancelled = s.m_bOnHold = true; },
     "VN_ML_InvoiceAddresses",
     "(nPaymentStatus < 10 OR nShippedStatus = 0  OR nShippedStatus = 8 OR nShippedStatus = 4) AND nState = 0"},
    {"only deleted orders, of every status", [](CSimpleMailingListSettings& s) { s.m_bDeleted = true; },
     "VN_ML_InvoiceAddresses", "nState = 1"},
    {"delivery addresses that differ, mailings ticked",
     [](CSimpleMailingListSettings& s) {
         s.m_bAll = true;
         s.m_bInvoice = false;
         // Setting both flags at once picks the view of differing delivery addresses; with the
         // invoice flag still on, the choice would fall on the combined view, as in the case for
         // both kinds below.
         s.m_bDelivery = s.m_bOnlyDifferent = true;
         s.m_nReceiveEmails = CSimpleMailingListSettings::MAILINGS_TICKED;
     },
     "VN_ML_DiffDeliveryAddresses", "nState = 0 AND bIncMailings = -1"},
    {"delivery addresses, mailings not ticked",
     [](CSimpleMailingListSettings& s) {
         s.m_bAll = true;
         s.m_bInvoice = false;
         s.m_bDelivery = true;
         // Mailings not ticked is a condition of its own, bIncMailings = 0, unlike ignoring the
         // choice, which adds nothing.
         s.m_nReceiveEmails = CSimpleMailingListSettings::MAILINGS_NOT_TICKED;
     },
     "VN_ML_DeliveryAddresses", "nState = 0 AND bIncMailings = 0"},
    {"both kinds, a range on the despatch date without seconds, payment pending",
     [](CSimpleMailingListSettings& s) {
         s.m_bAll = true;
         // The invoice flag stays at its default of true, so both address kinds are wanted and
         // VN_ML_Person is used.
         s.m_bDelivery = true;
         s.m_bOnlyDifferent = true;  // only with delivery addresses alone
         s.m_nDateColumn = CSimpleMailingListSettings::DATE_DESPATCH;
         s.m_bFrom = s.m_bTo = true;
         s.m_from = COleDateTime(2024, 3, 1, 0, 0, 0);
         // The seconds are cut off and not rounded: 23:59:59 becomes 23:59 and doesn't move on to
         // the next day.
         s.m_to = COleDateTime(2024, 3, 31, 23, 59, 59);
         // The payment status is a position in a list of choices and not the number stored with
         // the order: position 7 is looked up as nPaymentStatus = 0, and position 11 in the next
         // case as 8. Position 0 adds no condition.
         s.m_nPaymentStatus = 7;
     },
     "VN_ML_Person",
     "nState = 0 AND (sDispatchDate >= '2024/03/01 00:00') AND (sDispatchDate <= '2024/03/31 23:59') AND "
     "nPaymentStatus = 0"},
    {"a payment status and the invoice date",
     [](CSimpleMailingListSettings& s) {
         s.m_bAll = true;
         s.m_nDateColumn = CSimpleMailingListSettings::DATE_INVOICE;
         s.m_bTo = true;
         s.m_to = COleDateTime(2025, 12, 24, 8, 5, 0);
         s.m_nPaymentStatus = 11;
     },
     "VN_ML_InvoiceAddresses", "nState = 0 AND (sInvoiceDate <= '2025/12/24 08:05') AND nPaymentStatus = 8"},
};

TEST_F(MailingListSearchSettingsTest, MainChoicesGiveTheViewAndTheConditions) {
    for (const SelectionCase& c : kSelections) {
        CSimpleMailingListSettings s;
        c.choose(s);
        // The view starts with a wrong text so that a build which forgot to set it would fail.
        CString where, view = "stale";
        EXPECT_TRUE(s.BuildSelection(where, view)) << c.name;
        EXPECT_EQ(view, c.view) << c.name;
        EXPECT_EQ(where, c.where) << c.name;
    }
    // A WHERE text handed in is kept and continued.
    CSimpleMailingListSettings s;
    s.m_bDeleted = true;
    // Text already in the WHERE argument is joined to the new conditions with AND, so a caller
    // that reuses the variable has to empty it first, as is done further down.
    CString where = "sEmail <> ''", view;
    ASSERT_TRUE(s.BuildSelection(where, view));
    EXPECT_EQ(where, "sEmail <> '' AND nState = 1");
    // Server sites take 1 for true.
    SetMySqlSetting(TRUE);
    // The record still has its deleted flag from above, hence nState = 1 in the result. The same
    // choice gave -1 in the table, where the MySQL setting was not on.
    s.m_nReceiveEmails = CSimpleMailingListSettings::MAILINGS_TICKED;
    where.Empty();
    ASSERT_TRUE(s.BuildSelection(where, view));
    EXPECT_EQ(where, "nState = 1 AND bIncMailings = 1");
    EXPECT_TRUE(boxes.empty());
}

// A refused selection returns false, leaves the caller's WHERE text alone but empties the view
// name. The checks don't stop at the first failure: the last case breaks three rules and expects
// three boxes in the order address, dates, status.
TEST_F(MailingListSearchSettingsTest, RejectedMainChoicesSayWhyAndBuildNothing) {
    struct {
        void (*choose)(CSimpleMailingListSettings&);
        std::vector<CString> messages;
    } cases[] = {
        {[](CSimpleMailingListSettings& s) {
             s.m_bAll = true;
             s.m_bInvoice = false;
         },
         {"Please select Invoice Address And/Or Delivery Address"}},
        {[](CSimpleMailingListSettings& s) {
             s.m_bAll = true;
             s.m_bFrom = s.m_bTo = true;
             s.m_from = COleDateTime(2024, 3, 2, 0, 0, 0);
             s.m_to = COleDateTime(2024, 3, 1, 23, 59, 59);
         },
         {"Your 'to' date is before your 'from' date, please change your dates"}},
        {[](CSimpleMailingListSettings&) {}, {"Please select at least one Order status (or check All)"}},
        {[](CSimpleMailingListSettings& s) {
             s.m_bInvoice = false;
             s.m_bFrom = s.m_bTo = true;
             // The times differ by one second, which the built text would not show since it ends
             // at the minute. The check compares the full times, so the range is still refused.
             s.m_from = COleDateTime(2024, 3, 1, 0, 0, 1);
             s.m_to = COleDateTime(2024, 3, 1, 0, 0, 0);
         },
         {"Please select Invoice Address And/Or Delivery Address",
          "Your 'to' date is before your 'from' date, please change your dates",
          "Please select at least one Order status (or check All)"}},
    };
    for (auto& c : cases) {
        // The list would otherwise still hold the boxes of the previous case and the count below
        // would be wrong.
        boxes.clear();
        CSimpleMailingListSettings s;
        c.choose(s);
        CString where = "kept", view = "stale";
        EXPECT_FALSE(s.BuildSelection(where, view));
        EXPECT_EQ(where, "kept");
        EXPECT_EQ(view, "");
        // This has to be an ASSERT: the loop after it uses one index for both lists and would run
        // past the expected messages if there were more boxes.
        ASSERT_EQ(boxes.size(), c.messages.size());
        for (size_t i = 0; i < boxes.size(); ++i) EXPECT_NE(boxes[i].Find(c.messages[i]), -1) << boxes[i].GetString();
    }
    // Equal from and to times are a valid range.
    CSimpleMailingListSettings s;
    // Invoice addresses are on by default, so with all statuses chosen the date range is the one
    // rule left under test.
    s.m_bAll = s.m_bFrom = s.m_bTo = true;
    s.m_from = s.m_to = COleDateTime(2024, 3, 1, 12, 0, 0);
    boxes.clear();
    CString where, view;
    EXPECT_TRUE(s.BuildSelection(where, view));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MailingListSearchSettingsTest, MainChoicesAreKeptBesideTheReceiveEmailsChoice) {
    // Nothing has been stored yet in this test, so construction gives the defaults: invoice
    // addresses on, no status ticked and payment position 0.
    CSimpleMailingListSettings fresh;
    EXPECT_TRUE(fresh.m_bInvoice);
    EXPECT_FALSE(fresh.m_bDelivery || fresh.m_bAll || fresh.m_bDeleted);
    EXPECT_EQ(fresh.m_nPaymentStatus, 0);
    fresh.m_nDateColumn = CSimpleMailingListSettings::DATE_PAYMENT;
    fresh.m_bInvoice = false;
    fresh.m_bDelivery = fresh.m_bOnlyDifferent = fresh.m_bOnHold = fresh.m_bDeleted = true;
    fresh.m_nPaymentStatus = 4;
    fresh.m_nReceiveEmails = CSimpleMailingListSettings::MAILINGS_TICKED;
    fresh.SaveSettings();
    // The stored values are also read directly, which pins their names and numbers. They don't
    // follow the field names: the deleted flag is kept as "Purged Orders". The fallbacks of -1 and
    // false differ from the expected values, so a missing entry can't pass.
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_MAILING_LISTS, "\\Simple", "Use Date Placed", -1), 3);
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_MAILING_LISTS, "\\Simple", "Purged Orders", false));
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_MAILING_LISTS, "\\Simple", "Use Diff Delivery Address", false));
    CSimpleMailingListSettings back;
    EXPECT_EQ(back.m_nDateColumn, CSimpleMailingListSettings::DATE_PAYMENT);
    EXPECT_FALSE(back.m_bInvoice);
    EXPECT_TRUE(back.m_bDelivery && back.m_bOnlyDifferent && back.m_bOnHold && back.m_bDeleted);
    EXPECT_FALSE(back.m_bPaid || back.m_bShipped);
    EXPECT_EQ(back.m_nPaymentStatus, 4);
    // The receive-emails choice was set before saving but comes back as ignored, so it isn't
    // restored with the other choices.
    EXPECT_EQ(back.m_nReceiveEmails, CSimpleMailingListSettings::MAILINGS_IGNORE);
    // Values out of range fall back to the first choice.
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, "\\Simple", "Use Date Placed", 9);
    // The range ends just below this value: position 11 is accepted in the table of selections,
    // while 12 reads back as 0.
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, "\\Simple", "Payment Status", 12);
    CSimpleMailingListSettings odd;
    EXPECT_EQ(odd.m_nDateColumn, 0);
    EXPECT_EQ(odd.m_nPaymentStatus, 0);
}

TEST_F(MailingListSearchSettingsTest, LocationTermBecomesOneConditionOnItsColumn) {
    using L = CLocationWildcardSettings;
    // The comparison decides where % is added, and equality uses = with no wildcard. Quotes are
    // doubled in every comparison, so St John's becomes 'St John''s' and a typed quote can't end
    // the literal. An opening bracket is wrapped as [[] for like but left alone for =, where it
    // has no special meaning. Leading spaces are dropped, whereas a trailing one is kept.
    const struct {
        int searchBy, comparison;
        const char* term;
        const char* condition;
    } cases[] = {
        {L::SEARCH_COUNTRY, L::COMPARE_STARTS_WITH, "Uni", "sCountry like 'Uni%'"},
        {L::SEARCH_POSTCODE, L::COMPARE_CONTAINS, "AB1", "sPostCode like '%AB1%'"},
        {L::SEARCH_TOWN, L::COMPARE_EQUALS, "St John's", "sAddress3 = 'St John''s'"},
        {L::SEARCH_COUNTY, L::COMPARE_ENDS_WITH, "shire", "sCounty like '%shire'"},
        {L::SEARCH_TOWN, L::COMPARE_CONTAINS, "  Straße 5 ", "sAddress3 like '%Straße 5 %'"},
        // Typed wildcards stay wildcards; a bracket is matched as itself.
        {L::SEARCH_POSTCODE, L::COMPARE_STARTS_WITH, "A_1%", "sPostCode like 'A_1%%'"},
        {L::SEARCH_POSTCODE, L::COMPARE_CONTAINS, "[x]", "sPostCode like '%[[]x]%'"},
        {L::SEARCH_POSTCODE, L::COMPARE_EQUALS, "[x]", "sPostCode = '[x]'"},
        {L::SEARCH_TOWN, L::COMPARE_CONTAINS, "'; DROP TABLE TOrder; --",
         "sAddress3 like '%''; DROP TABLE TOrder; --%'"},
        {L::SEARCH_TOWN, L::COMPARE_EQUALS, "O'Brien \\", "sAddress3 = 'O''Brien \\'"},
    };
    for (const auto& c : cases) {
        L s;
        s.m_nSearchBy = c.searchBy;
        s.m_nComparison = c.comparison;
        s.m_strTerm = c.term;
        // Exclusion is switched on for the equality cases alone, so both values are seen coming
        // back. It travels beside the condition and doesn't alter its text; applying it is left to
        // the caller.
        s.m_bExclude = c.comparison == L::COMPARE_EQUALS;
        CString condition = "stale";
        bool exclude = false;
        EXPECT_TRUE(s.BuildCondition(condition, exclude));
        EXPECT_EQ(condition, c.condition) << c.term;
        EXPECT_EQ(exclude, s.m_bExclude) << c.term;
    }
    // A term of nothing but spaces is not an error: the call succeeds with an empty condition, and
    // the old text is cleared.
    L blank;
    blank.m_strTerm = "   ";
    CString condition = "stale";
    bool exclude = false;
    EXPECT_TRUE(blank.BuildCondition(condition, exclude));
    EXPECT_EQ(condition, "");
}

TEST_F(MailingListSearchSettingsTest, LocationSettingsAreKeptAndReset) {
    CLocationWildcardSettings s;
    EXPECT_EQ(s.m_strTerm, "");
    EXPECT_EQ(s.m_nSearchBy, CLocationWildcardSettings::SEARCH_POSTCODE);
    // Letters outside ASCII and the comma must survive being stored and read again unchanged.
    s.m_strTerm = "Zoë Müller, Straße 5";
    s.m_bExclude = true;
    s.m_nSearchBy = CLocationWildcardSettings::SEARCH_COUNTY;
    s.m_nComparison = CLocationWildcardSettings::COMPARE_ENDS_WITH;
    s.SaveSettings();
    CLocationWildcardSettings back;
    EXPECT_EQ(back.m_strTerm, "Zoë Müller, Straße 5");
    EXPECT_TRUE(back.m_bExclude);
    EXPECT_EQ(back.m_nSearchBy, CLocationWildcardSettings::SEARCH_COUNTY);
    EXPECT_EQ(back.m_nComparison, CLocationWildcardSettings::COMPARE_ENDS_WITH);
    EXPECT_STREQ(CLocationWildcardSettings::GetTermCaption(back.m_nSearchBy), "County:");
    // Resetting acts on the loaded object and brings back the starting values: empty term, no
    // exclusion, postcode, contains.
    back.Reset();
    EXPECT_EQ(back.m_strTerm, "");
    EXPECT_FALSE(back.m_bExclude);
    EXPECT_EQ(back.m_nSearchBy, CLocationWildcardSettings::SEARCH_POSTCODE);
    EXPECT_EQ(back.m_nComparison, CLocationWildcardSettings::COMPARE_CONTAINS);
}

}  // namespace
