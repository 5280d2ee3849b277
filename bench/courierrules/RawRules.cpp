// The hand-written courier rules run and the benchmark's data.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "BenchRules.h"

namespace {

// Rules and CountryOf index this with % 11, so both must change if the length does.
const char* const kCountries[] = {"UK", "FR", "DE", "IE", "ES", "IT", "NL", "BE", "US", "CA", "AU"};

// The field number also indexes the tests and codes in RulesFileText and the columns in
// FieldQuery, so their order must stay the same.
struct Condition {
    int field;  // 0 country (text Equals), 1 total (number Greater than), 2 postcode (Is One Of)
    std::string value;
};

struct Rule {
    std::vector<Condition> conditions;
    long courier, service;
    const char *courierName, *serviceName;
};

// Courier and service of rule k, from the shipped courier list.
const struct {
    long courier, service;
    const char *courierName, *serviceName;
} kTargets[] = {{1, 1, "Royal Mail", "Tracked 24"},
                {1, 2, "Royal Mail", "Tracked 48"},
                {3, 30, "Yodel", "Next Day"},
                {13, 130, "UK Mail", "Next Day"},
                {2, 20, "Royal Mail International", "International Tracked"}};

// Takes six neighbouring postcodes that wrap after P19, so k = 6 gives P18, P19, P0, P1, P2, P3.
// InList has to remove the space after each comma.
std::string ListOf(int k) {
    std::string list;
    for (int p = 0; p < 6; ++p) list += (p ? ", " : "") + std::string("P") + std::to_string((k * 3 + p) % 20);
    return list;
}

// Rule k wants country k % 11, a total above 40 * k and a postcode from ListOf(k). Order 11 (UK,
// 11.5, P3) meets rule 0, while order 1 (BE, 1.5, P13) passes the country of rule 7 but not its
// total of 280.
std::vector<Rule> Rules() {
    std::vector<Rule> rules;
    for (int k = 0; k < kRules; ++k) {
        Rule r;
        r.conditions = {{0, kCountries[k % 11]}, {1, std::to_string(40 * k)}, {2, ListOf(k)}};
        const auto& t = kTargets[k % 5];
        r.courier = t.courier;
        r.service = t.service;
        r.courierName = t.courierName;
        r.serviceName = t.serviceName;
        rules.push_back(r);
    }
    return rules;
}

bool InList(std::string field, const std::string& value) {
    // Commas at both ends make only whole entries match: P1 is not found in a list that holds just
    // P13.
    std::string list = "," + value + ",";
    for (size_t p; (p = list.find(", ")) != std::string::npos || (p = list.find(" ,")) != std::string::npos;)
        list.erase(p + (list[p] == ' ' ? 0 : 1), 1);
    // The quoted forms are looked up with the field's own spaces, so the text is kept before
    // trimming.
    const std::string raw = field;
    while (!field.empty() && field.front() == ' ') field.erase(0, 1);
    while (!field.empty() && field.back() == ' ') field.pop_back();
    return list.find("," + field + ",") != std::string::npos || list.find("'" + raw + "',") != std::string::npos ||
           list.find("\"" + raw + "\",") != std::string::npos;
}

bool Holds(const Condition& c, const std::string& value) {
    if (c.field == 0) return value == c.value;
    // The comparison is strict, and an empty total counts as 0, so it fails even rule 0.
    if (c.field == 1) return std::atof(value.c_str()) > std::atof(c.value.c_str());
    return InList(value, c.value);
}

std::string NoteStamp() {
    char host[256] = "";
    // The last byte of the zeroed buffer is not offered, so a host name cut to fit still ends in a
    // null.
    gethostname(host, sizeof host - 1);
    std::time_t now = std::time(nullptr);
    std::tm t;
    localtime_r(&now, &t);
    char stamp[320];
    // Outcome in main.cpp cuts a note after its first space and colon, so the stamp must end with
    // them.
    std::snprintf(stamp, sizeof stamp, "[%s] %04d/%02d/%02d-%02d:%02d.%02d :", host, t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return stamp;
}

}  // namespace

const char* CountryOf(int order) { return kCountries[(order * 7) % 11]; }
std::string PostcodeOf(int order) { return "P" + std::to_string((order * 13) % 20); }
double TotalOf(int order) { return (order % 400) + 0.5; }

// Writes the same Rules() that RunRawRules applies, numbered from 1. Rule 2 (k = 1) gets
// Courier=1, Service=2, Value1=FR, Value2=40 and Value3=P3 to P8.
std::string RulesFileText() {
    const char* tests[] = {"Equals", "Greater than", "Is One Of"};
    const int fields[] = {55, 20, 54};
    std::string text;
    int n = 0;
    for (const Rule& r : Rules()) {
        ++n;
        text += "[Rule" + std::to_string(n) + "]\r\nID=" + std::to_string(n) + "\r\nName=Rule " + std::to_string(n) +
                "\r\nCourier=" + std::to_string(r.courier) + "\r\nService=" + std::to_string(r.service) +
                "\r\nAndOr=AND\r\n";
        for (size_t k = 0; k < r.conditions.size(); ++k) {
            const std::string i = std::to_string(k + 1);
            const int f = r.conditions[k].field;
            text += "Field" + i + "=" + std::to_string(fields[f]) + "\r\nTest" + i + "=" + tests[f] + "\r\nValue" + i +
                    "=" + r.conditions[k].value + "\r\n";
        }
    }
    return text;
}

const char* FieldQuery(int field) {
    static const char* const kColumns[] = {"Delivery.sCountry", "TOrder.dGrandTotal", "Delivery.sPostCode"};
    static std::string queries[3];
    // Each text is built once and then left unchanged, so the returned pointer stays valid for
    // later calls.
    if (queries[field].empty())
        queries[field] = std::string("SELECT ") + kColumns[field] +
                         " FROM (TCustomer AS Delivery INNER JOIN (TCustomer AS Invoice INNER JOIN TOrder ON "
                         "Invoice.nCustSeq = TOrder.nInvoiceSeq) ON Delivery.nCustSeq = TOrder.nDeliverySeq) LEFT JOIN "
                         "TCustomValues ON TCustomValues.nOrderSeq = TOrder.nOrderSeq WHERE TOrder.nOrderSeq = ?";
    return queries[field].c_str();
}

void RunRawRules(const RawStatements& raw, const std::string& idList) {
    static const std::vector<Rule> rules = Rules();
    std::vector<std::pair<long, std::string>> orders;
    raw.salesNumbers(idList, orders);
    // The query gives no order of its own, so the rows are sorted by order number.
    std::sort(orders.begin(), orders.end());
    for (const auto& [order, sales] : orders) {
        const Rule* chosen = nullptr;
        for (const Rule& r : rules) {
            bool all = true;
            // Stops at the first failed condition, which saves its remaining queries. With ten
            // rules, order 1 costs 11 queries: two for rule 7 and one for each other rule.
            for (const Condition& c : r.conditions)
                if (!Holds(c, raw.fieldValue(c.field, order))) {
                    all = false;
                    break;
                }
            // The first rule that holds wins, so the order of the rules matters.
            if (all) {
                chosen = &r;
                break;
            }
        }
        if (!chosen) continue;
        const long changed =
            raw.setCourier(order, chosen->courier, chosen->service, chosen->courierName, chosen->serviceName);
        // A database may report no changed rows when the values were already the same. The order
        // is skipped only if it also has no unsent row.
        if (changed <= 0 && raw.unsentRows(order) <= 0) continue;
        const std::string note =
            std::string("Courier set to:") + chosen->courierName + " : Service set to " + chosen->serviceName;
        // The old notes are passed along so that the update can require that they are still in
        // place.
        const std::string old = raw.notes(order);
        raw.setNotes(order, old + NoteStamp() + note + "\r\n", old.empty(), old);
    }
}
