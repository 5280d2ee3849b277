// CCourierOptions: the "Couriers" options page.
#include "couriers/webservices/ui/CourierOptions.h"

#include <algorithm>

#include "core/AssistantMessage.h"
#include "core/CourierLists.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "couriers/webservices/ui/CourierDefaults.h"
#include "couriers/webservices/ui/CourierOptionsResources.h"
#include "couriers/webservices/ui/CourierRuleDlg.h"
#include "views/OptionsSheetState.h"

BEGIN_MESSAGE_MAP(CCourierOptions, CPropertyPage)
ON_BN_CLICKED(IDC_CO_MOVE_UP, OnMoveUp)
ON_BN_CLICKED(IDC_CO_MOVE_DOWN, OnMoveDown)
ON_BN_CLICKED(IDC_CO_ADD, OnAddRule)
ON_BN_CLICKED(IDC_CO_DELETE, OnDeleteRule)
ON_BN_CLICKED(IDC_CO_EDIT, OnEditRule)
ON_BN_CLICKED(IDC_CO_SETUP_COURIERS, OnSetupCouriers)
ON_BN_CLICKED(IDC_CO_PRINT_AFTER_SEND, UpdateControls)
ON_BN_CLICKED(IDC_CO_PRINT_IN_BATCHES, UpdateControls)
ON_BN_CLICKED(IDC_CO_STATIONERY_LABELS, UpdateControls)
ON_BN_CLICKED(IDC_CO_STATIONERY_INTEGRATED, UpdateControls)
ON_NOTIFY(NM_DBLCLK, IDC_CO_RULES, OnRuleDoubleClick)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_CO_RULES, OnRuleChanged)
END_MESSAGE_MAP()

namespace {
const int kColumnWidths[] = {145, 103, 197};
const char* const kColumns[] = {"Name", "Courier", "Service"};
// Sections deleted before the rules are written again.
constexpr int kRuleRecordRoom = 200;

CString ColumnKey(int column) {
    CString key;
    key.Format("RuleDefCol%d", column);
    return key;
}

struct BoolSetting {
    const char* name;
    int CourierOptionsSettings::*member;
};
const BoolSetting kBools[] = {
    {"AutoRunCRulesOnImport", &CourierOptionsSettings::runRulesOnImport},
    {"AutoRunCouriersOnImport", &CourierOptionsSettings::sendOnImport},
    {"LogCourierDetailsIntoOrder", &CourierOptionsSettings::logIntoOrder},
    {"LogCourierDetailsIntoOrder2", &CourierOptionsSettings::logIntoOrder2},
    {"DontPrintLabelIfPrinted", &CourierOptionsSettings::dontReprint},
    {"OnlyShowCourierErrors", &CourierOptionsSettings::showDetails},
    {"ConfirmAllCourierActions", &CourierOptionsSettings::confirmActions},
    {"PrintLabelAfterCourierSubmit", &CourierOptionsSettings::printAfterSend},
    {"LbPrintInBatches", &CourierOptionsSettings::printInBatches},
    {"PrintMiniPackingList", &CourierOptionsSettings::miniPackingList},
    {"MultipleCourierLabels", &CourierOptionsSettings::multipleLabels},
    {"AdhocCourierLabels", &CourierOptionsSettings::adhocLabels},
};
}  // namespace

void CourierOptionsSettings::Load() {
    CRegistryKey reg;
    for (const BoolSetting& s : kBools) this->*s.member = reg.ReadBool(REG_PRODUCT_TVLO, "", s.name, this->*s.member != 0);
    batchSize = reg.ReadString(REG_PRODUCT_TVLO, "", "LbPrintInBatchesNum", batchSize);
    stationery = reg.ReadInt(REG_PRODUCT_TVLO, "", "CourierStationeryToUse", stationery) == 1 ? 1 : 0;
}

void CourierOptionsSettings::Save() const {
    CRegistryKey reg;
    for (const BoolSetting& s : kBools) reg.WriteBool(REG_PRODUCT_TVLO, "", s.name, this->*s.member != 0);
    reg.WriteString(REG_PRODUCT_TVLO, "", "LbPrintInBatchesNum", batchSize);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "CourierStationeryToUse", stationery);
}

CCourierOptions::CCourierOptions() : CPropertyPage(IDD_COURIER_OPTIONS) {
    RegisterCourierOptionsResources();
    try {
        g_nErrorCode = -10140;
        m_settings.Load();
    } catch (...) {
        ReportCurrentException();
    }
}

