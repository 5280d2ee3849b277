// One configured order source (import type) and its packed registry value
// "[year][month][day][hour][minute][second][type][file][count][Y/N][Y][Y/N][id][name]".
#pragma once

#include "platform/CString.h"
#include "platform/Time.h"

// Order type numbers (the converter the engine picks).
enum : int {
    kOrderTypeNativeOld = 0,
    kOrderTypeEbay = 1,
    kOrderTypeAmazonMarketplace = 2,
    kOrderTypeAmazonSellerCentral = 3,
    kOrderTypeNative = 6,
    kOrderTypeCubeCart = 10,
    kOrderTypeNeverKept = 12,
};

struct ImportTypeEntry {
    CString file;  // a path, or a definition text beginning with "#"
    long ordersImported = 0;
    int orderType = 0;
    CTime lastImport;
    bool promptForFile = false;
    bool inUse = true;
    long typeId = 0;
    CString name;
};

// The time a type that never ran holds: 1970-01-01 01:01:01 local time.
CTime NeverImportedTime();
// The packed value; a "#" definition is stored scrambled after its "#".
CString PackImportTypeEntry(const ImportTypeEntry& entry);
// Reads a packed value; missing fields read as empty texts and zero numbers,
// a missing name as the order type's name.
ImportTypeEntry UnpackImportTypeEntry(const CString& packed);
