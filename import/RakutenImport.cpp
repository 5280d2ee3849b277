// CRakutenImport: the run over a Rakuten (or older PlayTrade) order file, each
// order with its customers and lines written in one transaction, in whole pence.
#include "import/RakutenImport.h"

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
// Turns a marketplace order file into stored orders: a cleaned copy is made, its columns are
// rearranged into one fixed layout, and adjacent lines with the same order id are gathered into
// one flat vector of 44 columns plus five values per product. That vector must pass a status test,
// after which its customers, order and lines are written in one transaction, kept or undone as a
// whole. m_bNewer, set while the copy is made, decides the separator and later how several fields
// are filled. Field arrays inherited from the base class carry data to the write calls, so the
// order of filling and writing matters.
const char kSection[] = "\\TVLO";
// These names set the column order of the rearranged file and the Column values index that order,
// so a change here must be matched there and in kColumns. For example "sku" is the fifth name and
// kSku is 4.
const char* const kHeader[] = {"order-id",
                               "payments-status",
                               "item-name",
                               "listing-id",
                               "sku",
                               "delivered-price-gbp",
                               "delivered-price-euro",
                               "purchase-date",
                               "buyer-email",
                               "buyer-name",
                               "recipient-name",
                               "ship-address-1",
                               "ship-address-2",
                               "ship-city",
                               "ship-postcode",
                               "ship-country",
                               "exchange-rate",
                               "sale-value-gbp",
                               "sale-value-euro",
                               "playtrade-fees-gbp",
                               "playtrade-fees-euro",
                               "proceeds-gbp",
                               "proceeds-euro",
                               "dispatched",
                               "delivery-service",
                               "products_quantity",
                               "shipping_instructions",
                               "attribute_1",
                               "attribute_2",
                               "attribute_3",
                               "attribute_4",
                               "attribute_5",
                               "payment_method",
                               "payment_date",
                               "shipping_date",
                               "customer_phone",
                               "merchant_shopper_remarks",
                               "recipient_phone",
                               "state",
                               "shipping_address",
                               "internal_memo",
                               "shipping_fee_total",
                               "NA1",
                               "NA2"};
constexpr int kColumns = 44;
// Each product adds name, listing id, sku, price and quantity behind the columns, so the first
// product starts at 44 and the second at 49. ProcessFile appends in this order and WriteWholeOrder
// reads by the same offsets.
constexpr int kGroupSize = 5;
enum Column {
    kOrderId = 0,
    kStatus = 1,
    kItemName = 2,
    kListingId = 3,
    kSku = 4,
    kPriceGbp = 5,
    kPriceEuro = 6,
    kPurchaseDate = 7,
    kBuyerEmail = 8,
    kBuyerName = 9,
    kRecipientName = 10,
    kAddress1 = 11,
    kAddress2 = 12,
    kCity = 13,
    kPostcode = 14,
    kCountry = 15,
    kExchangeRate = 16,
    kSaleValueGbp = 17,
    kFeesGbp = 19,
    kDispatched = 23,
    kDeliveryService = 24,
    kQuantity = 25,
    kInstructions = 26,
    kAttribute1 = 27,
    kPaymentMethod = 32,
    kPaymentDate = 33,
    kShippingDate = 34,
    kCustomerPhone = 35,
    kRemarks = 36,
    kRecipientPhone = 37,
    kShippingAddress = 39,
    kShippingFee = 41,
};
// The newer layout's names and the columns they stand for, replaced in this order.
const char* const kNewerNames[][2] = {{"order_date", "purchase-date"},
                                      {"order_id", "order-id"},
                                      {"product_sku", "sku"},
                                      {"product_base_sku", "listing-id"},
                                      {"product_name", "item-name"},
                                      {"product_price", "delivered-price-gbp"},
                                      {"order_total", "sale-value-gbp"},
                                      {"order_status", "payments-status"},
                                      {"shipping_method", "delivery-service"},
                                      {"customer_name", "buyer-name"},
                                      {"recipient_name", "recipient-name"},
                                      {"address_code", "ship-postcode"},
                                      {"address_line_1", "ship-address-1"},
                                      {"address_line_2", "ship-address-2"},
                                      {"town_city", "ship-city"},
                                      {"country", "ship-country"},
                                      {"shipping_status", "dispatched"}};

