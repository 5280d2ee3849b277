// Tests of the dialog base: anchored layout, remembered placement, relabelled controls.
#include "core/ui/DialogBase.h"

#include "core/ProductGeneration.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

#include <QImage>

namespace {

// The captions matter to the relabelling tests: "&Save" has a shortcut mark, and "Save all" only
// begins with the same word.
const DialogControlData kControls[] = {
    {WC_BUTTON, "OK", IDOK, 200, 150, 50, 14, BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Cancel", IDCANCEL, 140, 150, 50, 14, BS_PUSHBUTTON},
    {WC_LISTBOX, "", 1152, 7, 7, 243, 100, LBS_NOTIFY},
    {WC_BUTTON, "Half left", 1200, 7, 112, 50, 14, BS_PUSHBUTTON},
    {WC_BUTTON, "Half right", 1201, 60, 112, 50, 14, BS_PUSHBUTTON},
    {WC_BUTTON, "Third right", 1202, 113, 112, 50, 14, BS_PUSHBUTTON},
    {WC_BUTTON, "&Save", 1203, 166, 112, 40, 14, BS_PUSHBUTTON},
    {WC_BUTTON, "Save all", 1204, 7, 130, 40, 14, BS_PUSHBUTTON},
    {WC_BUTTON, "Only hide", 1205, 50, 130, 40, 14, BS_PUSHBUTTON},
};
const DialogTemplateData kTemplates[] = {
    {9101, "Layout", 257, 171, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, "MS Shell Dlg", 8, kControls,
     std::size(kControls)},
};

class CLayoutDlg : public CDialogBase {
public:
    explicit CLayoutDlg(bool keepPlacement = false, bool noGrip = false, bool allControls = true)
        : CDialogBase(9101, nullptr, TRUE, keepPlacement, noGrip), m_all(allControls) {}
    // Chooses which of the two layout tables is used. The tables lead to different size keys, so
    // dialogs with different values do not share a remembered size.
    bool m_all;
    BOOL OnInitDialog() override {
        // The base class runs first, because InitLayout works on controls that have to exist
        // already.
        CDialogBase::OnInitDialog();
        // Each row holds a control ID and its anchor flags. For a dialog 100 wider, 0x0A moves a
        // control by 100, 0x24 by 50, 0x20 by 50 to the left and 0x2004 by 33. 0x185 widens the
        // control by 100 instead, and 0x05 leaves it in place.
        static const UINT kAll[][2] = {{1, 0x0A},      {2, 0x20},    {1152, 0x185}, {1200, 0x20}, {1201, 0x24},
                                       {1202, 0x2004}, {1203, 0x05}, {1204, 0x05},  {1205, 0x05}};
        // A shorter table with a known key. The placement tests spell that key out, so changing a
        // row here can break them.
        static const UINT kKey[][2] = {{1, 0x0A}, {2, 0x0A}, {1152, 0x180}};
        if (m_all) InitLayout(kAll, std::size(kAll));
        else InitLayout(kKey, std::size(kKey));
        return TRUE;
    }
};

// Positions are relative to the client area, so moving the dialog on the screen does not count as
// a control having moved. The ID must exist in the dialog, since the result of GetDlgItem is used
// directly.
CRect ClientRectOf(CWnd& dlg, int id) {
    CRect r;
    dlg.GetDlgItem(id)->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    return r;
}

class DialogBaseTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetProductGeneration(30);
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
    }
    // Gives -1 for a value that was never stored, which none of the expected numbers equals.
    static int Stored(const CString& key, const char* name) {
        return CRegistryKey().ReadInt(REG_PRODUCT_AUTOSIZES, key, name, -1);
    }
};

}  // namespace

