// Where an installed shop program keeps its sites.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ProgramStateTest.h"
#include "TestEngines.h"
#include "connectors/shopfiles/ShopSitePaths.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"

namespace {

// Checks how the site folders and the catalog data source of an installed SellerDeck are found.
// The fixture builds a 2016 installation under the test's home folder: a ProgramData tree whose
// Config.ini points SitesFolder at sd, and the sd/Sites folder itself. The tests ask for paths by
// version, where -1 means the current product generation, and then create a catalog DSN with and
// without a server site.
class SellerDeckFolderTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        // The current generation lives outside the fixture; the first test checks that 30 is back
        // in place after a question about version 16.
        SetProductGeneration(30, true);
        CString data = Home() + "data";
        setenv("ProgramData", data, 1);
        ASSERT_TRUE(MakeFolders(data + "/Sellerdeck/Sellerdeck 2016"));
        ASSERT_TRUE(MakeFolders(Home() + "sd/Sites"));
        WriteWholeFile(data + "/Sellerdeck/Sellerdeck 2016/Config.ini",
                       "[Installation]\r\nSitesFolder=" + std::string(Home()) + "sd\r\n");
    }
    void TearDown() override {
        // The variable belongs to the whole process and would otherwise outlast this fixture.
        unsetenv("ProgramData");
        ProgramStateTest::TearDown();
    }
};

TEST_F(SellerDeckFolderTest, SitesFolderOfAVersionAndTheSitePath) {
    CString site;
    EXPECT_STREQ(GetSellerDeckSitesFolder(site, 16), Home() + "sd\\Sites");
    EXPECT_EQ(GetProductGeneration(), 30);  // put back

    SetProductGeneration(16, true);
    // Used when the site argument is empty, which gives sd\MyShop; a name passed in, such as
    // Other, wins over it.
    CRegistryKey().WriteString(REG_PRODUCT_SELLERDECK, "", "Site", "MyShop");
    EXPECT_STREQ(GetSellerDeckSitePath("", "", "\\Sites", -1), Home() + "sd\\MyShop");
    EXPECT_STREQ(GetSellerDeckSitePath("Other", "", "\\Sites", -1), Home() + "sd\\Other");
}

TEST_F(SellerDeckFolderTest, InstallRootOfTheAskedVersion) {
    // Version 14 keeps its sites in its installation folder; the current version (30) has none. With a
    // current version after 13 the sub-folder is always dropped.
    CRegistryKey().WriteString(REG_PRODUCT_WHOLE_PATH, "Software\\Sellerdeck\\2014\\Original\\InstallRoot", "",
                               "/opt/sd14");
    EXPECT_STREQ(GetSellerDeckSitePath("Shop", "", "\\Sites", 14), "/opt/sd14\\Shop");
    EXPECT_STREQ(GetSellerDeckSitePath("Shop", "", "\\Sites", -1), "\\Shop");
}

TEST_F(SellerDeckFolderTest, CatalogOfAServerSiteIsTheSiteDatabaseOnTheServer) {
    MariaDbServer server = MariaDbServer::FromEnvironment();
    // With no MariaDB server at hand, placeholder settings will do: creating the DSN is expected
    // to succeed without one. The connection itself is tried further down, when a server is
    // available.
    CString site = server.Available() ? server.CreateDatabase() : CString("Shop");
    SetMySqlSetting(TRUE);
    g_bRemoteDatabase = 1;
    g_strDbServer = server.Available() ? server.host : CString("127.0.0.1");
    g_nDbPort = server.Available() ? std::atoi(server.port) : 3306;
    g_strDbUser = server.Available() ? server.user : CString("shop");
    g_strDbPassword = server.Available() ? server.password : CString("pw");
    // No catalog file: a server site needs none.
    EXPECT_TRUE(CreateCatalogDsn(site, "", 30, "", "VN"));
    // The name joins X, the prefix VN, an underscore, the site and the version, so the placeholder
    // site gives XVN_Shop30.
    EXPECT_EQ(g_strSiteDsnName, "XVN_" + site + "30");
    const std::string ini = ReadWholeFile(Home() + "odbc.ini");
    EXPECT_NE(ini.find("[XVN_" + std::string(site) + "30]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("DATABASE=" + std::string(site)), std::string::npos) << ini;
    if (server.Available()) {
        EXPECT_TRUE(TestDsnConnection(g_strSiteDsnName));
        server.DropDatabase(site);
    }

    // Without a server the catalog file must be there.
    SetMySqlSetting(FALSE);
    g_bRemoteDatabase = 0;
    EXPECT_FALSE(CreateCatalogDsn("Shop", "", 30, "", "VN"));
}

}  // namespace
