// The Rule dialog.
#include "orderprocessor/ui/DeliveryRuleDlg.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "orderprocessor/ui/OrderProcessorResources.h"
#include "orderprocessor/ui/SelectColourDlg.h"

namespace {

const UINT kLayout[][2] = {
    {IDC_RULE_NAME_LABEL, 5},
    {IDC_RULE_NAME, 133},
    {IDC_RULE_FIND_GROUP, 128},
    {IDC_RULE_TEST, 517},
    {IDC_RULE_TEST_COLOUR, 41},
    {IDC_RULE_TEST_PICK, 41},
    {IDC_RULE_TEST_TEXT, 521},
    {IDC_RULE_TEST_NUMBER, 41},
    {IDC_RULE_DELIVERY_CHECK, 5},
    {IDC_RULE_MEMO, 9},
    {IDC_RULE_STORE_DELIVERY, 5},
    {IDC_RULE_FOUND_GROUP, 133},
    {IDC_RULE_FOUND, 517},
    {IDC_RULE_FOUND_COLOUR, 41},
    {IDC_RULE_FOUND_PICK, 41},
    {IDC_RULE_FOUND_TEXT, 133},
    {IDC_RULE_FOUND_NUMBER, 41},
    {IDC_RULE_NOT_DELIVERED_GROUP, 133},
    {IDC_RULE_NOT_DELIVERED, 517},
    {IDC_RULE_NOT_DELIVERED_COLOUR, 41},
    {IDC_RULE_NOT_DELIVERED_PICK, 41},
    {IDC_RULE_NOT_DELIVERED_TEXT, 133},
    {IDC_RULE_NOT_DELIVERED_NUMBER, 41},
    {IDOK, 10},
    {IDCANCEL, 10},
};

// A position outside the list gives 0, the same number OnOK passes to ValueOf when nothing is
// selected.
int TypeAt(const std::vector<RuleFileEntry>& list, int position) {
    return position >= 0 && position < static_cast<int>(list.size()) ? list[position].Type : 0;
}

// The colour as a signed 32-bit number, for display only: 0x0000FFFF shows as 65535, but
// 0xFFFFFFFF shows as -1. The stored value is written unsigned by ValueOf.
CString SignedNumber(COLORREF colour) {
    CString text;
    text.Format("%ld", static_cast<long>(static_cast<int32_t>(colour)));
    return text;
}

}  // namespace

COLORREF RuleValueColour(const CString& value) {
    // Parsing stops at the first character that is not a digit. "4227072" is 0x408000, which as a
    // COLORREF means blue 64, green 128, red 0.
    return static_cast<COLORREF>(strtoul(value.GetString(), nullptr, 10));
}

// The button handles its own click by reflection. That is why the dialog's map has no entry for
// the three colour buttons and hears of a click through m_onChanged instead.
BEGIN_MESSAGE_MAP(CRuleColourButton, CColourButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnPicked)
END_MESSAGE_MAP()

void CRuleColourButton::OnPicked() {
    // The base class choice has to run first, because the callback reads the button's colour.
    OnClicked();
    // Calling an empty std::function would throw, so a button without a callback is allowed for.
    if (m_onChanged) m_onChanged();
}

BEGIN_MESSAGE_MAP(CDeliveryRule, CDialogBase)
ON_BN_CLICKED(IDC_RULE_DELIVERY_CHECK, OnOptionClicked)
ON_CBN_SELCHANGE(IDC_RULE_TEST, UpdateControls)
ON_CBN_SELCHANGE(IDC_RULE_FOUND, UpdateControls)
ON_CBN_SELCHANGE(IDC_RULE_NOT_DELIVERED, UpdateControls)
ON_BN_CLICKED(IDC_RULE_TEST_PICK, OnPickTestColour)
ON_BN_CLICKED(IDC_RULE_FOUND_PICK, OnPickFoundColour)
ON_BN_CLICKED(IDC_RULE_NOT_DELIVERED_PICK, OnPickNotDeliveredColour)
END_MESSAGE_MAP()

