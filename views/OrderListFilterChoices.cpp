// The criteria and value items of the order list filter dialog.
#include "views/OrderListFilterChoices.h"

#include <cmath>

#include "database/FieldValueTexts.h"
#include "platform/ClassicNumbers.h"

namespace {
// The code identifies the criterion once chosen, while bit is its place in the mask that decides
// whether it is offered. The two are numbered independently: "Today" has code 7 but bit 3.
struct DateCriterion {
    const char* label;
    long code;
    int bit;
};
// The rows stand in the order in which they are listed. They can be moved freely as long as each
// keeps its code and bit.
const DateCriterion kDateCriteria[] = {
    {"Today", 7, 3},
    {"Yesterday", 8, 4},
    {"On or before", 4, 0},
    {"On or after", 5, 1},
    {"On or between", 6, 2},
    {"Equals", 9, 5},
    {"This Week", 21, 6},
    {"Last Week", 24, 9},
    {"This Month", 22, 7},
    {"Last Month", 25, 10},
    {"This Year", 23, 8},
    {"Last Year", 26, 11},
    {"Last 7 days", 27, 12},
    {"Last 10 days", 28, 13},
    {"Last 30 days", 29, 14},
    {"Last 60 days", 30, 15},
    {"Last 90 days", 31, 16},
    {"More than 7 days", 32, 17},
    {"More than 10 days", 33, 18},
    {"More than 30 days", 34, 19},
    {"More than 60 days", 35, 20},
    {"More than 90 days", 36, 21},
    {"This week last year", 37, 22},
    {"This month last year", 38, 23},
};

// Holds the same types as the function of this name in views/ListFieldUpdate.cpp; a type added to
// one of them alone would be filtered as one kind and written as another.
bool IsNumberType(long t) {
    return t == 3 || t == 10 || t == 14 || t == 15 || t == 18 || t == 19 || t == 20 || t == 22;
}
}  // namespace

// Must agree with GetFilterCriteria: type 7 has neither a value nor a criterion, and types not
// named here are treated as text in both.
FilterValueKind GetFilterValueKind(long filterType) {
    if (filterType == 2) return FilterValueKind::Date;
    if (IsNumberType(filterType)) return FilterValueKind::Number;
    switch (filterType) {
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 16:
    case 24:
    case 25: return FilterValueKind::Choice;
    case 7: return FilterValueKind::None;
    default: return FilterValueKind::Text;
    }
}

std::vector<FilterChoice> GetFilterCriteria(long filterType, long dateCriteria) {
    std::vector<FilterChoice> list;
    if (filterType == 2) {
        // A mask of 9 has bits 0 and 3 set and gives "Today", then "On or before", in table order.
        // A mask of 0 gives an empty list. The mask has no effect on other types.
        for (const DateCriterion& d : kDateCriteria)
            if (dateCriteria & (1L << d.bit)) list.push_back({d.label, d.code});
        return list;
    }
    if (IsNumberType(filterType))
        return {{"Equals", 16},
                {"Less than", 17},
                {"Greater than", 18},
                {"Greater than or equal to", 42},
                {"Less than or equal to", 43},
                {"Between", 19}};
    // The label "Equals" recurs with a different code for different types, such as 13 for type 4,
    // 14 for type 5 and 3 for text, so a choice must be told apart by its code and not by its
    // label.
    switch (filterType) {
    case 4:
    case 12:
    case 24:
    case 25: return {{"Equals", 13}};
    case 5: return {{"Equals", 14}};
    case 7: return {};
    case 8:
    case 9: return {{"Equals", 15}};
    case 11: return {{"Equals", 10}};
    case 16: return {{"Equals", 45}};
    default:
        return {{"Containing", 0},    {"Starting with", 1}, {"Ending with", 2},    {"Equals", 3},
                {"Not Equal to", 20}, {"Is one of", 39},    {"Is not one of", 46}, {"Does not contain", 47}};
    }
}

// Types 12, 16, 24 and 25 also count as Choice in GetFilterValueKind but get an empty list here,
// so an empty result does not mean that the type takes no value.
std::vector<FilterChoice> GetFilterValueItems(long filterType) {
    std::vector<FilterChoice> items;
    switch (filterType) {
    case 4:
        for (long code = 0; code <= 11; ++code) {
            const CString number = FormatClassic("%ld", code);
            const CString text = GetPaymentStatusText(number, TRUE);
            // A code whose status text is just its own number has no name to show and is left out.
            if (text != number) items.push_back({text, code});
        }
        break;
    case 5:
        // The character code of the letter serves as the item's number, so 'N' is held as 78 and
        // can be turned back into the letter.
        for (char letter : {'N', 'F', 'S'}) items.push_back({GetShippedStatusText(CString(letter)), letter});
        break;
    case 8:
    case 9: items = {{"Not Printed", 0}, {"Printed", 1}}; break;
    case 11: items = {{"Yes", 1}, {"No", 0}}; break;
    default: break;
    }
    return items;
}

CString FormatFilterNumber(double number) {
    // The bound keeps the cast within a 32-bit long, which ends at 2147483647. 5.0 gives "5",
    // while 2.5 gives "2.500000" and 3e9 takes the "%f" form although it is whole.
    if (number == std::floor(number) && std::fabs(number) < 2e9) return FormatClassic("%ld", static_cast<long>(number));
    return FormatClassic("%f", number);
}
