// CInterspireImport: one Bigcommerce/Interspire order with a line per product of
// its "Product Details", the tax split by the file's rate or the delivery address.
#include "import/InterspireImport.h"

#include <cmath>
#include <cstdlib>

#include "connectors/shopfiles/InterspireOptionsSettings.h"
#include "core/ErrorReport.h"
#include "core/NumberFormat.h"

namespace {
// Turns one line of the export into two customers, an order, its product lines and its totals.
// FilterLine brings the header names and the quotes into the form the layout expects, and
// BuildItems appends eight values per product behind the fixed columns. WriteRecord then reads
// both parts by position and fills the shared customer, order and line field arrays before each
// write. The customers come first because the order holds their numbers, and the lines need the
// order's number. Line and shipping amounts are counted in whole hundredths until they are written
// as text.
enum Column {
    kOrderId = 0,
    kOrderDate = 2,
    kStatus = 3,
    kSubtotal = 4,
    kTaxRate = 6,
    kIncludesTax = 8,
    kShippingCost = 9,
    kShipMethod = 10,
    kOrderTotal = 12,
    kPaymentMethod = 13,
    kCurrency = 18,
    kExchangeRate = 19,
    kOrderNotes = 20,
    kMessage = 21,
    kBilling = 22,   // first name, last name, company, street 1, street 2, suburb, state, zip, country, phone, email
    kShipping = 33,  // the same eleven
    kProductDetails = 44,
    kSubtotalExTax = 45,
    kCustomerName = 46,
    kCustomerEmail = 47,
    kCustomerPhone = 48,
    kColumns = 49
};
constexpr int kGroup = 8;
// The order here sets the offsets that WriteRecord reads within a group: 1 is the quantity, 2 the
// SKU, 5 the unit price and 7 the weight. A label added or moved changes kGroup or those offsets.
const char* const kLabels[kGroup] = {"Product ID: ",         "Product Qty: ",       "Product SKU: ",
                                     "Product Name: ",       "Product Variation Details: ",
                                     "Product Unit Price: ", "Product Total Price: ", "Product Weight: "};

// The names stand in the order of the Column indexes, 49 in all, and without the "(inc tax)" that
// FilterLine removes from a header.
const CShopFileLayout kLayout = {
    "Order ID,Customer ID,Order Date,Order Status,Subtotal,Tax Total,Tax Rate,Tax Name,Total Includes Tax,Shipping "
    "Cost,Ship Method,Handling Cost,Order Total,Payment Method,Total Quantity,Total Shipped,Date Shipped,Tracking "
    "No,Order Currency Code,Exchange Rate,Order Notes,Customer Message,Billing First Name,Billing Last Name,Billing "
    "Company,Billing Street 1,Billing Street 2,Billing Suburb,Billing State,Billing Zip,Billing Country,Billing "
    "Phone,Billing Email,Shipping First Name,Shipping Last Name,Shipping Company,Shipping Street 1,Shipping Street "
    "2,Shipping Suburb,Shipping State,Shipping Zip,Shipping Country,Shipping Phone,Shipping Email,Product "
    "Details,Subtotal (ex tax),Customer Name,Customer Email,Customer Phone",
    "Order ID", ',', kColumns, 11, false, 10, {}};

}  // namespace

CInterspireImport::CInterspireImport(const CString& path, CImportSettingsRecord settings)
    : CShopFileConverter(path, std::move(settings), kLayout) {
    // A failure to load the options is reported and construction goes on, with the tax settings
    // not yet assigned left as they were. ShouldSplitTax reads these four members later.
    try {
        CInterspireOptionsSettings options;
        options.Load(m_nImportTypeId);
        m_nVatCountryFlag = options.bSplitVat ? 1 : 0;
        m_strVatCountries = options.strVatCountryCodes;
        m_nNoSplitFlag = options.bDontSplitVat ? 1 : 0;
        m_strNoSplitLocations = options.strDontSplitVatLocations;
    } catch (...) {
        ReportCurrentException();
    }
}

// In "Product ID: 7, Product Qty: 2, Product SKU: AB" the label "Product Qty: " gives "2". The
// last value has no ", Product" behind it and runs to the end of the text.
CString CInterspireImport::ExtractProductValue(const CString& product, const CString& label) {
    const int at = product.Find(label);
    if (at < 0) return CString();
    const int start = at + label.GetLength();
    const int end = product.Find(", Product", start);
    return end < 0 ? product.Mid(start) : product.Mid(start, end - start);
}

