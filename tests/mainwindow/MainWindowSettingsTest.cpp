// Tests of the main window's settings record: defaults, the special reads,
// the round trip through the registry and the published main window.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/MainWindowGlobals.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "mainwindow/MainWindowSettings.h"

namespace {

// Each test writes registry values through reg, lets LoadSettings fill a settings object and the
// globals, and then compares members, globals and whatever SaveSettings has put back. The object
// also registers itself as g_pMainWindow while loading, so its lifetime matters as much as its
// values. Tests that load twice end the first object in an inner scope before they create the
// next.
class MainWindowSettingsTest : public ProgramStateTest {
protected:
    CRegistryKey reg;
    // The default of -7 comes back for a missing value, so a test that expects -7 asserts that
    // nothing is stored under that name.
    int ReadInt(const char* name, const char* section = "") { return reg.ReadInt(REG_PRODUCT_TVLO, section, name, -7); }
};

TEST_F(MainWindowSettingsTest, EmptyRegistryGivesTheDefaultsAndTheCloseWritesThem) {
    CMainWindowSettings s;
    s.LoadSettings(&s, 0);
    EXPECT_EQ(GetLocalSiteName(), "Website1");
    EXPECT_EQ(GetRemoteSiteName(), "Website1");
    // 7307262 ends in the bits 111110, so 2 and 32 are already set and the default stays the same
    // number. The added bits only show with a smaller stored value, as in
    // FeatureUpgradeAddsItsBitsOnce.
    EXPECT_EQ(s.m_nFeaturesAvailable, 7307262 | 2 | 32);
    EXPECT_EQ(s.m_nFeaturesAvailable2, 63);
    EXPECT_TRUE(s.m_bShippingRemoteEnabled2Wait);
    EXPECT_EQ(s.m_strShippingComments[3], "Quick response and fast payment. Perfect! THANKS!!");
    EXPECT_TRUE(s.m_strShippingComments[7].IsEmpty());
    EXPECT_EQ(s.m_strSalesGroupingName, " Don't group orders");
    EXPECT_EQ(s.m_strShopNameCriteria, "All");
    EXPECT_EQ(s.m_nMasterDateCriteria, 121288);
    EXPECT_EQ(s.m_strSettingsFileName, GetProgramFilePath("Backup\\QW_TVLOSetings.vns"));
    EXPECT_EQ(s.m_nDisplayOptionsShowTopOrders, 1000);
    EXPECT_EQ(s.m_nAutoArchiveDate, 40);
    EXPECT_EQ(s.m_nViewSortColumn, -99);
    EXPECT_EQ(g_nAddressBlockWidth, 35);
    EXPECT_EQ(g_nIncludeCountryPrintName, 2);
    // Written back at once, so that both always exist.
    EXPECT_EQ(ReadInt("MsgDelayWait"), 10);
    EXPECT_EQ(ReadInt("PIIInterval"), 300);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_PELLORIS, "", "GetSelectedItemsTotal", -7), 1);
    // Still absent, because loading does not write this default back. The 7 expected after
    // SaveSettings is the stored default, not the -7 marker with its sign lost.
    EXPECT_EQ(ReadInt("DBMainDays"), -7);

    s.SaveSettings(FALSE);
    EXPECT_EQ(ReadInt("DBMainDays"), 7);
    // These marks record that the upgrade bits were added. Without them the next load would turn
    // on again what the user had switched off.
    EXPECT_EQ(ReadInt("FeatureUpgrade1"), 1);
    EXPECT_EQ(ReadInt("FeatureUpgrade4"), 1);
    EXPECT_EQ(ReadInt("OtherUniqueCustomer"), 1);
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "Last Site", ""), "Website1");
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "ShippingComments0", ""),
              "Great communication. A pleasure to do business with.");
    // Values of one site live in a section named after it with a leading backslash, unlike the
    // general values, whose section is empty.
    EXPECT_EQ(ReadInt("AutoArchiveDate", "\\Website1"), 40);
    // Written where they change, not at the close.
    EXPECT_EQ(ReadInt("CurrentView"), -7);
    EXPECT_EQ(ReadInt("FeaturesSelect"), -7);
}

