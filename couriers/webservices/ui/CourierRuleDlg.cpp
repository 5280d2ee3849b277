// CCourierRuleDlg: one courier rule.
#include "couriers/webservices/ui/CourierRuleDlg.h"

#include "core/CourierLists.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierFilterFields.h"
#include "couriers/webservices/ui/CourierOptionsResources.h"
#include "couriers/webservices/ui/RuleConditionDlg.h"

// Lets the user edit one courier rule held in m_rule. OnInitDialog fills the controls from it.
// Adding, editing and deleting conditions changes m_rule at once, while the name, the courier, the
// service and the all/any choice are read back in OnOK, so m_rule is a finished result only after
// IDOK. Each list row carries as item data its condition's slot, the position in
// m_rule.m_conditions, because conditions on unknown fields have no row. m_bInitialized holds back
// change tracking until the dialog is filled, and m_bChanged decides whether OnCancel asks about
// saving.
BEGIN_MESSAGE_MAP(CCourierRuleDlg, CDialogBase)
ON_BN_CLICKED(IDC_CR_ADD, OnAddCondition)
ON_BN_CLICKED(IDC_CR_DELETE, OnDeleteCondition)
ON_BN_CLICKED(IDC_CR_EDIT, OnEditCondition)
ON_CBN_SELCHANGE(IDC_CR_COURIER, OnCourierChanged)
ON_CBN_SELCHANGE(IDC_CR_SERVICE, OnEdited)
ON_EN_CHANGE(IDC_CR_NAME, OnEdited)
ON_BN_CLICKED(IDC_CR_ALL, OnEdited)
ON_BN_CLICKED(IDC_CR_ANY, OnEdited)
ON_NOTIFY(NM_DBLCLK, IDC_CR_CONDITIONS, OnConditionDoubleClick)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_CR_CONDITIONS, OnConditionChanged)
END_MESSAGE_MAP()

namespace {
const UINT kLayout[][2] = {
    {IDC_CR_NAME, ANCHOR_RIGHTWARDS},
    {IDC_CR_COURIER, ANCHOR_RIGHTWARDS},
    {IDC_CR_SERVICE, ANCHOR_RIGHTWARDS},
    {IDC_CR_CONDITIONS, ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_CR_ADD, ANCHOR_MOVE_RIGHT},
    {IDC_CR_DELETE, ANCHOR_MOVE_RIGHT},
    {IDC_CR_EDIT, ANCHOR_MOVE_RIGHT},
    {IDC_CR_ALL, ANCHOR_MOVE_DOWN},
    {IDC_CR_ANY, ANCHOR_MOVE_DOWN},
    {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
    {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
};
// Default widths, used for a column until a width has been stored under its ColumnKey.
const int kColumnWidths[] = {141, 149, 209};
const char* const kColumns[] = {"Field", "Test", "Value"};

// Gives RuleTestDefCol0 to RuleTestDefCol2. OnInitDialog reads and OnOK writes through the same
// names, so a stored width is found again.
CString ColumnKey(int column) {
    CString key;
    key.Format("RuleTestDefCol%d", column);
    return key;
}
}  // namespace

CCourierRuleDlg::CCourierRuleDlg(CWnd* parent) : CDialogBase(IDD_COURIER_RULE, parent) {
    RegisterCourierOptionsResources();
}

// The controls are attached before anything is filled in, and m_bInitialized is set near the end,
// so notifications raised by the filling neither mark the rule as changed nor update half-built
// controls.
BOOL CCourierRuleDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    InitLayout(kLayout, std::size(kLayout));
    m_couriers.SubclassDlgItem(IDC_CR_COURIER, this);
    m_services.SubclassDlgItem(IDC_CR_SERVICE, this);
    m_list.SubclassDlgItem(IDC_CR_CONDITIONS, this);
    SetDlgItemText(IDC_CR_NAME, m_rule.m_strName);
    CheckRadioButton(IDC_CR_ALL, IDC_CR_ANY, m_rule.m_bAny ? IDC_CR_ANY : IDC_CR_ALL);
    const CourierEntry* chosen = nullptr;
    for (int i = 0; const CourierEntry* courier = GetCourierByIndex(i); ++i) {
        if (courier->m_strName == TVLO_DISABLED_COURIER_NAME) continue;
        const int item = m_couriers.AddString(courier->m_strName);
        // The item data is the index in the courier list, not the position in the box: the two
        // differ as soon as a disabled courier has been skipped.
        m_couriers.SetItemData(item, static_cast<DWORD_PTR>(i));
        // The first courier with the rule's id wins. If none matches, nothing is selected and the
        // service box stays empty.
        if (courier->m_nId == m_rule.m_nCourier && !chosen) {
            chosen = courier;
            m_couriers.SetCurSel(item);
        }
    }
    FillServices(chosen);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRegistryKey reg;
    for (int c = 0; c < 3; ++c)
        m_list.InsertColumn(c, kColumns[c], LVCFMT_LEFT, reg.ReadInt(REG_PRODUCT_TVLO, "", ColumnKey(c), kColumnWidths[c]));
    LoadCourierFilterFields();
    // A condition on an unknown field gets no row but keeps its slot. With three conditions of
    // which slot 1 is unknown, rows 0 and 1 carry slots 0 and 2.
    for (size_t slot = 0; slot < m_rule.m_conditions.size(); ++slot) {
        if (!FindCourierFilterField(m_rule.m_conditions[slot].m_nFieldId)) continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), "");
        m_list.SetItemData(row, slot);
        ShowCondition(row, slot);
    }
    if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_bInitialized = true;
    UpdateControls();
    return TRUE;
}

