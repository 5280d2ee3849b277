// COsCommerceImport: the run over an osCommerce order export, each order with
// its customers, discount and product lines written in one transaction.
#include "import/OsCommerceImport.h"

#include <cmath>
#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/TextFiles.h"
#include "import/AllDataFields.h"
#include "import/OrderFileWorkCopy.h"

namespace {
// Turns the rows of a CSV export into stored orders. ProcessFile rewrites the file into a fixed
// column order, then gathers neighbouring rows with the same order number into one flat vector: 39
// order columns followed by seven values per product. WriteOneOrder filters and cleans that vector
// and opens and ends its transaction, while WriteWholeOrder does the writing in between. Data
// reaches the base class through shared field arrays, so each array must be filled before its
// write call. The settings have to be loaded before the first order, because they steer both the
// status filter and the tax arithmetic.
const char kSection[] = "\\OsCommerce";
// The column mapping rewrites the file to this order, so the names must stay in step with the
// Column enum and with kColumns.
const char kHeader[] =
    "OrderNo,OrderDate,OrderCurrency,OrderPaymentMethod,OrderShippingMethod,OrderStatus,DeliveryName,"
    "DeliveryCompany,DeliveryStreetAddress,DeliverySuburb,DeliveryCity,DeliveryPostcode,DeliveryState,"
    "DeliveryCountry,DeliveryEmail,BillingName,BillingCompany,BillingStreetAddress,BillingSuburb,BillingCity,"
    "BillingPostcode,BillingState,BillingCountry,BillingEmail,Subtotal,Tax,Shipping,Total,Discount,ProductRef,"
    "ProductModel,ProductName,ProductPrice,ProductTax,ProductQty,DeliveryTelephone,Attributes,Reference,Dummy";
constexpr int kColumns = 39;
constexpr int kGroupSize = 7;
// Values are positions in a rewritten row. The delivery and billing blocks list their parts in the
// same sequence, which the customer code relies on when it adds offsets to the name column. The
// final Dummy column has no entry.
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
    kTelephone,
    kAttributes,
    kReference
};

// The columns of one product group, in the order they are written.
const int kProductGroup[kGroupSize] = {kProductRef, kProductModel, kProductName, kProductPrice,
                                       kProductTax, kProductQty,   kAttributes};

// Messages about a file that can't be opened or recognised pass force as true; progress messages
// leave it false.
void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

CString Whole(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}
// "%.2f" of whole pence.
CString Pounds(long long pence) { return MoneyText(static_cast<double>(pence) / 100.0); }
// A number of the file (the amount reader moves it 0.000001 away from zero; a zero stays zero).
double Number(const CString& text) {
    const double value = COrderValueConversions::ParseAmount(StripCurrencyPrefix(text));
    return std::fabs(value) < 0.00001 ? 0.0 : value;
}
}  // namespace

// Values are stored per import id, so several imports keep separate settings. A missing value
// falls back to "Processing", tax model 0 and date format 1.
void COsCommerceSettings::Load(long id) {
    CRegistryKey reg;
    strPaidStatus = reg.ReadString(REG_PRODUCT_TVLO, kSection, NumberedName("PaidStatus", id, 0), "Processing");
    nTaxModel = static_cast<long>(reg.ReadDWord(REG_PRODUCT_TVLO, kSection, NumberedName("TaxModel", id, 0), 0));
    nDateFormat = static_cast<long>(reg.ReadDWord(REG_PRODUCT_TVLO, kSection, NumberedName("DateFormat", id, 0), 1));
}

// The value names must match those in Load, or saved settings would be read back as defaults.
void COsCommerceSettings::Save(long id) const {
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, kSection, NumberedName("PaidStatus", id, 0), strPaidStatus);
    reg.WriteDWord(REG_PRODUCT_TVLO, kSection, NumberedName("TaxModel", id, 0), static_cast<int>(nTaxModel));
    reg.WriteDWord(REG_PRODUCT_TVLO, kSection, NumberedName("DateFormat", id, 0), static_cast<int>(nDateFormat));
}

