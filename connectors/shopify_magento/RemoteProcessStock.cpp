// CRemoteProcess: the stock of products sent to their shop listings (eBay,
// Amazon, Shopify, Magento), one log line and one stock-log row per listing.
#include <cstdlib>
#include <map>

#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbayWorkItem.h"
#include "connectors/shopify_magento/AmazonStockFeeds.h"
#include "connectors/shopify_magento/MagentoApi.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "connectors/shopify_magento/RemoteProcessCommon.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "connectors/shopify_magento/ShopifyProduct.h"
#include "core/ErrorReport.h"
#include "core/HttpRequest.h"
#include "core/RegistryKey.h"
#include "core/ResultsWindow.h"
#include "core/RunOptions.h"
#include "core/TextHelpers.h"
#include "core/WaitWindow.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "platform/Process.h"
#include "products/ProductRecord.h"
#include "resources/tvlo/ViewsResource.h"

namespace {

// Reads stock for a list of products, finds their shop listings, and sends each listing its
// quantity through the API of its platform. UpdateWebsiteStockLevels turns listings into entries
// of m_stockItems, and SendStockToWebsite then works through them one connection at a time,
// gathering results per platform before reporting them through StockReport. The two must run in
// that order, since the entries are the only input of the send step. Amazon records can outlive a
// call: they sit in a shared queue, so the code marks where its own records begin and leaves
// earlier ones in place.
const char kCaption[] = "Tarvello Order Processing";

// The platforms whose listings are sent, by their settings.
struct StockPlatforms {
    // UpdateWebsiteStockLevels fills this struct by position, so the order of these fields must
    // match the order in which it reads the settings.
    bool ebay, amazon, magento, shopify;
    // These numbers also choose the branch in SendStockToWebsite, where everything other than 1, 3
    // and 21 is handled as Magento. Returning false for an unknown platform keeps its listings out
    // of that last branch, so a new platform has to be added in both places.
    bool On(long platform) const {
        switch (platform) {
        case 1: return ebay;
        case 3: return amazon;
        case 18: return magento;
        case 21: return shopify;
        default: return false;
        }
    }
};

// Column positions in the rows of kProductsSql; they must follow the order of its SELECT list.
enum { P_ID, P_SKU, P_CURRENT, P_DISPLAY };
// Products without stock control drop out here, so they get no log line and are not in the list
// handed back.
const char kProductsSql[] =
    "SELECT nID, sSKU, nCurrentStock, nDisplayStockLevel FROM TProductMain WHERE nID IN (%s) AND "
    "bUseStockControl <> 0 ORDER BY nID";
enum { M_PRODUCT, M_CONNECT, M_PLATFORM, M_ITEM, M_SKU };
// Left without an ORDER BY because the caller may still add a connection condition before the
// sort.
const char kMappingsSql[] =
    "SELECT nProductID, nConnectID, nSellingPlatform, sItem, sSKU FROM TProductMap WHERE nProductID IN (%s)";

// Text that is empty or does not start with a number gives 0, so an empty display level means no
// limit and an empty connection id fails the test for a usable listing.
long ToLong(const CString& text) { return std::atol(text); }

// The whole numbers of a comma list (callers' lists may hold empty entries); empty when there is none.
CString WholeNumberList(const CString& list) {
    CString out;
    int at = 0;
    for (CString item = list.Tokenize(",", at); at >= 0; item = list.Tokenize(",", at)) {
        item.Trim();
        if (!item.IsEmpty() && IsSqlIdList(item)) out = AppendToCommaList(out, item);
    }
    return out;
}

// The quantity a listing is offered: the stock, held down to the display level when there is one.
int WebsiteStockQty(long current, long display) {
    if (display == 0) return static_cast<int>(current);
    return static_cast<int>(current < display ? current : display);
}

// One listing's report: its log line and its stock-log row.
struct StockReport {
    CDatabaseConnection& connection;
    int* updatedCount;
    int* failedCount;
    CString updatedList;

