// The pages of the five NetDespatch couriers.
#include "couriers/framework/ui/NetDespatchDefaults.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "couriers/framework/ui/CourierPageResources.h"
#include "couriers/framework/ui/CourierServicesDlg.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/CourierDefaultsResource.h"

// Runs the settings page shared by five couriers, whose differences come from a layout table and
// from the setting names of the courier's record. Each concrete class is both page and record, and
// Record() returns the object itself, so DoDataExchange moves data straight between the controls
// and the settings. OnInitDialog prepares the controls and ends in OnOptionChanged, which also
// runs on each option click, reads the page into the record and enables or hides controls to
// match. OnKillActive keeps the user on the page until the weights and sizes are numbers.
BEGIN_MESSAGE_MAP(CNetDespatchDefaults, CCourierDefaultsBase)
ON_EN_CHANGE(IDC_ND_PASSWORD, OnChangePassword)
ON_BN_CLICKED(IDC_CP_SETUP_SERVICES, OnSetupServices)
ON_BN_CLICKED(2064, OnOptionChanged)
ON_BN_CLICKED(2065, OnOptionChanged)
ON_BN_CLICKED(2066, OnOptionChanged)
ON_BN_CLICKED(2067, OnOptionChanged)
ON_BN_CLICKED(2070, OnOptionChanged)
ON_BN_CLICKED(2071, OnOptionChanged)
ON_BN_CLICKED(2072, OnOptionChanged)
ON_BN_CLICKED(2073, OnOptionChanged)
ON_BN_CLICKED(2074, OnOptionChanged)
ON_BN_CLICKED(IDC_ND_LIVE_MODE, OnOptionChanged)
ON_BN_CLICKED(IDC_ND_TEST_MODE, OnOptionChanged)
ON_BN_CLICKED(IDC_CP_ENABLE_COURIER, OnEnableCourier)
END_MESSAGE_MAP()

const char* const CNetDespatchDefaults::kExportTypes[8] = {
    "Other", "Gift", "Merchandise / Sample", "Returned Goods", "Documents", "Sales", "Sample", "Personal"};

namespace {

const COLORREF kStepBackground = RGB(255, 255, 204);
// The ids run from step 5 down to step 1, so m_steps[0] is step 5. OnInitDialog styles all five
// alike, so the order has no effect there.
const UINT kStepIds[5] = {IDC_ND_STEP5, IDC_ND_STEP4, IDC_ND_STEP3, IDC_ND_STEP2, IDC_ND_STEP1};
// The labels and boxes that OnOptionChanged shows in live mode and hides in test mode.
const UINT kAccountIds[] = {IDC_ND_USER_ID_LABEL, IDC_ND_PASSWORD_LABEL, IDC_ND_ACCOUNT_ID_LABEL,
                            IDC_ND_USER_ID,       IDC_ND_PASSWORD,       IDC_ND_ACCOUNT_ID};

// Each list must end in 0, because OnInitDialog walks it until it meets one. This one holds just
// the terminator, so nothing is hidden.
const UINT kNoneHidden[] = {0};
const UINT kUKMailHidden[] = {IDC_ND_POD_EMAIL, 0};
const UINT kYodelHidden[] = {IDC_ND_DELIVERY_INSTRUCTIONS, IDC_ND_POD_EMAIL, 0};
const UINT kYodelIntHidden[] = {IDC_ND_DELIVERY_INSTRUCTIONS, IDC_ND_NOTES, IDC_ND_POD_EMAIL, 0};

// The page keeps a reference to its layout, not a copy, so these tables have to outlive every
// page; at namespace scope they do. A first size radio of 0, as here, leaves the width, height and
// depth boxes out of the exchange and the checks.
const NetDespatchPageLayout kRoyMailDMOLayout = {IDC_ND_LINK_ROYALMAIL, "RoyalMailAccessLink", 0,    0, 2070,
                                                 IDC_ND_NOTES,          kNoneHidden,           false};
const NetDespatchPageLayout kRoyMailDMOIntLayout = {IDC_ND_LINK_ROYALMAIL, "RoyalMailAccessLink", 2070, 2074, 2073,
                                                    IDC_ND_NOTES,          kNoneHidden,           true};
const NetDespatchPageLayout kUKMailLayout = {IDC_ND_LINK_UKMAIL,  "UKMailLabelsHelpLink", 0,    0, 2070,
                                             IDC_ND_UKMAIL_NOTES, kUKMailHidden,          false};
const NetDespatchPageLayout kYodelLayout = {IDC_ND_LINK_YODEL,      "YodelAccessLink", 2071, 2073, 2070,
                                            IDC_ND_COLLECT_PLUS_ID, kYodelHidden,      true};
// The notes id is 0 because this courier's notes box is in the hidden list, so the customer notes
// are not exchanged with the page.
const NetDespatchPageLayout kYodelIntLayout = {
    IDC_ND_LINK_YODEL, "YodelAccessLink", 2070, 2072, 2073, 0, kYodelIntHidden, true};

// A weight or size text ("," already read as "."): digits with at most one
// point, a sign allowed; whatever the locale's decimal point.
bool IsNumberText(const CString& text) {
    // Only the copy is trimmed; the caller's text keeps its spaces.
    CString trimmed = text;
    trimmed.Trim();
    const std::string& s = trimmed.str();
    // Steps over one leading sign. The empty test comes first so that s[0] is read only when there
    // is a character.
    size_t at = s.empty() || (s[0] != '-' && s[0] != '+') ? 0 : 1;
    bool digits = false, point = false;
    for (; at < s.size(); ++at) {
        if (s[at] >= '0' && s[at] <= '9') digits = true;
        else if (s[at] == '.' && !point) point = true;
        else return false;
    }
    // At least one digit is required, so an empty text, "-" and "." are refused, while ".5" and
    // "3." pass.
    return digits;
}

// Each comma becomes a point, so "1,20" turns into "1.20". A text with a thousands comma such as
// "1,200.5" becomes "1.200.5", which IsNumberText then refuses for its second point.
void DecimalPoint(CString& text) { text.Replace(",", "."); }

}  // namespace