// Lists the enabled services of the courier, or none for null, and selects the first one whose id
// is the rule's. The item data points into the courier's own service entries, so these must stay
// in place while the dialog is open.
void CCourierRuleDlg::FillServices(const CourierEntry* courier) {
    m_services.ResetContent();
    if (courier) {
        for (const auto& service : courier->m_services) {
            if (!service->m_bEnabled) continue;
            const int item = m_services.AddString(service->m_strName);
            m_services.SetItemData(item, reinterpret_cast<DWORD_PTR>(service.get()));
            if (service->m_nId == m_rule.m_nService && m_services.GetCurSel() < 0) m_services.SetCurSel(item);
        }
    }
    // The first fill comes from OnInitDialog and is no edit. Later calls come from
    // OnCourierChanged, so they count as a change.
    if (m_bInitialized) m_bChanged = true;
}

void CCourierRuleDlg::ShowCondition(int row, size_t slot) {
    const CourierRuleCondition& c = m_rule.m_conditions[slot];
    const CourierFilterField* field = FindCourierFilterField(c.m_nFieldId);
    if (!field) return;
    m_list.SetItemText(row, 0, field->m_strName);
    m_list.SetItemText(row, 1, GetRuleTestName(c.m_nTest));
    m_list.SetItemText(row, 2, c.m_strValue);
}

// Runs after each change of rows or selection. Delete and Edit need a selected row, and the
// all/any choice needs at least two rows.
void CCourierRuleDlg::UpdateControls() {
    if (!m_bInitialized) return;
    const int rows = m_list.GetItemCount();
    const bool selected = m_list.GetNextItem(-1, LVNI_SELECTED) >= 0;
    // This counts rows, not conditions: with 19 rows and one condition without a row the button is
    // enabled, and OnAddCondition then refuses.
    GetDlgItem(IDC_CR_ADD)->EnableWindow(rows < kMaxRuleConditions);
    GetDlgItem(IDC_CR_DELETE)->EnableWindow(selected);
    GetDlgItem(IDC_CR_EDIT)->EnableWindow(selected);
    GetDlgItem(IDC_CR_ALL)->EnableWindow(rows > 1);
    GetDlgItem(IDC_CR_ANY)->EnableWindow(rows > 1);
}

void CCourierRuleDlg::OnEdited() {
    if (m_bInitialized) m_bChanged = true;
}

// Translates the selected item back to its courier through the stored list index, then rebuilds
// the services, which belong to that courier.
void CCourierRuleDlg::OnCourierChanged() {
    const int item = m_couriers.GetCurSel();
    FillServices(item < 0 ? nullptr : GetCourierByIndex(static_cast<int>(m_couriers.GetItemData(item))));
}

