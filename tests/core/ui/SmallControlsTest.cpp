// Tests of the small controls: colour labels, links, pictures, icon buttons and in-place editors.
#include "core/ui/ColourLabel.h"
#include "core/ui/HyperlinkStatic.h"
#include "core/ui/IconButton.h"
#include "core/ui/InPlaceEditors.h"
#include "core/ui/PictureBox.h"

#include <QFontMetrics>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QToolTip>

#include "core/ui/CoreResources.h"
#include "platform/Shell.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Menu.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Tests the small controls inside one shared dialog, built from these tables and opened once by
// each Run call. Run installs a modal hook, so a test body works while DoModal holds the dialog
// open and the members are attached to their windows. Hooks also stand in for the popup menu and
// for opening a link, so no test waits for a user. Drawing is checked by painting the dialog into
// a PNG file and reading pixels back, other behaviour through the controls' public fields.
const DialogControlData kControls[] = {
    {WC_STATIC, "Colour label", 1500, 7, 7, 100, 12, SS_LEFT}, {WC_STATIC, "Visit us", 1501, 7, 24, 100, 10, SS_LEFT},
    {WC_STATIC, "", 1502, 120, 7, 100, 100, SS_LEFT},  // sized to 200 x 200 pixels below
    {WC_EDIT, "", 1503, 7, 40, 100, 12, ES_AUTOHSCROLL},       {WC_COMBOBOX, "", 1504, 7, 58, 100, 60, CBS_DROPDOWN},
    {WC_BUTTON, "Icon", 1505, 7, 80, 50, 14, BS_PUSHBUTTON},
};
// Id 9501 is the one the dialog's constructor passes. The control count comes from std::size, so a
// row added to kControls is picked up here.
const DialogTemplateData kTemplates[] = {
    {9501, "Small controls", 330, 160, WS_CAPTION, "MS Shell Dlg", 8, kControls, std::size(kControls)}};

// Holds one of each control under test, public so that a test body can set flags and icons
// directly instead of simulating the input that would set them.
class CSmallControlsDlg : public CDialog {
public:
    CSmallControlsDlg() : CDialog(9501) {}
    CColourLabel m_label;
    CHyperlinkStatic m_link;
    CPictureBox m_picture;
    CInPlaceEdit m_edit;
    CInPlaceComboBox m_combo;
    CIconButton m_icon;
    // Ids of the save to cancel commands that reached the dialog, in order of arrival; other
    // commands are not noted.
    std::vector<UINT> m_commands;
    // The ids must match kControls, and so must the kinds: the edit member needs the WC_EDIT row
    // and the combo member the WC_COMBOBOX row.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, 1500, m_label);
        DDX_Control(dx, 1501, m_link);
        DDX_Control(dx, 1502, m_picture);
        DDX_Control(dx, 1503, m_edit);
        DDX_Control(dx, 1504, m_combo);
        DDX_Control(dx, 1505, m_icon);
    }
    // Notes the command first and then passes it on, so the usual handling of the base class still
    // runs. The range test takes in any id between the two ends and needs ID_INPLACE_SAVE to be
    // the lower one.
    BOOL OnCommand(WPARAM w, LPARAM l) override {
        if (LOWORD(w) >= ID_INPLACE_SAVE && LOWORD(w) <= ID_INPLACE_CANCEL) m_commands.push_back(LOWORD(w));
        return CDialog::OnCommand(w, l);
    }
};

class SmallControlsTest : public UiTest {
protected:
    // The dialog names its template only by id, so the template has to be registered before a body
    // calls DoModal.
    void SetUp() override {
        UiTest::SetUp();
        RegisterCoreResources();
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
    }
    void TearDown() override {
        // The hook's lambda refers to a vector that is local to its test, so it must not stay
        // installed after that test.
        SetShellOpenHook(nullptr);
        UiTest::TearDown();
    }
    // The body gets the typed dialog from the capture, not from the hook's CDialog argument, so no
    // cast is needed. Capturing by reference works because DoModal returns before dlg and body go
    // away. A failed ASSERT in a body leaves only that body; the lines after Run still execute.
    void Run(const std::function<void(CSmallControlsDlg&)>& body) {
        CSmallControlsDlg dlg;
        SetModalDialogHook([&](CDialog&) { body(dlg); });
        dlg.DoModal();
    }
};

}  // namespace

