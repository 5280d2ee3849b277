// The import type page of an Amazon Seller Central order source.
#include "import/ui/AmazonMWSSitePage.h"

#include "core/AppBase.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "import/AmazonDefinition.h"
#include "import/ui/ImportTypePagesResources.h"
#include "platform/Shell.h"

// Turns the stored text of an order source into editable fields and back. The constructor reads
// m_strFile as a download definition or leaves it as a file path, and the first exchange copies
// the fields into the controls. After that, each option click reads the controls back through
// DoDataExchange and lets UpdateControls choose what is visible from the source, account and
// report numbers. OnOK packs the fields into a new definition in m_strFile when the website is the
// source, and otherwise m_strFile stays a file path.
BEGIN_MESSAGE_MAP(CAmazonMWSSitePage, CSitePageBase)
ON_BN_CLICKED(IDC_SITE_FROM_WEBSITE, OnOptionClicked)
ON_BN_CLICKED(IDC_SITE_FROM_FILE, OnOptionClicked)
ON_BN_CLICKED(IDC_AZ_REPORT_STANDARD, OnOptionClicked)
ON_BN_CLICKED(IDC_AZ_REPORT_FBA, OnOptionClicked)
ON_BN_CLICKED(IDC_AZ_REPORT_SHIPPING, OnOptionClicked)
ON_BN_CLICKED(IDC_AZ_REPORT_AMTU, OnOptionClicked)
ON_BN_CLICKED(IDC_AZ_KIND_STANDARD, OnOptionClicked)
ON_BN_CLICKED(IDC_AZ_KIND_CUSTOM, OnOptionClicked)
ON_BN_CLICKED(IDC_AZ_KIND_AMTU, OnOptionClicked)
ON_BN_CLICKED(IDC_AZ_KIND_FILES, OnUseFilesClicked)
ON_BN_CLICKED(IDC_AZ_ACCOUNT_LINK, OnRegistrationLink)
END_MESSAGE_MAP()

CAmazonMWSSitePage::CAmazonMWSSitePage(const CString& orderTypeName, const CString& fileText, BOOL prompt,
                                       const CString& typeName, CWnd* parent, long importTypeNumber)
    : CSitePageBase(orderTypeName, fileText, prompt, typeName, IDD_AMAZON_MWS_SITE_PAGE, -1, parent),
      m_nImportTypeNumber(importTypeNumber) {
    // Without a stored text the page starts on the website with the standard account, 0, not with
    // the member's initial value of 1.
    if (m_strFile.IsEmpty()) {
        m_nSource = 0;
        m_nAccountKind = 0;
    } else if (IsDownloadDefinition(m_strFile)) {
        m_nSource = 0;
        CAmazonDefinition definition;
        definition.Read(m_strFile);
        m_strSellerId = definition.strSellerId;
        m_strMarketplaceRead = definition.strMarketplace;
        m_strMarketplace = definition.strMarketplace;
        m_strAccessKey = definition.strAccessKey;
        m_strSecretKey = definition.strSecretKey;
        m_nDays = static_cast<int>(definition.nDays);
        m_bWait = definition.bWait ? 1 : 0;
        m_nReportKind = static_cast<int>(definition.nReportKind);
        m_bIncludeShipped = definition.bIncludeShipped ? 1 : 0;
        m_strToken = definition.strToken;
        // Neither flag set leaves the initial 1, the custom account. AMTU is tested first and so
        // wins if both flags are set.
        if (definition.bAmtu) m_nAccountKind = 2;
        else if (definition.bUseFiles) m_nAccountKind = 3;
        // A token outranks both flags: a definition with bAmtu and a token first gets kind 2 and
        // ends as kind 0.
        if (!m_strToken.IsEmpty()) {
            m_strAccessKey = m_strToken;
            m_nAccountKind = 0;
        }
        // The definition now lives in the fields. OnOK builds a fresh one from them, so the old
        // text must not stay behind as if it were a file path.
        m_strFile.Empty();
    } else {
        m_nSource = 1;
    }
    // Zero, also the initial value for a new source, means the default of 4 days. Other values are
    // pulled into the range that DoDataExchange enforces, since a day count outside it would make
    // every later read of the controls fail. So 0 gives 4, -3 gives 1 and 45 gives 30.
    if (m_nDays == 0) m_nDays = 4;
    if (m_nDays < 1) m_nDays = 1;
    if (m_nDays > 30) m_nDays = 30;
    m_bLayoutDone = TRUE;
}

CAmazonMWSSitePage::~CAmazonMWSSitePage() = default;

