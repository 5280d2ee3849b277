// CStockLogSettingsDlg: the Stock Log Settings dialog (336): the days of stock
// log rows kept, the rows the stock log window shows, and the purge of older rows.
#pragma once

#include "platform/ui/Dialog.h"

class CStockLogSettingsDlg : public CDialog {
public:
    // Reads "StockLogKeepTime" and "StockLogShowAmount".
    explicit CStockLogSettingsDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // Writes both values once they are in range.
    void OnOK() override;
    // Writes the days and deletes the rows older than them; the dialog stays open.
    void OnClearStockLogInformationNotRequired();

    int m_nKeepDays = 0;
    int m_nShowLines = 0;

    DECLARE_MESSAGE_MAP()
};
