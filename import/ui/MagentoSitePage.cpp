// The settings page of a Magento order source: download from the shop (account
// details, version, days, ignore its weights) or an order file.
#include "import/ui/MagentoSitePage.h"

#include "core/AppBase.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "import/ui/ImportResources.h"

BEGIN_MESSAGE_MAP(CMagentoSitePage, CSitePageBase)
ON_BN_CLICKED(IDC_SITE_FROM_WEBSITE, OnGetOrdersOption)
ON_BN_CLICKED(IDC_SITE_FROM_FILE, OnGetOrdersOption)
END_MESSAGE_MAP()

CMagentoSitePage::CMagentoSitePage(const CString& orderTypeName, const CString& definition, BOOL prompt,
                                   const CString& name, long sourceNumber, CWnd* parent)
    : CSitePageBase(orderTypeName, definition, prompt, name, IDD_MAGENTO_SITE_PAGE, -1, parent),
      m_nSourceNumber(sourceNumber) {
    if (IsDownloadDefinition(m_strFile)) {
        m_nSourceKind = 0;
        m_definition.Read(m_strFile);
        m_strFile.Empty();
    }
    m_bIgnoreWeights = ReadMagentoIgnoreWeights(m_nSourceNumber) ? 1 : 0;
    m_bLayoutDone = TRUE;
}

void CMagentoSitePage::DoDataExchange(CDataExchange* dx) {
    CSitePageBase::DoDataExchange(dx);
    DDX_Radio(dx, IDC_SITE_FROM_WEBSITE, m_nSourceKind);
    DDX_Text(dx, IDC_MAGENTO_WEBSITE, m_definition.m_strWebsite);
    DDX_Text(dx, IDC_MAGENTO_FOLDER, m_definition.m_strFolder);
    DDX_Text(dx, IDC_MAGENTO_USER_NAME, m_definition.m_strUserName);
    DDX_Text(dx, IDC_MAGENTO_API_KEY, m_definition.m_strApiKey);
    DDX_CBIndex(dx, IDC_MAGENTO_VERSION, m_definition.m_nVersion);
    DDX_Text(dx, IDC_SITE_DAYS, m_definition.m_nDays);
    DDV_MinMaxInt(dx, m_definition.m_nDays, 1, 360);
    DDX_Check(dx, IDC_MAGENTO_IGNORE_WEIGHTS, m_bIgnoreWeights);
    DDX_Control(dx, IDC_SITE_NOTICE, m_notice);
    DDX_Control(dx, IDC_MAGENTO_SIGNUP_LINK, m_signupLink);
}

BOOL CMagentoSitePage::OnInitDialog() {
    try {
        // The version list is filled before the first exchange selects the stored version.
        if (CComboBox* versions = static_cast<CComboBox*>(GetDlgItem(IDC_MAGENTO_VERSION)))
            for (const char* name : {"Magento 1.X", "Magento 2.0", "Magento 2.1"}) versions->AddString(name);
        CSitePageBase::OnInitDialog();
        g_nErrorCode = -21131;
        InitPageLayout({{IDC_MAGENTO_WEBSITE, 5},
                        {IDC_MAGENTO_FOLDER, 5},
                        {IDC_MAGENTO_USER_NAME, 5},
                        {IDC_MAGENTO_API_KEY, 5},
                        {IDC_SITE_FILE_LABEL, 5},
                        {IDC_SITE_LABEL1, 5},
                        {IDC_MAGENTO_FOLDER_LABEL, 5},
                        {IDC_MAGENTO_USER_LABEL, 5},
                        {IDC_SITE_LABEL2, 5},
                        {IDC_SITE_DAYS, 5},
                        {IDC_SITE_LABEL3, 5},
                        {IDC_SHOP_DAYS_LABEL, 5},
                        {IDC_SITE_NOTICE, 5},
                        {IDC_MAGENTO_SIGNUP_LINK, 5}});
        m_notice.SetBackgroundColour(RGB(255, 255, 151), true);
        m_signupLink.SetLink(GetProgramFilePath(TVLO_HELP_FOLDER "TarvelloMagentoSignup.html"));
        ShowControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CMagentoSitePage::ShowControls() {
    ShowSourceControls(m_nSourceKind == 0,
                       {IDC_SITE_LABEL1, IDC_SITE_LABEL2, IDC_SHOP_DAYS_LABEL, IDC_SHOP_DAYS_UNIT, IDC_SITE_LABEL3,
                        IDC_SITE_NOTICE, IDC_SITE_DAYS, IDC_SITE_ACCOUNT_GROUP, IDC_MAGENTO_SIGNUP_LINK,
                        IDC_MAGENTO_USER_NAME, IDC_MAGENTO_API_KEY, IDC_MAGENTO_USER_LABEL, IDC_MAGENTO_VERSION,
                        IDC_MAGENTO_FOLDER_LABEL, IDC_MAGENTO_FOLDER, IDC_MAGENTO_WEBSITE, IDC_MAGENTO_IGNORE_WEIGHTS});
}

void CMagentoSitePage::OnGetOrdersOption() {
    m_nSourceKind = IsDlgButtonChecked(IDC_SITE_FROM_FILE) ? 1 : 0;
    ShowControls();
}

void CMagentoSitePage::OnOK() {
    try {
        g_nErrorCode = -21132;
        if (!ReadControlsForOk()) return;
        if (m_nSourceKind == 0) {
            m_strFile = m_definition.Write();
            SetDlgItemText(IDC_SITE_FILE, m_strFile);
        }
        WriteMagentoIgnoreWeights(m_nSourceNumber, m_bIgnoreWeights != 0);
        ValidateName();
    } catch (...) {
        ReportCurrentException();
    }
    g_bErrorFlag = 0;
}