TEST_F(MainWindowSettingsTest, StoredValuesAndTheirSpecialReads) {
    reg.WriteInt(REG_PRODUCT_TVLO, "", "AddressBlockWidth", -99);  // -99 stands for no value
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ShowGrid", 2);             // only 1 is on
    reg.WriteInt(REG_PRODUCT_TVLO, "", "SetCheckWhenSelect", 1);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "DisplayOptionsShowTopOrders", 0);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ShopToFilterOn", -3);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "CurrentView", -2);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "UseStoredFilters", 1);
    reg.WriteString(REG_PRODUCT_TVLO, "", "ShippingDefaultCourier", "Royal Post");
    reg.WriteString(REG_PRODUCT_TVLO, "", "SalesGroupingName", "");  // empty reads as the default
    CMainWindowSettings s;
    s.LoadSettings(&s, 0);
    EXPECT_EQ(g_nAddressBlockWidth, 35);
    EXPECT_FALSE(s.m_bShowGrid);
    EXPECT_TRUE(s.m_bSetCheckWhenSelect);
    // Out-of-range numbers are corrected on reading: 0 top orders is raised to 1, while the
    // negative shop filter and view below both become 0.
    EXPECT_EQ(s.m_nDisplayOptionsShowTopOrders, 1);
    EXPECT_EQ(s.m_nShopToFilterOn, 0);
    EXPECT_EQ(s.m_nCurrentView, 0);
    EXPECT_EQ(s.m_nUseStoredFilters, 0);
    EXPECT_EQ(g_strShippingDefaultCourier, "Royal Post");
    EXPECT_EQ(s.m_strSalesGroupingName, " Don't group orders");
}

TEST_F(MainWindowSettingsTest, FeatureUpgradeAddsItsBitsOnce) {
    reg.WriteInt(REG_PRODUCT_TVLO, "", "FeaturesAvailable", 1);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "FeaturesAvailable2", 1);
    {
        CMainWindowSettings s;
        s.LoadSettings(&s, 0);
        // The stored 1 gains 2 and 32 and becomes 35. The second set gains 4 and 16 and becomes
        // 21.
        EXPECT_EQ(s.m_nFeaturesAvailable, 1 | 2 | 32);
        EXPECT_EQ(s.m_nFeaturesAvailable2, 1 | 4 | 16);
        s.m_nFeaturesAvailable &= ~2;  // switched off in the dialog
        s.SaveSettings(FALSE);
    }
    CMainWindowSettings s;
    s.LoadSettings(&s, 0);
    // The first object saved 35 without bit 2, which is 33. The second load must leave it at 33,
    // since the upgrade is already marked as done.
    EXPECT_EQ(s.m_nFeaturesAvailable, 1 | 32);
}

TEST_F(MainWindowSettingsTest, SiteSwitchesAndTheAutoArchiveOfTheOlderPlace) {
    reg.WriteString(REG_PRODUCT_TVLO, "", "Last Site", "Shop A");
    reg.WriteInt(REG_PRODUCT_TVLO, "", "Use Local Sites", 0);
    reg.WriteInt(REG_PRODUCT_TVLO, "Batch Site", "AutoArchiveDate", 90);  // older place: no separator
    reg.WriteInt(REG_PRODUCT_TVLO, "Batch Site", "AutoArchiveOn", 0);
    RunOptions.bBatch = true;
    RunOptions.strSite = "Batch Site";
    RunOptions.strStoredFilterCondition = "nState = 0";
    {
        CMainWindowSettings s;
        s.LoadSettings(&s, 0);
        // The site given in the run options wins over the stored Last Site, Shop A.
        EXPECT_EQ(GetLocalSiteName(), "Batch Site");
        EXPECT_TRUE(GetUseLocalSites());  // not read in batch mode
        EXPECT_EQ(GetCurrentSiteName(), "Batch Site");
        EXPECT_EQ(s.m_nAutoArchiveDate, 90);
        EXPECT_FALSE(s.m_bAutoArchiveOn);
        EXPECT_EQ(RunOptions.strStoredFilterCondition, "nState = 0");  // kept in batch mode
        s.SaveSettings(FALSE);
    }
    // The values were read from the section without a backslash, but the save puts them in the
    // section with one, so the next load finds them in the newer place.
    EXPECT_EQ(ReadInt("AutoArchiveDate", "\\Batch Site"), 90);
    EXPECT_EQ(ReadInt("AutoArchiveOn", "\\Batch Site"), 0);

    ResetProgramState();
    reg.WriteString(REG_PRODUCT_TVLO, "", "Last Site", "Shop A");
    RunOptions.bChooseSite = true;
    RunOptions.strStoredFilterCondition = "nState = 0";
    CMainWindowSettings s;
    s.LoadSettings(&s, 0);
    // With bChooseSite the local name is seven characters long and holds at least one character
    // that Windows bars from file names, so it cannot be mistaken for a site stored under a file
    // name.
    EXPECT_EQ(GetLocalSiteName().GetLength(), 7);
    EXPECT_NE(GetLocalSiteName().FindOneOf("<>:\"/\\|?*"), -1);
    EXPECT_TRUE(RunOptions.strStoredFilterCondition.IsEmpty());  // interactive: the header filters are in use
    s.SaveSettings(FALSE);
    // The name used while choosing must not replace the remembered site at the close.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "Last Site", ""), "Shop A");
}

