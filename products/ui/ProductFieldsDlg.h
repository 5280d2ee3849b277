// CProductFieldsDlg: Setup Product Fields to Show (dialog 6303): which product
// fields the product manager's list shows and in which order, and whether the
// order type SKU fields are offered.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/ui/ListBox.h"

class CProductFieldsDlg : public CDialogBase {
public:
    // Reads "ShowOrderTypeSKUFields".
    explicit CProductFieldsDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnShowOrderTypeSKUFields();
    void UpdateButtons();

    CListBox m_available;
    CListBox m_selected;
    BOOL m_bShowOrderTypeSKUFields = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    void FillLists();
    // Moves the selected items of one list to the end of the other.
    void MoveSelected(CListBox& from, CListBox& to);
    void MoveCurrent(int step);
};
