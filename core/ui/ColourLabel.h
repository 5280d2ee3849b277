// A static control drawn in its own colours and font, with an optional icon.
#pragma once

#include "platform/ui/Gdi.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Static.h"

// The setters with a redraw flag store the new look, and OnPaint applies it. Pass false while
// several settings change, then redraw once at the end.
class CColourLabel : public CStatic {
public:
    CColourLabel();
    void PreSubclassWindow() override;
    void SetFont(const LOGFONT& font, bool redraw);
    void SetBold(bool bold, bool redraw);
    void SetItalic(bool italic, bool redraw);
    void ChangeFontSize(int step, bool redraw);
    void SetTextColour(COLORREF colour, bool redraw);
    void SetBackgroundColour(COLORREF colour, bool redraw);
    void OnPaint();
    void OnDestroy();

    CFont m_font;
    COLORREF m_textColour;
    COLORREF m_backgroundColour;
    bool m_bBold = false;
    // The offsets push the text in from the left and top edges; an icon is not affected.
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    // The label draws this icon but does not destroy it, so the owner must keep it valid while the
    // label can paint.
    HICON m_hIcon = nullptr;
    int m_nBackgroundMode = OPAQUE;
    DECLARE_MESSAGE_MAP()

private:
    bool WindowFont(LOGFONT& font) const;
    void Redraw(bool redraw);
};
