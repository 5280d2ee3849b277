// The value-to-text tables of the coded field types: a stored code in, its
// display text out; a code a table lacks gives the stored value unchanged.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

// Payment status 0 to 11; plainTexts picks the short texts of the order list.
CString GetPaymentStatusText(const CString& code, BOOL plainTexts);
// "N", "F" and "S", compared as whole texts.
CString GetShippedStatusText(const CString& code);
// 0 to 3.
CString GetPrintedStatusText(const CString& code);
// 0 "No", 1 and -1 "Yes"; a value that is not a number reads as 0.
CString GetYesNoText(const CString& code);
// 0 to 8.
CString GetSellingPlatformText(const CString& code);
// 0 to 4.
CString GetReleaseStatusText(const CString& code);

// The codes 0 to n - 1 of a numbered table (the count of GetPaymentStatusText,
// GetPrintedStatusText, GetYesNoText, GetSellingPlatformText and
// GetReleaseStatusText by the field type code that uses it; 0 for other types).
int GetValueTableCodeCount(long typeCode);
