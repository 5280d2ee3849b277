// The window table: an HWND is a handle into it. Each entry is a window target
// that answers the Win32 messages sent to it. The widget layer registers its
// windows here; CMemoryListBox is a list box without widgets (batch runs, tests).
#include "platform/Window.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "platform/Utf8.h"

namespace {

// Handle value: process id in the upper bits, a serial number in the lower 20.
const int kSerialBits = 20;

// Guards the table, the order list, the active window and both hooks. It is recursive because
// GetTopLevelWindows and GetChildWindows call target methods while holding it, and an override may
// come back into the table on the same thread.
std::recursive_mutex g_mutex;
// The targets are not owned: unregistering drops the pointer and deletes nothing.
std::map<long long, CWindowTarget*> g_windows;
// The map sorts by handle value, so registration order is kept separately; both must change
// together.
std::vector<long long> g_order;
long long g_nextSerial = 1;
ForeignWindowHandler g_foreign;
HWND g_active = nullptr;
MessageBoxBackend g_messageBox;

}  // namespace

// Without a real font each character counts as 7 pixels, so five characters measure 35.
int CWindowTarget::MeasureText(const CString& text) const { return static_cast<int>(Utf8CharCount(text.str())) * 7; }

HWND RegisterWindowTarget(CWindowTarget* target) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    long long serial = g_nextSerial++;
    // Serials run from 1 to 1048575, so they never reach into the process id bits.
    if (g_nextSerial >= (1LL << kSerialBits)) g_nextSerial = 1;
    // Process 1234 with serial 5 gives 1234 * 1048576 + 5 = 1293942789.
    long long value = (static_cast<long long>(::getpid()) << kSerialBits) | serial;
    g_windows[value] = target;
    g_order.push_back(value);
    return WindowHandleFromNumber(value);
}

// An unknown handle changes nothing. The active window is cleared with its entry so that
// GetActiveWindow does not go on returning a removed handle.
void UnregisterWindowTarget(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    long long v = WindowHandleToNumber(hwnd);
    g_windows.erase(v);
    std::erase(g_order, v);
    if (g_active == hwnd) g_active = nullptr;
}

// The lock covers only the lookup, so the target must stay alive for as long as the caller uses
// the pointer.
CWindowTarget* FindWindowTarget(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    auto it = g_windows.find(WindowHandleToNumber(hwnd));
    return it == g_windows.end() ? nullptr : it->second;
}

// Handle and place in the order stay as they are, so code that already holds the handle reaches
// the new target.
bool ReplaceWindowTarget(HWND hwnd, CWindowTarget* target) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    auto it = g_windows.find(WindowHandleToNumber(hwnd));
    if (it == g_windows.end() || !target) return false;
    it->second = target;
    return true;
}

// Checks only the process id in the handle, not whether the window is still registered.
bool IsLocalWindowHandle(HWND hwnd) {
    return hwnd && (WindowHandleToNumber(hwnd) >> kSerialBits) == static_cast<long long>(::getpid());
}

long long WindowHandleToNumber(HWND hwnd) { return static_cast<long long>(reinterpret_cast<intptr_t>(hwnd)); }
HWND WindowHandleFromNumber(long long number) { return reinterpret_cast<HWND>(static_cast<intptr_t>(number)); }

void SetForeignWindowHandler(ForeignWindowHandler handler) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    g_foreign = std::move(handler);
}

// Looks up under the lock but delivers after releasing it, so a slow handler does not hold up
// other threads using the table. A handle of this process that is no longer registered gets 0 and
// is not passed to the foreign hook.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!hwnd) return 0;
    CWindowTarget* target = nullptr;
    ForeignWindowHandler foreign;
    {
        std::lock_guard<std::recursive_mutex> lock(g_mutex);
        auto it = g_windows.find(WindowHandleToNumber(hwnd));
        if (it != g_windows.end()) target = it->second;
        else if (!IsLocalWindowHandle(hwnd)) foreign = g_foreign;
    }
    if (target) return target->HandleMessage(message, wParam, lParam);
    if (foreign) return foreign(hwnd, message, wParam, lParam);
    return 0;
}

