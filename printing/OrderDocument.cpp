// BuildOrderDocument: the text of an HTML or plain-text template filled for
// one order (print fields, order, lines, includes and embedded blocks).
#include "printing/OrderDocument.h"

#include <memory>
#include <optional>

#include <vector>

#include "core/CurrentSite.h"
#include "core/DatePlaceholders.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TemplateTextShapers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/EmbeddedExpressions.h"
#include "database/PlaceholderText.h"
#include "printing/OrderDocumentParts.h"
#include "printing/OrderDocumentTokens.h"
#include "printing/OrderFieldValues.h"
#include "printing/OrderLineTokens.h"
#include "printing/OrderRecord.h"
#include "printing/OrderSummaryBlocks.h"
#include "printing/ReportText.h"
#include "views/ConditionTests.h"

namespace {

// Fills a template in passes over one growing text. BuildOrderDocument packs its arguments and
// starts Build, which puts in the site's print fields first, then dates, company and order tokens,
// order lines, print sizes, the reprint mark and includes, and expands embedded expressions last.
// Text brought in by one pass can hold tokens for a later one, so the order of the passes decides
// what gets filled. FillIncludes calls Build again for an included file, with the same arguments
// and a shared chain of open paths.
const char kPound[] = "\xC2\xA3";
// Both signs are spelled as UTF-8 bytes, two for the pound and three for the euro, so the searches
// for them match in UTF-8 text.
const char kEuro[] = "\xE2\x82\xAC";

// Index i here belongs to RowTemplates::invoice[i], and ChooseRow tries the names in this order.
// The closing "%]" keeps the plain name from matching inside the longer ones.
const char* const kInvoiceRowNames[] = {"[%INVOICE_ORDER_LINES%]", "[%INVOICE_ORDER_LINES_WITH_IMAGE%]",
                                        "[%INVOICE_ORDER_LINES_WITH_LEFT_IMAGE%]", "[%INVOICE_ORDER_LINES_MINI%]",
                                        "[%INVOICE_ORDER_LINES_NO_TOTAL%]"};
// Does double duty: it names the packing row templates by index and lists the section tokens that
// FillLines replaces.
const char* const kPackingRowNames[] = {"[%PACKING_LIST_ORDER_LINES%]", "[%PACKING_LIST_ORDER_LINES_MINI%]",
                                        "[%PACKING_LIST_ORDER_LINES_6COL%]"};
// Holds one name more than kInvoiceRowNames: the WITH_BIN section has no row template of its own.
// A text with that section alone gets the built-in row.
const char* const kInvoiceSections[] = {"[%INVOICE_ORDER_LINES%]",          "[%INVOICE_ORDER_LINES_WITH_IMAGE%]",
                                        "[%INVOICE_ORDER_LINES_WITH_BIN%]", "[%INVOICE_ORDER_LINES_WITH_LEFT_IMAGE%]",
                                        "[%INVOICE_ORDER_LINES_MINI%]",     "[%INVOICE_ORDER_LINES_NO_TOTAL%]"};

// Used when the text has an invoice section but none of the names in kInvoiceRowNames.
const char kBuiltInInvoiceRow[] =
    "<tr><td class=is2>[%ITEM_QTY%]</td><td class=is2>[%ITEM_ID%]</td><td class=is2>[%ITEM_SKU%]</td><td "
    "class=is2>[%ITEM_TITLE%]</td><td class=is2><div align=right>[%ITEM_PRICE%]</div></td><td class=is2><div "
    "align=right>[%ITEM_TOTAL%]</div></td></tr>";
// The [%BLANK%] cell gives an empty column; Build removes any such token still left after the
// lines are in.
const char kBuiltInPackingRow[] =
    "<tr><td class=is2>[%ITEM_QTY%]</td><td class=is2>[%ITEM_ID%]</td><td class=is2>[%ITEM_SKU%]</td><td "
    "class=is2>[%ITEM_TITLE%]</td><td class=is6>[%BLANK%]</td></tr>";

// The settings of one BuildOrderDocument call, handed on unchanged to nested calls. The values
// pointer is never null here, because BuildOrderDocument puts an empty order in its place.
struct DocumentArgs {
    const COrderRecord* values;
    bool html;
    long includePassThrough, printWidth, printHeight, messageHeight;
    bool inkSaver, highlight;
    CString pattern;
    long addressFillMode, documentKind, countryLineMode, wrapWidth, postcodeFirstMode;
    CDatabaseConnection* connection;  // the caller's, for the outermost call only
    // May be null. It is only ever set to true, so the caller gives it its starting value.
    bool* problem;
};

// A customer placeholder ("[%INV_...%]", "[%DEL_...%]") of a customer row the order lacks.
bool NamesMissingCustomer(const CString& text, const COrderRecord& r) {
    return (r.InvoiceCustomerMissing && text.Find("[%INV_") >= 0) ||
           (r.DeliveryCustomerMissing && text.Find("[%DEL_") >= 0);
}

// The print fields of the site that the engine keeps as row templates.
struct RowTemplates {
    CString separator;
    // Runs parallel to kInvoiceRowNames, as packing does to kPackingRowNames. An entry stays empty
    // when the site has no print field of that name.
    CString invoice[5];
    CString packing[3];
};

CString FileOfIncludeName(const CString& name) {
    // A leading slash or backslash, or a colon at index 1 as in "C:\a.htm", marks a full path; any
    // other name is taken relative to the program folder.
    bool absolute = name.Left(1) == "/" || name.Left(1) == "\\" || name.Find(':') == 1;
    return absolute ? name : GetProgramFilePath(name);
}

// One run of print-field rows with the same name put in the text or kept as a row template.
void ApplyPrintField(CString& text, const CString& name, long type, const CString& value, RowTemplates& rows) {
    // The separator is kept for FillLines, and its token is still replaced in the text further
    // down.
    if (name == "[%ORDER_LINE_SEPARATOR%]") rows.separator = value;
    if (name.Find("[%INVOICE_ORDER_LINES") >= 0) {
        for (int i = 0; i < 5; ++i)
            if (name == kInvoiceRowNames[i]) rows.invoice[i] = value;
        // Row templates never go into the text here, since they must be filled once per order
        // line. A name with this prefix that is not in the list is dropped as well.
        return;
    }
    if (name.Find("[%PACKING_LIST_ORDER_LINES") >= 0) {
        for (int i = 0; i < 3; ++i)
            if (name == kPackingRowNames[i]) rows.packing[i] = value;
        return;
    }
    CString replacement = value;
    if (type == 1) {
        // Leaves before the disk is touched when the text does not use this file.
        if (text.Find(name) < 0) return;
        CString path = value;
        // A file that cannot be found is replaced by blank.gif.
        if (!WaitForFile(path, 1, 0)) path = GetProgramFilePath("blank.gif");
        // For files of kind 1 the token becomes a file link; for others it becomes the file's own
        // text, whose tokens the later passes then fill.
        replacement = GetFileKindByExtension(path) == 1 ? "file:///" + path : ReadFileText(path);
    } else if (type == 2) {
        // A value with "http" anywhere in it, "https" included, is kept as it is.
        if (value.Find("http") < 0) replacement = "http://" + value;
    }
    // Print fields are the seller's own HTML and blocks.
    text.Replace(name, replacement);
}

void ApplyPrintFields(CString& text, CDatabaseConnection& conn, const COrderRecord& record, RowTemplates& rows) {
    CReportText rs(&conn.m_database);
    // The inner loop gathers neighbouring rows of one name, so this sort must keep equal names
    // together. It also sets the order of replacement: a value that holds another print field's
    // token gets it filled only if that name sorts later.
    rs.m_strSort = "sField, ID";
    if (!rs.Open()) return;
    const std::unique_ptr<CStringArray> fieldList(GetConditionFieldList());
    CConditionValues orderValues = GetConditionValues(record);
    while (!rs.IsEOF()) {
        // Copied because MoveNext changes the recordset's own member while the run is still
        // compared with this name.
        CString name = rs.m_sField;
        long type = rs.m_nType;
        CStringArray fields, checks, values;
        // The first pass always matches, so the outer loop moves on by at least one row. The type
        // comes from the first row of the run.
        for (; !rs.IsEOF() && rs.m_sField == name; rs.MoveNext()) {
            fields.Add(rs.m_sCheckField);
            checks.Add(rs.GetCheckValueWithOperator());
            values.Add(rs.m_sValue);
        }
        // The rows of a run are alternatives with conditions; the evaluation against the order's
        // values yields the one text used for the name.
        ApplyPrintField(text, name, type, EvaluateConditionRows(*fieldList, fields, checks, values, orderValues), rows);
    }
    rs.Close(FALSE);
}

// The row template of the first section token in the text, else the built-in row.
CString ChooseRow(const CString& text, const char* const* names, const CString* rows, int count, const char* builtIn) {
    // The order of the names decides, not the position in the text. With both the plain and the
    // MINI section present, both get the plain row. A name found without a stored print field
    // yields an empty row, not the built-in one.
    for (int i = 0; i < count; ++i)
        if (text.Find(names[i]) >= 0) return rows[i];
    return builtIn;
}

void FillLines(CString& text, const DocumentArgs& a, const RowTemplates& rows, const CString& blank,
               CDatabaseConnection& conn) {
    const COrderRecord& r = *a.values;
    // Tested by prefix, so the WITH_BIN section counts as an invoice section too.
    bool invoice = text.Find("[%INVOICE_ORDER_LINES") >= 0, packing = text.Find("[%PACKING_LIST_ORDER_LINES") >= 0;
    CString invoiceRow = invoice ? ChooseRow(text, kInvoiceRowNames, rows.invoice, 5, kBuiltInInvoiceRow) : CString();
    CString packingRow = packing ? ChooseRow(text, kPackingRowNames, rows.packing, 3, kBuiltInPackingRow) : CString();
    CString invoiceRows, packingRows, lineNumber = "1";
    long counter = 0;
    int lines = static_cast<int>(r.ITEM_ID.GetSize());
    bool eu = a.postcodeFirstMode != 0;
    CDatabase* db = &conn.m_database;
    // A line beyond the end of LINE_TYPE gets an empty type and so does not count as ordinary.
    auto lineType = [&](int n) { return n < r.LINE_TYPE.GetSize() ? r.LINE_TYPE[n] : CString(); };
    for (int n = 0; n < lines; ++n) {
        // A fresh copy per line, because filling replaces the separator's tokens with this line's
        // values.
        CString separator = rows.separator;
        // A separator goes only before a line of type "0". With types 0, 1, 0 there is none after
        // the first line, one after the second and none after the last, so other lines stay joined
        // to the ordinary line above them.
        bool follows = n + 1 < lines && !rows.separator.IsEmpty() && lineType(n + 1) == "0";
        bool ordinary = lineType(n) == "0";
        // Only lines of type "0" are counted. Types 0, 1, 0 give the numbers 1, 1, 2 here, and the
        // middle row shows its [%LINE_NUMBER%] empty.
        if (ordinary) lineNumber.Format("%ld", ++counter);
        auto addRow = [&](const CString& rowTemplate, CString& out) {
            CString row = rowTemplate;
            FillOrderLinePair(row, r, n, a.highlight, a.pattern, a.html, blank, a.countryLineMode,
                              static_cast<int>(a.wrapWidth), eu, separator, db);
            // Expanded row by row, once this line's values stand in the row's expressions.
            row = ExpandEmbeddedExpressions(conn, row, r.CURRENCY);
            row.Replace("[%LINE_NUMBER%]", ordinary ? lineNumber : CString());
            out += row;
            if (follows && !row.IsEmpty()) out += separator;
        };
        if (invoice) addRow(invoiceRow, invoiceRows);
        if (packing) addRow(packingRow, packingRows);
        // Works on the document itself, not on a row, for templates that address lines by number.
        FillNumberedLineTokens(text, r, n, lineNumber, follows ? &separator : nullptr, a.highlight, a.pattern, a.html,
                               blank, a.countryLineMode, static_cast<int>(a.wrapWidth), eu, db);
    }
    // All sections of a kind receive the same rows, built from the one template that ChooseRow
    // picked.
    if (invoice)
        for (const char* section : kInvoiceSections) text.Replace(section, invoiceRows);
    if (packing)
        for (const char* section : kPackingRowNames) text.Replace(section, packingRows);
    BlankNumberedLineTokens(text, lines);
    FillOrderSummaryBlocks(text, r, a.html, blank, db);
}

void FillReprint(CString& text, const DocumentArgs& a, CDatabaseConnection& conn) {
    if (text.Find("[%REPRINT%]") < 0) return;
    CRegistryKey reg;
    CString reprint = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "InvoiceReprintText", "Reprint");
    // Writes the text back, so that the setting exists in the registry after the first use even
    // when the default was taken.
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "InvoiceReprintText", reprint);
    long status = 0;
    // Without a document kind no status is read, and the token becomes empty.
    if (a.documentKind != 0) {
        const char* sql = a.documentKind == 2 ? "SELECT nPackingListStatus FROM TOrder WHERE sSalesNum = ?"
                                              : "SELECT nInvoiceStatus FROM TOrder WHERE sSalesNum = ?";
        status = QueryBoundLong(conn, sql, {BoundText(a.values->ORD_NUM)});
    }
    // Only status 1 shows the reprint text; any other value clears the token.
    text.Replace("[%REPRINT%]", status == 1 ? reprint : CString());
}

