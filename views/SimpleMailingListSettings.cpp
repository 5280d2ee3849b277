// The mailing list's "Main" choices: their settings, checks and conditions.
#include "views/SimpleMailingListSettings.h"

#include <iterator>

#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/SqlDialect.h"

namespace {
const char kSection[] = "\\Simple";

struct PaymentStatus {
    const char* text;
    int code;
};
const PaymentStatus kPaymentStatuses[] = {
    {"Any", -1},      {"Pending", 6},       {"Waiting for card details", 5}, {"Partly paid", 9}, {"Paid", 10},
    {"Overpaid", 11}, {"Preauthorised", 4}, {"Payment pending", 0},          {"Received", 1},    {"Rejected", 2},
    {"Error", 3},     {"PSP Test Mode", 8},
};
const char* const kDateColumns[] = {"sOrderDate", "sCheckoutDate", "sDispatchDate", "sPaymentDate", "sInvoiceDate"};

void AppendAnd(CString& where, const CString& part) {
    if (!where.IsEmpty()) where += " AND ";
    where += part;
}
}  // namespace

int CSimpleMailingListSettings::GetPaymentStatusCount() { return static_cast<int>(std::size(kPaymentStatuses)); }

const char* CSimpleMailingListSettings::GetPaymentStatusText(int position) {
    return position >= 0 && position < GetPaymentStatusCount() ? kPaymentStatuses[position].text : "";
}

int CSimpleMailingListSettings::GetPaymentStatusCode(int position) {
    return position > 0 && position < GetPaymentStatusCount() ? kPaymentStatuses[position].code : -1;
}

const char* CSimpleMailingListSettings::GetDateColumn(int choice) {
    return kDateColumns[choice >= 0 && choice < DATE_COLUMNS ? choice : DATE_ORDERED];
}

void CSimpleMailingListSettings::LoadSettings() {
    CRegistryKey reg;
    const int code = REG_PRODUCT_MAILING_LISTS;
    m_nDateColumn = reg.ReadInt(code, kSection, "Use Date Placed", 0);
    if (m_nDateColumn < 0 || m_nDateColumn >= DATE_COLUMNS) m_nDateColumn = DATE_ORDERED;
    m_bAll = reg.ReadBool(code, kSection, "Any Order Status", false);
    m_bPaid = reg.ReadBool(code, kSection, "Paid Orders", false);
    m_bNotPaid = reg.ReadBool(code, kSection, "Unpaid Orders", false);
    m_bShipped = reg.ReadBool(code, kSection, "Shipped Orders", false);
    m_bNotShipped = reg.ReadBool(code, kSection, "Unshipped Orders", false);
    m_bCancelled = reg.ReadBool(code, kSection, "Cancelled Orders", false);
    m_bOnHold = reg.ReadBool(code, kSection, "On Hold Orders", false);
    m_bDeleted = reg.ReadBool(code, kSection, "Purged Orders", false);
    m_nPaymentStatus = reg.ReadInt(code, kSection, "Payment Status", 0);
    if (m_nPaymentStatus < 0 || m_nPaymentStatus >= GetPaymentStatusCount()) m_nPaymentStatus = 0;
    m_bInvoice = reg.ReadBool(code, kSection, "Use Invoice Address", true);
    m_bDelivery = reg.ReadBool(code, kSection, "Use Delivery Address", false);
    m_bOnlyDifferent = reg.ReadBool(code, kSection, "Use Diff Delivery Address", false);
    m_nReceiveEmails = MAILINGS_IGNORE;
}

