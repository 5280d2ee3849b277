// The label steps of the NetDespatch couriers on 600-dpi label pictures,
// checked by their pixels: the notes copy, the overlay of test mode, the
// Yodel cut, the Yodel International resize and margin for Ireland, the UK
// Mail layout, the turned copies, and the archive's name.
#include "couriers/netdespatch/NetDespatchLabels.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ProgramStateTest.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/ImageOperations.h"
#include "core/LabelImagePaths.h"
#include "core/RegistryKey.h"
#include "core/ui/ImageOperationsInstall.h"
#include "platform/File.h"
#include "platform/ui/ImageObject.h"
#include "platform/ui/UiApp.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlue = RGB(0, 0, 255);

// The defaults double as the failure result: a picture that can't be loaded has width 0, which no
// size check here accepts.
struct Picture {
    int width = 0, height = 0;
    bool png = false;
};

Picture Look(const CString& path) {
    Picture picture;
    CImageObject image;
    if (!image.Load(path, IMAGE_FORMAT_PNG)) return picture;
    picture.width = image.GetWidth();
    picture.height = image.GetHeight();
    // The eight bytes are the PNG signature, read from the file itself, so a picture in another
    // format under a .png name doesn't count.
    picture.png = ReadWholeFile(path).compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
    return picture;
}

COLORREF PixelAt(const CString& path, int x, int y) {
    CImageObject image;
    // This near-black matches no colour the tests expect, so a missing file fails the check
    // instead of passing by chance.
    if (!image.Load(path, IMAGE_FORMAT_PNG)) return RGB(1, 2, 3);
    return image.GetPixelColour(x, y);
}

// Dark pixels in the rectangle.
int DarkPixels(const CString& path, int left, int top, int right, int bottom) {
    CImageObject image;
    // A count of -1 fails both kinds of check, "more than n" and "exactly 0".
    if (!image.Load(path, IMAGE_FORMAT_PNG)) return -1;
    int dark = 0;
    // Every second pixel in both directions is sampled, about a quarter of the area. For the notes
    // band, x 130 to 2250 and y 3225 to 3290, that is 1060 by 33 points. Thresholds must be chosen
    // for sampled counts, not for full ones.
    for (int y = top; y < bottom && y < image.GetHeight(); y += 2)
        for (int x = left; x < right && x < image.GetWidth(); x += 2) {
            const COLORREF c = image.GetPixelColour(x, y);
            // Pure blue adds up to 255 and so counts as dark. Rectangles must therefore keep clear
            // of the blue corner block.
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) ++dark;
        }
    return dark;
}

class NetDespatchLabelsTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        // Qt reads this variable when the application object is created, so it has to be set
        // before EnsureUiApplication. The offscreen platform needs no display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        EnsureUiApplication();
        InstallImageOperations();
        SetUseLocalSites(true);
        SetSiteLocations(Home() + "site folder", "");
        // The label folder lies under the site folder, so it is asked for after the site locations
        // are set.
        m_folder = NetDespatchLabelFolder();
    }
    void TearDown() override {
        // The installed image operations are global, so they are taken out again to keep them from
        // reaching later tests.
        SetImageOperations(nullptr);
        ProgramStateTest::TearDown();
    }
    // A white 4 x 6 inch label at 600 dpi with a blue block in its bottom-right corner.
    CString Extracted(const char* name, int width = 2400, int height = 3600) {
        CImageObject image;
        image.CreateBlank(width, height, kWhite);
        // The block is 40 pixels square. At the default size it covers x 2360 to 2399 and y 3560
        // to 3599, so it shows whether an edge was cut, scaled or left alone.
        for (int y = height - 40; y < height; ++y)
            for (int x = width - 40; x < width; ++x) image.SetPixelColour(x, y, kBlue);
        CString path = m_folder + name;
        image.Save(path, IMAGE_FORMAT_PNG);
        return path;
    }
    // The courier base's notes copy: "N" before ".PNG".
    static CString DrawNotes(const CString& image, const CString& text, int x, int y, int height, int length,
                             int width) {
        // The last four characters are taken to be the extension: label.png becomes labelN.PNG. If
        // drawing fails, the caller gets the original path back and carries on without notes.
        const CString target = image.Left(image.GetLength() - 4) + "N.PNG";
        return AddTextToImage(image, target, text, x, y, 4, height, length, width) ? target : image;
    }
    CString Prepare(const CString& png, const NetDespatchLabelOrder& order, const CString& first = CString()) {
        return PrepareNetDespatchLabel(png, order, first, &DrawNotes);
    }
    // The turned copy lies beside the label, with R before the extension.
    static CString Turned(const CString& label) { return label.Left(label.GetLength() - 4) + "R.PNG"; }
    CString m_folder;
};

