// CNativeOrderImport: the order step, from one gathered order to its
// customers, order row, custom values, discount line, item lines and totals,
// all written in one transaction.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/SqlDialect.h"
#include "import/NativeOrderFileReader.h"
#include "import/NativeOrderImport.h"
#include "platform/ClassicNumbers.h"
#include "platform/Time.h"
#include "platform/Utf8.h"

// The running sums of one order.
struct NativeOrderSums {
    // The discount line adds to the item sums first, the item lines after it. Postage starts from
    // the order's own columns, and the postage of the items is added to it.
    double itemsTotal = 0, itemsTax = 0, pnp = 0, pnpTax = 0, weight = 0;
    long quantity = 0;
    // Percentages, so 20 means 20 %. They start at the importer's VAT percentage and drop to 0
    // when the file brings its own tax amounts.
    double itemRate = 0, postRate = 0;
    // Set by WriteCustomers once the delivery customer is known. An update-only import does not
    // call that method and keeps true.
    bool splitTax = true;
    bool dispatched = false;
};

namespace {
// Column numbers count from 1, while the field vector counts from 0; the V helpers subtract the 1.
// kOrderNumber = 6 is thus element 5.
enum Column : int {
    kTransactionId = 2,
    kInvoiceNumber = 3,
    kSalesSource = 4,
    kListedOn = 5,
    kOrderNumber = 6,
    kSubTotalTax = 8,
    kTotalPnP = 9,
    kTotalPnPTax = 10,
    kInsurance = 11,
    kInsuranceTax = 12,
    kTotalTax = 13,
    kGrandTotal = 14,
    kFees = 15,
    kPaymentMethod = 16,
    kShippingMethod = 17,
    kOrderDate = 18,
    kInvoiceDate = 19,
    kCheckoutDate = 20,
    kPaymentDate = 21,
    kDispatchDate = 22,
    kCurrency = 23,
    kPaypalId = 24,
    kPoNum = 25,
    kVatNumber = 26,
    kTotalWeight = 27,
    kDeliveryInstructions = 28,
    kTotalItems = 29,
    kFeedbackLeft = 30,
    kNotes = 31,
    kFeedbackReceived = 32,
    kInvoiceCustomer = 33,   // the invoice block: 33 to 46
    kDeliveryCustomer = 47,  // the delivery block: 47 to 60
    kDiscount = 77,
    kPaymentStatus = 128,
    kInvoiceFirstname = 129,
    kDeliveryFirstname = 131,
    kDeliveryInstructions2 = 136,
    kColour = 137,
    kCourier = 154,
    kInvoiceAddress1B = 163,
    kDeliveryAddress1B = 167,
    kActualCourier = 171,
    kNCourier = 174,
    kWidth = 180,
    kIncludedVatRate = 187,
};
// Offsets inside a customer block of the file.
enum Party : int {
    // Added to kInvoiceCustomer or kDeliveryCustomer: the delivery postcode is column 47 + 9 = 56.
    // Offsets 4 to 7 are the four address lines, which is why the county follows at 8.
    kName = 0,
    kTel = 1,
    kFax = 2,
    kEmail = 3,
    kAddress1 = 4,
    kCounty = 8,
    kPostcode = 9,
    kCountry = 10,
    kVat = 11,
    kBuyerId = 12,
    kCompany = 13,
};

void Log(const CString& text) { theLog.AppendLogLine(text, false, false); }

// Amounts of the file may carry the currency sign, as the items' do. A number at the start, or a pound sign in
// UTF-8 text, is read where it stands; the rest go through StripCurrencyPrefix.
double Amount(const CString& text) {
    const std::string& s = text.str();
    size_t at = 0;
    while (at < s.size() && s[at] == ' ') ++at;
    if (at == s.size()) return 0;
    // strchr also finds the terminating zero of its list, so a zero character in the text has to
    // be ruled out separately. atof stops at the first character that is no part of the number, so
    // "12.50 GBP" gives 12.5.
    if (std::strchr("0123456789.-", s[at]) && s[at] != '\0') return atof(s.c_str() + at);
    // These two bytes are a pound sign in UTF-8 only; in single-byte text they would be two
    // characters, hence the check of the whole text. Both bytes are skipped before the number is
    // read.
    if (s.compare(at, 2, "\xC2\xA3") == 0 && IsValidUtf8(s)) return atof(s.c_str() + at + 2);
    return atof(StripCurrencyPrefix(text));
}

CString Money(double value) { return FixedClassic(value, 2); }

CString Whole(long value) { return WholeClassic(value); }

// The last character of a text, whole when it is a UTF-8 sequence.
CString LastCharacter(const CString& text) {
    const std::string& s = text.str();
    size_t start = s.size();
    // Steps back over UTF-8 continuation bytes (10xxxxxx) until it meets another byte. For "12€"
    // it passes AC and 82 and stops at E2, so all three bytes are returned. An empty text never
    // enters the loop and gives an empty result.
    while (start > 0 && (static_cast<unsigned char>(s[--start]) & 0xC0) == 0x80) {}
    return CString(s.substr(start));
}

// The values of a field split at a separator go to the same field of the
// following items (new items are added for them).
void SpreadItemList(std::vector<std::vector<CString>>& items, size_t field, const char* separator) {
    // Only the first item is examined, since a file with joined values carries them all there.
    // Without the separator the field stays untouched in all items.
    if (items.empty() || items[0][field].Find(separator) < 0) return;
    // A copy is needed: the first round overwrites this very field, and adding items may move the
    // vector's storage.
    const CString value = items[0][field];
    const int length = static_cast<int>(strlen(separator));
    int start = 0;
    // "A:B:C" puts A in item 0, B in item 1 and C in item 2. An empty part still takes its place,
    // so "A::C" leaves item 1 empty and C in item 2, which keeps the fields of one item together
    // when several fields are spread one after another.
    for (size_t k = 0;; ++k) {
        const int end = value.Find(separator, start);
        if (k >= items.size()) items.emplace_back(kNativeItemFields);
        items[k][field] = end < 0 ? value.Mid(start) : value.Mid(start, end - start);
        if (end < 0) break;
        start = end + length;
    }
}

// The items of an order as the preset gives them: one line carrying every
// item (ekmPowershop, ManoMano), or further items in blocks of seven columns
// (Pinnacle Cart).
std::vector<std::vector<CString>> ItemsOfPreset(const NativeOrder& order, int preset) {
    // Works on a copy, so the order as read stays unchanged and can be built again if its
    // transaction has to be repeated.
    std::vector<std::vector<CString>> items = order.items;
    if (preset == 2) {
        // Field 10 is left out of this loop because its values are parted by "|"; a colon inside
        // one of them must not split it.
        for (size_t field = 0; field <= 9; ++field) SpreadItemList(items, field, ":");
        SpreadItemList(items, 11, ":");
        SpreadItemList(items, 10, "|");
        // Joins the options to the title: "Shirt" with "Blue" becomes "Shirt Blue". Field 10 is
        // emptied afterwards because WriteItemLines takes it as the item's weight. The first item
        // without a title ends the loop.
        for (auto& item : items) {
            if (item[1].IsEmpty()) break;
            if (item[10] != "[No Options]" && !item[10].IsEmpty()) item[1] += " " + item[10];
            item[10].Empty();
        }
    } else if (preset == 22) {
        for (size_t field = 0; field <= 11; ++field) SpreadItemList(items, field, "<br/>");
    } else if (preset == kNativePresetPinnacle) {
        // Blocks of SKU, item ID, title, quantity, price, weight and shipped quantity.
        std::vector<int> starts;
        // The first item has already come with order.items; the blocks give the further ones. The
        // first block starts at custom value 2, the next at 9, and after these the blocks continue
        // from ExtraField1.
        for (int b = 0; b < 7; ++b) starts.push_back(kColCustom1 + 1 + 7 * b);
        const int extra = FindNativeColumn("ExtraField1", kNativePresetPinnacle);
        for (int b = 0; b < 17; ++b) starts.push_back(extra + 7 * b);
        // Maps the seven columns of a block, in the order named above, to item fields: the SKU
        // goes to 2, the item ID to 0, the title to 1, the weight to 10 and the shipped quantity
        // to 11.
        static const size_t kFields[7] = {2, 0, 1, 3, 4, 10, 11};
        for (int start : starts) {
            // Blocks are filled from the front, so the first one without a SKU ends the items.
            if (order.Value(start).IsEmpty()) break;
            std::vector<CString> item(kNativeItemFields);
            for (int c = 0; c < 7; ++c) item[kFields[c]] = order.Value(start + c);
            items.push_back(std::move(item));
        }
    }
    return items;
}

// Puts a space only between two parts that both have text, so a missing first name leaves neither
// a leading nor a double space.
void AppendNamePart(CString& name, const CString& part) {
    if (part.IsEmpty()) return;
    if (!name.IsEmpty()) name += " ";
    name += part;
}
}  // namespace

