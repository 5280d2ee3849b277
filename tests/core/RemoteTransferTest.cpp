// Tests of FTP and SFTP transfers and downloads against loopback servers.
#include "core/RemoteTransfer.h"

#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "FtpPeer.h"
#include "ProgramStateTest.h"
#include "SftpPeer.h"
#include "ToolRunner.h"
#include "WebPeer.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/Time.h"
#include "platform/Window.h"
#include "platform/net/NetTransfer.h"

namespace {

// Runs sends, downloads and removals against loopback servers and small local commands, then
// checks the return code, the files left on disk and the log. The fixture points theLog at m_box,
// so LogHas and LogText see what a transfer reported. FtpTest and SftpTest start their peer after
// this set-up and stop it before the base tear-down. An SFTP transfer goes through the same send
// and download calls as FTP; its remote path argument carries the tool's command, the script
// template and the real path.
class RemoteTransferTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        theLog.SetListBox(m_box.GetSafeHwnd());
        // Binary mode keeps line ends as they are, which the byte-for-byte comparisons of CRLF
        // files rely on.
        SetFtpTransferType(FTP_TRANSFER_TYPE_BINARY);
    }
    bool LogHas(const char* text) const {
        // Matches text anywhere in a line. Find gives 0 for a match at the start, so the test is
        // for zero or more.
        for (const CString& line : m_box.Lines())
            if (line.Find(text) >= 0) return true;
        return false;
    }
    CString LogText() const {
        CString all;
        for (const CString& line : m_box.Lines()) all += line + "\n";
        return all;
    }
    CMemoryListBox m_box;
    // The transfer lock is system-wide: tests running at the same time get their own.
    TempFolder m_runtime;
    // Must stay below m_runtime: members are built in order of declaration, and this one needs the
    // folder's path.
    ScopedEnv m_runtimeFolder{"XDG_RUNTIME_DIR", m_runtime.Path()};
};

// The peer serves m_root, so the server path /in/x.csv is the file m_root/in/x.csv on disk. Tests
// use this to place and inspect server files without a transfer.
class FtpTest : public RemoteTransferTest {
protected:
    void SetUp() override {
        RemoteTransferTest::SetUp();
        m_root = m_files.Path() + "root";
        CreateDirectory(m_root);
        CreateDirectory(m_root + "/in");
        CreateDirectory(m_root + "/out");
        m_port = m_peer.Start(m_root);
        // A fatal failure here skips the test body, but TearDown still runs and stops the peer.
        ASSERT_GT(m_port, 0) << m_peer.Log();
    }
    void TearDown() override {
        m_peer.Stop();
        RemoteTransferTest::TearDown();
    }
    TempFolder m_files;
    CString m_root;
    CFtpPeer m_peer;
    int m_port = 0;
};

