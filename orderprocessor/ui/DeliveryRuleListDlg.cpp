// The Options dialog of the order processor's rules.
#include "orderprocessor/ui/DeliveryRuleListDlg.h"

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "orderprocessor/DeliveryOptionsFile.h"
#include "orderprocessor/ui/DeliveryOptionsFileDlg.h"
#include "orderprocessor/ui/DeliveryRuleDlg.h"
#include "orderprocessor/ui/OrderProcessorResources.h"

namespace {

const char* const kSection = "\\TarvelloDelivery";
const char* const kHeadings[] = {"Name", "Order Test", "Orders Found/Delivered Action",
                                 "Not Delivered Action (if applicable)"};
// These widths apply until OnOK has stored the user's own.
const int kDefaultWidths[] = {150, 175, 175, 175};

const UINT kLayout[][2] = {
    {IDC_RULES_GROUP, 389},    {IDC_RULES_LIST, 389},
    {IDC_RULES_ADD, 6},        {IDC_RULES_DELETE, 6},
    {IDC_RULES_EDIT, 6},       {IDC_RULES_EXPORT, 10},
    {IDC_RULES_IMPORT, 10},    {IDC_RULES_MOVE_UP, 10},
    {IDC_RULES_MOVE_DOWN, 10}, {IDC_RULES_WEBSITE_LABEL, 6},
    {IDC_RULES_WEBSITE, 134},  {IDC_RULES_WEBSITE2, 134},
    {IDC_RULES_LINE, 134},     {IDOK, 10},
};

const RuleFileEntry& EntryAt(const std::vector<RuleFileEntry>& list, int position) {
    static const RuleFileEntry empty;
    return position >= 0 && position < static_cast<int>(list.size()) ? list[position] : empty;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDeliveryRuleList, CDialogBase)
ON_BN_CLICKED(IDC_RULES_ADD, OnAdd)
ON_BN_CLICKED(IDC_RULES_DELETE, OnDelete)
ON_BN_CLICKED(IDC_RULES_EDIT, OnEdit)
ON_BN_CLICKED(IDC_RULES_MOVE_UP, OnMoveUp)
ON_BN_CLICKED(IDC_RULES_MOVE_DOWN, OnMoveDown)
ON_BN_CLICKED(IDC_RULES_EXPORT, OnExport)
ON_BN_CLICKED(IDC_RULES_IMPORT, OnImport)
ON_NOTIFY(NM_DBLCLK, IDC_RULES_LIST, OnListDblClk)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_RULES_LIST, OnListItemChanged)
END_MESSAGE_MAP()

CDeliveryRuleList::CDeliveryRuleList(const RuleFileLists& lists, const std::vector<DeliveryRuleRecord>& rules,
                                     const CString& website, const CString& website2, CWnd* parent)
    : CDialogBase(IDD_DELIVERY_RULE_LIST, parent),
      m_rules(rules),
      m_strWebsite(website),
      m_strWebsite2(website2),
      m_lists(lists) {
    RegisterOrderProcessorResources();
    // The dialog edits its own copy of the rules, and those beyond the maximum are cut from that
    // copy.
    if (m_rules.size() > static_cast<size_t>(kMaxDeliveryRules)) m_rules.resize(kMaxDeliveryRules);
}

void CDeliveryRuleList::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_RULES_LIST, m_list);
    DDX_Text(dx, IDC_RULES_WEBSITE, m_strWebsite);
    DDX_Text(dx, IDC_RULES_WEBSITE2, m_strWebsite2);
}

