// The dialog base of most dialogs: anchored layout, remembered window
// placement, user-relabelled and hidden controls, the size grip.
#include "core/ui/DialogBase.h"

#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/ProductGeneration.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/Utf8.h"
#include "platform/ui/Gdi.h"

namespace {

CString DialogTextPath() { return GetProgramFilePath(TVLO_DIALOG_TEXT_FILE); }

// Builds the section name for one control in the dialog text file: id 1001 gives "ID1001".
// Sections carry no dialog id, so dialogs that share a control id share its texts.
CString SectionOf(UINT controlId) {
    CString section;
    section.Format("%s%ld", "ID", static_cast<long>(controlId));
    return section;
}

}  // namespace

// Each call opens the file through a new cache, so a value just written can be read back. For many
// lookups in a row, one shared cache is cheaper, as the second form of IsControlHidden allows.
CString ReadDialogTextValue(const char* section, const char* key, const char* defaultValue) {
    CIniCache ini(TVLO_DIALOG_TEXT_FILE);
    CString text;
    ini.GetString(section, key, text, defaultValue);
    return text;
}

void WriteDialogTextValue(const char* section, const char* key, const char* value) {
    CIniCache ini(TVLO_DIALOG_TEXT_FILE);
    ini.WriteString(section, key, value);
}

BEGIN_MESSAGE_MAP(CDialogBase, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_MOVE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CDialogBase::CDialogBase(UINT templateId, CWnd* parent, BYTE minimumFromClientSize, BYTE keepPlacement, BYTE noSizeGrip)
    : CDialog(templateId, parent),
      m_bMinFromClient(minimumFromClientSize),
      m_bKeepPlacement(keepPlacement),
      m_bNoSizeGrip(noSizeGrip) {
    // The layout rule for Windows NT 5.0 never applies on this system.
    m_bOldSystem = false;
}

CDialogBase::~CDialogBase() {
    delete[] m_pControls;
    m_pControls = nullptr;
}

bool CDialogBase::RunCommand(UINT) { return false; }

BOOL CDialogBase::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }

// Derived dialogs call this from OnInitDialog once their controls exist. It records every
// control's designed rectangle, applies the user's captions and then restores the saved placement.
// The flags are copied, so the pairs need not outlive the call.
void CDialogBase::InitLayout(const UINT pairs[][2], UINT count) {
    // The automation leaves the captions as designed: it does not even look for the file.
    const bool haveTextFile =
        GetProgramProfile() != ProgramProfile::Automation && PathFileExists(DialogTextPath()) != FALSE;
    // While this is false, OnSize, OnMove and OnGetMinMaxInfo return without using or saving a
    // half-built layout.
    m_bLayoutReady = false;

    CRect client, window;
    GetClientRect(&client);
    POINT origin{0, 0};
    ClientToScreen(&origin);
    GetWindowRect(&window);
    m_nDesignedWidth = client.Width();
    m_nDesignedHeight = client.Height();
    m_nMinWidth = m_nDesignedWidth + origin.x;
    m_nMinHeight = m_nDesignedHeight + origin.y;
    // The height of the caption and borders, which OnGetMinMaxInfo adds back because Windows wants
    // the minimum for the whole window.
    m_nNonClientHeight = window.Height() - m_nDesignedHeight;

    m_strSizeKey = "\\AutoSizes\\";
    delete[] m_pControls;
    m_pControls = new LayoutEntry[count];
    m_nEntries = count;
    for (UINT i = 0; i < count; ++i) {
        LayoutEntry& entry = m_pControls[i];
        entry.flags = pairs[i][1];
        CWnd* control = GetDlgItem(static_cast<int>(pairs[i][0]));
        if (!control) continue;
        CRect r;
        control->GetWindowRect(&r);
        // Screen coordinates become client coordinates, which is what MoveWindow on a child
        // control expects in OnSize.
        r.OffsetRect(-origin.x, -origin.y);
        entry.designed = r;
        entry.window = control->m_hWnd;
        // The ids of the controls found form the registry key, so adding, removing or reordering
        // pairs gives the dialog a new key and its old saved placement is no longer used.
        m_strSizeKey.AppendFormat("%02X", pairs[i][0]);
        entry.active = 1;
        if (!haveTextFile) continue;

        CString section = SectionOf(pairs[i][0]);
        CString name = ReadDialogTextValue(section, "Name", "");
        if (name.IsEmpty()) continue;
        CString current = CString(Utf8Left(control->GetWindowTextString().str(), 127));
        if (current.IsEmpty()) continue;
        current.Remove('&');
        // The user's changes apply only while the control still has the caption they were made
        // for, ignoring the & mark. With "Name" set to "Close", a control reading "&Close" is
        // relabelled, but one reading "Exit" keeps its text and is not hidden either.
        if (current.Compare(name) != 0) continue;
        CString newName = ReadDialogTextValue(section, "NewName", "");
        if (!newName.IsEmpty()) control->SetWindowText(newName);
        CString hide = ReadDialogTextValue(section, "Hide", "");
        if (std::atoi(hide) != 0) control->ShowWindow(SW_HIDE);
    }
    // The flag has to be set before MoveWindow below, so that the resulting OnSize fits the
    // controls to the restored size.
    m_bLayoutReady = true;
    m_strSizeKey.AppendFormat("%02X", GetProductGeneration());

    CRegistryKey reg;
    const int screenW = GetSystemMetrics(SM_CXFULLSCREEN), screenH = GetSystemMetrics(SM_CYFULLSCREEN);
    // With nothing saved the window is centred: a 400 pixel wide window on a 1920 pixel screen
    // starts at 760.
    int x = reg.ReadInt(REG_PRODUCT_AUTOSIZES, m_strSizeKey, "x", (screenW - window.Width()) / 2);
    int y = reg.ReadInt(REG_PRODUCT_AUTOSIZES, m_strSizeKey, "y", (screenH - window.Height()) / 2);
    int w = reg.ReadInt(REG_PRODUCT_AUTOSIZES, m_strSizeKey, "w", window.Width());
    int h = reg.ReadInt(REG_PRODUCT_AUTOSIZES, m_strSizeKey, "h", window.Height());
    int p = reg.ReadInt(REG_PRODUCT_AUTOSIZES, m_strSizeKey, "p", SW_SHOWNORMAL);
    // Saved numbers that would give a tiny window or put it off the screen are not used here. On a
    // 1920 pixel wide screen, x may run from -9 to 1899.
    if (w > 10 && h > 10 && x > -10 && y > -10 && x < screenW - 20 && y < screenH - 20) MoveWindow(x, y, w, h, FALSE);
    if (!m_bKeepPlacement) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        placement.flags = 0;
        // The show state brings back a maximised window, while the rectangle stays its normal size
        // for when the user restores it.
        placement.showCmd = static_cast<UINT>(p);
        placement.rcNormalPosition = RECT{x, y, x + w, y + h};
        SetWindowPlacement(&placement);
    }
}

