// The Import Orders dialog offscreen with a Seller Central download on both
// engines: the cancel button while it runs, cancelling it, and the timer that
// imports the finished report once.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "SiteEngines.h"
#include "UiTestMain.h"
#include "connectors/amazon/AmazonFeeds.h"
#include "connectors/amazon/AmazonReports.h"
#include "connectors/shopify_magento/AmazonStockFeeds.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/ui/ImportOrdersDlg.h"
#include "import/ui/ImportOrdersResources.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/AmazonShippedReportResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// One order, 203-1, with one item, as tab-separated UTF-8 text. The literal is split after \x9F
// because a hex escape takes in every hex digit that follows: the "e" of the street name would
// otherwise become part of it.
const char kReport[] =
    "order-id\torder-item-id\tpurchase-date\tpayments-date\tbuyer-email\tbuyer-name\tsku\tproduct-name\t"
    "quantity-purchased\tcurrency\titem-price\titem-tax\tshipping-price\tshipping-tax\trecipient-name\t"
    "ship-address-1\tship-city\tship-postal-code\tship-country\r\n"
    "203-1\ti1\t2024-03-05T14:30:00+00:00\t2024-03-05T14:30:00+00:00\tz@example.com\tZo\xC3\xAB M\xC3\xBCller\tSKU-1\t"
    "Tea\t1\tGBP\t4.00\t0.00\t1.00\t0.00\tZo\xC3\xAB M\xC3\xBCller\t1 Stra\xC3\x9F"
    "e\tBath\tBA1 1AA\tGB\r\n";

// Gives the report, after waiting for a cancel when told to.
class CReportSource : public IAmazonReportSource {
public:
    // Stands in for the download. With waitForAbort set it blocks until the abort event is
    // signalled, which holds the dialog in its downloading state while the test looks at it.
    long GetReports(const AmazonAccountRecord&, std::vector<CString>& reports, const CString&, time_t, time_t,
                    HANDLE abortEvent) override {
        if (waitForAbort) {
            waiting = true;
            // The wait ends after 20 seconds at the latest and then hands over the report, so a
            // cancel that never arrives shows up as a failed test and not as a hang.
            if (WaitForSingleObject(abortEvent, 20000) == WAIT_OBJECT_0) return AMAZON_ABORTED;
        }
        reports.push_back(kReport);
        return AMAZON_OK;
    }
    bool GetPendingOrders(const AmazonAccountRecord&, CString&) override { return false; }
    bool GetOrdersShippedStatus(const AmazonAccountRecord&, const CString&, CString&, CString&, CString&) override {
        return false;
    }
    // Set before the click that starts the download, so it needs no synchronisation.
    bool waitForAbort = false;
    // Written by the download and polled by the test while both are running, hence atomic.
    std::atomic<bool> waiting{false};
};

