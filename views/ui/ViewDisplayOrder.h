// CViewDisplayOrder: the Change View Display Order dialog, where the user moves the views up and down the list.
#pragma once

#include <vector>

#include "core/ui/DialogBase.h"
#include "platform/Collections.h"
#include "platform/ui/ListBox.h"

class CViewDisplayOrder : public CDialogBase {
public:
    CViewDisplayOrder(int currentView, const CStringArray& names, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelChange() { SetButtons(); }
    void OnMoveUp() { Move(-1); }
    void OnMoveDown() { Move(1); }

    // After IDOK: for each place, the old number of the view that stands there.
    std::vector<int> m_arrOrder;
    CListBox m_list;
    DECLARE_MESSAGE_MAP()

private:
    void SetButtons();
    void Move(int by);
    int m_nCurrentView;
    CStringArray m_arrNames;
};
