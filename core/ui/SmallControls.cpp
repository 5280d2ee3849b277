#include "core/ui/SmallControls.h"

#include <cstring>

#include "core/ui/CoreResources.h"
#include "core/ui/ImageFile.h"
#include "core/TextHelpers.h"
#include "platform/Shell.h"
#include "platform/Utf8.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Menu.h"

// ---- colour label ----

BEGIN_MESSAGE_MAP(CColourLabel, CStatic)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CColourLabel::CColourLabel() : m_textColour(GetSysColor(COLOR_BTNTEXT)), m_backgroundColour(GetSysColor(COLOR_BTNFACE)) {}

// The window's own font, not the label's: each change starts from it.
bool CColourLabel::WindowFont(LOGFONT& font) const { return GetWindowLogFont(this, &font) != FALSE; }

void CColourLabel::PreSubclassWindow() {
    LOGFONT font;
    if (WindowFont(font)) m_font.CreateFontIndirect(&font);
}

void CColourLabel::Redraw(bool redraw) {
    if (redraw) RedrawWindow();
}

void CColourLabel::SetFont(const LOGFONT& font, bool redraw) {
    LOGFONT f = font;
    f.lfWeight = m_bBold ? FW_BOLD : FW_NORMAL;
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&f);
    Redraw(redraw);
}

void CColourLabel::SetBold(bool bold, bool redraw) {
    LOGFONT f;
    if (!WindowFont(f)) return;
    m_bBold = bold;
    SetFont(f, redraw);
}

void CColourLabel::SetItalic(bool italic, bool redraw) {
    LOGFONT f;
    if (!WindowFont(f)) return;
    f.lfItalic = italic;
    SetFont(f, redraw);
}

void CColourLabel::ChangeFontSize(int step, bool redraw) {
    LOGFONT f;
    if (!WindowFont(f)) return;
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
    format |= (GetStyle() & SS_CENTERIMAGE) ? (DT_VCENTER | DT_SINGLELINE) : DT_WORDBREAK;
    dc.DrawText(text, &r, format);
}

void CColourLabel::OnDestroy() { m_font.DeleteObject(); }

// ---- hyperlink ----

BEGIN_MESSAGE_MAP(CHyperlinkStatic, CStatic)
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    {WM_MOUSELEAVE, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { static_cast<CHyperlinkStatic*>(t)->OnMouseLeave(); return 0; }},
END_MESSAGE_MAP()

void CHyperlinkStatic::PreSubclassWindow() {
    ModifyStyle(0, SS_NOTIFY);
    m_strText = GetWindowTextString();
    m_bTextMeasured = false;
}

void CHyperlinkStatic::MakeLinkFont() {
    CWnd* parent = GetParent();
    LOGFONT f;
    if (!GetWindowLogFont(parent ? parent : this, &f)) return;
    f.lfUnderline = 1;
    if (m_bBiggerBold) {
        f.lfWeight = FW_BOLD;
        f.lfHeight = f.lfHeight < 0 ? f.lfHeight - 2 : f.lfHeight + 2;
    }
    m_linkFont.CreateFontIndirect(&f);
    m_bFontCreated = true;
}

void CHyperlinkStatic::Measure(CDC& dc) {
    if (m_bTextMeasured || !m_bFontCreated) return;
    dc.SelectObject(&m_linkFont);
    CString shown = m_strText;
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
    if (IsOverText(point) && !m_strLink.IsEmpty()) ShellOpen(m_strLink);
}

void CHyperlinkStatic::OnDestroy() {
    m_linkFont.DeleteObject();
    m_bFontCreated = false;
}

// ---- picture ----

void CPictureBox::PreSubclassWindow() { ModifyStyle(SS_TYPEMASK, SS_BITMAP); }