void CInterspireImport::FilterLine(CString& line, bool header) {
    if (header) {
        line.Replace("Subtotal (inc tax)", "Subtotal");
        line.Replace("Shipping Cost (inc tax)", "Shipping Cost");
        line.Replace("Handling Cost (inc tax)", "Handling Cost");
        line.Replace("Order Total (inc tax)", "Order Total");
        return;
    }
    // A quote inside a quoted value, doubled in the file, is kept as two backticks (an empty "" stays empty).
    CString out;
    // A quote opens a value only at the start of a field; elsewhere in an unquoted field it is
    // copied as an ordinary character. So "say ""hi""" becomes "say ``hi``" with its outer quotes
    // kept.
    bool quoted = false, fieldStart = true;
    const int n = line.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = line[i];
        if (c == '"' && !quoted && fieldStart) {
            quoted = true;
        } else if (c == '"' && quoted && i + 1 < n && line[i + 1] == '"') {
            out += "``";
            // Steps over the second quote of the pair, which would otherwise be taken as the
            // closing one.
            ++i;
            fieldStart = false;
            continue;
        } else if (c == '"' && quoted) {
            quoted = false;
        }
        out += c;
        // A comma inside quotes belongs to the value and starts no new field.
        fieldStart = !quoted && c == ',';
    }
    line = out;
}

void CInterspireImport::BuildItems(Record& r) {
    // The added bar ends the last product as well, so "A|B" yields two products and 16 more
    // values. Empty pieces between bars add nothing.
    CString details = StripQuotes(r[kProductDetails]) + "|";
    int start = 0;
    for (int bar = details.Find('|'); bar >= 0; start = bar + 1, bar = details.Find('|', start)) {
        const CString product = StripQuotes(details.Mid(start, bar - start));
        if (product.IsEmpty()) continue;
        // A label that is missing still adds an empty value, which keeps each group at kGroup
        // entries.
        for (const char* label : kLabels) r.push_back(ExtractProductValue(product, label));
    }
}

void CInterspireImport::CleanValue(CString& value) const { value.Replace("&nbsp;", " "); }

// A status counts as paid unless it holds one of these texts, in upper or lower case. "Awaiting
// Shipment" is therefore paid, and so is an empty status.
bool CInterspireImport::IsPaid(const Record& r) const {
    const CString status = Upper(r[kStatus]);
    return status.Find("CANCELLED") < 0 && status.Find("CANCELED") < 0 && status.Find("AWAITING PAYMENT") < 0 &&
           status.Find("DECLINED") < 0;
}

