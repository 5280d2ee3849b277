// The order list filled offscreen into a list control from a demo site:
// images, row colours, ticks, pound amounts and an expression column, pictured.
#include <QBrush>
#include <QImage>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/ui/MessageWindow.h"
#include "database/OrderRowData.h"
#include "database/ui/OrderListFiller.h"
#include "platform/ClassicNumbers.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Fills a list control in a modal dialog from a demo site's orders and checks what the rows show
// and keep. The fixture opens the site and writes the orders; each test then describes its columns
// in a DemoOrderView, turns them into a COrderListFill and hands that to FillOrderList with the
// open view. Results are read back through the list control, through the Qt model behind it and
// through the row data held in globals. Because those globals are shared, the tests clear the list
// before the dialog goes away.
const int kListId = 1004;
const DialogControlData kControls[] = {
    {WC_LISTVIEW, "", kListId, 4, 4, 492, 132, LVS_REPORT | WS_BORDER},
};
const DialogTemplateData kTemplates[] = {
    {9104, "Orders", 500, 140, WS_CAPTION | WS_THICKFRAME, "MS Shell Dlg", 8, kControls, std::size(kControls)},
};

class COrdersDlg : public CDialog {
public:
    COrdersDlg() : CDialog(9104) {}
    // m_list is bound to the control by the dialog's data exchange, so it can be used only once
    // the dialog is up. That is why the tests work on it inside the modal hook.
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kListId, m_list); }
    CListCtrl m_list;
};

class OrderListFillerTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
        InstallMessageWindows();
        // A skip raised in the base set-up ends only that call, not this one, so it is asked for
        // here before a site is opened.
        if (Skipped()) return;
        OpenSite();
        view = std::make_unique<CDataView>();
        // Stops the set-up when the view did not open, so that no orders are written through it.
        ASSERT_TRUE(view->IsOpen());
        WriteDemoOrders(*view);
    }
    void TearDown() override {
        // The view is destroyed before the base tear-down runs, the reverse of the order in SetUp.
        view.reset();
        UiTestOn<SiteEngineTest>::TearDown();
    }
    std::unique_ptr<CDataView> view;
};

// Seven 16-pixel state images, each its own colour, as the main window's bitmap brings them.
bool MakeStateImages(CImageList& images, const CString& path) {
    // The strip is 112 by 16 pixels. Each image has a two-pixel magenta border around a plain
    // square whose colour follows from its index: image 2 gets (70, 160, 110) and image 6 gets
    // (210, 40, 210), so no two are alike.
    QImage strip(7 * 16, 16, QImage::Format_RGB32);
    for (int i = 0; i < 7; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                strip.setPixel(
                    i * 16 + x, y,
                    x < 2 || x > 13 || y < 2 || y > 13 ? qRgb(255, 0, 255) : qRgb(35 * i, 220 - 30 * i, 60 + 25 * i));
    // The image list is loaded from the file just saved, so a failed save returns false without
    // trying. Width 16 cuts the strip into its seven images, and magenta is passed as the mask
    // colour, the same value the borders were painted with.
    return strip.save(QString::fromUtf8(path.GetString()), "PNG") && images.CreateFromFile(path, 16, RGB(255, 0, 255));
}

}  // namespace