    void Add(const char* prefix, const CString& mainSku, const CString& sku, int qty, int productId, bool ok,
             const CString& success, int code, const CString& message, const CString& logWord,
             const CString& listingId) {
        const CString outcome = ok ? success : RemoteErrorPart(code, message);
        CString line;
        // The " - " is put in only on success; on failure the text from RemoteErrorPart follows
        // the quantity directly.
        line.Format("%s%s Product Type SKU : %s New Stock Qty : %d%s%s", prefix, mainSku, sku, qty, ok ? " - " : "",
                    outcome);
        if (ok) {
            ++*updatedCount;
            CString id;
            id.Format("%d", productId);
            updatedList = AppendToCommaList(updatedList, id);
        } else {
            ++*failedCount;
        }
        RemoteLogLine(line);
        // Written for failures as well as successes, with the outcome text telling them apart.
        CProductRecord::LogStockChange(&connection, FALSE, sku, productId, 8, logWord + listingId + " " + outcome, 0,
                                       qty);
    }
};

}  // namespace

// Only collects the entry; nothing is sent until SendStockToWebsite runs. Entries are held by
// pointer, so their addresses stay valid while the list grows. The result is always 0.
int CRemoteProcess::AddStockItem(int platform, const CString& connectionText, int productId, const CString& itemId,
                                 int stockQty, const CString& sku, const CString& mainSku) {
    auto item = std::make_unique<CRemoteStockItem>();
    item->Platform = platform;
    item->ConnectionText = connectionText;
    item->ProductId = productId;
    item->ItemId = itemId;
    item->StockQty = stockQty;
    item->Sku = sku;
    item->MainSku = mainSku;
    m_stockItems.push_back(std::move(item));
    return 0;
}

