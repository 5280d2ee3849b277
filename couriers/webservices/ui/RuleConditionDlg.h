// CRuleConditionDlg: "Condition to Test For" (308): one condition of a courier
// rule, a field, a test that the field's filter type allows, and a value.
#pragma once

#include "couriers/framework/CourierRules.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

class CRuleConditionDlg : public CDialog {
public:
    explicit CRuleConditionDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFieldChanged();
    void OnFieldMore() {}
    // The tests the field's filter type allows, in number order.
    void FillTests(long filterType);

    CourierRuleCondition m_condition;
    CComboBox m_fields;
    CComboBox m_tests;
    DECLARE_MESSAGE_MAP()
};

// Whether a field of that filter type offers the test.
bool IsRuleTestOffered(long filterType, long test);
