// CRemoteProcess: the shipped state of order lines sent to their shops, and the
// Amazon shipping queue that the main window's timer polls.
#include <algorithm>
#include <set>

#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbayWorkItem.h"
#include "connectors/shopify_magento/MagentoApi.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "connectors/shopify_magento/RemoteProcessCommon.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/HttpRequest.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/MainWindowGlobals.h"
#include "core/MutexLock.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/ResultsWindow.h"
#include "core/RunOptions.h"
#include "core/TextHelpers.h"
#include "core/WaitWindow.h"
#include "database/ConnectionIds.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/SqlDialect.h"
#include "printing/OrderDocument.h"
#include "printing/OrderFieldValues.h"
#include "printing/OrderRecord.h"
#include "platform/Process.h"
#include "platform/odbc/Recordset.h"
#include "resources/tvlo/ViewsResource.h"

namespace {

// Takes the lines of shipped orders to their shops and works out which orders the caller may mark
// as shipped. UpdateWebsitesAfterShipping reads the lines, fills the tracking texts and queues
// them through AddItem; SendShippingToWebsites then works through that list one account at a time
// and reports each record. An order with a failed or refused line is struck from the result at the
// end. In queue mode the Amazon records and clients stay in g_queue after the run, until
// PollAmazonShippingFeeds finds every feed finished, reports the errors and empties the queue.
const RemoteMainWindowFunctions* g_mainWindow = nullptr;

HWND MainWindow() { return RemoteMainWindow(); }

// The Amazon shipping queue: records of every queued run and the feeds still pending.
struct AmazonShippingQueue {
    // New runs append behind the records of earlier ones, so a run can find its own by the size it
    // met at the start.
    std::vector<CAmazonFeedItem> records;
    std::vector<CAmazonPendingFeed> pending;
    // Kept apart from pending because a queued run with flat files leaves records but no feed to
    // wait for. The flag still tells the timer that there is something to poll, and the poll then
    // clears it.
    bool pendingFlag = false;
};
AmazonShippingQueue g_queue;

// Assigning an empty queue also destroys the Amazon clients that pending feeds own, so their
// results can no longer be fetched.
void ResetShippingState() {
    g_queue = AmazonShippingQueue();
    g_mainWindow = nullptr;
}
// Exists for its initialiser, which registers the reset when the program's statics are set up; the
// value itself is not used.
const bool kStateResetRegistered = RegisterProgramStateReset(ResetShippingState);

void LogLine(const CString& text, bool force = false) { RemoteLogLine(text, force); }

// The courier section of a courier id, or empty when it has none.
CString CourierSection(long courier) {
    switch (courier) {
    case 1: return "\\RMDMO";
    case 2: return "\\RMDMOINT";
    case 3: return "\\YODEL";
    case 4: return "\\YODELINT";
    case 5: return "\\AMAZONPRIME";
    case 13: return "\\UKMAIL";
    case 14: return "\\ParcelHub";
    case 15: return "\\MyHermes";
    case 16: return "\\CLICKANDDROP";
    default: break;
    }
    // These couriers carry their number in the section name, so courier 7 gives \CourierLabel7.
    // Ids 13 to 16 lie between the two ranges and have names of their own above.
    if ((courier >= 6 && courier <= 12) || (courier >= 17 && courier <= 21)) {
        CString section;
        section.Format("\\CourierLabel%ld", courier);
        return section;
    }
    // With no section, as for courier 0 or 22, the caller uses the order's own tracking number
    // instead of a template from the settings.
    return CString();
}

// Replaces the order placeholders in a text by this order's values. Empty text is returned at
// once, without building a document.
CString Fill(const CString& text, const COrderRecord& values) {
    if (text.IsEmpty()) return text;
    return BuildOrderDocument(text, &values, false, 0, 0, 0, 0, false, false, "", 0, 0, 0, 0, 0);
}

// Columns of the lines read for shipping.
enum {
    // The order must stay that of the SELECT list in kLinesSql, as rows are read by these indexes.
    C_ORDER_SEQ, C_CONNECT, C_CONNECT2, C_ORDER_ID, C_ITEM_ID, C_ORDER_TYPE2, C_SALES_SOURCE, C_COURIER_TEXT,
    C_TRACKING_INFO, C_TRACKING_ID, C_COURIER, C_ORIG_ORDER_ID, C_TRANSACTION_ID, C_TRANS_ID, C_ORIG_QTY, C_BUYER_ID
};
// An order left out by these conditions, such as one already shipped, yields no row and so also
// vanishes from the caller's orderList. The LEFT JOIN keeps orders that have no invoice customer;
// they come without a buyer id.
const char kLinesSql[] =
    "SELECT TOrder.nOrderSeq, TOrder.nConnectID, TOrderLine.nConnectID2, TOrder.sOrderID, TOrderLine.sItemID, "
    "TOrderLine.nOrderType2, TOrder.sSalesSource, TOrder.sCourier, TOrder.sTrackingInfo, TOrder.sTrackingID, "
    "TOrder.nCourier, TOrderLine.sOrigOrderID, TOrder.sTransactionID, TOrderLine.sTransID, TOrderLine.nOrigQty, "
    "Invoice.sBuyerID FROM (TOrder INNER JOIN TOrderLine ON TOrderLine.nOrderSeq = TOrder.nOrderSeq) LEFT JOIN "
    "TCustomer AS Invoice ON Invoice.nCustSeq = TOrder.nInvoiceSeq WHERE TOrder.nOrderSeq IN (%s) AND "
    "TOrder.nShippedStatus <> 1 AND TOrder.nState = 0 AND TOrderLine.nLineType = 0";

bool ReadLines(CDatabaseConnection& connection, const CString& orderList, bool onlyTracked,
               std::vector<CStringArray>& rows) {
    CString sql = WithIdList(kLinesSql, orderList);
    // Has to be added before the ORDER BY. Orders without a tracking id are then not read at all,
    // so they are neither sent nor handed back as shipped.
    if (onlyTracked) sql += " AND NOT (TOrder.sTrackingID = '' OR TOrder.sTrackingID IS NULL)";
    // The lines of one order must follow each other: the loaded order values are reused from line
    // to line, and Magento lines are joined only with the request just before them.
    sql += " ORDER BY TOrder.nOrderSeq, TOrderLine.nOrderLineSeq";
    if (QueryBoundRows(connection, sql, {}, rows)) return true;
    // Drops whatever a failed query may have left, so the caller never works on part of the lines.
    rows.clear();
    return false;
}

long ToLong(const CString& text) { return std::atol(text); }

}  // namespace

