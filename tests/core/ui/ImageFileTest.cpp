// Tests of the image file operations and HMAC-SHA256.
#include "core/ui/ImageFile.h"

#include <chrono>
#include <cstring>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include "TestSupport.h"
#include "platform/File.h"
#include "platform/ui/UiApp.h"
#include "platform/ui/UiFonts.h"

namespace {

// Turns each pair of digits into a byte. A single digit left at the end is dropped: "0b1" gives
// just 0x0b.
std::vector<BYTE> Hex(const char* hex) {
    std::vector<BYTE> out;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        out.push_back(static_cast<BYTE>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    return out;
}
// Leaves out the terminating zero, which would otherwise be hashed as part of the text and change
// the result.
std::vector<BYTE> Bytes(const char* text) { return std::vector<BYTE>(text, text + std::strlen(text)); }
std::string ToHex(const BYTE* data, size_t n) {
    std::string s;
    // Room for two digits and the terminating zero. The format keeps leading zeros, so a byte of 5
    // becomes "05" and the text has two characters for each byte.
    char buf[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", data[i]);
        s += buf;
    }
    return s;
}

class ImageFileTest : public ::testing::Test {
protected:
    // Qt reads this when the application object is created, so it has to be set before a test
    // needs one. The tests then run without a display.
    void SetUp() override { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
    // Writes a test picture of one colour in the format its name asks for, and returns its path.
    // It uses EXPECT because an ASSERT cannot be used in a function that returns a value.
    CString Make(const char* name, int w, int h, COLORREF fill = RGB(0, 0, 255)) {
        CImageObject image;
        image.CreateBlank(w, h, fill);
        CString path = m_dir.File(name);
        EXPECT_TRUE(image.Save(path, ImageFormatFromExtension(path)));
        return path;
    }
    static std::pair<int, int> SizeOf(const char* path) {
        CImageObject image;
        // The unknown format leaves it to Load to find out what the file holds, so one helper
        // serves PNG and JPEG.
        image.Load(path, IMAGE_FORMAT_UNKNOWN);
        return {image.GetWidth(), image.GetHeight()};
    }
    TempFolder m_dir;
};

}  // namespace

TEST(HmacSha256, Rfc4231Vectors) {
    struct Case {
        std::vector<BYTE> key, data;
        const char* mac;
        // Bytes of the result wanted: 32 is the whole SHA-256 value, and 16 tests a shortened one.
        size_t length;
    };
    // Longer than the 64-byte block of SHA-256, so HMAC has to hash the key before using it.
    const std::vector<BYTE> aa131(131, 0xaa);
    const Case cases[] = {
        {std::vector<BYTE>(20, 0x0b), Bytes("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7", 32},
        {Bytes("Jefe"), Bytes("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843", 32},
        {std::vector<BYTE>(20, 0xaa), std::vector<BYTE>(50, 0xdd),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe", 32},
        {Hex("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::vector<BYTE>(50, 0xcd),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b", 32},
        {std::vector<BYTE>(20, 0x0c), Bytes("Test With Truncation"), "a3b6167473100ee06e0c796c2955552b", 16},
        {aa131, Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54", 32},
        {aa131,
         Bytes("This is a test using a larger than block-size key and a larger than block-size data. The key needs to "
               "be hashed "
               "before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2", 32},
    };
    int number = 1;
    for (const Case& c : cases) {
        BYTE out[32] = {};
        HmacSha256(c.key.data(), c.key.size(), c.data.data(), c.data.size(), out, c.length);
        EXPECT_EQ(ToHex(out, c.length), c.mac) << "test case " << number++;
    }
}

TEST_F(ImageFileTest, LoadsByTheLastFourCharactersOfTheName) {
    CString jpeg = Make("photo.png", 4, 4);
    CopyFile(jpeg, m_dir.File("photo.jpeg"), FALSE);
    CImageObject jpg;
    jpg.CreateBlank(4, 4, RGB(1, 2, 3));
    jpg.Save(m_dir.File("PHOTO.Jpg"), IMAGE_FORMAT_JPG);
    // The last four characters are "jpeg" without the dot, which matches no known ending, so the
    // file is refused by its name. "PHOTO.Jpg" ends in ".Jpg" and is accepted whatever the case.
    EXPECT_EQ(LoadImageByExtension(m_dir.File("photo.jpeg")), nullptr);
    auto image = LoadImageByExtension(m_dir.File("PHOTO.Jpg"));
    ASSERT_NE(image, nullptr);
    EXPECT_GE(image->GetBpp(), 24);
    // A known ending is not enough: content that cannot be read as an image gives null as well.
    WriteWholeFile(m_dir.File("broken.png"), "not an image");
    EXPECT_EQ(LoadImageByExtension(m_dir.File("broken.png")), nullptr);
}

TEST_F(ImageFileTest, ResizeRotateCropAndExtendByPixel) {
    CString wide = Make("wide.png", 400, 300), tall = Make("tall.png", 300, 400);
    // The longer side becomes 100 and the other keeps the proportion: 300 * 100 / 400 = 75, for
    // wide and tall pictures alike.
    ASSERT_TRUE(ResizeImageToFit(wide, m_dir.File("wide.jpg"), 100));
    ASSERT_TRUE(ResizeImageToFit(tall, m_dir.File("tall.jpg"), 100));
    EXPECT_EQ(SizeOf(m_dir.File("wide.jpg")), std::make_pair(100, 75));
    EXPECT_EQ(SizeOf(m_dir.File("tall.jpg")), std::make_pair(75, 100));
    EXPECT_FALSE(ResizeImageToFit(m_dir.File("missing.png"), m_dir.File("x.jpg"), 100));

    CString landscape = Make("landscape.png", 300, 200);
    // With true as the last argument the call reports success but writes no file. The same call
    // with false does the work and swaps the sides to 200 by 300.
    EXPECT_TRUE(RotateImageFile(landscape, m_dir.File("rotated.png"), 90, true));
    EXPECT_FALSE(PathFileExists(m_dir.File("rotated.png")));
    EXPECT_TRUE(RotateImageFile(landscape, m_dir.File("rotated.png"), 90, false));
    EXPECT_EQ(SizeOf(m_dir.File("rotated.png")), std::make_pair(200, 300));

    CString crop = Make("crop.png", 50, 40);
    // The numbers are the left, top, right and bottom edges. Left and right are both 10, which
    // leaves no width, so the crop is refused.
    EXPECT_FALSE(CropImageFile(crop, 10, 10, 10, 30));
    // The right edge of 500 is brought back to the picture's width of 50, so 50 - 10 = 40 columns
    // and 25 - 5 = 20 rows remain. The file is replaced in place.
    EXPECT_TRUE(CropImageFile(crop, 10, 5, 500, 25));
    EXPECT_EQ(SizeOf(crop), std::make_pair(40, 20));

    CString canvas = Make("canvas.png", 10, 10, RGB(0, 0, 0));
    EXPECT_FALSE(ExtendImageCanvas(canvas, -1, 5));
    // Adds 5 columns at the right and 3 rows at the bottom, so 10 by 10 becomes 15 by 13.
    EXPECT_TRUE(ExtendImageCanvas(canvas, 5, 3));
    CImageObject extended;
    extended.Load(canvas, IMAGE_FORMAT_PNG);
    EXPECT_EQ(extended.GetWidth(), 15);
    EXPECT_EQ(extended.GetHeight(), 13);
    // The last pixel of the old picture keeps its colour; the next two points lie in the new right
    // and bottom strips, which are white.
    EXPECT_EQ(extended.GetPixelColour(9, 9), RGB(0, 0, 0));
    EXPECT_EQ(extended.GetPixelColour(12, 5), RGB(255, 255, 255));
    EXPECT_EQ(extended.GetPixelColour(5, 11), RGB(255, 255, 255));
}

TEST_F(ImageFileTest, MergeKeepsTheFirstWhereTheSecondIsTransparent) {
    CString first = Make("first.png", 8, 8, RGB(255, 0, 0));
    CImageObject over;
    over.CreateBlank(8, 8, 0, true);
    // The one opaque pixel of the second picture; the rest stays transparent and must let the red
    // of the first show through.
    over.SetPixelColour(2, 3, RGB(0, 255, 0));
    CString second = m_dir.File("second.png");
    over.Save(second, IMAGE_FORMAT_PNG);
    EXPECT_TRUE(MergeImageFiles(first, second));
    // The merged picture replaces the first file, so that is the one to load.
    CImageObject merged;
    merged.Load(first, IMAGE_FORMAT_PNG);
    EXPECT_EQ(merged.GetPixelColour(2, 3), RGB(0, 255, 0));
    EXPECT_EQ(merged.GetPixelColour(5, 5), RGB(255, 0, 0));
}

TEST_F(ImageFileTest, TextLinesBreakAtBrAndAtTheWidthLimit) {
    // Lists the rows that hold dark pixels. Text is black on white, so a red value below 128 means
    // ink, and the paler pixels at the edges of letters are passed over.
    auto inkRows = [](const char* path) {
        CImageObject image;
        image.Load(path, IMAGE_FORMAT_PNG);
        std::vector<int> rows;
        for (int y = 0; y < image.GetHeight(); ++y) {
            bool ink = false;
            for (int x = 0; x < image.GetWidth() && !ink; ++x) ink = GetRValue(image.GetPixelColour(x, y)) < 128;
            if (ink) rows.push_back(y);
        }
        return rows;
    };
    // The bounds come from the metrics of the font the text is drawn in (20 pixels, one line each 20 pixels).
    EnsureUiApplication();
    // Qt needs its application object before fonts can be measured, hence the call above. Family,
    // size and weight must match those used for drawing, or the bounds below are wrong.
    QFont font(TVLO_UI_FONT_FAMILY);
    font.setPixelSize(20);
    font.setWeight(QFont::Medium);
    const QFontMetrics metrics(font);
    // Qt silently substitutes another font for a missing family, and the metrics would then
    // describe the wrong one.
    ASSERT_EQ(QFontInfo(font).family().toStdString(), TVLO_UI_FONT_FAMILY);
    // The rectangle is measured from the baseline, which lies one ascent below the top of the
    // line. With a top of 10, an ascent of 16 and a rectangle top of -14, the ink starts at row
    // 12.
    auto inkTop = [&](int top, const char* text) {
        return top + metrics.ascent() + metrics.tightBoundingRect(text).top();
    };
    auto inkBottom = [&](int top, const char* text) {
        return top + metrics.ascent() + metrics.tightBoundingRect(text).bottom();
    };
    CString blank = Make("blank.png", 300, 120, RGB(255, 255, 255));
    // A first line of up to 100 characters and no width limit (-1) leave the <BR> as the one
    // reason to break.
    ASSERT_TRUE(
        AddTextToImage(blank, m_dir.File("two.png"), "Line one<BR>Line two", 10, 10, IMAGE_FORMAT_PNG, 20, 100, -1));
    std::vector<int> rows = inkRows(m_dir.File("two.png"));
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows.front(), inkTop(10, "Line one"), 1);
    EXPECT_NEAR(rows.back(), inkBottom(30, "Line two"), 1);  // the second line, one line lower

    // Lines grow from two characters while they stay narrower than 60 pixels.
    const QString wrapped = "aaaa aaaa aaaa aaaa";
    int lines = 0;
    for (QString rest = wrapped; !rest.isEmpty(); ++lines) {
        // The character that reaches 60 pixels still belongs to the line. If each took 8 pixels,
        // lines would hold 8 characters (64 pixels), and the 19 characters would need 3 lines.
        int n = 2;
        while (n < rest.size() && metrics.horizontalAdvance(rest.left(n)) < 60) ++n;
        rest = rest.mid(n);
    }
    ASSERT_GE(lines, 3);
    ASSERT_TRUE(
        AddTextToImage(blank, m_dir.File("wrapped.png"), "aaaa aaaa aaaa aaaa", 0, 0, IMAGE_FORMAT_PNG, 20, 2, 60));
    // The last line starts 20 pixels lower for each line before it, at 40 when there are 3. It
    // holds the letter "a", so that letter's lower edge is the last row with ink.
    EXPECT_NEAR(inkRows(m_dir.File("wrapped.png")).back(), inkBottom(20 * (lines - 1), "a"), 1);
    EXPECT_FALSE(AddTextToImage(m_dir.File("none.png"), m_dir.File("x.png"), "x", 0, 0, IMAGE_FORMAT_PNG, 20, 2, -1));
}

TEST_F(ImageFileTest, TextSavedAsGifIsWrittenOrReportedAsFailed) {
    CString blank = Make("label.png", 120, 40, RGB(255, 255, 255));
    const CString gif = m_dir.File("label.gif");
    ASSERT_TRUE(AddTextToImage(blank, gif, "Parcel", 4, 4, IMAGE_FORMAT_GIF, 20, 10, -1));
    CImageObject written;
    ASSERT_TRUE(written.Load(gif, IMAGE_FORMAT_GIF));
    EXPECT_EQ(written.GetWidth(), 120);
    EXPECT_EQ(written.GetHeight(), 40);
    // A corner far from the text must still be white after the reduction to a palette.
    EXPECT_EQ(written.GetPixelColour(110, 35), RGB(255, 255, 255));
    bool ink = false;
    // Looks at the 20 rows of the one text line, which starts at row 4, and stops at the first
    // dark pixel.
    for (int x = 0; x < 60 && !ink; ++x)
        for (int y = 4; y < 24 && !ink; ++y) ink = GetRValue(written.GetPixelColour(x, y)) < 128;
    EXPECT_TRUE(ink);

    // More than 256 colours are brought down to a palette of 256 near colours.
    CImageObject many;
    many.CreateBlank(64, 64, 0, true);
    // Column 0 is left transparent. The other 63 columns by 64 rows each get a different colour,
    // 4032 in all, far more than a GIF palette holds.
    for (int y = 0; y < 64; ++y)
        for (int x = 1; x < 64; ++x) many.SetPixelColour(x, y, RGB(x * 4, y * 4, 128));
    ASSERT_TRUE(many.Save(m_dir.File("many.gif"), IMAGE_FORMAT_GIF));
    CImageObject back;
    ASSERT_TRUE(back.Load(m_dir.File("many.gif"), IMAGE_FORMAT_GIF));
    // The pixel was set to RGB(160, 80, 128). The palette offers a near colour and not the exact
    // one, hence the tolerance of 24.
    EXPECT_NEAR(GetRValue(back.GetPixelColour(40, 20)), 160, 24);
    EXPECT_NEAR(GetGValue(back.GetPixelColour(40, 20)), 80, 24);

    // A target that cannot be written is a failure, not a success.
    EXPECT_FALSE(AddTextToImage(blank, m_dir.File("missing/label.gif"), "Parcel", 4, 4, IMAGE_FORMAT_GIF, 20, 10, -1));
    EXPECT_FALSE(AddTextToImage(blank, m_dir.File("missing/label.png"), "Parcel", 4, 4, IMAGE_FORMAT_PNG, 20, 10, -1));
    // The folder does not exist, and the failed save must not have created it along with the file.
    EXPECT_FALSE(PathFileExists(m_dir.File("missing/label.gif")));
}

// A first line of no characters, without or with a width no character fits in, still
// moves on through the text: every character is drawn, one line each at most.
TEST_F(ImageFileTest, TextWithAnEmptyFirstLineOrATinyWidthAlwaysMovesOn) {
    // High enough for one letter on each line: eight letters at about 12 pixels need some 100 of
    // the 400 rows.
    const CString blank = Make("blank.png", 200, 400, RGB(255, 255, 255));
    struct Case {
        int firstLineLength;
        int maxLineWidth;
    } cases[] = {{0, -1}, {0, 1}, {-5, 1}};
    // The cases cover a first line of zero and of negative length, and a width of 1 pixel that is
    // narrower than a letter. In each, a line must still use up at least one character, or the
    // text would not come to an end.
    for (const Case& c : cases) {
        const auto started = std::chrono::steady_clock::now();
        EXPECT_TRUE(AddTextToImage(blank, m_dir.File("moved.png"), "abcdef<BR>gh", 0, 0, IMAGE_FORMAT_PNG, 12,
                                   c.firstLineLength, c.maxLineWidth))
            << c.firstLineLength << " " << c.maxLineWidth;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    }
}
