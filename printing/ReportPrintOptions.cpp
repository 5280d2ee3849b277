// CReportPrintOptions: the print options of one document as the options page stores them.
#include "printing/ReportPrintOptions.h"

#include <algorithm>

#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/PrinterSettings.h"
#include "core/RegistryKey.h"

namespace {
const char kDefaultHighlight[] = "<font color=\"#FF0000\" size=\"+2\"><b>[%%]</b></font>";
}  // namespace

CReportPrintOptions::CReportPrintOptions(const CString& document, const CString& defaultTemplate)
    : m_strDocument(document), m_strSection("\\" + document + " Options"), m_strDefaultTemplate(defaultTemplate) {
    Load();
}

CString CReportPrintOptions::SiteSuffix(bool perSite) { return perSite ? GetCurrentSiteName() : CString(); }

void CReportPrintOptions::SetUseDifferentReport(bool on) {
    if (on == m_bUseDifferentReport) return;
    m_held[m_bUseDifferentReport ? 1 : 0] = {true, m_strTemplate, m_strOtherTemplate, m_nPaperType};
    SiteValues& shown = m_held[on ? 1 : 0];
    if (!shown.held) {
        CRegistryKey reg;
        const CString suffix = SiteSuffix(on);
        shown.strTemplate =
            reg.ReadString(REG_PRODUCT_TVLO, m_strSection, "ReportTemplate" + suffix, m_strDefaultTemplate);
        shown.strOtherTemplate = reg.ReadString(REG_PRODUCT_TVLO, m_strSection, "ReportOtherTemplate" + suffix, "");
        shown.nPaperType = reg.ReadInt(REG_PRODUCT_TVLO, m_strSection, "ReportPaperType" + suffix, 0);
    }
    m_strTemplate = shown.strTemplate;
    m_strOtherTemplate = shown.strOtherTemplate;
    m_nPaperType = shown.nPaperType;
    shown.held = false;
    m_bUseDifferentReport = on;
}

void CReportPrintOptions::Load() {
    CRegistryKey reg;
    const int code = REG_PRODUCT_TVLO;
    const CString& s = m_strSection;
    m_bUseDifferentReport = reg.ReadBool(code, s, "UseDifferentReport", false);
    m_held[0].held = m_held[1].held = false;
    const CString suffix = SiteSuffix();
    m_strPrinter = reg.ReadString(code, s, "ReportPrinter", "");
    m_strTemplate = reg.ReadString(code, s, "ReportTemplate" + suffix, m_strDefaultTemplate);
    m_strOtherTemplate = reg.ReadString(code, s, "ReportOtherTemplate" + suffix, "");
    m_bDismissPrintDialog = reg.ReadBool(code, s, "DisMissPrintDialog", true);
    m_nPrintMode = reg.ReadInt(code, s, "ModePrintDialog", 0);
    m_bPrintIfNotPrinted = reg.ReadBool(code, s, "PrintIfNotPrinted", false);
    m_bInkSaver = reg.ReadBool(code, s, "ReportInkSaveMode", false);
    m_bHighlightQty = reg.ReadBool(code, s, "ReportHilightQty", false);
    m_strHighlightCode = reg.ReadString(code, s, "ReportHilightCode", kDefaultHighlight);
    m_nPageWidth = reg.ReadInt(code, s, "ReportPageWidth", 1000);
    m_nMessageHeight = reg.ReadInt(code, s, "ReportMessageHeight", 10);
    m_nHeaderHeight = reg.ReadInt(code, s, "ReportHeaderHeight", 10);
    m_nPaperType = reg.ReadInt(code, s, "ReportPaperType" + suffix, 0);
    m_bOutputToPrinterEnabled = reg.ReadBool(code, s, "ReportsOutputToPrinterEnabled", false);
    m_bUseReprint = reg.ReadBool(code, s, "ReportsUseReprint", false);
    m_bUseHeader = reg.ReadBool(code, s, "ReportsUseHeader", false);
    m_bUseSuppliers = reg.ReadBool(code, s, "ReportsUseSuppliers", false);
    m_strSupplierToUse = reg.ReadString(code, s, "ReportsSupplierToUse", "1");
    // Stored values outside the page's ranges are brought into them.
    m_nOutputToPrinter = std::clamp(reg.ReadInt(code, s, "ReportsOutputToPrinter", 10), 1, 10000);
    m_nCopies = std::clamp(reg.ReadInt(code, s, "ReportsCopiesToPrint", 1), 1, 100);
    m_bReversePrint = reg.ReadBool(code, s, "ReportsReversePrint", false);
    m_strPrinter = GetPrinterNameOrFirst(m_strPrinter);
}

