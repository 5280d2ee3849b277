// COrderConverter: the writing of an imported order's lines, customers and custom values.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "import/ConverterLog.h"
#include "import/ImportStatement.h"
#include "import/OrderConverter.h"
#include "platform/Utf8.h"
#include "products/ProductWrite.h"

namespace {
// Line fields scrambled when customer data is scrambled on import.
bool IsScrambledLineField(int index) { return index <= 2 || (index >= 15 && index <= 20); }
// Customer fields scrambled (not the country nor the mailing flag).
bool IsScrambledCustomerField(int index) { return index != 9 && index != 17; }

// Writes the rows that go with an order: its lines, its customer and its custom values, each from
// a field array that must be filled beforehand. Lines are always inserted under a new number,
// customers are inserted or updated, and custom values are keyed by the order's own number. A line
// of the order that WriteOrder has just started recording is also added to m_freshLines, from
// which its links, weight and counts are later worked out. A failed write calls FailOrder and
// returns -1.
struct CustomerColumn {
    int index;
    const char* column;
    int maxChars;
};
const CustomerColumn kCustomerTexts[] = {
    {0, "sName", 255},     {1, "sTel", 100},      {2, "sEmail", 255},     {3, "sAddress1", 255},
    {4, "sAddress2", 255}, {5, "sAddress3", 255}, {6, "sAddress4", 255},  {7, "sCounty", 100},
    {8, "sPostCode", 50},  {9, "sCountry", 50},   {10, "sVATNumber", 50}, {11, "sBuyerID", 50},
    {12, "sCompany", 255}, {13, "sFax", 50},      {14, "sCode", 50},      {15, "sNotes", 10000},
};
}  // namespace

// Field 10 must already hold the order's number, so the order is written or at least numbered
// first. The return value is the new line's number.
long COrderConverter::WriteOrderLine() {
    try {
        g_nErrorCode = -13022;
        // The fields as they stand, or scrambled copies; the line type is read
        // before the array's is put back to 0 for the next line.
        CStringArray scrambled;
        if (m_bEncryptOnImport) {
            scrambled.Copy(m_arrLineFields);
            for (int i = 0; i < kLineFieldCount; ++i)
                if (IsScrambledLineField(i)) EncryptField(scrambled[i]);
        }
        const CStringArray& fields = m_bEncryptOnImport ? scrambled : m_arrLineFields;
        const long lineType = atol(fields[25]);
        m_arrLineFields.SetAt(25, CString("0"));
        long lineSeq = NextCounterId("TOrderLine", "nOrderLineSeq");
        // A line without a type of its own takes the one derived from the order's sales source, so
        // the order fields must still be those of this line's order.
        long orderType = fields[24].IsEmpty() ? GetImportTypeIndex(m_arrOrderFields[0]) : atol(fields[24]);
        // An original quantity that is empty or 0 falls back on the quantity: "" with quantity 3
        // stores 3, while 5 with quantity 3 stores 5.
        const CString& origQty = atol(fields[21]) != 0 ? fields[21] : fields[3];
        // One statement object for every line (its lists keep their room), and
        // its INSERT text made once for each of its two column lists.
        CImportStatement& s = m_lineStatement;
        // The statement is a member reused between calls, so the previous line's columns have to
        // go first.
        s.Clear();
        // The order of these calls matters, because values are later read by position: 1 to 3 are
        // title, SKU and quantity, 6 to 9 are dTax, dPnP, dPnPTax and dTotal, 12 is the product
        // and 13 the weight. A column inserted before the weight would shift them here and in
        // NoteWrittenLine.
        s.Text("sItemID", fields[0], 50);
        s.Text("sItemTitle", fields[1], 1024);
        s.Text("sSKU", fields[2], 50);
        s.Integer("nQty", fields[3]);
        const char* const amounts[] = {"dPrice", "dVAT", "dTax", "dPnP", "dPnPTax", "dTotal"};
        for (int i = 0; i < 6; ++i) s.Number(amounts[i], fields[4 + i], 2);
        s.Integer("nOrderSeq", fields[10]);
        s.Integer("nOrderLineSeq", lineSeq);
        const bool fresh = m_nFreshLinesOrder != -1 && atol(fields[10]) == m_nFreshLinesOrder;
        long productSeq = atol(fields[11]);
        const long unlinkedSeq = productSeq;
        bool linkedEarly = false;
        // Taken before the look-up, so that a product written from then on is noticed by
        // SettleEarlyLinks, which then looks the line up again.
        const unsigned long productWrites = ProductWriteCount();
        if (fresh && m_bLinkLinesAsWritten && productSeq < 1) {
            // The link of the order's end, by the SKU and title as bound above.
            const CDBParams& bound = s.Values();
            // A result of 0 means no product was found, and the line keeps the number from its
            // field. The line still counts as linked early, since the look-up has been made.
            const long id = ProductFacts().LinkedId(*m_pConnection, CString(bound[2].s), CString(bound[1].s));
            if (id != 0) productSeq = id;
            linkedEarly = true;
        }
        s.Integer("nProductSeq", productSeq);
        s.Number("dWeight", fields[12], 4);
        s.Integer("nShipped", fields[13]);
        s.Text("sTransID", fields[14], 50);
        const char* const itemFields[] = {"sItemField1", "sItemField2", "sItemField3", "sItemField4", "sItemField5"};
        for (int i = 0; i < 5; ++i) s.Text(itemFields[i], fields[15 + i], 50);
        s.Text("sMessage", fields[20], 255);
        s.Integer("nOrigQty", origQty);
        s.Text("sOrigSKU", fields[22], 50);
        s.Integer("nConnectID2", ConnectionIdOf(fields[23]));
        s.Integer("nOrderType2", orderType);
        s.Integer("nLineType", lineType);
        s.Number("dPCostPrice", fields[26], 2);
        // This column is present only for lines of the recorded order, which is why there are two
        // column lists.
        if (fresh) s.Text("sOrigOrderID", m_strFreshLinesOrderId, 50);
        if (!ExecuteBound(*m_pConnection, m_lineInsertSql.Of(s, "TOrderLine"), s.Values())) {
            FailOrder();
            return -1;
        }
        // Lines of other orders are passed on as well: if such an order's totals are being
        // tracked, they become unknown and are read back when checked.
        if (!m_writtenTotals.empty()) NoteWrittenLine(atol(fields[10]), fresh, lineSeq, s.Values());
        if (fresh) {
            // The line as stored, for the order's weight and counts without reading it back.
            const CDBParams& stored = s.Values();
            COrderLineFacts line;
            line.title = CString(stored[1].s);
            line.sku = CString(stored[2].s);
            line.qty = static_cast<long>(stored[3].n);
            line.lineSeq = lineSeq;
            line.productSeq = static_cast<long>(stored[12].n);
            line.weight = stored[13].d;
            line.linkSettled = linkedEarly;
            // The size before the push is the index the line is about to get, so this has to stay
            // ahead of the push_back.
            if (linkedEarly) m_earlyLinks.push_back({m_freshLines.size(), unlinkedSeq, productWrites});
            m_freshLines.push_back(std::move(line));
            // Only lines of type 0 count as item lines, the number stored as nTotalLines.
            // FreshItemCount adds up the quantities of all types.
            if (lineType == 0) ++m_nFreshItemLines;
        }
        LogVerbose(m_bVerbose, CString("New orderline for ") + fields[2] + " added");
        return lineSeq;
    } catch (...) {
        ReportCurrentException();
        // The exception may have come before the reset above, and the type must not carry over to
        // the next line.
        m_arrLineFields.SetAt(25, CString("0"));
        FailOrder();
        return -1;
    }
}

