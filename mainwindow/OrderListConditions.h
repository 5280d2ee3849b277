// The conditions of the filter choices above the order list: the date range
// of the date combo, the shop type or sales name, and the order state.
#pragma once

#include "platform/CString.h"
#include "platform/Time.h"

// The date column of "DateFormatToUse".
CString GetDateFilterColumn(int dateFormatToUse);
// The condition of a date combo code on the column of "DateFormatToUse";
// empty for a code without a range.
CString BuildDateFilterCondition(int code, int dateFormatToUse,
                                 const COleDateTime& now = COleDateTime::GetCurrentTime());
// " AND [sSalesSource] = '<name>' " for the import type of a code 1 to 28;
// empty for another code or an import type without a name.
CString BuildSalesSourceCondition(int importTypeCode);
// " AND [sSalesName] = '<name>' " for a shop name; empty for "All" or none.
CString BuildSalesNameCondition(const CString& shopName);
// The order states that "DisplayDeletedOptions" shows.
CString BuildStateCondition(int displayDeletedOptions);
