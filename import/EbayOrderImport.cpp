// CEbayOrderImport: the sales-record file read into orders: the working copy
// with its information lines dropped, the header made the sales-record names,
// the records of each order gathered, their values cleaned and each order
// tested against the site before it is written.
#include "import/EbayOrderImport.h"

#include <cstring>
#include <string>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextFiles.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "import/OrderFileWorkCopy.h"

namespace {
// The layout that ReportColumnMapping is asked to bring the file into. A name's place is its
// column number in the enum below, counted from 1: "Item Number" is the twelfth and kItemNumber is
// 12. Adding or moving a name means changing the enum and kColumns with it.
const char* const kExpectedColumns[] = {"Sales Record Number",
                                        "User Id",
                                        "Buyer Full name",
                                        "Buyer Phone Number",
                                        "Buyer Email",
                                        "Buyer Address 1",
                                        "Buyer Address 2",
                                        "Buyer Town/City",
                                        "Buyer County",
                                        "Buyer Postcode",
                                        "Buyer Country",
                                        "Item Number",
                                        "Item Title",
                                        "Custom Label",
                                        "Quantity",
                                        "Sale Price",
                                        "Included VAT Rate",
                                        "!Postage and Pack",
                                        "Insurance",
                                        "Total Price",
                                        "Payment Method",
                                        "Sale Date",
                                        "Checkout Date",
                                        "Paid on Date",
                                        "Dispatch Date",
                                        "Invoice date",
                                        "Invoice number",
                                        "Feedback left",
                                        "Feedback received",
                                        "Notes to yourself",
                                        "Listed On",
                                        "Sold On",
                                        "PayPal Transaction ID",
                                        "Postage Service",
                                        "Transaction ID",
                                        "Order ID",
                                        "Private Notes",
                                        "Variation Details",
                                        "Product Reference ID",
                                        "Click and Collect",
                                        "Click and Collect Reference #",
                                        "Post To Address 1",
                                        "Post To Address 2",
                                        "Post To City",
                                        "Post To County",
                                        "Post To Postcode",
                                        "Post To Country",
                                        "Global Shipping Programme",
                                        "Global Shipping Reference ID",
                                        "ShipmentTrackingNumber",
                                        "eBay Plus",
                                        "Post to Name",
                                        "CancelStatus",
                                        "eBay collected tax",
                                        "eBay Collected Tax included in total",
                                        "Seller collected tax",
                                        "eBay reference name",
                                        "eBay reference value",
                                        "Dummy"};
// The number of names in kExpectedColumns. An order's values begin with this many and item blocks
// of kBlock follow, so an order with two blocks holds 59 + 14 = 73 values.
constexpr int kColumns = 59;
constexpr int kBlock = 7;
// Columns of the layout, numbered from 1.
enum {
    kSalesRecord = 1,
    kUserId = 2,
    kName = 3,
    kItemNumber = 12,
    kTitle = 13,
    kCustomLabel = 14,
    kQuantity = 15,
    kSalePrice = 16,
    kPostage = 18,
    kInsurance = 19,
    kTotal = 20,
    kSaleDate = 22,
    kPaidDate = 24,
    kDispatchDate = 25,
    kInvoiceDate = 26,
    kTransactionId = 35,
    kOrderId = 36,
    kVariation = 38,
    kCancelStatus = 53,
    kCollectedTax = 54
};
// The columns of one item block, in their order.
const int kBlockColumns[kBlock] = {kItemNumber, kTitle,         kCustomLabel, kQuantity,
                                   kSalePrice,  kTransactionId, kVariation};
const char kPound[] = "\xC2\xA3";
const char kEuro[] = "\xE2\x82\xAC";
const char kNoBreakSpace[] = "\xC2\xA0";
// The symbols an amount may begin with (those of the codes below).
const char* const kSymbols[] = {"\xC2\xA3", "$", "\xE2\x82\xAC", "R", "\xC2\xA5", "k", "Z"};
// Three letters to a code, read in steps of three. A code must be added as a full triple, or the
// codes after it would be read out of step.
const char kCodes[] = "GBPUSDEURCADCDNAUDZARNZDJPYSEKPLNMXN";

void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }
bool Contains(const CString& text, const char* part) { return text.Find(part) >= 0; }
CString WithNoBreakSpace(const char* before, const char* after) { return CString(before) + kNoBreakSpace + after; }
// The symbol an amount begins with, or an empty text.
CString LeadingSymbol(const CString& value) {
    // The symbols are UTF-8 texts of different lengths in bytes, so each one is compared with as
    // many bytes as it has itself.
    for (const char* symbol : kSymbols)
        if (value.Left(static_cast<int>(strlen(symbol))) == symbol) return symbol;
    return CString();
}
bool IsAmountColumn(int column) {
    return column == kSalePrice || column == kPostage || column == kInsurance || column == kTotal;
}
// The entities a value may hold, and the euro of "EUR " at its start.
void DecodeField(CString& raw) {
    // The ampersand is decoded first, so a text encoded twice is also resolved: &amp;lt; becomes
    // &lt; and then <. An encoded double quote becomes an apostrophe, as the value may still have
    // its enclosing double quotes at this point; they are taken off later.
    if (raw.Find('&') >= 0) {
        raw.Replace("&amp;", "&");
        raw.Replace("&apos;", "'");
        raw.Replace("&quot;", "'");
        raw.Replace("&lt;", "<");
        raw.Replace("&gt;", ">");
    }
    // Only a value still in its quotes matches: "EUR 5.00" keeps its opening quote and goes on
    // with the euro symbol and 5.00. CleanOrderValues deals with the prefix once the quotes are
    // gone.
    if (raw.GetLength() >= 5 && std::strncmp(raw.GetString(), "\"EUR ", 5) == 0)
        raw = "\"" + CString(kEuro) + raw.Mid(5);
}
}  // namespace

