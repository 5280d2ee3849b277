// The settings page of a Magento order source: download from the shop (account
// details, version, days, ignore its weights) or an order file.
#pragma once

#include "connectors/shopify_magento/ShopDefinitions.h"
#include "core/ui/ColourLabel.h"
#include "core/ui/HyperlinkStatic.h"
#include "import/ui/SitePageBase.h"

class CMagentoSitePage : public CSitePageBase {
public:
    CMagentoSitePage(const CString& orderTypeName, const CString& definition, BOOL prompt, const CString& name,
                     long sourceNumber, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnGetOrdersOption();
    void ShowControls();

    int m_nSourceKind = 1;
    // The fields of the definition as the controls show them.
    CMagentoDefinition m_definition;
    long m_nSourceNumber;
    int m_bIgnoreWeights = 0;
    CColourLabel m_notice;
    CHyperlinkStatic m_signupLink;

    DECLARE_MESSAGE_MAP()
};
