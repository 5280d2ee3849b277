// The Seller Central order download and report import on both engines, driven
// by a stand-in report source: every result code, cancelling a running
// download, header-only reports, the unshipped list, the follow-up with order
// states and the files of buyers' personal data.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "SiteEngines.h"
#include "connectors/amazon/AmazonReports.h"
#include "core/AssistantMessage.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/OrderStatements.h"
#include "import/AmazonReportImport.h"
#include "import/ImportCommand.h"
#include "import/ImportOrders.h"
#include "platform/File.h"
#include "platform/Process.h"

namespace {

// Runs the download and the import against report texts built under this header, then checks the
// order tables, the log and the files in the program folder. CStandInSource hands the texts over
// in place of Amazon and keeps what it was asked for. RunAutomatic does everything in one call; a
// run from NewRun goes in steps, where RetrieveAmazonReport starts the download on a thread,
// WaitForAmazonDownload waits for its end, and ImportDownloadedAmazonReport or ImportOrders
// imports the written file. The source has to be set first, and a report file still in the folder
// is imported in place of a new download.
const char kHeader[] =
    "order-id\torder-item-id\tpurchase-date\tpayments-date\tbuyer-email\tbuyer-name\tbuyer-phone-number\tsku\t"
    "product-name\tquantity-purchased\tcurrency\titem-price\titem-tax\tshipping-price\tshipping-tax\t"
    "ship-service-level\trecipient-name\tship-address-1\tship-address-2\tship-address-3\tship-city\tship-state\t"
    "ship-postal-code\tship-country\tship-phone-number\tdelivery-start-date\tdelivery-end-date\t"
    "delivery-time-zone\tdelivery-Instructions\tsales-channel\r\n";

std::string Row(const std::string& order, const std::string& item, const std::string& sku, int quantity,
                const std::string& price) {
    // The values have to stay in the order of the 30 header columns, empty ones included. The
    // title carries quotes, a comma and UTF-8 letters to show that they survive the import. Its
    // literal is broken before the "e" because a hex escape would otherwise take that letter as
    // one more digit; the street name is broken for the same reason.
    return order + "\t" + item + "\t2024-03-05T14:30:00+00:00\t2024-03-05T14:35:00+00:00\tbuyer@marketplace.example\t" +
           "Zo\xC3\xAB M\xC3\xBCller\t0123\t" + sku +
           "\tCr\xC3\xA8me \"Br\xC3\xBBl\xC3\xA9"
           "e\", large\t" +
           std::to_string(quantity) + "\tGBP\t" + price + "\t0.00\t2.50\t0.00\tStandard\tZo\xC3\xAB M\xC3\xBCller\t" +
           "1 Stra\xC3\x9F"
           "e\t\t\tBath\tSomerset\tBA1 1AA\tGB\t0123\t\t\t\t\tAmazon.co.uk\r\n";
}

// Two orders in three rows: the first order has two items, so a right import gives 2 rows in
// TOrder and 3 in TOrderLine.
std::string Report() {
    return kHeader + Row("202-1111111-1111111", "it1", "SKU-A", 2, "19.98") +
           Row("202-1111111-1111111", "it2", "SKU-B", 1, "5.00") +
           Row("202-2222222-2222222", "it3", "SKU-A", 1, "9.99");
}

// A source that answers as told; with waitForAbort it waits until the download is cancelled.
class CStandInSource : public IAmazonReportSource {
public:
    // In a stepwise run this is called on the download thread. The request is noted before any
    // waiting, so a test that cancels can still check which account was used.
    long GetReports(const AmazonAccountRecord& account, std::vector<CString>& reports, const CString& reportType,
                    time_t from, time_t to, HANDLE abortEvent) override {
        ++calls;
        lastType = reportType;
        // Seconds are turned into whole days: a span of 604800 seconds divided by 86400 gives 7,
        // the fifth field of the default definition.
        lastDays = static_cast<long>((to - from) / (24 * 60 * 60));
        lastAccount = account;
        if (waitForAbort) {
            waiting = true;
            // The wait ends after 20 seconds even without a cancel, and the report is then handed
            // over as usual. A lost cancel therefore shows up as imported orders and not as a test
            // that hangs.
            if (WaitForSingleObject(abortEvent, 20000) == WAIT_OBJECT_0) return AMAZON_ABORTED;
        }
        // The unshipped list goes by a file in the program folder and not through the reports
        // argument. It is written before the call returns, so it is there when the import starts.
        if (!unshippedFile.empty()) WriteWholeFile(GetProgramFilePath("AmazonOrdersSCUnSh.txt"), unshippedFile);
        // The texts are handed over whatever the result code is; the failure test relies on this.
        for (const std::string& r : texts) reports.push_back(CString(r));
        return result;
    }
    bool GetPendingOrders(const AmazonAccountRecord&, CString& text) override {
        text = pending.c_str();
        return !pending.empty();
    }
    bool GetOrdersShippedStatus(const AmazonAccountRecord&, const CString& orders, CString& s, CString& u,
                                CString& c) override {
        askedStates = orders;
        // Without a states function the three lists stay as the caller passed them, and the answer
        // still counts as successful.
        if (states) states(orders, s, u, c);
        return true;
    }
    // The follow-up with pending orders and order states depends on this flag, so it is off unless
    // a test turns it on.
    void SetFollowUpFlags(AmazonAccountRecord& account) override { account.bFollowUp = followUp; }
    bool MoveStockOfShippedOrders(const AmazonAccountRecord&, const CString& orders) override {
        movedStock.push_back(orders);
        return true;
    }