// Looks in this process's table only, so a window of another process gives FALSE.
BOOL IsWindow(HWND hwnd) { return FindWindowTarget(hwnd) != nullptr; }

CString GetWindowTextString(HWND hwnd) {
    CWindowTarget* t = FindWindowTarget(hwnd);
    return t ? t->GetTitle() : CString();
}

int GetWindowText(HWND hwnd, char* buffer, int maxChars) {
    if (!buffer || maxChars <= 0) return 0;
    CString title = GetWindowTextString(hwnd);
    // maxChars limits bytes including the terminator, while Utf8Left counts characters, so whole
    // characters are then dropped until the bytes fit. Three two-byte characters with maxChars 4
    // go from 6 bytes to 4 to 2, and 2 is returned.
    std::string cut = Utf8Left(title.str(), static_cast<size_t>(maxChars - 1));
    while (cut.size() > static_cast<size_t>(maxChars - 1)) cut = Utf8Left(cut, Utf8CharCount(cut) - 1);
    std::memcpy(buffer, cut.c_str(), cut.size() + 1);
    return static_cast<int>(cut.size());
}

HWND GetParent(HWND hwnd) {
    CWindowTarget* t = FindWindowTarget(hwnd);
    return t ? t->GetParentHandle() : nullptr;
}

BOOL UpdateWindow(HWND hwnd) {
    CWindowTarget* t = FindWindowTarget(hwnd);
    if (!t) return FALSE;
    t->Repaint();
    return TRUE;
}

int GetTextWidth(HWND hwnd, const char* text) {
    CWindowTarget* t = FindWindowTarget(hwnd);
    CString s(text);
    if (t) return t->MeasureText(s);
    if (hwnd && !IsLocalWindowHandle(hwnd)) {
        // A window of another process measures in its own font.
        LRESULT width = SendMessage(hwnd, WM_TVLO_TEXTWIDTH, 0, reinterpret_cast<LPARAM>(s.GetString()));
        // Zero or less counts as no answer, for instance when no foreign hook is set, and the
        // 7-pixel estimate below is used.
        if (width > 0) return static_cast<int>(width);
    }
    return static_cast<int>(Utf8CharCount(s.str())) * 7;
}

std::vector<HWND> GetTopLevelWindows() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    std::vector<HWND> out;
    for (long long v : g_order) {
        auto it = g_windows.find(v);
        if (it != g_windows.end() && it->second->IsTopLevel()) out.push_back(WindowHandleFromNumber(v));
    }
    return out;
}

// A null parent gives the windows that have no parent.
std::vector<HWND> GetChildWindows(HWND parent) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    std::vector<HWND> out;
    for (long long v : g_order) {
        auto it = g_windows.find(v);
        if (it != g_windows.end() && it->second->GetParentHandle() == parent) out.push_back(WindowHandleFromNumber(v));
    }
    return out;
}

HWND GetActiveWindow() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    return g_active;
}

// Stores the handle as given, without looking it up.
void SetActiveWindowHandle(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    g_active = hwnd;
}

void SetMessageBoxBackend(MessageBoxBackend backend) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    g_messageBox = std::move(backend);
}

int DefaultMessageBoxButton(UINT type) {
    // The low four bits choose the button set; icon bits are masked off. MB_YESNO |
    // MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124, which leaves 4 and gives IDNO.
    switch (type & 0x0F) {
    case MB_ABORTRETRYIGNORE: return (type & MB_DEFBUTTON2) ? IDRETRY : IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return (type & MB_DEFBUTTON2) ? IDNO : IDYES;
    case MB_RETRYCANCEL: return (type & MB_DEFBUTTON2) ? IDCANCEL : IDRETRY;
    case MB_OKCANCEL: return (type & MB_DEFBUTTON2) ? IDCANCEL : IDOK;
    default: return IDOK;
    }
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    MessageBoxBackend backend;
    {
        std::lock_guard<std::recursive_mutex> lock(g_mutex);
        // Copied so that the box runs without the table lock; it may stay open for long while
        // other threads send messages.
        backend = g_messageBox;
    }
    if (backend) return backend(owner, text ? text : "", caption ? caption : "", type);
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return DefaultMessageBoxButton(type);
}

