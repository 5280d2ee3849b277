// FillOrderLevelTokens: customers, address blocks and their fill, custom
// values, formatted numbers and totals, escaped and disarmed in HTML.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "database/EmbeddedExpressions.h"
#include "printing/OrderDocumentTokens.h"
#include "printing/OrderRecord.h"

namespace {

class OrderDocumentTokensTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        r.INV_CUST_NAME = "<script>alert(1)</script>";
        r.DEL_CUST_NAME = "Zoë Müller";
        r.ORD_NUM = "123456789";
        r.INVOICE_NUM = "12";
        r.NOTES = "#!#<!>DELETE FROM TOrder#!# #=#../private.txt#=#";
        r.ORD_GRAND_TOTAL = "£24.00";
        r.CUSTOM_ENTERED[49] = "C50";
        r.CUSTOM_FIXED[0] = "F1";
        r.InvoiceAddressLines.Add("Zoë Müller");
        r.InvoiceAddressLines.Add("Unit 12 Riverside Industrial Estate Old Mill Lane");
        r.InvoiceAddressLines.Add("LS1 1AA");
    }
    CString Filled(const char* text, bool html, long fillMode = 5, int wrap = 0) {
        CString filled = text;
        FillOrderLevelTokens(filled, r, html, fillMode, wrap);
        return filled;
    }
    COrderRecord r;
};

TEST_F(OrderDocumentTokensTest, ValuesNumbersAndCustomValues) {
    EXPECT_EQ(Filled("[%ORD_NUM_FORMATTED%]|[%INVOICE_NUM_FORMATTED%]|[%ORD_GRAND_TOTAL%]|[%HORZ_LINE%]|"
                     "[%CUSTOM_ENTERED50%]|[%CUSTOM_FIXED1%]|[%CUSTOM_FIXED2%]|[%DEL_CUST_NAME%]|[%UNKNOWN%]",
                     false),
              "1-2345-6789|12|£24.00|<hr>|C50|F1||Zoë Müller|[%UNKNOWN%]");
    // Outside values are text: escaped in HTML, and their marks never open a block or an include.
    CString html = Filled("[%INV_CUST_NAME%] [%NOTES%]", true);
    EXPECT_EQ(html.Find("<script>"), -1) << html.GetString();
    EXPECT_NE(html.Find("alert(1)"), -1);
    for (const char* mark : {"#!#", "<!>", "#=#"}) EXPECT_EQ(html.Find(mark), -1) << mark;
    EXPECT_EQ(Filled("[%NOTES%]", false), DisarmEmbeddedMarks(r.NOTES));
}

TEST_F(OrderDocumentTokensTest, AddressBlocksWrapAndFillToEightLines) {
    struct Case {
        bool html;
        long fillMode;
        int wrap;
        const char* expected;
    } cases[] = {
        {false, 5, 0, "Zoë Müller\r\nUnit 12 Riverside Industrial Estate Old Mill Lane\r\nLS1 1AA"},
        {false, 5, 35, "Zoë Müller\r\nUnit 12 Riverside Industrial Estate\r\nOld Mill Lane\r\nLS1 1AA"},
        // Three lines and mode 0: five more breaks.
        {true, 0, 0, "Zoë Müller<br>Unit 12 Riverside Industrial Estate Old Mill Lane<br>LS1 1AA<br><br><br><br><br>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Filled("[%INV_ADD%]", c.html, c.fillMode, c.wrap), c.expected) << c.wrap;
    // The delivery block without lines fills to 8 breaks in mode 4 only.
    EXPECT_EQ(Filled("[%DEL_ADD%]", false, 4), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(Filled("[%DEL_ADD%]", false, 5), "");
}

TEST_F(OrderDocumentTokensTest, CourierLabelImagesOfEachLabel) {
    CString site = Home() + "my site";
    SetUseLocalSites(true);
    SetSiteLocations(site, "");
    ASSERT_TRUE(MakeFolders(site + "/CRIMG"));
    WriteWholeFile(site + "/CRIMG/b\"1DOC.PNG", "png");
    r.LabelFileName = "[C:\\labels\\a.png][b\"1.png]";
    CString crimg = site + "/CRIMG/";
    EXPECT_EQ(
        Filled("[%COURIER_LABEL_IMAGE%]|[%COURIER_LABEL_IMAGE2%]|[%COURIER_LABEL_IMAGE3%]|[%COURIER_LABEL_IMAGE4%]|"
               "[%COURIER_LABEL_IMAGE-2%]|[%COURIER_LABEL_IMAGE3-2%]|[%COURIER_LABEL_IMAGE-3%]|"
               "[%COURIER_LABEL_IMAGE4-15%]",
               false),
        crimg + "a.png|" + crimg + "aR.PNG|||" + crimg + "b\"1.png|" + crimg + "b\"1DOC.PNG||");
    // In HTML an image path is an attribute value: its quote is escaped.
    EXPECT_EQ(Filled("<img src=\"[%COURIER_LABEL_IMAGE-2%]\">", true), "<img src=\"" + crimg + "b&quot;1.png\">");
}

}  // namespace
