// The Magento client base: the connection, query, shipping and order records,
// the virtual calls each generation supplies, the shop operations built on them
// (order file, shipping, stock, products) and the factory that keeps one client
// of each generation.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/HttpRequest.h"
#include "platform/CString.h"

class CProductRecord;
struct CWebProductItem;

struct CMagentoConnection {
    CString UserName;
    CString ApiKey;    // never logged
    CString Website;   // host (and port) of the shop
    CString Folder;    // path of the web-service endpoint
    long Version = 0;  // 0 Magento 1.X, else 2.x
    bool operator==(const CMagentoConnection&) const = default;
};

struct CMagentoOrderQuery {
    CString OrderNumber;
    time_t CreatedFrom = 0;
    time_t CreatedTo = 0;
    time_t UpdatedFrom = 0;
    time_t UpdatedTo = 0;
    CString Status;
};

// A shipment listing entry (IncrementId, OrderId and the first track) or a
// shipment line of a shipping request (OrderItemId and Qty).
struct CMagentoShipment {
    CMagentoShipment() = default;
    CMagentoShipment(const CString& orderItemId, double qty, const CString& carrierCode, const CString& title,
                     const CString& trackNumber)
        : OrderItemId(orderItemId), Qty(qty), CarrierCode(carrierCode), Title(title), TrackNumber(trackNumber) {}
    CString OrderItemId;
    double Qty = 0;
    CString CarrierCode;
    CString Title;
    CString TrackNumber;
    CString IncrementId;
    CString OrderId;
};

// One order to mark shipped, with the result of sending it.
struct CMagentoShipRequest {
    long TransactionId = 0;
    CString TrackingInfo;
    CString TrackNumber;
    CString Carrier;
    CString OrderNumber;
    bool SendEmail = false;
    bool IncludeComment = true;
    bool Done = false;
    long Result = 0;
    CString ErrorText;
    std::vector<CMagentoShipment> Lines;
    // The shipping update's own bookkeeping, carried along.
    long ItemId = 0;
    double Quantity = 0;
    time_t ShipDate = 0;
    long OrderSequence = 0;
};

struct CMagentoAddress {
    CString address_id, parent_id, address_type, firstname, lastname, company;
    CString street1, street2;  // the two lines of "street"
    CString city, region, postcode, country_id, telephone, fax, region_id;
};

struct CMagentoOrderItem {
    CString item_id, order_id, product_id, quote_item_id;
    bool is_virtual = false;
    time_t created_at = 0, updated_at = 0;
    CString product_type, product_options;
    double weight = 0;
    CString sku, name, applied_rule_ids;
    bool free_shipping = false, is_qty_decimal = false;
    double no_discount = 0;
    double qty_canceled = 0, qty_invoiced = 0, qty_ordered = 0, qty_refunded = 0, qty_shipped = 0;
    double cost = 0, price = 0, base_price = 0, original_price = 0, base_original_price = 0;
    double tax_percent = 0, tax_amount = 0, base_tax_amount = 0, tax_invoiced = 0, base_tax_invoiced = 0;
    double discount_percent = 0, discount_amount = 0, base_discount_amount = 0, discount_invoiced = 0,
           base_discount_invoiced = 0;
    double amount_refunded = 0, base_amount_refunded = 0;
    double row_total = 0, base_row_total = 0, row_invoiced = 0, base_row_invoiced = 0, row_weight = 0;
    CString gift_message_id, gift_message;
    bool gift_message_available = false;
    double base_tax_before_discount = 0, tax_before_discount = 0;
    CString weee_tax_applied;
    double weee_tax_applied_amount = 0, weee_tax_applied_row_amount = 0, base_weee_tax_applied_amount = 0,
           base_weee_tax_applied_row_amount = 0, weee_tax_disposition = 0, weee_tax_row_disposition = 0,
           base_weee_tax_disposition = 0, base_weee_tax_row_disposition = 0;
};

struct CMagentoPayment {
    CString payment_id, parent_id;
    double amount_ordered = 0, shipping_amount = 0, base_amount_ordered = 0, base_shipping_amount = 0;
    CString method, po_number, cc_type, cc_number_enc, cc_last4, cc_owner;
    int cc_exp_month = 0, cc_exp_year = 0, cc_ss_start_month = 0, cc_ss_start_year = 0;
};