TEST_F(NetDespatchLabelsTest, RoyalMailDrawsTheNotesOnACopyAndTurnsAnother) {
    NetDespatchLabelOrder order;
    order.customerNotes = "Leave with the neighbour at number 12";
    const CString extracted = Extracted("label.png");
    const CString label = Prepare(extracted, order);
    EXPECT_EQ(0, GetFileNameFromPath(label).Find("_cf")) << label.GetString();
    // Where the label runs look for it.
    EXPECT_EQ(GetLabelImagePath(GetFileNameFromPath(label), 1), label);
    EXPECT_EQ(0, m_folder.Find(Home() + "site folder"));
    EXPECT_TRUE(PathFileExists(extracted));  // the copy with the notes moved away
    EXPECT_GT(DarkPixels(label, 130, 3225, 2250, 3290), 50);
    // The same band is empty in the extracted picture, so the dark pixels in the label can only be
    // the notes, and the source was not drawn on.
    EXPECT_EQ(0, DarkPixels(extracted, 130, 3225, 2250, 3290));
    EXPECT_EQ(kWhite, PixelAt(label, 20, 20));  // live: no overlay
    const Picture turned = Look(Turned(label));
    EXPECT_EQ(3600, turned.width);
    EXPECT_EQ(2400, turned.height);
}

TEST_F(NetDespatchLabelsTest, OverlayOnlyInTestMode) {
    const struct {
        NetDespatchLabelStyle style;
        int option;
        const char* country;
        const char* overlay;
    } cases[] = {
        {NetDespatchLabelStyle::RoyalMail, 0, "GB", "QW_LBLTXT.xlt"},
        {NetDespatchLabelStyle::RoyalMailInternational, 0, "FR", "QW_LBLTXT.xlt"},
        {NetDespatchLabelStyle::UKMail, 0, "GB", "QW_LBSTXT.xlt"},
        {NetDespatchLabelStyle::Yodel, 0, "GB", "QW_LBNTXT.xlt"},
        {NetDespatchLabelStyle::Yodel, 1, "GB", "QW_LBOTXT.xlt"},
        {NetDespatchLabelStyle::YodelInternational, 0, "DE", "QW_LBNTXT.xlt"},
        {NetDespatchLabelStyle::YodelInternational, 0, "IE", "QW_LBRTXT.xlt"},
        {NetDespatchLabelStyle::YodelInternational, 1, "DE", "QW_LBPTXT.xlt"},
        {NetDespatchLabelStyle::YodelInternational, 1, "ie", "QW_LBQTXT.xlt"},
    };
    for (const auto& c : cases) {
        NetDespatchLabelOrder order;
        order.style = c.style;
        order.labelOption = c.option;
        order.countryCode = c.country;
        // testMode is not set in these orders: the function names the file regardless, and the
        // preparation decides whether to use it. The "ie" row shows that the country is compared
        // without regard to case.
        EXPECT_STREQ(c.overlay, NetDespatchOverlayFile(order));
        // The overlays ship with the program as pictures.
        EXPECT_GT(Look(GetProgramFilePath(c.overlay)).width, 0) << c.overlay;
    }
    NetDespatchLabelOrder order;
    order.testMode = true;
    const CString label = Prepare(Extracted("test.png"), order);
    // The overlay's first letter covers (20, 20) in red.
    const COLORREF mark = PixelAt(label, 20, 20);
    EXPECT_GT(GetRValue(mark), 150);
    EXPECT_LT(GetGValue(mark), 80);
    // The corner stays blue, so the overlay is laid over the label and doesn't replace it.
    EXPECT_EQ(kBlue, PixelAt(label, 2390, 3590));
}

