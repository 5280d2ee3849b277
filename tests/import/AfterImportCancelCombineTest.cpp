// The steps before the batches of an automatic run, on both engines: orders
// of the cancel file marked and dropped from the run's list, and orders to one
// delivery address combined with the merged-away ones dropped, so that the
// batch steps see only what is left.
#include <memory>
#include <vector>

#include "FtpPeer.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/OrderStatements.h"
#include "import/AfterImportProcessing.h"
#include "import/ImportOrders.h"
#include "orders/OrderCombining.h"
#include "platform/File.h"
#include "tests/database/HelperSite.h"

namespace {

class AfterImportCancelCombineTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        theLog.SetLogToFile(1);
        m_reg.WriteBool(REG_PRODUCT_TVLO, "", "AutoRunCRulesOnImport", true);
        // Paid marks the orders of the selected batch, on the site.
        ImportProcessingCommands c;
        c.selectOrders = [this](const CString& orders) {
            m_batches.push_back(orders);
            m_selected = orders;
        };
        c.markPaid = [this] {
            Exec(WithIdList("UPDATE TOrder SET nPaymentStatus = 10 WHERE nOrderSeq IN (%s)", m_selected));
        };
        c.end = [this](const CString& all) { m_ended = all; };
        c.applyCourierRules = [this](const CString& orders) { m_courierRules.push_back(orders); };
        SetImportProcessingCommands(c);
    }
    void TearDown() override {
        SetImportProcessingCommands(ImportProcessingCommands());
        HelperSiteTest::TearDown();
    }
    // An unpaid, unshipped order of one line delivered to a customer of its own.
    void AddOrder(long seq, const char* name, const char* postcode) {
        CString sales;
        sales.Format("S-%ld", seq);
        Exec(
            "INSERT INTO TOrder (nOrderSeq, sSalesNum, nDeliverySeq, nInvoiceSeq, nShippedStatus, nPaymentStatus, "
            "nState, nCourier, nColourSeq, dSubTotal, dGrandTotal, nTotalLines, nTotalItems, dWeight) VALUES (?, ?, "
            "?, ?, 0, 6, 0, 0, -1, 10, 12, 1, 1, 0.5)",
            {BoundLong(seq), BoundText(sales), BoundLong(seq), BoundLong(seq)});
        Exec(
            "INSERT INTO TCustomer (nCustSeq, nType, sName, sCompany, sAddress1, sAddress2, sPostCode, sCountry) "
            "VALUES (?, 1, ?, '', '1 High St', '', ?, 'United Kingdom')",
            {BoundLong(seq), BoundText(name), BoundText(postcode)});
        Exec("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty) VALUES (?, ?, 'A', 1)",
             {BoundLong(seq), BoundLong(seq * 10)});
    }
    // A windowless automatic run (settings read from the registry as stored) that imported these orders.
    std::unique_ptr<CImportOrders> Run(const char* orders) {
        auto run = std::make_unique<CImportOrders>(false, nullptr, "Shop", true, false, "", false);
        run->m_bAutomationRun = true;
        run->m_bProcessAfterImport = true;
        run->m_strRunOrders = orders;
        run->m_nLastImportCount = 4;
        run->m_bProcessSelect = true;
        run->m_bProcessPaid = true;
        return run;
    }
    CRegistryKey m_reg;
    std::vector<CString> m_batches, m_courierRules;
    CString m_selected, m_ended;
};

TEST_P(AfterImportCancelCombineTest, OrdersOfTheCancelFileAreMarkedAndLeaveTheBatches) {
    SKIP_HELPER_SITE();
    for (long seq = 1; seq <= 5; ++seq) AddOrder(seq, seq == 5 ? "Other" : "Buyer", "AB1 2CD");
    const CString folder = Home() + "cancel files";
    ASSERT_TRUE(MakeFolders(folder));
    const CString path = folder + "/orders to cancel.txt";
    // Quotes and a backslash match as they stand, a hostile line matches nothing; the last line has no line end.
    Exec("UPDATE TOrder SET sSalesNum = ? WHERE nOrderSeq = 4", {BoundText("O'Brien\\4")});
    WriteWholeFile(path, "S-2\r\n\r\nS-1' OR '1'='1\r\nO'Brien\\4");
    const struct {
        long action;
        const char* marked;
    } cases[] = {{0, "8"}, {1, "4"}};
    for (const auto& c : cases) {
        Exec("UPDATE TOrder SET nShippedStatus = 0, nPaymentStatus = 6");
        m_batches.clear();
        m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingCancelOption", true);
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingCancelOptionType", static_cast<int>(c.action));
        m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingCancelOptionFile", path);
        auto run = Run("1,2,3,4");
        ASSERT_TRUE(run->m_bCancelOption);
        RunProcessingAfterImport(*run, false);
        const CString m = c.marked;
        EXPECT_EQ("1|0|10;2|" + m + "|6;3|0|10;4|" + m + "|6;5|0|6;",
                  Rows("SELECT nOrderSeq, nShippedStatus, nPaymentStatus FROM TOrder ORDER BY nOrderSeq"))
            << "action " << c.action;
        EXPECT_EQ("1,3", run->m_strRunOrders);
        EXPECT_EQ(m_batches, (std::vector<CString>{"1,3"}));
        EXPECT_EQ("1,3", m_ended);
    }
    EXPECT_NE(std::string::npos, LogText().find("Order S-1' OR '1'='1 not found"));
    EXPECT_EQ("5", Value("SELECT COUNT(*) FROM TOrder"));
}

