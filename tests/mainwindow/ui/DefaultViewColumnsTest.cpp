// The default view of a new program folder in the main window, offscreen in a child process: the order number
// beside the check box and image, the order date and the customers' names are drawn whole, measured in the
// list's own font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"

namespace {

class DefaultViewColumnsTest : public UiTest {};

TEST_F(DefaultViewColumnsTest, OrderNumberAndDateAreDrawnWhole) {
    MakeSiteWithOrders(Home());
    {
        // A shop's six-digit numbers, and dates of two-digit days and hours in months of wide names.
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        conn.ExecuteSQL(
            "UPDATE TOrder SET sSalesNum = 'WEB-' || (100000 + nOrderSeq), sOrderDate = '2024/' || "
            "substr('0' || (3 + nOrderSeq % 10), -2) || '/28 23:59'");
        // The demo's customers, as the README's first start makes them.
        conn.ExecuteSQL(
            "UPDATE TCustomer SET sName = CASE nCustSeq % 5 WHEN 0 THEN 'Anna Müller' WHEN 1 THEN "
            "'O''Neil''s Garden Shop' WHEN 2 THEN 'Zoë Smith' WHEN 3 THEN 'Bob Jones' ELSE 'Émile Durand' END");
    }
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    CloseRegistryStore();
    HANDLE child =
        StartChild("DefaultViewColumnsTest.ChildMeasuresTheColumns", "measure", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(DefaultViewColumnsTest, ChildMeasuresTheColumns) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    RunMainWindow([](CPellorisDlg& window) {
        CListCtrl& list = window.m_lstOrders;
        auto* view = qobject_cast<QTableView*>(list.GetWidget());
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
        QStyle* style = view->style();
        // The item view keeps this margin on each side of a cell's text before it cuts the text short.
        const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QFontMetrics cells(view->font());
        const QFontMetrics headings(view->horizontalHeader()->font());
        const int headingMargin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view->horizontalHeader());
        const char* const expected[] = {"Order No", "Order Date"};
        for (int column = 0; column < 2; ++column) EXPECT_EQ(list.GetColumnHeading(column), expected[column]);
        // The order number, the date and every name column of the view.
        int names = 0;
        for (int column = 0; column < list.GetColumnCount(); ++column) {
            const QString heading = QString::fromUtf8(list.GetColumnHeading(column).GetString());
            const bool name = heading.contains("Name", Qt::CaseInsensitive);
            if (column >= 2 && !name) continue;
            names += name;
            EXPECT_LE(headings.horizontalAdvance(heading) + 2 * headingMargin,
                      view->horizontalHeader()->sectionSize(column))
                << heading.toStdString();
            for (int row = 0; row < list.GetItemCount(); ++row) {
                const CString text = list.GetItemText(row, column);
                if (column == 0) {
                    EXPECT_EQ(text.Left(4), "WEB-");
                } else if (column == 1) {
                    EXPECT_EQ(text.Right(10), "2024 23:59");
                }
                CRect label;
                ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_LABEL, label));
                EXPECT_LE(cells.horizontalAdvance(QString::fromUtf8(text.GetString())) + 2 * textMargin, label.Width())
                    << text.GetString() << " in " << label.Width() << " pixels";
            }
        }
        EXPECT_GT(names, 0);
    });
    for (int i = 0; i < boxes.GetSize(); ++i) ADD_FAILURE() << boxes[i];
}

}  // namespace
