// Completed sales: each shipped eBay line is reported with its tracking
// number by CompleteSale, then given the positive feedback comment.
#include "connectors/ebay/EbayApi.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "platform/ClassicNumbers.h"

// Works through the items one by one, sending a shipping update for each one not yet done and,
// once eBay accepts it, a second call carrying the comment. The outcome is kept in each item's
// Result, Message and Done, while the return value speaks for the last item only and is 0 for an
// empty list. Errors are caught inside the loop, so one failing item does not stop those after it.
int CEbayApi::CompleteSales(std::vector<CEbayWorkItem>& items, const std::string& comment) {
    int result = 0;
    // A CompleteSale that reached eBay is never sent a second time.
    const bool repeat = m_bRepeatAfterSent;
    m_bRepeatAfterSent = false;
    for (CEbayWorkItem& item : items) {
        result = 0;
        if (item.Done) continue;
        try {
            g_nErrorCode = -14151;
            theLog.AppendLogLine(
                FormatClassic("Ebay: Updating Ebay Shipping for order %s for Item %s with Transaction %s", item.OrderId,
                              item.ItemId, item.TransactionId),
                false, false);
            if (!comment.empty())
                theLog.AppendLogLine(FormatClassic("Ebay: Using a positive comment of %s", comment), false, false);
            const std::string request = BuildCompleteSaleRequest(item, std::string(), false);
            // Set before the call, so an exception while sending leaves 105 as the result rather
            // than 0.
            result = 105;
            item.Result = 105;
            item.Message = "Communication error with Ebay";
            std::string reply;
            g_nErrorCode = -14152;
            if (!SendCall("CompleteSale", request, reply)) {
                theLog.AppendLogLine("There is a problem contacting Ebay to set items as shipped.", false, true);
            } else if (AckIs(reply, "Success")) {
                result = 0;
                if (!comment.empty()) {
                    g_nErrorCode = -14153;
                    std::string feedback;
                    // A failed comment is only logged. The item keeps its result of 0, because the
                    // shipment itself was accepted.
                    if (!SendCall("CompleteSale", BuildCompleteSaleRequest(item, comment, true), feedback))
                        theLog.AppendLogLine("There is a problem contacting Ebay to set the comments.", false, true);
                }
            } else {
                std::string code;
                item.Message = ErrorText(reply, &code);
                if (item.Message.empty()) item.Message = UnreadableReplyText();
                // These two codes give 101 and every other refusal gives 46, including a reply in
                // which no code was found.
                result = code == "21919089" || code == "21916964" ? 101 : 46;
                theLog.AppendLogLine(item.Message.c_str(), false, true);
            }
        } catch (...) {
            ReportCurrentException();
        }
        item.Result = result;
        item.Done = true;
    }
    // Restores the caller's setting for the client's later calls.
    m_bRepeatAfterSent = repeat;
    return result;
}
