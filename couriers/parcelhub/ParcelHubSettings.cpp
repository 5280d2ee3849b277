// The ParcelHub account and label settings: section "\ParcelHub" and the
// courier's label section, the password stored scrambled.
#include "couriers/parcelhub/ParcelHubSettings.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "couriers/framework/CourierBase.h"

void CParcelHubSettings::Load() {
    try {
        g_nErrorCode = -14001;
        CRegistryKey key;
        const char* s = TVLO_PARCELHUB_SECTION;
        userId = key.ReadString(REG_PRODUCT_TVLO, s, "UserID", "");
        CString stored = key.ReadString(REG_PRODUCT_TVLO, s, "Password", "");
        password.Empty();
        UnscrambleTextReversed(stored, password);
        accountId = key.ReadString(REG_PRODUCT_TVLO, s, "AccountID", "");
        costCentre = key.ReadString(REG_PRODUCT_TVLO, s, "CostCentre", "");
        confirmEmail = key.ReadString(REG_PRODUCT_TVLO, s, "ConfirmEmail", "");
        podEmail = key.ReadString(REG_PRODUCT_TVLO, s, "PODEmail", "");
        description = key.ReadString(REG_PRODUCT_TVLO, s, "Description", "");
        deliveryInstructions = key.ReadString(REG_PRODUCT_TVLO, s, "DeliveryInstructions", "");
        reference = key.ReadString(REG_PRODUCT_TVLO, s, "Reference", "");
        customerNotes = key.ReadString(REG_PRODUCT_TVLO, s, "CustomerNotes", "");
        trackingIdForWebsites = key.ReadString(REG_PRODUCT_TVLO, s, "TrackingIDForWebsites", "[%TRACKING_ID%]");
        liveApiHost = key.ReadString(REG_PRODUCT_TVLO, s, "LiveApiHost", TVLO_PARCELHUB_LIVE_HOST);
        testApiHost = key.ReadString(REG_PRODUCT_TVLO, s, "TestApiHost", TVLO_PARCELHUB_TEST_HOST);
        connectTimeoutSeconds = key.ReadInt(REG_PRODUCT_TVLO, s, "ConnectTimeout", 30);
        exchangeTimeoutSeconds = key.ReadInt(REG_PRODUCT_TVLO, s, "ExchangeTimeout", 120);
        if (connectTimeoutSeconds <= 0) connectTimeoutSeconds = 30;
        if (exchangeTimeoutSeconds <= 0) exchangeTimeoutSeconds = 120;

        g_nErrorCode = -14002;
        const CString label = CourierLabelSection(kParcelHubCourierId);
        weight1 = key.ReadString(REG_PRODUCT_TVLO, label, "Weight1", "0.1000");
        weight2 = key.ReadString(REG_PRODUCT_TVLO, label, "Weight2", "1.0000");
        width = key.ReadString(REG_PRODUCT_TVLO, label, "PHWidth", "20");
        height = key.ReadString(REG_PRODUCT_TVLO, label, "PHHeight", "30");
        depth = key.ReadString(REG_PRODUCT_TVLO, label, "PHDepth", "10");
        weightOption = key.ReadInt(REG_PRODUCT_TVLO, label, "WeightOption", 1);
        sizeOption = key.ReadInt(REG_PRODUCT_TVLO, label, "SizeOption", 0);
        runMode = key.ReadInt(REG_PRODUCT_TVLO, label, "RunMode", userId.IsEmpty() ? 1 : 0);
        enableCourier = key.ReadBool(REG_PRODUCT_TVLO, label, "EnableCourier", true);
    } catch (...) {
        ReportCurrentException();
    }
}

void CParcelHubSettings::Save() const {
    try {
        g_nErrorCode = -14003;
        CRegistryKey key;
        const char* s = TVLO_PARCELHUB_SECTION;
        key.WriteString(REG_PRODUCT_TVLO, s, "UserID", userId);
        CString stored;
        ScrambleTextReversed(password, stored);
        key.WriteString(REG_PRODUCT_TVLO, s, "Password", stored);
        key.WriteString(REG_PRODUCT_TVLO, s, "AccountID", accountId);
        key.WriteString(REG_PRODUCT_TVLO, s, "CostCentre", costCentre);
        key.WriteString(REG_PRODUCT_TVLO, s, "ConfirmEmail", confirmEmail);
        key.WriteString(REG_PRODUCT_TVLO, s, "PODEmail", podEmail);
        key.WriteString(REG_PRODUCT_TVLO, s, "Description", description);
        key.WriteString(REG_PRODUCT_TVLO, s, "DeliveryInstructions", deliveryInstructions);
        key.WriteString(REG_PRODUCT_TVLO, s, "Reference", reference);
        key.WriteString(REG_PRODUCT_TVLO, s, "CustomerNotes", customerNotes);
        key.WriteString(REG_PRODUCT_TVLO, s, "TrackingIDForWebsites", trackingIdForWebsites);

        g_nErrorCode = -14004;
        const CString label = CourierLabelSection(kParcelHubCourierId);
        key.WriteString(REG_PRODUCT_TVLO, label, "Weight1", weight1);
        key.WriteString(REG_PRODUCT_TVLO, label, "Weight2", weight2);
        key.WriteString(REG_PRODUCT_TVLO, label, "PHWidth", width);
        key.WriteString(REG_PRODUCT_TVLO, label, "PHHeight", height);
        key.WriteString(REG_PRODUCT_TVLO, label, "PHDepth", depth);
        key.WriteInt(REG_PRODUCT_TVLO, label, "WeightOption", weightOption);
        key.WriteInt(REG_PRODUCT_TVLO, label, "SizeOption", sizeOption);
        key.WriteInt(REG_PRODUCT_TVLO, label, "RunMode", runMode);
        key.WriteBool(REG_PRODUCT_TVLO, label, "EnableCourier", enableCourier);
    } catch (...) {
        ReportCurrentException();
    }
}