const RemoteMainWindowFunctions* RemoteMainWindowTable() { return g_mainWindow; }

HWND RemoteMainWindow() { return g_mainWindow && g_mainWindow->window ? g_mainWindow->window() : nullptr; }

CString RemoteErrorPart(int code, const CString& message) {
    CString text;
    text.Format(" Error (%d): %s", code, message);
    return text;
}

// At most one of the four clients is set, and Made() stays false for any other platform. The
// Magento pointer is not owned here: whoever runs the pass ends it with DestroyMagentoApis.
CRemotePassClient::CRemotePassClient(int platform, const CString& connectionText) {
    const bool verbose = CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "Verbose Logging", false);
    if (platform == 1) ebay = std::make_unique<CEbayApi>(connectionText, verbose, 1, false);
    else if (platform == 3) amazon = std::make_unique<CAmazonFeeds>(connectionText, verbose);
    else if (platform == 18) {
        GetMagentoApiHolder();
        magento = GetMagentoApiFromSettings(connectionText, verbose);
    } else if (platform == 21) shopify = std::make_unique<CShopifyApi>(connectionText, verbose);
}

// Goes through all feeds even after meeting an unfinished one, so each call moves every open feed
// on. Finished feeds are not asked again. With no feeds at all the answer is true, since 0 equals
// 0.
bool PendingFeedsFinished(std::vector<CAmazonPendingFeed>& pending, std::vector<CAmazonFeedItem>& records) {
    size_t finished = 0;
    for (CAmazonPendingFeed& feed : pending) {
        if (!feed.Done && feed.Feeds->CheckPendingFeeds(records, feed.Status, feed.FeedId) == 0) feed.Done = true;
        if (feed.Done) ++finished;
    }
    return finished == pending.size();
}

