// The question and dialog that choose one supplier for a report run; the
// window layer installs them, without them no supplier is chosen.
#pragma once

#include <functional>

#include "platform/CString.h"

// Asks the question (Yes/No) and on Yes shows the supplier dialog; true with
// the supplier entered after OK, false on No, Cancel or an empty name.
using ReportSupplierHook = std::function<bool(const char* question, CString& supplier)>;
void SetReportSupplierHook(ReportSupplierHook hook);
bool AskReportSupplier(const char* question, CString& supplier);