// Fixture that replaces the Seller Central source with one held in m_source, so that a test can
// steer the download. The site is opened in SetUp, and the tests call the dialog's timer handler
// themselves instead of waiting for real ticks.
class ImportOrdersDownloadTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // A skip in the base SetUp doesn't end this function, so it returns here before it
        // installs a source or opens a site that isn't available.
        if (Skipped()) return;
        WriteWholeFile(Home() + "QW_Types.ini", ReadWholeFile(TVLO_SEED_DIR "/QW_Types.ini"));
        ClearImportTypes();
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
        m_source = std::make_shared<CReportSource>();
        SetAmazonReportSource(m_source);
        OpenSite();
    }
    void TearDown() override {
        SetModalDialogHook(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    // Leaves one Seller Central type, selected, in the dialog. Its file field holds a web
    // definition instead of a path, and the "hidden-secret" in it is the text that must not turn
    // up in the log.
    void SetAmazonType(CImportOrdersDlg& dialog) {
        dialog.m_import.m_nTypeCount = 0;
        ImportTypeEntry e;
        e.name = "Seller Central";
        e.orderType = 3;
        e.typeId = 2;
        e.file = "#[SELLER9][www.amazon.co.uk][AKIA9][hidden-secret][5][1][0][0][]";
        e.lastImport = NeverImportedTime();
        dialog.m_import.AddType(e);
        dialog.m_import.m_nSelectedRow = 0;
        dialog.m_import.m_dwWaitAfterFile = 0;
    }
    // Passes the import dialog to drive and ignores other templates. The hook refers to the
    // arguments, and TearDown removes it.
    INT_PTR Run(CImportOrdersDlg& dialog, const std::function<void(CImportOrdersDlg&)>& drive) {
        SetModalDialogHook([&](CDialog& d) {
            if (d.GetTemplateId() == IDD_IMPORT_ORDERS) drive(dialog);
        });
        return dialog.DoModal();
    }
    static bool Shown(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Looks for the text anywhere within a line, because log lines may carry more around it; an
    // empty log gives false.
    static bool LogHas(CImportOrdersDlg& d, const char* text) {
        CString line;
        for (int i = 0; i < d.m_log.GetCount(); ++i) {
            d.m_log.GetText(i, line);
            if (line.Find(text) >= 0) return true;
        }
        return false;
    }
    // Counts through a connection of its own, so it can be called while the dialog is still open.
    long Orders() {
        CDatabaseConnection db;
        return QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {});
    }
    std::shared_ptr<CReportSource> m_source;
};

// The click starts the download and returns while it runs. Cancelling then takes three steps: the
// button signals the abort, the download ends, and the next timer tick clears up and enables the
// controls again.
TEST_P(ImportOrdersDownloadTest, ARunningDownloadShowsItsCancelButtonAndCancellingImportsNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    m_source->waitForAbort = true;
    CImportOrdersDlg dialog(false, nullptr, Site(), true, false, "", true);
    SetAmazonType(dialog);
    Run(dialog, [&](CImportOrdersDlg& d) {
        EXPECT_FALSE(Shown(d, IDC_IO_CANCEL_DOWNLOAD));
        ClickDlgButton(&d, IDC_IO_IMPORT);
        // Waits at most 500 * 10 ms = 5 seconds for the source to reach its wait. That is well
        // within its own 20 seconds, so the checks below meet a download still in progress.
        for (int i = 0; i < 500 && !m_source->waiting; ++i) Sleep(10);
        EXPECT_TRUE(Shown(d, IDC_IO_CANCEL_DOWNLOAD));
        // Nothing but the cancel button works while the download runs, "Cl&ose" neither.
        for (int id : {IDC_IO_IMPORT, IDOK, IDC_IO_CLOSE_PROCESS, IDC_IO_TYPE_LIST, IDC_IO_ADD, IDC_IO_EDIT,
                       IDC_IO_OPTIONS, IDC_IO_OVERWRITE, IDC_IO_BACKUP_ON, IDC_IO_PROCESS_SELECT})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_TRUE(Enabled(d, IDC_IO_CANCEL_DOWNLOAD));
        if (GetParam() == Engine::Sqlite) {
            CString png;
            png.Format("%s/dialog-189-download.png", TVLO_TEST_OUTPUT_DIR);
            EXPECT_TRUE(SaveWindowImage(&d, png));
        }
        ClickDlgButton(&d, IDC_IO_CANCEL_DOWNLOAD);
        // The tick has to come after the download has ended, since it is the tick that deals with
        // the outcome. Without the wait it could find the download still running and leave the
        // controls disabled.
        WaitForAmazonDownload();
        d.OnTimer(1);
        EXPECT_FALSE(Shown(d, IDC_IO_CANCEL_DOWNLOAD));
        for (int id : {IDC_IO_IMPORT, IDOK, IDC_IO_CLOSE_PROCESS, IDC_IO_TYPE_LIST, IDC_IO_ADD})
            EXPECT_TRUE(Enabled(d, id)) << id;
        EXPECT_TRUE(LogHas(d, "AmazonSC: Operation was aborted. Run Failed."));
        // The account definition holds this text, and a failed run must not write it to the log.
        EXPECT_FALSE(LogHas(d, "hidden-secret"));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(Orders(), 0);
    // No report file may be left behind, here or after a successful import.
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("AmazonOrdersSC.txt")));
}

TEST_P(ImportOrdersDownloadTest, TheTimerImportsTheFinishedDownloadOnce) {
    SKIP_SITE_WITHOUT_MARIADB();
    CImportOrdersDlg dialog(false, nullptr, Site(), true, false, "", true);
    SetAmazonType(dialog);
    Run(dialog, [&](CImportOrdersDlg& d) {
        ClickDlgButton(&d, IDC_IO_IMPORT);
        WaitForAmazonDownload();
        // The report has arrived, but nothing is imported until the timer handler runs.
        EXPECT_EQ(Orders(), 0);
        d.OnTimer(1);
        EXPECT_EQ(Orders(), 1);
        EXPECT_TRUE(LogHas(d, "AmazonSC: Orders have been downloaded"));
        EXPECT_FALSE(Shown(d, IDC_IO_CANCEL_DOWNLOAD));
        // Later ticks and a second click find nothing more to import.
        d.OnTimer(1);
        ClickDlgButton(&d, IDC_IO_IMPORT);
        WaitForAmazonDownload();
        d.OnTimer(1);
        ClickDlgButton(&d, IDOK);
    });
    // The source has the same report for any further request, so a count of one also shows that
    // order 203-1 is not added a second time.
    EXPECT_EQ(Orders(), 1);
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("AmazonOrdersSC.txt")));
}

