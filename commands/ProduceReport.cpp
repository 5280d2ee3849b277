// ProduceReport: the ticked orders' documents written into one output file and printed or opened.
#include "commands/ProduceReport.h"

#include <algorithm>
#include <set>
#include <vector>

#include "commands/OrderDocumentPrinter.h"
#include "commands/PrintOrderNumbering.h"
#include "commands/ReportSupplierChoice.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ProgramProfile.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/OwnConnection.h"
#include "database/SqlDialect.h"
#include "database/recordsets/SubstDataRecordset.h"
#include "email/EmailTemplateStore.h"
#include "email/OrderEmail.h"
#include "printing/HtmlPrinting.h"
#include "printing/ReportPrintOptions.h"

namespace {

// One kind of document the run can produce, with the options it is printed by. copies is a working
// counter: ProduceReport sets it anew for each order and counts it down as the rounds go by.
struct Document {
    bool on;
    const char* title;
    long type;
    CReportPrintOptions options;
    int copies = 0;
};

// A batch run writes to the log instead, so that it does not stop at a message nobody is there to
// answer.
void Tell(bool batch, const char* text) {
    if (batch) theLog.AppendLogLine(text, false, true);
    else ShowAssistantMessage(text);
}

// Entries that are blank after trimming are dropped, so "3, ,8" gives 3 and 8. The ids stay text
// in the order of the list, duplicates included.
CStringArray SplitIds(const CString& list) {
    CStringArray ids;
    int position = 0;
    for (CString id = list.Tokenize(",", position); !id.IsEmpty(); id = list.Tokenize(",", position)) {
        id.Trim();
        if (!id.IsEmpty()) ids.Add(id);
    }
    return ids;
}

// The order of the report rows by "ReportsSortBy" (the picking list; sales and profit by SKU).
CString ReportSort(long kind, long sortBy) {
    const char* bySku = "[TOrderLine].[sSKU] + '|' + [TOrderLine].[sItemTitle] + '|' + [TOrder].[sOrderDate]";
    // sortBy applies to the picking list alone. Within it, values outside 1 to 6 also end at the
    // SKU order; ProduceSummaryReport replaces that for 7 and above.
    if (kind != kReportPickingList) return bySku;
    switch (sortBy) {
    case 1:
        return "[TProductMain].[sBinLocation] + [TOrderLine].[sSKU] + '|'  + [TOrderLine].[sItemTitle] + '|' + "
               "[TOrder].[sOrderDate]";
    case 2:
        // Val compares the bin as a number, so bin 9 comes before bin 10, which as text would be
        // the other way round. A null bin is turned into '' first because Val does not accept
        // Null.
        return SqlIifFunction(
            "Val(IIF(isnull(sBinLocation), '',sBinLocation)) , [TOrderLine].[sSKU] + '|' + "
            "[TOrderLine].[sItemTitle] + '|' + [TOrder].[sOrderDate]");
    case 3: return "[Delivery].[sCompany] + '|' + [Delivery].[sName] + '|' + [sOrderDate]";
    case 4: return "[TOrder].[nOrderSeq]";
    case 5: return "[TProductMain].[sSupplier] + '|' + [TOrderLine].[sSKU] + '|' + [TOrderLine].[sItemTitle]";
    case 6: return "[TOrderLine].[sItemTitle] + '|' + [TOrder].[sOrderDate]";
    default: return bySku;
    }
}

// The suppliers of an order's lines in the product column chosen ("" for lines without one), each once.
CStringArray OrderSuppliers(CDatabaseConnection& conn, long orderSeq, const CString& column) {
    // column goes into the SQL text, so it has to be a name fixed in the code; the callers build
    // it from "sSupplier" and a suffix. The LEFT JOIN keeps lines without a product, which count
    // under the empty supplier. An order without lines gives an empty array, and its caller then
    // produces nothing for it.
    CStringArray suppliers;
    CRecordset rs(&conn.m_database);
    rs.m_params = {CDBValue::FromLong(orderSeq)};
    rs.Open(CRecordset::forwardOnly,
            "SELECT TProductMain." + column +
                " FROM TOrderLine LEFT JOIN TProductMain ON TOrderLine.nProductSeq = TProductMain.nID WHERE "
                "TOrderLine.nOrderSeq = ? ORDER BY TOrderLine.nOrderLineSeq",
            CRecordset::none);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CString supplier;
        rs.GetFieldValue(0, supplier);
        bool known = false;
        // A plain search keeps the suppliers in the order of their first line, which is the order
        // the documents come out in.
        for (int i = 0; i < suppliers.GetSize() && !known; ++i) known = suppliers[i] == supplier;
        if (!known) suppliers.Add(supplier);
    }
    rs.Close();
    return suppliers;
}

