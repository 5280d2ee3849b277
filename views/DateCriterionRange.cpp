// The date ranges of the date codes, from one table for the date criteria, the
// order list's date combo and the archive ages.
#include "views/DateCriterionRange.h"

namespace {

// Days since 30 December 1899 of a calendar day; a 29 February that a year
// shift lands on a common year becomes the 28th.
COleDateTime Day(int year, int month, int day) {
    if (month == 2 && day == 29 && !(year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))) day = 28;
    return COleDateTime(year, month, day, 0, 0, 0);
}

COleDateTime AddDays(const COleDateTime& day, int days) { return COleDateTime(static_cast<double>(day) + days); }

CString Start(const COleDateTime& day) { return day.Format("%Y/%m/%d 00:00"); }
CString End(const COleDateTime& day) { return day.Format("%Y/%m/%d 23:59"); }

COleDateTime NextMonth(int year, int month) { return month == 12 ? Day(year + 1, 1, 1) : Day(year, month + 1, 1); }
COleDateTime PreviousMonth(int year, int month) { return month == 1 ? Day(year - 1, 12, 1) : Day(year, month - 1, 1); }

enum class RangeForm { Closed, HalfOpen, OlderThan };

// The ranges of the date codes: how the bounds are compared, and for the ranges counted in days from today
// ("Last 7 days", "More than 7 days" and the archive ages) the days back to the start.
struct DateRangeRule {
    int code;
    RangeForm form;
    int daysBack;
};

constexpr DateRangeRule kDateRanges[] = {
    {7, RangeForm::Closed, 0},      {8, RangeForm::Closed, 0},      {21, RangeForm::HalfOpen, 0},
    {22, RangeForm::HalfOpen, 0},   {23, RangeForm::HalfOpen, 0},   {24, RangeForm::HalfOpen, 0},
    {25, RangeForm::HalfOpen, 0},   {26, RangeForm::HalfOpen, 0},   {27, RangeForm::Closed, 6},
    {28, RangeForm::Closed, 9},     {29, RangeForm::Closed, 29},    {30, RangeForm::Closed, 59},
    {31, RangeForm::Closed, 89},    {32, RangeForm::OlderThan, 6},  {33, RangeForm::OlderThan, 9},
    {34, RangeForm::OlderThan, 29}, {35, RangeForm::OlderThan, 59}, {36, RangeForm::OlderThan, 89},
    {37, RangeForm::HalfOpen, 0},   {38, RangeForm::HalfOpen, 0},   {40, RangeForm::OlderThan, 179},
    {41, RangeForm::OlderThan, 363},
};

const DateRangeRule* FindDateRange(int code) {
    for (const DateRangeRule& rule : kDateRanges)
        if (rule.code == code) return &rule;
    return nullptr;
}

// The bounds of a rule on the day of now; an older-than range has no end.
void RangeBounds(const DateRangeRule& rule, const COleDateTime& now, CString& from, CString& to) {
    const COleDateTime today = Day(now.GetYear(), now.GetMonth(), now.GetDay());
    const int y = today.GetYear(), m = today.GetMonth();
    const COleDateTime weekStart = AddDays(today, -(today.GetDayOfWeek() - 1));
    switch (rule.code) {
    case 7:
        from = Start(today);
        to = End(today);
        return;
    case 8:
        from = Start(AddDays(today, -1));
        to = End(AddDays(today, -1));
        return;
    case 21:
        from = Start(weekStart);
        to = Start(AddDays(weekStart, 7));
        return;
    case 22:
        from = Start(Day(y, m, 1));
        to = Start(NextMonth(y, m));
        return;
    case 23:
        from = Start(Day(y, 1, 1));
        to = Start(Day(y + 1, 1, 1));
        return;
    case 24: {
        const COleDateTime start = AddDays(today, -(today.GetDayOfWeek() + 6));
        from = Start(start);
        to = Start(AddDays(start, 7));
        return;
    }
    case 25:
        from = Start(PreviousMonth(y, m));
        to = Start(Day(y, m, 1));
        return;
    case 26:
        from = Start(Day(y - 1, 1, 1));
        to = Start(Day(y, 1, 1));
        return;
    case 37: {
        const COleDateTime end = AddDays(weekStart, 7);
        from = Start(Day(weekStart.GetYear() - 1, weekStart.GetMonth(), weekStart.GetDay()));
        to = Start(Day(end.GetYear() - 1, end.GetMonth(), end.GetDay()));
        return;
    }
    case 38:
        from = Start(Day(y - 1, m, 1));
        to = Start(NextMonth(y - 1, m));
        return;
    default:
        from = Start(AddDays(today, -rule.daysBack));
        if (rule.form != RangeForm::OlderThan) to = End(today);
        return;
    }
}

}  // namespace

bool GetDateCriterionRange(int code, const CString& value, const CString& value2, CString& from, CString& to,
                           const COleDateTime& now) {
    switch (code) {
    case 4:
    case 5: from = value; return true;
    case 6:
        from = value;
        to = value2;
        return true;
    case 9:
        from = value.Left(10) + " 00:00";
        to = value.Left(10) + " 23:59";
        return true;
    default: break;
    }
    const DateRangeRule* rule = FindDateRange(code);
    if (!rule) return false;
    RangeBounds(*rule, now, from, to);
    return true;
}

void GetDateRange(int code, CString& from, CString& to, CString& olderFormat, CString& twoBoundFormat,
                  const COleDateTime& now) {
    const DateRangeRule* rule = FindDateRange(code);
    if (!rule) return;
    RangeBounds(*rule, now, from, to);
    switch (rule->form) {
    case RangeForm::Closed: twoBoundFormat = "AND %s >= '%s' AND %s <= '%s'"; return;
    case RangeForm::HalfOpen: twoBoundFormat = "AND %s >= '%s' AND %s < '%s'"; return;
    case RangeForm::OlderThan: olderFormat = "AND %s < '%s'"; return;
    }
}