CDeliveryRule::CDeliveryRule(const RuleFileLists& lists, const DeliveryRuleRecord& rule, CWnd* parent)
    : CDialogBase(IDD_DELIVERY_RULE, parent), m_rule(rule), m_lists(lists) {
    // The lists are held by reference and must outlive the dialog, while the rule is copied. Name
    // and flags can be set here because the first data exchange carries them to the controls;
    // whatever depends on filled combo boxes waits for OnInitDialog.
    RegisterOrderProcessorResources();
    m_strName = rule.Name;
    m_nDeliveryCheck = rule.DeliveryCheck ? 1 : 0;
    m_nMemo = rule.Memo ? 1 : 0;
    m_nStoreDelivery = rule.StoreDelivery ? 1 : 0;
    const int codes[] = {-2119, -2117, -2118};
    CRuleColourButton* buttons[] = {&m_testColour, &m_foundColour, &m_notDeliveredColour};
    for (int i = 0; i < 3; ++i) {
        // The code is captured by value because the array is gone when a click arrives. Capturing
        // this is sound since the buttons are members of the dialog.
        buttons[i]->m_onChanged = [this, code = codes[i]] {
            g_nErrorCode = code;
            UpdateControls();
        };
    }
}

// No selection (-1) is read as the first entry, so the controls are laid out as if entry 0 were
// chosen. OnOK must not rely on this and tests the position itself.
int CDeliveryRule::TestType(int position) const { return TypeAt(m_lists.tests, position < 0 ? 0 : position); }
int CDeliveryRule::ActionType(int position) const { return TypeAt(m_lists.actions, position < 0 ? 0 : position); }

void CDeliveryRule::DoDataExchange(CDataExchange* dx) {
    try {
        g_nErrorCode = -2116;
        // The controls are attached before the index exchanges, and this runs in both directions
        // for every UpdateData call.
        DDX_Control(dx, IDC_RULE_TEST, m_test);
        DDX_Control(dx, IDC_RULE_FOUND, m_found);
        DDX_Control(dx, IDC_RULE_NOT_DELIVERED, m_notDelivered);
        DDX_Control(dx, IDC_RULE_TEST_COLOUR, m_testColour);
        DDX_Control(dx, IDC_RULE_FOUND_COLOUR, m_foundColour);
        DDX_Control(dx, IDC_RULE_NOT_DELIVERED_COLOUR, m_notDeliveredColour);
        DDX_CBIndex(dx, IDC_RULE_TEST, m_nTest);
        DDX_CBIndex(dx, IDC_RULE_FOUND, m_nFound);
        DDX_CBIndex(dx, IDC_RULE_NOT_DELIVERED, m_nNotDelivered);
        DDX_Text(dx, IDC_RULE_NAME, m_strName);
        DDX_Text(dx, IDC_RULE_TEST_TEXT, m_strTestText);
        DDX_Text(dx, IDC_RULE_FOUND_TEXT, m_strFoundText);
        DDX_Text(dx, IDC_RULE_NOT_DELIVERED_TEXT, m_strNotDeliveredText);
        DDX_Check(dx, IDC_RULE_DELIVERY_CHECK, m_nDeliveryCheck);
        DDX_Check(dx, IDC_RULE_MEMO, m_nMemo);
        DDX_Check(dx, IDC_RULE_STORE_DELIVERY, m_nStoreDelivery);
    } catch (...) {
        ReportCurrentException();
    }
}