// The lines of one supplier: its name bound (params gets its value), or the lines without one.
CString SupplierCondition(const CString& suffix, const CString& supplier, CDBParams& params) {
    // params has to match the question marks of the returned text: none for the empty supplier,
    // one for a named one. With suffix "2" and a name, the text is " AND
    // [TProductMain].[sSupplier2] = ?" and params holds that name.
    params.clear();
    if (supplier.IsEmpty())
        return " AND ([TProductMain].[sSupplier" + suffix + "] = '' OR IsNull([TProductMain].[sSupplier" + suffix +
               "]))";
    params.push_back(CDBValue::FromText(supplier.GetString()));
    return " AND [TProductMain].[sSupplier" + suffix + "] = ?";
}

CUIntArray IdsOf(const CString& list) {
    CUIntArray ids;
    int position = 0;
    for (CString id = list.Tokenize(",", position); !id.IsEmpty(); id = list.Tokenize(",", position))
        if (!id.Trim().IsEmpty()) ids.Add(static_cast<UINT>(atol(id)));
    return ids;
}

// Line mode: only the ticked lines (whole numbers, checked by the caller).
CString TickedLineFilter(const CString& lineIds) {
    // An empty list gives no filter, which means all lines of the order. The text starts with AND
    // because it is added behind an existing condition.
    return lineIds.IsEmpty() ? CString() : WithIdList(" AND [TOrderLine].[nOrderLineSeq] IN (%s)", lineIds);
}

struct Order {
    long seq, type;
};

// Line mode: the ticked lines numbered in the list's order in this computer's column, and their orders in
// the order of their first line (of their last one when reversed), each once. Unnumbered (the automation):
// the orders as the database returns them.
std::vector<Order> OrdersOfTickedLines(const CString& idList, const CString& lineIds, const CString& statusColumn,
                                       bool reverse, bool numbered, CLoggedOnRegister& reg,
                                       CDatabaseConnection& conn) {
    std::vector<Order> orders;
    const CString column = numbered ? NumberPrintOrder(IdsOf(lineIds), true, reg, conn) : CString();
    // A failed numbering gives the same empty result as a selection without orders, so the caller
    // reports that none were found.
    if (numbered && column.IsEmpty()) return orders;
    // The column comes from the register's fixed list, the status column from ours.
    CString sql = WithIdList(
        "SELECT TOrderLine.nOrderSeq, TOrder.nOrderType FROM TOrderLine INNER JOIN TOrder ON TOrder.nOrderSeq = "
        "TOrderLine.nOrderSeq WHERE TOrder.nOrderSeq IN (%s)",
        idList);
    if (numbered) sql += " AND TOrderLine." + column + " <> 0";
    else sql += WithIdList(" AND TOrderLine.nOrderLineSeq IN (%s)", lineIds);
    // 0 in a status column stands for not printed yet; an empty statusColumn leaves the orders
    // unrestricted.
    if (!statusColumn.IsEmpty()) sql += " AND TOrder." + statusColumn + " = 0";
    if (numbered) sql += " ORDER BY TOrderLine." + column + (reverse ? " DESC" : " ASC");
    CRecordset rs(&conn.m_database);
    rs.Open(CRecordset::forwardOnly, sql, CRecordset::none);
    std::set<long> seen;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CString seq, type;
        rs.GetFieldValue(static_cast<short>(0), seq);
        rs.GetFieldValue(static_cast<short>(1), type);
        // Only the first row of an order counts. Lines of the orders 5, 8, 8, 5, 9 give 5, 8, 9;
        // read in reverse they give 9, 5, 8.
        if (seen.insert(atol(seq)).second) orders.push_back({atol(seq), atol(type)});
    }
    rs.Close();
    return orders;
}

