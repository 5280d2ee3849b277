// The native order file's layout: the column vocabulary, the item columns,
// the separator rule, the value conventions and the payment status texts.
#include "import/NativeOrderFormat.h"

#include "platform/Utf8.h"

namespace {
// Builds the ordered lists of column names and keeps the rules for the values stored under them. A
// name's position, counted from 1, is its column number, and the enum, the item column table and
// the lookups all depend on it, so a name inserted anywhere but in its agreed place shifts every
// later number. The lists are built once and shared by header building and name lookup. The
// remaining functions turn cell texts into what an order needs, or into what a written file needs,
// and keep no state between calls.
std::vector<CString> StandardNames() {
    std::vector<CString> n = {"Order ID",        "Transaction ID", "Invoice number", "Sales source",
                              "Listed on",       "Order number",   "Sub-total",      "SubTotal tax",
                              "Total P&P",       "Total P&P tax",  "Insurance",      "Insurance Tax",
                              "Total Tax",       "Grand total",    "Fees",           "Payment method",
                              "Shipping method", "Order date",     "Invoice date",   "Checkout date",
                              "Payment date",    "Dispatch date",  "Currency",       "Paypal ID",
                              "PO num",          "VAT Number",     "Total weight",   "Delivery Instructions",
                              "Total items",     "Feedback left",  "Notes",          "Feedback received"};
    // Each party adds 14 names after the first 32: the invoice block takes 33 to 46 and the
    // delivery block 47 to 60, which is why the item columns start at 61 (kColItemId).
    for (const char* party : {"Invoice", "Delivery"}) {
        const CString p(party);
        for (const char* field : {" Customer", " Telephone", " Fax", " Email", " Address line 1", " Address line 2",
                                  " Address line 3", " Address line 4", " County", " Postcode", " Country"})
            n.push_back(p + field);
        n.push_back(p + (p == "Invoice" ? " VAT number" : " VAT Number"));
        n.push_back(p + " Buyer ID");
        n.push_back(p + " Company");
    }
    for (const char* item : {"Item ID", "Item title", "SKU", "Item quantity", "Item price", "Item tax", "Item P&P",
                             "Item P&P tax", "Item total", "VAT rate", "Item weight", "Shipped Qty"})
        n.push_back(item);
    for (int i = 1; i <= 4; ++i) n.push_back(CString("Email Sent #") + CString(static_cast<char>('0' + i)));
    n.push_back("Discount");
    // These take 78 to 127, so kColCustom1 + n - 1 is the column of value n, and "Payment Status"
    // follows at 128.
    for (int i = 1; i <= 50; ++i) {
        CString name;
        name.Format("Custom:Entered val. %d", i);
        n.push_back(name);
    }
    for (const char* name :
         {"Payment Status", "Invoice Firstname", "Invoice Lastname", "Delivery Firstname", "Delivery Lastname",
          "Item title2", "Item title3", "Item title4", "Delivery Instructions2", "Colour"})
        n.push_back(name);
    // Titles 5 to 20 land on 138 to 153, apart from titles 2 to 4 at 133 to 135 and the first
    // title at 62.
    for (int i = 5; i <= 20; ++i) {
        CString name;
        name.Format("Item title%d", i);
        n.push_back(name);
    }
    for (const char* name : {"Courier", "Tracking ID", "Tracking Info.", "Item Field1", "Item Field2", "Item Field3",
                             "Item Field4", "Item Field5", "Item Message"})
        n.push_back(name);
    for (const char* party : {"Invoice", "Delivery"})
        for (int i = 1; i <= 4; ++i) {
            CString name;
            name.Format("%s Address line %dB", party, i);
            n.push_back(name);
        }
    for (const char* name :
         {"Actual Courier", "Actual Tracking ID", "Actual Tracking Info.", "nCourier", "nService", "sTrackingImage",
          "sLabelPrintDate", "nLabelStatus", "sLabelCourierDate", "Width", "Height", "Depth", "Customer Name",
          "Customer Address", "Item Trans", "Cost Price", "Included VAT Rate", "dmyfield"})
        n.push_back(name);
    return n;
}

std::vector<CString> PinnacleNames() {
    std::vector<CString> n = StandardNames();
    n.pop_back();  // "dmyfield" comes after the extra fields
    // 187 names remain here, so ExtraField1 is column 188, ExtraField120 is 307 and "dmyfield"
    // moves from 188 to 308. Columns 1 to 187 keep the same numbers in both layouts.
    for (int i = 1; i <= 120; ++i) {
        CString name;
        name.Format("ExtraField%d", i);
        n.push_back(name);
    }
    n.push_back("dmyfield");
    return n;
}

// The index is the payment status code, so the order is fixed: "Payment pending" is 0, "Error" 3
// and "Paid" 10. The loop in NativePaymentStatusCode counts to 12 by itself and must change with
// the list.
const char* const kStatusTexts[] = {
    "Payment pending", "Received", "Rejected",      "Error",       "Preauthorised", "Waiting for card details",
    "Pending",         "7",        "PSP Test Mode", "Partly paid", "Paid",          "Overpaid"};

std::string Lower(const CString& text) { return Utf8ToLower(text.str()); }

// An item compared exactly, or, ending in "*", as the start of the status without case.
bool ListMatches(const CStringArray& list, const CString& status) {
    for (int i = 0; i < list.GetSize(); ++i) {
        const CString& item = list[i];
        // An empty item has no last character for the next test to look at.
        if (item.IsEmpty()) continue;
        if (item[item.GetLength() - 1] == '*') {
            // "Paid*" matches "PAID by card". A lone "*" leaves an empty start, which matches
            // every status.
            std::string start = Lower(item.Left(item.GetLength() - 1));
            if (Lower(status).compare(0, start.size(), start) == 0) return true;
        } else if (item == status) {
            return true;
        }
    }
    return false;
}
}  // namespace