void CCourierRuleDlg::OnConditionChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    UpdateControls();
}

void CCourierRuleDlg::OnConditionDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    OnEditCondition();
}

void CCourierRuleDlg::OnAddCondition() {
    // Conditions without a row count too: a rule holds at most 20.
    if (static_cast<int>(m_rule.m_conditions.size()) >= kMaxRuleConditions) {
        AfxMessageBox("A rule can have no more than 20 conditions.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CRuleConditionDlg dialog(this);
    // A condition whose field is unknown, as when the field list is empty, is dropped here because
    // it could not be shown as a row.
    if (dialog.DoModal() != IDOK || !FindCourierFilterField(dialog.m_condition.m_nFieldId)) return;
    m_rule.m_conditions.push_back(dialog.m_condition);
    // The new condition is last in the rule, so its slot is the old size. The row number can be
    // lower when some conditions have no row.
    const size_t slot = m_rule.m_conditions.size() - 1;
    const int row = m_list.InsertItem(m_list.GetItemCount(), "");
    m_list.SetItemData(row, slot);
    ShowCondition(row, slot);
    m_bChanged = true;
    UpdateControls();
}

void CCourierRuleDlg::OnDeleteCondition() {
    if (AfxMessageBox("Are you sure that you want to delete the condition?", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    // The condition goes from the rule, so its slot is free again.
    const size_t slot = m_list.GetItemData(row);
    m_list.DeleteItem(row);
    m_rule.m_conditions.erase(m_rule.m_conditions.begin() + static_cast<long>(slot));
    // Erasing moves the later conditions down by one, so the rows that point behind the gap must
    // follow. After slot 1 of 0, 1, 2, 3 is deleted, the rows with 2 and 3 become 1 and 2, and the
    // row with 0 stays.
    for (int r = 0; r < m_list.GetItemCount(); ++r)
        if (m_list.GetItemData(r) > slot) m_list.SetItemData(r, m_list.GetItemData(r) - 1);
    m_bChanged = true;
    UpdateControls();
}

void CCourierRuleDlg::OnEditCondition() {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    const size_t slot = m_list.GetItemData(row);
    CRuleConditionDlg dialog(this);
    // The condition dialog works on a copy, so cancelling it leaves the rule as it was.
    dialog.m_condition = m_rule.m_conditions[slot];
    if (dialog.DoModal() != IDOK) return;
    m_rule.m_conditions[slot] = dialog.m_condition;
    ShowCondition(row, slot);
    m_bChanged = true;
}

// Stores the column widths and completes m_rule from the controls. The controls are read before
// the base OnOK ends the dialog.
void CCourierRuleDlg::OnOK() {
    CRegistryKey reg;
    for (int c = 0; c < 3; ++c) reg.WriteInt(REG_PRODUCT_TVLO, "", ColumnKey(c), m_list.GetColumnWidth(c));
    m_rule.m_strName = GetDlgItemTextString(IDC_CR_NAME);
    m_rule.m_bAny = IsDlgButtonChecked(IDC_CR_ANY) == BST_CHECKED;
    // With no courier selected, for instance because the rule's courier is disabled, the rule
    // keeps its courier id.
    if (const int item = m_couriers.GetCurSel(); item >= 0)
        if (const CourierEntry* courier = GetCourierByIndex(static_cast<int>(m_couriers.GetItemData(item))))
            m_rule.m_nCourier = courier->m_nId;
    if (const int item = m_services.GetCurSel(); item >= 0)
        m_rule.m_nService = reinterpret_cast<const CourierServiceEntry*>(m_services.GetItemData(item))->m_nId;
    CDialogBase::OnOK();
}

// Closes without a question if nothing was changed. Otherwise Yes goes through OnOK so that the
// controls are read, No discards, and Cancel keeps the dialog open.
void CCourierRuleDlg::OnCancel() {
    if (!m_bChanged) {
        CDialogBase::OnCancel();
        return;
    }
    switch (AfxMessageBox("Do you want to save the changes?", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: OnOK(); break;
    case IDNO: CDialogBase::OnCancel(); break;
    default: break;
    }
}
