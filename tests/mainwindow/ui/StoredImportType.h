// The main window's import tests: one native import type "Shop" (id 1) over a
// file, stored for the site "Website1" as the Import Orders dialog stores it.
#pragma once

#include "import/ImportOrders.h"

inline void StoreNativeImportType(const CString& path) {
    CImportOrders settings(false, nullptr, "Website1", true, false, "", true);
    settings.m_nTypeCount = 0;
    ImportTypeEntry entry;
    entry.name = "Shop";
    entry.orderType = kOrderTypeNative;
    entry.typeId = 1;
    entry.file = path;
    entry.lastImport = NeverImportedTime();
    settings.AddType(entry);
    settings.SaveSettings();
}
