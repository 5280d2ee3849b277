// The owner-drawn button that shows and picks a colour.
#include "core/ui/ColourButton.h"

#include "platform/ui/ColorDialog.h"

// The click notification normally goes to the parent; reflection brings it back to the button, so
// a dialog needs no handler of its own.
BEGIN_MESSAGE_MAP(CColourButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CColourButton::PreSubclassWindow() { ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW); }

void CColourButton::SetColour(COLORREF colour) {
    m_colour = colour;
    // No erase is needed, since DrawItem fills the whole rectangle itself.
    Invalidate(FALSE);
}

void CColourButton::OnClicked() {
    if (!m_bPickingEnabled) return;
    CColorDialog dlg(m_colour, CC_RGBINIT | CC_FULLOPEN, GetParent());
    // The dialog edits the caller's array in place, so custom colours last between openings as
    // long as the caller keeps the array.
    if (m_pCustomColours) dlg.lpCustColors = m_pCustomColours;
    if (dlg.DoModal() == IDOK && dlg.GetColor() != m_colour) {
        m_colour = dlg.GetColor();
        Invalidate(FALSE);
    }
}

void CColourButton::DrawItem(DRAWITEMSTRUCT* item) {
    CDC* dc = item->pDC;
    CRect r(item->rcItem);
    const bool pressed = item->itemState & ODS_SELECTED, disabled = item->itemState & ODS_DISABLED;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    dc->FillSolidRect(r, face);
    if (item->itemState & ODS_FOCUS) dc->DrawFocusRect(r);
    // Each layer is inset from the one before. A button 60 by 20 has its frame from 2 to 58
    // across, the body from 3 to 57 and the colour from 5 to 55.
    CRect frame(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2);
    dc->FrameRect(frame, m_bDarkBorder ? GetSysColor(COLOR_3DDKSHADOW) : face);
    // A push-button face: raised, or sunken while held down.
    CRect body(frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1);
    dc->FillSolidRect(body, face);
    dc->DrawEdge(&body, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    CRect swatch(body.left + 2, body.top + 2, body.right - 2, body.bottom - 2);
    dc->FillSolidRect(swatch, m_colour);
    if (disabled) {
        // Covering every second pixel with the face colour, in a checkerboard, gives the dimmed
        // look while the colour stays recognisable.
        for (int y = swatch.top; y < swatch.bottom; ++y)
            for (int x = swatch.left; x < swatch.right; ++x)
                if ((x + y) % 2 == 0) dc->SetPixel(x, y, face);
    }
    CString caption = GetWindowTextString();
    if (!caption.IsEmpty()) {
        CRect text = swatch;
        // The text is centred, so adding 2 to the right and bottom moves it by 1 pixel, in step
        // with the sunken edge.
        if (pressed) text.right += 2, text.bottom += 2;
        dc->SetBkMode(TRANSPARENT);
        const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
        if (disabled) {
            // The highlight copy goes first, one pixel down and right, so that the grey text lies
            // on top and looks engraved.
            CRect shadow = text;
            shadow.OffsetRect(1, 1);
            dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
            dc->DrawText(caption, &shadow, format);
            dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        } else {
            dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
        }
        dc->DrawText(caption, &text, format);
    }
}