void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

CString Whole(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}
// "%.2f" of whole pence.
CString Pounds(long long pence) { return MoneyText(static_cast<double>(pence) / 100.0); }
// A result nearer to zero than 0.00001 becomes exactly 0, so the "greater than 0" tests on prices
// and on the exchange rate are not passed by a tiny residue.
double Number(const CString& text) {
    const double value = COrderValueConversions::ParseAmount(StripCurrencyPrefix(text));
    return std::fabs(value) < 0.00001 ? 0.0 : value;
}
// An amount cut to whole pence.
long long Pence(const CString& text) { return static_cast<long long>(Number(text) * 100.0); }

// Matches parts of words and minds case, so callers pass text already in capitals. "PENDING" is
// found in "PAYMENT PENDING" too.
bool ContainsAny(const CString& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.Find(w) >= 0) return true;
    return false;
}
}  // namespace

// The id is part of the value names, which gives each import type its own set. Save has to use the
// same names, or a stored setting would not be found again. The country list gets its default
// here; until then the member is empty.
void CRakutenSettings::Load(long id) {
    CRegistryKey reg;
    auto name = [id](const char* n) { return NumberedName(n, id, 0); };
    bConvertToGbp = reg.ReadBool(REG_PRODUCT_TVLO, kSection, name("PlayTradeConvertToGBP"), false);
    bDontSplitVat = reg.ReadBool(REG_PRODUCT_TVLO, kSection, name("PlaytradeDontSplitVat"), false);
    strDontSplitLocations =
        reg.ReadString(REG_PRODUCT_TVLO, kSection, name("PlaytradeDontSplitVatLocations"), "Guernsey,Jersey,Alderney");
    strVatCountryCodes = reg.ReadString(
        REG_PRODUCT_TVLO, kSection, name("PlaytradeVatCountryCodes"),
        "Belgium,Bulgaria,Czech Republic,Denmark,Germany,Estonia,Ireland,Spain,France,Greece,Italy,Cyprus,Latvia,"
        "Lithuania,Luxembourg,Hungary,Malta,Austria,Poland,Portugal,Romania,Slovenia,Slovak Republic,Finland,Sweden,"
        "United Kingdom,Great Britain,Netherlands");
    bSplitVat = reg.ReadBool(REG_PRODUCT_TVLO, kSection, name("PlaytradeSplitVAT"), false);
    strStatus = reg.ReadString(REG_PRODUCT_TVLO, kSection, name("PlayTradeStatus"), "Not Shipped");
    bStatusOverride = reg.ReadBool(REG_PRODUCT_TVLO, kSection, name("PlayTradeStatusOverride"), false);
}

void CRakutenSettings::Save(long id) const {
    CRegistryKey reg;
    auto name = [id](const char* n) { return NumberedName(n, id, 0); };
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, name("PlayTradeConvertToGBP"), bConvertToGbp);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, name("PlaytradeDontSplitVat"), bDontSplitVat);
    reg.WriteString(REG_PRODUCT_TVLO, kSection, name("PlaytradeDontSplitVatLocations"), strDontSplitLocations);
    reg.WriteString(REG_PRODUCT_TVLO, kSection, name("PlaytradeVatCountryCodes"), strVatCountryCodes);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, name("PlaytradeSplitVAT"), bSplitVat);
    reg.WriteString(REG_PRODUCT_TVLO, kSection, name("PlayTradeStatus"), strStatus);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, name("PlayTradeStatusOverride"), bStatusOverride);
}