// Gives the same short report to the import three times with a different answer to the question
// each time. The stored shipped state tells which way the report was taken.
TEST_P(ImportOrdersDownloadTest, AReportWithoutItemPricesAsksWhetherItIsTheUnshippedList) {
    SKIP_SITE_WITHOUT_MARIADB();
    CImportOrdersDlg dialog(false, nullptr, Site(), true, false, "", true);
    SetAmazonType(dialog);
    const CString list = Home() + "unshipped list.txt";
    int asked = 0;
    // This and the button below steer the question dialog. The hook reads them when it opens, so
    // they are changed between the imports.
    bool untick = false;
    int button = IDCANCEL;
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_AMAZON_SHIPPED_REPORT) {
            ++asked;
            // The option is ticked when the dialog opens, so one click switches it off.
            if (untick) ClickDlgButton(&d, IDC_ASR_UNSHIPPED_LIST);
            ClickDlgButton(&d, button);
            return;
        }
        if (d.GetTemplateId() != IDD_IMPORT_ORDERS) return;
        ClickDlgButton(&d, IDC_IO_IMPORT);
        WaitForAmazonDownload();
        // Called on the outer object because the hook's parameter is a plain CDialog. This first
        // import puts order 203-1 into the database for the steps below to work on.
        dialog.OnTimer(1);
        ASSERT_EQ(Orders(), 1);
        CDatabaseConnection db;
        // Marks the order as shipped, so that a return to 0 can be noticed.
        ExecuteBound(db, "UPDATE TOrder SET nShippedStatus = 1", {});
        // Cancel: nothing imported, the order's state stays.
        WriteWholeFile(list, "order-id\torder-item-id\r\n203-1\ti1\r\n");
        // A cancelled question makes the import return false.
        EXPECT_FALSE(dialog.m_import.ImportOrders(true, list, 3, 2, "Seller Central", false, 0));
        EXPECT_EQ(QueryBoundLong(db, "SELECT nShippedStatus FROM TOrder", {}), 1);
        // OK with the option on: the list of unshipped orders, and the order on it is unshipped again.
        button = IDOK;
        dialog.m_import.ImportOrders(true, list, 3, 2, "Seller Central", false, 0);
        // The list names 203-1, so its state goes from 1 back to 0.
        EXPECT_EQ(QueryBoundLong(db, "SELECT nShippedStatus FROM TOrder", {}), 0);
        // OK with the option off: an ordinary report, which changes no shipped state.
        ExecuteBound(db, "UPDATE TOrder SET nShippedStatus = 1", {});
        untick = true;
        dialog.m_import.ImportOrders(true, list, 3, 2, "Seller Central", false, 0);
        EXPECT_EQ(QueryBoundLong(db, "SELECT nShippedStatus FROM TOrder WHERE sSalesNum = '203-1'", {}), 1);
        ClickDlgButton(&d, IDOK);
    });
    dialog.DoModal();
    // The question comes up for each of the three short reports, but not for the full one, which
    // has item prices.
    EXPECT_EQ(asked, 3);
}

// A stock feed Amazon finishes at the second check, with an error for two of its three records.
class CStockFeedSource : public IAmazonFeedSource {
public:
    long Submit(const CString&, AmazonFeedKind, std::vector<CAmazonFeedItem>&, int&, CString&, CString&) override {
        return -1;
    }
    // The first check returns 48, which leaves the feed pending. The second returns 0 after
    // setting results on items 0 and 2; item 1 stays without an error.
    long Check(const CString&, std::vector<CAmazonFeedItem>& items, int, const CString& feedId) override {
        ++checks;
        EXPECT_EQ(feedId, "F1");
        // Lets the test act in the middle of a poll, as a timer message arriving then would.
        if (whileChecking) whileChecking();
        if (checks < 2) return 48;
        items[0].Result = 8541;
        items[0].Message = "Zo\xC3\xAB";
        items[2].Result = 90215;
        items[2].Message = "quantity";
        return 0;
    }
    int checks = 0;
    std::function<void()> whileChecking;
};

