// CMagentoApi: the Magento client base, its native order file, the shipping,
// stock and product operations over the generation's calls, and the client factory.
#include "connectors/shopify_magento/MagentoApi.h"

#include <cstdio>
#include <memory>

#include "connectors/shopify_magento/Magento1Api.h"
#include "connectors/shopify_magento/Magento2Api.h"
#include "connectors/shopify_magento/ShopProductImport.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "database/ConnectionIds.h"
#include "platform/AtomicFile.h"
#include "platform/ClassicNumbers.h"
#include "platform/File.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"
#include "products/WebProductItem.h"

namespace {

std::unique_ptr<CMagentoApi> g_magento1;
std::unique_ptr<CMagentoApi> g_magento2;

void ResetMagentoApis() {
    g_magento1.reset();
    g_magento2.reset();
}
const bool kStateResetRegistered = RegisterProgramStateReset(ResetMagentoApis);

CString Amount(double value) { return FormatClassic("%01.2f", value); }

CString Date(time_t time) { return CString(FormatTimestamp(time, 2, true)); }

// Between double quotes with a quote inside doubled, so the native reader reads the
// text back whole, commas and line breaks included.
CString Quoted(const CString& text) {
    CString inner = text;
    inner.Replace("\"", "\"\"");
    return "\"" + inner + "\"";
}

// A text column: unchanged unless it holds what would end or open a column.
CString Text(const CString& text) {
    if (text.FindOneOf(",\"\r\n") < 0) return text;
    return Quoted(text);
}

void AddAddress(std::vector<CString>& row, const CMagentoAddress& a) {
    row.push_back(Quoted(a.firstname + " " + a.lastname));
    for (const CString* text :
         {&a.street1, &a.street2, &a.city, &a.company, &a.postcode, &a.region, &a.country_id, &a.telephone, &a.fax})
        row.push_back(Quoted(*text));
}

const char kOrderFileHeader[] =
    "Order ID,Invoice Email,Order date,Payment date,Dispatch date,Currency,Sub-total,Discount,Grand total,Total "
    "P&P,SubTotal tax,Total Tax,Shipping method,Item ID,SKU,Item title,Item price,Item quantity,Item total,Item "
    "tax,Item weight,Shipped Qty,Listed on,Invoice Buyer ID,Invoice Customer,Invoice Address line 1,Invoice "
    "Address line 2,Invoice Address line 3,Invoice Company,Invoice Postcode,Invoice County,Invoice "
    "Country,Invoice Telephone,Invoice Fax,Delivery Customer,Delivery Address line 1,Delivery Address line "
    "2,Delivery Address line 3,Delivery Company,Delivery Postcode,Delivery County,Delivery Country,Delivery "
    "Telephone,Delivery Fax,Payment Status,Transaction ID, Item Trans,Payment method,Courier,Tracking "
    "Info.,Tracking ID\r\n";

}  // namespace

CMagentoApi::CMagentoApi(const CMagentoConnection& connection, bool)
    : CHttpRequest(HTTP_SERVICE_MAGENTO), m_connection(connection) {
    (void)kStateResetRegistered;
    m_strHost = connection.Website.str();
    m_strObjectPath = connection.Folder.str();
    CRegistryKey key;
    // A shop that goes silent ends the call after this many seconds; one that never stops
    // sending ends after the exchange limit.
    const int timeout = key.ReadInt(REG_PRODUCT_TVLO, "\\Magento", "TimeoutSeconds", 120);
    m_nTimeoutSeconds = timeout > 0 ? timeout : 120;
    const int exchange = key.ReadInt(REG_PRODUCT_TVLO, "\\Magento", "ExchangeTimeoutSeconds", 900);
    m_nExchangeTimeoutSeconds = exchange > 0 ? exchange : 900;
    m_bPlainHttp = key.ReadBool(REG_PRODUCT_TVLO, "\\Magento", "PlainHttp", false);
    // A download's many requests share their connections.
    KeepConnections(true);
    ClearFault();
}

CMagentoApi::~CMagentoApi() = default;

bool CMagentoApi::SendSoap(const std::string& request, const std::string& headers, std::string& reply) {
    // The key and session go over TLS unless the shop is set to plain HTTP.
    const bool plain = m_bPlainHttp;
    if (plain && !m_bPlainWarned) {
        m_bPlainWarned = true;
        theLog.WriteToFile("Magento: requests to " + CString(m_strHost.c_str()) +
                               " go over plain HTTP, so the API key is readable on the way",
                           true);
    }
    std::string headerText = headers;
    reply.clear();
    return Send(request, reply, headerText, "POST", !plain, nullptr);
}

std::string CMagentoApi::FormatFilterTime(const std::string& text) {
    const std::vector<std::string> pieces = SplitString(text, "T");
    if (pieces.size() != 2) return std::string();
    std::string joined = pieces[0] + " " + pieces[1];
    joined.pop_back();
    return joined;
}