TEST_P(OrderListFillerTest, FillsTheListControlAndIsPictured) {
    SKIP_SITE_WITHOUT_MARIADB();
    CImageList images;
    ASSERT_TRUE(MakeStateImages(images, Home() + "states.png"));
    DemoOrderView v;
    v.Add(1, "Order ID", 1, 1);
    v.Add(2, "Customer", 1, 1);
    v.Add(3, "Order Date", 2, 2);
    v.Add(4, "Total", 5, 15);
    v.Add(5, "Payment", 1, 4);
    // An expression column: it takes field 4, the total, and adds 4.95. It has no column of its
    // own in the query, which therefore selects six columns after the leading ones for seven
    // fields.
    v.Add(6, "With P&P", 5, 15, "[%4%][+]4.95", 11);
    v.Add(7, "Notes", 1, 1);
    COrderListFill fill =
        v.Fill(DemoOrderSql("TOrder.sOrderID, TCustomer.sName, TOrder.sOrderDate, TOrder.dGrandTotal, "
                            "TOrder.nPaymentStatus, TOrder.mNotes"));
    // Ids are written in braces with a comma after each one, the last included. As the rows hold
    // orders 1 to 8 in turn, ids 2 and 5 tick rows 1 and 4.
    fill.tickIds = "{2},{5},";
    fill.extraMask = LVIF_IMAGE;
    long orders = 0;
    // The fill writes its count through this pointer, so the variable has to outlive the call in
    // the hook below.
    fill.distinctOrders = &orders;

    COrdersDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListCtrl& list = dlg.m_list;
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        list.SetImageList(&images, LVSIL_SMALL);
        const int widths[] = {90, 110, 120, 80, 90, 80, 200};
        // Columns 3 and 5 are the two amounts and are aligned to the right.
        for (int c = 0; c < v.fields.GetSize(); ++c)
            list.InsertColumn(c, v.fields[c]->m_sName, c == 3 || c == 5 ? LVCFMT_RIGHT : LVCFMT_LEFT, widths[c]);
        EXPECT_EQ(FillOrderList(*view, list, fill), 0);
        PumpMessages(10);

        // A failed ASSERT leaves only this hook, not the test body, so the check behind DoModal
        // does not depend on it.
        ASSERT_EQ(list.GetItemCount(), 8);
        EXPECT_EQ(orders, 8);
        // The model is what the Qt table draws from. Checking it beside the list control's own
        // calls shows that both agree on the rows.
        auto* model = static_cast<QTableView*>(list.GetWidget())->model();
        EXPECT_EQ(model->rowCount(), 8);
        // Rows 3 and 4 expect images 4 and 3, and row 7 expects 0 again, so an image picked by row
        // number would fail.
        const int expectedImages[] = {0, 1, 2, 4, 3, 5, 6, 0};
        for (int r = 0; r < 8; ++r) {
            LVITEM item;
            item.mask = LVIF_IMAGE;
            item.iItem = r;
            ASSERT_TRUE(list.GetItem(&item));
            EXPECT_EQ(item.iImage, expectedImages[r]) << r;
            EXPECT_TRUE(model->index(r, 0).data(Qt::DecorationRole).isValid()) << r;
            EXPECT_EQ(list.GetCheck(r), r == 1 || r == 4) << r;
            // Each row's item data is a pointer to its COrderRowData, whose order number runs one
            // ahead of the row index.
            auto* data = reinterpret_cast<COrderRowData*>(list.GetItemData(r));
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->m_nOrderSeq, r + 1);
        }
        EXPECT_EQ(list.GetItemText(1, 1), "Straße GmbH");
        EXPECT_EQ(list.GetItemText(3, 1), "Müller");  // stored as Windows-1252 bytes on SQLite
        EXPECT_EQ(list.GetItemText(1, 3), "£1234.50");
        // Row 1 has the total 1234.50, and 1234.50 + 4.95 gives 1239.45, formatted like the total
        // itself.
        EXPECT_EQ(list.GetItemText(1, 5), "£1239.45");
        EXPECT_EQ(list.GetItemText(0, 4), "Paid");
        // A customer name that reads like markup and SQL is listed as plain text. The count after
        // the dialog shows that the eight orders are still there.
        EXPECT_EQ(list.GetItemText(4, 1), "<!>DELETE FROM TOrder");
        // Row 1 is green, row 3 is blue, and row 0 has no brush at all rather than a white one.
        EXPECT_EQ(model->index(1, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xCC, 0xFF, 0xCC));
        EXPECT_EQ(model->index(3, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xCC, 0xCC, 0xFF));
        EXPECT_FALSE(model->index(0, 2).data(Qt::BackgroundRole).isValid());
        ResizeWindowClient(&dlg, 1000, 300);
        PumpMessages(10);
        CString png;
        // The engine is part of the file name, so the picture of one run does not replace that of
        // the other.
        png.Format("%s/order-list-fill-%s.png", TVLO_TEST_OUTPUT_DIR,
                   GetParam() == Engine::Sqlite ? "sqlite" : "mariadb");
        EXPECT_TRUE(SaveWindowImage(&dlg, png));

        // Clearing has to empty three things together: the rows, the global array of row data and
        // the pointer to its first entry.
        ClearOrderList(list);
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(g_arrOrderRowData.GetSize(), 0);
        EXPECT_EQ(g_pFirstOrderRowData, nullptr);
    });
    dlg.DoModal();
    EXPECT_EQ(view->QueryLongValue("SELECT COUNT(*) FROM TOrder"), 8);
}

