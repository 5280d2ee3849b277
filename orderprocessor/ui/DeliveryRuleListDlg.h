// CDeliveryRuleList: the Options dialog that keeps the order processor's rules (add, edit, delete, order),
// the two tracking-page addresses, and their export to and import from options files.
#pragma once

#include <vector>

#include "core/ui/DialogBase.h"
#include "orderprocessor/DeliveryRuleRecord.h"
#include "orderprocessor/RuleFileEntry.h"
#include "platform/ui/ListCtrl.h"

class CDeliveryRuleList : public CDialogBase {
public:
    // Works on copies of the rules and the two addresses; the caller reads them back after OK.
    CDeliveryRuleList(const RuleFileLists& lists, const std::vector<DeliveryRuleRecord>& rules, const CString& website,
                      const CString& website2, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Reads the options file into the copies; unless silent the user is asked first and the list is refilled.
    // True when the rules were replaced.
    bool ImportOptionsFile(const CString& path, bool silent);
    CString TestText(int test, const CString& value, bool deliveryCheck) const;
    CString ActionText(int action, const CString& value, bool shown) const;
    int GetSelectedRule() const;
    void RefillList();
    void RefreshRow(int position);
    void SwapRules(int position, int step);
    void UpdateButtons();

    void OnAdd();
    void OnDelete();
    void OnEdit();
    void OnMoveUp();
    void OnMoveDown();
    void OnExport();
    void OnImport();
    void OnListDblClk(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);

    std::vector<DeliveryRuleRecord> m_rules;
    CString m_strWebsite;
    CString m_strWebsite2;
    CListCtrl m_list;

    DECLARE_MESSAGE_MAP()

private:
    void SelectRow(int row);
    const RuleFileLists& m_lists;
};
