// CMagento1Api: the Magento 1.X client over the shop's SOAP v1 API - the login
// session renewed when it expires, the order, shipment and carrier calls, the
// shipping and track calls, the catalogue and stock calls and the reply readers.
#pragma once

#include <utility>
#include <vector>

#include "connectors/shopify_magento/MagentoApi.h"

class CMagento1Api : public CMagentoApi {
public:
    using CMagentoApi::CMagentoApi;
    ~CMagento1Api() override;

    long GetOrders(const CMagentoOrderQuery& query) override;
    long ListOrders(const CMagentoOrderQuery& query) override;
    // Creates the shipment of the lines (all items when there is none) and adds one track to it.
    long ShipItems(CString& shipmentId, const CString& orderNumber, const CString& orderId,
                   const std::vector<CMagentoShipment>& lines, const CMagentoShipRequest& request) override;
    long UpdateStockItem(const CMagentoProduct& product) override;
    long AddTrackNumber(const CString& shipmentIncrementId, const CMagentoShipRequest& request) override;
    long ListProducts(bool skuList, const CString& skus, const CString& productIds) override;
    std::string BuildOrderListRequest(const CMagentoOrderQuery& query) const override;
    std::string BuildFilterItem(const char* field, const char* op, const std::string& value) const override;
    long ParseOrderList(const std::string& reply) override;
    long ParseOrder(std::string& text, CMagentoOrder& order) override;
    long ParseAddress(std::string& text, CMagentoAddress& address) override;
    long ParseItems(std::string& text, std::vector<CMagentoOrderItem>& items) override;
    long ParsePayment(std::string text, CMagentoPayment& payment) override;
    long ParseShipmentId(const std::string& reply, CString& shipmentId) override;
    // Sends one request and checks its reply for a SOAP fault; an expired session (fault 5) is
    // renewed once and the request sent once more.
    long Post(std::string request, const std::string& headers, std::string& reply) override;
    // True when the reply holds a SOAP fault; sets the fault code and text.
    bool ParseFault(const std::string& reply) override;
    virtual long GetOrderInfo(const CString& incrementId, CMagentoOrder& order);
    virtual long ParseStatusHistory(std::string& text, std::vector<CMagentoStatusHistory>& history);

    long Login();
    long ParseOrderInfo(std::string reply, CMagentoOrder& order);
    // The shipments of the query's created window, each with its first track, into m_shipments.
    long ListShipments(const CMagentoOrderQuery& query);
    // The order's carriers as (code, title) pairs; 47 when the reply lists none.
    long GetCarriers(const CString& incrementId, std::vector<std::pair<CString, CString>>& carriers);
    long ParseCarriers(std::string reply, std::vector<std::pair<CString, CString>>& carriers);
    long ParseProductList(std::string reply);
    long ParseStockItemList(std::string reply, bool skuList);
    long ParseProductInfo(std::string reply, CMagentoProduct& product);
    // The request with the current session id in its sessionId element.
    std::string ReplaceSessionId(const std::string& request) const;
    std::string SessionElement() const;

    CString m_sSessionId;

private:
    long SessionCheck() { return m_sSessionId.IsEmpty() ? Login() : MAGENTO_OK; }
    long FaultResult() const;
    bool m_bLoggingIn = false;
};