std::string CMagentoApi::FilterTime(time_t time) { return FormatFilterTime(FormatTimestamp(time, 1, true)); }

time_t CMagentoApi::FindStatusTime(const std::vector<CMagentoStatusHistory>& history, const char* status) {
    for (const CMagentoStatusHistory& entry : history)
        if (entry.status == status) return entry.created_at;
    return 0;
}

CString CMagentoApi::ReplaceAll(CString text, const CString& what, const CString& replacement) {
    if (what.IsEmpty()) return text;
    text.Replace(what, replacement);
    return text;
}

CString CMagentoApi::CommasToSpaces(const CString& text) { return ReplaceAll(text, ",", " "); }

bool CMagentoApi::WriteOrderFile(const CString& path, const std::vector<CMagentoOrder>& orders) {
    CString text = kOrderFileHeader;
    for (const CMagentoOrder& order : orders) {
        const time_t processing = FindStatusTime(order.status_history, "processing");
        const time_t complete = FindStatusTime(order.status_history, "complete");
        time_t paid = 0;
        if (order.grand_total - order.total_paid == 0) paid = processing != 0 ? processing : complete;
        CString store = ReplaceAll(order.store_name, "\r", "");
        store = ReplaceAll(store, "\n", " ");
        for (const CMagentoOrderItem& item : order.items) {
            time_t dispatched = 0;
            if (complete != 0 || item.qty_shipped > 0) dispatched = complete != 0 ? complete : processing;
            std::vector<CString> row = {Text(order.increment_id),
                                        Text(order.customer_email),
                                        Date(order.created_at),
                                        Date(paid),
                                        Date(dispatched),
                                        Text(order.order_currency_code),
                                        Amount(order.subtotal),
                                        Amount(order.discount_amount),
                                        Amount(order.grand_total),
                                        Amount(order.shipping_amount),
                                        Amount(order.line_tax_total),
                                        Amount(order.tax_amount),
                                        Text(order.shipping_description),
                                        Text(item.item_id),
                                        Text(item.sku),
                                        Quoted(item.name),
                                        Amount(item.price),
                                        Amount(item.qty_ordered),
                                        Amount(item.row_total),
                                        Amount(item.tax_amount),
                                        Amount(item.row_weight),
                                        Amount(item.qty_shipped),
                                        Quoted(store),
                                        Text(order.billing_address.address_id)};
            AddAddress(row, order.billing_address);
            AddAddress(row, order.shipping_address);
            for (const CString* value : {&order.status, &order.order_id, &item.item_id, &order.payment.method,
                                         &order.carrier, &order.track_title, &order.track_number})
                row.push_back(Text(*value));
            for (const CString& value : row) text += value + ",";
            text += "\r\n";
        }
    }
    CAtomicFile file;
    if (!file.Open(path)) return false;
    if (!file.Write(text.GetString(), static_cast<size_t>(text.GetLength()))) return false;
    return file.Commit();
}

long CMagentoApi::ShipOrder(CString& shipmentId, const CString& orderNumber, const CString& orderId,
                            const CMagentoShipRequest& request) {
    const std::vector<CMagentoShipment> lines = request.Lines;
    return ShipItems(shipmentId, orderNumber, orderId, lines, request);
}

long CMagentoApi::MarkShipped(std::vector<CMagentoShipRequest>& requests) {
    long result = MAGENTO_OK;
    for (CMagentoShipRequest& request : requests) {
        if (request.Done) {
            result = MAGENTO_OK;
            continue;
        }
        CString line;
        line.Format("Magento: Updating Magento Shipping for order %s for Item %ld", request.OrderNumber.str(),
                    request.TransactionId);
        theLog.AppendLogLine(line, false, false);
        CString shipmentId, orderId;
        orderId.Format("%d", static_cast<int>(request.TransactionId));
        m_sTrackWarning.Empty();
        result = ShipOrder(shipmentId, request.OrderNumber, orderId, CMagentoShipRequest(request));
        if (result != MAGENTO_OK) request.ErrorText.Format("Magento: Error %s : ", m_sFaultString.str());
        else if (!m_sTrackWarning.IsEmpty()) request.ErrorText = m_sTrackWarning;
        request.Result = result;
        request.Done = true;
    }
    return result;
}

long CMagentoApi::UpdateStock(std::vector<CMagentoProduct>& products) {
    long result = MAGENTO_OK;
    for (CMagentoProduct& product : products) {
        if (product.done) {
            result = MAGENTO_OK;
            continue;
        }
        CString line;
        line.Format("Magento: Updating Stock Level for product with SKU %s with a stock of %ld", product.sku.str(),
                    product.stock);
        theLog.AppendLogLine(line, false, false);
        result = UpdateStockItem(CMagentoProduct(product));
        if (result != MAGENTO_OK) product.error_text.Format("Magento: Error %s : ", m_sFaultString.str());
        product.result = result;
        product.done = true;
    }
    return result;
}

