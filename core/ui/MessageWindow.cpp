// The modeless please-wait window shown while a long step runs on the UI
// thread, with an optional progress bar or link button.
#include "core/ui/MessageWindow.h"

#include "core/ErrorReport.h"
#include "core/WaitWindow.h"
#include "platform/Shell.h"

// Shows a small window with a text during a long step, or a resizable one with a button that opens
// a link. ShowMessageWindow creates, centres and paints it and hands it to the caller, who moves
// its progress bar with SetProgressRange and SetProgressPos and finally deletes it. The core
// reaches the same functions through the kFunctions table, which is installed when the program
// starts and again by InstallMessageWindows.
BEGIN_MESSAGE_MAP(CMessageWindow, CDialogBase)
ON_BN_CLICKED(IDC_MESSAGE_WINDOW_LINK, OnLinkButton)
END_MESSAGE_MAP()

CMessageWindow::CMessageWindow(const char* text, const char* caption, const char* linkText, const char* linkTarget,
                               CWnd* parent)
    // Only a window with a link can be resized, so only it has the size grip.
    : CDialogBase(IDD_MESSAGE_WINDOW_LINK, parent, TRUE, FALSE, !linkTarget || !*linkTarget),
      m_strText(text ? text : ""),
      m_strCaption(caption ? caption : ""),
      m_strLinkText(linkText ? linkText : ""),
      m_strLinkTarget(linkTarget ? linkTarget : "") {
    // The template has to be registered before the window is created from it.
    RegisterViewsResources();
}

