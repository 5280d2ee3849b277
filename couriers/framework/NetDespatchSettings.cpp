// The settings of the five NetDespatch couriers.
#include "couriers/framework/NetDespatchSettings.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "couriers/framework/CourierBase.h"
#include "platform/ClassicNumbers.h"

// clang-format off
const NetDespatchSettingNames kRoyMailDMOSettingNames = {
    .courierId = 1, .dialogId = 303, .accountSection = "\\RMDMO",
    .userId = "DMOUserID", .password = "DMOPassword", .accountId = "DMOAccountID", .costCentre = "DMOCostCentre",
    .confirmEmail = "DMOConfirmEmail", .podEmail = "DMOPODEmail", .description = "DMODescription",
    .deliveryInstructions = "DMODeliveryInstructions", .reference = "DMOReference",
    .customerNotes = "DMOCustomerNotes",
    .weight1 = "DMOWeight1", .weight2 = "DMOWeight2", .runMode = "DMORunMode"};

// These strings are the names under which Load and SaveSettings find the values in the registry.
// They must keep their exact spelling, "DMOCustomeNotes" included, or values already saved are no
// longer found.
const NetDespatchSettingNames kRoyMailDMOIntSettingNames = {
    .courierId = 2, .dialogId = 6290, .accountSection = "\\RMDMOINT",
    .userId = "DMOUserID", .password = "DMOPassword", .accountId = "DMOAccountID", .costCentre = "DMOCostCentre",
    .confirmEmail = "DMOConfirmEmail", .podEmail = "DMOPODEmail", .description = "DMODescription",
    .deliveryInstructions = "DMODeliveryInstructions", .reference = "DMOReference",
    .customerNotes = "DMOCustomeNotes", .nonDeliveryInstructions = "DMONonDeliveryInstructions",
    .exportType = "DMOEXportType", .exportTypeDefault = "Merchandise",
    .weight1 = "DMOWeight1", .weight2 = "DMOWeight2", .width = "DMOWidth", .height = "DMOHeight", .depth = "DMODepth",
    .sizeOption = true, .runMode = "DMORunMode"};

// The one table of the five with a pickupTime, so the parsing and the m_tPickupTime step in Load
// apply to this courier alone.
const NetDespatchSettingNames kUKMailSettingNames = {
    .courierId = 13, .dialogId = 6302, .accountSection = "\\UKMAIL",
    .userId = "UserID", .password = "Password", .accountId = "AccountID",
    .confirmEmail = "ConfirmEmail", .podEmail = "PODEmail", .description = "Description",
    .deliveryInstructions = "DeliveryInstructions", .reference = "Reference", .customerNotes = "CustomerNotes",
    .pickupTime = "PickupTime",
    .weight1 = "Weight1", .weight2 = "Weight2", .runMode = "RunMode"};

// exportType and customsCode are two separate values whose names differ only in the final "2";
// mixing them up would make one overwrite the other.
const NetDespatchSettingNames kYodelSettingNames = {
    .courierId = 3, .dialogId = 6295, .accountSection = "\\YODEL",
    .userId = "UserID", .password = "Password", .accountId = "AccountID", .costCentre = "CostCentre",
    .confirmEmail = "ConfirmEmail", .podEmail = "PODEmail", .description = "Description",
    .deliveryInstructions = "DeliveryInstructions", .reference = "Reference", .customerNotes = "CustomerNotes",
    .exportType = "YODELEXportType", .exportTypeDefault = "Sales", .customsCode = "YODELEXportType2",
    .labelSize = "LabelSize",
    .weight1 = "Weight1", .weight2 = "Weight2", .width = "YODELWidth", .height = "YODELHeight", .depth = "YODELDepth",
    .sizeOption = true, .runMode = "RunMode"};

// Some value names, such as "YODELEXportType", are also used by kYodelSettingNames; the different
// account section keeps the two couriers' values apart.
const NetDespatchSettingNames kYodelIntSettingNames = {
    .courierId = 4, .dialogId = 6297, .accountSection = "\\YODELINT",
    .userId = "YODELUserID", .password = "YODELPassword", .accountId = "YODELAccountID",
    .costCentre = "YODELCostCentre", .confirmEmail = "YODELConfirmEmail", .podEmail = "YODELPODEmail",
    .description = "YODELDescription", .deliveryInstructions = "YODELDeliveryInstructions",
    .reference = "YODELReference",
    .exportType = "YODELEXportType", .exportTypeDefault = "Merchandise", .labelSize = "YODELIntLabel",
    .weight1 = "YODELWeight1", .weight2 = "YODELWeight2", .width = "YODELWidth", .height = "YODELHeight",
    .depth = "YODELDepth", .sizeOption = true, .runMode = "YODELRunMode"};
// clang-format on

const char* const kPasswordBoxMask = "XXXXXXXXXXXX";