TEST_F(NetDespatchLabelsTest, YodelCutsTheSmallLabel) {
    NetDespatchLabelOrder order;
    order.style = NetDespatchLabelStyle::Yodel;
    const Picture cut = Look(Prepare(Extracted("y0.png"), order));
    // At 600 dpi this is about 100 by 150 mm; 37 columns and 56 rows are gone. With option 1,
    // below, the picture keeps its size.
    EXPECT_EQ(2363, cut.width);
    EXPECT_EQ(3544, cut.height);
    order.labelOption = 1;
    const Picture kept = Look(Prepare(Extracted("y1.png", 2400, 4800), order));
    EXPECT_EQ(2400, kept.width);
    EXPECT_EQ(4800, kept.height);
}

TEST_F(NetDespatchLabelsTest, YodelInternationalResizesAndWidensForIreland) {
    NetDespatchLabelOrder order;
    order.style = NetDespatchLabelStyle::YodelInternational;
    order.countryCode = "IE";
    const CString label = Prepare(Extracted("ie.png"), order);
    const Picture ireland = Look(label);
    EXPECT_TRUE(ireland.png);
    // The label is first resized to 2362 wide, then 591 columns, about 25 mm, are added on the
    // right, giving 2953.
    EXPECT_EQ(2362 + 591, ireland.width);
    EXPECT_EQ(3544, ireland.height);
    EXPECT_EQ(kWhite, PixelAt(label, 2362 + 300, 3540));  // the new margin
    // Scaling moves the block's left edge from 2360 to about 2323 and its top from 3560 to about
    // 3505, so this point lies inside it. After a plain cut the point would still be white. The
    // loose limits allow for blending.
    const COLORREF corner = PixelAt(label, 2350, 3530);   // the blue block, scaled
    EXPECT_GT(GetBValue(corner), 200);
    EXPECT_LT(GetRValue(corner), 60);
    const Picture turned = Look(Turned(label));
    // Width 3544 and height 2953 are the widened label's sides swapped, so the turn comes after
    // the margin is added.
    EXPECT_EQ(3544, turned.width);
    EXPECT_EQ(2953, turned.height);

    order.countryCode = "FR";
    const Picture france = Look(Prepare(Extracted("fr.png"), order));
    EXPECT_EQ(2363, france.width);
    EXPECT_EQ(3544, france.height);
    order.labelOption = 1;
    order.countryCode = "IE";
    const Picture big = Look(Prepare(Extracted("big.png", 2400, 4800), order));
    EXPECT_EQ(2400, big.width);
    EXPECT_EQ(4800, big.height);
}

