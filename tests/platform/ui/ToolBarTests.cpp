// Tests of the tool bar: buttons with pictures from an image strip, grey while disabled.
#include <QAction>
#include <QIcon>
#include <QImage>
#include <QToolBar>

#include "UiTestMain.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ToolBar.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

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
        QImage strip(count * 32, 32, QImage::Format_RGB32);
        for (int i = 0; i < count; ++i)
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    strip.setPixel(i * 32 + x, y, x < 4 && y < 4 ? qRgb(255, 0, 255) : colour(i));
        CString path = Home() + name;
        EXPECT_TRUE(strip.save(QString::fromUtf8(path.GetString()), "PNG"));
        return path;
    }
};

QRgb Pixel(QAction* a, QIcon::Mode mode, int x, int y) { return a->icon().pixmap(32, 32, mode).toImage().pixel(x, y); }

TEST_F(ToolBarTest, ButtonsTakeTheirPicturesInOrderAndGreyOnesWhileDisabled) {
    CImageList normal, grey, few;
    ASSERT_TRUE(normal.CreateFromFile(Strip("normal.png", 3, [](int i) { return qRgb(0, 80 * i, 200); }), 32,
                                      RGB(255, 0, 255)));
    ASSERT_TRUE(grey.CreateFromFile(Strip("grey.png", 3, [](int i) { return qRgb(100 + i, 100 + i, 100 + i); }), 32,
                                    RGB(255, 0, 255)));
    ASSERT_TRUE(few.CreateFromFile(Strip("few.png", 1, [](int) { return qRgb(1, 2, 3); }), 32, RGB(255, 0, 255)));
    CDialog dlg(9003);
    CToolBarCtrl bar;
    SetModalDialogHook([&](CDialog&) {
        ASSERT_TRUE(bar.Create(&dlg, 4415, CRect(0, 0, 300, 40)));
        bar.AddButton(1, "One", "First");
        bar.AddButton(0, "", "");
        bar.AddButton(2, "Two", "");
        bar.AddButton(3, "Three", "Third");
        EXPECT_FALSE(bar.SetButtonImages(few, nullptr)) << "fewer pictures than buttons";
        ASSERT_TRUE(bar.SetButtonImages(normal, &grey));
        auto* q = qobject_cast<QToolBar*>(bar.GetWidget());
        std::vector<QAction*> buttons;
        for (QAction* a : q->actions())
            if (!a->isSeparator()) buttons.push_back(a);
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(Pixel(buttons[0], QIcon::Normal, 10, 10), qRgb(0, 0, 200));
        EXPECT_EQ(Pixel(buttons[2], QIcon::Normal, 10, 10), qRgb(0, 160, 200)) << "the separator takes no picture";
        EXPECT_EQ(qAlpha(Pixel(buttons[0], QIcon::Normal, 1, 1)), 0) << "magenta is transparent";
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

}  // namespace
