// What the order list filter dialog offers for a field: the criteria of its filter type (the date criteria that
// "DateCriteria" enables), the value items of the coded types, and the numbers as the filter stores them.
#pragma once

#include <vector>

#include "platform/CString.h"

// The value input a filter type gets.
enum class FilterValueKind { Text, Date, Number, Choice, None };

struct FilterChoice {
    CString text;
    long data;  // the criterion code, or the value item's data
};

// "DateCriteria" when it was never set: "Today" to "Last Year".
constexpr long kDefaultDateCriteria = 4095;

FilterValueKind GetFilterValueKind(long filterType);
// The criteria list of a filter type, in list order; dateCriteria picks the date criteria.
std::vector<FilterChoice> GetFilterCriteria(long filterType, long dateCriteria);
// The value items of payment status (4), shipped status (5, data = the letter), printed status (8, 9) and
// yes/no (11); none for the other types.
std::vector<FilterChoice> GetFilterValueItems(long filterType);
// "%ld" of a whole number, else "%f".
CString FormatFilterNumber(double number);
