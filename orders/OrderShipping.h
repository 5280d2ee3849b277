// The shipping columns of one order: read from its TOrder row, written back
// inside the sheet's save (changed columns only, refused when another program
// changed one since loading), and "Ship &Order" marking it shipped.
#pragma once

#include "orders/OrderSaveSession.h"

enum OrderShippingColumn : int {
    SHIP_INSTRUCTIONS,
    SHIP_POSTAL_SERVICE,
    SHIP_COURIER,
    SHIP_TRACKING_ID,
    SHIP_TRACKING_INFO,
    SHIP_COURIER_ACT,
    SHIP_TRACKING_INFO_ACT,
    SHIP_COURIER_ID,
    SHIP_SERVICE_ID,
    SHIP_WEIGHT,
    SHIP_WIDTH,
    SHIP_HEIGHT,
    SHIP_DEPTH,
    SHIP_DISPATCH_DATE,
    SHIP_COLUMN_COUNT,
};

// The column name of a shipping value.
const char* ShippingColumnName(OrderShippingColumn column);

class COrderShippingDetails {
public:
    // The order's row read; false (values left as they are) when there is none.
    bool Load(CDatabaseConnection& connection, long orderSeq);
    // Inside the sheet's save: the columns whose page value differs from the
    // loaded one are written; false when refused or failed.
    bool Save(COrderSaveSession& session, long orderSeq);
    // A page value: texts as stored, ids "%ld", the weight "%.4f", sizes "%.2f",
    // the dispatch date "%Y/%m/%d %H:%M".
    CString& Value(OrderShippingColumn column) { return m_values[column]; }
    const CString& Value(OrderShippingColumn column) const { return m_values[column]; }
    bool IsLoaded() const { return m_bLoaded; }
    // The page value as loaded.
    const CString& Loaded(OrderShippingColumn column) const { return m_shown[column]; }

    // A value this program wrote itself (the courier rules): loaded and stored as that.
    void NoteStored(OrderShippingColumn column, const CString& stored);

    CString m_strSalesNum;
    CString m_strTrackingIDAct;
    CString m_strTrackingImage;

private:
    CString m_values[SHIP_COLUMN_COUNT];
    CString m_shown[SHIP_COLUMN_COUNT];
    CString m_stored[SHIP_COLUMN_COUNT];
    bool m_bLoaded = false;
};

// The stored dispatch date of a date and a time value ("%04d/%02d/%02d %02d:%02d").
CString FormatDispatchDate(int year, int month, int day, int hour, int minute);

// "Ship &Order" locally, in one transaction: the order (when still unshipped
// and, with onlyWithTracking, when it has a tracking number) gets
// nShippedStatus 1 and the dispatch date, its lines nShipped = nQty. Returns
// whether the order was marked now; false also when it fails (after the error box).
bool MarkOrderShipped(CDatabaseConnection& connection, long orderSeq, const CString& dispatchDate,
                      bool onlyWithTracking);
