// CShopifyApi: the exchange of an authorisation code for the app's access token.
#include <json/json.h>

#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/HttpRequest.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "platform/WaitCursor.h"

// Trades an authorisation code for an access token: the secret is read from the registry and
// unscrambled, then sent with the API key and the code through SendRequest. Without a secret
// nothing is sent, and each failure comes back as an empty text.
CString GetShopifyApplicationSecret() {
    const CString stored =
        CRegistryKey().ReadString(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "ApplicationSecret", "");
    CString secret;
    if (!stored.IsEmpty()) UnscrambleTextReversed(stored, secret);
    return secret;
}

std::string CShopifyApi::GetAccessToken(const std::string& received) {
    // The length test comes first because size() - 4 is unsigned and would wrap below 4. Of the 8
    // characters "XcodeYYY" the 4 from the second on remain: "code".
    const std::string code = received.size() < 4 ? std::string() : received.substr(1, received.size() - 4);
    const CString secret = GetShopifyApplicationSecret();
    if (secret.IsEmpty()) {
        theLog.AppendLogLine(
            "Shopify: No application secret is set (\"ApplicationSecret\" of the Shopify settings), "
            "so no access token was asked for",
            false, true);
        return std::string();
    }
    CWaitCursor wait;
    Json::Value body(Json::objectValue);
    body["client_id"] = m_site.m_strApiKey.str();
    body["client_secret"] = secret.str();
    body["code"] = code;
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    std::string reply;
    m_pRequest->m_bPrivateExchange = true;
    const long result = SendRequest(ApplyApiVersion("/admin/oauth/access_token.json"), reply, "POST",
                                    Json::writeString(compact, body) + "\n");
    // Cleared before the result is looked at, so no early return leaves later requests marked
    // private.
    m_pRequest->m_bPrivateExchange = false;
    // Reply() changes only on SHOPIFY_OK; after a failure it would still show an earlier request's
    // document.
    if (result != SHOPIFY_OK) return std::string();
    if (!Reply().isObject()) return std::string();
    const Json::Value& token = Reply()["access_token"];
    return token.isString() ? token.asString() : std::string();
}
