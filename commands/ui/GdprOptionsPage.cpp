// The GDPR (PII) options page and the warning before personal data is removed.
#include "commands/ui/GdprOptionsPage.h"

#include <iterator>

#include "commands/GdprCleanup.h"
#include "commands/ui/GdprResources.h"
#include "core/ErrorReport.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/PropertySheet.h"
#include "views/OptionsSheetState.h"

namespace {
// Edits the stored GDPR settings on an options page and words the warning that shows them. On the
// page, values travel from GdprOptions into the members, through DoDataExchange to the controls,
// and back the same way in OnOK, which saves them. The warning dialog keeps no copy of the
// settings: GdprExportText loads them afresh each time, so a change made through its configure
// button shows once the sheet is closed with OK.
const COLORREF kNoteColour = RGB(255, 255, 151);
}  // namespace

BEGIN_MESSAGE_MAP(CGRPROptions, CPropertyPage)
ON_BN_CLICKED(IDC_GDPR_AUTO_EXPORT, OnAutoExport)
ON_BN_CLICKED(IDC_GDPR_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CGRPROptions::CGRPROptions() : CPropertyPage(IDD_GDPR_OPTIONS) { RegisterGdprResources(); }

// Serves both directions: UpdateData(FALSE) fills the controls from the members, UpdateData(TRUE)
// reads them back. A new setting needs a line here as well as in OnSetActive and OnOK.
void CGRPROptions::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_GDPR_DAYS, m_nDays);
    // Has to follow the DDX_Text of the same field directly, as a failed check puts the focus back
    // on the control exchanged last. A number outside 1 to 365 makes UpdateData(TRUE) return
    // FALSE.
    DDV_MinMaxInt(dx, m_nDays, 1, 365);
    DDX_Check(dx, IDC_GDPR_ALL, m_bAll);
    DDX_Check(dx, IDC_GDPR_EBAY, m_bEbay);
    DDX_Check(dx, IDC_GDPR_AMAZON, m_bAmazon);
    DDX_Check(dx, IDC_GDPR_SHOPIFY, m_bShopify);
    DDX_Check(dx, IDC_GDPR_MAGENTO, m_bMagento);
    DDX_Check(dx, IDC_GDPR_WARN, m_bWarn);
    DDX_Check(dx, IDC_GDPR_AUTO_EXPORT, m_bAutoExport);
    DDX_Text(dx, IDC_GDPR_EXPORT_FOLDER, m_strExportFolder);
}