// Returns false when a customer, the order or a line can't be written, and true without touching
// any lines when the order already existed.
bool CInterspireImport::WriteRecord(Record& r, bool& counted) {
    const bool paid = IsPaid(r);
    const bool shipped = Upper(r[kStatus]).Find("SHIPPED") >= 0;
    CStringArray& cu = m_arrCustomerFields;
    bool split = false;
    // Billing and shipping hold the same eleven columns, so one base index serves both. Name,
    // phone and email fall back to the customer columns of the order when the address has none.
    auto customer = [&](int base, long type) {
        ClearCustomerFields();
        const CString& first = r[base];
        cu[0] = first.IsEmpty() ? r[base + 1] : first + " " + r[base + 1];
        cu[0].Trim();
        if (cu[0].IsEmpty()) cu[0] = r[kCustomerName];
        cu[1] = r[base + 9].IsEmpty() ? r[kCustomerPhone] : r[base + 9];
        cu[2] = r[base + 10].IsEmpty() ? r[kCustomerEmail] : r[base + 10];
        cu[3] = r[base + 3];
        cu[4] = r[base + 4];
        cu[5] = r[base + 5];
        cu[7] = r[base + 6];
        cu[8] = r[base + 7];
        cu[9] = r[base + 8];
        cu[11] = cu[2];
        cu[12] = r[base + 2];
        // Must run while the shared fields hold the delivery address: the next ClearCustomerFields
        // would take it away. Layout 1 tests street 2 and the suburb, which are in cu[4] and
        // cu[5].
        if (type == 1) split = ShouldSplitTax(1);
        return WriteCustomer(type, -1);
    };
    const long invoiceSeq = customer(kBilling, 0);
    if (invoiceSeq == -1) return false;
    const long deliverySeq = customer(kShipping, 1);
    if (deliverySeq == -1) return false;
    // An empty rate reads as 0 and is treated like 1, so the order's own currency code is looked
    // up. Any other rate takes m_strCurrency directly.
    const double exchange = atof(r[kExchangeRate]);
    const CString currency = exchange != 0 && exchange != 1 ? m_strCurrency
                                                            : LookupCurrencySymbol(r[kCurrency], m_strCurrency);
    const CString date = ParseDate(r[kOrderDate], m_nSourceCode);
    CStringArray& o = m_arrOrderFields;
    ClearOrderFields();
    o[0] = o[17] = TypeName();
    o[1] = o[19] = o[20] = r[kOrderId];
    o[2] = o[3] = o[4] = o[34] = "0.00";
    o[5] = o[31] = o[33] = "0.0";
    o[6] = r[kOrderTotal];
    o[7] = r[kPaymentMethod];
    o[8] = o[9] = o[12] = date;
    if (paid) o[10] = date;
    if (shipped) o[11] = date;
    o[13] = InvoiceNumberOr(r[kOrderId]);
    o[14] = r[kOrderNotes];
    o[15] = o[16] = r[kMessage];
    o[18] = r[kShipMethod];
    o[21] = currency;
    o[26] = paid ? "10" : "6";
    o[27] = shipped ? "1" : "0";
    o[28] = r[kSubtotal];
    o[29] = Whole(invoiceSeq);
    o[30] = Whole(deliverySeq);
    o[32] = "0";
    long orderSeq = -1;
    if (!WriteShopOrder(orderSeq, counted)) return false;
    // An order that was there already keeps its lines and custom values.
    if (orderSeq == -1) return true;
    // The price basis and the rate.
    const bool inclusive = atof(StripCurrencyPrefix(r[kSubtotalExTax])) > 0 ? r[kSubtotal] != r[kSubtotalExTax]
                                                               : atol(r[kIncludesTax]) == 1;
    double rate = atof(StripCurrencyPrefix(r[kTaxRate]));
    // The file's rate goes first; the configured percentage stands in only when the file gives
    // none and the delivery address allows the split.
    if (rate == 0 && split) rate = m_dVatPercentage;
    CStringArray& l = m_arrLineFields;
    long long quantity = 0, net = 0, lineTax = 0;
    long itemLines = 0;
    // Walks the groups added by BuildItems and ends at the first one with an empty product ID.
    for (size_t at = kColumns; at + kGroup <= r.size() && !r[at].IsEmpty(); at += kGroup) {
        ClearLineFields();
        const long long q = atol(r[at + 1]);
        const long long p = Hundredths(r[at + 5]);
        long long n = p, t = 0;
        if (rate != 0 && inclusive) {
            // With tax included at 20 percent, a price of 1000 hundredths gives 10000000 / 12000,
            // rounded to 833 net, and leaves 167 as tax.
            n = RoundNearest(static_cast<double>(p) * 10000.0 / std::trunc((rate + 100) * 100));
            t = p - n;
        } else if (rate != 0) {
            // The price is already net here. The cast drops the fraction: 999 at 20 percent is
            // 199.8 and becomes 199.
            t = static_cast<long long>(rate * static_cast<double>(p) * 0.01);
        }
        l[5] = RateText(rate);
        l[0] = r[at];
        l[3] = r[at + 1];
        l[2] = r[at + 2];
        l[1] = r[at + 4].IsEmpty() ? r[at + 3] : r[at + 3] + " - " + r[at + 4];
        l[4] = Money(n);
        // The unit price and unit tax go into l[4] and l[6], while l[9] holds the net of the whole
        // quantity.
        l[9] = Money(n * q);
        l[6] = Money(t);
        l[7] = l[8] = "0.00";
        l[10] = Whole(orderSeq);
        l[12] = r[at + 7];
        l[13] = shipped ? r[at + 1] : CString("0");
        quantity += q;
        net += n * q;
        lineTax += t * q;
        // Lines with a zero or negative quantity are written but not counted.
        if (q > 0) ++itemLines;
        LookupProduct(-1.0, -1);
        AdjustStockForLine(false, orderSeq);
        if (WriteOrderLine() < 0) return false;
        ExpandLineComponents();
        if (OrderFailed()) return false;
    }
    // Shipping, then the total's rounding.
    long long s = Hundredths(r[kShippingCost]), u = 0;
    // Shipping is split by the order's rate, not by m_dVatPercentage, which only has to be above
    // zero. At 20 percent, 480 becomes 400 net and 80 tax.
    if (inclusive && rate != 0 && m_bAdjustShippingVat && m_dVatPercentage > 0) {
        const long long shippingNet = RoundNearest(static_cast<double>(s) * 10000.0 / std::trunc((rate + 100) * 100));
        u = s - shippingNet;
        s = shippingNet;
    }
    if (s < 0) s = 0;
    // The sums are passed in hundredths: net and tax of the lines, then of shipping, all tax
    // together, and last the file's own order total.
    return WriteFinalTotals(orderSeq, {quantity, net, lineTax, s, u, u + lineTax, Hundredths(r[kOrderTotal])},
                            itemLines);
}