// The lambda runs before the base class is constructed, so the base already receives converter
// type 3. The record is a by-value parameter, which leaves the caller's own untouched.
CRakutenImport::CRakutenImport(const CString& path, CImportSettingsRecord settings)
    : COrderConverter([&settings] {
          settings.nConverterType = 3;
          return settings;
      }()),
      m_strPath(path) {
    try {
        g_nErrorCode = -14153;
        m_settings.Load(m_nImportTypeId);
        // Capitals and outer commas let a whole entry be searched for together with its commas:
        // "Guernsey,Jersey" becomes ",GUERNSEY,JERSEY,", where ",JERSEY," is found although it is
        // last. Spaces around an entry are kept.
        auto enclosed = [](CString list) {
            list.MakeUpper();
            return "," + list + ",";
        };
        m_nVatCountryFlag = m_settings.bSplitVat ? 1 : 0;
        m_strVatCountries = enclosed(m_settings.strVatCountryCodes);
        m_nNoSplitFlag = m_settings.bDontSplitVat ? 1 : 0;
        m_strNoSplitLocations = enclosed(m_settings.strDontSplitLocations);
    } catch (...) {
        ReportCurrentException();
    }
}

bool CRakutenImport::StatusAllowed(const CString& status) const {
    if (m_settings.bStatusOverride) {
        // Whole statuses of the "#" list, without case.
        CString list = m_settings.strStatus;
        int start = 0;
        // The loop runs one step past the text so that its end closes the last status just as "#"
        // would. In "Not Shipped#Paid" the first item is cut at 11 and the second at 16. Blank
        // items are skipped, so an order with an empty status never matches and an empty list lets
        // no order through.
        for (int i = 0; i <= list.GetLength(); ++i) {
            if (i < list.GetLength() && list[i] != '#') continue;
            CString item = list.Mid(start, i - start);
            item.Trim();
            if (!item.IsEmpty() && item.CompareNoCase(status) == 0) return true;
            start = i + 1;
        }
        return false;
    }
    CString upper = status;
    upper.MakeUpper();
    // Without the override these words hold an order back only when m_bConfirmEachOrder is set;
    // otherwise every status passes.
    return !(m_bConfirmEachOrder && ContainsAny(upper, {"CANCELLED", "PENDING", "AUTHORISE", "AWAITING COMPLETION",
                                                        "COMPLETED", "AWAITING PAYMENT", "REFUNDED"}));
}

