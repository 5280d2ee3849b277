// A static control that shows a link and opens it when clicked.
#pragma once

#include "platform/ui/Gdi.h"
#include "platform/ui/Static.h"

class CHyperlinkStatic : public CStatic {
public:
    void SetLink(const char* link) { m_strLink = link; }
    void PreSubclassWindow() override;
    void OnPaint();
    void OnLButtonDown(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnMouseLeave();
    void OnDestroy();
    // Whether a point of the control lies on the measured text.
    bool IsOverText(POINT point) const;

    CString m_strText;
    CString m_strLink;
    CFont m_linkFont;
    int m_nTextWidth = 0;
    int m_nTextHeight = 0;
    bool m_bFontCreated = false;
    bool m_bMouseTracked = false;
    bool m_bTextMeasured = false;
    bool m_bBiggerBold = false;
    DECLARE_MESSAGE_MAP()

private:
    void MakeLinkFont();
    void Measure(CDC& dc);
};
