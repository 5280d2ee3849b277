// COrderItemGrid: the "Order Item" dialog of ten rows behind "Add items in
// Bulk", each row filled from a product through its "Find..." button.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "orders/OrderItemGridRows.h"

class COrderItemGrid : public CDialogBase {
public:
    COrderItemGrid(const CString& currency, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // "Find..." of the row: the product whose SKU holds the row's code.
    void FindProductForRow(int row);
    void OnFind(UINT id) { FindProductForRow(static_cast<int>(id) - IDC_FIND_FIRST); }
    void OnRowKillFocus(UINT id);
    void OnInclusiveClicked();

    // The rows read by the page after "&Add Items" (prices and P&P net then).
    COrderItemGridRows m_rows;

    DECLARE_MESSAGE_MAP()

private:
    enum : int { IDC_FIND_FIRST = 1920 };
    int m_bShowInclusive = 0;
    CColourLabel m_hint;
};
