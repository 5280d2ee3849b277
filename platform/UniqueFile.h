// A new file with a unique name made from a template ending in "XXXXXX"
// (mkstemp): created empty and owner-only, so no other program can take it.
#pragma once

#include "platform/CString.h"

// The path of the new file in folder (with or without its trailing
// separator), or empty text when none could be made.
CString CreateUniqueFile(const char* folder, const char* nameTemplate);
