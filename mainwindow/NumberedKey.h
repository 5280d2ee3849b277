// Names of settings and INI keys followed by a number ("ViewName3", "TVLOSQL0").
#pragma once

#include "platform/CString.h"

inline CString NumberedKey(const char* name, long number) {
    CString key;
    key.Format("%s%ld", name, number);
    return key;
}
