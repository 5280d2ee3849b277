// CReportPrintOptions: the print options of one document (invoice, packing
// list, purchase order, mailing list) as the options page stores them.
#pragma once

#include "platform/CString.h"

class CReportPrintOptions {
public:
    // document: "Invoice", "Packing List", "Purchase Order" or "Mailing List";
    // the settings live under "\" + document + " Options". Loads them.
    CReportPrintOptions(const CString& document, const CString& defaultTemplate);

    void Load();
    // Writes every value; the template, report and paper type under the switch's current names and, when the
    // switch was changed since loading, the other state's values under its names too.
    void Save() const;
    // The per-site switch, in memory only: the template, report and paper type of the new state appear (as
    // last edited in that state, else as stored), and the ones of the old state are kept for Save.
    void SetUseDifferentReport(bool on);
    // The template's full path: the site's database folder (the program
    // folder for a local site) and the template, with "/" separators.
    CString GetTemplatePath() const;

    // The four documents with their default templates.
    static CReportPrintOptions Invoice() { return {"Invoice", "Templates\\InvoiceStandard.html"}; }
    static CReportPrintOptions PackingList() { return {"Packing List", "Templates\\PackingListStandard.html"}; }
    static CReportPrintOptions PurchaseOrder() { return {"Purchase Order", "Templates\\PurchaseOrderStandard.html"}; }
    static CReportPrintOptions MailingList() { return {"Mailing List", "Templates\\Avery8165.html"}; }

    CString m_strDocument, m_strSection, m_strDefaultTemplate;
    CString m_strPrinter;
    bool m_bUseDifferentReport = false;
    CString m_strTemplate, m_strOtherTemplate;
    int m_nPaperType = 0;
    bool m_bDismissPrintDialog = true;
    int m_nPrintMode = 0;
    bool m_bPrintIfNotPrinted = false;
    bool m_bInkSaver = false;
    bool m_bHighlightQty = false;
    CString m_strHighlightCode;
    int m_nPageWidth = 1000, m_nMessageHeight = 10, m_nHeaderHeight = 10;
    bool m_bOutputToPrinterEnabled = false;
    int m_nOutputToPrinter = 10;
    int m_nCopies = 1;
    bool m_bUseReprint = false, m_bUseHeader = false, m_bUseSuppliers = false;
    CString m_strSupplierToUse = "1";
    bool m_bReversePrint = false;

private:
    // The per-site suffix of the template, report and paper type.
    CString SiteSuffix() const { return SiteSuffix(m_bUseDifferentReport); }
    static CString SiteSuffix(bool perSite);
    struct SiteValues {
        bool held = false;
        CString strTemplate, strOtherTemplate;
        int nPaperType = 0;
    };
    // The values of each state of the switch not shown now, by the state (0 plain, 1 per site).
    SiteValues m_held[2];
};
