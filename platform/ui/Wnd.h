// Windows and message maps over Qt widgets. No Qt header is included here: a
// CWnd holds its widget as an opaque pointer.
#pragma once

#include <functional>
#include <vector>

#include "platform/Collections.h"
#include "platform/Exceptions.h"
#include "platform/Window.h"
#include "platform/ui/DialogTemplate.h"

// Gives window code written in the MFC style its types and constants on top of Qt: geometry
// structs, Win32 message numbers, message maps and the CWnd base class. The ON_ macros turn
// handler methods into rows of a static table, and each table points to the table of its base
// class, so a search can start at the most derived class and walk upwards. OnWndMsg runs that
// search. The row's function then unpacks wParam and lParam and calls the handler. CWnd also holds
// the window's handle, widget, parent, id and style, plus the last message, which Default hands on
// to DefWindowProc.
class QWidget;

// ---- geometry ----
struct POINT {
    LONG x, y;
};
struct SIZE {
    LONG cx, cy;
};
struct RECT {
    LONG left, top, right, bottom;
};
typedef RECT* LPRECT;
// Adds methods but no data to RECT, so a CRect can be passed wherever an LPRECT is wanted and be
// filled in there. Nothing swaps reversed edges, so Width and Height can be negative.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    // The right edge is outside the rectangle, so no 1 is added: left 10 and right 30 give 20,
    // covering 10 to 29.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // A reversed rectangle counts as empty too: left 10 and right 5 give a width of -5.
    bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    // Right and bottom edges are outside.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // Moves opposite edges by the same amount, which keeps the size. Negative values move left or
    // up.
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Moves each edge inwards, so the width shrinks by twice dx: 0,0,100,50 deflated by 10,5
    // becomes 10,5,90,45. Negative values enlarge it. Too large a value crosses the edges: 0 to 10
    // deflated by 6 becomes 6 to 4, which IsRectEmpty reports as empty.
    void DeflateRect(int dx, int dy) {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
    }
    bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
// Reaches OnGetMinMaxInfo as a pointer taken from lParam, so the handler changes the sender's own
// struct and needs no return value.
struct MINMAXINFO {
    POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition, ptMaxPosition;
    RECT rcNormalPosition;
};

// lParam of WM_HELP: the control that had the focus when F1 was pressed.
#define HELPINFO_WINDOW 0x0001
struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    UINT_PTR dwContextId;
    POINT MousePos;
};

// ---- messages and notifications ----
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_GETMINMAXINFO 0x0024
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_CONTEXTMENU 0x007B
#define WM_KEYDOWN 0x0100
#define WM_CHAR 0x0102
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_MOUSELEAVE 0x02A3
// By Win32 convention an application's own messages start here. Keep them below WM_REFLECT_BASE:
// from 0xBC00 up they could share a number with a reflected message, such as 0xBD11 for a
// reflected WM_COMMAND.
#define WM_APP 0x8000
// Notifications reflected back to the control that sent them.
#define WM_REFLECT_BASE 0xBC00

// The SIZE_ values travel in wParam of WM_SIZE and arrive as the first argument of OnSize.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
// SW_SHOWNORMAL and SW_NORMAL are both 1, SW_SHOWMAXIMIZED and SW_MAXIMIZE both 3, so a switch can
// list just one name of each pair.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
// Single bits to be joined with |: SWP_NOSIZE | SWP_NOMOVE is 3.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010