// productIds is both input and output: it comes in as the products to update and is overwritten
// with the ids of those handled. The return value is true even after an exception, so a caller
// learns the outcome from that list. A connectionId of 0 or more limits the work to that
// connection.
bool CRemoteProcess::UpdateWebsiteStockLevels(CDatabaseConnection& connection, CString& productIds,
                                              IStockProductWindow* productWindow, bool /*notUsed*/,
                                              bool skipMultiSkuCheck, int connectionId) {
    CRegistryKey key;
    const StockPlatforms platforms = {key.ReadBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockEbay", false),
                                      key.ReadBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockAmazon", false),
                                      key.ReadBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockMagento", false),
                                      key.ReadBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockShopify", false)};
    const bool multSkus = key.ReadBool(REG_PRODUCT_TVLO, "", "ProductRemoteWebsiteStockMultSkus", true);
    m_bQueueAmazonStock = !key.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "AmazonWaitForStockUpdate", false);
    m_pProductWindow = productWindow;
    // Batch and quiet runs show no wait or results window; their progress goes to the log only.
    const bool windows = !RunOptions.bBatch && !m_bQuiet;
    std::unique_ptr<CLogListBoxScope> logScope;
    if (windows) logScope = CaptureRunLog();
    const HWND parent = windows ? RemoteMainWindow() : nullptr;
    CString output;
    int updated = 0, failed = 0;
    // Remembers that the log was indented, so the indent is taken back after the try block even
    // when an exception cut the work short.
    bool indented = false;
    try {
        g_nErrorCode = -15111;
        // Entries left from an earlier call would otherwise be sent again with this one.
        m_stockItems.clear();
        ClearStockMessages();
        DeleteWebServiceLogs();
        // Feeds still pending from an earlier run stay queued: their results are polled with this run's.
        std::vector<CStringArray> products, mappings;
        const CString ids = WholeNumberList(productIds);
        // With no whole number in the list the query is skipped, as an empty IN () is not valid
        // SQL; the run then ends with a count of 0 and an empty list.
        const bool opened = !ids.IsEmpty() && QueryBoundRows(connection, WithIdList(kProductsSql, ids), {}, products);
        if (opened) {
            CString sql = WithIdList(kMappingsSql, ids);
            CDBParams params;
            if (connectionId >= 0) {
                sql += " AND nConnectID = ?";
                params.push_back(BoundLong(connectionId));
            }
            sql += " ORDER BY nProductID, nID";
            // A failed query counts as no listings at all, so rows read before the failure are not
            // used.
            if (!QueryBoundRows(connection, sql, params, mappings)) mappings.clear();
            std::unique_ptr<CWaitWindow> wait;
            if (parent) {
                wait = std::make_unique<CWaitWindow>(parent, IDD_MESSAGE_WINDOW_PROGRESS,
                                                     "Please wait while the Product stock information is collected.",
                                                     FALSE, kCaption);
                wait->SetProgressRange(static_cast<int>(products.size()), 0);
            } else {
                RemoteLogLine("Updating Stock Levels on Websites");
                theLog.Indent(1);
                indented = true;
            }
            // The mapping rows of each product, in their order.
            std::map<long, std::vector<const CStringArray*>> byProduct;
            // The map points into mappings, which must not be changed from here until the product
            // loop is done.
            for (const CStringArray& row : mappings) byProduct[ToLong(row[M_PRODUCT])].push_back(&row);
            int done = 0;
            for (const CStringArray& product : products) {
                if (wait) wait->SetProgressPos(++done, 0);
                const long id = ToLong(product[P_ID]);
                const long display = ToLong(product[P_DISPLAY]);
                const auto found = byProduct.find(id);
                static const std::vector<const CStringArray*> kNone;
                const std::vector<const CStringArray*>& rows = found == byProduct.end() ? kNone : found->second;
                // A product with no display level is sent only when at least two of its listings
                // are on enabled platforms. With eBay and Amazon listings but Amazon switched off,
                // the count is 1 and the product is skipped. A display level, a chosen connection
                // or skipMultiSkuCheck bypasses the test.
                if (multSkus && !skipMultiSkuCheck && display == 0 && connectionId == -1) {
                    int listings = 0;
                    for (const CStringArray* row : rows)
                        if (platforms.On(ToLong((*row)[M_PLATFORM]))) ++listings;
                    if (listings < 2) {
                        RemoteLogLine("Product " + product[P_SKU] + " does not need stock levels updated");
                        // A skipped product is neither counted nor put in the returned list.
                        continue;
                    }
                }
                RemoteLogLine("Product " + product[P_SKU] + " stock levels will be updated");
                const int qty = WebsiteStockQty(ToLong(product[P_CURRENT]), display);
                for (const CStringArray* row : rows) {
                    const long connect = ToLong((*row)[M_CONNECT]);
                    const long platform = ToLong((*row)[M_PLATFORM]);
                    // A listing can be sent only with a connection, a SKU, an item id and an
                    // enabled platform. One that lacks any of these is counted as updated, and its
                    // product id is returned, without contacting a website.
                    if (connect > 0 && !(*row)[M_SKU].IsEmpty() && !(*row)[M_ITEM].IsEmpty() &&
                        platforms.On(platform)) {
                        AddStockItem(static_cast<int>(platform), GetConnectionText(connect), static_cast<int>(id),
                                     (*row)[M_ITEM], qty, (*row)[M_SKU], product[P_SKU]);
                    } else {
                        ++updated;
                        output = AppendToCommaList(output, product[P_ID]);
                    }
                }
            }
        }
        if (!m_stockItems.empty()) {
            std::unique_ptr<CWaitWindow> wait;
            if (parent)
                wait = std::make_unique<CWaitWindow>(parent, IDD_MESSAGE_WINDOW_PROGRESS,
                                                     "Please wait while the websites are updated.", FALSE, kCaption);
            const CString sent = SendStockToWebsite(connection, &updated, &failed);
            if (!sent.IsEmpty()) output = AppendToCommaList(output, sent);
        }
    } catch (...) {
        // The counts and ids gathered so far are still reported and returned below.
        ReportCurrentException();
    }
    CString text;
    text.Format("%ld products' stock has been updated", static_cast<long>(updated));
    if (failed > 0) {
        CString more;
        more.Format(". %ld products failed to have stock updated.", static_cast<long>(failed));
        text += more;
    }
    RemoteLogLine(text);
    // Has to come before the capture scope is released, because the window shows the lines
    // captured by it.
    if (failed > 0 && windows) ShowResultsWindow(theLog.GetCapturedLines(), "Stock Update results", RemoteMainWindow());
    logScope.reset();
    if (indented) {
        theLog.Indent(-1);
        RemoteLogLine("Completed Updating Stock Levels on Websites");
    }
    productIds = output;
    return true;
}

