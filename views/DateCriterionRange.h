// The date ranges of the date criteria (Today, This Week, Last 30 days ...)
// as stored-date texts "%Y/%m/%d %H:%M".
#pragma once

#include "platform/CString.h"
#include "platform/Time.h"

// From and to of a date criterion code on the day of now; for 4 and 5 the
// stored value, for 6 both stored values, for 9 the stored value's day. Codes
// without a range leave both outputs as they are. True when the code has one.
bool GetDateCriterionRange(int code, const CString& value, const CString& value2, CString& from, CString& to,
                           const COleDateTime& now = COleDateTime::GetCurrentTime());