BOOL CGRPROptions::OnInitDialog() {
    try {
        g_nErrorCode = -17281;
        // The base call comes first; the child controls are then there to be subclassed below.
        CPropertyPage::OnInitDialog();
        // Cleared whenever the window is created, so a page object shown again in a new sheet
        // reloads the stored settings in OnSetActive.
        m_bLoaded = false;
        m_note.SubclassDlgItem(IDC_GDPR_NOTE, this);
        m_policyNote.SubclassDlgItem(IDC_GDPR_POLICY_NOTE, this);
        m_note.SetBackgroundColour(kNoteColour, false);
        m_policyNote.SetBackgroundColour(kNoteColour, false);
        m_privacyLink.SubclassDlgItem(IDC_GDPR_PRIVACY_LINK, this);
        m_breachLink.SubclassDlgItem(IDC_GDPR_BREACH_LINK, this);
        m_privacyLink.SetLink(GdprPrivacyPolicyPage());
        m_breachLink.SetLink(GdprBreachResponsePage());
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

BOOL CGRPROptions::OnSetActive() {
    try {
        g_nErrorCode = -17282;
        // Recorded ahead of the early return below, so that return visits to the page count too.
        g_nOptionsLastActivePage = m_nPageNumber;
        g_nCourierSetupLastActivePage = 0;
        // Read once per showing of the sheet, so what was typed survives a visit to another page.
        if (m_bLoaded) return CPropertyPage::OnSetActive();
        m_bLoaded = true;
        GdprOptions options;
        options.Load();
        m_nDays = options.days;
        m_bAll = options.all;
        m_bEbay = options.ebay;
        m_bAmazon = options.amazon;
        m_bShopify = options.shopify;
        m_bMagento = options.magento;
        m_bWarn = options.warn;
        m_bAutoExport = options.autoExport;
        m_strExportFolder = options.exportFolder;
        if (!m_strExportFolder.IsEmpty()) MakeGdprExportFolder(m_strExportFolder);
        // Must come after the members are loaded, since it copies them over whatever the controls
        // hold.
        UpdateData(FALSE);
        EnableExportFolder();
    } catch (...) {
        ReportCurrentException();
    }
    return CPropertyPage::OnSetActive();
}

// Goes by m_bAutoExport and not by the check box, so the member has to be current before the call.
// The label, the edit box and the browse button switch together.
void CGRPROptions::EnableExportFolder() {
    const BOOL on = m_bAutoExport != 0;
    for (UINT id : {IDC_GDPR_FOLDER_LABEL, IDC_GDPR_EXPORT_FOLDER, IDC_GDPR_BROWSE})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

void CGRPROptions::OnAutoExport() {
    UpdateData(TRUE);
    EnableExportFolder();
}

void CGRPROptions::OnBrowse() {
    try {
        g_nErrorCode = -17283;
        // Starts from the text now in the box, which may be typed but not yet saved. The choice
        // goes back to the box only; m_strExportFolder picks it up at the next UpdateData(TRUE),
        // and cancelling leaves both alone.
        CString folder = GetDlgItemTextString(IDC_GDPR_EXPORT_FOLDER);
        if (BrowseForFolderDialog(this, "Folder to Export Order Details to:", folder, folder) == IDOK)
            SetDlgItemText(IDC_GDPR_EXPORT_FOLDER, folder);
    } catch (...) {
        ReportCurrentException();
    }
}

void CGRPROptions::OnOK() {
    try {
        g_nErrorCode = -17284;
        // A rejected value leaves here before anything is stored and before the base class is told
        // of the OK.
        if (!UpdateData(TRUE)) return;
        GdprOptions options;
        options.days = m_nDays;
        options.ebay = m_bEbay != 0;
        options.all = m_bAll != 0;
        options.amazon = m_bAmazon != 0;
        options.magento = m_bMagento != 0;
        options.shopify = m_bShopify != 0;
        options.warn = m_bWarn != 0;
        options.exportFolder = m_strExportFolder;
        options.autoExport = m_bAutoExport != 0;
        options.Save();
        CPropertyPage::OnOK();
    } catch (...) {
        ReportCurrentException();
    }
}

// Works from the saved settings, not from an open page. With eBay and Shopify on, the text begins
// "Ebay,Shopify Orders will be exported to the"; the "all" setting overrides the single ones, and
// with nothing chosen it begins "None of your Orders".
CString GdprExportText() {
    GdprOptions options;
    options.Load();
    CString sources;
    if (options.all) {
        sources = "All";
    } else {
        const std::pair<bool, const char*> names[] = {
            {options.ebay, "Ebay"}, {options.amazon, "Amazon"}, {options.magento, "Magento"}, {options.shopify, "Shopify"}};
        for (const auto& [on, name] : names) {
            if (!on) continue;
            if (!sources.IsEmpty()) sources += ",";
            sources += name;
        }
        if (sources.IsEmpty()) sources = "None of your";
    }
    // With no folder stored, the one given by ExportFolder() is named instead, so the sentence
    // does not have a gap.
    CString folder = options.exportFolder.IsEmpty() ? options.ExportFolder() : options.exportFolder;
    CString text = sources + " Orders will" + " be exported to the " + folder + " folder.";
    if (options.autoExport) text += "\nYou should follow the relevant website's data protection policies for the exported orders";
    return text;
}

BEGIN_MESSAGE_MAP(CGDPRManagementDlg, CDialogBase)
ON_BN_CLICKED(IDC_GM_CONFIGURE, OnConfigure)
END_MESSAGE_MAP()

CGDPRManagementDlg::CGDPRManagementDlg(int days, long count, CWnd* parent)
    : CDialogBase(IDD_GDPR_MANAGEMENT, parent), m_nDays(days), m_nCount(count) {
    RegisterGdprResources();
}

BOOL CGDPRManagementDlg::OnInitDialog() {
    try {
        g_nErrorCode = -17285;
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {{IDC_GM_DAYS, ANCHOR_STRETCH_RIGHT},
                                          {IDC_GM_COUNT, ANCHOR_STRETCH_RIGHT},
                                          {IDC_GM_EXPORT, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
                                          {IDC_GM_CONFIGURE, ANCHOR_MOVE_DOWN},
                                          {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT}};
        InitLayout(kLayout, std::size(kLayout));
        for (auto [label, id] : {std::pair{&m_days, IDC_GM_DAYS}, {&m_export, IDC_GM_EXPORT}, {&m_count, IDC_GM_COUNT}}) {
            label->SubclassDlgItem(id, this);
            label->SetBackgroundColour(kNoteColour, false);
        }
        CString text;
        // The label's own text from the dialog resource is the format string, so an edited label
        // must keep a conversion that takes a long; the cast makes the int match it. This works
        // once per window, because the filled-in text then replaces the pattern. The count label
        // is handled alike.
        text.Format(GetDlgItemTextString(IDC_GM_DAYS), static_cast<long>(m_nDays));
        SetDlgItemText(IDC_GM_DAYS, text);
        text.Format(GetDlgItemTextString(IDC_GM_COUNT), m_nCount);
        SetDlgItemText(IDC_GM_COUNT, text);
        UpdateExportText();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CGDPRManagementDlg::UpdateExportText() { SetDlgItemText(IDC_GM_EXPORT, GdprExportText()); }

void CGDPRManagementDlg::OnConfigure() {
    try {
        g_nErrorCode = -17286;
        // Declared before the sheet so that it outlives it: AddPage keeps a pointer to the page.
        CGRPROptions page;
        CPropertySheet sheet("Options", this);
        sheet.AddPage(&page);
        // By the time DoModal returns IDOK the page's OnOK has run, so the rebuilt sentence reads
        // the new settings. The days and count labels keep the values given to the constructor.
        if (sheet.DoModal() == IDOK) UpdateExportText();
    } catch (...) {
        ReportCurrentException();
    }
}
