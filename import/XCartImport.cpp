// CXCartImport: the X-Cart run: the prefix of the file's name, the layout and
// repair of the copy, then one order per run of lines with the same order id.
#include "import/XCartImport.h"

#include <cmath>
#include <cstdlib>

#include "connectors/shopfiles/XCartOptionsSettings.h"
#include "connectors/shopfiles/XCartPrefixChooser.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextFiles.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "import/AllDataFields.h"
#include "platform/ClassicNumbers.h"

namespace {
// Imports X-Cart order files, writing customers, order, lines and totals to the database.
// ProcessFile settles the order prefix and then starts the base converter's run. PrepareCopy finds
// the layout and repairs the text, and FilterLine uses that layout to give the file the target
// column names. WriteRecord then reads a record by these positions: the fixed columns first, then
// one group of eight fields for each product. The layout number, prefix and gift settings are
// members shared by these steps, so they must be set before the records are written.
enum Column {
    kOrderId = 0,
    kProductId,
    kProductCode,
    kProduct,
    kOptions,
    kPrice,
    kAmount,
    kTotal = 8,
    kDiscount = 9,
    kShippingMethod = 13,
    kShippingCost = 15,
    kTax = 16,
    kDate = 17,
    kStatus = 18,
    kPaymentMethod = 19,
    kNotes = 21,
    kDetails = 22,
    kNotes2 = 23,
    kCustomerTitle = 25,
    kBillingCompany = 28,
    kBillingTitle = 29,
    kBillingAddress1 = 32,
    kBillingState = 35,
    kBillingCountry = 36,
    kBillingZip = 37,
    kShippingTitle = 38,
    kShippingAddress1 = 41,
    kShippingState = 44,
    kShippingCountry = 45,
    kShippingZip = 46,
    kPhone = 47,
    kEmail = 50,
    kNotes3 = 51,
    kWcode = 52,
    kBillingPhone = 54,
    kCurrency = 55,
    kShippingStatus = 56,
    kColumns = 57
};
constexpr int kGroup = 8;  // productid, productcode, product, product_options, price, amount, notes3, wcode
// The highest C column used. A gift fills two neighbouring columns, so the last pair can start at
// 49.
constexpr long kLastCustomValue = 50;

// The order of these names must agree with the Column positions: "total" is the ninth name and
// kTotal is 8. A name added in the middle shifts the positions after it.
const char kTarget[] =
    "orderid,productid,productcode,product,product_options,price,amount,login,total,discount,coupon,coupon_discount,"
    "shippingid,shipping_method,tracking,shipping_cost,tax,date,status,payment_method,flag,notes,details,notes2,"
    "blank,customer_title,customer_firstname,customer_lastname,b_company,b_title,b_firstname,b_lastname,b_address1,"
    "b_address2,b_city,b_state,b_country,b_zipcode,s_title,s_firstname,s_lastname,s_address1,s_address2,s_city,"
    "s_state,s_country,s_zipcode,phone,fax,url,email,notes3,wcode,costprice,b_phone,currency,shippingStatus";

// The order of the eight repeated columns fixes the offsets WriteRecord uses within a group: 0 is
// the product id, 4 the price, 5 the amount, 6 notes3 and 7 wcode.
const CShopFileLayout kLayout = {
    kTarget, "orderid", ',', kColumns, 13, true, 12, {kProductId, kProductCode, kProduct, kOptions, kPrice, kAmount,
                                                      kNotes3, kWcode}};

// The X-Cart 5 names and the target names they stand for.
const char* const kRenames[][2] = {{"orderNumber", "orderid"},
                                   {"customerEmail", "email"},
                                   {"customerFirstnameBillingAddressField", "customer_firstname"},
                                   {"customerLastnameBillingAddressField", "customer_lastname"},
                                   {"customerStreetBillingAddressField", "b_address1"},
                                   {"customerCityBillingAddressField", "b_city"},
                                   {"customerCountryCodeBillingAddressField", "b_country"},
                                   {"customerCustomStateBillingAddressField", "b_state"},
                                   {"customerZipcodeBillingAddressField", "b_zipcode"},
                                   {"customerPhoneBillingAddressField", "b_phone"},
                                   {"customerFirstnameShippingAddressField", "s_firstname"},
                                   {"customerLastnameShippingAddressField", "s_lastname"},
                                   {"customerStreetShippingAddressField", "s_address1"},
                                   {"customerCityShippingAddressField", "s_city"},
                                   {"customerCountryCodeShippingAddressField", "s_country"},
                                   {"customerCustomStateShippingAddressField", "s_state"},
                                   {"customerZipcodeShippingAddressField", "s_zipcode"},
                                   {"customerPhoneShippingAddressField", "phone"},
                                   {"itemName", "product"},
                                   {"itemSKU", "productid"},
                                   {"itemAttributes", "product_options"},
                                   {"itemPrice", "price"},
                                   {"itemQuantity", "amount"},
                                   {"Discount (surcharge)", "discount"},
                                   {"Shipping cost (surcharge)", "shipping_cost"},
                                   {"shippingMethod", "shipping_method"},
                                   {"trackingNumber", "tracking"},
                                   {"paymentTransactionMethod", "payment_method"},
                                   {"paymentStatus", "status"}};

// The header a classic layout's lines are read with.
CString LayoutHeader(long layout) {
    // Only the first 54 target names are taken, up to costprice; b_phone, currency and
    // shippingStatus come after them.
    CString names[54];
    int count = 0, start = 0;
    const CString target = kTarget;
    for (int i = 0; i <= target.GetLength() && count < 54; ++i) {
        if (i < target.GetLength() && target[i] != ',') continue;
        names[count++] = target.Mid(start, i - start);
        start = i + 1;
    }
    CString header;
    for (int i = 0; i < 54; ++i) {
        const CString& n = names[i];
        const bool drop = (layout == 0 && (n == "blank" || n == "b_title" || n == "b_firstname" ||
                                           n == "b_lastname" || n == "s_title" || n == "s_firstname" ||
                                           n == "s_lastname")) ||
                          (layout == 2 && n == "blank");
        if (drop) continue;
        header += (header.IsEmpty() ? "" : ",") + n;
        // b_phone lies beyond the 54 names, so layout 4 has to add it by hand at the place where
        // its lines carry it.
        if (layout == 4 && n == "b_zipcode") header += ",b_phone";
    }
    return header;
}

// Title, first name and last name joined by blanks after the filled ones.
CString JoinedName(const CString& title, const CString& first, const CString& last) {
    CString name = title;
    if (!title.IsEmpty()) name += " ";
    name += first;
    if (!first.IsEmpty()) name += " ";
    name += last;
    // Removes the blank left behind when the last name is empty. Three empty parts give an empty
    // name, which WriteRecord tests for to use the customer's own name instead.
    name.TrimRight();
    return name;
}

void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }
}  // namespace

