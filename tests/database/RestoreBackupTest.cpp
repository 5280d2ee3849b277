// The restore of a site database from a backup: what is refused leaves the
// site as it was, byte for byte; a good backup, plain or zipped, replaces it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "JetSamples.h"
#include "SiteEngines.h"
#include "core/ZipArchive.h"
#include "database/RestoreBackup.h"
#include "platform/File.h"
#include "platform/odbc/OdbcInstaller.h"

namespace {

// Each test starts from two files that differ by known rows: the site holds orders 1 to 3, the
// backup holds those and orders 100 and 101. Orders() therefore tells which one is in place: 3
// means the site was kept, 5 means the backup was restored. BackupWith and MakeZip derive altered
// or zipped backups from m_backup and leave that file itself unchanged.
class RestoreBackupTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        OpenSite();
        AddOrders(1, 3);
        // The backup: the same site with other orders, a copy of its file.
        m_backup = Home() + "Backup/BackupTest SiteV1_20240303090507.mdb";
        MakeFolders(Home() + "Backup");
        AddOrders(100, 2);
        // The order of steps makes the difference: the copy is taken while orders 100 and 101 are
        // in the site, and the DELETE below then removes them from the site only. The connection
        // inside AddOrders has gone out of scope before the file is copied.
        ASSERT_TRUE(CopyFile(SiteFile(), m_backup, FALSE));
        CDatabaseConnection c;
        ASSERT_TRUE(c.ExecuteSQL("DELETE FROM TOrder WHERE nOrderSeq >= 100"));
    }
    void AddOrders(int first, int count) {
        CDatabaseConnection c;
        for (int i = first; i < first + count; ++i) {
            CString sql;
            sql.Format("INSERT INTO TOrder (nOrderSeq, sSalesNum) VALUES (%d, 'S-%d')", i, i);
            ASSERT_TRUE(c.ExecuteSQL(sql));
        }
    }
    // Opens a fresh connection for each count, so the answer comes from the file now in place and
    // not from a connection made before a restore.
    long Orders() {
        ResetDatabaseModeFlags();
        CDatabaseConnection c;
        return c.QueryLong("SELECT count(*) FROM TOrder");
    }
    CString SiteFile() const { return Home() + "websites/Test Site/QW_Orders.mdb"; }
    // A zip of the files under the entry names given.
    CString MakeZip(const char* name, const std::vector<std::pair<CString, CString>>& entries) {
        CString zip = Home() + "Backup/" + name;
        for (size_t i = 0; i < entries.size(); ++i) {
            CString source = entries[i].first;
            // The flag i > 0 is false for the first entry and true for later ones, which join the
            // archive the first one began. Entries are added in the order of the list.
            EXPECT_EQ(ZipFile(source, zip, false, false, entries[i].second, i > 0, false, nullptr), 0);
        }
        return zip;
    }
    // A copy of the backup with the statements run in it.
    CString BackupWith(const char* name, const std::vector<const char*>& statements) {
        CString copy = Home() + "Backup/" + name;
        // FALSE lets the copy overwrite an earlier file, so a name can be used again and each call
        // starts from the unaltered backup; statements of one case never pile up on those of
        // another.
        EXPECT_TRUE(CopyFile(m_backup, copy, FALSE));
        sqlite3* db = nullptr;
        // SQLite is called directly, so the statements run as written, without the program's own
        // connection classes. The checks are EXPECT because ASSERT cannot be used in a function
        // that returns a value.
        EXPECT_EQ(SQLITE_OK, sqlite3_open(copy, &db));
        for (const char* sql : statements)
            EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) << sql;
        // Closed before the path is returned, so the caller's check or restore does not meet this
        // connection still open.
        sqlite3_close(db);
        return copy;
    }
    CString m_backup;
    TempFolder m_folder;
};