std::unique_ptr<CLogListBoxScope> CaptureRunLog() {
    // A null scope is a valid answer: the run then logs as usual, without the list.
    if (!g_mainWindow || !g_mainWindow->logList) return nullptr;
    return std::make_unique<CLogListBoxScope>(theLog, g_mainWindow->logList());
}

void SetRemoteMainWindowFunctions(const RemoteMainWindowFunctions* functions) {
    (void)kStateResetRegistered;
    g_mainWindow = functions;
}

// Steps over one leading byte and then over its continuation bytes, those of the form 10xxxxxx.
// With count 4, "caféx" moves 5 bytes, as é takes two, and gives "café". A shorter text comes back
// whole, and a count of 0 gives an empty one.
CString CutToCharacters(const CString& text, int count) {
    const std::string& s = text.str();
    size_t at = 0;
    for (int n = 0; n < count && at < s.size(); ++n) {
        ++at;
        while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    }
    return CString(s.substr(0, at).c_str());
}

CRemoteProcess::CRemoteProcess(bool quiet) : m_bQuiet(quiet) {}
CRemoteProcess::~CRemoteProcess() = default;

int CRemoteProcess::AddItem(int platform, const CString& connectionText, const CString& orderId,
                            const CString& transactionId, const CString& itemId, const CString& transId, int quantity,
                            const CString& carrier, const CString& trackingInfo, const CString& trackingNumber,
                            const CString& trackingLink, const CString& buyerId, int orderSeq, time_t shipDate) {
    // The carrier arrives here after its placeholders were filled, so a template that came out
    // empty is refused as well.
    if (carrier.IsEmpty()) {
        CString text;
        text.Format("CRemoteProcess: A courier has not been defined for Item %s", itemId);
        LogLine(text);
        return 51;
    }
    auto item = std::make_unique<CRemoteShipItem>();
    item->ConnectionText = connectionText;
    item->OrderId = orderId;
    item->TransactionId = transactionId;
    item->ItemId = itemId;
    item->TransId = transId;
    item->Quantity = quantity;
    item->Carrier = carrier;
    item->TrackingInfo = trackingInfo;
    item->TrackingNumber = trackingNumber;
    item->TrackingLink = trackingLink;
    item->BuyerId = buyerId;
    item->OrderSeq = orderSeq;
    item->ShipDate = shipDate;
    item->Platform = platform;
    m_items.push_back(std::move(item));
    return 0;
}

