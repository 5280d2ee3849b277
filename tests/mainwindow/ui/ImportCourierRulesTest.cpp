// The courier rules after an import, as the program installs them: an
// automatic import without a window sets the imported orders' couriers by the
// rules and leaves the other orders alone; with the setting off it says so.
#include <gtest/gtest.h>

#include "AutomaticImport.h"
#include "ChildRole.h"
#include "MainWindowSite.h"
#include "NativeOrderFixtures.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/CourierRules.h"
#include "database/BoundQuery.h"
#include "mainwindow/ui/CurrentSiteOpening.h"
#include "mainwindow/ui/ImportStepWindows.h"
#include "platform/Registry.h"

namespace {

// Both parent tests run the same import, one with the courier setting on and one with it off, and
// judge it by the rows left in TOrder. RunChild comes first in each: it prepares the site, three
// orders, one rule and the setting, then waits for WindowlessChild to finish. The child is the
// same for both settings and checks only that three orders arrive without a message box. The
// counts take orders up to number 8 as the site's own and those above as imported.
class ImportCourierRulesTest : public UiTest {
protected:
    // It returns void because ASSERT_TRUE needs that; a failed assertion leaves this method only,
    // and the calling test goes on to its counts.
    void RunChild(bool rulesOn) {
        MakeSiteWithOrders(Home());
        path = Home() + "Shop Orders/new orders.csv";
        ASSERT_TRUE(MakeFolders(Home() + "Shop Orders"));
        ASSERT_TRUE(CNativeOrderFixture::Generate(3, 1).Write(path, FixtureEncoding::Utf8));
        CRegistryKey reg;
        reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
        reg.WriteBool(REG_PRODUCT_TVLO, "", "AutoRunCRulesOnImport", rulesOn);
        // Courier 3 and service 30 are the values the first test looks for in nCourier and
        // nService.
        WriteWholeFile(GetProgramFilePath("QW_CourierRules.ini"),
                       "[Rule1]\r\nID=1\r\nName=All\r\nCourier=3\r\nService=30\r\n");
        CloseRegistryStore();
        HANDLE child = StartChild("ImportCourierRulesTest.WindowlessChild", "import", Home(), "mainwindow_ui_tests");
        EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    }
    static long Count(const char* sql) {
        CDatabaseConnection conn;
        return QueryBoundLong(conn, sql, {});
    }
    CString path;
};

TEST_F(ImportCourierRulesTest, ImportedOrdersGetTheirCourier) {
    RunChild(true);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nOrderSeq > 8"), 3);
    // The rule file holds only numbers, so the two names show that the courier's texts were filled
    // in as well.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nOrderSeq > 8 AND nCourier = 3 AND nService = 30 AND "
                    "sCourierAct = 'Yodel' AND sTrackingInfoAct = 'Next Day'"),
              3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nOrderSeq <= 8 AND nCourier = 3"), 0);
}

TEST_F(ImportCourierRulesTest, WithTheSettingOffNoCourierIsSet) {
    RunChild(false);
    // The orders must still arrive, or the zero below would prove nothing.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nOrderSeq > 8"), 3);
    // With no order range, this covers the site's own orders too.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nCourier = 3"), 0);
}

TEST_F(ImportCourierRulesTest, WindowlessChild) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    // As the program starts, then as the automation program runs an import: the site named, no window.
    InstallCourierFunctions();
    InstallHiddenImportWindow();
    SetCourierRulesStartPause(0);
    SetProductGeneration(30, true);
    SetCurrentSiteName("Website1");
    ASSERT_TRUE(OpenCurrentSiteDataSource());
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    long count = 0;
    EXPECT_TRUE(RunAutomaticImport(home + "Shop Orders/new orders.csv", "Website1", false, kOrderTypeNative, &count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(boxes.GetSize(), 0) << (boxes.GetSize() ? boxes[0].GetString() : "");
    // A failed check becomes exit code 1, which the parent's comparison with 0 picks up.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
