// CReportOptionsPage: a document's print options page (dialog 140) of the
// options sheet, editing that document's CReportPrintOptions record.
#pragma once

#include <vector>

#include "core/ui/ColourLabel.h"
#include "core/ui/HyperlinkStatic.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertyPage.h"
#include "printing/ReportPrintOptions.h"
#include "printing/ReportTemplateChoices.h"

// The help page behind the stationery link, in the program folder.
#define TVLO_LABEL_STATIONERY_HELP "Help\\LabelStationery.html"

class CReportOptionsPage : public CPropertyPage {
public:
    // The page of the record's document, titled "<document> Options".
    explicit CReportOptionsPage(const CReportPrintOptions& options);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    // Saves the record once the values are valid.
    void OnOK() override;

    void OnPaperType(UINT id);
    void OnReportChanged();
    void OnBrowseTemplate();
    void OnChangeLayout();
    void OnEditHighlightCode();
    void OnPerSite();
    void ArrangeControls();

    CReportPrintOptions m_options;
    // The main window's values shown on every page: "OtherPricesIncludeVAT", "PrintInvoiceAndPackList".
    int m_bRetailValues = 0;
    int m_bInvoiceAndPackingList = 0;
    int m_nPageNumber = 0;

    CComboBox m_printers, m_routes, m_reports, m_suppliers;
    CColourLabel m_note;
    CHyperlinkStatic m_link;

private:
    void FillReports();
    void UseSelectedReport();
    std::vector<CReportChoice> m_choices;

    DECLARE_MESSAGE_MAP()
};