// Both lists are made on the first call and live until the program ends, so the returned reference
// stays valid. Every preset but 3 gets the standard list.
const std::vector<CString>& NativeColumnNames(int preset) {
    static const std::vector<CString> standard = StandardNames();
    static const std::vector<CString> pinnacle = PinnacleNames();
    return preset == kNativePresetPinnacle ? pinnacle : standard;
}

CString BuildNativeHeader(int preset, char separator) {
    CString header;
    for (const CString& name : NativeColumnNames(preset)) {
        if (!header.IsEmpty()) header += CString(separator, 1);
        header += name;
    }
    return header;
}

int FindNativeColumn(const CString& name, int preset) {
    CString wanted(name);
    wanted.Trim();
    // "NA" marks a field as deliberately unmapped, so it gives 0 just as an unknown name does;
    // callers must test for 0 before they subtract 1 to get an index.
    if (wanted.IsEmpty() || wanted == "NA") return 0;
    const std::string lower = Lower(wanted);
    const std::vector<CString>& names = NativeColumnNames(preset);
    for (size_t i = 0; i < names.size(); ++i)
        if (Lower(names[i]) == lower) return static_cast<int>(i) + 1;
    return 0;
}

const int* NativeItemColumns() {
    static const int kColumns[kNativeItemFields] = {61, 62, 63,  64,  65,  66,  67,  68,  69,  70,
                                                    71, 72, 157, 158, 159, 160, 161, 162, 185, 186};
    return kColumns;
}

// Turns a column number into an index of the item's 20 fields: 61 gives 0, 157 gives 12 and 186
// gives 19, while 1 gives -1.
int NativeItemFieldIndex(int column) {
    const int* columns = NativeItemColumns();
    for (int i = 0; i < kNativeItemFields; ++i)
        if (columns[i] == column) return i;
    return -1;
}

char NativeSeparator(const CString& setting, int preset) {
    if (preset == kNativePresetOxatis) return ';';
    // The setting holds a backslash and a "t" as two characters, not a real TAB. Of any other
    // longer text only the first character counts.
    if (setting == "\\t") return '\t';
    return setting.IsEmpty() ? ',' : setting[0];
}