namespace {

// Stands in only when no pickup time is stored; a stored text that cannot be used becomes 00:00
// instead.
const char kDefaultPickupTime[] = "17:00";

// The leading digits of a text as a number; -1 when there are none or too many.
int LeadingNumber(const std::string& text) {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // No leading digit counts as 0, so "17:" is read as 17:00.
    if (digits == 0) return 0;
    // Longer runs of digits are refused before the conversion, which keeps the number well within
    // an int. The -1 then fails the range check in ParsePickupTime.
    if (digits > 4) return -1;
    return std::atoi(text.substr(0, digits).c_str());
}

}  // namespace

// With a colon, the parts may have any length, so "9:5" gives 9 and 5. Without one, the first two
// characters are the hour and the minute starts at the fourth, whatever the third is: "17.30"
// gives 17 and 30.
void ParsePickupTime(const CString& text, int& hour, int& minute) {
    const std::string& s = text.str();
    const size_t colon = s.find(':');
    if (colon != std::string::npos) {
        hour = LeadingNumber(s.substr(0, colon));
        minute = LeadingNumber(s.substr(colon + 1));
    } else {
        hour = LeadingNumber(s.substr(0, 2));
        // substr throws when its start lies past the end of the string, so short texts are caught
        // first and get minute 0.
        minute = LeadingNumber(s.size() > 3 ? s.substr(3) : std::string());
    }
    // One bad part resets both: "25:10" becomes 00:00, not 00:10.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) hour = minute = 0;
}

// Brings any input to the form that is stored: "9:5" becomes "09:05", and a text without usable
// digits "00:00".
CString NormalizePickupTime(const CString& text) {
    int hour = 0, minute = 0;
    ParsePickupTime(text, hour, minute);
    return FormatClassic("%02d:%02d", hour, minute);
}

CNetDespatchSettings::CNetDespatchSettings(const NetDespatchSettingNames& names) : m_names(names) { Load(); }

// Account data come from the courier's own section; weights, sizes and options come from the
// section derived from its courier id. The changing g_nErrorCode marks the stage reached. When a
// read throws, the members not yet read keep the values they had.
void CNetDespatchSettings::Load() {
    try {
        g_nErrorCode = -7311;
        CRegistryKey reg;
        const NetDespatchSettingNames& n = m_names;
        const CString account = n.accountSection;
        const CString label = CourierLabelSection(n.courierId);
        // A null name means that this courier lacks the setting: nothing is read and the member
        // stays as it is.
        auto text = [&](const CString& section, const char* name, CString& member, const char* defaultValue = "") {
            if (name) member = reg.ReadString(REG_PRODUCT_TVLO, section, name, defaultValue);
        };
        text(account, n.accountId, m_strAccountID);
        text(account, n.confirmEmail, m_strConfirmEmail);
        text(account, n.costCentre, m_strCostCentre);
        text(account, n.customerNotes, m_strCustomerNotes);
        text(account, n.deliveryInstructions, m_strDeliveryInstructions);
        text(account, n.nonDeliveryInstructions, m_strNonDeliveryInstructions, "RETURN");
        text(account, n.description, m_strDescription);

        g_nErrorCode = -7312;
        // The box shows a fixed mask instead of the password. m_bPasswordTyped must be cleared
        // along with it, because SaveSettings would otherwise store the mask as the new password.
        m_strPasswordBox = kPasswordBoxMask;
        m_bPasswordTyped = false;
        CString stored;
        text(account, n.password, stored);
        UnscrambleTextReversed(stored, m_strPassword);

        g_nErrorCode = -7313;
        text(account, n.podEmail, m_strPODEmail);
        text(account, n.reference, m_strReference);
        text(account, n.exportType, m_strExportType, n.exportTypeDefault);
        text(account, n.customsCode, m_strCustomsCode);
        if (n.pickupTime) {
            CString pickup;
            text(account, n.pickupTime, pickup, kDefaultPickupTime);
            int hour = 0, minute = 0;
            ParsePickupTime(pickup, hour, minute);
            // The text is rebuilt from the parsed numbers, so it and m_tPickupTime always agree.
            m_strPickupTime = FormatClassic("%02d:%02d", hour, minute);
            struct tm t = {};
            // Years count from 1900 and months from 0, so the date is a fixed 1 January 2000 and
            // only hour and minute carry meaning. The -1 in tm_isdst leaves it to mktime to work
            // out summer time.
            t.tm_year = 100;
            t.tm_mday = 1;
            t.tm_hour = hour;
            t.tm_min = minute;
            t.tm_isdst = -1;
            m_tPickupTime = mktime(&t);
        }
        text(label, n.weight1, m_strWeight1, "0.1000");
        text(label, n.weight2, m_strWeight2, "1.0000");
        text(label, n.width, m_strWidth, "20");
        text(label, n.height, m_strHeight, "30");
        text(label, n.depth, m_strDepth, "10");

        g_nErrorCode = -7314;
        m_nWeightOption = reg.ReadInt(REG_PRODUCT_TVLO, label, "WeightOption", 1);
        if (n.sizeOption) m_nSizeOption = reg.ReadInt(REG_PRODUCT_TVLO, label, "SizeOption", 0);
        // The user id first: without one the courier starts in test mode.
        text(account, n.userId, m_strUserID);
        // The default applies only while no run mode is stored. SaveSettings writes one, so a user
        // id entered later does not by itself change a stored mode.
        m_nRunMode = reg.ReadInt(REG_PRODUCT_TVLO, label, n.runMode, m_strUserID.IsEmpty() ? 1 : 0);
        if (n.labelSize) m_nLabelSize = reg.ReadInt(REG_PRODUCT_TVLO, account, n.labelSize, 0);
        m_nEnabled = reg.ReadBool(REG_PRODUCT_TVLO, label, "EnableCourier", true) ? 1 : 0;
        // The default is a placeholder, not a finished text.
        text(account, "TrackingIDForWebsites", m_strTrackingText, "[%TRACKING_ID%]");
    } catch (...) {
        ReportCurrentException();
    }
}

