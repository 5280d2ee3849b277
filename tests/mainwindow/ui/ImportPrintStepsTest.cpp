// "Close and Process Orders" in the main window with format addresses, the picking list, packing lists and
// invoices chosen, in a child process offscreen: the window's own commands run over each ticked batch without
// asking anything, the addresses of the imported orders only are formatted, and every batch gets one printed
// job of each document holding only its own orders.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ChildRole.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "NativeOrderFixtures.h"
#include "StoredImportType.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/OrderStatements.h"
#include "import/AfterImportProcessing.h"
#include "import/ImportOrders.h"
#include "import/ui/ImportOrdersDlg.h"
#include "import/ui/ImportOrdersResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/OrderSaveSession.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class ImportPrintStepsTest : public UiTest {};

// The order numbers of one document kind ("I", "P" or "K") in a printed job.
std::set<std::string> NumbersIn(const std::string& job, const char* kind) {
    std::set<std::string> numbers;
    const std::regex mark(std::string("\\{") + kind + ":([^}]*)\\}");
    for (auto it = std::sregex_iterator(job.begin(), job.end(), mark); it != std::sregex_iterator(); ++it)
        numbers.insert((*it)[1].str());
    return numbers;
}

TEST_F(ImportPrintStepsTest, FormatsAndPrintsTheImportedOrdersBatchByBatch) {
    MakeSiteWithOrders(Home());
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TCustomer SET sName = 'DEMO CUSTOMER'"));
        ASSERT_TRUE(conn.ExecuteSQL("UPDATE TOrder SET nInvoiceStatus = 0, nPackingListStatus = 0"));
    }
    const CString path = Home() + "Shop Orders/new orders.csv";
    ASSERT_TRUE(MakeFolders(Home() + "Shop Orders"));
    ASSERT_TRUE(CNativeOrderFixture::Generate(3, 2).Write(path, FixtureEncoding::Utf8));
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    for (const char* step : {"OrderProcessingSelect", "OrderProcessingFormatAddress", "OrderProcessingPickingList",
                             "OrderProcessingPackingList", "OrderProcessingInvoice"})
        reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", step, true);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingOrdersInBatchesOn", 1);
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingOrdersInBatches", "2");
    // The last picking list was a preview, by supplier: the step still prints, and asks for no supplier.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\PickingList", "PrintPreview", 1);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\PickingList", "ReportsSortBy", 5);
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "fakepdf <FileName> <OutputFileName>");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate", "Templates\\I.html");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportTemplate", "Templates\\P.html");
    WriteWholeFile(GetProgramFilePath("Templates/I.html"), "<p>{I:[%ORD_NUM%]}</p>");
    WriteWholeFile(GetProgramFilePath("Templates/P.html"), "<p>{P:[%ORD_NUM%]}</p>");
    WriteWholeFile(GetProgramFilePath("Templates/PickingListOrderDetail.html"), "<p>{K:[%ORD_NUM%]}</p>");
    StoreNativeImportType(path);
    CloseRegistryStore();
    CFakeTools tools;
    ScopedEnv jobs("JOBS", Home() + "printed jobs.txt");
    tools.AddPrinting();
    HANDLE child = StartChild("ImportPrintStepsTest.Child", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(ImportPrintStepsTest, Child) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    const std::string jobsFile = std::string(home) + "printed jobs.txt";
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & MB_YESNO) == MB_YESNO ? IDYES : IDOK; });
    SetImportProcessingCommands(ImportProcessingCommands());
    CString imported;
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* import = dynamic_cast<CImportOrdersDlg*>(&dialog)) {
            import->m_import.m_dwWaitAfterFile = 0;
            SelectListItem(import, IDC_IO_TYPE_LIST, 0);
            ClickDlgButton(import, IDC_IO_IMPORT);
            imported = import->m_import.m_strRunOrders;
            // Names in capitals, ending in a backslash, for the imported orders' customers to format.
            CDatabaseConnection conn;
            const CString sql = WithIdList(
                "UPDATE TCustomer SET sName = ? WHERE nCustSeq IN (SELECT nInvoiceSeq FROM TOrder WHERE nOrderSeq IN "
                "(%s) UNION SELECT nDeliverySeq FROM TOrder WHERE nOrderSeq IN (" +
                    imported + "))",
                imported);
            EXPECT_TRUE(ExecuteBound(conn, sql, {BoundText("ANNA SMITH\\")}));
            ClickDlgButton(import, IDC_IO_CLOSE_PROCESS);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        window->m_bPrintInvoiceAndPackList = false;
        window->m_bPickingIncludeOrders = true;
        window->m_bPickingListSelectSupplier = true;
        window->RunCommand(32782);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    ASSERT_TRUE(driven);

    CDatabaseConnection conn;
    ASSERT_TRUE(conn.IsOpen());
    // The imported orders' sales numbers in import order, in batches of two.
    std::vector<std::set<std::string>> batches(2);
    int position = 0, n = 0;
    for (CString id = imported.Tokenize(",", position); !id.IsEmpty(); id = imported.Tokenize(",", position), ++n) {
        CString number;
        QueryBound(conn, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(atol(id))}, number);
        ASSERT_LT(n, 3) << imported.GetString();
        batches[n / 2].insert(number.GetString());
    }
    ASSERT_EQ(n, 3);

    // Each batch: one job each of the picking list, the packing lists and the invoices, in that order.
    const std::string printed = PathFileExists(jobsFile.c_str()) ? ReadWholeFile(jobsFile.c_str()) : std::string();
    std::vector<std::string> jobs;
    for (size_t start = 0, end; (end = printed.find("<JOB>", start)) != std::string::npos; start = end + 5)
        jobs.push_back(printed.substr(start, end - start));
    ASSERT_EQ(jobs.size(), 6u) << printed;
    for (size_t b = 0; b < 2; ++b) {
        const char* kinds[] = {"K", "P", "I"};
        for (size_t k = 0; k < 3; ++k) {
            const std::string& job = jobs[b * 3 + k];
            for (const char* kind : kinds)
                EXPECT_EQ(NumbersIn(job, kind), kind == kinds[k] ? batches[b] : std::set<std::string>())
                    << "batch " << b << ", document " << kinds[k] << ": " << job;
        }
    }
    EXPECT_FALSE(PathFileExists((jobsFile + ".open").c_str())) << "the picking list was previewed";

    auto count = [&](const char* sql) { return QueryBoundLong(conn, WithIdList(sql, imported), {}); };
    EXPECT_EQ(count("SELECT COUNT(*) FROM TOrder WHERE nOrderSeq IN (%s) AND nInvoiceStatus = 1 AND "
                    "nPackingListStatus = 1"),
              3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TOrder WHERE nOrderSeq NOT IN (%s) AND (nInvoiceStatus <> 0 OR "
                    "nPackingListStatus <> 0)"),
              0);
    // The imported orders' customers are formatted, backslash kept; the other customers are untouched.
    std::vector<CStringArray> rows;
    ReadOrderRows(conn,
                  WithIdList("SELECT TCustomer.sName FROM TOrder INNER JOIN TCustomer ON TCustomer.nCustSeq IN "
                             "(TOrder.nInvoiceSeq, TOrder.nDeliverySeq) WHERE TOrder.nOrderSeq IN (%s)",
                             imported),
                  {}, rows);
    ASSERT_FALSE(rows.empty());
    for (const CStringArray& row : rows) EXPECT_EQ(row[0], "Anna Smith\\");
    EXPECT_GT(QueryBoundLong(conn, "SELECT COUNT(*) FROM TCustomer WHERE sName = 'DEMO CUSTOMER'", {}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TOrder INNER JOIN TCustomer ON TCustomer.nCustSeq = TOrder.nInvoiceSeq "
                    "WHERE TOrder.nOrderSeq NOT IN (%s) AND TCustomer.sName <> 'DEMO CUSTOMER'"),
              0);
    // Nothing about the steps was asked or shown (the supplier question, a selection or printing message).
    for (int i = 0; i < boxes.GetSize(); ++i)
        for (const char* part : {"Picking List", "print", "select an order", "not available"})
            EXPECT_EQ(boxes[i].Find(part), -1) << boxes[i].GetString();
    SetImportProcessingCommands(ImportProcessingCommands());
}

}  // namespace
