// ProduceStockReport: the live stock-controlled products in an HTML file made
// from a header, a product block per product and a footer, with totals per
// currency, printed or opened; the eight stock report commands' requests.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

struct CStockReportRequest {
    CString headerTemplate, productTemplate, footerTemplate;  // relative to the program folder
    CString sort = "sSKU";
    CString condition;  // may be empty
    bool print = false;  // false: preview
};

// The main window's options that shape the quantity to order.
struct CStockReportOptions {
    bool useCurrentStock = false;
    bool inBatchesOnReport = true;
};

// The request of a stock report command (32847 to 32854); false for any other id.
bool StockReportCommand(UINT id, CStockReportRequest& request);

// The quantity to order: the reorder level (less the stock when asked), rounded up to whole packs.
long StockToOrder(long reorderLevel, long currentStock, long packSize, const CStockReportOptions& options);

// Writes the report into the next batch-print file; its name, empty when no report was made
// (the product set did not open or an error was reported).
CString BuildStockReport(const CStockReportRequest& request, const CStockReportOptions& options);

// Builds the report, then prints it on "ReportPrinter" or opens it; the file name, empty when none was made.
CString ProduceStockReport(const CStockReportRequest& request, const CStockReportOptions& options, HWND owner);
