// CEbayOrderImport: the sales-record file read into orders, each order with
// its two customers, tax split and item lines written in one transaction.
#include "import/EbayOrderImport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/TextFiles.h"
#include "database/BoundQuery.h"
#include "import/AllDataFields.h"
#include "import/OrderFileWorkCopy.h"

namespace {
const char kExpectedHeader[] =
    "Sales Record Number,User Id,Buyer Full name,Buyer Phone Number,Buyer Email,Buyer Address 1,Buyer Address 2,"
    "Buyer Town/City,Buyer County,Buyer Postcode,Buyer Country,Item Number,Item Title,Custom Label,Quantity,Sale "
    "Price,Included VAT Rate,!Postage and Pack,Insurance,Total Price,Payment Method,Sale Date,Checkout Date,Paid on "
    "Date,Dispatch Date,Invoice date,Invoice number,Feedback left,Feedback received,Notes to yourself,Listed On,Sold "
    "On,PayPal Transaction ID,Postage Service,Transaction ID,Order ID,Private Notes,Variation Details,Product "
    "Reference ID,Click and Collect,Click and Collect Reference #,Post To Address 1,Post To Address 2,Post To "
    "City,Post To County,Post To Postcode,Post To Country,Global Shipping Programme,Global Shipping Reference "
    "ID,ShipmentTrackingNumber,eBay Plus,Post to Name,CancelStatus,eBay collected tax,eBay Collected Tax included "
    "in total,Seller collected tax,eBay reference name,eBay reference value,Dummy";
constexpr int kColumns = 59;
constexpr int kBlock = 7;
// Columns of the layout, numbered from 1.
enum {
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
// The columns of one item block, in their order.
const int kBlockColumns[kBlock] = {kItemNumber, kTitle,         kCustomLabel, kQuantity,
                                   kSalePrice,  kTransactionId, kVariation};

const char* const kHeaderChanges[][2] = {{"User ID,", "User Id,"},
                                         {"Buyer Full Name,", "Buyer Full name,"},
                                         {"Buyer City,", "Buyer Town/City,"},
                                         {"Buyer State,", "Buyer County,"},
                                         {"Buyer Postal Code,", "Buyer Postcode,"},
                                         {"Postage and Handling,", "Postage and Pack,"},
                                         {"Postage And Handling,", "Postage and Pack,"},
                                         {"Postage & Packaging,", "Postage and Pack,"},
                                         {"Delivery Service,", "Postage Service,"},
                                         {"Invoice Number", "Invoice number"},
                                         {"Invoice Date", "Invoice date"},
                                         {"Shipped on Date", "Dispatch Date"},
                                         {"Shipping Service", "Postage Service"},
                                         {"Sales record number,", "Sales Record Number,"},
                                         {"Buyer full name,", "Buyer Full name,"},
                                         {"Buyer email,", "Buyer Email,"},
                                         {"Buyer address 1,", "Buyer Address 1,"},
                                         {"Buyer address 2,", "Buyer Address 2,"},
                                         {"Buyer city,", "Buyer Town/City,"},
                                         {"Buyer state,", "Buyer County,"},
                                         {"Buyer postcode,", "Buyer Postcode,"},
                                         {"Buyer country,", "Buyer Country,"},
                                         {"Item title,", "Item Title,"},
                                         {"Sale price,", "Sale Price,"},
                                         {"Included VAT rate,", "Included VAT Rate,"},
                                         {"Postage & packaging,", "Postage and Pack,"},
                                         {"Total price,", "Total Price,"},
                                         {"Payment method,", "Payment Method,"},
                                         {"PayPal transaction ID,", "PayPal Transaction ID,"},
                                         {"Sale date,", "Sale Date,"},
                                         {"Checkout date,", "Checkout Date,"},
                                         {"Paid on date,", "Paid on Date,"},
                                         {"Paid On Date,", "Paid on Date,"},
                                         {"Dispatch date,", "Dispatch Date,"},
                                         {"Postage service,", "Postage Service,"},
                                         {"Custom label,", "Custom Label,"},
                                         {"Private notes,", "Private Notes,"},
                                         {"Variation details,", "Variation Details,"},
                                         {"Product reference ID,", "Product Reference ID,"}};

void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }
bool Contains(const CString& text, const char* part) { return text.Find(part) >= 0; }
CString Whole(long long value) {
    CString text;
    text.Format("%lld", value);
    return text;
}
CString Pounds(long long pence) { return MoneyText(static_cast<double>(pence) / 100.0); }
// An amount of the file in whole pence.
long long Pence(const CString& text) {
    return static_cast<long long>(COrderValueConversions::ParseAmount(StripCurrencyPrefix(text)) * 100.0 +
                                  (text.Find('-') >= 0 ? -0.000001 : 0.000001));
}
// The symbols the file's amounts start with become one form each.
CString NormaliseCurrency(CString value) {
    value.Replace("GBP ", "\xC2\xA3");
    value.Replace("GB \xC2\xA3", "\xC2\xA3");
    for (const char* dollar : {"US $", "AU $", "C $"}) value.Replace(dollar, "$");
    value.Replace("EUR ", "\xE2\x82\xAC");
    value.Replace("EU \xE2\x82\xAC", "\xE2\x82\xAC");
    for (const char* symbol : {"\xC2\xA3", "$", "\xE2\x82\xAC"})
        if (value.Left(static_cast<int>(strlen(symbol))) == symbol) value.Replace(",", "");
    return value;
}
// The currency code of an amount's leading symbol, else the fallback.
CString CurrencyCodeOfAmount(const CString& amount, const CString& fallback) {
    if (amount.Left(2) == "\xC2\xA3") return "GBP";
    if (amount.Left(3) == "\xE2\x82\xAC") return "EUR";
    if (amount.Left(1) == "$") return "USD";
    return fallback;
}
bool ReadBool(CRegistryKey& reg, const char* name, long id, bool fallback) {
    return reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", NumberedName(name, id, 0), fallback ? 1 : 0) == 1;
}
}  // namespace

