// A static control drawn in its own colours and font, with an optional icon.
#include "core/ui/ColourLabel.h"

#include <cstring>

#include "core/TextHelpers.h"
#include "core/ui/CoreResources.h"
#include "core/ui/ImageFile.h"
#include "platform/Shell.h"
#include "platform/Utf8.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Menu.h"

BEGIN_MESSAGE_MAP(CColourLabel, CStatic)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CColourLabel::CColourLabel()
    : m_textColour(GetSysColor(COLOR_BTNTEXT)), m_backgroundColour(GetSysColor(COLOR_BTNFACE)) {}

// The window's own font, not the label's: each change starts from it.
bool CColourLabel::WindowFont(LOGFONT& font) const { return GetWindowLogFont(this, &font) != FALSE; }

// Copies the window's font so that the label can change its own without touching the shared one.
// If the window has none, OnPaint draws with the device context's default.
void CColourLabel::PreSubclassWindow() {
    LOGFONT font;
    if (WindowFont(font)) m_font.CreateFontIndirect(&font);
}

void CColourLabel::Redraw(bool redraw) {
    if (redraw) RedrawWindow();
}

void CColourLabel::SetFont(const LOGFONT& font, bool redraw) {
    LOGFONT f = font;
    // The weight in the given font is ignored: m_bBold decides it, so the bold state outlasts
    // later font changes.
    f.lfWeight = m_bBold ? FW_BOLD : FW_NORMAL;
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&f);
    Redraw(redraw);
}

void CColourLabel::SetBold(bool bold, bool redraw) {
    LOGFONT f;
    if (!WindowFont(f)) return;
    // The flag is set before SetFont, which reads it. If the window has no font, neither the flag
    // nor the label's font changes.
    m_bBold = bold;
    SetFont(f, redraw);
}

void CColourLabel::SetItalic(bool italic, bool redraw) {
    LOGFONT f;
    if (!WindowFont(f)) return;
    // Italic is not remembered in a field, so a later SetBold or ChangeFontSize starts again from
    // the window's font without it.
    f.lfItalic = italic;
    SetFont(f, redraw);
}

void CColourLabel::ChangeFontSize(int step, bool redraw) {
    LOGFONT f;
    if (!WindowFont(f)) return;
    // A negative height measures characters and a positive one whole cells, so the step moves away
    // from zero: with a step of 2, -12 becomes -14 and 16 becomes 18. Repeated calls do not add
    // up, as each starts from the window's font.
    f.lfHeight = f.lfHeight < 0 ? f.lfHeight - step : f.lfHeight + step;
    SetFont(f, redraw);
}

void CColourLabel::SetTextColour(COLORREF colour, bool redraw) {
    m_textColour = colour;
    Redraw(redraw);
}

void CColourLabel::SetBackgroundColour(COLORREF colour, bool redraw) {
    m_backgroundColour = colour;
    Redraw(redraw);
}

void CColourLabel::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, m_backgroundColour);
    dc.SetTextColor(m_textColour);
    dc.SetBkColor(m_backgroundColour);
    dc.SetBkMode(m_nBackgroundMode);
    // An icon replaces the text altogether. It is centred at the system icon size: in a client
    // area 100 wide, a 32 pixel icon starts at 34.
    if (m_hIcon) {
        DrawIcon(&dc, client.left + (client.Width() - GetSystemMetrics(SM_CXICON)) / 2,
                 client.top + (client.Height() - GetSystemMetrics(SM_CYICON)) / 2, m_hIcon);
        return;
    }
    if (m_font.HasFont()) dc.SelectObject(&m_font);
    CString text = GetWindowTextString();
    const DWORD type = GetStyle() & SS_TYPEMASK;
    UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    CRect r = client;
    r.left += m_nOffsetX;
    r.top += m_nOffsetY;
    // DrawText centres vertically only on a single line, so the two flags go together; without
    // SS_CENTERIMAGE the text wraps.
    format |= (GetStyle() & SS_CENTERIMAGE) ? (DT_VCENTER | DT_SINGLELINE) : DT_WORDBREAK;
    dc.DrawText(text, &r, format);
}

void CColourLabel::OnDestroy() { m_font.DeleteObject(); }
