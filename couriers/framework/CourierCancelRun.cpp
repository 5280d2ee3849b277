// The cancel run and the label preview's choice.
#include "couriers/framework/CourierCancelRun.h"

#include <memory>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/CourierRun.h"
#include "couriers/framework/ShipmentStamps.h"
#include "database/BoundQuery.h"
#include "platform/Window.h"

namespace {

// The items of a bracketed list in order; a text without "[" is one item.
std::vector<CString> BracketedItems(const CString& text) {
    std::vector<CString> items;
    if (text.IsEmpty()) return items;
    if (text.Find('[') < 0) {
        items.push_back(text);
        return items;
    }
    for (int position = -2;;) {
        const CString item = GetNextDelimited(text, position, "[", "]");
        if (position == -1) break;
        items.push_back(item);
    }
    return items;
}

// Writes the order's texts without the cancelled shipment; true when the row was written.
bool RemoveShipment(CDatabaseConnection& connection, long orderSeq, CCourierBase& courier, const CString& reference) {
    const ShipmentTexts left =
        RemoveShipmentTexts({courier.GetTrackingID(), courier.GetCourierCode(), courier.GetLabelFileList()}, reference);
    CDBParams params = {BoundText(left.tracking), BoundText(left.stamps), BoundText(left.labels)};
    CString sql = "UPDATE TOrder SET sTrackingID = ?, sTrackingIDAct = ?, sTrackingImage = ?";
    // No label left: nothing printed or sent any more.
    if (left.labels.IsEmpty()) sql += ", sLabelPrintDate = '', sLabelCourierDate = '', nLabelStatus = 0";
    sql += " WHERE nOrderSeq = ?";
    params.push_back(BoundLong(orderSeq));
    if (ExecuteBound(connection, sql, params)) return true;
    CString line;
    line.Format("Problems removing tracking details (order %ld, reference : %s)", orderSeq, reference.GetString());
    theLog.AppendLogLine(line, false, true);
    return false;
}

bool AskToRemoveAnyway(const CString& name, const CString& courierMessage) {
    if (!CourierPromptsAllowed()) return false;
    CString question;
    question.Format("There was a problem cancelling %s (%s). Do you still want to remove the label?", name.GetString(),
                    courierMessage.GetString());
    return AfxMessageBox(question, MB_YESNO) == IDYES;
}

}  // namespace

ShipmentTexts RemoveShipmentTexts(const ShipmentTexts& texts, const CString& reference) {
    ShipmentTexts left;
    // A single shipment in the bare form goes whole.
    if (texts.stamps.Find('[') < 0) return left;
    const std::vector<CString> labels = BracketedItems(texts.labels);
    const CString tracking = texts.tracking + ",";
    int next = 0;
    size_t k = 0;
    for (const CString& stamp : BracketedItems(texts.stamps)) {
        if (stamp.IsEmpty()) break;
        CString number;
        if (next < tracking.GetLength()) {
            const int comma = tracking.Find(',', next);
            number = tracking.Mid(next, comma - next);
            next = comma + 1;
        }
        const CString label = k < labels.size() ? labels[k] : CString();
        ++k;
        if (StripShipmentStamp(stamp) == reference) continue;
        if (!left.stamps.IsEmpty()) left.tracking += ",";
        left.tracking += number;
        left.stamps += "[" + stamp + "]";
        left.labels += "[" + label + "]";
    }
    return left;
}

CString RunShowLabelPreview(const CString& order, CDatabaseConnection* connection, int mode) {
    try {
        g_nErrorCode = 1010301;
        const auto& choose = GetCourierPrompts().chooseLabel;
        if (!CourierPromptsAllowed() || !choose) return CString();
        CString stamp;
        int position = -2;
        if (!choose(order, connection, mode, stamp, position)) return CString();
        if (mode == 1) return stamp;
        if (mode == 2 && position >= -1) {
            CString text;
            text.Format("%d", position);
            return text;
        }
    } catch (...) {
        ReportCurrentException();
    }
    return CString();
}

bool RunCancelCourierOrders(const CString& orders, CDatabaseConnection* connection, bool askBeforeRemoving) {
    bool result = false;
    try {
        g_nErrorCode = 1010302;
        CCourierRun run("Please wait while the Labels are cancelled", orders, connection);
        CDatabaseConnection& db = run.Connection();
        long cancelled = 0, notCancelled = 0, failed = 0;
        const bool notesIntoOrder = CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", "LogCourierDetailsIntoOrder", true);
        run.ForEachOrder([&](long orderSeq, const CString& order) {
            std::unique_ptr<CCourierBase> courier(CreateCourier(&db, order));
            CString message;
            if (!courier) {
                message = "Couriers::Not cancelled as Courier and Service not selected";
                ++notCancelled;
                result = true;
            } else {
                const CString stamp = courier->CountLabelFiles() >= 2 ? RunShowLabelPreview(order, &db, 1)
                                                                      : courier->GetShipmentStampAt(1);
                // Nothing sent, or the preview closed without a choice: the order is left alone.
                const CString reference = StripShipmentStamp(stamp);
                if (!reference.IsEmpty()) {
                    const CString name = courier->GetCourierName();
                    CString refusal;
                    bool remove = false;
                    if (courier->CancelShipment(refusal, reference) == 0) {
                        ++cancelled;
                        message.Format("Couriers::Cancelled with %s", name.GetString());
                        remove = true;
                    } else if (askBeforeRemoving && AskToRemoveAnyway(name, refusal)) {
                        // Still booked with the courier: said in the log and the notes.
                        message.Format("Couriers::Label removed without cancelling with %s (%s)", name.GetString(),
                                       refusal.GetString());
                        remove = true;
                    } else {
                        ++failed;
                        message.Format("Couriers::Not Cancelled with %s (%s)", name.GetString(), refusal.GetString());
                    }
                    if (remove && RemoveShipment(db, orderSeq, *courier, reference)) result = true;
                }
            }
            run.LogOrderMessage(orderSeq, courier.get(), message, notesIntoOrder);
            return true;
        });
        if (cancelled || notCancelled || failed) LogCourierRunSeparator();
        LogCourierRunCount(cancelled, "cancelled");
        LogCourierRunCount(notCancelled, "not cancelled (as not sent to couriers)");
        LogCourierRunErrors(failed, "cancelling with couriers");
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}
