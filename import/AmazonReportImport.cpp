// CAmazonReportImport: Seller Central report rows turned into a native order
// file and written by the native importer; the unshipped list read for order numbers.
#include "import/AmazonReportImport.h"

#include <cstdlib>
#include <map>

#include "connectors/amazon/AmazonReports.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/TextFiles.h"
#include "import/AllDataFields.h"
#include "import/NativeOrderFileWriter.h"
#include "import/NativeOrderImport.h"
#include "platform/File.h"

namespace {

// Turns a tab-separated report into orders in two ways, chosen by m_bUnshippedList. As an
// unshipped list, it only looks up the order numbers and records the orders already known.
// Otherwise each row is mapped through kColumnMap into a temporary CSV, which CNativeOrderImport
// writes to the database. The site prefix has to come off the first line before that line is split
// into column names. The results of the native run are copied back into this object, where the
// caller reads them.
void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// Report column -> native column.
const char* const kColumnMap[][2] = {
    {"order-id", "Order ID"},
    {"order-id", "Order number"},
    {"order-item-id", "Item ID"},
    {"buyer-email", "Invoice Email"},
    {"buyer-name", "Invoice Customer"},
    {"buyer-phone-number", "Invoice Telephone"},
    {"sku", "SKU"},
    {"product-name", "Item title"},
    {"quantity-purchased", "Item quantity"},
    {"currency", "Currency"},
    {"item-price", "Item total"},
    {"item-tax", "Item tax"},
    {"shipping-price", "Item P&P"},
    {"shipping-tax", "Item P&P tax"},
    {"ship-service-level", "Shipping method"},
    {"recipient-name", "Delivery Customer"},
    {"ship-address-1", "Delivery Address line 1"},
    {"ship-address-2", "Delivery Address line 2"},
    {"ship-address-3", "Delivery Address line 3"},
    {"ship-city", "Delivery Address line 4"},
    {"ship-state", "Delivery County"},
    {"ship-postal-code", "Delivery Postcode"},
    {"ship-country", "Delivery Country"},
    {"ship-phone-number", "Delivery Telephone"},
    {"ship-address-1", "Invoice Address line 1"},
    {"ship-address-2", "Invoice Address line 2"},
    {"ship-address-3", "Invoice Address line 3"},
    {"ship-city", "Invoice Address line 4"},
    {"ship-state", "Invoice County"},
    {"ship-postal-code", "Invoice Postcode"},
    {"ship-country", "Invoice Country"},
    {"sales-channel", "Listed on"},
};

// Keeps empty fields so that positions still match the header: "a", tab, tab, "b" gives three
// fields with the middle one empty. An empty line gives one empty field.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// "2024-03-05T14:30:00+00:00" as the stored "2024/03/05 14:30".
CString ReportDate(const CString& text) {
    // Text shorter than 16 characters or without '-' at index 4 comes back unchanged, so a plain
    // "2024-03-05" keeps its dashes. For longer text the seconds and the zone offset are cut off;
    // the time is not converted to another zone.
    if (text.GetLength() < 16 || text[4] != '-') return text;
    CString date = text.Left(16);
    date.Replace("-", "/");
    date.Replace("T", " ");
    return date;
}

}  // namespace

// For "[tarvellosite][Shop]order-id" it returns "Shop" and leaves "order-id" in firstLine. Without
// the prefix or its closing bracket, the result is empty and the line stays as it was.
CString TakeAmazonSitePrefix(std::string& firstLine) {
    static const std::string kPrefix = "[tarvellosite][";
    if (firstLine.compare(0, kPrefix.size(), kPrefix) != 0) return CString();
    const size_t end = firstLine.find(']', kPrefix.size());
    if (end == std::string::npos) return CString();
    const CString site(firstLine.substr(kPrefix.size(), end - kPrefix.size()));
    firstLine.erase(0, end + 1);
    return site;
}

CAmazonReportImport::CAmazonReportImport(const CString& path, CImportSettingsRecord settings, bool unshippedList,
                                         bool followUp, bool hasClient)
    : COrderConverter(settings),
      m_strPath(path),
      m_record(settings),
      m_bUnshippedList(unshippedList),
      m_bFollowUp(followUp),
      m_bHasClient(hasClient) {}

// An empty list counts as success and never reaches the client.
bool CAmazonReportImport::MoveStockOfShippedOrders(CAmazonReports& client, const CString& orders) {
    if (orders.IsEmpty()) return true;
    return client.MoveStockOfShippedOrders(orders);
}