TEST_F(FtpTest, UploadDownloadAndRemove) {
    CString local = Home() + "export.csv";
    WriteWholeFile(local, "a,b\r\n1,2\r\n");
    EXPECT_EQ(0, SendFileToRemote("127.0.0.1", "shop", "pw", local, "/in/export.csv", true, m_port));
    EXPECT_EQ("a,b\r\n1,2\r\n", ReadWholeFile(m_root + "/in/export.csv"));
    EXPECT_TRUE(LogHas("File successfully sent!"));
    // Backslashes in a remote path work as folder separators: this lands in /in/second.csv.
    EXPECT_EQ(0, SendFileToRemote("127.0.0.1", "shop", "pw", local, "\\in\\second.csv", false, m_port));
    EXPECT_TRUE(PathFileExists(m_root + "/in/second.csv"));
    // The blank and the # belong to the name and must reach the server unchanged, not be read as
    // parts of a URL.
    EXPECT_EQ(0, SendFileToRemote("127.0.0.1", "shop", "pw", local, "/in/my file #1.csv", true, m_port));
    EXPECT_TRUE(PathFileExists(m_root + "/in/my file #1.csv"));
    CString spaced, spacedFrom;
    // A pattern fetches a matching file. The third string receives the local path in the program
    // folder, and spacedFrom receives the path on the server.
    EXPECT_EQ(0, GetRemoteFile("127.0.0.1", "shop", "pw", spaced, "/in/my*", true, 20, 0, spacedFrom, m_port, false));
    EXPECT_EQ(GetProgramFilePath("my file #1.csv"), spaced);
    EXPECT_EQ(0, RemoveRemoteFiles("127.0.0.1", "shop", "pw", "/in", "my*", true, m_port));
    EXPECT_FALSE(PathFileExists(m_root + "/in/my file #1.csv"));

    WriteWholeFile(m_root + "/out/orders1.csv", "first order file");
    WriteWholeFile(m_root + "/out/notes.txt", "keep");
    CString fetched, got;
    EXPECT_EQ(0, GetRemoteFile("127.0.0.1", "shop", "pw", got, "/out/*.csv", true, 20, 0, fetched, m_port, true));
    EXPECT_EQ(GetProgramFilePath("orders1.csv"), got);
    EXPECT_EQ("/out/orders1.csv", fetched);
    EXPECT_EQ("first order file", ReadWholeFile(got));

    got.Empty();
    // A pattern without a match in an existing folder gives -7, while a folder that does not exist
    // gives -4 below.
    EXPECT_EQ(-7, GetRemoteFile("127.0.0.1", "shop", "pw", got, "/out/*.xml", true, 20, 0, fetched, m_port, false));
    EXPECT_TRUE(LogHas("Error in retrieving file ("));
    EXPECT_EQ(-4, GetRemoteFile("127.0.0.1", "shop", "pw", got, "/missing/*.csv", true, 20, 0, fetched, m_port, false));

    WriteWholeFile(m_root + "/out/orders2.csv", "second");
    // The download above left orders1.csv on the server, so the pattern matches two files and the
    // log counts 2 removed.
    EXPECT_EQ(0, RemoveRemoteFiles("127.0.0.1", "shop", "pw", "/out", "*.csv", true, m_port));
    EXPECT_FALSE(PathFileExists(m_root + "/out/orders1.csv"));
    EXPECT_FALSE(PathFileExists(m_root + "/out/orders2.csv"));
    EXPECT_TRUE(PathFileExists(m_root + "/out/notes.txt"));
    EXPECT_TRUE(LogHas("2 files removed with 0 files not removed")) << LogText();
}

TEST_F(FtpTest, LogOnAndPortFailures) {
    CString local = Home() + "x.csv";
    WriteWholeFile(local, "x");
    CString got, fetched;
    EXPECT_EQ(-3, SendFileToRemote("127.0.0.1", "shop", "wrong", local, "/in/x.csv", true, m_port));
    EXPECT_TRUE(LogHas("Error. File not sent!"));
    // 70000 is above the highest TCP port, 65535, and fails with the same -3 as a refused log-on.
    EXPECT_EQ(-3, SendFileToRemote("127.0.0.1", "shop", "pw", local, "/in/x.csv", true, 70000));
    EXPECT_EQ(-3, GetRemoteFile("127.0.0.1", "shop", "wrong", got, "/out/*", true, 20, 0, fetched, m_port, true));
    // A refused log-on gives -7 for a removal, where a send or a download gives -3.
    EXPECT_EQ(-7, RemoveRemoteFiles("127.0.0.1", "shop", "wrong", "/out", "*", true, m_port));
    // Here the log-on succeeds and the upload itself fails for want of the folder, hence -2
    // instead of -3.
    EXPECT_EQ(-2, SendFileToRemote("127.0.0.1", "shop", "pw", local, "/nofolder/x.csv", true, m_port));
}

