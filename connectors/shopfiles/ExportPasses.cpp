// The passes of an order export.
#include "connectors/shopfiles/ExportPasses.h"

#include <algorithm>
#include <set>

#include "connectors/shopfiles/ExportTokens.h"
#include "connectors/shopfiles/ExportWriter.h"
#include "connectors/shopfiles/ExportXml.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/Types.h"

namespace {

// A registry counter read with default 1 and advanced at once, so a later
// failure still consumes it.
long TakeCounter(const char* name) {
    CRegistryKey reg;
    const int value = reg.ReadInt(REG_PRODUCT_TVLO, "", name, 1);
    reg.WriteInt(REG_PRODUCT_TVLO, "", name, value + 1);
    return value;
}

void Tell(const CExportCallbacks& calls, bool noConfirmation, const CString& text) {
    if (noConfirmation) {
        if (calls.log) calls.log(text);
    } else if (calls.message) {
        calls.message(text);
    }
}

// The first taken row's order.
long FirstOrderSeq(const CExportRows& rows, bool tickedOnly) {
    for (int row = 0; row < rows.GetRowCount(); ++row)
        if (!tickedOnly || rows.GetCheck(row)) return rows.GetOrderSeq(row);
    return 0;
}

// One pass: the message, or empty when nothing was written.
CString RunPass(CExportView& values, const std::vector<CExportColumn>& columns, CExportRows& rows,
                const CExportRunOptions& options, const CExportCallbacks& calls, bool tickedOnly, CString& path) {
    CExportTokenValues tokens;
    tokens.now = options.now;
    tokens.site = options.site;
    tokens.numExported = CountExportRows(rows, tickedOnly);
    if (values.ExportFile.Find("[%ORD_NUM%]") >= 0 && calls.orderNumber) {
        tokens.orderNumber = calls.orderNumber(FirstOrderSeq(rows, tickedOnly));
        tokens.hasOrderNumber = true;
    }
    if (calls.log) calls.log(">>>>" + tokens.orderNumber + "<<<<");
    if (values.ExportFile.Find("[%BATCH_NUMBER%]") >= 0) {
        tokens.batchNumber = TakeCounter("ExportBatchOrderNumber");
        tokens.hasBatchNumber = true;
    }
    path = ReplaceExportNameTokens(values.ExportFile, tokens);
    path.Replace('\\', '/');
    tokens.fileName = path;
    if (!options.append && PathFileExists(path)) {
        const int answer = options.noConfirmation || !calls.ask ? IDYES : calls.ask("Do you want to overwrite the export file?");
        if (answer != IDYES) return CString();
    }

    CExportPassSettings settings;
    settings.view = values;
    settings.tickedOnly = tickedOnly;
    settings.now = options.now;
    settings.decimals = options.decimals;
    settings.headerText = ReplaceExportTextTokens(values.HeaderTxt, tokens);
    settings.footerText = ReplaceExportTextTokens(values.FooterTxt, tokens);
    if (calls.text) {
        settings.headerText = calls.text(settings.headerText);
        settings.footerText = calls.text(settings.footerText);
    }
    if (values.SpecialFormat == 1) settings.despatchBatch = TakeCounter("DespatchExpressBatch");

    std::string text;
    CExportPassResult result;
    long lineCounter = 0;
    if (values.OutputFormat == 2) BuildXmlExport(settings, columns, rows, text, result, lineCounter);
    else BuildDelimitedExport(settings, columns, rows, text, result);
    values.InvoiceValue = result.invoiceValue;
    CreateFolderPath(path, true);
    if (!WriteExportText(path, text, values.UTF8, options.append)) {
        Tell(calls, options.noConfirmation, "Unable to open " + path);
        path.Empty();
        return CString();
    }
    if (values.IncMemo && calls.note) {
        const CString memo = ReplaceExportTextTokens(values.ExportMemo, tokens);
        // One note per order, however many of its lines were exported.
        std::set<long> noted;
        for (long seq : result.rowOrderSeqs)
            if (noted.insert(seq).second) calls.note(seq, memo);
    }
    CString message;
    message.Format("%ld order(s) were processed, %ld line(s) were exported to %s", result.rows, result.lines,
                   path.GetString());
    return message;
}

}  // namespace

bool IsOneFilePerOrder(const CString& fileText) {
    return fileText.Find("[%SINGLE_ORDER%]") >= 0 &&
           (fileText.Find("[%BATCH_NUMBER%]") >= 0 || fileText.Find("[%ORD_NUM%]") >= 0);
}

bool WriteExportText(const CString& path, const std::string& text, int encoding, bool append) {
    const CString whole(text.data(), static_cast<int>(text.size()));
    if (append) return text.empty() || AppendTextToFile(path, whole, 1, "");
    return WriteFileText(path, encoding == 2 ? CString("\xEF\xBB\xBF") + whole : whole);
}

CString RunExportPasses(CExportView& values, const std::vector<CExportColumn>& columns, CExportRows& rows,
                        const CExportRunOptions& options, const CExportCallbacks& calls) {
    if (!IsOneFilePerOrder(values.ExportFile)) {
        CString path;
        const CString message = RunPass(values, columns, rows, options, calls, options.tickedOnly, path);
        if (message.IsEmpty()) return CString();
        Tell(calls, options.noConfirmation, message);
        return path;
    }
    // One pass per ticked order; the ticks are put back afterwards.
    std::vector<int> ticked;
    std::vector<long> orders;
    for (int row = 0; row < rows.GetRowCount(); ++row) {
        if (!rows.GetCheck(row)) continue;
        ticked.push_back(row);
        const long seq = rows.GetOrderSeq(row);
        if (std::find(orders.begin(), orders.end(), seq) == orders.end()) orders.push_back(seq);
    }
    CString collected;
    for (long seq : orders) {
        for (int row = 0; row < rows.GetRowCount(); ++row) rows.SetCheck(row, rows.GetOrderSeq(row) == seq);
        CString path;
        const CString message = RunPass(values, columns, rows, options, calls, true, path);
        if (!message.IsEmpty()) collected += message + "\r\n";
    }
    for (int row = 0; row < rows.GetRowCount(); ++row) rows.SetCheck(row, false);
    for (int row : ticked) rows.SetCheck(row, true);
    if (!collected.IsEmpty()) Tell(calls, options.noConfirmation, collected);
    return CString();
}