BOOL CDeliveryRuleList::OnInitDialog() {
    try {
        g_nErrorCode = -2137;
        // The base call attaches m_list through the data exchange, so the styles and columns can
        // only follow it.
        CDialogBase::OnInitDialog();
        InitLayout(kLayout, sizeof(kLayout) / sizeof(kLayout[0]));
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        CRegistryKey reg;
        for (int c = 0; c < 4; ++c)
            m_list.InsertColumn(
                c, kHeadings[c], LVCFMT_LEFT,
                reg.ReadInt(REG_PRODUCT_TVLO, kSection, AppendNumber("ColWidth", c), kDefaultWidths[c]));
        // RefillList updates the buttons while no row is selected, hence the second update after
        // SelectRow.
        RefillList();
        SelectRow(0);
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Builds the Order Test cell. With a delivery check, a test that takes a value reads "Delivered
// and ", then name and value; a test without one gets "Delivered" alone before its name. Name and
// value are joined without a space, unlike in ActionText, and a colour appears as its decimal
// number.
CString CDeliveryRuleList::TestText(int test, const CString& value, bool deliveryCheck) const {
    g_nErrorCode = -2139;
    const RuleFileEntry& entry = EntryAt(m_lists.tests, test);
    CString text;
    if (deliveryCheck) text = entry.Type == RULE_VALUE_NONE ? "Delivered" : "Delivered and ";
    return text + entry.Name + value;
}

// A rule without a delivery check has no not-delivered case, so its last column is passed as not
// shown and stays empty.
CString CDeliveryRuleList::ActionText(int action, const CString& value, bool shown) const {
    g_nErrorCode = -2140;
    return shown ? EntryAt(m_lists.actions, action).Name + " " + value : CString();
}

// The search starts before the first row and gives -1 when nothing is selected, which callers must
// test for. If several rows were selected, the topmost would count.
int CDeliveryRuleList::GetSelectedRule() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

// Row n of the list always shows m_rules[n], so every change to one must be made to the other at
// the same position. The row has to exist already: this only sets its texts.
void CDeliveryRuleList::RefreshRow(int position) {
    const DeliveryRuleRecord& r = m_rules[position];
    m_list.SetItemText(position, 0, r.Name);
    m_list.SetItemText(position, 1, TestText(r.Test, r.Value, r.DeliveryCheck));
    m_list.SetItemText(position, 2, ActionText(r.DelAction, r.DelActionValue, true));
    m_list.SetItemText(position, 3, ActionText(r.NonDelAction, r.NonDelActionValue, r.DeliveryCheck));
}

void CDeliveryRuleList::RefillList() {
    try {
        g_nErrorCode = -2138;
        // Clearing the rows also loses the selection, so callers select a row afterwards.
        m_list.DeleteAllItems();
        for (size_t n = 0; n < m_rules.size(); ++n) {
            m_list.InsertItem(static_cast<int>(n), m_rules[n].Name);
            RefreshRow(static_cast<int>(n));
        }
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CDeliveryRuleList::SelectRow(int row) {
    // Ignoring rows out of range lets callers pass 0 or the last index without checking for an
    // empty list.
    if (row < 0 || row >= m_list.GetItemCount()) return;
    m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    m_list.EnsureVisible(row, FALSE);
}

void CDeliveryRuleList::UpdateButtons() {
    try {
        g_nErrorCode = -2142;
        // Without a window for the list there is no selection to ask for.
        if (!m_list.GetSafeHwnd()) return;
        const int selected = GetSelectedRule();
        const int count = static_cast<int>(m_rules.size());
        // Keep this the same condition as the one in OnAdd, or the button would be enabled and do
        // nothing.
        GetDlgItem(IDC_RULES_ADD)->EnableWindow(count + 1 < kMaxDeliveryRules);
        GetDlgItem(IDC_RULES_DELETE)->EnableWindow(selected >= 0);
        GetDlgItem(IDC_RULES_EDIT)->EnableWindow(selected >= 0);
        GetDlgItem(IDC_RULES_MOVE_UP)->EnableWindow(selected >= 1);
        // Moving down needs a row below: with three rules, row 1 qualifies and row 2 does not.
        GetDlgItem(IDC_RULES_MOVE_DOWN)->EnableWindow(selected >= 0 && selected < count - 1);
        GetDlgItem(IDC_RULES_WEBSITE)->EnableWindow(TRUE);
        GetDlgItem(IDC_RULES_WEBSITE2)->EnableWindow(TRUE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CDeliveryRuleList::OnAdd() {
    try {
        g_nErrorCode = -2132;
        if (static_cast<int>(m_rules.size()) + 1 >= kMaxDeliveryRules) return;
        DeliveryRuleRecord rule;
        // The very first rule is offered as a filled-in example with colours as decimal COLORREFs:
        // 65535 is yellow, 4227072 a green and 255 red. Later rules start at the first entry of
        // each list with no delivery check.
        if (m_rules.empty()) {
            rule.Name = "Test Yellow Orders";
            rule.Test = 0;
            rule.Value = "65535";
            rule.DelActionValue = "4227072";
            rule.NonDelActionValue = "255";
        } else {
            rule.Test = rule.DelAction = rule.NonDelAction = 0;
            rule.DeliveryCheck = false;
        }
        CDeliveryRule dialog(m_lists, rule, this);
        if (dialog.DoModal() != IDOK) return;
        // Only a confirmed rule gets here. It goes to the end of both the vector and the list,
        // which keeps their positions equal; after the push its row is size - 1.
        m_rules.push_back(dialog.m_rule);
        m_list.InsertItem(static_cast<int>(m_rules.size()) - 1, dialog.m_rule.Name);
        RefreshRow(static_cast<int>(m_rules.size()) - 1);
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CDeliveryRuleList::OnEdit() {
    try {
        g_nErrorCode = -2134;
        const int selected = GetSelectedRule();
        if (selected < 0 || selected >= static_cast<int>(m_rules.size())) return;
        // The Rule dialog works on a copy, so cancelling leaves the stored rule as it was.
        CDeliveryRule dialog(m_lists, m_rules[selected], this);
        if (dialog.DoModal() != IDOK) return;
        m_rules[selected] = dialog.m_rule;
        RefreshRow(selected);
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CDeliveryRuleList::OnListDblClk(NMHDR*, LRESULT* result) {
    g_nErrorCode = -2135;
    // A double click on empty space can arrive without a selection; OnEdit then returns at its
    // range check.
    OnEdit();
    *result = 0;
}

void CDeliveryRuleList::OnListItemChanged(NMHDR*, LRESULT* result) {
    g_nErrorCode = -2136;
    UpdateButtons();
    *result = 0;
}

void CDeliveryRuleList::OnDelete() {
    try {
        g_nErrorCode = -2133;
        const int selected = GetSelectedRule();
        if (selected < 0 || selected >= static_cast<int>(m_rules.size())) return;
        if (AfxMessageBox("Do you want to remove this mapping?", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return;
        // Rule and row go together at the same position. The selection then passes to the row that
        // moved up, or to the new last one: deleting row 2 of three gives min(2, 1) = 1. Deleting
        // the only row gives -1, which SelectRow ignores.
        m_rules.erase(m_rules.begin() + selected);
        m_list.DeleteItem(selected);
        SelectRow(std::min(selected, m_list.GetItemCount() - 1));
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

// Exchanges a rule with its neighbour, where step is -1 for up and 1 for down, and lets the
// selection follow the moved rule so that it can be moved again at once.
void CDeliveryRuleList::SwapRules(int position, int step) {
    try {
        g_nErrorCode = -2146;
        const int other = position + step;
        // The test on position is needed besides the one on other: without a selection, moving
        // down gives position -1 and other 0, which looks valid.
        if (position < 0 || other < 0 || other >= static_cast<int>(m_rules.size())) return;
        std::swap(m_rules[position], m_rules[other]);
        RefreshRow(position);
        RefreshRow(other);
        // SelectRow only adds a selection, so the old row is cleared first; otherwise both could
        // be selected and GetSelectedRule would return the upper one.
        m_list.SetItemState(position, 0, LVIS_SELECTED);
        SelectRow(other);
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CDeliveryRuleList::OnMoveUp() {
    g_nErrorCode = -2144;
    SwapRules(GetSelectedRule(), -1);
}

void CDeliveryRuleList::OnMoveDown() {
    g_nErrorCode = -2145;
    SwapRules(GetSelectedRule(), 1);
}

void CDeliveryRuleList::OnOK() {
    try {
        g_nErrorCode = -2141;
        // This also brings the typed addresses into the members. Column widths are saved only on
        // this path, so cancelling discards any resizing.
        if (!UpdateData(TRUE)) return;
        CRegistryKey reg;
        for (int c = 0; c < 4; ++c)
            reg.WriteDWord(REG_PRODUCT_TVLO, kSection, AppendNumber("ColWidth", c), m_list.GetColumnWidth(c));
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}

void CDeliveryRuleList::OnExport() {
    try {
        g_nErrorCode = -2148;
        CDeliveryOptionsFile ask(IDD_EXPORT_OPTIONS);
        if (ask.DoModal() != IDOK) return;
        // Fetches addresses typed since the last exchange, so the export holds what is on screen,
        // including changes not yet confirmed with OK.
        UpdateData(TRUE);
        // The members are filled by position: swapping the two addresses would still compile and
        // export them the wrong way round.
        DeliveryOptionsSet options{m_rules, m_strWebsite, m_strWebsite2};
        if (!WriteDeliveryOptionsFile(ask.m_strPath, options)) {
            // The old file, if any, is still there whole.
            CString text;
            text.Format("The options could not be written to %s.", ask.m_strPath.GetString());
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CDeliveryRuleList::OnImport() {
    try {
        g_nErrorCode = -2149;
        CDeliveryOptionsFile ask(IDD_IMPORT_OPTIONS);
        if (ask.DoModal() == IDOK) ImportOptionsFile(ask.m_strPath, false);
    } catch (...) {
        ReportCurrentException();
    }
}

// Replaces the rules and both addresses with those of a file and returns true only if that
// happened. Silent leaves out the question and the refresh of the controls, but the messages for
// an invalid or refused file still appear.
bool CDeliveryRuleList::ImportOptionsFile(const CString& path, bool silent) {
    try {
        g_nErrorCode = -21491;
        // The file is read into a local set, so a failed read or a declined question leaves the
        // current options untouched.
        DeliveryOptionsSet read;
        CString message;
        switch (ReadDeliveryOptionsFile(path, read, message)) {
        // This result ends the import without a message.
        case OptionsFileRead::Nothing: return false;
        case OptionsFileRead::Invalid: ShowAssistantMessage("Invalid Options file"); return false;
        case OptionsFileRead::Refused:
            theLog.ShowAndLog(message, "Import options", MB_OK | MB_ICONEXCLAMATION);
            return false;
        case OptionsFileRead::Read: break;
        }
        // No and Cancel both count as a refusal.
        if (!silent && AfxMessageBox("Do you want to overwrite all of your current options?",
                                     MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return false;
        m_rules = std::move(read.rules);
        m_strWebsite = read.Website;
        m_strWebsite2 = read.Website2;
        if (!silent && m_list.GetSafeHwnd()) {
            // The new addresses must be put into the edit boxes now: the next UpdateData(TRUE), in
            // OnOK or OnExport, would otherwise copy the old ones back over them.
            UpdateData(FALSE);
            RefillList();
            SelectRow(0);
            UpdateButtons();
        }
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
