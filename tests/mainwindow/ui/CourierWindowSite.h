// The demo site of the main window's courier tests: company details, orders
// given a courier, and the order row and list look-ups the tests check.
#pragma once

#include <gtest/gtest.h>

#include "MainWindowSite.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "platform/ui/ListCtrl.h"

// The demo site in home with the company details, the given orders ("1,6") on the courier.
inline void MakeCourierDemoSite(const CString& home, long courierId, const char* orders) {
    MakeSiteWithOrders(home);
    CDatabaseConnection conn;
    ExecuteBound(conn, "DELETE FROM TCompany", {});
    ASSERT_TRUE(ExecuteBound(conn,
                             "INSERT INTO TCompany (sContactName, sCompany, sPhone, sEmail, sAddress1, sAddress2, "
                             "sAddress3, sPostcode, sCountry) VALUES ('Ann', 'Tarvello', '0113', 'a@t.example', "
                             "'Unit 1', 'Mill Road', 'Bradford', 'BD1 1AA', 'United Kingdom')",
                             {}));
    ASSERT_TRUE(ExecuteBound(conn, WithIdList("UPDATE TOrder SET nCourier = ? WHERE nOrderSeq IN (%s)", orders),
                             {BoundLong(courierId)}));
}

// A column of the order's row as text.
inline CString OrderColumn(long seq, const char* column) {
    CDatabaseConnection conn;
    CString value;
    QueryBound(conn, CString("SELECT ") + column + " FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, value);
    return value;
}

// The order list's row of the sales number, or -1.
inline int RowOfOrder(CListCtrl& list, const char* salesNumber) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        for (int c = 0; c < 4; ++c)
            if (list.GetItemText(i, c) == salesNumber) return i;
    return -1;
}