    long result = AMAZON_OK;
    std::vector<std::string> texts;
    std::string unshippedFile, pending;
    std::function<void(const CString&, CString&, CString&, CString&)> states;
    CString askedStates;
    std::vector<CString> movedStock;
    bool waitForAbort = false, followUp = false;
    // The test reads these two while the download thread is still running, hence the atomics.
    std::atomic<bool> waiting{false};
    std::atomic<int> calls{0};
    CString lastType;
    // No request gives -1, so this value means that no report was asked for.
    long lastDays = -1;
    AmazonAccountRecord lastAccount;
};

class AmazonDownloadTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        // On a skipped engine nothing below may run, as there is no site to open.
        if (Skipped()) return;
        OpenSite();
        StoreServerChoice();
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
        theLog.SetLogToFile(1);
        // Each test gets a fresh source, so calls and recorded requests start from nothing. The
        // fixture keeps its own share of the pointer and can read the results after the run.
        m_source = std::make_shared<CStandInSource>();
        SetAmazonReportSource(m_source);
    }
    // The site goes by a fixed name on SQLite and by its schema's name on the other engine. The
    // expected file prefix is built from it, so its length may differ between engines.
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    // The import object with the type "Amazon" (id 5) of the definition.
    std::unique_ptr<CImportOrders> NewRun(const CString& definition, bool automatic) {
        auto run = std::make_unique<CImportOrders>(false, nullptr, Site(), true, false, "", false);
        // Sets the count back so that the entry added below lands at index 0, which the selected
        // row and the tests' use of m_aTypes[0] both rely on.
        run->m_nTypeCount = 0;
        ImportTypeEntry entry;
        entry.name = "Amazon";
        entry.orderType = 3;
        entry.typeId = 5;
        entry.file = definition;
        run->AddType(entry);
        run->m_bAutomationRun = automatic;
        run->m_nSelectedRow = 0;
        run->m_dwWaitAfterFile = 0;
        return run;
    }
    // Of the bracketed fields the first is the seller id, the second the marketplace, the third
    // the access key, the fifth the days to look back, the sixth the wait flag and the seventh the
    // report kind. The ninth may hold a token.
    bool RunAutomatic(const CString& definition = "#[SELLER1][www.amazon.co.uk][AKIA1][s3cr3t-key][7][0][0][0][]") {
        auto run = NewRun(definition, true);
        return RunAutomaticImportCommand(*run, "Amazon [" + ReadImportTypes(3, -1, -1) + "]", Site());
    }
    // Returns the number a query gives, so it also reads a single state such as nShippedStatus.
    long Count(const char* sql) {
        CDatabaseConnection db;
        return QueryBoundLong(db, sql, {});
    }
    std::string LogText() {
        // The log file is closed before it is read, so that lines still buffered are on disk.
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
    // Searches the whole log, lines of earlier runs in the same test included, so a match shows
    // that a line was written but not by which run.
    bool Logged(const std::string& text) { return LogText().find(text) != std::string::npos; }
    static CString Program(const char* name) { return GetProgramFilePath(name); }
    CRegistryKey m_reg;
    std::shared_ptr<CStandInSource> m_source;
};