// Runs in both directions: UpdateData(TRUE) fills the members, UpdateData(FALSE) the controls.
// Hidden controls are exchanged too, so values of an account kind that is not selected survive
// switching between kinds.
void CAmazonMWSSitePage::DoDataExchange(CDataExchange* dx) {
    CSitePageBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_AZ_MARKETPLACE, m_cbMarketplace);
    DDX_Control(dx, IDC_AZ_SOURCE_NOTICE, m_sourceNotice);
    DDX_Control(dx, IDC_SITE_NOTICE, m_accountNotice);
    DDX_Control(dx, IDC_AZ_ACCOUNT_LINK, m_accountLink);
    DDX_Text(dx, IDC_AZ_ACCESS_KEY, m_strAccessKey);
    DDX_CBString(dx, IDC_AZ_MARKETPLACE, m_strMarketplace);
    DDX_Text(dx, IDC_AZ_SELLER_ID, m_strSellerId);
    DDX_Text(dx, IDC_AZ_TOKEN, m_strToken);
    DDX_Radio(dx, IDC_SITE_FROM_WEBSITE, m_nSource);
    // The number is the button's position within its radio group, so the dialog template has to
    // keep the order standard, custom, AMTU, files that UpdateControls and the definition rely on.
    // The source and report groups work the same way.
    DDX_Radio(dx, IDC_AZ_KIND_STANDARD, m_nAccountKind);
    DDX_Text(dx, IDC_AZ_SECRET_KEY, m_strSecretKey);
    DDX_Text(dx, IDC_SITE_DAYS, m_nDays);
    // Has to follow the exchange of the days directly, because a failed check returns the focus to
    // the control exchanged last.
    DDV_MinMaxInt(dx, m_nDays, 1, 30);
    DDX_Radio(dx, IDC_AZ_REPORT_STANDARD, m_nReportKind);
    DDX_Check(dx, IDC_AZ_INCLUDE_SHIPPED, m_bIncludeShipped);
    DDX_Check(dx, IDC_AZ_WAIT, m_bWait);
}