CString CleanNativeValue(const CString& value) {
    CString clean(value);
    CleanNativeValueInPlace(clean);
    return clean;
}

void CleanNativeValueInPlace(CString& value) {
    const std::string& s = value.str();
    // Only the whole value "null" in lower case is emptied; "nullable" stays. The bytes C2 A3 are
    // the pound sign in UTF-8, so "£ 5.00" becomes "£5.00".
    if (s.size() >= 4 && s[0] == 'n' && value == "null") value.Empty();
    else if (s.find("\xC2\xA3 ") != std::string::npos) value.Replace("\xC2\xA3 ", "\xC2\xA3");
}

CString QuoteNativeField(const CString& value, char separator) {
    const std::string& s = value.str();
    if (s.find_first_of(std::string("\"\r\n") + separator) == std::string::npos) return value;
    CString quoted(value);
    // Inner quotes are doubled before the outer ones are added, otherwise the enclosing pair would
    // be doubled too: 5" pipe becomes "5"" pipe".
    quoted.Replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

long NativePaymentStatusCode(const CString& status, const CStringArray& paidList, const CStringArray& unpaidList) {
    if (status.IsEmpty()) return -1;
    // The import type's own lists come first so that they can override the built-in texts, and the
    // paid list wins when both match.
    if (ListMatches(paidList, status)) return 10;
    if (ListMatches(unpaidList, status)) return 0;
    // Whole texts are tried before single words: "Received" alone is code 1, while "Payment
    // received" is none of the texts and becomes 10 through its word.
    const std::string lower = Lower(status);
    for (long code = 0; code < 12; ++code)
        if (lower == Lower(kStatusTexts[code])) return code;
    CString upper(status);
    upper.MakeUpper();
    if (upper.Find("SUCCESS") >= 0 || upper.Find("RECEIVED") >= 0 || upper.Find("COMPLETED") >= 0) return 10;
    return 3;
}

void SpreadCombinedCustomerColumns(std::vector<CString>& fields, int preset) {
    auto spread = [&fields](int column, std::initializer_list<const char*> targets) {
        if (static_cast<size_t>(column) > fields.size() || fields[static_cast<size_t>(column - 1)].IsEmpty()) return;
        // The added comma ends the last item, so the loop needs no special case for it. "A, B"
        // gives "A" and "B" to the first two targets and empties the third; items beyond the
        // targets are dropped. An empty or absent source cell returns above and leaves the targets
        // as they were.
        CString list = fields[static_cast<size_t>(column - 1)] + ",";
        int pos = 0;
        for (const char* target : targets) {
            CString item;
            int comma = list.Find(',', pos);
            if (comma >= 0) {
                item = list.Mid(pos, comma - pos);
                item.Trim();
                pos = comma + 1;
            }
            // Layout 0 serves every preset, because the target names have the same numbers in both
            // layouts.
            int to = FindNativeColumn(target, 0);
            if (to > 0 && static_cast<size_t>(to) <= fields.size()) fields[static_cast<size_t>(to - 1)] = item;
        }
    };
    if (preset == kNativePresetOnBuy)
        spread(kColCustomerName, {"Invoice Customer", "Invoice Telephone", "Invoice Email"});
    else spread(kColCustomerName, {"Invoice Customer", "Invoice Email", "Invoice Telephone"});
    spread(kColCustomerAddress, {"Delivery Customer", "Invoice Address line 1", "Invoice Address line 3",
                                 "Invoice Address line 4", "Invoice Postcode", "Invoice Country"});
}

void SplitPaymentStatusList(const CString& list, CStringArray& items) {
    items.RemoveAll();
    int pos = 0;
    // The added comma closes the last item: "Paid, ,Done*" yields "Paid" and "Done*", and an empty
    // list yields nothing.
    CString text = list + ",";
    for (int comma = text.Find(',', pos); comma >= 0; comma = text.Find(',', pos)) {
        CString item = text.Mid(pos, comma - pos);
        item.Trim();
        if (!item.IsEmpty()) items.Add(item);
        pos = comma + 1;
    }
}