void CEbayImportSettings::Load(long id) {
    CRegistryKey reg;
    bCustomSkuHandling = ReadBool(reg, "EbayCustomSKUHandling", id, true);
    nCustomFieldValue = reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", NumberedName("EbayCustomFieldValue", id, 0), 1);
    if (nCustomFieldValue < 1 || nCustomFieldValue > 50) nCustomFieldValue = 1;
    bAddUserId = ReadBool(reg, "EbayAddUserID", id, false);
    bUniqueOrderId = ReadBool(reg, "EbayUniqueOrderID", id, false);
    bItemForSku = ReadBool(reg, "EbayItemForSKU", id, false);
    bUseItemMessage = ReadBool(reg, "EbayUseItemMessage", id, false);
    bIncludeTaxTaken = ReadBool(reg, "EbayIncludeTaxTaken", id, false);
}

CEbayOrderImport::CEbayOrderImport(const CString& path, CImportSettingsRecord settings)
    : COrderConverter([&settings] {
          settings.nConverterType = 1;
          return settings;
      }()),
      m_strPath(path) {}

CString CEbayOrderImport::NormaliseHeader(const CString& header) {
    CString text = header;
    text.Remove('"');
    for (const auto& change : kHeaderChanges) text.Replace(change[0], change[1]);
    return text;
}

