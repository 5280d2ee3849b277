// The common controls, menus, file choosers and drawing over Qt widgets.
#pragma once

#include "platform/Time.h"
#include "platform/ui/Wnd.h"

// Wraps the common Win32 controls, menus, choosers and drawing so that code written in the MFC
// manner runs over Qt widgets. The button, edit, list box, combo box and progress methods mostly
// pack their arguments into one window message and cast the answer back, so their state lives in
// the control and not in the wrapper. Their getters cast away const because SendMessage is not a
// const method. Menus, choosers, fonts, pens and the drawing context do keep state in their own
// members. CDC holds the current painter, pen, font, position and colours, and its drawing calls
// work from these.
class CButton : public CWnd {
public:
    int GetCheck() const { return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    UINT GetState() const { return static_cast<UINT>(const_cast<CButton*>(this)->SendMessage(BM_GETSTATE)); }
    void SetState(BOOL pushed) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(pushed)); }
    // Clears the whole type field and then puts in the new type. Masking the argument keeps stray
    // bits, such as window style flags, from changing anything outside that field.
    void SetButtonStyle(UINT style) { ModifyStyle(BS_TYPEMASK, style & BS_TYPEMASK); }
};

class CStatic : public CWnd {};

class CEdit : public CWnd {
public:
    // By the EM_SETSEL convention, 0 and -1 together select the whole text.
    void SetSel(int start, int end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
    void SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
    // Sends the same message as SetLimitText and differs just in taking a signed argument.
    void LimitText(int max) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(max)); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly))); }
};

// Text goes out as a raw address in the LPARAM, so it must be null-terminated and live through the
// call. By Win32 convention a failed call answers LB_ERR (-1), which is also what GetCurSel gives
// when nothing is selected; test an index for being negative before using it.
class CListBox : public CWnd {
public:
    int AddString(const char* text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    // By Win32 convention index -1 appends, and the line goes where it is told even in a sorted
    // list, unlike with AddString.
    int InsertString(int index, const char* text) {
        return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    // The length leaves out the terminating null, so a buffer for LB_GETTEXT needs one more byte:
    // a length of 5 needs 6.
    int GetTextLen(int index) const { return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
    void GetText(int index, CString& text) const;
    // The search begins after start and wraps round by Win32 convention, so -1 covers the list
    // from its first line.
    int FindStringExact(int start, const char* text) const {
        return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    // The value is pointer-sized and the list box gives it no meaning, so whatever it points to
    // stays the caller's to free. An item that stores -1 cannot be told from the LB_ERR answer.
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(const_cast<CListBox*>(this)->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index))); }
    int SetItemData(int index, DWORD_PTR data) { return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data))); }
    int GetHorizontalExtent() const { return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETHORIZONTALEXTENT)); }
    void SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent)); }
};

// Follows the same conventions as CListBox with the CB_ messages: raw text addresses in the
// LPARAM, and a negative answer for failure or no selection.
class CComboBox : public CWnd {
public:
    int AddString(const char* text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    int InsertString(int index, const char* text) {
        return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    void GetLBText(int index, CString& text) const;
    int FindStringExact(int start, const char* text) const {
        return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    // By Win32 convention this matches the beginning of an item and selects it, while
    // FindStringExact compares the whole text and leaves the selection alone.
    int SelectString(int start, const char* text) {
        return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(const_cast<CComboBox*>(this)->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index))); }
    int SetItemData(int index, DWORD_PTR data) { return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data))); }
};

class CProgressCtrl : public CWnd {
public:
    void SetRange32(int low, int high) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(low), high); }
    // Widening the shorts to int keeps their sign, so a range of -50 to 50 reaches SetRange32
    // unchanged.
    void SetRange(short low, short high) { SetRange32(low, high); }
    // PBM_SETPOS answers with the position before the change, not the new one.
    int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
    int GetPos() const { return static_cast<int>(const_cast<CProgressCtrl*>(this)->SendMessage(PBM_GETPOS)); }
};