// The converter type has to be in the settings before the base class is constructed, so a lambda
// run in the base initialiser sets it in the by-value parameter and passes that on. The options
// are loaded afterwards because Load is given the base's m_nImportTypeId.
CEbayOrderImport::CEbayOrderImport(const CString& path, CImportSettingsRecord settings)
    : COrderConverter([&settings] {
          settings.nConverterType = 1;
          return settings;
      }()),
      m_strPath(path) {
    // Between an order's two writes only its lines and custom values are written.
    m_bOrderRowAtLastWrite = true;
    // No order amount is changed here but through the base's writers.
    m_bTotalsFromWrites = true;
    m_options.Load(m_nImportTypeId);
    auto enclosed = [](CString list) {
        list.MakeUpper();
        return EncloseText(list, ",");
    };
    m_nVatCountryFlag = m_options.bSplitVat ? 1 : 0;
    m_strVatCountries = enclosed(m_options.strVatCountryCodes);
    m_nNoSplitFlag = m_options.bDontSplitVat ? 1 : 0;
    m_strNoSplitLocations = enclosed(m_options.strDontSplitVatLocations);
}

// Numbers outside 1 to 50 become 0: 50 stays 50, while 51 and -1 give 0.
long CEbayOrderImport::CheckedCustomField(long number) { return number >= 1 && number <= 50 ? number : 0; }

// Finds a quote inside a value by what follows it: a comma and then something other than a quote.
// In "Pipe 2",long","3" the quote after 2 is replaced by a curly one, while the one after long is
// followed by a comma and a quote and stays. This presumes a line whose values are all quoted; in
// "a",5 the quote after a is replaced too.
CString CEbayOrderImport::FixStrayQuotes(const CString& line) {
    CString text = line;
    const int n = text.GetLength();
    CString out;
    for (int i = 0; i < n; ++i) {
        const bool stray = text[i] == '"' && i > 0 && i < n - 2 && text[i + 1] == ',' && text[i + 2] != '"';
        out += stray ? CString("\xE2\x80\x9C") : CString(text[i], 1);
    }
    return out;
}

