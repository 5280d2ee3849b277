// The import command of automatic runs on both engines: the type found by its
// "name [type name]" text, a "*" pattern passing over a dot file, the backup
// made once and whole, and the imported file filed under "Processed".
#include <gtest/gtest.h>

#include "FtpPeer.h"
#include "NativeOrderFixtures.h"
#include "SiteEngines.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/ZipArchive.h"
#include "database/BoundQuery.h"
#include "import/ImportCommand.h"
#include "import/ImportOrders.h"
#include "import/RemoteFileDefinition.h"
#include "platform/odbc/OdbcInstaller.h"

namespace {

class AutomaticImportCommandTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    }
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    CStringArray FilesIn(const CString& folder) {
        CStringArray names;
        ListFolder(folder, names, false, false, false);
        return names;
    }
    CRegistryKey m_reg;
};

TEST_P(AutomaticImportCommandTest, APatternImportsTheOrdinaryFileBacksUpOnceAndFilesItAway) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString drop = Home() + "Drop Box";
    ASSERT_TRUE(MakeFolders(drop));
    const CNativeOrderFixture fixture = CNativeOrderFixture::Generate(4, 3);
    ASSERT_TRUE(fixture.Write(drop + "/.orders hidden.csv", FixtureEncoding::Utf8));
    ASSERT_TRUE(fixture.Write(drop + "/orders today.csv", FixtureEncoding::Utf8));
    const CString backups = Home() + "Back ups";
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "Backup On", true);
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "Backup Dir", backups);
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "Rename On", true);

    CImportOrders run(false, nullptr, Site(), true, false, "", false);
    run.m_nTypeCount = 0;
    ImportTypeEntry entry;
    entry.name = "Drop";
    entry.orderType = kOrderTypeNative;
    entry.typeId = 3;
    entry.file = drop + "/*orders*.csv";
    run.AddType(entry);
    run.m_bAutomatic = true;
    run.m_dwWaitAfterFile = 0;
    const CString typeName = "Drop [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]";
    // Neither name is the type's.
    EXPECT_FALSE(RunAutomaticImportCommand(run, "Other [x]", Site()));
    ASSERT_TRUE(RunAutomaticImportCommand(run, typeName, Site()));
    CDatabaseConnection db;
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 4);
    // The dot file stays; the ordinary one went into "Processed".
    const CStringArray left = FilesIn(drop);
    ASSERT_EQ(left.GetSize(), 1);
    EXPECT_EQ(left[0], ".orders hidden.csv");
    const CStringArray processed = FilesIn(drop + "/Processed");
    ASSERT_EQ(processed.GetSize(), 1);
    EXPECT_EQ(processed[0].Left(12), "orders today");
    // A local file in an automatic run is still imported, with the error line.
    EXPECT_NE(ReadWholeFile(Home() + TVLO_LOG_FILE_NAME)
                  .find("The " + std::string(typeName.GetString()) +
                        " type has not been configured to automatically import orders"),
              std::string::npos);
    // The name before the "[" also finds the type; nothing is left to import.
    EXPECT_FALSE(RunAutomaticImportCommand(run, "Drop [renamed type]", Site()));
    const CStringArray zips = FilesIn(backups);
    if (GetParam() == Engine::MariaDb) {
        EXPECT_EQ(zips.GetSize(), 0);
        return;
    }
    // One archive per run that got as far as importing; the copy went into it whole.
    ASSERT_EQ(zips.GetSize(), 1);
    CStringArray entries;
    ASSERT_TRUE(ListZipEntries(backups + "/" + zips[0], entries));
    ASSERT_EQ(entries.GetSize(), 1);
    EXPECT_EQ(entries[0], "QW_Orders.mdb");
    ASSERT_EQ(UnzipFile(backups + "/" + zips[0], Home() + "restored", nullptr, false, true, nullptr, nullptr), 0);
    CString reason;
    EXPECT_TRUE(CheckSiteDatabaseFile(Home() + "restored/QW_Orders.mdb", "TOrder", &reason)) << reason.GetString();
}

TEST_P(AutomaticImportCommandTest, ARemoteFileSourceIsFetchedImportedAndRemovedWithoutAWindow) {
    SKIP_SITE_WITHOUT_MARIADB();
    TempFolder served;
    ASSERT_TRUE(CNativeOrderFixture::Generate(2, 2).Write(served.File("orders.csv"), FixtureEncoding::Utf8));
    CFtpPeer peer;
    const int port = peer.Start(served.Path());
    if (port == 0) GTEST_SKIP() << "no FTP server (python3-pyftpdlib): " << peer.Log();
    CRemoteFileDefinition remote;
    remote.bRemoveAfterDownload = true;
    remote.strServer = "127.0.0.1";
    remote.strUserName = "shop";
    remote.strPassword = "pw";
    remote.nTimeout = 10;
    remote.nPort = port;
    remote.strRemoteFile = "/orders.csv";
    CImportOrders run(false, nullptr, Site(), true, false, "", false);
    run.m_nTypeCount = 0;
    ImportTypeEntry entry;
    entry.name = "Server";
    entry.orderType = kOrderTypeNative;
    entry.typeId = 4;
    entry.file = remote.Write();
    run.AddType(entry);
    run.m_bAutomatic = true;
    run.m_dwWaitAfterFile = 0;
    const CString typeName = "Server [" + ReadImportTypes(kOrderTypeNative, 4, -1) + "]";
    ASSERT_TRUE(RunAutomaticImportCommand(run, typeName, Site()));
    CDatabaseConnection db;
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 2);
    EXPECT_FALSE(PathFileExists(served.File("orders.csv")));
    // Nothing is left on the server: the next run imports nothing.
    EXPECT_FALSE(RunAutomaticImportCommand(run, typeName, Site()));
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, AutomaticImportCommandTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb),
                         EngineName);

}  // namespace