void CPictureBox::LoadImageFile(const char* path) {
    CRect client;
    GetClientRect(&client);
    if (!m_bFirstTaken) {
        m_firstClient = client;
        m_bFirstTaken = true;
    } else if (client.Width() == 0 && client.Height() == 0) {
        client = m_firstClient;
    }
    m_pImage = LoadImageByExtension(path);
    if (!m_pImage) {
        SetStaticImage(this, nullptr);
        return;
    }
    const double w = m_pImage->GetWidth(), h = m_pImage->GetHeight();
    const double W = client.Width(), H = client.Height();
    const double fittedHeight = W / w * h;
    int nw, nh;
    if (fittedHeight > H) {
        nw = static_cast<int>(w * H / h);
        nh = static_cast<int>(H);
    } else {
        nw = static_cast<int>(W);
        nh = static_cast<int>(fittedHeight);
    }
    m_pImage->Resample(std::max(nw, 1), std::max(nh, 1), 0);
    SetStaticImage(this, m_pImage.get());
}

// ---- icon button ----

void CDibImage::Draw(CDC* dc, int x, int y) const {
    if (dc && m_pBits) dc->DrawImage(*m_pBits, x, y);
}

CIconButton::CIconButton() = default;

CString CIconButton::GetShownTooltip() const {
    return m_bPushedLook && !m_strAltTooltip.IsEmpty() ? m_strAltTooltip : m_strTooltip;
}

void CIconButton::SetTooltip(const char* text, const char* alternative) {
    m_strTooltip = text;
    m_strAltTooltip = alternative;
    SetToolTipText(GetShownTooltip());
    m_bTooltipCreated = m_hWnd != nullptr;
}

COLORREF CIconButton::SetTextColour(COLORREF colour) {
    COLORREF old = m_textColour;
    m_textColour = colour;
    return old;
}

