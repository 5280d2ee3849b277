// The import command of automatic runs on both engines: the type found by its
// "name [type name]" text, a "*" pattern passing over a dot file, the backup
// made once and whole, the imported file filed under "Processed", and a remote
// file fetched over FTP or SFTP, imported once and removed there.
#include <gtest/gtest.h>

#include "FtpPeer.h"
#include "NativeOrderFixtures.h"
#include "SftpPeer.h"
#include "SiteEngines.h"
#include "ToolRunner.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/ZipArchive.h"
#include "database/BoundQuery.h"
#include "import/ImportCommand.h"
#include "import/ImportOrders.h"
#include "import/RemoteFileDefinition.h"
#include "platform/Window.h"
#include "platform/odbc/OdbcInstaller.h"

namespace {

// Runs RunAutomaticImportCommand on import objects built in the tests and judges it by its result,
// the rows in TOrder, the files left behind and the log. SetUp opens a site for the engine under
// test, and Site() names that site to both the import object and the command. A source is either a
// local path or a remote definition written as text, and both travel in the entry's file field.
// For remote sources a helper starts a local server first, because its port goes into the
// definition. The registry and the log are shared with the engine, so tests set them before they
// build the import object.
class AutomaticImportCommandTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        // An unattended run has nobody to answer a question, so confirmation is off before any
        // import object exists.
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    }
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    // The first test relies on two things here: names that begin with a dot are listed, and
    // subfolders are not. The drop folder also holds "Processed" by then and must still count as
    // one file.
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
    // Both files get the same four orders, so the row count alone can't tell which file was read;
    // the folder checks show that.
    const CNativeOrderFixture fixture = CNativeOrderFixture::Generate(4, 3);
    ASSERT_TRUE(fixture.Write(drop + "/.orders hidden.csv", FixtureEncoding::Utf8));
    ASSERT_TRUE(fixture.Write(drop + "/orders today.csv", FixtureEncoding::Utf8));
    const CString backups = Home() + "Back ups";
    // These settings are written before the import object is built, so it makes no difference
    // whether it reads them in its constructor or during the run.
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "Backup On", true);
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "Backup Dir", backups);
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "Rename On", true);

    CImportOrders run(false, nullptr, Site(), true, false, "", false);
    // Drops whatever types the constructor may have put in the list, so that the entry added below
    // is the only one to match.
    run.m_nTypeCount = 0;
    ImportTypeEntry entry;
    entry.name = "Drop";
    entry.orderType = kOrderTypeNative;
    entry.typeId = 3;
    // As a plain wildcard this fits both files: for ".orders hidden.csv" the first "*" would stand
    // for the dot. Only the special treatment of dot files keeps that one out.
    entry.file = drop + "/*orders*.csv";
    run.AddType(entry);
    run.m_bAutomationRun = true;
    run.m_dwWaitAfterFile = 0;
    // The bracketed part is asked from ReadImportTypes instead of being spelled out, so the test
    // follows the type's text if that changes.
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
    // "orders today" is 12 characters long. What follows is left open, so the filed name may carry
    // an addition.
    EXPECT_EQ(processed[0].Left(12), "orders today");
    // A type with a file runs unattended: no line says it was not set up for that.
    const std::string notSetUp = " type has not been configured to automatically import orders";
    // This has to be checked before the type without a file runs below, because that run writes
    // this very text to the same log.
    EXPECT_EQ(ReadWholeFile(Home() + TVLO_LOG_FILE_NAME).find(notSetUp), std::string::npos);
    // One without a file has nothing to import and says so.
    ImportTypeEntry unset = entry;
    unset.name = "Unset";
    unset.typeId = 5;
    // The name and the bracketed text of this type do match, so the refusal below comes from the
    // empty file field and not from the lookup.
    unset.file.Empty();
    run.AddType(unset);
    const CString unsetName = "Unset [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]";
    EXPECT_FALSE(RunAutomaticImportCommand(run, unsetName, Site()));
    const std::string log = ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    EXPECT_NE(log.find("The " + std::string(unsetName.GetString()) + notSetUp), std::string::npos) << log;
    // Only the whole text names the type.
    EXPECT_FALSE(RunAutomaticImportCommand(run, "Drop [renamed type]", Site()));
    const CStringArray zips = FilesIn(backups);
    // With MariaDB no archive is made although the backup setting is on, so there is nothing to
    // unpack and the test ends here.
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
    // The entry list proves only the name. Unpacking the copy and opening it as a site database
    // with a TOrder table shows that the content is usable too.
    ASSERT_EQ(UnzipFile(backups + "/" + zips[0], Home() + "restored", nullptr, false, true, nullptr, nullptr), 0);
    CString reason;
    EXPECT_TRUE(CheckSiteDatabaseFile(Home() + "restored/QW_Orders.mdb", "TOrder", &reason)) << reason.GetString();
}

