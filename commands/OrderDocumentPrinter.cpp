// COrderDocumentPrinter: one run's printing of order documents into its output files.
#include "commands/OrderDocumentPrinter.h"

#include <cstdlib>

#include "core/AssistantMessage.h"
#include "core/BrowserPageSetup.h"
#include "core/ExternalPrograms.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/MainWindowGlobals.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/EmbeddedExpressions.h"
#include "database/ViewFieldLookup.h"
#include "platform/File.h"
#include "platform/Time.h"
#include "printing/HtmlPrinting.h"
#include "printing/OrderDocument.h"
#include "printing/OrderFieldValues.h"
#include "printing/OrderRecord.h"
#include "printing/ReportPrintOptions.h"

namespace {

const char kNoTemplate[] = "The print template file can't be found. Please check your printing options.";
const char kAveryMargins[] =
    "If you are printing onto Avery labels you should change your Top Margin to 13mm and Bottom Margin to 11.9 mm, "
    "Left and Right Marings to 19.05, in Microsoft Internet Explorer Page Setup";

// The status and print-date columns of a document type; none for the mailing list.
bool MarkColumns(long docType, const char*& status, const char*& date) {
    // The names returned are put into SQL text by SendFile, so they come from these literals
    // alone. On false both pointers stay as the caller set them.
    switch (docType) {
    case kDocInvoice: status = "nInvoiceStatus", date = "sInvoicePrintDate"; return true;
    case kDocPackingList: status = "nPackingListStatus", date = "sPackingListPrintDate"; return true;
    case kDocPurchaseOrder: status = "nPurchaseOrderStatus", date = "sPurchaseOrderPrintDate"; return true;
    default: return false;
    }
}

// A point passes too: "4.5" is accepted and atol then reads 4. A lone "." also passes but reads as
// 0, which the caller's check for more than zero turns away.
bool IsDigits(const CString& text) {
    if (text.IsEmpty()) return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if ((text[i] < '0' || text[i] > '9') && text[i] != '.') return false;
    return true;
}

}  // namespace

COrderDocumentPrinter::COrderDocumentPrinter() { Reset(); }

void COrderDocumentPrinter::Reset() {
    // Clears what belongs to one run. m_bBatchRun and m_nOutputEvery are the caller's settings and
    // keep their values.
    m_strPrinted.Empty();
    m_strSheet.Empty();
    m_bSheetInProgress = m_bAvery = false;
    m_nLabelsPerSheet = m_nLabels = m_nExtraSheet = 0;
    m_nSinceLastPrint = m_nFollowUps = 0;
    m_pending.clear();
    m_bChanged = m_bPrintFailed = false;
    m_saved = ReadBrowserPageSetup();
    m_current = m_saved;
}

void COrderDocumentPrinter::Tell(const CString& text) {
    if (m_bBatchRun) theLog.AppendLogLine(text, false, true);
    else ShowAssistantMessage(text);
}

void COrderDocumentPrinter::NextLabelOnSheet(CString& sheet, long label) {
    CString numbered;
    // The "#" on both sides keeps label 1 from matching label 11. For label 2, "[%NAME#2#%]" loses
    // "#2#" and can be filled, while "[%NAME#3#%]" waits for the next order.
    numbered.Format("#%ld#%%]", label);
    sheet.Replace(numbered, "%]");
}

void COrderDocumentPrinter::StripUnusedLabels(CString& sheet) {
    // An end without "[%" before it is passed over, so the search always ends.
    for (int from = 0, end; (end = sheet.Find("#%]", from)) >= 0;) {
        // Searches back for the nearest "[%". In "[%NAME#3#%]" the end is found at 8, the search
        // runs from 3 down to 0, and 11 characters are deleted. Starting at end - 5 leaves room
        // for the shortest form, "[%A#1#%]".
        int start = -1;
        for (int i = end - 5; i >= 0 && start < 0; --i)
            if (sheet[i] == '[' && i + 1 < sheet.GetLength() && sheet[i + 1] == '%') start = i;
        if (start < 0) {
            from = end + 3;
            continue;
        }
        sheet.Delete(start, end + 3 - start);
        // The text behind the deleted part has moved up to start, so the search resumes there.
        from = start;
    }
}

