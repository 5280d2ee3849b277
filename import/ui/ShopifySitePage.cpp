// The settings page of a Shopify order source: download from the shop (shop
// name, API key, password, days) or an order file.
#include "import/ui/ShopifySitePage.h"

#include "connectors/shopify_magento/ShopifySite.h"
#include "core/AppBase.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "import/ui/ImportResources.h"

BEGIN_MESSAGE_MAP(CShopifySitePage, CSitePageBase)
ON_BN_CLICKED(IDC_SITE_FROM_WEBSITE, OnGetOrdersOption)
ON_BN_CLICKED(IDC_SITE_FROM_FILE, OnGetOrdersOption)
END_MESSAGE_MAP()

CShopifySitePage::CShopifySitePage(const CString& orderTypeName, const CString& definition, BOOL prompt,
                                   const CString& name, CWnd* parent)
    : CSitePageBase(orderTypeName, definition, prompt, name, IDD_SHOPIFY_SITE_PAGE, -1, parent) {
    if (IsDownloadDefinition(m_strFile)) {
        m_nSourceKind = 0;
        m_definition.Read(m_strFile);
        m_strFile.Empty();
    }
    m_bLayoutDone = TRUE;
}

void CShopifySitePage::DoDataExchange(CDataExchange* dx) {
    CSitePageBase::DoDataExchange(dx);
    DDX_Radio(dx, IDC_SITE_FROM_WEBSITE, m_nSourceKind);
    DDX_Text(dx, IDC_SHOPIFY_WEBSITE, m_definition.m_strShopName);
    DDX_Text(dx, IDC_SHOPIFY_API_KEY, m_definition.m_strApiKey);
    DDX_Text(dx, IDC_SHOPIFY_PASSWORD, m_definition.m_strPassword);
    DDX_Text(dx, IDC_SITE_DAYS, m_definition.m_nDays);
    DDV_MinMaxInt(dx, m_definition.m_nDays, 1, 360);
    DDX_Control(dx, IDC_SITE_NOTICE, m_notice);
    DDX_Control(dx, IDC_SHOPIFY_SIGNUP_LINK, m_signupLink);
}

BOOL CShopifySitePage::OnInitDialog() {
    try {
        CSitePageBase::OnInitDialog();
        g_nErrorCode = -21133;
        InitPageLayout({{IDC_SHOPIFY_WEBSITE, 5},
                        {IDC_SHOPIFY_API_KEY, 5},
                        {IDC_SHOPIFY_PASSWORD, 5},
                        {IDC_SITE_FILE_LABEL, 5},
                        {IDC_SITE_LABEL1, 5},
                        {IDC_SITE_LABEL2, 5},
                        {IDC_SITE_DAYS, 5},
                        {IDC_SITE_LABEL3, 5},
                        {IDC_SHOP_DAYS_LABEL, 5},
                        {IDC_SITE_NOTICE, 5},
                        {IDC_SHOPIFY_SIGNUP_LINK, 5}});
        m_notice.SetBackgroundColour(RGB(255, 255, 151), true);
        m_signupLink.SetLink(GetProgramFilePath(TVLO_HELP_FOLDER "TarvelloShopifySignup.html"));
        ShowControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CShopifySitePage::ShowControls() {
    ShowSourceControls(m_nSourceKind == 0,
                       {IDC_SITE_LABEL1, IDC_SITE_LABEL2, IDC_SHOP_DAYS_LABEL, IDC_SHOP_DAYS_UNIT, IDC_SITE_LABEL3,
                        IDC_SITE_NOTICE, IDC_SITE_DAYS, IDC_SITE_ACCOUNT_GROUP, IDC_SHOPIFY_SIGNUP_LINK,
                        IDC_SHOPIFY_WEBSITE, IDC_SHOPIFY_API_KEY, IDC_SHOPIFY_PASSWORD});
}

void CShopifySitePage::OnGetOrdersOption() {
    m_nSourceKind = IsDlgButtonChecked(IDC_SITE_FROM_FILE) ? 1 : 0;
    ShowControls();
}

void CShopifySitePage::OnOK() {
    try {
        g_nErrorCode = -21134;
        if (!ReadControlsForOk()) return;
        m_definition.m_strShopName = CleanShopifyShopName(m_definition.m_strShopName);
        SetDlgItemText(IDC_SHOPIFY_WEBSITE, m_definition.m_strShopName);
        if (m_nSourceKind == 0) {
            m_strFile = m_definition.Write();
            SetDlgItemText(IDC_SITE_FILE, m_strFile);
        }
        ValidateName();
    } catch (...) {
        ReportCurrentException();
    }
    g_bErrorFlag = 0;
}
