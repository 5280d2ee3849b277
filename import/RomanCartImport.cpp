// CRomanCartImport: the archive unpacked into a private folder inside
// "_Import_" (removed on every path), the three files read in archive order.
#include "import/RomanCartImport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "connectors/shopfiles/RomanCartCustomValues.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextFiles.h"
#include "core/ZipArchive.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "import/AllDataFields.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf8.h"

namespace {
// Turns a Roman Cart export into stored customers, orders, order lines and custom values.
// ProcessFile has ReadRows load the three files completely into memory, groups lines and custom
// values in maps under the order number, and lets FindRate take one tax rate from the orders. The
// base's WriteRecords then passes the orders through HandleRecord to WriteRecord, which finds its
// lines and custom values by the same number. The maps and the rate must therefore be filled
// before the first order is written. A false from WriteRecord undoes that order alone, and the run
// goes on with the next.
const char kOrdersHeader[] =
    "salesmainid|companyname|title|firstname|lastname|address1|address2|town|county|postcode|country|state|"
    "dcompanyname|dtitle|dfirstname|dlastname|daddress1|daddress2|dtown|dcounty|dpostcode|dcountry|dstate|phone|email|"
    "subtotal|discount|totalprice|priceincludestax|totaltax|promdiscount|totalshipping|actualshippingtype|createddate|"
    "status|psp|customeremailsent|storeemailsent|currencycode|acceptedtsandcs|sourced|shippingstatusdate|"
    "shippingstatus|statusdate|acceptsemails|dphone";
// WriteRecord reads these columns by bare number: item[1] is the code, item[2] the name, item[3]
// the price and item[4] the quantity. Changing the order of the names here means changing those
// numbers too.
const char kLinesHeader[] = "salesmainid|itemcode|itemname|price|quantity";
// As with the lines, position 0 is the order number that ties a value to its order; WriteRecord
// takes the name from position 1 and the value from position 2.
const char kCustomHeader[] = "salesmainid|Extrafieldname|Extrafieldvalue";
// Positions in a re-mapped order row, so they follow the names in kOrdersHeader one for one.
// Columns that are not used have no constant, which is why the count jumps, as from kPsp (35) to
// kCurrency (38). A name added to or removed from the header shifts every later position.
enum Column {
    kId = 0,
    kCompany,
    kTitle,
    kFirst,
    kLast,
    kAddress1,
    kAddress2,
    kTown,
    kCounty,
    kPostcode,
    kCountry,
    kState,
    kDCompany,
    kDTitle,
    kDFirst,
    kDLast,
    kDAddress1,
    kDAddress2,
    kDTown,
    kDCounty,
    kDPostcode,
    kDCountry,
    kDState,
    kPhone,
    kEmail,
    kSubtotal,
    kDiscount,
    kTotalPrice,
    kIncludesTax,
    kTotalTax,
    kPromDiscount,
    kTotalShipping,
    kShippingType,
    kCreated,
    kStatus,
    kPsp,
    kCurrency = 38,
    kSourced = 40,
    kShippingStatusDate = 41,
    kShippingStatus = 42,
    kStatusDate = 43,
    kDPhone = 45,
    kColumns = 46
};

// The base class keeps a reference to this layout, not a copy, so it has to outlive every
// converter; at namespace scope it does. Grouping is off and the item list empty because the order
// lines come from a file of their own.
const CShopFileLayout kLayout = {kOrdersHeader, "salesmainid", '|', kColumns, 5, false, 5, {}};

void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// Amounts are held as whole pence so that sums and differences stay exact: "12.50" becomes 1250.
// Fractions of a penny are cut towards zero, not rounded.
long long Pence(const CString& text) {
    return static_cast<long long>(std::trunc(COrderValueConversions::ParseAmount(StripCurrencyPrefix(text)) * 100));
}
// An empty part leaves a doubled space, so "Mr", "" and "Lee" first give "Mr  Lee" and then "Mr
// Lee". The replacement is repeated because one pass over four spaces still leaves two. Three
// empty parts give an empty name, which WriteRecord tests for.
CString Joined3(const CString& a, const CString& b, const CString& c) {
    CString name = a + " " + b + " " + c;
    name.Trim();
    while (name.Replace("  ", " ") > 0) {
    }
    return name;
}

// A private folder inside "_Import_", removed with its files when the run ends.
struct UnpackFolder {
    CString path;
    ~UnpackFolder() {
        // The path stays empty when no folder could be made, and then there is nothing to list or
        // delete.
        if (path.IsEmpty()) return;
        CStringArray names;
        ListFolder(path, names, false, true, false);
        for (int i = 0; i < names.GetSize(); ++i) DeleteFile(names[i]);
        // A folder can be removed only once it is empty, so its files are deleted first.
        RemoveDirectory(path);
    }
};
}  // namespace