// Declared ahead because FillIncludes and Build call each other.
CString Build(CString text, const DocumentArgs& a, std::vector<CString>& chain);

// Include blocks "#=#name#=#": each file filled by a nested call, at most
// kMaxIncludeDepth deep and never a file already open in the chain.
void FillIncludes(CString& text, const DocumentArgs& a, std::vector<CString>& chain) {
    for (int open = text.Find("#=#"); open >= 0;) {
        int close = text.Find("#=#", open + 3);
        // An opening mark without a closing one ends the search and stays in the text.
        if (close < 0) break;
        CString block = text.Mid(open, close + 3 - open);
        // For "#=#a.htm#=#" at 0 the closing mark is at 8, so the name is the 5 characters from 3
        // and the block is 11 long.
        CString path = FileOfIncludeName(text.Mid(open + 3, close - open - 3));
        CString filled;
        bool reopened = false;
        // Paths are compared as plain text; the depth limit ends a loop that reaches one file
        // under different spellings. The outermost template has no path here and is not in the
        // chain.
        for (const CString& c : chain) reopened = reopened || c == path;
        if (reopened || static_cast<int>(chain.size()) >= kMaxIncludeDepth) {
            theLog.AppendLogLine("Include \"" + path + "\" left out: " +
                                     (reopened ? CString("it includes itself") : CString("includes nest too deep")),
                                 false, true);
        } else {
            chain.push_back(path);
            filled = Build(ReadFileText(path), a, chain);
            chain.pop_back();
        }
        // Replaces all equal blocks at once, so a file named twice in one text is filled once. A
        // left-out include leaves nothing behind.
        text.Replace(block, filled);
        // Continues behind the inserted text, which the nested call has already searched for
        // includes.
        open = text.Find("#=#", open + filled.GetLength());
    }
}

