// The Royal Mail Click & Drop courier, courier id 16.
#include "couriers/webservices/ClickAndDropCourier.h"

namespace {
// Cleared through the courier's maker (RegisterWebServiceCouriers).
CourierBatchFlags g_batchFlags;
}  // namespace

CClickAndDropCourier::CClickAndDropCourier(CSubstData& row) : CCourierBase(row, kCourierId) {
    PrepareShipmentTexts(false, false);
}

CString CClickAndDropCourier::SendOrders(CString& uniqueReference, CString& labelImage, CString& errorText) {
    return RefuseSending(GetCourierName(), uniqueReference, labelImage, errorText);
}

int CClickAndDropCourier::CancelShipment(CString& message, const CString&) {
    return RefuseCancelling(GetCourierName(), message);
}

CString CClickAndDropCourier::GetCourierName() { return "Royal Mail Click & Drop"; }

CourierBatchFlags& CClickAndDropCourier::BatchFlags() { return g_batchFlags; }

bool CClickAndDropCourier::CanPrintLabelsNow() { return true; }

bool CClickAndDropCourier::IsBatchFull(long&) { return false; }