bool CRakutenImport::ProcessFile() {
    try {
        g_nErrorCode = -14154;
        CString line;
        line.Format("Processing %s...", m_strPath);
        Log(line);
        CLogIndentScope indent(theLog);
        COrderFileWorkCopy work;
        m_bNewer = false;
        // Only the first line holding "rakuten_category" is renamed. Later lines return at once,
        // so a word such as "country" in an order's own text is not replaced.
        auto onLine = [this](CString& text) {
            if (m_bNewer || text.Find("rakuten_category") < 0) return;
            m_bNewer = true;
            Log("Rakuten order import file found");
            for (const auto& names : kNewerNames) text.Replace(names[0], names[1]);
        };
        if (!work.Make(m_strPath, onLine)) return false;
        line.Format("%ld blank lines removed", work.BlankLines());
        Log(line);
        // Has to come after Make, because m_bNewer gets its value from the lines passing through
        // onLine.
        const char separator = m_bNewer ? ',' : '\t';
        CString header;
        for (const char* name : kHeader) header += (header.IsEmpty() ? "" : CString(separator)) + name;
        const CString rearranged =
            ReportColumnMapping(work.BlankFreePath(), header, "order-id", '"', true, separator, true, false, false);
        if (rearranged.IsEmpty()) {
            line.Format("Can't open %s (%ld)", work.BlankFreePath(), static_cast<long>(GetLastError()));
            Log(line, true);
            return false;
        }
        Log("Find file format");
        TakeImportedOrders();
        // Quotes kept while reading (a backslash before a closing quote stays text), then taken off.
        CDelimitedFile file('"', true, separator, true);
        if (!file.Open(rearranged)) return false;
        const long columns = static_cast<long>(file.m_arrColumnNames.GetSize());
        // A wrong column count is logged but the run still ends normally and returns true, so a
        // caller has to ask FormatRecognised to tell this from a file that was imported.
        if (columns != kColumns) {
            line.Format("Unrecognised format (%ld columns)", columns);
            Log(line, true);
            const CString guess = DescribeFormatByColumnCount(columns);
            if (!guess.IsEmpty()) Log(guess, true);
        } else {
            m_bFormatRecognised = true;
            line.Format("%ld fields per item found (%s format)", columns, ReadImportTypes(4, -1, -1));
            Log(line);
            Log("Checking each line conforms to format found");
            CLogIndentScope records(theLog);
            std::vector<CString> order;
            CString orderId;
            // One product group: five fixed slots whatever is empty.
            auto addGroup = [&order](const CStringArray& v, bool firstLine) {
                // The attributes that are filled are joined to the name: "Shirt" with "Red" and
                // "L" becomes "Shirt : Red : L". For an order's first line the item name among the
                // order's own columns is extended in the same way.
                CString name = v[kItemName];
                for (int a = 0; a < 5; ++a) {
                    const CString& attribute = v[kAttribute1 + a];
                    if (attribute.IsEmpty()) continue;
                    name += " : " + attribute;
                    if (firstLine) order[kItemName] += " : " + attribute;
                }
                CString price;
                // The euro price is used only when the pound column is empty. With neither, the
                // slot stays empty but is still pushed, as the groups are read by fixed offsets.
                const CString& raw = !v[kPriceGbp].IsEmpty() ? v[kPriceGbp] : v[kPriceEuro];
                if (!raw.IsEmpty()) price.Format("%.2f", Number(raw));
                // A missing, zero, negative or non-numeric quantity counts as 1.
                const CString quantity = atol(v[kQuantity]) < 1 ? CString("1") : Whole(atol(v[kQuantity]));
                order.push_back(name);
                order.push_back(v[kListingId]);
                order.push_back(v[kSku]);
                order.push_back(price);
                order.push_back(quantity);
            };
            bool endOfFile = false;
            // The flag is tested only after the record has been handled, so a record delivered by
            // the same call that reports the end of the file is not lost.
            while (!endOfFile) {
                file.ReadRecord(endOfFile);
                CStringArray& v = file.m_arrValues;
                if (v.GetSize() == 0) continue;
                for (int i = 0; i < v.GetSize(); ++i) v[i] = StripQuotes(v[i]);
                // The rewritten rows hold every column; the reader drops empty ones at the end of a line.
                while (v.GetSize() < kColumns) v.Add(CString());
                // Only neighbouring lines are joined. An id that comes back after another order
                // starts a new vector and goes through WriteOneOrder again.
                if (!order.empty() && v[0] == orderId && v.GetSize() >= kColumns) {
                    addGroup(v, false);
                    continue;
                }
                // The gathered order is written before the new line's size is checked, so a line
                // that gets removed does not take the order ahead of it along.
                if (!order.empty()) {
                    WriteOneOrder(order);
                    order.clear();
                }
                if (v.GetSize() != kColumns) {
                    Log("Line has been removed - [" + file.GetCurrentLine() + "]");
                    ++m_nRemoved;
                    continue;
                }
                orderId = v[0];
                for (int i = 0; i < kColumns; ++i) order.push_back(v[i]);
                // The 44 columns must be in the vector first, since addGroup changes the item name
                // among them on a first line.
                addGroup(v, true);
            }
            // The last order has no following line with another id to set off its writing.
            if (!order.empty()) WriteOneOrder(order);
            LogProcessedCount(m_nOrderCount, m_nRemoved);
        }
        file.Close();
        work.Remove();
        CheckImportedOrderTotals();
        return true;
    } catch (...) {
        ReportCurrentException();
        // An exception in the middle of an order leaves its transaction open; it is ended here as
        // failed, so nothing half written is kept.
        if (InImportedOrder()) FinishImportedOrder(false);
        return false;
    }
}

