// The makers of the web-service couriers and their "not available yet" answers.
#include "couriers/webservices/WebServiceCouriers.h"

#include "couriers/webservices/AmazonShippingCourier.h"
#include "couriers/webservices/ClickAndDropCourier.h"
#include "couriers/webservices/MyHermesCourier.h"

CString SendingNotAvailableText(const CString& courierName) {
    return "Sending to " + courierName + " is not available yet";
}

CString RefuseSending(const CString& courierName, CString& uniqueReference, CString& labelImage, CString& errorText) {
    uniqueReference.Empty();
    labelImage.Empty();
    errorText = SendingNotAvailableText(courierName);
    return CString();
}

int RefuseCancelling(const CString& courierName, CString& message) {
    message = SendingNotAvailableText(courierName);
    return 1;
}

void RegisterWebServiceCouriers() {
    RegisterCourierMaker(
        CAmazonShippingCourier::kCourierId, [](CSubstData& row) { return new CAmazonShippingCourier(row); },
        [] { CAmazonShippingCourier::BatchFlags().Clear(); });
    RegisterCourierMaker(
        CMyHermesCourier::kCourierId, [](CSubstData& row) { return new CMyHermesCourier(row); },
        [] { CMyHermesCourier::BatchFlags().Clear(); });
    RegisterCourierMaker(
        CClickAndDropCourier::kCourierId, [](CSubstData& row) { return new CClickAndDropCourier(row); },
        [] { CClickAndDropCourier::BatchFlags().Clear(); });
}