// Sends the entries in passes, one for each pair of connection text and platform, and reports only
// when all passes are done. Returns the product ids of the listings that succeeded and adds to
// both counters.
CString CRemoteProcess::SendStockToWebsite(CDatabaseConnection& connection, int* updatedCount, int* failedCount) {
    const bool queueMode = m_bQueueAmazonStock;
    AmazonStockQueue& queue = GetAmazonStockQueue();
    // The queue may hold records of earlier runs; those from this index on belong to this call. An
    // index is kept because inserting can move the vector's contents.
    const size_t amazonStart = queue.records.size();
    std::vector<CEbayWorkItem> ebay;
    std::vector<CShopifyVariant> shopify;
    std::vector<CMagentoProduct> magento;
    std::vector<const CRemoteStockItem*> unsent;
    // Each pass takes the first entry not yet done and all others sharing its connection and
    // platform. With eBay entries A and C on one account and Shopify entry B between them, the
    // first pass sends A and C, the second B.
    for (;;) {
        CRemoteStockItem* first = nullptr;
        for (auto& item : m_stockItems)
            if (!item->Done) {
                first = item.get();
                break;
            }
        if (!first) break;
        const CString text = first->ConnectionText;
        const int platform = first->Platform;
        CRemotePassClient client(platform, text);
        std::unique_ptr<CEbayApi>& ebayApi = client.ebay;
        std::unique_ptr<CAmazonFeeds>& amazon = client.amazon;
        std::unique_ptr<CShopifyApi>& shopifyApi = client.shopify;
        CMagentoApi* magentoApi = client.magento;
        const bool made = client.Made();
        const size_t ebayStart = ebay.size(), shopifyStart = shopify.size(), magentoStart = magento.size();
        std::vector<CAmazonFeedItem> amazonBatch;
        for (auto& owned : m_stockItems) {
            CRemoteStockItem& item = *owned;
            if (item.Done || item.ConnectionText != text || item.Platform != platform) continue;
            // Set before anything is sent, so a connection that cannot be reached is not tried
            // again and the outer loop is sure to end.
            item.Done = true;
            if (!made) {
                unsent.push_back(&item);
            } else if (platform == 1) {
                CEbayWorkItem r;
                r.ItemId = item.ItemId.str();
                r.ProductId = item.ProductId;
                r.StockQty = item.StockQty;
                r.Sku = item.Sku.str();
                r.MainSku = item.MainSku.str();
                ebay.push_back(std::move(r));
            } else if (platform == 3) {
                CAmazonFeedItem r;
                r.ProductId = item.ProductId;
                r.StockQty = item.StockQty;
                r.Sku = item.Sku.str();
                r.MainSku = item.MainSku.str();
                r.ItemId = item.ItemId.str();
                amazonBatch.push_back(std::move(r));
            } else if (platform == 21) {
                CShopifyVariant v(false);
                v.id = std::strtoull(item.ItemId, nullptr, 10);
                v.inventory_management = "shopify";
                v.inventory_quantity = item.StockQty;
                v.requires_shipping = true;
                v.SKU = item.Sku;
                // The main SKU and product id travel in these work fields so that the report can
                // read them back after the send.
                v.workText1 = item.MainSku;
                v.workNumber2 = item.ProductId;
                v.updateFlags[6] = true;
                shopify.push_back(std::move(v));
            } else {
                CMagentoProduct r;
                r.product_id = item.ItemId;
                r.main_sku = item.MainSku;
                r.sku = item.Sku;
                r.stock = item.StockQty;
                r.product_number = item.ProductId;
                magento.push_back(std::move(r));
            }
        }
        if (amazon) {
            // Clears a signal left from before, so that it cannot be taken for the answer to this
            // feed.
            if (!queueMode) ResetEvent(amazon->m_hWaitEvent);
            int status = 0;
            CString feedId;
            const int sent = amazon->SendStockFeed(amazonBatch, queueMode, status, feedId);
            // Copied after the send so that results written into the batch go along, and copied on
            // failure too, so that those records are reported.
            queue.records.insert(queue.records.end(), amazonBatch.begin(), amazonBatch.end());
            if (sent != 0) RemoteLogLine("AmazonSC: Problem contacting AmazonSC", true);
            else if (queueMode) queue.pending.push_back({std::move(amazon), status, feedId, false});
        } else if (ebayApi) {
            // Each pass sends only its own account's records.
            std::vector<CEbayWorkItem> pass(ebay.begin() + static_cast<long>(ebayStart), ebay.end());
            const int sent = ebayApi->ReviseInventoryStatus(pass, true, true);
            // Results go back to the same positions, which relies on the call keeping the number
            // and order of records. If ebay held 3 records before this pass and 5 now, the pass
            // covers indexes 3 and 4.
            std::copy(pass.begin(), pass.end(), ebay.begin() + static_cast<long>(ebayStart));
            // Codes 100 and 103 are not treated as failures here, and the eBay report below
            // accepts the same codes.
            if (sent != 0 && sent != 100 && sent != 103)
                RemoteLogLine("Ebay: Problem contacting Ebay for updating stock", true);
        } else if (shopifyApi) {
            std::vector<CShopifyVariant> pass(shopify.begin() + static_cast<long>(shopifyStart), shopify.end());
            const long sent = shopifyApi->UpdateStockLevels(pass);
            std::move(pass.begin(), pass.end(), shopify.begin() + static_cast<long>(shopifyStart));
            if (sent != 0) RemoteLogLine("Shopify: Problem contacting Shopify for updating stock", true);
        } else if (magentoApi) {
            std::vector<CMagentoProduct> pass(magento.begin() + static_cast<long>(magentoStart), magento.end());
            const long sent = magentoApi->UpdateStock(pass);
            std::move(pass.begin(), pass.end(), magento.begin() + static_cast<long>(magentoStart));
            if (sent != 0) RemoteLogLine("Magento: Problem contacting Magento for updating stock", true);
            // The pass client holds this API as a plain pointer, so magentoApi must not be used
            // after this call.
            DestroyMagentoApis();
        }
    }
    StockReport report{connection, updatedCount, failedCount, CString()};
    if (queue.records.size() > amazonStart) {
        if (queueMode) {
            queue.pendingFlag = true;
            if (m_pProductWindow) m_pProductWindow->ShowBanner(false, true, "Amazon website is being updated");
            else RemoteLogLine("Amazon website is being updated");
        }
        // Records of earlier runs are carried over unreported. With 4 of them and 3 new ones, of
        // which one failed, the queue ends with 6 in queue mode and with 4 otherwise.
        std::vector<CAmazonFeedItem> kept(queue.records.begin(), queue.records.begin() + static_cast<long>(amazonStart));
        for (size_t i = amazonStart; i < queue.records.size(); ++i) {
            const CAmazonFeedItem& r = queue.records[i];
            // Queued, a record has a result only when its submission failed.
            const bool ok = r.Result == 0;
            report.Add("AmazonSC: Main Product SKU : ", r.MainSku.c_str(), r.Sku.c_str(), r.StockQty, r.ProductId, ok,
                       "Stock Updated", r.Result, r.Message.c_str(), "Amazon:", r.ItemId.c_str());
            if (queueMode && ok) kept.push_back(r);
        }
        queue.records = std::move(kept);
        // The flag drops only when neither records nor feeds are left, as earlier runs may still
        // be awaiting results.
        if (queue.records.empty() && queue.pending.empty()) queue.pendingFlag = false;
    }
    for (const CEbayWorkItem& r : ebay)
        report.Add("Ebay    : Main Product SKU : ", r.MainSku.c_str(), r.Sku.c_str(), r.StockQty, r.ProductId,
                   r.Result == 0 || r.Result == 100 || r.Result == 103,
                   r.Result == 100 ? "Stock not updated (as not changed)" : "Stock Updated", r.Result,
                   r.Message.c_str(), "Ebay:", r.ItemId.c_str());
    for (const CShopifyVariant& r : shopify) {
        CString id;
        id.Format("%llu", static_cast<unsigned long long>(r.id));
        report.Add("Shopify    : Main Product SKU : ", r.workText1, r.SKU, r.inventory_quantity, r.workNumber2,
                   r.result == 0, "Stock Updated", static_cast<int>(r.result), r.errorText, "Shopify:", id);
    }
    for (const CMagentoProduct& r : magento)
        report.Add("Magento    : Main Product SKU : ", r.main_sku, r.sku, static_cast<int>(r.stock),
                   static_cast<int>(r.product_number), r.result == 0, "Stock Updated", static_cast<int>(r.result),
                   r.error_text, "Magento:", r.product_id);
    // Entries whose client could not be made never reached a platform list, so they are reported
    // here as failures and still get their stock-log row.
    for (const CRemoteStockItem* item : unsent)
        report.Add("CRemoteProcess: Main Product SKU : ", item->MainSku, item->Sku, item->StockQty, item->ProductId,
                   false, "", -1, "The website could not be reached", "", item->ItemId);
    return report.updatedList;
}