CCourierOptions::~CCourierOptions() = default;

void CCourierOptions::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_CO_RUN_RULES_ON_IMPORT, m_settings.runRulesOnImport);
    DDX_Check(dx, IDC_CO_SEND_ON_IMPORT, m_settings.sendOnImport);
    DDX_Check(dx, IDC_CO_LOG_INTO_ORDER, m_settings.logIntoOrder);
    DDX_Check(dx, IDC_CO_LOG_INTO_ORDER2, m_settings.logIntoOrder2);
    DDX_Check(dx, IDC_CO_DONT_REPRINT, m_settings.dontReprint);
    DDX_Check(dx, IDC_CO_SHOW_DETAILS, m_settings.showDetails);
    DDX_Check(dx, IDC_CO_CONFIRM_ACTIONS, m_settings.confirmActions);
    DDX_Check(dx, IDC_CO_PRINT_AFTER_SEND, m_settings.printAfterSend);
    DDX_Check(dx, IDC_CO_PRINT_IN_BATCHES, m_settings.printInBatches);
    DDX_Text(dx, IDC_CO_BATCH_SIZE, m_settings.batchSize);
    DDX_Check(dx, IDC_CO_MINI_PACKING_LIST, m_settings.miniPackingList);
    DDX_Check(dx, IDC_CO_MULTIPLE_LABELS, m_settings.multipleLabels);
    DDX_Check(dx, IDC_CO_ADHOC_LABELS, m_settings.adhocLabels);
    DDX_Radio(dx, IDC_CO_STATIONERY_LABELS, m_settings.stationery);
}

BOOL CCourierOptions::OnInitDialog() {
    try {
        g_nErrorCode = -10141;
        CPropertyPage::OnInitDialog();
        m_note.SubclassDlgItem(IDC_CO_NOTE, this);
        m_note.SetBackgroundColour(RGB(255, 255, 151), false);
        m_list.SubclassDlgItem(IDC_CO_RULES, this);
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        CRegistryKey reg;
        for (int c = 0; c < 3; ++c)
            m_list.InsertColumn(c, kColumns[c], LVCFMT_LEFT,
                                reg.ReadInt(REG_PRODUCT_TVLO, "", ColumnKey(c), kColumnWidths[c]));
        if (CWnd* link = GetDlgItem(IDC_CO_PAPER_LINK)) link->ShowWindow(SW_HIDE);
        FillRuleList();
        if (m_list.GetItemCount() == 2 && m_records[0]->m_strName == "Example First Class" &&
            m_records[1]->m_strName == "Example International")
            ShowAssistantMessage(
                "Some example courier rules have been setup. Please check that these new rules are valid");
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CCourierOptions::FillRuleList() {
    m_list.DeleteAllItems();
    m_records.clear();
    for (int i = 0; i < kMaxCourierRules; ++i) {
        const CourierRule* rule = GetCourierRuleByIndex(i);
        if (!rule) break;
        m_records.push_back(std::make_unique<CourierRule>(*rule));
    }
    for (const auto& record : m_records) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), "");
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(record.get()));
        ShowRule(row, *record);
    }
    m_bInitialized = true;
    UpdateControls();
}

void CCourierOptions::ShowRule(int row, const CourierRule& rule) {
    m_list.SetItemText(row, 0, rule.m_strName);
    m_list.SetItemText(row, 1, GetCourierNameById(rule.m_nCourier));
    m_list.SetItemText(row, 2, GetCourierServiceNameById(rule.m_nCourier, rule.m_nService));
}

CourierRule* CCourierOptions::RuleOfRow(int row) const {
    return row < 0 ? nullptr : reinterpret_cast<CourierRule*>(m_list.GetItemData(row));
}

void CCourierOptions::UpdateControls() {
    if (!m_bInitialized) return;
    UpdateData(TRUE);
    const int rows = m_list.GetItemCount();
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    GetDlgItem(IDC_CO_MOVE_UP)->EnableWindow(selected > 0);
    GetDlgItem(IDC_CO_MOVE_DOWN)->EnableWindow(selected >= 0 && selected < rows - 1);
    GetDlgItem(IDC_CO_ADD)->EnableWindow(rows < kMaxCourierRules);
    GetDlgItem(IDC_CO_DELETE)->EnableWindow(selected >= 0);
    GetDlgItem(IDC_CO_EDIT)->EnableWindow(selected >= 0);
    GetDlgItem(IDC_CO_MINI_PACKING_LIST)->EnableWindow(m_settings.stationery == 0);
    GetDlgItem(IDC_CO_PRINT_IN_BATCHES)->EnableWindow(m_settings.printAfterSend != 0);
    GetDlgItem(IDC_CO_BATCH_SIZE)->EnableWindow(m_settings.printAfterSend != 0 && m_settings.printInBatches != 0);
}