// False means that the file couldn't be opened, has no order-id column or couldn't be rewritten,
// that the native run failed or left orders unwritten, or that an exception was reported. An
// unshipped list returns true even when none of its orders is known.
bool CAmazonReportImport::ProcessFile() {
    // The same object can process several files, and the caller deletes a personal-data file when
    // this count is above 0. Resetting it first keeps an early return from showing the previous
    // file's count.
    m_nOrderCount = 0;
    try {
        g_nErrorCode = 110501;
        CString line;
        line.Format("Processing %s...", m_strPath.GetString());
        Log(line);
        CTextBlockReader reader;
        if (!reader.Open(m_strPath, CFile::modeRead | CFile::shareDenyNone)) {
            Log("The Amazon report " + m_strPath + " can't be opened", true);
            return false;
        }
        std::string text;
        bool last = reader.ReadLine(text);
        m_strFileSite = TakeAmazonSitePrefix(text);
        // The prefix names the site the report was saved for; the orders always go into the current one.
        const CString current = m_strCurrentSite.IsEmpty() ? GetCurrentSiteName() : m_strCurrentSite;
        if (!m_strFileSite.IsEmpty() && m_strFileSite.CompareNoCase(current) != 0) {
            line.Format(
                "AmazonSC: The report was saved for the site %s; its orders are imported into the current site %s",
                m_strFileSite.GetString(), current.GetString());
            Log(line, true);
        }
        std::map<std::string, size_t> columns;
        const std::vector<std::string> header = SplitTabs(text);
        // Columns are found by name, so their order in the report doesn't matter. When a name
        // occurs twice, emplace keeps the first position.
        for (size_t i = 0; i < header.size(); ++i) columns.emplace(header[i], i);
        if (columns.find("order-id") == columns.end()) {
            Log("The file does not appear to be an Amazon order report", true);
            return false;
        }
        std::vector<std::vector<std::string>> rows;
        // ReadLine returns true along with the last line, so that line's text is still handled
        // before the loop ends. A file with only a header never enters the loop.
        while (!last) {
            last = reader.ReadLine(text);
            // Rows holding nothing but spaces and tabs are dropped as well, not just empty lines.
            if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
            rows.push_back(SplitTabs(text));
        }
        reader.Close();
        // A column missing from the header and a row too short to reach it both read as empty, so
        // optional columns need no checks of their own.
        auto field = [&](const std::vector<std::string>& row, const char* name) -> CString {
            const auto it = columns.find(name);
            if (it == columns.end() || it->second >= row.size()) return CString();
            return CString(row[it->second]).Trim();
        };
        if (m_bUnshippedList) {
            // Only the orders this site already has are listed.
            CString seen = ",";
            for (const auto& row : rows) {
                const CString orderId = field(row, "order-id");
                // An order with several items has several rows but is looked up once. The commas
                // on both sides make the match exact: with ",1234," in seen, a search for ",123,"
                // finds nothing.
                if (orderId.IsEmpty() || seen.Find("," + orderId + ",") >= 0) continue;
                seen += orderId + ",";
                const long seq = GetOrderSeqBySalesNum(orderId);
                if (seq >= 0) AddImportedOrder(seq);
            }
            return true;
        }
        // The rows as a native order file of the columns above, in the program folder.
        std::vector<int> nativeColumns;
        for (const auto& pair : kColumnMap) nativeColumns.push_back(FindNativeColumn(pair[1], 0));
        // These five have no direct counterpart in kColumnMap; the row loop below fills them with
        // a calculation, a converted date or a fixed text.
        for (const char* name : {"Item price", "Order date", "Payment date", "Payment Status", "Sales source"})
            nativeColumns.push_back(FindNativeColumn(name, 0));
        CNativeOrderFileWriter writer(',', 0, nativeColumns);
        for (const auto& row : rows) {
            NativeOrderLine out = writer.NewLine();
            auto set = [&](const char* name, const CString& value) {
                // FindNativeColumn counts from 1 and the line from 0, so column 1 lands in out[0].
                // The index isn't checked, so name has to be a native column.
                out[static_cast<size_t>(FindNativeColumn(name, 0) - 1)] = value;
            };
            for (const auto& pair : kColumnMap) set(pair[1], field(row, pair[0]));
            // item-price covers the whole row and is stored as "Item total"; the unit price is
            // derived from it. A quantity of 3 at 29.97 gives 9.99. A missing or zero quantity
            // keeps the total as the price, which avoids dividing by zero.
            const long quantity = std::atol(field(row, "quantity-purchased"));
            const double total = std::atof(field(row, "item-price"));
            set("Item price", MoneyText(quantity > 0 ? total / quantity : total));
            set("Order date", ReportDate(field(row, "purchase-date")));
            set("Payment date", ReportDate(field(row, "payments-date")));
            set("Payment Status", "Paid");
            set("Sales source", "Amazon");
            writer.AddLine(out);
        }
        const CString work = CreateUniqueFile(GetProgramFilePath("_dwdXXXXXX.csv"), 4);
        if (work.IsEmpty() || !writer.Save(work)) {
            Log("The Amazon report could not be written to a working file", true);
            // A failed save may leave part of a file behind, so the working file is removed here
            // too.
            if (!work.IsEmpty()) DeleteFile(work);
            return false;
        }
        CNativeOrderImport native(work, m_record, false);
        // Personal-data files concern orders that the site already has, so overwriting is switched
        // on for them whatever m_bOverwrite says.
        native.m_bOverwrite = m_bOverwrite || m_bPersonalData;
        native.m_bOverwriteProducts = m_bOverwriteProducts;
        native.m_bUseProductVat = m_bUseProductVat;
        native.m_bUpdateColours = m_bUpdateColours;
        native.m_native.bUseCustomerDetails = m_bPersonalData;
        native.SetImportTypeName(m_strSalesName);
        native.SetImportConnection(m_strConnectionText);
        native.SetDateFormat(m_nNativeDateCode);
        // Every order of the report begun is written, or the run has not imported it.
        const bool ok = native.ProcessFile() && native.NotWrittenCount() == 0;
        DeleteFile(work);
        // Copied even when ok is false, because native ends with this block and the caller reads
        // counts and lists from this object after a failed run too.
        m_nOrderCount = native.GetOrderCount();
        m_strImportedOrders = native.GetImportedOrders();
        m_strOutOfStockProducts = native.GetOutOfStockProducts();
        m_strChangedProducts = native.GetChangedProducts();
        m_strDeferredStockOrders = native.GetDeferredStockOrders();
        (void)m_bFollowUp;
        (void)m_bHasClient;
        return ok;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
