// CShopFileConverter: the run over a shop's order file, shared by the
// converters that read another shop's export through the same steps.
#include "import/ShopFileConverter.h"

#include <cmath>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextFiles.h"
#include "import/AllDataFields.h"
#include "import/OrderFileWorkCopy.h"

namespace {
// Runs the import of a shop's order file and supplies the steps its converters share. ProcessFile
// makes a work copy, re-maps its columns, gathers lines into one record per order and gives each
// to HandleRecord; a converter that reads its files itself enters at WriteRecords instead.
// HandleRecord cleans the values and opens the order, the converter's WriteRecord fills the shared
// field arrays and writes, and HandleRecord then keeps or drops the result. The arrays live on
// between orders, so they have to be cleared before each use.
void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// A quoted value without its quotes, a doubled quote inside read as one.
CString Unquoted(const CString& text) {
    // Text without a quote at both ends, or a lone quote, comes back unchanged. "5"" pipe" in
    // quotes becomes 5" pipe, and a bare pair of quotes becomes empty text.
    if (text.GetLength() < 2 || text[0] != '"' || text[text.GetLength() - 1] != '"') return text;
    CString inner = text.Mid(1, text.GetLength() - 2);
    inner.Replace("\"\"", "\"");
    return inner;
}
}  // namespace

CShopFileConverter::CShopFileConverter(const CString& path, CImportSettingsRecord settings,
                                       const CShopFileLayout& layout)
    : COrderConverter([&settings, &layout] {
          // The source number has to be in the settings before the base is constructed from them,
          // so it is set inside the initialiser. The parameter layout is used here because
          // m_layout is not yet bound at that point.
          settings.nConverterType = layout.sourceCode;
          return settings;
      }()),
      m_layout(layout),
      m_strPath(path) {
    // Every new order's lines are linked once they are written (FinishWrittenOrder).
    m_bLinkLinesAsWritten = true;
    // Between an order's two writes only its customers, lines and custom values are written.
    m_bOrderRowAtLastWrite = true;
    // The shop converters change no order amount but through the base's writers.
    m_bTotalsFromWrites = true;
}

// Drops the currency prefix and cuts anything beyond two decimals, so "7.25" becomes 725. Whole
// numbers keep later sums free of rounding drift.
long long CShopFileConverter::Hundredths(const CString& text) {
    return static_cast<long long>(std::trunc(ParseAmount(StripCurrencyPrefix(text)) * 100.0));
}

CString CShopFileConverter::Money(long long hundredths) { return MoneyText(static_cast<double>(hundredths) / 100.0); }

CString CShopFileConverter::Whole(long long value) {
    CString text;
    text.Format("%lld", value);
    return text;
}

// The array is reused for every order; a field that a converter does not set would otherwise carry
// over the previous order's value.
void CShopFileConverter::ClearOrderFields() {
    for (int i = 0; i < kOrderFieldCount; ++i) m_arrOrderFields[i].Empty();
}
void CShopFileConverter::ClearCustomerFields() {
    for (int i = 0; i < kCustomerFieldCount; ++i) m_arrCustomerFields[i].Empty();
}
void CShopFileConverter::ClearLineFields() {
    // Position 24 holds the selling platform of every line of the converter.
    const CString platform = m_arrLineFields[24];
    for (int i = 0; i < kLineFieldCount; ++i) m_arrLineFields[i].Empty();
    m_arrLineFields[24] = platform;
}

CString CShopFileConverter::InvoiceNumberOr(const CString& fallback) const {
    // A missing number and an empty one both lead to the fallback.
    return m_pNextInvoiceNumber && !m_pNextInvoiceNumber->IsEmpty() ? *m_pNextInvoiceNumber : fallback;
}

// Expects the order and its lines to be written already. Logs whatever name the customer array
// holds, so the customer filled last is the one named; beforeLinks runs before the products are
// linked and the weight and paid totals worked out.
void CShopFileConverter::FinishWrittenOrder(long orderSeq, const std::function<void()>& beforeLinks) {
    Log("Order added for: " + m_arrCustomerFields[0]);
    if (beforeLinks) beforeLinks();
    LinkLinesToProducts(orderSeq);
    GetOrderWeight(orderSeq);
    // A last full write of the order (withPaidTotals) has stored them already.
    if (!m_bPaidTotalsWritten) SetPaidTotals(orderSeq);
}

CString CShopFileConverter::RateText(double rate) {
    CString text;
    text.Format("%0.2f%%", rate);
    return text;
}