TEST_F(SmallControlsTest, NumberModeTakesOnlyNumberKeys) {
    Run([](CSmallControlsDlg& d) {
        d.m_edit.m_bNumberMode = true;
        // The comma and the letter are dropped key by key, the rest stays in order: seven keys
        // leave 12.50.
        for (char ch : {'1', '2', '.', '5', '0', ',', 'a'}) TypeCharacter(&d.m_edit, ch);
        EXPECT_EQ(d.m_edit.GetWindowTextString(), "12.50");
        // Backspace arrives as character 8, so the filter has to let it through or nothing could
        // be corrected in number mode.
        TypeCharacter(&d.m_edit, 8);
        EXPECT_EQ(d.m_edit.GetWindowTextString(), "12.5");
        d.m_edit.SetWindowText("");
        // The currency signs are passed as code points, since 0x20AC does not fit in a char. The
        // text comes back as UTF-8: 0xA3 reads as the two bytes C2 A3, 0x20AC as three.
        for (UINT ch : {UINT('-'), UINT('3'), 0xA3u, UINT('k'), UINT('R'), UINT('Z'), 0x20ACu, UINT('$'), 0xA5u})
            TypeCharacter(&d.m_edit, ch);
        EXPECT_EQ(d.m_edit.GetWindowTextString(), "-3\xC2\xA3kRZ\xE2\x82\xAC$\xC2\xA5");
        // The flag counts at the time of each key, so clearing it on the open control lets the
        // same letter in that was refused above.
        d.m_edit.m_bNumberMode = false;
        TypeCharacter(&d.m_edit, 'a');
        EXPECT_EQ(d.m_edit.GetWindowTextString().Right(1), "a");
    });
}

// The first half checks the choice of menu for the flags without any window; the second sends a
// real menu key to the edit inside the combo box and follows the chosen command to the dialog.
TEST_F(SmallControlsTest, ContextMenusFollowTheFlagsAndReachTheOwner) {
    struct Case {
        bool ticked, selected, copy;
        UINT menu;
    };
    // All eight combinations of the three flags. The two groups number their menus differently:
    // without copy, ticked adds 1 and selected 2 to 297; with copy, selected adds 1 and ticked 2
    // to 358. So ticked alone is 298, but ticked with copy is 360.
    const Case cases[] = {{false, false, false, 297}, {true, false, false, 298}, {false, true, false, 299},
                          {true, true, false, 300},   {false, false, true, 358}, {false, true, true, 359},
                          {true, false, true, 360},   {true, true, true, 361}};
    for (const Case& c : cases) {
        CInPlaceEditMenu m;
        m.m_bOfferTicked = c.ticked, m.m_bOfferSelected = c.selected, m.m_bOfferCopyPaste = c.copy;
        EXPECT_EQ(m.ChooseMenu(), c.menu);
    }
    std::vector<CString> shown;
    // Plays the user: it keeps the item texts of the latest menu and returns the id to be taken as
    // chosen.
    SetPopupMenuHook([&](const CMenu& menu) {
        shown.clear();
        for (const auto& item : menu.m_items) shown.push_back(item.text);
        return static_cast<UINT>(ID_INPLACE_SAVE);
    });
    Run([&](CSmallControlsDlg& d) {
        d.m_combo.m_bOfferSelected = true;
        d.m_combo.m_edit.m_bOfferSelected = true;
        // The menu key below goes to this inner edit, so the test cannot continue without its
        // window.
        ASSERT_NE(d.m_combo.m_edit.m_hWnd, nullptr);
        SendContextMenuKey(&d.m_combo.m_edit);
        // Gives a posted command time to be delivered before the lists are read.
        PumpMessages(20);
        EXPECT_EQ(shown, (std::vector<CString>{"&Save changes", "", "Update s&elected items", "", "&Cancel editing"}));
        // Comparing the whole list also catches a command that arrives twice, once through the
        // edit and once through the combo box.
        EXPECT_EQ(d.m_commands, std::vector<UINT>{ID_INPLACE_SAVE});
        d.m_combo.CancelEditing();
        PumpMessages(20);
        EXPECT_EQ(d.m_commands.back(), static_cast<UINT>(ID_INPLACE_CANCEL));
    });
}