void CMagentoApi::FillProductRow(const CMagentoProduct& product, CProductRecord& row) {
    auto set = [&row](const char* column, const CString& value) { SetProductColumn(row, column, value); };
    CString number;
    set("SKU", product.sku);
    set("EAN", product.product_id);
    set("Title", product.name);
    set("Description", product.short_description);
    number.Format("%0.4f", product.price);
    set("Price", number);
    number.Format("%f", product.weight);
    set("Weight", number);
    number.Format("%ld", product.stock);
    set("CurrentStock", number);
    set("ProductType", product.type);
    set("WebPage", product.url_path);
    set("sTarvello", product.sku);
}

bool CMagentoApi::ImportProducts(const CString& path, bool detailsGiven, int details1, int details2,
                                 std::vector<CWebProductItem>* items, const std::string& text, const CString& skus,
                                 const CString& productIds) {
    DeleteFile(path);
    const CString scale = ReadProductImportDetails(detailsGiven, details1, details2);
    const long listed = ListProducts(details1 == 65536, skus, productIds);
    if (listed != MAGENTO_OK) {
        // No list is no product file: an outage must not pass for a shop without products.
        CString line;
        line.Format("Magento: The products could not be listed (%ld) %s", listed, m_sFaultString.str());
        theLog.WriteToFile(line, true);
        return false;
    }
    CProductRecord row(nullptr, nullptr, FALSE, FALSE);
    row.InitValues();
    BOOL written = TRUE;
    if (!items) written = row.WriteProductDataFile(path, nullptr, 1);
    for (const CMagentoProduct& product : m_products) {
        row.ClearValues();
        FillProductRow(CMagentoProduct(product), row);
        if (!items) {
            row.ImportDetailsFromWebsite(details1, details2, scale);
            written = row.WriteProductDataFile(path, nullptr, 2) && written;
        } else {
            const CString sku = row.m_astrValues[FindProductColumn("SKU")];
            if (!sku.IsEmpty())
                items->emplace_back(sku.str(), row.m_astrValues[FindProductColumn("EAN")].str(), 18, text);
        }
    }
    if (items) return true;
    return row.WriteProductDataFile(path, nullptr, 3) && written;
}

bool CMagentoApi::FetchProduct(const CString& itemId) {
    return ListProducts(false, CString(), "[" + itemId + "]") == MAGENTO_OK;
}

CMagentoApiHolder::~CMagentoApiHolder() { DestroyMagentoApis(); }

CMagentoApiHolder& GetMagentoApiHolder() {
    static CMagentoApiHolder holder;
    return holder;
}

CMagentoApi* GetMagentoApi(const CMagentoConnection& connection, bool verbose) {
    std::unique_ptr<CMagentoApi>& kept = connection.Version == 0 ? g_magento1 : g_magento2;
    // A kept client serves only its own shop, so no update reaches another one.
    if (kept && !(kept->m_connection == connection)) kept.reset();
    if (!kept) {
        if (connection.Version == 0) kept = std::make_unique<CMagento1Api>(connection, verbose);
        else kept = std::make_unique<CMagento2Api>(connection, verbose);
    }
    return kept.get();
}

CMagentoConnection MagentoConnectionFromSettings(const CString& definition) {
    CMagentoConnection connection;
    int position = -2;
    connection.Website = GetNextDelimited(definition, position);
    connection.Folder = GetNextDelimited(definition, position);
    connection.UserName = GetNextDelimited(definition, position);
    connection.ApiKey = GetNextDelimited(definition, position);
    connection.Version = atol(GetNextDelimited(definition, position));
    return connection;
}

namespace {
std::function<std::vector<CString>()>& MagentoTypeLister() {
    static std::function<std::vector<CString>()> lister;
    return lister;
}
}  // namespace

void SetMagentoImportTypeLister(std::function<std::vector<CString>()> lister) {
    MagentoTypeLister() = std::move(lister);
}

CMagentoApi* GetMagentoApiFromSettings(const CString& definition, bool verbose) {
    CMagentoConnection connection = MagentoConnectionFromSettings(definition);
    if (MagentoTypeLister()) {
        const CString shop = NormaliseConnectionText(definition);
        for (const CString& type : MagentoTypeLister()()) {
            if (NormaliseConnectionText(type) != shop) continue;
            connection.Version = MagentoConnectionFromSettings(type).Version;
            break;
        }
    }
    return GetMagentoApi(connection, verbose);
}

void DestroyMagentoApis() { ResetMagentoApis(); }