void CRakutenImport::WriteOneOrder(std::vector<CString>& columns) {
    if (m_settings.bConvertToGbp && Number(columns[kExchangeRate]) > 0) {
        columns[kPriceGbp].Format("%.2f", Number(columns[kPriceEuro]) * Number(columns[kExchangeRate]));
        columns[kPriceEuro].Empty();
    }
    // Tested before BeginImportedOrder, so a skipped order opens no transaction. It is not counted
    // as removed either.
    if (!StatusAllowed(columns[kStatus])) {
        if (m_bVerbose) Log("Order ignored, no payment received");
        return;
    }
    if (!BeginImportedOrder(columns[kOrderId])) {
        ++m_nRemoved;
        return;
    }
    long orderSeq = -1;
    bool counted = false;
    const bool whole = WriteWholeOrder(columns, orderSeq, counted);
    // An order that is there already keeps what it has: the new customers go too.
    const bool committed = FinishImportedOrder(whole && counted);
    // Three outcomes are told apart. A failed write, or a counted order that could not be
    // committed, is removed; an order WriteOrder ignored was undone on purpose and enters neither
    // count; only a committed one raises m_nOrderCount.
    if (!whole || (counted && !committed)) {
        ++m_nRemoved;
        return;
    }
    if (counted) ++m_nOrderCount;
}

