// Print order numbers on both engines: two computers claim different columns
// of the shared register, and each numbers its orders in list order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "SiteEngines.h"
#include "commands/PrintOrderNumbering.h"
#include "core/RecordFiles.h"
#include "database/BoundQuery.h"

namespace {

class PrintOrderNumberingTest : public SiteEngineTest {
protected:
    void TearDown() override {
        unsetenv("VNNAME");
        SiteEngineTest::TearDown();
    }
    static void As(const char* computer) { setenv("VNNAME", computer, 1); }
    long Number(const char* column, long seq) {
        CDatabaseConnection conn;
        return QueryBoundLong(conn, CString("SELECT ") + column + " FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)});
    }
};

TEST_P(PrintOrderNumberingTest, TwoComputersNumberTheirOwnColumns) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection conn;
        for (long n = 1; n <= 3; ++n)
            ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TOrder (nOrderSeq, nPrintOrder, nPrintOrder2) VALUES (?, 9, 9)",
                                     {BoundLong(n)}));
    }
    CDatabaseConnection conn;
    As("ALPHA");
    auto alpha = std::make_unique<CLoggedOnRegister>("LDPLS", 10, 20);
    As("BETA");
    CLoggedOnRegister beta("LDPLS", 10, 20);
    CUIntArray first, second;
    for (UINT id : {2u, 3u}) first.Add(id);
    for (UINT id : {3u, 1u, 3u, 2u}) second.Add(id);
    EXPECT_EQ(NumberPrintOrder(first, false, *alpha, conn), "nPrintOrder");
    EXPECT_EQ(NumberPrintOrder(second, false, beta, conn), "nPrintOrder2");
    const struct { long seq, first, second; } expected[] = {{1, 0, 2}, {2, 1, 3}, {3, 2, 1}};
    for (const auto& e : expected) {
        EXPECT_EQ(Number("nPrintOrder", e.seq), e.first) << e.seq;
        EXPECT_EQ(Number("nPrintOrder2", e.seq), e.second) << e.seq;
    }
    // A computer that keeps its entry keeps its column; once the first is
    // given up, the next claim takes it.
    EXPECT_EQ(ChoosePrintOrderColumn(beta), "nPrintOrder2");
    alpha.reset();
    As("GAMMA");
    CLoggedOnRegister gamma("LDPLS", 10, 20);
    EXPECT_EQ(ChoosePrintOrderColumn(gamma), "nPrintOrder");
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintOrderNumberingTest, ALL_ENGINES,
                         EngineName);

}  // namespace