// Clicks three times: over the text without a link, beside the text with one, and over the text
// with one. Only the last may open anything.
TEST_F(SmallControlsTest, HyperlinkOpensOnlyOverItsTextWithALink) {
    std::vector<CString> opened;
    SetShellOpenHook([&](const CString& target) {
        opened.push_back(target);
        return TRUE;
    });
    Run([&](CSmallControlsDlg& d) {
        SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/SmallControls.png");  // paints, so the text is measured
        ASSERT_TRUE(d.m_link.m_bTextMeasured);
        // Both positions follow from the measured width, so they hold for any font: a text 40
        // pixels wide gives 20 and 45.
        const int inside = d.m_link.m_nTextWidth / 2, outside = d.m_link.m_nTextWidth + 5;
        // The 1 is the left button flag, and MAKELONG puts x in the low word and y in the high
        // word. The message is sent, not posted, so its handler has finished before the next
        // check.
        d.m_link.SendMessage(WM_LBUTTONDOWN, 1, MAKELONG(inside, 2));
        EXPECT_TRUE(opened.empty());  // no link yet
        d.m_link.SetLink("https://www.example.com/help");
        d.m_link.SendMessage(WM_LBUTTONDOWN, 1, MAKELONG(outside, 2));
        EXPECT_TRUE(opened.empty());
        d.m_link.SendMessage(WM_LBUTTONDOWN, 1, MAKELONG(inside, 2));
        EXPECT_EQ(opened, std::vector<CString>{"https://www.example.com/help"});
    });
}

// The picture is scaled by the smaller of the two ratios of box to image, which keeps its
// proportions.
TEST_F(SmallControlsTest, PictureBoxFitsTheImage) {
    TempFolder dir;
    auto make = [&](const char* name, int w, int h) {
        CImageObject image;
        image.CreateBlank(w, h, RGB(0, 128, 0));
        image.Save(dir.File(name), IMAGE_FORMAT_PNG);
        return dir.File(name);
    };
    CString wide = make("wide.png", 400, 100), tall = make("tall.png", 100, 400);
    Run([&](CSmallControlsDlg& d) {
        // Sets the box in pixels, because template units depend on the dialog font and the
        // expected sizes need exactly 200 x 200.
        d.m_picture.MoveWindow(200, 10, 200, 200, FALSE);
        d.m_picture.LoadImageFile(wide);
        // For the 400 x 100 image the width decides: 200 / 400 is 0.5, against 200 / 100 for the
        // height, so the result is 200 x 50. The tall image is the same case turned round.
        SIZE size = GetStaticImageSize(&d.m_picture);
        EXPECT_EQ(size.cx, 200);
        EXPECT_EQ(size.cy, 50);
        d.m_picture.LoadImageFile(tall);
        size = GetStaticImageSize(&d.m_picture);
        EXPECT_EQ(size.cx, 50);
        EXPECT_EQ(size.cy, 200);
        // A file that cannot be loaded must also remove the picture before it, or the tall image
        // would still be reported.
        d.m_picture.LoadImageFile(dir.File("missing.png"));
        EXPECT_EQ(GetStaticImageSize(&d.m_picture).cx, 0);
    });
}

