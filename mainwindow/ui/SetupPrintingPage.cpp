// CInterior2: the Quick Setup Wizard's printing page.
#include "mainwindow/ui/SetupPrintingPage.h"

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "mainwindow/ui/SetupPagesResources.h"
#include "platform/Printers.h"
#include "platform/ui/FileDialog.h"
#include "printing/ReportText.h"
#include "printing/ui/PrintImageFiles.h"
#include "printing/ui/ReportOptionsPage.h"
#include "resources/tvlo/SetupPagesResource.h"
#include "resources/tvlo/SetupWizardResource.h"

namespace {

struct Report {
    const char* section;
    const char* templates[3];  // by stationery
};
const Report kInvoice = {
    "\\Invoice Options",
    {"Templates\\InvoiceStandard.html", "Templates\\InvoiceDocWallets.html", "Templates\\InvoiceIntLab.html"}};
const Report kPackingList = {"\\Packing List Options",
                             {"Templates\\PackingListStandard.html", "Templates\\PackingListDocWallets.html",
                              "Templates\\PackingListIntLab.html"}};

const int kPpiControls[] = {IDC_WP_PPI_NUMBER,    IDC_WP_PPI_FIRST,      IDC_WP_PPI_SECOND,     IDC_WP_PPI_ECONOMY,
                            IDC_WP_PPI_24,        IDC_WP_PPI_48,         IDC_WP_PPI_24_SIGNED,  IDC_WP_PPI_48_SIGNED,
                            IDC_WP_PPI_INT_FIRST, IDC_WP_PPI_INT_SECOND, IDC_WP_PPI_INT_ECONOMY};

// The report's template and stationery values carry the site name when its "UseDifferentReport" is on (read
// afresh each time; this page's default is on).
CString ReportSuffix(const Report& r) {
    return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, r.section, "UseDifferentReport", true) ? GetCurrentSiteName()
                                                                                            : CString();
}

// The page's stationery choices (0 to 2) are stored in the options page's codes (0, 3 and 1), read back the same way.
const int kStoredPaper[] = {0, 3, 1};

int ReadPaper(const Report& r) {
    const int stored = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, r.section, "ReportPaperType" + ReportSuffix(r), 0);
    for (int paper = 0; paper < 3; ++paper)
        if (kStoredPaper[paper] == stored) return paper;
    return 0;
}

// The stored template, replaced by the stationery's own when the stationery changed or none is stored.
void StoreReport(const Report& r, int paper, int loadedPaper) {
    CRegistryKey reg;
    CString path = reg.ReadString(REG_PRODUCT_TVLO, r.section, "ReportTemplate" + ReportSuffix(r), r.templates[0]);
    if ((paper != loadedPaper || path.IsEmpty()) && paper >= 0 && paper <= 2) path = r.templates[paper];
    const CString suffix = ReportSuffix(r);
    // Printing reads the per-site values only when "UseDifferentReport" is stored on (its default is off).
    constexpr int kUnset = -12345;
    if (reg.ReadInt(REG_PRODUCT_TVLO, r.section, "UseDifferentReport", kUnset) == kUnset)
        reg.WriteBool(REG_PRODUCT_TVLO, r.section, "UseDifferentReport", true);
    reg.WriteString(REG_PRODUCT_TVLO, r.section, "ReportTemplate" + suffix, path);
    reg.WriteInt(REG_PRODUCT_TVLO, r.section, "ReportPaperType" + suffix,
                 paper >= 0 && paper <= 2 ? kStoredPaper[paper] : paper);
}

// "[JPG][GIF]": the file's extension, in capitals and in brackets, is one of the list.
bool IsJpgOrGif(const CString& file) {
    const int dot = file.ReverseFind('.');
    if (dot < 0) return false;
    CString extension = file.Mid(dot + 1);
    extension.MakeUpper();
    return extension == "JPG" || extension == "GIF";
}

CString PrintFieldValue(CDatabaseConnection& db, const char* token) {
    CString value;
    QueryBound(db, "SELECT sValue FROM TText WHERE sField = ?", {BoundText(token)}, value);
    return value;
}

}  // namespace

BEGIN_MESSAGE_MAP(CInterior2, CSetupWizardPage)
ON_BN_CLICKED(IDC_WP_INCLUDE_PPI, UpdateControls)
ON_BN_CLICKED(IDC_WP_INCLUDE_LOGO, UpdateControls)
ON_BN_CLICKED(IDC_WP_BROWSE_LOGO, OnBrowseLogo)
END_MESSAGE_MAP()

CInterior2::CInterior2()
    : CSetupWizardPage(IDD_WIZ_PRINTING, PSWIZB_BACK | PSWIZB_NEXT,
                       "Select the printers to use for your invoices and packing lists",
                       "When printing the default printer settings will be used from each printer ") {
    RegisterSetupPagesResources();
}

