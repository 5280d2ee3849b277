// The couriers of the web services (Amazon Shipping, Evri, Royal Mail Click &
// Drop): their makers, and the answers they give while their services are
// not built yet.
#pragma once

#include "platform/CString.h"

// Registers the makers of couriers 5, 15 and 16 with their batch-flag clearers
// (QW_TVLO's start-up).
void RegisterWebServiceCouriers();

// "Sending to <name> is not available yet".
CString SendingNotAvailableText(const CString& courierName);
// The answers of a send and a cancel that the courier cannot do yet.
CString RefuseSending(const CString& courierName, CString& uniqueReference, CString& labelImage, CString& errorText);
int RefuseCancelling(const CString& courierName, CString& message);

// A courier's once-per-run batch weight and size flags: set when the run's
// weight or size was asked once for all its orders; cleared when a run starts.
struct CourierBatchFlags {
    bool weightSet = false;
    bool sizeSet = false;
    void Clear() { weightSet = sizeSet = false; }
};