CNetDespatchDefaults::CNetDespatchDefaults(UINT dialogId, int courierId, const NetDespatchPageLayout& layout)
    : CCourierDefaultsBase(dialogId, courierId), m_layout(layout) {
    RegisterCourierPageResources();
}

void CNetDespatchDefaults::DoDataExchange(CDataExchange* dx) {
    // Writing text into an edit box sends EN_CHANGE just as typing does. While this flag is set
    // OnChangePassword ignores it, so loading the page does not mark the password as typed.
    m_bExchanging = true;
    CCourierDefaultsBase::DoDataExchange(dx);
    try {
        g_nErrorCode = -10150;
        CNetDespatchSettings& r = Record();
        const NetDespatchSettingNames& n = r.Names();
        // The first exchange attaches the control members to their windows, so OnInitDialog can
        // use them only after its base call.
        DDX_Control(dx, m_layout.linkId, m_link);
        for (int i = 0; i < 5; ++i) DDX_Control(dx, kStepIds[i], m_steps[i]);
        if (m_layout.exportType) DDX_Control(dx, IDC_ND_EXPORT_TYPE, m_cmbExportType);
        // A null setting name means the courier does not have that setting, so its box is left out
        // of the exchange and the member keeps its value.
        auto text = [&](const char* setting, int id, CString& member) {
            if (setting) DDX_Text(dx, id, member);
        };
        text(n.userId, IDC_ND_USER_ID, r.m_strUserID);
        // The password box has a member of its own, and m_bPasswordTyped records separately
        // whether the user changed it.
        DDX_Text(dx, IDC_ND_PASSWORD, r.m_strPasswordBox);
        text(n.accountId, IDC_ND_ACCOUNT_ID, r.m_strAccountID);
        text(n.costCentre, IDC_ND_COST_CENTRE, r.m_strCostCentre);
        text(n.description, IDC_ND_DESCRIPTION, r.m_strDescription);
        text(n.deliveryInstructions, IDC_ND_DELIVERY_INSTRUCTIONS, r.m_strDeliveryInstructions);
        text(n.reference, IDC_ND_REFERENCE, r.m_strReference);
        if (m_layout.notesId) text(n.customerNotes, static_cast<int>(m_layout.notesId), r.m_strCustomerNotes);
        text(n.nonDeliveryInstructions, IDC_ND_NON_DELIVERY, r.m_strNonDeliveryInstructions);
        text(n.customsCode, IDC_ND_CUSTOMS_CODE, r.m_strCustomsCode);
        text(n.weight1, IDC_ND_PACKAGING, r.m_strWeight1);
        text(n.weight2, IDC_ND_DEFAULT_WEIGHT, r.m_strWeight2);
        if (m_layout.firstSizeRadio) {
            DDX_Text(dx, IDC_ND_WIDTH, r.m_strWidth);
            DDX_Text(dx, IDC_ND_HEIGHT, r.m_strHeight);
            DDX_Text(dx, IDC_ND_DEPTH, r.m_strDepth);
        }
        text(n.confirmEmail, IDC_ND_CONFIRM_EMAIL, r.m_strConfirmEmail);
        text(n.podEmail, IDC_ND_POD_EMAIL, r.m_strPODEmail);
        DDX_Text(dx, IDC_CP_TRACKING_TEXT, r.m_strTrackingText);
        // DDX_Radio stores the zero-based place of the checked button in its group, or -1 when
        // none is checked. OnOptionChanged compares these numbers, so the order of the radios in
        // the template matters.
        DDX_Radio(dx, IDC_ND_WEIGHT_PRODUCTS, r.m_nWeightOption);
        if (m_layout.firstSizeRadio) DDX_Radio(dx, static_cast<int>(m_layout.firstSizeRadio), r.m_nSizeOption);
        DDX_Radio(dx, IDC_ND_LIVE_MODE, r.m_nRunMode);
        if (n.labelSize) DDX_Radio(dx, IDC_ND_LABEL_6X4, r.m_nLabelSize);
        DDX_Check(dx, IDC_CP_ENABLE_COURIER, r.m_nEnabled);
        // The export type is exchanged as text, not as a list index, so the setting does not
        // depend on the order of the list.
        if (m_layout.exportType) {
            if (dx->m_bSaveAndValidate) m_cmbExportType.GetWindowText(r.m_strExportType);
            else SelectExportType();
        }
        // Does nothing unless the page overrides it, as the UK Mail page does for its time picker.
        ExchangePickupTime(dx);
        if (dx->m_bSaveAndValidate) {
            // The decimal points are put right on every read of the page, so the later checks see
            // "1.20" whether the user typed a comma or a point.
            for (CString* number : {&r.m_strWeight1, &r.m_strWeight2, &r.m_strWidth, &r.m_strHeight, &r.m_strDepth})
                DecimalPoint(*number);
        }
    } catch (...) {
        ReportCurrentException();
    }
    m_bExchanging = false;
}

