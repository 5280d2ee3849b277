// CEdirectoryImport: one eDirectory order with its discount and product lines,
// written a second time with the totals worked out from the lines.
#include "import/EdirectoryImport.h"

#include <cmath>
#include <cstdlib>

#include "core/NumberFormat.h"

namespace {
// Converts an eDirectory order whose record holds the 35 file columns followed by a group of six
// values per product. WriteRecord first fills in missing totals in the record itself, then writes
// the billing and delivery customers, the order, an optional discount line and the product lines.
// The lines need the order's number and the final totals need the lines' tax and quantity, so
// WriteFinalTotals comes last. The column list must stay in step with the header text in kLayout.
enum Column {
    kOrderNo = 0,
    kOrderDate,
    kCurrency,
    kPaymentMethod,
    kShippingMethod,
    kStatus,
    kDeliveryName,
    kDeliveryCompany,
    kDeliveryStreet,
    kDeliverySuburb,
    kDeliveryCity,
    kDeliveryPostcode,
    kDeliveryState,
    kDeliveryCountry,
    kDeliveryEmail,
    kBillingName,
    kBillingCompany,
    kBillingStreet,
    kBillingSuburb,
    kBillingCity,
    kBillingPostcode,
    kBillingState,
    kBillingCountry,
    kBillingEmail,
    kSubtotal,
    kTax,
    kShipping,
    kTotal,
    kDiscount,
    kProductRef,
    kProductModel,
    kProductName,
    kProductPrice,
    kProductTax,
    kProductQty,
    kColumns
};
// Must equal the number of product columns listed at the end of kLayout; the product loop reads
// offsets 0 to 5 of each group.
constexpr int kGroup = 6;

const CShopFileLayout kLayout = {
    "OrderNo,OrderDate,OrderCurrency,OrderPaymentMethod,OrderShippingMethod,OrderStatus,DeliveryName,"
    "DeliveryCompany,DeliveryStreetAddress,DeliverySuburb,DeliveryCity,DeliveryPostcode,DeliveryState,"
    "DeliveryCountry,DeliveryEmail,BillingName,BillingCompany,BillingStreetAddress,BillingSuburb,BillingCity,"
    "BillingPostcode,BillingState,BillingCountry,BillingEmail,Subtotal,Tax,Shipping,Total,Discount,ProductRef,"
    "ProductModel,ProductName,ProductPrice,ProductTax,ProductQty",
    "OrderNo",
    ',',
    kColumns,
    12,
    true,
    11,
    {kProductRef, kProductModel, kProductName, kProductPrice, kProductTax, kProductQty}};

// A number of the file without the amount reader's nudge.
double Plain(const CString& text) { return atof(StripCurrencyPrefix(text)); }

}  // namespace

CEdirectoryImport::CEdirectoryImport(const CString& path, CImportSettingsRecord settings)
    : CShopFileConverter(path, std::move(settings), kLayout) {}

void CEdirectoryImport::CleanValue(CString& value) const { value.Replace("&nbsp;", " "); }

// A status containing either spelling of cancelled, or pending, in any letter case means unpaid;
// an empty status counts as paid.
bool CEdirectoryImport::IsPaid(const Record& r) const {
    CString status = r[kStatus];
    status.MakeUpper();
    return status.Find("CANCELLED") < 0 && status.Find("CANCELED") < 0 && status.Find("PENDING") < 0;
}

