// Import types, their converter codes and the files beside the site data.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProgramStateTest.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

namespace {
// Checks how import type names map to positions and converter codes, how a native format changes
// the type read at some positions, and where site file paths point. The list below is written as
// the types file before each test, so expected names come from its TypeN lines. The path tests set
// shared state (site locations, the local-sites switch, the program profile) and then compare what
// GetSiteFilePath returns.
const char* kTypes =
    "[Import]\nType1=None\nType2=Actinic\nType3=Sellerdeck CSV\nType4=Mals\nType5=Romancart\nType6=Six\nType7=Seven\n"
    "Type8=Eight\nType9=Nine\nType10=Ten\nType11=Eleven\nType12=Twelve\nType13=Thirteen\nType14=Fourteen\n"
    "Type15=Fifteen\nType16=Sixteen\nType17=Oxatis\nType18=Paypal\nType19=Magento\nType20=ekmPowershop\n"
    "Type21=Pinnacle Cart\nType22=Shopify\nType23=WooCommerce\nType24=Groupon\nType25=OnBuy\nType26=Etsy\n"
    "Type27=ASOS\nType28=Weebley\nType29=Flubit\n";

class ImportTypesTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        WriteWholeFile(Home() + TVLO_TYPES_FILE, kTypes);
    }
};

TEST_F(ImportTypesTest, CodesFollowTheConverterTable) {
    // The code is neither the type number nor the position: Seven is Type7 at position 6 with code
    // 4, and OnBuy at position 24 has code 26. Names match with case, so "shopify" gives -1, just
    // like None and an unknown name.
    const struct {
        const char* name;
        int code;
    } cases[] = {{"None", -1},   {"Actinic", 0},  {"Six", 5},      {"Seven", 4},  {"Eleven", 9},
                 {"Twelve", 10}, {"Fifteen", 15}, {"Groupon", 24}, {"OnBuy", 26}, {"Etsy", 25},
                 {"Flubit", 29}, {"shopify", -1}, {"Unknown", -1}};
    for (const auto& c : cases) EXPECT_EQ(GetImportTypeCode(c.name), c.code) << c.name;
    // Positions count from zero, so Type22 is found at 21.
    EXPECT_EQ(GetImportTypeIndex("Shopify"), 21);
    EXPECT_EQ(GetImportTypeIndex("Shopify"), 21);
    EXPECT_EQ(FindImportTypeIndex("Nope"), -1);
}

TEST_F(ImportTypesTest, NativeFormatChoosesTheTypeOfPositionsZeroAndSix) {
    EXPECT_EQ(ReadImportTypes(0), "None");
    // Format 6 replaces the None of position 0 with Shopify. Position 3 below ignores the same
    // format and keeps Type4, Mals.
    EXPECT_EQ(ReadImportTypes(0, -1, 6), "Shopify");
    EXPECT_EQ(ReadImportTypes(6, -1, 12), "OnBuy");
    EXPECT_EQ(ReadImportTypes(6, -1, 10), "Seven");  // no type for that format
    EXPECT_EQ(ReadImportTypes(3, 2, 6), "Mals");
    EXPECT_EQ(ReadImportTypes(40), "");
    // With no format argument, the format comes from the registry value that ends in the site
    // number, so this one affects site 2 alone.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportFormat2", 6);
    EXPECT_EQ(ReadImportTypes(0, 2), "Shopify");
    EXPECT_EQ(ReadImportTypes(0, 1), "Seven");  // site 1 keeps the default format 0
}

TEST_F(ImportTypesTest, SiteFilesLieInTheSiteLocation) {
    SetSiteLocations("/data/tvlo/", "/mnt/shop");
    SetUseLocalSites(false);
    // The shared location has no trailing separator and gets a backslash before the name; the
    // local one ends in a slash and takes the name directly.
    EXPECT_EQ(GetSiteFilePath("QW_Notes.txt"), "/mnt/shop\\QW_Notes.txt");
    EXPECT_EQ(GetSiteFilePath(""), "/mnt/shop");
    SetUseLocalSites(true);
    EXPECT_EQ(GetSiteFilePath("QW_Notes.txt"), "/data/tvlo/QW_Notes.txt");
    // An empty location adds no separator: the name stays a plain name.
    SetSiteLocations("/data/tvlo/", "");
    SetUseLocalSites(false);
    EXPECT_EQ(GetSiteFilePath("QW_Notes.txt"), "QW_Notes.txt");
    EXPECT_EQ(GetSiteFilePath(""), "");
}

// The automation's site files are always those of its program folder; the main program's follow the sites.
TEST_F(ImportTypesTest, TheAutomationKeepsSiteFilesInItsProgramFolder) {
    const CString home = GetProgramFilePath("");
    const CString shared = Home() + "shared folder";
    ASSERT_TRUE(MakeFolders(shared));
    struct Case {
        bool windowExists, useLocal;
        const char* mainShipments;  // the main program's path, after the shared folder or the program folder
    } cases[] = {{true, false, "shared"}, {true, true, "home"}, {false, false, "plain"}};
    for (const Case& c : cases) {
        if (c.windowExists) SetSiteLocations(home, shared);
        else ResetCurrentSiteState();
        SetUseLocalSites(c.useLocal);
        // The main program's path must be taken before the automation profile below comes into
        // force, which then lasts to the end of the loop body.
        const CString main = GetSiteFilePath("QW_Shipments.ini");
        const CString want = CString(c.mainShipments) == "shared" ? shared + "\\QW_Shipments.ini"
                             : CString(c.mainShipments) == "home" ? home + "QW_Shipments.ini"
                                                                  : CString("QW_Shipments.ini");
        EXPECT_EQ(main, want) << c.mainShipments;
        CScopedProgramProfile profile(ProgramProfile::Automation);
        EXPECT_EQ(GetSiteFilePath("QW_Shipments.ini"), home + "QW_Shipments.ini") << c.mainShipments;
        EXPECT_EQ(GetSiteFilePath(""), home) << c.mainShipments;
        EXPECT_EQ(GetSiteFilePath(nullptr), home);
    }
    // A file written through the path lands in the program folder, not in the shared one.
    SetSiteLocations(home, shared);
    SetUseLocalSites(false);
    {
        CScopedProgramProfile profile(ProgramProfile::Automation);
        WriteWholeFile(GetSiteFilePath("QW_CourierRules.ini"), "[Rule1]\r\nID=1\r\n");
    }
    EXPECT_TRUE(PathFileExists(home + "QW_CourierRules.ini"));
    // The profile scope has ended, so this path is the main program's again and points into the
    // shared folder.
    EXPECT_FALSE(PathFileExists(GetSiteFilePath("QW_CourierRules.ini")));
}
}  // namespace