void CInterior2::DoDataExchange(CDataExchange* dx) {
    CSetupWizardPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_WP_INVOICE_PRINTER, m_invoicePrinters);
    DDX_Control(dx, IDC_WP_PACKING_PRINTER, m_packingPrinters);
    DDX_Control(dx, IDC_WP_INVOICE_LINK, m_invoiceLink);
    DDX_Control(dx, IDC_WP_PACKING_LINK, m_packingLink);
    DDX_Radio(dx, IDC_WP_INVOICE_STANDARD, m_nInvoicePaper);
    DDX_Radio(dx, IDC_WP_PACKING_STANDARD, m_nPackingPaper);
    DDX_Check(dx, IDC_WP_INCLUDE_PPI, m_bIncludePpi);
    DDX_Radio(dx, IDC_WP_PPI_FIRST, m_nPpiClass);
    DDX_Text(dx, IDC_WP_PPI_NUMBER, m_strPpiNumber);
    DDX_Check(dx, IDC_WP_INCLUDE_LOGO, m_bIncludeLogo);
    DDX_Check(dx, IDC_WP_LABEL_LOGO, m_bLabelLogo);
    DDX_Text(dx, IDC_WP_LOGO_FILE, m_strLogoFile);
}

BOOL CInterior2::OnInitDialog() {
    CSetupWizardPage::OnInitDialog();
    return LoadPrintSettings();
}

BOOL CInterior2::OnKillActive() { return StorePrintSettings(); }

