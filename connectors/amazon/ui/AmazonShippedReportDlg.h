// CAmazonShippedReportDlg: the dialog (290) asked when a Seller Central report
// without item prices is imported: the list of unshipped orders, or an ordinary report.
#pragma once

#include "core/ui/DialogBase.h"

class CAmazonShippedReportDlg : public CDialogBase {
public:
    explicit CAmazonShippedReportDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // On: the file is the list of unshipped orders (the default); off: an ordinary report.
    BOOL m_bUnshippedList = TRUE;
};
