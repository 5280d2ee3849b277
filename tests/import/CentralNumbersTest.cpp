// Central numbering: the settings object keeps the invoice number and the
// automatic SKU in the site's company record instead of the registry.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "core/RegistryKey.h"
#include "import/ImportOrders.h"
#include "platform/odbc/Recordset.h"

namespace {

class CentralNumbersTest : public SiteEngineTest {};

TEST_P(CentralNumbersTest, SavedNumbersGoToTheCompanyRecord) {
    if (Skipped()) GTEST_SKIP() << "no MariaDB";
    OpenSite();
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.IsOpen());
    conn.m_database.ExecuteSQL("INSERT INTO TCompany (sCompany, sInvoiceID, sProductID) VALUES ('Shop', '', '')");
    conn.m_database.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sInvoiceNumber) VALUES (1, 'INV100')");
    {
        CImportOrders settings(false, nullptr, "Test Site", true, true, CString(), true);
        settings.m_strLastInvoiceNumber = "INV100";
        settings.m_strProductSkuValue = "SKU7";
        settings.SaveSettings();
    }
    CRecordset rs(&conn.m_database);
    rs.Open(CRecordset::forwardOnly, "SELECT sInvoiceID, sProductID FROM TCompany");
    ASSERT_FALSE(rs.IsEOF());
    CString invoice, sku;
    rs.GetFieldValue(static_cast<short>(0), invoice);
    rs.GetFieldValue(static_cast<short>(1), sku);
    // Kept as given, moved past the number an order uses.
    EXPECT_STREQ(invoice, "INV101");
    EXPECT_STREQ(sku, "SKU7");
    CRegistryKey reg;
    EXPECT_STREQ(reg.ReadString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", "none"), "none");
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CentralNumbersTest, ALL_ENGINES, EngineName);

}  // namespace
