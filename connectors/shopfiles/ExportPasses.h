// The passes of an order export over its working values: one file, or one
// file per order, each named from its tokens and written whole.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "connectors/shopfiles/ExportRows.h"
#include "connectors/shopfiles/ExportView.h"
#include "connectors/shopfiles/ExportWriter.h"
#include "platform/Time.h"

struct CExportRunOptions {
    bool noConfirmation = false;  // messages to the log, existing files overwritten
    bool append = false;
    bool tickedOnly = false;
    CTime now;
    CString site;
    int decimals = 2;
    HWND parent = nullptr;  // owner of the progress window
};

struct CExportCallbacks {
    // Per exported order, with the memo text (IncMemo).
    std::function<void(long orderSeq, const CString& memo)> note;
    // Applied to the header and footer texts.
    std::function<CString(const CString&)> text;
    std::function<void(const CString&)> log;
    std::function<void(const CString&)> message;
    // "Do you want to overwrite the export file?": IDYES, IDNO or IDCANCEL.
    std::function<int(const CString&)> ask;
    // The order number of [%ORD_NUM%]; empty when it has none.
    std::function<CString(long orderSeq)> orderNumber;
};

// "ExportBatchOrderNumber" or "DespatchExpressBatch": the number to use, the
// next one stored at once.
long TakeExportCounter(const char* name);
// True when the file text asks for one file per order.
bool IsOneFilePerOrder(const CString& fileText);
// Writes a pass's text: appended unchanged, or a new file (encoding 2 with a
// byte-order mark) that replaces the old one only once complete.
bool WriteExportText(const CString& path, const std::string& text, int encoding, bool append);
// Writes a worksheet pass into the "Orders" worksheet of the workbook at path:
// a new workbook that replaces the file whole, or the rows added to the file's
// worksheet when appending; false with the "XLS Export:" text of the failure.
bool WriteExportSheet(const CString& path, const CExportSheet& sheet, bool append, CString& error);
// Runs the export's passes with the working values; values.InvoiceValue moves
// on with the unique values used. The path written, empty when nothing was
// written or when the messages of one file per order were collected.
CString RunExportPasses(CExportView& values, const std::vector<CExportColumn>& columns, CExportRows& rows,
                        const CExportRunOptions& options, const CExportCallbacks& calls);
