// The change list of Shopify replies ("QW_ShopifyChanges.ini"): texts of a
// reply replaced before it is read.
#pragma once

#include <string>

// Replaces in the reply every old text of the list's [old][new] entries
// (section "Replace", keys Change1, Change2, ... up to the first empty one).
void ApplyShopifyChanges(std::string& reply);
