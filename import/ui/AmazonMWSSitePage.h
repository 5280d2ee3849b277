// The import type page of an Amazon Seller Central order source: orders
// requested from Amazon (account kind, seller, marketplace, keys, days,
// report kind) or read from a downloaded file.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/HyperlinkStatic.h"
#include "import/ui/SitePageBase.h"

class CAmazonMWSSitePage : public CSitePageBase {
public:
    CAmazonMWSSitePage(const CString& orderTypeName, const CString& fileText, BOOL prompt, const CString& typeName,
                       CWnd* parent, long importTypeNumber);
    ~CAmazonMWSSitePage() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void UpdateControls();
    void OnOK() override;
    void OnOptionClicked();
    void OnUseFilesClicked();
    void OnRegistrationLink();

    CComboBox m_cbMarketplace;
    CColourLabel m_sourceNotice;
    CColourLabel m_accountNotice;
    CHyperlinkStatic m_accountLink;
    CString m_strAccessKey;
    CString m_strMarketplace;
    CString m_strMarketplaceRead;
    CString m_strSellerId;
    CString m_strToken;
    // 0 the website, 1 a downloaded file.
    int m_nSource = 0;
    // 0 standard, 1 custom, 2 AMTU, 3 files.
    int m_nAccountKind = 1;
    CString m_strSecretKey;
    int m_nDays = 0;
    // 0 standard, 1 FBA, 2 shipping status, 3 AMTU reports.
    int m_nReportKind = 0;
    int m_bIncludeShipped = 1;
    int m_bWait = 0;
    long m_nImportTypeNumber;
    // The program's own developer identifier, shown for the standard account (from the Amazon connector's values).
    CString m_strDeveloperId;

    DECLARE_MESSAGE_MAP()
};
