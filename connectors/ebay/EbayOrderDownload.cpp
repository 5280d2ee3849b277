// The eBay order download: the shipping services, the unshipped listing, the
// sold list's private notes, the GetOrders pages (or buckets of ids) into the
// client's order records and the Selling Manager sale records, with a
// bounded and checked paging.
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbaySettings.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/HttpRequest.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/SqlDialect.h"
#include "platform/ClassicNumbers.h"
#include "platform/odbc/Recordset.h"

namespace {
void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// A reply read whole holds the end of its response element.
bool ReplyIsWhole(const std::string& reply, const char* call) {
    return FindText(reply, CTagMarks(std::string(call) + "Response").closing) != std::string::npos;
}

// Ids per query of the site's shipped states.
constexpr size_t kIdsPerQuery = 100;

// A page of orders read on a thread of its own: its text, its orders' views of
// it, their count and how their reading went.
struct CPageOfOrders {
    std::string text;
    std::vector<std::string_view> elements;
    size_t count = 0;
    CEbayOrderReads reads;
    std::exception_ptr failure;
    std::jthread reader;

    void Start(CEbayApi& api, CEbayOrder* orders) {
        reader = std::jthread([this, &api, orders] {
            try {
                api.ReadPlainOrders(elements, count, orders, reads);
            } catch (...) {
                failure = std::current_exception();
            }
        });
    }
    // False when no page is being read; a failure of the reading itself is thrown here.
    bool Wait() {
        if (!reader.joinable()) return false;
        reader.join();
        if (failure) {
            std::exception_ptr thrown;
            thrown.swap(failure);
            Clear();
            std::rethrow_exception(thrown);
        }
        return true;
    }
    void Clear() {
        text.clear();
        elements.clear();
        count = 0;
    }
    ~CPageOfOrders() {
        if (reader.joinable()) reader.join();
    }
};

// A client's requests and replies for "EbaySent.xml" and "EbayReceived.xml",
// appended in their order on a thread of their own while the client goes on.
class CServiceLogWriter {
public:
    explicit CServiceLogWriter(CEbayTransport& transport) : m_transport(transport) {
        m_transport.m_serviceLog = [this](const char* file, const std::string& text) { Append(file, text); };
    }
    // Every text is in its log, and the client's later calls log their own.
    void Stop() {
        m_transport.m_serviceLog = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        if (m_writer.joinable()) m_writer.join();
    }
    ~CServiceLogWriter() { Stop(); }

private:
    void Append(const char* file, const std::string& text) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.emplace_back(file, text);
        }
        m_wake.notify_one();
        if (!m_writer.joinable()) m_writer = std::jthread([this] { Write(); });
    }
    void Write() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty()) return;
            const auto [file, text] = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            try {
                AppendServiceLog(file, text);
            } catch (...) {
                // A text that could not be logged is passed over, as a log that cannot be opened is.
            }
            lock.lock();
        }
    }

    CEbayTransport& m_transport;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<const char*, std::string>> m_queue;
    bool m_stopping = false;
    std::jthread m_writer;
};
}  // namespace

int GetEbayMaxOrderPages() {
    const int pages = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "MaxOrderPages", 500);
    return pages < 1 ? 1 : pages;
}

int CEbayApi::ReadAcknowledgement(std::string& reply, const char* failureText, bool forceDetail) {
    if (m_nStatusCode == 429 || m_nStatusCode >= 500 || (m_nStatusCode >= 400 && m_nStatusCode != 0)) {
        Log(failureText, true);
        Log(FormatClassic("Ebay: Ebay answered with HTTP status %ld", m_nStatusCode), true);
        return m_nStatusCode == 429 ? 47 : 46;
    }
    const std::string ack = Value(reply, "Ack");
    if (ack == "Success" || ack == "Warning") return 0;
    Log(failureText, true);
    int result = 46;
    std::string fault = Element(reply, "FaultDetail");
    // eBay's errors come as Errors elements of the response, older ones as a fault.
    if (fault.empty()) fault = Element(reply, "Errors");
    if (!fault.empty()) {
        std::string message = Value(fault, "DetailedMessage");
        if (message.empty()) message = Value(fault, "LongMessage");
        const std::string code = Value(fault, "ErrorCode");
        Log(CString((message + "[" + code + "]").c_str()), forceDetail);
        if (code == "931" || code == "932") {
            result = 102;
            Log("You should edit the Ebay import type and click on the 'Setup Tarvello Order Processing with Ebay'",
                true);
        }
    } else if (ack.empty()) {
        Log("Ebay: The reply from Ebay could not be read", forceDetail);
    }
    return result;
}