// Picking list, sales and profit: every selected order line through the report.
void ProduceSummaryReport(const CReportRequest& request, const CString& idList, CReportOutcome& outcome) {
    CRegistryKey reg;
    long sortBy = reg.ReadInt(REG_PRODUCT_TVLO, "\\PickingList", "ReportsSortBy", 0);
    CString blank = reg.ReadString(REG_PRODUCT_TVLO, "\\HTML", "BlankSpace", "&nbsp;");
    CString lineFilter = TickedLineFilter(request.lineIds);
    if (request.kind == kReportPickingList && !request.displayZeroShippedItems)
        lineFilter += " AND [TOrderLine].[nShipped] > 0";
    if (request.kind == kReportPickingList) lineFilter += " AND [TOrderLine].[dPrice] >= 0";
    // By supplier: the lines of one supplier's products, its name bound (the sums read TOrderLine alone).
    CDBParams lineParams;
    CString supplier;
    // The question comes only for a picking list sorted by supplier, with the option on and
    // somebody there to answer. Without an answer, the list covers all suppliers.
    if (request.kind == kReportPickingList && sortBy == 5 && request.reports.pickingSelectSupplier &&
        !request.batchRun &&
        AskReportSupplier("Do you want to produce a Picking List for a specific supplier?", supplier)) {
        lineFilter +=
            " AND [TOrderLine].[nProductSeq] IN (SELECT [nID] FROM [TProductMain] WHERE [sSupplier] = ? OR "
            "[sSupplier2] = ? OR [sSupplier3] = ?)";
        // The name is bound three times, once for each supplier column in the condition above.
        lineParams.assign(3, CDBValue::FromText(supplier.GetString()));
    }
    CDatabaseConnection conn;
    if (!conn.IsOpen()) return;
    CSummaryReport report(request.kind, request.reports, WithIdList("[TOrderLine].[nOrderSeq] IN (%s)", idList),
                          lineFilter, sortBy, blank);
    // lineFilter goes to the report as well as to the record set, so both need the same
    // parameters; with different ones the sums would not belong to the rows printed.
    report.SetLineFilterParams(lineParams);
    CSubstData rs(&conn.m_database);
    rs.m_strFilter = WithIdList(" TOrder.nOrderSeq IN (%s)", idList) + lineFilter;
    rs.m_params = lineParams;
    rs.m_bProductColumns = true;
    CString sort = ReportSort(request.kind, sortBy);
    // The grouping expression is put in front so that the rows of one group follow each other,
    // with the chosen sort applying inside the group.
    if (report.IsGrouping()) sort = report.GroupingSql() + " + " + sort;
    // "The same order as the main order list": the orders numbered in the column this computer claims.
    CLoggedOnRegister printOrders("LDPLS", 10, 20);
    // The column is claimed through printOrders, which is declared outside this block so that it
    // lives until the rows have been read and the report is finished.
    if (request.kind == kReportPickingList && sortBy >= 7) {
        const bool lines = !request.lineIds.IsEmpty();
        CString column = NumberPrintOrder(IdsOf(lines ? request.lineIds : idList), lines, printOrders, conn);
        // Without a numbered column there is no order to print in, so the function leaves with
        // found still false.
        if (column.IsEmpty()) return;
        // In line mode each line has a number of its own. In order mode all lines of an order
        // share its number, so the line id decides between them.
        sort = lines ? "[TOrderLine]." + column + " ASC" : "[TOrder]." + column + " ASC, [TOrderLine].[nOrderLineSeq]";
    }
    rs.m_strSort = SqlConcatArguments(sort);
    rs.Open(CRecordset::forwardOnly);
    if (rs.IsEOF()) {
        rs.Close();
        Tell(request.batchRun, "No orders have been found to print");
        return;
    }
    // Set only once a row exists; each return above leaves it false.
    outcome.found = true;
    CString output = GetBatchPrintFileName();
    for (; !rs.IsEOF(); rs.MoveNext()) report.AddRow(rs, conn, output);
    rs.Close();
    report.Finish(conn, output);
    outcome.outputFile = output;
    outcome.printed = report.Output(output);
}