// A remote cancel file is fetched with the saved server settings into its
// local copy, and its order is held.
TEST_P(AfterImportCancelCombineTest, ARemoteCancelFileIsFetchedWithTheStoredSettings) {
    SKIP_HELPER_SITE();
    for (long seq = 1; seq <= 3; ++seq) AddOrder(seq, "Buyer", "AB1 2CD");
    const CString root = Home() + "ftp root";
    ASSERT_TRUE(MakeFolders(root + "/out dir"));
    WriteWholeFile(root + "/out dir/cancel.txt", "S-3\n");
    // A password long enough never to turn up by chance in the log (temporary names).
    CFtpPeerOptions peerOptions;
    peerOptions.password = "Cancel-Secret-8642";
    CFtpPeer peer;
    const int port = peer.Start(root, peerOptions);
    ASSERT_GT(port, 0) << peer.Log();
    {
        auto stored = Run("");
        stored->m_bCancelOption = true;
        stored->m_nCancelOptionType = 1;
        stored->m_bCancelOptionRemote = true;
        stored->m_strCancelOptionServer = "127.0.0.1";
        stored->m_nCancelOptionPort = port;
        stored->m_bCancelOptionPassive = true;
        stored->m_strCancelOptionUsername = "shop";
        stored->m_strCancelOptionPassword = peerOptions.password;
        stored->m_strCancelOptionFolder = "/out dir";
        stored->m_strCancelOptionFile = "cancel.txt";
        stored->SaveSettings();
    }
    auto run = Run("1,2,3");
    RunProcessingAfterImport(*run, false);
    EXPECT_EQ("0|10;0|10;4|6;", Rows("SELECT nShippedStatus, nPaymentStatus FROM TOrder ORDER BY nOrderSeq"));
    EXPECT_EQ("1,2", run->m_strRunOrders);
    EXPECT_EQ("S-3\n", ReadWholeFile(GetProgramFilePath("_CANCELIMPORT_/cancel.txt")));
    EXPECT_EQ(std::string::npos, LogText().find(peerOptions.password)) << "the password stays out of the log";
}

// Two orders to one address become one; the batches and the second courier
// rules see only the one left, whichever order became the main one.
TEST_P(AfterImportCancelCombineTest, CombinedOrdersLeaveTheListAndTheCourierRulesRunAgain) {
    SKIP_HELPER_SITE();
    const struct {
        const char* name;
        bool window, merge, amazonSecond;
        const char* left;
        std::vector<CString> rules;
        const char* states;
    } cases[] = {
        {"merged", false, true, false, "1,3", {"1,2,3", "1,3"}, "0|-1;2|-1;0|-1;"},
        {"Amazon Shipping order kept", false, true, true, "2,3", {"1,2,3", "2,3"}, "2|-1;0|-1;0|-1;"},
        {"colour only", false, false, false, "1,2,3", {"1,2,3"}, "0|7;0|7;0|-1;"},
        {"main window", true, true, false, "1,3", {"1,2,3", "1,3"}, "0|-1;2|-1;0|-1;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM TOrder");
        Exec("DELETE FROM TOrderLine");
        Exec("DELETE FROM TCustomer");
        AddOrder(1, "Buyer", "AB1 2CD");
        AddOrder(2, "BUYER", "AB1 2CD");
        AddOrder(3, "Buyer", "ZZ9 9ZZ");
        if (c.amazonSecond) Exec("UPDATE TOrder SET nCourier = 5 WHERE nOrderSeq = 2");
        m_batches.clear();
        m_courierRules.clear();
        m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "OPAutoCombine", true);
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "OPAutoCombineVals", COMBINE_NAME | COMBINE_POSTCODE);
        m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "OPAutoCombineMerge", c.merge);
        m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "OPAutoCombineColour", !c.merge);
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "OPAutoCombineColourVal", 7);
        auto run = Run("1,2,3");
        int requeried = 0;
        RunProcessingAfterImport(*run, c.window);
        if (c.window)
            RunWindowProcessingSteps(
                *run,
                [this](const CString& batch) {
                    m_batches.push_back(batch);
                    m_selected = batch;
                },
                [&] { ++requeried; });
        EXPECT_EQ(c.left, run->m_strRunOrders);
        EXPECT_EQ(m_batches, (std::vector<CString>{c.left}));
        EXPECT_EQ(m_courierRules, c.rules);
        EXPECT_EQ(c.states, Rows("SELECT nState, nColourSeq FROM TOrder ORDER BY nOrderSeq"));
        EXPECT_EQ(c.window ? 1 : 0, requeried);
        // The order left holds both orders' lines and totals.
        const CString main = c.amazonSecond ? "2" : "1";
        if (c.merge) {
            EXPECT_EQ("2|24", Value("SELECT nTotalLines, dGrandTotal FROM TOrder WHERE nOrderSeq = " + main));
        }
        // Only paid: the merged-away order is not.
        EXPECT_EQ(c.merge ? "1" : "0", Value("SELECT COUNT(*) FROM TOrder WHERE nPaymentStatus = 6 AND nOrderSeq < 3"));
    }
    const std::string log = LogText();
    EXPECT_NE(std::string::npos, log.find("Updating Couriers again for merged orders"));
}

INSTANTIATE_TEST_SUITE_P(Engines, AfterImportCancelCombineTest, ALL_ENGINES,
                         EngineName);

}  // namespace