TEST_P(AutomaticImportCommandTest, ARemoteFileSourceIsFetchedImportedAndRemovedWithoutAWindow) {
    SKIP_SITE_WITHOUT_MARIADB();
    TempFolder served;
    ASSERT_TRUE(CNativeOrderFixture::Generate(2, 2).Write(served.File("orders.csv"), FixtureEncoding::Utf8));
    CFtpPeer peer;
    // Zero means that no server came up. The test is then skipped, not failed, since the server
    // needs a Python package that a machine may lack.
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
    run.m_bAutomationRun = true;
    run.m_dwWaitAfterFile = 0;
    const CString typeName = "Server [" + ReadImportTypes(kOrderTypeNative, 4, -1) + "]";
    ASSERT_TRUE(RunAutomaticImportCommand(run, typeName, Site()));
    CDatabaseConnection db;
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 2);
    // The peer serves a folder on this machine, so the removal can be seen on disk without asking
    // the server.
    EXPECT_FALSE(PathFileExists(served.File("orders.csv")));
    // Nothing is left on the server: the next run imports nothing.
    EXPECT_FALSE(RunAutomaticImportCommand(run, typeName, Site()));
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 2);
}

// One automatic run of an SFTP source that removes its file after the import.
bool RunSftpImport(const CSftpPeer& peer, const CString& onServer, const CString& site) {
    CRemoteFileDefinition remote;
    remote.bRemoveAfterDownload = true;
    remote.strServer = "127.0.0.1";
    // User and port come from the running peer, so it must be started before this function is
    // called.
    remote.strUserName = peer.User();
    remote.nTimeout = 20;
    remote.nPort = peer.Port();
    // Unlike the FTP tests, which give the bare path, this field takes a text that SftpPath makes
    // from a written template and the path on the server.
    remote.strRemoteFile = CSftpPeer::SftpPath("", peer.WriteTemplate("down.txt", false), onServer);
    // Each call builds a new import object, so nothing kept in one object's memory can explain why
    // a later call imports no order twice.
    CImportOrders run(false, nullptr, site, true, false, "", false);
    run.m_nTypeCount = 0;
    ImportTypeEntry entry;
    entry.name = "Secure server";
    entry.orderType = kOrderTypeNative;
    entry.typeId = 4;
    entry.file = remote.Write();
    run.AddType(entry);
    run.m_bAutomationRun = true;
    run.m_dwWaitAfterFile = 0;
    return RunAutomaticImportCommand(run, "Secure server [" + ReadImportTypes(kOrderTypeNative, 4, -1) + "]", site);
}

// The fixture's orders under other numbers, so that they import beside it.
bool WriteRenumbered(const CNativeOrderFixture& fixture, const CString& path) {
    if (!fixture.Write(path, FixtureEncoding::Utf8)) return false;
    std::string text = ReadWholeFile(path);
    // "FX1" becomes "FY1", which keeps the length of the file. The search may go on from the same
    // position because the changed text no longer matches there.
    for (size_t at = text.find("FX1"); at != std::string::npos; at = text.find("FX1", at)) text[at + 1] = 'Y';
    WriteWholeFile(path, text);
    return true;
}

