// CAmazonSCOptionsDlg: the Seller Central import options of a type; written on OK only.
#include "connectors/amazon/ui/AmazonSCOptionsDlg.h"

#include <iterator>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/ui/FlagExchange.h"
#include "core/ui/FolderBrowser.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/AmazonSCOptionsResource.h"

namespace {
#include "resources/tvlo/AmazonSCOptionsDialogs.inc"
}  // namespace

BEGIN_MESSAGE_MAP(CAmazonSCOptionsDlg, CDialog)
ON_BN_CLICKED(IDC_ASO_RETRIEVE_PII, UpdateControls)
ON_BN_CLICKED(IDC_ASO_PII_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CAmazonSCOptionsDlg::CAmazonSCOptionsDlg(bool taxSplitAllowed, long importTypeId, CWnd* parent)
    : CDialog(IDD_AMAZON_SC_OPTIONS, parent), m_bTaxSplitAllowed(taxSplitAllowed), m_nTypeId(importTypeId) {
    RegisterResourceTables(kAmazonSCOptionsDialogs, std::size(kAmazonSCOptionsDialogs));
    m_settings.Load(importTypeId);
}

void CAmazonSCOptionsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ASO_PII_NOTE, m_note);
    DDX_Flag(dx, IDC_ASO_RETRIEVE_PII, m_settings.bRetrievePii);
    DDX_Text(dx, IDC_ASO_PII_FOLDER, m_settings.strPiiFolder);
    DDX_Flag(dx, IDC_ASO_CANCEL_BACK_IN_STOCK, m_settings.bCancelBackInStock);
}

BOOL CAmazonSCOptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    try {
        g_nErrorCode = 130901;
        m_note.SetBackgroundColour(RGB(255, 255, 151), true);
        UpdateControls();
        CString caption;
        caption.Format("%s Options", ReadImportTypes(3, -1, -1).GetString());
        SetWindowText(caption);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CAmazonSCOptionsDlg::UpdateControls() {
    const bool pii = IsDlgButtonChecked(IDC_ASO_RETRIEVE_PII) == BST_CHECKED;
    for (int id : {IDC_ASO_PII_FOLDER, IDC_ASO_PII_BROWSE})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(pii ? TRUE : FALSE);
}

void CAmazonSCOptionsDlg::OnBrowse() {
    try {
        g_nErrorCode = 130902;
        CFolderBrowser browser(GetDlgItemTextString(IDC_ASO_PII_FOLDER), 0, this);
        if (browser.Browse() == IDOK) SetDlgItemText(IDC_ASO_PII_FOLDER, browser.GetPath());
    } catch (...) {
        ReportCurrentException();
    }
}

void CAmazonSCOptionsDlg::OnTaxOptionChanged() {
    ShowAssistantMessage("You should make sure that you comply with any VAT/Tax reporting required");
}

void CAmazonSCOptionsDlg::OnOK() {
    try {
        g_nErrorCode = 130903;
        if (!UpdateData(TRUE)) return;
        m_settings.Save(m_nTypeId);
    } catch (...) {
        ReportCurrentException();
        return;
    }
    EndDialog(IDOK);
}
