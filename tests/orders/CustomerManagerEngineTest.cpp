// The customer and supplier manager without its window, on both engines: the
// filter with typed texts, the rows it lists, their order, deleting rows that
// orders refer to, and the settings it keeps.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "orders/CustomerDeletion.h"
#include "orders/CustomerListFilter.h"
#include "orders/CustomerManagerSettings.h"

namespace {

// A small set of customers and suppliers is run through the manager's filter, its delete and
// undelete, its listing rules and its stored settings. The engine tests insert the rows first,
// then let the real database judge the filter text or the references from orders. The rules tests
// need no database: they call the plain functions and pass settings through the registry from one
// object to the next.
struct Row {
    long seq;
    const char* name;
    const char* company;  // null: NULL
    long type;
    bool wholesale;
};
// Rows 3 and 4 are a pair: read as LIKE patterns, "100%" and "[x]" would match the company of row
// 4 too, so finding row 3 alone shows they are taken literally. Rows 1 and 2 do the same for
// accented letters and their plain spellings.
const Row kRows[] = {
    {1, "Zoë Müller, Straße 5", "Zoë GmbH", 0, false},  {2, "Zoe Muller, Strasse 5", "Plain", 1, true},
    {3, "O'Brien \\", "100% [x]_y", 0, true},           {4, "O'Brien X", "100 x y", 0, false},
    {5, "'; DROP TABLE TOrder; --", nullptr, 1, false}, {6, "Supplier ; DROP", "Tools", 2, true},
};

class CustomerManagerEngineTest : public HelperSiteTest {
protected:
    void AddRows() {
        // The name is stored as sBuyerID as well, so a filter on either column finds the same
        // text. An empty CDBValue binds NULL for the missing company.
        for (const Row& r : kRows)
            ASSERT_TRUE(ExecuteBound(*conn,
                                     r.wholesale ? "INSERT INTO TCustomer (nCustSeq, sName, sBuyerID, sCompany, nType, "
                                                   "nState, bWholesale) VALUES (?, ?, ?, ?, ?, 0, True)"
                                                 : "INSERT INTO TCustomer (nCustSeq, sName, sBuyerID, sCompany, nType, "
                                                   "nState, bWholesale) VALUES (?, ?, ?, ?, ?, 0, False)",
                                     {BoundLong(r.seq), BoundText(r.name), BoundText(r.name),
                                      r.company ? BoundText(r.company) : CDBValue(), BoundLong(r.type)}));
    }
    // nCustSeq of the rows the manager's filter gives, in table order.
    std::vector<long> Filtered(int choice, const char* text, bool suppliers = false, bool wholesale = false) {
        CTVLOAddress rs(&conn->m_database);
        rs.m_strFilter = BuildCustomerListFilter(choice, text, suppliers, wholesale);
        // Sorting by number lets the expected lists be compared element by element.
        rs.m_strSort = "nCustSeq";
        std::vector<long> seqs;
        try {
            rs.Open();
            for (; !rs.IsEOF(); rs.MoveNext()) seqs.push_back(rs.m_nCustSeq);
        } catch (CException* e) {
            // A filter the engine rejects fails the test with its full text, instead of passing
            // for an empty result.
            ADD_FAILURE() << rs.m_strFilter.GetString() << ": " << e->GetErrorText().GetString();
            // Exceptions caught by pointer are released with Delete, not with the delete operator.
            e->Delete();
        }
        return seqs;
    }
};

TEST_P(CustomerManagerEngineTest, FilterMatchesTypedTextsAsTyped) {
    SKIP_SITE_WITHOUT_MARIADB();
    AddRows();
    const struct {
        int choice;
        const char* text;
        std::vector<long> seqs;
    } cases[] = {
        {2, "Zoë Müller, Straße 5", {1}},
        {2, "zoë müller, straße", {1}},
        {2, "O'Brien \\", {3}},
        {0, "O'Brien", {3, 4}},
        {2, "'; DROP TABLE TOrder; --", {5}},
        {1, "100%", {3}},
        {1, "[x]", {3}},
        {1, "]_y", {3}},
        {1, "_", {3}},
        {1, "%", {3}},
        // An empty text adds no term: a NULL company is listed too.
        {1, "", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) EXPECT_EQ(Filtered(c.choice, c.text), c.seqs) << c.text;
    // Row 6 is wholesale too but has type 2, so it stays out while suppliers are not asked for.
    EXPECT_EQ(Filtered(2, "", false, true), (std::vector<long>{2, 3}));
    // Row 5 also contains "DROP", but its type is 1, so only the supplier is found.
    EXPECT_EQ(Filtered(2, "DROP", true), (std::vector<long>{6}));
    EXPECT_EQ(Filtered(1, "", true, true), (std::vector<long>{6}));
    CString count;
    ASSERT_TRUE(conn->QueryString("SELECT COUNT(*) FROM TCustomer", count));
    EXPECT_EQ(count, "6");
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

TEST_P(CustomerManagerEngineTest, RowsThatOrdersReferToStayLive) {
    SKIP_SITE_WITHOUT_MARIADB();
    AddRows();
    // Order 1 has customer 1 as its invoice address and 5 as its delivery address;
    // order 2 refers to customer 4 and to a delivery row that no longer exists.
    ASSERT_TRUE(ExecuteBound(*conn,
                             "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesNum, nState) VALUES "
                             "(1, 1, 5, 'A', 0), (2, 4, 99, 'B', 0)",
                             {}));
    // Reads the row's mark straight from the table: 0 is live, 1 is deleted.
    auto state = [&](long seq) {
        return QueryBoundLong(*conn, "SELECT nState FROM TCustomer WHERE nCustSeq = ?", {BoundLong(seq)});
    };
    EXPECT_EQ(DeleteCustomerRow(*conn, 1), CustomerDeleteResult::Referenced);
    EXPECT_EQ(DeleteCustomerRow(*conn, 5), CustomerDeleteResult::Referenced);
    // One valid reference is enough: order 2 holds customer 4 even though its delivery row 99 does
    // not exist.
    EXPECT_EQ(DeleteCustomerRow(*conn, 4), CustomerDeleteResult::Referenced);
    EXPECT_EQ(DeleteCustomerRow(*conn, 3), CustomerDeleteResult::Done);
    EXPECT_EQ(state(1), 0);
    EXPECT_EQ(state(4), 0);
    // Deleting only marks the row, which is why it can still be read here and brought back below.
    EXPECT_EQ(state(3), 1);
    EXPECT_TRUE(UndeleteCustomerRow(*conn, 3));
    EXPECT_EQ(state(3), 0);
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
    // A check that cannot run is reported and deletes nothing.
    Exec("DROP TABLE TOrder");
    // No order ever referred to customer 2, so the result comes from the reference check failing,
    // not from a reference found.
    EXPECT_EQ(DeleteCustomerRow(*conn, 2), CustomerDeleteResult::Failed);
    EXPECT_EQ(state(2), 0);
    EXPECT_FALSE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomerManagerEngineTest, ALL_ENGINES,
                         EngineName);

class CustomerManagerRulesTest : public ProgramStateTest {};

// Address type 0 lists types 0 and 1 alike, 1 lists only type 0, and 2 only type 1. In supplier
// mode just type 2 is listed, and a deleted row needs showDeleted in either mode.
TEST_F(CustomerManagerRulesTest, ListedRowsAndTheirOrder) {
    const struct {
        long state, type;
        bool showDeleted, suppliers;
        int addressType;
        bool listed;
    } cases[] = {
        {0, 0, false, false, 0, true},  {0, 1, false, false, 0, true},  {0, 2, false, false, 0, false},
        {0, 0, false, false, 1, true},  {0, 1, false, false, 1, false}, {0, 1, false, false, 2, true},
        {0, 0, false, false, 2, false}, {1, 0, false, false, 0, false}, {1, 0, true, false, 0, true},
        {0, 2, false, true, 0, true},   {0, 0, false, true, 0, false},  {1, 2, true, true, 3, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCustomerRowListed(c.state, c.type, c.showDeleted, c.suppliers, c.addressType), c.listed)
            << c.state << " " << c.type << " " << c.addressType;
    EXPECT_STREQ(GetCustomerTypeText(0), "Invoice");
    EXPECT_STREQ(GetCustomerTypeText(1), "Delivery");
    // A type other than 0 or 1, such as 7, falls through to the supplier text.
    EXPECT_STREQ(GetCustomerTypeText(7), "Supplier");
    // Compared by character code, "B" (66) comes before "a" (97). The third argument ignores case,
    // so b follows a, and the fourth reverses that result.
    EXPECT_LT(CompareCustomerTexts("B", "a", false, false), 0);
    EXPECT_GT(CompareCustomerTexts("B", "a", true, false), 0);
    EXPECT_LT(CompareCustomerTexts("B", "a", true, true), 0);
    // Equal texts stay equal when the order is reversed, and the folding of case covers "ë" and
    // "Ë" too.
    EXPECT_EQ(CompareCustomerTexts("Zoë", "ZOË", true, true), 0);
    EXPECT_STREQ(GetCustomerFilterColumn(7), "sCode");
    // An unknown choice falls back to the buyer ID column, so the filter still names a real
    // column.
    EXPECT_STREQ(GetCustomerFilterColumn(99), "sBuyerID");
    EXPECT_EQ(BuildCustomerListFilter(0, "", false, false), "nType < 2");
}

TEST_F(CustomerManagerRulesTest, SettingsKeptByMode) {
    CRegistryKey reg;
    // Both values are put in place first, to show which of them each mode reads and which it
    // leaves alone.
    reg.WriteString(REG_PRODUCT_TVLO, "", "CustomerFilterText", "O'Brien");
    reg.WriteInt(REG_PRODUCT_TVLO, "", "CustomerTypeToShow", 2);
    CCustomerManagerSettings select;
    select.Load(1, false);
    EXPECT_EQ(select.m_strFilterText, "");  // remembered in manage mode only
    // The address type passed to Load wins over the stored 2.
    EXPECT_EQ(select.m_nAddressType, 1);
    select.m_strFilterText = "typed";
    select.m_bWholesaleOnly = true;
    select.m_nAddressType = 0;
    select.Save();
    // Saving in select mode must not overwrite the remembered text or address type, although both
    // fields were changed above.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "CustomerFilterText", ""), "O'Brien");
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "CustomerTypeToShow", -1), 2);

    CCustomerManagerSettings manage;
    // With -1 no address type is asked for, and the stored 2 is taken.
    manage.Load(-1, true);
    EXPECT_EQ(manage.m_strFilterText, "O'Brien");
    EXPECT_EQ(manage.m_nAddressType, 2);
    // The wholesale tick, unlike the text and address type, carries over from the select mode
    // save.
    EXPECT_TRUE(manage.m_bWholesaleOnly);
    manage.m_strFilterText = "Zoë Müller, Straße 5";
    manage.m_nAddressType = 0;
    // The sort state is shared and set through the returned reference; it is not a field of the
    // settings object.
    GetCustomerSortState() = {8, true};
    manage.Save();
    CCustomerManagerSettings back;
    back.Load(-1, true);
    EXPECT_EQ(back.m_strFilterText, "Zoë Müller, Straße 5");
    EXPECT_EQ(back.m_nAddressType, 0);
    EXPECT_EQ(GetCustomerSortState().column, 8);
    EXPECT_TRUE(GetCustomerSortState().descending);
    // Nothing has been stored for column 12 yet, so this is the default width.
    EXPECT_EQ(CCustomerManagerSettings::LoadColumnWidth(12), 40);
    CCustomerManagerSettings::SaveColumnWidth(12, 55);
    // The column number is part of the value's name, and the default of 0 would expose a width
    // that was not written.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "Custom3DetailsCol12", 0), 55);
}

}  // namespace