TEST_F(FtpTest, ListedNamesAreCutToPlainFileNames) {
    // The server lists names with folders in them; only the plain names are used.
    WriteWholeFile(m_root + "/out/.names", "../escape.csv\n/in/abs.csv\nsub\\win.csv\n..\n");
    // Two files share the name with different contents, so the text fetched tells which folder it
    // came from.
    WriteWholeFile(m_root + "/out/escape.csv", "inside");
    WriteWholeFile(m_root + "/escape.csv", "outside");
    CString got, fetched;
    // The listed ../escape.csv is cut to escape.csv before it is matched with esc* and joined to
    // /out, so the inner file is fetched.
    EXPECT_EQ(0, GetRemoteFile("127.0.0.1", "shop", "pw", got, "/out/esc*", true, 20, 0, fetched, m_port, false));
    EXPECT_EQ(GetProgramFilePath("escape.csv"), got);
    EXPECT_EQ("/out/escape.csv", fetched);
    EXPECT_EQ("inside", ReadWholeFile(got));
    EXPECT_FALSE(PathFileExists(Home() + "../escape.csv"));

    WriteWholeFile(m_root + "/in/abs.csv", "kept");
    // After cutting, escape.csv, abs.csv and win.csv match the pattern, but only the first exists
    // in /out. That gives 1 removed and 2 not removed; the files of the same names in other
    // folders stay.
    EXPECT_EQ(0, RemoveRemoteFiles("127.0.0.1", "shop", "pw", "/out", "*.csv", true, m_port));
    EXPECT_FALSE(PathFileExists(m_root + "/out/escape.csv"));
    EXPECT_TRUE(PathFileExists(m_root + "/escape.csv"));
    EXPECT_TRUE(PathFileExists(m_root + "/in/abs.csv"));
    EXPECT_TRUE(LogHas("1 files removed with 2 files not removed")) << LogText();

    // A name with a line break never reaches the server as a second command.
    WriteWholeFile(m_root + "/in/other.csv", "kept");
    CNetFtpServer server;
    server.host = "127.0.0.1";
    server.port = m_port;
    server.userName = "shop";
    server.password = "pw";
    // Calls the network layer directly with CR LF inside the name. Sent as it stands, the text
    // after the break would be a DELE command of its own.
    CNetResult result = NetFtpDelete(server, "/in/x.csv\r\nDELE /in/other.csv");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(PathFileExists(m_root + "/in/other.csv"));
}

TEST_F(FtpTest, DownloadsNeverWriteThroughALinkAtTheOldTemporaryName) {
    WriteWholeFile(m_root + "/out/orders.csv", "from the server");
    CString victim = Home() + "victim.txt";
    WriteWholeFile(victim, "untouched");
    // If the download opened orders.csv.part for writing, the system would follow this link and
    // overwrite victim.txt.
    ASSERT_EQ(0, symlink(victim, GetProgramFilePath("orders.csv.part")));
    CString got, fetched;
    EXPECT_EQ(0, GetRemoteFile("127.0.0.1", "shop", "pw", got, "/out/orders.csv", true, 20, 0, fetched, m_port, false));
    EXPECT_EQ("from the server", ReadWholeFile(got));
    EXPECT_EQ("untouched", ReadWholeFile(victim));
}

TEST_F(FtpTest, AHeldDownloadLockDoesNotHoldUpASend) {
    // Another download holds the transfer lock; sending does not queue behind it.
    HANDLE held = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // Both events are manual-reset and start unset: taken tells the test that the mutex is owned,
    // held tells the holder to let go.
    HANDLE taken = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // The mutex has to be owned by another thread. Its owner can take it again without waiting, so
    // holding it here would not show whether a send queues.
    std::thread holder([&] {
        HANDLE lock = CreateMutex(nullptr, FALSE, "TVLOXWEBMUTEX0");
        WaitForSingleObject(lock, INFINITE);
        SetEvent(taken);
        // The 30 second limit is longer than the 10 seconds allowed to the send, so a send that
        // did queue would show up in the time check.
        WaitForSingleObject(held, 30000);
        ReleaseMutex(lock);
        CloseHandle(lock);
    });
    // Without this wait the send could run before the holder owns the mutex, and the test would
    // prove nothing.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(taken, 10000));
    CString local = Home() + "send.csv";
    WriteWholeFile(local, "sent while locked");
    DWORD start = GetTickCount();
    EXPECT_EQ(0, SendFileToRemote("127.0.0.1", "shop", "pw", local, "/in/send.csv", true, m_port));
    // The unsigned subtraction stays right even when the tick counter wraps between the two
    // readings.
    EXPECT_LT(GetTickCount() - start, 10000u);
    EXPECT_EQ("sent while locked", ReadWholeFile(m_root + "/in/send.csv"));
    // Has to come before join, which would otherwise sit out the holder's 30 second wait.
    SetEvent(held);
    holder.join();
    CloseHandle(held);
    CloseHandle(taken);
}

