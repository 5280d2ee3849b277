// The date ranges of the date criteria.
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

// Days back of "Last 7 days" (27) to "Last 90 days" (31).
int DaysBackOf(int code) {
    static const int back[] = {6, 9, 29, 59, 89};
    return back[code - 27];
}

}  // namespace

bool GetDateCriterionRange(int code, const CString& value, const CString& value2, CString& from, CString& to,
                           const COleDateTime& now) {
    const COleDateTime today = Day(now.GetYear(), now.GetMonth(), now.GetDay());
    const int y = today.GetYear(), m = today.GetMonth();
    const COleDateTime weekStart = AddDays(today, -(today.GetDayOfWeek() - 1));
    switch (code) {
    case 4:
    case 5: from = value; return true;
    case 6:
        from = value;
        to = value2;
        return true;
    case 7:
        from = Start(today);
        to = End(today);
        return true;
    case 8:
        from = Start(AddDays(today, -1));
        to = End(AddDays(today, -1));
        return true;
    case 9:
        from = value.Left(10) + " 00:00";
        to = value.Left(10) + " 23:59";
        return true;
    case 21:
        from = Start(weekStart);
        to = Start(AddDays(weekStart, 7));
        return true;
    case 22:
        from = Start(Day(y, m, 1));
        to = Start(NextMonth(y, m));
        return true;
    case 23:
        from = Start(Day(y, 1, 1));
        to = Start(Day(y + 1, 1, 1));
        return true;
    case 24: {
        const COleDateTime start = AddDays(today, -(today.GetDayOfWeek() + 6));
        from = Start(start);
        to = Start(AddDays(start, 7));
        return true;
    }
    case 25:
        from = Start(PreviousMonth(y, m));
        to = Start(Day(y, m, 1));
        return true;
    case 26:
        from = Start(Day(y - 1, 1, 1));
        to = Start(Day(y, 1, 1));
        return true;
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
        from = Start(AddDays(today, -DaysBackOf(code)));
        to = End(today);
        return true;
    case 32:
    case 33:
    case 34:
    case 35:
    case 36: from = Start(AddDays(today, -DaysBackOf(code - 5))); return true;
    case 37: {
        const COleDateTime end = AddDays(weekStart, 7);
        from = Start(Day(weekStart.GetYear() - 1, weekStart.GetMonth(), weekStart.GetDay()));
        to = Start(Day(end.GetYear() - 1, end.GetMonth(), end.GetDay()));
        return true;
    }
    case 38: {
        from = Start(Day(y - 1, m, 1));
        to = Start(NextMonth(y - 1, m));
        return true;
    }
    default: return false;
    }
}
