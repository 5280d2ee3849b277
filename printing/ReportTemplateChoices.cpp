// The reports offered for a document and paper type.
#include "printing/ReportTemplateChoices.h"

#include "core/IniFile.h"

namespace {

struct BuiltIn {
    const char* document;
    int paperType;
    const char* name;
    const char* file;
};

const BuiltIn kBuiltIn[] = {
    {"Invoice", kPaperStandard, "Standard Invoice", "InvoiceStandard.html"},
    {"Invoice", kPaperIntegratedLabels, "Invoice with Two Integrated Labels", "InvoiceIntLab.html"},
    {"Invoice", kPaperDocumentWallets, "Invoice for Document Wallets", "InvoiceDocWallets.html"},
    {"Packing List", kPaperStandard, "Standard Packing List", "PackingListStandard.html"},
    {"Packing List", kPaperIntegratedLabels, "Packing List with Two Integrated Labels", "PackingListIntLab.html"},
    {"Packing List", kPaperDocumentWallets, "Packing List for Document Wallets", "PackingListDocWallets.html"},
    {"Purchase Order", kPaperStandard, "Standard Purchase Order", "PurchaseOrderStandard.html"},
    {"Purchase Order", kPaperIntegratedLabels, "Purchase Order with Two Integrated Labels", "PurchaseOrderIntLab.html"},
    {"Purchase Order", kPaperDocumentWallets, "Purchase Order for Document Wallets", "PurchaseOrderDocWallets.html"},
};

// Every section of the templates file of the document on the paper type.
std::vector<CReportChoice> FileTemplates(const CString& document, int paperType) {
    std::vector<CReportChoice> found;
    const CString paper = PaperTypeName(paperType);
    if (document.IsEmpty() || paper.IsEmpty()) return found;
    CIniCache ini(TVLO_TEMPLATES_FILE);
    ini.GetSectionNames();
    for (int i = 0; i < ini.m_arrSectionNames.GetSize(); ++i) {
        const CString section = ini.m_arrSectionNames[i];
        CString name, type, file, paperName;
        ini.GetString(section, "Name", name);
        ini.GetString(section, "Type", type);
        ini.GetString(section, "File", file);
        ini.GetString(section, "PaperType", paperName, "Other");
        if (type.Find(document) >= 0 && paperName == paper) found.push_back({name, file});
    }
    return found;
}

}  // namespace

CString PaperTypeName(int paperType) {
    static const char* const kNames[] = {"Standard", "IntLab", "Avery", "DocEnc", "Other"};
    return paperType >= 0 && paperType < 5 ? CString(kNames[paperType]) : CString();
}

std::vector<CReportChoice> ListReportChoices(const CString& document, int paperType) {
    std::vector<CReportChoice> choices;
    for (const BuiltIn& b : kBuiltIn)
        if (document == b.document && paperType == b.paperType) choices.push_back({b.name, b.file});
    for (CReportChoice& c : FileTemplates(document, paperType)) choices.push_back(c);
    return choices;
}

bool HasFileTemplate(const CString& document, int paperType) { return !FileTemplates(document, paperType).empty(); }