TEST_P(AmazonDownloadTest, AReportIsImportedOnceIntoTheCurrentSiteAndItsFileGoes) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_source->texts = {Report()};
    ASSERT_TRUE(RunAutomatic()) << LogText();
    EXPECT_EQ(m_source->lastType, "_GET_FLAT_FILE_ORDERS_DATA_");
    EXPECT_EQ(m_source->lastDays, 7);
    EXPECT_EQ(m_source->lastAccount.marketplaceIds, std::vector<CString>{"A1F83G8C2ARO7P"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrderLine"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE sSalesNum = '202-1111111-1111111'"), 1);
    CDatabaseConnection db;
    CString title;
    ASSERT_TRUE(QueryBound(db, "SELECT sItemTitle FROM TOrderLine WHERE sSKU = 'SKU-B'", {}, title));
    EXPECT_EQ(title,
              "Cr\xC3\xA8me \"Br\xC3\xBBl\xC3\xA9"
              "e\", large");
    // Neither file may stay behind: a leftover AmazonOrdersSC.txt would be imported by the next
    // run in place of a download.
    EXPECT_FALSE(PathFileExists(Program("AmazonOrdersSC.txt")));
    EXPECT_FALSE(PathFileExists(Program("AmazonOrdersSC.tmp")));
    // This is the fourth field of the default definition, which the run has just used.
    EXPECT_FALSE(Logged("s3cr3t-key"));
    // The same report again adds nothing.
    ASSERT_TRUE(RunAutomatic());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 2);
    // A waiting file is imported at once, without a download; its prefix never picks the site.
    const int calls = m_source->calls;
    // This order is in no report of the source, so the count of 3 below can come only from this
    // file.
    WriteWholeFile(Program("AmazonOrdersSC.txt"), "[tarvellosite][Other Site]" + std::string(kHeader) +
                                                      Row("202-4444444-4444444", "it5", "SKU-D", 1, "3.00"));
    ASSERT_TRUE(RunAutomatic());
    EXPECT_EQ(m_source->calls, calls);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 3);
    EXPECT_TRUE(
        Logged("AmazonSC: The report was saved for the site Other Site; its orders are imported into the "
               "current site"));
    EXPECT_FALSE(PathFileExists(Program("AmazonOrdersSC.txt")));
}

