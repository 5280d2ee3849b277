// CSelectedProductsDlg: the Selected Products dialog (6293): a set of products
// in the product manager's columns, one of them chosen, with what happens to
// the others when they are combined into it.
#pragma once

#include <vector>

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "platform/ui/ListCtrl.h"

class CDatabaseConnection;

struct SelectedProductsColumn {
    CString caption;
    long fieldText = -1;  // the column's GetFieldText number; -1 shows nothing
    int width = 100;
};

class CSelectedProductsDlg : public CDialogBase {
public:
    // filter: a condition on the product details (ids only, as "TProductMain.nID IN (...)").
    CSelectedProductsDlg(const CString& text, const CString& filter, CDatabaseConnection& connection,
                         const std::vector<SelectedProductsColumn>& columns, bool select, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void FillList();
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);

    long m_nProductID = -1;
    int m_nDisableStockOnProducts = 0;  // 0 remove the others, 1 switch off their stock control
    BOOL m_bCombineStock = FALSE;
    CListCtrl m_list;
    CColourLabel m_text;

    DECLARE_MESSAGE_MAP()

private:
    CString m_strText;
    CString m_strFilter;
    CDatabaseConnection& m_conn;
    std::vector<SelectedProductsColumn> m_columns;
    bool m_bSelect;
    bool m_bFilling = false;
};
