// The stock reports: current stock, out of stock, products to order and stock valuation.
#include "commands/StockReport.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "commands/ReportSupplierChoice.h"
#include "commands/SummaryReport.h"
#include "core/BrowserPageSetup.h"
#include "core/DatePlaceholders.h"
#include "core/ErrorReport.h"
#include "core/ExternalPrograms.h"
#include "core/FileHelpers.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "database/DatabaseConnection.h"
#include "database/EmbeddedExpressions.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/Collections.h"
#include "platform/Exceptions.h"
#include "printing/HtmlPrinting.h"

namespace {

// Produces the HTML stock reports: every listed product under stock control is poured into a block
// template between a header and a footer, and the file is then opened or printed.
// StockReportCommand turns a command id into one of these requests, BuildStockReport reads the
// products and appends them to the file one by one, and ProduceStockReport shows the result.
// Totals gather per currency while the products pass, so a footer can only show what was added
// before it. One placeholder table steers both the columns read and the values filled in.
const CStockReportRequest kCommands[] = {
    {"Templates\\StockReportHeader.html", "Templates\\StockReportProduct.html", "Templates\\StockReportFooter.html",
     "sSKU", "", true},
    {"Templates\\OutOfStockReportHeader.html", "Templates\\OutOfStockReportProduct.html",
     "Templates\\OutOfStockReportFooter.html", "sSKU", "nCurrentStock <= nOutOfStockLvl", true},
    {"Templates\\ReorderStockReportHeader.html", "Templates\\ReorderStockReportProduct.html",
     "Templates\\ReorderStockReportFooter.html", "sSKU",
     "nCurrentStock <= nReorderStockLvl AND bUpdateFromComponents = 0", true},
    {"Templates\\StockValuationReportHeader.html", "Templates\\StockValuationReportProduct.html",
     "Templates\\StockValuationReportFooter.html", "sSKU", "", true},
};

// A currency's totals over the listed products.
struct CurrencyTotals {
    // The currency has to stay the first member: BuildStockReport opens a slot with
    // push_back({p.m_sCurrency}), which sets this member and leaves the totals at 0.
    CString currency;
    double valuation = 0, orderValue = 0;
    long items = 0, itemsToOrder = 0;
};

CString Whole(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

CString TwoDecimals(double value) { return FormatValue(value, "%.2f"); }

// A text of the template's own (a number, the blank text), never able to open a block or change a query.
void Put(CString& text, const char* token, const CString& value) {
    // The value goes in exactly as given, since prices and address blocks may carry markup. Stored
    // text has to pass through Shown or EscapeXml before it gets here.
    if (text.Find(token) >= 0) ReplaceTemplateToken(text, token, value);
}

// A stored value shown as text; empty gives the blank text.
CString Shown(const CString& value, const CString& blank) { return value.IsEmpty() ? blank : EscapeXml(value); }

CString TemplateText(const CString& name) {
    CString relative = name;
    relative.Replace('\\', '/');
    return ReadFileText(GetProgramFilePath(relative));
}

// Lines of at most width characters broken at the last space that fits (cut at width without one), trimmed.
void AppendWrapped(CString text, int width, CStringArray& lines) {
    // Each pass takes at least one character off the text, so the loop ends, provided that width
    // is 1 or more. With width 10, "12 High Street Town" gives "12 High", "Street" and "Town".
    while (text.GetLength() > width) {
        int cut = -1;
        // The search starts at index width, one past the longest line, so a space just behind a
        // line of exactly width characters still counts. Index 0 is left out, because a break
        // there would give an empty line.
        for (int i = width; i > 0; --i)
            if (text[i] == ' ') {
                cut = i;
                break;
            }
        CString line = cut > 0 ? text.Left(cut) : text.Left(width);
        text = cut > 0 ? text.Mid(cut + 1) : text.Mid(width);
        lines.Add(line.TrimRight());
    }
    text.TrimRight();
    if (!text.IsEmpty()) lines.Add(text);
}

// Empty parts leave no empty line in the block. The lines are escaped after the wrapping, so an
// entity such as "&amp;" counts as the one character it stands for and is never cut in two.
CString AddressBlock(const CTVLOAddress& s) {
    CStringArray lines;
    for (const CString* part : {&s.m_sName, &s.m_sCompany, &s.m_sAddress1, &s.m_sAddress2, &s.m_sAddress3,
                                &s.m_sAddress4, &s.m_sCounty, &s.m_sPostCode})
        if (!part->IsEmpty()) AppendWrapped(*part, 100, lines);
    CString block;
    for (int i = 0; i < lines.GetSize(); ++i) block += (i ? "<br>" : "") + EscapeXml(lines[i]);
    return block;
}

// Supplier n's placeholders from the TCustomer row whose sBuyerID is the value; an empty value looks nothing up.
void FillSupplier(CString& text, CDatabaseConnection& conn, long n, const CString& id, const CString& blank) {
    CTVLOAddress s(&conn.m_database);
    bool found = false;
    if (!id.IsEmpty()) {
        s.m_strFilter = "[sBuyerID] = ?";
        s.m_params = {CDBValue::FromText(id.GetString())};
        s.Open(CRecordset::forwardOnly);
        found = !s.IsEOF();
    }
    // This record is never opened. For an empty id or an unknown supplier its fields stand in, so
    // the placeholders are still replaced and do not remain visible in the report.
    CTVLOAddress none;
    const CTVLOAddress& r = found ? s : none;
    // The "%ld" takes the supplier's number and "%%" becomes a single percent sign: for n = 2 the
    // third format gives "[%SUPPLIER_TEL_NUM2%]".
    const struct {
        const char* format;
        CString value;
    } fields[] = {
        {"[%%SUPPLIER_NAME%ld%%]", r.m_sName},         {"[%%SUPPLIER_COMPANY%ld%%]", r.m_sCompany},
        {"[%%SUPPLIER_TEL_NUM%ld%%]", r.m_sTel},       {"[%%SUPPLIER_FAX_NUM%ld%%]", r.m_sFax},
        {"[%%SUPPLIER_EMAIL%ld%%]", r.m_sEmail},       {"[%%SUPPLIER_ADD_LINE1%ld%%]", r.m_sAddress1},
        {"[%%SUPPLIER_ADD_LINE2%ld%%]", r.m_sAddress2}, {"[%%SUPPLIER_ADD_LINE3%ld%%]", r.m_sAddress3},
        {"[%%SUPPLIER_ADD_LINE4%ld%%]", r.m_sAddress4}, {"[%%SUPPLIER_COUNTY%ld%%]", r.m_sCounty},
        {"[%%SUPPLIER_POSTCODE%ld%%]", r.m_sPostCode}, {"[%%SUPPLIER_COUNTRY%ld%%]", r.m_sCountry},
        {"[%%SUPPLIER_ID%ld%%]", r.m_sBuyerID},        {"[%%SUPPLIER_VAT%ld%%]", r.m_sVATNumber},
        {"[%%SUPPLIER_CODE%ld%%]", r.m_sCode},         {"[%%SUPPLIER_NOTES%ld%%]", r.m_sNotes},
    };
    for (const auto& f : fields) {
        CString token;
        token.Format(f.format, n);
        Put(text, token, Shown(f.value, blank));
    }
    // The address block is HTML already: its lines escaped, joined with "<br>".
    CString token;
    token.Format("[%%SUPPLIER_ADD%ld%%]", n);
    // A supplier whose address parts are all empty yields an empty block and so gets the blank
    // text, just like one that was not found.
    const CString block = found ? AddressBlock(r) : CString();
    Put(text, token, block.IsEmpty() ? blank : block);
    if (s.IsOpen()) s.Close();
}

// The product placeholders and the field-text number of the column each reads (-1: none).
enum ProductValue {
    // The order must match kProductTokens entry for entry, since FillProduct passes the table
    // index to ProductText as this value. A name inserted in only one of the two would shift each
    // later placeholder to the wrong value.
    kSku, kEan, kTitle, kDesc, kBin, kPrice, kShipCost, kVatRate, kWeight, kHeight, kWidth, kDepth, kType, kCostPrice,
    kShipCostPrice, kStockLevel, kPackReorderSize, kPackSize, kMaxStockOnline, kLeadTime, kReorderLevel, kToReorder,
    kToReorderValue, kOutLevel, kSupplier, kSupplier2, kSupplier3, kCurrency, kNotes,
};
const struct {
    const char* token;
    int column;
} kProductTokens[] = {
    {"[%PRODUCT_SKU%]", 0},
    {"[%PRODUCT_EAN%]", 1},
    {"[%PRODUCT_TITLE%]", 2},
    {"[%PRODUCT_DESC%]", 3},
    {"[%PRODUCT_BIN%]", 12},
    {"[%PRODUCT_PRICE%]", 4},
    {"[%PRODUCT_SHIP_COST%]", 5},
    {"[%PRODUCT_VAT_RATE%]", 6},
    {"[%PRODUCT_WEIGHT%]", 7},
    {"[%PRODUCT_HEIGHT%]", 84},
    {"[%PRODUCT_WIDTH%]", 83},
    {"[%PRODUCT_DEPTH%]", 85},
    {"[%PRODUCT_TYPE%]", 9},
    {"[%PRODUCT_COST_PRICE%]", 10},
    {"[%PRODUCT_SHIP_COST_PRICE%]", 10},
    {"[%PRODUCT_STOCK_LEVEL%]", 14},
    {"[%PRODUCT_PACK_REORDER_SIZE%]", 79},
    {"[%PRODUCT_PACK_SIZE%]", 82},
    {"[%PRODUCT_MAX_STOCK_ONLINE%]", 92},
    {"[%PRODUCT_REORDER_LEAD_TIME%]", 75},
    {"[%PRODUCT_STOCK_REORDER_LEVEL%]", 16},
    {"[%PRODUCT_STOCK_TO_REORDER%]", -1},
    {"[%PRODUCT_STOCK_TO_REORDER_VALUE%]", -1},
    {"[%PRODUCT_STOCK_OUT_LEVEL%]", 17},
    {"[%PRODUCT_STOCK_SUPPLIER%]", 18},
    {"[%PRODUCT_STOCK_SUPPLIER2%]", 72},
    {"[%PRODUCT_STOCK_SUPPLIER3%]", 73},
    {"[%PRODUCT_CURRENCY%]", 8},
    {"[%PRODUCT_NOTES%]", 19},
};
constexpr int kCustomValueColumn = 39;  // sCustVal1; the others follow

// Only the columns the templates ask for, besides those every report reads (SKU, currency, cost, stock control,
// the stock levels, pack size and the three suppliers).
std::vector<long> ColumnsUsed(const CString& templates) {
    // The loop over the products uses these fields whatever the templates show. The list may name
    // a column twice: a template with "[%PRODUCT_SKU%]" adds 0 again.
    std::vector<long> columns = {0, 8, 10, 13, 14, 16, 17, 18, 72, 73, 79};
    for (const auto& t : kProductTokens)
        if (t.column >= 0 && templates.Find(t.token) >= 0) columns.push_back(t.column);
    // The search is for the common prefix, so a single custom placeholder brings in all twenty
    // columns, 39 to 58.
    if (templates.Find("[%PRODUCT_CUSTOM") >= 0)
        for (long i = 0; i < 20; ++i) columns.push_back(kCustomValueColumn + i);
    return columns;
}

// q is the quantity already worked out by StockToOrder, and cur is already escaped because the
// formatted prices go into the HTML unchanged. A case that reads another field needs that field's
// column in kProductTokens or in the fixed list of ColumnsUsed.
CString ProductText(int value, const CDBProductDetails& p, long q, const CString& blank, const CString& cur) {
    switch (value) {
    case kSku: return Shown(p.m_sSKU, blank);
    case kEan: return Shown(p.m_sEAN, blank);
    case kTitle: return Shown(p.m_sTitle, blank);
    case kDesc: return Shown(p.m_sDescription, blank);
    case kBin: return Shown(p.m_sBinLocation, blank);
    case kPrice: return FormatPrice(p.m_dPrice, cur);
    case kShipCost: return FormatPrice(p.m_dShipCost, cur);
    case kVatRate: return TwoDecimals(p.m_dVATRate);
    case kWeight: return FormatValue(p.m_dWeight, "%0.4f");
    case kHeight: return TwoDecimals(p.m_dHeight);
    case kWidth: return TwoDecimals(p.m_dWidth);
    case kDepth: return TwoDecimals(p.m_dDepth);
    case kType: return Shown(p.m_sType, blank);
    case kCostPrice:
    case kShipCostPrice: return FormatPrice(p.m_dCostPrice, cur);
    case kStockLevel: return Whole(p.m_nCurrentStock);
    // A pack size below 1 is shown as 1. StockToOrder receives the stored number instead and does
    // no rounding when it is 0 or less.
    case kPackReorderSize: return Whole(p.m_nStockPackSize < 1 ? 1 : p.m_nStockPackSize);
    case kPackSize: return Whole(p.m_nSellPackSize < 1 ? 1 : p.m_nSellPackSize);
    case kMaxStockOnline: return Whole(p.m_nDisplayStockLevel);
    case kLeadTime: return Whole(p.m_nLeadTimeDays);
    case kReorderLevel: return Whole(p.m_nReorderStockLvl);
    case kToReorder: return Whole(q);
    case kToReorderValue: return FormatPrice(q * p.m_dCostPrice, cur);
    case kOutLevel: return Whole(p.m_nOutOfStockLvl);
    case kSupplier: return Shown(p.m_sSupplier, blank);
    case kSupplier2: return Shown(p.m_sSupplier2, blank);
    case kSupplier3: return Shown(p.m_sSupplier3, blank);
    case kCurrency: return Shown(p.m_sCurrency, blank);
    // Empty notes stay empty here; the blank text is not used for them.
    case kNotes: return EscapeXml(p.m_sNotes);
    }
    return CString();
}

// Each placeholder the text holds, its value made only then.
void FillProduct(CString& text, const CDBProductDetails& p, long q, const CString& blank) {
    const CString cur = EscapeXml(p.m_sCurrency);
    for (int i = 0; i < static_cast<int>(std::size(kProductTokens)); ++i)
        if (text.Find(kProductTokens[i].token) >= 0)
            ReplaceTemplateToken(text, kProductTokens[i].token, ProductText(i, p, q, blank, cur));
    if (text.Find("[%PRODUCT_CUSTOM") < 0) return;
    for (long i = 1; i <= 20; ++i) {
        CString token;
        token.Format("[%%PRODUCT_CUSTOM%ld%%]", i);
        // The placeholders count from 1 and the array from 0, so "[%PRODUCT_CUSTOM1%]" shows
        // m_sCustVal[0].
        Put(text, token, Shown(p.m_sCustVal[i - 1], blank));
    }
}

// The footer once per currency (once with zero totals when none was met), each copy after the first inside
// the same document, each showing its own currency's totals.
void AppendFooters(CString& buffer, const CString& footer, const std::vector<CurrencyTotals>& slots) {
    const CurrencyTotals zero;
    const size_t count = slots.empty() ? 1 : slots.size();
    for (size_t i = 0; i < count; ++i) {
        const CurrencyTotals& t = slots.empty() ? zero : slots[i];
        // The closing tags of the copy before are cut off, so that the next footer does not land
        // behind the end of the document. This works only while that copy is still in the buffer,
        // so nothing may be flushed between two footers.
        if (i > 0) StripHtmlTail(buffer);
        buffer += footer;
        const CString currency = EscapeXml(t.currency);
        // The replacements run over the whole buffer, yet each copy keeps its own totals: the
        // tokens of the earlier copies were already replaced before this one was appended.
        Put(buffer, "[%PRODUCT_TOTAL_VALUATION%]", FormatPrice(t.valuation, currency));
        Put(buffer, "[%PRODUCT_TOTAL_ITEMS%]", Whole(t.items));
        Put(buffer, "[%PRODUCT_TOTAL_ORDER_VALUE%]", FormatPrice(t.orderValue, currency));
        Put(buffer, "[%PRODUCT_TOTAL_ITEMS_ORDERED%]", Whole(t.itemsToOrder));
    }
}

class CReportFileWriter {
public:
    explicit CReportFileWriter(const CString& path) : m_path(path) {}
    // The writer is local to the try block of BuildStockReport, so the file is closed, with its
    // last bytes written out, before ProduceStockReport opens or prints it.
    ~CReportFileWriter() {
        if (m_file) std::fclose(m_file);
    }
    // Two copies would close the same file handle twice.
    CReportFileWriter(const CReportFileWriter&) = delete;
    CReportFileWriter& operator=(const CReportFileWriter&) = delete;
    // Appends the text and empties it.
    void Flush(CString& text) {
        // The file is opened by the first flush and stays open for the later ones. Append mode
        // puts the text behind whatever the file already holds.
        if (!m_file) m_file = std::fopen(m_path, "ab");
        if (m_file && !text.IsEmpty()) std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), m_file);
        text.Empty();
    }

private:
    CString m_path;
    std::FILE* m_file = nullptr;
};

}  // namespace