TEST_F(FtpTest, WorkerTimeOutReleasesTheLockAndIgnoresTheLateWorker) {
    WriteWholeFile(m_root + "/out/slow.csv", "slow");
    CString got = "caller's", fetched;
    DWORD start = GetTickCount();
    // With a limit of 1 second the call gives up with -1 while its worker is still busy. The
    // bounds below, 900 and 4000 ms, leave room for timer steps and a slow machine.
    EXPECT_EQ(-1, GetRemoteFile("127.0.0.1", "shop", "pw", got, "/out/slow.csv", true, 1, 3, fetched, m_port, true));
    DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, 900u);
    EXPECT_LT(waited, 4000u);
    // A time-out clears the caller's path, so an old name cannot be taken for a fetched file.
    EXPECT_EQ("", got);

    // The next download is not kept out by the lock, and the late worker's
    // event does not end it early.
    WriteWholeFile(m_root + "/out/fast.csv", "fast");
    start = GetTickCount();
    // Starts while the slow worker may still be running. Both results must name fast.csv, which
    // shows that nothing of the late worker reached this call.
    EXPECT_EQ(0, GetRemoteFile("127.0.0.1", "shop", "pw", got, "/out/fast.csv", true, 20, 0, fetched, m_port, true));
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_EQ(GetProgramFilePath("fast.csv"), got);
    EXPECT_EQ("/out/fast.csv", fetched);
    Sleep(3500);  // lets the late worker finish inside this test's folder
}

// The peer's remote folder is also reachable as a local path, so tests read and write server files
// directly. Port, folder and user are known only once the peer has started.
class SftpTest : public RemoteTransferTest {
protected:
    void SetUp() override {
        RemoteTransferTest::SetUp();
        m_peer.Start();
        // A fatal assertion inside Start only leaves Start itself, so SetUp has to look for it
        // before asking the peer for its values.
        if (HasFatalFailure()) return;
        m_port = m_peer.Port();
        m_remote = m_peer.Remote();
        m_user = m_peer.User();
    }
    void TearDown() override {
        m_peer.Stop();
        RemoteTransferTest::TearDown();
    }
    CString WriteTemplate(const char* name, bool upload) { return m_peer.WriteTemplate(name, upload); }
    CSftpPeer m_peer;
    TempFolder m_files;
    int m_port = 0;
    CString m_remote;
    CString m_user;
};

TEST_F(SftpTest, UploadAndDownloadThroughTheTool) {
    CString local = Home() + "export.csv";
    WriteWholeFile(local, "sftp data");
    CString up = WriteTemplate("up.txt", true);
    CString remote = m_remote + "/export.csv";
    // The empty first field leaves the choice of tool to the program, up is the script template
    // and remote is the path on the server.
    EXPECT_EQ(0, SendFileToRemote("127.0.0.1", m_user, "", local, CSftpPeer::SftpPath("", up, remote), true, m_port))
        << LogText();
    EXPECT_EQ("sftp data", ReadWholeFile(remote));
    // The filled-in script holds the log-on values, so it must be gone after the run, whether the
    // transfer succeeded or, as further down, failed.
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("_dwScpt.txt")));

    CString down = WriteTemplate("down.txt", false);
    CString got = "ignored", fetched;
    EXPECT_EQ(0, GetRemoteFile("127.0.0.1", m_user, "", got, CSftpPeer::SftpPath("", down, remote), true, 20, 0,
                               fetched, m_port, true))
        << LogText() << ReadWholeFile(GetProgramFilePath("SFTPLog.txt"));
    // The value passed in got is replaced by the program folder plus the plain name of the remote
    // file.
    EXPECT_EQ(GetProgramFilePath("export.csv"), got);
    EXPECT_EQ("sftp data", ReadWholeFile(got));
    EXPECT_EQ(remote, fetched) << "the path the removal takes";

    EXPECT_EQ(-1, GetRemoteFile("127.0.0.1", m_user, "", got, CSftpPeer::SftpPath("", down, m_remote + "/none.csv"),
                                true, 20, 0, fetched, m_port, true));
    EXPECT_TRUE(LogHas("none.csv")) << LogText();
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("_dwScpt.txt")));
}

