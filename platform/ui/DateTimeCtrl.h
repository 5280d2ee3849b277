// The date-time picker control, with its "none" state.
#pragma once

#include "platform/Time.h"
#include "platform/ui/Wnd.h"

class CDateTimeCtrl : public CWnd {
public:
    // GDT_VALID (0) with a time, GDT_NONE (1) when the "none" box is cleared.
    DWORD GetTime(COleDateTime& time) const;
    BOOL SetTime(const COleDateTime& time);
    BOOL SetTimeNone();
    // The shown form: "HH", "mm", "ss", "dd", "MM", "yyyy" and literals in single quotes.
    BOOL SetFormat(const char* format);
};
#define GDT_VALID 0
#define GDT_NONE 1
