// Printing a mailing list: its settings ("\Printing"), the templates, the
// work table of the listed people, the campaign message and the report run.
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;

#define MAILING_LIST_PRINTING_SECTION "\\Printing"
#define CAMPAIGN_MESSAGE_FIELD "[%CAMPAIGN_MESSAGE%]"
// The report kind of the mailing-list report.
#define MAILING_LIST_REPORT_KIND 11

enum : int { ML_PRINT_LABELS = 0, ML_PRINT_ENVELOPES = 1, ML_PRINT_REPORT = 2 };

class CMailingListPrintSettings {
public:
    void LoadSettings();
    void WriteSettings() const;
    // The template's file name for the print type and label count.
    CString GetTemplateName() const;
    // Its full path in the program folder's "Templates" folder.
    CString GetTemplatePath() const;

    int m_nPrintType = -1;     // "Print Type": 0 label sheets, 1 envelopes, 2 report
    int m_nLabels = -1;        // "Number Of Labels": 0 eight per sheet, 1 sixteen
    int m_nEnvelopeSize = -1;  // "Paper Size": 0 C4, 1 C5, 2 C6
    CString m_strCampaignMessage;
};

// Puts the listed people into VN_ML_TEMP_PRINTING_TABLE (emptied first) and
// gives their order ids joined by ","; a row is the shown values of the
// mailing-list field map, an "ID" that is not a number gives 0.
CString FillMailingListWorkTable(CDatabaseConnection& conn, const std::vector<std::vector<CString>>& rows);
// Stores the message as the text of "[%CAMPAIGN_MESSAGE%]" unless the user made
// that placeholder conditional; then clears the placeholder text cache.
void StoreCampaignMessage(CDatabaseConnection& conn, const CString& message);

// Produces the report of a kind for the orders of the condition from a
// template on a printer (empty: a preview); installed by the main window.
using MailingListReportProducer =
    std::function<void(long kind, const CString& condition, const CString& templatePath, const CString& printer)>;
void SetMailingListReportProducer(MailingListReportProducer producer);
// Runs the installed producer; false when none is installed.
bool ProduceMailingListReport(const CString& condition, const CString& templatePath, const CString& printer);
