// CMagento2Api: the Magento 2 client over the shop's SOAP repository services -
// the order list and the shipment save with the bearer key, and the readers of
// the repository's order, address, line and payment elements.
#pragma once

#include <vector>

#include "connectors/shopify_magento/MagentoApi.h"

class CMagento2Api : public CMagentoApi {
public:
    using CMagentoApi::CMagentoApi;
    ~CMagento2Api() override;

    long GetOrders(const CMagentoOrderQuery& query) override;
    long ListOrders(const CMagentoOrderQuery& query) override;
    // Saves a shipment of the lines with one track (when the request has a carrier and a track number).
    long ShipItems(CString& shipmentId, const CString& incrementId, const CString& orderId,
                   const std::vector<CMagentoShipment>& lines, const CMagentoShipRequest& request) override;
    // Not taken by Magento 2: each returns MAGENTO_NOT_OFFERED with a fault text that says so.
    long UpdateStockItem(const CMagentoProduct& product) override;
    long AddTrackNumber(const CString& shipmentIncrementId, const CMagentoShipRequest& request) override;
    long ListProducts(bool skuList, const CString& skus, const CString& productIds) override;
    std::string BuildOrderListRequest(const CMagentoOrderQuery& query) const override;
    std::string BuildFilterItem(const char* field, const char* condition, const std::string& value) const override;
    long ParseOrderList(const std::string& reply) override;
    long ParseOrder(std::string& text, CMagentoOrder& order) override;
    long ParseAddress(std::string& text, CMagentoAddress& address) override;
    long ParseItems(std::string& text, std::vector<CMagentoOrderItem>& items) override;
    long ParsePayment(std::string text, CMagentoPayment& payment) override;
    long ParseShipmentId(const std::string& reply, CString& shipmentId) override;
    long Post(std::string request, const std::string& headers, std::string& reply) override;
    bool ParseFault(const std::string& reply) override;

    void SetServicePath(const char* service);
    // The three header lines of an operation: content type, action and the bearer key.
    std::string Headers(const char* operation) const;
    static void SumLineTax(CMagentoOrder& order);

private:
    std::string Frame(const char* requestElement, const std::string& body) const;
    long NotOffered(const char* what);
};