TEST_P(AmazonDownloadTest, EveryFailureCodeLogsItsLineAndImportsNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The kind matters for the missing report: with kind 1 it is a failure, while kind 0 answers
    // it with a header-only file, as the next test shows.
    const struct {
        long code;
        int kind;
        const char* line;
    } cases[] = {
        {AMAZON_NETWORK_ERROR, 0,
         "AmazonSC: Network error acquired. Please, check your network connection. Run Failed."},
        {AMAZON_LOGON_ERROR, 0, "AmazonSC: Amazon logon error. Run Failed."},
        {AMAZON_THROTTLED, 0,
         "AmazonSC: The request is throttled. Please, wait a few minutes and try again. Run Failed."},
        {AMAZON_ABORTED, 0, "AmazonSC: Operation was aborted. Run Failed."},
        {AMAZON_NO_REPORT, 1, "AmazonSC: No orders available. Please try later. Run Failed."},
        {AMAZON_DATE_RANGE, 0, "AmazonSC: Date range exceeded. Report can be requested only upto 30 days. Run Failed."},
        {AMAZON_AMTU_NOT_RUNNING, 0, "AmazonSC: AMTU is not running"},
        {99, 0, "AmazonSC: Unknown error received 99. Run Failed."},
    };
    for (const auto& c : cases) {
        m_source->result = c.code;
        // A full report comes along with each failure code, so a count of 0 proves that the code
        // alone stops the import.
        m_source->texts = {Report()};
        CString definition;
        // The kind goes into the seventh field, so the case of the missing report ends in
        // [3][0][1][0][] and the others in [3][0][0][0][].
        definition.Format("#[SELLER1][www.amazon.de][AKIA1][key][3][0][%d][0][]", c.kind);
        EXPECT_FALSE(RunAutomatic(definition)) << c.code;
        EXPECT_TRUE(Logged(c.line)) << c.code;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 0) << c.code;
        EXPECT_FALSE(PathFileExists(Program("AmazonOrdersSC.txt"))) << c.code;
        EXPECT_FALSE(PathFileExists(Program("AmazonOrdersSC.tmp"))) << c.code;
        EXPECT_EQ(m_source->lastType, c.kind == 1 ? CString("_GET_AMAZON_FULFILLED_SHIPMENTS_DATA_")
                                                  : CString("_GET_FLAT_FILE_ORDERS_DATA_"));
    }
    EXPECT_EQ(m_source->lastAccount.marketplaceIds, std::vector<CString>{"A1PA6795UKMFR9"});
    // Without a stand-in the shipped source says downloading is not available.
    SetAmazonReportSource(nullptr);
    EXPECT_FALSE(RunAutomatic());
    EXPECT_TRUE(Logged("AmazonSC: Downloading reports from Amazon is not available"));
}

TEST_P(AmazonDownloadTest, NoOrdersGiveAHeaderOnlyFileThatImportsNothingAndShipsNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_source->texts = {Report()};
    ASSERT_TRUE(RunAutomatic());
    // Both orders have to start unshipped, or the last check of this test would prove nothing.
    ASSERT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nShippedStatus = 0"), 2);
    m_source->result = AMAZON_NO_REPORT;
    m_source->texts.clear();
    // The standard kind: the site prefix and the 30-column orders header, imported without orders.
    auto run = NewRun("#[SELLER1][www.amazon.co.uk][AKIA1][key][7][0][0][0][]", false);
    // An empty path means that no file is ready yet: the download has only been started and writes
    // its file on the thread.
    EXPECT_TRUE(run->RetrieveAmazonReport(run->m_aTypes[0].file, 5, "Amazon", 0, Site()).IsEmpty());
    WaitForAmazonDownload();
    const std::string text = ReadWholeFile(Program("AmazonOrdersSC.txt"));
    // The header is written without its line end, so the final CR and LF, two characters, are cut
    // from the expected text.
    EXPECT_EQ(text, "[tarvellosite][" + std::string(Site().GetString()) + "]" +
                        std::string(kHeader).substr(0, std::string(kHeader).size() - 2));
    // The fixed part "[tarvellosite][" is 15 characters long, then come the site name and its
    // closing bracket. For "Test Site" the header starts at 15 + 9 + 1 = 25.
    EXPECT_EQ(text.find("order-id"), 15 + static_cast<size_t>(Site().GetLength()) + 1);
    // The wait flag is off: the timer leaves it; the next click imports it without a new download.
    EXPECT_FALSE(run->ImportDownloadedAmazonReport());
    const int calls = m_source->calls;
    const CString ready = run->RetrieveAmazonReport(run->m_aTypes[0].file, 5, "Amazon", 0, Site());
    EXPECT_EQ(ready, Program("AmazonOrdersSC.txt"));
    EXPECT_EQ(m_source->calls, calls);
    // A file without orders still counts as a successful import, and it is removed like any other.
    EXPECT_TRUE(run->ImportOrders(true, ready, 3, 5, "Amazon", true, 0));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 2);
    EXPECT_FALSE(PathFileExists(ready));
    // The shipping-status kind: an actionable-orders header is an unshipped list naming no order: nothing ships.
    EXPECT_TRUE(RunAutomatic("#[SELLER1][www.amazon.co.uk][AKIA1][key][7][0][2][0][]"));
    EXPECT_EQ(m_source->lastType, "_GET_FLAT_FILE_ACTIONABLE_ORDER_DATA_");
    // An unshipped list ships the orders it does not name, so taking this empty one at its word
    // would ship both. They have to stay at 0.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nShippedStatus = 0"), 2);
    EXPECT_TRUE(Logged("None of the orders of the unshipped list is known here"));
}

