// The settings page of an eBay order source: download from eBay (site, sign-in
// token, days, options) or an order file, and the eBay sign-in.
#pragma once

#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbayDefinition.h"
#include "core/ui/ColourLabel.h"
#include "import/ui/SitePageBase.h"

class CSetupWaitDlg;

class CEbaySitePage : public CSitePageBase {
public:
    CEbaySitePage(const CString& orderTypeName, const CString& definition, BOOL prompt, const CString& name,
                  CWnd* parent = nullptr);
    ~CEbaySitePage() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnGetOrdersFromSite();
    void OnGetOrdersFromFile();
    void OnBrowse() { OnBrowseFile(); }
    void OnSetup();
    void OnTimer(UINT_PTR id);
    void ShowControls();

    int m_nSourceKind = 0;
    CComboBox m_cbEbaySite;
    // The fields of the definition as the controls show them.
    CEbayDefinition m_definition;
    long m_nPreviousConnectionId = -1;
    CString m_strSessionId;
    CEbayApi m_api;
    CSetupWaitDlg* m_pSetupDlg = nullptr;
    CColourLabel m_expiryLabel;
    CColourLabel m_notice;
    CColourLabel m_noticeUntick;

    DECLARE_MESSAGE_MAP()

private:
    // The setup event, while a sign-in waits for the token.
    HANDLE m_hSetupEvent = nullptr;
    bool m_bPolling = false;
};