CXCartImport::CXCartImport(const CString& path, CImportSettingsRecord settings)
    : CShopFileConverter(path, std::move(settings), kLayout) {
    CXCartOptionsSettings options;
    options.Load(m_nImportTypeId);
    m_bUseGifts = options.bUseGifts;
    m_nFirstGift = options.nGiftsCustom;
}

// Only the listed counts have a layout of their own; others, such as 47 or 51 fields, fall to
// layout 1. Layout 5 is never given here, as PrepareCopy recognises it by its header text.
long CXCartImport::LayoutOfFieldCount(long fields) {
    if (fields >= 41 && fields <= 46) return 0;
    if (fields == 50) return 2;
    if (fields == 52) return 4;
    return 1;
}

void CXCartImport::RepairText(std::string& text) {
    // Goes through the text once and does not search its own replacements. The searched text must
    // not be empty, or the position would never move on.
    auto replaceAll = [&text](const std::string& from, const std::string& to) {
        std::string out;
        out.reserve(text.size());
        size_t at = 0;
        for (size_t found; (found = text.find(from, at)) != std::string::npos; at = found + from.size())
            out.append(text, at, found - at).append(to);
        out.append(text, at, std::string::npos);
        text.swap(out);
    };
    // These two replacements must come before the pass below: it looks for a line feed with two
    // blanks as well, and would take the line feed but leave the "&quot;" in the text.
    replaceAll("\n  &quot;", "\"");
    replaceAll("&quot;\n", "\"");
    // Each line feed with two blanks, and the next line feed after it, become quotes.
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    for (;;) {
        const size_t start = text.find("\n  ", at);
        if (start == std::string::npos) break;
        const size_t end = text.find('\n', start + 3);
        // An opening without a closing line feed is left as it stands, and the rest of the text is
        // copied after the loop.
        if (end == std::string::npos) break;
        // The line feed, its two blanks and the closing line feed are left out: "a", line feed,
        // two blanks, "b", line feed, "c" becomes a"b"c on one line.
        out.append(text, at, start - at).append("\"").append(text, start + 3, end - start - 3).append("\"");
        at = end + 1;
    }
    out.append(text, at, std::string::npos);
    text.swap(out);
}

