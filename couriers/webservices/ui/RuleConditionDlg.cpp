// CRuleConditionDlg: one condition of a courier rule.
#include "couriers/webservices/ui/RuleConditionDlg.h"

#include "couriers/framework/CourierFilterFields.h"
#include "couriers/webservices/ui/CourierOptionsResources.h"

// Edits one condition in m_condition. The selected field gives a filter type, and that type
// decides through IsRuleTestOffered which tests FillTests lists, so the test box must be rebuilt
// whenever the field changes. m_condition is written in OnOK alone, which leaves it untouched on
// cancel.
BEGIN_MESSAGE_MAP(CRuleConditionDlg, CDialog)
ON_CBN_SELCHANGE(IDC_RC_FIELD, OnFieldChanged)
ON_BN_CLICKED(IDC_RC_FIELD_MORE, OnFieldMore)
END_MESSAGE_MAP()

bool IsRuleTestOffered(long filterType, long test) {
    // Tests 0, 3 and 9 suit every filter type, 1 and 2 just the listed types, and 4 to 8 type 1
    // alone. Type 2 thus offers 0, 1, 2, 3 and 9.
    switch (test) {
    case 0:
    case 3:
    case 9: return true;
    case 1:
    case 2:
        for (long type : {2, 3, 6, 10, 13, 14, 15, 20})
            if (filterType == type) return true;
        return false;
    default: return test >= 4 && test <= 8 && filterType == 1;
    }
}

CRuleConditionDlg::CRuleConditionDlg(CWnd* parent) : CDialog(IDD_RULE_CONDITION, parent) {
    RegisterCourierOptionsResources();
}

BOOL CRuleConditionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_fields.SubclassDlgItem(IDC_RC_FIELD, this);
    m_tests.SubclassDlgItem(IDC_RC_TEST, this);
    SetDlgItemText(IDC_RC_VALUE, m_condition.m_strValue);
    LoadCourierFilterFields();
    int chosen = -1;
    for (int i = 0; const CourierFilterField* field = GetCourierFilterFieldByIndex(i); ++i) {
        const int item = m_fields.AddString(field->m_strName);
        m_fields.SetItemData(item, static_cast<DWORD_PTR>(i));
        if (chosen < 0 && field->m_nFieldId == m_condition.m_nFieldId) chosen = item;
    }
    // A new condition, or one whose field is no longer listed, starts on the first field. With no
    // fields at all, -1 leaves the box without a selection.
    if (chosen < 0 && m_fields.GetCount() > 0) chosen = 0;
    m_fields.SetCurSel(chosen);
    // Selecting by code sends no CBN_SELCHANGE, so the tests are filled by a direct call.
    OnFieldChanged();
    return TRUE;
}

// Without a selected field the filter type is 0, which leaves tests 0, 3 and 9.
void CRuleConditionDlg::OnFieldChanged() {
    const int item = m_fields.GetCurSel();
    const CourierFilterField* field =
        item < 0 ? nullptr : GetCourierFilterFieldByIndex(static_cast<int>(m_fields.GetItemData(item)));
    FillTests(field ? field->m_nFilterType : 0);
}

void CRuleConditionDlg::FillTests(long filterType) {
    m_tests.ResetContent();
    int chosen = 0;
    for (long test = 0; test < 10; ++test) {
        if (!IsRuleTestOffered(filterType, test)) continue;
        const int item = m_tests.AddString(GetRuleTestName(test));
        m_tests.SetItemData(item, static_cast<DWORD_PTR>(test));
        // m_condition still holds the test from when the dialog opened, so after a field change
        // that test is selected again if offered, otherwise the first item.
        if (test == m_condition.m_nTest) chosen = item;
    }
    m_tests.SetCurSel(chosen);
}

void CRuleConditionDlg::OnOK() {
    m_condition.m_strValue = GetDlgItemTextString(IDC_RC_VALUE);
    if (const int item = m_fields.GetCurSel(); item >= 0)
        if (const CourierFilterField* field = GetCourierFilterFieldByIndex(static_cast<int>(m_fields.GetItemData(item))))
            m_condition.m_nFieldId = field->m_nFieldId;
    if (const int item = m_tests.GetCurSel(); item >= 0) m_condition.m_nTest = static_cast<long>(m_tests.GetItemData(item));
    CDialog::OnOK();
}
