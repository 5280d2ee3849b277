// CStockLogDlg: the "Stock Log" window (6300): the newest stock log rows of
// one product, those below zero stock in red, copied as text on request.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/ui/ListCtrl.h"

class CDatabaseConnection;

class CStockLogDlg : public CDialogBase {
public:
    CStockLogDlg(CDatabaseConnection& connection, long productId, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void FillList();
    // The list as text: inner columns padded to their longest text + 2, the comment as it is, CR LF per row.
    CString BuildText() const;
    void OnCopyInformationToClipboard();
    // Keeps the column widths, then closes.
    void OnClose();

    CListCtrl m_list;

    DECLARE_MESSAGE_MAP()

private:
    CDatabaseConnection& m_conn;
    long m_nProductID;
};

// The event text of a stock log change code ("" for a code that is none of 1, 2, 4 and 8).
CString StockLogEventText(long changeCode);