// Every line ends in one of three ways: nothing to send, which counts as shipped; refused by
// AddItem; or sent. local gathers the orders of the first and last kind line by line, unshippable
// those with any line that went wrong, and the difference becomes orderList.
bool CRemoteProcess::UpdateWebsitesAfterShipping(CDatabaseConnection& connection, CString& orderList,
                                                 time_t shipDate, const OrderFieldOptions& options, bool toEbay,
                                                 bool toAmazon, bool toShopify, bool toMagento, bool waitForAmazon) {
    // Turns false only for an Amazon line refused while waiting for Amazon. Failed sends show in
    // the counts and in orderList, not here.
    bool result = true;
    CString local;
    int shipped = 0, failed = 0;
    std::set<int> unshippable;
    // Batch and quiet runs show no message, wait window or results window, and their log is not
    // captured.
    const bool windows = !RunOptions.bBatch && !m_bQuiet;
    if (windows)
        ShowAssistantMessage(
            "Orders that are already marked as shipped in Tarvello Order Processing will not be shipped on your "
            "remote site, if you want to reship them remotely, you need to unship them here and ship them again");
    const HWND parent = windows ? MainWindow() : nullptr;
    std::unique_ptr<CLogListBoxScope> logScope;
    // Opened before the first line is logged, so that the results window can show the whole run.
    if (windows) logScope = CaptureRunLog();
    try {
        m_items.clear();
        DeleteWebServiceLogs();
        ClearWarnings();
        CRegistryKey key;
        const bool onlyTracked = key.ReadBool(REG_PRODUCT_TVLO, "", "ShippingOnlyShipIfTrack", false);
        std::vector<CStringArray> rows;
        // An empty list is not queried, as it would leave an IN () without values. No rows then
        // follow and the run ends with an empty result.
        const bool opened = !orderList.IsEmpty() && ReadLines(connection, orderList, onlyTracked, rows);
        {
            // Lives in a block of its own, so this window is gone before the one for the sending
            // opens.
            std::unique_ptr<CWaitWindow> wait;
            if (opened && parent)
                wait = std::make_unique<CWaitWindow>(parent, IDD_MESSAGE_WINDOW_PROGRESS,
                                                     "Please wait while the Shipping information is collected.",
                                                     FALSE, "Tarvello Order Processing");
            if (wait) wait->SetProgressRange(static_cast<int>(rows.size()), 0);
            // Read once for the whole run. Name and link belong together by their index.
            CString courierNames[10], courierLinks[10];
            for (int i = 0; i < 10; ++i) {
                CString name;
                name.Format("CourierName%d", i);
                courierNames[i] = key.ReadString(REG_PRODUCT_TVLO, "\\Shopify", name, "");
                name.Format("CourierTrackLink%d", i);
                courierLinks[i] = key.ReadString(REG_PRODUCT_TVLO, "\\Shopify", name, "");
            }
            const CViewFieldList viewFields;
            std::unique_ptr<COrderRecord> orderValues;
            int valuesSeq = -1;
            int done = 0;
            for (const CStringArray& row : rows) {
                if (wait) wait->SetProgressPos(++done, 0);
                const int orderSeq = static_cast<int>(ToLong(row[C_ORDER_SEQ]));
                const CString seqText = row[C_ORDER_SEQ];
                const long connect = ToLong(row[C_CONNECT]);
                const long connect2 = ToLong(row[C_CONNECT2]);
                // A line without an account, order id or item id has no shop to tell. It counts as
                // shipped, so it does not hold back its order.
                if ((connect < 1 && connect2 < 1) || row[C_ORDER_ID].IsEmpty() || row[C_ITEM_ID].IsEmpty()) {
                    ++shipped;
                    local = AppendToCommaList(local, seqText);
                    continue;
                }
                // The line's own account goes before the order's: with 4 on the order and 9 on the
                // line, account 9 is used. The order type below follows the same rule.
                const CString connectionText = GetConnectionText(connect2 > 0 ? connect2 : connect);
                const long type2 = ToLong(row[C_ORDER_TYPE2]);
                const int orderType = type2 > 0 ? static_cast<int>(type2) : GetImportTypeIndex(row[C_SALES_SOURCE]);
                CString carrier = row[C_COURIER_TEXT];
                if (carrier.IsEmpty()) carrier = g_strShippingDefaultCourier;
                CString info = row[C_TRACKING_INFO];
                if (info.IsEmpty()) info = g_strShippingDefaultCourierInfo;
                CString number;
                const CString section = CourierSection(ToLong(row[C_COURIER]));
                // A courier with a section takes its number from a template in the settings, which
                // Fill resolves further down; otherwise the order's own number is used, or the
                // default when that is empty.
                if (!section.IsEmpty())
                    number = key.ReadString(REG_PRODUCT_TVLO, section, "TrackingIDForWebsites", "[%TRACKING_ID%]");
                else {
                    number = row[C_TRACKING_ID];
                    if (number.IsEmpty()) number = g_strShippingDefaultCourierNum;
                }
                // The order's values serve each of its lines (they come one after another).
                if (!orderValues || valuesSeq != orderSeq) {
                    // A new record for each order, so that no value of the order before it can
                    // slip into this one's texts.
                    orderValues = std::make_unique<COrderRecord>();
                    valuesSeq = orderSeq;
                    LoadOrderFieldValues(orderSeq, *orderValues, options.countryLineMode, "", viewFields,
                                         options.pricesIncludeTax, options.euAddressFormat, options.currentView,
                                         options.templatePath, false, &connection.m_database);
                }
                const COrderRecord& values = *orderValues;
                // Filled first and cut afterwards: cutting first could split a placeholder, and
                // the limit of 49 characters is meant for the text that is sent.
                carrier = CutToCharacters(Fill(carrier, values), 49);
                info = CutToCharacters(Fill(info, values), 49);
                number = Fill(number, values);
                // Looked for after filling, so the marker may also come from a value, and before
                // the cut, which could break it. A number containing it anywhere is sent empty:
                // AB{REMOVE} becomes an empty text, and the line still goes out.
                if (number.Find("{REMOVE}") >= 0) number.Empty();
                number = CutToCharacters(number, 49);
                // A line that carries an order id of its own is sent under it, so lines of one
                // order here may reach the shop under different ids.
                const CString orderId = row[C_ORIG_ORDER_ID].IsEmpty() ? row[C_ORDER_ID] : row[C_ORIG_ORDER_ID];
                const int quantity = static_cast<int>(ToLong(row[C_ORIG_QTY]));
                bool sent = false;
                int added = 0;
                CString link;
                // Needs both a known order type and the caller's switch for that shop. A Magento
                // line must also have a transaction id; without one it falls through to the lines
                // with nothing to send.
                if (orderType == 1 && toEbay) sent = true;
                else if (orderType == 3 && toAmazon) sent = true;
                else if (orderType == 18 && toMagento && !row[C_TRANS_ID].IsEmpty()) sent = true;
                else if (orderType == 21 && toShopify) {
                    sent = true;
                    // The names are compared with the carrier as filled and cut, and the first
                    // equal one gives the link. Without a match the line is sent with an empty
                    // link.
                    for (int i = 0; i < 10; ++i)
                        if (!courierNames[i].IsEmpty() && courierNames[i] == carrier) {
                            link = Fill(courierLinks[i], values);
                            break;
                        }
                }
                // A line for a shop that is switched off, or of another type, counts as shipped,
                // or its order could never be marked.
                if (!sent) {
                    ++shipped;
                    local = AppendToCommaList(local, seqText);
                    continue;
                }
                added = AddItem(orderType, connectionText, orderId, row[C_TRANSACTION_ID], row[C_ITEM_ID],
                                row[C_TRANS_ID], quantity, carrier, info, number, link, row[C_BUYER_ID], orderSeq,
                                shipDate);
                // A refused line always bars its order from the result, but adds to the failure
                // count only for Amazon when waiting.
                if (added != 0) {
                    unshippable.insert(orderSeq);
                    if (orderType == 3 && waitForAmazon) {
                        ++failed;
                        result = false;
                    }
                }
            }
        }
        if (!m_items.empty()) {
            std::unique_ptr<CWaitWindow> wait;
            if (parent)
                wait = std::make_unique<CWaitWindow>(parent, IDD_MESSAGE_WINDOW_PROGRESS,
                                                     "Please wait while the websites are updated.", FALSE,
                                                     "Tarvello Order Processing");
            std::vector<int> failedOrders;
            // The counts go on from the lines already counted above; the call adds to them and
            // does not reset them.
            const CString sentList = SendShippingToWebsites(&shipped, &failed, waitForAmazon, &failedOrders);
            // An order may be in both lists, with one line sent and another failed; the filter at
            // the end lets the failure win.
            unshippable.insert(failedOrders.begin(), failedOrders.end());
            local = AppendToCommaList(local, sentList);
        }
    } catch (...) {
        ReportCurrentException();
    }
    CString text;
    // Counted per line or request, so an order of three eBay lines adds 3.
    text.Format("%ld orders marked as shipped", static_cast<long>(shipped));
    if (failed > 0) {
        CString more;
        more.Format(". %ld orders failed to ship.", static_cast<long>(failed));
        text += more;
    }
    LogLine(text);
    // Also opens when lines were only refused for want of a carrier, although failed is then 0.
    if ((failed > 0 || !unshippable.empty()) && windows)
        ShowResultsWindow(theLog.GetCapturedLines(), "Remote Shipping results", MainWindow());
    // Released only after the captured lines have been read for the results window.
    logScope.reset();
    // An order is shipped here only when every one of its lines was.
    CString kept;
    // Tokenize makes the position negative once the text is used up. With local 7,7,8 and order 8
    // unshippable, kept becomes 7,7: repeats stay in.
    int at = 0;
    for (CString seq = local.Tokenize(",", at); at >= 0; seq = local.Tokenize(",", at))
        if (!seq.IsEmpty() && !unshippable.count(static_cast<int>(ToLong(seq)))) kept = AppendToCommaList(kept, seq);
    orderList = kept;
    return result;
}

