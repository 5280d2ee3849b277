// The HTML report of the report viewer: sections, field and picture objects,
// records filled in escaped, pictures at their size and twips of pixels.
#include <gtest/gtest.h>

#include "printing/ReportFile.h"

namespace {

const char kReport[] =
    "<html><body>"
    "<!--SECTION 1--><h1>{TReport.sTitle}</h1><!--/SECTION-->"
    "<!--SECTION 2--><p>{TCustomer.sName}, {VN_ProductImage.ImageFilename}</p>"
    "<img data-picture data-width-twips=\"1440\" data-height-twips=\"720\"> {not a field}<!--/SECTION-->"
    "</body></html>";

TEST(ReportFile, SectionsObjectsAndRecords) {
    CReportFile report;
    ASSERT_TRUE(report.LoadText(kReport));
    EXPECT_EQ(report.GetSectionCount(), 2);
    EXPECT_EQ(report.m_strHead, "<html><body>");
    EXPECT_EQ(report.m_strTail, "</body></html>");
    ASSERT_TRUE(report.GetObject(2, 3));
    EXPECT_EQ(report.GetObject(2, 1)->fieldName, "{TCustomer.sName}");
    EXPECT_EQ(report.GetObject(2, 3)->kind, kReportPictureObject);
    EXPECT_EQ(report.GetObject(2, 3)->widthTwips, 1440);
    EXPECT_EQ(report.GetObject(2, 3)->heightTwips, 720);
    // Numbers past the end give nothing.
    EXPECT_EQ(report.GetObject(2, 4), nullptr);
    EXPECT_EQ(report.GetSection(3), nullptr);
    EXPECT_EQ(report.GetSection(0), nullptr);

    // Values are text: markup in them is escaped; a picture without a file is left out.
    report.SetRecord({{"{TCustomer.sName}", "<script>alert(1)</script>"}, {"{TReport.sTitle}", "Labels"}});
    EXPECT_EQ(report.Render(), "<h1>Labels</h1><p>&lt;script&gt;alert(1)&lt;/script&gt;, </p> {not a field}");
    report.GetObject(2, 3)->pictureFile = "/srv/pics/a \"b\".png";
    EXPECT_NE(report.Render().Find("<img src=\"/srv/pics/a &quot;b&quot;.png\" width=\"96\" height=\"48\">"), -1)
        << report.Render().GetString();
    EXPECT_FALSE(report.LoadText("<p>no sections</p>"));
}

TEST(ReportFile, TwipsOfPixels) {
    const struct {
        long pixels, ppi, twips;
    } cases[] = {{300, 96, 4500}, {150, 96, 2250}, {1, 96, 15}, {100, 72, 2000}, {7, 96, 105}, {5, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(PixelsToTwips(c.pixels, c.ppi), c.twips) << c.pixels << " at " << c.ppi;
}

}  // namespace
