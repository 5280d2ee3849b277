// The SKU map dialogs (293, 6294, 337, 358) on both engines: Find in the SKU
// mapping dialog taking one of a product's maps through the Product SKUs
// chooser, and the maps to remove listed whole past 5000 ids with only the
// ticked ones returned.
#include <gtest/gtest.h>

#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/ui/UiApp.h"
#include "products/ui/SkuMapDialogs.h"
#include "products/ui/SkuMappingDlg.h"
#include "resources/tvlo/ProductDialogsResource.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Runs the dialogs against a fresh site database that SetUp opens and seeds with one product, and
// drives them through a modal dialog hook. A test seeds its map rows, installs the hook and calls
// DoModal; the hook then types, ticks and clicks in the open dialog, and the results are read from
// the dialog's members once DoModal has returned. Message box texts are collected on the side, so
// a test can also show that no box appeared. The hooks capture locals of the test by reference,
// which is why they are dropped first in TearDown.
class SkuMapDialogsTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        Exec("INSERT INTO TProductMain (nID, sSKU, nState) VALUES (1, 'O''Neil \\ 50%', 0)");
        Exec("INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES (1, 1, 'T', 0, 0)");
        RecordMessageBoxTexts(said);
    }
    void TearDown() override {
        // The hooks go before the connection and the base fixture, since they refer to locals of a
        // test body that has already ended.
        ClearUiTestHooks();
        conn.reset();
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // A failed ASSERT_TRUE leaves only this helper, not the test or SetUp that called it. The
    // statement is printed with the failure.
    void Exec(const char* sql) { ASSERT_TRUE(ExecuteBound(*conn, sql, {})) << sql; }
    // The window stays at 900 by 600 afterwards, so the image and the first layout check have to
    // come before the resize.
    void Picture(CWnd& d, const char* name) {
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png"));
        ExpectSoundLayout(d, name, "as designed");
        ResizeWindowClient(&d, 900, 600);
        ExpectSoundLayout(d, name, "grown");
    }
    std::unique_ptr<CDatabaseConnection> conn;
    CStringArray said;
};

TEST_P(SkuMapDialogsTest, FindTakesTheMapChosenAmongTheProductsMaps) {
    SKIP_SITE_WITHOUT_MARIADB();
    Exec(
        "INSERT INTO TProductMap (nID, nProductID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES (1, 1, "
        "'EB-1', 1, 'I-1', -1, 'first')");
    Exec(
        "INSERT INTO TProductMap (nID, nProductID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES (2, 1, "
        "'EB-2', 1, 'I-2', -1, 'second')");
    CSKUMappingDlg dialog;
    bool chose = false;
    // One hook serves both dialogs. The click on Find opens the chooser, which calls this same
    // hook again before the click returns, and the cast tells the two apart.
    SetModalDialogHook([&](CDialog& d) {
        if (auto* skus = dynamic_cast<CProductSKUsDlg*>(&d)) {
            chose = true;
            EXPECT_EQ(d.GetDlgItemTextString(IDOK), "Select");
            // The chooser opens with no row selected and its Select button disabled; selecting a
            // row is what enables it.
            EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
            ASSERT_EQ(skus->m_list.GetItemCount(), 2);
            Picture(d, "ProductSkus");
            // Row 1 is the second map, so SKU EB-2, item I-2 and the name 'second' are what must
            // arrive in the mapping dialog.
            SelectListItem(&d, IDC_PSK_LIST, 1);
            EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
            ClickDlgButton(&d, IDOK);
            return;
        }
        // The SKU fragment with its apostrophe matches the one product.
        TypeDlgItemText(&d, IDC_SM_SKU, "O'Neil \\");
        ClickDlgButton(&d, IDC_SM_FIND);
        // By now the nested chooser has closed and its choice has been taken over, so OK confirms
        // the filled fields.
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(chose);
    EXPECT_EQ(dialog.m_strSKU, "EB-2");
    EXPECT_EQ(dialog.m_strComment, "second");
    EXPECT_EQ(dialog.m_strItem, "I-2");
    EXPECT_TRUE(said.IsEmpty());
}

TEST_P(SkuMapDialogsTest, MapsToRemoveListsEveryIdAndGivesTheTickedOnes) {
    SKIP_SITE_WITHOUT_MARIADB();
    const long kMaps = 12000;
    // A failed ASSERT here ends the test before the dialog opens, so the counts below can rely on
    // all the rows being there.
    ASSERT_TRUE(conn->m_database.BeginTrans());
    // Steps of 500 give 24 statements for 12000 maps; the last one starts at 11501 and ends at
    // 12000.
    for (long first = 1; first <= kMaps; first += 500) {
        CString sql =
            "INSERT INTO TProductMap (nID, nProductID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES ";
        for (long id = first; id < first + 500; ++id)
            sql.AppendFormat("%s(%ld, 1, 'M-%ld', 1, '', -1, '')", id == first ? "" : ",", id, id);
        ASSERT_TRUE(ExecuteBound(*conn, sql, {}));
    }
    ASSERT_TRUE(conn->m_database.CommitTrans());
    CString notUsed, duplicated;
    for (long id = 1; id <= kMaps; ++id) {
        // Ids 1 to 11000 go in the first list and 11001 to 12000 in the second, so the first and
        // last rows of the dialog carry different reasons.
        CString& list = id <= 11000 ? notUsed : duplicated;
        list.AppendFormat("%s%ld", list.IsEmpty() ? "" : ",", id);
    }
    CSKUMapsToRemoveDlg dialog(conn.get(), notUsed, duplicated);
    SetModalDialogHook([&](CDialog& d) {
        ASSERT_EQ(dialog.m_list.GetItemCount(), kMaps);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_SMR_TOTAL), "12000");
        EXPECT_EQ(dialog.m_list.GetItemText(kMaps - 1, 4), "Duplicated");
        EXPECT_EQ(dialog.m_list.GetItemText(0, 4), "Not Used");
        // The rows start ticked. Clearing the two ends leaves 2 to 11999, which shows at both ends
        // of the returned text.
        dialog.m_list.SetCheck(0, FALSE);
        dialog.m_list.SetCheck(kMaps - 1, FALSE);
        Picture(d, "SkuMapsToRemove");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const CString& ticked = dialog.m_strTotal;
    EXPECT_EQ(ticked.Left(5), "2,3,4");
    EXPECT_EQ(ticked.Right(12), ",11998,11999");
    int commas = 0;
    for (int i = 0; i < ticked.GetLength(); ++i) commas += ticked[i] == ',';
    // 11998 ids stay ticked, and a list of n ids has n - 1 commas: 11997, or 12000 - 3. The count
    // proves that nothing was cut from the middle, which the two ends alone can't show.
    EXPECT_EQ(commas, kMaps - 3);

    CSKUsToUpdateDlg skus;
    // This replaces the earlier hook, whose captured dialog has already finished its run.
    SetModalDialogHook([&](CDialog& d) {
        TypeDlgItemText(&d, IDC_STU_SKUS, "A-1\r\nO'B 2");
        ExpectSoundLayout(d, "SkusToUpdate", "as designed");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(skus.DoModal(), IDOK);
    EXPECT_NE(skus.m_strSKUs.Find("O'B 2"), -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, SkuMapDialogsTest, ALL_ENGINES, EngineName);

}  // namespace
