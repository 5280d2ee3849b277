// Runs the import engine as the automation program's import task with order processing does: one
// native import type "Fixture" (id 1) over a file, in automatic mode.
#pragma once

#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "import/ImportOrders.h"

// The engine's result; count receives the orders the run imported. With
// retrieved set the file is one a retrieval step made (deleted after the import).
inline bool RunAutomaticImport(const CString& path, const CString& site, bool overwrite = false,
                               long orderType = kOrderTypeNative, long* count = nullptr, bool retrieved = false) {
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Overwrite existing orders", overwrite ? 1 : 0);
    CImportOrders run(false, nullptr, site, true, false, "", false);
    ImportTypeEntry entry;
    entry.file = path;
    entry.orderType = static_cast<int>(orderType);
    entry.typeId = 1;
    entry.name = "Fixture";
    run.AddType(entry);
    run.m_bAutomationRun = true;
    run.m_bProcessAfterImport = true;
    const CString type = "Fixture [" + ReadImportTypes(static_cast<int>(orderType), -1, -1) + "]";
    const bool ok = run.ImportOrders(true, path, orderType, 1, "Fixture", retrieved, -1, type, site);
    if (count) *count = run.m_nLastImportCount;
    return ok;
}
