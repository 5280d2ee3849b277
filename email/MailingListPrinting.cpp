// Printing a mailing list: its settings ("\Printing"), the templates, the
// work table of the listed people, the campaign message and the report run.
#include "email/MailingListPrinting.h"

#include <cstdlib>

#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "email/MailingListFieldMap.h"
#include "printing/ReportText.h"

namespace {
MailingListReportProducer g_producer;
const bool g_registered = RegisterProgramStateReset([] { g_producer = nullptr; });

// Position of the field among the shown fields of the map, or -1.
int ShownColumn(const char* key) {
    int column = 0;
    for (const FIELD_DESCRIPTOR* f = MailingListFieldMap; !IsEndOfFieldTable(f); ++f) {
        if (f->skip) continue;
        if (CString(f->key) == key) return column;
        ++column;
    }
    return -1;
}

CString ValueAt(const std::vector<CString>& row, int column) {
    return column >= 0 && static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)] : CString();
}
}  // namespace

void CMailingListPrintSettings::LoadSettings() {
    CRegistryKey reg;
    const char* s = MAILING_LIST_PRINTING_SECTION;
    m_nPrintType = reg.ReadInt(REG_PRODUCT_MAILING_LISTS, s, "Print Type", 0);
    m_nEnvelopeSize = reg.ReadInt(REG_PRODUCT_MAILING_LISTS, s, "Paper Size", 1);
    m_nLabels = reg.ReadInt(REG_PRODUCT_MAILING_LISTS, s, "Number Of Labels", 0);
    m_strCampaignMessage = reg.ReadString(REG_PRODUCT_MAILING_LISTS, s, "Campaign Message", "");
}

void CMailingListPrintSettings::WriteSettings() const {
    CRegistryKey reg;
    const char* s = MAILING_LIST_PRINTING_SECTION;
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Print Type", m_nPrintType);
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Paper Size", m_nEnvelopeSize);
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, s, "Number Of Labels", m_nLabels);
    reg.WriteString(REG_PRODUCT_MAILING_LISTS, s, "Campaign Message", m_strCampaignMessage);
}

CString CMailingListPrintSettings::GetTemplateName() const {
    if (m_nPrintType == ML_PRINT_LABELS) return m_nLabels == 1 ? "ML_Avery8162.html" : "ML_Avery8165.html";
    return "ML_Envelope.html";
}

CString CMailingListPrintSettings::GetTemplatePath() const {
    return GetProgramFilePath("Templates/" + GetTemplateName());
}

CString FillMailingListWorkTable(CDatabaseConnection& conn, const std::vector<std::vector<CString>>& rows) {
    conn.ExecuteSQL("DELETE FROM VN_ML_TEMP_PRINTING_TABLE", TRUE);
    const int name = ShownColumn("Name"), line1 = ShownColumn("Address Line 1"), line2 = ShownColumn("Address Line 2"),
              line3 = ShownColumn("Address Line 3"), postcode = ShownColumn("Postcode/Zip Code"),
              country = ShownColumn("Country"), company = ShownColumn("Company Name"), id = ShownColumn("ID");
    CString orders;
    for (const std::vector<CString>& row : rows) {
        const long orderId = std::atol(ValueAt(row, id));
        ExecuteBound(conn,
                     "INSERT INTO VN_ML_TEMP_PRINTING_TABLE (Name, AddressLine1, AddressLine2, AddressLine3, "
                     "AddressLine4, PostalCode, AddressCountry, Company, nOrderID) VALUES (?, ?, ?, ?, '', ?, ?, ?, ?)",
                     {BoundText(ValueAt(row, name)), BoundText(ValueAt(row, line1)), BoundText(ValueAt(row, line2)),
                      BoundText(ValueAt(row, line3)), BoundText(ValueAt(row, postcode)),
                      BoundText(ValueAt(row, country)), BoundText(ValueAt(row, company)), BoundLong(orderId)});
        if (!orders.IsEmpty()) orders += ",";
        orders.AppendFormat("%ld", orderId);
    }
    return orders;
}

void StoreCampaignMessage(CDatabaseConnection& conn, const CString& message) {
    bool conditional = false, found = false;
    CString id;
    QueryBound(conn, "SELECT ID FROM TText WHERE sField = ? AND sCheckField <> ''", {BoundText(CAMPAIGN_MESSAGE_FIELD)},
               id, &conditional);
    if (!conditional) {
        QueryBound(conn, "SELECT ID FROM TText WHERE sField = ?", {BoundText(CAMPAIGN_MESSAGE_FIELD)}, id, &found);
        if (found)
            ExecuteBound(conn, "UPDATE TText SET sValue = ? WHERE sField = ?",
                         {BoundText(message), BoundText(CAMPAIGN_MESSAGE_FIELD)});
        else
            ExecuteBound(conn,
                         "INSERT INTO TText (sField, sValue, sDesc, nType, sCheckField, sCheckValue, nCheckOp) VALUES "
                         "(?, ?, 'Mailing List Campaign Message', 0, '', '', 0)",
                         {BoundText(CAMPAIGN_MESSAGE_FIELD), BoundText(message)});
    }
    ClearReportTextCache();
}

void SetMailingListReportProducer(MailingListReportProducer producer) { g_producer = std::move(producer); }

bool ProduceMailingListReport(const CString& condition, const CString& templatePath, const CString& printer) {
    if (!g_producer) return false;
    g_producer(MAILING_LIST_REPORT_KIND, condition, templatePath, printer);
    return true;
}