int CEbayApi::ListOrdersToFetch(std::vector<std::string>& fetch) {
    g_nErrorCode = -14134;
    std::set<std::string> listed, inFetch;
    std::vector<std::string> listedOrder, shippedOnEbay;
    auto add = [&](const std::string& id) {
        if (inFetch.insert(id).second) fetch.push_back(id);
    };
    const int maxPages = GetEbayMaxOrderPages();
    for (int page = 1;; ++page) {
        Log(FormatClassic("Ebay: Getting list of orders to import %ld of orders", static_cast<long>(page)));
        if (page > maxPages) {
            Log(FormatClassic("Ebay: The order list did not end after %ld pages. No orders were retrieved",
                              static_cast<long>(maxPages)),
                true);
            return 46;
        }
        std::string reply;
        if (!SendCall("GetOrders", BuildGetOrdersRequest(page, true, CString()), reply)) return 45;
        if (int result = ReadAcknowledgement(reply, "Ebay: Failed to get order details", true)) return result;
        if (!ReplyIsWhole(reply, "GetOrders")) {
            Log("Ebay: The order list from Ebay is incomplete. No orders were retrieved", true);
            return 46;
        }
        bool any = false;
        for (std::string& x : TakeElements(reply, "Order")) {
            if (x.empty()) break;
            const std::string id = Value(x, "OrderID");
            const std::string shipped = Value(x, "ShippedTime");
            if (id.empty()) continue;
            any = true;
            if (!listed.insert(id).second) continue;
            listedOrder.push_back(id);
            if (!shipped.empty()) shippedOnEbay.push_back(id);
            else add(id);
        }
        // Only a plain "true" asks for another page, and only after a page that held orders.
        if (!any || Value(reply, "HasMoreOrders") != "true") break;
    }
    if (listedOrder.empty()) return 0;
    // The site's shipped states of the listed orders, the ids bound.
    g_nErrorCode = -14135;
    std::set<std::string> shippedInSite;
    CDatabaseConnection db;
    if (!db.IsOpen()) {
        Log("Ebay: The site's orders could not be read to leave out the shipped ones. No orders were retrieved", true);
        return 46;
    }
    for (size_t start = 0; start < listedOrder.size(); start += kIdsPerQuery) {
        const size_t count = std::min(kIdsPerQuery, listedOrder.size() - start);
        CRecordset rs(&db.m_database);
        for (size_t i = start; i < start + count; ++i) rs.m_params.push_back(CDBValue::FromText(listedOrder[i]));
        const CString sql = WithPlaceholders("SELECT sOrderID, nShippedStatus FROM TOrder WHERE sOrderID IN (%s)",
                                             static_cast<int>(count));
        try {
            rs.Open(CRecordset::forwardOnly, AdaptSqlDialect(sql), CRecordset::readOnly);
            for (; !rs.IsEOF(); rs.MoveNext()) {
                CString id, status;
                rs.GetFieldValue(0, id);
                rs.GetFieldValue(1, status);
                if (atol(status) & 1) shippedInSite.insert(id.str());
                else add(id.str());
            }
        } catch (CDBException* e) {
            db.ShowDatabaseError("Ebay: The orders' shipped states could not be read", e);
            e->Delete();
            return 46;
        }
    }
    for (const std::string& id : shippedOnEbay)
        if (!shippedInSite.count(id)) add(id);
    return 0;
}

