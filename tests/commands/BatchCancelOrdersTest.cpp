// Batch Cancel/Hold Orders on both engines: the settings kept with the password
// scrambled, a run over FTP changing the file's orders and deleting the fetched
// copy, and a wrong password, a missing file, a stalled or a cut transfer
// changing nothing, the last two ending within the time-out.
#include <chrono>

#include "../database/HelperSite.h"
#include "FtpPeer.h"
#include "commands/BatchCancelOrders.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "platform/File.h"

namespace {

// Runs RunBatchCancelOrders against a site with three orders, taking the list of sales numbers
// from an FTP peer that the test starts on a folder of its own. Each test fills a
// CCancelOrdersOptions by hand, and the result is read from two sides: the returned keys of the
// changed orders, and the nShippedStatus of all three through Statuses. The settings test needs no
// peer; it writes the options, looks at the raw registry value and reads them back.
class BatchCancelOrdersTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        // The sales number is made from a single digit, '0' + seq, so this works only for keys up
        // to 9.
        for (long seq : {1, 2, 3})
            Exec("INSERT INTO TOrder (nOrderSeq, sSalesNum, nShippedStatus) VALUES (?, ?, 0)",
                 {BoundLong(seq), BoundText("S-" + CString(char('0' + seq)))});
    }
    // Sorted by key, so the text always reads S-1, S-2, S-3; "8;0;8;" means the first and third
    // changed.
    CString Statuses() { return Rows("SELECT nShippedStatus FROM TOrder ORDER BY nOrderSeq"); }
};

TEST_P(BatchCancelOrdersTest, TheSettingsKeepThePasswordScrambled) {
    SKIP_HELPER_SITE();
    CCancelOrdersOptions o;
    o.m_strFile = "cancel list.txt";
    o.m_strServer = "127.0.0.1";
    o.m_strPassword = "Batch-Secret-9753";
    o.m_bPassive = true;
    o.m_nPort = 2121;
    o.m_nTimeout = 5;
    o.m_strUsername = "shop";
    o.m_strFolder = "/out";
    o.m_nAction = 1;
    o.m_bRemote = true;
    WriteCancelOrdersOptions(o);
    // Reads the stored value directly, not through ReadCancelOrdersOptions, which would give back
    // the clear password. Searching for part of the password also catches a value in which only
    // the end was altered.
    const CString stored =
        CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingCancelOptionPassword", "");
    EXPECT_FALSE(stored.IsEmpty());
    EXPECT_EQ(stored.Find("Batch-Secret"), -1);
    const CCancelOrdersOptions read = ReadCancelOrdersOptions();
    EXPECT_EQ(read.m_strPassword, o.m_strPassword);
    EXPECT_EQ(read.m_strFile, o.m_strFile);
    EXPECT_EQ(read.m_nPort, 2121);
    EXPECT_EQ(read.m_nAction, 1);
    EXPECT_TRUE(read.m_bRemote && read.m_bPassive);
}

TEST_P(BatchCancelOrdersTest, AFetchedFileChangesItsOrdersAndIsDeleted) {
    SKIP_HELPER_SITE();
    const CString root = Home() + "ftp root";
    CreateDirectory(root);
    // The two empty lines between the numbers must be skipped without ending the list, or S-3
    // would not change.
    WriteWholeFile(root + "/cancel.txt", "S-1\r\n\r\n\r\nS-3\r\n");
    CFtpPeerOptions peerOptions;
    peerOptions.password = "Batch-Secret-9753";
    CFtpPeer peer;
    const int port = peer.Start(root, peerOptions);
    // The peer reports the port it listens on, and the options below must use that one.
    ASSERT_GT(port, 0) << peer.Log();
    CCancelOrdersOptions o;
    o.m_bRemote = true;
    o.m_strServer = "127.0.0.1";
    o.m_strUsername = "shop";
    o.m_bPassive = true;
    o.m_nPort = port;
    o.m_nTimeout = 5;
    o.m_strFile = "cancel.txt";
    o.m_nAction = 0;
    const struct {
        const char* name;
        const char* password;
        const char* file;
        const char* changed;
        const char* statuses;
    } cases[] = {
        {"wrong password", "wrong", "cancel.txt", "", "0;0;0;"},
        {"missing file", "Batch-Secret-9753", "none.txt", "", "0;0;0;"},
        {"cancelled", "Batch-Secret-9753", "cancel.txt", "1,3", "8;0;8;"},
    };
    // The order matters: the two failing cases run while every status is still 0, and the last one
    // changes the orders for good. With action 0 the listed orders end at status 8.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        o.m_strPassword = c.password;
        o.m_strFile = c.file;
        EXPECT_EQ(RunBatchCancelOrders(o), c.changed);
        EXPECT_EQ(Statuses(), c.statuses);
        EXPECT_FALSE(PathFileExists(CancelOrdersLocalCopy(o))) << "the fetched copy is deleted";
    }
    // Checked once after the loop, so it covers the refused login, the missing file and the
    // successful run together.
    EXPECT_EQ(std::string::npos, LogText().find(peerOptions.password)) << "the password stays out of the log";
}

// The server never answers the download, or shuts both connections after the file's first 4 KB (which name
// an order): the run ends soon after the 2-second time-out, no order changes and no copy stays anywhere.
TEST_P(BatchCancelOrdersTest, AStalledOrCutTransferEndsInTimeAndChangesNothing) {
    SKIP_HELPER_SITE();
    const CString root = Home() + "ftp root";
    CreateDirectory(root);
    // 5 + 20000 + 7 = 20012 bytes, with S-1 at the very start and S-3 at the very end. A run that
    // used a partial download would change S-1, and the status check would show it.
    const std::string list = "S-1\r\n" + std::string(20000, 'z') + "\r\nS-3\r\n";
    // Both files have the same content; only the first word of the name tells the two cases apart.
    WriteWholeFile(root + "/STALL cancel.txt", list);
    WriteWholeFile(root + "/CUT cancel.txt", list);
    CFtpPeer peer;
    const int port = peer.Start(root);
    ASSERT_GT(port, 0) << peer.Log();
    CCancelOrdersOptions o;
    o.m_bRemote = true;
    o.m_strServer = "127.0.0.1";
    o.m_strUsername = "shop";
    o.m_strPassword = "pw";
    o.m_bPassive = true;
    o.m_nPort = port;
    o.m_nTimeout = 2;
    o.m_nAction = 1;
    theLog.SetLogToFile(1);
    for (const char* file : {"STALL cancel.txt", "CUT cancel.txt"}) {
        SCOPED_TRACE(file);
        o.m_strFile = file;
        // A steady clock is not moved by changes to the system time, so the measured span is real.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RunBatchCancelOrders(o), "");
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // The limit is four times the time-out, which leaves room for connecting and logging in on
        // a slow machine.
        EXPECT_LT(took.count(), 8000) << "the time-out is 2 seconds";
        EXPECT_EQ(Statuses(), "0;0;0;");
        EXPECT_FALSE(PathFileExists(CancelOrdersLocalCopy(o))) << "no copy kept";
        // A second place to look: the plain file name in the program folder, besides the path
        // given by CancelOrdersLocalCopy.
        EXPECT_FALSE(PathFileExists(GetProgramFilePath(file))) << "no part of the download left";
        EXPECT_NE(LogText().find("File " + std::string(file) + " could not be downloaded"), std::string::npos)
            << LogText();
    }
    peer.Stop();
}

INSTANTIATE_TEST_SUITE_P(Engines, BatchCancelOrdersTest, ALL_ENGINES,
                         EngineName);

}  // namespace