void CReportPrintOptions::Save() const {
    CRegistryKey reg;
    const int code = REG_PRODUCT_TVLO;
    const CString& s = m_strSection;
    const CString suffix = SiteSuffix();
    reg.WriteBool(code, s, "UseDifferentReport", m_bUseDifferentReport);
    reg.WriteString(code, s, "ReportPrinter", m_strPrinter);
    reg.WriteString(code, s, "ReportTemplate" + suffix, m_strTemplate);
    reg.WriteString(code, s, "ReportOtherTemplate" + suffix, m_strOtherTemplate);
    reg.WriteBool(code, s, "DisMissPrintDialog", m_bDismissPrintDialog);
    reg.WriteInt(code, s, "ModePrintDialog", m_nPrintMode);
    reg.WriteBool(code, s, "PrintIfNotPrinted", m_bPrintIfNotPrinted);
    reg.WriteBool(code, s, "ReportInkSaveMode", m_bInkSaver);
    reg.WriteBool(code, s, "ReportHilightQty", m_bHighlightQty);
    reg.WriteString(code, s, "ReportHilightCode", m_strHighlightCode);
    reg.WriteInt(code, s, "ReportPageWidth", m_nPageWidth);
    reg.WriteInt(code, s, "ReportMessageHeight", m_nMessageHeight);
    reg.WriteInt(code, s, "ReportHeaderHeight", m_nHeaderHeight);
    reg.WriteInt(code, s, "ReportPaperType" + suffix, m_nPaperType);
    reg.WriteBool(code, s, "ReportsOutputToPrinterEnabled", m_bOutputToPrinterEnabled);
    reg.WriteBool(code, s, "ReportsUseReprint", m_bUseReprint);
    reg.WriteBool(code, s, "ReportsUseHeader", m_bUseHeader);
    reg.WriteBool(code, s, "ReportsUseSuppliers", m_bUseSuppliers);
    reg.WriteString(code, s, "ReportsSupplierToUse", m_strSupplierToUse);
    reg.WriteInt(code, s, "ReportsOutputToPrinter", m_nOutputToPrinter);
    reg.WriteInt(code, s, "ReportsCopiesToPrint", m_nCopies);
    reg.WriteBool(code, s, "ReportsReversePrint", m_bReversePrint);
    const SiteValues& other = m_held[m_bUseDifferentReport ? 0 : 1];
    if (!other.held) return;
    const CString otherSuffix = SiteSuffix(!m_bUseDifferentReport);
    reg.WriteString(code, s, "ReportTemplate" + otherSuffix, other.strTemplate);
    reg.WriteString(code, s, "ReportOtherTemplate" + otherSuffix, other.strOtherTemplate);
    reg.WriteInt(code, s, "ReportPaperType" + otherSuffix, other.nPaperType);
}

CString CReportPrintOptions::GetTemplatePath() const {
    CString folder = GetSiteDatabaseLocation(true);
    if (folder.IsEmpty()) folder = GetProgramFilePath("");
    folder.Replace('\\', '/');
    if (folder.Right(1) != "/") folder += "/";
    CString name = m_strTemplate;
    name.Replace('\\', '/');
    return folder + name;
}
