// The settings page of an eBay order source: download from eBay (site, sign-in
// token, days, options) or an order file, and the eBay sign-in.
#include "import/ui/EbaySitePage.h"

#include <ctime>

#include "connectors/ebay/EbaySettings.h"
#include "connectors/ebay/EbaySignIn.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ui/SetupWaitDlg.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "import/ui/ImportResources.h"
#include "platform/Process.h"
#include "platform/Shell.h"
#include "platform/System.h"

// Edits the definition of an eBay source and obtains its sign-in token through the web browser.
// OnSetup opens a session and the browser, then blocks in a modal wait dialog while this page's
// timers keep running: one polls for the token and sets an event, the other sees the event and
// closes the dialog. A non-null m_hSetupEvent marks a sign-in in progress. OnOK writes the
// definition to m_strFile and moves product mappings if the connection number has changed.
BEGIN_MESSAGE_MAP(CEbaySitePage, CSitePageBase)
ON_BN_CLICKED(IDC_SITE_FROM_WEBSITE, OnGetOrdersFromSite)
ON_BN_CLICKED(IDC_SITE_FROM_FILE, OnGetOrdersFromFile)
ON_BN_CLICKED(IDC_EBAY_SETUP, OnSetup)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
// Both timers run from OnInitDialog on, the poll every 5 seconds and the close check every second,
// but OnTimer acts on them only during a sign-in.
constexpr UINT_PTR kPollTimer = 1;
constexpr UINT_PTR kCloseTimer = 2;
}  // namespace

CEbaySitePage::CEbaySitePage(const CString& orderTypeName, const CString& definition, BOOL prompt, const CString& name,
                             CWnd* parent)
    : CSitePageBase(orderTypeName, definition, prompt, name, IDD_EBAY_SITE_PAGE, -1, parent) {
    try {
        g_nErrorCode = -21121;
        m_api.m_sVersion = "1349";
        m_api.m_sErrorLanguage = "en_US";
        if (IsDownloadDefinition(m_strFile)) {
            m_nSourceKind = 0;
            m_definition.Read(m_strFile);
            CDatabaseConnection db;
            // Looked up from the unedited text, before it is emptied, so that OnOK can tell
            // whether the edit led to another connection. For a file source it stays -1, which
            // rules out moving products.
            m_nPreviousConnectionId = GetConnectionId(&db, m_strFile);
            m_strFile.Empty();
        } else {
            m_nSourceKind = 1;
            m_definition.Read(CString());
        }
    } catch (...) {
        ReportCurrentException();
    }
    m_bLayoutDone = TRUE;
}

// OnSetup clears the pointer after its own delete, so this frees the dialog only if an exception
// cut the wait short.
CEbaySitePage::~CEbaySitePage() { delete m_pSetupDlg; }

void CEbaySitePage::DoDataExchange(CDataExchange* dx) {
    CSitePageBase::DoDataExchange(dx);
    DDX_Radio(dx, IDC_SITE_FROM_WEBSITE, m_nSourceKind);
    DDX_Control(dx, IDC_EBAY_SITE, m_cbEbaySite);
    // The first exchange runs while the list is still empty and cannot select a row; OnInitDialog
    // selects it again after filling the list.
    DDX_CBIndex(dx, IDC_EBAY_SITE, m_definition.m_nSiteIndex);
    DDX_Control(dx, IDC_EBAY_EXPIRY, m_expiryLabel);
    DDX_Text(dx, IDC_EBAY_EXPIRY, m_definition.m_strExpiry);
    DDX_Control(dx, IDC_SITE_NOTICE, m_notice);
    DDX_Control(dx, IDC_EBAY_NOTICE_UNTICK, m_noticeUntick);
    DDX_Text(dx, IDC_SITE_DAYS, m_definition.m_nDays);
    DDV_MinMaxInt(dx, m_definition.m_nDays, 1, 30);
    DDX_Check(dx, IDC_EBAY_SAVE_DATA, m_definition.m_bSaveOrderData);
    DDX_Check(dx, IDC_EBAY_SANDBOX, m_definition.m_bSandbox);
    DDX_Check(dx, IDC_EBAY_OVERWRITE, m_definition.m_bOverwrite);
    DDX_Check(dx, IDC_EBAY_SELLING_MANAGER, m_definition.m_bSellingManager);
}