BOOL CDeliveryRule::OnInitDialog() {
    try {
        g_nErrorCode = -2120;
        // The base call leads to the first data exchange, which attaches the combo boxes; adding
        // strings before it would have no window to go to.
        CDialogBase::OnInitDialog();
        InitLayout(kLayout, sizeof(kLayout) / sizeof(kLayout[0]));
        // Entries go in by list order because the rule stores positions, not names. A combo box
        // that sorted its entries would break that match.
        for (const RuleFileEntry& e : m_lists.tests) m_test.AddString(e.Name);
        for (const RuleFileEntry& e : m_lists.actions) {
            m_found.AddString(e.Name);
            m_notDelivered.AddString(e.Name);
        }
        // A position beyond its list opens without a selection.
        m_nTest = m_rule.Test < static_cast<int>(m_lists.tests.size()) ? m_rule.Test : -1;
        m_nFound = m_rule.DelAction < static_cast<int>(m_lists.actions.size()) ? m_rule.DelAction : -1;
        m_nNotDelivered = m_rule.NonDelAction < static_cast<int>(m_lists.actions.size()) ? m_rule.NonDelAction : -1;
        // Both action texts take the raw value whatever its type, so a colour rule holds its
        // number here, hidden until a text action is selected. The test text is filled below only
        // for a text test.
        m_strFoundText = m_rule.DelActionValue;
        m_strNotDeliveredText = m_rule.NonDelActionValue;
        g_nErrorCode = -2121;
        switch (TestType(m_nTest)) {
        case RULE_VALUE_COLOUR: m_testColour.SetColour(RuleValueColour(m_rule.Value)); break;
        case RULE_VALUE_TEXT: m_strTestText = m_rule.Value; break;
        case RULE_VALUE_NONE: m_strTestText.Empty(); break;
        default: break;
        }
        g_nErrorCode = -2122;
        if (ActionType(m_nFound) == RULE_VALUE_COLOUR) m_foundColour.SetColour(RuleValueColour(m_rule.DelActionValue));
        if (ActionType(m_nNotDelivered) == RULE_VALUE_COLOUR)
            m_notDeliveredColour.SetColour(RuleValueColour(m_rule.NonDelActionValue));
        // The members must reach the controls before UpdateControls, which starts by reading the
        // controls back and would otherwise overwrite the values just set with empty ones.
        UpdateData(FALSE);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    // TRUE lets Windows put the focus on the first control.
    return TRUE;
}

// Brings the whole dialog in line with its current choices. It reads the controls, looks up the
// value type of each selected entry and shows only the inputs of that type: for a text test the
// colour button, number and pick button are hidden and the text box appears. It may be called
// after any change, as it only depends on the present state.
void CDeliveryRule::UpdateControls() {
    try {
        g_nErrorCode = -2125;
        UpdateData(TRUE);
        const int t = TestType(m_nTest), f = ActionType(m_nFound), n = ActionType(m_nNotDelivered);
        const bool check = m_nDeliveryCheck != 0;
        auto show = [this](int id, bool on) { GetDlgItem(id)->ShowWindow(on ? SW_SHOW : SW_HIDE); };
        // Adding 0 turns the enumerator into an int; a braced list of mixed types could not be
        // deduced for the loop.
        for (int id : {IDC_RULE_TEST_COLOUR, IDC_RULE_TEST_NUMBER, IDC_PICK_TEST + 0}) show(id, t == RULE_VALUE_COLOUR);
        show(IDC_RULE_TEST_TEXT, t == RULE_VALUE_TEXT);
        SetDlgItemText(IDC_RULE_FOUND_GROUP,
                       check ? "If an order has been found and delivered:" : "If an order has been found:");
        for (int id : {IDC_RULE_FOUND_COLOUR, IDC_PICK_FOUND + 0, IDC_RULE_FOUND_NUMBER})
            show(id, f == RULE_VALUE_COLOUR);
        show(IDC_RULE_FOUND_TEXT, f == RULE_VALUE_TEXT);
        // Disabled boxes keep their ticks, and OnOK stores them even when the delivery check is
        // off.
        GetDlgItem(IDC_RULE_MEMO)->EnableWindow(check);
        GetDlgItem(IDC_RULE_STORE_DELIVERY)->EnableWindow(check);
        show(IDC_RULE_NOT_DELIVERED_GROUP, check);
        show(IDC_RULE_NOT_DELIVERED, check);
        // These inputs need both the delivery check and a fitting type. Hiding them does not clear
        // them, so the not-delivered action survives switching the check off and on.
        for (int id : {IDC_RULE_NOT_DELIVERED_COLOUR, IDC_PICK_NOT_DELIVERED + 0, IDC_RULE_NOT_DELIVERED_NUMBER})
            show(id, check && n == RULE_VALUE_COLOUR);
        show(IDC_RULE_NOT_DELIVERED_TEXT, check && n == RULE_VALUE_TEXT);
        SetDlgItemText(IDC_RULE_TEST_NUMBER, SignedNumber(m_testColour.GetColour()));
        SetDlgItemText(IDC_RULE_FOUND_NUMBER, SignedNumber(m_foundColour.GetColour()));
        SetDlgItemText(IDC_RULE_NOT_DELIVERED_NUMBER, SignedNumber(m_notDeliveredColour.GetColour()));
        GetDlgItem(IDC_RULE_DELIVERY_CHECK)->EnableWindow(TRUE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CDeliveryRule::OnOptionClicked() {
    g_nErrorCode = -2126;
    UpdateControls();
}

// The counterpart of RuleValueColour: a colour becomes unsigned decimal text, so yellow (0x00FFFF)
// is stored as "65535". An entry without a value drops whatever was stored before.
CString CDeliveryRule::ValueOf(int type, const CColourButton& colour, const CString& text, const CString& kept) {
    switch (type) {
    case RULE_VALUE_COLOUR: {
        CString number;
        number.Format("%u", static_cast<unsigned>(colour.GetColour()));
        return number;
    }
    case RULE_VALUE_TEXT: return text;
    case RULE_VALUE_NONE: return CString();
    default: return kept;  // an entry of no known type keeps its value
    }
}

void CDeliveryRule::OnOK() {
    try {
        g_nErrorCode = -2123;
        // Both early returns leave the dialog open with m_rule unchanged, since nothing is copied
        // until the input has passed.
        if (!UpdateData(TRUE)) return;
        if (m_strName.IsEmpty()) {
            AfxMessageBox("Please enter a name for the mapping", MB_OK);
            return;
        }
        // Without a selection the stored position stays, and so does its value.
        if (m_nTest >= 0) m_rule.Test = m_nTest;
        if (m_nFound >= 0) m_rule.DelAction = m_nFound;
        if (m_nNotDelivered >= 0) m_rule.NonDelAction = m_nNotDelivered;
        m_rule.Name = m_strName;
        // The explicit 0 matters: TestType(-1) would return the type of the first entry and
        // replace a value that has to be kept.
        m_rule.Value = ValueOf(m_nTest >= 0 ? TestType(m_nTest) : 0, m_testColour, m_strTestText, m_rule.Value);
        m_rule.DelActionValue =
            ValueOf(m_nFound >= 0 ? ActionType(m_nFound) : 0, m_foundColour, m_strFoundText, m_rule.DelActionValue);
        m_rule.NonDelActionValue = ValueOf(m_nNotDelivered >= 0 ? ActionType(m_nNotDelivered) : 0, m_notDeliveredColour,
                                           m_strNotDeliveredText, m_rule.NonDelActionValue);
        m_rule.DeliveryCheck = m_nDeliveryCheck != 0;
        m_rule.Memo = m_nMemo != 0;
        m_rule.StoreDelivery = m_nStoreDelivery != 0;
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}

void CDeliveryRule::PickColour(int button) {
    try {
        g_nErrorCode = -2129;
        CSelectColour chooser(nullptr);
        if (chooser.DoModal() != IDOK) return;
        // Any button other than the first two falls through to the not-delivered colour.
        CColourButton& target = button == IDC_PICK_TEST    ? m_testColour
                                : button == IDC_PICK_FOUND ? m_foundColour
                                                           : m_notDeliveredColour;
        target.SetColour(chooser.GetChosenColour());
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}
