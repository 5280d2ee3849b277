// CCourierRuleDlg: "Courier Rule Setup" (306): a courier rule's name, courier,
// service, all/any and conditions, edited on a copy.
#pragma once

#include "core/ui/DialogBase.h"
#include "couriers/framework/CourierRules.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListCtrl.h"

class CCourierRuleDlg : public CDialogBase {
public:
    explicit CCourierRuleDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnAddCondition();
    void OnDeleteCondition();
    void OnEditCondition();
    void OnCourierChanged();
    void OnConditionDoubleClick(NMHDR* header, LRESULT* result);
    void OnConditionChanged(NMHDR* header, LRESULT* result);
    void OnEdited();
    void UpdateControls();

    // The rule edited: every condition, also those on fields that left the
    // rule field list (they have no row but stay in the rule).
    CourierRule m_rule;
    bool m_bChanged = false;
    CComboBox m_couriers;
    CComboBox m_services;
    CListCtrl m_list;
    DECLARE_MESSAGE_MAP()

private:
    void FillServices(const struct CourierEntry* courier);
    // Row texts of the condition in slot (its position in m_rule).
    void ShowCondition(int row, size_t slot);
    bool m_bInitialized = false;
};