// The common settings are saved in any case. The rest follows only when m_bShown is set; otherwise
// the courier's stored values stay untouched.
void CNetDespatchSettings::SaveSettings() {
    try {
        SaveCommonSettings();
        g_nErrorCode = -7315;
        if (!m_bShown) return;
        CRegistryKey reg;
        const NetDespatchSettingNames& n = m_names;
        const CString account = n.accountSection;
        const CString label = CourierLabelSection(n.courierId);
        // The counterpart of the helper in Load: a null name writes nothing. Each value has to go
        // to the same section and name that Load reads, or the next Load falls back to the
        // default.
        auto text = [&](const CString& section, const char* name, const CString& value) {
            if (name) reg.WriteString(REG_PRODUCT_TVLO, section, name, value);
        };
        CString scrambled;
        // The box counts only if the user typed in it; otherwise it holds the mask and the
        // password loaded earlier is scrambled and written again.
        ScrambleTextReversed(m_bPasswordTyped ? m_strPasswordBox : m_strPassword, scrambled);
        text(account, n.password, scrambled);

        g_nErrorCode = -7316;
        text(account, n.userId, m_strUserID);
        text(account, n.accountId, m_strAccountID);
        text(account, n.costCentre, m_strCostCentre);
        text(account, n.confirmEmail, m_strConfirmEmail);
        text(account, n.podEmail, m_strPODEmail);
        text(account, n.description, m_strDescription);
        text(account, n.deliveryInstructions, m_strDeliveryInstructions);
        text(account, n.reference, m_strReference);
        text(account, n.customerNotes, m_strCustomerNotes);
        text(account, n.nonDeliveryInstructions, m_strNonDeliveryInstructions);
        text(account, n.exportType, m_strExportType);
        text(account, n.customsCode, m_strCustomsCode);
        // Runs for couriers without a pickup time too, but the null name then keeps the result
        // from being written.
        text(account, n.pickupTime, NormalizePickupTime(m_strPickupTime));
        text(account, "TrackingIDForWebsites", m_strTrackingText);
        if (n.labelSize) reg.WriteInt(REG_PRODUCT_TVLO, account, n.labelSize, m_nLabelSize);

        g_nErrorCode = -7317;
        text(label, n.weight1, m_strWeight1);
        text(label, n.weight2, m_strWeight2);
        text(label, n.width, m_strWidth);
        text(label, n.height, m_strHeight);
        text(label, n.depth, m_strDepth);
        reg.WriteInt(REG_PRODUCT_TVLO, label, "WeightOption", m_nWeightOption);
        if (n.sizeOption) reg.WriteInt(REG_PRODUCT_TVLO, label, "SizeOption", m_nSizeOption);
        reg.WriteInt(REG_PRODUCT_TVLO, label, n.runMode, m_nRunMode);
        // m_nEnabled is an int, but the registry value is a bool; any value other than 0 is saved
        // as enabled and comes back from Load as 1.
        reg.WriteBool(REG_PRODUCT_TVLO, label, "EnableCourier", m_nEnabled != 0);
    } catch (...) {
        ReportCurrentException();
    }
}

// Both bases are given the same table, as in the four classes below, so that common and
// NetDespatch settings belong to one courier id. The members are already loaded when the
// constructor returns.
CRoyMailDMOSettings::CRoyMailDMOSettings()
    : CCourierCommonSettings(kRoyMailDMOSettingNames.courierId), CNetDespatchSettings(kRoyMailDMOSettingNames) {}

CRoyMailDMOIntSettings::CRoyMailDMOIntSettings()
    : CCourierCommonSettings(kRoyMailDMOIntSettingNames.courierId), CNetDespatchSettings(kRoyMailDMOIntSettingNames) {}

CUKMailSettings::CUKMailSettings()
    : CCourierCommonSettings(kUKMailSettingNames.courierId), CNetDespatchSettings(kUKMailSettingNames) {}

CYodelSettings::CYodelSettings()
    : CCourierCommonSettings(kYodelSettingNames.courierId), CNetDespatchSettings(kYodelSettingNames) {}

// Differs from CYodelSettings here only in the table: id 4 and section "\YODELINT" instead of 3
// and "\YODEL".
CYodelIntSettings::CYodelIntSettings()
    : CCourierCommonSettings(kYodelIntSettingNames.courierId), CNetDespatchSettings(kYodelIntSettingNames) {}
