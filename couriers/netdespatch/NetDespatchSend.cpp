// The send flow of a NetDespatch courier: the weight and size asked or worked
// out, the job booked, the tracking lists of the order extended and the label
// phase run.
#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/ShipmentStamps.h"
#include "couriers/netdespatch/NetDespatchCourier.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"

namespace {

// Settles an order's weight and size, books the job, extends the order's tracking lists and then
// fetches the label. SendOrders drives the steps and stops at the first one that fails before a
// job exists. Answers meant for a whole run are kept in batch values looked up by courier id, so
// later orders reuse them without a new prompt. When prompts are not allowed or no handler is
// installed, asking fails just like a cancelled prompt, and the order is not sent.
bool Ask(long orderSeq, bool askWeight, bool askSize, OrderWeightAnswer& answer) {
    if (!CourierPromptsAllowed()) return false;
    const CourierPrompts& prompts = GetCourierPrompts();
    if (!prompts.askOrderWeight) return false;
    return prompts.askOrderWeight(orderSeq, askWeight, askSize, answer);
}

void LogWeight(double weight) {
    CString line;
    line.Format("Weight set to:%.04f", weight);
    theLog.AppendLogLine(line, false, false);
}

// The average weight of the run's orders of this courier ("0.0000" when there is none).
CString AverageRunWeight(const CString& runOrders, long ownOrder, int courierId) {
    CString list = runOrders;
    list.Trim();
    // One trailing comma is removed, so "12,15," becomes "12,15"; an empty list falls back to the
    // order being sent.
    if (list.Right(1) == ",") list = list.Left(list.GetLength() - 1);
    if (list.IsEmpty()) list.Format("%ld", ownOrder);
    double average = 0;
    // The list is spliced into the SQL text, so anything that is not a plain id list skips the
    // query and leaves the average at 0.
    if (IsSqlIdList(list)) {
        CString sql;
        // "%%s" comes out of Format as "%s", the place WithIdList fills. SUM and COUNT both skip
        // NULL weights, so these do not lower the average.
        sql.Format("SELECT SUM(dWeight) / COUNT(dWeight) FROM TOrder WHERE nOrderSeq IN (%%s) AND nCourier = %ld",
                   static_cast<long>(courierId));
        CDatabaseConnection connection;
        connection.QueryDouble(WithIdList(sql, list), average, TRUE);
    }
    CString text;
    text.Format("%0.04f", average);
    return text;
}

}  // namespace

// Asks for weight and size in one prompt. Returns false on refusal, before weightHandled is
// written, so the caller must initialise it.
bool CNetDespatchCourier::AskWeightAndSize(bool askWeight, bool askSize, bool& weightHandled) {
    const int w = GetWeightOption(), s = GetSizeOption();
    // One run-wide option is enough to make the whole prompt run-wide.
    const bool oncePerRun = w == 3 || s == 2;
    NetDespatchBatchValues& batch = GetNetDespatchBatchValues(m_kind.courierId);
    OrderWeightAnswer answer;
    bool ok = true;
    if (!oncePerRun) {
        ok = Ask(GetOrderSeq(), askWeight, askSize, answer);
        if (ok && askWeight) m_details.weight = atof(answer.weight);
        if (ok && askSize) {
            m_details.width = atof(answer.width);
            m_details.height = atof(answer.height);
            m_details.depth = atof(answer.depth);
        }
    } else {
        // Prompts if a requested value is still missing; -1 takes the place of an order number
        // because the answer serves the run.
        if ((askWeight && !batch.weightSet) || (askSize && !batch.sizeSet)) {
            ok = Ask(-1, askWeight, askSize, answer);
            if (ok && askWeight) {
                batch.weight = answer.weight;
                // Set only after a successful answer, so a cancelled prompt is asked again for the
                // next order.
                batch.weightSet = true;
            }
            if (ok && askSize) {
                batch.width = answer.width;
                batch.height = answer.height;
                batch.depth = answer.depth;
                batch.sizeSet = true;
            }
        }
        if (ok && askWeight) m_details.weight = atof(batch.weight);
        if (ok && askSize) {
            m_details.width = atof(batch.width);
            m_details.height = atof(batch.height);
            m_details.depth = atof(batch.depth);
        }
    }
    if (!ok) return false;
    if (askWeight) LogWeight(m_details.weight);
    if (askSize) {
        CString line;
        line.Format("Width set to:%0.2f, Height set to:%0.2f, Depth set to:%0.2f", m_details.width, m_details.height,
                    m_details.depth);
        theLog.AppendLogLine(line, false, false);
    }
    weightHandled = askWeight;
    return true;
}

