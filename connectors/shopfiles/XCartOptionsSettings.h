// The options of an X-Cart import type ("\TVLO", each name numbered by the
// type id): fifteen file-name prefixes with their order-number prefixes, and
// the gift and shipping-instruction options; the prefix a file's name picks.
#pragma once

#include "platform/CString.h"

struct CXCartOptionsSettings {
    static constexpr int kRows = 15;
    bool bUseMapping = false;       // "XCartUseMapping"
    bool bNotesAsShipping = true;   // "XCartNotesAsShipping"
    bool bUseGifts = false;         // "XCartUseGifts"
    int nGiftsCustom = 10;          // "XCartUseGiftsCustom", 1 to 40
    CString strFilePrefix[kRows];   // "XCartOFilename" + row; "orders1" ... by default
    CString strOrderPrefix[kRows];  // "XCartOPrefix" + row; "ORD1" ... by default

    CXCartOptionsSettings();
    // A prefix missing or stored empty reads as its default.
    void Load(long importTypeId);
    // Also marks the settings of source 12 as upgraded ("SettingsUpgraded12").
    void Save(long importTypeId) const;

    // "|" (no prefix at all) without mapping; else the order-number prefix of the first row whose file-name
    // prefix starts the name (letter case ignored), or an empty text when none does.
    CString OrderPrefixForFile(const CString& fileName) const;
};