TEST_P(AmazonDownloadTest, TheTimerImportsTheReportThenTheUnshippedListWhichShipsTheOthers) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_source->texts = {Report()};
    // Only the first order is named as unshipped, so the second, 202-2222222-2222222, is the one
    // that has to become shipped.
    m_source->unshippedFile = "order-id\torder-item-id\tpurchase-date\n202-1111111-1111111\tit1\t2024-03-05\n";
    // The wait flag is on: the timer imports what the thread wrote.
    auto run = NewRun("#[SELLER1][www.amazon.co.uk][AKIA1][key][7][1][0][0][]", false);
    // Turned on beforehand so that the check after the import can tell whether the run put the
    // setting back.
    run->m_bOverwriteProduct = true;
    EXPECT_TRUE(run->RetrieveAmazonReport(run->m_aTypes[0].file, 5, "Amazon", 0, Site()).IsEmpty());
    WaitForAmazonDownload();
    bool refresh = false;
    // One call imports both files, the orders first. The unshipped list needs them in the table,
    // since it changes the state of orders already there.
    EXPECT_TRUE(run->ImportDownloadedAmazonReport(&refresh));
    EXPECT_TRUE(refresh);
    // The download's overwrite switch-off held for that run only.
    EXPECT_TRUE(run->m_bOverwriteProduct);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 2);
    EXPECT_EQ(Count("SELECT nShippedStatus FROM TOrder WHERE sSalesNum = '202-1111111-1111111'"), 0);
    EXPECT_EQ(Count("SELECT nShippedStatus FROM TOrder WHERE sSalesNum = '202-2222222-2222222'"), 1) << LogText();
    EXPECT_FALSE(PathFileExists(Program("AmazonOrdersSC.txt")));
    EXPECT_FALSE(PathFileExists(Program("AmazonOrdersSCUnSh.txt")));
    // The next tick finds nothing to import.
    EXPECT_FALSE(run->ImportDownloadedAmazonReport(&refresh));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 2);
}

TEST_P(AmazonDownloadTest, CancellingARunningDownloadAbortsItAndTheTimerOnlyRefreshes) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_source->texts = {Report()};
    m_source->waitForAbort = true;
    auto run = NewRun("#[SELLER1][www.amazon.co.uk][AKIA1][key][7][1][0][0][]", false);
    EXPECT_TRUE(run->RetrieveAmazonReport(run->m_aTypes[0].file, 5, "Amazon", 0, Site()).IsEmpty());
    // Waits up to 5 seconds, 500 times 10 ms, until the thread is inside the source. Cancelling
    // earlier would not test the abort of a request under way.
    for (int i = 0; i < 500 && !m_source->waiting; ++i) Sleep(10);
    EXPECT_TRUE(IsAmazonDownloadRunning());
    // A second click starts nothing; the running download keeps its own account.
    EXPECT_TRUE(run->RetrieveAmazonReport("#[OTHER][www.amazon.de][AKIA2][key][3][1][0][0][]", 5, "Amazon", 0, Site())
                    .IsEmpty());
    EXPECT_TRUE(Logged("AmazonSC: Orders are already being retrieved. Please wait for this to complete"));
    EXPECT_EQ(m_source->calls, 1);
    run->CancelAmazonDownload();
    // Cancelling only asks the thread to stop; the account, log and files are settled once it has
    // ended.
    WaitForAmazonDownload();
    EXPECT_FALSE(IsAmazonDownloadRunning());
    EXPECT_EQ(m_source->lastAccount.strSellerId, "SELLER1");
    EXPECT_TRUE(Logged("AmazonSC: Operation was aborted. Run Failed."));
    bool refresh = false;
    // There is no file to import, so the result is false, yet refresh is set so that the caller
    // still updates its display after the failed download.
    EXPECT_FALSE(run->ImportDownloadedAmazonReport(&refresh));
    EXPECT_TRUE(refresh);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 0);
    EXPECT_FALSE(PathFileExists(Program("AmazonOrdersSC.txt")));
}

