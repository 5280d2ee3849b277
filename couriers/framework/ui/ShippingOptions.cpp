// CShippingOptions: the "Shipping" options page.
#include "couriers/framework/ui/ShippingOptions.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "couriers/framework/ui/ShippingOptionsResources.h"
#include "views/OptionsSheetState.h"

// Lets the user edit shipping choices that come from two places: the registry values the page
// reads and stores itself, and m_window, which the sheet's owner fills and takes back.
// DoDataExchange moves both groups to and from the controls. UpdateControls runs after a tick,
// after the page is filled and when it becomes active, and greys the fields that depend on a tick.
// OnOK writes the page's own five values to the registry and leaves m_window for the owner.
BEGIN_MESSAGE_MAP(CShippingOptions, CPropertyPage)
ON_BN_CLICKED(IDC_SO_FEEDBACK, UpdateControls)
ON_BN_CLICKED(IDC_SO_REMOTE_AMAZON, UpdateControls)
ON_BN_CLICKED(IDC_SO_OVERRIDE_COURIER, UpdateControls)
ON_BN_CLICKED(IDC_SO_OVERRIDE_SERVICE, UpdateControls)
ON_BN_CLICKED(IDC_SO_IGNORE_AMAZON_ERRORS, UpdateControls)
ON_BN_CLICKED(IDC_SO_AMAZON_MORE, OnAmazonOptions)
END_MESSAGE_MAP()

namespace {
// One edit id for each comment slot, in slot order; the ids come from a table, while the radio ids
// are counted up from IDC_SO_NEXT_COMMENT0.
const int kCommentIds[kShippingCommentSlots] = IDC_SO_COMMENT_IDS;
void (*g_openAmazonOptions)(CWnd*) = nullptr;
}  // namespace

// Keeps one function: a later call replaces the earlier one, and null takes it away again.
void SetAmazonShippingOptionsOpener(void (*open)(CWnd* parent)) { g_openAmazonOptions = open; }

// The override boxes are left to ReadOverrides. If a read throws, the members not yet read keep
// the defaults from their declarations.
CShippingOptions::CShippingOptions() : CPropertyPage(IDD_SHIPPING_OPTIONS) {
    RegisterShippingOptionsResources();
    try {
        g_nErrorCode = -10150;
        CRegistryKey reg;
        m_bIgnoreAmazonErrors = reg.ReadBool(REG_PRODUCT_TVLO, "", "ShippingAmazonIgnoreErrors", false);
        m_strAmazonErrorCodes = reg.ReadString(REG_PRODUCT_TVLO, "", "ShippingAmazonIgnoreErrorCodes", "18181,18028");
        m_bOnlyShipIfTracking = reg.ReadBool(REG_PRODUCT_TVLO, "", "ShippingOnlyShipIfTrack", false);
    } catch (...) {
        ReportCurrentException();
    }
}

void CShippingOptions::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_SO_IGNORE_AMAZON_ERRORS, m_bIgnoreAmazonErrors);
    DDX_Text(dx, IDC_SO_AMAZON_ERROR_CODES, m_strAmazonErrorCodes);
    DDX_Check(dx, IDC_SO_ONLY_WITH_TRACKING, m_bOnlyShipIfTracking);
    DDX_Check(dx, IDC_SO_OVERRIDE_COURIER, m_bOverrideCourier);
    DDX_Check(dx, IDC_SO_OVERRIDE_SERVICE, m_bOverrideService);
    DDX_Check(dx, IDC_SO_CONFIRM, m_window.confirmShipping);
    DDX_Check(dx, IDC_SO_REMOTE_EBAY, m_window.remoteEbay);
    DDX_Check(dx, IDC_SO_REMOTE_AMAZON, m_window.remoteAmazon);
    DDX_Check(dx, IDC_SO_AMAZON_WAIT, m_window.remoteAmazonWait);
    DDX_Check(dx, IDC_SO_REMOTE_SHOPIFY, m_window.remoteShopify);
    DDX_Check(dx, IDC_SO_REMOTE_MAGENTO, m_window.remoteMagento);
    DDX_Check(dx, IDC_SO_OUTSIDE, m_window.outsideShipping);
    DDX_Text(dx, IDC_SO_DEFAULT_COURIER, m_window.defaultCourier);
    DDX_Text(dx, IDC_SO_DEFAULT_INFO, m_window.defaultCourierInfo);
    DDX_Text(dx, IDC_SO_DEFAULT_NUMBER, m_window.defaultCourierNumber);
    DDX_Check(dx, IDC_SO_FEEDBACK, m_window.feedbackEnabled);
    for (int i = 0; i < kShippingCommentSlots; ++i) {
        // The length check must directly follow the exchange of the same edit, as it reports on
        // the control exchanged last. On saving, a comment of 81 characters fails here and the
        // radios below are not read.
        DDX_Text(dx, kCommentIds[i], m_window.comments[i]);
        DDV_MaxChars(dx, m_window.comments[i], kShippingCommentLength);
    }
    // The radios sit between the comment edits, so they are read one by one.
    if (dx->m_bSaveAndValidate) {
        // With no radio checked, nextComment keeps its earlier value.
        for (int i = 0; i < kShippingCommentSlots; ++i)
            if (IsDlgButtonChecked(IDC_SO_NEXT_COMMENT0 + i) == BST_CHECKED) m_window.nextComment = i;
    } else {
        // An index outside the slots is shown as the first one: with 10 slots, 9 is shown as it
        // is, while 10 or -1 ticks radio 0. The member itself changes at the next save.
        const int next = m_window.nextComment >= 0 && m_window.nextComment < kShippingCommentSlots ? m_window.nextComment : 0;
        for (int i = 0; i < kShippingCommentSlots; ++i)
            CheckDlgButton(IDC_SO_NEXT_COMMENT0 + i, i == next ? BST_CHECKED : BST_UNCHECKED);
    }
}

