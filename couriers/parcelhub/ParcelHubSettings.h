// The ParcelHub account and label settings: section "\ParcelHub" and the
// courier's label section, the password stored scrambled.
#pragma once

#include "platform/CString.h"

#define TVLO_PARCELHUB_SECTION "\\ParcelHub"
constexpr int kParcelHubCourierId = 14;

struct CParcelHubSettings {
    // "\ParcelHub"
    CString userId;
    CString password;  // clear; stored scrambled
    CString accountId, costCentre, confirmEmail, podEmail, description, deliveryInstructions, reference, customerNotes;
    CString trackingIdForWebsites = "[%TRACKING_ID%]";
    // "\CourierLabel14"
    CString weight1 = "0.1000", weight2 = "1.0000", width = "20", height = "30", depth = "10";
    int weightOption = 1, sizeOption = 0, runMode = 1;
    bool enableCourier = true;
    // Read only: the API hosts ("https://host[:port]") and the time limits of one exchange.
    CString liveApiHost, testApiHost;
    long connectTimeoutSeconds = 30, exchangeTimeoutSeconds = 120;

    void Load();
    // Writes what the page edits (not the hosts and limits).
    void Save() const;
};

// Default hosts; the settings "LiveApiHost" and "TestApiHost" replace them.
#define TVLO_PARCELHUB_LIVE_HOST "https://api.parcelhub.example"
#define TVLO_PARCELHUB_TEST_HOST "https://api-test.parcelhub.example"