TEST_F(NetDespatchLabelsTest, UKMailMapWidensDrawsAndTurnsWithTheLayoutWrittenBack) {
    NetDespatchLabelOrder order;
    order.style = NetDespatchLabelStyle::UKMail;
    order.customerNotes = "Side door";
    const CString label = Prepare(Extracted("uk.png"), order);
    const Picture mapped = Look(label);
    EXPECT_EQ(3600, mapped.width);
    EXPECT_EQ(3450, mapped.height);
    CRegistryKey key;
    // Preparing the label writes its layout to the registry. The fallback of -7 differs from every
    // expected value, so a setting that was not written fails the check.
    EXPECT_EQ(1, key.ReadInt(REG_PRODUCT_TVLO, "\\UKMailLabel", "UKMailMap", -7));
    EXPECT_EQ(1800, key.ReadInt(REG_PRODUCT_TVLO, "\\UKMailLabel", "LabelHeight", -7));
    EXPECT_EQ(3225, key.ReadInt(REG_PRODUCT_TVLO, "\\UKMailLabel", "LabelTextY", -7));
    EXPECT_EQ(2120, key.ReadInt(REG_PRODUCT_TVLO, "\\UKMailLabel", "LabelTextMaxWidth", -7));
    EXPECT_EQ(0, key.ReadInt(REG_PRODUCT_TVLO, "\\UKMailLabel", "LabelRotate", -7));

    // With the map off, the stored numbers apply, and they must be in place before the next
    // Prepare reads them. LabelWidth and LabelHeight are added to the picture: 2400 + 100 = 2500
    // and 3600 + 200 = 3800.
    key.WriteBool(REG_PRODUCT_TVLO, "\\UKMailLabel", "UKMailMap", false);
    key.WriteInt(REG_PRODUCT_TVLO, "\\UKMailLabel", "LabelWidth", 100);
    key.WriteInt(REG_PRODUCT_TVLO, "\\UKMailLabel", "LabelHeight", 200);
    key.WriteInt(REG_PRODUCT_TVLO, "\\UKMailLabel", "LabelTextX", 50);
    // This is below the original 3600 rows, so the notes can only appear if the picture is made
    // taller before they are drawn.
    key.WriteInt(REG_PRODUCT_TVLO, "\\UKMailLabel", "LabelTextY", 3650);
    const CString own = Prepare(Extracted("uk2.png"), order);
    const Picture layout = Look(own);
    EXPECT_EQ(2500, layout.width);
    EXPECT_EQ(3800, layout.height);
    EXPECT_GT(DarkPixels(own, 50, 3650, 700, 3715), 20);
    // Here the label itself is turned, not a copy beside it: 2500 by 3800 becomes 3800 by 2500.
    key.WriteInt(REG_PRODUCT_TVLO, "\\UKMailLabel", "LabelRotate", 90);
    const Picture turned = Look(Prepare(Extracted("uk3.png"), order));
    EXPECT_EQ(3800, turned.width);
    EXPECT_EQ(2500, turned.height);
}

TEST_F(NetDespatchLabelsTest, RoyalMailInternationalKeepsLaterPicturesAsDocuments) {
    NetDespatchLabelOrder order;
    order.style = NetDespatchLabelStyle::RoyalMailInternational;
    const CString first = Prepare(Extracted("a.png"), order);
    const CString second = Extracted("b.png", 2480, 3508);
    // Given the first label's path, the call returns that path again and stores the new picture
    // beside it, with DOC before the extension. The different size, 2480 wide, shows which picture
    // ended up there.
    EXPECT_EQ(first, Prepare(second, order, first));
    const CString document = first.Left(first.GetLength() - 4) + "DOC.PNG";
    EXPECT_EQ(2480, Look(document).width);
    // The later picture is moved, so nothing stays behind under its extracted name.
    EXPECT_FALSE(PathFileExists(second));
}

TEST_F(NetDespatchLabelsTest, ArchiveNameKeepsToItsFolder) {
    const CString path = NetDespatchArchivePath("../up\\and/over me;1]\"'");
    // Each dot, slash, backslash, space, semicolon, bracket and quote becomes one underscore:
    // "../up" turns into "___up". With no separators or dots left, the name can't lead out of
    // CRIMG. Letters, digits, hyphens and underscores stay, as AB-12_x shows.
    EXPECT_EQ(GetProgramFilePath("CRIMG") + "/___up_and_over_me_1___.zip", path);
    EXPECT_TRUE(PathIsDirectory(GetProgramFilePath("CRIMG")));
    EXPECT_EQ(GetProgramFilePath("CRIMG") + "/AB-12_x.zip", NetDespatchArchivePath("AB-12_x"));
}

}  // namespace