CString Build(CString text, const DocumentArgs& a, std::vector<CString>& chain) {
    if (text.IsEmpty()) return text;
    // Text without any of these marks returns before a connection is opened. HTML with a raw pound
    // or euro sign still goes through, for the entities at the end.
    bool special = text.Find("[%") >= 0 || text.Find("#!#") >= 0 || text.Find("#=#") >= 0 || text.Find("<!>") >= 0;
    if (!special && !(a.html && (text.Find(kPound) >= 0 || text.Find(kEuro) >= 0))) return text;
    g_nErrorCode = -1342;
    try {
        text.Replace("[%SITE_NAME%]", GetCurrentSiteName());
        CRegistryKey reg;
        CString blank = reg.ReadString(REG_PRODUCT_TVLO, "\\HTML", "BlankSpace", "&nbsp;");
        std::optional<CDatabaseConnection> own;
        // An empty chain means the outermost call. Nested calls open their own connection, which
        // closes when the try block is left.
        CDatabaseConnection& conn = chain.empty() && a.connection ? *a.connection : own.emplace();
        RowTemplates rows;
        ApplyPrintFields(text, conn, *a.values, rows);
        // Must come after the print fields, which can bring in customer tokens, and before the
        // order tokens are filled and so vanish from the text.
        if (a.problem && NamesMissingCustomer(text, *a.values)) *a.problem = true;
        ReplaceDatePlaceholders(text);
        text = ReplaceCompanyPlaceholders(text);
        FillOrderLevelTokens(text, *a.values, a.html, a.addressFillMode, static_cast<int>(a.wrapWidth));
        FillLines(text, a, rows, blank, conn);
        // A second time, for company tokens that came in with the row templates during FillLines.
        text = ReplaceCompanyPlaceholders(text);
        CString number;
        number.Format("%ld", a.printWidth);
        text.Replace("[%PRINT_WIDTH%]", number);
        number.Format("%ld", a.printHeight);
        text.Replace("[%PRINT_HEIGHT%]", number);
        number.Format("%ld", a.messageHeight);
        text.Replace("[%PRINT_MESSAGE_HEIGHT%]", number);
        text.Replace("[%BLANK%]", "");
        // With the ink saver on, the token leaves no attribute and the black background is gone.
        text.Replace("[%INK_SAVER%]", a.inkSaver ? "" : "bgcolor=\"#000000\"");
        FillReprint(text, a, conn);
        FillIncludes(text, a, chain);
        text = ExpandEmbeddedExpressions(conn, text, a.values->CURRENCY);
        if (a.html) {
            text.Replace(kPound, "&pound;");
            text.Replace(kEuro, "&euro;");
        }
    } catch (...) {
        // Nothing is rethrown: the text keeps the passes finished before the error, and an outer
        // call goes on with its own.
        ReportCurrentException();
    }
    return text;
}

}  // namespace

CString BuildOrderDocument(CString text, const COrderRecord* values, bool html, long includePassThrough,
                           long printWidth, long printHeight, long messageHeight, bool inkSaver,
                           bool highlightQuantities, CString highlightPattern, long addressFillMode, long documentKind,
                           long countryLineMode, long wrapWidth, long postcodeFirstMode,
                           CDatabaseConnection* connection, bool* problem) {
    // Without an order the order's placeholders are filled as for an empty one.
    const COrderRecord none;
    // The empty order is a local of this function and so outlives the Build call that points to
    // it.
    if (!values) values = &none;
    // Filled by position. Many neighbours are of type long, so a member moved in DocumentArgs
    // without moving it here would compile and swap values silently.
    DocumentArgs a{values,
                   html,
                   includePassThrough,
                   printWidth,
                   printHeight,
                   messageHeight,
                   inkSaver,
                   highlightQuantities,
                   highlightPattern,
                   addressFillMode,
                   documentKind,
                   countryLineMode,
                   wrapWidth,
                   postcodeFirstMode,
                   connection,
                   problem};
    // Starts empty, which is how Build recognises the outermost call.
    std::vector<CString> chain;
    return Build(text, a, chain);
}
