// Where an installed shop program keeps its sites.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ProgramStateTest.h"
#include "connectors/shopfiles/ShopSitePaths.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"

namespace {

class SellerDeckFolderTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetProductGeneration(30, true);
        CString data = Home() + "data";
        setenv("ProgramData", data, 1);
        ASSERT_TRUE(MakeFolders(data + "/Sellerdeck/Sellerdeck 2016"));
        ASSERT_TRUE(MakeFolders(Home() + "sd/Sites"));
        WriteWholeFile(data + "/Sellerdeck/Sellerdeck 2016/Config.ini",
                       "[Installation]\r\nSitesFolder=" + std::string(Home()) + "sd\r\n");
    }
    void TearDown() override {
        unsetenv("ProgramData");
        ProgramStateTest::TearDown();
    }
};

TEST_F(SellerDeckFolderTest, SitesFolderOfAVersionAndTheSitePath) {
    CString site;
    EXPECT_STREQ(GetSellerDeckSitesFolder(site, 16), Home() + "sd\\Sites");
    EXPECT_EQ(GetProductGeneration(), 30);  // put back

    SetProductGeneration(16, true);
    CRegistryKey().WriteString(REG_PRODUCT_SELLERDECK, "", "Site", "MyShop");
    EXPECT_STREQ(GetSellerDeckSitePath("", "", "\\Sites", -1), Home() + "sd\\MyShop");
    EXPECT_STREQ(GetSellerDeckSitePath("Other", "", "\\Sites", -1), Home() + "sd\\Other");
}

}  // namespace