// With customerSeq -1, customer manager mode looks for the buyer ID, while an import always makes
// a new customer. A customer found, or given by number, is changed only when overwriting is on;
// otherwise its number is simply returned.
long COrderConverter::WriteCustomer(long customerType, long customerSeq) {
    try {
        g_nErrorCode = -13023;
        CStringArray& f = m_arrCustomerFields;
        // The buyer ID is the look-up key, so a customer without one is known by name. This is
        // done before the copy, so the key is scrambled like the rest.
        if (f[11].IsEmpty()) f[11] = f[0];
        if (!m_bCustomerManagerMode) {
            // Fills an empty first address line from the second, or from the third when both are
            // empty. With only "Mill Lane" in the third, all three end up equal; with it only in
            // the second, the first two do.
            if (f[3].IsEmpty()) {
                f[3] = f[4];
                if (f[4].IsEmpty()) f[3] = f[4] = f[5];
            }
        }
        // Scrambling works on this copy, so the member array keeps the readable text that
        // WriteOrder compares for bPII.
        CStringArray fields;
        fields.Copy(f);
        if (m_bEncryptOnImport)
            for (int i = 0; i <= 16; ++i)
                if (IsScrambledCustomerField(i)) EncryptField(fields[i]);
        bool isNew = false;
        if (customerSeq == -1) {
            // Cut to the width at which sBuyerID is bound, so a longer ID still finds its stored
            // row.
            CString key(Utf8Left(fields[11].str(), 50));
            customerSeq =
                FindOrAllocateId("TCustomer", "sBuyerID", key, "nCustSeq", isNew, m_bCustomerManagerMode ? "" : "1=2");
            if (customerSeq == -1) {
                FailOrder();
                return -1;
            }
        }
        if (!isNew && !m_bOverwrite) {
            LogVerbose(m_bVerbose, CString("Customer ") + fields[11] + " ignored as already exists");
            return customerSeq;
        }
        CImportStatement s;
        // An update sends all the text columns, so an empty field replaces what was stored.
        for (const CustomerColumn& c : kCustomerTexts) s.Text(c.column, fields[c.index], c.maxChars);
        s.Integer("bWholesale", atol(fields[16]) != 0 ? SqlTrueNumber() : 0L);
        s.Integer("bIncMailings", atol(fields[17]) != 0 ? SqlTrueNumber() : 0L);
        BOOL ok;
        if (isNew) {
            s.Integer("nCustSeq", customerSeq);
            s.Integer("nState", 0L);
            s.Text("sArchive", "");
            s.Integer("nType", customerType);
            ok = ExecuteBound(*m_pConnection, m_customerInsertSql.Of(s, "TCustomer"), s.Values());
        } else {
            CDBParams values = s.Values();
            values.push_back(BoundLong(customerSeq));
            ok = ExecuteBound(*m_pConnection, s.UpdateSql("TCustomer", "nCustSeq"), values);
        }
        if (!ok) {
            FailOrder();
            return -1;
        }
        LogVerbose(m_bVerbose, CString(isNew ? "New customer " : "Existing customer ") + fields[11] +
                                   (isNew ? " added" : " updated"));
        return customerSeq;
    } catch (...) {
        ReportCurrentException();
        FailOrder();
        return -1;
    }
}

