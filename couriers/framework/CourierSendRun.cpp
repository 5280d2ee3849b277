// The send run and the company details check.
#include "couriers/framework/CourierSendRun.h"

#include <memory>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/CourierRun.h"
#include "couriers/framework/ShipmentStamps.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "platform/Time.h"
#include "platform/Window.h"

namespace {

const char kUpdateTracking[] =
    "UPDATE TOrder SET sTrackingID = ?, sTrackingIDAct = ?, sTrackingImage = ?, sLabelPrintDate = '', "
    "nLabelStatus = 0, sLabelCourierDate = ? WHERE nOrderSeq = ?";

bool ReadRootBool(const char* name, bool defaultValue) {
    return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", name, defaultValue);
}

struct SendRunSettings {
    bool notesIntoOrder = ReadRootBool("LogCourierDetailsIntoOrder", true);
    bool askNoteBeforeRepeat = ReadRootBool("LogCourierDetailsIntoOrder2", true);
    bool repeats = ReadRootBool("MultipleCourierLabels", false) || ReadRootBool("AdhocCourierLabels", false);
};

struct SendRunCounts {
    long sent = 0, notSent = 0, errors = 0, skipped = 0;
    long failures = 0;
    bool stop = false;
};

// The order's row gets the shipment's texts; false when it could not be written.
bool WriteTrackingDetails(CDatabaseConnection& connection, long orderSeq, const CString& tracking,
                          const CString& stamps, const CString& labels) {
    const CString now = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M");
    if (!ExecuteBound(connection, kUpdateTracking,
                      {BoundText(tracking), BoundText(stamps), BoundText(labels), BoundText(now), BoundLong(orderSeq)}))
        return false;
    if (RowsAffected(connection) > 0) return true;
    // Nothing changed: the row may be unchanged text for text, or gone.
    return QueryBoundLong(connection, "SELECT nOrderSeq FROM TOrder WHERE nOrderSeq = ?", {BoundLong(orderSeq)}) ==
           orderSeq;
}

// Marks the sent order shipped through the main window's ship command, when there is one.
void ShipAfterSending(long orderSeq) {
    const CourierPrompts& prompts = GetCourierPrompts();
    if (!prompts.shipOrdersQuietly) return;
    CString order;
    order.Format("%ld", orderSeq);
    if (prompts.setOrderSelectionText) prompts.setOrderSelectionText(order);
    prompts.shipOrdersQuietly(true);
    if (prompts.setOrderSelectionText) prompts.setOrderSelectionText(CString());
}

// Books one order; its run message (empty when there is none).
CString SendOneOrder(CDatabaseConnection& connection, CCourierBase& courier, long orderSeq, const CString& orders,
                     const SendRunSettings& settings, SendRunCounts& counts, bool& result, bool& notSent,
                     bool& majorFailure) {
    CString message;
    if (settings.askNoteBeforeRepeat && settings.repeats && courier.HasCourierCode()) {
        OrderWeightAnswer answer;
        if (AskOrderWeight(orderSeq, false, false, answer) && !answer.note.IsEmpty())
            AppendOrderNote(orderSeq, answer.note, &connection);
    }
    courier.SetRunOrderList(orders);
    CString reference, label, error;
    const CString tracking = courier.SendOrders(reference, label, error);
    const CString name = courier.GetCourierName();
    if (reference.IsEmpty()) {
        notSent = true;
        if (courier.IsSkipped()) {
            ++counts.skipped;
            return message;
        }
        ++counts.errors;
        if (!error.IsEmpty()) message.Format("Couriers::(%s) : %s", name.GetString(), error.GetString());
        if (courier.IsBatchFull(counts.failures)) {
            CString line;
            line.Format("Major failure in processing orders (%ld)", counts.failures);
            theLog.AppendLogLine(line, false, false);
            majorFailure = true;
            counts.stop = true;
        }
        return message;
    }
    ++counts.sent;
    result = true;
    message.Format("Couriers::Sent to %s : Tracking ID : %s (%s))", name.GetString(), tracking.GetString(),
                   reference.GetString());
    counts.failures = 0;
    CString labels = courier.GetLabelFileList();
    if (!label.IsEmpty()) labels = AppendBracketedText(labels, label);
    if (!WriteTrackingDetails(connection, orderSeq, courier.GetTrackingID(), courier.GetCourierCode(), labels)) {
        // The shipment exists at the courier: what it gave is logged whole, so the order can be put right by hand
        // instead of being booked again.
        CString line;
        line.Format("Problems updating tracking details (order %ld, Tracking ID : %s, reference : %s, label : %s)",
                    orderSeq, tracking.GetString(), reference.GetString(), label.GetString());
        theLog.AppendLogLine(line, false, true);
        return message;
    }
    if (courier.ShipAfterSending()) ShipAfterSending(orderSeq);
    return message;
}

}  // namespace