BOOL CShippingOptions::OnInitDialog() {
    try {
        g_nErrorCode = -10151;
        // Must come before the base call, which fills the controls from the members.
        ReadOverrides();
        CPropertyPage::OnInitDialog();
        const int notes[] = {IDC_SO_DEFAULTS_NOTE, IDC_SO_COMMENT_NOTE, IDC_SO_CODES_NOTE};
        for (int i = 0; i < 3; ++i) {
            m_notes[i].SubclassDlgItem(notes[i], this);
            m_notes[i].SetBackgroundColour(RGB(255, 255, 151), false);
        }
        // Needs filled controls, since it first reads them back into the members; run earlier, it
        // would replace the loaded values with empty ones.
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// The stored override boxes are read when the sheet first shows the page; a
// tick changed since stays while the sheet is open, also across page changes.
void CShippingOptions::ReadOverrides() {
    if (m_bOverridesRead) return;
    CRegistryKey reg;
    m_bOverrideCourier = reg.ReadBool(REG_PRODUCT_TVLO, "", "ShippingDefaultFromCourier", true);
    m_bOverrideService = reg.ReadBool(REG_PRODUCT_TVLO, "", "ShippingDefaultFromCourier2", true);
    // Set after both reads, so that a read that throws leaves the flag clear and the next call
    // tries again.
    m_bOverridesRead = true;
}

// Records the page's number as the options page last shown and resets the one kept for the courier
// setup sheet.
BOOL CShippingOptions::OnSetActive() {
    g_nOptionsLastActivePage = m_nPageNumber;
    g_nCourierSetupLastActivePage = 0;
    const BOOL active = CPropertyPage::OnSetActive();
    UpdateControls();
    return active;
}

void CShippingOptions::UpdateControls() {
    // Without a window there are no controls to read or to grey.
    if (!GetSafeHwnd()) return;
    // A click changes the control and not the member, so the members are brought up to date before
    // they decide what is enabled.
    UpdateData(TRUE);
    auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    };
    enable(IDC_SO_AMAZON_ERROR_CODES, m_bIgnoreAmazonErrors != 0);
    enable(IDC_SO_AMAZON_WAIT, m_window.remoteAmazon != 0);
    enable(IDC_SO_AMAZON_MORE, m_window.remoteAmazon != 0);
    enable(IDC_SO_DEFAULT_COURIER, m_bOverrideCourier != 0);
    enable(IDC_SO_DEFAULT_INFO, m_bOverrideService != 0);
    // The feedback tick governs the comment edits and their radios together, slot by slot.
    for (int i = 0; i < kShippingCommentSlots; ++i) {
        enable(kCommentIds[i], m_window.feedbackEnabled != 0);
        enable(IDC_SO_NEXT_COMMENT0 + i, m_window.feedbackEnabled != 0);
    }
}

void CShippingOptions::OnAmazonOptions() {
    try {
        g_nErrorCode = -10152;
        if (g_openAmazonOptions) g_openAmazonOptions(this);
    } catch (...) {
        ReportCurrentException();
    }
}

void CShippingOptions::OnOK() {
    try {
        g_nErrorCode = -10153;
        // A failed check returns before the first write and before the base OnOK.
        if (!UpdateData(TRUE)) return;
        CRegistryKey reg;
        reg.WriteBool(REG_PRODUCT_TVLO, "", "ShippingDefaultFromCourier", m_bOverrideCourier != 0);
        reg.WriteBool(REG_PRODUCT_TVLO, "", "ShippingDefaultFromCourier2", m_bOverrideService != 0);
        reg.WriteBool(REG_PRODUCT_TVLO, "", "ShippingAmazonIgnoreErrors", m_bIgnoreAmazonErrors != 0);
        reg.WriteString(REG_PRODUCT_TVLO, "", "ShippingAmazonIgnoreErrorCodes", m_strAmazonErrorCodes);
        reg.WriteBool(REG_PRODUCT_TVLO, "", "ShippingOnlyShipIfTrack", m_bOnlyShipIfTracking != 0);
        CPropertyPage::OnOK();
    } catch (...) {
        ReportCurrentException();
    }
}