void CDialogBase::OnSize(UINT, int cx, int cy) {
    if (!m_bLayoutReady) return;
    // The change is measured from the designed size and not from the last one, so rounding never
    // builds up over many resizes. If the client grows from 400 to 500, gW is 100, w2 is 50, w3 is
    // 33 and w4 is 25.
    const int dW = m_nDesignedWidth - cx, dH = m_nDesignedHeight - cy;
    const int gW = -dW, gH = -dH;
    const int w2 = -(dW / 2), w3 = -(dW / 3), w4 = -(dW / 4);
    const int h2 = -(dH / 2), h3 = -(dH / 3), h4 = -(dH / 4);
    for (UINT i = 0; i < m_nEntries; ++i) {
        const LayoutEntry& entry = m_pControls[i];
        if (!entry.active) continue;
        const UINT f = entry.flags;
        // The direction flags set the sign for the fractional moves and the edge that widen and
        // grow push. Without ANCHOR_RIGHTWARDS, widen extends the left edge and leaves the right
        // one still.
        const int hx = (f & ANCHOR_RIGHTWARDS) ? 1 : -1, vy = (f & ANCHOR_DOWNWARDS) ? 1 : -1;
        CRect r = entry.designed;
        auto moveX = [&](int d) { r.left += d, r.right += d; };
        auto moveY = [&](int d) { r.top += d, r.bottom += d; };
        auto widen = [&](int d) {
            if (hx > 0) r.right += d;
            else r.left -= d;
        };
        auto grow = [&](int d) {
            if (vy > 0) r.bottom += d;
            else r.top -= d;
        };
        // The tests are independent and add up, so one control can move by half the change and
        // widen by a quarter of it.
        if (f & ANCHOR_MOVE_DOWN) moveY(gH);
        if (f & ANCHOR_MOVE_RIGHT) moveX(gW);
        if (f & ANCHOR_MOVE_RIGHT_HALF) moveX(w2);
        if (f & ANCHOR_MOVE_X_HALF) moveX(hx * w2);
        if (f & ANCHOR_MOVE_Y_HALF) moveY(vy * h2);
        if (f & ANCHOR_STRETCH_RIGHT) r.right += gW;
        if (f & ANCHOR_STRETCH_DOWN) r.bottom += gH;
        if (f & ANCHOR_WIDEN_HALF) widen(w2);
        if (f & ANCHOR_STRETCH_DOWN_HALF) r.bottom += h2;
        if (f & ANCHOR_WIDEN_THIRD) widen(w3);
        if (f & ANCHOR_GROW_THIRD) grow(h3);
        if (f & ANCHOR_MOVE_X_THIRD) moveX(hx * w3);
        if (f & ANCHOR_MOVE_Y_THIRD) moveY(vy * h3);
        if (f & ANCHOR_MOVE_X_QUARTER) moveX(hx * w4);
        if (f & ANCHOR_MOVE_Y_QUARTER) moveY(vy * h4);
        if (f & ANCHOR_WIDEN_QUARTER) widen(w4);
        if (f & ANCHOR_GROW_QUARTER) grow(h4);
        if (m_bOldSystem && (f & ANCHOR_FIXED_ON_OLD_SYSTEM)) continue;
        // The controls move without repainting one by one; the Invalidate after the loop redraws
        // the whole dialog once.
        if (CWnd* control = CWnd::FromHandle(entry.window))
            control->MoveWindow(r.left, r.top, r.Width(), r.Height(), FALSE);
    }
    SaveWindowSize();
    Invalidate(TRUE);
}

