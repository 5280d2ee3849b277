// What the main window works out for the order details sheet besides the
// order number: whether the order is a refund, and the current view's default
// values of the entered custom values with their field tokens filled from the order.
#pragma once

#include <map>

#include "platform/CString.h"
#include "platform/Collections.h"

class CDatabaseConnection;
class COrderViews;
class CViewField;

constexpr int kEnteredCustomValues = 50;

// nOrderType of a refund: 1 as the refund command marks it, -1 as older data may hold it.
bool IsRefundOrderType(long orderType);
// The order's nOrderType read and judged; an order without one, or not found, is no refund.
bool ReadOrderIsRefund(CDatabaseConnection& connection, long orderSeq);

// The entered custom value (1 to 50) a field shows, from its column "TCustomValues.Cn"; else 0.
int EnteredCustomValue(const CViewField& field);

// The values one order has for the view fields that texts refer to by "[%id%]",
// each formatted by its field's type as the order list formats it.
class COrderFieldValues {
public:
    explicit COrderFieldValues(const COrderViews& views) : m_views(views) {}
    // Reads the fields the texts refer to (in an order-line field: the first
    // line's); false when the order has no row or the query was refused or failed.
    bool Read(CDatabaseConnection& connection, long orderSeq, const CStringArray& texts);
    // The text with each "[%id%]" replaced by the order's value of field id; a
    // token of a field without a column of its own, or not read, stays as it is.
    CString ExpandFieldMacros(const CString& text) const;

private:
    const COrderViews& m_views;
    std::map<long, CString> m_values;
};

// The view's default value texts of the entered custom values (index n - 1
// for value n, kEnteredCustomValues of them), field tokens filled from the order.
void ReadCustomValueDefaults(CDatabaseConnection& connection, const COrderViews& views, int view, long orderSeq,
                             CStringArray& defaults);