// Decides whether the order is written at all, then runs WriteWholeOrder between
// BeginImportedOrder and FinishImportedOrder, again if the server turned it back. Cancelled,
// unreceived and already stored orders get at most a status update. The order counts as imported
// when it was written whole, marked as counted and committed; the counters are touched after the
// last try, so a repeated order is not counted twice.
void CNativeOrderImport::BuildOrder(const NativeOrder& order) {
    // The fields as read, which the writes change; made again for each try.
    std::vector<CString> f;
    auto prepare = [&] {
        f = order.fields;
        // Pads a short line to the known number of columns, so that V can reach each of them; a
        // longer line keeps its extra columns.
        f.resize(static_cast<size_t>(std::max(kNativeColumns, static_cast<int>(f.size()))));
        SpreadCombinedCustomerColumns(f, m_native.nPreset);
    };
    prepare();
    // Refers to f itself and not to its contents, so it stays usable after prepare() fills f
    // again.
    auto V = [&f](int column) -> CString& { return f[static_cast<size_t>(column - 1)]; };
    const int preset = m_native.nPreset;
    const CString nextInvoice = m_pNextInvoiceNumber ? *m_pNextInvoiceNumber : CString();
    // The order number column comes first, then column 1, then the next invoice number. With the
    // prefix "WEB-" and the number 1001, look-ups and the order row use "WEB-1001", while
    // SetOrderStatusBySalesNum is given the plain 1001.
    CString plainNumber = !V(kOrderNumber).IsEmpty() ? V(kOrderNumber) : !V(1).IsEmpty() ? V(1) : nextInvoice;
    const CString salesNumber = m_native.strOrderPrefix + plainNumber;
    CString status = V(kPaymentStatus);
    status.MakeUpper();
    CString method = V(kPaymentMethod);
    method.MakeUpper();
    // The shortened word matches both "Cancelled" and "Canceled"; the upper-case copy makes letter
    // case irrelevant.
    const bool cancelled = status.Find("CANCEL") >= 0;
    bool import = !cancelled;
    if (preset == 5 && method.Find("RECEIVED") < 0 && method.Find("PAYMENT") < 0) import = false;
    bool bypass = false;
    auto skipExisting = [&] {
        if (m_bVerbose) Log("Order " + salesNumber + " already exists");
        SetOrderStatusBySalesNum(plainNumber, !V(kDispatchDate).IsEmpty(), false);
    };
    // A stored order is passed over before its order starts: one begun and given up inside a
    // batch's group rolls the group back and writes its other orders again.
    if (import && !m_bOverwrite && !m_bUpdateOnly && FindOrderBySalesNum(salesNumber)) {
        CRegistryKey reg;
        // Read afresh for an order found stored and written back, so that the value exists in the
        // registry. When it is off, the stored order goes on to the normal write below.
        bypass = reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "NativeImportBypassCheck", true);
        reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "NativeImportBypassCheck", bypass);
        if (bypass) return skipExisting();
    } else if (import && !m_bOverwrite && !m_bUpdateOnly) {
        // A negative m_nBypassCheck means not read yet. The answer is kept, so orders that are not
        // stored do not each cost a registry read.
        if (m_nBypassCheck < 0)
            m_nBypassCheck = CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "NativeImportBypassCheck", true);
        bypass = m_nBypassCheck != 0;
    }
    if (!import) {
        if (m_bVerbose)
            Log("Order " + salesNumber + (cancelled ? " not imported: cancelled" : " not imported: not received"));
        SetOrderStatusBySalesNum(plainNumber, !V(kDispatchDate).IsEmpty(), cancelled);
        return;
    }
    // An order the server turned back for another writer (another node of a cluster) runs again from the fields
    // as read, and asks again whether the other wrote it.
    struct RetryScope {
        COrderConverter& converter;
        // The destructor switches the mode off on each way out, including the returns inside the
        // loop and an exception.
        ~RetryScope() { converter.RunTurnedBackOrdersAgain(false); }
    } scope{*this};
    RunTurnedBackOrdersAgain(true);
    long orderSeq = -1;
    bool counted = false, whole = false, committed = false;
    for (bool first = true;; first = false) {
        if (!first) prepare();
        if (!BeginImportedOrder(salesNumber)) {
            ++m_nNotImported;
            return;
        }
        // Asked again under the order's lock: another importer may have written the order meanwhile.
        if (bypass) {
            // 1 means stored: the begun order is given up and only its status is set. 0 means not
            // found, which is remembered to spare a second look-up. Another value proves neither,
            // so the order row's own look-up is left to run.
            const int stored = LookUpOrderBySalesNum(salesNumber);
            if (stored == 1) {
                FinishImportedOrder(false);
                return skipExisting();
            }
            // The order row's own look-up by the same text would find nothing either.
            if (stored == 0) m_strSalesNumNotStored = salesNumber;
        }
        // A try that was turned back may have set both; its row no longer exists, so neither may
        // reach the next try.
        orderSeq = -1;
        counted = false;
        whole = WriteWholeOrder(order, f, salesNumber, orderSeq, counted);
        committed = FinishImportedOrder(whole);
        if (committed || !OrderToRunAgain()) break;
    }
    // An order that WriteWholeOrder finished without counting, such as one that was ignored,
    // raises neither counter.
    if (!whole || (counted && !committed)) {
        ++m_nNotImported;
        return;
    }
    if (!counted) return;
    ++m_nOrderCount;
    // Customer-details mode counts orders without writing an order row, so orderSeq is still -1
    // there and nothing is listed. Otherwise the list grows like "17,18".
    if (orderSeq >= 0) {
        if (!m_strWrittenOrders.IsEmpty()) m_strWrittenOrders += ",";
        m_strWrittenOrders += Whole(orderSeq);
    }
}

