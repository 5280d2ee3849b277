// CSelectedOrders: "Selected Orders", one row per order of an SQL condition;
// double-click opens an order, select mode picks one.
#pragma once

#include <functional>

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "platform/ui/ListCtrl.h"

class CDatabase;

// Opens an order in the order details sheet; the main window installs it while it is open.
using OrderDetailsOpener = std::function<void(long orderSeq, CWnd* parent)>;
void SetOrderDetailsOpener(OrderDetailsOpener opener);

class CSelectedOrders : public CDialogBase {
public:
    CSelectedOrders(const CString& explanation, const CString& condition, CDatabase* database, bool selectMode,
                    CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Writes the column widths and the memo box; the selected order becomes the result.
    void OnOK() override;
    // The rows of the condition, one per order, the selected row kept.
    void FillList();
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnDoubleClick(NMHDR* header, LRESULT* result);

    CString m_strExplanation;
    CString m_strCondition;
    CDatabase* m_pDatabase;
    bool m_bSelectMode;
    int m_bIncludeMemo = 1;
    // The chosen order's number; -1 when none was selected.
    long m_nSelectedOrder = -1;

    CListCtrl m_list;
    CColourLabel m_note;

private:
    bool m_bFilling = false;

    DECLARE_MESSAGE_MAP()
};
