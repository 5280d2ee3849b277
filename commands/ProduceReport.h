// ProduceReport: the ticked orders' invoices, packing lists, purchase orders
// or mailing-list entries, written into one output file and printed or opened,
// without a window (the main window, batch runs and automation call it).
#pragma once

#include "commands/SummaryReport.h"
#include "platform/CString.h"

class CDatabaseConnection;
struct COrderEmailRun;

// The e-mail kind: each selected order (or order and supplier) e-mailed with a template.
enum : long { kReportEmail = 7 };

struct CReportRequest {
    long kind = 1;     // 1 print, 2 preview, 7 e-mail, 8 picking list, 9 sales, 10 profit, 11 mailing list
    CString orderIds;  // the selection: a comma list of nOrderSeq in the list's order
    // Line mode (a view of order lines whose ticked lines are printed): the ticked nOrderLineSeq in the
    // list's order. The documents follow these lines' order and show only them (invoices show all lines).
    CString lineIds;
    bool invoice = false, packingList = false, purchaseOrder = false;
    bool batchRun = false;                // messages go to the log, nothing is asked
    bool displayZeroShippedItems = true;  // packing lists also show lines with nothing shipped
    CSummaryReportSettings reports;       // the picking list, sales and profit options
    // Kind 11 from the mailing-list print dialog: its template (a full path) and the printer it is printed on
    // (empty: the output is opened), in place of the Mailing List options' template and printer.
    CString reportTemplate;
    CString reportPrinter;
    // Kind 7: the run (templates, sending options, how an e-mail is shown and edited), the template (-1: the
    // store's current one), and the caller's open connection (none: the run opens its own).
    COrderEmailRun* email = nullptr;
    int templateIndex = -1;
    CDatabaseConnection* connection = nullptr;
};

struct CReportOutcome {
    bool found = false;    // orders were found to print
    bool printed = false;  // the last output file reached the printer (or was opened)
    bool changed = false;  // some order was marked printed
    CString outputFile;    // the last output file
    long emailsSent = 0;   // kind 7: the messages the mailer took
};

CReportOutcome ProduceReport(const CReportRequest& request);

// The automation's reports hold only orders not shipped, shipped, on hold or of status 5: the condition
// in parentheses (an OR in it cannot widen the selection), " AND " and the shipped-status test; an empty
// condition gives the test alone.
CString WithShippedStatusCondition(const CString& condition);