// Codes are not unique across kinds of control: LBN_SELCHANGE and CBN_SELCHANGE are both 1,
// LBN_DBLCLK and CBN_DBLCLK both 2. What separates them in a message map is the control id.
// BN_CLICKED is 0, the same code ON_COMMAND stores, so a row for a button click equals a command
// row with that id.
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
// WM_NOTIFY codes count down from zero in unsigned arithmetic: 0U - 2U is 0xFFFFFFFE. That keeps
// them far from the small WM_COMMAND codes. Compare them as UINT, the type of NMHDR::code.
#define NM_CLICK (0U - 2U)
#define NM_DBLCLK (0U - 3U)
#define NM_RCLICK (0U - 5U)
#define LVN_ITEMCHANGED (0U - 101U)
#define LVN_COLUMNCLICK (0U - 108U)
// A right-click on a list control's column heading (its header has no window of its own here): iItem -1,
// iSubItem the column (-1 past the last), ptAction the point in screen coordinates.
#define LVN_HEADERRCLICK (0U - 198U)
#define DTN_DATETIMECHANGE (0U - 759U)

#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0
#define BST_CHECKED 1
// A bit of its own beside the check value: a button both checked and pressed gives 1 | 4 = 5, so
// mask the bit out before comparing with BST_CHECKED.
#define BST_PUSHED 4
#define EM_SETSEL 0x00B1
#define EM_LIMITTEXT 0x00C5
#define EM_SETREADONLY 0x00CF
#define LB_SELECTSTRING 0x018C
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_SETANCHORINDEX 0x019C
#define LB_GETANCHORINDEX 0x019D
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_FINDSTRINGEXACT 0x01A2
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_FINDSTRINGEXACT 0x0158
// Negative, so a result has to be tested against it before it is used as an index or a length.
#define CB_ERR (-1)
// Numbers from 0x0400 up belong to each window class by Win32 convention, so these mean something
// only when the receiver is a progress bar.
#define PBM_SETRANGE 0x0401
#define PBM_SETPOS 0x0402
#define PBM_SETRANGE32 0x0406
#define PBM_GETPOS 0x0408
#define STM_SETIMAGE 0x0172

// Wide enough for a pointer, which a 32-bit DWORD is not in a 64-bit build. Item data that is
// really a pointer needs this type.
typedef uintptr_t DWORD_PTR;

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
struct NMLISTVIEW {
    // Must stay the first member: ON_NOTIFY handlers receive an NMHDR* and cast it to NMLISTVIEW*,
    // which works only while both start at the same address.
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
#define LVIF_STATE 0x0008
#define LVIS_SELECTED 0x0002
#define LVIS_STATEIMAGEMASK 0xF000
// Moves the index into bits 12 to 15, the ones LVIS_STATEIMAGEMASK covers: 2 becomes 0x2000. An
// index above 15 would spill out of the mask.
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)

// ---- message maps ----
class CCmdTarget;
// A plain function pointer, which is why the lambdas in the ON_ macros capture nothing. The object
// comes in as target, and each lambda casts it to its own class.
typedef LRESULT (*AFX_PMSG)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
// One row of a message map. A single id is stored as a range whose two ends are equal. Rows for
// messages without an id or a code leave those fields 0.
struct AFX_MSGMAP_ENTRY {
    UINT message;  // WM_*, or WM_REFLECT_BASE + WM_*
    UINT code;     // notification code (WM_COMMAND, WM_NOTIFY)
    UINT id;       // first control or command id
    UINT lastId;   // last id of a range
    // Null in the row END_MESSAGE_MAP appends. The entry macros always store a function here, so
    // null can mark the end of a table that carries no count.
    AFX_PMSG handler;
};
struct AFX_MSGMAP {
    // A function instead of a pointer to the map, because the base class's map is a static local
    // inside that function and has no name outside it.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* entries;
};

class CObject {
public:
    // Virtual, so deleting an object through a base pointer runs the destructors of its derived
    // classes.
    virtual ~CObject() = default;
};

// Root of the message map chain. The static GetThisMessageMap gives the table of the class it is
// called on, the virtual GetMessageMap that of the object's real class. Linking needs the static
// one: the virtual one would lead a base link back to the derived table, and a walk up the chain
// would never end.
class CCmdTarget : public CObject {
public:
    ~CCmdTarget() override = default;
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
};