bool CXCartImport::ProcessFile() {
    try {
        // The prefix of the file's name.
        CString name = m_strPath;
        name.Replace('\\', '/');
        // ReverseFind gives -1 when there is no slash, so Mid starts at 0 and keeps the whole
        // name.
        name = name.Mid(name.ReverseFind('/') + 1);
        CXCartOptionsSettings options;
        options.Load(m_nImportTypeId);
        m_bNotesAsShipping = options.bNotesAsShipping;
        CString prefix = options.OrderPrefixForFile(name);
        if (prefix.IsEmpty()) {
            // The user is asked only when prompting is allowed and a chooser is installed. An
            // empty answer ends the import like a missing row.
            if (m_bPromptAllowed && HasXCartPrefixChooser()) prefix = ChooseXCartPrefix(m_nImportTypeId, name);
            if (prefix.IsEmpty()) {
                Log("No X-Cart prefix row matches the file name " + name + "; the file is not imported", true);
                return false;
            }
        }
        // An empty prefix already means that no row matched, so "|" stands for a match without a
        // prefix.
        m_strPrefix = prefix == "|" ? CString() : prefix;
        // WriteRecord reads the prefix and the notes setting, so both are in place before the base
        // run starts.
        return CShopFileConverter::ProcessFile();
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

bool CXCartImport::PrepareCopy(const CString& copy) {
    {
        // The first line is opened as column names just to count its fields. The file is closed
        // again before the copy is rewritten below; a failed open counts as layout 1.
        CDelimitedFile first('"', true, ',', true);
        m_nLayout = first.Open(copy, 0, false) ? LayoutOfFieldCount(first.m_arrColumnNames.GetSize()) : 1;
        first.Close();
    }
    const CString read = ReadFileText(copy);
    if (read.IsEmpty()) return true;
    std::string text(read.GetString(), static_cast<size_t>(read.GetLength()));
    RepairText(text);
    // The header text overrules the layout guessed from the field count.
    if (text.find("orderNumber,customerEmail") != std::string::npos) m_nLayout = 5;
    return WriteFileText(copy, CString(text));
}

void CXCartImport::FilterLine(CString& line, bool header) {
    line.TrimLeft();
    if (!header) return;
    // An X-Cart 5 file brings its own header, whose names are changed in place.
    if (m_nLayout == 5) {
        for (const auto& rename : kRenames) line.Replace(rename[0], rename[1]);
        return;
    }
    // For the other layouts the header is made up and put in front, and the line read first stays
    // below it as a line of its own.
    line = LayoutHeader(m_nLayout) + "\r\n" + line;
}

void CXCartImport::CleanValue(CString& value) const { value.Replace("&nbsp;", " "); }

bool CXCartImport::IsPaid(const Record& r) const {
    // Whole status codes: a word such as "Paid" is not read letter by letter.
    const CString status = Upper(r[kStatus]);
    // Whatever is not one of these codes counts as paid, an empty status too. The comparison
    // ignores case, as the status was put in capitals.
    for (const char* code : {"Q", "F", "I", "PP", "C", "R", "D"})
        if (status == code) return false;
    return true;
}

bool CXCartImport::IsShipped(const Record& r) const {
    // The classic headers have no shippingStatus column, so those layouts go by the order status
    // alone.
    if (m_nLayout != 5) return Upper(r[kStatus]) == "C";
    const CString status = Upper(r[kShippingStatus]);
    return status == "S" || status == "D" || status == "R" || status == "WND";
}

// Gives the order's tax rate in percent, worked out from its tax and total and then moved to a
// known rate, so that rounding in the amounts does not matter. A total of 120 with tax 20 has net
// 100 and gives 20; a total of 105 with tax 5 gives 5. An empty tax, a net of zero or a rate below
// 2 falls back to the configured percentage.
double CXCartImport::OrderRate(const Record& r) const {
    if (r[kTax].IsEmpty()) return m_dVatPercentage;
    const double tax = ParseAmount(r[kTax]);
    const double net = ParseAmount(r[kTotal]) - tax;
    if (net == 0) return m_dVatPercentage;
    const double rate = RoundMoney(tax * 100.0 / net + 0.005);
    if (rate < 2) return m_dVatPercentage;
    if (rate < 9) return 5.0;
    if (rate < 16) return 15.0;
    if (rate < 18.5) return 17.5;
    return 20.0;
}

bool CXCartImport::WriteGift(long orderSeq, long number, const CString& first, const CString& second) {
    // Column names only from checked numbers.
    if (number < 1 || number + 1 > kLastCustomValue) return false;
    const CDBParams bySeq = {BoundLong(orderSeq)};
    CString sql;
    bool ok;
    // A negative result is taken as no row for this order yet. The first gift therefore inserts
    // the row, and later ones update it with their own two columns.
    if (QueryBoundLong(*Connection(), "SELECT nOrderSeq FROM TCustomValues WHERE nOrderSeq = ?", bySeq) < 0) {
        // A bound parameter can stand for a value but not for a column name, so the numbers are
        // formatted into the statement. That is why they are range-checked first.
        sql.Format("INSERT INTO TCustomValues (nOrderSeq, C%ld, C%ld) VALUES (?, ?, ?)", number, number + 1);
        ok = ExecuteBound(*Connection(), sql, {BoundLong(orderSeq), BoundText(first), BoundText(second)});
    } else {
        sql.Format("UPDATE TCustomValues SET C%ld = ?, C%ld = ? WHERE nOrderSeq = ?", number, number + 1);
        ok = ExecuteBound(*Connection(), sql, {BoundText(first), BoundText(second), BoundLong(orderSeq)});
    }
    return ok;
}

// Writes one record in dependent steps: the order needs the numbers of both customers, and the
// lines, gifts and totals need the order's number. A failed write ends the record with false.
bool CXCartImport::WriteRecord(Record& r, bool& counted) {
    const bool paid = IsPaid(r);
    const bool shipped = IsShipped(r);
    const CString fallback = JoinedName(r[kCustomerTitle], r[kCustomerTitle + 1], r[kCustomerTitle + 2]);
    CStringArray& cu = m_arrCustomerFields;
    auto customer = [&](bool invoice) {
        // Both customers are built in the same shared array, so the invoice customer's values must
        // be cleared before the delivery customer is filled.
        ClearCustomerFields();
        const int title = invoice ? kBillingTitle : kShippingTitle;
        const int address = invoice ? kBillingAddress1 : kShippingAddress1;
        cu[0] = JoinedName(r[title], r[title + 1], r[title + 2]);
        // Layout 0 has no billing or shipping name columns, so its customers get their names from
        // here.
        if (cu[0].IsEmpty()) cu[0] = fallback;
        cu[1] = invoice ? r[kBillingPhone] : r[kPhone];
        cu[2] = cu[11] = r[kEmail];
        cu[3] = r[address];
        cu[4] = r[address + 1];
        cu[5] = r[address + 2];
        cu[7] = r[invoice ? kBillingState : kShippingState];
        cu[8] = r[invoice ? kBillingZip : kShippingZip];
        cu[9] = CountryNameFromCode(r[invoice ? kBillingCountry : kShippingCountry]);
        // There is only a billing company. The delivery customer gets it too when both post codes
        // are equal.
        if (invoice || r[kShippingZip] == r[kBillingZip]) cu[12] = r[kBillingCompany];
        return WriteCustomer(invoice ? 0 : 1, -1);
    };
    const long invoiceSeq = customer(true);
    if (invoiceSeq == -1) return false;
    const long deliverySeq = customer(false);
    if (deliverySeq == -1) return false;
    const CString salesNum = m_strPrefix + r[kOrderId];
    const CString date = ParseDate(r[kDate], m_nLayout == 5 ? 14 : 12);
    CStringArray& o = m_arrOrderFields;
    ClearOrderFields();
    o[0] = TypeName();
    o[1] = o[19] = o[20] = salesNum;
    o[5] = o[31] = o[33] = "0.0";
    o[6] = r[kTotal];
    o[7] = r[kPaymentMethod];
    o[8] = o[9] = o[12] = date;
    if (paid) o[10] = date;
    if (shipped) o[11] = date;
    o[13] = InvoiceNumberOr(salesNum);
    o[14] = " ";
    o[15] = r[kNotes2];
    o[16] = r[kNotes];
    o[17] = m_strPrefix.IsEmpty() ? TypeName() : TypeName() + ":" + m_strPrefix;
    o[18] = r[kShippingMethod];
    o[21] = LookupCurrencySymbol(r[kCurrency], m_strCurrency);
    o[26] = paid ? "10" : "6";
    o[27] = shipped ? "1" : "0";
    o[29] = Whole(invoiceSeq);
    o[30] = Whole(deliverySeq);
    o[32] = "0";
    o[34] = r[kTax];
    if (m_bNotesAsShipping) o[35] = r[kDetails];
    long orderSeq = -1;
    if (!WriteShopOrder(orderSeq, counted)) return false;
    // An order that was there already keeps its lines and custom values.
    if (orderSeq == -1) return true;
    // An empty tax field is read as prices that include the tax; a filled one as prices without
    // it.
    const bool inclusive = r[kTax].IsEmpty();
    const double rate = OrderRate(r);
    // The rate as a whole-number divisor: 20 gives 12000 and 17.5 gives 11750.
    const double k = std::trunc((rate + 100) * 100);
    // Net and tax of an amount in hundredths.
    auto split = [&](double amount, double& net, double& tax) {
        net = amount;
        tax = 0;
        if (rate != 0 && inclusive) {
            // With tax included at 20 percent, 1200 hundredths give 1200 * 10000 / 12000 = 1000
            // net and 200 tax. Taking the tax as the remainder keeps the two parts adding up to
            // the amount.
            net = RoundNearest(amount * 10000.0 / k);
            tax = amount - net;
        } else if (rate != 0) {
            // With tax on top, the amount is the net: 1000 hundredths at 20 percent stay 1000 and
            // bring 200 tax.
            tax = amount * rate * 0.01;
        }
    };
    // The postage and its tax in hundredths.
    const long long s = static_cast<long long>(std::trunc(ParseAmount(StripCurrencyPrefix(r[kShippingCost])) * 100));
    const long long g = static_cast<long long>(std::trunc(ParseAmount(StripCurrencyPrefix(r[kTotal])) * 100));
    long long st;
    if (m_nLayout == 5) {
        // The postage is taken as including tax: 600 hundredths at 20 percent hold 600 - 500 =
        // 100. A fraction is cut off in this layout, while the other branch rounds the net part.
        st = static_cast<long long>(std::trunc(static_cast<double>(s) - static_cast<double>(s) * 100.0 / (rate + 100)));
    } else {
        // The tax part of the postage, worked out as for the items.
        st = rate != 0 ? s - RoundNearest(static_cast<double>(s) * 10000.0 / k) : 0;
    }
    long long pp = s - st;
    if (pp < 0) pp = 0;
    const double discount = atof(StripCurrencyPrefix(r[kDiscount])) * 100.0;
    // The first line written carries the postage shared over the lines of at least
    // one item (the discount line counts as one).
    long postageLines = discount != 0 ? 1 : 0;
    // The product groups start after the 57 fixed columns, and the first empty product id ends
    // them. Groups with an amount below 1 take no share of the postage.
    for (size_t at = kColumns; at + kGroup <= r.size() && !r[at].IsEmpty(); at += kGroup)
        if (atol(r[at + 5]) >= 1) ++postageLines;
    bool firstLine = true;
    auto postageOnFirstLine = [&](CStringArray& line) {
        if (!firstLine) return;
        // Lowered before the tests below, so a first line that gets no postage does not pass its
        // turn to the next one.
        firstLine = false;
        // A count of zero must return here, as the shares are divided by it. With 500 hundredths
        // of postage and two counted lines, the line gets "2.50".
        if (postageLines <= 0 || (pp <= 0 && st <= 0)) return;
        line[7] = FormatClassic("%0.2f", static_cast<double>(pp) / 100.0 / postageLines);
        line[8] = FormatClassic("%0.2f", static_cast<double>(st) / 100.0 / postageLines);
    };
    CStringArray& l = m_arrLineFields;
    long long netSum = 0, quantity = 0;
    double itemsTax = 0;
    // The discount is written before the products, so it is the line that takes the postage. It
    // joins the sums with quantity 1 and makes no product lookup or stock change.
    if (discount != 0) {
        double net, tax;
        split(discount, net, tax);
        ClearLineFields();
        l[0] = l[2] = l[22] = "DSCNT";
        l[1] = "Discount";
        l[3] = l[21] = "1";
        l[5] = RateText(rate);
        l[4] = l[9] = MoneyText(net / 100.0);
        l[6] = MoneyText(tax / 100.0);
        l[7] = l[8] = "0.00";
        postageOnFirstLine(l);
        l[10] = Whole(orderSeq);
        l[13] = shipped ? "1" : "0";
        l[25] = "2";
        l[26] = "0";
        if (WriteOrderLine() < 0) return false;
        netSum = static_cast<long long>(net);
        itemsTax = tax;
        quantity = 1;
    }
    // Custom columns start at C1, so a smaller setting is raised to 1.
    long gift = m_nFirstGift < 1 ? 1 : m_nFirstGift;
    bool giftsFull = false;
    for (size_t at = kColumns; at + kGroup <= r.size() && !r[at].IsEmpty(); at += kGroup) {
        ClearLineFields();
        const CString& notes3 = r[at + 6];
        const CString& wcode = r[at + 7];
        CString title = r[at + 2];
        if (!r[at + 3].IsEmpty()) title += "-" + r[at + 3];
        const double p = std::trunc(ParseAmount(StripCurrencyPrefix(r[at + 4])) * 100.0);
        double net, tax;
        split(p, net, tax);
        const long long q = atol(r[at + 5]);
        // Line sums stay in hundredths until they are formatted: three items of 1000 net add 3000
        // to netSum.
        const long long lineNet = static_cast<long long>(static_cast<double>(q) * net);
        netSum += lineNet;
        itemsTax += static_cast<double>(q) * tax;
        quantity += q;
        // With gifts switched off, notes3 is kept in the line's title; with gifts on, it goes to
        // the custom values below.
        if (!m_bUseGifts && !notes3.IsEmpty()) title += "(" + notes3 + ")";
        l[0] = r[at];
        // The product id also serves as the code in field 2 when the product code is empty.
        l[2] = r[at + 1].IsEmpty() ? r[at] : r[at + 1];
        l[1] = title;
        l[3] = r[at + 5];
        l[5] = RateText(rate);
        l[4] = MoneyText(net / 100.0);
        l[9] = MoneyText(static_cast<double>(lineNet) / 100.0);
        l[6] = MoneyText(tax / 100.0);
        l[7] = l[8] = "0.00";
        postageOnFirstLine(l);
        l[10] = Whole(orderSeq);
        l[13] = shipped ? r[at + 5] : CString("0");
        // The lookup, the stock change and the write are not handed the line, so the shared line
        // fields must be filled before them. The components are expanded only once the line itself
        // is written.
        LookupProduct(-1.0, -1);
        AdjustStockForLine(false, orderSeq);
        if (WriteOrderLine() < 0) return false;
        ExpandLineComponents();
        if (OrderFailed()) return false;
        if (m_bUseGifts && (!notes3.IsEmpty() || !wcode.IsEmpty())) {
            // With a first gift column of 45, three products use C45, C47 and C49 with their
            // neighbours. A fourth would need C51 and is skipped, while its order line stays.
            if (gift + 1 > kLastCustomValue) {
                // Logged once per order, however many gifts are skipped.
                if (!giftsFull) {
                    CString line;
                    line.Format("Order %s: gift details past C%ld are not kept", salesNum, kLastCustomValue);
                    Log(line, true);
                }
                giftsFull = true;
            } else if (!WriteGift(orderSeq, gift, notes3, wcode)) {
                return false;
            }
        }
        // Moves on for products without gift details too, so a product's place in the order
        // decides its columns.
        gift += 2;
    }
    long long tt;
    if (m_nLayout == 5) {
        const long long t = static_cast<long long>(std::trunc(RoundMoney(ParseAmount(r[kTotal])) * 100));
        // The tax is taken out of the order total: 12000 hundredths at 20 percent leave 10000 net,
        // so tt is 2000.
        tt = t - static_cast<long long>(std::trunc(static_cast<double>(t) * 100.0 / (rate + 100)));
    } else {
        // Without a tax column the prices held the tax: it is the lines' and the postage's.
        tt = inclusive ? RoundNearest(itemsTax) + st
                       : static_cast<long long>(std::trunc(RoundMoney(ParseAmount(r[kTax])) * 100));
    }
    // tt covers the items and the postage, so st is taken off to give the tax of the items alone.
    // These figures are in hundredths, apart from the quantity.
    return WriteFinalTotals(orderSeq, {quantity, netSum, tt - st, pp, st, tt, g});
}
