// An owner-drawn button with icons or bitmaps for its normal, pressed, hover and disabled looks.
#include "core/ui/IconButton.h"

#include <cstring>

#include "core/TextHelpers.h"
#include "core/ui/CoreResources.h"
#include "core/ui/ImageFile.h"
#include "platform/Shell.h"
#include "platform/Utf8.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Menu.h"

// Paints a button in one of three looks, disabled, pressed or normal with a hover variant, from
// optional bitmaps, icons and system colours. DrawItem first lets TrackPushedState match the
// pushed state to the cursor, then lays out the caption around the icon and paints face, icon,
// edge, focus frame and caption in that order. An empty bitmap slot draws nothing, so the faces
// fall back to a plain fill.
void CDibImage::Draw(CDC* dc, int x, int y) const {
    if (dc && m_pBits) dc->DrawImage(*m_pBits, x, y);
}

CIconButton::CIconButton() = default;

CString CIconButton::GetShownTooltip() const {
    return m_bPushedLook && !m_strAltTooltip.IsEmpty() ? m_strAltTooltip : m_strTooltip;
}

// The first call creates the tooltip and later ones only replace its text; if creation fails, the
// next call tries again. The alternative text shows only while m_bPushedLook is set and the text
// is not empty.
void CIconButton::SetTooltip(const char* text, const char* alternative) {
    m_strTooltip = text;
    m_strAltTooltip = alternative;
    const CString shown = GetShownTooltip();
    if (m_tooltip.IsCreated()) {
        m_tooltip.UpdateTipText(shown, this);
    } else if (m_tooltip.Create(this)) {
        m_tooltip.AddTool(this, shown);
        m_tooltip.Activate(TRUE);
        m_tooltip.SetMaxTipWidth(300);
    }
}

bool CIconButton::TrackPushedState() {
    POINT cursor;
    if (!m_bTracking || GetCapture() != this || !GetCursorPos(&cursor)) return false;
    const bool pushed = (GetState() & BST_PUSHED) != 0;
    const bool over = WindowFromPoint(cursor) == this;
    // Equal states mean nothing to change, which also ends the recursion: the redraw caused by
    // SetState finds both equal and goes on to paint.
    if (over == pushed) return false;
    SetState(over);
    return true;
}

// Returns the previous colour so a caller can restore it; the new one shows at the next redraw.
COLORREF CIconButton::SetTextColour(COLORREF colour) {
    COLORREF old = m_textColour;
    m_textColour = colour;
    return old;
}

void CIconButton::DrawItem(DRAWITEMSTRUCT* item) {
    // A change of the pushed state draws the button again by itself.
    if (TrackPushedState()) return;
    CDC* dc = item->pDC;
    CRect r(item->rcItem);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The caption keeps two pixels from the focus frame: an inset of 3 leaves 5 on each side.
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
        if (m_nEdge && !m_bFlat) dc->DrawEdge(&r, EDGE_RAISED, BF_RECT);
        // The caption is drawn twice, a highlight copy and then a grey one a pixel up and left,
        // which gives the engraved look. The return skips the focus frame and m_textColour.
        dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        dc->DrawText(caption, &text, m_nTextFormat);
        CRect up = text;
        up.OffsetRect(-1, -1);
        dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        dc->DrawText(caption, &up, m_nTextFormat);
        return;
    }
    // m_bPushedLook keeps the button looking pressed even when it is not held down.
    if ((item->itemState & ODS_SELECTED) || m_bPushedLook) {
        if (m_facePressed.IsValid()) m_facePressed.Draw(dc, m_nEdge, m_nEdge);
        else dc->FillSolidRect(r, face);
        const int shift = m_bShift ? 1 : 0;
        if (m_hIconPressed) DrawIcon(dc, m_iconRect.left + shift, m_iconRect.top + shift, m_hIconPressed);
        // The caption moves by the same pixel as the icon, so the two stay aligned.
        if (m_bShift) text.OffsetRect(1, 1);
        if (m_nEdge && m_bFlat) dc->Draw3dRect(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        else if (m_nEdge) dc->DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
    } else {
        const CDibImage& slot = m_bHover && m_faceHover.IsValid() ? m_faceHover : m_faceNormal;
        if (slot.IsValid()) slot.Draw(dc, 0, 0);
        else dc->FillSolidRect(r, face);
        HICON icon = m_bHover && m_hIconHover ? m_hIconHover : m_hIcon;
        if (icon) DrawIcon(dc, m_iconRect.left, m_iconRect.top, icon);
        // A flat button has an edge only under hover; others have it whenever m_nEdge is set.
        if (m_nEdge && (m_bHover || !m_bFlat)) {
            if (item->itemState & ODS_DEFAULT) {
                dc->DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
                CRect inner = r;
                inner.DeflateRect(1, 1);
                dc->DrawEdge(&inner, EDGE_RAISED, BF_RECT);
            } else if (m_bFlat) {
                dc->Draw3dRect(r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
            } else {
                dc->DrawEdge(&r, EDGE_RAISED, BF_RECT);
            }
        }
    }
    if ((item->itemState & ODS_FOCUS) && m_nFocusInset > 0) {
        // Four strips form the frame: for an 80 by 24 button at the origin with inset 4, the
        // horizontal ones start at (5,4) and (5,20), the vertical ones at (4,5) and (76,5).
        CRect focus(r.left + m_nFocusInset, r.top + m_nFocusInset, r.right - m_nFocusInset, r.bottom - m_nFocusInset);
        m_focusHorizontal.Draw(dc, focus.left + 1, focus.top);
        m_focusHorizontal.Draw(dc, focus.left + 1, focus.bottom);
        m_focusVertical.Draw(dc, focus.left, focus.top + 1);
        m_focusVertical.Draw(dc, focus.right, focus.top + 1);
    }
    dc->SetTextColor(m_textColour);
    dc->DrawText(caption, &text, m_nTextFormat);
}