void CDialogBase::OnGetMinMaxInfo(MINMAXINFO* info) {
    // Windows sends this message while the window is still being created, before InitLayout has
    // measured anything.
    if (!m_bLayoutReady || !info) return;
    if (m_bMinFromClient) info->ptMinTrackSize = POINT{m_nDesignedWidth, m_nDesignedHeight + m_nNonClientHeight};
    else info->ptMinTrackSize = POINT{m_nMinWidth, m_nMinHeight};
}

void CDialogBase::OnMove(int, int) {
    if (m_bLayoutReady) SaveWindowSize();
}

void CDialogBase::SaveWindowSize() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(&placement)) return;
    CRegistryKey reg;
    // The rectangle is saved only in the normal state, so maximising or minimising does not
    // overwrite the size to return to. The state itself is saved in every case.
    if (placement.showCmd == SW_SHOWNORMAL) {
        CRect r;
        GetWindowRect(&r);
        reg.WriteInt(REG_PRODUCT_AUTOSIZES, m_strSizeKey, "x", r.left);
        reg.WriteInt(REG_PRODUCT_AUTOSIZES, m_strSizeKey, "y", r.top);
        reg.WriteInt(REG_PRODUCT_AUTOSIZES, m_strSizeKey, "w", r.Width());
        reg.WriteInt(REG_PRODUCT_AUTOSIZES, m_strSizeKey, "h", r.Height());
    }
    reg.WriteInt(REG_PRODUCT_AUTOSIZES, m_strSizeKey, "p", static_cast<int>(placement.showCmd));
}

void CDialogBase::OnPaint() {
    // The paint context is needed even when no grip is drawn: it validates the window, and without
    // it Windows would keep sending paint messages.
    CPaintDC dc(this);
    if (m_bNoSizeGrip) return;
    CRect client;
    GetClientRect(&client);
    const int r = client.right, b = client.bottom;
    auto dot = [&](int x, int y) {
        dc.MoveTo(x, y);
        dc.LineTo(x - 1, y);
        dc.LineTo(x, y);
    };
    CPen light(PS_SOLID, 2, RGB(255, 255, 255));
    CPen dark(PS_SOLID, 2, RGB(184, 180, 163));
    CPen* old = dc.SelectObject(&light);
    // Distances from the bottom right corner: three dots in the lowest row, two above and one on
    // top, forming the triangle of a size grip. The dark set lies one pixel up and left of the
    // light one, which gives a raised look.
    const int offsets[6][2] = {{2, 2}, {6, 2}, {10, 2}, {2, 6}, {6, 6}, {2, 10}};
    for (const auto& o : offsets) dot(r - o[0], b - o[1]);
    dc.SelectObject(&dark);
    for (const auto& o : offsets) dot(r - o[0] - 1, b - o[1] - 1);
    // A pen must not be deleted while it is selected, so the old one goes back first.
    dc.SelectObject(old);
    light.DeleteObject();
    dark.DeleteObject();
}

bool CDialogBase::IsControlHidden(UINT controlId) {
    CIniCache dialogTexts(TVLO_DIALOG_TEXT_FILE);
    return IsControlHidden(controlId, dialogTexts);
}

bool CDialogBase::IsControlHidden(UINT controlId, CIniCache& dialogTexts) {
    CString hide;
    // A missing value counts as visible, and so does text that does not start with a number, since
    // atoi gives 0 for it.
    dialogTexts.GetString(SectionOf(controlId), "Hide", hide, "0");
    return std::atoi(hide) != 0;
}

// This changes the stored setting and returns the new state; the control on screen stays as it is
// until ShowDlgControl is called.
bool CDialogBase::ToggleControlHidden(UINT controlId) {
    bool hidden = !IsControlHidden(controlId);
    WriteDialogTextValue(SectionOf(controlId), "Hide", hidden ? "1" : "0");
    return hidden;
}

void CDialogBase::SaveControlRename(UINT controlId, const CString& currentText, const CString& newText) {
    CString section = SectionOf(controlId);
    // The designed caption is stored at the first rename only, because later the current text is
    // already the user's own. Renaming "&Close" to "Exit" and then to "Quit" leaves "Name" as
    // "Close" and "NewName" as "Quit", so InitLayout still recognises the control.
    if (ReadDialogTextValue(section, "Name", "").IsEmpty()) {
        CString name = currentText;
        name.Remove('&');
        WriteDialogTextValue(section, "Name", name);
    }
    WriteDialogTextValue(section, "NewName", newText);
}

void CDialogBase::ShowDlgControl(UINT controlId, bool hide) {
    // The second argument is true to hide, the reverse of a usual show flag. An id that is not in
    // this dialog is ignored.
    if (CWnd* control = GetDlgItem(static_cast<int>(controlId))) control->ShowWindow(hide ? SW_HIDE : SW_SHOW);
}