// Everything a row of the list shows and keeps, one text per row.
std::vector<std::string> ListedRows(CListCtrl& list) {
    auto* model = static_cast<QTableView*>(list.GetWidget())->model();
    std::vector<std::string> rows;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        LVITEM item;
        item.mask = LVIF_IMAGE;
        item.iItem = r;
        item.iSubItem = 0;
        list.GetItem(&item);
        // The row colour is taken from the Qt model, while the other values come through the list
        // control and the row data.
        const QVariant back = model->index(r, 0).data(Qt::BackgroundRole);
        CString row;
        row.Format("image %d tick %d back %s |", item.iImage, list.GetCheck(r),
                   back.isValid() ? back.value<QBrush>().color().name().toUtf8().constData() : "none");
        // Reads one column past the last as well, so that text left there by an earlier fill would
        // show up as a difference.
        for (int c = 0; c < list.GetColumnCount() + 1; ++c) row += list.GetItemText(r, c) + "|";
        const auto* data = reinterpret_cast<const COrderRowData*>(list.GetItemData(r));
        // Without row data the whole result becomes this one entry, which cannot match the 8 or 6
        // rows the test expects.
        if (!data) return {"row without data"};
        row += FormatClassic("seq %ld colour %lx payment %ld type %ld line %ld columns %d |", data->m_nOrderSeq,
                             static_cast<long>(data->m_nRowColour), data->m_nPaymentStatus, data->m_nOrderType,
                             data->m_nOrderLineSeq, data->m_nColumns);
        // The sort text and sort value kept for each column are part of the comparison too, since
        // they can be stale even where the shown text is right.
        for (int c = 0; c < data->m_nColumns; ++c)
            row += FormatClassic("%s=%g|", data->GetSortText(c).GetString(), data->GetSortValue(c));
        rows.push_back(row.str());
    }
    return rows;
}

// A refill takes over the rows and row data of the fill before it (more rows
// or fewer, other ticks and colours) and lists exactly what a fill of an
// emptied list lists.
TEST_P(OrderListFillerTest, ARefillListsWhatAFillOfAnEmptiedListLists) {
    SKIP_SITE_WITHOUT_MARIADB();
    DemoOrderView v;
    v.Add(1, "Order ID", 1, 1);
    v.Add(2, "Customer", 1, 1);
    v.Add(3, "Order Date", 2, 2);
    v.Add(4, "Total", 5, 15);
    v.Add(5, "With P&P", 5, 15, "[%4%][+]4.95", 11);
    const char* columns = "TOrder.sOrderID, TCustomer.sName, TOrder.sOrderDate, TOrder.dGrandTotal";
    COrderListFill all = v.Fill(DemoOrderSql(columns));
    all.tickIds = "{2},{5},";
    all.extraMask = LVIF_IMAGE;
    // Orders 3 to 8 in descending order: six rows, with the ticked order 7 at row 1. Count, order
    // and ticks thus all differ from the full fill.
    COrderListFill some = v.Fill(DemoOrderSql(columns, " WHERE TOrder.nOrderSeq > 2 ORDER BY TOrder.nOrderSeq DESC"));
    some.tickIds = "{7},";
    some.extraMask = LVIF_IMAGE;

    COrdersDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListCtrl& list = dlg.m_list;
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        for (int c = 0; c < v.fields.GetSize(); ++c) list.InsertColumn(c, v.fields[c]->m_sName, LVCFMT_LEFT, 80);
        // The reference: a fill after ClearOrderList, with the rows returned as text so that they
        // can be compared after the list has changed.
        auto fresh = [&](const COrderListFill& fill) {
            ClearOrderList(list);
            FillOrderList(*view, list, fill);
            PumpMessages(5);
            return ListedRows(list);
        };
        // The path under test. After ClearOrderListForRefill the list and the globals must already
        // look empty, although the next fill may take over what was there.
        auto refill = [&](const COrderListFill& fill) {
            ClearOrderListForRefill(list);
            EXPECT_EQ(list.GetItemCount(), 0);
            EXPECT_EQ(g_arrOrderRowData.GetSize(), 0);
            EXPECT_EQ(g_pFirstOrderRowData, nullptr);
            FillOrderList(*view, list, fill);
            PumpMessages(5);
            // List control, Qt model and global array must agree on the number of rows, so a
            // leftover from a longer fill is caught in any of the three.
            EXPECT_EQ(static_cast<QTableView*>(list.GetWidget())->model()->rowCount(), list.GetItemCount());
            EXPECT_EQ(g_arrOrderRowData.GetSize(), list.GetItemCount());
            return ListedRows(list);
        };
        // The two fills run from left to right, so the list ends up holding the six rows.
        const std::vector<std::string> allRows = fresh(all), someRows = fresh(some);
        ASSERT_EQ(allRows.size(), 8u);
        ASSERT_EQ(someRows.size(), 6u);
        // Puts the eight rows back, so that the first refill has to shrink the list from 8 to 6.
        // The next one grows it again, and the last keeps the size.
        fresh(all);
        EXPECT_EQ(refill(some), someRows);  // fewer rows than before
        EXPECT_EQ(refill(all), allRows);    // more
        EXPECT_EQ(refill(all), allRows);
        ClearOrderList(list);
    });
    dlg.DoModal();
}

