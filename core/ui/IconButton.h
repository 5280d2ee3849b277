// An owner-drawn button with icons or bitmaps for its normal, pressed, hover and disabled looks.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageObject.h"
#include "platform/ui/ToolTipCtrl.h"

// A device-independent bitmap slot of an icon button.
class CDibImage {
public:
    bool IsValid() const { return m_pBits != nullptr; }
    void Draw(CDC* dc, int x, int y) const;
    std::unique_ptr<CImageObject> m_pBits;
};

class CIconButton : public CButton {
public:
    CIconButton();
    void SetTooltip(const char* text, const char* alternative);
    COLORREF SetTextColour(COLORREF colour);
    void SetDrawOptions(int, int, int, int, COLORREF) {}
    void DrawItem(DRAWITEMSTRUCT* item) override;
    CString GetShownTooltip() const;

private:
    // While the button has the capture: pushed under the cursor, released off it; true when the state changed.
    bool TrackPushedState();

public:
    CFont m_font;
    CString m_strTooltip;
    CString m_strAltTooltip;
    BYTE m_bPushedLook = 0;
    BYTE m_bShift = 0;
    CDibImage m_faceNormal, m_facePressed, m_faceDisabled, m_faceHover, m_focusHorizontal, m_focusVertical;
    BYTE m_bHover = 0;
    BYTE m_bTracking = 0;
    CToolTipCtrl m_tooltip;
    short m_nFocusInset = 0;
    COLORREF m_textColour = 0;
    int m_nEdge = 0;
    HICON m_hIcon = nullptr, m_hIconPressed = nullptr, m_hIconHover = nullptr;
    CRect m_iconRect;
    UINT m_nTextFormat = 0;
    UINT m_nIconPlacement = 0;
    BYTE m_bFlat = 0;
};
