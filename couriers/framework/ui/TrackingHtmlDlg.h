// CTrackingHtmlDlg: the tracking HTML dialog (186), the snippet the seller
// pastes into a page of the web site, with its copy button.
#pragma once

#include "core/ui/DialogBase.h"

class CTrackingHtmlDlg : public CDialogBase {
public:
    // The snippet is made here, from the website address and the failure page's path.
    CTrackingHtmlDlg(const CString& website, const CString& failurePage, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCopyHtml();

    CString m_strHtml;
    DECLARE_MESSAGE_MAP()
};
