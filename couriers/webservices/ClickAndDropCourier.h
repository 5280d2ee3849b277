// The Royal Mail Click & Drop courier, courier id 16.
#pragma once

#include "couriers/framework/CourierBase.h"
#include "couriers/webservices/WebServiceCouriers.h"

class CClickAndDropCourier : public CCourierBase {
public:
    static constexpr int kCourierId = 16;
    explicit CClickAndDropCourier(CSubstData& row);

    CString SendOrders(CString& uniqueReference, CString& labelImage, CString& errorText) override;
    int CancelShipment(CString& message, const CString& reference) override;
    CString GetCourierName() override;
    // Its labels come back later from the Click & Drop application; until that
    // service is built every label is printable and no batch fills.
    bool CanPrintLabelsNow() override;
    bool IsBatchFull(long& failures) override;

    // The process-wide batch flags of the courier's send runs.
    static CourierBatchFlags& BatchFlags();
};