BOOL CAmazonMWSSitePage::OnInitDialog() {
    try {
        // The marketplaces are listed before the first exchange selects the stored one.
        if (CWnd* list = GetDlgItem(IDC_AZ_MARKETPLACE)) {
            // m_cbMarketplace is not attached until the first exchange, so the list is filled by
            // messages to the raw control.
            for (const char* domain : kAmazonMarketplaceDomains)
                list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(domain));
        }
        // Replaces the stored text with the listed spelling, so that the exchange can select it.
        // The index is used directly: the lookup has to return a valid row even for the empty text
        // of a new source.
        m_strMarketplace = kAmazonMarketplaceDomains[FindAmazonMarketplace(m_strMarketplaceRead)];
        CSitePageBase::OnInitDialog();
        g_nErrorCode = -41224;
        InitPageLayout({{IDC_SITE_FROM_WEBSITE, 5},    {IDC_SITE_FROM_FILE, 5},
                        {IDC_AZ_SOURCE_NOTICE, 133},   {IDC_SITE_ACCOUNT_GROUP, 133},
                        {IDC_AZ_KIND_STANDARD, 5},     {IDC_AZ_KIND_CUSTOM, 5},
                        {IDC_AZ_KIND_AMTU, 5},         {IDC_AZ_KIND_FILES, 5},
                        {IDC_AZ_SELLER_LABEL, 5},      {IDC_AZ_SELLER_ID, 133},
                        {IDC_AZ_MARKETPLACE_LABEL, 5}, {IDC_AZ_MARKETPLACE, 5},
                        {IDC_AZ_ACCESS_KEY_LABEL, 5},  {IDC_AZ_ACCESS_KEY, 133},
                        {IDC_AZ_TOKEN_LABEL, 5},       {IDC_AZ_TOKEN, 133},
                        {IDC_AZ_SECRET_LABEL, 5},      {IDC_AZ_SECRET_KEY, 133},
                        {IDC_AZ_DEVELOPER_ID, 133},    {IDC_SITE_NOTICE, 133},
                        {IDC_AZ_ACCOUNT_LINK, 133},    {IDC_AZ_ORDERS_GROUP, 133},
                        {IDC_AZ_DAYS_LABEL, 5},        {IDC_SITE_DAYS, 5},
                        {IDC_AZ_DAYS_UNIT, 5},         {IDC_AZ_WAIT, 5},
                        {IDC_AZ_INCLUDE_SHIPPED, 5},   {IDC_AZ_REPORT_LABEL, 5},
                        {IDC_AZ_REPORT_STANDARD, 5},   {IDC_AZ_REPORT_FBA, 5},
                        {IDC_AZ_REPORT_SHIPPING, 5},   {IDC_AZ_REPORT_AMTU, 5},
                        {IDC_SITE_FILE_LABEL, 5}});
        // The notices and the link are attached by the exchange inside the base call, so they can
        // be set up only after it.
        m_sourceNotice.SetBackgroundColour(RGB(255, 255, 151), true);
        m_accountNotice.SetBackgroundColour(RGB(255, 255, 151), true);
        m_accountLink.SetLink(GetProgramFilePath(TVLO_HELP_FOLDER "TarvelloAmazonMWSSignup.html"));
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Works from the members alone, so callers read the controls first. With the website as source,
// kind 0 shows the token and the developer ID, kind 1 the access and secret keys, kind 2 little
// more than the wait option, and kind 3 just the standard and FBA reports. With a file as source,
// all the groups below are hidden.
void CAmazonMWSSitePage::UpdateControls() {
    const int s = m_nSource, k = m_nAccountKind, r = m_nReportKind;
    ShowSourceControls(s == 0, {IDC_SITE_ACCOUNT_GROUP, IDC_AZ_SOURCE_NOTICE, IDC_AZ_KIND_STANDARD, IDC_AZ_KIND_CUSTOM,
                                IDC_AZ_KIND_AMTU, IDC_AZ_KIND_FILES});
    // ShowDlgControl receives the negated condition: its second argument asks for hiding.
    auto show = [this](std::initializer_list<UINT> ids, bool on) {
        for (UINT id : ids) ShowDlgControl(id, !on);
    };
    show({IDC_AZ_SELLER_LABEL, IDC_AZ_MARKETPLACE_LABEL, IDC_AZ_SECRET_LABEL, IDC_AZ_ORDERS_GROUP, IDC_SITE_NOTICE,
          IDC_AZ_ACCOUNT_LINK, IDC_SITE_DAYS, IDC_AZ_REPORT_SHIPPING, IDC_AZ_REPORT_AMTU, IDC_AZ_DAYS_UNIT,
          IDC_AZ_DAYS_LABEL, IDC_AZ_SELLER_ID, IDC_AZ_MARKETPLACE, IDC_AZ_INCLUDE_SHIPPED},
         s == 0 && (k == 0 || k == 1));
    show({IDC_AZ_REPORT_STANDARD, IDC_AZ_REPORT_FBA, IDC_AZ_REPORT_LABEL}, s == 0 && k != 2);
    show({IDC_AZ_ACCESS_KEY_LABEL, IDC_AZ_ACCESS_KEY, IDC_AZ_SECRET_KEY}, s == 0 && k == 1);
    show({IDC_AZ_DEVELOPER_ID, IDC_AZ_TOKEN_LABEL, IDC_AZ_TOKEN}, s == 0 && k == 0);
    show({IDC_AZ_WAIT}, s == 0 && k != 3);
    // Disabling keeps the tick, and OnOK still writes it to the definition for the other report
    // kinds.
    if (CWnd* shipped = GetDlgItem(IDC_AZ_INCLUDE_SHIPPED)) shipped->EnableWindow(r == 0 ? TRUE : FALSE);
    // One label serves two fields: the secret key of the custom account and the developer ID of
    // the standard one.
    SetDlgItemText(IDC_AZ_SECRET_LABEL, k != 0 ? "&Secret Key:" : "Developer &ID:");
    SetDlgItemText(IDC_AZ_DEVELOPER_ID, m_strDeveloperId);
}

void CAmazonMWSSitePage::OnOptionClicked() {
    // A failed exchange, such as 45 days, ends the click here and leaves the visible controls as
    // they were.
    if (!UpdateData(TRUE)) return;
    UpdateControls();
}

void CAmazonMWSSitePage::OnUseFilesClicked() {
    if (!UpdateData(TRUE)) return;
    // Reports 2 and 3 have no visible button with the files account, so a selection there falls
    // back to the standard report, while FBA (1) is kept. The controls were read first, so writing
    // the members back does not undo the click on the account kind.
    if (m_nReportKind > 1) {
        m_nReportKind = 0;
        UpdateData(FALSE);
    }
    UpdateControls();
}

void CAmazonMWSSitePage::OnOK() {
    try {
        g_nErrorCode = -41225;
        if (!ReadControlsForOk()) return;
        // Sets the modal result that the next test depends on, so it has to run before the
        // definition is made. If the page stays open, m_strFile is not turned into a definition.
        ValidateName();
        // The definition is made once the page closes; the fields keep their own texts.
        if (m_nSource == 0 && GetModalResult() == IDOK)
            m_strFile = WriteAmazonDefinition(m_nAccountKind, m_nReportKind, m_nImportTypeNumber, m_strSellerId,
                                              m_strMarketplace, m_strAccessKey, m_strSecretKey, m_nDays, m_bWait != 0,
                                              m_bIncludeShipped != 0, m_strToken);
    } catch (...) {
        ReportCurrentException();
    }
    // Reached after success and after a caught exception alike, but not when ReadControlsForOk
    // refuses.
    g_bErrorFlag = 0;
}

void CAmazonMWSSitePage::OnRegistrationLink() {
    if (!UpdateData(TRUE)) return;
    if (m_strMarketplace.GetLength() <= 4) return;
    const CString page = "https://sellercentral." + m_strMarketplace.Mid(4) +
                         "/gp/mws/registration/register.html?signInPageDisplayed=1&devAuth=1";
    ShellOpen(page);
}
