// The e-mail log file: one whole line appended per message.
#pragma once

#include "platform/CString.h"

// Appends the line (its own line breaks removed) and CR LF in one write, so
// that programs sharing the file never mix their lines; the file is created
// when missing. False when it cannot be written.
bool AppendEmailLogLine(const CString& path, const CString& line);