// Option 2 asks for each order, 3 once per run, 4 uses the run's average; otherwise the weight
// stays as it is.
bool CNetDespatchCourier::SettleWeight() {
    NetDespatchBatchValues& batch = GetNetDespatchBatchValues(m_kind.courierId);
    OrderWeightAnswer answer;
    switch (GetWeightOption()) {
    case 2:
        if (!Ask(GetOrderSeq(), true, false, answer)) return false;
        m_details.weight = atof(answer.weight);
        LogWeight(m_details.weight);
        return true;
    case 3:
        if (!batch.weightSet) {
            const bool ok = Ask(-1, true, false, answer);
            if (ok) {
                batch.weight = answer.weight;
                batch.weightSet = true;
            }
            LogWeight(atof(answer.weight));
            if (!ok) return false;
        }
        m_details.weight = atof(batch.weight);
        if (m_kind.asksSizeWithWeight) LogWeight(m_details.weight);
        return true;
    case 4:
        if (!batch.weightSet) {
            // Worked out for the first order and then reused, in the same batch field that option
            // 3 fills.
            batch.weight = AverageRunWeight(m_strRunOrderList, GetOrderSeq(), m_kind.courierId);
            batch.weightSet = true;
        }
        m_details.weight = atof(batch.weight);
        return true;
    default: return true;
    }
}

bool CNetDespatchCourier::SettleWeightAndSize() {
    const int w = GetWeightOption(), s = GetSizeOption();
    bool weightHandled = false;
    if (m_kind.asksSizeWithWeight) {
        bool askWeight = false, askSize = false;
        // Weight and size share a prompt only when both are per order (2 and 1) or both per run (3
        // and 2). With 2 and 2, just the size is asked here and SettleWeight asks the weight
        // afterwards.
        if ((w == 2 && s == 1) || (w == 3 && s == 2)) {
            askWeight = askSize = true;
        } else if ((w == 2 || w == 3) && s == 0) {
            askWeight = true;
        } else if (s == 1 || s == 2) {
            askSize = true;
        }
        if ((askWeight || askSize) && !AskWeightAndSize(askWeight, askSize, weightHandled)) return false;
    }
    // The short circuit prevents a second weight prompt.
    return weightHandled || SettleWeight();
}

CString CNetDespatchCourier::SendOrders(CString& uniqueReference, CString& labelImage, CString& errorText) {
    CString tracking;
    try {
        // Changed before each phase, so it shows which one was under way when something throws.
        g_nErrorCode = -11631;
        if (!SettleWeightAndSize()) {
            theLog.AppendLogLine("Sending to courier cancelled", false, false);
            return CString();
        }
        g_nErrorCode = -11632;
        NetDespatchJobResult job;
        const int code = ParseCreateJobReply(m_options, job);
        if (code != NETDESPATCH_OK) {
            errorText = ReportNetworkError(code);
            return CString();
        }
        if (job.uniqueReference.empty()) {
            // Without a job there is nothing to track, label or cancel.
            errorText = "NetDespatch answered without a job";
            theLog.WriteToFile(CString("Couriers::") + GetSalesNumber() + "::" + errorText, true);
            return CString();
        }
        g_nErrorCode = -11633;
        // Assigned before the label phase, so a label failure or exception still returns the
        // number of the booked job.
        tracking = job.trackingNumber.c_str();
        uniqueReference = job.uniqueReference.c_str();
        // Tests the stamps, not the numbers, and must run before the stamp is added. A first job
        // without a tracking number keeps its place: a second one, "AB2", gives ",AB2".
        if (!m_details.stamps.empty()) m_details.trackingNumbers += ",";
        m_details.trackingNumbers += job.trackingNumber;
        m_details.stamps = AppendBracketedText(m_details.stamps.c_str(), MakeShipmentStamp(uniqueReference)).str();
        g_nErrorCode = -11634;
        // A missing label sets the error text but does not undo the booking; the tracking number
        // is still returned.
        if (job.labelUrl.empty()) errorText = "NetDespatch gave no label address for the job";
        else FetchAndPrepareLabel(job, labelImage, errorText);
    } catch (...) {
        ReportCurrentException();
    }
    return tracking;
}