void CNetDespatchDefaults::SelectExportType() {
    // The exchange made during the base OnInitDialog may come before the list is filled. It is
    // passed over here, and OnInitDialog calls this again once the entries are in.
    if (!m_cmbExportType.GetSafeHwnd() || m_cmbExportType.GetCount() == 0) return;
    const CString& stored = Record().m_strExportType;
    int found = -1;
    for (int i = 0; i < m_cmbExportType.GetCount() && found < 0; ++i) {
        CString entry;
        m_cmbExportType.GetLBText(i, entry);
        if (entry == stored) found = i;
    }
    // A stored type that is not offered is added and selected. Otherwise the next read of the page
    // would replace it with whatever text the box shows.
    if (found < 0) found = m_cmbExportType.AddString(stored);
    m_cmbExportType.SetCurSel(found);
}

BOOL CNetDespatchDefaults::OnInitDialog() {
    CCourierDefaultsBase::OnInitDialog();
    try {
        g_nErrorCode = -10151;
        for (CColourLabel& step : m_steps) {
            step.SetBackgroundColour(kStepBackground, false);
            step.SetItalic(true, true);
            step.SetBold(true, true);
        }
        // The address comes from the registry value named by the layout, with an empty text as the
        // default.
        m_link.SetLink(
            CRegistryKey().ReadString(REG_PRODUCT_TVLO, TVLO_NETDESPATCH_LINK_SECTION, m_layout.linkSetting, ""));
        if (m_layout.exportType) {
            m_cmbExportType.ResetContent();
            for (const char* type : kExportTypes) m_cmbExportType.AddString(type);
            SelectExportType();
        }
        // Each hidden edit takes its caption with it; the caption's id is computed from the edit's
        // id. Ids without a window are skipped.
        for (const UINT* id = m_layout.hidden; *id; ++id) {
            if (CWnd* edit = GetDlgItem(static_cast<int>(*id))) edit->ShowWindow(SW_HIDE);
            if (CWnd* label = GetDlgItem(TVLO_ND_LABEL_OF(static_cast<int>(*id)))) label->ShowWindow(SW_HIDE);
        }
        // Has to come last: it reads the whole page back into the record, so the export type must
        // already be selected or its stored value would be lost.
        OnOptionChanged();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CNetDespatchDefaults::OnOptionChanged() {
    try {
        g_nErrorCode = -10152;
        // Reads the page first, so that the decisions below follow the click that has just been
        // made and not the previous state.
        UpdateData(TRUE);
        CNetDespatchSettings& r = Record();
        const bool enabled = r.m_nEnabled != 0;
        // Every input control follows the enable box, but for the enable box, the
        // base page's two boxes and a hidden notes box bound to nothing.
        if (const DialogTemplateData* dialog = FindDialogTemplate(GetTemplateId())) {
            for (size_t i = 0; i < dialog->controlCount; ++i) {
                const DialogControlData& c = dialog->controls[i];
                const CString kind = c.className;
                // Captions and group frames stay enabled, so the page remains readable while the
                // courier is off.
                if (kind == WC_STATIC) continue;
                // The button type is a number in the low style bits, not a set of flags.
                // BS_AUTOCHECKBOX is 3 and BS_GROUPBOX is 7, so a plain bit test would confuse
                // them; the type has to be masked out and compared.
                if (kind == WC_BUTTON && (c.style & BS_TYPEMASK) == BS_GROUPBOX) continue;
                // The enable box must stay usable, or a courier once switched off could not be
                // switched on again from the page.
                if (c.id == IDC_CP_ENABLE_COURIER || c.id == IDC_CD_SHOW_LABEL_COUNT || c.id == IDC_CD_AUTO_SEND)
                    continue;
                if (c.id == IDC_ND_NOTES && m_layout.notesId != IDC_ND_NOTES) continue;
                if (CWnd* control = GetDlgItem(c.id)) control->EnableWindow(enabled);
            }
        }
        auto enable = [this](int id, bool on) {
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
        };
        // Comes after the loop, which has enabled every box alike. Weight option 0 leaves the
        // packaging box open, option 1 the default weight box, and any other option neither.
        enable(IDC_ND_PACKAGING, enabled && r.m_nWeightOption == 0);
        enable(IDC_ND_DEFAULT_WEIGHT, enabled && r.m_nWeightOption == 1);
        // The three size boxes accept input only with the first size option.
        if (m_layout.firstSizeRadio)
            for (int id : {IDC_ND_WIDTH, IDC_ND_HEIGHT, IDC_ND_DEPTH}) enable(id, enabled && r.m_nSizeOption == 0);
        // Run mode 0 is the live radio, the first of its group. In any other mode the account
        // boxes are hidden but still exchanged, so their contents are kept.
        const int show = r.m_nRunMode != 0 ? SW_HIDE : SW_SHOW;
        for (UINT id : kAccountIds)
            if (CWnd* control = GetDlgItem(static_cast<int>(id))) control->ShowWindow(show);
    } catch (...) {
        ReportCurrentException();
    }
}

void CNetDespatchDefaults::OnEnableCourier() { OnOptionChanged(); }

void CNetDespatchDefaults::OnChangePassword() {
    // Only a change made outside an exchange counts as typed by the user.
    if (!m_bExchanging) Record().m_bPasswordTyped = true;
}

void CNetDespatchDefaults::OnSetupServices() { OpenCourierServicesDialog(m_nCourierId); }

BOOL CNetDespatchDefaults::OnKillActive() {
    // A refusal by the base page is passed on before any number is looked at.
    if (!CCourierDefaultsBase::OnKillActive()) return FALSE;
    CNetDespatchSettings& r = Record();
    // Pairs each box with its text in the record, so that a failed check can put the focus on the
    // right control. Both weights are checked whichever weight option is chosen.
    std::vector<std::pair<int, CString*>> numbers = {{IDC_ND_PACKAGING, &r.m_strWeight1},
                                                     {IDC_ND_DEFAULT_WEIGHT, &r.m_strWeight2}};
    // Pages without a size group do not show these texts, so the user could not correct them; they
    // are checked only where the boxes exist.
    if (m_layout.firstSizeRadio) {
        numbers.push_back({IDC_ND_WIDTH, &r.m_strWidth});
        numbers.push_back({IDC_ND_HEIGHT, &r.m_strHeight});
        numbers.push_back({IDC_ND_DEPTH, &r.m_strDepth});
    }
    for (const auto& [id, text] : numbers) {
        // The first text that fails ends the check, so the user gets one message at a time. An
        // empty box fails too.
        if (IsNumberText(*text)) continue;
        AfxMessageBox("Please enter the weights and sizes as numbers, for example 1.20.", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* edit = GetDlgItem(id)) edit->SetFocus();
        // FALSE keeps the property page active.
        return FALSE;
    }
    return TRUE;
}

// CCourierCommonSettings is a virtual base, so the most derived class has to initialise it; an
// initialiser for it in an intermediate class would be ignored. The courier id is therefore given
// twice, to the record and to the page, and the two must agree. The other four constructors follow
// the same pattern.
CRoyMailDMODefaults::CRoyMailDMODefaults()
    : CCourierCommonSettings(kRoyMailDMOSettingNames.courierId),
      CNetDespatchDefaults(IDD_ROYMAIL_DMO_DEFAULTS, kRoyMailDMOSettingNames.courierId, kRoyMailDMOLayout) {}

CRoyMailDMOIntDefaults::CRoyMailDMOIntDefaults()
    : CCourierCommonSettings(kRoyMailDMOIntSettingNames.courierId),
      CNetDespatchDefaults(IDD_ROYMAIL_DMOINT_DEFAULTS, kRoyMailDMOIntSettingNames.courierId, kRoyMailDMOIntLayout) {}

CUKMailDefaults::CUKMailDefaults()
    : CCourierCommonSettings(kUKMailSettingNames.courierId),
      CNetDespatchDefaults(IDD_UKMAIL_DEFAULTS, kUKMailSettingNames.courierId, kUKMailLayout) {}

// Keeps the pickup time as text, "hh:mm": 9 hours and 5 minutes are stored as "09:05". If the
// picker holds no valid time, the stored text stays as it was.
void CUKMailDefaults::ExchangePickupTime(CDataExchange* dx) {
    DDX_Control(dx, IDC_ND_PICKUP_TIME, m_pickupTime);
    if (dx->m_bSaveAndValidate) {
        COleDateTime picked;
        if (m_pickupTime.GetTime(picked) == GDT_VALID)
            m_strPickupTime.Format("%02d:%02d", picked.GetHour(), picked.GetMinute());
    } else {
        // Both start at 0, so they hold a defined time before the stored text is parsed.
        int hour = 0, minute = 0;
        ParsePickupTime(m_strPickupTime, hour, minute);
        // The picker needs a full date, but only the hour and minute are read back, so the day
        // used here does not matter.
        m_pickupTime.SetTime(COleDateTime(2000, 1, 1, hour, minute, 0));
    }
}

CYodelDefaults::CYodelDefaults()
    : CCourierCommonSettings(kYodelSettingNames.courierId),
      CNetDespatchDefaults(IDD_YODEL_DEFAULTS, kYodelSettingNames.courierId, kYodelLayout) {}

CYodelIntDefaults::CYodelIntDefaults()
    : CCourierCommonSettings(kYodelIntSettingNames.courierId),
      CNetDespatchDefaults(IDD_YODELINT_DEFAULTS, kYodelIntSettingNames.courierId, kYodelIntLayout) {}
