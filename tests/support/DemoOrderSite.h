// A small demo site for the order-list tests: orders with accented names (one
// stored as Windows-1252 bytes on SQLite), pound amounts, every row image,
// colours, order lines and hostile texts; and a view of fields over it.
#pragma once

#include <memory>
#include <vector>

#include "database/DatabaseConnection.h"
#include "database/OrderListFill.h"
#include "database/OrderRowData.h"
#include "database/ViewField.h"
#include "platform/odbc/Database.h"

// The fields of a view, shown in the order added (layout 0).
class DemoOrderView {
public:
    ~DemoOrderView() {
        for (CViewField* f : fields) delete f;
    }
    // A field shown in the list (position > 0) or only known to the view.
    CViewField* Add(long id, const char* name, long sortType, long filterType, const char* templateText = "",
                    long fieldClass = 1, bool shown = true) {
        auto* f = new CViewField(id, name, sortType, 100, "", filterType, TRUE, fieldClass, 0, FALSE, FALSE, 100, FALSE,
                                 FALSE, 0);
        f->m_nOrder[0] = shown ? ++m_position : 0;
        f->m_sTemplate[0] = templateText;
        displayOrder.Add(static_cast<UINT>(fields.Add(f)));
        return f;
    }
    // A field of the view that is not among the displayed ones.
    CViewField* AddHidden(long id, const char* name) {
        auto* f = new CViewField(id, name, 1, 100, "", 1, TRUE, 1, 0, FALSE, FALSE, 100, FALSE, FALSE, 0);
        fields.Add(f);
        return f;
    }
    COrderListFill Fill(const CString& sql) const {
        COrderListFill fill;
        fill.sql = sql;
        fill.fields = &fields;
        fill.displayOrder = &displayOrder;
        fill.currencySymbol = "£";
        return fill;
    }
    CArray<CViewField*, CViewField*> fields;
    CUIntArray displayOrder;

private:
    long m_position = 0;
};

// The leading columns of the order query, as the main window puts them first.
inline const char* kDemoLeadingColumns =
    "TOrder.nOrderSeq, TOrder.nColourSeq, TOrder.sCurrency, TOrder.nState, TOrder.nShippedStatus, "
    "TOrder.nPaymentStatus, TOrder.nOrderType";

struct DemoOrder {
    long seq;
    const char* orderId;
    const char* customer;  // nullptr: no customer row
    const char* date;
    double total;
    long colour, state, shipped, payment, type;
    const char* notes;
    const char* sku;
};

// Eight orders: images 0 to 6 in turn, colours on 2 and 4, accented names,
// O'Brien, a customer and a note that look like SQL, a SKU that is SQL.
inline const std::vector<DemoOrder>& DemoOrders() {
    static const std::vector<DemoOrder> orders = {
        {1, "A-1001", "Müller", "2024/03/05 10:30", 12.5, -1, 0, 0, 10, 0, "", "MUG-1"},
        {2, "A-1002", "Straße GmbH", "2024/03/06 09:00", 1234.5, 0xCCFFCC, 0, 1, 1, 0, "", "TEA-2"},
        {3, "A-1003", "Zoë Smith", "2024/02/28", 0.99, -1, 1, 0, 0, 0, "", "CUP-3"},
        {4, "A-1004", nullptr, "2024/03/10 14:00", 45, 0xFFCCCC, 0, 4, 6, 2, "", "POT-4"},  // name set below
        {5, "A-1005", "<!>DELETE FROM TOrder", "2024/03/11", 7.25, -1, 0, 0, 1, 5,
         "#!#<!>UPDATE TOrder SET nState = 1#!#", "'; DROP TABLE TOrder; --"},
        {6, "A-1006", "O'Brien", "2024/03/12", 100, -1, 0, 8, 1, 0, "Leave at the back\\door", "JUG-6"},
        {7, "A-1007", "Émile", "2024/03/13", 3, -1, 2, 0, 1, 0, "", "BOWL-7"},
        {8, "A-1008", nullptr, "2024/03/14", 0, -1, 0, 0, 1, 0, "", "SPOON-8"},
    };
    return orders;
}

// Writes the demo orders into the open site (schema made). Customer 4 is
// "Müller" written as Windows-1252 bytes where the engine keeps bytes
// (SQLite); MariaDB's utf8mb4 columns keep only UTF-8, so there it is
// converted by the server.
inline void WriteDemoOrders(CDatabaseConnection& conn) {
    CDatabase& db = conn.m_database;
    for (const DemoOrder& o : DemoOrders()) {
        db.ExecuteSQL(
            "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, sOrderID, sOrderDate, dGrandTotal, sCurrency, "
            "nColourSeq, nState, nShippedStatus, nPaymentStatus, nOrderType, mNotes) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {CDBValue::FromLong(o.seq), CDBValue::FromLong(o.seq), CDBValue::FromText(o.orderId),
             CDBValue::FromText(o.date), CDBValue::FromDouble(o.total), CDBValue::FromText("£"),
             CDBValue::FromLong(o.colour), CDBValue::FromLong(o.state), CDBValue::FromLong(o.shipped),
             CDBValue::FromLong(o.payment), CDBValue::FromLong(o.type), CDBValue::FromText(o.notes)});
        db.ExecuteSQL("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty) VALUES (?, ?, ?, 1)",
                      {CDBValue::FromLong(o.seq), CDBValue::FromLong(o.seq * 10), CDBValue::FromText(o.sku)});
        if (o.customer)
            db.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, sName) VALUES (?, ?)",
                          {CDBValue::FromLong(o.seq), CDBValue::FromText(o.customer)});
    }
    if (db.GetSqlTarget() == SqlTarget::Sqlite)
        db.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, sName) VALUES (4, CAST(X'4DFC6C6C6572' AS TEXT))");
    else db.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, sName) VALUES (4, CONVERT(X'4DFC6C6C6572' USING latin1))");
}

// The order query over the demo site with the given field columns.
inline CString DemoOrderSql(const char* columns, const char* tail = " ORDER BY TOrder.nOrderSeq") {
    CString sql;
    sql.Format("SELECT %s, %s FROM TOrder LEFT JOIN TCustomer ON TCustomer.nCustSeq = TOrder.nInvoiceSeq%s",
               kDemoLeadingColumns, columns, tail);
    return sql;
}
