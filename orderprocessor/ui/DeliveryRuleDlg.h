// CDeliveryRule: the Rule dialog that edits one delivery rule (its test, actions, values and flags).
#pragma once

#include <vector>

#include "core/ui/ColourButton.h"
#include "core/ui/DialogBase.h"
#include "orderprocessor/DeliveryRuleRecord.h"
#include "orderprocessor/RuleFileEntry.h"
#include "platform/ui/ComboBox.h"

#include <functional>

// A colour button of the Rule dialog: its own colour choice, then the dialog follows the new colour.
class CRuleColourButton : public CColourButton {
public:
    void OnPicked();
    std::function<void()> m_onChanged;
    DECLARE_MESSAGE_MAP()
};

class CDeliveryRule : public CDialogBase {
public:
    CDeliveryRule(const RuleFileLists& lists, const DeliveryRuleRecord& rule, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void UpdateControls();
    void OnOptionClicked();
    void OnPickTestColour() { PickColour(IDC_PICK_TEST); }
    void OnPickFoundColour() { PickColour(IDC_PICK_FOUND); }
    void OnPickNotDeliveredColour() { PickColour(IDC_PICK_NOT_DELIVERED); }

    // The rule as the dialog holds it; after OK its ten fields are the result.
    DeliveryRuleRecord m_rule;

    CComboBox m_test, m_found, m_notDelivered;
    CRuleColourButton m_testColour, m_foundColour, m_notDeliveredColour;
    CString m_strName, m_strTestText, m_strFoundText, m_strNotDeliveredText;
    int m_nDeliveryCheck = 0, m_nMemo = 0, m_nStoreDelivery = 0;
    int m_nTest = 0, m_nFound = 0, m_nNotDelivered = 0;

    DECLARE_MESSAGE_MAP()

private:
    enum : int { IDC_PICK_TEST = 1056, IDC_PICK_FOUND = 1057, IDC_PICK_NOT_DELIVERED = 1058 };
    int TestType(int position) const;
    int ActionType(int position) const;
    void PickColour(int button);
    // The value OK stores for an entry of the type.
    static CString ValueOf(int type, const CColourButton& colour, const CString& text, const CString& kept);

    const RuleFileLists& m_lists;
};

// A rule value read as a colour: its leading decimal number (0 when it has none), as a COLORREF.
COLORREF RuleValueColour(const CString& value);