TEST_F(SmallControlsTest, LabelFontChangesStartFromTheWindowFont) {
    Run([](CSmallControlsDlg& d) {
        LOGFONT window;
        // Read before any change, as the reference for the size check below.
        GetWindowLogFont(&d.m_label, &window);
        d.m_label.SetItalic(true, true);
        EXPECT_TRUE(d.m_label.m_font.m_font.lfItalic);
        // The italic set just before is gone after this call, while the bold set further down
        // survives the SetItalic call after it.
        d.m_label.ChangeFontSize(4, true);
        EXPECT_FALSE(d.m_label.m_font.m_font.lfItalic);
        // lfHeight is negative when it gives the character height, so magnitudes are compared: -11
        // enlarged by 4 is -15, and 15 equals 11 + 4.
        EXPECT_EQ(std::abs(d.m_label.m_font.m_font.lfHeight), std::abs(window.lfHeight) + 4);
        d.m_label.SetBold(true, false);
        d.m_label.SetItalic(true, false);
        EXPECT_EQ(d.m_label.m_font.m_font.lfWeight, FW_BOLD);

        d.m_label.SetBackgroundColour(RGB(255, 255, 255), true);
        d.m_label.SetTextColour(RGB(200, 0, 0), true);
        CString png = CString(TVLO_TEST_OUTPUT_DIR) + "/ColourLabel.png";
        ASSERT_TRUE(SaveWindowImage(&d, png));
        QImage image(QString::fromUtf8(png.GetString()));
        CRect r;
        d.m_label.GetWindowRect(&r);
        // The rectangle comes in screen coordinates, while the picture is read in those of the
        // dialog's client area.
        d.ScreenToClient(&r);
        // Right and bottom lie just outside the rectangle, so minus 2 is one pixel in from the
        // last row and column, away from the left-aligned text.
        QRgb corner = image.pixel(r.right - 2, r.bottom - 2);
        EXPECT_EQ(qRed(corner), 255);
        EXPECT_EQ(qBlue(corner), 255);

        d.m_icon.SetTooltip("Pause", "Resume");
        EXPECT_EQ(d.m_icon.GetShownTooltip(), "Pause");
        // The tip is picked when it is asked for, so changing the field is enough to switch to the
        // second text.
        d.m_icon.m_bPushedLook = 1;
        EXPECT_EQ(d.m_icon.GetShownTooltip(), "Resume");
        // SetTextColour returns the colour it replaces: first the initial 0, then the one set
        // here.
        EXPECT_EQ(d.m_icon.SetTextColour(RGB(1, 2, 3)), 0u);
        EXPECT_EQ(d.m_icon.SetTextColour(0), RGB(1, 2, 3));
    });
}

TEST_F(SmallControlsTest, OwnerDrawnIconButtonShowsItsFace) {
    Run([](CSmallControlsDlg& d) {
        // The button type is a single number within the mask, not separate flags, so the old type
        // is removed before the new one is put in.
        d.m_icon.ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
        d.m_icon.m_faceNormal.m_pBits = std::make_unique<CImageObject>();
        d.m_icon.m_faceNormal.m_pBits->CreateBlank(200, 100, RGB(0, 90, 160));
        d.m_icon.SetTextColour(RGB(255, 255, 255));
        d.m_icon.m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        CString png = CString(TVLO_TEST_OUTPUT_DIR) + "/IconButton.png";
        ASSERT_TRUE(SaveWindowImage(&d, png));
        QImage image(QString::fromUtf8(png.GetString()));
        CRect r;
        d.m_icon.GetWindowRect(&r);
        d.ScreenToClient(&r);
        // The caption is centred, so this corner shows the face alone.
        QRgb corner = image.pixel(r.left + 1, r.top + 1);
        EXPECT_EQ(qRed(corner), 0);
        EXPECT_EQ(qGreen(corner), 90);
        EXPECT_EQ(qBlue(corner), 160);
    });
}

namespace {

// A solid icon of one colour, as a PNG file.
HICON SolidIcon(const TempFolder& dir, const char* name, int size, COLORREF colour) {
    CImageObject image;
    image.CreateBlank(size, size, colour);
    image.Save(dir.File(name), IMAGE_FORMAT_PNG);
    // The caller owns the icon and destroys it after the dialog has closed.
    return LoadIconFile(dir.File(name));
}

// Takes x and y from the control's own top left corner. Each call paints the dialog again, so
// fields set just before it show up. A failed save is reported with EXPECT because ASSERT cannot
// be used in a function that returns a value.
QRgb PixelOf(CWnd& dialog, CWnd& control, const char* name, int x, int y) {
    CString png = CString(TVLO_TEST_OUTPUT_DIR) + "/" + name;
    EXPECT_TRUE(SaveWindowImage(&dialog, png));
    QImage image(QString::fromUtf8(png.GetString()));
    CRect r;
    control.GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return image.pixel(r.left + x, r.top + y);
}

}  // namespace

TEST_F(SmallControlsTest, IconsLoadFromTheResourcesAndFromFiles) {
    HICON icon = LoadIcon(128);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(GetIconSize(icon).cx, 32);
    EXPECT_EQ(GetIconSize(icon).cy, 32);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(LoadIcon(1), nullptr);
    TempFolder dir;
    // The file exists but holds no picture, so the failure comes from decoding and not from
    // opening.
    WriteWholeFile(dir.File("bad.png"), "not an image");
    EXPECT_EQ(LoadIconFile(dir.File("bad.png")), nullptr);
    EXPECT_FALSE(DestroyIcon(nullptr));
}