// The values must stand in the order of the customer field indexes, with the two flags last at 16
// and 17. Nearly all parameters are strings, so the compiler would not notice two of them swapped.
long COrderConverter::AddOrUpdateCustomer(long customerType, const CString& address1, const CString& address2,
                                          const CString& address3, const CString& address4, const CString& buyerId,
                                          const CString& company, const CString& country, const CString& county,
                                          const CString& email, const CString& fax, const CString& name,
                                          const CString& telephone, const CString& postcode, const CString& vatNumber,
                                          const CString& code, const CString& notes, bool wholesale, bool mailings) {
    const CString values[kCustomerFieldCount] = {name,
                                                 telephone,
                                                 email,
                                                 address1,
                                                 address2,
                                                 address3,
                                                 address4,
                                                 county,
                                                 postcode,
                                                 country,
                                                 vatNumber,
                                                 buyerId,
                                                 company,
                                                 fax,
                                                 code,
                                                 notes,
                                                 wholesale ? "-1" : "0",
                                                 mailings ? "-1" : "0"};
    for (int i = 0; i < kCustomerFieldCount; ++i) m_arrCustomerFields[i] = values[i];
    // Makes WriteCustomer look for the buyer ID and leave the address lines as given. The mode is
    // not put back here, so it also holds for later calls on this object.
    m_bCustomerManagerMode = true;
    return WriteCustomer(customerType, -1);
}

// Value 0 is the order number and values 1 to 50 go to columns C1 to C50. An order without a row
// gets one even in an update-only run.
long COrderConverter::WriteCustomValues() {
    try {
        g_nErrorCode = -13024;
        const CStringArray& v = m_arrCustomValues;
        long orderSeq = atol(v[0]);
        long found = QueryBoundLong(*m_pConnection, "SELECT nOrderSeq FROM TCustomValues WHERE nOrderSeq = ?",
                                    {BoundLong(orderSeq)});
        CImportStatement s;
        // Built once and shared by later calls. The empty entry at 0 lets a column name have the
        // same index as its value.
        static const std::vector<CString> names = [] {
            std::vector<CString> list(1);
            for (int i = 1; i <= 50; ++i) list.push_back("C" + CString(std::to_string(i).c_str()));
            return list;
        }();
        auto column = [](int i) -> const CString& { return names[static_cast<size_t>(i)]; };
        // Starts as success, so an update with nothing to send still returns the order number.
        BOOL ok = TRUE;
        // Order number 0 is a real order (the first one of an empty site).
        if (found != -1) {
            if (!m_bOverwrite && !m_bUpdateOnly) {
                LogVerbose(m_bVerbose, CString("Order ") + v[0] + " ignored as already exists");
                return orderSeq;
            }
            // With only C1 filled, an update-only run sends one column, while an overwrite sends
            // all fifty and replaces the others with empty text.
            for (int i = 1; i <= 50; ++i)
                if (!m_bUpdateOnly || !v[i].IsEmpty()) s.Text(column(i), v[i], 255);
            // An update with every value empty sends nothing.
            if (!s.IsEmpty()) {
                CDBParams values = s.Values();
                values.push_back(BoundLong(orderSeq));
                ok = ExecuteBound(*m_pConnection, s.UpdateSql("TCustomValues", "nOrderSeq"), values);
                if (ok) LogVerbose(m_bVerbose, CString("Existing Custom order value ") + v[0] + " updated");
            }
        } else {
            s.Integer("nOrderSeq", orderSeq);
            for (int i = 1; i <= 50; ++i) s.Text(column(i), v[i], 255);
            ok = ExecuteBound(*m_pConnection, m_customValuesInsertSql.Of(s, "TCustomValues"), s.Values());
            if (ok) LogVerbose(m_bVerbose, CString("New Custom order value ") + v[0] + " added");
        }
        if (!ok) {
            FailOrder();
            return -1;
        }
        return orderSeq;
    } catch (...) {
        ReportCurrentException();
        FailOrder();
        return -1;
    }
}
