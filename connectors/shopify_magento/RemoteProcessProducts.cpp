// CRemoteProcess: the shops' product lists: one listing looked up, an account's
// list as a product file, and the checks of products' SKU mappings against them.
#include <cstdlib>

#include "connectors/amazon/AmazonReports.h"
#include "connectors/ebay/EbayApi.h"
#include "connectors/shopify_magento/AmazonStockFeeds.h"
#include "connectors/shopify_magento/MagentoApi.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "connectors/shopify_magento/RemoteProcessCommon.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/HttpRequest.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "platform/Window.h"
#include "products/ProductRecord.h"
#include "products/WebProductItem.h"

namespace {

// Answers three questions about what a shop lists: whether one listing exists, what an account's
// whole list holds, and which SKU mappings of given products are repeated or missing from that
// list. CollectProductStock groups the mappings by connection text, calls ImportWebsiteProducts
// once per group and matches the items it gets back to the mappings. The connection text is the
// key throughout: it makes the shop's client and is compared with the Text of each downloaded
// item. Exceptions are reported within each entry point and reach the caller as false, an empty
// path or a partial result.
bool Verbose() { return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "Verbose Logging", false); }

AmazonAccountRecord AmazonAccountOf(const CString& connectionText) {
    AmazonAccountRecord account;
    account.strConnection = connectionText;
    return account;
}

// Indexes into a row of kMappingsSql, so the order here must stay that of its SELECT list.
enum { M_ID, M_PRODUCT, M_CONNECT, M_PLATFORM, M_ITEM, M_SKU };
// The sort is part of the duplicate check: CollectProductStock compares a row only with the one
// kept before it, so equal mappings must come next to each other. nID is not sorted, so which of
// two equal rows counts as the first is left to the database.
const char kMappingsSql[] =
    "SELECT nID, nProductID, nConnectID, nSellingPlatform, sItem, sSKU FROM TProductMap WHERE nProductID IN (%s) "
    "ORDER BY nSellingPlatform, nConnectID, nProductID, sItem, sSKU";

// Empty or non-numeric text gives 0, which the account check in CollectProductStock then rejects.
long ToLong(const CString& text) { return std::atol(text); }

}  // namespace

