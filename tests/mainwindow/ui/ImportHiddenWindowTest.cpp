// The after-import steps through the main window's commands, each in a child
// process offscreen: an automatic import without a window works them through
// an unseen main window, and a shown window's status filter that hides the
// imported orders still lets every batch of them be worked and ticked.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "AutomaticImport.h"
#include "ChildRole.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "NativeOrderFixtures.h"
#include "StoredImportType.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/OrderRowData.h"
#include "database/OrderStatements.h"
#include "import/AfterImportProcessing.h"
#include "import/ImportOrders.h"
#include "import/ui/ImportOrdersDlg.h"
#include "import/ui/ImportOrdersResources.h"
#include "mainwindow/ui/CurrentSiteOpening.h"
#include "mainwindow/ui/ImportStepWindows.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/OrderSaveSession.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/Window.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class ImportHiddenWindowTest : public UiTest {
protected:
    // Five native orders to import, invoices printed through stand-in tools into "printed jobs.txt", and the
    // steps chosen: batches of two.
    void Prepare(const std::vector<const char*>& steps) {
        MakeSiteWithOrders(Home());
        {
            CDatabaseConnection conn;
            ASSERT_TRUE(conn.IsOpen());
            ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET nInvoiceStatus = 0, nPackingListStatus = 0"));
            ASSERT_TRUE(conn.ExecuteSQL("DELETE FROM TColour"));
            ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (0, -1, 'None')"));
            ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (3, 65535, 'Yellow')"));
        }
        path = Home() + "Shop Orders/new orders.csv";
        ASSERT_TRUE(MakeFolders(Home() + "Shop Orders"));
        ASSERT_TRUE(CNativeOrderFixture::Generate(5, 2).Write(path, FixtureEncoding::Utf8));
        CRegistryKey reg;
        reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
        reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingSelect", true);
        for (const char* step : steps) reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", step, true);
        reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingOrdersInBatchesOn", 1);
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingOrdersInBatches", "2");
        reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "fakepdf <FileName> <OutputFileName>");
        reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate", "Templates\\I.html");
        WriteWholeFile(GetProgramFilePath("Templates/I.html"), "<p>{I:[%ORD_NUM%]}</p>");
        tools.AddPrinting();
    }

    void RunChild(const char* name) {
        CloseRegistryStore();
        ScopedEnv jobs("JOBS", Home() + "printed jobs.txt");
        HANDLE child = StartChild(name, "steps", Home(), "mainwindow_ui_tests");
        EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    }

    // The printed jobs, each with the order numbers of its invoices.
    std::vector<std::set<std::string>> InvoiceJobs() {
        const std::string file = std::string(Home()) + "printed jobs.txt";
        const std::string printed = PathFileExists(file.c_str()) ? ReadWholeFile(file.c_str()) : std::string();
        std::vector<std::set<std::string>> jobs;
        const std::regex mark("\\{I:([^}]*)\\}");
        for (size_t start = 0, end; (end = printed.find("<JOB>", start)) != std::string::npos; start = end + 5) {
            const std::string job = printed.substr(start, end - start);
            jobs.emplace_back();
            for (auto it = std::sregex_iterator(job.begin(), job.end(), mark); it != std::sregex_iterator(); ++it)
                jobs.back().insert((*it)[1].str());
        }
        return jobs;
    }

    // The imported orders' sales numbers (the orders after the demo's eight) in batches of two.
    std::vector<std::set<std::string>> ImportedBatches() {
        CDatabaseConnection conn;
        std::vector<CStringArray> rows;
        ReadOrderRows(conn, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq > 8 ORDER BY nOrderSeq", {}, rows);
        std::vector<std::set<std::string>> batches;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i % 2 == 0) batches.emplace_back();
            batches.back().insert(rows[i][0].GetString());
        }
        return batches;
    }

    static long Count(const char* sql) {
        CDatabaseConnection conn;
        return QueryBoundLong(conn, sql, {});
    }

    CString path;
    CFakeTools tools;
};

// The demo orders as they are: what the steps must leave alone.
CString DemoOrderStates() {
    CDatabaseConnection conn;
    std::vector<CStringArray> rows;
    ReadOrderRows(conn,
                  "SELECT nOrderSeq, nPaymentStatus, nShippedStatus, nColourSeq, nInvoiceStatus FROM TOrder WHERE "
                  "nOrderSeq <= 8 ORDER BY nOrderSeq",
                  {}, rows);
    CString all;
    for (const CStringArray& row : rows) {
        for (int i = 0; i < row.GetSize(); ++i) all += row[i] + "|";
        all += ";";
    }
    return all;
}

// The order ids of the listed rows, and of the ticked ones.
std::set<long> ListedOrders(CPellorisDlg& window, bool tickedOnly) {
    std::set<long> ids;
    for (int i = 0; i < window.m_lstOrders.GetItemCount(); ++i) {
        const auto* row = reinterpret_cast<const COrderRowData*>(window.m_lstOrders.GetItemData(i));
        if (row && (!tickedOnly || window.m_lstOrders.GetCheck(i))) ids.insert(row->m_nOrderSeq);
    }
    return ids;
}

TEST_F(ImportHiddenWindowTest, AWindowlessImportWorksItsStepsInAnUnseenMainWindow) {
    Prepare({"OrderProcessingPaid", "OrderProcessingShip", "OrderProcessingInvoice"});
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingUnpaidColour", 3);
    const CString before = DemoOrderStates();
    ASSERT_FALSE(before.IsEmpty());
    RunChild("ImportHiddenWindowTest.WindowlessChild");
    EXPECT_EQ(DemoOrderStates(), before);

    // Three batches (2, 2, 1): every imported order paid, shipped and invoiced, one invoice job per batch.
    const std::vector<std::set<std::string>> batches = ImportedBatches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(InvoiceJobs(), batches);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nOrderSeq > 8 AND nPaymentStatus = 10 AND nShippedStatus = 1 "
                    "AND nInvoiceStatus = 1"),
              5);
    // Marked paid first, the orders are not coloured as unpaid.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nColourSeq = 65535"), 0);
}

