// Cancelling and holding orders from a file on both engines: the sales numbers
// read as they stand (the last line without a line end too), the status
// written and logged as written, and the file fetched over FTP into its
// local copy.
#include "orders/CancelOrdersFile.h"

#include "FtpPeer.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "database/BoundQuery.h"
#include "platform/File.h"
#include "tests/database/HelperSite.h"

namespace {

class CancelOrdersFileTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        theLog.SetLogToFile(1);
        const struct {
            long seq;
            const char* sales;
            long status;
        } orders[] = {
            {1, "S-1", 0}, {2, "S-2", 4}, {3, "O'Brien's '; DROP TABLE TOrder; --", 1}, {4, "S-4", 8}, {5, "S-5", 0}};
        for (const auto& o : orders)
            Exec("INSERT INTO TOrder (nOrderSeq, sSalesNum, nShippedStatus) VALUES (?, ?, ?)",
                 {BoundLong(o.seq), BoundText(o.sales), BoundLong(o.status)});
    }
    CString Statuses() { return Rows("SELECT nShippedStatus FROM TOrder ORDER BY nOrderSeq"); }
};

TEST_P(CancelOrdersFileTest, SalesNumbersOfTheFileAreCancelledOrHeld) {
    SKIP_HELPER_SITE();
    const CString path = Home() + "cancel file.txt";
    WriteWholeFile(path, "S-1\r\n\r\nS-404\r\nO'Brien's '; DROP TABLE TOrder; --\r\nS-2");
    CCancelOrdersOptions options;
    options.m_strFile = path;
    EXPECT_EQ(path, RetrieveCancelOrdersFile(options, false, true));
    const CString orders = FindOrderBySalesNumber(path);
    EXPECT_EQ("1,3,2", orders);
    EXPECT_NE(std::string::npos, LogText().find("Order S-404 not found"));
    // Cancel: unshipped 8, on hold 8, shipped put on hold (4) and logged so.
    SetOrderCancelledOrOnHold(0, orders);
    EXPECT_EQ("8;8;4;8;0;", Statuses());
    EXPECT_NE(std::string::npos, LogText().find("Order 3 has been put on hold"));
    EXPECT_NE(std::string::npos, LogText().find("Order 1 has been cancelled"));
    // Hold: always 4, a cancelled order too; empty items and unknown orders.
    SetOrderCancelledOrOnHold(1, "4,,5,99");
    EXPECT_EQ("8;8;4;4;4;", Statuses());
    EXPECT_NE(std::string::npos, LogText().find("There has been a problem, order 99 has not been put on hold"));
    // A missing file: no path, no orders.
    options.m_strFile = Home() + "missing.txt";
    EXPECT_EQ("", RetrieveCancelOrdersFile(options, false, true));
    EXPECT_EQ("", FindOrderBySalesNumber(""));
}

// A sales number is matched as it stands, bound: quotes, SQL and LIKE
// wildcards in the file find no order, and every row stays as it was.
TEST_P(CancelOrdersFileTest, HostileSalesNumbersMatchNothingAndLeaveEveryRow) {
    SKIP_HELPER_SITE();
    const char* numbers[] = {"O'Neil'; DROP TABLE TOrder; --", "' OR '1'='1", "S-%", "S-_", "[S]-1", "S-1\\"};
    const CString before = Statuses();
    for (const char* number : numbers) {
        const CString path = Home() + "hostile.txt";
        WriteWholeFile(path, std::string(number) + "\r\n");
        EXPECT_EQ("", FindOrderBySalesNumber(path)) << number;
        EXPECT_NE(std::string::npos, LogText().find(CString("Order ") + number + " not found")) << number;
        SetOrderCancelledOrOnHold(0, FindOrderBySalesNumber(path));
        EXPECT_EQ(before, Statuses()) << number;
    }
    EXPECT_EQ("5", Value("SELECT COUNT(*) FROM TOrder"));
}

TEST_P(CancelOrdersFileTest, RemoteFileIsFetchedIntoItsLocalCopy) {
    SKIP_HELPER_SITE();
    const CString root = Home() + "ftp root";
    CreateDirectory(root);
    CreateDirectory(root + "/out dir");
    WriteWholeFile(root + "/out dir/cancel.txt", "S-5\n");
    // A password long enough never to turn up by chance in the log (temporary names).
    CFtpPeerOptions peerOptions;
    peerOptions.password = "Cancel-Secret-8642";
    CFtpPeer peer;
    const int port = peer.Start(root, peerOptions);
    ASSERT_GT(port, 0) << peer.Log();
    CCancelOrdersOptions options;
    options.m_bRemote = true;
    options.m_strServer = "127.0.0.1";
    options.m_strUsername = "shop";
    options.m_strPassword = peerOptions.password;
    options.m_bPassive = true;
    options.m_nPort = port;
    options.m_strFolder = "/out dir";
    options.m_strFile = "cancel.txt";
    EXPECT_EQ("/out dir/cancel.txt", CancelOrdersRemoteName(options));
    const CString local = RetrieveCancelOrdersFile(options, false, true);
    EXPECT_EQ(GetProgramFilePath("_CANCELIMPORT_/cancel.txt"), local);
    EXPECT_EQ("S-5\n", ReadWholeFile(local));
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("cancel.txt")));
    EXPECT_EQ("5", FindOrderBySalesNumber(local));
    EXPECT_NE(std::string::npos, LogText().find("File cancel.txt has successfully been downloaded"));
    EXPECT_EQ(std::string::npos, LogText().find(peerOptions.password)) << "the password stays out of the log";
    // A failed fetch: the old copy is gone and the path names no file.
    options.m_strPassword = "wrong";
    const CString failed = RetrieveCancelOrdersFile(options, false, true);
    EXPECT_EQ(local, failed);
    EXPECT_FALSE(PathFileExists(failed));
    EXPECT_EQ("", FindOrderBySalesNumber(failed));
}

INSTANTIATE_TEST_SUITE_P(Engines, CancelOrdersFileTest, ALL_ENGINES, EngineName);

}  // namespace
