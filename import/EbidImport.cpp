// CEbidImport: one eBid sale written as an order of one line, the tax split
// out of the tax-inclusive prices in whole hundredths.
#include "import/EbidImport.h"

#include <cstdlib>

namespace {
// Writes each eBid sale as two customer records, one order and one order line. The columns below
// index the record and follow the header text in kLayout, so the two must change together.
// WriteRecord keeps a fixed order: both customers first, because the order stores their numbers,
// then the order, then the line that carries the order's number. The customer, order and line
// stages each clear and fill an inherited field array, and a failed write ends the record with
// false.
enum Column {
    kId = 0,
    kTitle,
    kBuyer,
    kDate,
    kQuantity,
    kUnitPrice,
    kShippingPrice,
    kSku,
    kName,
    kAddress,
    kAddress2,
    kCity,
    kState,
    kZip,
    kCountry,
    kEmail,
    kInvoiced,
    kPaid,
    kShipped,
    kFeedbackLeft,
    kFeedbackReceived
};

// Every column keeps its own position, an empty one too.
const CShopFileLayout kLayout = {
    "ID#\tTITLE\tBUYER\tDATE\tQUANTITY\tUNIT PRICE\tSHIPPING PRICE\tSKU\tNAME\tADDRESS\tADDRESS2\tCITY\tSTATE\tZIP\t"
    "COUNTRY\tEMAIL\tI\tP\tS\tFL\tFR",
    "ID#", '\t', 21, 7, false, 6, {}};
}  // namespace

CEbidImport::CEbidImport(const CString& path, CImportSettingsRecord settings)
    : CShopFileConverter(path, std::move(settings), kLayout) {}

// Only N, in either case, means unpaid; an empty column or any other text counts as paid.
bool CEbidImport::IsPaid(const Record& r) const {
    CString paid = r[kPaid];
    paid.MakeUpper();
    return paid != "N";
}

bool CEbidImport::WriteRecord(Record& r, bool& counted) {
    const bool paid = IsPaid(r);
    const bool shipped = r[kShipped] == "Y";
    // Customers: the same for invoice and delivery.
    CStringArray& cu = m_arrCustomerFields;
    // Type 0 is the invoice customer and type 1 the delivery customer. A sale without a buyer id
    // puts the name in cu[11] instead.
    auto customer = [&](long type) {
        ClearCustomerFields();
        cu[0] = r[kName];
        cu[2] = r[kEmail];
        cu[3] = r[kAddress];
        cu[4] = r[kAddress2];
        cu[5] = r[kCity];
        cu[7] = r[kState];
        cu[8] = r[kZip];
        cu[9] = r[kCountry];
        cu[11] = r[kBuyer].IsEmpty() ? r[kName] : r[kBuyer];
        return WriteCustomer(type, -1);
    };
    const long invoiceSeq = customer(0);
    if (invoiceSeq == -1) return false;
    const long deliverySeq = customer(1);
    if (deliverySeq == -1) return false;
    // Amounts in hundredths, in 64 bits.
    const double rate = m_dVatPercentage;
    // The divisor is 100 plus the rate, in hundredths, so gross * 10000 / d is the net amount. A
    // rate of 17.5 gives 11750.
    const long long d = static_cast<long long>((rate + 100.0) * 100.0);
    const long long q = atol(r[kQuantity]);
    const long long u = Hundredths(r[kUnitPrice]);
    const long long items = q * u;
    const long long s = Hundredths(r[kShippingPrice]);
    const long long g = items + s;
    long long it = 0, st = 0, ns = s, ni = items;
    if (rate > 0) {
        // Without this setting the shipping price stays whole in ns and st stays 0. With it, 2.50
        // at 20 percent becomes 250 * 10000 / 12000 = 208 net and 42 tax. The division drops the
        // fraction and the tax is the remainder, so the two still add up to the price.
        if (m_bAdjustShippingVat) {
            ns = s * 10000 / d;
            st = s - ns;
        }
        ni = items * 10000 / d;
        it = items - ni;
        const long long rest = g - (it + st + ns + ni);
        if (m_nTaxModel == 0) ni += rest;
        else it += rest;
    }
    const CString date = ParseDate(r[kDate], m_nSourceCode);
    CStringArray& o = m_arrOrderFields;
    ClearOrderFields();
    o[0] = o[7] = o[17] = TypeName();
    o[1] = o[19] = o[20] = r[kId];
    o[2] = Money(it);
    o[3] = Money(ns);
    o[4] = Money(st);
    o[5] = o[31] = o[33] = "0.00";
    o[6] = Money(g);
    o[8] = o[9] = date;
    // The sale has a single date, so it serves for payment, shipping and invoicing alike; a step
    // not yet done leaves its field as cleared.
    if (paid) o[10] = date;
    if (shipped) o[11] = date;
    if (r[kInvoiced] != "N") o[12] = date;
    o[13] = InvoiceNumberOr(r[kId]);
    o[14] = r[kFeedbackLeft];
    o[15] = r[kFeedbackReceived];
    o[21] = m_strCurrency;
    o[26] = paid ? "10" : "6";
    o[27] = shipped ? "1" : "0";
    o[28] = Money(ni);
    o[29] = Whole(invoiceSeq);
    o[30] = Whole(deliverySeq);
    o[32] = Whole(q);
    o[34] = Money(it + st);
    long orderSeq = -1;
    if (!WriteShopOrder(orderSeq, counted)) return false;
    // An order that was there already keeps its lines and custom values.
    if (orderSeq == -1) return true;
    // The line: the unit price and tax take the whole difference to the order's amounts.
    long long un = u, ut = 0, ln = s, lt = 0;
    if (rate > 0) {
        un = RoundNearest(static_cast<double>(u) * 10000.0 / static_cast<double>(d));
        ut = u - un;
        ln = RoundNearest(static_cast<double>(s) * 10000.0 / static_cast<double>(d));
        lt = s - ln;
    }
    if (q * un != ni) un += ni - q * un;
    if (q * ut != it) ut += it - q * ut;
    CStringArray& l = m_arrLineFields;
    ClearLineFields();
    l[0] = r[kId];
    l[1] = r[kTitle];
    l[2] = r[kSku];
    l[3] = r[kQuantity];
    l[4] = Money(un);
    if (rate > 0) l[5] = RateText(rate);
    l[6] = Money(ut);
    l[7] = Money(ln);
    l[8] = Money(lt);
    l[9] = Money(q * un);
    l[10] = Whole(orderSeq);
    l[13] = shipped ? r[kQuantity] : CString("0");
    LookupProduct(-1.0, -1);
    AdjustStockForLine(false, orderSeq);
    if (WriteOrderLine() < 0) return false;
    ExpandLineComponents();
    if (OrderFailed()) return false;
    // The order fields still hold this sale, so the order is written again under its number once
    // the line exists. A quantity of 0 skips this.
    if (q != 0) {
        o[32] = Whole(q);
        bool ignored = false;
        if (WriteOrder(ignored, orderSeq) == -1) return false;
    }
    FinishWrittenOrder(orderSeq);
    return !OrderFailed();
}