// The log's lines while it lives, also when a test stops early.
class CLogLines {
public:
    CLogLines() { theLog.SetListBox(m_box.GetSafeHwnd()); }
    // The body of a destructor runs before the members are destroyed, so the log lets go of the
    // box while it still exists. The log is given one box at a time, so two of these objects must
    // not overlap.
    ~CLogLines() { theLog.SetListBox(nullptr); }
    // Looks through all lines since construction, so a text logged by an earlier run in the same
    // test counts as well.
    bool Say(const char* text) const {
        for (const CString& line : m_box.Lines())
            if (line.Find(text) >= 0) return true;
        return false;
    }

private:
    CMemoryListBox m_box;
};

TEST_P(AutomaticImportCommandTest, AnSftpSourceIsImportedOnceAndExactlyItsFileRemoved) {
    SKIP_SITE_WITHOUT_MARIADB();
    CSftpPeer peer;
    peer.Start();
    // A fatal check inside Start() returns only from Start(), so the test has to stop itself here.
    if (HasFatalFailure()) return;
    const CString today = peer.Remote() + "/orders today.csv";
    const CString starred = peer.Remote() + "/orders*.csv";
    ASSERT_TRUE(CNativeOrderFixture::Generate(3, 2).Write(today, FixtureEncoding::Utf8));
    // Two orders here and three in the other file make the totals telling: 2 after the first run,
    // 2 + 3 = 5 after the second. The new numbers keep the two sets from overlapping.
    ASSERT_TRUE(WriteRenumbered(CNativeOrderFixture::Generate(2, 2), starred));
    CLogLines log;
    CDatabaseConnection db;
    // A name with "*" is removed as itself; the file that it would match as a pattern stays.
    ASSERT_TRUE(RunSftpImport(peer, starred, Site()));
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 2);
    EXPECT_FALSE(PathFileExists(starred));
    EXPECT_TRUE(PathFileExists(today));
    EXPECT_TRUE(log.Say("1 files removed with 0 files not removed"));
    // A name with a blank; the local copy goes too.
    ASSERT_TRUE(RunSftpImport(peer, today, Site()));
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 5);
    EXPECT_FALSE(PathFileExists(today));
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("orders today.csv")));
    EXPECT_TRUE(log.Say("has successfully been removed"));
    // Nothing is left on the server: the next run imports nothing.
    EXPECT_FALSE(RunSftpImport(peer, today, Site()));
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 5);
    // Checked after the run that found nothing to fetch, so the file must be gone after an
    // unsuccessful run as well.
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("_dwScpt.txt")));
}

TEST_P(AutomaticImportCommandTest, AnSftpRemovalThatTheServerRefusesIsLoggedAndTheOrdersStay) {
    SKIP_SITE_WITHOUT_MARIADB();
    CSftpPeer peer;
    // The server refuses only the remove request; reading still works, so the file can be fetched
    // but not deleted.
    peer.Start("-P remove");
    if (HasFatalFailure()) return;
    const CString onServer = peer.Remote() + "/orders.csv";
    ASSERT_TRUE(CNativeOrderFixture::Generate(3, 2).Write(onServer, FixtureEncoding::Utf8));
    CLogLines log;
    // A refused removal doesn't turn the result into a failure, because the orders did come in.
    EXPECT_TRUE(RunSftpImport(peer, onServer, Site()));
    CDatabaseConnection db;
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 3);
    EXPECT_TRUE(PathFileExists(onServer));
    EXPECT_TRUE(log.Say("0 files removed with 1 files not removed"));
    EXPECT_TRUE(log.Say("has not been removed from 127.0.0.1"));
    EXPECT_FALSE(log.Say("has successfully been removed"));
    // Fetched again it adds no order.
    RunSftpImport(peer, onServer, Site());
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 3);
}