CRomanCartImport::CRomanCartImport(const CString& path, CImportSettingsRecord settings)
    : CShopFileConverter(path, std::move(settings), kLayout) {}

// Counts separators to tell a break inside a value from the end of a record. With 3 columns,
// "1|a", a break and "b|c" become the single record "1|ab|c", since only one of the two separators
// had been seen at the break. The second character of a CR LF pair finds an empty record and adds
// nothing, and blank lines vanish the same way. Text left without a final break is still written
// as a record.
std::string CRomanCartImport::JoinRecords(const std::string& text, long columns) {
    std::string out, record;
    long separators = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            if (separators >= columns - 1) {
                if (!record.empty()) out += record + "\r\n";
                record.clear();
                separators = 0;
            }
            continue;
        }
        if (c == '|') ++separators;
        record += c;
    }
    if (!record.empty()) out += record + "\r\n";
    return out;
}

// Rewrites the unpacked file in place with its records joined, has it re-mapped to the given
// header, then collects the rows of the re-mapped copy. Both copies are deleted on the way, so a
// file can be read once per run. Rows already appended stay in the vector, which the caller passes
// in empty.
bool CRomanCartImport::ReadRows(const CString& path, const char* logName, const char* header, long minimum,
                                std::vector<Record>& rows) {
    CString line;
    line.Format("Reading %s File (%s)", logName, path);
    Log(line);
    // The file's own columns, and its records joined where a value held a line break.
    const CString read = ReadFileText(path);
    const std::string text(read.GetString(), static_cast<size_t>(read.GetLength()));
    const size_t firstEnd = text.find_first_of("\r\n");
    const std::string first = text.substr(0, firstEnd);
    // The file's own header decides how many separators a record needs, so extra columns are
    // accepted and joined correctly. An empty first line counts as 0 columns and fails the check
    // below.
    const long columns = first.empty() ? 0 : static_cast<long>(std::count(first.begin(), first.end(), '|')) + 1;
    if (columns < minimum) {
        line.Format("Unrecognised format (%ld columns)", columns);
        Log(line, true);
        const CString guess = DescribeFormatByColumnCount(columns);
        if (!guess.IsEmpty()) Log(guess, true);
        return false;
    }
    {
        CLogIndentScope deeper(theLog);
        line.Format("%ld fields per item found (%s format)", columns, ReadImportTypes(5, -1, -1));
        Log(line);
    }
    Log("Re-mapping correct number of fields per line");
    if (!WriteFileText(path, CString(JoinRecords(text, columns)))) {
        line.Format("1. Can't open %s to write to (%ld)", path, static_cast<long>(GetLastError()));
        Log(line, true);
        return false;
    }
    const CString mapped = ReportColumnMapping(path, header, "salesmainid", '"', true, '|', true, false, false);
    // The joined file has served its purpose once the mapping has run, whether or not that
    // succeeded.
    DeleteFile(path);
    if (mapped.IsEmpty()) {
        line.Format("Can't open %s (%ld)", path, static_cast<long>(GetLastError()));
        Log(line, true);
        return false;
    }
    struct Remove {
        CString path;
        ~Remove() { DeleteFile(path); }
    } remove{mapped};
    // Declared after the guard above, so the reader is destroyed before the guard deletes the file
    // it reads.
    CDelimitedFile file('"', false, '|', true);
    if (!file.Open(mapped, 0, false)) return false;
    const long expected = file.m_arrColumnNames.GetSize();
    Log("Checking each line conforms to format found");
    CLogIndentScope records(theLog);
    bool endOfFile = false;
    while (!endOfFile) {
        file.ReadRecord(endOfFile);
        CStringArray& v = file.m_arrValues;
        if (v.GetSize() == 0 || (v.GetSize() == 1 && v[0].IsEmpty())) continue;
        Record row;
        for (int i = 0; i < v.GetSize(); ++i) row.push_back(v[i]);
        // Gives every row exactly the number of columns in the re-mapped header. Short rows gain
        // empty values, so later access by fixed position stays inside the row.
        row.resize(static_cast<size_t>(expected));
        rows.push_back(std::move(row));
    }
    file.Close();
    return true;
}