int CEbayApi::DownloadOrders(int unshippedMode) {
    int result = 0;
    try {
        g_nErrorCode = -14131;
        RefreshShippingServices(0);
        const int maxPages = GetEbayMaxOrderPages();
        const CString supportPath = GetProgramFilePath("EbayReceivedSupport.xml");
        bool supportLogged = false;
        auto supportReply = [&](std::string& reply) {
            if (!WaitForFile(supportPath, 1, 0)) return false;
            reply = ReadFileText(supportPath).str();
            m_nStatusCode = 0;
            if (!supportLogged)
                Log("Ebay: The replies are read from EbayReceivedSupport.xml in place of Ebay's own", true);
            supportLogged = true;
            return true;
        };
        // Stage 1: the orders to fetch in the unshipped mode.
        std::vector<std::string> fetch;
        if (unshippedMode != 0) {
            if ((result = ListOrdersToFetch(fetch)) != 0) return result;
        }
        // Stage 2: the private notes of the sold list. eBay's own refusal of the list shows only in the log;
        // a call or reply that failed ends the download, since orders imported without their notes would
        // never get them.
        std::vector<CEbayLineNote> notes;
        g_nErrorCode = -14132;
        bool done = false;
        for (int page = 1; !done; ++page) {
            Log(FormatClassic("Ebay: Getting page %ld of order notes", static_cast<long>(page)));
            if (page > maxPages) {
                Log(FormatClassic("Ebay: The order notes did not end after %ld pages. No orders were retrieved",
                                  static_cast<long>(maxPages)),
                    true);
                return 46;
            }
            std::string reply;
            if (!SendCall("GetMyeBaySelling", BuildGetMyeBaySellingRequest(page), reply)) {
                Log("Ebay: Failed to get order notes (call error)", true);
                return 45;
            }
            const bool support = supportReply(reply);
            const bool whole = support || ReplyIsWhole(reply, "GetMyeBaySelling");
            const bool refused = whole && m_nStatusCode < 400 && reply.find("<Ack>") != std::string::npos;
            if ((result = ReadAcknowledgement(reply, "Ebay: Failed to get order notes", false)) != 0) {
                if (refused) break;
                return result;
            }
            if (!whole) {
                Log("Ebay: The order notes from Ebay are incomplete. No orders were retrieved", true);
                return 46;
            }
            for (std::string& t : TakeElements(reply, "OrderTransaction")) {
                if (t.empty()) break;
                CEbayLineNote note;
                note.m_sEmail = Value(t, "Email").c_str();
                if (note.m_sEmail == "Invalid Request") note.m_sEmail.Empty();
                note.m_sPrivateNotes = Value(t, "PrivateNotes").c_str();
                if (note.m_sPrivateNotes.IsEmpty()) continue;
                note.m_sOrderLineItemID = Value(t, "OrderLineItemID").c_str();
                if (!note.m_sOrderLineItemID.IsEmpty()) notes.push_back(note);
            }
            const long total = atol(Value(reply, "TotalNumberOfPages").c_str());
            done = support || page + 1 > total;
        }
        // Stage 3: the orders, whole pages or buckets of the fetch list. A page's orders are read while the
        // next page is asked for, and finished in their order on this thread.
        result = 0;
        g_nErrorCode = -14133;
        // Each page's orders in a list of their own, joined once the whole list was read.
        std::vector<std::vector<CEbayOrder>> read;
        // The pages' calls are logged in their order beside the download.
        CServiceLogWriter serviceLog(*this);
        CPageOfOrders pending;
        // The page being read is finished: its failures reported, its other texts read, the notes matched.
        auto finishPending = [&] {
            if (!pending.Wait()) return;
            std::vector<CEbayOrder>& orders = read.back();
            FinishOrderReads(pending.elements, pending.count, orders.data(), pending.reads);
            for (CEbayOrder& order : orders) {
                for (CEbayTransaction& l : order.m_lines) {
                    for (size_t i = 0; i < notes.size(); ++i) {
                        if (notes[i].m_sOrderLineItemID != l.m_sOrderLineItemID) continue;
                        l.m_sPrivateNotes = notes[i].m_sPrivateNotes;
                        if (l.m_sBuyerEmail.IsEmpty() || l.m_sBuyerEmail == "Invalid Request")
                            l.m_sBuyerEmail = notes[i].m_sEmail;
                        notes.erase(notes.begin() + static_cast<long>(i));
                    }
                }
                if (order.m_sCheckoutStatus != "Complete") SetPendingAddress(order);
            }
            pending.Clear();
        };
        size_t offset = 0;
        done = false;
        for (int page = 1; !done && result == 0; ++page) {
            Log(FormatClassic("Ebay: Getting page %ld of orders", static_cast<long>(page)));
            CString idLines;
            if (unshippedMode != 0) {
                if (offset >= fetch.size()) break;
                const size_t end = std::min(fetch.size(), offset + static_cast<size_t>(std::max(1, m_nBucketSize)));
                for (; offset < end; ++offset)
                    idLines += ("<ns1:OrderID>" + EscapeXmlEntities(fetch[offset]) + "</ns1:OrderID>\n").c_str();
            } else if (page > maxPages) {
                Log(FormatClassic("Ebay: The order list did not end after %ld pages. No orders were retrieved",
                                  static_cast<long>(maxPages)),
                    true);
                result = 46;
                break;
            }
            std::string reply;
            const bool sent =
                SendCall("GetOrders", BuildGetOrdersRequest(unshippedMode != 0 ? 1 : page, false, idLines), reply);
            // The previous page is finished once this one came, before its orders take that one's place.
            finishPending();
            if (!sent) return 45;
            const bool support = supportReply(reply);
            if ((result = ReadAcknowledgement(reply, "Ebay: Failed to get order details", true)) != 0) break;
            if (!ReplyIsWhole(reply, "GetOrders")) {
                Log("Ebay: The order reply from Ebay is incomplete. No orders were retrieved", true);
                result = 46;
                break;
            }
            // The page's text stays with its orders' views; what is left of it is read on.
            pending.text = std::move(reply);
            std::string rest;
            bool cut = false;
            pending.elements = ElementViews(pending.text, "Order", rest, cut);
            if (cut) reply.swap(rest);
            else reply.swap(pending.text);
            // The page's orders end at the first empty element.
            size_t count = 0;
            while (count < pending.elements.size() && !pending.elements[count].empty()) ++count;
            const bool any = count > 0;
            pending.count = count;
            if (any) {
                read.emplace_back(count);
                pending.Start(*this, read.back().data());
            } else {
                pending.Clear();
            }
            // Only a plain "true" asks for another page; a page without orders ends the list.
            if (unshippedMode == 0) done = support || !any || Value(reply, "HasMoreOrders") != "true";
        }
        finishPending();
        serviceLog.Stop();
        if (result != 0) return result;
        // Records are the client's only once the whole list was read.
        if (m_orders.empty() && read.size() == 1) {
            m_orders.swap(read.front());
        } else {
            size_t total = m_orders.size();
            for (const std::vector<CEbayOrder>& orders : read) total += orders.size();
            m_orders.reserve(total);
            for (std::vector<CEbayOrder>& orders : read)
                m_orders.insert(m_orders.end(), std::make_move_iterator(orders.begin()),
                                std::make_move_iterator(orders.end()));
        }
        // Stage 4: the Selling Manager's addresses and notes.
        if (m_bSellingManagerUpdates) result = ReadSaleRecords();
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

int CEbayApi::ReadSaleRecords() {
    g_nErrorCode = -14136;
    for (CEbayOrder& order : m_orders) {
        std::string reply;
        if (!SendCall("GetSellingManagerSaleRecord",
                      BuildGetSellingManagerSaleRecordRequest(order.m_sExtendedOrderID.str()), reply))
            return 45;
        // eBay's refusal of one record passes it over; a reply that failed ends the download.
        if (m_nStatusCode >= 400 || !ReplyIsWhole(reply, "GetSellingManagerSaleRecord")) {
            Log(CString("Ebay: Failed to get the Selling Manager record of order ") + order.m_sOrderID +
                    ". No orders were retrieved",
                true);
            Log(m_nStatusCode >= 400 ? UnreadableReplyText().c_str() : "Ebay: The reply from Ebay is incomplete", true);
            return m_nStatusCode == 429 ? 47 : 46;
        }
        const std::string ack = Value(reply, "Ack");
        if (ack != "Success" && ack != "Warning") continue;
        const std::string address = Element(reply, "ShippingAddress");
        if (order.m_sPickupMethod.IsEmpty() && !address.empty()) ParseAddress(address, order.m_shippingAddress, true);
        const CString toSeller = Value(reply, "NotesToSeller").c_str();
        const CString toBuyer = Value(reply, "NotesToBuyer").c_str();
        const CString fromBuyer = Value(reply, "NotesFromBuyer").c_str();
        auto append = [](CString& to, const CString& text) {
            if (text.IsEmpty()) return;
            if (!to.IsEmpty()) to += " : ";
            to += text;
        };
        for (CEbayTransaction& line : order.m_lines) append(line.m_sPrivateNotes, toSeller);
        append(order.m_sBuyerCheckoutMessage, toBuyer);
        append(order.m_sBuyerCheckoutMessage, fromBuyer);
    }
    return 0;
}