BOOL CEbaySitePage::OnInitDialog() {
    try {
        CSitePageBase::OnInitDialog();
        g_nErrorCode = -21122;
        InitPageLayout({{IDC_SITE_LABEL1, 5},
                        {IDC_EBAY_SITE_LABEL, 5},
                        {IDC_SITE_ACCOUNT_GROUP, 5},
                        {IDC_SITE_NOTICE, 5},
                        {IDC_EBAY_SITE, 5},
                        {IDC_EBAY_SETUP, 5},
                        {IDC_EBAY_EXPIRY, 5}});
        m_notice.SetBackgroundColour(RGB(255, 255, 151), true);
        m_noticeUntick.SetBackgroundColour(RGB(255, 255, 151), true);
        m_expiryLabel.SetBackgroundColour(RGB(128, 128, 255), true);
        int count = 0;
        const EbaySiteEntry* sites = GetEbaySites(count);
        // The rows have to keep the order of the table, because EbaySiteIdAt later turns the row
        // number into the site ID.
        for (int i = 0; i < count; ++i) m_cbEbaySite.AddString(sites[i].name);
        // A reference, so the correction also reaches the definition. With 20 sites, a stored 25
        // or -1 becomes row 0.
        int& index = m_definition.m_nSiteIndex;
        if (index < 1 || index >= count) index = 0;
        m_cbEbaySite.SetCurSel(index);
        ShowControls();
        SetTimer(kPollTimer, 5000);
        SetTimer(kCloseTimer, 1000);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CEbaySitePage::ShowControls() {
    ShowSourceControls(m_nSourceKind == 0,
                       {IDC_SITE_LABEL1, IDC_EBAY_ORDERS_GROUP, IDC_EBAY_ADVANCED_GROUP, IDC_EBAY_DAYS_LABEL,
                        IDC_EBAY_DAYS_UNIT, IDC_EBAY_SITE_LABEL, IDC_EBAY_SAVE_DATA, IDC_EBAY_SANDBOX,
                        IDC_EBAY_OVERWRITE, IDC_EBAY_SELLING_MANAGER, IDC_SITE_ACCOUNT_GROUP, IDC_SITE_NOTICE,
                        IDC_EBAY_NOTICE_UNTICK, IDC_EBAY_SITE, IDC_EBAY_EXPIRY, IDC_EBAY_SETUP, IDC_SITE_DAYS});
}

// Serves both radio buttons. It reads just the button and not the whole page, so an invalid number
// of days cannot block switching the source.
void CEbaySitePage::OnGetOrdersFromSite() {
    m_nSourceKind = IsDlgButtonChecked(IDC_SITE_FROM_FILE) ? 1 : 0;
    ShowControls();
}

void CEbaySitePage::OnGetOrdersFromFile() { OnGetOrdersFromSite(); }

void CEbaySitePage::OnSetup() {
    try {
        g_nErrorCode = -21123;
        if (!UpdateData(TRUE)) return;
        // The definition holds the list row and the site ID separately; the ID has to be brought
        // up to date before MakeEbaySite takes the definition.
        m_definition.m_nSiteId = EbaySiteIdAt(m_definition.m_nSiteIndex);
        ShowControls();
        const bool sandbox = m_definition.m_bSandbox != 0;
        const CEbayCredentials credentials = GetEbayCredentials(sandbox);
        if (!credentials.IsComplete()) {
            AfxMessageBox(EbayCredentialsMissingText(sandbox), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The sign-in calls carry no token.
        CEbaySite site = MakeEbaySite(m_definition);
        site.m_sToken.Empty();
        m_api.SetConnection(site);
        m_strSessionId.Empty();

        g_nErrorCode = -21124;
        // Any result but 0 ends the setup while the existing token is still in place, since it is
        // cleared only below.
        if (RequestEbaySignInSession(m_api, credentials.m_sRuName, m_strSessionId) != 0) return;

        g_nErrorCode = -21125;
        // Cleared so that a token present after the wait can only come from this sign-in.
        m_definition.m_strToken.Empty();
        const CString address = BuildEbaySignInAddress(sandbox, credentials.m_sRuName, m_strSessionId);
        // A browser that does not start is not the end: the address is logged, put on the
        // clipboard and shown, and the wait below begins all the same, so the user can paste it
        // and sign in by hand.
        if (!ShellOpen(address, GetProgramFilePath(""))) {
            CString text;
            text.Format("Failed to run Ebay registration. select paste in a web browser's address bar\n\n%s", address);
            theLog.AppendLogLine(text, false, true);
            SetClipboardText(address);
            AfxMessageBox(text, MB_OK);
        }

        g_nErrorCode = -21126;
        // An auto-reset event, initially not set: the first successful check in OnTimer consumes
        // the signal, so one signal posts one close message.
        m_hSetupEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
        SetSetupCancelEvent(m_hSetupEvent);
        m_pSetupDlg = new CSetupWaitDlg(this);
        // Runs its own message loop, which still delivers this page's timer messages. It returns
        // once the dialog closes, with or without a token.
        m_pSetupDlg->DoModal();
        delete m_pSetupDlg;
        m_pSetupDlg = nullptr;
        // The event is withdrawn before its handle is closed, so that nobody is left with a dead
        // handle. Setting the member to null then makes OnTimer idle again.
        SetSetupCancelEvent(nullptr);
        CloseHandle(m_hSetupEvent);
        m_hSetupEvent = nullptr;
        if (!m_definition.m_strToken.IsEmpty()) {
            ShowAssistantMessage("Your Ebay account has been linked to Tarvello Order Processing.");
            SetForegroundWindow();
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CEbaySitePage::OnTimer(UINT_PTR id) {
    // The flag keeps a second tick from starting another poll if messages are handled while the
    // first is still under way.
    if (m_hSetupEvent && id == kPollTimer && !m_bPolling) {
        m_bPolling = true;
        CString token, expiry;
        if (PollEbaySignInToken(m_api, m_strSessionId, token, expiry)) {
            // The token is stored before the event is set, as OnSetup judges success by it once
            // the dialog has closed. The exchange afterwards shows the new expiry text.
            m_definition.m_strToken = token;
            m_definition.m_strExpiry = expiry;
            SetEvent(m_hSetupEvent);
            UpdateData(FALSE);
        }
        m_bPolling = false;
    } else if (m_hSetupEvent && id == kCloseTimer) {
        // A timeout of 0 tests the event without holding up the window. The close is posted, so
        // the dialog ends in its own loop and OnSetup remains the one to delete it.
        if (WaitForSingleObject(m_hSetupEvent, 0) == WAIT_OBJECT_0 && m_pSetupDlg) m_pSetupDlg->PostMessage(WM_CLOSE);
    }
    DefWindowProc(WM_TIMER, id, 0);
}

void CEbaySitePage::OnOK() {
    try {
        g_nErrorCode = -21127;
        if (!ReadControlsForOk()) return;
        if (m_nSourceKind == 0) {
            m_definition.m_nSiteId = EbaySiteIdAt(m_definition.m_nSiteIndex);
            m_strFile = m_definition.Write();
            SetDlgItemText(IDC_SITE_FILE, m_strFile);

            g_nErrorCode = -21128;
            CDatabaseConnection db;
            // The new text may belong to another connection. With 7 before and 12 now, the rows of
            // TProductMap under 7 are moved to 12. Nothing moves if the number is unchanged, the
            // new one is 0 or negative, or the previous one is -1.
            const long id = GetConnectionId(&db, m_strFile);
            // Products move only to a connection that is known to exist.
            if (m_nPreviousConnectionId != -1 && id > 0 && id != m_nPreviousConnectionId) {
                CString sql;
                sql.Format("UPDATE TProductMap SET nConnectID = %ld WHERE nConnectID = %ld", id,
                           m_nPreviousConnectionId);
                if (db.ExecuteSQL(sql)) {
                    // Remembered so that another OK on the same page compares with the new number
                    // and does not repeat the move.
                    m_nPreviousConnectionId = id;
                    ShowAssistantMessage("Your Products have been updated to use the new Ebay Authentication Token");
                } else {
                    ShowAssistantMessage("Your Products could not be updated to use the new Ebay Authentication Token");
                }
            }
        }
        ValidateName();
    } catch (...) {
        ReportCurrentException();
    }
    g_bErrorFlag = 0;
}