class CDateTimeCtrl : public CWnd {
public:
    // GDT_VALID (0) with a time, GDT_NONE (1) when the "none" box is cleared.
    DWORD GetTime(COleDateTime& time) const;
    BOOL SetTime(const COleDateTime& time);
    // Gives FALSE for a picker made without DTS_SHOWNONE, since such a picker has no "none" state.
    BOOL SetTimeNone();
};
// Success is zero here, so compare GetTime's answer with GDT_VALID; used as a plain condition it
// reads the wrong way round.
#define GDT_VALID 0
#define GDT_NONE 1

// Report-view list control: a model/view table; rows carry texts, item data
// and a check box.
#define LVS_EX_GRIDLINES 0x1
#define LVS_EX_CHECKBOXES 0x4
#define LVS_EX_FULLROWSELECT 0x20
#define LVCFMT_LEFT 0
#define LVCFMT_RIGHT 1
#define LVCFMT_CENTER 2
#define LVNI_ALL 0
#define LVNI_SELECTED 2
class CListCtrl : public CWnd {
public:
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
    int InsertColumn(int index, const char* heading, int format = LVCFMT_LEFT, int width = -1);
    BOOL DeleteColumn(int index);
    int GetColumnCount() const;
    int InsertItem(int index, const char* text);
    BOOL SetItemText(int index, int subItem, const char* text);
    CString GetItemText(int index, int subItem) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetCheck(int index, BOOL check = TRUE);
    BOOL GetCheck(int index) const;
    int GetItemCount() const;
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    // The usual walk over the selected rows starts at -1 with LVNI_SELECTED, passes each answer
    // back in as start, and stops when the answer is -1.
    int GetNextItem(int start, int flags) const;
    int GetSelectedCount() const;
    // Just the bits named in mask change: state 0 with mask LVIS_SELECTED deselects a row and
    // leaves its other state bits as they were.
    BOOL SetItemState(int index, UINT state, UINT mask);
    BOOL EnsureVisible(int index, BOOL partialOk);
    // Turn drawing off before filling many rows and on again afterwards; the two calls belong in
    // pairs.
    void SetRedraw(BOOL redraw);
};

// ---- menus ----
#define MF_STRING 0x0
#define MF_GRAYED 0x1
#define MF_DISABLED 0x2
#define MF_CHECKED 0x8
#define MF_POPUP 0x10
#define MF_SEPARATOR 0x800
// Zero, like MF_STRING, so it cannot be tested with a bit mask: an item is addressed by command
// whenever MF_BYPOSITION is not set.
#define MF_BYCOMMAND 0x0
#define MF_BYPOSITION 0x400
#define TPM_LEFTALIGN 0x0
#define TPM_RIGHTBUTTON 0x2
#define TPM_RETURNCMD 0x100

// Copying is disabled because the items hold raw popup pointers, and two menus would then refer to
// the same submenus.
class CMenu {
public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    BOOL LoadMenu(UINT id);
    BOOL CreatePopupMenu();
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    CMenu* GetSubMenu(int position);
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    CString GetMenuString(int position) const;
    UINT EnableMenuItem(UINT id, UINT enable);
    UINT CheckMenuItem(UINT id, UINT check);
    // Shows the menu; the chosen command goes to the owner as WM_COMMAND
    // (or is returned with TPM_RETURNCMD). 0 when nothing was chosen.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* unused = nullptr);

    struct Item {
        UINT id = 0;
        CString text;
        UINT flags = 0;
        CMenu* popup = nullptr;
    };
    std::vector<Item> m_items;
};

// ---- file choosers ----
#define OFN_READONLY 0x1
#define OFN_OVERWRITEPROMPT 0x2
#define OFN_HIDEREADONLY 0x4
#define OFN_PATHMUSTEXIST 0x800
#define OFN_FILEMUSTEXIST 0x1000
// Construct it, adjust the public members such as the title or filter if needed, call DoModal, and
// read the path once that has answered IDOK.
class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr, DWORD flags = 0,
                const char* filter = nullptr, CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;
    virtual INT_PTR DoModal();
    CString GetPathName() const { return m_strPathName; }
    CString GetFileName() const;

    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strPathName;
    DWORD m_dwFlags;
    CString m_strFilter;
    CString m_strTitle;
    CWnd* m_pParent;
};
// Folder chooser; IDOK with the chosen folder.
INT_PTR BrowseForFolderDialog(CWnd* parent, const char* title, const char* startFolder, CString& folder);