// Names that would end a command of the tool's script or start a shell command.
const char kHostilePassword[] = "pw\" ; !touch MARK1 ; echo \"";
// Ends in a backslash, which would escape the closing double quote if it went into the script as
// it is.
const char kHostileName[] = "u'; !touch MARK2 ; '\\";

TEST_F(SftpTest, EveryValueOfTheScriptStaysTextForTheTool) {
    // lftp itself reads the script: each value in double quotes, in single quotes and bare.
    CString templ = m_files.File("echo.txt");
    // The template only echoes its values, so no server is needed, and its last line prints the
    // success message itself.
    WriteWholeFile(templ,
                   "echo \"[LOGINNAME]|[LOGINPW]|[SERVER]|[LOCALFILE]|[REMOTEFILE]\"\n"
                   "echo '[LOGINPW]|[LOCALFILE]'\n"
                   "echo [LOGINNAME] [LOCALFILE]\n"
                   "echo \"Script: Exit code: 0\"\n");
    CString local = Home() + "my \"file\"; !touch MARK3 ; 'x'.csv";
    WriteWholeFile(local, "x");
    const CString remote = "/r/a b\" ; !touch MARK4.csv";
    ASSERT_EQ(0, SendFileToRemote("127.0.0.1", kHostileName, kHostilePassword, local,
                                  CSftpPeer::SftpPath("", templ, remote), true, 22))
        << LogText();
    // The values must come back character for character: a lost quote or backslash would mean that
    // the tool had read it as syntax.
    EXPECT_TRUE(LogHas(CString(kHostileName) + "|" + kHostilePassword + "|127.0.0.1|" + local + "|" + remote))
        << LogText();
    EXPECT_TRUE(LogHas(CString(kHostilePassword) + "|" + local)) << LogText();
    EXPECT_TRUE(LogHas(CString(kHostileName) + " " + local)) << LogText();
    // Each mark is the file that a touch command hidden in one value would create. The last is
    // MARK4.csv because that command takes the rest of the remote name.
    for (const char* mark : {"MARK1", "MARK2", "MARK3", "MARK4.csv"})
        EXPECT_FALSE(PathFileExists(GetProgramFilePath(mark))) << mark;

    // A server is a host name; a line break in any value is refused.
    EXPECT_EQ(
        -1, SendFileToRemote("h;!touch MARK5", "u", "p", local, CSftpPeer::SftpPath("", templ, "/r/a.csv"), true, 22));
    // The send is refused because of the semicolon in the server name, and the log gives the
    // reason.
    EXPECT_TRUE(LogHas("Invalid server name"));
    EXPECT_EQ(
        -1, SendFileToRemote("h", "u", "p\n!touch MARK6", local, CSftpPeer::SftpPath("", templ, "/r/a.csv"), true, 22));
    EXPECT_TRUE(LogHas("holds a line break"));
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("MARK6")));
}