// Kind 7: each order of the selection e-mailed with the template, in supplier mode once for each supplier of
// its lines; the walk ends when a report attachment could not be made.
void ProduceEmailReport(const CReportRequest& request, const CString& idList, const CString& lineIds,
                        CReportOutcome& outcome) {
    if (!request.email) return;
    COrderEmailRun& run = *request.email;
    CEmailTemplateStore& store = run.store;
    // A negative index in the request means the store's current template. The range check below
    // covers that one too, since the store may have none selected.
    const int index = request.templateIndex >= 0 ? request.templateIndex : store.m_nCurrentTemplate;
    if (index < 0 || index >= store.m_nTemplateCount) return;
    const CEmailTemplate& t = store.m_Templates[static_cast<size_t>(index)];
    // The sent keys and the count live in the run and its store, which outlast this call, so both
    // start again here.
    run.sentKeys.Empty();
    store.m_nEmailsSent = 0;
    COwnConnection own(request.connection);
    CDatabaseConnection& conn = *own;
    if (!conn.IsOpen()) return;
    std::vector<long> orders;
    CStringArray ids = SplitIds(idList);
    // Each id is looked up so that orders no longer in TOrder drop out, while the rest keep the
    // order of the list.
    for (int i = 0; i < ids.GetSize(); ++i) {
        bool found = false;
        CString seq;
        QueryBound(conn, "SELECT nOrderSeq FROM TOrder WHERE nOrderSeq = ?", {CDBValue::FromLong(atol(ids[i]))}, seq,
                   &found);
        if (found) orders.push_back(atol(ids[i]));
    }
    if (orders.empty()) {
        Tell(request.batchRun, "No orders have been found to print");
        return;
    }
    outcome.found = true;
    const CString lineFilter = TickedLineFilter(lineIds);
    const bool suppliers = t.SendTo == EMAIL_SEND_TO_SUPPLIER;
    long done = 0;
    for (long order : orders) {
        if (request.batchRun) {
            CString progress;
            progress.Format("Processing %ld of %ld", ++done, static_cast<long>(orders.size()));
            theLog.AppendLogLine(progress, false, false);
        }
        CStringArray each;
        // Outside supplier mode a single empty entry makes the loop below run exactly once for the
        // order.
        if (suppliers) each = OrderSuppliers(conn, order, "sSupplier");
        else each.Add("");
        for (int i = 0; i < each.GetSize(); ++i) {
            // New for each supplier, as the condition may or may not contain a question mark.
            CDBParams params;
            const CString filter = suppliers ? lineFilter + SupplierCondition("", each[i], params) : lineFilter;
            COrderEmailOutcome sent = EmailOrder(order, t, run, filter, false, &conn, params);
            if (sent.sent) ++outcome.emailsSent;
            // This leaves the walk over all orders, not just this one. The count is raised before
            // it, so e-mails that already went out stay in the result.
            if (!sent.attachmentsMade) return;
        }
    }
}

// The selection cut to the orders whose shipped status the automation prints, as the database returns them.
CString AutomationSelection(const CString& idList) {
    CDatabaseConnection conn;
    if (!conn.IsOpen()) return CString();
    CRecordset rs(&conn.m_database);
    rs.Open(CRecordset::forwardOnly,
            "SELECT nOrderSeq FROM TOrder WHERE " +
                WithShippedStatusCondition(WithIdList("TOrder.nOrderSeq IN (%s)", idList)),
            CRecordset::none);
    CString kept;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CString seq;
        rs.GetFieldValue(static_cast<short>(0), seq);
        // The ids are joined again into a comma list, without a leading comma: 4 and 9 give "4,9".
        // An empty result, also after a failed connection, makes the caller report that no orders
        // were found.
        kept += (kept.IsEmpty() ? "" : ",") + seq.Trim();
    }
    rs.Close();
    return kept;
}

}  // namespace

CString WithShippedStatusCondition(const CString& condition) {
    CString status;
    status.Format(
        "((TOrder.nShippedStatus = %ld) OR (TOrder.nShippedStatus = %ld) OR (TOrder.nShippedStatus = %ld) OR "
        "(TOrder.nShippedStatus = %ld))",
        0L, 1L, 4L, 5L);
    // Trim changes the string it is called on, so the test runs on a copy. A blank condition must
    // return the status alone, because "() AND ..." is not valid SQL.
    CString trimmed(condition);
    if (trimmed.Trim().IsEmpty()) return status;
    // The brackets hold an OR inside the condition together: without them, "a OR b AND status"
    // would apply the status to b only.
    return "(" + condition + ") AND " + status;
}