// Goes in the class body of every class that uses BEGIN_MESSAGE_MAP, which defines the two
// functions declared here. GetThisMessageMap has to be reachable from derived classes, since their
// maps take its address.
#define DECLARE_MESSAGE_MAP()                     \
public:                                           \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function body and an array that stay open until END_MESSAGE_MAP, so only entry macros
// may stand between the two. The lambdas sit inside a member function of theClass and can
// therefore call its private and protected handlers. ThisClass is what TVLO_THIS casts to; a map
// without entries doesn't use it, hence maybe_unused.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        typedef baseClass TheBaseClass;                                               \
        static const AFX_MSGMAP_ENTRY entries[] = {
// Adds the closing row, then links the table to the base class. Both objects are static, so the
// returned address stays valid and all objects of the class share one map. Each entry macro ends
// with a comma, so no separator is needed before the closing row.
#define END_MESSAGE_MAP()                                                      \
    { 0, 0, 0, 0, nullptr }                                                    \
    }                                                                          \
    ;                                                                          \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                               \
    }

// An unchecked cast: it holds because a map is reached through the target's own GetMessageMap, so
// the target is a ThisClass or derived from it.
#define TVLO_THIS(t) static_cast<ThisClass*>(t)
#define ON_COMMAND(id, fn)                                                                 \
    {WM_COMMAND, 0, (UINT)(id), (UINT)(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         TVLO_THIS(t)->fn();                                                               \
         return 0;                                                                         \
     }},
// The handler receives the id from the low word of wParam, so one method can serve the whole
// range. With ids 100 to 104, command 102 calls fn(102), and id minus first gives the index 2.
#define ON_COMMAND_RANGE(first, last, fn)                                                         \
    {WM_COMMAND, 0, (UINT)(first), (UINT)(last), [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT { \
         TVLO_THIS(t)->fn(LOWORD(w));                                                             \
         return 0;                                                                                \
     }},
// Matches on notification code and id together. The handler gets no arguments; use
// ON_CONTROL_RANGE when it must know which control sent the code.
#define ON_CONTROL(code, id, fn)                                                                      \
    {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         TVLO_THIS(t)->fn();                                                                          \
         return 0;                                                                                    \
     }},
#define ON_CONTROL_RANGE(code, first, last, fn)                                                              \
    {WM_COMMAND, (UINT)(code), (UINT)(first), (UINT)(last), [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT { \
         TVLO_THIS(t)->fn(LOWORD(w));                                                                        \
         return 0;                                                                                           \
     }},
// The wrappers from here on fill in the code, and take the id first where ON_CONTROL takes the
// code first: ON_EN_CHANGE(7, OnEdit) becomes ON_CONTROL(0x0300, 7, OnEdit).
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
// For a control that handles its own notification. The shifted message number keeps it apart from
// WM_COMMAND messages of the control's children, and the id is 0 because the receiver is the
// sender.
#define ON_CONTROL_REFLECT(code, fn)                                                                  \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         TVLO_THIS(t)->fn();                                                                          \
         return 0;                                                                                    \
     }},
#define ON_BN_CLICKED_REFLECT(fn) ON_CONTROL_REFLECT(BN_CLICKED, fn)
// The handler returns its result through the second argument. It starts at 0, so a handler that
// leaves it alone answers 0.
#define ON_NOTIFY(code, id, fn)                                                                        \
    {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT { \
         LRESULT r = 0;                                                                                \
         TVLO_THIS(t)->fn(reinterpret_cast<NMHDR*>(l), &r);                                            \
         return r;                                                                                     \
     }},
// The handler's return value becomes the result of the message, unlike the ON_WM_ entries, which
// answer 0.
#define ON_MESSAGE(msg, fn) \
    {(UINT)(msg), 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { return TVLO_THIS(t)->fn(w, l); }},
#define ON_WM_TIMER()                                                    \
    {WM_TIMER, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT { \
         TVLO_THIS(t)->OnTimer((UINT_PTR)w);                             \
         return 0;                                                       \
     }},