TEST_F(SftpTest, BlanksAndQuotesInBothPathsAgainstTheServer) {
    // A program folder with a blank in its name.
    CString programFolder = Home() + "program \"folder\"; !x/";
    ASSERT_TRUE(MakeFolders(programFolder));
    // The variable moves the program folder. The cached folder and the open registry store belong
    // to the old one, so both are dropped next.
    ScopedEnv home("TVLO_HOME", programFolder);
    CloseRegistryStore();
    ResetProgramFolderCache();

    CString local = programFolder + "up \"load\"; !x.csv";
    WriteWholeFile(local, "hostile names");
    // Lists what lies beside the program folder. A path cut at its blank or quote would leave a
    // stray entry there, such as one named program.
    auto filesBeside = [&] {
        CStringArray names;
        ListFolder(Home() + "*", names, false, false, true);
        std::string all;
        for (int i = 0; i < names.GetSize(); ++i) all += names[i].str() + "\n";
        return all;
    };
    // Taken after the folder is made and before the first transfer, so any later difference comes
    // from the transfers.
    const std::string besideBefore = filesBeside();
    CString remote = m_remote + "/remote \"file\"; !touch MARK.csv";
    CString up = WriteTemplate("up.txt", true);
    EXPECT_EQ(0, SendFileToRemote("127.0.0.1", m_user, kHostilePassword, local, CSftpPeer::SftpPath("", up, remote),
                                  true, m_port))
        << LogText() << ReadWholeFile(GetProgramFilePath("SFTPLog.txt"));
    EXPECT_EQ("hostile names", ReadWholeFile(remote));

    // Clears the local target first, so the file found below can only come from this download.
    DeleteFile(GetProgramFilePath("remote \"file\"; !touch MARK.csv"));
    CString down = WriteTemplate("down.txt", false);
    CString got, fetched;
    EXPECT_EQ(0, GetRemoteFile("127.0.0.1", m_user, kHostilePassword, got, CSftpPeer::SftpPath("", down, remote), true,
                               20, 0, fetched, m_port, true))
        << LogText() << ReadWholeFile(GetProgramFilePath("SFTPLog.txt"));
    EXPECT_EQ(programFolder + "remote \"file\"; !touch MARK.csv", got);
    EXPECT_EQ("hostile names", ReadWholeFile(got));
    // Nothing was written beside the program folder, nor in the tool's working folder.
    EXPECT_EQ(besideBefore, filesBeside());
    EXPECT_FALSE(PathFileExists(programFolder + "MARK.csv"));

    // A tool that reports success but leaves no file is a failure.
    got = "caller's";
    // /bin/true exits with 0 and writes nothing. The added 2 makes a name that is not in the
    // program folder, so the earlier download cannot pass for the result.
    EXPECT_EQ(-1, GetRemoteFile("127.0.0.1", m_user, "", got, CSftpPeer::SftpPath("/bin/true", "", remote + "2"), true,
                                20, 0, fetched, m_port, true));
    // This failure leaves the caller's path alone, unlike the worker time-out, which empties it.
    EXPECT_EQ("caller's", got);
    CloseRegistryStore();
    ResetProgramFolderCache();
}

TEST_F(SftpTest, ScriptIsOwnerOnlyAndTheToolsExitCodeCounts) {
    // A command of our own shows what the tool was given.
    CString script = m_files.File("tool.sh");
    // The command takes the script, the output file, the remote path and an exit code. It records
    // the script's mode and text, prints the success line and ends with the given code, so log and
    // exit code can be made to disagree.
    WriteWholeFile(script,
                   "#!/bin/sh\n"
                   "stat -c %a \"$1\" > \"$2\"\n"
                   "cat \"$1\" >> \"$2\"\n"
                   "echo \"Sending $3\"\n"
                   "echo 'Script: Exit code: 0'\n"
                   "exit $4\n");
    CString templ = m_files.File("t.txt");
    WriteWholeFile(templ, "[LOGINNAME]:[LOGINPW]@[SERVER]:[SERVERPORT] [LOCALFILE] [REMOTEFILE]");
    CString seen = m_files.File("seen.txt");
    CString local = Home() + "a b.csv";
    WriteWholeFile(local, "x");
    // [SCRIPT] and [REMOTEFILE] are replaced before the run; the final 0 is the exit code that the
    // tool will return.
    CString command = "/bin/sh \"" + script + "\" [SCRIPT] \"" + seen + "\" [REMOTEFILE] 0";
    EXPECT_EQ(0, SendFileToRemote("host.example", "bob", "pa ss", local,
                                  CSftpPeer::SftpPath(command, templ, "/r/a.csv"), true, 22));
    // Mode 600 lets only the owner read and write the script. The template has its placeholders
    // bare, yet the values arrive in double quotes, so the blank in pa ss does not split it.
    EXPECT_EQ("600\n\"bob\":\"pa ss\"@\"host.example\":\"22\" \"" + local.str() + "\" \"/r/a.csv\"",
              ReadWholeFile(seen));
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("_dwScpt.txt")));

    // Exit code 1 fails even though the log carries the success line.
    command = "/bin/sh \"" + script + "\" [SCRIPT] \"" + seen + "\" [REMOTEFILE] 1";
    EXPECT_EQ(-1, SendFileToRemote("host.example", "bob", "pa ss", local,
                                   CSftpPeer::SftpPath(command, templ, "/r/a.csv"), true, 22));
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("_dwScpt.txt")));

    // A tool that cannot start is reported without the password.
    theLog.SetQuiet(true);
    EXPECT_EQ(
        -1, SendFileToRemote("h", "bob", "topsecret", local,
                             CSftpPeer::SftpPath("/nonexistent/tool [LOGINPW] [SCRIPT]", templ, "/r/a.csv"), true, 22));
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("_dwScpt.txt")));
    // The log shows the command with its placeholder still in place, so the password is not
    // written out.
    EXPECT_TRUE(LogHas("Unable to run /nonexistent/tool [LOGINPW]")) << LogText();
    EXPECT_FALSE(LogHas("topsecret"));

    // A last field without its closing brace leaves the remote path empty.
    CSftpFields fields = ReadSftpFields("{SFTP}{cmd}{tpl}{/r/a.csv");
    EXPECT_EQ("cmd", fields.commandLine);
    EXPECT_EQ("tpl", fields.templatePath);
    EXPECT_EQ("", fields.remotePath);
    // Without the leading SFTP mark a path is an ordinary FTP path.
    EXPECT_FALSE(IsSftpPath("/plain/ftp/path.csv"));
}