TEST_F(DialogBaseTest, AnchorsMoveControlsByPartsOfTheGrowthAndComeBack) {
    CLayoutDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CRect client;
        dlg.GetClientRect(&client);
        const int ids[] = {1, 2, 1152, 1200, 1201, 1202, 1203};
        std::map<int, CRect> designed;
        // The designed rectangles are recorded before the first resize, as both the offsets and
        // the final return are measured against them.
        for (int id : ids) designed[id] = ClientRectOf(dlg, id);

        ResizeWindowClient(&dlg, client.Width() + 100, client.Height());
        struct Case {
            int id;
            int dx;
            int dw;
        };
        // Only the width has grown, by 100, so dx and dw are shares of 100: all of it, a half as
        // 50, or a third cut down to 33. The top edges must not change at all.
        const Case cases[] = {{1, 100, 0},   {2, -50, 0},   {1152, 0, 100}, {1200, -50, 0},
                              {1201, 50, 0}, {1202, 33, 0}, {1203, 0, 0}};
        for (const Case& c : cases) {
            CRect now = ClientRectOf(dlg, c.id);
            EXPECT_EQ(now.left - designed[c.id].left, c.dx) << "control " << c.id;
            EXPECT_EQ(now.Width() - designed[c.id].Width(), c.dw) << "control " << c.id;
            EXPECT_EQ(now.top, designed[c.id].top) << "control " << c.id;
        }
        // 37 divides evenly by neither 2 nor 3, so the shares have to be rounded. If each resize
        // started from the last position and not from the designed one, such rounding could add up
        // and the exact comparison below would fail.
        ResizeWindowClient(&dlg, client.Width() + 37, client.Height() + 20);
        EXPECT_EQ(ClientRectOf(dlg, 1).top - designed[1].top, 20);
        EXPECT_EQ(ClientRectOf(dlg, 1152).Height() - designed[1152].Height(), 20);
        ResizeWindowClient(&dlg, client.Width(), client.Height());
        for (int id : ids) EXPECT_EQ(ClientRectOf(dlg, id), designed[id]) << "control " << id;
    });
    dlg.DoModal();
}

TEST_F(DialogBaseTest, PlacementIsRememberedUnderTheSizeKey) {
    CLayoutDlg dlg(false, false, false);
    CRect window;
    SetModalDialogHook([&](CDialog&) {
        EXPECT_EQ(dlg.GetSizeKey(), "\\AutoSizes\\01024801E");
        // The size is read back after the move, so the later checks compare with what the window
        // really got.
        dlg.MoveWindow(40, 30, 500, 380);
        dlg.GetWindowRect(&window);
    });
    dlg.DoModal();
    const CString key = "\\AutoSizes\\01024801E";
    // Read only after DoModal has returned, as the placement is stored by the time the dialog has
    // closed.
    EXPECT_EQ(Stored(key, "x"), 40);
    EXPECT_EQ(Stored(key, "y"), 30);
    EXPECT_EQ(Stored(key, "w"), window.Width());
    EXPECT_EQ(Stored(key, "p"), SW_SHOWNORMAL);
    // Opens the key through the platform call with its full path. Reading through CRegistryKey
    // alone would show only that reads and writes agree, not where the values are kept.
    HKEY raw = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vantorel\\AutoSizes\\01024801E", 0, KEY_READ, &raw),
              ERROR_SUCCESS);
    RegCloseKey(raw);

    // The same layout table gives the same key, so this dialog must open exactly where the first
    // one was left.
    CLayoutDlg again(false, false, false);
    SetModalDialogHook([&](CDialog&) {
        CRect r;
        again.GetWindowRect(&r);
        EXPECT_EQ(r, window);
    });
    again.DoModal();

    // Another control set is another key: the new dialog starts centred at its designed size.
    CLayoutDlg other;
    SetModalDialogHook([&](CDialog&) {
        EXPECT_NE(other.GetSizeKey(), key);
        CRect r;
        other.GetWindowRect(&r);
        EXPECT_NE(r.Width(), window.Width());
        // Centred means half of the free width on each side. With a screen 1024 wide and a dialog
        // 401 wide that is 311.5, hence the tolerance of one pixel.
        EXPECT_NEAR(r.left, (GetSystemMetrics(SM_CXFULLSCREEN) - r.Width()) / 2, 1);
    });
    other.DoModal();
}