// The ticks a refill keeps: taken from the list by order, or by line in a view of lines, and put back on the
// rows of the same orders or lines.
TEST_P(OrderListFillerTest, ARefillKeepsTheTicksByOrderOrByLine) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Order 1 has a second line, 11, beside its line 10.
    view->ExecuteSQL("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty) VALUES (1, 11, 'MUG-2', 1)");
    DemoOrderView v;
    v.Add(1, "SKU", 1, 1);
    CString sql;
    sql.Format(
        "SELECT %s, TOrderLine.nOrderLineSeq, TOrderLine.sSKU FROM TOrder INNER JOIN TOrderLine ON "
        "TOrderLine.nOrderSeq = TOrder.nOrderSeq ORDER BY TOrderLine.nOrderLineSeq",
        kDemoLeadingColumns);
    COrderListFill fill = v.Fill(sql);
    COrdersDlg dlg;
    SetModalDialogHook([&](CDialog&) {
        CListCtrl& list = dlg.m_list;
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, "SKU", LVCFMT_LEFT, 80);
        FillOrderList(*view, list, fill);
        ASSERT_EQ(list.GetItemCount(), 9);
        ASSERT_EQ(list.GetItemText(1, 0), "MUG-2");
        // Without ticks the result is an empty string.
        EXPECT_EQ(TickedRowIds(list, false), "");
        list.SetCheck(1, TRUE);  // line 11 of order 1
        list.SetCheck(8, TRUE);  // line 80 of order 8
        EXPECT_EQ(TickedRowIds(list, false), "{1},{8},");
        EXPECT_EQ(TickedRowIds(list, true), "{11},{80},");
        // The rows ticked after each refill, in list order.
        auto ticked = [&] {
            CString rows;
            for (int r = 0; r < list.GetItemCount(); ++r)
                if (list.GetCheck(r)) rows += list.GetItemText(r, 0) + ";";
            return rows;
        };
        struct Case {
            BOOL byLine;
            const char* rows;
        };
        for (const Case& c : {Case{TRUE, "MUG-2;SPOON-8;"}, Case{FALSE, "MUG-1;MUG-2;SPOON-8;"}}) {
            fill.checkByLineId = c.byLine;
            // The ids must be read before the list is cleared, because afterwards there are no
            // rows left to take them from.
            fill.tickIds = TickedRowIds(list, c.byLine != FALSE);
            ClearOrderListForRefill(list);
            FillOrderList(*view, list, fill);
            EXPECT_EQ(ticked(), c.rows) << c.byLine;
        }
        ClearOrderList(list);
    });
    dlg.DoModal();
}

// Runs each TEST_P above once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, OrderListFillerTest, ALL_ENGINES, EngineName);
