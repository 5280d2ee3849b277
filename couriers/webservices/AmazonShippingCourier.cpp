// The Amazon Shipping (Merchant Fulfillment) courier, courier id 5.
#include "couriers/webservices/AmazonShippingCourier.h"

namespace {
// Cleared through the courier's maker (RegisterWebServiceCouriers).
CourierBatchFlags g_batchFlags;
}  // namespace

CAmazonShippingCourier::CAmazonShippingCourier(CSubstData& row) : CCourierBase(row, kCourierId) {
    PrepareShipmentTexts(true, false);
}

CString CAmazonShippingCourier::SendOrders(CString& uniqueReference, CString& labelImage, CString& errorText) {
    return RefuseSending(GetCourierName(), uniqueReference, labelImage, errorText);
}

int CAmazonShippingCourier::CancelShipment(CString& message, const CString&) {
    return RefuseCancelling(GetCourierName(), message);
}

CString CAmazonShippingCourier::GetCourierName() { return "Amazon Shipping"; }

CourierBatchFlags& CAmazonShippingCourier::BatchFlags() { return g_batchFlags; }