void CIconButton::DrawItem(DRAWITEMSTRUCT* item) {
    CDC* dc = item->pDC;
    CRect r(item->rcItem);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    CRect text(r.left + m_nFocusInset + 2, r.top, r.right - m_nFocusInset - 2, r.bottom);
    if (m_hIcon) {
        if (m_nIconPlacement == 0x100) text.left += m_iconRect.Width();
        else if (m_nIconPlacement == 0x200) text.right -= m_iconRect.Width();
        else if (m_nIconPlacement == 0x300) text.top += m_iconRect.bottom, text.bottom -= m_nFocusInset + 1;
    }
    dc->SetBkMode(TRANSPARENT);
    if (m_font.HasFont()) dc->SelectObject(&m_font);
    CString caption = GetWindowTextString();
    if (item->itemState & ODS_DISABLED) {
        if (m_faceDisabled.IsValid()) m_faceDisabled.Draw(dc, 0, 0);
        else dc->FillSolidRect(r, face);
        if (m_hIcon) DrawIcon(dc, m_iconRect.left, m_iconRect.top, m_hIcon, DSS_DISABLED);
        if (m_nEdge && !m_bFlat) dc->FrameRect(r, GetSysColor(COLOR_BTNSHADOW));
        dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        dc->DrawText(caption, &text, m_nTextFormat);
        CRect up = text;
        up.OffsetRect(-1, -1);
        dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        dc->DrawText(caption, &up, m_nTextFormat);
        return;
    }
    if ((item->itemState & ODS_SELECTED) || m_bPushedLook) {
        if (m_facePressed.IsValid()) m_facePressed.Draw(dc, m_nEdge, m_nEdge);
        else dc->FillSolidRect(r, face);
        const int shift = m_bShift ? 1 : 0;
        if (m_hIconPressed) DrawIcon(dc, m_iconRect.left + shift, m_iconRect.top + shift, m_hIconPressed);
        if (m_bShift) text.OffsetRect(1, 1);
        if (m_nEdge) dc->FrameRect(r, GetSysColor(COLOR_BTNSHADOW));
    } else {
        const CDibImage& slot = m_bHover && m_faceHover.IsValid() ? m_faceHover : m_faceNormal;
        if (slot.IsValid()) slot.Draw(dc, 0, 0);
        else dc->FillSolidRect(r, face);
        HICON icon = m_bHover && m_hIconHover ? m_hIconHover : m_hIcon;
        if (icon) DrawIcon(dc, m_iconRect.left, m_iconRect.top, icon);
        if (m_nEdge && (m_bHover || !m_bFlat)) dc->FrameRect(r, GetSysColor(m_bFlat ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
    }
    if ((item->itemState & ODS_FOCUS) && m_nFocusInset > 0) {
        CRect focus(r.left + m_nFocusInset, r.top + m_nFocusInset, r.right - m_nFocusInset, r.bottom - m_nFocusInset);
        m_focusHorizontal.Draw(dc, focus.left + 1, focus.top);
        m_focusHorizontal.Draw(dc, focus.left + 1, focus.bottom);
        m_focusVertical.Draw(dc, focus.left, focus.top + 1);
        m_focusVertical.Draw(dc, focus.right, focus.top + 1);
    }
    dc->SetTextColor(m_textColour);
    dc->DrawText(caption, &text, m_nTextFormat);
}

// ---- in-place editors ----

UINT CInPlaceEditMenu::ChooseMenu() const {
    if (m_bOfferCopyPaste) {
        if (m_bOfferTicked && m_bOfferSelected) return IDR_INPLACE_MENU_COPY_ALL;
        if (m_bOfferTicked) return IDR_INPLACE_MENU_COPY_TICKED;
        if (m_bOfferSelected) return IDR_INPLACE_MENU_COPY_SELECTED;
        return IDR_INPLACE_MENU_COPY;
    }
    if (m_bOfferTicked && m_bOfferSelected) return IDR_INPLACE_MENU_TICKED_SELECTED;
    if (m_bOfferTicked) return IDR_INPLACE_MENU_TICKED;
    if (m_bOfferSelected) return IDR_INPLACE_MENU_SELECTED;
    return IDR_INPLACE_MENU;
}

void CInPlaceEditMenu::ShowContextMenu(CWnd* clicked, int x, int y) {
    RegisterCoreResources();
    CMenu menu;
    if (!menu.LoadMenu(ChooseMenu())) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup && clicked) popup->TrackPopupMenu(TPM_RIGHTBUTTON, x, y, clicked->GetParent());
}

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
    ON_WM_CONTEXTMENU()
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CInPlaceEdit::OnContextMenu(CWnd*, POINT point) { ShowContextMenu(this, point.x, point.y); }

bool CInPlaceEdit::AcceptsInNumberMode(UINT ch) {
    if (ch == 8) return true;
    // The currency signs pound, dollar, euro and yen, and R, k and Z.
    for (UINT sign : {0xA3u, 0x24u, 0x20ACu, 0xA5u, static_cast<UINT>('R'), static_cast<UINT>('k'), static_cast<UINT>('Z')})
        if (ch == sign) return true;
    if (ch >= 0x80) return false;
    char text[2] = {static_cast<char>(ch), 0};
    return IsNumericText(text, true);
}

void CInPlaceEdit::OnChar(UINT ch, UINT, UINT) {
    if (m_bNumberMode && !AcceptsInNumberMode(ch)) return;
    Default();
}

BEGIN_MESSAGE_MAP(CInPlaceComboBox, CComboBox)
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_INPLACE_SAVE, OnSaveChanges)
    ON_COMMAND(ID_INPLACE_UPDATE_TICKED, OnUpdateTicked)
    ON_COMMAND(ID_INPLACE_UPDATE_SELECTED, OnUpdateSelected)
    ON_COMMAND(ID_INPLACE_CANCEL, OnCancelEditing)
END_MESSAGE_MAP()

void CInPlaceComboBox::PreSubclassWindow() { m_edit.SubclassDlgItem(IDC_INPLACE_EDIT_PART, this); }

void CInPlaceComboBox::OnContextMenu(CWnd*, POINT point) { ShowContextMenu(this, point.x, point.y); }

namespace {
void PostToParent(CWnd* wnd, UINT command) {
    if (CWnd* parent = wnd->GetParent()) parent->PostMessage(WM_COMMAND, command, 0);
}
}  // namespace

void CInPlaceComboBox::OnSaveChanges() { PostToParent(this, ID_INPLACE_SAVE); }
void CInPlaceComboBox::OnUpdateTicked() { PostToParent(this, ID_INPLACE_UPDATE_TICKED); }
void CInPlaceComboBox::OnUpdateSelected() { PostToParent(this, ID_INPLACE_UPDATE_SELECTED); }
void CInPlaceComboBox::OnCancelEditing() { CancelEditing(); }
void CInPlaceComboBox::CancelEditing() { PostToParent(this, ID_INPLACE_CANCEL); }