void CRomanCartImport::FindRate() {
    if (m_dVatPercentage <= 0) return;
    for (const Record& r : m_orders) {
        if (Upper(r[kIncludesTax]) != "TRUE") continue;
        const long long x = Pence(r[kTotalTax]), g = Pence(r[kTotalPrice]);
        // No rate from an order whose total is its tax or nothing.
        if (x == 0 || g == 0 || g == x) continue;
        m_dFoundRate = static_cast<double>((1000 * x) / (g - x)) / 10.0;
        return;
    }
}

bool CRomanCartImport::ProcessFile() {
    try {
        g_nErrorCode = -14170;
        Log(CString());
        CString line;
        line.Format("Processing %s...", m_strPath);
        Log(line);
        CLogIndentScope indent(theLog);
        // The archive's three files, in archive order.
        CStringArray entries;
        if (!ListZipEntries(m_strPath, entries)) {
            Log("Can't make temporary file", true);
            return false;
        }
        // The files are told apart by position alone: orders, then order lines, then custom
        // fields. Any other number of entries would leave those positions without a meaning.
        if (entries.GetSize() != 3) {
            Log("The zip file is invalid. There should be 3 files in the zip file", true);
            Log("Can't make temporary file", true);
            return false;
        }
        const CString importFolder = GetProgramFilePath("") + "_Import_";
        CreateDirectory(importFolder);
        UnpackFolder folder;
        folder.path = CreatePrivateTempFolder("rc", importFolder);
        CStringArray messages;
        if (folder.path.IsEmpty() ||
            UnzipFile(m_strPath, folder.path, &messages, false, true, nullptr, nullptr) != 0) {
            for (int i = 0; i < messages.GetSize(); ++i) Log(messages[i], true);
            Log("Can't make temporary file", true);
            return false;
        }
        CString files[3];
        for (int i = 0; i < 3; ++i) {
            CString name = entries[i];
            name.Replace('\\', '/');
            // The entry name is added without a separator, so the folder path has to end in one.
            // If the archive's subfolder was not kept, "sub/orders.txt" is looked for as
            // "orders.txt"; a name without a slash is the same in both attempts.
            files[i] = folder.path + name;
            if (!PathFileExists(files[i])) files[i] = folder.path + name.Mid(name.ReverseFind('/') + 1);
        }
        m_nStartNumber = ReadRomanCartStartNumber(m_nImportTypeId);
        TakeImportedOrders();
        std::vector<Record> lines, custom;
        // The chain stops at the first file that fails, and no order has been written by then.
        const bool read = ReadRows(files[0], "Orders", kOrdersHeader, 46, m_orders) &&
                          ReadRows(files[1], "Order Lines", kLinesHeader, 5, lines) &&
                          ReadRows(files[2], "Custom fields", kCustomHeader, 3, custom);
        if (!read) {
            LogProcessedCount(0, m_nRemovedRows);
            return false;
        }
        // The key is taken without quotes because HandleRecord also removes them from the order's
        // number before WriteRecord looks it up. Rows of one order keep their file order.
        for (Record& r : lines) m_lines[StripQuotes(r[0]).GetString()].push_back(std::move(r));
        for (Record& r : custom) m_custom[StripQuotes(r[0]).GetString()].push_back(std::move(r));
        FindRate();
        EnsureRomanCartCustomValuesTable(*Connection());
        // Changes m_orders in place, as each record is unquoted and cleaned, so FindRate has to
        // see the orders before this call.
        const bool whole = WriteRecords(m_orders);
        LogProcessedCount(GetOrderCount(), m_nRemovedRows + GetRemovedCount());
        CheckImportedOrderTotals();
        return whole;
    } catch (...) {
        ReportCurrentException();
        // An exception inside WriteRecord leaves an order open; it is closed here as failed so
        // that no part of it is kept.
        if (InImportedOrder()) FinishImportedOrder(false);
        return false;
    }
}

// Looks for whole phrases anywhere in the status, in any case. "Not Paid" is unpaid, while a
// status with none of these phrases, an empty one included, counts as paid. The answer sets the
// payment date and the order status in WriteRecord, and HandleRecord can skip unpaid orders by it.
bool CRomanCartImport::IsPaid(const Record& r) const {
    const CString status = Upper(r[kStatus]);
    for (const char* word : {"NOT AUTHORISED", "NOT PAID", "NOT COMPLETED", "CANCELLED", "DECLINED", "ERROR"})
        if (status.Find(word) >= 0) return false;
    return true;
}