// Both SKU fields get the same value, which is why the expected log lines name the same SKU twice.
CAmazonFeedItem StockRecord(const char* sku) {
    CAmazonFeedItem item;
    item.Sku = item.MainSku = sku;
    item.InFeed = true;
    return item;
}

// The dialog counts ticks of timer 1 and polls the pending feed on the sixth. The test goes
// through two polls, one that finds the feed unfinished and one that collects its messages, and
// then checks that polling stops.
TEST_P(ImportOrdersDownloadTest, EverySixthTickLogsTheAmazonStockFeedMessages) {
    SKIP_SITE_WITHOUT_MARIADB();
    auto source = std::make_shared<CStockFeedSource>();
    SetAmazonFeedSource(source);
    AmazonStockQueue& queue = GetAmazonStockQueue();
    // SKU-3 stands in the middle on purpose: the source reports errors by position, for the first
    // and third, so this one must not appear in the log.
    queue.records = {StockRecord("SKU-1"), StockRecord("SKU-3"), StockRecord("SKU-2")};
    queue.pending.push_back({std::make_unique<CAmazonFeeds>("#[account]", false), 1, "F1", false});
    queue.pendingFlag = true;
    CImportOrdersDlg dialog(false, nullptr, Site(), true, false, "", true);
    Run(dialog, [&](CImportOrdersDlg& d) {
        // Ticks that come while the poll runs count for nothing.
        source->whileChecking = [&] {
            // Twelve ticks would be enough for two more polls if they counted, and each of those
            // would run this callback again.
            for (int i = 0; i < 12; ++i) d.OnTimer(1);
        };
        // Five ticks are one short of a poll. The tick of timer 2 must not make up the sixth, so
        // the poll comes with the next tick of timer 1.
        for (int i = 0; i < 5; ++i) d.OnTimer(1);
        EXPECT_EQ(source->checks, 0);
        d.OnTimer(2);  // another timer counts no tick
        EXPECT_EQ(source->checks, 0);
        d.OnTimer(1);
        // Still being processed: nothing logged, still pending.
        EXPECT_EQ(source->checks, 1);
        EXPECT_TRUE(IsAmazonStockFeedPending());
        EXPECT_FALSE(LogHas(d, "SKU-1"));
        // The count starts again after a poll, so it takes six more ticks to reach the second
        // check.
        for (int i = 0; i < 6; ++i) d.OnTimer(1);
        EXPECT_EQ(source->checks, 2);
        EXPECT_TRUE(LogHas(d, "Amazon Main Product SKU : SKU-1 (Product Type SKU : SKU-1) Error (8541): Zo\xC3\xAB"));
        EXPECT_TRUE(LogHas(d, "SKU-2 (Product Type SKU : SKU-2) Error (90215): quantity"));
        EXPECT_FALSE(LogHas(d, "SKU-3"));
        // Messages are taken off the list once they are logged, so a later poll can't log them
        // again.
        EXPECT_EQ(GetStockMessages().GetSize(), 0);
        EXPECT_FALSE(IsAmazonStockFeedPending());
        // Nothing pending any more: the next sixth tick polls nothing.
        for (int i = 0; i < 12; ++i) d.OnTimer(1);
        EXPECT_EQ(source->checks, 2);
        ClickDlgButton(&d, IDOK);
    });
    // The source's callback refers to the dialog that has just closed, so it is withdrawn before
    // another dialog starts ticking.
    SetAmazonFeedSource(nullptr);
    // The shipped queue has nothing pending, so no tick polls it.
    CImportOrdersDlg plain(false, nullptr, Site(), true, false, "", true);
    Run(plain, [&](CImportOrdersDlg& d) {
        // Twelve ticks cover two polling points, and neither may log anything about stock feeds.
        for (int i = 0; i < 12; ++i) d.OnTimer(1);
        EXPECT_FALSE(LogHas(d, "stock feeds"));
        ClickDlgButton(&d, IDOK);
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportOrdersDownloadTest, ALL_ENGINES,
                         EngineName);

}  // namespace