// ---- CMemoryListBox ----

CMemoryListBox::CMemoryListBox() { m_hWnd = RegisterWindowTarget(this); }
// Leaves the table before the members are destroyed, so later lookups no longer find this list.
CMemoryListBox::~CMemoryListBox() { UnregisterWindowTarget(m_hWnd); }

LRESULT CMemoryListBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Held for the whole message and not recursive: calling Lines() or GetCurSel() from in here
    // would deadlock.
    std::lock_guard<std::mutex> lock(m_mutex);
    const int count = static_cast<int>(m_lines.size());
    // Going through the signed type turns a wParam made from -1 back into -1.
    const int index = static_cast<int>(static_cast<intptr_t>(wParam));
    switch (message) {
    // The old count is the index of the line just added.
    case LB_ADDSTRING: m_lines.emplace_back(reinterpret_cast<const char*>(lParam)); return count;
    case LB_INSERTSTRING: {
        // Any index out of range, -1 included, appends.
        int at = index < 0 || index > count ? count : index;
        m_lines.insert(m_lines.begin() + at, CString(reinterpret_cast<const char*>(lParam)));
        return at;
    }
    case LB_DELETESTRING:
        if (index < 0 || index >= count) return LB_ERR;
        m_lines.erase(m_lines.begin() + index);
        if (m_curSel >= static_cast<int>(m_lines.size())) m_curSel = -1;
        return static_cast<LRESULT>(m_lines.size());
    case LB_RESETCONTENT:
        m_lines.clear();
        m_curSel = -1;
        return 0;
    case LB_GETCOUNT: return count;
    case LB_SETCURSEL:
        // An index out of range, such as -1, clears the selection and still answers LB_ERR.
        m_curSel = index >= 0 && index < count ? index : -1;
        return index >= 0 && index < count ? index : LB_ERR;
    case LB_GETCURSEL: return m_curSel;
    case LB_GETTEXTLEN: return index >= 0 && index < count ? m_lines[static_cast<size_t>(index)].GetLength() : LB_ERR;
    case LB_GETTEXT: {
        if (index < 0 || index >= count || !lParam) return LB_ERR;
        const CString& s = m_lines[static_cast<size_t>(index)];
        // The buffer size is not known here: the caller must provide the LB_GETTEXTLEN result plus
        // one byte for the terminator.
        std::memcpy(reinterpret_cast<char*>(lParam), s.GetString(), static_cast<size_t>(s.GetLength()) + 1);
        return s.GetLength();
    }
    case LB_GETHORIZONTALEXTENT: return m_extent;
    case LB_SETHORIZONTALEXTENT: m_extent = index; return 0;
    case WM_TVLO_TEXTWIDTH: return MeasureText(CString(reinterpret_cast<const char*>(lParam)));
    default: return 0;
    }
}

std::vector<CString> CMemoryListBox::Lines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy made under the lock, so the caller can walk it while other threads add lines.
    return m_lines;
}

int CMemoryListBox::GetCurSel() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_curSel;
}

int CMemoryListBox::GetHorizontalExtent() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_extent;
}

int AfxMessageBox(const char* text, UINT type, UINT) {
    char caption[256] = {};
    GetWindowText(GetActiveWindow(), caption, 255);
    // With no active window, or one without a title, caption stays empty and the fixed program
    // name is used.
    return MessageBox(GetActiveWindow(), text, caption[0] ? caption : "Tarvello Order Processing", type);
}

int GetDlgCtrlID(HWND hwnd) {
    CWindowTarget* target = FindWindowTarget(hwnd);
    return target ? target->GetControlId() : 0;
}
