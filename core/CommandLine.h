// The command line as a table of switches and values, its help dialog, and the
// colour button that other dialogs use.
#pragma once

#include <map>

#include "core/DialogBase.h"
#include "platform/CommandLineInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/HtmlBrowser.h"

class CPellorisCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* param, BOOL isSwitch, BOOL isLast) override;
    // Whether the switch was given (case-sensitive); "TRUE" when no value followed it.
    bool GetOption(const char* name, CString& value) const;

    std::map<CString, CString> m_options;
    CString m_strPendingSwitch;
};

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

class CColourButton : public CButton {
public:
    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }
    void EnablePicking(bool enable) { m_bPickingEnabled = enable; }
    void PreSubclassWindow() override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void OnClicked();

    COLORREF m_colour = 0;
    bool m_bPickingEnabled = true;
    bool m_bDarkBorder = false;
    COLORREF* m_pCustomColours = nullptr;
    DECLARE_MESSAGE_MAP()
};
