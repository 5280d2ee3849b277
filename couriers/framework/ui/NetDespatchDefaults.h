// The pages of the five NetDespatch couriers (Royal Mail 303, Royal Mail
// International 6290, UK Mail 6302, Yodel 6295, Yodel International 6297),
// each the page and the settings record of its courier: the account, the
// consignment texts, weights and sizes, notifications and the label printer.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/HyperlinkStatic.h"
#include "couriers/framework/NetDespatchSettings.h"
#include "couriers/framework/ui/CourierDefaultsBase.h"
#include "platform/ui/DateTimeCtrl.h"

// What tells the five pages apart.
struct NetDespatchPageLayout {
    UINT linkId;
    const char* linkSetting;  // value name in "\NetDespatch" of the link's address
    UINT firstSizeRadio;      // 0: no size group
    UINT lastSizeRadio;
    UINT lastWeightRadio;  // the radio of weight option 4
    UINT notesId;          // the edit bound to the customer notes; 0: none
    const UINT* hidden;    // edits hidden with their labels, 0-ended
    bool exportType;
};

// The link addresses: settings, opened with the desktop's handler.
#define TVLO_NETDESPATCH_LINK_SECTION "\\NetDespatch"

class CNetDespatchDefaults : public CCourierDefaultsBase {
public:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Weights and sizes must be numbers; else a message, and the page stays.
    BOOL OnKillActive() override;

    void OnChangePassword();
    void OnSetupServices();
    void OnOptionChanged();
    void OnEnableCourier();

    CHyperlinkStatic m_link;
    CColourLabel m_steps[5];
    CComboBox m_cmbExportType;

    // The export types offered; a stored one not among them is added.
    static const char* const kExportTypes[8];

protected:
    CNetDespatchDefaults(UINT dialogId, int courierId, const NetDespatchPageLayout& layout);
    virtual CNetDespatchSettings& Record() = 0;
    // The time picker of UK Mail.
    virtual void ExchangePickupTime(CDataExchange*) {}

    DECLARE_MESSAGE_MAP()

private:
    void SelectExportType();
    const NetDespatchPageLayout& m_layout;
    bool m_bExchanging = false;
};

class CRoyMailDMODefaults : public CNetDespatchDefaults, public CRoyMailDMOSettings {
public:
    CRoyMailDMODefaults();

protected:
    CNetDespatchSettings& Record() override { return *this; }
};

class CRoyMailDMOIntDefaults : public CNetDespatchDefaults, public CRoyMailDMOIntSettings {
public:
    CRoyMailDMOIntDefaults();

protected:
    CNetDespatchSettings& Record() override { return *this; }
};

class CUKMailDefaults : public CNetDespatchDefaults, public CUKMailSettings {
public:
    CUKMailDefaults();
    CDateTimeCtrl m_pickupTime;

protected:
    CNetDespatchSettings& Record() override { return *this; }
    // Picked as "%02d:%02d" of the picker's hour and minute.
    void ExchangePickupTime(CDataExchange* dx) override;
};

class CYodelDefaults : public CNetDespatchDefaults, public CYodelSettings {
public:
    CYodelDefaults();

protected:
    CNetDespatchSettings& Record() override { return *this; }
};

class CYodelIntDefaults : public CNetDespatchDefaults, public CYodelIntSettings {
public:
    CYodelIntDefaults();

protected:
    CNetDespatchSettings& Record() override { return *this; }
};
