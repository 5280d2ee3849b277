// CMagentoApi: the Magento client base, its native order file and the client factory.
#include "connectors/shopify_magento/MagentoApi.h"

#include <cstdio>
#include <memory>

#include "connectors/shopify_magento/Magento1Api.h"
#include "core/HttpRequest.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "platform/AtomicFile.h"

namespace {

std::unique_ptr<CMagentoApi> g_magento1;

void ResetMagentoApis() { g_magento1.reset(); }
const bool kStateResetRegistered = RegisterProgramStateReset(ResetMagentoApis);

CString Amount(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%01.2f", value);
    CString result(text);
    result.Replace(",", ".");
    return result;
}

CString Date(time_t time) { return CString(FormatTimestamp(time, 2, true)); }

CString NoCommas(const CString& text) {
    CString result = text;
    result.Replace(",", " ");
    return result;
}

// Between double quotes, commas made blanks; a quote inside is doubled so the row keeps its columns.
CString Quoted(const CString& text) {
    CString inner = NoCommas(text);
    inner.Replace("\"", "\"\"");
    return "\"" + inner + "\"";
}

CString Person(const CMagentoAddress& a) {
    CString inner = NoCommas(a.firstname) + " " + a.lastname;
    inner.Replace("\"", "\"\"");
    return "\"" + inner + "\"";
}

time_t StatusTime(const CMagentoOrder& order, const char* status) {
    for (const CMagentoStatusHistory& entry : order.status_history)
        if (entry.status == status) return entry.created_at;
    return 0;
}

void AddAddress(std::vector<CString>& row, const CMagentoAddress& a) {
    row.push_back(Person(a));
    for (const CString* text :
         {&a.street1, &a.street2, &a.city, &a.company, &a.postcode, &a.region, &a.country_id, &a.telephone, &a.fax})
        row.push_back(Quoted(*text));
}

}  // namespace

CMagentoApi::CMagentoApi(const CMagentoConnection& connection, bool)
    : m_connection(connection), m_pRequest(new CHttpRequest(HTTP_SERVICE_MAGENTO)) {
    (void)kStateResetRegistered;
    m_pRequest->m_strHost = connection.Website.str();
    m_pRequest->m_strObjectPath = connection.Folder.str();
}

CMagentoApi::~CMagentoApi() { delete m_pRequest; }

bool CMagentoApi::Send(const std::string& request, std::string& reply) {
    // The API key and session go over TLS unless the shop is set to plain HTTP.
    const bool plain = CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\Magento", "PlainHttp", false);
    std::string headers = "SOAPAction: \"urn:Action\"\r\n";
    reply.clear();
    return m_pRequest->Send(request, reply, headers, "POST", !plain, nullptr);
}

std::string CMagentoApi::FormatFilterTime(const std::string& text) {
    const std::vector<std::string> pieces = SplitString(text, "T");
    if (pieces.size() != 2) return std::string();
    std::string joined = pieces[0] + " " + pieces[1];
    joined.pop_back();
    return joined;
}

bool CMagentoApi::WriteOrdersFile(const std::vector<CMagentoOrder>& orders, const CString& path) {
    CString text =
        "Order ID,Invoice Email,Order date,Payment date,Dispatch date,Currency,Sub-total,Discount,Grand total,Total "
        "P&P,SubTotal tax,Total Tax,Shipping method,Item ID,SKU,Item title,Item price,Item quantity,Item total,Item "
        "tax,Item weight,Shipped Qty,Listed on,Invoice Buyer ID,Invoice Customer,Invoice Address line 1,Invoice "
        "Address line 2,Invoice Address line 3,Invoice Company,Invoice Postcode,Invoice County,Invoice "
        "Country,Invoice Telephone,Invoice Fax,Delivery Customer,Delivery Address line 1,Delivery Address line "
        "2,Delivery Address line 3,Delivery Company,Delivery Postcode,Delivery County,Delivery Country,Delivery "
        "Telephone,Delivery Fax,Payment Status,Transaction ID, Item Trans,Payment method,Courier,Tracking "
        "Info.,Tracking ID\r\n";
    for (const CMagentoOrder& order : orders) {
        const time_t processing = StatusTime(order, "processing");
        const time_t complete = StatusTime(order, "complete");
        time_t paid = 0;
        if (order.grand_total - order.total_paid == 0) paid = processing != 0 ? processing : complete;
        CString store = order.store_name;
        store.Replace("\r", "");
        store.Replace("\n", " ");
        for (const CMagentoOrderItem& item : order.items) {
            time_t dispatched = 0;
            if (complete != 0 || item.qty_shipped > 0) dispatched = complete != 0 ? complete : processing;
            std::vector<CString> row = {order.increment_id,
                                        order.customer_email,
                                        Date(order.created_at),
                                        Date(paid),
                                        Date(dispatched),
                                        order.order_currency_code,
                                        Amount(order.subtotal),
                                        Amount(order.discount_amount),
                                        Amount(order.grand_total),
                                        Amount(order.shipping_amount),
                                        Amount(order.line_tax_total),
                                        Amount(order.tax_amount),
                                        NoCommas(order.shipping_description),
                                        item.item_id,
                                        NoCommas(item.sku),
                                        Quoted(item.name),
                                        Amount(item.price),
                                        Amount(item.qty_ordered),
                                        Amount(item.row_total),
                                        Amount(item.tax_amount),
                                        Amount(item.row_weight),
                                        Amount(item.qty_shipped),
                                        "\"" + store + "\"",
                                        order.billing_address.address_id};
            AddAddress(row, order.billing_address);
            AddAddress(row, order.shipping_address);
            row.push_back(order.status);
            row.push_back(order.order_id);
            row.push_back(item.item_id);
            row.push_back(NoCommas(order.payment_method));
            row.push_back(NoCommas(order.carrier));
            row.push_back(NoCommas(order.track_title));
            // A comma would end the column: it goes as in the other plain columns.
            row.push_back(NoCommas(order.track_number));
            for (const CString& value : row) text += value + ",";
            text += "\r\n";
        }
    }
    CAtomicFile file;
    if (!file.Open(path)) return false;
    if (!file.Write(text.GetString(), static_cast<size_t>(text.GetLength()))) return false;
    return file.Commit();
}

CMagentoApi* CMagentoApiFactory::GetMagentoApi(const CMagentoConnection& connection, bool verbose) {
    if (connection.Version != 0) return nullptr;
    if (!g_magento1) g_magento1 = std::make_unique<CMagento1Api>(connection, verbose);
    return g_magento1.get();
}

CMagentoApiFactory& GetMagentoApiFactory() {
    static CMagentoApiFactory factory;
    return factory;
}

void ReleaseMagentoApis() { ResetMagentoApis(); }
