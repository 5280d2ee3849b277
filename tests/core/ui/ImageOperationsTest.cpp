// The engine's image operations: without the window layer's table each fails
// and says so; installed, each reaches the image kit (the names with blanks,
// the first argument of the resize not used) and a label page without a
// printer is no device.
#include "core/ImageOperations.h"

#include "ProgramStateTest.h"
#include "core/Log.h"
#include "core/ui/ImageOperationsInstall.h"
#include "platform/File.h"
#include "platform/Window.h"
#include "platform/ui/ImageObject.h"
#include "platform/ui/UiApp.h"

namespace {

// Fixture whose files all go below Home(). The operations table is global state, so each test puts
// it into the state it wants, and TearDown takes it out again.
class ImageOperationsTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        // Has to come before EnsureUiApplication, because Qt picks its platform plugin when the
        // application object is created. The offscreen plugin needs no display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        EnsureUiApplication();
    }
    void TearDown() override {
        SetImageOperations(nullptr);
        ProgramStateTest::TearDown();
    }
    CString Make(const char* name, int w, int h) {
        CImageObject image;
        image.CreateBlank(w, h, RGB(0, 90, 200));
        const CString path = Home() + name;
        EXPECT_TRUE(image.Save(path, IMAGE_FORMAT_PNG));
        return path;
    }
    // Loads the file from disk again, so the checks see what an operation really saved. A file
    // that can't be loaded counts as 0 by 0 and so fails the size checks.
    static SIZE SizeOf(const CString& path) {
        CImageObject image;
        if (!image.Load(path, IMAGE_FORMAT_UNKNOWN)) return SIZE{0, 0};
        return SIZE{image.GetWidth(), image.GetHeight()};
    }
};

TEST_F(ImageOperationsTest, WithoutTheTableEveryOperationFailsAndSaysSo) {
    SetImageOperations(nullptr);
    const CString a = Make("a label.png", 40, 20);
    CMemoryListBox box;
    theLog.SetListBox(box.GetSafeHwnd());
    theLog.SetBufferOnly(true);
    theLog.ClearBufferedLines();
    EXPECT_FALSE(LoadImageFile(a));
    EXPECT_FALSE(RotateImageFile(a, a, 90, false));
    LabelPageJob job;
    job.imagePath = a;
    job.printer = "Labels";
    EXPECT_EQ(PrintLabelPage(job), LabelPageResult::NoDevice);
    // One line for each of the three calls above. The ASSERT also keeps the next line from
    // indexing an empty array.
    ASSERT_EQ(theLog.GetBufferedLines().GetSize(), 3);
    EXPECT_EQ(theLog.GetBufferedLines()[0], "Image operations are not available yet");
    // The log outlives this test but the box doesn't, so both settings are undone before the box
    // goes.
    theLog.SetBufferOnly(false);
    theLog.SetListBox(nullptr);
    EXPECT_EQ(SizeOf(a).cx, 40) << "the file is left alone";
}

TEST_F(ImageOperationsTest, InstalledTheyReachTheImageKit) {
    InstallImageOperations();
    const CString a = Make("a label.png", 40, 20), b = Make("b label.png", 10, 10);
    EXPECT_TRUE(LoadImageFile(a));
    EXPECT_FALSE(LoadImageFile(Home() + "a label.tif"));
    EXPECT_TRUE(AddImageMargins(a, 5, 7));
    // 40 + 5 = 45 wide and 20 + 7 = 27 high: each margin is added once, not on both sides.
    EXPECT_EQ(SizeOf(a).cx, 45);
    EXPECT_EQ(SizeOf(a).cy, 27);
    EXPECT_TRUE(CutImageToRectangle(a, 0, 0, 30, 20));
    EXPECT_EQ(SizeOf(a).cx, 30);
    EXPECT_TRUE(RotateImageFile(a, a, 90, true)) << "wider than tall: left as it is";
    // The picture is 30 by 20 here; a quarter turn would have made it 20 wide.
    EXPECT_EQ(SizeOf(a).cx, 30);
    EXPECT_TRUE(ResizeImageToFit("not used", a, Home() + "small.jpg", 15));
    EXPECT_EQ(SizeOf(Home() + "small.jpg").cx, 15);
    EXPECT_TRUE(MergeImageFiles(a, b));
    // The text mixes a non-ASCII letter, a line break tag, an apostrophe and a backslash,
    // characters that quoting could spoil on the way. The picture stays 30 wide.
    EXPECT_TRUE(AddTextToImage(a, Home() + "with text.png", "Zoë<BR>O'Brien \\", 1, 1, 4, 8, 50, -1));
    EXPECT_EQ(SizeOf(Home() + "with text.png").cx, 30);
    EXPECT_FALSE(AddTextToImage(Home() + "missing.png", Home() + "x.png", "t", 1, 1, 4, 8, 50, -1));
    LabelPageJob job;
    job.imagePath = a;
    EXPECT_EQ(PrintLabelPage(job), LabelPageResult::NoDevice) << "no printer named";
}

}  // namespace
