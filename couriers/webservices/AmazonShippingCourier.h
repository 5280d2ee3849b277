// The Amazon Shipping (Merchant Fulfillment) courier, courier id 5.
#pragma once

#include "couriers/framework/CourierBase.h"
#include "couriers/webservices/WebServiceCouriers.h"

class CAmazonShippingCourier : public CCourierBase {
public:
    static constexpr int kCourierId = 5;
    explicit CAmazonShippingCourier(CSubstData& row);

    CString SendOrders(CString& uniqueReference, CString& labelImage, CString& errorText) override;
    int CancelShipment(CString& message, const CString& reference) override;
    CString GetCourierName() override;

    // The process-wide batch flags of the courier's send runs.
    static CourierBatchFlags& BatchFlags();
};
