// The Evri (myHermes) courier, courier id 15.
#pragma once

#include "couriers/framework/CourierBase.h"
#include "couriers/webservices/WebServiceCouriers.h"

class CMyHermesCourier : public CCourierBase {
public:
    static constexpr int kCourierId = 15;
    explicit CMyHermesCourier(CSubstData& row);

    CString SendOrders(CString& uniqueReference, CString& labelImage, CString& errorText) override;
    int CancelShipment(CString& message, const CString& reference) override;
    CString GetCourierName() override;

    // The process-wide batch flags of the courier's send runs.
    static CourierBatchFlags& BatchFlags();
};
