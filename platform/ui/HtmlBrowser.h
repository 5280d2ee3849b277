// The rich-text browser: HTML pages shown inside a dialog.
#pragma once

#include "platform/ui/Wnd.h"

class CHtmlBrowser : public CWnd {
public:
    // Shows a local page; a missing page shows an error page instead.
    void Navigate(const char* path);
    CString GetLocationURL() const;
    CString GetPageText() const;
};