// An amount with a known code at its end gets the symbol in front instead: from "7.99 GBP" the
// code is cut off, the blank trimmed and the result of LookupCurrencySymbol put before 7.99. A
// value without a known code at its end comes back unchanged.
CString CEbayOrderImport::MoveCurrencyCodeToSymbol(const CString& value, const CString& defaultCurrency) {
    if (value.GetLength() <= 2) return value;
    const CString code = value.Right(3);
    for (size_t at = 0; at + 3 <= strlen(kCodes); at += 3) {
        if (code != CString(kCodes + at, 3)) continue;
        CString amount = value.Left(value.GetLength() - 3);
        amount.TrimRight();
        return LookupCurrencySymbol(code, defaultCurrency) + amount;
    }
    return value;
}

// Takes the currency from the first amount of the order that shows one; later amounts return at
// once until WriteOneOrder empties it. Both forms are needed because cleaning makes "AU $5.00"
// into "$5.00": the cleaned text gives the symbol, and the text as read tells which dollar it is,
// here AUD.
void CEbayOrderImport::DetectStoreCurrency(const CString& asRead, const CString& cleaned) {
    if (!m_options.bStoreCurrency || !m_strStoreCurrency.IsEmpty()) return;
    const CString symbol = LeadingSymbol(cleaned);
    if (symbol.IsEmpty()) {
        // An amount written with its code in front (JPY300.00).
        const CString code = cleaned.Left(3);
        for (size_t at = 0; at + 3 <= strlen(kCodes); at += 3)
            if (code == CString(kCodes + at, 3)) m_strStoreCurrency = code;
        // A plain number leaves the currency empty, so the next amount column can still decide it.
        return;
    }
    if (symbol == kEuro) m_strStoreCurrency = "EUR";
    else if (symbol == kPound) m_strStoreCurrency = "GBP";
    else if (symbol == "$") {
        if (Contains(asRead, "US $") || asRead.Left(1) == "$") m_strStoreCurrency = "USD";
        else if (Contains(asRead, "USD")) m_strStoreCurrency = "USD";
        else if (Contains(asRead, "AU $") || Contains(asRead, "AUD")) m_strStoreCurrency = "AUD";
        else if (Contains(asRead, "C $") || Contains(asRead, "CAD")) m_strStoreCurrency = "CAD";
        else m_strStoreCurrency = "USD";
    } else {
        m_strStoreCurrency = symbol;
    }
}

// Cleans the order's values in place. Quotes go first, then currency prefixes become symbols, then
// amounts and dates lose the marks of their language. It relies on the flags NormaliseHeader set
// from the header.
void CEbayOrderImport::CleanOrderValues(std::vector<CString>& c) {
    auto cleanAmount = [this](CString& value) {
        if (m_bDecimalComma) {
            // With both marks the later one is the decimal point (1.234,50 and 1,234.50).
            const int comma = value.ReverseFind(','), point = value.ReverseFind('.');
            if (comma >= 0 && point >= 0) {
                value.Remove(comma > point ? '.' : ',');
                value.Replace(",", ".");
            } else {
                value.Replace(",", ".");
            }
            value.Remove('"');
            value = MoveCurrencyCodeToSymbol(value, m_strCurrency);
        }
    };
    for (size_t i = 0; i < c.size(); ++i) {
        CString& value = c[i];
        // Values past the layout belong to item blocks. Index 63 is (63 - 59) % 7 = 4, the sale
        // price of the first block, and index 66 gives 0 again, the item number of the second.
        const int column = i < kColumns ? static_cast<int>(i) + 1 : kBlockColumns[(i - kColumns) % kBlock];
        const bool amount = IsAmountColumn(column);
        const CString asRead = amount ? value : CString();
        StripQuotesInPlace(value);
        StripQuotesInPlace(value);
        if (value.IsEmpty()) continue;
        // Every currency prefix holds a blank.
        if (value.Find(' ') >= 0) {
            value.Replace("GBP ", kPound);
            value.Replace("GB \xC2\xA3", kPound);
            for (const char* dollar : {"US $", "AU $", "C $"}) value.Replace(dollar, "$");
            value.Replace("EUR ", kEuro);
            value.Replace("EU \xE2\x82\xAC", kEuro);
        }
        if (amount) {
            // Has to run before the commas are removed: in a file with decimal commas 12,50 would
            // otherwise become 1250.
            cleanAmount(value);
            // What commas are left in an amount are thousands separators.
            value.Remove(',');
            DetectStoreCurrency(asRead, value);
        } else if (column >= kSaleDate && column <= kInvoiceDate) {
            if (m_bFrench) value.Remove('.');
            else if (m_bGermanDates) value.Replace(".", "-");
        }
    }
}