struct CMagentoStatusHistory {
    CString parent_id;
    time_t created_at = 0;
    bool is_customer_notified = false;
    CString status;
    CString comment;
};

struct CMagentoOrder {
    CString order_id, increment_id, parent_id, customer_id;
    time_t created_at = 0, updated_at = 0;
    double shipping_amount = 0, discount_amount = 0, subtotal = 0, grand_total = 0;
    double line_tax_total = 0;  // the sum of the lines' tax_amount
    double tax_amount = 0, total_paid = 0, total_refunded = 0;
    double total_qty_ordered = 0;  // a whole number
    double total_canceled = 0, total_invoiced = 0, total_online_refunded = 0, total_offline_refunded = 0;
    double base_tax_amount = 0, base_shipping_amount = 0, base_shipping_incl_tax = 0, base_discount_amount = 0,
           base_subtotal = 0, base_grand_total = 0, base_total_paid = 0, base_total_refunded = 0,
           base_total_qty_ordered = 0, base_total_canceled = 0, base_total_invoiced = 0, base_total_online_refunded = 0,
           base_total_offline_refunded = 0;
    CString billing_address_id, billing_firstname, billing_lastname, billing_name;
    double weight = 0;
    CString shipping_method, shipping_description, shipping_address_id, shipping_firstname, shipping_lastname,
        shipping_name;
    CString carrier, track_title, track_number;  // of the order's first shipment
    CString customer_email, customer_firstname, customer_lastname, customer_group_id, customer_note_notify;
    bool customer_is_guest = false, email_sent = false;
    CString gift_message_id, gift_message;
    double store_to_base_rate = 0, store_to_order_rate = 0, base_to_global_rate = 0, base_to_order_rate = 0;
    CString store_name, remote_ip, quote_id, status, state, applied_rule_ids, global_currency_code, base_currency_code,
        store_currency_code, order_currency_code, store_id;
    bool is_active = false, is_virtual = false;
    CMagentoAddress shipping_address, billing_address;
    std::vector<CMagentoOrderItem> items;
    std::vector<CMagentoStatusHistory> status_history;  // oldest first
    CMagentoPayment payment;
    std::vector<std::pair<CString, CString>> carriers;  // (code, title)
};

struct CMagentoProduct {
    CString product_id;
    CString main_sku;  // the program's own SKU
    CString sku, name, type, short_description;
    double weight = 0;
    CString url_path;
    double price = 0;
    long stock = 0;
    long product_number = 0;  // the program's own number
    long result = 0;
    CString error_text;
    bool done = false;
};

// Result codes of the Magento calls.
enum : long {
    MAGENTO_OK = 0,
    MAGENTO_NOT_SENT = 45,
    MAGENTO_FAULT = 46,
    MAGENTO_MISSING = 47,
    MAGENTO_FAILED = 48,       // the call ended by an error of the program
    MAGENTO_NOT_OFFERED = 49,  // the shop's generation does not take this call
    MAGENTO_FAULT_102 = 102
};

class CMagentoApi : public CHttpRequest {
public:
    CMagentoApi(const CMagentoConnection& connection, bool verbose);
    ~CMagentoApi() override;
    CMagentoApi(const CMagentoApi&) = delete;
    CMagentoApi& operator=(const CMagentoApi&) = delete;

    virtual long GetOrders(const CMagentoOrderQuery& query) = 0;
    virtual long ListOrders(const CMagentoOrderQuery& query) = 0;
    virtual long ShipItems(CString& shipmentId, const CString& orderNumber, const CString& orderId,
                           const std::vector<CMagentoShipment>& lines, const CMagentoShipRequest& request) = 0;
    virtual long UpdateStockItem(const CMagentoProduct& product) = 0;
    virtual long ShipOrder(CString& shipmentId, const CString& orderNumber, const CString& orderId,
                           const CMagentoShipRequest& request);
    virtual long AddTrackNumber(const CString& shipmentIncrementId, const CMagentoShipRequest& request) = 0;
    virtual long ListProducts(bool skuList, const CString& skus, const CString& productIds) = 0;
    virtual std::string BuildOrderListRequest(const CMagentoOrderQuery& query) const = 0;
    virtual std::string BuildFilterItem(const char* field, const char* op, const std::string& value) const = 0;
    virtual long ParseOrderList(const std::string& reply) = 0;
    virtual long ParseOrder(std::string& text, CMagentoOrder& order) = 0;
    virtual long ParseAddress(std::string& text, CMagentoAddress& address) = 0;
    virtual long ParseItems(std::string& text, std::vector<CMagentoOrderItem>& items) = 0;
    virtual long ParsePayment(std::string text, CMagentoPayment& payment) = 0;
    virtual long ParseShipmentId(const std::string& reply, CString& shipmentId) = 0;
    virtual long Post(std::string request, const std::string& headers, std::string& reply) = 0;
    virtual bool ParseFault(const std::string& reply) = 0;

