// The error convention: the location code of the step that runs, the error flag, and the error report.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/Types.h"

// The location code of the step that runs, and the flag that every error report sets.
extern int32_t g_nErrorCode;
extern BYTE g_bErrorFlag;

// Inside catch (...): reports the exception being handled by the error
// convention ("%s (Error code: %ld)" for a database exception, else
// "(Error code: %ld)"), forces the log file write, shows the report (or logs it
// when quiet) with the version caption, sets g_bErrorFlag and deletes an MFC
// exception.
void ReportCurrentException();
// The same report for a text already formatted.
void ReportErrorText(const CString& text);