TEST_F(SmallControlsTest, ColourLabelDrawsItsIconCentred) {
    TempFolder dir;
    HICON icon = SolidIcon(dir, "red.png", 32, RGB(220, 0, 0));
    Run([&](CSmallControlsDlg& d) {
        // The fixed size makes the position computable: (100 - 32) / 2 is 34 from the left and (60
        // - 32) / 2 is 14 from the top.
        d.m_label.MoveWindow(7, 7, 100, 60, FALSE);
        d.m_label.SetBackgroundColour(RGB(255, 255, 255), false);
        d.m_label.m_hIcon = icon;
        // Centred: the icon covers (34, 14) to (65, 45) of the 100 x 60 label.
        struct Case {
            int x, y;
            bool onIcon;
        };
        // Takes the middle, two opposite corners, and one pixel beyond each of the four sides, so
        // a shift by a single pixel fails.
        for (Case c : {Case{50, 30, true}, Case{34, 14, true}, Case{65, 45, true}, Case{33, 30, false},
                       Case{66, 30, false}, Case{50, 13, false}, Case{50, 46, false}}) {
            QRgb pixel = PixelOf(d, d.m_label, "ColourLabelIcon.png", c.x, c.y);
            // Green tells the two apart best: 0 in the icon, 255 in the background, while red
            // differs only by 220 to 255.
            EXPECT_EQ(qGreen(pixel), c.onIcon ? 0 : 255) << c.x << "," << c.y;
        }
    });
    DestroyIcon(icon);
}

// Takes one button through its states in turn, resetting the hover and pushed flags before the
// next state so that they cannot decide which icon is drawn.
TEST_F(SmallControlsTest, IconButtonDrawsTheIconOfItsState) {
    TempFolder dir;
    HICON normal = SolidIcon(dir, "normal.png", 16, RGB(0, 160, 0));
    HICON pressed = SolidIcon(dir, "pressed.png", 16, RGB(0, 0, 200));
    HICON hover = SolidIcon(dir, "hover.png", 16, RGB(200, 0, 0));
    Run([&](CSmallControlsDlg& d) {
        d.m_icon.ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
        d.m_icon.MoveWindow(7, 80, 80, 30, FALSE);
        d.m_icon.SetWindowText("");  // no caption over the icon
        d.m_icon.m_hIcon = normal;
        // Right and bottom are exclusive: the 16 x 16 icon covers (4, 6) to (19, 21).
        d.m_icon.m_iconRect = CRect(4, 6, 20, 22);
        QRgb p = PixelOf(d, d.m_icon, "IconButtonNormal.png", 4, 6);
        // The mask drops the alpha byte, so only the colour is compared.
        EXPECT_EQ(p & 0xFFFFFF, qRgb(0, 160, 0) & 0xFFFFFF);

        d.m_icon.m_hIconHover = hover;
        d.m_icon.m_bHover = 1;
        p = PixelOf(d, d.m_icon, "IconButtonHover.png", 10, 10);
        EXPECT_EQ(p & 0xFFFFFF, qRgb(200, 0, 0) & 0xFFFFFF);
        d.m_icon.m_bHover = 0;

        // Pressed with the shift flag: the pressed icon one pixel right and down.
        d.m_icon.m_hIconPressed = pressed;
        d.m_icon.m_bPushedLook = 1;
        d.m_icon.m_bShift = 1;
        // Shifted by one, the icon covers (5, 7) to (20, 22). Its new last pixel must have the
        // colour and its old first pixel must not.
        EXPECT_EQ(PixelOf(d, d.m_icon, "IconButtonPressed.png", 20, 22) & 0xFFFFFF, qRgb(0, 0, 200) & 0xFFFFFF);
        EXPECT_NE(PixelOf(d, d.m_icon, "IconButtonPressed.png", 4, 6) & 0xFFFFFF, qRgb(0, 0, 200) & 0xFFFFFF);
        d.m_icon.m_bPushedLook = 0;

        // Disabled: the normal icon greyed.
        d.m_icon.EnableWindow(FALSE);
        p = PixelOf(d, d.m_icon, "IconButtonDisabled.png", 10, 10);
        // Equal channels mean grey. The limit of 128 below also asks for a light grey, not a dark
        // one.
        EXPECT_EQ(qRed(p), qGreen(p));
        EXPECT_EQ(qGreen(p), qBlue(p));
        EXPECT_GT(qGreen(p), 128);
    });
    for (HICON icon : {normal, pressed, hover}) DestroyIcon(icon);
}