// Keeps one code and name for the invoice (block 0) and one for the delivery (block 1). With a
// single slot, orders billed to one country and sent to another would replace it twice each. The
// known flag is needed because an empty code would equal the unused slot's empty text.
CString CNativeOrderImport::CountryName(const CString& code, int block) {
    // The invoice and the delivery countries each mostly repeat the order before's.
    LastCountry& last = m_lastCountries[block];
    if (!last.known || code != last.code) {
        last.code = code;
        last.name = CountryNameFromCode(code);
        last.known = true;
    }
    return last.name;
}

// Fills the shared m_arrCustomerFields twice, for the invoice and then for the delivery customer,
// and writes it after each filling. The invoice must come first, as the delivery name can fall
// back to it. The method also changes f: columns that carried name parts are emptied so that they
// are not stored a second time as something else. The result is false if either row could not be
// written.
bool CNativeOrderImport::WriteCustomers(std::vector<CString>& f, const CString& salesNumber, long& invoiceSeq,
                                        long& deliverySeq, NativeOrderSums& sums) {
    auto V = [&f](int column) -> CString& { return f[static_cast<size_t>(column - 1)]; };
    auto I = [&](int offset) -> CString& { return V(kInvoiceCustomer + offset); };
    auto D = [&](int offset) -> CString& { return V(kDeliveryCustomer + offset); };
    const int preset = m_native.nPreset;
    CStringArray& c = m_arrCustomerFields;
    for (int i = 0; i < kCustomerFieldCount; ++i) c[i].Empty();
    // Invoice customer.
    if (preset == 5 && V(kNotes).Find(',') >= 0) I(kName) = V(kNotes).Left(V(kNotes).Find(',')) + " " + I(kName);
    CString name;
    if (preset == 2) {
        // In this format the fax column holds the first part of the name. It is emptied because
        // c[13] takes the fax from it further down.
        name = I(kFax) + " " + I(kName);
        I(kFax).Empty();
    } else if (preset == 4) {
        // Custom values 1 and 2 go in front of the name here. They are emptied because
        // WriteWholeOrder would otherwise store them as custom values of the order.
        name = V(kColCustom1).IsEmpty() ? CString() : V(kColCustom1) + " ";
        name += V(kColCustom1 + 1) + " " + I(kName);
        V(kColCustom1).Empty();
        V(kColCustom1 + 1).Empty();
    } else if (preset == 13 && I(kName).Find('-') >= 0) {
        // Splits at the first dash: "Jane Smith-4 Mill Lane" gives the name "Jane Smith" and the
        // first address line "4 Mill Lane".
        const int dash = I(kName).Find('-');
        CString after = I(kName).Mid(dash + 1);
        after.TrimLeft();
        I(kAddress1) = after;
        name = I(kName).Left(dash);
    } else {
        name = I(kName);
    }
    AppendNamePart(name, V(kInvoiceFirstname));
    AppendNamePart(name, V(kInvoiceFirstname + 1));
    if (preset == 6)
        for (CString* postcode : {&I(kPostcode), &D(kPostcode)})
            if (postcode->Find('=') >= 0) {
                // Removes a spreadsheet-style wrapping that keeps a postcode as text: =""01234""
                // becomes 01234.
                postcode->Replace("=", "");
                postcode->Replace("\"\"", "");
            }
    // Copies what both customers have in common. P chooses the block and firstB the matching
    // columns of second address parts, which are joined to their line with a space. The name, VAT
    // number, buyer ID and fax are left to the code around it. firstB also tells which of
    // CountryName's two slots to use.
    auto fill = [&](auto&& P, int firstB) {
        c[1] = P(kTel);
        c[2] = P(kEmail);
        for (int i = 0; i < 4; ++i) {
            c[3 + i] = P(kAddress1 + i);
            if (!V(firstB + i).IsEmpty()) c[3 + i] += " " + V(firstB + i);
        }
        c[7] = P(kCounty);
        c[8] = P(kPostcode);
        c[9] = CountryName(P(kCountry), firstB == kInvoiceAddress1B ? 0 : 1);
        c[12] = P(kCompany);
    };
    c[0] = name;
    fill(I, kInvoiceAddress1B);
    c[10] = I(kVat);
    c[11] = I(kBuyerId);
    c[13] = I(kFax);
    // The buyer ID falls back to the email address and then to the name, so it is empty only when
    // all three are.
    if (c[11].IsEmpty()) c[11] = !c[2].IsEmpty() ? c[2] : c[0];
    const CString invoiceName = c[0];
    const bool details = m_native.bUseCustomerDetails;
    // Customer-details mode and Overwrite rewrite the order's own customer rows, so none is left orphaned.
    auto seqOf = [&](const char* join) -> long {
        // An ordinary import names no existing row. The join column is put into the SQL as text,
        // since a column name cannot be bound; it comes from the two literals used below, while
        // the sales number from the file is bound.
        if (!details && !m_bOverwrite) return -1;
        return QueryBoundLong(*m_pConnection,
                              CString("SELECT nCustSeq FROM TOrder INNER JOIN TCustomer ON TOrder.") + join +
                                  " = TCustomer.nCustSeq WHERE sSalesNum = ?",
                              {BoundText(salesNumber)});
    };
    if (details) {
        SetCustomerManagerMode(true);
        // Nothing in this method sets it back, and BuildOrder tests it, so following orders are no
        // longer passed over as already stored.
        m_bOverwrite = true;
    }
    invoiceSeq = WriteCustomer(0, seqOf("nInvoiceSeq"));
    // Delivery customer.
    bool hasDelivery = false;
    // Name, telephone and email do not count as a delivery address. A block that has only these
    // gets the invoice address, but keeps its own name and telephone through the lines that
    // follow.
    for (int offset : {int{kAddress1}, kAddress1 + 1, kAddress1 + 2, kAddress1 + 3, int{kCounty}, int{kPostcode},
                       int{kCountry}, int{kCompany}})
        hasDelivery = hasDelivery || !D(offset).IsEmpty();
    name = invoiceName;
    if (preset == 2) {
        if (!D(kName).IsEmpty()) name = D(kFax) + " " + D(kName);
        D(kFax).Empty();
    } else if (preset == 4) {
        if (!D(kName).IsEmpty()) {
            name = V(kColCustom1 + 2).IsEmpty() ? CString() : V(kColCustom1 + 2) + " ";
            name += V(kColCustom1 + 3) + " " + D(kName);
        }
        V(kColCustom1 + 2).Empty();
        V(kColCustom1 + 3).Empty();
    } else if (V(kDeliveryFirstname).IsEmpty() && V(kDeliveryFirstname + 1).IsEmpty()) {
        name = !D(kName).IsEmpty() ? D(kName) : !I(kName).IsEmpty() ? I(kName) : invoiceName;
    } else {
        // The first and last name columns are added below; without this the invoice name would
        // stand in front of them.
        name.Empty();
    }
    AppendNamePart(name, V(kDeliveryFirstname));
    AppendNamePart(name, V(kDeliveryFirstname + 1));
    for (int i = 0; i < kCustomerFieldCount; ++i) c[i].Empty();
    c[0] = name;
    if (hasDelivery) fill(D, kDeliveryAddress1B);
    else fill(I, kInvoiceAddress1B);
    // These fields fall back one by one, even when the delivery has an address of its own, so a
    // delivery without a telephone number takes the invoice's.
    c[1] = !D(kTel).IsEmpty() ? D(kTel) : I(kTel);
    c[2] = !D(kEmail).IsEmpty() ? D(kEmail) : I(kEmail);
    c[10] = !D(kVat).IsEmpty() ? D(kVat) : I(kVat);
    c[11] = !D(kBuyerId).IsEmpty() ? D(kBuyerId) : I(kBuyerId);
    c[13] = !D(kFax).IsEmpty() ? D(kFax) : I(kFax);
    if (c[11].IsEmpty()) c[11] = !c[2].IsEmpty() ? c[2] : c[0];
    sums.splitTax = ShouldSplitTax(0);
    long ownDelivery = seqOf("nDeliverySeq");
    if (ownDelivery == invoiceSeq && !details) ownDelivery = -1;  // one row for both: the delivery gets its own
    deliverySeq = WriteCustomer(1, ownDelivery);
    return invoiceSeq != -1 && deliverySeq != -1;
}

