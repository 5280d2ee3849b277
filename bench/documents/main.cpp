// Times order documents on an SQLite site of 1,000 orders: LoadOrderFieldValues
// and BuildOrderDocument per order (goal under 1 ms), and the 1,000 invoices
// through ProduceReport into one PDF against wkhtmltopdf alone on the same
// HTML (goal within 1.3 times); both PDFs must hold the same text first.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunSpread.h"
#include "commands/ProduceReport.h"
#include "core/AssistantMessage.h"
#include "core/FileHelpers.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/ViewFieldLookup.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "printing/OrderDocument.h"
#include "printing/OrderFieldValues.h"
#include "printing/OrderRecord.h"

namespace {

const int kOrders = 1000;

// Ends the process through std::exit, so callers need no return after it and the code that follows
// a failed check can rely on what was checked.
void Fail(const char* what) {
    std::fprintf(stderr, "documents: %s\n", what);
    std::exit(1);
}

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
}

// Only inserts rows, so the file must already hold the tables; main passes a copy of the master
// site. The TText row supplies the HTML that stands for one order line in an invoice.
void WriteOrders(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot open the site file");
    // One transaction spans the 5,000 order, customer and line inserts. Without it SQLite would
    // commit after every statement, making the setup far slower.
    Exec(db, "BEGIN");
    Exec(db,
         "INSERT INTO TText (ID, sField, sValue, sDesc, nType, nCheckOp, sCheckField, sCheckValue) VALUES (1, "
         "'[%INVOICE_ORDER_LINES%]', '<tr><td class=is2>[%ITEM_QTY%]</td><td class=is2>[%ITEM_ID%]</td><td "
         "class=is2>[%ITEM_SKU%]</td><td class=is2>[%ITEM_TITLE%]</td><td class=is2 align=right>[%ITEM_PRICE%]</td><td "
         "class=is2 align=right>[%ITEM_TOTAL%]</td></tr>', 'd', 0, 0, '', '')");
    // The order statement reuses its numbered parameters: ?1 fills three sequence columns and ?3
    // both totals, so three binds are enough. The || chain stops at the first failed prepare,
    // which leaves that failure's message for Fail.
    sqlite3_stmt *order = nullptr, *customer = nullptr, *line = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesNum, sCurrency, "
                           "sOrderDate, dSubTotal, dGrandTotal, nState) VALUES (?1, ?1, ?1, ?2, '£', '2024/05/01 "
                           "10:00', ?3, ?3, 0)",
                           -1, &order, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT INTO TCustomer (nCustSeq, sName, sAddress1, sPostCode, sCountry) VALUES (?, ?, "
                           "'Straße 5', 'LS1 1AA', 'UK')",
                           -1, &customer, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dTotal, "
                           "nShipped) VALUES (?, ?, ?, 'Straße mug', 1, 5, 5, 1)",
                           -1, &line, nullptr) != SQLITE_OK)
        Fail(sqlite3_errmsg(db));
    char buf[64];
    // SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because buf is
    // overwritten for the next value.
    auto text = [](sqlite3_stmt* st, int n, const char* s) { sqlite3_bind_text(st, n, s, -1, SQLITE_TRANSIENT); };
    for (int i = 1; i <= kOrders; ++i) {
        sqlite3_bind_int(order, 1, i);
        std::snprintf(buf, sizeof buf, "A-%05d", i);
        text(order, 2, buf);
        sqlite3_bind_double(order, 3, 15);
        if (sqlite3_step(order) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        // A stepped statement must be reset before it accepts new bindings in the next round.
        sqlite3_reset(order);
        sqlite3_bind_int(customer, 1, i);
        std::snprintf(buf, sizeof buf, "Zoë Müller %d", i);
        text(customer, 2, buf);
        if (sqlite3_step(customer) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
        sqlite3_reset(customer);
        for (int n = 1; n <= 3; ++n) {
            sqlite3_bind_int(line, 1, i);
            // Ten numbers are set aside per order, so line numbers stay unique: order 12 gets 121
            // to 123 and order 13 starts at 131. Its three lines at 5 add up to the 15 bound as
            // the order's total.
            sqlite3_bind_int(line, 2, i * 10 + n);
            std::snprintf(buf, sizeof buf, "SKU-%05d-%d", i, n);
            text(line, 3, buf);
            if (sqlite3_step(line) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
            sqlite3_reset(line);
        }
    }
    // Statements are finalized before sqlite3_close, which would otherwise refuse to close the
    // connection.
    sqlite3_finalize(order);
    sqlite3_finalize(customer);
    sqlite3_finalize(line);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A command that cannot be started or prints nothing gives an empty string, not an error, so the
// caller has to check the text itself.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

void Print(const char* what, const Spread& s, const char* unit, double scale) {
    std::printf("%-58s %.3f %s (min %.3f, max %.3f)\n", what, s.median * scale, unit, s.min * scale, s.max * scale);
}

}  // namespace

int main(int argc, char** argv) {
    // The first argument can raise the number of runs but not lower it below five; text that is
    // not a number counts as 0 and also gives five.
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 5;
    // The process id keeps benchmarks running at the same time in separate folders. The trailing
    // slash matters because file names are appended directly.
    std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-docs-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(folder + "websites/Website1");
    std::filesystem::create_directories(folder + "Templates");
    std::filesystem::create_directories(folder + "tools");
    // The environment is set before the product calls below. ODBCINI points ODBC at a data source
    // file in the temporary folder, and the offscreen platform lets Qt work without a display.
    setenv("TVLO_HOME", folder.c_str(), 1);
    setenv("ODBCINI", (folder + "odbc.ini").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    SetProductGeneration(30, true);
    SetAssistantBatchMode(true);
    const std::string site = folder + "websites/Website1/QW_Orders.mdb";
    if (!CopyFile(GetResourceFolder() + "Master/QW_Orders.mdb", site.c_str(), FALSE)) Fail("no master site");
    WriteOrders(site);
    for (const char* name : {"Templates/InvoiceStandard.html", "tarvelloprint.css", "tarvelloextra.css", "blank.gif"})
        if (!CopyFile(GetResourceFolder() + name, GetProgramFilePath(name), FALSE)) Fail("no shipped template");
    if (!CreateSiteDsn("Website1", "", 30, "websites\\Website1\\QW_Orders.mdb")) Fail("no data source");
    MakeSiteDatabaseName("Website1", "", "VN", 30);

    // The document engine alone: one connection, every order filled.
    const CString templateText = ReadFileText(GetProgramFilePath("Templates/InvoiceStandard.html"));
    std::vector<double> engine;
    size_t filledBytes = 0;
    {
        // The connection is opened before the clock starts and shared by all runs, so the
        // per-order time leaves out the cost of connecting.
        CDatabaseConnection conn;
        if (!conn.IsOpen()) Fail("the site does not open");
        CViewFieldList noFields;
        for (int run = 0; run < runs; ++run) {
            auto start = std::chrono::steady_clock::now();
            size_t bytes = 0;
            for (long seq = 1; seq <= kOrders; ++seq) {
                COrderRecord record;
                LoadOrderFieldValues(seq, record, 2, "", noFields, false, false, 0, "InvoiceStandard.html", false,
                                     &conn.m_database);
                CString html = BuildOrderDocument(templateText, &record, true, 0, 1000, 10, 10, false, false, "", 5, 0,
                                                  2, 35, 0, &conn);
                // A leftover "[%" means a placeholder was not replaced, and a missing "SKU-" means
                // the order lines are absent. Either would make the measured time meaningless.
                if (html.Find("[%") >= 0 || html.Find("SKU-") < 0) Fail("an invoice was not filled");
                bytes += static_cast<size_t>(html.GetLength());
            }
            engine.push_back(Seconds(start) / kOrders);
            filledBytes = bytes;
        }
    }

    if (argc > 2 && std::string(argv[2]) == "engine") {
        const Spread perOrder = SpreadOf(engine);
        Print("LoadOrderFieldValues + BuildOrderDocument, per order", perOrder, "ms", 1000);
        std::filesystem::remove_all(folder);
        return 0;
    }
    // The 1,000 invoices through ProduceReport into one PDF, and wkhtmltopdf alone on the same HTML.
    const std::string tools = folder + "tools/";
    std::ofstream(tools + "lpstat") << "#!/bin/sh\necho Office\n";
    std::ofstream(tools + "lp") << "#!/bin/sh\ncp \"$4\" \"" + folder + "printed.pdf\"\n";
    std::filesystem::permissions(tools + "lpstat", std::filesystem::perms::owner_all);
    std::filesystem::permissions(tools + "lp", std::filesystem::perms::owner_all);
    // Putting the tools folder first makes a search of PATH find these scripts ahead of the
    // system's own commands.
    setenv("PATH", (tools + ":" + getenv("PATH")).c_str(), 1);
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter",
                               "wkhtmltopdf -q <FileName> <OutputFileName>");
    CString ids;
    for (int i = 1; i <= kOrders; ++i) ids += (i > 1 ? "," : "") + CString(std::to_string(i).c_str());
    std::vector<double> produce, alone;
    std::string producedText, aloneText;
    for (int run = 0; run < runs; ++run) {
        CReportRequest request;
        request.orderIds = ids;
        request.invoice = true;
        request.batchRun = true;
        auto start = std::chrono::steady_clock::now();
        CReportOutcome outcome = ProduceReport(request);
        // The time is taken before the outcome is checked, so it covers ProduceReport alone.
        produce.push_back(Seconds(start));
        if (!outcome.printed) Fail("ProduceReport did not print");
        // The reference conversion takes the HTML that ProduceReport has just left behind, so it
        // must come second, and the file is removed only after it.
        const std::string html(outcome.outputFile.GetString());
        // The converter alone on the same HTML, with the same local file access.
        const std::string command =
            "wkhtmltopdf -q --disable-javascript --allow '" + folder + "' '" + html + "' '" + folder + "alone.pdf'";
        start = std::chrono::steady_clock::now();
        if (system(command.c_str()) != 0) Fail("wkhtmltopdf alone failed");
        alone.push_back(Seconds(start));
        // Text is extracted from the first run only, after both times have been taken. Later runs
        // write to the same two PDF names.
        if (run == 0) {
            producedText = Output("pdftotext -enc UTF-8 '" + folder + "printed.pdf' - 2>/dev/null");
            aloneText = Output("pdftotext -enc UTF-8 '" + folder + "alone.pdf' - 2>/dev/null");
        }
        std::filesystem::remove(html);
    }
    // Equal text is not enough, since two failed extractions would both be empty. SKU-01000-3 is
    // the last line of the last order, so finding it shows that the text reaches the final
    // invoice.
    if (producedText != aloneText || producedText.find("SKU-01000-3") == std::string::npos)
        Fail("the two PDFs hold different text");

    const Spread perOrder = SpreadOf(engine), report = SpreadOf(produce), converter = SpreadOf(alone);
    std::printf("%d invoices of an SQLite site (3 lines each, %zu bytes of HTML); both PDFs hold the same text\n",
                kOrders, filledBytes);
    Print("LoadOrderFieldValues + BuildOrderDocument, per order", perOrder, "ms", 1000);
    // Spreads hold seconds, so 0.001 is the 1 ms goal; Print scales by 1000 only for display.
    std::printf("%-58s %s\n", "  goal under 1 ms per order", perOrder.median < 0.001 ? "met" : "missed");
    Print("wkhtmltopdf alone on the same HTML", converter, "s", 1);
    Print("ProduceReport: 1,000 invoices to one PDF through lp", report, "s", 1);
    // Medians keep one slow run from deciding the result. With 12 s for the report and 10 s for
    // the converter the ratio is 1.20, which meets the goal.
    const double ratio = report.median / converter.median;
    std::printf("%-58s %.2f (goal 1.3 or less: %s)\n", "ratio", ratio, ratio <= 1.3 ? "met" : "missed");
    std::filesystem::remove_all(folder);
    return 0;
}
