// Times the shop clients' downloads from fake shops on loopback against libcurl
// sending the same requests on one connection:
// (a) 10,000 Shopify orders in 40 pages of 250 through GetOrders and
//     ImportOrders against JsonCpp reading the same pages and a plain loop
//     writing the same columns; the two order files are compared byte for byte;
// (b) 500 Magento 1.X orders (order list, then each order's details and
//     carriers) against pugixml reading the replies; both sides' order ids,
//     line counts and carrier counts are compared.
// Each part checks its sides agree before it prints a ratio.
#include <curl/curl.h>
#include <json/json.h>
#include <pugixml.hpp>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "MagentoPeer.h"
#include "ShopifyPeer.h"
#include "bench/support/RunSpread.h"
#include "bench/support/ThreadCpu.h"
#include "connectors/shopify_magento/Magento1Api.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/FileHelpers.h"
#include "platform/net/NetTransfer.h"

namespace {

constexpr int kOrders = 500;
constexpr int kShopifyOrders = 10000;
constexpr int kShopifyPage = 250;
constexpr int kRuns = 5;

void Fail(const std::string& what) {
    std::fprintf(stderr, "shopclients: %s\n", what.c_str());
    std::exit(1);
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// (increment id, line count, carrier count) of each order, in list order.
using Seen = std::vector<std::tuple<std::string, size_t, size_t>>;

CMagentoPeer::Order BenchOrder(int n) {
    CMagentoPeer::Order o;
    o.entityId = std::to_string(1 + n);
    o.incrementId = std::to_string(100000001 + n);
    o.email = "buyer" + std::to_string(n) + "@example.com";
    o.firstname = "Zo\xC3\xAB";
    o.lastname = "M\xC3\xBCller";
    o.street = {
        "Stra\xC3\x9F"
        "e 5",
        "Flat " + std::to_string(n)};
    o.city = "K\xC3\xB6ln";
    o.postcode = "50667";
    o.subtotal = 10;
    o.grandTotal = o.paid = 12.5;
    for (int l = 0; l <= n % 5; ++l)
        o.lines.push_back(
            {o.entityId + std::to_string(l), "MUG-" + std::to_string(l), "Mug & saucer, blue", 1.0 + l, 4.5, 0.75, 0});
    o.history = {{"processing", "2026-12-01 10:05:00"}};
    return o;
}

Seen DownloadWithClient(const CMagentoConnection& connection) {
    CMagento1Api api(connection, false);
    if (api.GetOrders(CMagentoOrderQuery{}) != 0) Fail("the client's download failed");
    Seen seen;
    for (const CMagentoOrder& o : api.m_orders)
        seen.emplace_back(o.increment_id.str(), o.items.size(), o.carriers.size());
    return seen;
}

size_t Collect(char* data, size_t size, size_t count, void* to) {
    static_cast<std::string*>(to)->append(data, size * count);
    return size * count;
}

pugi::xml_node Response(const pugi::xml_document& doc, const char* name) {
    return doc.select_node((std::string("//*[local-name()='") + name + "']").c_str()).node();
}

// Posts the login, then every other recorded request with the new session.
Seen DownloadRaw(const std::string& url, const std::vector<CMagentoPeer::Request>& requests, const std::string& caFile,
                 const std::string& oldSession) {
    Seen seen;
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "SOAPAction: \"urn:Action\"");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    std::string session;
    for (const CMagentoPeer::Request& request : requests) {
        std::string body = request.body;
        if (request.call != "login")
            for (size_t at = body.find(oldSession); at != std::string::npos; at = body.find(oldSession, at + 1))
                body.replace(at, oldSession.size(), session);
        std::string reply;
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(curl) != CURLE_OK) Fail("a raw request failed");
        pugi::xml_document doc;
        if (!doc.load_buffer(reply.data(), reply.size())) Fail("a raw reply does not parse");
        if (request.call == "login") {
            session = Response(doc, "loginReturn").child_value();
        } else if (request.call == "salesOrderInfo") {
            const pugi::xml_node result = Response(doc, "result");
            size_t lines = 0;
            for (pugi::xml_node item = result.child("items").child("item"); item; item = item.next_sibling("item"))
                ++lines;
            seen.emplace_back(result.child_value("increment_id"), lines, 0);
        } else if (request.call == "salesOrderShipmentGetCarriers") {
            size_t carriers = 0;
            for (pugi::xml_node item = Response(doc, "result").child("item"); item; item = item.next_sibling("item"))
                ++carriers;
            if (seen.empty()) Fail("carriers before an order");
            std::get<2>(seen.back()) = carriers;
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return seen;
}

// ---- (a) Shopify ----

std::string ShopifyAddress(int n) {
    return "{\"name\":\"Zo\xC3\xAB M\xC3\xBCller\",\"address1\":\"Stra\xC3\x9F"
           "e 5\",\"address2\":\"Flat " +
           std::to_string(n) +
           "\",\"city\":\"K\xC3\xB6ln\",\"company\":\"\",\"zip\":\"50667\",\"province\":\"NRW\","
           "\"country\":\"Germany\",\"phone\":\"+49 221 000\"}";
}

// Order n with 1 to 5 lines; texts with commas, quotes and accented letters.
std::string ShopifyBenchOrder(int n) {
    std::string lines;
    for (int l = 0; l <= n % 5; ++l)
        lines += std::string(l == 0 ? "" : ",") + "{\"id\":" + std::to_string(n * 10LL + l) +
                 ",\"variant_id\":" + std::to_string(700000 + l) + ",\"sku\":\"MUG-" + std::to_string(l) +
                 "\",\"title\":\"Mug \\\"Blue\\\", large\",\"variant_title\":\"Blue\",\"price\":\"4.50\","
                 "\"quantity\":" +
                 std::to_string(l + 1) +
                 ",\"grams\":350,\"vendor\":\"Acme, Ltd\",\"tax_lines\":[{\"price\":\"0.90\",\"rate\":0.2,"
                 "\"title\":\"VAT\"}],\"properties\":[{\"name\":\"Gift\",\"value\":\"yes\"}]}";
    return "{\"id\":" + std::to_string(5000000 + n) + ",\"name\":\"#" + std::to_string(1001 + n) +
           "\",\"email\":\"buyer" + std::to_string(n) +
           "@example.com\",\"financial_status\":\"paid\",\"fulfillment_status\":null,\"cancel_reason\":null,"
           "\"created_at\":\"2026-12-01T10:05:00Z\",\"currency\":\"GBP\",\"subtotal_price\":\"12.50\","
           "\"total_discounts\":\"0.00\",\"total_price\":\"15.00\",\"total_tax\":\"2.50\",\"taxes_included\":false,"
           "\"note\":\"Leave at \\\"door\\\", please\",\"tags\":\"web, vip\",\"payment_gateway_names\":[\"paypal\"],"
           "\"shipping_lines\":[{\"code\":\"Standard\",\"price\":\"3.95\",\"title\":\"Standard\"}],"
           "\"billing_address\":" +
           ShopifyAddress(n) + ",\"shipping_address\":" + ShopifyAddress(n) + ",\"line_items\":[" + lines + "]}";
}

std::string ReadWhole(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

void DownloadShopifyWithClient(const std::string& path) {
    CShopifyApi api(CShopifySite("benchshop", "key", "secret"), false);
    if (api.GetOrders(CShopifyOrderQuery{}) != SHOPIFY_OK) Fail("the Shopify client's download failed");
    if (api.Orders().size() != static_cast<size_t>(kShopifyOrders)) Fail("the Shopify client missed orders");
    if (!api.ImportOrders(path.c_str())) Fail("the Shopify order file was not written");
}

// The raw side's writer: the same columns in a plain loop over the JSON values.
struct RawShopifyWriter {
    std::string out;

    static std::string Text(const Json::Value& object, const char* name) {
        const Json::Value* member = object.isObject() ? object.find(name, name + std::strlen(name)) : nullptr;
        return member == nullptr || member->isNull() ? std::string() : member->asString();
    }
    static double Number(const Json::Value& object, const char* name) {
        const Json::Value* member = object.isObject() ? object.find(name, name + std::strlen(name)) : nullptr;
        if (member == nullptr || member->isNull()) return 0.0;
        return member->isString() ? std::strtod(member->asCString(), nullptr) : member->asDouble();
    }
    void Amount(double value) {
        char buffer[64];
        out.append(buffer, static_cast<size_t>(std::snprintf(buffer, sizeof buffer, "%.2f,", value)));
    }
    void Quoted(const std::string& value) {
        out += '"';
        for (char c : value) {
            if (c == '"') out += '"';
            out += c;
        }
        out += "\",";
    }
    void Plain(const std::string& value) {
        if (value.find_first_of(",\"\r\n") != std::string::npos) return Quoted(value);
        out += value;
        out += ',';
    }
    void Address(const Json::Value& a) {
        for (const char* name :
             {"name", "address1", "address2", "city", "company", "zip", "province", "country", "phone"})
            Quoted(Text(a, name));
    }
    static double VatRate(const Json::Value& taxLines) {
        for (const Json::Value& tax : taxLines) {
            std::string title = Text(tax, "title");
            for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (title.find("VAT") != std::string::npos) return Number(tax, "price") > 0 ? Number(tax, "rate") : 0.0;
        }
        return 0.0;
    }

    void Order(const Json::Value& order) {
        double itemTax = 0.0, shipping = 0.0;
        for (const Json::Value& item : order["line_items"])
            for (const Json::Value& tax : item["tax_lines"]) itemTax += Number(tax, "price");
        std::string methods;
        for (const Json::Value& line : order["shipping_lines"]) {
            shipping += Number(line, "price");
            methods += (methods.empty() ? "" : ",") + Text(line, "code");
        }
        std::string dispatched;
        if (Text(order, "fulfillment_status") == "fulfilled")
            for (const Json::Value& f : order["fulfillments"]) dispatched = std::max(dispatched, Text(f, "updated_at"));
        std::string note = Text(order, "note");
        for (char& c : note) c = c == '"' ? '\'' : c == ',' ? ' ' : c;
        std::string payment;
        for (const Json::Value& gateway : order["payment_gateway_names"])
            payment += (payment.empty() ? "" : " ") + gateway.asString();
        const double taxesIncluded = order["taxes_included"].asBool();
        const double totalTax = Number(order, "total_tax");
        for (const Json::Value& item : order["line_items"]) {
            Plain(Text(order, "name"));
            Plain(Text(order, "email"));
            Plain(Text(order, "cancel_reason").empty() ? Text(order, "financial_status") : "CANCEL");
            out += Text(order, "created_at") + ",,";
            out += dispatched + ",";
            Plain(Text(order, "currency"));
            Amount(Number(order, "subtotal_price"));
            Amount(Number(order, "total_discounts"));
            Amount(Number(order, "total_price"));
            Amount(shipping);
            Amount(totalTax - itemTax);
            Amount(itemTax);
            Amount(totalTax);
            Quoted(methods);
            out += std::to_string(item["variant_id"].asUInt64()) + ",";
            Plain(Text(item, "sku"));
            Quoted(Text(item, "title"));
            Quoted(Text(item, "variant_title"));
            const double rate = VatRate(item["tax_lines"]);
            const double price = taxesIncluded ? Number(item, "price") / (rate + 1.0) : Number(item, "price");
            const int quantity = item["quantity"].asInt();
            double tax = 0.0;
            for (const Json::Value& line : item["tax_lines"]) tax += Number(line, "price");
            long shipped = 0;
            for (const Json::Value& f : order["fulfillments"])
                for (const Json::Value& line : f["line_items"])
                    if (line["id"].asUInt64() == item["id"].asUInt64()) shipped += line["quantity"].asInt();
            Amount(price);
            out += std::to_string(quantity) + ",";
            Amount(quantity * price);
            Amount(tax);
            Amount(item["grams"].asInt() * 0.001 * quantity);
            out.insert(out.size() - 1, "KG");
            out += std::to_string(shipped) + ",";
            std::string vendor = Text(item, "vendor");
            for (char& c : vendor) c = c == ',' ? ' ' : c;
            Plain(vendor);
            Amount(100.0 * rate);
            out.insert(out.size() - 1, "%");
            Quoted(Text(order, "email"));
            Address(order["billing_address"]);
            Address(order["shipping_address"]);
            Quoted(note);
            out += std::to_string(order["id"].asUInt64()) + ",";
            Quoted(payment);
            Quoted("[" + Text(order, "tags") + "]");
            const Json::Value& properties = item["properties"];
            for (Json::ArrayIndex i = 0; i < 5; ++i)
                Quoted(i < properties.size() ? Text(properties[i], "name") + " : " + Text(properties[i], "value") : "");
            out += "\r\n";
        }
    }
};

const char kShopifyFileHeader[] =
    "Order ID,Invoice Email,Payment Status,Order date,Payment date,Dispatch date,Currency,Sub-total,Discount,"
    "Grand total,Total P&P,Total P&P tax,SubTotal tax,Total Tax,Shipping method,Item ID,SKU,Item title,"
    "Item title2,Item price,Item quantity,Item total,Item tax,Item weight,Shipped Qty,Listed on,VAT rate,"
    "Invoice Buyer ID,Invoice Customer,Invoice Address line 1,Invoice Address line 2,Invoice Address line 3,"
    "Invoice Company,Invoice Postcode,Invoice County,Invoice Country,Invoice Telephone,Delivery Customer,"
    "Delivery Address line 1,Delivery Address line 2,Delivery Address line 3,Delivery Company,Delivery Postcode,"
    "Delivery County,Delivery Country,Delivery Telephone,Delivery Instructions,Transaction ID,Payment method,"
    "Notes,Item Field1,Item Field2,Item Field3,Item Field4,Item Field5\r\n";

// Fetches the recorded pages on one connection, reads each with JsonCpp and writes the file.
void DownloadShopifyRaw(const std::string& host, const std::vector<CShopifyPeer::Request>& requests,
                        const std::string& caFile, const std::string& authorization, const std::string& path) {
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, authorization.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    RawShopifyWriter writer;
    writer.out = kShopifyFileHeader;
    size_t orders = 0;
    for (const CShopifyPeer::Request& request : requests) {
        const std::string url = CShopifyPeer::Url(host, request.target);
        std::string reply;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(curl) != CURLE_OK) Fail("a raw Shopify request failed");
        Json::Value document;
        std::string errors;
        if (!reader->parse(reply.data(), reply.data() + reply.size(), &document, &errors))
            Fail("a raw Shopify reply does not parse");
        for (const Json::Value& order : document["orders"]) {
            writer.Order(order);
            ++orders;
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (orders != static_cast<size_t>(kShopifyOrders)) Fail("the raw Shopify side missed orders");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(writer.out.data(), 1, writer.out.size(), file) != writer.out.size())
        Fail("the raw Shopify file was not written");
    std::fclose(file);
}

void PrintRatio(const char* raw, const char* client, const std::vector<double>& clientWall,
                const std::vector<double>& rawWall, const std::vector<double>& clientCpu,
                const std::vector<double>& rawCpu) {
    const Spread cw = SpreadOf(clientWall), rw = SpreadOf(rawWall), cc = SpreadOf(clientCpu), rc = SpreadOf(rawCpu);
    std::printf("%-52s %.3f s (min %.3f, max %.3f), thread CPU %.3f s (min %.3f, max %.3f)\n", raw, rw.median, rw.min,
                rw.max, rc.median, rc.min, rc.max);
    std::printf("%-52s %.3f s (min %.3f, max %.3f), thread CPU %.3f s (min %.3f, max %.3f)\n", client, cw.median,
                cw.min, cw.max, cc.median, cc.min, cc.max);
    const double wall = cw.median / rw.median, cpu = cc.median / rc.median;
    std::printf("%-52s %.2f wall, %.2f thread CPU (goal 1.5 or less: wall %s, thread CPU %s)\n", "ratio", wall, cpu,
                wall <= 1.5 ? "met" : "missed", cpu <= 1.5 ? "met" : "missed");
}

void BenchShopify(const std::string& folder) {
    CShopifyPeer peer;
    peer.pageSize = kShopifyPage;
    for (int n = 0; n < kShopifyOrders; ++n) peer.orders.push_back(ShopifyBenchOrder(n));
    const CString host = peer.Start();
    if (host.IsEmpty()) Fail("the fake Shopify shop did not start");
    const std::string clientFile = folder + "client-orders.csv", rawFile = folder + "raw-orders.csv";
    // The raw side fetches the client's own requests.
    DownloadShopifyWithClient(clientFile);
    const std::vector<CShopifyPeer::Request> requests = peer.Requests();
    if (requests.size() != static_cast<size_t>(kShopifyOrders / kShopifyPage)) Fail("not 40 Shopify pages");
    const std::string authorization =
        CShopifyApi(CShopifySite("benchshop", "key", "secret"), false).GetAuthorizationHeader();
    std::vector<double> clientWall, rawWall, clientCpu, rawCpu;
    for (int run = 0; run < kRuns; ++run) {
        std::filesystem::remove(clientFile);
        std::filesystem::remove(rawFile);
        auto start = std::chrono::steady_clock::now();
        double cpu = ThreadCpu();
        DownloadShopifyWithClient(clientFile);
        clientCpu.push_back(ThreadCpu() - cpu);
        clientWall.push_back(Seconds(start));
        start = std::chrono::steady_clock::now();
        cpu = ThreadCpu();
        DownloadShopifyRaw(peer.Host(), requests, CWebPeer::CertificateFile().str(), authorization, rawFile);
        rawCpu.push_back(ThreadCpu() - cpu);
        rawWall.push_back(Seconds(start));
        const std::string client = ReadWhole(clientFile);
        if (client.empty() || client != ReadWhole(rawFile)) Fail("the two Shopify order files differ");
    }
    std::printf(
        "(a) %d Shopify orders of 1 to 5 lines in %d pages of %d from a loopback peer, then the order file; "
        "both files are the same byte for byte\n",
        kShopifyOrders, kShopifyOrders / kShopifyPage, kShopifyPage);
    PrintRatio("raw libcurl + JsonCpp + plain writer, median of 5", "CShopifyApi GetOrders + ImportOrders, median of 5",
               clientWall, rawWall, clientCpu, rawCpu);
}

void BenchMagento() {
    CMagentoPeer peer;
    for (int n = 0; n < kOrders; ++n) peer.orders.push_back(BenchOrder(n));
    const CString host = peer.Start();
    if (host.IsEmpty()) Fail("the fake shop did not start");
    // The shop's real time limits, not the tests' short ones.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Magento", "TimeoutSeconds", 120);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Magento", "ExchangeTimeoutSeconds", 900);
    CMagentoConnection connection;
    connection.Website = host;
    connection.Folder = peer.v1Path.c_str();
    connection.UserName = peer.userName.c_str();
    connection.ApiKey = peer.apiKey.c_str();
    // The raw side posts the client's own requests.
    const Seen first = DownloadWithClient(connection);
    const std::vector<CMagentoPeer::Request> requests = peer.Requests();
    const std::string url = "https://" + host.str() + peer.v1Path;
    std::vector<double> clientWall, rawWall, clientCpu, rawCpu;
    for (int run = 0; run < kRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        double cpu = ThreadCpu();
        const Seen client = DownloadWithClient(connection);
        clientCpu.push_back(ThreadCpu() - cpu);
        clientWall.push_back(Seconds(start));
        start = std::chrono::steady_clock::now();
        cpu = ThreadCpu();
        const Seen raw = DownloadRaw(url, requests, CWebPeer::CertificateFile().str(), "sess-1");
        rawCpu.push_back(ThreadCpu() - cpu);
        rawWall.push_back(Seconds(start));
        if (client.size() != static_cast<size_t>(kOrders) || raw != client || client != first)
            Fail("the two sides read different orders, lines or carriers");
    }
    std::printf(
        "(b) %d Magento 1.X orders of 1 to 5 lines (list, info and carriers each) from a loopback peer; both "
        "sides read the same ids, lines and carriers\n",
        kOrders);
    PrintRatio("raw libcurl + pugixml, median of 5", "CMagento1Api GetOrders, median of 5", clientWall, rawWall,
               clientCpu, rawCpu);
}

}  // namespace

// Both parts, or only "shopify" or "magento" when named.
int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-shop-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(folder);
    setenv("TVLO_HOME", folder.c_str(), 1);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    NetSetCaBundle(CWebPeer::CertificateFile());
    if (only.empty() || only == "shopify") BenchShopify(folder);
    if (only.empty() || only == "magento") BenchMagento();
    curl_global_cleanup();
    std::filesystem::remove_all(folder);
    return 0;
}