bool CEbayOrderImport::ProcessFile() {
    try {
        g_nErrorCode = -14181;
        Log("");
        CString line;
        line.Format("Processing %s...", m_strPath);
        Log(line);
        CLogIndentScope indent(theLog);
        m_settings.Load(m_nImportTypeId);
        if (m_bVerbose) Log("Removing blank lines");
        long informationLines = 0;
        COrderFileWorkCopy work;
        const bool made = work.Make(m_strPath, [&](CString& text) {
            for (const char* seller : {"Seller ID: ", "Seller ID : "}) {
                if (!Contains(text, seller)) continue;
                CString id = text.Mid(text.Find(": ") + 2);
                id.Trim();
                if (id.Find('@') >= 0) id = id.Left(id.Find('@'));
                if (id.Find(',') >= 0) id = id.Left(id.Find(','));
                id.Trim();
                m_strSellerId = id;
            }
            if (Contains(text, "record(s) downloaded") || Contains(text, "Seller ID: ") ||
                Contains(text, "Seller ID : ")) {
                ++informationLines;
                text.Empty();
            } else if (Contains(text, "Sales Record Number") || Contains(text, "Sales record number")) {
                text = NormaliseHeader(text);
            } else if (text.SpanIncluding(",") == text) {
                text.Empty();
            }
        });
        if (!made) return false;
        m_nRemoved = informationLines;
        if (m_bVerbose) {
            CLogIndentScope deeper(theLog);
            line.Format("%ld blank lines removed", work.BlankLines());
            Log(line);
        }
        const CString rearranged = ReportColumnMapping(work.BlankFreePath(), kExpectedHeader, "Sales Record Number",
                                                       '"', true, ',', true, false, false);
        if (rearranged.IsEmpty()) {
            line.Format("Can't open %s (%ld)", work.BlankFreePath(), static_cast<long>(GetLastError()));
            Log(line, true);
            return false;
        }
        if (m_bVerbose) Log("Find file format");
        TakeImportedOrders();
        CDelimitedFile file('"', true, ',', true);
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
                if (!order.empty()) WriteOneOrder(order);
                order.clear();
            };
            while (!endOfFile) {
                file.ReadRecord(endOfFile);
                CStringArray& v = file.m_arrValues;
                if (v.GetSize() == 0) continue;
                const CString recordKey = StripQuotes(v[0]);
                if (!order.empty() && recordKey == key) {
                    // A further line of the order: its item block.
                    while (v.GetSize() < kColumns) v.Add(CString());
                    m_dCollectedTax += ParseAmount(StripQuotes(v[kCollectedTax - 1]));
                    for (int column : kBlockColumns) order.push_back(v[column - 1]);
                    continue;
                }
                flush();
                if (v.GetSize() <= 29) {
                    Log("Line has been removed - [" + file.GetCurrentLine() + "]");
                    ++m_nRemoved;
                    continue;
                }
                while (v.GetSize() < kColumns) v.Add(CString());
                key = recordKey;
                m_dCollectedTax = ParseAmount(StripQuotes(v[kCollectedTax - 1]));
                for (int i = 0; i < kColumns; ++i) order.push_back(v[i]);
                // A first record without an item number is the summary of a several-line order.
                if (!StripQuotes(v[kItemNumber - 1]).IsEmpty())
                    for (int column : kBlockColumns) order.push_back(v[column - 1]);
            }
            flush();
            LogProcessedCount(m_nOrderCount, m_nRemoved);
        }
        file.Close();
        work.Remove();
        CheckImportedOrderTotals();
        return true;
    } catch (...) {
        ReportCurrentException();
        if (InImportedOrder()) FinishImportedOrder(false);
        return false;
    }
}

void CEbayOrderImport::WriteOneOrder(std::vector<CString>& c) {
    for (CString& text : c) {
        text = StripQuotes(StripQuotes(text));
        text.Replace("&amp;", "&");
        text.Replace("&apos;", "'");
        text.Replace("&quot;", "'");
        text.Replace("&lt;", "<");
        text.Replace("&gt;", ">");
        if (!text.IsEmpty()) text = NormaliseCurrency(text);
    }
    // The sales number and the test for an order that is there already.
    CString salesNum = c[kSalesRecord - 1];
    if (m_settings.bUniqueOrderId && !c[kOrderId - 1].IsEmpty()) salesNum = c[kOrderId - 1];
    const CString skipNum = salesNum;
    if (m_settings.bAddUserId) salesNum += "-" + (m_strSellerId.IsEmpty() ? c[kUserId - 1] : m_strSellerId);
    if (FindOrderBySalesNum(salesNum) && !m_bOverwrite) {
        if (m_bVerbose) Log("Order " + salesNum + " already exists");
        CString cancel = c[kCancelStatus - 1];
        cancel.MakeUpper();
        SetOrderStatusBySalesNum(skipNum, !c[kDispatchDate - 1].IsEmpty(), cancel.Find("CANCEL") >= 0);
        return;
    }
    if (!BeginImportedOrder(salesNum)) {
        ++m_nRemoved;
        return;
    }
    long orderSeq = -1;
    bool counted = false;
    const bool whole = WriteWholeOrder(c, salesNum, orderSeq, counted);
    const bool committed = FinishImportedOrder(whole && counted);
    if (!whole || (counted && !committed)) {
        ++m_nRemoved;
        return;
    }
    if (counted) ++m_nOrderCount;
}

