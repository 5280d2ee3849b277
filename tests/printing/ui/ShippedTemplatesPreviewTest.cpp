// The shipped invoices and packing lists in Qt's rich-text view: they carry no
// script (the converter brings the page-by-page one), and their marked order
// line shows as the plain paragraph it is.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "platform/ProgramFolder.h"
#include "tests/support/UiTest.h"

namespace {

class ShippedTemplatesPreviewTest : public UiTest {};

TEST_F(ShippedTemplatesPreviewTest, TheTemplatesCarryNoScriptAndShowTheirOrderLine) {
    for (const char* name : {"InvoiceStandard", "InvoiceDocWallets", "InvoiceIntLab", "PackingListStandard",
                             "PackingListDocWallets", "PackingListIntLab"}) {
        SCOPED_TRACE(name);
        const QString text =
            QString::fromUtf8(ReadWholeFile(GetResourceFolder() + "Templates/" + name + ".html").c_str());
        EXPECT_EQ(text.indexOf("<script", 0, Qt::CaseInsensitive), -1);
        const int line = text.indexOf("<p class=\"order_line\">Order [%ORD_NUM%] of [%ORD_DATE%]");
        ASSERT_GE(line, 0);
        QTextDocument page, unmarked;
        page.setTextWidth(1000);
        unmarked.setTextWidth(1000);
        page.setHtml(text);
        unmarked.setHtml(QString(text).replace(" class=\"order_line\"", ""));
        EXPECT_NE(page.toPlainText().indexOf("Order [%ORD_NUM%] of [%ORD_DATE%]"), -1);
        EXPECT_EQ(page.toPlainText(), unmarked.toPlainText());
        EXPECT_EQ(page.size(), unmarked.size());
    }
}

}  // namespace
