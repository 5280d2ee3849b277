/*
 * Runs a set of small modal dialogs that choose a field, a web page, a backup scope, a settings
 * file or a set of features, and one that lets the user cancel a wait. Each constructor registers
 * the core templates and takes any starting values. DoDataExchange then moves values between the
 * controls and public members, which the caller reads once DoModal has returned. The wait dialog
 * differs: it gives its answer by signalling an event held in a file-wide handle, which has to be
 * set before the user can cancel.
 */
#include "core/ui/ChoiceDialogs.h"

#include <atomic>

#include "core/ui/CoreResources.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "platform/Process.h"

// ---- field ----

CSelectFieldDlg::CSelectFieldDlg(CStringArray* fields, CWnd* parent) : CDialog(IDD_SELECT_FIELD, parent), m_pFields(fields) {
    RegisterCoreResources();
}

void CSelectFieldDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SELECT_FIELD_LIST, m_list);
    // The string is exchanged only on the way out. On the way in the list is still empty, since
    // OnInitDialog fills it after the base call.
    if (dx->m_bSaveAndValidate) DDX_LBString(dx, IDC_SELECT_FIELD_LIST, m_strField);
}

BOOL CSelectFieldDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The array belongs to the caller and must live until this loop has run. A null pointer simply
    // gives an empty list, in which selecting row 0 has no effect.
    for (int i = 0; m_pFields && i < m_pFields->GetSize(); ++i) m_list.AddString(m_pFields->GetAt(i));
    m_list.SetCurSel(0);
    return TRUE;
}

// ---- web page ----

BEGIN_MESSAGE_MAP(CSelectWebpageDlg, CDialog)
    ON_BN_CLICKED(IDC_WEBPAGE_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CSelectWebpageDlg::CSelectWebpageDlg(const char* address, CWnd* parent) : CDialog(IDD_SELECT_WEBPAGE, parent), m_strAddress(address) {
    RegisterCoreResources();
}

void CSelectWebpageDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_WEBPAGE_ADDRESS, m_strAddress); }

void CSelectWebpageDlg::OnBrowse() {
    // Collecting the typed address first makes it the starting folder, and it stays in place if
    // the user cancels the chooser.
    UpdateData(TRUE);
    CString folder;
    if (BrowseForFolderDialog(nullptr, "Select Webpage", m_strAddress, folder) == IDOK) {
        m_strAddress = folder;
        UpdateData(FALSE);
    }
}

// ---- backup ----

BEGIN_MESSAGE_MAP(CSelectSiteToBackupDlg, CDialog)
    ON_BN_CLICKED(IDC_BACKUP_NOW, OnBackupNow)
    ON_BN_CLICKED(IDC_DONT_BACKUP_NOW, OnDontBackupNow)
END_MESSAGE_MAP()

CSelectSiteToBackupDlg::CSelectSiteToBackupDlg(CWnd* parent) : CDialog(IDD_SELECT_SITE_TO_BACKUP, parent) { RegisterCoreResources(); }

void CSelectSiteToBackupDlg::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, IDC_BACKUP_CURRENT_SITE, m_nChoice); }

void CSelectSiteToBackupDlg::OnBackupNow() {
    UpdateData(TRUE);
    // The dialog ends with the button's own id instead of IDOK, so the caller tests for
    // IDC_BACKUP_NOW. m_nChoice is still -1 if no radio button was selected.
    EndDialog(IDC_BACKUP_NOW);
}

// No data is collected here, so m_nChoice keeps the value it had before and the result code alone
// carries the answer.
void CSelectSiteToBackupDlg::OnDontBackupNow() { EndDialog(IDC_DONT_BACKUP_NOW); }

// ---- setup wait ----

namespace {
// The handle can be swapped and read from different threads without tearing. The atomic does not
// keep the event open; that remains the caller's duty.
std::atomic<HANDLE> g_setupCancel{nullptr};
// The variable exists so that the registration runs during static initialization. The registered
// reset clears the handle, so a stale event is not signalled later.
const bool kStateResetRegistered = RegisterProgramStateReset([] { SetSetupCancelEvent(nullptr); });
}

void SetSetupCancelEvent(HANDLE event) { g_setupCancel = event; }
HANDLE GetSetupCancelEvent() { return g_setupCancel; }

CSetupWaitDlg::CSetupWaitDlg(CWnd* parent) : CDialog(IDD_SETUP_WAIT, parent) { RegisterCoreResources(); }

void CSetupWaitDlg::OnCancel() {
    // The handle is loaded once into a local, so the null test and SetEvent work on the same value
    // even if another thread changes it. With no event set the dialog just closes.
    if (HANDLE event = g_setupCancel) SetEvent(event);
    EndDialog(IDCANCEL);
}

// ---- settings file ----

BEGIN_MESSAGE_MAP(CSaveSettingsDlg, CDialogBase)
    ON_BN_CLICKED(IDC_SETTINGS_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CSaveSettingsDlg::CSaveSettingsDlg(bool save, CWnd* parent) : CDialogBase(IDD_SAVE_SETTINGS, parent, TRUE, FALSE, FALSE), m_bSave(save) {
    RegisterCoreResources();
}

void CSaveSettingsDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_SETTINGS_FILE, m_strFileName); }

