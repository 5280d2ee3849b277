// The import engine's run of a Seller Central report: the unshipped list that
// corrects shipped states, the follow-up with pending orders and order states,
// and the files of buyers' personal data.
#include <cstdlib>

#include "connectors/amazon/AmazonReports.h"
#include "connectors/amazon/AmazonSCOptions.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/OrderStatements.h"
#include "import/AmazonReportImport.h"
#include "import/ImportOrders.h"
#include "orders/CancelOrdersFile.h"
#include "orders/OrderSaveSession.h"
#include "platform/File.h"
#include "platform/Window.h"
#include "products/ProductRecord.h"

namespace {

// Runs one report from start to finish and fills the caller's lists. A report without an item
// price column is normally treated as the unshipped list: its orders are matched, shipped states
// are updated, and the run ends there. Otherwise the orders are imported, and a client with
// follow-up enabled adds pending orders, updates order states and moves deferred stock.
// Personal-data files come last, because they reuse the same converter and replace its results.
// Updates of shipped states stay within the import's connection.
void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// While this is null, an interactive run behaves as if the unshipped list had been chosen.
int (*g_askShippedReport)() = nullptr;
void ResetShippedReportPrompt() { g_askShippedReport = nullptr; }
// Initialised for its side effect: it registers the reset that sets the prompt back to null.
const bool kStateResetRegistered = RegisterProgramStateReset(ResetShippedReportPrompt);

// An empty side adds no comma: "" and "5,6" give "5,6", while "1,2" and "3" give "1,2,3". A stray
// comma would break the SQL lists built from the result.
CString JoinLists(const CString& a, const CString& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return a + "," + b;
}

// Runs a statement over an id list of whole numbers on the connection; logged when it fails.
void RunOnList(CDatabaseConnection& db, const char* statement, long connectId, const CString& list) {
    // The statement carries two placeholders: the id list goes in first, then the connection
    // number replaces %ld as text. With connection 7 and the list "12,15", the conditions read
    // nConnectID = 7 and In (12,15).
    CString sql = WithIdList(statement, list);
    CString id;
    id.Format("%ld", connectId);
    sql.Replace("%ld", id);
    if (!ExecuteBound(db, sql, {}, TRUE)) Log("AmazonSC: The shipped state of the orders could not be changed", true);
}

// The cancelled orders' product lines give their quantities back to stock.
void ReturnCancelledStock(CDatabaseConnection& db, const CString& cancelled) {
    std::vector<CStringArray> rows;
    if (!ReadOrderRows(db,
                       WithIdList("SELECT TOrderLine.nProductSeq, TOrderLine.nQty, TOrder.sSalesNum FROM TOrderLine "
                                  "INNER JOIN TOrder ON TOrder.nOrderSeq = TOrderLine.nOrderSeq WHERE "
                                  "TOrderLine.nOrderSeq IN (%s) AND TOrderLine.nLineType = 0",
                                  cancelled),
                       {}, rows, static_cast<size_t>(-1)))
        return;
    CProductRecord product(nullptr, &db, FALSE, FALSE);
    for (const CStringArray& row : rows) {
        const long productSeq = std::atol(row[0]);
        // Lines without a product have no stock to correct; an empty product number also reads as
        // 0 and is skipped.
        if (productSeq <= 0) continue;
        // The quantity is negated because this undoes a sale: a line of 3 is passed as -3, which
        // puts 3 back.
        product.UpdateStockForOrder(productSeq, "", "", 1, COrderConverter::PlatformOfSource(3), 1, -std::atol(row[1]),
                                    "", "Order " + row[2] + " Cancelled");
    }
}
}  // namespace

void SetAmazonShippedReportPrompt(int (*ask)()) {
    (void)kStateResetRegistered;
    g_askShippedReport = ask;
}

