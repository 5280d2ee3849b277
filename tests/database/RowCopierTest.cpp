// The row copiers: a MariaDB site's tables into an SQLite site file, row by
// row through one copier on each side.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "SiteRows.h"
#include "database/RowCopier.h"

namespace {

class RowCopierTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        RecordMessageBoxes(boxes);
    }
    void TearDown() override {
        SetMessageBoxBackend(nullptr);
        ProgramStateTest::TearDown();
    }
    std::vector<CString> boxes;
};

// The protocol of the site copy for one table: destination opened first,
// then for each source row AddNew, CopyFrom, Update.
long CopyTable(CDatabase& to, CDatabase& from, const char* name) {
    CMoveBase dst(&to, Table(name)), src(&from, Table(name));
    dst.Open(CRecordset::snapshot);
    src.Open();
    long rows = 0;
    for (; !src.IsEOF(); src.MoveNext()) {
        dst.AddNew();
        dst.CopyFrom(src);
        dst.Update();
        ++rows;
    }
    return rows;
}

TEST_F(RowCopierTest, MariaDbTablesArriveInAnSqliteSiteValueForValue) {
    SKIP_WITHOUT_MARIADB(Engine::MariaDb);
    EngineDatabase server;
    server.Open(Engine::MariaDb, Home());
    {
        CDatabaseConnection conn(FALSE, server.connect);
        ASSERT_TRUE(CreateSiteSchema(conn));
    }
    FillSite(server.db, 30, 100);
    // One order each with sPaymentDate NULL and empty, and nColourSeq 0.
    server.db.ExecuteSQL("INSERT INTO TOrder (ID, sPaymentDate, nColourSeq, sSalesNum) VALUES (1, NULL, 0, 'n')");
    server.db.ExecuteSQL("INSERT INTO TOrder (ID, sPaymentDate, nColourSeq, sSalesNum) VALUES (2, '', 0, 'e')");
    CDatabase site;
    MakeLocalSite(Home(), "Copy", site);
    site.ExecuteSQL("DELETE FROM VN_PROD_VER");
    site.ExecuteSQL("DELETE FROM TCompany");

    for (const char* t : {"TStockLog", "TOrder", "TOrderLine", "TProductMain", "TProductMinor", "TText", "VN_PROD_VER",
                          "TCompany", "TConnect", "TCustomer", "TCustomValues", "TColour", "TProductMap"}) {
        SCOPED_TRACE(t);
        long rows = CopyTable(site, server.db, t);
        EXPECT_GT(rows, 0);
        EXPECT_EQ(DumpTable(site, t), DumpTable(server.db, t));
    }
    auto count = [&](const char* sql) {
        CRecordset rs(&site);
        rs.Open(CRecordset::forwardOnly, sql);
        CString v;
        rs.GetFieldValue(0, v);
        return atol(v);
    };
    EXPECT_EQ(count("SELECT count(*) FROM TOrder WHERE ID IN (1, 2) AND sPaymentDate IS NULL AND nColourSeq = 0"), 2);
    // NULL numbers stay NULL, true flags are SQLite's -1, the macro is whole.
    EXPECT_GT(count("SELECT count(*) FROM TOrder WHERE nInvoiceSeq IS NULL"), 0);
    EXPECT_GT(count("SELECT count(*) FROM TOrder WHERE bEmailSent = -1"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM TOrder WHERE bEmailSent = 1"), 0);
    EXPECT_EQ(count("SELECT length(sValue) FROM TText WHERE ID = 100"), 25000);
    EXPECT_EQ(count("SELECT count(*) FROM TStockLog WHERE nAutoID BETWEEN 100 AND 129"), 30);
    EXPECT_EQ(count("SELECT count(*) FROM TOrder WHERE sSalesSource = '\xC3\xA9\xC3\x9F\xC2\xA3''\\1'"), 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

TEST_F(RowCopierTest, AnEmptySourceTableAddsNothing) {
    CDatabase from, to;
    MakeLocalSite(Home(), "From", from);
    MakeLocalSite(Home(), "To", to);
    EXPECT_EQ(CopyTable(to, from, "TColour"), 0);
    EXPECT_TRUE(DumpTable(to, "TColour").empty());
}

}  // namespace