// Makes net, tax, postage and postage tax add up to the file's total. With grand 12000, postage
// tax 100, postage 500, items tax 1899 and net 9500, rest is 1: net becomes 9501 under model 0,
// otherwise items tax becomes 1900 and the total tax grows by 1. A negative rest lowers them in
// the same way. The totals are a copy, so the caller's values do not change.
bool CShopFileConverter::WriteFinalTotals(long orderSeq, OrderTotals t, long spreadLines) {
    const long long rest = t.grand - t.postageTax - t.postage - t.itemsTax - t.net;
    if (m_nTaxModel == 0) {
        t.net += rest;
    } else {
        t.itemsTax += rest;
        t.totalTax += rest;
    }
    CStringArray& o = m_arrOrderFields;
    o[32] = Whole(t.quantity);
    o[2] = Money(t.itemsTax);
    o[4] = Money(t.postageTax);
    o[34] = Money(t.totalTax);
    o[3] = Money(t.postage);
    o[28] = Money(t.net);
    bool ignored = false;
    if (WriteOrder(ignored, orderSeq, true) == -1) return false;
    FinishWrittenOrder(orderSeq, [&] {
        // The default of -1 leaves postage off the lines, while 0 already asks for the spreading.
        // The amounts go back from hundredths to currency units here.
        if (spreadLines >= 0)
            SpreadPostageOverLines(orderSeq, static_cast<double>(t.postage) / 100.0,
                                   static_cast<double>(t.postageTax) / 100.0, spreadLines);
    });
    return !OrderFailed();
}

bool CShopFileConverter::ProcessFile() {
    try {
        g_nErrorCode = -14160;
        Log(CString());
        CString line;
        line.Format("Processing %s...", m_strPath);
        Log(line);
        CLogIndentScope indent(theLog);
        COrderFileWorkCopy work;
        bool header = true;
        const bool made = work.Make(
            m_strPath,
            [this, &header](CString& text) {
                // The flag is true for the first line alone, so a converter can treat the header
                // differently from the data.
                FilterLine(text, header);
                header = false;
            },
            [this](const CString& copy) { return PrepareCopy(copy); });
        if (!made) return false;
        {
            CLogIndentScope deeper(theLog);
            line.Format("%ld blank lines removed", work.BlankLines());
            Log(line);
        }
        // Checks the file's own header before the re-mapping puts the columns into the layout's
        // order. It only warns; the run goes on.
        LogMissingColumns(work.BlankFreePath());
        const CString rearranged = ReportColumnMapping(work.BlankFreePath(), m_layout.header, m_layout.keyColumn,
                                                       '"', true, m_layout.delimiter, true, false, false);
        if (rearranged.IsEmpty()) {
            line.Format("Can't open %s (%ld)", work.BlankFreePath(), static_cast<long>(GetLastError()));
            Log(line, true);
            return false;
        }
        Log("Find file format");
        CDelimitedFile file('"', true, m_layout.delimiter, true);
        if (!file.Open(rearranged, 0, false)) {
            line.Format("Can't open %s (%ld)", rearranged, static_cast<long>(GetLastError()));
            Log(line, true);
            return false;
        }
        TakeImportedOrders();
        m_strTypeName = ReadImportTypes(m_layout.orderType, -1, -1);
        const long columns = static_cast<long>(file.m_arrColumnNames.GetSize());
        if (columns != m_layout.columns) {
            line.Format("Unrecognised format (%ld columns)", columns);
            Log(line, true);
            const CString guess = DescribeFormatByColumnCount(columns);
            if (!guess.IsEmpty()) Log(guess, true);
            file.Close();
            return false;
        }
        m_bFormatRecognised = true;
        {
            CLogIndentScope deeper(theLog);
            line.Format("%ld fields per item found (%s format)", columns, m_strTypeName);
            Log(line);
        }
        Log("Checking each line conforms to format found");
        {
            CLogIndentScope records(theLog);
            EnableOrderBatches(true);
            TrackOrderBatch(&m_nOrderCount, &m_nNotImported, {});
            Record record;
            CString key;
            bool endOfFile = false;
            while (!endOfFile) {
                file.ReadRecord(endOfFile);
                CStringArray& v = file.m_arrValues;
                // The re-mapping dropped lines without a key; what is left of an empty file has none.
                if (v.GetSize() == 0 || (v.GetSize() == 1 && v[0].IsEmpty())) continue;
                // The re-mapped rows hold every column; the reader drops empty ones at the end of a line.
                while (v.GetSize() < columns) v.Add(CString());
                const CString lineKey = StripQuotes(v[0]);
                // Lines after an order's first add just their item columns. With 10 columns and 2
                // item columns, an order of two lines has 10 + 2 + 2 = 14 values, and the items of
                // its second line start at position 12.
                if (m_layout.grouped && !record.empty() && lineKey == key) {
                    for (int column : m_layout.items) record.push_back(v[column]);
                    continue;
                }
                if (!record.empty()) {
                    // A changed key is the sign that the previous order is complete, so it is
                    // handed over before the new line is examined.
                    HandleRecord(record);
                    record.clear();
                }
                // Short rows were filled up above, so a row that fails here has too many values.
                // It is logged and counted as removed.
                if (v.GetSize() != columns) {
                    Log("Line has been removed - [" + file.GetCurrentLine() + "]");
                    ++m_nRemoved;
                    continue;
                }
                key = lineKey;
                // The insert fails when the key was seen before. Lines of one order are joined
                // only while they follow each other, so a key that returns later starts a separate
                // record and is reported.
                if (m_layout.grouped && !m_seenKeys.insert(key.GetString()).second) {
                    line.Format("Order %s appears again after another order; its lines there are not imported", key);
                    Log(line, true);
                }
                record.reserve(static_cast<size_t>(columns) + m_layout.items.size());
                for (int i = 0; i < columns; ++i) record.push_back(v[i]);
                for (int column : m_layout.items) record.push_back(v[column]);
            }
            // No further key follows the last order, so it has to be handed over after the loop.
            if (!record.empty()) HandleRecord(record);
            // Orders may still be waiting in the batch. It is committed before the counts are
            // logged, because TrackOrderBatch was given pointers to both of them.
            CommitOrderBatch();
            EnableOrderBatches(false);
        }
        LogProcessedCount(m_nOrderCount, m_nRemoved + m_nNotImported);
        file.Close();
        work.Remove();
        CheckImportedOrderTotals();
        return m_nNotImported == 0;
    } catch (...) {
        ReportCurrentException();
        // The order that was open when the exception came is closed as failed first; the batch is
        // then committed and batching switched off.
        if (InImportedOrder()) FinishImportedOrder(false);
        CommitOrderBatch();
        EnableOrderBatches(false);
        return false;
    }
}

