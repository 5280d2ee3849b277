// The cancel run: for each order of a list one shipment is chosen, cancelled
// with its courier and taken out of the order's tracking texts, with one log
// line an order and a summary; and the label preview's choice for the runs.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

// The run behind CancelCourierOrders (core/CourierEntryPoints.h), with the same arguments.
bool RunCancelCourierOrders(const CString& orders, CDatabaseConnection* connection, bool askBeforeRemoving);
// The run behind ShowLabelPreview: the label the user chose in the preview of the order's labels (mode 1 cancel:
// its stamp; mode 2 print: its position, "-1" for all); empty when nothing was chosen, in batch mode or without
// the preview.
CString RunShowLabelPreview(const CString& order, CDatabaseConnection* connection, int mode);
// The order's texts without the shipments whose stamp has the reference: tracking numbers (comma list), stamps
// and label files (bracketed lists), the k-th of each one shipment.
struct ShipmentTexts {
    CString tracking, stamps, labels;
};
ShipmentTexts RemoveShipmentTexts(const ShipmentTexts& texts, const CString& reference);