TEST_F(DialogBaseTest, StoredSizesThatFailTheChecksAreNotMovedTo) {
    const CString key = "\\AutoSizes\\01024801E";
    CRegistryKey reg;
    struct Case {
        int x, y, w, h;
    };
    // Each row has one value out of range: a width of only 10, a left edge just 15 pixels from the
    // right of the screen, and a left edge at -20.
    const Case bad[] = {{50, 50, 10, 300}, {GetSystemMetrics(SM_CXFULLSCREEN) - 15, 50, 400, 300}, {-20, 50, 400, 300}};
    // Where the dialog opens with nothing stored: its designed size, centred.
    CRect designed;
    CLayoutDlg fresh(true, false, false);
    // Measured before any bad value is written, or the reference itself could come from a stored
    // size.
    SetModalDialogHook([&](CDialog&) { fresh.GetWindowRect(&designed); });
    fresh.DoModal();
    for (const Case& c : bad) {
        // All four values are rewritten for each case, so nothing from the case before can affect
        // the result.
        reg.WriteInt(REG_PRODUCT_AUTOSIZES, key, "x", c.x);
        reg.WriteInt(REG_PRODUCT_AUTOSIZES, key, "y", c.y);
        reg.WriteInt(REG_PRODUCT_AUTOSIZES, key, "w", c.w);
        reg.WriteInt(REG_PRODUCT_AUTOSIZES, key, "h", c.h);
        CLayoutDlg dlg(true, false, false);  // keep placement: only the checked move could apply
        SetModalDialogHook([&](CDialog&) {
            CRect r;
            dlg.GetWindowRect(&r);
            EXPECT_EQ(r.Width(), designed.Width()) << c.x << "," << c.y << " " << c.w << "x" << c.h;
            EXPECT_EQ(r.Height(), designed.Height()) << c.x << "," << c.y << " " << c.w << "x" << c.h;
            EXPECT_NEAR(r.left, designed.left, 1) << c.x << "," << c.y << " " << c.w << "x" << c.h;
            EXPECT_NEAR(r.top, designed.top, 1) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        });
        dlg.DoModal();
    }
}

TEST_F(DialogBaseTest, RelabelAndHideOnlyWhileTheNameStillMatches) {
    // Written before the dialog is made, so that the texts are there when it opens. The name for
    // 1203 matches once the "&" is ignored, the one for 1204 does not match "Save all", and 1205
    // has no name at all.
    WriteWholeFile(Home() + TVLO_DIALOG_TEXT_FILE,
                   "[ID1203]\r\nName=Save\r\nNewName=Store\r\nHide=1\r\n"
                   "[ID1204]\r\nName=Save\r\nNewName=Store\r\n"
                   "[ID1205]\r\nHide=1\r\n");
    CLayoutDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        EXPECT_EQ(dlg.GetDlgItemTextString(1203), "Store");
        EXPECT_FALSE(dlg.GetDlgItem(1203)->IsWindowVisible());
        EXPECT_EQ(dlg.GetDlgItemTextString(1204), "Save all");
        EXPECT_TRUE(dlg.GetDlgItem(1204)->IsWindowVisible());
        EXPECT_TRUE(dlg.GetDlgItem(1205)->IsWindowVisible());
        // This reports the Hide entry and not what is on the screen: 1205 counts as hidden
        // although its window is visible, because it has no matching name.
        EXPECT_TRUE(dlg.IsControlHidden(1205));

        // The toggle returns the new state. Control 1203 starts hidden, so the first call gives
        // false and the second true, which leaves Hide at "1" for the check at the end.
        EXPECT_FALSE(dlg.ToggleControlHidden(1203));
        EXPECT_TRUE(dlg.ToggleControlHidden(1203));
        // The first rename stores the designed caption, without its "&", as Name. The second
        // passes "Half" as the old text, yet Name must stay "Half left" and only NewName becomes
        // "Halfway". Otherwise the entry would no longer match the designed caption at the next
        // opening.
        dlg.SaveControlRename(1200, "&Half left", "Half");
        dlg.SaveControlRename(1200, "Half", "Halfway");
    });
    dlg.DoModal();
    EXPECT_EQ(ReadDialogTextValue("ID1200", "Name", ""), "Half left");
    EXPECT_EQ(ReadDialogTextValue("ID1200", "NewName", ""), "Halfway");
    EXPECT_EQ(ReadDialogTextValue("ID1203", "Hide", ""), "1");
}