// Makes the working copy, has its columns rearranged to the layout, gathers neighbouring records
// with the same sales record number into one order and writes each. False means that the copy or
// the rearranged file could not be made or that an exception was caught; a column count that does
// not fit is logged and still returns true.
bool CEbayOrderImport::ProcessFile() {
    try {
        g_nErrorCode = -14181;
        Log("");
        CString line;
        line.Format("Processing %s...", m_strPath);
        Log(line);
        CLogIndentScope indent(theLog);
        if (m_bVerbose) Log("Removing blank lines");
        long informationLines = 0;
        CString headerAsRead;
        const CString germanSeller = "Mitgliedsname des Verkäufers:";
        const CString frenchSeller = WithNoBreakSpace("Pseudo", ": "), frenchInfo = WithNoBreakSpace("Pseudo", ":");
        // Each seller mark is also matched by an entry of informations, so such a line first gives
        // its ID and is then dropped.
        const CString sellers[] = {CString("Seller ID: "), CString("Seller ID : "), germanSeller, frenchSeller};
        const CString informations[] = {CString("record(s) downloaded"),
                                        CString("Seller ID: "),
                                        CString("Seller ID : "),
                                        CString(';', 35),
                                        CString("Verkaufsprotokoll(e) heruntergeladen"),
                                        CString("Mitgliedsname des Verkäufers"),
                                        CString("fiche(s) téléchargée(s)"),
                                        frenchInfo};
        COrderFileWorkCopy work;
        // Files are read as UTF-8 and a line that is not UTF-8 as Windows-1252, so the
        // conversion of files marked as UTF-8 leaves their text as it is.
        const bool made = work.Make(m_strPath, [&](CString& text) {
            if (m_options.bMapFromUtf8) text = Utf8ToAnsi(text);
            for (const CString& seller : sellers) {
                if (text.Find(seller) < 0) continue;
                // From "Seller ID: shop1,,," the text after the colon is "shop1,,,", cut at its
                // first comma to "shop1". An ID with @ is cut there as well.
                const int colon = text.Find(": ");
                CString id = colon >= 0 ? text.Mid(colon + 2) : text.Mid(text.Find(':') + 1);
                id.Trim();
                if (id.Find('@') >= 0) id = id.Left(id.Find('@'));
                if (id.Find(',') >= 0) id = id.Left(id.Find(','));
                id.Trim();
                m_strSellerId = id;
                m_bSellerLine = true;
                break;
            }
            for (const CString& info : informations) {
                if (text.Find(info) < 0) continue;
                ++informationLines;
                text.Empty();
                return;
            }
            if (Contains(text, "Sales Record Number") || Contains(text, "Sales record number") ||
                Contains(text, "Verkaufsprotokollnummer") || Contains(text, "Numéro de la fiche de vente")) {
                headerAsRead = text;
                text = NormaliseHeader(text);
                return;
            }
            if (m_options.bCheckQuotes) text = FixStrayQuotes(text);
            // A line of nothing but commas is treated as blank.
            if (text.str().find_first_not_of(',') == std::string::npos) text.Empty();
        });
        if (!made) return false;
        m_nRemoved = informationLines;
        if (m_bVerbose) {
            CLogIndentScope deeper(theLog);
            line.Format("%ld blank lines removed", work.BlankLines() + informationLines);
            Log(line);
        }
        // Built only after Make, because the header met there may have changed m_cSeparator to a
        // semicolon.
        CString expected;
        for (const char* column : kExpectedColumns) {
            if (!expected.IsEmpty()) expected += CString(m_cSeparator, 1);
            expected += column;
        }
        const CString rearranged = ReportColumnMapping(work.BlankFreePath(), expected, "Sales Record Number", '"', true,
                                                       m_cSeparator, true, false, false);
        if (rearranged.IsEmpty()) {
            line.Format("Can't open %s (%ld)", work.BlankFreePath(), static_cast<long>(GetLastError()));
            Log(line, true);
            return false;
        }
        if (m_bVerbose) Log("Find file format");
        TakeImportedOrders();
        CDelimitedFile file('"', true, m_cSeparator, true);
        if (!file.Open(rearranged)) return true;
        const long columns = static_cast<long>(file.m_arrColumnNames.GetSize());
        if (columns != kColumns) {
            line.Format("Unrecognised format (%ld columns)", columns);
            Log(line, true);
            const CString guess = DescribeFormatByColumnCount(columns);
            if (!guess.IsEmpty()) Log(guess, true);
        } else {
            if (m_bVerbose) {
                line.Format("%ld fields per item found (%s format)", columns, "Selling Manager");
                Log(line);
                Log("Checking each line conforms to format found");
            }
            std::vector<CString> order;
            CString key;
            bool endOfFile = false;
            auto flush = [&] {
                if (!order.empty()) {
                    // The order as read, to be written again if another of its group is rolled back.
                    SetOrderReplay([this, read = order, tax = m_dCollectedTax] {
                        // WriteOneOrder cleans its argument in place, so each repeat works on a
                        // fresh copy of the values as read. The tax is captured too, since by then
                        // m_dCollectedTax may hold another order's sum.
                        std::vector<CString> again = read;
                        m_dCollectedTax = tax;
                        WriteOneOrder(again);
                    });
                    WriteOneOrder(order);
                    SetOrderReplay(nullptr);
                }
                order.clear();
            };
            EnableOrderBatches(true);
            TrackOrderBatch(&m_nOrderCount, &m_nRemoved, {});
            // The record read in the pass that sets endOfFile is still handled. An order is
            // written when a record with another key arrives; the last one has no such record
            // after it and is written by the flush below the loop.
            while (!endOfFile) {
                file.ReadRecord(endOfFile);
                CStringArray& v = file.m_arrValues;
                if (v.GetSize() == 0) continue;
                for (int i = 0; i < v.GetSize(); ++i) DecodeField(v[i]);
                const CString recordKey = StripQuotes(v[0]);
                auto collected = [&v] { return ParseAmount(StripQuotes(v[kCollectedTax - 1])); };
                // Only neighbouring records are joined: the same number further down, after
                // another order, starts a new order.
                if (!order.empty() && recordKey == key) {
                    // A further line of the order: its item block.
                    while (v.GetSize() < kColumns) v.Add(CString());
                    // The tax is summed over the order's lines: 1.20 and 0.80 give 2.00. Apart
                    // from it, only the item block is taken from a further line.
                    m_dCollectedTax += collected();
                    for (int column : kBlockColumns) order.push_back(v[column - 1]);
                    continue;
                }
                flush();
                // The order before has been written by now, so a removed line also ends it. Lines
                // of 30 to 58 values are kept and filled up with empty ones.
                if (v.GetSize() <= 29) {
                    Log("Line has been removed - [" + file.GetCurrentLine() + "]");
                    ++m_nRemoved;
                    continue;
                }
                while (v.GetSize() < kColumns) v.Add(CString());
                key = recordKey;
                m_dCollectedTax = collected();
                for (int i = 0; i < kColumns; ++i) order.push_back(v[i]);
                // A first record without an item number is the summary of a several-line order.
                if (!StripQuotes(v[kItemNumber - 1]).IsEmpty() || m_bNoItemNumber)
                    for (int column : kBlockColumns) order.push_back(v[column - 1]);
            }
            flush();
            CommitOrderBatch();
            EnableOrderBatches(false);
            LogProcessedCount(m_nOrderCount, m_nRemoved);
        }
        file.Close();
        work.Remove();
        CheckImportedOrderTotals();
        return true;
    } catch (...) {
        ReportCurrentException();
        // The exception may have come from inside an order or from outside one. An order still
        // open is ended as failed before the batch is committed.
        if (InImportedOrder()) FinishImportedOrder(false);
        CommitOrderBatch();
        EnableOrderBatches(false);
        return false;
    }
}