void CSimpleMailingListSettings::SaveSettings() const {
    CRegistryKey reg;
    const int code = REG_PRODUCT_MAILING_LISTS;
    reg.WriteInt(code, kSection, "Use Date Placed", m_nDateColumn);
    reg.WriteBool(code, kSection, "Any Order Status", m_bAll);
    reg.WriteBool(code, kSection, "Paid Orders", m_bPaid);
    reg.WriteBool(code, kSection, "Unpaid Orders", m_bNotPaid);
    reg.WriteBool(code, kSection, "Shipped Orders", m_bShipped);
    reg.WriteBool(code, kSection, "Unshipped Orders", m_bNotShipped);
    reg.WriteBool(code, kSection, "Cancelled Orders", m_bCancelled);
    reg.WriteBool(code, kSection, "On Hold Orders", m_bOnHold);
    reg.WriteBool(code, kSection, "Purged Orders", m_bDeleted);
    reg.WriteInt(code, kSection, "Payment Status", m_nPaymentStatus);
    reg.WriteBool(code, kSection, "Use Invoice Address", m_bInvoice);
    reg.WriteBool(code, kSection, "Use Delivery Address", m_bDelivery);
    reg.WriteBool(code, kSection, "Use Diff Delivery Address", m_bOnlyDifferent);
}

bool CSimpleMailingListSettings::Validate() const {
    bool valid = true;
    if (!m_bInvoice && !m_bDelivery) {
        theLog.ShowAndLog("Please select Invoice Address And/Or Delivery Address", "Error", MB_OK | MB_ICONERROR);
        valid = false;
    }
    if (m_bFrom && m_bTo && m_to < m_from) {
        theLog.ShowAndLog("Your 'to' date is before your 'from' date, please change your dates", "Error",
                          MB_OK | MB_ICONERROR);
        valid = false;
    }
    if (!m_bDeleted && !m_bAll && !m_bPaid && !m_bNotPaid && !m_bShipped && !m_bNotShipped && !m_bCancelled &&
        !m_bOnHold) {
        theLog.ShowAndLog("Please select at least one Order status (or check All)", "Error", MB_OK | MB_ICONERROR);
        valid = false;
    }
    return valid;
}

bool CSimpleMailingListSettings::BuildSelection(CString& where, CString& viewName) const {
    viewName.Empty();
    if (!Validate()) return false;
    if (m_bInvoice && m_bDelivery) viewName = "VN_ML_Person";
    else if (m_bInvoice) viewName = "VN_ML_InvoiceAddresses";
    else viewName = m_bOnlyDifferent ? "VN_ML_DiffDeliveryAddresses" : "VN_ML_DeliveryAddresses";

    CString result = where;
    if (!m_bAll) {
        // Every ticked status, in brackets so that the parts after the group
        // hold for each of them.
        const struct {
            bool ticked;
            const char* condition;
        } statuses[] = {
            {m_bShipped, "nShippedStatus = 1 "},  {m_bPaid, "nPaymentStatus = 10"},
            {m_bNotPaid, "nPaymentStatus < 10"},  {m_bNotShipped, "nShippedStatus = 0 "},
            {m_bCancelled, "nShippedStatus = 8"}, {m_bOnHold, "nShippedStatus = 4"},
        };
        CString group;
        for (const auto& status : statuses) {
            if (!status.ticked) continue;
            if (!group.IsEmpty()) group += " OR ";
            group += status.condition;
        }
        if (!group.IsEmpty()) AppendAnd(result, "(" + group + ")");
    }
    AppendAnd(result, m_bDeleted ? "nState = 1" : "nState = 0");
    if (m_nReceiveEmails == MAILINGS_TICKED) AppendAnd(result, SqlTrueValue("bIncMailings = -1"));
    else if (m_nReceiveEmails == MAILINGS_NOT_TICKED) AppendAnd(result, "bIncMailings = 0");
    const CString column = GetDateColumn(m_nDateColumn);
    if (m_bFrom) AppendAnd(result, "(" + column + " >= '" + m_from.Format("%Y/%m/%d %H:%M") + "')");
    if (m_bTo) AppendAnd(result, "(" + column + " <= '" + m_to.Format("%Y/%m/%d %H:%M") + "')");
    const int payment = GetPaymentStatusCode(m_nPaymentStatus);
    if (payment >= 0) {
        CString part;
        part.Format("nPaymentStatus = %d", payment);
        AppendAnd(result, part);
    }
    where = result;
    return true;
}
