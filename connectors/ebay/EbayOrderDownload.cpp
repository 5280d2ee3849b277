// The eBay order download: the sold list's private notes, then the GetOrders
// pages into the client's order records, with a bounded and checked paging.
#include <cstdlib>

#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbaySettings.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"

namespace {
void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// A reply read whole holds the end of its response element.
bool ReplyIsWhole(const std::string& reply, const char* call) {
    return reply.find(std::string("</") + call + "Response>") != std::string::npos;
}
}  // namespace

int GetEbayMaxOrderPages() {
    const int pages = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "MaxOrderPages", 500);
    return pages < 1 ? 1 : pages;
}

int CEbayApi::ReadAcknowledgement(std::string& reply, const char* failureText, bool forceDetail) {
    const std::string ack = Element(reply, "Ack");
    if (ack == "Success" || ack == "Warning") return 0;
    Log(failureText, true);
    int result = 46;
    std::string fault = Element(reply, "FaultDetail");
    // eBay's errors come as Errors elements of the response, older ones as a fault.
    if (fault.empty()) fault = Element(reply, "Errors");
    if (!fault.empty()) {
        std::string message = Element(fault, "DetailedMessage");
        if (message.empty()) message = Element(fault, "LongMessage");
        const std::string code = Element(fault, "ErrorCode");
        Log(CString((message + "[" + code + "]").c_str()), forceDetail);
        if (code == "931" || code == "932") {
            result = 102;
            Log("You should edit the Ebay import type and click on the 'Setup Tarvello Order Processing with Ebay'",
                true);
        }
    }
    return result;
}

int CEbayApi::DownloadOrders(int unshippedMode) {
    int result = 0;
    try {
        g_nErrorCode = -14131;
        if (unshippedMode != 0) Log("Ebay: Retrieving only unshipped orders is not available yet; every order is read");
        const int maxPages = GetEbayMaxOrderPages();
        const CString supportPath = GetProgramFilePath("EbayReceivedSupport.xml");
        auto throttled = [&](const char* what) {
            if (m_nStatusCode != 429) return false;
            CString line;
            line.Format("Ebay: Ebay refused the %s request: too many requests (429)", what);
            Log(line, true);
            return true;
        };
        // Stage 2: the private notes of the sold list.
        std::vector<CEbayLineNote> notes;
        g_nErrorCode = -14132;
        bool done = false;
        for (int page = 1; !done && result == 0; ++page) {
            CString line;
            line.Format("Ebay: Getting page %ld of order notes", (long)page);
            Log(line);
            if (page > maxPages) {
                line.Format("Ebay: The order notes did not end after %ld pages", (long)maxPages);
                Log(line, true);
                break;
            }
            std::string reply;
            if (!SendCall("GetMyeBaySelling", BuildGetMyeBaySellingRequest(page), reply)) {
                result = 45;
                Log("Ebay: Failed to get order notes (call error)", true);
                break;
            }
            const bool support = WaitForFile(supportPath, 1, 0);
            if (support) reply = ReadFileText(supportPath).str();
            else if (throttled("order notes")) break;
            if (ReadAcknowledgement(reply, "Ebay: Failed to get order notes", false) != 0) {
                result = 46;
                break;
            }
            for (std::string t = Element(reply, "OrderTransaction"); !t.empty();
                 t = Element(reply, "OrderTransaction")) {
                CEbayLineNote note;
                note.m_sEmail = Element(t, "Email").c_str();
                if (note.m_sEmail == "Invalid Request") note.m_sEmail.Empty();
                note.m_sPrivateNotes = Element(t, "PrivateNotes").c_str();
                if (note.m_sPrivateNotes.IsEmpty()) continue;
                note.m_sOrderLineItemID = Element(t, "OrderLineItemID").c_str();
                if (!note.m_sOrderLineItemID.IsEmpty()) notes.push_back(note);
            }
            const long total = atol(Element(reply, "TotalNumberOfPages").c_str());
            done = support || page + 1 > total;
        }
        // Stage 3: the orders; a failure of the notes shows only in the log.
        result = 0;
        g_nErrorCode = -14133;
        std::vector<CEbayOrder> read;
        done = false;
        for (int page = 1; !done && result == 0; ++page) {
            CString line;
            line.Format("Ebay: Getting page %ld of orders", (long)page);
            Log(line);
            if (page > maxPages) {
                line.Format("Ebay: The order list did not end after %ld pages. No orders were retrieved",
                            (long)maxPages);
                Log(line, true);
                result = 46;
                break;
            }
            std::string reply;
            if (!SendCall("GetOrders", BuildGetOrdersRequest(page, false, CString()), reply)) return 45;
            const bool support = WaitForFile(supportPath, 1, 0);
            if (support) reply = ReadFileText(supportPath).str();
            else if (throttled("order")) return 47;
            if ((result = ReadAcknowledgement(reply, "Ebay: Failed to get order details", true)) != 0) break;
            if (!ReplyIsWhole(reply, "GetOrders")) {
                Log("Ebay: The order reply from Ebay is incomplete. No orders were retrieved", true);
                result = 46;
                break;
            }
            for (std::string x = Element(reply, "Order"); !x.empty(); x = Element(reply, "Order")) {
                const std::string transactions = Element(x, "TransactionArray");
                const std::string shipping = Element(x, "ShippingAddress");
                const std::string shipTo = Element(x, "ShipToAddress");
                CEbayOrder order;
                ParseOrder(x, order);
                ParseTransactions(transactions, order.m_lines, order.m_sOrderID, order.m_dCollectedTax);
                ParseAddress(shipping, order.m_shippingAddress, false);
                order.m_sShippingAddressID = order.m_shippingAddress.m_sAddressID;
                ParseAddress(shipTo, order.m_shipToAddress, false);
                order.m_sShipToAddressID = order.m_shipToAddress.m_sAddressID;
                std::string pickup = Element(x, "PickupDetails");
                if (!pickup.empty()) order.m_sPickupMethod = Element(pickup, "PickupMethod").c_str();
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
                read.push_back(order);
            }
            // Only a plain "true" asks for another page; a missing flag ends the list.
            done = support || Element(reply, "HasMoreOrders") != "true";
        }
        if (result != 0) return result;
        // Records are the client's only once the whole list was read.
        m_orders.insert(m_orders.end(), read.begin(), read.end());
        if (m_bSellingManagerUpdates) Log("Ebay: Selling Manager updates are not available yet");
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}