TEST_F(ImportHiddenWindowTest, WindowlessChild) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    // As the automation program runs: its profile, the site named, no window.
    CScopedProgramProfile profile(ProgramProfile::Automation);
    SetProductGeneration(30, true);
    SetSiteLocations(GetProgramFilePath(""), "");
    SetCurrentSiteName("Website1");
    ASSERT_TRUE(OpenCurrentSiteDataSource());
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & MB_YESNO) == MB_YESNO ? IDYES : IDOK; });
    int dialogs = 0;
    SetModalDialogHook([&](CDialog&) { ++dialogs; });
    InstallHiddenImportWindow();
    // Seen from inside the steps: the unseen window, and each step once a batch.
    ImportProcessingCommands table = GetImportProcessingCommands();
    HWND seen = nullptr;
    bool shown = false;
    int paid = 0, coloured = 0, shipped = 0;
    const ImportProcessingCommands installed = table;
    ASSERT_TRUE(installed.markPaid && installed.setColour && installed.ship && installed.invoices);
    table.markPaid = [&] { ++paid, installed.markPaid(); };
    table.setColour = [&](long colour) { ++coloured, installed.setColour(colour); };
    table.ship = [&](bool ship) { ++shipped, installed.ship(ship); };
    table.invoices = [&] {
        if (CPellorisDlg* w = HiddenImportWindow()) {
            seen = w->m_hWnd;
            shown = shown || w->IsWindowVisible();
        }
        installed.invoices();
    };
    SetImportProcessingCommands(table);
    long count = 0;
    EXPECT_TRUE(RunAutomaticImport(home + "Shop Orders/new orders.csv", "Website1", false, kOrderTypeNative, &count));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(coloured, 3);
    EXPECT_EQ(shipped, 3);
    ASSERT_NE(seen, nullptr);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(HiddenImportWindow(), nullptr);
    EXPECT_EQ(boxes.GetSize(), 0) << (boxes.GetSize() ? boxes[0].GetString() : "");
    EXPECT_EQ(dialogs, 0);
    SetImportProcessingCommands(ImportProcessingCommands());
}

TEST_F(ImportHiddenWindowTest, AFilterThatHidesTheImportedOrdersStillLetsEveryBatchBeWorked) {
    Prepare({"OrderProcessingPaid", "OrderProcessingInvoice"});
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 3);  // "Shipped": only demo order 2
    // Two orders at most, unless the list shows all.
    reg.WriteBool(REG_PRODUCT_TVLO, "", "DisplayOptionsShowTopOrdersOn", true);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "DisplayOptionsShowTopOrders", 2);
    StoreNativeImportType(path);
    const CString before = DemoOrderStates();
    ASSERT_FALSE(before.IsEmpty());
    RunChild("ImportHiddenWindowTest.FilteredWindowChild");
    EXPECT_EQ(DemoOrderStates(), before);

    const std::vector<std::set<std::string>> batches = ImportedBatches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(InvoiceJobs(), batches);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TOrder WHERE nOrderSeq > 8 AND nPaymentStatus = 10 AND nInvoiceStatus = 1"),
              5);
}

TEST_F(ImportHiddenWindowTest, FilteredWindowChild) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & MB_YESNO) == MB_YESNO ? IDYES : IDOK; });
    // As the program starts: the unseen window's entries are installed, and a shown window runs its own.
    SetImportProcessingCommands(ImportProcessingCommands());
    InstallHiddenImportWindow();
    CString imported;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* import = dynamic_cast<CImportOrdersDlg*>(&dialog)) {
            import->m_import.m_dwWaitAfterFile = 0;
            SelectListItem(import, IDC_IO_TYPE_LIST, 0);
            ClickDlgButton(import, IDC_IO_IMPORT);
            imported = import->m_import.m_strRunOrders;
            ClickDlgButton(import, IDC_IO_CLOSE_PROCESS);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        EXPECT_EQ(ListedOrders(*window, false), std::set<long>{2});
        window->RunCommand(32782);
        std::set<long> ids;
        int position = 0;
        for (CString id = imported.Tokenize(",", position); !id.IsEmpty(); id = imported.Tokenize(",", position))
            ids.insert(atol(id));
        EXPECT_EQ(ids.size(), 5u) << imported.GetString();
        // All the imported orders ticked beside the filter's order, uncut by the top-orders limit.
        EXPECT_EQ(ListedOrders(*window, true), ids);
        ids.insert(2);
        EXPECT_EQ(ListedOrders(*window, false), ids);
        EXPECT_TRUE(window->m_strKeptOrderIds.IsEmpty());
        EXPECT_FALSE(window->m_bShowAllOrders);
        // The next refresh lists the filter's orders only.
        window->OnRefreshOrders();
        EXPECT_EQ(ListedOrders(*window, false), std::set<long>{2});
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    ASSERT_TRUE(driven);
    int told = 0;
    for (int i = 0; i < boxes.GetSize(); ++i) {
        told += boxes[i] == "In addition to the filtered orders all the imported orders have been selected";
        EXPECT_EQ(boxes[i].Find("select an order"), -1) << boxes[i].GetString();
    }
    EXPECT_EQ(told, 1);
    SetImportProcessingCommands(ImportProcessingCommands());
}

}  // namespace