bool StockReportCommand(UINT id, CStockReportRequest& request) {
    if (id < 32847 || id > 32854) return false;
    // Print and preview pairs, the print first.
    request = kCommands[(id - 32847) / 2];
    request.print = (id - 32847) % 2 == 0;
    return true;
}

long StockToOrder(long reorderLevel, long currentStock, long packSize, const CStockReportOptions& options) {
    int q = static_cast<int>(reorderLevel);
    if (options.useCurrentStock) q -= static_cast<int>(currentStock);
    const int pack = static_cast<int>(packSize);
    // With a reorder level of 10, a stock of 3 and packs of 4, q is 7; 7 / 4 * 4 + 4 gives 8,
    // which is two packs. A quantity that already fills whole packs is left alone, as the
    // remainder test keeps it from gaining one more.
    if (pack > 0 && options.inBatchesOnReport && q % pack != 0) q = (q / pack) * pack + pack;
    return q;
}

CString BuildStockReport(const CStockReportRequest& request, const CStockReportOptions& options) {
    CString output;
    try {
        CRegistryKey reg;
        CString sort = request.sort;
        bool pageBreaks = false;
        // The supplier sort replaces the order given in the request. Page breaks are read only in
        // this case, because they rely on the products of one supplier standing together.
        if (reg.ReadInt(REG_PRODUCT_TVLO, "\\Product", "ReportsSortBy", 0) == 1) {
            sort = "sSupplier, TProductMain.sSKU";
            pageBreaks = reg.ReadInt(REG_PRODUCT_TVLO, "\\Product", "ReportsSupplierPageBreak", 0) == 1;
        }
        CString condition = request.condition;
        CDBParams params;
        CString supplier;
        if (AskReportSupplier("Do you want to produce a report for a specific supplier?", supplier) &&
            !supplier.IsEmpty()) {
            if (!condition.IsEmpty()) condition += " AND ";
            // The brackets keep the three alternatives together when other tests are joined with
            // AND. The same holds for a condition in kCommands: one with an OR of its own would
            // need brackets there.
            condition += "(sSupplier = ? OR sSupplier2 = ? OR sSupplier3 = ?)";
            // One value for each of the three question marks above.
            params.assign(3, CDBValue::FromText(supplier.GetString()));
        }
        if (!condition.IsEmpty()) condition += " AND ";
        condition += "TProductMain.nState = 0";
        CDatabaseConnection conn;
        if (!conn.IsOpen()) return output;
        const CString header = TemplateText(request.headerTemplate);
        const CString product = TemplateText(request.productTemplate);
        const CString footer = TemplateText(request.footerTemplate);
        CDBProductDetails p(&conn.m_database);
        // The columns are chosen from the text of all three templates, so these have to be loaded
        // before the product set is opened.
        p.BindOnlyFieldTexts(ColumnsUsed(header + product + footer));
        p.m_strFilter = condition;
        p.m_params = params;
        p.m_strSort = sort;
        // A product set that does not open ends the report without a word.
        try {
            p.Open(CRecordset::forwardOnly);
        } catch (CDBException* e) {
            e->Delete();
            return output;
        }

        const CString blank = reg.ReadString(REG_PRODUCT_TVLO, "\\HTML", "BlankSpace", "&nbsp;");
        // The file name is taken only after the product set has opened. The returns above
        // therefore give back an empty name, which tells the caller that there is no report.
        output = GetBatchPrintFileName();
        CReportFileWriter file(output);
        CString buffer = header;
        ReplaceDatePlaceholders(buffer);
        std::vector<CurrencyTotals> slots;
        bool first = true;
        CString lastSupplier;
        for (; !p.IsEOF(); p.MoveNext()) {
            // Such a product is left out entirely: it gets no block, adds nothing to the totals
            // and does not count as a change of supplier.
            if (p.m_bUseStockControl == 0) continue;
            // The first product only sets the supplier to compare with, since its header is
            // already in the buffer.
            if (first) {
                lastSupplier = p.m_sSupplier;
                first = false;
            } else if (p.m_sSupplier != lastSupplier) {
                // A footer between suppliers shows the totals so far.
                if (pageBreaks) {
                    // The footers close the supplier that just ended, then come the page break and
                    // a fresh header. The last supplier gets its footers after the loop.
                    AppendFooters(buffer, footer, slots);
                    buffer += GetHtmlPageBreak();
                    buffer += header;
                }
                lastSupplier = p.m_sSupplier;
            }
            buffer += product;
            // The dates are filled in before this product's values are, so its stored texts are
            // not searched for date placeholders.
            if (buffer.Find("DATE") >= 0) ReplaceDatePlaceholders(buffer);
            // A currency gets its slot when its first product appears, so the footers follow the
            // order in which the currencies were met.
            size_t slot = 0;
            while (slot < slots.size() && slots[slot].currency != p.m_sCurrency) ++slot;
            if (slot == slots.size()) slots.push_back({p.m_sCurrency});
            const long q = StockToOrder(p.m_nReorderStockLvl, p.m_nCurrentStock, p.m_nStockPackSize, options);
            FillProduct(buffer, p, q, blank);
            // Without this test each product would cost up to three supplier queries, even when
            // the template shows no supplier.
            if (buffer.Find("[%SUPPLIER") >= 0) {
                const CString* ids[] = {&p.m_sSupplier, &p.m_sSupplier2, &p.m_sSupplier3};
                for (long n = 1; n <= 3; ++n) FillSupplier(buffer, conn, n, *ids[n - 1], blank);
            }
            // The value at cost: 5 in stock at 2.50 adds 12.50 to the valuation, and 8 to order
            // adds 20.00 to the order value.
            const double valuation = p.m_nCurrentStock * p.m_dCostPrice;
            Put(buffer, "[%PRODUCT_VALUATION%]", FormatPrice(valuation, EscapeXml(p.m_sCurrency)));
            CurrencyTotals& t = slots[slot];
            t.valuation += valuation;
            t.orderValue += q * p.m_dCostPrice;
            t.items += p.m_nCurrentStock;
            t.itemsToOrder += q;
            buffer = ExpandEmbeddedExpressions(conn, buffer, p.m_sCurrency);
            // Writing after each product keeps the buffer down to one block, so a long product
            // list does not build up in memory.
            file.Flush(buffer);
        }
        p.Close();
        AppendFooters(buffer, footer, slots);
        ReplaceDatePlaceholders(buffer);
        file.Flush(buffer);
    } catch (...) {
        ReportCurrentException();
        // Clearing the name keeps a half-written report from being opened or printed after an
        // error.
        output.Empty();
    }
    return output;
}

CString ProduceStockReport(const CStockReportRequest& request, const CStockReportOptions& options, HWND owner) {
    const CString output = BuildStockReport(request, options);
    if (output.IsEmpty()) return output;
    CRegistryKey reg;
    // A preview ends here; the printer settings are read only for a print.
    if (!request.print) {
        ShellOpenFile(output, owner);
        return output;
    }
    const CString printer = reg.ReadString(REG_PRODUCT_TVLO, "\\Product", "ReportPrinter", "");
    const bool dismiss = reg.ReadBool(REG_PRODUCT_TVLO, "\\Product", "DisMissPrintDialog", true);
    const int mode = reg.ReadInt(REG_PRODUCT_TVLO, "\\Invoice", "ModePrintDialog", 0);
    PrintHtmlFile(output, printer, dismiss, owner, mode);
    return output;
}
