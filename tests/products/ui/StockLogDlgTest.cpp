// The stock log window (6300) on both engines: the newest rows as many as the
// settings show, the events named, rows below zero drawn on red, and the
// copied text.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/System.h"
#include "platform/ui/UiApp.h"
#include "products/ui/StockLogDlg.h"
#include "resources/tvlo/ProductDialogsResource.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Builds ten dated stock log rows for one product and checks what the log window shows, paints and
// copies of them. Stamp makes the date that is bound to each row, so the day number is also the
// row's age and decides its place in the window. The expected texts, colours and clipboard lines
// all follow from the row's day, its change code and its stock. The checks run in the modal dialog
// hook while the window is open, and what must outlive it is kept in locals of the test.
CDBValue Stamp(int day) {
    CDBValue v;
    v.kind = CDBValue::Timestamp;
    CString text;
    text.Format("2026-01-%02d 10:00:00", day);
    v.s = text.GetString();
    return v;
}

class StockLogDlgTest : public UiTestOn<SiteEngineTest> {
protected:
    void TearDown() override {
        // The hook refers to locals of the finished test, so it is removed before the base fixture
        // takes its own state down.
        ClearUiTestHooks();
        UiTestOn<SiteEngineTest>::TearDown();
    }
};

TEST_P(StockLogDlgTest, TheNewestRowsShowNamedAndBelowZeroOnRed) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection conn;
    ASSERT_TRUE(
        ExecuteBound(conn, "INSERT INTO TProductMain (nID, sSKU, nState, nCurrentStock) VALUES (5, 'MUG', 0, -2)", {}));
    ASSERT_TRUE(ExecuteBound(conn,
                             "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nState) VALUES "
                             "(5, 5, 'Zo\xC3\xAB''s mug', 0, 0)",
                             {}));
    // Entry day - 1 is the code of that day. The three newest rows are day 10 with 16, day 9 with
    // 8 and day 8 with 2, shown as an empty event, 'Website Updated' and 'Increased'.
    const long codes[] = {1, 2, 4, 8, 16, 3, 1, 2, 8, 16};
    for (int day = 1; day <= 10; ++day)
        ASSERT_TRUE(ExecuteBound(conn,
                                 "INSERT INTO TStockLog (sSKU, nID, nChangeCode, sMsg, nCurrentStock, nStockChange, "
                                 "dtDateTime) VALUES ('MUG', 5, ?, ?, ?, ?, ?)",
                                 {BoundLong(codes[day - 1]), BoundText(day == 9 ? "O'Neil \\ 50%" : "ok"),
                                  BoundLong(day == 9 ? -2 : day), BoundLong(day == 10 ? -12 : 1), Stamp(day)}));
    // Ten rows are stored but only three may show, and the setting has to be in place before the
    // dialog is made.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "StockLogShowAmount", 3);
    CStockLogDlg dialog(conn, 5);
    CString copied;
    // Both start false, so a hook that never ran or stopped early at a failed ASSERT also fails
    // the checks after DoModal.
    bool red = false, plain = false;
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemTextString(IDC_SLW_SKU), "MUG");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_SLW_STOCK), "-2");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_SLW_TITLE), "Zo\xC3\xAB's mug");
        CListCtrl& list = dialog.m_list;
        // The row checks below need three rows; a failed ASSERT leaves the hook only, not the
        // test.
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.GetItemText(0, 0), "10 Jan 2026 10:00:00");
        EXPECT_EQ(list.GetItemText(0, 1), "");
        // Day 10 has a change of -12 but a stock of 10. It must stay plain, since the stock
        // decides the colour and not the change.
        EXPECT_EQ(list.GetItemText(0, 2), "-12");
        EXPECT_EQ(list.GetItemText(1, 1), "Website Updated");
        EXPECT_EQ(list.GetItemText(1, 3), "-2");
        EXPECT_EQ(list.GetItemText(2, 1), "Increased");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/StockLog.png"));
        // The row below zero is drawn on red, the one at 10 is not.
        const QImage image = list.GetWidget()->grab().toImage();
        CRect below, above;
        // Row 1 is day 9 with a stock of -2, and row 0 is day 10 with a stock of 10.
        list.GetSubItemRect(1, 2, LVIR_BOUNDS, below);
        list.GetSubItemRect(0, 2, LVIR_BOUNDS, above);
        // The pixel lies 4 in from the cell's right edge and half way down, to read the background
        // of the cell.
        const QRgb b = image.pixel(below.right - 4, below.top + below.Height() / 2);
        const QRgb a = image.pixel(above.right - 4, above.top + above.Height() / 2);
        // The green part has to be low as well, because a white background also has a red part
        // above 200.
        red = qRed(b) > 200 && qGreen(b) < 60;
        plain = !(qRed(a) > 200 && qGreen(a) < 60);
        ExpectSoundLayout(d, "StockLog", "as designed");
        // The image and the cell rectangles belong to the designed size, so the colours are read
        // before the window grows.
        ResizeWindowClient(&d, 900, 600);
        ExpectSoundLayout(d, "StockLog", "grown");
        ClickDlgButton(&d, IDC_SLW_COPY);
        // The clipboard is read before Close and compared after DoModal, against the same three
        // rows in the same order.
        copied = GetClipboardText();
        ClickDlgButton(&d, IDC_SLW_CLOSE);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(red);
    EXPECT_TRUE(plain);
    // Inner columns padded to their longest text + 2, the comment as it is.
    EXPECT_EQ(copied,
              "10 Jan 2026 10:00:00                   -12  10  ok\r\n"
              "09 Jan 2026 10:00:00  Website Updated  1    -2  O'Neil \\ 50%\r\n"
              "08 Jan 2026 10:00:00  Increased        1    8   ok\r\n");
    // The default of 0 means no width was stored, so a value above it shows that closing the
    // window saved the width of this column.
    EXPECT_GT(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\StockLog", "ColDefStockLog4", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, StockLogDlgTest, ALL_ENGINES, EngineName);

}  // namespace