// Width and height share lParam, 16 bits each. The cast to short restores the sign, so each value
// must fit -32768 to 32767.
#define ON_WM_SIZE()                                                        \
    {WM_SIZE, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {   \
         TVLO_THIS(t)->OnSize((UINT)w, (short)LOWORD(l), (short)HIWORD(l)); \
         return 0;                                                          \
     }},
// The sign matters for positions left of or above the origin: x = -8 is packed as 0xFFF8, which
// would read as 65528 without the cast to short.
#define ON_WM_MOVE()                                                    \
    {WM_MOVE, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT { \
         TVLO_THIS(t)->OnMove((short)LOWORD(l), (short)HIWORD(l));      \
         return 0;                                                      \
     }},
#define ON_WM_PAINT()                                                  \
    {WM_PAINT, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         TVLO_THIS(t)->OnPaint();                                      \
         return 0;                                                     \
     }},
#define ON_WM_GETMINMAXINFO()                                                    \
    {WM_GETMINMAXINFO, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT { \
         TVLO_THIS(t)->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(l));        \
         return 0;                                                               \
     }},
#define ON_WM_DESTROY()                                                  \
    {WM_DESTROY, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         TVLO_THIS(t)->OnDestroy();                                      \
         return 0;                                                       \
     }},
// The entry answers 0 and passes nothing on to the default processing. An OnClose that wants it
// has to call Default itself.
#define ON_WM_CLOSE()                                                  \
    {WM_CLOSE, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         TVLO_THIS(t)->OnClose();                                      \
         return 0;                                                     \
     }},
#define ON_WM_CHAR()                                                      \
    {WM_CHAR, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { \
         TVLO_THIS(t)->OnChar((UINT)w, LOWORD(l), HIWORD(l));             \
         return 0;                                                        \
     }},
// wParam is a window handle, turned into its CWnd before the call. The signed casts also preserve
// the point -1,-1, which Win32 uses for a menu opened from the keyboard.
#define ON_WM_CONTEXTMENU()                                                                                 \
    {WM_CONTEXTMENU, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                            \
         TVLO_THIS(t)->OnContextMenu(CWnd::FromHandle((HWND)w), POINT{(short)LOWORD(l), (short)HIWORD(l)}); \
         return 0;                                                                                          \
     }},
#define ON_WM_LBUTTONDOWN()                                                               \
    {WM_LBUTTONDOWN, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {          \
         TVLO_THIS(t)->OnLButtonDown((UINT)w, POINT{(short)LOWORD(l), (short)HIWORD(l)}); \
         return 0;                                                                        \
     }},
#define ON_WM_MOUSEMOVE()                                                               \
    {WM_MOUSEMOVE, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {          \
         TVLO_THIS(t)->OnMouseMove((UINT)w, POINT{(short)LOWORD(l), (short)HIWORD(l)}); \
         return 0;                                                                      \
     }},

// ---- windows ----
class CDataExchange;
struct ControlKind;

class CWnd : public CCmdTarget, public CWindowTarget {
public:
    CWnd();
    ~CWnd() override;
    // A copy would be a second object claiming the same handle and widget.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    // Reads a member, so the object itself must exist; the handle it returns may be null.
    HWND GetSafeHwnd() const { return m_hWnd; }
    // Lets a CWnd stand where an HWND is expected, as in the free PostMessage. Inside CWnd and its
    // derived classes the member of that name hides the free function, which then needs a leading
    // ::.
    operator HWND() const { return m_hWnd; }
    static CWnd* FromHandle(HWND hwnd);

