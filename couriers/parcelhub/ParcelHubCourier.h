// The ParcelHub courier (id 14): books one shipment per order over the
// service's REST paths with XML bodies, writes its label image, cancels by
// deleting the shipment and keeps the ParcelHub services of the courier list
// in step with what the account offers.
#pragma once

#include <string>

#include "core/HttpRequest.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/parcelhub/ParcelHubSettings.h"

struct ParcelHubShipmentReply {
    std::string shipmentId, parcelhubTrackingNumber, courierTrackingNumber, labelData;
};

class CParcelHubCourier : public CCourierBase, public CHttpRequest {
public:
    // row: the order's row; an unopened one stands for no order (the "SETUP" call).
    explicit CParcelHubCourier(CSubstData& row);
    ~CParcelHubCourier() override;

    CString SendOrders(CString& uniqueReference, CString& labelImage, CString& errorText) override;
    int CancelShipment(CString& message, const CString& reference) override;
    CString GetCourierName() override { return "ParcelHub"; }

    std::string GetAccessToken();
    // 0, or 45 when the exchange failed; headers: empty for the default lines.
    int SendRequest(const std::string& body, std::string& reply, const std::string& path, const char* method,
                    std::string& headers, bool secure);
    int BookShipment(ParcelHubShipmentReply& reply, bool setup);
    std::string BuildShipmentRequest(const CString& serviceCode, const CString& serviceCustomerUid, bool setup);
    int DeleteShipment(const CString& reference);
    CString ReportNetworkError(int result);

    static void SetBatchWeight(const CString& weight);
    static CString GetBatchWeight();
    static void SetBatchSize(const CString& width, const CString& height, const CString& depth);
    static CString GetBatchWidth();
    static CString GetBatchHeight();
    static CString GetBatchDepth();
    static void ClearBatchFlags();

    const CString& GetServiceCode() const { return m_strServiceCode; }
    const CString& GetErrorMessage() const { return m_strErrorMessage; }
    bool IsTestMode() const { return m_bTestMode; }

private:
    bool PromptWeightAndSize();
    void WriteLabelImage(const ParcelHubShipmentReply& reply, CString& labelImage, CString& errorText);
    // 46 with the message when the reply is an error or its status is not 2xx.
    bool IsFailedReply(const std::string& reply, const std::string& headers);
    void RefreshServiceList(const std::string& servicesReply, bool setup);
    CString AccountUserName();
    CString AccountPassword();

    CString m_strServiceCode;
    CString m_strUserId;
    CString m_strPassword;
    bool m_bTestMode = false;
    CString m_strErrorMessage;
    std::string m_strAccessToken;
    CParcelHubSettings m_settings;
};

// Registers the courier of id 14 with the factory (QW_TVLO's start-up).
void InstallParcelHubCourier();
// Whether the settings page's save should fill the service list: the courier
// has more than three services and its first is still the free "NS" one.
bool ParcelHubServicesNeedSetup();
// Builds a courier without an order and runs its "SETUP" call (the services
// query that fills the free services); the error text of a failure.
bool RunParcelHubSetup(CString& errorText);
// The HTTP status of a reply's header block; 0 when it holds none.
long ReplyStatusCode(const std::string& headers);
