// The SellerDeck options dialog offscreen: the stored rows shown with the
// sites found in their folders, a version outside the list read as "4", the
// enabling rules by tick and by "Enterprise" version, the values of one
// import type written on OK only with the SQL password scrambled; pictured.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "UiTestMain.h"
#include "connectors/shopfiles/ui/ActinicOptionsDlg.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "resources/tvlo/ShopFileOptionsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the SellerDeck options dialog through a hook that runs while DoModal is open, with the
// registry as both its input and its output. The first test stores values for import type 2,
// checks what the dialog makes of them, changes some controls and presses OK, then reads the
// registry again. The second makes changes and cancels, and expects the registry to hold nothing
// new. Enabled() reads the state of a control, which shows the enabling rules at work after a
// click or a selection.
bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

class ActinicOptionsTest : public UiTest {
protected:
    CString Stored(const char* name) { return m_reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", name, "<none>"); }
    CRegistryKey m_reg;
};

TEST_F(ActinicOptionsTest, StoredRowsShowTheirSitesAndOkWritesTheTypesValues) {
    const CString sites = Home() + "Seller Deck/Sites";
    for (const char* site : {"Shop A", "Zoë's shop"}) ASSERT_TRUE(MakeFolders(sites + "/" + site));
    // The digits at the end of a row's value name are the row, then the import type: Include02 is
    // row 0 of type 2, Version12 is row 1, Password32 is row 3. Type 0 adds no digit, so Include4
    // in the Cancel test is row 4 of type 0.
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "ActinicOptionsInclude02", true);
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ActinicOptionsFolder02", sites);
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ActinicOptionsSite02", "Zoë's shop");
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ActinicOptionsVersion12", "99 Unknown");
    CString scrambled;
    // The text holds an apostrophe and a backslash, so the round trip through scrambling, registry
    // and dialog is tried with awkward characters.
    ScrambleTextReversed("s3cr'et\\", scrambled);
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ActinicSQLPassword32", scrambled);
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "ActinicSQLAccess32", 7);
    // Must be set before DoModal, which does not return until the dialog is closed. The hook does
    // the user's part, so it has to end with a button that closes the dialog.
    SetModalDialogHook([&](CDialog& d) {
        auto& options = static_cast<CActinicOptions&>(d);
        EXPECT_EQ(d.GetWindowTextString(), ReadImportTypes(9, -1, -1) + " Options");
        EXPECT_EQ(options.m_cmbVersion[0].GetCount(), 21);
        // No version was stored for row 0, so this is the default.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ACO_VERSION_0), "2018");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ACO_VERSION_0 + 1), "4") << "a version outside the list";
        ASSERT_EQ(options.m_cmbSite[0].GetCount(), 2);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ACO_SITE_0), "Zoë's shop");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ACO_FOLDER_0 + 1), "") << "no SellerDeck installed: no default folder";
        EXPECT_EQ(options.m_settings.rows[3].strSqlPassword, "s3cr'et\\");
        // Only ticked rows can be changed; an "Enterprise" version takes a server, not a folder.
        EXPECT_TRUE(Enabled(d, IDC_ACO_FOLDER_0));
        EXPECT_FALSE(Enabled(d, IDC_ACO_FOLDER_0 + 1));
        EXPECT_FALSE(Enabled(d, IDC_ACO_SITE_0 + 1));
        // Row 1 had no stored tick. This click enables its controls and is what makes
        // ActinicOptionsInclude12 read 1 after OK.
        ClickDlgButton(&d, IDC_ACO_INCLUDE_0 + 1);
        EXPECT_TRUE(Enabled(d, IDC_ACO_SITE_0 + 1));
        EXPECT_TRUE(Enabled(d, IDC_ACO_FOLDER_0 + 1));
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ACO_FOLDER_LABEL), "&Folder:");
        SelectListItem(&d, IDC_ACO_VERSION_0 + 1, options.m_cmbVersion[1].FindStringExact(-1, "2016 Enterprise"));
        EXPECT_FALSE(Enabled(d, IDC_ACO_FOLDER_0 + 1));
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ACO_FOLDER_LABEL), "&Folder/Server:");
        // The server part is empty, so the text starts with the suffix itself, hence position 0.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ACO_FOLDER_0 + 1).Find(" - SQL Server Authorisation"), 0);
        EXPECT_EQ(options.m_cmbSite[1].GetCount(), 0) << "no server: no databases";
        // The option names and separator only with unique IDs.
        EXPECT_FALSE(Enabled(d, IDC_ACO_SEPARATOR));
        ClickDlgButton(&d, IDC_ACO_UNIQUE_ID);
        EXPECT_TRUE(Enabled(d, IDC_ACO_SEPARATOR));
        EXPECT_TRUE(Enabled(d, IDC_ACO_OPTION_NAMES));
        SelectListItem(&d, IDC_ACO_ORDERS_TO_IMPORT, 11);
        // Entry 0 is Shop A, so OK has to replace the stored Zoë's shop.
        SelectListItem(&d, IDC_ACO_SITE_0, 0);
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/ActinicOptions.png"));
        ExpectSoundLayout(d, "ActinicOptions", "as designed");
        CRect designed;
        d.GetClientRect(&designed);
        // The layout is checked a second time with 100 more pixels each way, to catch controls
        // that overlap or get lost when the window grows.
        ResizeWindowClient(&d, designed.Width() + 100, designed.Height() + 100);
        ExpectSoundLayout(d, "ActinicOptions", "grown");
        ClickDlgButton(&d, IDOK);
    });
    CActinicOptions dialog(2);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Stored("ActinicOptionsSite02"), "Shop A");
    EXPECT_EQ(Stored("ActinicOptionsVersion12"), "2016 Enterprise");
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ActinicOptionsInclude12", -9), 1);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ActinicOrdersToImport2", -9), 11);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ActinicImportCreateUniqueID2", -9), 1);
    // The hook does not touch this value, so it must survive opening and OK as it was.
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ActinicSQLAccess32", -9), 7) << "kept as read";
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "ActinicOptionsSetup2", false));
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "SettingsUpgraded8", false));
    const CString password = Stored("ActinicSQLPassword32");
    EXPECT_EQ(password.Find("s3cr"), -1) << "never stored plain";
    CString plain;
    // Finding no plain text is not enough: the stored form must also turn back into the same
    // password.
    UnscrambleTextReversed(password, plain);
    EXPECT_EQ(plain, "s3cr'et\\");
    EXPECT_EQ(Stored("ActinicOrdersToImport"), "<none>") << "type 0 is another's";
}

TEST_F(ActinicOptionsTest, CancelAfterChangesWritesNothing) {
    SetModalDialogHook([&](CDialog& d) {
        // Without these two changes Cancel would prove nothing, as there would be nothing to
        // write.
        ClickDlgButton(&d, IDC_ACO_INCLUDE_0 + 4);
        ClickDlgButton(&d, IDC_ACO_PSP_ORDERS);
        ClickDlgButton(&d, IDCANCEL);
    });
    CActinicOptions dialog(0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Stored("ActinicOptionsInclude4"), "<none>");
    EXPECT_EQ(Stored("ActinicOptionsSetup"), "<none>");
}

}  // namespace
