// The order list's SELECT: the current view's columns, the filter choices
// above the list, the stored filter and the sort, refused unless it only reads.
#pragma once

#include "platform/CString.h"

class COrderViews;

enum class OrderListQueryKind { Full, SingleRow, TickedRows };

// The window's state that the query reads.
struct COrderListQueryInput {
    OrderListQueryKind kind = OrderListQueryKind::Full;
    // "AutoRefresh": every partial query becomes a full one.
    bool autoRefresh = false;
    // SingleRow: the order of the current row; TickedRows: the ticked orders' ids ("1,2,3").
    long singleOrderId = -1;
    CString tickedOrderIds;
    // Item data of the status combo's entry (-1: none selected).
    int statusItemData = -1;
    // The highlight colour filter: the chosen colour's nRGB.
    bool colourFilter = false;
    long colourRgb = 0;
    int dateRangeCode = 0;
    int dateFormatToUse = 0;
    // "ShopTypeCriteria": the shop combo lists sales names, else import types.
    bool shopTypeCriteria = false;
    CString shopName;
    int importTypeCode = 0;
    int displayDeletedOptions = 1;
    bool displayOrderRefunds = true;
    // Batch mode or "UseStoredFilters": the stored filter's condition replaces the standard filters.
    bool useStoredFilter = false;
    CString storedFilterCondition;
    // Ids the query adds (OR), or in ticked-only mode restricts to (AND).
    CString keptOrderIds;
    bool tickedOnly = false;
    // Column + 1 ascending, -(column + 1) descending, -99 none.
    int sortValue = -99;
    bool showTopOrdersOn = false;
    int showTopOrders = 1000;
    bool showAll = false;
};

struct COrderListSql {
    CString sql;
    // The query rebuilds the whole list.
    bool full = true;
    CString sortColumn;
    CString sortDirection;
    long limit = 0;
    int sortValue = -99;
    // The words of the view's column filters ("Filtered by : " line).
    CString filterDescription;
    // The text would do more than read: sql is empty, and a log line says why.
    bool refused = false;
};

// "FROM ..." of the list's joins: the orders with their customers and custom
// values, with lines also their lines and products.
CString OrderListFromClause(bool lines);
// The column list: the seven leading columns (eight in a line view), then the
// shown columns of the view in display order; 1 plus the columns added.
int BuildSelectColumns(const COrderViews& views, int view, CString& columns);
// The number of list columns the view shows.
int CountShownColumns(const COrderViews& views, int view);
// The SELECT of the order list; false (and out.refused) when refused.
bool BuildOrderListSql(const COrderViews& views, int view, const COrderListQueryInput& in, COrderListSql& out);
// The orders per highlight colour under the same conditions without the colour
// filter ("nColourSeq, count"); empty when refused.
CString BuildColourCountSql(const COrderViews& views, int view, const COrderListQueryInput& in);