// The lambda sets the converter type before the base class is constructed, as the base receives
// the finished record. The settings arrive by value, so the caller's record keeps its own type.
COsCommerceImport::COsCommerceImport(const CString& path, CImportSettingsRecord settings)
    : COrderConverter([&settings] {
          settings.nConverterType = 7;
          return settings;
      }()),
      m_strPath(path) {}

bool COsCommerceImport::ProcessFile() {
    try {
        g_nErrorCode = -14152;
        CString line;
        line.Format("Processing %s...", m_strPath);
        Log(line);
        CLogIndentScope indent(theLog);
        COrderFileWorkCopy work;
        if (!work.Make(m_strPath)) return false;
        m_settings.Load(m_nImportTypeId);
        // WriteOneOrder compares this with an upper-cased status, so both sides need the same
        // case.
        m_settings.strPaidStatus.MakeUpper();
        SetDateFormat(m_settings.nDateFormat != 0 ? 7 : 1);
        {
            CLogIndentScope deeper(theLog);
            line.Format("%ld blank lines removed", work.BlankLines());
            Log(line);
        }
        const CString rearranged =
            ReportColumnMapping(work.BlankFreePath(), kHeader, "OrderNo", '"', true, ',', true, false, false);
        if (rearranged.IsEmpty()) {
            line.Format("Can't open %s (%ld)", work.BlankFreePath(), static_cast<long>(GetLastError()));
            Log(line, true);
            return false;
        }
        Log("Find file format");
        TakeImportedOrders();
        CDelimitedFile file('"', true, ',', true);
        if (!file.Open(rearranged)) return false;
        const long columns = static_cast<long>(file.m_arrColumnNames.GetSize());
        CString written;
        // A file with another column count writes no orders, yet it still passes through the
        // closing steps below and returns true.
        if (columns != kColumns) {
            line.Format("Unrecognised format (%ld columns)", columns);
            Log(line, true);
            const CString guess = DescribeFormatByColumnCount(columns);
            if (!guess.IsEmpty()) Log(guess, true);
        } else {
            m_bFormatRecognised = true;
            {
                CLogIndentScope deeper(theLog);
                line.Format("%ld fields per item found (%s format)", columns, ReadImportTypes(8, -1, -1));
                Log(line);
            }
            Log("Checking each line conforms to format found");
            CLogIndentScope records(theLog);
            std::vector<CString> order;
            CString orderNo;
            bool endOfFile = false;
            // The end flag is tested only after the row has been handled, so a last record
            // delivered together with the flag is still used.
            while (!endOfFile) {
                file.ReadRecord(endOfFile);
                CStringArray& v = file.m_arrValues;
                if (v.GetSize() == 0) continue;
                // The rewritten rows hold every column; the reader drops empty ones at the end of a line.
                while (v.GetSize() < kColumns) v.Add(CString());
                const CString key = StripQuotes(v[0]);
                // Only neighbouring rows merge. A further row adds just its seven product values;
                // its order-level columns are ignored in favour of the first row's.
                if (!order.empty() && key == orderNo) {
                    // A further product of the order.
                    for (int column : kProductGroup) order.push_back(v[column]);
                    continue;
                }
                // A new number ends the previous order. Writing it before the column check keeps
                // it from being lost when the new row is rejected.
                if (!order.empty()) {
                    WriteOneOrder(order);
                    order.clear();
                }
                // Short rows were padded above, so only a row with more than 39 values is dropped
                // here. The order vector is empty by now, so the next row starts afresh even if it
                // repeats an earlier number.
                if (v.GetSize() != kColumns) {
                    Log("Line has been removed - [" + file.GetCurrentLine() + "]");
                    ++m_nRemoved;
                    continue;
                }
                orderNo = key;
                for (int i = 0; i < kColumns; ++i) order.push_back(v[i]);
                // The first product is stored twice, in its normal columns and as the first group,
                // so the product loop can treat all products alike.
                for (int column : kProductGroup) order.push_back(v[column]);
            }
            // No later row follows to trigger the write of the last order.
            if (!order.empty()) WriteOneOrder(order);
            LogProcessedCount(m_nOrderCount, m_nRemoved);
        }
        file.Close();
        work.Remove();
        CheckImportedOrderTotals();
        return true;
    } catch (...) {
        ReportCurrentException();
        // An exception in the middle of an order leaves its transaction open, so it is ended
        // without committing. Orders finished earlier had transactions of their own.
        if (InImportedOrder()) FinishImportedOrder(false);
        return false;
    }
}