bool CRakutenImport::WriteWholeOrder(std::vector<CString>& c, long& orderSeq, bool& counted) {
    CStringArray& cu = m_arrCustomerFields;
    // The array is shared by all customers of the run, so a value left from the previous order
    // would otherwise be written with this one.
    for (int i = 0; i < kCustomerFieldCount; ++i) cu[i].Empty();
    cu[0] = !c[kBuyerEmail].IsEmpty() ? c[kBuyerEmail] : c[kBuyerName];
    cu[1] = c[kCustomerPhone];
    cu[3] = c[kAddress1];
    cu[4] = c[kAddress2];
    cu[5] = c[kCity];
    cu[8] = c[kPostcode];
    cu[9] = c[kCountry];
    cu[11] = cu[0];
    // Decided once, while the customer fields hold the buyer's data, and then used for the order
    // and its lines alike. A VAT rate of zero or less rules a split out.
    const bool split = m_dVatPercentage > 0 && ShouldSplitTax(0);
    const long invoiceSeq = WriteCustomer(0, -1);
    // Returning false makes WriteOneOrder end the transaction as failed, which also undoes
    // whatever was written earlier for this order.
    if (invoiceSeq == -1) return false;
    if (m_bNewer) {
        for (int i = 0; i < kCustomerFieldCount; ++i) cu[i].Empty();
        cu[0] = cu[11] = c[kRecipientName];
        cu[1] = c[kRecipientPhone];
        cu[3] = c[kAddress1];
        cu[4] = c[kAddress2];
        cu[5] = c[kCity];
        cu[8] = c[kPostcode];
        cu[9] = c[kCountry];
        const CString& address = c[kShippingAddress];
        // The separate address columns are kept if each of them occurs in the combined shipping
        // address. If one does not, the goods are taken to go elsewhere and the combined text is
        // taken apart instead.
        bool all = true;
        for (int column : {kAddress1, kAddress2, kCity, kPostcode, kCountry})
            if (address.Find(c[column]) < 0) all = false;
        if (!all) {
            CString text = address;
            text.Trim();
            CStringArray words;
            int start = 0;
            for (int i = 0; i <= text.GetLength(); ++i) {
                if (i < text.GetLength() && text[i] != ' ') continue;
                if (i > start) words.Add(text.Mid(start, i - start));
                start = i + 1;
            }
            // Trailing words until they name a country.
            int countryAt = -1;
            CString country;
            // Starts with the last word and adds one in front until a country is recognised, so
            // the shortest ending that names one wins. For "1 High Street Flat 2 Leeds LS1 4AB
            // United Kingdom", "Kingdom" is tried before "United Kingdom", which starts at word 8.
            for (int i = words.GetSize() - 1; i >= 0 && countryAt < 0; --i) {
                CString candidate;
                for (int k = i; k < words.GetSize(); ++k) candidate += (k > i ? " " : "") + words[k];
                if (!CountryCodeFromName(candidate).IsEmpty()) {
                    countryAt = i;
                    country = candidate;
                }
            }
            // The two words before the country become the postcode, hence at least two are needed;
            // here "LS1" and "4AB". If there are fewer, or no country was found, the fields filled
            // from the columns stand.
            if (countryAt >= 2) {
                cu[9] = country;
                cu[8] = words[countryAt - 2] + " " + words[countryAt - 1];
                // The remaining words are shared over three fields, the last taking what the
                // division leaves over. Six words give "1 High", "Street Flat" and "2 Leeds"; with
                // seven the last field gets three, and with two it gets both while the others stay
                // empty.
                const int n = countryAt - 2, third = n / 3;
                auto join = [&words](int from, int to) {
                    CString out;
                    for (int k = from; k < to; ++k) out += (k > from ? " " : "") + words[k];
                    return out;
                };
                cu[3] = join(0, third);
                cu[4] = join(third, 2 * third);
                cu[5] = join(2 * third, n);
            }
        }
    }
    // In the older layout the fields are not refilled between the two customer writes; only the
    // newer one has a recipient put in.
    const long deliverySeq = WriteCustomer(1, -1);
    if (deliverySeq == -1) return false;
    const CString deliveryName = cu[0];

    // Amounts in whole pence.
    const bool gbp = Number(c[kPriceGbp]) > 0;
    long long P = Pence(gbp ? c[kPriceGbp] : c[kPriceEuro]);
    long long S = Pence(c[kShippingFee]);
    const long long T = m_bNewer ? Pence(c[kSaleValueGbp]) : P;
    long long G = 0, Q = 0;
    const double v = m_dVatPercentage;
    // The gross percentage in hundredths, so the split can be done in whole numbers: 20% gives
    // 12000 and 17.5% gives 11750.
    const long long d = static_cast<long long>(std::trunc((v + 100.0) * 100.0));
    if (split) {
        if (m_bAdjustShippingVat) {
            // At 20% a shipping fee of 300 pence becomes 250 net and 50 tax. Without
            // m_bAdjustShippingVat the fee stays whole and its tax 0.
            const long long net = S * 10000 / d;
            Q = S - net;
            S = net;
        }
        const long long net = P * 10000 / d;
        // Tax is what the cut net price leaves, so the two always add up to the price: 999 pence
        // at 20% gives 832 and 167.
        G = P - net;
        P = net;
        // Whatever the parts lack to reach the order total goes to the net amount under tax model
        // 0 and to the tax otherwise, so the parts then add up to T.
        const long long remainder = T - (P + G + S + Q);
        if (m_nTaxModel == 0) P += remainder;
        else G += remainder;
    }
    CString status = c[kStatus];
    status.MakeUpper();
    // This list differs from the one in StatusAllowed: a status such as "COMPLETED" counts as paid
    // here. So does one that is empty.
    const bool paid = !ContainsAny(status, {"CANCELLED", "PENDING", "AUTHORISE", "UNPAID", "REFUNDED"});
    // An exact comparison with case: "shipped" or "y" leaves the order undispatched.
    const bool dispatched = c[kDispatched] == "Y" || c[kDispatched] == "Shipped";

    CStringArray& o = m_arrOrderFields;
    // The amounts and the item count set below are provisional. They let the order be stored and
    // get its number, which the lines need, and are replaced from the sums of the lines at the
    // end.
    for (int i = 0; i < kOrderFieldCount; ++i) o[i].Empty();
    const long dateCode = m_bNewer ? 2 : -1;
    o[0] = ReadImportTypes(4, -1, -1);
    o[1] = o[19] = o[20] = c[kOrderId];
    o[2] = Pounds(G);
    o[3] = Pounds(S);
    o[4] = Pounds(Q);
    o[5] = Pounds(0);
    o[6] = Pounds(T);
    o[7] = m_bNewer ? c[kPaymentMethod] : CString("Play.com");
    o[8] = o[9] = o[12] = ParseDate(c[kPurchaseDate], dateCode);
    if (paid) o[10] = ParseDate(m_bNewer ? c[kPaymentDate] : c[kPurchaseDate], dateCode);
    o[11] = m_bNewer ? (dispatched ? o[8] : CString()) : c[kShippingDate];
    // The order id stands in when there is no next invoice number or it is empty.
    o[13] = m_pNextInvoiceNumber && !m_pNextInvoiceNumber->IsEmpty() ? *m_pNextInvoiceNumber : c[kOrderId];
    o[15] = c[kRemarks];
    o[17] = m_bNewer ? "Rakuten" : "Play.com";
    o[18] = c[kDeliveryService];
    // The currency sign in UTF-8, pound or euro, following the price column that was chosen above.
    o[21] = gbp ? "\xC2\xA3" : "\xE2\x82\xAC";
    o[26] = paid ? "10" : "6";
    o[27] = dispatched ? "1" : "0";
    o[28] = Pounds(P);
    o[29] = Whole(invoiceSeq);
    o[30] = Whole(deliverySeq);
    o[31] = "0.00";
    o[32] = "0";
    o[33].Format("%.2f", std::fabs(Number(c[kFeesGbp])));
    o[34] = Pounds(G + Q);
    o[35] = c[kInstructions];
    o[36] = "-1";
    o[37] = o[38] = "0";
    bool ignored = false;
    orderSeq = WriteOrder(ignored, -1);
    if (orderSeq == -1) return false;
    // True with counted still false tells WriteOneOrder that nothing failed but nothing is to be
    // kept, so the customers written above are undone.
    if (ignored) return true;
    counted = true;
    AddImportedOrder(orderSeq);

    CStringArray& l = m_arrLineFields;
    // Read before the loop clears the line fields, and put back for each line; otherwise it would
    // be gone after the first clearing.
    const CString platformCode = l[24];
    long long sumNet = 0, sumTax = 0;
    long items = 0;
    for (size_t at = kColumns; at + kGroupSize <= c.size() && !c[at].IsEmpty(); at += kGroupSize) {
        for (int i = 0; i < kLineFieldCount; ++i) l[i].Empty();
        l[24] = platformCode;
        const long quantity = atol(c[at + 4]);
        items += quantity;
        const long long p = Pence(c[at + 3]);
        long long net = p, unit = 0;
        if (split) {
            // Line prices are rounded to the nearest penny, whereas the order's price is cut: 999
            // pence at 20% gives 833 net and 166 tax here, against 832 and 167 above.
            net = RoundNearest(static_cast<double>(p) * 10000.0 / static_cast<double>(d));
            unit = p - net;
            l[5].Format("%0.2f%%", v);
        }
        if (!m_bNewer) {
            net += P - (sumNet + net * quantity);
            unit += G - (sumTax + unit * quantity);
        }
        sumNet += net * quantity;
        sumTax += unit * quantity;
        l[0] = c[at + 1];
        l[1] = c[at];
        l[2] = c[at + 2];
        l[3] = Whole(quantity);
        l[4] = Pounds(net);
        l[9] = Pounds(net * quantity);
        l[6] = Pounds(unit);
        l[10] = Whole(orderSeq);
        l[13] = dispatched ? Whole(quantity) : CString("0");
        // These calls take no line data as arguments and work through the shared fields, so all
        // values must be set before them. A failure at any line gives up the whole order, not just
        // that line.
        LookupProduct(-1, -1);
        AdjustStockForLine(false, orderSeq);
        if (WriteOrderLine() < 0) return false;
        ExpandLineComponents();
        if (OrderFailed()) return false;
    }
    // The totals now come from the lines, so the stored order agrees with them even where the
    // file's own total differs. Net 1000, tax 200 and shipping of 250 plus 50 give 15.00. The
    // other order fields still hold their earlier values.
    o[28] = Pounds(sumNet);
    o[2] = Pounds(sumTax);
    o[3] = Pounds(S);
    o[4] = Pounds(Q);
    o[34] = Pounds(sumTax + Q);
    o[6] = Pounds(sumNet + sumTax + S + Q);
    o[32] = Whole(items);
    // Passing orderSeq instead of -1 writes to the order stored above rather than adding another.
    if (WriteOrder(ignored, orderSeq) == -1) return false;
    Log("Order added for: " + deliveryName);
    LinkLinesToProducts(orderSeq);
    GetOrderWeight(orderSeq);
    SetPaidTotals(orderSeq);
    return !OrderFailed();
}