TEST_P(RestoreBackupTest, ObjectsTheSiteSchemaDoesNotHaveAreRefused) {
    const struct {
        const char* name;
        std::vector<const char*> statements;
        const char* named;
    } cases[] = {
        {"trigger", {"CREATE TRIGGER wipe AFTER INSERT ON TOrder BEGIN DELETE FROM TCustomer; END"}, "trigger wipe"},
        {"view", {"CREATE VIEW [Order Copy] AS SELECT * FROM TOrder"}, "view Order Copy"},
        {"table", {"CREATE TABLE TStolen (sText TEXT)"}, "table TStolen"},
        {"view in a table's place",
         {"DROP TABLE TCustomer", "CREATE VIEW TCustomer AS SELECT * FROM TOrder"},
         "view TCustomer"},
        {"virtual table", {"CREATE VIRTUAL TABLE TSearch USING fts5(sText)"}, "table TSearch"},
        {"trigger on a work view",
         {"CREATE VIEW VN_ML_Person AS SELECT * FROM TOrder",
          "CREATE TRIGGER VN_ML_Wipe INSTEAD OF INSERT ON VN_ML_Person BEGIN DELETE FROM TProductMain; END"},
         "trigger VN_ML_Wipe"},
    };
    // Read once before the loop and compared after every case, so a change made by one refused
    // file also fails the cases after it.
    const std::string before = ReadWholeFile(SiteFile());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString file = BackupWith("hostile.mdb", c.statements);
        CString message;
        EXPECT_FALSE(CheckSiteBackupFile(file, message));
        EXPECT_GE(message.Find("is not a backup of an order database"), 0) << message;
        // Find looks for a substring, so "table TSearch" is also met by a message naming one of
        // the tables FTS5 makes beside it, such as TSearch_data. In the last case the view
        // VN_ML_Person is of an accepted kind, so the message must name its trigger.
        EXPECT_GE(message.Find(c.named), 0) << message;
        // Emptied so that the text left by the check cannot satisfy the search after the restore.
        message.Empty();
        EXPECT_FALSE(RestoreSiteDatabase(file, SiteFile(), message));
        EXPECT_GE(message.Find(c.named), 0) << message;
        EXPECT_TRUE(ReadWholeFile(SiteFile()) == before);
    }
    // The zipped backup is checked the same way.
    CString zip = MakeZip("hostile.zip", {{BackupWith("wipe.mdb", {cases[0].statements[0]}), "QW_Orders.mdb"}});
    CString message;
    EXPECT_FALSE(RestoreSiteDatabase(zip, SiteFile(), message));
    EXPECT_GE(message.Find("trigger wipe"), 0) << message;
    EXPECT_EQ(Orders(), 3);
}

TEST_P(RestoreBackupTest, TheSystemsOwnWorkObjectsAndIndexesAreRestored) {
    // The mailing lists' views and printing table, the Roman Cart values, an index of the user's, statistics.
    CString file = BackupWith("work.mdb", {"CREATE VIEW VN_ML_Person AS SELECT * FROM TOrder",
                                           "CREATE TABLE VN_ML_TEMP_PRINTING_TABLE (Name TEXT, nOrderID INTEGER)",
                                           "CREATE TABLE TRomanCartV (sName TEXT, nValue INTEGER)",
                                           "INSERT INTO TRomanCartV VALUES ('Gift wrap', 1)",
                                           "CREATE INDEX Faster ON TOrder (sSalesNum)", "ANALYZE"});
    CString message;
    EXPECT_TRUE(CheckSiteBackupFile(file, message)) << message;
    ASSERT_TRUE(RestoreSiteDatabase(file, SiteFile(), message)) << message;
    // The 5 orders show that the file was really put in place; an untouched site would give 3.
    EXPECT_EQ(Orders(), 5);
}

