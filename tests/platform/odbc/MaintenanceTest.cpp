// Compact and repair requests of the Access driver on SQLite site files, and the settling and checking of those files.
#include <gtest/gtest.h>

#include <unistd.h>

#include "TestEngines.h"
#include "TestSupport.h"
#include "platform/File.h"
#include "platform/odbc/Recordset.h"

namespace {

// Runs the maintenance requests of the Access driver against real SQLite files in the test's home
// folder. MakeSite registers the data source "maint" and fills its file, the tests then compact,
// repair, settle or check that file or a copy, and Rows opens a result by its path to see whether
// the one known row is still there. Connections are kept in inner scopes where the next step needs
// the file closed, since an open one changes what settling may do.
class MaintenanceTest : public ProgramFolderTest {
protected:
    CString MakeSite() {
        CString file = Home() + "site.mdb";
        EXPECT_TRUE(ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, "DSN=maint;DBQ=" + file + ";"));
        CDatabase db;
        db.OpenEx("DSN=maint");
        db.ExecuteSQL("CREATE TABLE TOrder (nOrderSeq long, sNotes memo)");
        // Fifty rows of 2000 characters are written and then deleted. SQLite normally keeps the
        // freed pages in the file, which gives the compaction about 100,000 bytes to win back.
        for (int i = 0; i < 50; ++i)
            db.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sNotes) VALUES (1, '" + CString('x', 2000) + "')");
        db.ExecuteSQL("DELETE FROM TOrder WHERE nOrderSeq = 1");
        db.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sNotes) VALUES (2, 'kept')");
        return file;
    }
    static long Rows(const CString& file) {
        CDatabase db;
        db.OpenEx("DRIVER={SQLite3};Database=" + file + ";");
        CRecordset rs(&db);
        // The row was stored as 'kept'. Asking for 'KEPT' finds it only if the column still
        // compares without regard to case, so a copy that lost the collation would count 0.
        rs.Open(CRecordset::forwardOnly, "SELECT COUNT(*) FROM TOrder WHERE sNotes = 'KEPT'");
        CString n;
        rs.GetFieldValue(0, n);
        return atol(n);
    }
};

TEST_F(MaintenanceTest, CompactKeepsABackupAndTheRows) {
    CString file = MakeSite();
    CString compacted = Home() + "compacted.mdb";
    // The request names the source first and the target second, both in quotes.
    ASSERT_TRUE(ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME,
                                 CString("COMPACT_DB=\"") + file + "\" \"" + compacted + "\" General"));
    EXPECT_EQ(Rows(compacted), 1);
    EXPECT_EQ(Rows(file + ".bak"), 1);
    // The backup still holds the freed pages and the compacted file does not, so the sizes must
    // differ.
    EXPECT_LT(ReadWholeFile(compacted).size(), ReadWholeFile(file + ".bak").size());
}

TEST_F(MaintenanceTest, RepairChecksTheFileAndReportsADamagedOne) {
    CString file = MakeSite();
    EXPECT_TRUE(ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, "REPAIR_DB=\"" + file + "\""));
    EXPECT_EQ(Rows(file + ".bak"), 1);
    char message[100];
    WORD length = 0;
    DWORD code = 0;
    // 100 is the ODBC code SQL_NO_DATA: after a repair that worked there is no first error to
    // fetch.
    EXPECT_EQ(GetInstallerError(1, &code, message, sizeof message, &length), 100);

    CString damaged = Home() + "damaged.mdb";
    // The file begins with the words of an SQLite header and goes on with filler, so its opening
    // words alone do not show that it is no usable database.
    WriteWholeFile(damaged, std::string("SQLite format 3") + std::string(4096, '\x7f'));
    EXPECT_FALSE(ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, "REPAIR_DB=\"" + damaged + "\""));
    // The error is fetched before the next request is made, so that it belongs to the damaged
    // file.
    EXPECT_EQ(GetInstallerError(1, &code, message, sizeof message, &length), 0);
    EXPECT_GT(length, 0);
    EXPECT_FALSE(
        ConfigDataSource(nullptr, ODBC_ADD_DSN, ACCESS_DRIVER_NAME, "REPAIR_DB=\"" + Home() + "missing.mdb\""));
}

