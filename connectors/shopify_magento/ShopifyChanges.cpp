// The change list of Shopify replies ("QW_ShopifyChanges.ini"), read again
// for every reply so that an edit counts from the next request.
#include "connectors/shopify_magento/ShopifyChanges.h"

#include "core/IniFile.h"
#include "core/TextHelpers.h"

void ApplyShopifyChanges(std::string& reply) {
    if (reply.empty()) return;
    CIniCache changes("QW_ShopifyChanges.ini", true, false);
    CString reading(reply);
    for (int number = 1;; ++number) {
        CString key, value;
        key.Format("Change%d", number);
        changes.GetString("Replace", key, value);
        if (value.IsEmpty()) break;
        int position = -2;
        const CString oldText = GetNextDelimited(value, position);
        const CString newText = GetNextDelimited(value, position);
        if (!oldText.IsEmpty()) reading.Replace(oldText, newText);
    }
    reply = reading.str();
}