// The automation's form: the run returns while the download runs, in silent mode, and the import follows once the
// download is done; cancelled while waiting, it imports nothing. Both ways end both modes.
TEST_P(AmazonDownloadTest, AnAutomatedRunLeavesTheDownloadRunningUntilFinishedOrCancelled) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString type = "Amazon [" + ReadImportTypes(3, -1, -1) + "]";
    m_source->texts = {Report()};
    m_source->waitForAbort = true;
    auto run = NewRun("#[SELLER1][www.amazon.co.uk][AKIA1][key][7][0][0][0][]", false);
    run->SetAutomationRun(Site(), type, false);
    ASSERT_TRUE(run->StartAutomatedImport()) << LogText();
    // The same wait of up to 5 seconds as in the cancelling test, so that the checks below see a
    // download that is really under way.
    for (int i = 0; i < 500 && !m_source->waiting; ++i) Sleep(10);
    EXPECT_TRUE(IsAmazonDownloadRunning());
    EXPECT_TRUE(IsAssistantBatchMode());
    EXPECT_TRUE(run->m_bAutomationRun);
    // With true the running download is cancelled and its end waited for, as the next check finds
    // none running. The result is false because nothing was imported.
    EXPECT_FALSE(run->FinishAutomatedImport(true));
    EXPECT_FALSE(IsAmazonDownloadRunning());
    EXPECT_FALSE(IsAssistantBatchMode());
    EXPECT_FALSE(run->m_bAutomationRun);
    EXPECT_TRUE(Logged("AmazonSC: Operation was aborted. Run Failed."));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 0);

    // Not cancelled: the report of the finished download is imported.
    m_source->waitForAbort = false;
    run->SetAutomationRun(Site(), type, false);
    // The source no longer waits, so the download may be over quickly. The finishing step is taken
    // only if the start returned true, and the checks after it have to hold either way.
    if (run->StartAutomatedImport()) {
        EXPECT_TRUE(run->FinishAutomatedImport(false)) << LogText();
    }
    EXPECT_FALSE(IsAssistantBatchMode());
    EXPECT_FALSE(run->m_bAutomationRun);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 2);
}

TEST_P(AmazonDownloadTest, TheFollowUpAddsPendingOrdersAndTakesAmazonsOrderStates) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "AmazonCancelBackInStock", true);
    m_source->texts = {Report()};
    m_source->followUp = true;
    // The pending orders come as a report text with the same header, and this one adds a third
    // order to the two of the report.
    m_source->pending = std::string(kHeader) + Row("202-3333333-3333333", "it9", "SKU-C", 1, "4.00");
    // Amazon says: the first order asked about is shipped, the last cancelled.
    m_source->states = [](const CString& orders, CString& shipped, CString& unshipped, CString& cancelled) {
        // For a list such as "4,5,6" this gives "4" as shipped and "6" as cancelled, and the order
        // between them keeps its state.
        shipped = orders.Left(orders.Find(','));
        cancelled = orders.Mid(orders.ReverseFind(',') + 1);
        unshipped.Empty();
    };
    ASSERT_TRUE(RunAutomatic()) << LogText();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 3);
    const CString asked = m_source->askedStates;
    // The states are asked for by the ids of TOrder and not by sales numbers, so the list can be
    // used in the queries below.
    ASSERT_TRUE(IsSqlIdList(asked)) << asked;
    CDatabaseConnection db;
    const long first = std::atol(asked.Left(asked.Find(',')));
    const long last = std::atol(asked.Mid(asked.ReverseFind(',') + 1));
    // With one id alone the shipped and the cancelled check would look at the same order.
    EXPECT_NE(first, last);
    EXPECT_EQ(QueryBoundLong(db, "SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = ?", {BoundLong(first)}), 1);
    // Cancelled is tested as the bit 8, since the state may carry other bits as well.
    EXPECT_EQ(QueryBoundLong(db, "SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = ?", {BoundLong(last)}) & 8, 8);
    // Of the three orders one is now shipped and one cancelled, which leaves one at 0.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nShippedStatus = 0"), 1);
    // Nothing new the next time: Amazon is asked about no order ("-1") and nothing changes.
    ASSERT_TRUE(RunAutomatic());
    EXPECT_EQ(m_source->askedStates, "-1");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nShippedStatus = 0"), 1);
}