TEST_F(SftpTest, RemovalTakesEachNameAsItself) {
    const CString down = WriteTemplate("down.txt", false);
    // Each name beside a file that it would match as a pattern.
    const struct {
        const char* name;
        const char* match;
    } cases[] = {
        {"a*.csv", "ab.csv"},        {"c?.csv", "cd.csv"},           {"[ef].csv", "e.csv"},
        {"my orders.csv", "my.csv"}, {"q\"uo'te \\ x.csv", "q.csv"},
    };
    // Read as a pattern, a*.csv would also take ab.csv, and [ef].csv would take e.csv. The named
    // file must go and its neighbour must stay.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = m_remote + "/" + c.name;
        WriteWholeFile(path, "x");
        WriteWholeFile(m_remote + "/" + c.match, "x");
        EXPECT_EQ(0,
                  RemoveSftpFile("127.0.0.1", m_user, "top secret", CSftpPeer::SftpPath("", down, path), path, m_port))
            << LogText() << ReadWholeFile(GetProgramFilePath("SFTPLog.txt"));
        EXPECT_FALSE(PathFileExists(path));
        EXPECT_TRUE(PathFileExists(m_remote + "/" + c.match));
    }
    EXPECT_TRUE(LogHas("1 files removed with 0 files not removed"));
    EXPECT_FALSE(LogHas("top secret"));
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("_dwScpt.txt")));

    // A file the server does not have is not removed.
    const CString gone = m_remote + "/gone.csv";
    // Nothing is removed, so the result is -1 and the log counts the file as not removed.
    EXPECT_EQ(-1, RemoveSftpFile("127.0.0.1", m_user, "", CSftpPeer::SftpPath("", down, gone), gone, m_port));
    EXPECT_TRUE(LogHas("0 files removed with 1 files not removed"));
    // A tool of the user's own is not asked to remove anything.
    const CString kept = m_remote + "/kept.csv";
    WriteWholeFile(kept, "x");
    // A command given in the first field yields -2, and the file stays on the server.
    EXPECT_EQ(-2, RemoveSftpFile("127.0.0.1", m_user, "", CSftpPeer::SftpPath("/bin/true", down, kept), kept, m_port));
    EXPECT_TRUE(PathFileExists(kept));
    EXPECT_TRUE(LogHas("has no removal script"));
}

