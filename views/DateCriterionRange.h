// The date ranges of the date criteria and of the date combo above the order
// list (Today, This Week, Last 30 days ...), and the archive ages, as
// stored-date texts "%Y/%m/%d %H:%M".
#pragma once

#include "platform/CString.h"
#include "platform/Time.h"

// From and to of a date criterion code on the day of now; for 4 and 5 the
// stored value, for 6 both stored values, for 9 the stored value's day. Codes
// without a range leave both outputs as they are. True when the code has one.
bool GetDateCriterionRange(int code, const CString& value, const CString& value2, CString& from, CString& to,
                           const COleDateTime& now = COleDateTime::GetCurrentTime());
// The range of a date code (7 "Today" ... 38, and the archive ages 40 and 41)
// with the condition format that takes it: olderFormat "AND %s < '%s'" (column,
// from) for older-than codes, else twoBoundFormat (column, from, column, to)
// with the end included or, for the half-open ranges, excluded. Codes without a range leave the outputs as
// they are.
void GetDateRange(int code, CString& from, CString& to, CString& olderFormat, CString& twoBoundFormat,
                  const COleDateTime& now = COleDateTime::GetCurrentTime());