bool CheckCompanyDetails(CDatabaseConnection& connection) {
    try {
        g_nErrorCode = 1010201;
        for (;;) {
            // Read anew each time: the user may just have entered them.
            CCompanyRS company(connection.IsOpen() ? &connection.m_database : nullptr, true);
            if (!connection.IsOpen() || !company.Open() || company.IsAtEnd()) {
                theLog.AppendLogLine("Couriers::The company details can't be read, so nothing is sent", false, true);
                return false;
            }
            company.Close();
            const struct {
                const CString& value;
                const char* name;
            } fields[] = {{company.m_sAddress1, "Address Line 1,"},
                          {company.m_sAddress2, "Address Line 2,"},
                          {company.m_sAddress3, "Address Line 3,"},
                          {company.m_sPostcode, "Post Code,"},
                          {company.m_sCountry, "Country,"},
                          {company.m_sContactName, "Contact Name,"},
                          {company.m_sPhone, "Phone,"},
                          {company.m_sEmail, "Email,"}};
            CString missing;
            for (const auto& field : fields)
                if (field.value.IsEmpty()) missing += field.name;
            if (missing.IsEmpty()) return true;
            missing = missing.Left(missing.GetLength() - 1);
            const auto& edit = GetCourierPrompts().editCompanyDetails;
            if (!CourierPromptsAllowed() || !edit) {
                theLog.AppendLogLine("Couriers::You need to fill in the following Company details: " + missing, false,
                                     true);
                return false;
            }
            CString question;
            question.Format(
                "You need to fill in the following Company details\n%s\nDo you want to enter these "
                "details now?",
                missing.GetString());
            if (AfxMessageBox(question, MB_YESNOCANCEL) != IDYES) return false;
            edit();
        }
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

bool RunSendOrdersToCouriers(const CString& orders, CDatabaseConnection* connection, bool& notSent, bool& majorFailure,
                             bool newRun, bool automaticOnly) {
    bool result = false;
    try {
        g_nErrorCode = 1010202;
        CCourierRun run("Please wait while the Labels are created", orders, connection);
        CDatabaseConnection& db = run.Connection();
        SendRunCounts counts;
        if (!orders.IsEmpty() && CheckCompanyDetails(db)) {
            if (newRun) ClearCourierBatchFlags();
            const SendRunSettings settings;
            run.ForEachOrder([&](long orderSeq, const CString& order) {
                std::unique_ptr<CCourierBase> courier(CreateCourier(&db, order));
                CString message;
                if (!courier) {
                    message = "Couriers::Not sent to Courier as Courier and Service not selected";
                    ++counts.notSent;
                    result = true;
                } else if (courier->HasCourierCode() && !settings.repeats) {
                    message.Format("Couriers::Already sent to %s", courier->GetCourierName().GetString());
                    ++counts.notSent;
                    result = true;
                } else if (!automaticOnly || courier->IsAutoSendToCourier()) {
                    message =
                        SendOneOrder(db, *courier, orderSeq, orders, settings, counts, result, notSent, majorFailure);
                }
                run.LogOrderMessage(orderSeq, courier.get(), message, settings.notesIntoOrder);
                return !counts.stop;
            });
        }
        if (counts.sent || counts.notSent || counts.errors || counts.skipped) LogCourierRunSeparator();
        LogCourierRunCount(counts.sent, "sent to couriers");
        LogCourierRunCount(counts.notSent, "not sent to couriers");
        LogCourierRunErrors(counts.errors, "sending to couriers");
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}