bool COrderDocumentPrinter::PrintOrderDocument(long kind, long orderSeq, const CString& title,
                                               const CString& templatePath, const CReportPrintOptions& options,
                                               CString& outputFile, CDatabaseConnection& conn, long docType,
                                               const CString& lineFilter, const CString& supplier, bool moreCopies,
                                               long orderType, const CDBParams& lineParams) {
    if (kind != 1 && kind != 2 && kind != 11) return false;
    CString key;
    // The closing marks and dashes keep keys apart: order 12 gives "#12-ACME-2#", which is not
    // found inside the key of order 112.
    key.Format("#%ld-%s-%ld#", orderSeq, supplier.GetString(), docType);
    if (m_strPrinted.Find(key) >= 0) return false;
    bool written = WriteOrderDocument(kind, title, templatePath, options, orderSeq, outputFile, conn, docType,
                                      lineFilter, orderType, lineParams);
    // While more copies follow, the key is not stored, so the next call for the same document gets
    // through; the call for the last copy stores it. A failed write stores nothing and can be
    // tried again.
    if (written && !moreCopies) m_strPrinted += key;
    return written;
}

// Takes the control marks out of a newly read template and keeps their meaning in members. It runs
// once per sheet, before any order is filled in, so the label count holds for all labels of that
// sheet.
void COrderDocumentPrinter::ReadDirectives(const CReportPrintOptions& options) {
    CString& s = m_strSheet;
    if (s.Find("#PT#") >= 0) {
        m_bAvery = true;
        s.Replace("#PT#", "");
        Tell(kAveryMargins);
    }
    int nx = s.Find("#NX#");
    if (nx >= 0) {
        m_bSheetInProgress = true;
        m_nLabelsPerSheet = 2;
        // "#NX#6#" gives six labels and is removed whole. Without a usable number after it, only
        // the four characters of "#NX#" go and the count stays at 2.
        int close = s.Find('#', nx + 4);
        CString number = close > nx + 4 ? s.Mid(nx + 4, close - nx - 4) : CString();
        if (IsDigits(number) && atol(number) > 0) {
            m_nLabelsPerSheet = atol(number);
            s.Delete(nx, close + 1 - nx);
        } else {
            s.Delete(nx, 4);
        }
    }
    m_nExtraSheet = s.Find("#NAP#") >= 0 ? 8 : 0;
    s.Replace("#NAP#", "");
    // Starts again from the browser's own setup, so margins from an earlier template do not carry
    // over.
    m_current = m_saved;
    TakeMarginMarker(s, m_current);
    m_current.m_bWithHeaderAndFooter = options.m_bUseHeader;
}

bool COrderDocumentPrinter::WriteOrderDocument(long kind, const CString& title, const CString& templatePath,
                                               const CReportPrintOptions& options, long orderSeq, CString& outputFile,
                                               CDatabaseConnection& conn, long docType, const CString& lineFilter,
                                               long orderType, const CDBParams& lineParams) {
    CString path = templatePath;
    if (path.Find('\\') < 0 && path.Find('/') < 0) path = GetProgramFilePath(path);
    // A template is read anew when no sheet is under way or the last one is full: with 6 labels
    // per sheet, the seventh order starts the second sheet. Otherwise the order goes into the
    // sheet already in memory.
    bool fresh = !m_bSheetInProgress || m_nLabels >= m_nLabelsPerSheet;
    if (fresh) {
        m_strSheet = ReadFileText(path);
        m_bSheetInProgress = m_bAvery = false;
        m_nLabelsPerSheet = m_nLabels = 0;
    }
    if (m_strSheet.IsEmpty()) {
        Tell(kNoTemplate);
        return false;
    }
    if (fresh) ReadDirectives(options);
    else m_current = m_saved;
    // Labels count from 1. The numbers must come off before the document is built, so that this
    // order fills its own label only.
    if (m_bSheetInProgress) NextLabelOnSheet(m_strSheet, ++m_nLabels);

    COrderRecord record;
    CViewFieldList noViewFields;
    LoadOrderFieldValues(orderSeq, record, g_nIncludeCountryPrintName, lineFilter, noViewFields, false,
                         g_bEUFormatForAddresses, 0, path, false, &conn.m_database, lineParams);
    // Kept for FinishRun, which may complete a sheet after the record is gone.
    m_strCurrency = record.CURRENCY;
    long reprint = 0;
    if (options.m_bUseReprint) reprint = title == "Invoice" ? 1 : title == "Packing List" ? 2 : 3;
    m_strSheet = BuildOrderDocument(m_strSheet, &record, true, 0, options.m_nPageWidth, options.m_nHeaderHeight,
                                    options.m_nMessageHeight, options.m_bInkSaver, options.m_bHighlightQty,
                                    options.m_strHighlightCode, m_nLabelsPerSheet + m_nExtraSheet, reprint,
                                    g_nIncludeCountryPrintName, g_nAddressBlockWidth, g_bEUFormatForAddresses, &conn);
    if (orderType == 1) {
        CRegistryKey reg;
        CString refund = reg.ReadString(REG_PRODUCT_TVLO, "\\RefundOptions", "RefundPrint", "Refund");
        // The replacement covers the whole text built so far, in these three spellings only.
        for (const char* word : {"INVOICE", "invoice", "Invoice"}) m_strSheet.Replace(word, refund);
    }
    // Previews are never marked; printed documents once their file reached the printer.
    const char *status = nullptr, *date = nullptr;
    if (kind != 2 && MarkColumns(docType, status, date)) m_pending.push_back({orderSeq, docType});
    m_strPrinter = options.m_strPrinter;
    m_bDismiss = options.m_bDismissPrintDialog;
    m_nPrintMode = options.m_nPrintMode;
    if (outputFile.IsEmpty()) return true;
    // A sheet with free labels stays in memory and still counts as written; a later order fills it
    // or FinishRun writes it.
    if (m_bSheetInProgress && m_nLabels < m_nLabelsPerSheet) return true;
    CString text = m_strSheet;
    // The break goes between documents, so the first one in a file gets none.
    if (PathFileExists(outputFile) && !m_bAvery) text = GetHtmlPageBreak() + text;
    AppendTextToFile(outputFile, text, 1, "");
    m_strSheet.Empty();
    ++m_nSinceLastPrint;
    // A full label sheet counts as one document here. Avery output is sent at once, whatever the
    // count.
    if (!m_bAvery && !(m_nOutputEvery > 0 && m_nSinceLastPrint >= m_nOutputEvery)) return true;
    m_nSinceLastPrint = 0;
    SendFile(kind, outputFile, conn);
    // The run goes on in a follow-up file: the base name with 001, 002 ...
    CString base = outputFile.Left(outputFile.GetLength() - (m_nFollowUps == 0 ? 5 : 8));
    // The first cut takes off ".html", later ones "001.html": "Out.html" becomes "Out001.html",
    // then "Out002.html". The name goes back through the caller's variable, which must be passed
    // on to the next call and to FinishRun.
    outputFile.Format("%s%03ld.html", base.GetString(), ++m_nFollowUps);
    return true;
}