void COsCommerceImport::WriteOneOrder(std::vector<CString>& columns) {
    for (CString& text : columns) {
        text = StripQuotes(text);
        text.Replace("&nbsp;", " ");
    }
    CString status = columns[kStatus];
    status.MakeUpper();
    // The configured paid status wins over the word search: if it is "PENDING", such orders are
    // imported. Otherwise the words match anywhere, so "Pending Payment" is skipped. Skipped
    // orders are not added to the removed count.
    if (m_bConfirmEachOrder && status != m_settings.strPaidStatus &&
        (status.Find("CANCELLED") >= 0 || status.Find("CANCELED") >= 0 || status.Find("PENDING") >= 0)) {
        if (m_bVerbose) Log("Order ignored, no payment received");
        return;
    }
    if (!BeginImportedOrder(columns[kOrderNo])) {
        ++m_nRemoved;
        return;
    }
    long orderSeq = -1;
    // Stays false when the order already exists. The transaction is then undone, but the order
    // counts as neither imported nor removed.
    bool counted = false;
    const bool whole = WriteWholeOrder(columns, orderSeq, counted);
    // An order that is there already keeps what it has: the new customers go too.
    const bool committed = FinishImportedOrder(whole && counted);
    if (!whole || (counted && !committed)) {
        ++m_nRemoved;
        return;
    }
    if (counted) ++m_nOrderCount;
}

