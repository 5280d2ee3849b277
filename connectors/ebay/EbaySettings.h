// Settings of the eBay connection: the API and sign-in hosts and the program's
// developer credential sets (production and sandbox).
#pragma once

#include "platform/CString.h"

// Registry section (product key "\TVLO") of these settings.
#define TVLO_EBAY_SETTINGS_SECTION "\\Ebay Developer"

// One credential set of the program's eBay developer account.
struct CEbayCredentials {
    CString m_sAppId;
    CString m_sDevId;
    CString m_sCertId;
    CString m_sRuName;
    // All four values are set.
    bool IsComplete() const;
};

// "host" or "host:port"; defaults are eBay's own hosts.
CString GetEbayApiHost(bool sandbox);
CString GetEbaySignInHost(bool sandbox);
// Empty until set up. The certificate id is kept scrambled.
CEbayCredentials GetEbayCredentials(bool sandbox);
void SaveEbayCredentials(bool sandbox, const CEbayCredentials& credentials);
// The message shown when a set is not complete.
CString EbayCredentialsMissingText(bool sandbox);

// Text with every byte outside A-Z, a-z, 0-9 and "-._~" written as %XX.
CString PercentEncode(const CString& text);