// ---- drawing, for WM_PAINT handlers and owner-drawn controls ----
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
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
COLORREF GetSysColor(int index);

#define FW_NORMAL 400
#define FW_BOLD 700
struct LOGFONT {
    LONG lfHeight = 0;  // negative: character height in pixels
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    // Holds at most 31 bytes of name plus the terminating null; a name in UTF-8 may use several
    // bytes for one character.
    char lfFaceName[32] = {};
};
// A plain value with no system handle behind it; m_valid tells whether m_font describes a real
// choice, and HasFont reports that.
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

// A plain record of style, width and colour. A drawing context refers to its selected pen through
// a pointer, so the pen must outlive its time in the context.
class CPen {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    BOOL CreatePen(int style, int width, COLORREF colour);
    // There is no system object to free, so dropping the flag is enough; style, width and colour
    // keep their old values.
    BOOL DeleteObject() { m_valid = false; return TRUE; }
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
    // Answers with the pen selected before, by MFC convention, so that the caller can select it
    // again before its own pen goes out of scope.
    CPen* SelectObject(CPen* pen);
    CFont* SelectObject(CFont* font);
    POINT MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    void FillSolidRect(const RECT& rect, COLORREF colour);
    void FrameRect(const RECT& rect, COLORREF colour);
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
    // False whenever there is no painter, which is the state a new context starts in.
    bool IsDrawing() const { return m_painter != nullptr; }
    void* GetPainter() const { return m_painter; }  // layer internal: the QPainter

protected:
    void* m_painter = nullptr;  // the painter of the paint event being handled
    CPen* m_pen = nullptr;
    CFont* m_font = nullptr;
    CPen m_defaultPen{PS_SOLID, 1, 0};
    // The current position: MoveTo sets it, and LineTo draws from it.
    POINT m_pos{0, 0};
    COLORREF m_textColour = 0;
    // The defaults are black text on an opaque white background. A COLORREF holds red in its
    // lowest byte, so pure red is 0x0000FF.
    COLORREF m_bkColour = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    const CWnd* m_wnd = nullptr;
};
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
};

// Owner-drawn controls.
#define ODS_SELECTED 0x1
#define ODS_DISABLED 0x4
#define ODS_FOCUS 0x10
#define ODS_DEFAULT 0x20
// Describes one drawing request. itemState is a set of ODS_ bits that can occur together, such as
// selected with focus, so test them with a mask.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemState;
    HWND hwndItem;
    CDC* pDC;
    RECT rcItem;
    // The field is unsigned, so "none" reads as 0xFFFFFFFF; cast -1 to UINT before comparing.
    UINT itemID;  // the item of an owner-drawn list, -1 for none
    DWORD_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

// ---- cursors and mouse tracking ----
#define IDC_ARROW 32512
#define IDC_HAND 32649
void SetWindowCursor(CWnd* wnd, int cursorId);
#define TME_LEAVE 0x2
BOOL TrackMouseLeave(CWnd* wnd);

// ---- colour chooser ----
#define CC_RGBINIT 0x1
#define CC_FULLOPEN 0x2
class CColorDialog {
public:
    CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    virtual ~CColorDialog() = default;
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_colour; }
    COLORREF m_colour;
    DWORD m_dwFlags;
    // The array belongs to the caller and must stay alive for as long as the dialog may use it.
    COLORREF* lpCustColors = nullptr;  // 16 entries when set
    CWnd* m_pParent;
};

// ---- rich-text browser (HTML pages shown inside a dialog) ----
class CHtmlBrowser : public CWnd {
public:
    // Shows a local page; a missing page shows an error page instead.
    void Navigate(const char* path);
    CString GetLocationURL() const;
    CString GetPageText() const;
};