    // Messages: a message sent from another thread is delivered on the UI thread.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The message is handled after the call has returned, so lParam must not point to a local
    // variable of the caller.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Runs the message map; true when an entry handled the message.
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Text, state, geometry.
    void SetWindowText(const char* text);
    void GetWindowText(CString& text) const;
    CString GetWindowTextString() const;
    int GetWindowTextLength() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(POINT* point) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    // Turns edges into position and size: 10,20,110,70 becomes x 10, y 20, width 100, height 50.
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE) {
        MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
    }
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    void Invalidate(BOOL erase = TRUE);
    void RedrawWindow();
    void UpdateWindow();
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    void SetDlgItemText(int id, const char* text);
    CString GetDlgItemTextString(int id) const;
    // The result is unsigned even for a signed read: -5 comes back as 0xFFFFFFFB and has to be
    // cast to int.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int first, int last, int check);
    void SetFocus();
    // The control that has the keyboard focus now (the control holding the widget that has it); null for none.
    static CWnd* GetFocus();
    DWORD GetStyle() const { return m_dwStyle; }
    // Removes first, then adds, so a bit named in both ends up set: style 5, remove 1, add 3 gives
    // 7. Only the stored word changes here; the widget is not touched.
    void ModifyStyle(DWORD remove, DWORD add) { m_dwStyle = (m_dwStyle & ~remove) | add; }
    void SetToolTipText(const char* text);
    CString GetToolTipText() const;
    void SetForegroundWindow() {}
    BOOL DestroyWindow();

    // Timers deliver WM_TIMER with the id.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);
    // The period of a running timer in milliseconds; 0 when it does not run.
    UINT GetTimerPeriod(UINT_PTR id) const;

    // Takes over a control of a dialog template (DDX_Control).
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    BOOL SubclassWindow(HWND hwnd);
    HWND UnsubclassWindow();
    virtual void PreSubclassWindow() {}
    // Owner-drawn controls (BS_OWNERDRAW) draw themselves here.
    virtual void DrawItem(struct DRAWITEMSTRUCT*) {}
    // Lets a WM_CHAR reach the control's own editing (from a handler of it).
    LRESULT Default() { return DefWindowProc(m_nLastMessage, m_lastWParam, m_lastLParam); }

    // Dialog data exchange.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // Empty, so a window with no fields to exchange needs no override.
    virtual void DoDataExchange(CDataExchange*) {}

    // CWindowTarget.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    CString GetTitle() const override;
    HWND GetParentHandle() const override;
    int GetControlId() const override { return m_nID; }
    int MeasureText(const CString& text) const override;
    void Repaint() override;

    // Layer internals: the widget, the kind of control it is (its class name,
    // which picks the control's window procedure), its style.
    QWidget* GetWidget() const { return m_pWidget; }
    void AttachWidget(QWidget* widget, HWND parent, int id, DWORD style, const char* className);
    void DetachWidget();
    const CString& GetControlClass() const { return m_strClass; }

    // The macro leaves access public, so the protected label after it is what hides the state
    // below.
    DECLARE_MESSAGE_MAP()

protected:
    QWidget* m_pWidget = nullptr;
    HWND m_hParent = nullptr;
    int m_nID = 0;
    // The style as kept by this object. GetStyle and ModifyStyle work on this copy and don't ask
    // the widget.
    DWORD m_dwStyle = 0;
    CString m_strClass;
    const ControlKind* m_pKind = nullptr;  // of m_strClass; null for windows that are no control
    CWnd* m_pDefaultWnd = nullptr;         // the template's own object of a subclassed control
    CWnd* m_pSubclass = nullptr;           // the object that took over this control
    bool m_bOwnsWidget = false;
    // Default resends these three together, so while a handler runs they have to describe the
    // message it is handling. Before any message they are zero, and Default would pass on message
    // 0.
    UINT m_nLastMessage = 0;
    WPARAM m_lastWParam = 0;
    LPARAM m_lastLParam = 0;
    // Both friends can use the protected members directly, so check them when the meaning of a
    // member changes.
    friend class CDialog;
    friend struct UiAccess;
};

int GetSystemMetrics(int index);
// Queues the message for the window's UI thread and returns at once (from any thread).
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