TEST_P(RestoreBackupTest, RefusedBackupsLeaveTheSiteAsItWas) {
    WriteWholeFile(Home() + "notes.txt", "Not a database at all\n");
    WriteWholeFile(Home() + "Backup/text.mdb", "Not a database at all\n");
    // A damaged copy: the pages after the first overwritten.
    std::string damaged = ReadWholeFile(m_backup);
    // The overwriting starts at byte 4096, so a smaller file could pass through it hardly changed
    // or not at all. Above 8192 bytes, at least 586 bytes are written.
    ASSERT_GT(damaged.size(), 8192u);
    // The first 4096 bytes stay intact, SQLite's file header among them, so the refusal cannot
    // rest on the header alone.
    for (size_t i = 4096; i < damaged.size(); i += 7) damaged[i] = '\x5A';
    WriteWholeFile(Home() + "Backup/damaged.mdb", damaged);
    // The zip that leaves its folder also holds a good QW_Orders.mdb as its first entry, so only
    // the second entry can be the ground for refusing it.
    const struct {
        const char* name;
        CString file;
        const char* message;
    } cases[] = {
        {"text file named .mdb", Home() + "Backup/text.mdb", "is not a backup of an order database"},
        {"damaged database", Home() + "Backup/damaged.mdb", "is not a backup of an order database"},
        {"zip without a database", MakeZip("nodb.zip", {{Home() + "notes.txt", "notes.txt"}}),
         "is not a backup of an order database"},
        {"zip leaving its folder",
         MakeZip("escape.zip", {{m_backup, "QW_Orders.mdb"}, {Home() + "notes.txt", "../../escaped.txt"}}),
         "holds an entry outside its folder"},
        {"missing file", Home() + "Backup/none.mdb", "The file does not exist"},
        // The Windows program's site database, plain and zipped as its backups are.
        {"Access file", CopyJetSample("node-adodb.mdb", m_folder, "QW_Orders.mdb"), "brought in with Copy Site"},
        {"zip of an Access file", MakeZip("windows.zip", {{JetSample("fruit.mdb"), "QW_Orders.mdb"}}),
         "a backup made by the Windows program"},
    };
    // A successful restore writes its safety copy under this name. The marker text shows that a
    // refused one does not overwrite the copy kept from earlier.
    WriteWholeFile(Home() + "websites/Test Site/QW_Orders.bak", "an older safety copy");
    const std::string before = ReadWholeFile(SiteFile());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString message;
        EXPECT_FALSE(CheckSiteBackupFile(c.file, message));
        EXPECT_GE(message.Find(c.message), 0) << message;
        message.Empty();
        EXPECT_FALSE(RestoreSiteDatabase(c.file, SiteFile(), message));
        EXPECT_GE(message.Find(c.message), 0) << message;
        EXPECT_TRUE(ReadWholeFile(SiteFile()) == before);
        EXPECT_EQ(ReadWholeFile(Home() + "websites/Test Site/QW_Orders.bak"), "an older safety copy");
    }
    // Where "../../escaped.txt" would land depends on the folder it is unpacked in: from Backup it
    // is the folder above Home(), from a folder inside Backup it is Home() itself. Both are looked
    // at.
    EXPECT_FALSE(PathFileExists(Home() + "../escaped.txt"));
    EXPECT_FALSE(PathFileExists(Home() + "escaped.txt"));
    EXPECT_EQ(Orders(), 3);
}

TEST_P(RestoreBackupTest, GoodBackupPlainOrZippedReplacesTheDatabase) {
    const struct {
        const char* name;
        CString file;
    } cases[] = {
        {"plain copy", m_backup},
        // The database entry is the one named .mdb, wherever it stands.
        {"zip", MakeZip("Backup Test SiteV1_20240303090507.zip",
                        {{Home() + "odbc.ini", "readme.txt"}, {m_backup, "QW_Orders.mdb"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString message;
        EXPECT_TRUE(CheckSiteBackupFile(c.file, message)) << message;
        // ASSERT stops the test here, because the steps below need the safety copy that this
        // restore leaves.
        ASSERT_TRUE(RestoreSiteDatabase(c.file, SiteFile(), message)) << message;
        EXPECT_EQ(Orders(), 5);
        EXPECT_FALSE(PathFileExists(SiteFile() + ".restoring"));
        // The safety copy holds the database as it was, its recent writes included.
        CString safety = Home() + "Backup/safety.mdb";
        // Copied to a name of its own first, since a restore writes QW_Orders.bak and would
        // otherwise have the same file as source and as safety copy.
        ASSERT_TRUE(CopyFile(Home() + "websites/Test Site/QW_Orders.bak", safety, FALSE));
        ASSERT_TRUE(RestoreSiteDatabase(safety, SiteFile(), message)) << message;
        // Back at 3 orders, the next case starts as the first did: each goes from 3 to 5 and back
        // to 3.
        EXPECT_EQ(Orders(), 3);
    }
}

TEST_P(RestoreBackupTest, SiteHeldOpenElsewhereIsNotReplaced) {
    CDatabase other;
    other.OpenEx(GetDefaultConnectString());
    CString value;
    // The query makes the second connection really use the file, as SQLite can put off reading it
    // until the first statement. The value itself is not needed.
    other.QueryReadOnly("SELECT count(*) FROM TOrder", value);
    CString message;
    // The backup is the one the test above restores with success, so the open connection is what
    // makes the difference here.
    EXPECT_FALSE(RestoreSiteDatabase(m_backup, SiteFile(), message));
    EXPECT_GE(message.Find("Is database in use?"), 0) << message;
    other.Close();
    EXPECT_EQ(Orders(), 3);
}

// Only SQLite is listed because the tests copy, read and compare the site database as a single
// file, which a server's database is not.
INSTANTIATE_TEST_SUITE_P(Engines, RestoreBackupTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