// Gives records read elsewhere the same batch handling as ProcessFile. The records are altered in
// place by HandleRecord, and false means that at least one order was counted as not imported.
bool CShopFileConverter::WriteRecords(std::vector<Record>& records) {
    EnableOrderBatches(true);
    TrackOrderBatch(&m_nOrderCount, &m_nNotImported, {});
    for (Record& record : records) HandleRecord(record);
    CommitOrderBatch();
    EnableOrderBatches(false);
    return m_nNotImported == 0;
}

void CShopFileConverter::LogMissingColumns(const CString& path) {
    CDelimitedFile head('"', true, m_layout.delimiter, true);
    // A file that cannot be opened or has no header is passed over without a message, since this
    // check only informs.
    if (!head.Open(path, 0, false) || head.m_arrColumnNames.GetSize() == 0) return;
    CString missing;
    const CString header = m_layout.header;
    int start = 0;
    // Runs one step past the end because the last name has no delimiter behind it: for "a,b" the
    // names are cut at positions 1 and 3.
    for (int i = 0; i <= header.GetLength(); ++i) {
        if (i < header.GetLength() && header[i] != m_layout.delimiter) continue;
        const CString name = header.Mid(start, i - start);
        start = i + 1;
        bool found = false;
        for (int c = 0; c < head.m_arrColumnNames.GetSize() && !found; ++c)
            found = head.m_arrColumnNames[c].CompareNoCase(name) == 0;
        if (!found) missing += (missing.IsEmpty() ? "" : ",") + name;
    }
    head.Close();
    if (!missing.IsEmpty()) Log("The file has no column [" + missing + "]; these values are read as empty", true);
}

void CShopFileConverter::HandleRecord(Record& record) {
    // Comes before the cleaning loop so that the values a converter appends lose their quotes and
    // are cleaned as well.
    BuildItems(record);
    for (CString& value : record) {
        value = Unquoted(value);
        CleanValue(value);
    }
    if (m_bConfirmEachOrder && !IsPaid(record)) {
        if (m_bVerbose) Log("Order ignored, no payment received");
        return;
    }
    if (!BeginImportedOrder(record[0])) {
        ++m_nNotImported;
        return;
    }
    bool counted = false;
    const bool whole = WriteRecord(record, counted) && !OrderFailed();
    // An order that is there already keeps what it has: the new customers go too.
    const bool committed = FinishImportedOrder(whole && counted);
    if (!whole || (counted && !committed)) {
        ++m_nRemoved;
        return;
    }
    if (counted) ++m_nOrderCount;
}

// Separates failure from an order that already exists: the first returns false, the second returns
// true with orderSeq and counted left as the caller set them. The caller therefore starts with -1
// and must check for it before writing lines.
bool CShopFileConverter::WriteShopOrder(long& orderSeq, bool& counted) {
    CStringArray& o = m_arrOrderFields;
    o[36] = "-1";
    o[37] = o[38] = "0";
    bool ignored = false;
    const long seq = WriteOrder(ignored, -1);
    if (seq == -1) return false;
    if (ignored) return true;
    counted = true;
    AddImportedOrder(seq);
    orderSeq = seq;
    return true;
}
