// The mailing-list options and product search records: stored values, the key
// columns and dummy literals, the e-mail condition and the product condition.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/RegistryKey.h"
#include "email/MailingListOptions.h"
#include "email/ProductSearchSettings.h"
#include "platform/odbc/Database.h"

namespace {

class MailingListOptionsTest : public ProgramStateTest {
protected:
    CDatabase db;  // its literals need no connection
};

TEST_F(MailingListOptionsTest, UniqueFieldColumnsDummyLiteralsAndTheEmailCondition) {
    CMailingListOptions o;
    o.LoadSettings();
    EXPECT_EQ(o.m_nAppend, 0);
    EXPECT_TRUE(o.m_bIncludeHeader);
    EXPECT_EQ(o.UniqueField(), 0);
    CString column, alt, dummies, condition;
    EXPECT_FALSE(o.GetUniqueFieldColumns(db, column, alt, dummies));
    EXPECT_EQ(column, "sEmail");
    EXPECT_FALSE(o.GetEmailCondition(db, condition));
    EXPECT_TRUE(condition.IsEmpty());

    // Choice 4 with a first, an empty second and a third dummy value: two literals, the quote doubled.
    o.m_nUniqueField = 4;
    o.m_bUseDummy = TRUE;
    o.m_strDummy[0] = "no'mail";
    o.m_strDummy[2] = "none";
    EXPECT_TRUE(o.GetUniqueFieldColumns(db, column, alt, dummies));
    EXPECT_EQ(alt, "sPostCode");
    EXPECT_EQ(dummies, "'no''mail', 'none'");
    const MailingListKeyRule rule = o.GetUniqueKeyRule();
    EXPECT_EQ(rule.field, "Email Address");
    EXPECT_EQ(rule.altField, "Postcode/Zip Code");
    EXPECT_EQ(rule.dummies[0], "no'mail");
    o.m_bOnlyDummyOrBlank = TRUE;
    EXPECT_TRUE(o.GetEmailCondition(db, condition));
    EXPECT_EQ(condition, "(sEmail Is Null OR Trim(sEmail) In ('', 'no''mail', 'none'))");
    o.m_bUseDummy = FALSE;  // only null or blank
    EXPECT_TRUE(o.GetEmailCondition(db, condition));
    EXPECT_EQ(condition, "(sEmail Is Null OR Trim(sEmail) In (''))");
    EXPECT_TRUE(o.GetUniqueFieldColumns(db, column, alt, dummies));
    EXPECT_TRUE(dummies.IsEmpty());
    EXPECT_TRUE(o.GetUniqueKeyRule().dummies[0].IsEmpty());

    // The dummy values belong to the choices with a fallback; a stored value out of range is the e-mail.
    o.m_bUseDummy = TRUE;
    o.m_nUniqueField = 1;
    CString caption, altCaption, texts[3];
    o.GetUniqueFieldTexts(caption, altCaption, texts);
    EXPECT_EQ(caption, "Postcode/Zip Code");
    EXPECT_TRUE(texts[0].IsEmpty());
    o.m_nUniqueField = 9;
    o.WriteSettings();
    CMailingListOptions again;
    again.LoadSettings();
    EXPECT_EQ(again.UniqueField(), 0);
    EXPECT_EQ(again.m_strDummy[0], "no'mail");
    EXPECT_TRUE(again.m_bOnlyDummyOrBlank);
}

TEST_F(MailingListOptionsTest, ProductConditionByMatchWithTheTermAsALiteral) {
    CProductSearchSettings p;
    p.LoadSettings();
    EXPECT_EQ(p.m_nMatch, 0);
    bool exclude = true;
    p.m_strTerm = "   ";
    EXPECT_EQ(p.GetCondition(db, exclude), "");
    EXPECT_TRUE(exclude);  // set only with a condition
    struct Case {
        int by, match;
        const char* term;
        const char* condition;
    };
    const Case cases[] = {
        {0, PRODUCT_MATCH_CONTAINS, "  MUG ", "sSKU like '%MUG %'"},
        {0, PRODUCT_MATCH_STARTS, "MUG_", "sSKU like 'MUG_%'"},
        {1, PRODUCT_MATCH_EQUALS, "Zoë's mug", "sItemTitle = 'Zoë''s mug'"},
        {1, PRODUCT_MATCH_ENDS, "100%", "sItemTitle like '%100%'"},
        {0, 7, "MUG", ""},
    };
    for (const Case& c : cases) {
        p.m_nSearchBy = c.by;
        p.m_nMatch = c.match;
        p.m_strTerm = c.term;
        p.m_bExclude = TRUE;
        exclude = false;
        EXPECT_EQ(p.GetCondition(db, exclude), c.condition) << c.term;
        EXPECT_TRUE(exclude);
    }
}

}  // namespace
