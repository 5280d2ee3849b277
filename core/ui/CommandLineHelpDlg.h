// The command-line help page inside a dialog.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/ui/HtmlBrowser.h"

// The help page inside a dialog.
class CWebBrowser2 : public CHtmlBrowser {
public:
    void Navigate(const char* address, int flags, const char* targetFrame, const char* postData, const char* headers);
};

class CCommandLineHelpDlg : public CDialogBase {
public:
    explicit CCommandLineHelpDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    CWebBrowser2 m_browser;
};