bool CEbayOrderImport::WriteWholeOrder(std::vector<CString>& c, const CString& salesNum, long& orderSeq,
                                       bool& counted) {
    auto col = [&c](int number) -> CString& { return c[number - 1]; };
    // Customers.
    CStringArray& cu = m_arrCustomerFields;
    for (int i = 0; i < kCustomerFieldCount; ++i) cu[i].Empty();
    auto country = [this](const CString& text) {
        return text.GetLength() >= 1 && text.GetLength() <= 4 ? CountryNameFromCode(text) : text;
    };
    cu[0] = col(kName), cu[1] = col(kPhone), cu[2] = col(kEmail), cu[3] = col(kAddress1), cu[4] = col(kAddress2);
    cu[5] = col(kTown), cu[7] = col(kCounty), cu[8] = col(kPostcode), cu[9] = country(col(kCountry));
    cu[11] = col(kUserId);
    const bool split = ShouldSplitTax(0);
    const bool keepUnique = m_bUniqueCustomer;
    if (col(kClickCollect) == "Yes" || col(kGlobalShipping) == "Yes") m_bUniqueCustomer = true;
    const long invoiceSeq = WriteCustomer(0, -1);
    bool delivery = false;
    for (int n = kPostAddress1; n <= kPostCountry; ++n) delivery = delivery || !col(n).IsEmpty();
    if (delivery) {
        if (!col(kPostName).IsEmpty()) cu[0] = col(kPostName);
        cu[3] = col(kPostAddress1), cu[4] = col(kPostAddress2), cu[5] = col(kPostCity);
        cu[7] = col(kPostCounty), cu[8] = col(kPostPostcode), cu[9] = country(col(kPostCountry));
    }
    const long deliverySeq = invoiceSeq == -1 ? -1 : WriteCustomer(1, -1);
    m_bUniqueCustomer = keepUnique;
    if (invoiceSeq == -1 || deliverySeq == -1) return false;
    // Amounts in pence.
    const long quantity = atol(col(kQuantity));
    long long S = Pence(col(kSalePrice));
    if (!col(kItemNumber).IsEmpty() && quantity > 1) S *= quantity;
    long long P = Pence(col(kPostage)), I = Pence(col(kInsurance)), T = Pence(col(kTotal));
    bool splitTax = split;
    CString fees;
    if (col(kCollectedIncluded) == "Yes") {
        double tax = m_dCollectedTax;
        if (tax == 0) tax = ParseAmount(col(kCollectedTax));
        tax = std::round(tax * 100.0) / 100.0;
        fees.Format("%.2f", tax);
        if (m_settings.bIncludeTaxTaken && S + P != 0) {
            const long long sP = S + P;
            S += RoundNearest(static_cast<double>(S) * tax * 100.0 / static_cast<double>(sP));
            P += RoundNearest(static_cast<double>(P) * tax * 100.0 / static_cast<double>(sP));
            m_bAdjustShippingVat = true;
        } else {
            T -= static_cast<long long>(std::round(tax * 100.0));
            splitTax = false;
        }
    }
    if (S + P + I != T) I = 0;
    CString rateText = col(kVatRate);
    rateText.Remove('%');
    double rate = ParseAmount(rateText);
    if (rate == 0) rate = m_dVatPercentage;
    long long Stax = 0, Ptax = 0, Itax = 0;
    const double R = std::trunc((rate + 100.0) * 100.0);
    if (rate > 0 && splitTax) {
        if (m_bAdjustShippingVat) {
            Ptax = P - RoundNearest(static_cast<double>(P) * 10000.0 / R);
            P -= Ptax;
            Itax = I - RoundNearest(static_cast<double>(I) * 10000.0 / R);
            I -= Itax;
        }
        if (!m_bUseProductVat) {
            long long Snet = RoundNearest(static_cast<double>(S) * 10000.0 / R);
            Stax = S - Snet;
            const long long D = T - I - Itax - S - Ptax - P;
            Snet += D;
            S = Snet;
        }
    }
    // The order row.
    CStringArray& o = m_arrOrderFields;
    for (int i = 0; i < kOrderFieldCount; ++i) o[i].Empty();
    const CString paidDate = col(kPaidDate);
    o[0] = ReadImportTypes(1, -1, -1);
    o[1] = salesNum;
    o[2] = Pounds(Stax), o[3] = Pounds(P), o[4] = Pounds(Ptax), o[5] = Pounds(I), o[6] = Pounds(T);
    o[7] = col(kPayment);
    o[8] = ParseDate(col(kSaleDate), 0);
    o[9] = ParseDate(col(kCheckoutDate), 0);
    o[10] = ParseDate(paidDate, 0);
    o[11] = ParseDate(col(kDispatchDate), 0);
    o[12] = ParseDate(col(kInvoiceDate), 0);
    if (o[9].IsEmpty()) o[9] = o[10];
    if (o[12].IsEmpty()) o[12] = o[10];
    o[13] = m_pNextInvoiceNumber && !m_pNextInvoiceNumber->IsEmpty() ? *m_pNextInvoiceNumber
            : !col(kInvoiceNumber).IsEmpty()                         ? col(kInvoiceNumber)
                                                                     : salesNum;
    o[14] = col(kFeedbackLeft), o[15] = col(kFeedbackReceived);
    CString notes = m_settings.bUseItemMessage ? CString() : col(kNotes);
    if (col(kGlobalShipping) == "Yes") notes += "Global Shipping Reference ID : " + col(kGlobalShippingRef);
    if (col(kClickCollect) == "Yes") notes += "Click and Collect Reference # : " + col(kClickCollectRef);
    if (col(kEbayPlus) == "Yes") notes += "**Ebay Plus**";
    o[16] = notes;
    o[17] = col(kListedOn);
    if (!m_strSellerId.IsEmpty()) o[17] += (o[17].IsEmpty() ? "" : " : ") + m_strSellerId;
    o[18] = o[39] = col(kPostageService);
    o[19] = col(kTransactionId), o[20] = col(kOrderId), o[23] = col(kPayPalId), o[40] = col(kTracking);
    o[21] = LookupCurrencySymbol(CurrencyCodeOfAmount(col(kSalePrice), m_strCurrency), m_strCurrency);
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
    if (ignored) return true;
    counted = true;
    AddImportedOrder(orderSeq);
    if (m_bUseProductVat) S = 0;
    // The lines.
    CStringArray& l = m_arrLineFields;
    const CString platformCode = l[24];
    CStringArray& cv = m_arrCustomValues;
    for (int i = 0; i < kCustomValueCount; ++i) cv[i].Empty();
    long customField = m_settings.nCustomFieldValue;
    bool customValues = false;
    long items = 0;
    long long netSum = 0, taxSum = 0;
    double postageGiven = 0, postageTaxGiven = 0;
    std::vector<size_t> blocks;
    for (size_t at = kColumns; at + kBlock <= c.size(); at += kBlock) {
        if (c[at].IsEmpty() && c[at + 1].IsEmpty()) break;
        blocks.push_back(at);
    }
    for (size_t b = 0; b < blocks.size(); ++b) {
        const size_t at = blocks[b];
        for (int i = 0; i < kLineFieldCount; ++i) l[i].Empty();
        l[24] = platformCode;
        CString label = c[at + 2];
        if (label.IsEmpty() && m_settings.bItemForSku) label = c[at];
        l[0] = c[at];
        CString title = c[at + 1];
        if (!c[at + 6].IsEmpty()) {
            title.TrimRight();
            const int open = title.ReverseFind('[');
            if (title.Right(1) == "]" && open > 0) title = title.Left(open);
            title.TrimRight();
            title += " " + c[at + 6];
        }
        l[1] = title;
        if (m_settings.bCustomSkuHandling) {
            l[2] = label;
        } else if (customField <= 50) {
            cv[customField++] = label;
            customValues = true;
        }
        const long lineQty = atol(c[at + 3]);
        items += lineQty;
        long long L = Pence(c[at + 4]);
        // An item of a one-line order holds its unit price; a block of a further line too.
        if (lineQty > 1) L *= lineQty;
        double lineRate = 0;
        if (!GetProductVatRate(0, label, lineRate) || lineRate == 0) lineRate = splitTax ? rate : 0;
        long long net = L, tax = 0;
        if (lineRate > 0 && splitTax) {
            net = RoundNearest(static_cast<double>(L) * 10000.0 / std::trunc((lineRate + 100.0) * 100.0));
            tax = L - net;
            l[5].Format("%0.2f%%", lineRate);
        }
        if (m_bUseProductVat) Stax += tax, S += net;
        // Postage spread over the order's quantity; the line that reaches it takes what is left.
        if (quantity > 0 && items != quantity) {
            const double share = static_cast<double>(P) / (quantity * 100.0) * lineQty;
            const double shareTax = static_cast<double>(Ptax) / (quantity * 100.0) * lineQty;
            l[7] = MoneyText(share), l[8] = MoneyText(shareTax);
            postageGiven += share, postageTaxGiven += shareTax;
        } else {
            l[7] = MoneyText(static_cast<double>(P) / 100.0 - postageGiven);
            l[8] = MoneyText(static_cast<double>(Ptax) / 100.0 - postageTaxGiven);
        }
        l[10] = Whole(orderSeq);
        l[13] = col(kDispatchDate).IsEmpty() ? CString("0") : Whole(lineQty);
        l[14] = c[at + 5];
        l[20] = m_settings.bUseItemMessage ? col(kNotes) : CString();
        if (b + 1 == blocks.size() && !m_bUseProductVat) {
            net = S - netSum;
            tax = Stax - taxSum;
        }
        netSum += net, taxSum += tax;
        l[3] = Whole(lineQty);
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
        cv[0] = Whole(orderSeq);
        if (WriteCustomValues() < 0) return false;
    }
    if (m_bUseProductVat) {
        S += T - Itax - Stax - Ptax - I - P - S;
        o[28] = Pounds(S), o[2] = Pounds(Stax), o[34] = Pounds(Stax + Itax + Ptax);
    }
    if (items != 0 || m_bUseProductVat) {
        o[32] = Whole(items);
        if (WriteOrder(ignored, orderSeq) == -1) return false;
    }
    Log("Order added for: " + salesNum + "[" + col(kName) + "]");
    LinkLinesToProducts(orderSeq);
    GetOrderWeight(orderSeq);
    SetPaidTotals(orderSeq);
    // A cancelled sale is marked on the order.
    const CString cancel = col(kCancelStatus);
    if (!cancel.IsEmpty() && cancel != "NotApplicable") {
        Log("Cancellation found : " + cancel);
        for (const char* state : {"CancelClosedForCommitment", "CancelClosedNoRefund", "CancelClosedUnknownRefund",
                                  "CancelComplete", "CancelPending", "CancelClosedWithRefund"}) {
            if (cancel != state) continue;
            const long shipped = QueryBoundLong(*Connection(), "SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = ?",
                                                {BoundLong(orderSeq)});
            if (shipped >= 0 && (shipped & 8) == 0)
                ExecuteBound(*Connection(), "UPDATE TOrder SET nShippedStatus = ? WHERE nOrderSeq = ?",
                             {BoundLong(shipped | 8), BoundLong(orderSeq)});
        }
    }
    return !OrderFailed();
}
