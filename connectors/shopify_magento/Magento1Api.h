// CMagento1Api: the Magento 1.X client over the shop's SOAP v1 API - the login
// session renewed when it expires, the order list, order details, shipment and carrier calls.
#pragma once

#include <utility>
#include <vector>

#include "connectors/shopify_magento/MagentoApi.h"

class CMagento1Api : public CMagentoApi {
public:
    using CMagentoApi::CMagentoApi;

    long GetOrders(const MagentoOrderQuery& query) override;
    long Login();
    // Sends one request and checks its reply for a SOAP fault; an expired session (fault 5) is
    // renewed once and the request sent again.
    long Post(std::string request, std::string& reply);
    long ListOrders(const MagentoOrderQuery& query);
    long GetOrderInfo(const CString& incrementId, CMagentoOrder& order);
    // The shipments of the query's created window, each with its first track, into m_shipments.
    long ListShipments(const MagentoOrderQuery& query);
    // The order's carriers as (code, title) pairs; 47 when the reply lists none.
    long GetCarriers(const CString& incrementId, std::vector<std::pair<CString, CString>>& carriers);
    std::string BuildOrderListRequest(const MagentoOrderQuery& query) const;
    static std::string BuildFilterItem(const char* field, const char* op, const std::string& value);
    // True when the reply holds a SOAP fault; sets the fault code and text.
    bool ParseFault(const std::string& reply);

    std::vector<CMagentoShipment> m_shipments;
    CString m_sSessionId;
    int m_nLogins = 0;
};