// Once BeginImportedOrder has succeeded, each return comes after a call of FinishImportedOrder;
// for an exception ProcessFile makes that call. An order left as stored changes neither
// m_nOrderCount nor m_nRemoved.
void CEbayOrderImport::WriteOneOrder(std::vector<CString>& c) {
    m_strStoreCurrency.Empty();
    CleanOrderValues(c);
    auto col = [&c](int number) -> const CString& { return c[number - 1]; };
    // The sales number, and the number an order already imported is found by.
    CString salesNum = col(kSalesRecord);
    if (m_options.bUniqueOrderId && !col(kOrderId).IsEmpty()) salesNum = col(kOrderId);
    // With this option the number becomes, for example, 1001-shop1: the seller's ID if the file
    // had a seller line, else the buyer's. The look-up below uses the full number, so an order
    // stored under other options is not found by it.
    if (m_options.bAddUserId) salesNum += "-" + (m_bSellerLine ? m_strSellerId : col(kUserId));
    if (!BeginImportedOrder(salesNum)) {
        ++m_nRemoved;
        return;
    }
    // An unpaid order imported before is overwritten by the file's, once a buyer is named;
    // the switch holds for this order only.
    const bool keepOverwrite = m_bOverwrite;
    // One look-up, inside the order's transaction (after the import lock of server
    // sites), says whether the order is stored and whether a stored copy is unpaid.
    bool stored = false, unpaid = false;
    // With overwriting on, the answer would change nothing below, so the query is left out.
    if (!m_bOverwrite) {
        CStringArray found;
        if (!QueryBoundRow(*Connection(),
                           "SELECT COUNT(*), MAX(CASE WHEN nPaymentStatus = 6 THEN 1 ELSE 0 END) FROM TOrder "
                           "WHERE sSalesNum = ?",
                           {BoundText(salesNum)}, found) ||
            found.GetSize() != 2) {
            FailOrder();
            FinishImportedOrder(false);
            ++m_nRemoved;
            return;
        }
        // Without a matching row COUNT is 0 and MAX is NULL, so the second value is used only when
        // the first shows a stored order.
        stored = atol(found[0]) > 0;
        unpaid = stored && atol(found[1]) == 1;
    }
    if (!m_bOverwrite && col(kName) != "Pending Name" && unpaid) m_bOverwrite = true;
    // The destructor puts m_bOverwrite back on each return below and also when an exception leaves
    // the method, so one unpaid order does not make the following ones overwrite.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{m_bOverwrite, keepOverwrite};
    if (!m_bOverwrite && stored) {
        if (m_bVerbose) Log("Order " + salesNum + " already exists");
        // Upper case lets one search find Canceled, cancelled and similar spellings.
        CString cancel = col(kCancelStatus);
        cancel.MakeUpper();
        // The number the order was stored with, so that its dispatch and cancellation reach it.
        SetOrderStatusBySalesNum(salesNum, !col(kDispatchDate).IsEmpty(), cancel.Find("CANCEL") >= 0);
        FinishImportedOrder(true);
        return;
    }
    // The order row is looked for by its first 50 characters as stored.
    if (!m_bOverwrite && !m_bEncryptOnImport && salesNum.GetLength() <= 50) m_strSalesNumNotStored = salesNum;
    long orderSeq = -1;
    bool counted = false;
    const bool whole = WriteWholeOrder(c, salesNum, orderSeq, counted);
    const bool committed = FinishImportedOrder(whole && counted);
    // An order written whole but not counted is ended with false, yet it is not added to the
    // removed ones; a failed write or a failed commit is.
    if (!whole || (counted && !committed)) {
        ++m_nRemoved;
        return;
    }
    if (counted) ++m_nOrderCount;
}