CReportOutcome ProduceReport(const CReportRequest& request) {
    // Filled step by step and returned on each path. After an exception the caller gets what was
    // set up to then, for example found true with printed not yet set.
    CReportOutcome outcome;
    g_nErrorCode = -1344;
    try {
        CString idList = request.orderIds;
        if (idList.Trim().IsEmpty()) {
            Tell(request.batchRun, "Please select an order first");
            return outcome;
        }
        CString lineIds = request.lineIds;
        lineIds.Trim();
        // Both lists end up in SQL text further down, so a malformed one stops the run here. The
        // throw lands in the handler at the end of this function, which reports it.
        if (!IsSqlIdList(idList) || (!lineIds.IsEmpty() && !IsSqlIdList(lineIds))) throw new CInvalidArgException();
        // The automation prints no cancelled orders and has no print order of its own.
        const bool automation = GetProgramProfile() == ProgramProfile::Automation;
        if (automation) {
            idList = AutomationSelection(idList);
            if (idList.IsEmpty()) {
                Tell(request.batchRun, "No orders have been found to print");
                return outcome;
            }
        }
        if (request.kind == kReportEmail) {
            ProduceEmailReport(request, idList, lineIds, outcome);
            return outcome;
        }
        if (request.kind >= kReportPickingList && request.kind <= kReportProfit) {
            // The request is const, so a copy carries the trimmed line list. A list of blanks then
            // counts as no line mode.
            CReportRequest checked = request;
            checked.lineIds = lineIds;
            ProduceSummaryReport(checked, idList, outcome);
            return outcome;
        }
        // A mailing list run switches the other three documents off, even when the request has
        // them ticked.
        const bool mailing = request.kind == 11;
        // In the order copies are made within a round.
        Document docs[] = {
            {!mailing && request.packingList, "Packing List", kDocPackingList, CReportPrintOptions::PackingList()},
            {!mailing && request.invoice, "Invoice", kDocInvoice, CReportPrintOptions::Invoice()},
            {!mailing && request.purchaseOrder, "Purchase Order", kDocPurchaseOrder,
             CReportPrintOptions::PurchaseOrder()},
            {mailing, "Mailing List", kDocMailingList, CReportPrintOptions::MailingList()},
        };
        const bool ownTemplate = mailing && !request.reportTemplate.IsEmpty();
        // Index 3 is the mailing list in the array above; its position matters here, as do 0 to 2
        // in the status loop below.
        if (ownTemplate) docs[3].options.m_strPrinter = request.reportPrinter;
        auto templateOf = [&](const Document& d) {
            return ownTemplate && d.type == kDocMailingList ? request.reportTemplate : d.options.GetTemplatePath();
        };
        bool reverse = false;
        // The documents of one order come out together, so a single one that prints in reverse
        // turns the whole run around.
        for (const Document& d : docs) reverse = reverse || (d.on && d.options.m_bReversePrint);
        // "Only print if not already printed": invoice, purchase order, packing list, in that order.
        CString statusColumn;
        for (int i : {1, 2, 0})
            if (statusColumn.IsEmpty() && docs[i].on && docs[i].options.m_bPrintIfNotPrinted)
                statusColumn = request.invoice       ? "nInvoiceStatus"
                               : request.packingList ? "nPackingListStatus"
                                                     : "nPurchaseOrderStatus";
        CDatabaseConnection conn;
        if (!conn.IsOpen()) return outcome;
        std::vector<Order> orders;
        // The orders (in line mode the lines) are numbered in print order in this computer's column for the run.
        CLoggedOnRegister reg("LDPLS", 10, 20);
        // The mailing list works on whole orders, so ticked lines do not put it into line mode.
        const bool lineMode = !lineIds.IsEmpty() && !mailing;
        if (lineMode) orders = OrdersOfTickedLines(idList, lineIds, statusColumn, reverse, !automation, reg, conn);
        CStringArray ids = SplitIds(idList);
        // Orders that are missing, or already printed when a status column applies, give no row
        // and drop out here.
        for (int i = 0; i < ids.GetSize() && !lineMode; ++i) {
            CString sql = "SELECT nOrderType FROM TOrder WHERE nOrderSeq = ?";
            if (!statusColumn.IsEmpty()) sql += " AND " + statusColumn + " = 0";
            CString type;
            bool found = false;
            QueryBound(conn, sql, {CDBValue::FromLong(atol(ids[i]))}, type, &found);
            if (found) orders.push_back({atol(ids[i]), atol(type)});
        }
        // Line mode has already been reversed by its ORDER BY; reversing again would undo that.
        if (reverse && !lineMode && !automation) std::reverse(orders.begin(), orders.end());
        // Numbered after the reversal, so that the numbers follow the printing order: 4, 7, 9 in
        // reverse gives 9 number 1, 7 number 2 and 4 number 3. Line mode has numbered its lines
        // already.
        if (!mailing && !lineMode && !automation) {
            CUIntArray numbered;
            for (const Order& order : orders) numbered.Add(static_cast<UINT>(order.seq));
            NumberPrintOrder(numbered, false, reg, conn);
        }
        if (orders.empty()) {
            Tell(request.batchRun, "No orders have been found to print");
            return outcome;
        }
        outcome.found = true;
        COrderDocumentPrinter printer;
        printer.m_bBatchRun = request.batchRun;
        for (const Document& d : docs)
            if (d.on) {
                // One value serves the whole run. The invoice's setting wins when an invoice is
                // printed; otherwise the last document switched on decides. 0 stands for the
                // option being off.
                printer.m_nOutputEvery = d.options.m_bOutputToPrinterEnabled ? d.options.m_nOutputToPrinter : 0;
                if (d.type == kDocInvoice) break;
            }
        CString lineFilter = TickedLineFilter(lineIds);
        if (!request.displayZeroShippedItems) lineFilter += " AND [TOrderLine].[nShipped] > 0";
        CString output = GetBatchPrintFileName();
        long done = 0;
        for (const Order& order : orders) {
            CString progress;
            progress.Format("Processing %ld of %ld", ++done, static_cast<long>(orders.size()));
            if (request.batchRun) theLog.AppendLogLine(progress, false, false);
            // The counters were used up by the previous order, so they are set again for each one.
            for (Document& d : docs) d.copies = d.on ? d.options.m_nCopies : 0;
            // Copies come in rounds: packing list, invoice, purchase order, then the second copies.
            for (bool more = true; more;) {
                more = false;
                for (Document& d : docs) {
                    if (d.copies <= 0) continue;
                    // The invoice gets no line filter: it covers the whole order, even with ticked
                    // lines or lines with nothing shipped.
                    CString filter = d.type == kDocInvoice ? CString() : lineFilter;
                    if (d.type == kDocPurchaseOrder && d.options.m_bUseSuppliers) {
                        // One purchase order for each supplier of the order's lines.
                        const CString& use = d.options.m_strSupplierToUse;
                        // "1" or an empty setting reads sSupplier, "2" reads sSupplier2, and
                        // anything else reads sSupplier3.
                        CString suffix = use == "1" || use.IsEmpty() ? "" : use == "2" ? "2" : "3";
                        CStringArray suppliers = OrderSuppliers(conn, order.seq, "sSupplier" + suffix);
                        for (int i = 0; i < suppliers.GetSize(); ++i) {
                            CDBParams params;
                            const CString condition = SupplierCondition(suffix, suppliers[i], params);
                            // One copy means the full set of suppliers: with suppliers A and B and
                            // two copies, the order is A, B, A, B.
                            printer.PrintOrderDocument(request.kind, order.seq, d.title, templateOf(d), d.options,
                                                       output, conn, d.type, filter + condition, suppliers[i],
                                                       d.options.m_nCopies > 1, order.type, params);
                        }
                    } else {
                        printer.PrintOrderDocument(request.kind, order.seq, d.title, templateOf(d), d.options, output,
                                                   conn, d.type, filter, "", d.options.m_nCopies > 1, order.type);
                    }
                    // Another round runs while some document has copies left. With one packing
                    // list and three invoices, the first round makes both, and the next two make
                    // an invoice each.
                    if (--d.copies > 0) more = true;
                }
            }
        }
        outcome.outputFile = output;
        outcome.printed = printer.FinishRun(request.kind, output, conn);
        outcome.changed = printer.m_bChanged;
        // The flag is read after FinishRun and overrides its result, so a failure with any
        // document of the run is not hidden by a good finish.
        if (printer.m_bPrintFailed) outcome.printed = false;
    } catch (...) {
        ReportCurrentException();
    }
    return outcome;
}
