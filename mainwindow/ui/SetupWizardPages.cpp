// The Quick Setup Wizard's page base and its introduction, backup and completion pages.
#include "mainwindow/ui/SetupWizardPages.h"

#include <iterator>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/FolderBrowser.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PropertySheet.h"
#include "resources/tvlo/SetupWizardResource.h"

namespace {
#include "resources/tvlo/SetupWizardDialogs.inc"

void RegisterSetupWizardResources() { RegisterResourceTables(kSetupWizardDialogs, std::size(kSetupWizardDialogs)); }
}  // namespace

CSetupWizardPage::CSetupWizardPage(UINT templateId, DWORD buttons, const char* headerTitle, const char* headerSubTitle)
    : CPropertyPageEx(templateId, nullptr, headerTitle, headerSubTitle), m_dwButtons(buttons) {
    RegisterSetupWizardResources();
    if (!headerTitle) m_psp.dwFlags |= PSP_HIDEHEADER;
}

BOOL CSetupWizardPage::OnSetActive() {
    if (m_dwButtons)
        if (auto* sheet = dynamic_cast<CPropertySheet*>(GetParent())) sheet->SetWizardButtons(m_dwButtons);
    return CPropertyPageEx::OnSetActive();
}

CIntroPage::CIntroPage() : CSetupWizardPage(IDD_WIZ_INTRO, PSWIZB_NEXT) {}

BOOL CIntroPage::OnInitDialog() {
    CSetupWizardPage::OnInitDialog();
    m_welcome.SubclassDlgItem(IDC_WIZ_TEXT_108, this);
    m_welcome.SetBold(true, false);
    m_welcome.SetBackgroundColour(RGB(255, 255, 255), true);
    m_title.SubclassDlgItem(IDC_WIZ_TEXT_107, this);
    m_title.SetBold(true, false);
    m_title.ChangeFontSize(2, false);
    m_title.SetTextColour(RGB(51, 51, 255), false);
    m_title.SetBackgroundColour(RGB(255, 255, 255), true);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CBackupOptions, CSetupWizardPage)
ON_BN_CLICKED(IDC_BO_ASK, UpdateControls)
ON_BN_CLICKED(IDC_BO_AUTOMATIC, UpdateControls)
ON_BN_CLICKED(IDC_BO_MANUAL, UpdateControls)
ON_BN_CLICKED(IDC_BO_ORDERS, UpdateControls)
ON_BN_CLICKED(IDC_BO_SETTINGS, UpdateControls)
ON_BN_CLICKED(IDC_BO_BROWSE_FOLDER, OnBrowseFolder)
ON_BN_CLICKED(IDC_BO_BROWSE_FILE, OnBrowseSettingsFile)
END_MESSAGE_MAP()

CBackupOptions::CBackupOptions() : CSetupWizardPage(IDD_BACKUP_OPTIONS, 0, "Backup Options") {}

void CBackupOptions::DoDataExchange(CDataExchange* dx) {
    CSetupWizardPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_BO_ONLY_CHANGED, m_bOnlyChanged);
    DDX_Check(dx, IDC_BO_ORDERS, m_bBackupOrders);
    DDX_Check(dx, IDC_BO_SETTINGS, m_bBackupSettings);
    DDX_Check(dx, IDC_BO_ZIP, m_bZip);
    DDX_Radio(dx, IDC_BO_ASK, m_nMode);
    DDX_Text(dx, IDC_BO_DAYS, m_nDays);
    DDX_Text(dx, IDC_BO_FOLDER, m_strBackupFolder);
    DDX_Text(dx, IDC_BO_SETTINGS_FILE, m_strSettingsFile);
}

BOOL CBackupOptions::OnInitDialog() {
    CSetupWizardPage::OnInitDialog();
    UpdateControls();
    return TRUE;
}