bool CEdirectoryImport::WriteRecord(Record& r, bool& counted) {
    // Totals derived from the total when the subtotal is missing.
    bool derived = false;
    {
        const double subtotal = Plain(r[kSubtotal]), shipping = Plain(r[kShipping]), total = Plain(r[kTotal]);
        const double productTax = Plain(r[kProductTax]);
        // With a total of 120.00, no shipping and a product tax of 20, the subtotal becomes 120.00
        // and the tax 120 - 120 * 100 / 120 = 20.00. That subtotal still contains the tax, so
        // derived later makes the product prices count as tax-inclusive too. The record is
        // overwritten so that the later steps read these values.
        if (subtotal == 0 && total > shipping) {
            r[kSubtotal].Format("%.02f", total - shipping);
            r[kTax].Format("%.02f", total - total * 100.0 / (productTax + 100.0));
            derived = true;
        }
    }
    CStringArray& cu = m_arrCustomerFields;
    auto customer = [&](bool invoice) {
        ClearCustomerFields();
        // The delivery and billing blocks list their columns in the same order, so one set of
        // offsets serves both; moving a column within one block breaks this.
        const int base = invoice ? kBillingName : kDeliveryName;
        cu[0] = r[base];
        cu[2] = r[invoice ? kBillingEmail : kDeliveryEmail];
        cu[3] = r[base + 2];
        cu[4] = r[base + 3];
        cu[5] = r[base + 4];
        cu[7] = r[base + 6];
        cu[8] = r[base + 5];
        cu[9] = r[base + 7];
        cu[11] = r[kBillingName];
        cu[12] = r[base + 1];
        return WriteCustomer(invoice ? 0 : 1, -1);
    };
    const long invoiceSeq = customer(true);
    if (invoiceSeq == -1) return false;
    const long deliverySeq = customer(false);
    if (deliverySeq == -1) return false;
    const CString date = ParseDate(r[kOrderDate], m_nSourceCode);
    CStringArray& o = m_arrOrderFields;
    ClearOrderFields();
    o[0] = o[17] = TypeName();
    o[1] = o[19] = o[20] = r[kOrderNo];
    o[5] = o[31] = o[33] = "0.0";
    o[6] = r[kTotal];
    o[7] = r[kPaymentMethod];
    o[8] = o[9] = o[12] = date;
    if (r[kOrderDate] != "Pending") o[10] = date;
    o[13] = InvoiceNumberOr(r[kOrderNo]);
    o[18] = r[kShippingMethod];
    o[21] = LookupCurrencySymbol(r[kCurrency], m_strCurrency);
    o[26] = "10";
    o[27] = "0";
    o[28] = r[kSubtotal];
    o[29] = Whole(invoiceSeq);
    o[30] = Whole(deliverySeq);
    o[32] = "0";
    o[34] = r[kTax];
    long orderSeq = -1;
    if (!WriteShopOrder(orderSeq, counted)) return false;
    // An order that was there already keeps its lines and custom values.
    if (orderSeq == -1) return true;
    // The file's totals: a subtotal with its tax inside?
    bool taxInclusive = false;
    {
        const double s = ParseAmount(r[kSubtotal]), t = ParseAmount(r[kTax]), h = ParseAmount(r[kShipping]);
        const double p = ParseAmount(r[kProductTax]), g = ParseAmount(r[kTotal]);
        // Shipping is first reduced to net: 12.00 at 20 is 1000 hundredths. A subtotal of 100.00
        // and tax of 22.00 then give 13200, equal to a total of 132.00, so the tax is on top. A
        // subtotal of 120.00 would give 15200, and the tax is taken to be inside.
        taxInclusive = std::trunc(s * 100) + std::trunc(t * 100) + std::trunc(h * 100 * 100 / (p + 100)) !=
                       std::trunc(g * 100);
    }
    const double rate = m_dVatPercentage;
    CStringArray& l = m_arrLineFields;
    // The discount line.
    const long long discount = Hundredths(r[kDiscount]);
    long long discountTax = 0;
    if (discount != 0) {
        ClearLineFields();
        const double discountRate = rate != 0 ? rate : Plain(r[kTax]);
        if (discountRate > 0) {
            // The discount is taken as net: 5.00 at 20 gives 2000 * 500 * 0.0001 = 100, a tax of
            // 1.00. Price and tax are then written as negative amounts.
            discountTax = RoundNearest(std::trunc(discountRate * 100) * static_cast<double>(discount) * 0.0001);
            l[5] = RateText(discountRate);
        }
        l[0] = l[2] = l[22] = "DSCNT";
        l[1] = "Discount";
        l[3] = l[21] = "1";
        l[4] = l[9] = Money(-discount);
        l[6] = Money(-discountTax);
        l[7] = l[8] = "0.00";
        l[10] = Whole(orderSeq);
        l[13] = "0";
        l[25] = "2";
        l[26] = "0";
        if (WriteOrderLine() < 0) return false;
    }
    // Starts with the discount's tax taken off, so the sum covers the discount line as well.
    long long itemsTax = -discountTax, quantity = 0;
    // The product lines, six values each.
    for (size_t at = kColumns; at + kGroup <= r.size() && !r[at].IsEmpty(); at += kGroup) {
        ClearLineFields();
        const long long q = atol(r[at + 5]);
        quantity += q;
        const long long u = Hundredths(r[at + 3]);
        const double pt = Plain(r[at + 4]);
        long long un = u, ut = 0;
        // Without a product tax the general rate is inside the price: 12.00 at 20 is 1200 * 10000
        // / 12000 = 1000 net and 200 tax. With a product tax the price is net and the tax comes on
        // top, 10.00 at 20 giving 2.00, unless the totals were derived; then the tax is taken out
        // of the price. With neither, the price stays whole and untaxed.
        if (rate > 0 && pt == 0) {
            un = RoundNearest(static_cast<double>(u) * 10000.0 / std::trunc((rate + 100) * 100));
            ut = u - un;
            l[5] = RateText(rate);
        } else if (pt > 0 && !derived) {
            ut = static_cast<long long>(static_cast<double>(u) * pt * 0.01);
        } else if (pt > 0) {
            un = RoundNearest(static_cast<double>(u) * 10000.0 / std::trunc((pt + 100) * 100));
            ut = u - un;
        }
        l[0] = r[at];
        l[2] = r[at + 1];
        l[1] = r[at + 2];
        l[3] = r[at + 5];
        l[4] = Money(un);
        l[6] = Money(ut);
        l[9] = Money(q * un);
        l[7] = l[8] = "0.00";
        l[10] = Whole(orderSeq);
        l[13] = "0";
        itemsTax += q * ut;
        LookupProduct(-1.0, -1);
        AdjustStockForLine(false, orderSeq);
        if (WriteOrderLine() < 0) return false;
        ExpandLineComponents();
        if (OrderFailed()) return false;
    }
    // The totals from the lines, and the second write.
    const long long totalTax = Hundredths(o[34]);
    // Tax that the lines don't account for is put on shipping. A tax of 22.00 with 20.00 on the
    // lines leaves 2.00, which turns shipping of 12.00 into 10.00 net.
    const long long shippingTax = totalTax - itemsTax;
    long long netShipping = Hundredths(r[kShipping]) - shippingTax;
    if (netShipping < 0) netShipping = 0;
    // A tax-inclusive subtotal of 120.00 with 20.00 tax on the lines goes down to 100.00 net.
    long long ni = Hundredths(r[kSubtotal]) - discount;
    if (taxInclusive) ni -= itemsTax;
    return WriteFinalTotals(orderSeq, {quantity, ni, itemsTax, netShipping, shippingTax, totalTax, Hundredths(o[6])});
}