TEST_F(SmallControlsTest, IconButtonWrapsItsTipAt300PixelsAndDrawsRaisedOrSunkenEdges) {
    Run([](CSmallControlsDlg& d) {
        const char* longTip =
            "Pause the scheduler of the automation program until it is started again from this window or from "
            "the tray icon of the automation program";
        d.m_icon.SetTooltip(longTip, "");
        // Reads the tip from the widget, where the line breaks have already been put in.
        const QString shown = d.m_icon.GetWidget()->toolTip();
        const QStringList lines = shown.split('\n');
        EXPECT_GT(lines.size(), 1) << shown.toStdString();
        // The width is measured in the tooltip font, since the limit is in pixels and not in
        // characters.
        for (const QString& line : lines) EXPECT_LE(QFontMetrics(QToolTip::font()).horizontalAdvance(line), 300);
        // Joining the words with single spaces must give back the input, which shows that wrapping
        // lost no word and split none.
        EXPECT_EQ(shown.split(QRegularExpression("\\s+")).join(' '), QString(longTip));

        d.m_icon.ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
        d.m_icon.m_nEdge = 1;
        CRect r;
        d.m_icon.GetClientRect(&r);
        struct Case {
            BYTE pushed, flat;
            int outerTopLeft, outerBottomRight, innerTopLeft;
        };
        // Each case names the outer ring at both corners and the inner ring at the top left.
        // Raised is light at the top left and dark at the bottom right; sunken is the reverse.
        const Case cases[] = {
            {0, 0, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT},    // raised
            {1, 0, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW},  // sunken
            {1, 1, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE},     // flat and pressed: a thin frame
        };
        for (const Case& c : cases) {
            d.m_icon.m_bPushedLook = c.pushed;
            d.m_icon.m_bFlat = c.flat;
            // QRgb keeps red in the high colour byte and COLORREF in the low one, so the channels
            // are repacked before comparing with GetSysColor.
            auto colour = [&](int x, int y) {
                QRgb p = PixelOf(d, d.m_icon, "IconButtonEdge.png", x, y);
                return RGB(qRed(p), qGreen(p), qBlue(p));
            };
            EXPECT_EQ(colour(0, 0), GetSysColor(c.outerTopLeft)) << int(c.pushed) << int(c.flat);
            EXPECT_EQ(colour(r.right - 1, r.bottom - 1), GetSysColor(c.outerBottomRight)) << int(c.pushed);
            EXPECT_EQ(colour(1, 1), GetSysColor(c.innerTopLeft)) << int(c.pushed) << int(c.flat);
        }
    });
}

// Calls DrawItem directly, because drawing is where a tracking button compares the cursor with its
// own area and updates its pushed state.
TEST_F(SmallControlsTest, TrackingIconButtonFollowsTheCursorWhileItHasTheCapture) {
    Run([](CSmallControlsDlg& d) {
        d.m_icon.m_bTracking = 1;
        CRect r;
        d.m_icon.GetWindowRect(&r);
        CPaintDC dc(&d.m_icon);
        DRAWITEMSTRUCT item{};
        item.hwndItem = d.m_icon.m_hWnd;
        item.pDC = &dc;
        // The item rectangle starts at the button's own origin, whereas r stays in screen
        // coordinates for SetCursorPos.
        item.rcItem = RECT{0, 0, r.Width(), r.Height()};
        SetCursorPos(r.left + 5, r.top + 5);
        d.m_icon.DrawItem(&item);
        EXPECT_EQ(d.m_icon.GetState() & BST_PUSHED, 0u);  // no capture: nothing tracked

        // The cursor has not moved since the first drawing, so the capture alone makes the
        // difference.
        SetCapture(&d.m_icon);
        d.m_icon.DrawItem(&item);
        EXPECT_EQ(d.m_icon.GetState() & BST_PUSHED, static_cast<UINT>(BST_PUSHED));
        SetCursorPos(r.left + 5, r.bottom + 40);  // over the dialog, off the button
        d.m_icon.DrawItem(&item);
        EXPECT_EQ(d.m_icon.GetState() & BST_PUSHED, 0u);
        // The capture would otherwise still be held when the body ends.
        ReleaseCapture();
    });
}
