// The rich-text browser: HTML pages shown inside a dialog.
#pragma once

#include "platform/ui/Wnd.h"

class CHtmlBrowser : public CWnd {
public:
    // A browser made as a child of the parent at the rectangle (client units of the parent), with the id.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Shows a local page; a missing page shows an error page instead.
    void Navigate(const char* path);
    CString GetLocationURL() const;
    CString GetPageText() const;
};