void CCourierOptions::OnRuleChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    UpdateControls();
}

void CCourierOptions::OnRuleDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    OnEditRule();
}

void CCourierOptions::OnMoveUp() { MoveSelectedRule(-1); }

void CCourierOptions::OnMoveDown() { MoveSelectedRule(+1); }

void CCourierOptions::MoveSelectedRule(int step) {
    try {
        g_nErrorCode = -10142;
        const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
        const int to = row + step;
        if (row < 0 || to < 0 || to >= m_list.GetItemCount()) return;
        CourierRule* rule = RuleOfRow(row);
        m_list.DeleteItem(row);
        const int at = m_list.InsertItem(to, "");
        m_list.SetItemData(at, reinterpret_cast<DWORD_PTR>(rule));
        ShowRule(at, *rule);
        m_list.SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(at, FALSE);
        m_bRulesChanged = true;
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CCourierOptions::OnAddRule() {
    try {
        g_nErrorCode = -10143;
        if (m_list.GetItemCount() >= kMaxCourierRules) {
            AfxMessageBox("No more than 100 courier rules can be set up.", MB_OK | MB_ICONINFORMATION);
            return;
        }
        CCourierRuleDlg dialog(this);
        if (dialog.DoModal() != IDOK) return;
        m_records.push_back(std::make_unique<CourierRule>(dialog.m_rule));
        const int row = m_list.InsertItem(m_list.GetItemCount(), "");
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_records.back().get()));
        ShowRule(row, *m_records.back());
        m_bRulesChanged = true;
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CCourierOptions::OnDeleteRule() {
    try {
        g_nErrorCode = -10144;
        if (AfxMessageBox("Are you sure that you want to delete the rule?", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
        const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) return;
        const CourierRule* rule = RuleOfRow(row);
        m_list.DeleteItem(row);
        // The record goes with its row.
        std::erase_if(m_records, [rule](const std::unique_ptr<CourierRule>& r) { return r.get() == rule; });
        m_bRulesChanged = true;
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CCourierOptions::OnEditRule() {
    try {
        g_nErrorCode = -10145;
        const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
        CourierRule* rule = RuleOfRow(row);
        if (!rule) return;
        CCourierRuleDlg dialog(this);
        dialog.m_rule = *rule;
        if (dialog.DoModal() != IDOK) return;
        *rule = dialog.m_rule;
        ShowRule(row, *rule);
        m_bRulesChanged = true;
    } catch (...) {
        ReportCurrentException();
    }
}

void CCourierOptions::OnSetupCouriers() {
    try {
        g_nErrorCode = -10146;
        UpdateData(TRUE);
        SaveSettings();
        if (RunCourierDefaults(this) != IDOK) return;
        m_bRulesChanged = true;
        FillRuleList();
    } catch (...) {
        ReportCurrentException();
    }
}

void CCourierOptions::SaveSettings() {
    if (m_bRulesChanged) {
        for (int i = 0; i < kRuleRecordRoom; ++i)
            if (!DeleteCourierRuleSection(i)) break;
        ClearCourierRules();
        ClearCourierLists();
        for (int row = 0; row < m_list.GetItemCount(); ++row) WriteCourierRule(row + 1, *RuleOfRow(row));
    }
    m_settings.Save();
}

void CCourierOptions::OnOK() {
    try {
        g_nErrorCode = -10147;
        CRegistryKey reg;
        for (int c = 0; c < 3; ++c) reg.WriteInt(REG_PRODUCT_TVLO, "", ColumnKey(c), m_list.GetColumnWidth(c));
        UpdateData(TRUE);
        SaveSettings();
        m_list.DeleteAllItems();
        m_records.clear();
        CPropertyPage::OnOK();
    } catch (...) {
        ReportCurrentException();
    }
}

BOOL CCourierOptions::OnSetActive() {
    g_nOptionsLastActivePage = m_nPageNumber;
    g_nCourierSetupLastActivePage = 1;
    return CPropertyPage::OnSetActive();
}
