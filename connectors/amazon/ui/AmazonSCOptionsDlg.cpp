// CAmazonSCOptionsDlg: the Amazon SellerCentral Options dialog (209): the
// personal-data files and the cancelled-stock switch, its layout and folder chooser.
#include "connectors/amazon/ui/AmazonSCOptionsDlg.h"

#include <iterator>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/ui/FolderBrowser.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/AmazonSCOptionsResource.h"

namespace {
#include "resources/tvlo/AmazonSCOptionsDialogs.inc"
}  // namespace

// Shows the stored options of one import type in a resizable window and writes them back when OK
// is pressed. The constructor loads m_options before any window exists, OnInitDialog copies them
// into the controls, and OnOK reads the controls back and saves under the same type id. In
// between, the edits live in the controls alone, so leaving without OK changes neither m_options
// nor the store. UpdateControls ties the folder controls to the tick box.
BEGIN_MESSAGE_MAP(CAmazonSCOptionsDlg, CDialogBase)
ON_BN_CLICKED(IDC_ASC_RETRIEVE_PII, OnRetrievePII)
ON_BN_CLICKED(IDC_ASC_PII_BROWSE, OnBrowseFolder)
END_MESSAGE_MAP()

CAmazonSCOptionsDlg::CAmazonSCOptionsDlg(bool taxSplitEnabled, long importTypeId, CWnd* parent)
    : CDialogBase(IDD_AMAZON_SC_OPTIONS, parent), m_bTaxSplitEnabled(taxSplitEnabled), m_nTypeId(importTypeId) {
    RegisterResourceTables(kAmazonSCOptionsDialogs, std::size(kAmazonSCOptionsDialogs));
    m_options.Load(importTypeId);
}

BOOL CAmazonSCOptionsDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = 113801;
        // Each row pairs a control with how it follows the window's size. The folder box stretches
        // while its browse button only moves, so the two keep their spacing.
        const UINT layout[][2] = {{IDC_ASC_PII_GROUP, ANCHOR_STRETCH_RIGHT},
                                  {IDC_ASC_CANCELLED_GROUP, ANCHOR_STRETCH_RIGHT},
                                  {IDC_ASC_RETRIEVE_PII, ANCHOR_STRETCH_RIGHT},
                                  {IDC_ASC_PII_NOTE, ANCHOR_STRETCH_RIGHT},
                                  {IDC_ASC_PII_FOLDER, ANCHOR_STRETCH_RIGHT},
                                  {IDC_ASC_PII_BROWSE, ANCHOR_MOVE_RIGHT},
                                  {IDC_ASC_CANCEL_BACK_IN_STOCK, ANCHOR_STRETCH_RIGHT},
                                  {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
                                  {IDCANCEL, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN}};
        InitLayout(layout, static_cast<UINT>(std::size(layout)));
        CheckDlgButton(IDC_ASC_RETRIEVE_PII, m_options.bRetrievePII ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(IDC_ASC_PII_FOLDER, m_options.strPIIFileLocation);
        CheckDlgButton(IDC_ASC_CANCEL_BACK_IN_STOCK, m_options.bCancelBackInStock ? BST_CHECKED : BST_UNCHECKED);
        // Has to come after the boxes are set, because it reads the tick from the window. Setting
        // a tick from code raises no click, so OnRetrievePII would not run by itself here.
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CAmazonSCOptionsDlg::UpdateControls() {
    // Unticking only disables the folder controls. The folder text stays, and OnOK still stores
    // it.
    const BOOL on = IsDlgButtonChecked(IDC_ASC_RETRIEVE_PII) == BST_CHECKED ? TRUE : FALSE;
    for (int id : {IDC_ASC_PII_NOTE, IDC_ASC_PII_FOLDER, IDC_ASC_PII_BROWSE})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

void CAmazonSCOptionsDlg::OnBrowseFolder() {
    try {
        g_nErrorCode = 113802;
        // Starts from the text now in the box, which may differ from the saved folder. Cancelling
        // the chooser leaves that text alone.
        CFolderBrowser browser(GetDlgItemTextString(IDC_ASC_PII_FOLDER), BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT, this);
        if (browser.Browse() == IDOK) SetDlgItemText(IDC_ASC_PII_FOLDER, browser.GetPath());
    } catch (...) {
        ReportCurrentException();
    }
}

void CAmazonSCOptionsDlg::OnTaxOptionChanged() {
    ShowAssistantMessage("You should make sure that you comply with any VAT/Tax reporting required");
}

void CAmazonSCOptionsDlg::OnOK() {
    try {
        g_nErrorCode = 113803;
        m_options.bRetrievePII = IsDlgButtonChecked(IDC_ASC_RETRIEVE_PII) == BST_CHECKED;
        m_options.strPIIFileLocation = GetDlgItemTextString(IDC_ASC_PII_FOLDER);
        m_options.bCancelBackInStock = IsDlgButtonChecked(IDC_ASC_CANCEL_BACK_IN_STOCK) == BST_CHECKED;
        m_options.Save(m_nTypeId);
    } catch (...) {
        ReportCurrentException();
    }
    // Reached after a reported save error too, so the dialog closes either way.
    CDialogBase::OnOK();
}
