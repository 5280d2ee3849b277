// Amounts, currency symbols, stored times and counters as the site database
// and the printed documents hold them. Numbers always use "." as the decimal point.
#pragma once

#include "platform/Collections.h"
#include "platform/Time.h"

// Currency symbol of a code ("usd" gives "$"); a symbol stays itself; a code
// not in the table gives "£". An empty fallback means the default import currency.
CString LookupCurrencySymbol(const CString& code, CString fallback = CString());
CString GetDefaultImportCurrency();

// The user's number of decimal places, read once per process ("NumberOfDecimalPlaces").
int GetNumberOfDecimalPlaces();
void SetNumberOfDecimalPlaces(int places);
void ClearDecimalPlacesCache();
// Replaces "<d>f" in a format by "<n>f" when the user's places n are not 2.
CString ApplyDecimalPlaces(const CString& format, long decimals);
CString ApplyDecimalPlaces3(const CString& format);

// prefix + value with n decimals; trailing zeros dropped while more than 2 remain.
CString FormatAmount(double value, const CString& prefix, int decimals);
CString FormatPrice(double value, const CString& prefix);
CString FormatFourDecimals(double value);
CString FormatValue(double value, const char* format);
CString FormatText1(const char* format, const CString& argument);
CString FormatText2(const char* format, const CString& argument1, const CString& argument2);
double RoundTo2Places(double value);
double RoundTo4Places(double value);
// Trims blanks and drops one leading character that is not "0123456789.-".
CString StripCurrencyPrefix(const CString& text);

// Stored time form "[year][month][day][hour][minute][second]" of a local time.
CString FormatStoredTime(const CTime& time);
// The time of a stored time text; a time of 0 when the text does not hold six numbers.
CTime ParseStoredTime(const CString& text);

// The number part stepped by 1 (or "InvoiceSeqInc"), keeping its prefix and width.
CString IncrementInvoiceNumber(const CString& number, bool useSetting);
CString NumberedName(const CString& name, long number, long threshold);

// Moves up to count items from the front of a comma list to taken; returns the rest.
CString TakeListItems(CString list, CString& taken, int count);
CString AddToBracketedList(const CString& list, const CString& name);
// The list without "[name]" (a bare list equal to name becomes empty).
CString RemoveFromBracketList(const CString& list, const CString& name);
bool HasListedExtension(const CString& path, const CString& bracketList);
