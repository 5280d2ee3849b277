// A converter for tests that writes fixture orders through the base writers,
// one transaction per order, as every converter does.
#pragma once

#include <functional>
#include <vector>

#include "NativeOrderFixtures.h"
#include "import/NativeOrderFormat.h"
#include "import/OrderConverter.h"

// A test fills orders, and onLine if it wants to alter lines, then calls ProcessFile and reads
// written and failed.
class CFieldArrayConverter : public COrderConverter {
public:
    explicit CFieldArrayConverter(CImportSettingsRecord settings) : COrderConverter(std::move(settings)) {}

    // Totals are fixed once, after the last order, from the list that AddImportedOrder built up.
    // The counters are not reset here, so a second call on the same object adds to them.
    bool ProcessFile() override {
        TakeImportedOrders();
        // An order the server turned back for another writer runs again, as the native import's do.
        RunTurnedBackOrdersAgain(true);
        for (const NativeFixtureOrder& order : orders) {
            bool ok = false;
            // Repeats a failed order for as long as the base class asks for it. However many
            // attempts it takes, the order is counted once, as written or as failed.
            while (!(ok = WriteOne(order)) && OrderToRunAgain()) {}
            (ok ? written : failed)++;
        }
        RunTurnedBackOrdersAgain(false);
        FixOrderTotals(GetImportedOrders());
        return failed == 0;
    }

    // The value of a native column of a fixture line.
    static CString Column(const NativeOrderLine& line, const char* name) {
        // FindNativeColumn counts columns from 1 and the line is indexed from 0. The name must be
        // that of a native column.
        return line[static_cast<size_t>(FindNativeColumn(name, 0) - 1)];
    }
    // A pound price as a number text.
    static CString Amount(const CString& text) {
        // Works on a copy, so the fixture keeps its text. The two bytes are the pound sign in
        // UTF-8; other currency signs would stay.
        CString plain(text);
        plain.Replace("\xC2\xA3", "");
        return plain;
    }

    std::vector<NativeFixtureOrder> orders;
    int written = 0;
    int failed = 0;
    // Called after each line's fields are filled, before it is written (tests change them).
    std::function<void(CStringArray& line)> onLine;

private:
    // Once BeginImportedOrder has succeeded, each way out goes through FinishImportedOrder, with
    // false when the order could not be written. The order needs at least one line, since the
    // first supplies the customer and order fields.
    bool WriteOne(const NativeFixtureOrder& order) {
        if (!BeginImportedOrder()) return false;
        const NativeOrderLine& head = order.lines.front();
        // An order already there is left alone (with its customers) unless overwritten.
        if (!m_bOverwrite && !m_bUpdateOnly && FindOrderBySalesNum(order.orderId)) return FinishImportedOrder(true);
        for (int i = 0; i < kCustomerFieldCount; ++i) m_arrCustomerFields[i].Empty();
        m_arrCustomerFields[0] = Column(head, "Invoice Customer");
        m_arrCustomerFields[2] = Column(head, "Invoice Email");
        m_arrCustomerFields[3] = Column(head, "Invoice Address line 1");
        m_arrCustomerFields[4] = Column(head, "Invoice Address line 2");
        m_arrCustomerFields[8] = Column(head, "Invoice Postcode");
        m_arrCustomerFields[9] = Column(head, "Invoice Country");
        long invoice = WriteCustomer(0);
        // Both customers go through the same array. Without this clearing, the delivery customer
        // would take over the invoice customer's e-mail, postcode and second address line.
        for (int i = 0; i < kCustomerFieldCount; ++i) m_arrCustomerFields[i].Empty();
        m_arrCustomerFields[0] = Column(head, "Delivery Customer");
        m_arrCustomerFields[3] = Column(head, "Delivery Address line 1");
        m_arrCustomerFields[9] = CountryNameFromCode(Column(head, "Delivery Country"));
        long delivery = WriteCustomer(1);
        for (int i = 0; i < kOrderFieldCount; ++i) m_arrOrderFields[i].Empty();
        CStringArray& o = m_arrOrderFields;
        o[0] = "Native";
        o[1] = order.orderId;
        o[7] = Column(head, "Payment method");
        o[8] = Column(head, "Order date");
        o[16] = Column(head, "Notes");
        o[21] = Column(head, "Currency");
        o[26] = "10";
        o[27] = "0";
        // The order refers to its customers by these numbers, which is why both are written before
        // it.
        o[29].Format("%ld", invoice);
        o[30].Format("%ld", delivery);
        o[3] = Amount(Column(head, "Total P&P"));
        double subTotal = 0;
        for (const NativeOrderLine& line : order.lines) subTotal += atof(Amount(Column(line, "Item total")));
        // Item totals of £5.00 and £3.00 give "8.00".
        o[28].Format("%.2f", subTotal);
        bool ignored = false;
        long orderSeq = WriteOrder(ignored);
        if (orderSeq == -1) {
            FinishImportedOrder(false);
            return false;
        }
        // An ignored order is left out of the imported list and gets no lines, but its custom
        // values are still written below.
        if (!ignored) AddImportedOrder(orderSeq);
        if (!ignored) {
            for (const NativeOrderLine& line : order.lines) {
                CStringArray& l = m_arrLineFields;
                // The array is reused for each line, so a value left from the line before would
                // otherwise be stored again.
                for (int i = 0; i < 24; ++i) l[i].Empty();
                l[0] = Column(line, "Item ID");
                l[1] = Column(line, "Item title");
                l[2] = Column(line, "SKU");
                l[3] = Column(line, "Item quantity");
                l[4] = Amount(Column(line, "Item price"));
                l[9] = Amount(Column(line, "Item total"));
                l[10].Format("%ld", orderSeq);
                l[20] = Column(line, "Item Message");
                // Runs after the fields are filled and before the product lookup, so a SKU or
                // quantity changed by the test is what the steps below work with.
                if (onLine) onLine(l);
                LookupProduct(-1, 0);
                AdjustStockForLine(false, orderSeq);
                WriteOrderLine();
                ExpandLineComponents();
            }
        }
        for (int i = 0; i < kCustomValueCount; ++i) m_arrCustomValues[i].Empty();
        m_arrCustomValues[0].Format("%ld", orderSeq);
        m_arrCustomValues[1] = Column(head, "Custom:Entered val. 1");
        m_arrCustomValues[2] = Column(head, "Custom:Entered val. 2");
        m_arrCustomValues[50] = Column(head, "Custom:Entered val. 50");
        WriteCustomValues();
        return FinishImportedOrder(true);
    }
};
