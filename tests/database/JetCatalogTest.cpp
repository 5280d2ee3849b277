// A shop catalog that is an Access file of another program: the payment method
// names' filtered and sorted read reaches its tables. No sample Access file has
// a PaymentMethods table, so the read names the table it misses.
#include <gtest/gtest.h>

#include "JetSamples.h"
#include "database/PaymentMethodNames.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/Recordset.h"

namespace {

class JetCatalogTest : public ProgramFolderTest {
protected:
    void TearDown() override {
        ClearValueMap();
        ProgramFolderTest::TearDown();
    }
    TempFolder m_folder;
};

TEST_F(JetCatalogTest, PaymentMethodsAreReadFromTheCatalogsTables) {
    const CString catalog = CopyJetSample("node-adodb.mdb", m_folder, "ActinicCatalog.mdb");
    const std::string before = ReadWholeFile(catalog);
    CDatabase db;
    db.OpenEx("DRIVER={" ACCESS_DRIVER_NAME "};DBQ=" + catalog + ";");
    for (BOOL enabledOnly : {TRUE, FALSE}) {
        SCOPED_TRACE(enabledOnly);
        ClearValueMap();
        CString error;
        try {
            LoadPaymentMethods(enabledOnly, &db, 30);
        } catch (CDBException* e) {
            error = e->m_strError;
            e->Delete();
        }
        EXPECT_NE(error.Find("has no table PaymentMethods"), -1) << error.GetString();
        // Once failed, the codes show until the cache is cleared.
        EXPECT_EQ(LookupValueText("1", &db, 30), "1");
    }
    // The same connection runs the filtered read on the catalog's own table.
    CRecordset rs(&db);
    rs.m_strFilter = "UserMarried = TRUE OR UserSex = 'none'";
    rs.m_strSort = "UserId DESC";
    rs.Open(CRecordset::snapshot, "SELECT UserId FROM [Users]");
    CString first;
    rs.GetFieldValue(short(0), first);
    EXPECT_EQ(first, "3");
    db.Close();
    EXPECT_TRUE(ReadWholeFile(catalog) == before);
}

}  // namespace