// Only the eBay branch writes to product; the others just answer whether the listing is there.
// False therefore stands for not found, bad arguments, a failed download and an exception alike.
bool CRemoteProcess::ImportProductDetails(CDatabaseConnection& /*connection*/, int platform, int connectionId,
                                          const CString& listingId, CProductRecord& product,
                                          CAmazonListingCache* cache) {
    if (connectionId <= 0 || platform < 0 || listingId.IsEmpty()) return false;
    try {
        g_nErrorCode = -15112;
        const CString text = GetConnectionText(connectionId);
        const bool verbose = Verbose();
        switch (platform) {
        case 1: {
            CEbayApi ebay(text, verbose, 1, false);
            return ebay.GetItemDetails(listingId, product);
        }
        case 3: {
            // Without a cache no list is downloaded for a single look-up, so the answer is false
            // whatever the shop holds.
            if (!cache) return false;
            bool known = false, found = false;
            for (const CAmazonListingRef& ref : *cache) {
                if (ref.ConnectionId != connectionId) continue;
                // One entry of the account is enough to show that its list was downloaded, so a
                // listing absent from the cache is then answered with false and no new download.
                // An account whose list gave no entries is downloaded again next time.
                known = true;
                if (ref.ListingId == listingId) found = true;
            }
            // An account once downloaded is answered from the cache.
            if (known) return found;
            CAmazonReports reports(AmazonAccountOf(text), verbose, CString());
            std::vector<CWebProductItem> items;
            // The items are wanted in memory only. A failed download returns before the cache is
            // touched, so the next look-up tries again.
            if (!reports.DownloadProductDetails(CString(), true, 0, 0, &items, text.str(), CString())) return false;
            for (const CWebProductItem& item : items) {
                if (item.Text != text.str()) continue;
                bool there = false;
                // A listing may come more than once in the list, for instance under two SKUs; it
                // gets one cache entry.
                for (const CAmazonListingRef& ref : *cache)
                    if (ref.ConnectionId == connectionId && ref.ListingId == item.ListingId.c_str()) there = true;
                if (!there) cache->push_back({connectionId, item.ListingId.c_str()});
                if (item.ListingId == listingId.str()) found = true;
            }
            return found;
        }
        case 18: {
            GetMagentoApiHolder();
            CMagentoApi* magento = GetMagentoApiFromSettings(text, verbose);
            // The answer is taken before DestroyMagentoApis, after which the pointer must not be
            // used.
            const bool found = magento && magento->FetchProduct(listingId);
            DestroyMagentoApis();
            return found;
        }
        case 21: {
            CShopifyApi shopify(text, verbose);
            return shopify.VariantExists(listingId);
        }
        default: return false;
        }
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// The path doubles as the success flag: each branch sets it before its import and empties it on
// failure. The filters differ by shop: eBay and Amazon are given skuList, Shopify itemList,
// Magento both, and stockOnly goes to eBay alone.
CString CRemoteProcess::ImportWebsiteProducts(CDatabaseConnection* connection, int platform,
                                              const CString& connectionText, bool detailsGiven, int detailMask1,
                                              int detailMask2, std::vector<CWebProductItem>* list, bool stockOnly,
                                              const CString& skuList, const CString& itemList) {
    DeleteWebServiceLogs();
    // This check is what lets the default branch below stand for platform 18; a new platform needs
    // both an entry here and a case of its own.
    if (!connection || (platform != 1 && platform != 3 && platform != 18 && platform != 21)) return CString();
    CString path;
    try {
        g_nErrorCode = -15113;
        const bool verbose = Verbose();
        const std::string text = connectionText.str();
        switch (platform) {
        case 1: {
            CEbayApi ebay(connectionText, verbose, 1, false);
            CEbayProductPagesRequest request;
            request.m_sFilePath = path = GetProgramFilePath("EbayProducts.csv");
            request.m_bDetailsGiven = detailsGiven;
            request.m_nDetails1 = detailMask1;
            request.m_nDetails2 = detailMask2;
            request.m_pItems = list;
            request.m_sText = text;
            request.m_bStockOnly = stockOnly;
            request.m_sSkuList = skuList;
            if (!ebay.ImportProductPages(request)) {
                path.Empty();
                // eBay's failure goes to the log as a forced line, while the other shops' failures
                // open a message box.
                RemoteLogLine("There was a problem importing the Ebay products", true);
            }
            break;
        }
        case 3: {
            CAmazonReports reports(AmazonAccountOf(connectionText), verbose, CString());
            path = GetProgramFilePath("AmazonProducts.csv");
            if (!reports.DownloadProductDetails(path, detailsGiven, detailMask1, detailMask2, list, text, skuList)) {
                path.Empty();
                AfxMessageBox("There was a problem importing the Amazon products", MB_OK);
            }
            break;
        }
        case 21: {
            CShopifyApi shopify(connectionText, verbose);
            path = GetProgramFilePath("ShopifyProducts.csv");
            if (!shopify.ImportProducts(path, detailsGiven, detailMask1, detailMask2, list, text, itemList)) {
                path.Empty();
                AfxMessageBox("There was a problem importing the Shopify products", MB_OK);
            }
            break;
        }
        default: {
            GetMagentoApiHolder();
            CMagentoApi* magento = GetMagentoApiFromSettings(connectionText, verbose);
            path = GetProgramFilePath("MagentoProducts.csv");
            // A client that could not be made counts as a failed import, and the null test must
            // come first to keep the call from being reached.
            if (!magento || !magento->ImportProducts(path, detailsGiven, detailMask1, detailMask2, list, text,
                                                     skuList, itemList)) {
                path.Empty();
                AfxMessageBox("There was a problem importing the Magento products", MB_OK);
            }
            DestroyMagentoApis();
            break;
        }
        }
    } catch (...) {
        ReportCurrentException();
        // The path may already have been set when the exception came; left so, the caller would
        // take the list as read.
        path.Empty();
    }
    return path;
}

CString CRemoteProcess::CollectProductStock(CDatabaseConnection& connection, const CString& productIds,
                                            CString& duplicates, bool& checkFailed, bool checkNotForSale) {
    // The results are reset before anything can return, so an early exit leaves the caller no
    // values from a former call.
    duplicates.Empty();
    checkFailed = false;
    CString result;
    m_stockItems.clear();
    m_connections.clear();
    ClearStockMessages();
    DeleteWebServiceLogs();
    // Remembers whether the log was indented, so that the step back at the end happens only after
    // a step in.
    bool indented = false;
    try {
        g_nErrorCode = -15114;
        std::vector<CStringArray> rows;
        // The ids become part of the statement's text instead of bound values, so anything that is
        // not a list of ids is refused first.
        if (!IsSqlIdList(productIds) || !QueryBoundRows(connection, WithIdList(kMappingsSql, productIds), {}, rows))
            return result;
        RemoteLogLine("Please wait while the Product stock information is collected");
        theLog.Indent(1);
        indented = true;
        // Points into rows, which must not change during the loop. Skipped rows do not become the
        // previous one, so they cannot separate two equal mappings.
        const CStringArray* previous = nullptr;
        CString previousText;
        for (const CStringArray& row : rows) {
            const long connect = ToLong(row[M_CONNECT]);
            // A mapping without account, SKU or listing cannot be compared with a shop's list, so
            // it is left out of both results.
            if (connect <= 0 || row[M_SKU].IsEmpty() || row[M_ITEM].IsEmpty()) continue;
            const CString text = GetConnectionText(connect);
            if (text.IsEmpty()) continue;
            auto item = std::make_unique<CRemoteStockItem>();
            item->ConnectionText = text;
            item->MainSku = row[M_SKU];
            item->ItemId = row[M_ITEM];
            item->ProductId = static_cast<int>(ToLong(row[M_PRODUCT]));
            item->Platform = static_cast<int>(ToLong(row[M_PLATFORM]));
            item->MapId = static_cast<int>(ToLong(row[M_ID]));
            // The first of several equal mappings stays unmarked: of three equal rows with ids 40,
            // 41 and 42, the last two become duplicates. The accounts are compared by connection
            // text, not by number.
            item->Duplicate = previous && (*previous)[M_PLATFORM] == row[M_PLATFORM] && previousText == text &&
                              (*previous)[M_PRODUCT] == row[M_PRODUCT] && (*previous)[M_ITEM] == row[M_ITEM] &&
                              (*previous)[M_SKU] == row[M_SKU];
            m_stockItems.push_back(std::move(item));
            previous = &row;
            previousText = text;
            // Accounts are grouped by their text as well, so two account numbers with the same
            // text share one download.
            CRemoteConnection* group = nullptr;
            for (auto& c : m_connections)
                if (c->ConnectionText == text) group = c.get();
            if (!group) {
                auto made = std::make_unique<CRemoteConnection>();
                made->ConnectId = connect;
                made->Platform = static_cast<int>(ToLong(row[M_PLATFORM]));
                made->ConnectionText = text;
                group = made.get();
                m_connections.push_back(std::move(made));
            }
            // The brackets keep entries apart in the joined text: A1 and A12 become [A1][A12],
            // where [A1] does not match the start of the longer one.
            group->SkuList += "[" + row[M_SKU] + "]";
            group->ItemList += "[" + row[M_ITEM] + "]";
        }
        if (checkNotForSale && !m_stockItems.empty()) {
            // One vector is handed to every account's import, which is why the match below also
            // compares the connection text and the platform.
            std::vector<CWebProductItem> listed;
            for (const auto& group : m_connections) {
                // The path only tells whether the list was read; the items themselves come through
                // listed.
                const CString path =
                    ImportWebsiteProducts(&connection, group->Platform, group->ConnectionText, true, 0, 0, &listed,
                                          true, group->SkuList, group->ItemList);
                if (!path.IsEmpty()) continue;
                // An account whose list could not be read leaves its mappings unjudged, eBay's too.
                for (auto& item : m_stockItems)
                    if (item->ConnectionText == group->ConnectionText) item->CheckFailed = true;
                checkFailed = true;
            }
            // Counts the mappings still to be found, to end the search early: three mappings with
            // one duplicate start at 2, and the second match stops the loop. Mappings of an unread
            // account are counted too, which only means a longer search.
            size_t open = 0;
            for (const auto& item : m_stockItems)
                if (!item->Duplicate) ++open;
            for (const CWebProductItem& web : listed) {
                if (open == 0) break;
                // The loop goes on after a match, because two products may be mapped to the same
                // SKU and listing and one item must then mark both.
                for (auto& item : m_stockItems) {
                    if (item->Found || item->Duplicate) continue;
                    if (item->MainSku.str() == web.Sku && item->ItemId.str() == web.ListingId &&
                        item->ConnectionText.str() == web.Text && item->Platform == web.SiteType) {
                        item->Found = true;
                        --open;
                    }
                }
            }
        }
        for (const auto& item : m_stockItems) {
            if (item->CheckFailed) continue;
            CString id, line;
            id.Format("%d", item->MapId);
            // Duplicates are tested first: the search passes them over, so their Found stays false
            // and they would otherwise be returned as not for sale.
            if (item->Duplicate) {
                duplicates = AppendToCommaList(duplicates, id);
                line.Format("Product %s (%s) is duplicated", item->MainSku, ReadImportTypes(item->Platform));
                RemoteLogLine(line);
            } else if (checkNotForSale && !item->Found) {
                // Needs checkNotForSale, since without it no list was read and Found is false for
                // all mappings.
                result = AppendToCommaList(result, id);
                line.Format("Product %s (%s) is currently not for sale", item->MainSku,
                            ReadImportTypes(item->Platform));
                RemoteLogLine(line);
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    // Reached after an exception too, so the log's indent is put back and what was collected by
    // then is returned.
    if (indented) theLog.Indent(-1);
    m_connections.clear();
    return result;
}