// A hand-made FTP server on 127.0.0.1 that misbehaves: "silent" never greets,
// "cut" sends half of orders.csv and says the transfer is complete, "hang" sends
// half and then holds the data connection open, "late" sends the rest after the
// time-out.
class CBadFtpPeer {
public:
    // Returns the port, or 0 if the program did not start or named no port in time. The mode is
    // fixed for the life of the process, so each mode needs its own peer.
    int Start(const char* mode, const std::string& file) {
        WriteWholeFile(m_files.File("orders.csv"), file);
        // SIZE reports the full length even when half is sent: of 1001 bytes 500 arrive, which
        // lets a client notice the cut. PASV splits the port into two bytes, so 50000 is sent as
        // 195,80. Each connection has its own thread, so a sleeping one doesn't block the next.
        WriteWholeFile(m_files.File("badftp.py"),
                       "import socket, sys, threading, time\n"
                       "mode, data = sys.argv[1], open(sys.argv[2], 'rb').read()\n"
                       "def serve(c):\n"
                       "    f = c.makefile('rb')\n"
                       "    say = lambda t: c.sendall((t + '\\r\\n').encode())\n"
                       "    if mode == 'silent':\n"
                       "        time.sleep(3600)\n"
                       "    say('220 ready')\n"
                       "    pasv = None\n"
                       "    for line in f:\n"
                       "        cmd = line.decode().strip().split(' ', 1)[0].upper()\n"
                       "        if cmd == 'USER': say('331 password')\n"
                       "        elif cmd == 'PASS': say('230 in')\n"
                       "        elif cmd == 'PWD': say('257 \"/\"')\n"
                       "        elif cmd in ('CWD', 'TYPE'): say('250 ok' if cmd == 'CWD' else '200 ok')\n"
                       "        elif cmd in ('EPSV', 'PASV'):\n"
                       "            pasv = socket.socket(); pasv.bind(('127.0.0.1', 0)); pasv.listen(1)\n"
                       "            port = pasv.getsockname()[1]\n"
                       "            say('229 (|||%d|)' % port if cmd == 'EPSV' else\n"
                       "                '227 (127,0,0,1,%d,%d)' % (port // 256, port % 256))\n"
                       "        elif cmd == 'SIZE': say('213 %d' % len(data))\n"
                       "        elif cmd in ('NLST', 'LIST', 'RETR'):\n"
                       "            say('150 here')\n"
                       "            d, _ = pasv.accept()\n"
                       "            if cmd != 'RETR':\n"
                       "                d.sendall(b'orders.csv\\r\\n'); d.close(); say('226 done'); continue\n"
                       "            d.sendall(data[:len(data) // 2])\n"
                       "            if mode == 'hang': time.sleep(3600)\n"
                       "            if mode == 'late': time.sleep(6); d.sendall(data[len(data) // 2:])\n"
                       "            d.close(); say('226 done')\n"
                       "        elif cmd == 'QUIT': say('221 bye'); break\n"
                       "        else: say('502 no')\n"
                       "s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(8)\n"
                       "open(sys.argv[3] + '.tmp', 'w').write(str(s.getsockname()[1]))\n"
                       "import os; os.rename(sys.argv[3] + '.tmp', sys.argv[3])\n"
                       "while True:\n"
                       "    c, _ = s.accept()\n"
                       "    threading.Thread(target=serve, args=(c,), daemon=True).start()\n");
        // The order of the arguments is the script's sys.argv: mode, data file, port file.
        m_server = std::make_unique<CStartedProgram>(Args({"/usr/bin/python3", m_files.File("badftp.py"), mode,
                                                           m_files.File("orders.csv"), m_files.File("port")}),
                                                     m_files.File("badftp.log"));
        if (!m_server->Started()) return 0;
        // Waits up to 200 x 50 ms = 10 seconds. The script writes the port under a temporary name
        // and then renames the file, so a number read here is never half written.
        for (int i = 0; i < 200; ++i) {
            const std::string port = ReadWholeFile(m_files.File("port"));
            if (!port.empty()) return std::atoi(port.c_str());
            Sleep(50);
        }
        return 0;
    }

private:
    // Declared before the server and therefore destroyed after it, so the folder with the script
    // and its log outlasts the program object.
    TempFolder m_files;
    std::unique_ptr<CStartedProgram> m_server;
};

