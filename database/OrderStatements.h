// Order and product statements and the WHERE fragments of the order commands.
// Values go in as bound parameters ("?", bound in the order the comment
// gives); "%s" stands for a list filled by WithIdList or WithPlaceholders, or
// for a table name filled by WithTableName, so no outside text is ever pasted
// into the SQL.
#pragma once

#include "platform/Collections.h"

// Binds: memo text, order number. "%s": the table name.
inline constexpr const char* SQL_SET_ORDER_NOTES = "UPDATE %s SET mNotes = ? where nOrderSeq = ?";
// Binds: dispatch date. "%s": order numbers.
inline constexpr const char* SQL_MARK_ORDERS_SHIPPED =
    "UPDATE TOrder SET TOrder.nShippedStatus = 1, TOrder.sDispatchDate = ? WHERE ((TOrder.nShippedStatus = 0) AND "
    "((TOrder.nOrderSeq) In (%s)))";
// Binds: dispatch date. "%s": order numbers. Only orders with a tracking number.
inline constexpr const char* SQL_MARK_TRACKED_ORDERS_SHIPPED =
    "UPDATE TOrder SET TOrder.nShippedStatus = 1, TOrder.sDispatchDate = ? WHERE ((TOrder.nShippedStatus = 0) AND "
    "((TOrder.nOrderSeq) In (%s)) AND NOT (sTrackingID = '' OR sTrackingID is NULL))";
// "%s": order numbers.
inline constexpr const char* SQL_SHIP_ORDER_LINES =
    "UPDATE TOrderLine SET nShipped = nQty WHERE nOrderSeq In (%s) AND nQty<>0";
// "%s": order numbers. Only orders with a tracking number.
inline constexpr const char* SQL_SHIP_TRACKED_ORDER_LINES =
    "UPDATE TOrderLine INNER JOIN TOrder ON TOrderLine.nOrderSeq = TOrder.nOrderSeq SET TOrderLine.nShipped = "
    "TOrderLine.nQty WHERE TOrderLine.nOrderSeq In (%s) AND TOrderLine.nQty<>0 AND NOT (sTrackingID = '' OR "
    "sTrackingID is NULL)";
// "%s": order line numbers.
inline constexpr const char* SQL_SHIP_LINES =
    "UPDATE TOrderLine SET nShipped = nQty WHERE nOrderLineSeq In (%s) AND nQty<>0";
// Binds: dispatch date. "%s": order numbers.
inline constexpr const char* SQL_MARK_ORDERS_UNSHIPPED =
    "UPDATE TOrder SET TOrder.nShippedStatus = 0, TOrder.sDispatchDate = ? WHERE ((TOrder.nShippedStatus = 1) AND "
    "((TOrder.nOrderSeq) In (%s)))";
// "%s": order numbers.
inline constexpr const char* SQL_UNSHIP_ORDER_LINES =
    "UPDATE TOrderLine SET nShipped = 0 WHERE nOrderSeq In (%s) AND nQty<>0";
// "%s": order line numbers.
inline constexpr const char* SQL_UNSHIP_LINES =
    "UPDATE TOrderLine SET nShipped = 0 WHERE nOrderLineSeq In (%s) AND nQty<>0";
// Binds: payment date. "%s": order numbers.
inline constexpr const char* SQL_MARK_ORDERS_PAID =
    "UPDATE TOrder SET TOrder.nPaymentStatus = 10, TOrder.sPaymentDate = ?, TOrder.dTotalPaid = TOrder.dGrandTotal "
    "WHERE ((TOrder.nPaymentStatus <> 10) AND ((TOrder.nOrderSeq) In (%s)))";
// Binds: payment date. "%s": order numbers.
inline constexpr const char* SQL_MARK_ORDERS_UNPAID =
    "UPDATE TOrder SET TOrder.nPaymentStatus = 6, TOrder.sPaymentDate = ?, TOrder.dTotalPaid = 0.0 WHERE "
    "((TOrder.nPaymentStatus = 10) AND ((TOrder.nOrderSeq) In (%s)))";
// Binds: product id.
inline constexpr const char* SQL_DELETE_PRODUCT_MAIN = "DELETE FROM TProductMain where nID = ?";
inline constexpr const char* SQL_DELETE_PRODUCT_MINOR = "DELETE FROM TProductMinor where nID = ?";
inline constexpr const char* SQL_DELETE_PRODUCT_MAP = "DELETE FROM TProductMap where nProductID = ?";

// WHERE fragments; a leading blank is part of the fragment.
// "%s": order numbers.
inline constexpr const char* WHERE_ORDERS_IN = " TOrder.nOrderSeq IN (%s)";
// "%s": one "?" per sales number (WithPlaceholders), the numbers bound in order.
inline constexpr const char* WHERE_SALES_NUMBERS_IN = " TOrder.sSalesNum IN (%s)";
inline constexpr const char* WHERE_ORDER_SEQS_IN = " nOrderSeq IN (%s)";
inline constexpr const char* WHERE_ORDER_STATE_ZERO = "TOrder.nState = 0";
// Binds: order number.
inline constexpr const char* WHERE_ORDER_IS = " TOrder.nOrderSeq = ?";
inline constexpr const char* WHERE_ORDER_SEQ_IS = "nOrderSeq = ?";
// "%s": order numbers.
inline constexpr const char* WHERE_UNSHIPPED_LINES_OF_ORDERS =
    " TOrder.nOrderSeq IN (%s) AND TOrder.nShippedStatus <> 1 AND TOrder.nState = 0 AND TOrderLine.nLineType = 0";
inline constexpr const char* WHERE_UNSHIPPED_TRACKED_LINES_OF_ORDERS =
    " TOrder.nOrderSeq IN (%s) AND TOrder.nShippedStatus <> 1 AND TOrder.nState = 0 AND TOrderLine.nLineType = 0  "
    "AND NOT (sTrackingID = '' OR sTrackingID is NULL)";

// "5,7" from record numbers.
CString SqlIdList(const CUIntArray& ids);
// True for a non-empty comma list of whole numbers (blanks allowed around them).
bool IsSqlIdList(const CString& list);
// The statement with its "%s" replaced by the list of record numbers; throws
// CInvalidArgException* when the list holds anything else.
CString WithIdList(const char* statement, const CString& idList);
// The statement with its "%s" replaced by count "?" separated by commas.
CString WithPlaceholders(const char* statement, int count);
// The statement with its "%s" replaced by a table name (letters, digits, "_").
CString WithTableName(const char* statement, const CString& table);