BOOL CMessageWindow::OnInitDialog() {
    try {
        g_nErrorCode = -14001;
        CDialogBase::OnInitDialog();
        // Only the window with a link target can be resized, so the others need no anchors.
        if (!m_strLinkTarget.IsEmpty()) {
            static const UINT kLayout[][2] = {
                {IDC_MESSAGE_WINDOW_TEXT, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
                {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
                {IDC_MESSAGE_WINDOW_LINK, ANCHOR_MOVE_DOWN},
            };
            InitLayout(kLayout, 3);
        }
        SetDlgItemText(IDC_MESSAGE_WINDOW_TEXT, m_strText);
        if (CWnd* link = GetDlgItem(IDC_MESSAGE_WINDOW_LINK)) {
            // Depends on the button's text, not on the target.
            if (m_strLinkText.IsEmpty()) link->ShowWindow(SW_HIDE);
            else link->SetWindowText(m_strLinkText);
        }
        // Nothing handles the second extra button.
        if (CWnd* extra = GetDlgItem(IDC_MESSAGE_WINDOW_EXTRA)) extra->ShowWindow(SW_HIDE);
        // A please-wait window (no link) closes when its step ends: no button, and no room left for one.
        if (m_strLinkTarget.IsEmpty() && m_strLinkText.IsEmpty()) {
            if (CWnd* ok = GetDlgItem(IDOK)) ok->ShowWindow(SW_HIDE);
            // Comes after the hiding above, because the new height is measured from the controls
            // still visible.
            FitHeightToVisibleControls();
        }
        SetWindowText(m_strCaption);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Cuts the empty space below the lowest visible control, leaving a margin. The window can get
// shorter here but not taller.
void CMessageWindow::FitHeightToVisibleControls() {
    CRect margin(0, 0, 7, 7);
    // Converts the margin from dialog units to pixels, so it follows the dialog's font.
    MapDialogRect(&margin);
    int bottom = 0;
    for (HWND h : GetChildWindows(m_hWnd)) {
        CWnd* control = CWnd::FromHandle(h);
        if (!control || !control->IsWindowVisible()) continue;
        CRect r;
        control->GetWindowRect(&r);
        // Control positions come in screen coordinates, while the height they are compared with is
        // that of the client area.
        ScreenToClient(&r);
        bottom = std::max(bottom, static_cast<int>(r.bottom));
    }
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    // With no control counted or no spare room the size stays as it is.
    if (bottom <= 0 || bottom + margin.bottom >= client.Height()) return;
    // With a client height of 120, a lowest edge at 70 and a margin of 11, this is 39. The frame
    // does not change, so the same amount comes off the whole window's height.
    const int shrink = client.Height() - (bottom + margin.bottom);
    MoveWindow(window.left, window.top, window.Width(), window.Height() - shrink, FALSE);
}

void CMessageWindow::OnOK() {
    try {
        g_nErrorCode = -14002;
        CDialogBase::OnOK();
    } catch (...) {
        ReportCurrentException();
    }
}

void CMessageWindow::OnLinkButton() {
    try {
        g_nErrorCode = -14003;
        // Without a target the button only hides the window. The object lives on until its owner
        // deletes it.
        if (m_strLinkTarget.IsEmpty()) ShowWindow(SW_HIDE);
        else ShellOpen(m_strLinkTarget);
    } catch (...) {
        ReportCurrentException();
    }
}

// Returns a window the caller owns and must delete, or null when it could not be created.
// Exceptions are reported here and do not reach the caller.
CMessageWindow* ShowMessageWindow(HWND parent, UINT templateId, const char* text, BOOL fullScreen,
                                  const char* caption) {
    CMessageWindow* window = nullptr;
    try {
        g_nErrorCode = -14004;
        CWnd* parentWnd = parent ? CWnd::FromHandle(parent) : nullptr;
        // Without link text and target OnInitDialog hides the buttons and fits the height.
        window = new CMessageWindow(text, caption, nullptr, nullptr, parentWnd);
        if (!window->Create(templateId, parentWnd)) {
            delete window;
            // The throw is caught below and the function still returns this pointer, so it must
            // not keep pointing at the deleted window.
            window = nullptr;
            AfxThrowInvalidArgException();
        }
        window->ShowWindow(SW_SHOW);

        // Centred on the whole screen, or in the parent's client area.
        CRect area(0, 0, 0, 0);
        POINT origin{0, 0};
        if (fullScreen) {
            area = CRect(0, 0, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
        } else if (parentWnd) {
            parentWnd->GetClientRect(&area);
            // The client rectangle starts at 0,0, so its screen position is fetched separately and
            // added below.
            parentWnd->ClientToScreen(&origin);
        }
        CRect frame;
        window->GetWindowRect(&frame);
        // A parent area starting at 100 and 800 wide, with a window 300 wide, gives 100 + (800 -
        // 300) / 2 = 350.
        const int x = origin.x + (area.Width() - frame.Width()) / 2;
        const int y = origin.y + (area.Height() - frame.Height()) / 2;
        window->MoveWindow(x, y, frame.Width(), frame.Height());
        // Paints at once. The step that follows keeps the UI thread busy, so a normal paint
        // message would wait until it ends.
        window->UpdateWindow();
    } catch (...) {
        ReportCurrentException();
    }
    return window;
}

void HideWindow(CWnd* window) {
    if (window) window->ShowWindow(SW_HIDE);
}

void SetProgressPos(CWnd* window, int position, UINT controlId) {
    // A null window or one without the bar is ignored, so a step can report progress without
    // knowing what is shown.
    if (!window) return;
    if (CWnd* bar = window->GetDlgItem(static_cast<int>(controlId)))
        bar->SendMessage(PBM_SETPOS, static_cast<WPARAM>(position));
}

// Sets the scale from 0 to maximum against which SetProgressPos is read, so it belongs before the
// first position.
void SetProgressRange(CWnd* window, int maximum, UINT controlId) {
    if (!window) return;
    if (CWnd* bar = window->GetDlgItem(static_cast<int>(controlId))) bar->SendMessage(PBM_SETRANGE32, 0, maximum);
}

namespace {
// ShowMessageWindow returns the derived type, and a function pointer with a CWnd* result cannot
// take it directly.
CWnd* ShowForCore(HWND parent, UINT templateId, const char* text, BOOL fullScreen, const char* caption) {
    return ShowMessageWindow(parent, templateId, text, fullScreen, caption);
}
// Deleting through CWnd works because its destructor is virtual, and deleting null does nothing.
void DestroyForCore(CWnd* window) { delete window; }
const MessageWindowFunctions kFunctions = {ShowForCore, HideWindow, DestroyForCore, SetProgressRange, SetProgressPos};
// Any program that links these windows gets them in the core's steps too.
const bool kInstalled = (SetMessageWindowFunctions(&kFunctions), true);
}  // namespace

// Calling this also makes a linker take this object from a static library, which it may otherwise
// leave out together with kInstalled. A repeated call stores the same table again.
void InstallMessageWindows() { SetMessageWindowFunctions(&kFunctions); }
