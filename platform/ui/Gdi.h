// Drawing, for WM_PAINT handlers and owner-drawn controls: system colours,
// fonts, pens and device contexts.
#pragma once

#include "platform/ui/Wnd.h"

#define PS_SOLID 0
#define TRANSPARENT 1
#define OPAQUE 2
#define DT_LEFT 0x0
#define DT_CENTER 0x1
#define DT_RIGHT 0x2
#define DT_VCENTER 0x4
#define DT_BOTTOM 0x8
#define DT_WORDBREAK 0x10
#define DT_SINGLELINE 0x20
#define DT_END_ELLIPSIS 0x8000
#define DT_CALCRECT 0x400
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
// No colour: the control's own.
#define CLR_NONE 0xFFFFFFFFU
COLORREF GetSysColor(int index);

#define FW_NORMAL 400
#define FW_BOLD 700
struct LOGFONT {
    LONG lfHeight = 0;  // negative: character height in pixels
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    char lfFaceName[32] = {};
};
class CFont {
public:
    BOOL CreateFontIndirect(const LOGFONT* font);
    BOOL GetLogFont(LOGFONT* font) const;
    BOOL DeleteObject();
    bool HasFont() const { return m_valid; }
    LOGFONT m_font;
    bool m_valid = false;
};
// The font a window shows its text in.
BOOL GetWindowLogFont(const CWnd* wnd, LOGFONT* font);
// Shows a window's text in a font (null: the dialog's font again).
void SetWindowLogFont(CWnd* wnd, const LOGFONT* font);

class CPen {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL DeleteObject() {
        m_valid = false;
        return TRUE;
    }
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_colour = 0;
    bool m_valid = false;
};

class CDC {
public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    CPen* SelectObject(CPen* pen);
    CFont* SelectObject(CFont* font);
    POINT MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    void FillSolidRect(const RECT& rect, COLORREF colour);
    void FrameRect(const RECT& rect, COLORREF colour);
    // A one-pixel frame: top and left in one colour, bottom and right in the other.
    void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
    // The 3-D edges of buttons (EDGE_RAISED, EDGE_SUNKEN with BF_RECT): two frames, outer and inner.
    BOOL DrawEdge(RECT* rect, UINT edge, UINT flags);
    void DrawFocusRect(const RECT& rect);
    void SetPixel(int x, int y, COLORREF colour);
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    int SetBkMode(int mode);
    // Draws (or with DT_CALCRECT measures into rect) a text; the text height.
    int DrawText(const char* text, RECT* rect, UINT format);
    SIZE GetTextExtent(const char* text) const;
    // Copies an image of the image layer at (x, y), full size.
    void DrawImage(const class CImageObject& image, int x, int y);
    bool IsDrawing() const { return m_painter != nullptr; }
    void* GetPainter() const { return m_painter; }  // layer internal: the QPainter

protected:
    void* m_painter = nullptr;  // the painter of the paint event being handled
    CPen* m_pen = nullptr;
    CFont* m_font = nullptr;
    CPen m_defaultPen{PS_SOLID, 1, 0};
    POINT m_pos{0, 0};
    COLORREF m_textColour = 0;
    COLORREF m_bkColour = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    const CWnd* m_wnd = nullptr;
};
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
};

#define BDR_RAISEDOUTER 0x1
#define BDR_SUNKENOUTER 0x2
#define BDR_RAISEDINNER 0x4
#define BDR_SUNKENINNER 0x8
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define BF_RECT 0xF

// Owner-drawn controls.
#define ODS_SELECTED 0x1
#define ODS_DISABLED 0x4
#define ODS_FOCUS 0x10
#define ODS_DEFAULT 0x20
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemState;
    HWND hwndItem;
    CDC* pDC;
    RECT rcItem;
    UINT itemID;  // the item of an owner-drawn list, -1 for none
    DWORD_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;
