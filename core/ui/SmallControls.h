// Small controls that dialogs attach to controls of their templates: colour
// labels, hyperlinks, pictures, icon buttons and the in-place editors of lists.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Static.h"
#include "platform/ui/ImageObject.h"

#include "platform/ui/Icons.h"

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
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    HICON m_hIcon = nullptr;
    int m_nBackgroundMode = OPAQUE;
    DECLARE_MESSAGE_MAP()

private:
    bool WindowFont(LOGFONT& font) const;
    void Redraw(bool redraw);
};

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

class CPictureBox : public CStatic {
public:
    void PreSubclassWindow() override;
    void LoadImageFile(const char* path);
    std::unique_ptr<CImageObject> m_pImage;
    CRect m_firstClient;
    bool m_bFirstTaken = false;
};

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

    CFont m_font;
    CString m_strTooltip;
    CString m_strAltTooltip;
    BYTE m_bPushedLook = 0;
    BYTE m_bShift = 0;
    CDibImage m_faceNormal, m_facePressed, m_faceDisabled, m_faceHover, m_focusHorizontal, m_focusVertical;
    BYTE m_bHover = 0;
    BYTE m_bTracking = 0;
    bool m_bTooltipCreated = false;
    short m_nFocusInset = 0;
    COLORREF m_textColour = 0;
    int m_nEdge = 0;
    HICON m_hIcon = nullptr, m_hIconPressed = nullptr, m_hIconHover = nullptr;
    CRect m_iconRect;
    UINT m_nTextFormat = 0;
    UINT m_nIconPlacement = 0;
    BYTE m_bFlat = 0;
};

// Which context menu the in-place editors show.
class CInPlaceEditMenu {
public:
    virtual ~CInPlaceEditMenu() = default;
    UINT ChooseMenu() const;
    void ShowContextMenu(CWnd* clicked, int x, int y);
    bool m_bOfferTicked = false;
    bool m_bOfferSelected = false;
    bool m_bOfferCopyPaste = false;
};

class CInPlaceEdit : public CEdit, public CInPlaceEditMenu {
public:
    void OnContextMenu(CWnd* wnd, POINT point);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    // In number mode: digits, ".", "-", the currency signs, R, k, Z and backspace.
    static bool AcceptsInNumberMode(UINT ch);
    bool m_bNumberMode = false;
    DECLARE_MESSAGE_MAP()
};

class CInPlaceComboBox : public CComboBox, public CInPlaceEditMenu {
public:
    void PreSubclassWindow() override;
    void OnContextMenu(CWnd* wnd, POINT point);
    virtual void CancelEditing();
    void OnSaveChanges();
    void OnUpdateTicked();
    void OnUpdateSelected();
    void OnCancelEditing();
    CInPlaceEdit m_edit;
    DECLARE_MESSAGE_MAP()
};

class CInPlaceDateTimeCtrl : public CDateTimeCtrl, public CInPlaceEditMenu {};
