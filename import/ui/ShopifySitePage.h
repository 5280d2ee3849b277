// The settings page of a Shopify order source: download from the shop (shop
// name, API key, password, days) or an order file.
#pragma once

#include "connectors/shopify_magento/ShopDefinitions.h"
#include "core/ui/ColourLabel.h"
#include "core/ui/HyperlinkStatic.h"
#include "import/ui/SitePageBase.h"

class CShopifySitePage : public CSitePageBase {
public:
    CShopifySitePage(const CString& orderTypeName, const CString& definition, BOOL prompt, const CString& name,
                     CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnGetOrdersOption();
    void ShowControls();

    int m_nSourceKind = 1;
    // The fields of the definition as the controls show them.
    CShopifyDefinition m_definition;
    CColourLabel m_notice;
    CHyperlinkStatic m_signupLink;

    DECLARE_MESSAGE_MAP()
};