namespace {

// The report of one record: its line, and its order in the shipped or the failed list.
void Report(const CString& prefix, const CString& orderId, int orderSeq, bool ok, int code, const CString& message,
            CString& shippedList, int* shippedCount, int* failedCount, std::vector<int>* failedOrders) {
    // Both counters must be given; only failedOrders may be null. The failure line is forced into
    // the log, the success line is not.
    if (ok) {
        LogLine(prefix + orderId + " - Shipped");
        CString seq;
        seq.Format("%d", orderSeq);
        shippedList = AppendToCommaList(shippedList, seq);
        ++*shippedCount;
    } else {
        LogLine(prefix + orderId + RemoteErrorPart(code, message), true);
        ++*failedCount;
        if (failedOrders) failedOrders->push_back(orderSeq);
    }
}

}  // namespace

// Works in passes: the first item not done sets the account and platform, and every item sharing
// them is gathered and sent with one client. Reports are written after the last pass, shop by
// shop, so the log does not follow the order of sending.
CString CRemoteProcess::SendShippingToWebsites(int* shippedCount, int* failedCount, bool waitForAmazon,
                                               std::vector<int>* failedOrders) {
    // In queue mode Amazon feeds are submitted and left for the timer; otherwise their results are
    // expected when the submission returns.
    const bool queueMode = !RunOptions.bBatch && !m_bQuiet && !waitForAmazon;
    // Marks where this run's records begin. With 3 records waiting from earlier runs and 2 added
    // now, the reports start at index 3.
    const size_t amazonStart = g_queue.records.size();
    std::vector<CEbayWorkItem> ebay;
    std::vector<CShopifyFulfillment> shopify;
    std::vector<CMagentoShipRequest> magento;
    // Items whose client could not be made: failed, never sent.
    struct Unsent {
        CString orderId;
        int orderSeq;
    };
    std::vector<Unsent> unsent;
    for (;;) {
        CRemoteShipItem* first = nullptr;
        for (auto& item : m_items)
            if (!item->Done) {
                first = item.get();
                break;
            }
        if (!first) break;
        const CString connection = first->ConnectionText;
        const int platform = first->Platform;
        CRemotePassClient client(platform, connection);
        std::unique_ptr<CEbayApi>& ebayApi = client.ebay;
        std::unique_ptr<CAmazonFeeds>& amazon = client.amazon;
        std::unique_ptr<CShopifyApi>& shopifyApi = client.shopify;
        CMagentoApi* magentoApi = client.magento;
        const bool made = client.Made();
        std::vector<CAmazonFeedItem> amazonBatch;
        for (auto& owned : m_items) {
            CRemoteShipItem& item = *owned;
            if (item.Done || item.ConnectionText != connection || item.Platform != platform) continue;
            // Set before anything is sent and even when no client could be made. Every pass
            // therefore finishes at least its first item, which is what ends the outer loop; a
            // failed item is not tried again.
            item.Done = true;
            if (!made) {
                unsent.push_back({item.OrderId, item.OrderSeq});
                continue;
            }
            if (platform == 1) {
                CEbayWorkItem r;
                r.OrderId = item.OrderId.str();
                r.Carrier = item.Carrier.str();
                // The transaction id sent to eBay is the line's TransId; the order's own
                // TransactionId is used for Magento only.
                r.TransactionId = item.TransId.str();
                r.TrackingNumber = item.TrackingNumber.str();
                r.ItemId = item.ItemId.str();
                r.ShipDate = item.ShipDate;
                r.BuyerId = item.BuyerId.str();
                r.OrderSeq = item.OrderSeq;
                ebay.push_back(std::move(r));
            } else if (platform == 3) {
                CAmazonFeedItem r;
                r.OrderId = item.OrderId.str();
                r.Carrier = item.Carrier.str();
                r.TrackingInfo = item.TrackingInfo.str();
                r.TrackingNumber = item.TrackingNumber.str();
                r.ItemId = item.ItemId.str();
                r.ShipDate = item.ShipDate;
                r.Quantity = item.Quantity;
                r.OrderSeq = item.OrderSeq;
                amazonBatch.push_back(std::move(r));
            } else if (platform == 21) {
                CShopifyFulfillment f;
                // Read as an unsigned 64-bit number because Shopify ids can exceed 32 bits, the
                // size of a long on Windows. Text that is not a number gives 0.
                f.order_id = std::strtoull(item.TransId, nullptr, 10);
                f.tracking_company = item.Carrier;
                f.tracking_number = item.TrackingNumber;
                f.tracking_urls.push_back(item.TrackingLink);
                f.orderReference = item.OrderId;
                f.workNumber1 = static_cast<int>(item.ShipDate);
                // Carries the order number through the call, so the report can name the order
                // again.
                f.workNumber2 = item.OrderSeq;
                shopify.push_back(std::move(f));
            } else {
                const CMagentoShipment line(item.ItemId, static_cast<double>(item.Quantity), item.Carrier,
                                            item.TrackingInfo, item.TrackingNumber);
                if (!magento.empty() && magento.back().OrderSequence == item.OrderSeq) {
                    magento.back().Lines.push_back(line);
                    continue;
                }
                CMagentoShipRequest r;
                r.TransactionId = std::atol(item.TransactionId);
                r.TrackingInfo = item.TrackingInfo;
                r.TrackNumber = item.TrackingNumber;
                r.Carrier = item.Carrier;
                r.OrderNumber = item.OrderId;
                r.ItemId = std::atol(item.ItemId);
                r.Quantity = item.Quantity;
                r.ShipDate = item.ShipDate;
                r.OrderSequence = item.OrderSeq;
                r.Lines.push_back(line);
                magento.push_back(std::move(r));
            }
        }
        if (amazon) {
            if (!queueMode) ResetEvent(amazon->m_hWaitEvent);
            int status = 0;
            CString feedId;
            // Only this pass's records are submitted; they then join the queue's earlier ones.
            const int sent = amazon->SendShipmentFeed(amazonBatch, queueMode, status, feedId);
            // Joined even when the submission failed, because the report below reads the results
            // from these records.
            g_queue.records.insert(g_queue.records.end(), amazonBatch.begin(), amazonBatch.end());
            // A pending feed takes over the client, as checking it later needs the one that
            // submitted it; amazon is empty from then on and must not be used again in this pass.
            if (sent != 0) LogLine("AmazonSC: Problem contacting AmazonSC", true);
            else if (queueMode && !amazon->UsesFlatFiles())
                g_queue.pending.push_back({std::move(amazon), status, feedId, false});
        } else if (ebayApi) {
            CString comment;
            // A window handle can only come from an installed table, so g_mainWindow is not null
            // once MainWindow() has answered.
            if (MainWindow() && g_mainWindow->nextFeedbackComment) comment = g_mainWindow->nextFeedbackComment();
            const int sent = ebayApi->CompleteSales(ebay, comment.str());
            // Code 101 is accepted like 0, here and in the report of the single eBay records.
            if (sent != 0 && sent != 101) LogLine("Ebay: Problem contacting Ebay for Shipping", true);
        } else if (shopifyApi) {
            const long first = shopifyApi->SendShipping(shopify);
            if (first != 0) LogLine("Shopify: Problem contacting Shopify for Shipping", true);
        } else if (magentoApi) {
            if (magentoApi->MarkShipped(magento) != 0) LogLine("Magento: Problem contacting Magento for Shipping", true);
            // Ends this pass's client, so the next Magento account starts with a new one.
            DestroyMagentoApis();
        }
    }
    CString shippedList;
    if (g_queue.records.size() > amazonStart) {
        if (queueMode) {
            g_queue.pendingFlag = true;
            if (MainWindow() && g_mainWindow->showBanner)
                g_mainWindow->showBanner(false, true, "Amazon website is being updated");
        }
        // Earlier runs' records are carried over untouched. In queue mode this run's good ones
        // join them for the poll, while failed ones are dropped, being reported here already: 3
        // earlier records and 2 new ones with one failure leave 4.
        std::vector<CAmazonFeedItem> kept(g_queue.records.begin(), g_queue.records.begin() + amazonStart);
        for (size_t i = amazonStart; i < g_queue.records.size(); ++i) {
            const CAmazonFeedItem& r = g_queue.records[i];
            // In queue mode a record already has a result only when its submission failed.
            const bool ok = r.Result == 0 || r.ResultType == "Warning";
            // In queue mode an order is thus returned as shipped once its feed was submitted. An
            // error Amazon finds later shows up only as a warning from PollAmazonShippingFeeds and
            // does not undo that.
            Report("AmazonSC: Order ID: ", r.OrderId.c_str(), r.OrderSeq, ok, r.Result, r.Message.c_str(),
                   shippedList, shippedCount, failedCount, failedOrders);
            if (queueMode && ok) kept.push_back(r);
        }
        g_queue.records = std::move(kept);
        // When every submission failed and nothing older waits, there is nothing to poll, so the
        // flag set above is taken back.
        if (g_queue.records.empty() && g_queue.pending.empty()) g_queue.pendingFlag = false;
    }
    for (const CEbayWorkItem& r : ebay)
        Report("Ebay    : Order ID: ", r.OrderId.c_str(), r.OrderSeq, r.Result == 0 || r.Result == 101, r.Result,
               r.Message.c_str(), shippedList, shippedCount, failedCount, failedOrders);
    for (const CShopifyFulfillment& r : shopify)
        Report("Shopify : Order ID: ", r.orderReference, r.workNumber2, r.result == 0, static_cast<int>(r.result),
               r.message, shippedList, shippedCount, failedCount, failedOrders);
    for (const CMagentoShipRequest& r : magento)
        Report("Magento : Order ID: ", r.OrderNumber, static_cast<int>(r.OrderSequence), r.Result == 0,
               static_cast<int>(r.Result), r.ErrorText, shippedList, shippedCount, failedCount, failedOrders);
    // These never reached a shop and have no result of their own, so they get code -1 and a fixed
    // message; their orders are held back like any other failure.
    for (const Unsent& u : unsent)
        Report("CRemoteProcess: Order ID: ", u.orderId, u.orderSeq, false, -1, "The website could not be reached",
               shippedList, shippedCount, failedCount, failedOrders);
    return shippedList;
}

bool IsAmazonShippingFeedPending() { return g_queue.pendingFlag; }

bool PollAmazonShippingFeeds() {
    // False here means not finished, but false also follows a finished queue without errors.
    // IsAmazonShippingFeedPending tells the two apart, as the flag is cleared only in the second
    // case.
    if (!PendingFeedsFinished(g_queue.pending, g_queue.records)) return false;
    bool found = false;
    for (const CAmazonFeedItem& r : g_queue.records) {
        // The same test as in SendShippingToWebsites: a result marked Warning counts as success.
        if (r.Result == 0 || r.ResultType == "Warning") continue;
        CString text;
        text.Format("Amazon Order : %s Error (%d): %s", r.OrderId, r.Result, r.Message);
        AddWarning(text);
        found = true;
    }
    // Clears the records, clients and flag together, and only after the records were read. Without
    // it the next poll would add the same warnings again.
    g_queue = AmazonShippingQueue();
    return found;
}
