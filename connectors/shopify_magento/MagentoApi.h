// The Magento clients of the order download: the connection and query records,
// the order records, the client base with the native order file it writes, and
// the factory that keeps one client of each generation.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "platform/CString.h"

struct CMagentoConnection {
    CString Website;  // host (and port) of the shop
    CString Folder;   // path of the web-service endpoint
    CString UserName;
    CString ApiKey;    // never logged
    long Version = 0;  // 0 Magento 1.X, else 2.x
};

struct MagentoOrderQuery {
    CString OrderNumber;
    CString Status;
    time_t CreatedFrom = 0, CreatedTo = 0;
    time_t UpdatedFrom = 0, UpdatedTo = 0;
};

struct CMagentoAddress {
    CString address_id, firstname, lastname, company, street1, street2, city, region, postcode, country_id, telephone,
        fax;
};

struct CMagentoOrderItem {
    CString item_id, sku, name;
    double price = 0, qty_ordered = 0, row_total = 0, tax_amount = 0, row_weight = 0, qty_shipped = 0;
};

struct CMagentoStatusHistory {
    time_t created_at = 0;
    CString status;
};

struct CMagentoOrder {
    CString order_id, increment_id, status, customer_email, order_currency_code, shipping_description, store_name;
    time_t created_at = 0;
    double tax_amount = 0, shipping_amount = 0, discount_amount = 0, subtotal = 0, grand_total = 0, total_paid = 0;
    double line_tax_total = 0;
    CMagentoAddress billing_address, shipping_address;
    std::vector<CMagentoOrderItem> items;
    CString payment_method;
    std::vector<CMagentoStatusHistory> status_history;  // by created time, earliest first
    CString carrier, track_title, track_number;
};

// One shipment of the order window with its first track.
struct CMagentoShipment {
    CString IncrementId, OrderId, CarrierCode, Title, TrackNumber;
    double Qty = 0;
};

// Result codes of the Magento calls.
enum : long {
    MAGENTO_OK = 0,
    MAGENTO_NOT_SENT = 45,
    MAGENTO_FAULT = 46,
    MAGENTO_MISSING = 47,
    MAGENTO_FAULT_102 = 102
};

class CHttpRequest;

class CMagentoApi {
public:
    CMagentoApi(const CMagentoConnection& connection, bool verbose);
    virtual ~CMagentoApi();
    CMagentoApi(const CMagentoApi&) = delete;
    CMagentoApi& operator=(const CMagentoApi&) = delete;

    // Fetches the orders of the query into m_orders; 0 or a result code.
    virtual long GetOrders(const MagentoOrderQuery& query) = 0;
    // Writes the orders as a native order file (under a temporary name, renamed when complete).
    static bool WriteOrdersFile(const std::vector<CMagentoOrder>& orders, const CString& path);
    // "2021-03-04T05:06:07Z" as "2021-03-04 05:06:07"; empty unless the text has exactly one "T".
    static std::string FormatFilterTime(const std::string& text);
    void ClearFault() {
        m_sFaultCode.Empty();
        m_sFaultString.Empty();
    }

    CMagentoConnection m_connection;
    std::vector<CMagentoOrder> m_orders;
    CString m_sFaultCode;
    CString m_sFaultString;

protected:
    // POSTs one SOAP request to the shop's endpoint; false when nothing came back.
    bool Send(const std::string& request, std::string& reply);

private:
    CHttpRequest* m_pRequest;
};

// The client of the connection's generation (a kept one of that generation is reused);
// null for a generation this build has no client for.
class CMagentoApiFactory {
public:
    CMagentoApi* GetMagentoApi(const CMagentoConnection& connection, bool verbose);
};
CMagentoApiFactory& GetMagentoApiFactory();
// Deletes the kept clients.
void ReleaseMagentoApis();