// The automation lays out its dialogs without the dialog-text file; sizes and places are remembered as in
// the main program.
TEST_F(DialogBaseTest, TheAutomationKeepsTheDesignedCaptionsButTheSameSizes) {
    WriteWholeFile(Home() + TVLO_DIALOG_TEXT_FILE,
                   "[ID1203]\r\nName=Save\r\nNewName=Store\r\nHide=1\r\n"
                   "[ID1200]\r\nName=Half left\r\nNewName=Halfway\r\n");
    // Holds copies of what the hook saw, because the dialog is gone by the time open returns.
    struct Seen {
        CString save, half, key;
        bool saveVisible = false;
        CRect window;
    };
    // Only the first run moves its window. The second passes false, so any place other than the
    // default must come from what the first one stored.
    auto open = [](bool move) {
        Seen seen;
        CLayoutDlg dlg;
        SetModalDialogHook([&](CDialog&) {
            seen.save = dlg.GetDlgItemTextString(1203);
            seen.half = dlg.GetDlgItemTextString(1200);
            seen.saveVisible = dlg.GetDlgItem(1203)->IsWindowVisible();
            seen.key = dlg.GetSizeKey();
            if (move) dlg.MoveWindow(35, 25, 520, 400);
            dlg.GetWindowRect(&seen.window);
        });
        dlg.DoModal();
        return seen;
    };
    const Seen main = open(true);
    EXPECT_EQ(main.save, "Store");
    EXPECT_EQ(main.half, "Halfway");
    EXPECT_FALSE(main.saveVisible);
    // The profile holds until the end of the test, so the run for the main program has to come
    // before this line.
    CScopedProgramProfile profile(ProgramProfile::Automation);
    const Seen automation = open(false);
    // The "&" is still there, so the caption comes straight from the template.
    EXPECT_EQ(automation.save, "&Save");
    EXPECT_EQ(automation.half, "Half left");
    EXPECT_TRUE(automation.saveVisible);
    EXPECT_EQ(automation.key, main.key);
    EXPECT_EQ(automation.window, main.window);  // back at the place and size the main program left
    // The entry must survive: running as the automation ignores the file but does not rewrite it.
    EXPECT_EQ(ReadDialogTextValue("ID1203", "NewName", ""), "Store");
}

TEST_F(DialogBaseTest, SizeGripIsDrawnUnlessSwitchedOff) {
    for (bool noGrip : {false, true}) {
        CLayoutDlg dlg(false, noGrip, false);
        SetModalDialogHook([&](CDialog&) {
            CString png = CString(TVLO_TEST_OUTPUT_DIR) + (noGrip ? "/LayoutNoGrip.png" : "/Layout.png");
            // A failed assertion leaves only this hook, but that is enough to keep the pixel
            // lookup below from using an image that was not saved.
            ASSERT_TRUE(SaveWindowImage(&dlg, png));
            QImage image(QString::fromUtf8(png.GetString()));
            CRect client;
            dlg.GetClientRect(&client);
            // Looks at one pixel near the bottom right corner, where the grip draws a dark dot.
            // The comparison works both ways: the colour must be there with the grip and must be
            // absent without it.
            QRgb dark = image.pixel(client.right - 4, client.bottom - 4);
            bool isGrip = qRed(dark) == 184 && qGreen(dark) == 180 && qBlue(dark) == 163;
            EXPECT_EQ(isGrip, !noGrip);
        });
        dlg.DoModal();
    }
}