TEST_F(RemoteTransferTest, WholeUrlDownloads) {
    CWebPeer peer(false);
    const std::string big(100000, 'z');
    peer.Server().Get("/big",
                      [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
    peer.Server().Get("/gone", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    peer.Server().Get("/broken", [&](const httplib::Request&, httplib::Response& res) {
        // Announces 100000 bytes, sends 50000 on the call at offset 0 and returns false at offset
        // 50000, so the client sees a body shorter than promised.
        res.set_content_provider(big.size(), "text/plain", [&](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset >= big.size() / 2) return false;  // the connection drops half-way
            sink.write(big.data(), big.size() / 2);
            return true;
        });
    });
    CString base = "http://" + peer.Start();

    CString target = Home() + "file.bin";
    // The old file is twice as long as the new body, so a target overwritten without being cut
    // would show leftover bytes.
    WriteWholeFile(target, std::string(200000, 'o'));
    EXPECT_EQ(0, DownloadUrlToFile(target, base + "/big", true, nullptr, 0));
    EXPECT_EQ(big, ReadWholeFile(target));
    EXPECT_EQ(-2, DownloadUrlToFile(target, base + "/gone", true, nullptr, 0));
    // The 404 page has a body of its own, which must not replace the file fetched before.
    EXPECT_EQ(big, ReadWholeFile(target));
    EXPECT_TRUE(LogHas("Can't find file : " + base + "/gone"));
    CString text;
    // With false the first argument is not a file name but receives the body itself.
    EXPECT_EQ(0, DownloadUrlToFile(text, base + "/big", false, nullptr, 0));
    EXPECT_EQ(big, text.str());

    DWORD response = 0;
    // The return value tells success, and response carries the HTTP status, which is also set for
    // the 404 below.
    EXPECT_TRUE(FetchUrlText(base + "/big", text, response, ""));
    EXPECT_EQ(200u, response);
    EXPECT_EQ(big, text.str());
    EXPECT_FALSE(FetchUrlText(base + "/gone", text, response, ""));
    EXPECT_EQ(404u, response);
    CString saved = Home() + "saved.txt";
    EXPECT_TRUE(FetchUrlText(base + "/big", text, response, saved));
    // With a file to save to, text receives that file's path instead of the body.
    EXPECT_EQ(saved, text);
    EXPECT_EQ(big, ReadWholeFile(saved));

    // A link planted at the old temporary name is not written through.
    CString victim = Home() + "victim.txt";
    WriteWholeFile(victim, "untouched");
    // A download written to the target's name plus .part would go through this link into
    // victim.txt.
    ASSERT_EQ(0, symlink(victim, target + ".part"));
    EXPECT_EQ(0, DownloadUrlToFile(target, base + "/big", true, nullptr, 0));
    EXPECT_EQ("untouched", ReadWholeFile(victim));

    // A transfer broken half-way fails and leaves the target as it was.
    WriteWholeFile(target, "previous");
    EXPECT_EQ(-2, DownloadUrlToFile(target, base + "/broken", true, nullptr, 0));
    EXPECT_EQ("previous", ReadWholeFile(target));
    // The same holds when saving through FetchUrlText: the half body is dropped and the earlier
    // file stays complete.
    EXPECT_FALSE(FetchUrlText(base + "/broken", text, response, saved));
    EXPECT_EQ(big, ReadWholeFile(saved));

    // Nothing listens on port 1 of the loopback.
    EXPECT_EQ(-2, DownloadUrlToFile(target, "http://127.0.0.1:1/x", true, nullptr, 0));
    EXPECT_FALSE(FetchUrlText("http://127.0.0.1:1/x", text, response, ""));
    // When no connection is made, text holds the error message in place of a body.
    EXPECT_EQ("Error returned is 12029", text);
}

TEST_F(RemoteTransferTest, SilentToolCountsByItsExitCode) {
    CString local = Home() + "a.csv";
    WriteWholeFile(local, "x");
    // These commands print nothing and have no template, so there is no success line to find. The
    // exit code decides alone: 0 from /bin/true gives 0, and a nonzero code from /bin/false gives
    // -1.
    EXPECT_EQ(0, SendFileToRemote("h", "u", "", local, CSftpPeer::SftpPath("/bin/true", "", "/r/a.csv"), true, 22));
    EXPECT_EQ(-1, SendFileToRemote("h", "u", "", local, CSftpPeer::SftpPath("/bin/false", "", "/r/a.csv"), true, 22));
}

}  // namespace