TEST_F(MaintenanceTest, FileGivenAtConnectTimeReplacesTheDataSourcesFile) {
    // This registers "maint" for site.mdb, which has no TOther table. The query below can
    // therefore succeed only if the DBQ of the connect string wins.
    MakeSite();
    const CString other = Home() + "other.mdb";
    {
        CDatabase db;
        db.OpenEx("DRIVER={SQLite3};Database=" + other + ";");
        db.ExecuteSQL("CREATE TABLE TOther (sName TEXT)");
        db.ExecuteSQL("INSERT INTO TOther VALUES ('second file')");
    }
    // The path is given with backslashes, as a Windows program writes it, and has to be turned
    // back to reach the file.
    CString windowsPath = other;
    windowsPath.Replace('/', '\\');
    CDatabase db;
    db.OpenEx("ODBC;DSN=maint;DBQ=" + windowsPath);
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, "SELECT sName FROM TOther");
    CString name;
    rs.GetFieldValue(0, name);
    EXPECT_EQ(name, "second file");
}

}  // namespace

TEST_F(MaintenanceTest, SettlingNeedsTheOnlyConnectionAndItsStampMovesWithEachWrite) {
    CString file = MakeSite();
    DWORD first = 0, again = 0, written = 0;
    CString reason;
    {
        CDatabase other;
        other.OpenEx("DSN=maint");
        CString value;
        // SQLite touches the file only at the first statement, so this read makes the connection a
        // real user of it.
        other.QueryReadOnly("SELECT COUNT(*) FROM TOrder", value);
        const std::string bytes = ReadWholeFile(file);
        EXPECT_FALSE(SettleSiteDatabaseFile(file, &first, &reason));
        EXPECT_GE(reason.Find("in use"), 0) << reason;
        // A refused settling must leave the file byte for byte as it was.
        EXPECT_TRUE(ReadWholeFile(file) == bytes);
    }
    ASSERT_TRUE(SettleSiteDatabaseFile(file, &first, &reason)) << reason;
    // With no write-ahead log left beside it, the main file holds all the data by itself.
    EXPECT_FALSE(PathFileExists(file + "-wal"));
    // Settled again with nothing in between, the stamp stays.
    ASSERT_TRUE(SettleSiteDatabaseFile(file, &again, &reason)) << reason;
    EXPECT_EQ(again, first);
    {
        CDatabase db;
        db.OpenEx("DSN=maint");
        db.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sNotes) VALUES (3, 'new')");
    }
    ASSERT_TRUE(SettleSiteDatabaseFile(file, &written, &reason)) << reason;
    // The stamp has to differ after a write, so that comparing two stamps tells whether the data
    // changed in between.
    EXPECT_NE(written, first);
    // Still 1, because the added row holds 'new' and Rows counts only 'kept'.
    EXPECT_EQ(Rows(file), 1);
    // The stamp pointer may be null when the caller does not need it.
    EXPECT_FALSE(SettleSiteDatabaseFile(Home() + "missing.mdb", nullptr, &reason));
}

TEST_F(MaintenanceTest, SiteFileCheckNamesWhatIsWrongWithoutChangingTheFile) {
    CString good = MakeSite();
    // Blanks, "&", "#" and "?" have a meaning of their own in a URI, so a path pasted into one
    // unescaped would name another file.
    CString path = Home() + "a folder with blanks & a '#'?/";
    ASSERT_TRUE(MakeFolders(path));
    std::string site = ReadWholeFile(good);
    WriteWholeFile(path + "copy.mdb", site);
    WriteWholeFile(path + "text.mdb", "plain text, no database");
    std::string torn = site;
    // Damage starts at byte 1024, past the 100-byte SQLite header. The file is thus still
    // recognised as a database and has to be reported as damaged, unlike the plain text file.
    for (size_t i = 1024; i < torn.size(); i += 5) torn[i] = '\x33';
    WriteWholeFile(path + "torn.mdb", torn);
    // The expected reason is only a part of the message. TORDER for the table TOrder shows that
    // the name is matched without regard to case.
    const struct {
        const char* name;
        const char* table;
        bool ok;
        const char* reason;
    } cases[] = {
        {"copy.mdb", "TORDER", true, ""},
        {"copy.mdb", "VN_PROD_VER", false, "has no VN_PROD_VER table"},
        {"text.mdb", "TOrder", false, "is not an order database"},
        {"torn.mdb", "TOrder", false, "is damaged"},
        {"none.mdb", "TOrder", false, "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString reason;
        const std::string before = ReadWholeFile(path + c.name);
        EXPECT_EQ(CheckSiteDatabaseFile(path + c.name, c.table, &reason), c.ok) << reason;
        EXPECT_GE(reason.Find(c.reason), 0) << reason;
        EXPECT_TRUE(ReadWholeFile(path + c.name) == before);
        // Reading a database in WAL mode can create this file, so the check must not leave one
        // behind.
        EXPECT_FALSE(PathFileExists(path + c.name + "-wal"));
    }
}
