// The Evri (myHermes) courier, courier id 15.
#include "couriers/webservices/MyHermesCourier.h"

namespace {
// Cleared through the courier's maker (RegisterWebServiceCouriers).
CourierBatchFlags g_batchFlags;
}  // namespace

CMyHermesCourier::CMyHermesCourier(CSubstData& row) : CCourierBase(row, kCourierId) {
    PrepareShipmentTexts(true, true);
}

CString CMyHermesCourier::SendOrders(CString& uniqueReference, CString& labelImage, CString& errorText) {
    return RefuseSending(GetCourierName(), uniqueReference, labelImage, errorText);
}

int CMyHermesCourier::CancelShipment(CString& message, const CString&) {
    return RefuseCancelling(GetCourierName(), message);
}

CString CMyHermesCourier::GetCourierName() { return "Evri"; }

CourierBatchFlags& CMyHermesCourier::BatchFlags() { return g_batchFlags; }