bool COrderDocumentPrinter::SendFile(long kind, const CString& file, CDatabaseConnection& conn) {
    std::vector<Pending> pending;
    // Emptied before anything can fail, so the marks of an opened or unprinted file never pass to
    // the next file.
    pending.swap(m_pending);
    bool print = kind == 1 || (kind == 11 && !m_strPrinter.IsEmpty());
    if (!print) return ShellOpenFile(file, nullptr);
    CPageSetupValues before = SwapBrowserPageSetup(m_current);
    bool printed = PrintHtmlFile(file, m_strPrinter, m_bDismiss, nullptr, m_nPrintMode);
    // Put back before the result is looked at, so a failed print also leaves the browser's setup
    // as it was.
    SwapBrowserPageSetup(before);
    if (!printed) {
        m_bPrintFailed = true;
        if (m_bBatchRun) theLog.AppendLogLine("The documents of " + file + " were not printed", false, true);
        return false;
    }
    // A file's documents are marked printed once it reached the printer.
    const CString when = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M");
    // One time is used for all documents of the file. Types without columns are passed over.
    for (const Pending& p : pending) {
        const char *status = nullptr, *date = nullptr;
        if (!MarkColumns(p.docType, status, date)) continue;
        CString setStatus, setDate;
        setStatus.Format("UPDATE TOrder SET %s = 1 WHERE nOrderSeq = ?", status);
        setDate.Format("UPDATE TOrder SET %s = ? WHERE nOrderSeq = ?", date);
        bool one = ExecuteBound(conn, setStatus, {CDBValue::FromLong(p.orderSeq)}) != FALSE;
        bool two = ExecuteBound(conn, setDate, {CDBValue::FromText(when.GetString()), CDBValue::FromLong(p.orderSeq)});
        m_bChanged = m_bChanged || one || two;
    }
    return true;
}

bool COrderDocumentPrinter::FinishRun(long kind, const CString& outputFile, CDatabaseConnection& conn) {
    // A full sheet was emptied when it was written, so only a part-filled one gets in here.
    if (m_bSheetInProgress && !m_strSheet.IsEmpty() && !outputFile.IsEmpty()) {
        StripUnusedLabels(m_strSheet);
        CString text = m_strSheet;
        if (PathFileExists(outputFile)) text = GetHtmlPageBreak() + text;
        AppendTextToFile(outputFile, ExpandEmbeddedExpressions(conn, text, LookupCurrencySymbol(m_strCurrency)), 1, "");
        m_strSheet.Empty();
        m_bSheetInProgress = false;
    }
    if (outputFile.IsEmpty() || !PathFileExists(outputFile)) {
        // Without a file there is nothing to print, so the waiting marks are dropped.
        m_pending.clear();
        return false;
    }
    return SendFile(kind, outputFile, conn);
}
