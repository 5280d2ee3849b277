// The cleaned values of one eBay order written as its two customers, the order
// with its tax split out in whole pence, its lines, custom values and cancellation.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "database/BoundQuery.h"
#include "import/AllDataFields.h"
#include "import/EbayOrderImport.h"

namespace {
// Turns the cleaned columns of one sales record into an invoice customer, a delivery customer, an
// order row, its lines and its custom values. The work goes through field arrays held by the
// converter, which are emptied and refilled here, so a value must be in its array before the
// matching write call. The customers come first because the order row holds their numbers, and the
// order comes before its lines because they hold its number. The order row is written a second
// time once the lines have given the item count and, with product tax rates, the goods totals.
constexpr int kColumns = 59;
// Offsets inside a block are fixed: 2 is the label, 3 the quantity, 4 the price and 6 a text added
// to the title.
constexpr int kBlock = 7;
// Columns of the layout, numbered from 1.
enum {
    // The values follow from the order of the names, so a name put in or moved shifts the ones
    // after it. The vector starts at 0, so these are read through a helper that subtracts 1.
    kSalesRecord = 1,
    kUserId,
    kName,
    kPhone,
    kEmail,
    kAddress1,
    kAddress2,
    kTown,
    kCounty,
    kPostcode,
    kCountry,
    kItemNumber,
    kTitle,
    kCustomLabel,
    kQuantity,
    kSalePrice,
    kVatRate,
    kPostage,
    kInsurance,
    kTotal,
    kPayment,
    kSaleDate,
    kCheckoutDate,
    kPaidDate,
    kDispatchDate,
    kInvoiceDate,
    kInvoiceNumber,
    kFeedbackLeft,
    kFeedbackReceived,
    kNotes,
    kListedOn,
    kSoldOn,
    kPayPalId,
    kPostageService,
    kTransactionId,
    kOrderId,
    kPrivateNotes,
    kVariation,
    kProductReference,
    kClickCollect,
    kClickCollectRef,
    kPostAddress1,
    kPostAddress2,
    kPostCity,
    kPostCounty,
    kPostPostcode,
    kPostCountry,
    kGlobalShipping,
    kGlobalShippingRef,
    kTracking,
    kEbayPlus,
    kPostName,
    kCancelStatus,
    kCollectedTax,
    kCollectedIncluded,
    kSellerTax,
    kReferenceName,
    kReferenceValue
};

void Log(const CString& text) { theLog.AppendLogLine(text, false, false); }
CString Whole(long long value) {
    CString text;
    text.Format("%lld", value);
    return text;
}
CString Pounds(long long pence) { return MoneyText(static_cast<double>(pence) / 100.0); }
// An amount of the file in whole pence; whatever stands before its number (a
// symbol, or a code such as JPY) is not part of it.
long long Pence(const CString& text) {
    CString number = text;
    number.Trim();
    // A text without a digit, point or minus sign runs the index to its end, and an empty text is
    // then parsed.
    int at = 0;
    while (at < number.GetLength() && CString("0123456789.-").Find(number[at]) < 0) ++at;
    const double value = COrderValueConversions::ParseAmount(number.Mid(at));
    return static_cast<long long>(value * 100.0);
}
// The currency code of an amount's leading symbol or code, else the fallback.
CString CurrencyCodeOfAmount(const CString& amount, const CString& fallback) {
    // The pound and euro signs are compared as their UTF-8 bytes, two and three of them. A code
    // needs something after it: "JPY1200" gives "JPY", while "JPY" alone gives the fallback.
    if (amount.Left(2) == "\xC2\xA3") return "GBP";
    if (amount.Left(3) == "\xE2\x82\xAC") return "EUR";
    if (amount.Left(1) == "$") return "USD";
    if (amount.GetLength() > 3 && isupper(static_cast<unsigned char>(amount[0])) &&
        isupper(static_cast<unsigned char>(amount[1])) && isupper(static_cast<unsigned char>(amount[2])))
        return amount.Left(3);
    return fallback;
}
}  // namespace

