// CTVLOAddress: the 22 bound columns of TCustomer, the export values and an
// edit written back, on both engines.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "database/BoundQuery.h"
#include "database/recordsets/CustomerAddressRecordset.h"

namespace {

using CustomerAddressTest = SiteEngineTest;

// Takes one row through insert, read, export and update. The texts hold umlauts, markup, SQL and
// the program's own query marks, and each has to come back exactly as it went in.
TEST_P(CustomerAddressTest, ReadsExportsAndWritesACustomerRow) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(
            ExecuteBound(conn,
                         "INSERT INTO TCustomer (nCustSeq, sName, sBuyerID, sCompany, sAddress1, sAddress4, "
                         "sCountry, sTel, sEmail, sVATNumber, sCode, sNotes, bWholesale, bIncMailings, nType, "
                         "nState) VALUES (7, ?, 'B-7', ?, ?, 'Berlin', 'Deutschland', '01', 'z@example.com', "
                         "'DE1', ?, ?, -1, 0, 1, 0)",
                         {BoundText("Zoë Müller"), BoundText("<script>alert(1)</script>"), BoundText("Straße 5"),
                          BoundText("'; DROP TABLE TOrder; --"), BoundText("#!#<!>DELETE FROM TOrder#!#")}));
    }
    CTVLOAddress rs;
    EXPECT_EQ(rs.DescribeFields().size(), CTVLOAddress::kFieldCount);
    // The ? is filled from m_params by position, so both must be set before Open.
    rs.m_strFilter = "nCustSeq = ?";
    rs.m_params = {BoundLong(7)};
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_nCustSeq, 7);
    // The INSERT names nCustSeq only, yet both members read 7.
    EXPECT_EQ(rs.m_nCustSeq2, 7);
    EXPECT_EQ(rs.m_nType, CTVLOAddress::kDeliveryAddress);
    struct Case {
        int n;
        const char* expected;
    } cases[] = {{0, "Zoë Müller"},
                 {1, "B-7"},
                 {2, "<script>alert(1)</script>"},
                 {3, "Straße 5"},
                 {6, "Berlin"},
                 {9, "Deutschland"},
                 {10, "DE1"},
                 {12, "01"},
                 {13, "z@example.com"},
                 {14, "1"},
                 {15, "'; DROP TABLE TOrder; --"},
                 {16, "#!#<!>DELETE FROM TOrder#!#"},
                 {17, "1"},
                 {18, "0"},
                 {19, ""},
                 {-1, ""}};
    // Fields are asked for by number. The flag bWholesale is stored as -1 but exported as 1
    // (number 17), while 19 and the out-of-range -1 give an empty string.
    for (const Case& c : cases) EXPECT_EQ(rs.GetExportValue(c.n), c.expected) << c.n;
    rs.Edit();
    rs.m_sName = "ZOË MÜLLER";
    EXPECT_TRUE(rs.Update());
    rs.Close();
    // A new connection reads the row after the recordset has closed, so the name comes from the
    // database and not from the member that was set.
    CDatabaseConnection conn;
    CString name;
    ASSERT_TRUE(conn.QueryString("SELECT sName FROM TCustomer WHERE nCustSeq = 7", name));
    EXPECT_EQ(name, "ZOË MÜLLER");
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomerAddressTest, ALL_ENGINES, EngineName);

}  // namespace