BOOL CSaveSettingsDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        // The second number of each pair is a set of ANCHOR_ flags, which CDialogBase::OnSize
        // applies to that control.
        static const UINT kLayout[][2] = {{IDC_SETTINGS_FILE, 0x80}, {IDC_SETTINGS_BROWSE, 0x09}, {IDOK, 0x0A}, {IDCANCEL, 0x0A}};
        InitLayout(kLayout, std::size(kLayout));
        SetDlgItemText(IDOK, m_bSave ? "Export" : "Import");
        SetWindowText(m_bSave ? "Save Settings" : "Restore Settings");
    } catch (...) {
        // A failure during set-up is reported here and does not leave the message handler; the
        // dialog still opens with whatever was set up by then.
        ReportCurrentException();
    }
    return TRUE;
}

void CSaveSettingsDlg::OnBrowse() {
    try {
        UpdateData(TRUE);
        // Importing passes TRUE and gets an open dialog, exporting passes FALSE and gets a save
        // dialog. An empty name is passed as null, so no file is suggested.
        CFileDialog dlg(!m_bSave, "*.vns, *.*", m_strFileName.IsEmpty() ? nullptr : m_strFileName.GetString(),
                        OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "VNS Files (*.vns)|*.vns|All Files (*.*)|*.*|", this);
        if (dlg.DoModal() == IDOK) {
            m_strFileName = dlg.GetPathName();
            UpdateData(FALSE);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

// ---- features ----

namespace {
struct FeatureBox {
    UINT bit;
    int id;
};
// An entry's position here is also its index in m_checksA, so the table may not outgrow that
// array's 32 places. The order is otherwise free, because the bit is stored in the entry.
const FeatureBox kFeaturesA[] = {
    {0x2, IDC_FEATURE_PRODUCTS},     {0x4, IDC_FEATURE_ADDRESSES},      {0x8, IDC_FEATURE_PAID},       {0x10, IDC_FEATURE_DELETE_MOVE},
    {0x20, IDC_FEATURE_PURCHASE_ORDERS}, {0x40, IDC_FEATURE_LOGGED_ON}, {0x80, IDC_FEATURE_EMAILS},    {0x100, IDC_FEATURE_SHIP},
    {0x200, IDC_FEATURE_SITES},      {0x400, IDC_FEATURE_OPTIONS},      {0x800, IDC_FEATURE_CUSTOMER}, {0x1000, IDC_FEATURE_ORDER},
    {0x2000, IDC_FEATURE_MEMO},      {0x4000, IDC_FEATURE_COLOURS},     {0x8000, IDC_FEATURE_LOCKED},  {0x10000, IDC_FEATURE_CUSTOM},
    {0x20000, IDC_FEATURE_PRINT},    {0x40000, IDC_FEATURE_EXPORT},     {0x80000, IDC_FEATURE_VIEWS},  {0x200000, IDC_FEATURE_INVOICE_LABEL},
    {0x400000, IDC_FEATURE_PACKING_LIST},
};
const FeatureBox kFeaturesB[] = {
    {0x1, IDC_FEATURE_PRINT_VALUES}, {0x2, IDC_FEATURE_TRACK},   {0x4, IDC_FEATURE_IMPORT_OPTIONS},
    {0x8, IDC_FEATURE_COMPANY},      {0x10, IDC_FEATURE_IMPORT}, {0x20, IDC_FEATURE_BUTTONS},
};
}  // namespace

CChooseFeaturesDlg::CChooseFeaturesDlg(UINT featuresA, UINT featuresB, CWnd* parent)
    : CDialog(IDD_CHOOSE_FEATURES, parent), m_nFeaturesA(featuresA), m_nFeaturesB(featuresB) {
    RegisterCoreResources();
    // Each tick is stored as exactly 0 or 1, as a check box expects, and not as the masked bit.
    // With featuresA at 0x6 the first two boxes start ticked.
    for (size_t i = 0; i < std::size(kFeaturesA); ++i) m_checksA[i] = (featuresA & kFeaturesA[i].bit) ? 1 : 0;
    for (size_t i = 0; i < std::size(kFeaturesB); ++i) m_checksB[i] = (featuresB & kFeaturesB[i].bit) ? 1 : 0;
}

void CChooseFeaturesDlg::DoDataExchange(CDataExchange* dx) {
    for (size_t i = 0; i < std::size(kFeaturesA); ++i) DDX_Check(dx, kFeaturesA[i].id, m_checksA[i]);
    for (size_t i = 0; i < std::size(kFeaturesB); ++i) DDX_Check(dx, kFeaturesB[i].id, m_checksB[i]);
}

void CChooseFeaturesDlg::OnOK() {
    // If the exchange fails, the dialog stays open and both feature sets keep their former values.
    if (!UpdateData(TRUE)) return;
    // The sets are rebuilt from zero, so a bit with no entry in the tables, such as 0x1 or
    // 0x100000 in the first set, comes back clear whatever the caller passed in.
    m_nFeaturesA = 0;
    m_nFeaturesB = 0;
    for (size_t i = 0; i < std::size(kFeaturesA); ++i)
        if (m_checksA[i]) m_nFeaturesA |= kFeaturesA[i].bit;
    for (size_t i = 0; i < std::size(kFeaturesB); ++i)
        if (m_checksB[i]) m_nFeaturesB |= kFeaturesB[i].bit;
    EndDialog(IDOK);
}