TEST_P(AmazonDownloadTest, APersonalDataFileWithKnownOrdersGoesAndOneWithoutStays) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_source->texts = {Report()};
    ASSERT_TRUE(RunAutomatic());
    // The 5 at the end of both setting names is the type id that NewRun gives, so the settings
    // belong to that import type.
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "AmazonRetrievePII5", true);
    const CString folder = Home() + "Personal data";
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "AmazonPIIFileLocation5", folder);
    ASSERT_TRUE(MakeFolders(folder));
    std::string known = Row("202-2222222-2222222", "it3", "SKU-A", 1, "9.99");
    known.replace(known.find("Zo\xC3\xAB M\xC3\xBCller\t0123"), 18, "Anna O'Neill\t0123");
    WriteWholeFile(folder + "/known orders.txt", kHeader + known);
    // This order was never imported. The file has to stay, and it must not add the order either.
    WriteWholeFile(folder + "/unknown orders.txt", kHeader + Row("202-9999999-9999999", "it7", "SKU-Z", 1, "1.00"));
    WriteWholeFile(folder + "/notes.csv", "not a report");
    // The run's own report holds the header alone, so what changes below comes from the files in
    // the folder.
    m_source->texts = {std::string(kHeader)};
    ASSERT_TRUE(RunAutomatic()) << LogText();
    EXPECT_FALSE(PathFileExists(folder + "/known orders.txt"));
    EXPECT_TRUE(PathFileExists(folder + "/unknown orders.txt")) << LogText();
    EXPECT_TRUE(PathFileExists(folder + "/notes.csv"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE sSalesNum = '202-9999999-9999999'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder"), 2);
    CDatabaseConnection db;
    CString name;
    // The name is read from the customer record that the order's nInvoiceSeq points to.
    ASSERT_TRUE(QueryBound(db,
                           "SELECT sName FROM TCustomer INNER JOIN TOrder ON TOrder.nInvoiceSeq = TCustomer.nCustSeq "
                           "WHERE sSalesNum = '202-2222222-2222222'",
                           {}, name));
    EXPECT_EQ(name, "Anna O'Neill");
}

TEST_P(AmazonDownloadTest, AnAmtuReportsFieldGivesTheSellerIdWithTheAmtuFlagsAndAnUnknownMarketplaceTheFirstRow) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_source->texts = {Report()};
    // The seller id is what follows the marks in the first field. The seventh field is 1, which
    // otherwise asks for fulfilled shipments, but here the kind becomes 0 and the plain orders
    // report is fetched.
    auto run = NewRun("#[!|~4~SELLER7][www.example.invalid][AKIA1][key][7][0][1][1][]", false);
    EXPECT_TRUE(run->RetrieveAmazonReport(run->m_aTypes[0].file, 4, "Amazon", 0, Site()).IsEmpty());
    WaitForAmazonDownload();
    const AmazonAccountRecord& a = m_source->lastAccount;
    EXPECT_EQ(a.strSellerId, "SELLER7");
    EXPECT_TRUE(a.bUseAmtu);
    EXPECT_TRUE(a.bSaveOnly);
    EXPECT_FALSE(a.bIncludeShipped);
    EXPECT_EQ(a.nReportKind, 0);
    EXPECT_EQ(a.nImportTypeNumber, 4);
    EXPECT_EQ(a.marketplaceIds, std::vector<CString>{"A1F83G8C2ARO7P"});
    EXPECT_EQ(m_source->lastType, "_GET_FLAT_FILE_ORDERS_DATA_");
    // The saved file is the next step's to import.
    ASSERT_TRUE(PathFileExists(Program("AmazonOrdersSC.txt")));
    // Without this the next call would find the saved file and return it without a download, and
    // the recorded account would still be SELLER7.
    DeleteFile(Program("AmazonOrdersSC.txt"));
    // A token in field 9 stands for the access key.
    run = NewRun("#[SELLER8][www.amazon.com][AKIA1][key][7][0][0][0][amzn.mws.token-1]", false);
    EXPECT_TRUE(run->RetrieveAmazonReport(run->m_aTypes[0].file, 5, "Amazon", 0, Site()).IsEmpty());
    WaitForAmazonDownload();
    EXPECT_EQ(m_source->lastAccount.strAccessKeyId, "amzn.mws.token-1");
    EXPECT_EQ(m_source->lastAccount.marketplaceIds, std::vector<CString>{"ATVPDKIKX0DER"});
}

