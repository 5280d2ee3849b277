// Tests of the tool bar: buttons with pictures from an image strip, grey while
// disabled; tips from the commands' strings, none where a string has no tip part.
#include <QAction>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QToolBar>
#include <QToolTip>

#include "UiTestMain.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ToolBar.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Puts a tool bar into a dialog and reads it back through its Qt actions and buttons. The pictures
// come from PNG strips that the fixture paints and saves, and that the tests load into image
// lists. The bar needs a live parent window, so its checks sit in a hook that runs during DoModal,
// and the bar is destroyed there too. The command string test needs no window and only splits and
// loads texts.
const DialogControlData kControls[] = {
    {WC_BUTTON, "OK", IDOK, 150, 95, 50, 14, BS_DEFPUSHBUTTON},
};
const DialogTemplateData kTemplates[] = {
    {9003, "Bar", 214, 115, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kControls, std::size(kControls)},
};

class ToolBarTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
    }
    // A strip of count 32-pixel images, image i filled with colour(i), a magenta corner as the transparent colour.
    CString Strip(const char* name, int count, QRgb (*colour)(int)) {
        // RGB32 keeps no alpha, so transparency can come only from the colour key given to
        // CreateFromFile. In each image, pixel (1, 1) lies in the magenta corner and (10, 10) in
        // the fill.
        QImage strip(count * 32, 32, QImage::Format_RGB32);
        for (int i = 0; i < count; ++i)
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    strip.setPixel(i * 32 + x, y, x < 4 && y < 4 ? qRgb(255, 0, 255) : colour(i));
        CString path = Home() + name;
        // EXPECT, not ASSERT: an ASSERT needs a function returning void, and this one returns the
        // path.
        EXPECT_TRUE(strip.save(QString::fromUtf8(path.GetString()), "PNG"));
        return path;
    }
};

// qRgb sets alpha to 255, so comparing a pixel with a qRgb value also checks that it is opaque.
QRgb Pixel(QAction* a, QIcon::Mode mode, int x, int y) { return a->icon().pixmap(32, 32, mode).toImage().pixel(x, y); }