TEST_P(AutomaticImportCommandTest, AStalledOrCutServerEndsWithinTheTimeOutAndImportsNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    TempFolder made;
    ASSERT_TRUE(CNativeOrderFixture::Generate(6, 2).Write(made.File("orders.csv"), FixtureEncoding::Utf8));
    const std::string file = ReadWholeFile(made.File("orders.csv"));
    for (const char* mode : {"silent", "cut", "hang", "late"}) {
        SCOPED_TRACE(mode);
        CBadFtpPeer peer;
        const int port = peer.Start(mode, file);
        // A failure and not a skip: the script needs nothing beyond Python's standard library.
        ASSERT_NE(port, 0);
        CMemoryListBox box;
        // Up to the line that detaches the box there are only EXPECT checks. An ASSERT in between
        // would leave the test with the log still pointing at a destroyed box.
        theLog.SetListBox(box.GetSafeHwnd());
        CRemoteFileDefinition remote;
        remote.bRemoveAfterDownload = true;
        remote.strServer = "127.0.0.1";
        remote.strUserName = "shop";
        remote.strPassword = "pw";
        // Must stay below the 6 seconds after which "late" sends its second half, or that download
        // would finish in time.
        remote.nTimeout = 4;
        // The script knows only EPSV and PASV and answers other ways of opening a data connection
        // with 502, which would fail the run for another reason than the one tested.
        remote.bPassive = true;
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
        run.m_bAutomationRun = true;
        run.m_dwWaitAfterFile = 0;
        const CString typeName = "Server [" + ReadImportTypes(kOrderTypeNative, 4, -1) + "]";
        const DWORD start = GetTickCount();
        EXPECT_FALSE(RunAutomaticImportCommand(run, typeName, Site()));
        // The limit leaves room for more than one wait of 4 seconds. The unsigned difference stays
        // right even if the tick counter wraps in between.
        EXPECT_LT(GetTickCount() - start, 15000u) << "within the time-out";
        CDatabaseConnection db;
        // Half of a file with six orders can still hold complete ones, so zero rows shows that a
        // partial file is rejected as a whole.
        EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 0);
        EXPECT_FALSE(PathFileExists(GetProgramFilePath("orders.csv"))) << "no half file left to import later";
        bool said = false;
        // The same line is expected in all four modes, even for "cut", where the server itself
        // reports success after half the bytes.
        for (const CString& line : box.Lines()) said = said || line.Find("could not be retrieved from 127.0.0.1") >= 0;
        EXPECT_TRUE(said) << "a clear log line";
        theLog.SetListBox(nullptr);
        if (CString(mode) == "late") {
            // The download that ends after its run gave up leaves nothing for a later run either.
            Sleep(5000);
            // The run gives up after about 4 seconds and the sleep adds 5, so this looks at about
            // second 9, well after the rest was sent at second 6.
            EXPECT_FALSE(PathFileExists(GetProgramFilePath("orders.csv"))) << "a late download is dropped";
        }
    }
}

// Each test above becomes one test per engine. Site() treats everything but Sqlite as a schema
// name, so an engine added here would take that branch.
INSTANTIATE_TEST_SUITE_P(Engines, AutomaticImportCommandTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb),
                         EngineName);

}  // namespace
