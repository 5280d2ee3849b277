// CParcelHubDefaults: the ParcelHub courier page (6304) over the ParcelHub
// settings record; its save fills the service list from ParcelHub when the
// account changed and the services are still the free ones.
#pragma once

#include "couriers/framework/ui/CourierDefaultsBase.h"
#include "couriers/parcelhub/ParcelHubSettings.h"

// What a password box shows in place of the stored password.
#define TVLO_PASSWORD_PLACEHOLDER "XXXXXXXXXXXX"

class CParcelHubDefaults : public CCourierDefaultsBase {
public:
    // Reads the ParcelHub settings.
    CParcelHubDefaults();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Writes the common and, when the page was shown, the ParcelHub settings;
    // then the services query when the account changed and the services need it.
    void Save();

    CParcelHubSettings m_settings;
    // The password box: only what the user types replaces the stored password.
    CString m_strPasswordBox = TVLO_PASSWORD_PLACEHOLDER;
    int m_nTestMode = 0;
    int m_nEnable = 1;
    // Set when the user id or the password changed on the page.
    bool m_bAccountChanged = false;

private:
    DECLARE_MESSAGE_MAP()
};