BOOL CInterior2::LoadPrintSettings() {
    try {
        g_nErrorCode = -17137;
        CRegistryKey reg;
        const CString invoicePrinter = reg.ReadString(REG_PRODUCT_TVLO, kInvoice.section, "ReportPrinter", "");
        const CString packingPrinter = reg.ReadString(REG_PRODUCT_TVLO, kPackingList.section, "ReportPrinter", "");
        m_nInvoicePaper = m_nLoadedInvoicePaper = ReadPaper(kInvoice);
        m_nPackingPaper = m_nLoadedPackingPaper = ReadPaper(kPackingList);
        CStringArray printers;
        EnumPrinterNames(printers);
        int invoiceAt = -1, packingAt = -1;
        for (int i = 0; i < printers.GetSize(); ++i) {
            m_invoicePrinters.AddString(printers[i]);
            m_packingPrinters.AddString(printers[i]);
            if (invoiceAt < 0 && printers[i] == invoicePrinter) invoiceAt = i;
            if (packingAt < 0 && printers[i] == packingPrinter) packingAt = i;
        }
        if (printers.GetSize() > 0) {
            m_invoicePrinters.SetCurSel(invoiceAt > 0 ? invoiceAt : 0);
            m_packingPrinters.SetCurSel(packingAt > 0 ? packingAt : 0);
        }
        m_strPpiNumber = m_strLoadedPpiNumber = reg.ReadString(REG_PRODUCT_TVLO, "\\PPI", "PPICode", "");
        m_nPpiClass = reg.ReadInt(REG_PRODUCT_TVLO, "\\PPI", "PPIClass", 0);
        if (m_nPpiClass == -1) m_nPpiClass = 0;
        m_nLoadedPpiClass = m_nPpiClass;
        m_bIncludePpi = !m_strPpiNumber.IsEmpty();
        m_strLogoFile = m_strLoadedLogoFile = reg.ReadString(REG_PRODUCT_TVLO, "\\Logo", "Filename", "");
        m_bIncludeLogo = m_bLabelLogo = !m_strLogoFile.IsEmpty();
        m_invoiceLink.SetLink(GetProgramFilePath(TVLO_LABEL_STATIONERY_HELP));
        m_packingLink.SetLink(GetProgramFilePath(TVLO_LABEL_STATIONERY_HELP));
        UpdateData(FALSE);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CInterior2::UpdateControls() {
    try {
        UpdateData(TRUE);
        for (int id : kPpiControls) GetDlgItem(id)->EnableWindow(m_bIncludePpi);
        for (int id : {IDC_WP_LABEL_LOGO, IDC_WP_LOGO_FILE, IDC_WP_BROWSE_LOGO})
            GetDlgItem(id)->EnableWindow(m_bIncludeLogo);
    } catch (...) {
        ReportCurrentException();
    }
}

void CInterior2::OnBrowseLogo() {
    try {
        UpdateData(TRUE);
        CFileDialog box(TRUE, "*.jpg, *.*", m_strLogoFile.IsEmpty() ? nullptr : m_strLogoFile.GetString(),
                        OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        "JPG Files (*.jpg)|*.jpg|BMP Files (*.bmp)|*.bmp|PNG Files (*.png)|*.png|GIF Files "
                        "(*.gif)|*.gif|All Files (*.*)|*.*|",
                        this);
        if (box.DoModal() != IDOK) return;
        m_strLogoFile = box.GetPathName();
        SetDlgItemText(IDC_WP_LOGO_FILE, m_strLogoFile);
    } catch (...) {
        ReportCurrentException();
    }
}

BOOL CInterior2::StorePrintSettings() {
    try {
        g_nErrorCode = -17138;
        UpdateData(TRUE);
        if (m_bIncludeLogo && (m_strLogoFile.IsEmpty() || !IsJpgOrGif(m_strLogoFile))) {
            AfxMessageBox("Please enter a logo filename of type JPG or GIF", MB_OK);
            return FALSE;
        }
        if (m_bIncludePpi && m_strPpiNumber.IsEmpty()) {
            AfxMessageBox("Please enter your PPI number", MB_OK);
            return FALSE;
        }
        CRegistryKey reg;
        CString printer;
        m_invoicePrinters.GetWindowText(printer);
        reg.WriteString(REG_PRODUCT_TVLO, kInvoice.section, "ReportPrinter", printer);
        m_packingPrinters.GetWindowText(printer);
        reg.WriteString(REG_PRODUCT_TVLO, kPackingList.section, "ReportPrinter", printer);
        StoreReport(kInvoice, m_nInvoicePaper, m_nLoadedInvoicePaper);
        StoreReport(kPackingList, m_nPackingPaper, m_nLoadedPackingPaper);
        reg.WriteString(REG_PRODUCT_TVLO, "\\PPI", "PPICode", m_strPpiNumber);
        reg.WriteInt(REG_PRODUCT_TVLO, "\\PPI", "PPIClass", m_nPpiClass);
        reg.WriteString(REG_PRODUCT_TVLO, "\\Logo", "Filename", m_strLogoFile);
        // A field pointing at the blank picture makes its image again.
        {
            CDatabaseConnection db;
            if (db.IsOpen()) {
                if (PrintFieldValue(db, "[%LABEL_PPI%]").Find("blank.gif") >= 0) m_strLoadedPpiNumber.Empty();
                if (PrintFieldValue(db, "[%LABEL_LOGO%]").Find("blank.gif") >= 0) m_strLoadedLogoFile.Empty();
            }
        }
        if (m_bIncludePpi && (m_strPpiNumber != m_strLoadedPpiNumber || m_nPpiClass != m_nLoadedPpiClass)) {
            const CString file = CreatePpiImage(m_nPpiClass, m_strPpiNumber);
            if (!file.IsEmpty())
                StorePrintField("[%LABEL_PPI%]", "Printed Postage Impression (PPI) image file (as a JPG or GIF)", file);
        }
        if (m_bIncludeLogo && !m_strLogoFile.IsEmpty())
            StorePrintField("[%LOGO%]", "Company Logo (as a JPG or GIF image file)", m_strLogoFile);
        if (m_bIncludeLogo && m_bLabelLogo && !m_strLogoFile.IsEmpty() && m_strLogoFile != m_strLoadedLogoFile) {
            const CString file = CreateLabelLogo(m_strLogoFile);
            if (!file.IsEmpty())
                StorePrintField("[%LABEL_LOGO%]", "Logo to put on the label (as a JPG or GIF image file)", file);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return CSetupWizardPage::OnKillActive();
}

bool CInterior2::StorePrintField(const CString& token, const CString& description, const CString& value) {
    try {
        g_nErrorCode = -17139;
        bool found = false;
        CString checkField, checkValue;
        long checkOp = 0;
        {
            CReportText rs;
            rs.Open();
            for (; !rs.IsEOF(); rs.MoveNext()) {
                if (rs.m_sField != token) continue;
                found = true;
                checkField = rs.m_sCheckField;
                checkValue = rs.m_sCheckValue;
                checkOp = rs.m_nCheckOp;
                break;
            }
            // The next print reads the fields afresh.
            rs.Close(TRUE);
        }
        CDatabaseConnection db;
        if (!db.IsOpen()) return false;
        BOOL written;
        if (!found)
            written =
                ExecuteBound(db,
                             "INSERT INTO TText (sField, sValue, sDesc, nType, sCheckField, sCheckValue, nCheckOp) "
                             "VALUES (?, ?, ?, 1, '', '', 0)",
                             {BoundText(token), BoundText(value), BoundText(description)});
        // The rows of the token with the same condition; an empty check value also matches a null one.
        else
            written = ExecuteBound(
                db,
                "UPDATE TText SET sValue = ?, sDesc = ?, nType = 1 WHERE sField = ? AND nCheckOp = ? "
                "AND (sCheckField = ? OR (? = '' AND sCheckField IS NULL)) "
                "AND (sCheckValue = ? OR (? = '' AND sCheckValue IS NULL))",
                {BoundText(value), BoundText(description), BoundText(token), BoundLong(checkOp), BoundText(checkField),
                 BoundText(checkField), BoundText(checkValue), BoundText(checkValue)});
        ClearReportTextCache();
        return written != FALSE;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