void CBackupOptions::UpdateControls() {
    const bool automatic = IsDlgButtonChecked(IDC_BO_AUTOMATIC) == BST_CHECKED;
    const bool manual = IsDlgButtonChecked(IDC_BO_MANUAL) == BST_CHECKED;
    const bool orders = IsDlgButtonChecked(IDC_BO_ORDERS) == BST_CHECKED;
    const bool settings = IsDlgButtonChecked(IDC_BO_SETTINGS) == BST_CHECKED;
    GetDlgItem(IDC_BO_DAYS)->EnableWindow(automatic);
    GetDlgItem(IDC_BO_DAYS_LABEL)->EnableWindow(automatic);
    for (int id : {IDC_BO_ONLY_CHANGED, IDC_BO_ORDERS, IDC_BO_SETTINGS}) GetDlgItem(id)->EnableWindow(!manual);
    for (int id : {IDC_BO_SETTINGS_FILE, IDC_BO_BROWSE_FILE}) GetDlgItem(id)->EnableWindow(settings);
    for (int id : {IDC_BO_FOLDER, IDC_BO_BROWSE_FOLDER}) GetDlgItem(id)->EnableWindow(orders);
}

BOOL CBackupOptions::OnKillActive() {
    try {
        if (!UpdateData(TRUE)) return FALSE;
        if (m_strBackupFolder.IsEmpty() && m_nMode != 2) {
            AfxMessageBox("Please enter a directory to backup your orders to", MB_OK);
            return FALSE;
        }
        if (!m_bBackupOrders && !m_bBackupSettings)
            ShowAssistantMessage("What do you want to include in your backup?   Please tick Orders and/or Settings");
        if (!WaitForFile(m_strBackupFolder, 1, 0)) {
            AfxMessageBox("The backup directory does not exist", MB_OK);
            return FALSE;
        }
        if (m_bBackupSettings) {
            if (m_strSettingsFile.IsEmpty()) {
                AfxMessageBox("Please enter a filename for your settings backup file", MB_OK);
                return FALSE;
            }
            CString name = m_strSettingsFile;
            name.MakeLower();
            name.TrimRight(' ');
            if (name.Right(4) != ".vns") {
                AfxMessageBox("Your settings filename must end with .vns, please correct the name", MB_OK);
                return FALSE;
            }
        }
    } catch (...) {
        ReportCurrentException();
        return FALSE;
    }
    return TRUE;
}

void CBackupOptions::OnBrowseFolder() {
    try {
        UpdateData(TRUE);
        CFolderBrowser browser(m_strBackupFolder, 0, this);
        if (browser.Browse() != IDOK) return;
        m_strBackupFolder = browser.GetPath();
        SetDlgItemText(IDC_BO_FOLDER, m_strBackupFolder);
    } catch (...) {
        ReportCurrentException();
    }
}

void CBackupOptions::OnBrowseSettingsFile() {
    try {
        UpdateData(TRUE);
        CFileDialog box(FALSE, "*.vns, *.*", m_strSettingsFile.IsEmpty() ? nullptr : m_strSettingsFile.GetString(),
                        OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, "VNS Files (*.vns)|*.vns|All Files (*.*)|*.*|", this);
        if (box.DoModal() != IDOK) return;
        m_strSettingsFile = box.GetPathName();
        SetDlgItemText(IDC_BO_SETTINGS_FILE, m_strSettingsFile);
    } catch (...) {
        ReportCurrentException();
    }
}

CCompletion::CCompletion() : CSetupWizardPage(IDD_WIZ_COMPLETION, PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH) {
    m_bShowMessages =
        CRegistryKey().ReadInt(REG_PRODUCT_UTILITIES, AssistantMessageSection(), "FutureMessages", 0) == 0;
}

void CCompletion::DoDataExchange(CDataExchange* dx) {
    CSetupWizardPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_WIZ_SHOW_MESSAGES, m_bShowMessages);
}

BOOL CCompletion::OnInitDialog() {
    CSetupWizardPage::OnInitDialog();
    m_note.SubclassDlgItem(IDC_WIZ_NOTE, this);
    m_note.SetBackgroundColour(RGB(255, 255, 151), true);
    return TRUE;
}

BOOL CCompletion::OnWizardFinish() {
    UpdateData(TRUE);
    CRegistryKey().WriteInt(REG_PRODUCT_UTILITIES, AssistantMessageSection(), "FutureMessages",
                            m_bShowMessages ? 0 : 1);
    return CSetupWizardPage::OnWizardFinish();
}
