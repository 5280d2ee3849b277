// The shipped invoices and packing lists in Qt's rich-text view, which runs no
// script: the templates' page-by-page script changes nothing there.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "platform/ProgramFolder.h"
#include "tests/support/UiTest.h"

namespace {

class ShippedTemplatesPreviewTest : public UiTest {};

TEST_F(ShippedTemplatesPreviewTest, TheScriptChangesNothingOnTheRichTextPage) {
    for (const char* name : {"InvoiceStandard", "InvoiceDocWallets", "InvoiceIntLab", "PackingListStandard",
                             "PackingListDocWallets", "PackingListIntLab"}) {
        SCOPED_TRACE(name);
        const QString text = QString::fromUtf8(
            ReadWholeFile(GetResourceFolder() + "Templates/" + name + ".html").c_str());
        const int open = text.indexOf("<script"), close = text.indexOf("</script>");
        ASSERT_GE(open, 0);
        ASSERT_GT(close, open);
        QTextDocument withScript, without;
        withScript.setTextWidth(1000);
        without.setTextWidth(1000);
        withScript.setHtml(text);
        without.setHtml(QString(text).remove(open, close + 9 - open));
        EXPECT_EQ(withScript.toPlainText(), without.toPlainText());
        EXPECT_EQ(withScript.size(), without.size());
    }
}

}  // namespace