// Writes the order row twice: first to get orderSeq, which custom values and lines refer to, and
// again once the lines have given the totals. False makes the caller give the order up; true with
// counted still false means there was nothing to count. In update-only mode it skips customers,
// item lines and the second write.
bool CNativeOrderImport::WriteWholeOrder(const NativeOrder& order, std::vector<CString>& f, const CString& salesNumber,
                                         long& orderSeq, bool& counted) {
    auto V = [&f](int column) -> CString& { return f[static_cast<size_t>(column - 1)]; };
    const int preset = m_native.nPreset;
    NativeOrderSums sums;
    sums.itemRate = sums.postRate = m_dVatPercentage;
    long invoiceSeq = -1, deliverySeq = -1;
    if (!m_bUpdateOnly) {
        const bool both = WriteCustomers(f, salesNumber, invoiceSeq, deliverySeq, sums);
        if (m_native.bUseCustomerDetails) {
            // In customer-details mode the order itself is not written. A customer that was not
            // written, or a sales number with no named invoice customer, ends the order without
            // counting it and without failing it.
            if (!both) return true;
            CString name;
            QueryBound(*m_pConnection,
                       "SELECT sName FROM TCustomer INNER JOIN TOrder ON TOrder.nInvoiceSeq = TCustomer.nCustSeq "
                       "WHERE sSalesNum = ?",
                       {BoundText(salesNumber)}, name, nullptr, TRUE);
            if (name.IsEmpty()) return true;
            if (!ExecuteBound(*m_pConnection, "UPDATE TOrder SET bPII = " + SqlTrueValue("-1") + " WHERE sSalesNum = ?",
                              {BoundText(salesNumber)}))
                return false;
            Log("PII information FOUND and added for Order : " + salesNumber + "'");
            counted = true;
            return true;
        }
        if (!both) return false;
    }
    CStringArray& o = m_arrOrderFields;
    for (int i = 0; i < kOrderFieldCount; ++i) o[i].Empty();
    // Sales source.
    o[0] = V(kSalesSource);
    if (o[0].IsEmpty() && !m_bUpdateOnly) {
        // The flag, and not an empty text, tells whether the default was read, so an import type
        // without a sales source is still looked up just once.
        if (!m_bDefaultSalesSourceRead) {
            m_strDefaultSalesSource =
                m_bCubeCart ? ReadImportTypes(10, -1, -1) : ReadImportTypes(0, m_nImportTypeId, -1);
            m_bDefaultSalesSourceRead = true;
        }
        o[0] = m_strDefaultSalesSource;
        if (!m_bSalesSourceLogged) {
            m_bSalesSourceLogged = true;
            CString line = "Sales Source not set in file, getting type. ";
            if (!m_bCubeCart) {
                CString map;
                map.Format("ID %ld maps to %ld", m_nImportTypeId, static_cast<long>(preset));
                line += map;
            }
            Log(line);
        }
    }
    if (m_bVerbose) Log("Order Type is : " + o[0]);
    o[1] = salesNumber;
    // Currency.
    CString currency = V(kCurrency);
    // Three or more characters are taken as a currency code to turn into a symbol; a shorter text
    // is kept as the symbol it is.
    if (preset == 5 || currency.GetLength() >= 3) currency = LookupCurrencySymbol(currency, m_strCurrency);
    if (currency.IsEmpty() && !m_bUpdateOnly) {
        // With no currency column, the sign comes from an amount: the last character of the first
        // item's price for preset 13, and otherwise the first character of the grand total, so
        // "£12.00" gives "£".
        const CString& source =
            preset == 13 && !order.items.empty() ? order.ItemValue(0, kColItemId + 4) : V(kGrandTotal);
        if (!source.IsEmpty()) {
            const CString first = preset == 13 ? LastCharacter(source) : CString(Utf8Left(source.str(), 1));
            currency = LookupCurrencySymbol(first, m_strCurrency);
        }
    }
    o[21] = currency;
    // Tax rates.
    if (Amount(V(kSubTotalTax)) != 0 || Amount(V(kTotalPnPTax)) != 0 || Amount(V(kInsuranceTax)) != 0) {
        if (preset == 6) {
            if (Amount(V(kSubTotalTax)) != 0) sums.itemRate = 0;
            if (Amount(V(kTotalPnPTax)) != 0) sums.postRate = 0;
        } else {
            sums.itemRate = sums.postRate = 0;
        }
    }
    if (!V(kIncludedVatRate).IsEmpty()) {
        CString rate = V(kIncludedVatRate);
        rate.Replace("%", "");
        sums.itemRate = sums.postRate = atof(rate);
    }
    if (preset == 3) {
        const double tax = ParseAmount(StripCurrencyPrefix(V(kTotalTax))),
                     grand = ParseAmount(StripCurrencyPrefix(V(kGrandTotal)));
        // A tax of 20 in a grand total of 120 gives 20 / 100 * 100 = 20 before snapping. The test
        // avoids dividing by zero when the whole total is tax.
        if (grand - tax != 0) sums.itemRate = SnapToVatRate(tax / (grand - tax) * 100);
    }
    // Insurance.
    double insurance = Amount(V(kInsurance)), insuranceTax = Amount(V(kInsuranceTax));
    if (sums.splitTax && m_bAdjustShippingVat)
        SplitTaxFromAmount(insurance, insuranceTax, sums.postRate, m_native.bVatExclusive);
    if (!m_bUpdateOnly || insurance != 0 || insuranceTax != 0) {
        o[5] = Money(insurance);
        o[31] = Money(insuranceTax);
    }
    o[7] = V(kPaymentMethod);
    // Dates.
    auto date = [this, &V](int column) {
        const CString& text = V(column);
        if (text.IsEmpty()) return CString();
        // A date column of a file mostly repeats the order before's.
        LastDate& last = m_lastDates[column];
        // The source code is part of the key because ParseDate is given it as well; the same text
        // under another code must be parsed again.
        if (text != last.text || m_nSourceCode != last.code) {
            last.text = text;
            last.code = m_nSourceCode;
            last.parsed = ParseDate(text + " ", m_nSourceCode);
        }
        return last.parsed;
    };
    if (preset == 5 && !V(kOrderDate).IsEmpty()) V(kOrderDate) += " ";
    o[8] = date(kOrderDate);
    o[12] = date(kInvoiceDate);
    o[9] = date(kCheckoutDate);
    if (!m_bUpdateOnly) {
        // The order matters: o[8] is settled first, from the checkout date, then the invoice date,
        // then the present time, so that the two lines after it always have a date to copy. An
        // update-only import leaves missing dates empty.
        if (o[8].IsEmpty()) o[8] = !o[9].IsEmpty() ? o[9] : o[12];
        if (o[8].IsEmpty()) o[8] = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M");
        if (o[9].IsEmpty()) o[9] = o[8];
        if (o[12].IsEmpty()) o[12] = o[8];
    }
    // Payment status.
    bool paid = m_native.bMarkAsPaid, decided = false;
    if ((!V(kPaymentDate).IsEmpty() || (!V(kPaymentMethod).IsEmpty() && preset != 2 && m_arrPaidList.GetSize() == 0 &&
                                        m_arrUnpaidList.GetSize() == 0)) &&
        (preset != 0 || V(kPaymentMethod).Find("Invoice") < 0))
        paid = decided = true;
    // Preset 1 without that evidence counts as unpaid, whatever the mark-as-paid option or the
    // status column says.
    if (preset == 1 && !decided) paid = false, decided = true;
    if (!m_bUpdateOnly) {
        if (V(kPaymentStatus).IsEmpty() || decided) {
            o[26] = paid ? "10" : "6";
        } else {
            const long code = NativePaymentStatusCode(V(kPaymentStatus), m_arrPaidList, m_arrUnpaidList);
            // A status found in neither way comes back negative and is stored as 3. Codes 1 and 10
            // count as paid, which below also supplies a missing payment method and payment date.
            o[26] = Whole(code < 0 ? 3 : code);
        }
        if (o[26] == "1" || o[26] == "10") {
            paid = true;
            if (o[7].IsEmpty()) o[7] = "Paid";
        }
    }
    o[10] = date(kPaymentDate);
    if (!m_bUpdateOnly && o[10].IsEmpty() && paid) o[10] = o[8];
    // Dispatch.
    sums.dispatched = !V(kDispatchDate).IsEmpty();
    o[11] = date(kDispatchDate);
    // Covers a dispatch date that is present in the file but could not be parsed: the order date,
    // if there is one, stands in for it.
    if (m_bUpdateOnly && sums.dispatched && o[11].IsEmpty()) o[11] = o[8];
    if (!m_bUpdateOnly || sums.dispatched) o[27] = sums.dispatched ? "1" : "0";
    o[13] = V(kInvoiceNumber);
    if (o[13].IsEmpty() && !m_bUpdateOnly)
        o[13] = m_pNextInvoiceNumber && !m_pNextInvoiceNumber->IsEmpty() ? *m_pNextInvoiceNumber : salesNumber;
    o[14] = V(kFeedbackLeft);
    o[15] = V(kFeedbackReceived);
    o[16] = V(kNotes);
    o[17] = V(kListedOn);
    o[18] = V(kShippingMethod);
    o[19] = V(kTransactionId);
    o[20] = V(1);
    if (!m_bUpdateOnly) {
        if (o[19].IsEmpty()) o[19] = salesNumber;
        if (o[20].IsEmpty()) o[20] = salesNumber;
        o[29] = Whole(invoiceSeq);
        o[30] = Whole(deliverySeq);
    }
    o[22] = V(kVatNumber);
    o[23] = V(kPaypalId);
    o[24] = V(kPoNum);
    o[25] = V(kTotalWeight);
    // A first value only: in a full import the quantity summed over the item lines replaces it
    // before the second write.
    if (!m_bUpdateOnly || !V(kTotalItems).IsEmpty()) o[32] = Whole(sums.dispatched ? atol(V(kTotalItems)) : 0);
    if (!m_bUpdateOnly || !V(kFees).IsEmpty()) o[33] = Money(Amount(V(kFees)));
    o[35] = V(kDeliveryInstructions);
    if (!V(kDeliveryInstructions2).IsEmpty()) o[35] += "-" + V(kDeliveryInstructions2);
    o[36] = V(kColour);
    o[37] = o[38] = "0";
    for (int i = 0; i < 3; ++i) {
        o[39 + i] = V(kCourier + i);
        o[43 + i] = V(kActualCourier + i);
    }
    o[46] = Whole(atol(V(kNCourier)));
    o[47] = Whole(atol(V(kNCourier + 1)));
    o[48] = V(kNCourier + 2);
    o[49] = V(kNCourier + 3);
    o[50] = Whole(atol(V(kNCourier + 4)));
    o[51] = V(kNCourier + 5);
    for (int i = 0; i < 3; ++i) o[52 + i] = V(kWidth + i);
    // First write.
    bool ignored = false;
    // When each order needs confirming, an unpaid one is not written and orderSeq stays -1. The
    // next line then reports success, since holding the order back is no failure; without that
    // mode, -1 means the write failed.
    if (!m_bConfirmEachOrder || paid) orderSeq = WriteOrder(ignored, -1);
    if (orderSeq == -1) return !m_bConfirmEachOrder ? false : true;
    if (ignored) return true;
    AddImportedOrder(orderSeq);
    counted = true;
    // Custom values.
    m_arrCustomValues[0] = Whole(orderSeq);
    bool anyCustom = false;
    // Preset 3 uses these columns for further items, which ItemsOfPreset reads, so they must not
    // be stored as custom values too. Element 0 holds the order's number in the database, and
    // values start at 1.
    for (int i = 1; i <= 50; ++i) {
        m_arrCustomValues[i] = preset == 3 ? CString() : V(kColCustom1 + i - 1);
        anyCustom = anyCustom || !m_arrCustomValues[i].IsEmpty();
    }
    if (anyCustom && WriteCustomValues() == -1) return false;
    // Postage start values.
    sums.pnp = Amount(V(kTotalPnP));
    sums.pnpTax = Amount(V(kTotalPnPTax));
    CRegistryKey reg;
    // Here the file's postage includes its tax, which is kept apart: 4.80 with a tax of 0.80
    // becomes 4.00.
    if ((m_native.bRetailPrices && preset == 4) ||
        (preset == 6 && reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", SettingName("ShopifyShippingIncludesTax"), false)))
        sums.pnp -= sums.pnpTax;
    if (m_native.bVatExclusive && preset == 3) sums.pnpTax = sums.itemRate * sums.pnp * 0.01;
    WriteDiscountLine(f, orderSeq, sums);
    if (m_bUpdateOnly) return !OrderFailed();
    WriteItemLines(order, orderSeq, sums);
    // Totals and second write.
    const double totalTax = Amount(V(kTotalTax));
    // Has to wait until the item lines are done, as they add their own postage to these sums.
    if (sums.splitTax && (m_bAdjustShippingVat || (preset == 2 && totalTax != 0)))
        SplitTaxFromAmount(sums.pnp, sums.pnpTax, sums.postRate, m_native.bVatExclusive);
    // The file's total tax overrides the sum of the lines: a total of 12.00 with 1.00 on postage
    // and none on insurance leaves 11.00 for the items.
    if (totalTax != 0) sums.itemsTax = totalTax - insuranceTax - sums.pnpTax;
    const double orderTax = insuranceTax + sums.pnpTax + sums.itemsTax;
    double grand;
    if (preset == 5) {
        // For preset 5 the file's grand total replaces the sums of the lines. It is read again for
        // grand below because the split works on itemsTotal itself.
        sums.itemsTotal = ParseAmount(StripCurrencyPrefix(V(kGrandTotal)));
        SplitTaxFromAmount(sums.itemsTotal, sums.itemsTax, sums.itemRate, m_native.bVatExclusive);
        grand = ParseAmount(StripCurrencyPrefix(V(kGrandTotal)));
    } else {
        grand = insuranceTax + insurance + sums.pnpTax + sums.pnp + sums.itemsTax + sums.itemsTotal;
    }
    // With the option off, the grand total in the file wins. If it says 60.00 and the parts add up
    // to 59.50, the 0.50 goes to the item tax or the item total, depending on the tax model, so
    // the stored parts still add up to the stored total.
    if (!m_native.bUseActualGrandTotal) {
        const double fileGrand = ParseAmount(StripCurrencyPrefix(V(kGrandTotal)));
        const double difference = fileGrand - grand;
        if (difference != 0) {
            if (m_nTaxModel != 0) sums.itemsTax += difference;
            else sums.itemsTotal += difference;
            grand = fileGrand;
        }
    }
    o[34] = Money(orderTax);
    o[32] = Whole(sums.quantity);
    o[28] = Money(sums.itemsTotal);
    o[2] = Money(sums.itemsTax);
    o[3] = Money(sums.pnp);
    o[4] = Money(sums.pnpTax);
    o[6] = Money(grand);
    // The weight summed from the lines is used only when the file gave no total weight; ignoring
    // weights then clears either one.
    if (o[25].IsEmpty()) o[25].Format("%.4f", sums.weight);
    if (m_bIgnoreWeights) o[25].Empty();
    if (WriteOrder(ignored, orderSeq, true) == -1) return false;
    Log("Order added for: " + m_arrCustomerFields[0]);
    // These steps work on the stored order by its number, so they come after its lines and its
    // final totals are written.
    LinkLinesToProducts(orderSeq);
    GetOrderWeight(orderSeq);
    if (!m_bPaidTotalsWritten) SetPaidTotals(orderSeq);
    return !OrderFailed();
}

// Stores the order's discount as a line of its own, with the SKU "DSCNT" and quantity 1, and adds
// it to the item sums. It runs before WriteItemLines, so it sees the rate set for the order and
// not one that an item line may change. An empty or zero discount writes nothing.
void CNativeOrderImport::WriteDiscountLine(std::vector<CString>& f, long orderSeq, NativeOrderSums& sums) {
    auto V = [&f](int column) -> CString& { return f[static_cast<size_t>(column - 1)]; };
    const CString discount = StripCurrencyPrefix(V(kDiscount));
    if (atof(discount) == 0) return;
    double amount = ParseAmount(discount);
    double tax = 0, rate = sums.itemRate;
    // With no rate left and none stated in the file, the rate of a product with the SKU "DSCNT" is
    // asked for. Product VAT is switched on for that call alone and put back, since WriteItemLines
    // tests the same flag.
    if (rate == 0 && V(kIncludedVatRate).IsEmpty()) {
        const bool own = m_bUseProductVat;
        m_bUseProductVat = true;
        GetProductVatRate(rate, "DSCNT", rate);
        m_bUseProductVat = own;
    }
    CString vat;
    // Setting 0 taxes the discount like the order, 1 uses the rate typed in the options. With
    // another value, or when tax is not split, the amount stays whole, with no tax and an empty
    // rate.
    if (m_native.nDiscountTaxRate == 0) {
        if (rate > 0 && sums.splitTax) {
            SplitTaxFromAmount(amount, tax, rate, m_native.bVatExclusive);
            vat.Format("%0.2f", rate);
        }
    } else if (m_native.nDiscountTaxRate == 1 && sums.splitTax) {
        rate = atof(m_native.strDiscountTaxRateRate);
        SplitTaxFromAmount(amount, tax, rate, false);
        vat.Format("%0.2f", rate);
    }
    // The sign is changed after the tax was split off, and on both parts: 10.00 and 2.00 become
    // -10.00 and -2.00, so that adding them lowers the order's sums.
    if (m_native.nPreset != 1 && m_native.bNegateDiscount) {
        amount = -amount;
        tax = -tax;
    }
    sums.itemsTotal += amount;
    sums.itemsTax += tax;
    CStringArray& l = m_arrLineFields;
    // The positions match those that WriteItemLines fills: 4 is the price, 5 the VAT rate, 6 the
    // tax, 9 the line total and 10 the order. Inserting a value would shift all that follow.
    const CString values[kLineFieldCount] = {"DSCNT",
                                             "Discount",
                                             "DSCNT",
                                             "1",
                                             Money(amount),
                                             vat,
                                             Money(tax),
                                             "0.00",
                                             "0.00",
                                             Money(amount),
                                             Whole(orderSeq),
                                             "",
                                             "",
                                             "1",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "1",
                                             "DSCNT",
                                             "",
                                             "",
                                             "2",
                                             "0"};
    for (int i = 0; i < kLineFieldCount; ++i) l[i] = values[i];
    WriteOrderLine();
    ExpandLineComponents();
}

// Turns each item into a line in the shared m_arrLineFields, completes its missing values, adds it
// to the sums and writes it. The array is cleared for each item because the look-up, stock and
// write steps all work on it, and a value left behind would pass to the next line.
void CNativeOrderImport::WriteItemLines(const NativeOrder& order, long orderSeq, NativeOrderSums& sums) {
    const int preset = m_native.nPreset;
    const CString& salesSource = m_arrOrderFields[0];
    CStringArray& l = m_arrLineFields;
    int passed = 0;
    // Only some presets reshape the items; the others are written as read.
    const bool reshaped = preset == 2 || preset == 22 || preset == kNativePresetPinnacle;
    std::vector<std::vector<CString>> reshapedItems;
    if (reshaped) reshapedItems = ItemsOfPreset(order, preset);
    const std::vector<std::vector<CString>>& items = reshaped ? reshapedItems : order.items;
    const int typeIndex = GetImportTypeIndex(salesSource);
    const int typeCode = GetImportTypeCode(salesSource);
    for (size_t item = 0; item < items.size(); ++item) {
        const std::vector<CString>& it = items[item];
        for (int i = 0; i < kLineFieldCount; ++i) l[i].Empty();
        l[0] = it[0];
        l[1] = it[1];
        l[2] = it[2];
        l[3] = it[3];
        l[4] = it[4];
        l[6] = it[5];
        l[7] = it[6];
        l[8] = it[7];
        l[9] = Money(atof(it[8]));
        // From here the item fields and the line fields are ordered differently: the VAT rate is
        // item field 9 but line field 5, and the tax is item field 5 but line field 6.
        l[5] = it[9];
        l[12] = m_bIgnoreWeights ? CString() : it[10];
        l[13] = it[11];
        for (int i = 0; i < 5; ++i) l[15 + i] = it[12 + i];
        l[20] = it[17];
        l[14] = it[18];
        // A Shopify file names the shop's order id only as the order's transaction id; shipping needs it per line.
        if (preset == 6 && l[14].IsEmpty()) l[14] = order.Value(kTransactionId);
        l[26] = it[19];
        l[10] = Whole(orderSeq);
        l[11] = "0";
        // A rate of 0 means that the file stated its tax amounts. The file's own rate is dropped,
        // and the line gets 0.00 further down unless the product supplies a rate.
        if (preset == 6 && sums.itemRate == 0) l[5].Empty();
        double productRate = 0;
        if (m_bUseProductVat && GetProductVatRate(0, l[2], productRate)) l[5].Format("%.02f", productRate);
        // The item ID falls back to the SKU and then to the first six characters of the title, so
        // "Garden chair" gives "Garden". An item with none of the three is passed over, and the
        // second such item ends the order's lines.
        if (l[0].IsEmpty()) l[0] = !l[2].IsEmpty() ? l[2] : CString(Utf8Left(l[1].str(), 6));
        if (l[0].IsEmpty()) {
            if (++passed >= 2) break;
            continue;
        }
        if (l[2].IsEmpty()) l[2] = l[0];
        if (l[1].IsEmpty()) l[1] = l[2];
        long quantity = atol(l[3]);
        // A missing, zero or unreadable quantity counts as 1, which also keeps the divisions by
        // quantity below valid.
        if (quantity < 1) quantity = 1;
        l[3] = Whole(quantity);
        sums.quantity += quantity;
        double price = Amount(l[4]), tax = Amount(l[6]), pnp = Amount(l[7]), pnpTax = Amount(l[8]);
        double weight = atof(l[12]), total = Amount(l[9]);
        if (m_bCubeCart && m_bCubeCartQtyAdjust) total = quantity * total;
        // Price and total complete each other: a total of 30 for 3 pieces gives a price of 10, and
        // a price of 10 gives a total of 30.
        if (price == 0 && total > 0) price = total / quantity;
        if (total == 0 && price > 0) {
            total = quantity * price;
            if (preset == 17) tax = quantity * tax;
        }
        if (preset == 4 && !l[14].IsEmpty()) {
            // For this preset the field carries a discount percentage: 10 gives the factor 0.9, so
            // a price of 20 becomes 18. The field is then overwritten, so the percentage is not
            // stored in the line.
            const double factor = (100 - atof(l[14])) * 0.01;
            l[14] = "\"\"";
            if (factor != 1) {
                price *= factor;
                total *= factor;
            }
        }
        bool zeroTax = false;
        if (preset == 2 && m_native.bRetailPrices) {
            const double fileTax = Amount(order.Value(kTotalTax)), grand = Amount(order.Value(kGrandTotal));
            // Works out the rate from the order's totals and brings it to a step of 2.5: a tax of
            // 20 in 120 gives 20, then (20 + 1) * 0.4 = 8.4, rounded down to 8, times 2.5 = 20. A
            // result below 1.5 becomes 0.
            sums.itemRate = grand - fileTax != 0 ? 2.5 * std::floor((fileTax / (grand - fileTax) * 100 + 1) * 0.4) : 0;
            if (sums.itemRate == 0) {
                CRegistryKey reg;
                sums.itemRate = reg.ReadDouble(REG_PRODUCT_TVLO, "\\TVLO", "VAT percentage", 20.0);
                // The rate was borrowed from the settings for the splits below; the flag makes the
                // line end with no tax and a rate of "0.00%".
                zeroTax = true;
            }
        }
        if (l[5].IsEmpty()) l[5] = Money(sums.itemRate);
        if (preset == 3) tax = sums.itemRate * total * 0.01;
        if (tax == 0 || m_native.bRetailPrices) {
            const double rate = atof(l[5]);
            if (sums.splitTax) SplitTaxFromAmount(price, tax, rate, m_native.bVatExclusive);
            if (zeroTax) tax = 0;
            if (preset == 4 && tax > 0) price -= tax / quantity;
            // The price and the total are split separately. Clearing the tax in between keeps the
            // unit price's share out of the line's tax, which must come from the total alone.
            tax = 0;
            if (sums.splitTax) SplitTaxFromAmount(total, tax, rate, m_native.bVatExclusive);
            if (zeroTax) {
                tax = 0;
                sums.itemRate = 0;
                l[5].Format("%0.2f%%", sums.itemRate);
            }
        }
        sums.itemsTotal += total;
        sums.itemsTax += tax;
        sums.pnp += pnp;
        sums.pnpTax += pnpTax;
        sums.weight += weight;
        l[4] = Money(price);
        l[9] = Money(quantity * price);
        l[6] = Money(tax);
        l[7] = Money(pnp);
        l[8] = Money(pnpTax);
        l[11].Empty();
        // The shipped quantity follows the order's dispatch date, all or nothing, and replaces
        // what the file gave for the item.
        l[13] = sums.dispatched ? Whole(quantity) : CString("0");
        l[24] = Whole(typeIndex);
        const long source = m_nSourceCode;
        // The two calls below run under source code 4. The former value must be put back, since
        // date parsing depends on it and the next order's dates would otherwise be read under 4.
        m_nSourceCode = 4;
        LookupProduct(-1, typeCode);
        AdjustStockForLine(false, -1);
        m_nSourceCode = source;
        WriteOrderLine();
        ExpandLineComponents();
    }
}
