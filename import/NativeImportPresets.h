// The file format presets of native import types: the shop names, the
// header line of each shop's export file and the options that go with it.
#pragma once

#include "platform/CString.h"

constexpr int kNativePresetCount = 23;  // 0 "Custom format" to 22 "ManoMano"
constexpr int kNativeDateFormatCount = 7;

struct NativeImportPreset {
    const char* name;
    int headerColumns;
    const char* separator;
    const char* ignoreLines;
    int dateFormat;
    bool retailPrices;  // "NativeRetailPrices"
    bool vatExclusive;  // "NativeVATExclusive"
    const char* paidValues;
    const char* unpaidValues;
    bool markAsPaid;
    bool fixupTotals;
    bool useActualGrandTotal;
};

// The preset of a number (0 to 22), or null.
const NativeImportPreset* FindNativeImportPreset(int preset);
// The header line of a preset (1 to 22), its names joined by the preset's separator; empty for 0.
CString NativeImportPresetHeader(int preset);
// Whether a preset has a help page behind the dialog's link.
bool NativeImportPresetHasHelp(int preset);
// The help page of a preset ("Help\" + name).
CString NativeImportPresetHelpPage(int preset);
// The date formats of "NativeImportDateFormat": the list text and the example shown beside it.
const char* NativeDateFormatText(int index);
const char* NativeDateFormatExample(int index);
// The standard header, the default of "NativeImportNewHeading".
extern const char kNativeStandardHeader[];
