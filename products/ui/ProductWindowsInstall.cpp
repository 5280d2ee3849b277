// The product windows as the table of products/ProductWindows.h hands them on.
#include "products/ui/ProductWindowsInstall.h"

#include <memory>

#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "products/ProductWindows.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/ProductSheet.h"

namespace {
// Opens the product manager in three modes and hands the product windows to callers through a
// table of functions. InstallProductWindows fills that table and must run before its entries are
// used. The full list and the list of given ids prepare a recordset here, sorted by product and
// then platform, while picking works on the caller's own.
const char kProductOrder[] = "[TProductMain].[nID], [TProductMinor].[nSellingPlatform]";

// "1,,2" and ",3" as "1,2" and "3".
CString WithoutEmptyItems(const CString& ids) {
    CString list;
    int start = 0;
    // A missing comma counts as one at the end of the text, so start passes the length after the
    // last item and the loop ends. Empty input takes one pass and gives an empty list.
    while (start <= ids.GetLength()) {
        int comma = ids.Find(',', start);
        if (comma < 0) comma = ids.GetLength();
        CString item = ids.Mid(start, comma - start);
        item.Trim();
        if (!item.IsEmpty()) list += (list.IsEmpty() ? "" : ",") + item;
        start = comma + 1;
    }
    return list;
}

// The caller's connection, or one of our own for as long as the window runs.
template <typename Run>
auto WithConnection(CDatabaseConnection* given, Run run) {
    // Outlives the call to run, so a connection made here stays until the modal window has closed.
    std::unique_ptr<CDatabaseConnection> own;
    if (!given) own = std::make_unique<CDatabaseConnection>();
    return run(given ? *given : *own);
}
}  // namespace

void ShowProductManager(CWnd* parent, CDatabaseConnection& connection) {
    try {
        g_nErrorCode = -22810;
        CDBProductDetails products(&connection.m_database, TRUE);
        products.m_strSort = kProductOrder;
        // Left unopened until a command needs the whole record: the list reads the shown columns itself.
        CProductManagerDlg manager(products, connection, kProductManagerMode, parent);
        manager.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

bool ShowProductsInManager(CWnd* parent, const CString& productIds, CDatabaseConnection& connection) {
    try {
        g_nErrorCode = -22811;
        const CString ids = WithoutEmptyItems(productIds);
        // The ids become part of the filter text, so a list that fails this check opens no window.
        if (!IsSqlIdList(ids)) return false;
        CDBProductDetails products(&connection.m_database);
        products.m_strFilter = WithIdList("[TProductMain].[nID] IN (%s)", ids);
        products.m_strSort = kProductOrder;
        CProductManagerDlg manager(products, connection, kProductListMode, parent);
        manager.DoModal();
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

void InstallProductWindows() {
    // Works on a copy of the current table, so entries other than the three set here are kept.
    ProductWindows windows = GetProductWindows();
    windows.pick = [](CWnd* parent, CDBProductDetails& products, CDatabaseConnection& connection) -> BOOL {
        CProductManagerDlg manager(products, connection, kProductPickMode, parent);
        // Only closing with OK counts as a pick.
        return manager.DoModal() == IDOK;
    };
    windows.showList = [](CWnd* parent, const CString& ids, CDatabaseConnection* connection) {
        return WithConnection(connection,
                              [&](CDatabaseConnection& c) { return ShowProductsInManager(parent, ids, c); });
    };
    windows.showSheet = OpenProductSheet;
    SetProductWindows(windows);
}