TEST_P(AmazonDownloadTest, AnUnshippedListOfATypeWhoseNameIsNotUniqueWarnsAndChangesNoState) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_source->texts = {Report()};
    ASSERT_TRUE(RunAutomatic());
    std::vector<CString> boxes;
    // The lambda fills a local vector, so the backend is taken out again before the test ends. It
    // answers each box with OK.
    SetMessageBoxBackend([&](HWND, const char* text, const char*, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    auto run = NewRun("#[SELLER1][www.amazon.co.uk][AKIA1][key][7][1][0][0][]", false);
    // The copy differs only in its type id, so two types now share the name "Amazon" and the name
    // no longer tells which orders the list is about.
    ImportTypeEntry twin = run->m_aTypes[0];
    twin.typeId = 6;
    run->AddType(twin);
    const CString list = Program("unshipped.txt");
    // The list names one of the two orders. If it were applied, the other would become shipped and
    // the final count would be 1 and not 2.
    WriteWholeFile(list, "order-id\torder-item-id\n202-1111111-1111111\tit1\n");
    EXPECT_FALSE(run->ImportOrders(true, list, 3, 5, "Amazon", false, 0));
    SetMessageBoxBackend(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "There are 2 import types with the name Amazon\n\nYou should change the names of the other "
              "import types");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nShippedStatus = 0"), 2);
}

TEST_P(AmazonDownloadTest, DeferredStockGoesToTheReportClientsStockFollowUp) {
    SKIP_SITE_WITHOUT_MARIADB();
    CImportSettingsRecord record;
    // No file of this name is written, because the test calls only the stock step of the
    // converter.
    CAmazonReportImport converter(Program("none.txt"), record, false, true, true);
    AmazonAccountRecord account;
    CAmazonReports client(account, false, Site());
    EXPECT_TRUE(converter.MoveStockOfShippedOrders(client, "12,15"));
    // An empty list is a success but is not passed on, so the source has recorded a single entry.
    EXPECT_TRUE(converter.MoveStockOfShippedOrders(client, ""));
    EXPECT_EQ(m_source->movedStock, std::vector<CString>{"12,15"});
    // The shipped source says it cannot.
    SetAmazonReportSource(nullptr);
    CAmazonReports shipped(account, false, Site());
    EXPECT_FALSE(converter.MoveStockOfShippedOrders(shipped, "12"));
    EXPECT_TRUE(Logged("AmazonSC: Moving the stock of orders shipped since is not available"));
}

// Each TEST_P above runs once on each of the two engines, and GetParam tells the fixture which one
// it is.
INSTANTIATE_TEST_SUITE_P(Engines, AmazonDownloadTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
