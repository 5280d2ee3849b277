// The tokens of an export: file names, header and footer texts, separators,
// line numbers and unique values.
#pragma once

#include "platform/CString.h"
#include "platform/Time.h"

// The values the name and text tokens take.
struct CExportTokenValues {
    CTime now;
    long numExported = 0;
    CString site;
    CString orderNumber;     // [%ORD_NUM%]; used only when hasOrderNumber
    bool hasOrderNumber = false;
    long batchNumber = 0;    // [%BATCH_NUMBER%]; used only when hasBatchNumber
    bool hasBatchNumber = false;
    CString fileName;        // [%FILENAME%] of header, footer and memo texts
};

// "AM" for hours 0 to 10, "MID" for 11 and 12, "PM" from 13.
CString ExportDayPart(int hour);
// An order value or site name made safe inside a file name: "/", "\", "..",
// ":" and control characters become "_".
CString SafeNamePart(const CString& value);
// [%TIME%], [%DATE%], [%MULT%], [%NUM_EXPORTED%], [%SITE%], [%ORD_NUM%],
// [%BATCH_NUMBER%] and [%SINGLE_ORDER%] replaced in a file name; the user's
// own text stays as it is.
CString ReplaceExportNameTokens(const CString& name, const CExportTokenValues& values);
// Header, footer and memo texts: [%NEW_LINE%] as CR LF, [%TAB%] as a tab and
// the time, site, date, day part, file name and count tokens.
CString ReplaceExportTextTokens(const CString& text, const CExportTokenValues& values);
// "\t" as a tab, "%NEW_LINE%" as CR LF, anything else unchanged.
CString ExportSeparatorText(const CString& separator);
// When the text holds "#LINE#": counter + 1 replaces every "#LINE#".
CString ReplaceLineNumber(const CString& text, long& counter);
// Every "%INV_NUM%" replaced by the value; used is set when one was there.
CString ReplaceInvoiceNumberToken(const CString& text, const CString& value, bool& used);
// The next unique value: INV000001 gives INV000002, A9 gives A10, a text
// without digits gets "1" appended.
CString NextInvoiceValue(const CString& text);