// Works on the second address line in the shared customer array and changes it in place. Where
// nothing is found both references keep their values, so the caller empties them once per order
// and a second call for the delivery address can add to or replace what the first one found. An
// eBay reference ends the search, so no tax marker is looked for after it.
void CEbayOrderImport::ExtractTaxReference() {
    CString& street2 = m_arrCustomerFields[4];
    int at = street2.Find("ebay");
    if (at >= 0) {
        m_strEbayReference = street2.Mid(at);
        street2 = street2.Left(at);
        return;
    }
    for (const char* marker : {"ABN#", "IOSS:", "OSS:", "IRD#"}) {
        at = street2.Find(marker);
        if (at < 0) continue;
        const CString name(marker);
        if (name == "IOSS:" || name == "OSS:") {
            // For these two markers the number is cut out and the marker stays in the address:
            // "Flat 2 IOSS: IM123" gives the reference "IM123" and the line "Flat 2 IOSS:". The
            // other markers stay part of the reference and leave the address as it was.
            m_strTaxReference = street2.Mid(at + name.GetLength());
            m_strTaxReference.TrimLeft();
            street2 = street2.Left(at + name.GetLength());
        } else {
            m_strTaxReference = street2.Mid(at);
        }
        return;
    }
}

// Returns false when a write fails, and true also for an order that WriteOrder ignored. The
// sequence and the counted flag are set as soon as the order row is in, so the caller has them
// even if a later line fails. The vector must hold at least the 59 order columns.
bool CEbayOrderImport::WriteWholeOrder(std::vector<CString>& c, const CString& salesNum, long& orderSeq,
                                       bool& counted) {
    auto col = [&c](int number) -> CString& { return c[number - 1]; };
    m_strTaxReference.Empty();
    m_strEbayReference.Empty();
    // Customers.
    CStringArray& cu = m_arrCustomerFields;
    for (int i = 0; i < kCustomerFieldCount; ++i) cu[i].Empty();
    auto country = [this](const CString& text) {
        // Only a text of one to four characters is looked up as a code; a longer one is taken as
        // the country's name.
        return text.GetLength() >= 1 && text.GetLength() <= 4 ? CountryNameFromCode(text) : text;
    };
    cu[0] = col(kName), cu[1] = col(kPhone), cu[2] = col(kEmail), cu[3] = col(kAddress1), cu[4] = col(kAddress2);
    ExtractTaxReference();
    cu[5] = col(kTown), cu[7] = col(kCounty), cu[8] = col(kPostcode), cu[9] = country(col(kCountry));
    cu[11] = col(kUserId);
    const bool split = ShouldSplitTax(0);
    // The flag belongs to the converter and is raised for this order only, so it is put back after
    // both customers are written and before the failure check can return.
    const bool keepUnique = m_bUniqueCustomer;
    if (col(kClickCollect) == "Yes" || col(kGlobalShipping) == "Yes") m_bUniqueCustomer = true;
    // An order written over keeps its two customers, brought up to date.
    long oldInvoice = -1, oldDelivery = -1;
    if (m_bOverwrite) {
        const CDBParams bySales = {BoundText(salesNum)};
        oldInvoice = QueryBoundLong(*Connection(), "SELECT nInvoiceSeq FROM TOrder WHERE sSalesNum = ?", bySales);
        oldDelivery = QueryBoundLong(*Connection(), "SELECT nDeliverySeq FROM TOrder WHERE sSalesNum = ?", bySales);
        // The two old customers are used as a pair: if either is not found, both go back to -1, as
        // for an order that is not written over.
        if (oldInvoice < 0 || oldDelivery < 0) oldInvoice = oldDelivery = -1;
    }
    const long invoiceSeq = WriteCustomer(0, oldInvoice);
    // Kept for the log line at the end, because a delivery name may overwrite this field.
    const CString invoiceName = cu[0];
    bool delivery = false;
    // The loop relies on the six delivery address columns being numbered in a row. A delivery name
    // alone does not count as a delivery address.
    for (int n = kPostAddress1; n <= kPostCountry; ++n) delivery = delivery || !col(n).IsEmpty();
    if (delivery) {
        // Only the name and address change; phone, email and user ID stay in the array from the
        // invoice customer.
        if (!col(kPostName).IsEmpty()) cu[0] = col(kPostName);
        cu[3] = col(kPostAddress1), cu[4] = col(kPostAddress2);
        ExtractTaxReference();
        cu[5] = col(kPostCity), cu[7] = col(kPostCounty), cu[8] = col(kPostPostcode);
        cu[9] = country(col(kPostCountry));
    }
    const long deliverySeq = invoiceSeq == -1 ? -1 : WriteCustomer(1, oldDelivery);
    m_bUniqueCustomer = keepUnique;
    if (invoiceSeq == -1 || deliverySeq == -1) return false;

    // Amounts in pence.
    const long quantity = atol(col(kQuantity));
    long long S = Pence(col(kSalePrice));
    // With an item number in the order's own columns the sale price is per unit, so 3 at 5.00 make
    // 1500 pence; without one the price is taken as it stands.
    if (!col(kItemNumber).IsEmpty() && quantity > 1) S *= quantity;
    long long P = Pence(col(kPostage)), I = Pence(col(kInsurance)), T = Pence(col(kTotal));
    bool splitTax = split;
    // eBay's tax shared into the postage splits this order's postage tax out, not the later orders'.
    bool shippingTax = m_bAdjustShippingVat;
    CString fees;
    if (col(kCollectedIncluded) == "Yes") {
        double tax = m_dCollectedTax;
        // The column is read only when the member holds no collected tax.
        if (std::fabs(tax) < 0.00001) tax = ParseAmount(col(kCollectedTax));
        tax = RoundMoney(tax);
        fees.Format("%.2f", tax);
        m_strTaxReference = col(kReferenceValue);
        if (m_options.bIncludeTaxTaken) {
            // The sum is taken before either amount changes, so both shares use the same base.
            // With goods of 2000, postage of 500 and tax of 5.00, goods gain 400 and postage gains
            // 100.
            const long long sP = S + P;
            if (sP != 0) {
                S += RoundNearest(static_cast<double>(S) * tax * 100.0 / static_cast<double>(sP));
                P += RoundNearest(static_cast<double>(P) * tax * 100.0 / static_cast<double>(sP));
                shippingTax = true;
            } else {
                // Nothing to share the tax over: it is not split out.
                splitTax = false;
            }
        } else {
            // Here the collected tax is left out of the order: it comes off the total and no tax
            // is split out of the amounts.
            T -= static_cast<long long>(std::llround(tax * 100.0));
            splitTax = false;
        }
    }
    // Insurance counts only if the total bears it out: 2000 + 300 + 100 against a total of 2300
    // sets it to 0.
    if (S + P + I != T) I = 0;
    const CString paidDate = m_bNoItemNumber ? col(kSaleDate) : col(kPaidDate);
    if (paidDate.IsEmpty() && T == 0) T = S + P + I + std::llround(RoundMoney(m_dCollectedTax) * 100.0);
    CString rateText = col(kVatRate);
    // "17,5%" becomes "17.5" before it is parsed; a rate below 0.0001 gives way to the converter's
    // own percentage.
    rateText.Remove('%');
    rateText.Replace(",", ".");
    double rate = ParseAmount(rateText);
    if (rate < 0.0001) rate = m_dVatPercentage;
    long long Stax = 0, Ptax = 0, Itax = 0;
    // The gross factor times 10000, with two decimals of the rate kept: 20% gives 12000, so a
    // gross 600 becomes 600 * 10000 / 12000 = 500 net and 100 tax.
    const double R = std::trunc((rate + 100.0) * 100.0);
    if (rate > 0.0001 && splitTax) {
        if (shippingTax) {
            Ptax = P - RoundNearest(static_cast<double>(P) * 10000.0 / R);
            P -= Ptax;
            Itax = I - RoundNearest(static_cast<double>(I) * 10000.0 / R);
            I -= Itax;
        }
        if (!m_bUseProductVat) {
            long long Snet = RoundNearest(static_cast<double>(S) * 10000.0 / R);
            Stax = S - Snet;
            // The gap between the order's total and its gross parts goes into the net goods, while
            // the tax stays as worked out. Gross goods of 2400 at 20% give 2000 net and 400 tax;
            // if the total is 100 less than the parts, net becomes 1900. Net amounts and taxes
            // then add up to the total.
            const long long D = T - I - Itax - S - Ptax - P;
            Snet += D;
            S = Snet;
        }
    }

    // The order row.
    CStringArray& o = m_arrOrderFields;
    for (int i = 0; i < kOrderFieldCount; ++i) o[i].Empty();
    o[0] = ReadImportTypes(1, -1, -1);
    o[1] = salesNum;
    o[2] = Pounds(Stax), o[3] = Pounds(P), o[4] = Pounds(Ptax), o[5] = Pounds(I), o[6] = Pounds(T);
    o[7] = col(kPayment);
    o[8] = ParseDate(col(kSaleDate), 0);
    o[9] = ParseDate(col(kCheckoutDate), 0);
    o[10] = ParseDate(paidDate, 0);
    o[11] = ParseDate(col(kDispatchDate), 0);
    o[12] = ParseDate(col(kInvoiceDate), 0);
    // The checkout and invoice dates fall back on the paid date, so that field has to be filled
    // first.
    if (o[9].IsEmpty()) o[9] = o[10];
    if (o[12].IsEmpty()) o[12] = o[10];
    o[13] = m_pNextInvoiceNumber && !m_pNextInvoiceNumber->IsEmpty() ? *m_pNextInvoiceNumber
            : !col(kInvoiceNumber).IsEmpty()                         ? col(kInvoiceNumber)
                                                                     : salesNum;
    o[14] = col(kFeedbackLeft), o[15] = col(kFeedbackReceived);
    const bool sellerNotes = m_options.bSellerNotes && !col(kPrivateNotes).IsEmpty();
    // With the item message option the buyer's notes go to each line instead of the order.
    CString notes = m_options.bUseItemMessage ? CString() : col(kNotes);
    if (sellerNotes && m_options.nSellerNotesLocation == 0)
        notes += (notes.IsEmpty() ? CString() : CString("\r\n")) + col(kPrivateNotes);
    if (col(kGlobalShipping) == "Yes") notes += "Global Shipping Reference ID : " + col(kGlobalShippingRef);
    if (col(kClickCollect) == "Yes") notes += "Click and Collect Reference # : " + col(kClickCollectRef);
    if (col(kEbayPlus) == "Yes") notes += "**Ebay Plus**";
    o[16] = notes;
    o[17] = col(kListedOn);
    if (m_bSellerLine) o[17] += (o[17].IsEmpty() ? "" : " : ") + m_strSellerId;
    o[18] = o[39] = col(kPostageService);
    o[19] = col(kTransactionId), o[20] = col(kOrderId), o[23] = col(kPayPalId), o[40] = col(kTracking);
    o[21] = LookupCurrencySymbol(CurrencyCodeOfAmount(col(kSalePrice), m_strCurrency), m_strCurrency);
    // A tax reference that contains "ebay" is not stored in this field.
    o[22] = m_strTaxReference.Find("ebay") >= 0 ? CString() : m_strTaxReference;
    o[24] = m_strEbayReference;
    o[26] = paidDate.IsEmpty() ? "6" : "10";
    o[27] = col(kDispatchDate).IsEmpty() ? "0" : "1";
    o[28] = Pounds(S);
    o[29] = Whole(invoiceSeq), o[30] = Whole(deliverySeq);
    o[31] = Pounds(Itax);
    o[32] = "0";
    o[33] = fees;
    o[34] = Pounds(Stax + Itax + Ptax);
    o[36] = "-1";
    o[37] = o[38] = "0";
    bool ignored = false;
    orderSeq = WriteOrder(ignored, -1);
    if (orderSeq == -1) return false;
    // An ignored order is no failure, but it is not counted and gets no lines; its customers have
    // been written by now.
    if (ignored) return true;
    counted = true;
    AddImportedOrder(orderSeq);
    // With product tax rates the goods total is built up from the lines, so it starts at 0; the
    // goods tax is still 0 here.
    if (m_bUseProductVat) S = 0;

    // Custom values of the order: C1 to C50 only.
    CStringArray& cv = m_arrCustomValues;
    for (int i = 0; i < kCustomValueCount; ++i) cv[i].Empty();
    bool customValues = false;
    auto putCustom = [&](long field, const CString& value) {
        // A number outside the custom fields is dropped before it can index the array. Slot 0 is
        // kept for the order's sequence.
        if (CheckedCustomField(field) == 0) return;
        cv[field] = value;
        customValues = true;
    };
    if (m_options.bStoreCurrency) putCustom(m_options.nStoreCurrencyId, m_strStoreCurrency);
    if (sellerNotes && m_options.nSellerNotesLocation == 1)
        putCustom(m_options.nSellerNotesCustomField, col(kPrivateNotes));
    long customField = m_options.nCustomFieldValue;

    // The lines.
    CStringArray& l = m_arrLineFields;
    // Emptying the line fields would lose this value, so it is saved here and put back for each
    // line.
    const CString platformCode = l[24];
    long items = 0;
    long long netSum = 0, taxSum = 0;
    double postageLeft = static_cast<double>(P) / 100.0, postageTaxLeft = static_cast<double>(Ptax) / 100.0;
    std::vector<size_t> blocks;
    // The blocks are gathered before the lines are written so that the last one is known. The
    // first block with neither of its first two texts ends the list, and a block cut short at the
    // end is not read.
    for (size_t at = kColumns; at + kBlock <= c.size(); at += kBlock) {
        if (c[at].IsEmpty() && c[at + 1].IsEmpty()) break;
        blocks.push_back(at);
    }
    for (size_t b = 0; b < blocks.size(); ++b) {
        const size_t at = blocks[b];
        const bool last = b + 1 == blocks.size();
        for (int i = 0; i < kLineFieldCount; ++i) l[i].Empty();
        l[24] = platformCode;
        CString label = c[at + 2];
        if (label.IsEmpty() && m_options.bItemForSku) label = c[at];
        l[0] = c[at];
        CString title = c[at + 1];
        if (!c[at + 6].IsEmpty()) {
            title.TrimRight();
            const int open = title.ReverseFind('[');
            // A bracketed ending gives way to the block's own text: "Shirt [Red]" with "Colour:
            // Red" becomes "Shirt Colour: Red". A title that is all brackets is kept.
            if (title.Right(1) == "]" && open > 0) title = title.Left(open);
            title.TrimRight();
            title += " " + c[at + 6];
        }
        l[1] = title;
        if (m_options.bCustomSkuHandling) l[2] = label;
        else putCustom(customField++, label);
        const long lineQty = atol(c[at + 3]);
        items += lineQty;
        long long L = Pence(c[at + 4]);
        // The block of a one-line order and of a further line holds the unit price.
        if (lineQty > 1) L *= lineQty;
        double lineRate = 0;
        // A product's own rate wins if it is found and not 0; otherwise the order's rate applies.
        // When tax is not split out, the line stays at its full price whatever the rate.
        if (!GetProductVatRate(0, label, lineRate) || lineRate == 0) lineRate = splitTax ? rate : 0;
        long long net = L, tax = 0;
        if (lineRate > 0 && splitTax) {
            net = RoundNearest(static_cast<double>(L) * 10000.0 / std::trunc((lineRate + 100.0) * 100.0));
            tax = L - net;
            l[5].Format("%0.2f%%", lineRate);
        }
        if (m_bUseProductVat) Stax += tax, S += net;
        // Postage shared over the order's quantity; the line that reaches it, or the last,
        // takes what is left (all of it when the order's quantity is 0).
        if (quantity > 0 && items != quantity && !last) {
            const double share = static_cast<double>(P) / (quantity * 100.0);
            const double shareTax = static_cast<double>(Ptax) / (quantity * 100.0);
            // The minimum keeps the remainder from going below 0, so lines after the one that took
            // the rest get no postage.
            l[7] = MoneyText(std::min(share, postageLeft)), l[8] = MoneyText(std::min(shareTax, postageTaxLeft));
            postageLeft -= std::min(share, postageLeft), postageTaxLeft -= std::min(shareTax, postageTaxLeft);
        } else if (quantity == 0 && !last) {
            l[7] = l[8] = MoneyText(0);
        } else {
            l[7] = MoneyText(postageLeft), l[8] = MoneyText(postageTaxLeft);
            postageLeft = postageTaxLeft = 0;
        }
        l[10] = Whole(orderSeq);
        l[13] = col(kDispatchDate).IsEmpty() ? CString("0") : Whole(lineQty);
        l[14] = c[at + 5];
        l[20] = m_options.bUseItemMessage ? col(kNotes) : CString();
        // The last line takes what the others left, so the lines add up to the order in spite of
        // rounding. Three lines of 100 at 20% belong to 250 net and 50 tax: the first two get 83
        // and 17, the last gets 84 and 16.
        if (last && !m_bUseProductVat) {
            net = S - netSum;
            tax = Stax - taxSum;
        }
        netSum += net, taxSum += tax;
        l[3] = Whole(lineQty);
        // The net price per unit; a quantity of 0 would divide by zero, so the whole net stands in
        // for it.
        l[4] = MoneyText(lineQty != 0 ? static_cast<double>(net) / lineQty / 100.0 : static_cast<double>(net) / 100.0);
        l[9] = Pounds(net);
        l[6] = Pounds(tax);
        LookupProduct(-1, -1);
        AdjustStockForLine(false, orderSeq);
        if (WriteOrderLine() < 0) return false;
        ExpandLineComponents();
        if (OrderFailed()) return false;
    }
    if (customValues) {
        // Written after the loop because the lines may have put their labels into these fields.
        cv[0] = Whole(orderSeq);
        if (WriteCustomValues() < 0) return false;
    }
    if (m_bUseProductVat) {
        // The goods are set to what remains of the total after postage, insurance and taxes. The
        // first write of the row had no goods amounts from the lines, so these fields are filled
        // again for the update below.
        S += T - Itax - Stax - Ptax - I - P - S;
        o[28] = Pounds(S), o[2] = Pounds(Stax), o[34] = Pounds(Stax + Itax + Ptax);
    }
    if (items != 0 || m_bUseProductVat) {
        o[32] = Whole(items);
        // The paid totals go into the same update where the order's lines were all written here.
        if (WriteOrder(ignored, orderSeq, true) == -1) return false;
    }
    Log("Order added for: " + salesNum + "[" + invoiceName + "]");
    LinkLinesToProducts(orderSeq);
    GetOrderWeight(orderSeq);
    if (!m_bPaidTotalsWritten) SetPaidTotals(orderSeq);
    // A cancelled sale is marked on the order (value 8 of its shipped state).
    const CString cancel = col(kCancelStatus);
    if (!cancel.IsEmpty() && cancel != "NotApplicable") {
        Log("Cancellation found : " + cancel);
        for (const char* state : {"CancelClosedForCommitment", "CancelClosedNoRefund", "CancelClosedUnknownRefund",
                                  "CancelComplete", "CancelPending", "CancelClosedWithRefund"}) {
            // Only these exact states mark the order; another status is just logged.
            if (cancel != state) continue;
            const long shipped = QueryBoundLong(*Connection(), "SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = ?",
                                                {BoundLong(orderSeq)});
            // The bit is added to the state already there, so 1 becomes 9. A negative result or a
            // bit already set leaves the row alone.
            if (shipped >= 0 && (shipped & 8) == 0)
                ExecuteBound(*Connection(), "UPDATE TOrder SET nShippedStatus = ? WHERE nOrderSeq = ?",
                             {BoundLong(shipped | 8), BoundLong(orderSeq)});
        }
    }
    return !OrderFailed();
}