// Returns the result of the main report only; pending orders and personal-data files don't change
// it. It also returns false when the prompt is cancelled or the type name is ambiguous, and lists
// is then left untouched. For an unshipped list only lists.result is set.
bool CImportOrders::ImportAmazonReport(const CString& path, const CString& connectionText, const CString& head,
                                       const CImportSettingsRecord& record, long typeId, const CString& typeName,
                                       bool overwriteProducts, bool overwrite, bool quietAsk, CAmazonRunLists& lists) {
    std::shared_ptr<CAmazonReports> client = GetAmazonReports();
    const bool followUp = client && client->GetAccount().bFollowUp;
    // 1. A report without item prices is the list of unshipped orders.
    bool unshipped = head.Find("item-price") < 0 && head.Find("Item Price") < 0;
    if (unshipped) {
        // Only an attended run asks. Automation and quiet runs go straight on with the file as an
        // unshipped list.
        if (!m_bAutomationRun && !quietAsk) {
            const int answer = g_askShippedReport ? g_askShippedReport() : kAmazonUnshippedList;
            if (answer == kAmazonCancelReport) return false;
            long sameName = 0;
            for (int i = 0; i < m_nTypeCount; ++i)
                if (m_aTypes[i].name == typeName) ++sameName;
            // The count includes the type being run, so 1 is the normal case and only a higher
            // number stops the import.
            if (sameName > 1) {
                CString message;
                message.Format(
                    "There are %ld import types with the name %s\n\nYou should change the name%s of the other import "
                    "types",
                    sameName, typeName.GetString(), "s");
                AfxMessageBox(message, MB_OK);
                return false;
            }
            // Any other answer imports the file as ordinary orders even though it has no prices;
            // the missing item-price column then reads as 0.
            unshipped = answer == kAmazonUnshippedList;
        } else {
            Log("This file contains the list of Amazon Unshipped Orders. Shipped status of your orders will be changed "
                "to match Amazon");
        }
    }
    // 2. The converter; an unshipped list never overwrites (this run only).
    CAmazonReportImport converter(path, record, unshipped, followUp, client != nullptr);
    converter.m_bOverwrite = unshipped ? false : overwrite;
    converter.m_bOverwriteProducts = unshipped ? false : overwriteProducts;
    converter.m_bUseProductVat = m_options.bUseProductVat;
    converter.m_bUpdateColours = m_options.bUpdateColours;
    converter.SetImportTypeName(typeName);
    converter.m_strCurrentSite = m_strSiteName;
    converter.m_strConnectionText = connectionText;
    converter.SetImportConnection(converter.m_strConnectionText);
    lists.result = converter.ProcessFile();
    CDatabaseConnection& db = *converter.Connection();
    const long connectId = GetConnectionId(&db, converter.m_strConnectionText);
    // 3. The unshipped list: the other unshipped orders of the connection are shipped by now.
    if (unshipped) {
        const CString found = converter.GetImportedOrders();
        // An empty list must not reach the updates below: the first one marks every order outside
        // the list as shipped, and here there would be nothing to leave out.
        if (found.IsEmpty()) {
            Log("AmazonSC: None of the orders of the unshipped list is known here: no order's shipped state was "
                "changed",
                true);
        } else {
            // If orders 10, 11 and 12 of the connection are unshipped and the list names 11, then
            // 10 and 12 become shipped. The next update handles only listed orders, so the two
            // never touch the same one.
            RunOnList(db,
                      "UPDATE TOrder SET TOrder.nShippedStatus = 1 WHERE ((TOrder.nShippedStatus = 0) AND nConnectID = "
                      "%ld AND ((TOrder.nOrderSeq) NOT In (%s)))",
                      connectId, found);
            // Listed orders marked as shipped go back to unshipped and lose their dispatch date.
            RunOnList(db,
                      "UPDATE TOrder SET TOrder.nShippedStatus = 0, TOrder.sDispatchDate = '' WHERE "
                      "((TOrder.nShippedStatus = 1) AND nConnectID = %ld AND ((TOrder.nOrderSeq) In (%s)))",
                      connectId, found);
        }
        converter.TakeImportedOrders();
        converter.TakeOutOfStockProducts();
        return lists.result;
    }
    lists.count = converter.GetOrderCount();
    CString changed = converter.GetChangedProducts();
    CString secondary;
    // 4. The follow-up: pending orders, then the states of the imported ones, then deferred stock.
    if (client && followUp) {
        // The conditions run in order: pending orders are fetched only when orders aren't
        // confirmed one by one, and the file is imported only after both fetching and writing it
        // succeeded.
        if (!m_options.bConfirmEachOrder && client->GetPendingOrders() && client->WritePendingOrdersFile()) {
            CAmazonReportImport pending(GetProgramFilePath("AmazonOrdersMNP.txt"), record, false, followUp, true);
            pending.SetImportTypeName(typeName);
            pending.m_strConnectionText = converter.m_strConnectionText;
            pending.SetImportConnection(converter.m_strConnectionText);
            pending.ProcessFile();
            lists.count += pending.GetOrderCount();
            changed += pending.GetChangedProducts();
            secondary = pending.GetImportedOrders();
        }
        CString all = JoinLists(converter.GetImportedOrders(), secondary);
        // Keeps the list from being empty. Order numbers found by lookup are 0 or higher, so -1
        // names no order.
        if (all.IsEmpty()) all = "-1";
        CString shipped, unshippedOrders, cancelled;
        if (!client->GetAccount().bNoStatusCheck &&
            client->GetOrdersShippedStatus(all, shipped, unshippedOrders, cancelled)) {
            // The client's lists are put into the SQL text as they are, so each is used only if it
            // is a plain id list; an empty or malformed one skips its step.
            if (IsSqlIdList(shipped))
                RunOnList(db,
                          "UPDATE TOrder SET TOrder.nShippedStatus = 1 WHERE ((TOrder.nShippedStatus = 0) AND "
                          "nConnectID = %ld AND ((TOrder.nOrderSeq) In (%s)))",
                          connectId, shipped);
            // Unlike the update for the unshipped list, this one leaves the dispatch date alone.
            if (IsSqlIdList(unshippedOrders))
                RunOnList(db,
                          "UPDATE TOrder SET TOrder.nShippedStatus = 0 WHERE ((TOrder.nShippedStatus = 1) AND "
                          "nConnectID = %ld AND ((TOrder.nOrderSeq) In (%s)))",
                          connectId, unshippedOrders);
            if (IsSqlIdList(cancelled)) {
                CAmazonSCOptions options;
                options.Load(typeId);
                if (options.bCancelBackInStock) ReturnCancelledStock(db, cancelled);
                SetOrderCancelledOrOnHold(m_nCancelOptionType == 1 ? 1 : 0, cancelled);
            }
        }
        const CString deferred = converter.GetDeferredStockOrders();
        if (!deferred.IsEmpty()) converter.MoveStockOfShippedOrders(*client, deferred);
    }
    // 6. The run's lists (taken before the personal-data pass reuses the converter).
    lists.imported = JoinLists(converter.GetImportedOrders(), secondary);
    lists.outOfStock = converter.GetOutOfStockProducts();
    lists.changed = changed;
    // 5. Files of buyers' personal data: the orders they hold get their customers; a file that had some goes.
    CAmazonSCOptions options;
    options.Load(typeId);
    if (options.bRetrievePII) {
        CString folder = options.strPIIFileLocation;
        if (folder.IsEmpty()) folder = GetProgramFilePath("PIIF");
        CreateFolderPath(folder, false);
        Log("Looking for Order files with PII information in " + folder);
        CStringArray names;
        // The names are collected before the loop, so deleting files inside it doesn't disturb the
        // listing.
        ListFolder(folder, names, false, false, false);
        for (int i = 0; i < names.GetSize(); ++i) {
            CString lower = names[i];
            lower.MakeLower();
            // Compared in lower case, so "ORDERS.TXT" is picked up too.
            if (lower.Right(4) != ".txt") continue;
            const CString file = folder + "/" + names[i];
            // The converter keeps its connection and type name; only the path and the mode change.
            // It can't be in unshipped-list mode here, since that case has already returned.
            converter.SetSourceFileName(file);
            converter.m_bPersonalData = true;
            Log("Looking for Order information in  " + file);
            converter.ProcessFile();
            // ProcessFile starts each file's count at 0, so a file that can't be read or holds no
            // orders stays in the folder for a later run.
            if (converter.GetOrderCount() > 0) {
                Log("Orders found with PII in. Removing Order information file " + file);
                DeleteFile(file);
            }
        }
    }
    return lists.result;
}
