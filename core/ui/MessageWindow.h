// The modeless please-wait window shown while a long step runs on the UI
// thread, with an optional progress bar or link button.
#pragma once

#include "core/ui/DialogBase.h"
#include "core/ui/ViewsResources.h"

class CMessageWindow : public CDialogBase {
public:
    CMessageWindow(const char* text, const char* caption, const char* linkText, const char* linkTarget, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLinkButton();
    // Shrinks the window to its visible controls and the template's margin below them.
    void FitHeightToVisibleControls();

    CString m_strText;
    CString m_strCaption;
    CString m_strLinkText;
    CString m_strLinkTarget;

    DECLARE_MESSAGE_MAP()
};

// Creates the window modeless from the template (158 plain, 178 with the
// progress bar, 400 with a link button), centres it on the screen (full-screen flag) or in the
// parent's client area, and paints it. The caller hides and deletes it.
// Returns the window made so far, or none, after an error.
CMessageWindow* ShowMessageWindow(HWND parent, UINT templateId, const char* text, BOOL fullScreen, const char* caption);
void HideWindow(CWnd* window);
// PBM_SETPOS / PBM_SETRANGE32 (0 to maximum) to that control, when it exists.
void SetProgressPos(CWnd* window, int position, UINT controlId);
void SetProgressRange(CWnd* window, int maximum, UINT controlId);

// Lets the core's long steps (downloads, log scans) show these windows.
void InstallMessageWindows();