// Returns false when a write fails, and true with counted still false when the order was already
// present. The order row is written twice: first to obtain the sequence number its lines need,
// then again once the lines have shown how the tax divides.
bool COsCommerceImport::WriteWholeOrder(std::vector<CString>& c, long& orderSeq, bool& counted) {
    auto pence = [](const CString& text) -> long long {
        // Rounding matters because a decimal amount times 100 can land just below the whole penny
        // as a double.
        return static_cast<long long>(RoundNearest(ParseAmount(StripCurrencyPrefix(text)) * 100.0));
    };
    // This is the tax column of the first product group, which ProcessFile appends to every order
    // it starts.
    const double firstProductTax = Number(c[kColumns + 4]);
    // Totals from the total.
    bool fromTotal = false;
    {
        const double subtotal = Number(c[kSubtotal]);
        const double total = Number(c[kTotal]);
        const double shipping = Number(c[kShipping]);
        // Rebuilds subtotal and tax when the file gives no subtotal, or always under tax model 2.
        // With total 120.00, shipping 12.00 and a 20% rate, the subtotal becomes 108.00 and the
        // tax 120 - 120 * 100 / 120 = 20.00. The columns are overwritten, so later steps read
        // these figures.
        if ((subtotal == 0 && total > shipping) || m_settings.nTaxModel == 2) {
            c[kSubtotal].Format("%.02f", total - shipping);
            c[kTax].Format("%.02f", total - total * 100.0 / (firstProductTax + 100.0));
            fromTotal = true;
        }
    }
    // Customers.
    CStringArray& cu = m_arrCustomerFields;
    // Fills the shared customer array for either address by offset from its name column. The array
    // is cleared first so that nothing from the previous customer remains. The file has one
    // telephone column, used for both, and field 11 holds the billing name in both cases.
    auto customer = [&](bool invoice) {
        for (int i = 0; i < kCustomerFieldCount; ++i) cu[i].Empty();
        const int base = invoice ? kBillingName : kDeliveryName;
        cu[0] = c[base];
        cu[1] = c[kTelephone];
        cu[2] = c[invoice ? kBillingEmail : kDeliveryEmail];
        cu[3] = c[base + 2];
        cu[4] = c[base + 3];
        cu[5] = c[base + 4];
        cu[7] = c[base + 6];
        cu[8] = c[base + 5];
        cu[9] = c[base + 7];
        cu[11] = c[kBillingName];
        cu[12] = c[base + 1];
        return WriteCustomer(invoice ? 0 : 1, -1);
    };
    const long invoiceSeq = customer(true);
    if (invoiceSeq == -1) return false;
    const long deliverySeq = customer(false);
    if (deliverySeq == -1) return false;
    // The order row.
    const CString typeName = ReadImportTypes(8, -1, -1);
    CStringArray& o = m_arrOrderFields;
    for (int i = 0; i < kOrderFieldCount; ++i) o[i].Empty();
    o[0] = o[17] = typeName;
    o[1] = o[20] = c[kOrderNo];
    o[5] = "0.0";
    o[6] = c[kTotal];
    o[7] = c[kPaymentMethod];
    o[8] = o[9] = o[12] = ParseDate(c[kOrderDate], m_nSourceCode);
    // Only the exact text "Pending" in the date column leaves this field empty.
    o[10] = c[kOrderDate] == "Pending" ? CString() : o[8];
    o[13] = m_pNextInvoiceNumber && !m_pNextInvoiceNumber->IsEmpty() ? *m_pNextInvoiceNumber : c[kOrderNo];
    o[18] = c[kShippingMethod];
    o[19] = c[kReference];
    o[21] = LookupCurrencySymbol(c[kCurrency], m_strCurrency);
    o[26] = "10";
    o[27] = "0";
    o[28] = c[kSubtotal];
    o[29] = Whole(invoiceSeq);
    o[30] = Whole(deliverySeq);
    o[31] = o[33] = "0.0";
    o[32] = "0";
    o[34] = c[kTax];
    o[36] = "-1";
    o[37] = o[38] = "0";
    bool ignored = false;
    // Passing -1 asks for a new row; the call near the end passes the sequence number returned
    // here.
    orderSeq = WriteOrder(ignored, -1);
    if (orderSeq == -1) return false;
    if (ignored) return true;
    counted = true;
    AddImportedOrder(orderSeq);
    const long long T = pence(c[kTax]);
    const long long G = pence(c[kTotal]);
    CStringArray& l = m_arrLineFields;
    // Saved now because clearLine blanks the whole array. Product lines get it back, while the
    // discount line leaves it empty.
    const CString platformCode = l[24];
    auto clearLine = [&l]() {
        for (int i = 0; i < kLineFieldCount; ++i) l[i].Empty();
    };
    // Discount line.
    const long long D = pence(c[kDiscount]);
    if (D != 0) {
        clearLine();
        // The discount is written as a negative line with tax worked out on top of it. A discount
        // of 10.00 at 20% gives 1000 * 2000 / 10000 = 200 pence, so the line holds -10.00 and
        // -2.00. The rate is cut to two decimals for the sum, and this tax is not part of lineTax.
        const double rate = m_dVatPercentage != 0 ? m_dVatPercentage : firstProductTax;
        long long tax = 0;
        if (rate > 0) {
            tax = static_cast<long long>(RoundNearest(static_cast<double>(D) * std::trunc(rate * 100.0) / 10000.0));
            l[5].Format("%0.2f%%", rate);
        }
        l[0] = l[2] = "DSCNT";
        l[1] = "Discount";
        l[3] = "1";
        l[4] = l[9] = Pounds(-D);
        l[6] = Pounds(-tax);
        l[7] = l[8] = "0.00";
        l[10] = Whole(orderSeq);
        l[13] = "0";
        l[21] = "1";
        l[22] = "DSCNT";
        l[25] = "2";
        l[26] = "0";
        if (WriteOrderLine() < 0) return false;
    }
    // Product lines.
    long long lineTax = 0;
    long items = 0;
    // Walks the groups seven values at a time and stops at the first empty product reference.
    for (size_t at = kColumns; at + kGroupSize <= c.size() && !c[at].IsEmpty(); at += kGroupSize) {
        clearLine();
        l[24] = platformCode;
        // atol drops any fraction, so "2.5" counts as 2, and text without a leading number gives
        // 0.
        const long quantity = atol(c[at + 5]);
        items += quantity;
        const long long p = pence(c[at + 3]);
        const double t = Number(c[at + 4]);
        const double v = m_dVatPercentage;
        long long net = p, unit = 0;
        // With a configured percentage and no rate in the file, the price is taken as including
        // tax. At 20%, 1200 pence splits into 1000 net and 200 tax; taking the tax as the
        // remainder makes the two add up to the price exactly.
        if (v > 0 && t == 0) {
            net = RoundNearest(static_cast<double>(p) * 10000.0 / ((v + 100.0) * 100.0));
            unit = p - net;
            l[5].Format("%0.2f%%", v);
        } else if (t > 0 && fromTotal) {
            // Model 2 adds tax on top of the price, so 1000 pence at 20% carries 200. The other
            // models split the price as above, using the product's own rate.
            if (m_settings.nTaxModel == 2) {
                unit = RoundNearest(t * static_cast<double>(p) * 0.01);
            } else {
                net = RoundNearest(static_cast<double>(p) * 10000.0 / ((t + 100.0) * 100.0));
                unit = p - net;
            }
        } else if (t > 0) {
            // The price is net here and the tax is cut, not rounded: 999 pence at 20% gives 199.
            unit = static_cast<long long>(t * static_cast<double>(p) * 0.01);
        }
        // Tax is settled per unit before multiplying, so any rounding is multiplied by the
        // quantity too.
        lineTax += unit * quantity;
        l[0] = c[at];
        l[1] = c[at + 2];
        if (!c[at + 6].IsEmpty()) l[1] += "-" + c[at + 6];
        l[2] = c[at + 1];
        l[3] = Whole(quantity);
        l[4] = Pounds(net);
        l[9] = Pounds(net * quantity);
        l[6] = Pounds(unit);
        l[7] = l[8] = "0.00";
        l[10] = Whole(orderSeq);
        l[13] = "0";
        LookupProduct(-1, -1);
        AdjustStockForLine(false, orderSeq);
        if (WriteOrderLine() < 0) return false;
        ExpandLineComponents();
        // The result of expanding components is not looked at directly; a failure shows up through
        // OrderFailed.
        if (OrderFailed()) return false;
    }
    // Totals, in pence.
    long long leftover = T - lineTax;
    const long long shipping = pence(c[kShipping]);
    if (leftover > 0 && shipping == 0) leftover = 0;
    long long postage = shipping;
    // Other models keep shipping as given. A negative leftover, where the lines carry more tax
    // than the order, raises postage instead.
    if (m_settings.nTaxModel == 0 || m_settings.nTaxModel == 2) postage -= leftover;
    if (postage < 0) postage = 0;
    o[2] = Pounds(T - leftover);
    o[4] = Pounds(leftover);
    o[3] = Pounds(postage);
    o[6] = Pounds(G);
    o[34] = Pounds(T + (T - leftover - lineTax));
    // Derived as a remainder, so subtotal, postage and tax add up to the order total.
    o[28] = Pounds(G - postage - T);
    o[32] = Whole(items);
    if (WriteOrder(ignored, orderSeq) == -1) return false;
    Log("Order added for: " + c[kDeliveryName]);
    LinkLinesToProducts(orderSeq);
    GetOrderWeight(orderSeq);
    SetPaidTotals(orderSeq);
    // The three calls above return nothing that is checked, so this last test decides whether the
    // order may be committed.
    return !OrderFailed();
}
