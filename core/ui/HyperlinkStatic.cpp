// A static control that shows a link and opens it when clicked.
#include "core/ui/HyperlinkStatic.h"

#include <cstring>

#include "core/TextHelpers.h"
#include "core/ui/CoreResources.h"
#include "core/ui/ImageFile.h"
#include "platform/Shell.h"
#include "platform/Utf8.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Menu.h"

// Paints the control's caption as blue underlined text and reacts to the mouse only over that
// text. The first paint creates the font and then measures the caption; IsOverText relies on this
// size for both the hand cursor and the click. A click opens m_strLink, if set, and then notifies
// the parent.
BEGIN_MESSAGE_MAP(CHyperlinkStatic, CStatic)
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_MOUSEMOVE(){WM_MOUSELEAVE, 0, 0, 0,
                  [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {
                      static_cast<CHyperlinkStatic*>(t)->OnMouseLeave();
                      return 0;
                  }},
    END_MESSAGE_MAP()

        void CHyperlinkStatic::PreSubclassWindow() {
    // Without SS_NOTIFY a static control lets mouse messages pass through to the window beneath
    // it.
    ModifyStyle(0, SS_NOTIFY);
    m_strText = GetWindowTextString();
    m_bTextMeasured = false;
}

void CHyperlinkStatic::MakeLinkFont() {
    CWnd* parent = GetParent();
    LOGFONT f;
    // On failure m_bFontCreated stays false, so the next paint tries again.
    if (!GetWindowLogFont(parent ? parent : this, &f)) return;
    f.lfUnderline = 1;
    if (m_bBiggerBold) {
        f.lfWeight = FW_BOLD;
        // A negative height counts character height and a positive one cell height, so growing
        // moves away from zero: -11 becomes -13, 16 becomes 18.
        f.lfHeight = f.lfHeight < 0 ? f.lfHeight - 2 : f.lfHeight + 2;
    }
    m_linkFont.CreateFontIndirect(&f);
    m_bFontCreated = true;
}

void CHyperlinkStatic::Measure(CDC& dc) {
    if (m_bTextMeasured || !m_bFontCreated) return;
    dc.SelectObject(&m_linkFont);
    CString shown = m_strText;
    // DrawText treats an ampersand as a prefix and does not show it, so it must not add to the
    // width.
    shown.Remove('&');
    SIZE size = dc.GetTextExtent(shown);
    m_nTextWidth = size.cx;
    m_nTextHeight = size.cy;
    m_bTextMeasured = true;
}

void CHyperlinkStatic::OnPaint() {
    CPaintDC dc(this);
    if (!m_bFontCreated) MakeLinkFont();
    dc.SelectObject(&m_linkFont);
    Measure(dc);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 255));
    CRect client;
    GetClientRect(&client);
    CRect r(0, 0, client.right, client.bottom);
    dc.DrawText(m_strText, &r, DT_LEFT | DT_SINGLELINE);
}

bool CHyperlinkStatic::IsOverText(POINT point) const {
    return m_bTextMeasured && point.x >= 0 && point.x < m_nTextWidth && point.y >= 0 && point.y < m_nTextHeight;
}

void CHyperlinkStatic::OnMouseMove(UINT, POINT point) {
    if (!m_bMouseTracked) {
        // Leave tracking ends once the leave message arrives, so OnMouseLeave clears the flag and
        // the next move requests it anew.
        m_bMouseTracked = TrackMouseLeave(this) != FALSE;
        return;
    }
    SetWindowCursor(this, IsOverText(point) ? IDC_HAND : IDC_ARROW);
}

void CHyperlinkStatic::OnMouseLeave() {
    m_bMouseTracked = false;
    SetWindowCursor(this, IDC_ARROW);
}

void CHyperlinkStatic::OnLButtonDown(UINT, POINT point) {
    if (!IsOverText(point)) return;
    // An empty link opens nothing, but the parent is still notified, so the dialog can supply the
    // action.
    if (!m_strLink.IsEmpty()) ShellOpen(m_strLink);
    // A notifying link also tells its dialog it was clicked (STN_CLICKED).
    if ((GetStyle() & SS_NOTIFY) && GetParent())
        GetParent()->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID() & 0xFFFF),
                                 reinterpret_cast<LPARAM>(m_hWnd));
}

void CHyperlinkStatic::OnDestroy() {
    m_linkFont.DeleteObject();
    m_bFontCreated = false;
}
