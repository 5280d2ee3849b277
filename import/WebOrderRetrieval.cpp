// The retrieval steps of web order sources: the step chosen by the source's
// order type, and the Shopify and Magento downloads into native order files.
#include <cstdlib>

#include "connectors/shopify_magento/MagentoApi.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/HttpRequest.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "import/ImportOrders.h"
#include "import/RemoteFileDefinition.h"
#include "platform/File.h"
#include "platform/Time.h"

namespace {
// Fetches orders from web sources and hands back the path of a file holding them, or an empty
// string when nothing was retrieved. RetrieveWebOrders picks the step by order type and, for
// native sources, by the format stored in the registry. The Shopify and Magento steps work alike:
// delete the earlier output, take the connection and a number of days from the delimited
// definition, query that period, write the file. The path becomes the result only after the write
// succeeded, so a caller can test for emptiness.
const char kTvlo[] = "\\TVLO";

void LogLine(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// The period of the last days up to now, logged as "<prefix>Retrieving orders between %s and %s".
void LastDays(long days, const char* prefix, time_t& from, time_t& to) {
    to = time(nullptr);
    // Plain seconds, not calendar days: 7 days go back 604800 seconds from now. With 0 days, which
    // is also what atol makes of empty or non-numeric text, both ends are the same moment.
    from = to - static_cast<time_t>(days) * 24 * 60 * 60;
    CString line;
    line.Format("%sRetrieving orders between %s and %s", prefix, CTime(from).Format("%A, %d %B, %Y").GetString(),
                CTime(to).Format("%A, %d %B, %Y").GetString());
    LogLine(line);
}

// A file left by an earlier run goes first, so a failed download leaves none.
CString FreshProgramFile(const char* name) {
    const CString path = GetProgramFilePath(name);
    DeleteFile(path);
    return path;
}
}  // namespace

CString CImportOrders::RetrieveWebOrders(const CString& definition, long orderType, long typeId,
                                         const CString& typeName, int listRow) {
    // Tested before the format lookup, so a remote file definition is downloaded whatever native
    // format is stored for the type.
    if ((orderType == 0 || orderType == 6) && IsRemoteFileDefinition(definition))
        return DownloadRemoteFile(definition, typeId, typeName, listRow);
    if (orderType == 0 || orderType == 6) {
        // The format is stored per type id. A missing entry reads as 0, which matches neither
        // download below and ends in the log line.
        const long format =
            CRegistryKey().ReadInt(REG_PRODUCT_TVLO, kTvlo, NumberedName("NANativeImportFormat", typeId, 0), 0);
        if (format == 6) return RetrieveShopifyOrders(definition, typeId, typeName, listRow);
        if (format == 1) return RetrieveMagentoOrders(definition, typeId, typeName, listRow);
        LogLine("Retrieving orders from this web source is not available yet", true);
        return CString();
    }
    if (orderType == 3) return RetrieveAmazonReport(definition, typeId, typeName, listRow, m_strSiteName);
    if (orderType == 1) return RetrieveEbayOrders(definition, typeId, typeName, listRow);
    LogLine("Retrieving orders from this web source is not available yet", true);
    return CString();
}

CString CImportOrders::RetrieveShopifyOrders(const CString& definition, long typeNumber, const CString&, int) {
    CString result;
    try {
        g_nErrorCode = 112001;
        LogLine("Shopify: Retrieving Shopify connection details");
        DeleteWebServiceLogs();
        const CString path = FreshProgramFile("ShopifyOrders.csv");
        int position = -2;
        // Each call moves position on, so these four reads must keep the definition's order:
        // website, key, password, days.
        const CString website = GetNextDelimited(definition, position);
        const CString apiKey = GetNextDelimited(definition, position);
        const CString password = GetNextDelimited(definition, position);
        const long days = std::atol(GetNextDelimited(definition, position));
        time_t from = 0, to = 0;
        LastDays(days, "Shopify: ", from, to);
        CShopifySite site(website, apiKey, password);
        CShopifyApi client(site, m_bVerbose);
        ShopifyOrderQuery query;
        // Created, updated and processed dates get the same lower bound, and the same upper bound
        // below.
        query.created_at_min = query.updated_at_min = query.processed_at_min = from;
        query.created_at_max = query.updated_at_max = query.processed_at_max = to;
        CRegistryKey reg;
        query.status = "any";
        // Orders of any status are asked for unless the type's unshipped setting is on; then its
        // stored status is used, or "open" if none is stored.
        if (reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, NumberedName("NAShopifyUnshipped", typeNumber, 0), false))
            query.status =
                reg.ReadString(REG_PRODUCT_TVLO, kTvlo, NumberedName("NAShopifyFulfilType", typeNumber, 0), "open");
        CString line;
        const long r = client.GetOrders(query);
        if (r != 0) {
            line.Format("Shopify: There is a problem retrieving orders (%ld)", r);
            LogLine(line, true);
            return result;
        }
        // The client keeps what GetOrders fetched and writes it here, so the two calls must stay
        // in this order on the same client.
        if (!client.ImportOrders(path)) {
            line.Format("Shopify: Error retrieving orders - error %ld", 0L);
            LogLine(line, true);
            return result;
        }
        result = path;
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

CString CImportOrders::RetrieveMagentoOrders(const CString& definition, long, const CString&, int) {
    CString result;
    bool obtained = false;
    try {
        g_nErrorCode = 112002;
        LogLine("Magento: Retrieving Magento connection details");
        DeleteWebServiceLogs();
        const CString path = FreshProgramFile("MagentoOrders.csv");
        const CMagentoConnection connection = MagentoConnectionFromSettings(definition);
        int position = -2;
        // MagentoConnectionFromSettings takes the connection from the same definition, so five
        // fields are passed over here to reach the sixth, the number of days.
        for (int field = 0; field < 5; ++field) GetNextDelimited(definition, position);
        const long days = std::atol(GetNextDelimited(definition, position));
        time_t from = 0, to = 0;
        LastDays(days, "Magento: ", from, to);
        GetMagentoApiHolder();
        CMagentoApi* client = GetMagentoApi(connection, m_bVerbose);
        // Set once the client is in hand, so the clean-up after the try block also runs when a
        // later step throws.
        obtained = true;
        CMagentoOrderQuery query;
        query.CreatedFrom = query.UpdatedFrom = from;
        query.CreatedTo = query.UpdatedTo = to;
        CString line;
        const long r = client->GetOrders(query);
        if (r != 0) {
            line.Format("Magento: There is a problem retrieving orders (%ld)", r);
            LogLine(line, true);
        } else if (!CMagentoApi::WriteOrderFile(path, client->m_orders)) {
            line.Format("Magento: Error retrieving orders - error %ld", 0L);
            LogLine(line, true);
        } else {
            result = path;
        }
    } catch (...) {
        ReportCurrentException();
    }
    // The clients go after every retrieval, a failed one too.
    if (obtained) DestroyMagentoApis();
    return result;
}
