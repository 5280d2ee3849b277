// Settings of the eBay connection: the API and sign-in hosts and the program's
// developer credential sets (production and sandbox).
#include "connectors/ebay/EbaySettings.h"

#include "core/RegistryKey.h"
#include "core/Scrambler.h"

namespace {
CString ReadSetting(const char* name, const char* defaultValue) {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, name, defaultValue);
}
CString SetName(bool sandbox, const char* name) { return CString(sandbox ? "Sandbox" : "") + name; }
}  // namespace

bool CEbayCredentials::IsComplete() const {
    return !m_sAppId.IsEmpty() && !m_sDevId.IsEmpty() && !m_sCertId.IsEmpty() && !m_sRuName.IsEmpty();
}

CString GetEbayApiHost(bool sandbox) {
    return sandbox ? ReadSetting("SandboxApiHost", "api.sandbox.ebay.com") : ReadSetting("ApiHost", "api.ebay.com");
}

CString GetEbaySignInHost(bool sandbox) {
    return sandbox ? ReadSetting("SandboxSignInHost", "signin.sandbox.ebay.com")
                   : ReadSetting("SignInHost", "signin.ebay.com");
}

CEbayCredentials GetEbayCredentials(bool sandbox) {
    CEbayCredentials set;
    set.m_sAppId = ReadSetting(SetName(sandbox, "AppId"), "");
    // One developer id serves both sets.
    set.m_sDevId = ReadSetting("DevId", "");
    set.m_sRuName = ReadSetting(SetName(sandbox, "RuName"), "");
    CString scrambled = ReadSetting(SetName(sandbox, "CertId"), "");
    if (!scrambled.IsEmpty()) UnscrambleText(scrambled, set.m_sCertId);
    return set;
}

void SaveEbayCredentials(bool sandbox, const CEbayCredentials& credentials) {
    CRegistryKey key;
    key.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, SetName(sandbox, "AppId"), credentials.m_sAppId);
    key.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "DevId", credentials.m_sDevId);
    key.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, SetName(sandbox, "RuName"), credentials.m_sRuName);
    CString scrambled;
    if (!credentials.m_sCertId.IsEmpty()) ScrambleText(credentials.m_sCertId, scrambled);
    key.WriteString(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, SetName(sandbox, "CertId"), scrambled);
}

CString EbayCredentialsMissingText(bool sandbox) {
    CString text;
    text.Format(
        "The eBay %s developer credentials of Tarvello Order Processing are not set up.\n\n"
        "Enter the application id, developer id, certificate id and redirect name (RuName) of your eBay "
        "developer account in the settings (\"%s\") before you set up the eBay connection.",
        sandbox ? "sandbox" : "production", CString(TVLO_EBAY_SETTINGS_SECTION).Mid(1));
    return text;
}

CString PercentEncode(const CString& text) {
    static const char kHex[] = "0123456789ABCDEF";
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