    void ClearFault() {
        m_sFaultCode.Empty();
        m_sFaultString.Empty();
    }
    void ClearOrders() { m_orders.clear(); }
    // "2021-03-04T05:06:07Z" as "2021-03-04 05:06:07"; empty unless the text has exactly one "T".
    static std::string FormatFilterTime(const std::string& text);
    // A time as the order and shipment filters send it (UTC).
    static std::string FilterTime(time_t time);

    // The native order file of the orders, replacing the file; false when it cannot be written.
    static bool WriteOrderFile(const CString& path, const std::vector<CMagentoOrder>& orders);
    // Sends every request not yet done; the result of the last request (0 when it was done already).
    long MarkShipped(std::vector<CMagentoShipRequest>& requests);
    // Sends the stock of every product not yet done; the result of the last one.
    long UpdateStock(std::vector<CMagentoProduct>& products);
    // The shop's products as a product data file, or as items when a list is given; false when
    // the list could not be fetched or the file not written.
    bool ImportProducts(const CString& path, bool detailsGiven, int details1, int details2,
                        std::vector<CWebProductItem>* items, const std::string& text, const CString& skus,
                        const CString& productIds);
    bool FetchProduct(const CString& itemId);
    static time_t FindStatusTime(const std::vector<CMagentoStatusHistory>& history, const char* status);
    static void FillProductRow(const CMagentoProduct& product, CProductRecord& row);
    static CString ReplaceAll(CString text, const CString& what, const CString& replacement);
    static CString CommasToSpaces(const CString& text);

    CMagentoConnection m_connection;
    std::vector<CMagentoOrder> m_orders;
    std::vector<CMagentoProduct> m_products;
    std::vector<CMagentoShipment> m_shipments;
    CString m_sFaultCode;
    CString m_sFaultString;
    // Set by ShipItems when the shipment was made but its track was refused.
    CString m_sTrackWarning;

protected:
    // While it lives, requests change the shop: each goes on a connection of its own.
    class CShopChange {
    public:
        explicit CShopChange(CHttpRequest& request) : m_request(request) { m_request.m_bFreshConnection = true; }
        ~CShopChange() { m_request.m_bFreshConnection = false; }
        CShopChange(const CShopChange&) = delete;
        CShopChange& operator=(const CShopChange&) = delete;

    private:
        CHttpRequest& m_request;
    };
    // POSTs one request with the given header lines to the current object path; false when nothing came back.
    bool SendSoap(const std::string& request, const std::string& headers, std::string& reply);

private:
    bool m_bPlainHttp = false;    // "PlainHttp" of "\\TVLO\\Magento", read when the client is made
    bool m_bPlainWarned = false;  // a client lives for one run: one warning per run
};

// The factory of the Magento clients: one client per generation, reused only for an equal connection.
class CMagentoApiHolder {
public:
    virtual ~CMagentoApiHolder();
};
CMagentoApiHolder& GetMagentoApiHolder();
// The client of the connection's generation (version 0: 1.X, else 2.x).
CMagentoApi* GetMagentoApi(const CMagentoConnection& connection, bool verbose);
// The same from a site definition "#[website][folder][user][key][version][days]". The version is
// that of the Magento import type with the same website, folder, user and key, as a stored
// connection keeps only those four; without such a type the text's own (none: 1.X).
CMagentoApi* GetMagentoApiFromSettings(const CString& definition, bool verbose);
// Installs the lister of the Magento import types' site definitions in list order.
void SetMagentoImportTypeLister(std::function<std::vector<CString>()> lister);
CMagentoConnection MagentoConnectionFromSettings(const CString& definition);
// Deletes the clients of both generations.
void DestroyMagentoApis();
