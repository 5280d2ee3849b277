// The native order file's layout: the column vocabulary, the item columns,
// the separator rule, the value conventions and the payment status texts.
#pragma once

#include <vector>

#include "platform/Collections.h"

constexpr int kNativeColumns = 188;
constexpr int kNativeColumnsPinnacle = 308;  // preset 3: "ExtraField1" to "ExtraField120" as well
constexpr int kNativeItemFields = 20;
constexpr int kNativePresetEkm = 2;
constexpr int kNativePresetPinnacle = 3;
constexpr int kNativePresetOxatis = 4;
constexpr int kNativePresetPayPal = 5;

// Columns of the standard layout by number (from 1).
enum NativeColumn : int {
    kColOrderId = 1,
    kColItemId = 61,
    kColItemTitle = 62,
    kColCustom1 = 78,
    kColPaymentStatus = 128,
    kColItemTitle2 = 133,
    kColItemTitle4 = 135,
    kColItemTitle5 = 138,
    kColItemTitle20 = 153,
    kColItemField1 = 157,
    kColItemMessage = 162,
    kColItemTrans = 185,
    kColCostPrice = 186,
    kColCustomerName = 183,
    kColCustomerAddress = 184,
};
constexpr int kNativePresetOnBuy = 12;

// The column names of a preset's layout in order ("dmyfield" last).
const std::vector<CString>& NativeColumnNames(int preset);
// The header line of that layout, its names joined by the separator.
CString BuildNativeHeader(int preset, char separator);
// Number (from 1) of a column name in the preset's layout, compared without
// case; 0 for "NA" and names outside the vocabulary.
int FindNativeColumn(const CString& name, int preset);
// The column number of each of an item's 20 fields, in item order.
const int* NativeItemColumns();
// Position of a column among the item fields, or -1 for an order column.
int NativeItemFieldIndex(int column);

// The separator of the "NativeSep" setting: "\t" is TAB, empty is ",";
// Oxatis files always use ";".
char NativeSeparator(const CString& setting, int preset);
// A read value as the order takes it: "null" is empty and a blank after "£" goes.
CString CleanNativeValue(const CString& value);
void CleanNativeValueInPlace(CString& value);
// A value as a field of a written file: enclosed in double quotes (inner ones
// doubled) when it holds the separator, a quote or a line break.
CString QuoteNativeField(const CString& value, char separator);

// The comma lists of "Customer Name" and "Customer Address" spread over the
// columns they stand for (fields by column number - 1); a missing item leaves
// its column empty. Preset 12 (OnBuy) gives the telephone before the e-mail.
void SpreadCombinedCustomerColumns(std::vector<CString>& fields, int preset);

// nPaymentStatus of a "Payment Status" text: the type's paid and not-paid
// lists first (an item ending in "*" matches the start, without case), then
// the status texts of codes 0 to 11, then the words of a paid status; 3 for
// any other text and -1 for an empty one.
long NativePaymentStatusCode(const CString& status, const CStringArray& paidList, const CStringArray& unpaidList);
// The items of a comma list, trimmed, without empty ones.
void SplitPaymentStatusList(const CString& list, CStringArray& items);