// Writes in a fixed order: both customers, the order row that needs their numbers, the lines and
// custom values that need the order's number, then the order again with its item count. Any false
// leaves it to HandleRecord to undo what was written.
bool CRomanCartImport::WriteRecord(Record& r, bool& counted) {
    const bool paid = IsPaid(r);
    const CString id = r[kId];
    CStringArray& cu = m_arrCustomerFields;
    const CString invoiceName = Joined3(r[kTitle], r[kFirst], r[kLast]);
    // Without an email address the order number takes its place, in the invoice and the delivery
    // customer alike.
    const CString buyer = r[kEmail].IsEmpty() ? id : r[kEmail];
    ClearCustomerFields();
    cu[0] = invoiceName;
    cu[1] = r[kPhone];
    cu[2] = r[kEmail];
    cu[3] = r[kAddress1];
    cu[4] = r[kAddress2];
    cu[5] = r[kTown];
    cu[7] = r[kCounty].IsEmpty() ? r[kState] : r[kCounty];
    cu[8] = r[kPostcode];
    cu[9] = r[kCountry];
    cu[11] = buyer;
    cu[12] = r[kCompany];
    const long invoiceSeq = WriteCustomer(0, -1);
    if (invoiceSeq == -1) return false;
    // With address, town and county all empty, the delivery customer takes these parts, the
    // postcode and the country from the invoice address.
    const bool same = r[kDAddress1].IsEmpty() && r[kDAddress2].IsEmpty() && r[kDTown].IsEmpty() &&
                      r[kDCounty].IsEmpty();
    ClearCustomerFields();
    cu[0] = Joined3(r[kDTitle], r[kDFirst], r[kDLast]);
    if (cu[0].IsEmpty()) cu[0] = invoiceName;
    cu[1] = r[kDPhone].IsEmpty() ? r[kPhone] : r[kDPhone];
    cu[2] = r[kEmail];
    cu[3] = same ? r[kAddress1] : r[kDAddress1];
    cu[4] = same ? r[kAddress2] : r[kDAddress2];
    cu[5] = same ? r[kTown] : r[kDTown];
    cu[7] = !r[kDCounty].IsEmpty() ? r[kDCounty] : !r[kDState].IsEmpty() ? r[kDState] : same ? r[kState] : r[kCounty];
    cu[8] = same ? r[kPostcode] : r[kDPostcode];
    cu[9] = same ? r[kCountry] : r[kDCountry];
    cu[11] = buyer;
    cu[12] = r[kDCompany];
    const long deliverySeq = WriteCustomer(1, -1);
    if (deliverySeq == -1) return false;
    // Amounts in pence.
    long long g = Pence(r[kTotalPrice]), s = Pence(r[kTotalShipping]);
    long long u = Pence(r[kSubtotal]) - (Pence(r[kDiscount]) + Pence(r[kPromDiscount]));
    long long x = Pence(r[kTotalTax]), v = 0;
    if (Upper(r[kIncludesTax]) == "TRUE") {
        if (x == 0 || m_dVatPercentage <= 0) {
            x = 0;
        } else if (m_bAdjustShippingVat && g != 0) {
            // Shipping gets its share of the tax in proportion to the total, multiplied before
            // dividing to keep whole pence. For a total of 12000, tax 2000, shipping 600 and items
            // 11400, v is 100, x 1900, u 9500 and s 500, which again add up to 12000.
            v = x * s / g;
            x -= v;
            u -= x;
            s -= v;
        }
    }
    const bool sent = Upper(r[kShippingStatus]) == "SENT";
    const CString typeName = ReadImportTypes(5, -1, -1);
    CStringArray& o = m_arrOrderFields;
    ClearOrderFields();
    o[0] = o[17] = typeName;
    o[1] = o[19] = o[20] = id;
    o[2] = Money(x);
    o[3] = Money(s);
    o[4] = Money(v);
    o[5] = o[31] = o[33] = "0.00";
    o[6] = Money(g);
    o[7] = r[kPsp];
    o[8] = o[9] = o[12] = ParseDate(r[kCreated], m_nSourceCode);
    if (paid) o[10] = ParseDate(r[kStatusDate], m_nSourceCode);
    if (r[kShippingStatus] == "Sent") o[11] = ParseDate(r[kShippingStatusDate], m_nSourceCode);
    o[13] = InvoiceNumberOr(id);
    o[15] = r[kSourced];
    o[18] = r[kShippingType];
    o[21] = LookupCurrencySymbol(r[kCurrency], m_strCurrency);
    o[26] = paid ? "10" : "6";
    o[27] = sent ? "1" : "0";
    o[28] = Money(u);
    o[29] = Whole(invoiceSeq);
    o[30] = Whole(deliverySeq);
    // The number of items is not known until the lines have been read, so the first write stores 0
    // and the second the real count.
    o[32] = "0";
    o[34] = Money(x + v);
    long orderSeq = -1;
    if (!WriteShopOrder(orderSeq, counted)) return false;
    // An order that was there already keeps its lines and custom values.
    if (orderSeq == -1) return true;
    CString line;
    line.Format("Order added for: %s [%s]", cu[0], id);
    Log(line);
    // Its lines.
    const double rate = m_dFoundRate >= 0 ? m_dFoundRate : m_dVatPercentage;
    CStringArray& l = m_arrLineFields;
    long long items = 0;
    for (const Record& item : m_lines[id.GetString()]) {
        ClearLineFields();
        const long long q = atol(item[4]);
        long long p = Pence(item[3]);
        const long long t = p * q;
        long long net = t, tax = 0;
        if (rate > 0 && m_dVatPercentage > 0) {
            const double d = std::trunc((rate + 100) * 100);
            // Takes the tax out of prices that include it. At 20%, d is 12000, so a price of 1200
            // becomes 1000; two of them make t 2400, net 2000 and tax 400. The tax is what net
            // leaves of t, so the two always add up to the line's total whatever the rounding.
            p = RoundNearest(static_cast<double>(p) * 10000.0 / d);
            net = RoundNearest(static_cast<double>(t) * 10000.0 / d);
            tax = t - net;
            l[5].Format("%0.2f%%", rate);
        }
        l[0] = l[2] = item[1];
        l[1] = item[2];
        l[3] = item[4];
        l[4] = Money(p);
        l[9] = Money(net);
        l[6] = Money(tax);
        l[10] = Whole(orderSeq);
        l[13] = sent ? item[4] : CString("0");
        LookupProduct(-1.0, -1);
        AdjustStockForLine(false, orderSeq);
        if (WriteOrderLine() < 0) return false;
        ExpandLineComponents();
        if (OrderFailed()) return false;
        items += q;
    }
    // Its custom values, each name tied to a number from 1 to 50.
    CString lastName;
    long number = 0;
    for (const Record& value : m_custom[id.GetString()]) {
        const CString name(Utf8Left(value[1].str(), 250));
        // Consecutive values with the same name reuse the number instead of looking it up again.
        // Names are compared after being shortened, just as they are looked up.
        if (number == 0 || name != lastName) number = RomanCartNumberForName(*Connection(), name, m_nStartNumber);
        lastName = name;
        // The number becomes part of a column name, such as C7, which a bound parameter cannot
        // supply, so it is checked before the SQL is built.
        if (number < 1 || number > 50) return false;
        const CString text(Utf8Left(value[2].str(), 254));
        CString sql;
        bool ok;
        // A negative answer means the order has no row yet. The first value inserts one and later
        // values update it, so an order's custom values share a single row.
        if (QueryBoundLong(*Connection(), "SELECT nOrderSeq FROM TCustomValues WHERE nOrderSeq = ?",
                           {BoundLong(orderSeq)}) < 0) {
            sql.Format("INSERT INTO TCustomValues (nOrderSeq, C%ld) VALUES (?, ?)", number);
            ok = ExecuteBound(*Connection(), sql, {BoundLong(orderSeq), BoundText(text)});
        } else {
            sql.Format("UPDATE TCustomValues SET C%ld = ? WHERE nOrderSeq = ?", number);
            ok = ExecuteBound(*Connection(), sql, {BoundText(text), BoundLong(orderSeq)});
        }
        if (!ok) return false;
    }
    // Counts units, not lines: two lines with quantities 2 and 3 give 5. The other order fields
    // still hold the values of the first write and are written again unchanged.
    o[32] = Whole(items);
    bool ignored = false;
    if (WriteOrder(ignored, orderSeq, true) == -1) return false;
    LinkLinesToProducts(orderSeq);
    GetOrderWeight(orderSeq);
    if (!m_bPaidTotalsWritten) SetPaidTotals(orderSeq);
    return !OrderFailed();
}