TEST_F(ToolBarTest, ButtonsTakeTheirPicturesInOrderAndGreyOnesWhileDisabled) {
    CImageList normal, grey, few;
    // Green tells the pictures apart: 0, 80 and 160 for images 0, 1 and 2.
    ASSERT_TRUE(normal.CreateFromFile(Strip("normal.png", 3, [](int i) { return qRgb(0, 80 * i, 200); }), 32,
                                      RGB(255, 0, 255)));
    ASSERT_TRUE(grey.CreateFromFile(Strip("grey.png", 3, [](int i) { return qRgb(100 + i, 100 + i, 100 + i); }), 32,
                                    RGB(255, 0, 255)));
    ASSERT_TRUE(few.CreateFromFile(Strip("few.png", 1, [](int) { return qRgb(1, 2, 3); }), 32, RGB(255, 0, 255)));
    CDialog dlg(9003);
    CToolBarCtrl bar;
    // An ASSERT that fails in here returns from the lambda only, not from the test.
    SetModalDialogHook([&](CDialog&) {
        ASSERT_TRUE(bar.Create(&dlg, 4415, CRect(0, 0, 300, 40)));
        bar.AddButton(1, "One", "First");
        // Command 0 makes a separator, so four calls give three buttons.
        bar.AddButton(0, "", "");
        bar.AddButton(2, "Two", "");
        bar.AddButton(3, "Three", "Third");
        EXPECT_FALSE(bar.SetButtonImages(few, nullptr)) << "fewer pictures than buttons";
        // Three pictures are enough only because the separator is not counted. The last button
        // therefore takes image 2, with green 80 * 2 = 160.
        ASSERT_TRUE(bar.SetButtonImages(normal, &grey));
        auto* q = qobject_cast<QToolBar*>(bar.GetWidget());
        std::vector<QAction*> buttons;
        for (QAction* a : q->actions())
            if (!a->isSeparator()) buttons.push_back(a);
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(Pixel(buttons[0], QIcon::Normal, 10, 10), qRgb(0, 0, 200));
        EXPECT_EQ(Pixel(buttons[2], QIcon::Normal, 10, 10), qRgb(0, 160, 200)) << "the separator takes no picture";
        EXPECT_EQ(qAlpha(Pixel(buttons[0], QIcon::Normal, 1, 1)), 0) << "magenta is transparent";
        // The disabled picture comes from the second list at the button's own index: 100 + 1 =
        // 101.
        EXPECT_EQ(Pixel(buttons[1], QIcon::Disabled, 10, 10), qRgb(101, 101, 101));
        EXPECT_EQ(buttons[1]->toolTip(), QString("Two")) << "a button without a tip is named by its text";
        EXPECT_EQ(buttons[2]->toolTip(), QString("Third"));
        EXPECT_EQ(q->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_TRUE(bar.EnableButton(2, FALSE));
        EXPECT_TRUE(SaveWindowImage(&dlg, CString(TVLO_TEST_OUTPUT_DIR) + "/ToolBarImages.png"));
        bar.DestroyWindow();  // before the dialog's window goes
    });
    dlg.DoModal();
}

TEST(CommandStrings, TipIsThePartAfterTheFirstNewlineCutTo80) {
    const CString long100(std::string(100, 'x').c_str());
    const struct {
        CString text;
        CString tip;
    } cases[] = {
        {"Open another site\nOpen site", "Open site"},
        {"No tip part", ""},
        {"", ""},
        {"\nOnly a tip", "Only a tip"},
        {"Prompt\nTip\nmore", "Tip\nmore"},
        {"Prompt\n" + long100, long100.Left(80)},
    };
    // Only the first newline splits: "Prompt\nTip\nmore" keeps the second one in its tip. Without
    // a newline the tip is empty, not the whole text.
    for (const auto& c : cases) EXPECT_EQ(CommandTipText(c.text), c.tip) << c.text;
    const CString long300(std::string(300, 'y').c_str());
    // 61002 is registered with a null text and 61999 is not registered; loading fails for both.
    static const StringResourceData kStrings[] = {{61001, "Prompt\nTip"}, {61002, nullptr}};
    RegisterStringTable(kStrings, std::size(kStrings));
    // The entry points into long300's buffer, which lives until the test ends, past the load of
    // 61003.
    const StringResourceData longOne[] = {{61003, long300.GetString()}};
    RegisterStringTable(longOne, 1);
    CString text = "kept";
    EXPECT_TRUE(LoadResourceString(61001, text));
    EXPECT_EQ(text, "Prompt\nTip");
    EXPECT_FALSE(LoadResourceString(61002, text));
    EXPECT_FALSE(LoadResourceString(61999, text));
    EXPECT_TRUE(LoadResourceString(61003, text));
    // 300 characters are cut to 255, which leaves room for the terminating null.
    EXPECT_EQ(text.GetLength(), 255) << "as a 256-character buffer takes it";
}

TEST_F(ToolBarTest, AnEmptyTipShowsNoTipNotTheText) {
    CImageList normal;
    ASSERT_TRUE(
        normal.CreateFromFile(Strip("tips.png", 2, [](int i) { return qRgb(0, 80 * i, 200); }), 32, RGB(255, 0, 255)));
    CDialog dlg(9003);
    CToolBarCtrl bar;
    SetModalDialogHook([&](CDialog&) {
        ASSERT_TRUE(bar.Create(&dlg, 4415, CRect(0, 0, 300, 40)));
        bar.AddButton(1, "One", nullptr);
        bar.AddButton(2, "Two", nullptr);
        ASSERT_TRUE(bar.SetButtonImages(normal, nullptr));
        EXPECT_EQ(bar.GetButtonTip(2), "Two") << "named by its text until a tip is set";
        EXPECT_TRUE(bar.SetButtonTip(1, "First"));
        // An empty tip set here means no tip, while an empty or null tip given to AddButton falls
        // back to the button's text.
        EXPECT_TRUE(bar.SetButtonTip(2, ""));
        EXPECT_FALSE(bar.SetButtonTip(9, "none"));
        EXPECT_EQ(bar.GetButtonTip(1), "First");
        EXPECT_EQ(bar.GetButtonTip(2), "");
        auto* q = qobject_cast<QToolBar*>(bar.GetWidget());
        // The hover's tip event reaches the first button and is eaten at the second.
        for (UINT id : {1u, 2u}) {
            QAction* action = nullptr;
            // Actions are matched by the command number in their property, not by position.
            for (QAction* a : q->actions())
                if (a->property("tvloCommand").toUInt() == id) action = a;
            ASSERT_NE(action, nullptr);
            QWidget* button = q->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
            // sendEvent returns after the event was handled, so the tip and the accepted flag can
            // be read at once.
            QCoreApplication::sendEvent(button, &hover);
            EXPECT_EQ(QToolTip::isVisible() && QToolTip::text() == "Two", false) << id;
            // A Qt event starts out accepted, so false for button 2 means that its handling
            // cleared the flag.
            EXPECT_EQ(hover.isAccepted(), id == 1) << id;
            // Keeps the first button's tip from still showing in the second round.
            QToolTip::hideText();
        }
        bar.DestroyWindow();
    });
    dlg.DoModal();
}

}  // namespace