TEST_F(MainWindowSettingsTest, ViewSwitchChoosesTheViewByExactName) {
    WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderUsrFields.ini"),
                   "[Views]\r\nNumViews=3\r\nViewName1=Default\r\nViewName2=Picking\r\nViewName3=picking\r\n");
    reg.WriteInt(REG_PRODUCT_TVLO, "", "CurrentView", 1);
    struct Case {
        const char* view;
        bool fastPick;
        // The expected index counts from 0, so ViewName3 gives 2. An unknown name gives 0 and not
        // the stored 1, and with fast pick the result is 1 although the name alone would give 2.
        int current;
    } cases[] = {{"picking", false, 2}, {"Picking", false, 1}, {"Missing", false, 0}, {"picking", true, 1}};
    for (const auto& c : cases) {
        RunOptions.strView = c.view;
        RunOptions.bFastPick = c.fastPick;
        CMainWindowSettings s;
        s.LoadSettings(&s, 0);
        EXPECT_EQ(s.m_nCurrentView, c.current) << c.view << c.fastPick;
    }
}

TEST_F(MainWindowSettingsTest, RestoredSettingsSurviveTheClose) {
    CMainWindowSettings s;
    s.LoadSettings(&s, 0);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "DBMainDays", 3);  // restored from a settings file
    // Without this flag the close would write the 7 held in memory over the restored 3. The flag
    // holds even when SaveSettings is called with TRUE.
    s.m_bDoNotSave = true;
    s.SaveSettings(TRUE);
    EXPECT_EQ(ReadInt("DBMainDays"), 3);
}

TEST_F(MainWindowSettingsTest, MainWindowPointerNeverDangles) {
    CMainWindowSettings window;
    window.LoadSettings(&window, 0);
    EXPECT_EQ(g_pMainWindow, &window);
    {
        CMainWindowSettings importWindow;  // the import engine's temporary window
        importWindow.LoadSettings(&importWindow, 12);
        EXPECT_EQ(g_pMainWindow, &importWindow);
        EXPECT_EQ(importWindow.m_nBatchSelectionCount, 12);
    }
    // Ending the temporary window gives the pointer back to the window that was loaded before it.
    EXPECT_EQ(g_pMainWindow, &window);
    // Ended out of order: the one ended first is simply gone.
    auto* a = new CMainWindowSettings;
    auto* b = new CMainWindowSettings;
    a->LoadSettings(a, 0);
    b->LoadSettings(b, 0);
    delete a;
    EXPECT_EQ(g_pMainWindow, b);
    // The fallback from b must pass over a, which is already deleted, and reach the outer window.
    delete b;
    EXPECT_EQ(g_pMainWindow, &window);
}

// Feedback comments go in turn, skipping empty ones and cut to 79 characters; none with feedback off.
TEST_F(MainWindowSettingsTest, FeedbackCommentsGoInTurnPastEmptyOnes) {
    CMainWindowSettings s;
    s.LoadSettings(&s, 0);
    for (CString& comment : s.m_strShippingComments) comment.Empty();
    s.m_strShippingComments[2] = "Two";
    // The accented letter takes two bytes but counts as one character, so this comment has 81
    // characters. The cut keeps 79, the letter and 78 x, which is 80 bytes; cutting by bytes would
    // lose one x more.
    s.m_strShippingComments[5] = (std::string("\xC3\xA9") + std::string(80, 'x')).c_str();  // "é" then 80 x
    const CString cut = (std::string("\xC3\xA9") + std::string(78, 'x')).c_str();
    s.m_nShippingNextRemoteComment = 5;
    s.m_bShippingRemoteCommentEnabled = false;
    EXPECT_EQ("", s.NextFeedbackComment());
    // A call with feedback off must not use up a turn, so the index stays.
    EXPECT_EQ(5, s.m_nShippingNextRemoteComment);
    s.m_bShippingRemoteCommentEnabled = true;
    EXPECT_EQ(cut, s.NextFeedbackComment());
    // After slot 5 the search for the next filled slot wraps round to 2.
    EXPECT_EQ(2, s.m_nShippingNextRemoteComment);
    EXPECT_EQ("Two", s.NextFeedbackComment());
    // An empty comment at the index gives the next one.
    s.m_nShippingNextRemoteComment = 3;
    // Slots 3 and 4 are empty, so slot 5 is given and the index moves on to 2.
    EXPECT_EQ(cut, s.NextFeedbackComment());
    EXPECT_EQ(2, s.m_nShippingNextRemoteComment);
    // From index 10 nothing is given, although slots 2 and 5 are filled.
    s.m_nShippingNextRemoteComment = 10;
    EXPECT_EQ("", s.NextFeedbackComment());
}

}  // namespace
