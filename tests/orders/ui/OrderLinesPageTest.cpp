// The order details sheet's lines page offscreen on both engines: read-only
// until unlocked, lines edited, added, added in bulk and deleted through the
// order line dialog and the item grid, saved with their stock on OK, and a
// save refused once another computer took the order over or another process
// changed its memo or colour.
#include <cstdlib>
#include <memory>

#include "ChildRole.h"
#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/ui/LoggedOnDialogs.h"
#include "database/BoundQuery.h"
#include "orders/OrderChangedFlags.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderItemGrid.h"
#include "orders/ui/OrderLinesPage.h"
#include "orders/ui/OrderMemoPage.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/odbc/Recordset.h"
#include "products/ProductWindows.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "resources/tvlo/OrderLinesResource.h"
#include "resources/tvlo/ViewsWindowsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/OrderItemEdit.h"

namespace {

// Drives the order details sheet on order 6 of a demo site and checks the database afterwards. The
// fixture gives the order two lines and adds three products with 10 in stock; a sheet test then
// builds the sheet, installs a modal dialog hook and calls DoModal. The hook plays the user: its
// clicks open the line dialog or the item grid, which reach the same hook nested inside the first
// call and are told apart by type. Two tests also start a child process that writes to the order
// between the edit and OK.
const char* kHostile = "O'Brien \\ '; DROP TABLE TOrder; --";

// Holds what the tests share: conn to prepare rows and read them back, the site's folder, and the
// message queue the sheets point to. Sheets are locals of the tests, so they are gone before the
// queue is.
class OrderLinesPageTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (Skipped()) return;
        // Set before the site is opened and removed in TearDown, because the environment belongs
        // to the whole process and would carry over into later tests.
        setenv("VNNAME", "ALPHA", 1);
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        WriteDemoOrders(*conn);
        // Message boxes are not shown: the text goes into boxes for the tests to compare and
        // m_answer is returned at once, so a question never holds up the run.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            boxes.push_back(text);
            return m_answer;
        });
        m_folder = Home() + "site folder";
        CreateDirectory(m_folder);
        // Order 6: two lines of one rate, 20 + 10 net, paid in full.
        Exec(
            "UPDATE TOrder SET sSalesNum = 'S-6', sInvoiceNumber = 'INV-6', dSubTotal = 30, dSubTotalTax = 6, "
            "dGrandTotal = 36, dTotalPaid = 36, nPaymentStatus = 10, nTotalItems = 3 WHERE nOrderSeq = 6");
        Exec(
            "UPDATE TOrderLine SET sItemTitle = 'Jug', nQty = 2, dPrice = 10, dVAT = 20, dTax = 4, dTotal = 20 "
            "WHERE nOrderLineSeq = 60");
        Exec(
            "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dVAT, dTax, dTotal) "
            "VALUES (6, 61, 'MUG-1', 'Mug', 1, 10, 20, 2, 10)");
        AddProduct(1, "JUG-6", 10, 10);
        AddProduct(2, "MUG-1", 10, 10);
        AddProduct(3, "TEA-2", 10, 5.5);
    }
    void TearDown() override {
        // Closed before the base class takes the site down. After a skipped SetUp conn is still
        // null and the reset does nothing.
        conn.reset();
        unsetenv("VNNAME");
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // An ASSERT in a helper leaves only the helper: a failed statement is reported with its SQL,
    // and the calling test goes on.
    void Exec(const char* sql, const CDBParams& params = {}) { ASSERT_TRUE(ExecuteBound(*conn, sql, params)) << sql; }
    // Writes both halves of a product, with stock control on and an out-of-stock level of 0. The
    // minor row gets ten times the id, so product 2 has nSubID 20.
    void AddProduct(long id, const char* sku, long stock, double price) {
        Exec(
            "INSERT INTO TProductMain (nID, sSKU, nState, bUseStockControl, nCurrentStock, nOutOfStockLvl, "
            "nSellPackSize, dWeight) VALUES (?, ?, 0, 1, ?, 0, 1, 0.25)",
            {BoundLong(id), BoundText(sku), BoundLong(stock)});
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, nSellingPlatform, nSiteStock, nState, dPrice, "
            "dVATRate, dShipCost) VALUES (?, ?, ?, 0, 0, 0, ?, 20, 1)",
            {BoundLong(id), BoundLong(id * 10), BoundText(CString("Title ") + sku), BoundDouble(price)});
    }
    // Builds the sheet for an order, locked or already unlocked, without showing it. The shared
    // site name and folder are filled in here, so they are set before DoModal runs.
    std::unique_ptr<COrderDetailsSheet> Sheet(long order, bool unlocked) {
        auto sheet =
            std::make_unique<COrderDetailsSheet>(order, false, unlocked, &m_queue, nullptr, COrderLinesPage::POSITION);
        sheet->Shared().m_strSiteName = "Shop";
        sheet->Shared().m_strDatabaseLocation = m_folder;
        return sheet;
    }
    // Flattens a result into one string for comparing: fields joined by "|", each row closed by
    // ";". The two fixture lines read through Lines() give "60|JUG-6|Jug|2;61|MUG-1|Mug|1;", and
    // no rows give an empty string.
    CString Rows(const char* sql) {
        CString all;
        CRecordset rs(&conn->m_database);
        rs.Open(CRecordset::forwardOnly, sql);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            for (short i = 0; i < rs.GetODBCFieldCount(); ++i) {
                CString v;
                rs.GetFieldValue(i, v);
                all += (i ? "|" : "") + v;
            }
            all += ";";
        }
        return all;
    }
    long Number(const char* sql) { return conn->QueryLong(sql); }
    CString Lines() {
        return Rows(
            "SELECT nOrderLineSeq, sSKU, sItemTitle, nQty FROM TOrderLine WHERE nOrderSeq = 6 "
            "ORDER BY nOrderLineSeq");
    }
    CString Stocks() { return Rows("SELECT nCurrentStock FROM TProductMain ORDER BY nID"); }
    // Looks at the edit style and not at the enabled state, so it suits edit boxes; buttons are
    // checked with Enabled().
    static bool ReadOnly(CWnd* page, int id) { return (page->GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
    static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static CString Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowTextString(); }
    // The order line dialog answered with these texts and OK.
    static void FillLine(CDialog& d, const char* sku, const char* title, const char* quantity, const char* price) {
        // The SKU goes into both the SKU and the code box, so the two agree whichever one a test
        // looks up later.
        TypeDlgItemText(&d, IDC_ITEM_SKU, sku);
        TypeDlgItemText(&d, IDC_ITEM_CODE, sku);
        TypeDlgItemText(&d, IDC_ITEM_TITLE, title);
        TypeDlgItemText(&d, IDC_ITEM_QUANTITY, quantity);
        TypeDlgItemText(&d, IDC_ITEM_PRICE, price);
        TypeDlgItemText(&d, IDC_ITEM_RATE, "20.00");
        TypeDlgItemText(&d, IDC_ITEM_TAX, "0");
        TypeDlgItemText(&d, IDC_ITEM_PNP, "0");
        TypeDlgItemText(&d, IDC_ITEM_PNP_TAX, "0");
        TypeDlgItemText(&d, IDC_ITEM_WEIGHT, "0");
        TypeDlgItemText(&d, IDC_ITEM_SHIPPED, "0");
        TypeDlgItemText(&d, IDC_ITEM_MESSAGE, "");
        ClickDlgButton(&d, IDOK);
    }
    std::unique_ptr<CDatabaseConnection> conn;
    CString m_folder;
    CMessageQueueFile m_queue{"LPMBK", 30, 20};
    // Yes lets the delete question and the out-of-stock question go through without a test having
    // to set it.
    int m_answer = IDYES;
};

// Read-only until "&Edit order details"; then a line changed, one added with
// hostile texts, one added in bulk from a product, one deleted: OK writes the
// lines, the totals and the stock once per change.
TEST_P(OrderLinesPageTest, LinesChangedThroughTheDialogsAreSavedWithTheirStock) {
    SKIP_SITE_WITHOUT_MARIADB();
    auto sheet = Sheet(6, false);
    COrderLinesPage* page = sheet->GetLinesPage();
    // Counts the line dialogs across nested hook calls: the double click on the jug opens the
    // first, the Add button the second.
    int itemDialogs = 0;
    SetModalDialogHook([&](CDialog& d) {
        if (auto* item = dynamic_cast<COrderItemEdit*>(&d)) {
            // First the loaded jug line, then a new line.
            if (itemDialogs++ == 0) {
                EXPECT_EQ("JUG-6", item->m_values.m_sCode);
                EXPECT_EQ("2", item->m_values.m_sQuantity);
                FillLine(d, "JUG-6", "Jug, large", "3", "10.00");
            } else {
                FillLine(d, "TEA-2", kHostile, "2", "5.00");
            }
            return;
        }
        if (auto* grid = dynamic_cast<COrderItemGrid*>(&d)) {
            // Only part of the code is typed. Of the three SKUs just MUG-1 contains it, so Find
            // has a single product to fill the row from, with quantity 1.
            TypeDlgItemText(grid, IDC_GRID_CODE_FIRST, "MUG");
            ClickDlgButton(grid, IDC_GRID_FIND_FIRST);
            // A row typed by hand without Find is not added.
            TypeDlgItemText(grid, IDC_GRID_CODE_FIRST + 1, "TEA-2");
            TypeDlgItemText(grid, IDC_GRID_QTY_FIRST + 1, "4");
            EXPECT_EQ("1", Text(grid, IDC_GRID_QTY_FIRST));
            EXPECT_EQ("Title MUG-1", Text(grid, IDC_GRID_DESCRIPTION_FIRST));
            ExpectSoundLayout(d, "order item grid", "found");
            EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderItemGrid.png"));
            ClickDlgButton(grid, IDOK);
            return;
        }
        if (&d != sheet.get()) return;
        EXPECT_EQ("Order : S-6", d.GetWindowTextString());
        CListCtrl* list = static_cast<CListCtrl*>(page->GetDlgItem(IDC_OL_LIST));
        ASSERT_EQ(2, list->GetItemCount());
        EXPECT_EQ("Jug", list->GetItemText(0, 2));
        EXPECT_EQ("£10.00", list->GetItemText(0, 4));
        EXPECT_EQ("£36.00", Text(page, IDC_OL_TOTAL));
        EXPECT_EQ("£0.00", Text(page, IDC_OL_OUTSTANDING));
        EXPECT_EQ("2 order lines", Text(page, IDC_OL_LINE_COUNT));
        EXPECT_TRUE(ReadOnly(page, IDC_OL_INVOICE_NUMBER));
        EXPECT_FALSE(Enabled(page, IDC_OL_ADD_ITEM));
        EXPECT_FALSE(Enabled(page, IDC_OL_DELETE_ITEM));
        // Read-only shows the date as plain text in place of the date control; after unlocking,
        // the date control must be the visible one.
        EXPECT_FALSE(page->GetDlgItem(IDC_OL_DATE)->IsWindowVisible());
        EXPECT_TRUE(page->GetDlgItem(IDC_OL_DATE_TEXT)->IsWindowVisible());
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderLinesPageReadOnly.png"));

        // The sheet was built locked, so this click is what unlocks it; the checks above must come
        // before it.
        ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
        ASSERT_TRUE(page->IsUnlocked());
        EXPECT_FALSE(ReadOnly(page, IDC_OL_INVOICE_NUMBER));
        EXPECT_TRUE(page->GetDlgItem(IDC_OL_DATE)->IsWindowVisible());
        EXPECT_TRUE(Enabled(page, IDC_OL_ADD_ITEM));
        SelectListItem(page, IDC_OL_LIST, 0);
        EXPECT_TRUE(Enabled(page, IDC_OL_DELETE_ITEM));
        DoubleClickListItem(page, IDC_OL_LIST, 0);
        EXPECT_EQ("Jug, large", list->GetItemText(0, 2));
        EXPECT_EQ("3", list->GetItemText(0, 3));
        ClickDlgButton(page, IDC_OL_ADD_ITEM);
        ClickDlgButton(page, IDC_OL_ADD_BULK);
        // Two loaded lines, one from the line dialog and one from the grid. A fifth would mean
        // that the grid's hand-typed TEA-2 row had been added too.
        ASSERT_EQ(4, list->GetItemCount());
        EXPECT_EQ(kHostile, list->GetItemText(2, 2));
        EXPECT_EQ("MUG-1", list->GetItemText(3, 1));
        // Delete the mug line that was loaded.
        SelectListItem(page, IDC_OL_LIST, 1);
        ClickDlgButton(page, IDC_OL_DELETE_ITEM);
        EXPECT_EQ("Are you sure that you want to remove this item from the order?", CString(boxes.back()));
        ASSERT_EQ(3, list->GetItemCount());
        // Paid before, now more: outstanding on red.
        EXPECT_NE("£0.00", Text(page, IDC_OL_OUTSTANDING));
        // The lines now come to 30 + 10 + 10 = 50 net against the 36 paid, so there is something
        // left to pay.
        EXPECT_TRUE(Enabled(page, IDC_OL_PAY));
        // Quotes and a letter outside ASCII, to be read back unchanged from the table below.
        TypeDlgItemText(page, IDC_OL_PO_NUMBER, "PO 'Zoë'");
        ExpectSoundLayout(d, "order lines page", "edited");
        ResizeWindowClient(&d, 900, 650);
        ExpectSoundLayout(d, "order lines page", "resized");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderLinesPage.png"));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    EXPECT_TRUE(IsOrderDetailChanged(ORDER_LINES_CHANGED));
    // The page is reached through the sheet, which the unique_ptr keeps alive after DoModal has
    // returned.
    EXPECT_TRUE(page->m_bLinesChanged);
    const CString lines = Lines();
    EXPECT_EQ(0, lines.Find("60|JUG-6|Jug, large|3;")) << lines;
    // The search starts at the "|" after the sequence number, because the number given to a new
    // line is not fixed by the test.
    EXPECT_NE(-1, lines.Find(CString("|TEA-2|") + kHostile + "|2;"));
    EXPECT_NE(-1, lines.Find("|MUG-1|Title MUG-1|1;"));
    EXPECT_EQ(-1, lines.Find("61|"));
    // JUG took 1 more, MUG's 1 came back and the grid's line took 1, TEA took 2.
    EXPECT_EQ("9;10;8;", Stocks());
    // 3 jugs, 2 teas and 1 mug; the order started with 3 items.
    EXPECT_EQ(6, Number("SELECT nTotalItems FROM TOrder WHERE nOrderSeq = 6"));
    EXPECT_EQ(9, Number("SELECT nPaymentStatus FROM TOrder WHERE nOrderSeq = 6"));
    CString po;
    QueryBound(*conn, "SELECT sPurchaseOrderNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(6)}, po);
    EXPECT_EQ("PO 'Zoë'", po);
    // The hostile title contains a DROP TABLE, so this also shows that TOrder still stands with
    // its eight orders.
    EXPECT_EQ(8, Number("SELECT COUNT(*) FROM TOrder"));
}

// A line that takes a product's last stock: Yes to seeing it shows that product in the product list.
TEST_P(OrderLinesPageTest, YesToSeeingTheOutOfStockProductsShowsThem) {
    SKIP_SITE_WITHOUT_MARIADB();
    CString shown;
    ProductWindows windows;
    // Stands in for the product list window: it notes the ids it was asked to show and reports
    // success.
    windows.showList = [&](CWnd*, const CString& ids, CDatabaseConnection*) {
        shown = ids;
        return true;
    };
    SetProductWindows(windows);
    auto sheet = Sheet(6, false);
    COrderLinesPage* page = sheet->GetLinesPage();
    SetModalDialogHook([&](CDialog& d) {
        if (dynamic_cast<COrderItemEdit*>(&d)) {
            FillLine(d, "JUG-6", "Jug", "12", "10.00");
            return;
        }
        if (&d != sheet.get()) return;
        ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
        DoubleClickListItem(page, IDC_OL_LIST, 0);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    // The callback holds a reference to the local shown, so it is removed before the test ends.
    SetProductWindows({});
    // The jug line held 2, so 12 takes 10 more and brings the stock of 10 to exactly 0. The other
    // products are untouched.
    EXPECT_EQ("0;10;10;", Stocks());
    bool asked = false;
    // Other boxes may come up too, so the question is looked for among all of them by its opening
    // words.
    for (const CString& b : boxes) asked = asked || b.Find("Some of the products are now out stock") == 0;
    EXPECT_TRUE(asked);
    // Product 1 is the jug. The list of ids may carry a leading comma, and both forms are
    // accepted.
    EXPECT_TRUE(shown == "1" || shown == ",1") << shown.GetString();
}

// Another computer takes the order over after this one unlocked it: the save
// is refused, the sheet stays open and nothing is written.
TEST_P(OrderLinesPageTest, SaveIsRefusedOnceAnotherComputerTookTheOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Taken before the sheet opens, so that the comparison at the end covers everything the
    // refused save might have written.
    const CString lines = Lines(), stocks = Stocks();
    auto sheet = Sheet(6, true);
    COrderLinesPage* page = sheet->GetLinesPage();
    SetModalDialogHook([&](CDialog& d) {
        if (dynamic_cast<COrderItemEdit*>(&d)) {
            FillLine(d, "JUG-6", "Jug", "5", "10.00");
            return;
        }
        if (&d != sheet.get()) return;
        ASSERT_TRUE(page->IsUnlocked());
        SelectListItem(page, IDC_OL_LIST, 0);
        ClickDlgButton(page, IDC_OL_EDIT_ITEM);
        // The child runs to its end while the edited sheet is still open, so the order has changed
        // hands before OK is clicked. It gets the same folder as the sheet, and 0 means that its
        // own checks passed.
        EXPECT_EQ(0,
                  FinishChild(StartChild("OrderMemoPageChild.BetaTakesTheOrder", "beta", m_folder, "orders_ui_tests")));
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, CString(boxes.back()));
    });
    // Nothing in the hook cancels the sheet. OK was refused, the hook returns with the sheet still
    // up, and DoModal then reports IDCANCEL.
    EXPECT_EQ(IDCANCEL, sheet->DoModal());
    EXPECT_EQ(lines, Lines());
    EXPECT_EQ(stocks, Stocks());
}

// "&Pay": the changed line, the colour and the payment saved in one go with
// the stock of the paid order's lines; the sheet stays open on the paid order.
// A currency text of two characters changes nothing shown.
TEST_P(OrderLinesPageTest, PaySavesThePagesAndMarksTheOrderPaid) {
    SKIP_SITE_WITHOUT_MARIADB();
    Exec("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (5, 255, 'Red')");
    // Links the jug line to product 1, so that marking the order paid can find the stock to take.
    // The mug line is left without a link on purpose, for the save to fill in.
    Exec("UPDATE TOrderLine SET nProductSeq = 1 WHERE nOrderLineSeq = 60");
    auto sheet = Sheet(6, true);
    // Needed for the second stock movement: besides the difference from the edit, the paid order's
    // full quantities are taken.
    sheet->Shared().m_bUpdateStockOnPaid = true;
    COrderLinesPage* page = sheet->GetLinesPage();
    SetModalDialogHook([&](CDialog& d) {
        if (dynamic_cast<COrderItemEdit*>(&d)) {
            FillLine(d, "JUG-6", "Jug", "3", "10.00");
            return;
        }
        if (&d != sheet.get()) return;
        // The order starts with 36 paid of 36, so there is nothing to pay until the jug goes from
        // 2 to 3.
        EXPECT_FALSE(Enabled(page, IDC_OL_PAY));
        SelectListItem(page, IDC_OL_LIST, 0);
        ClickDlgButton(page, IDC_OL_EDIT_ITEM);
        EXPECT_TRUE(Enabled(page, IDC_OL_PAY));
        auto* colour = static_cast<CComboBox*>(page->GetDlgItem(IDC_OL_COLOUR));
        // One entry besides Red, which is therefore at index 1.
        ASSERT_EQ(2, colour->GetCount());
        colour->SetCurSel(1);
        const CString total = Text(page, IDC_OL_TOTAL);
        TypeDlgItemText(page, IDC_OL_CURRENCY, "EU");
        EXPECT_EQ(total, Text(page, IDC_OL_TOTAL));
        TypeDlgItemText(page, IDC_OL_CURRENCY, "$");
        // Index 0 is a single byte, which is enough for "$"; a "€" takes three bytes and has to be
        // compared as a string.
        EXPECT_EQ('$', Text(page, IDC_OL_TOTAL)[0]);
        ClickDlgButton(page, IDC_OL_PAY);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_TRUE(page->m_bMarkedPaid);
        EXPECT_EQ("$0.00", Text(page, IDC_OL_OUTSTANDING));
        EXPECT_FALSE(Enabled(page, IDC_OL_PAY));
        EXPECT_EQ("Paid", Text(page, IDC_OL_PAYMENT_STATUS));
        // Pay has already saved, so leaving with Cancel must not take anything back; the rows are
        // read after this.
        ClickDlgButton(&d, IDCANCEL);
    });
    sheet->DoModal();
    // The order keeps the colour value, as the order list reads it.
    EXPECT_EQ("10|255|$", Rows("SELECT nPaymentStatus, nColourSeq, sCurrency FROM TOrder WHERE nOrderSeq = 6").Left(8));
    // The paid amount is compared with the new total in SQL. Three jugs and a mug are 40 net,
    // above the old total of 36 even before tax.
    EXPECT_EQ(1, Number("SELECT COUNT(*) FROM TOrder WHERE nOrderSeq = 6 AND dTotalPaid = dGrandTotal AND "
                        "dGrandTotal > 36"));
    // The jug: 1 more for the changed line, then its 3 for the paid order; the
    // mug line, linked to its product by the save, its 1.
    EXPECT_EQ("6;9;10;", Stocks());
}

// Lengths count characters: 49 "€" fill the purchase order number (147 bytes)
// and are saved as typed, a 50th is refused; "€" alone is a one-character currency.
TEST_P(OrderLinesPageTest, EuroSignsCountAsOneCharacterEach) {
    SKIP_SITE_WITHOUT_MARIADB();
    CString euros;
    // Built from the limit itself, so the test follows the constant; the message text compared
    // below names 49 and would have to change with it.
    for (int i = 0; i < TVLO_PO_NUMBER_MAX_CHARS; ++i) euros += "€";
    auto sheet = Sheet(6, true);
    COrderLinesPage* page = sheet->GetLinesPage();
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        ASSERT_TRUE(page->IsUnlocked());
        TypeDlgItemText(page, IDC_OL_CURRENCY, "€");
        EXPECT_EQ("€36.00", Text(page, IDC_OL_TOTAL));
        const struct {
            CString typed;
            // The "€" case goes over by three bytes and the "e" case by one, but both are 50
            // characters and must be refused alike. The accepted text comes last because it closes
            // the sheet.
            bool refused;
        } cases[] = {{euros + "€", true}, {euros + "e", true}, {euros, false}};
        for (const auto& c : cases) {
            // Emptied for each try, so that exactly one box can be expected for a refusal.
            boxes.clear();
            TypeDlgItemText(page, IDC_OL_PO_NUMBER, c.typed);
            ClickDlgButton(&d, IDOK);
            // After OK a visible sheet means a refused save, a hidden one an accepted save.
            EXPECT_EQ(c.refused, d.IsWindowVisible() != FALSE) << c.typed.GetString();
            if (!c.refused) break;
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ("Enter no more than 49 characters.", CString(boxes[0]));
        }
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    EXPECT_EQ(euros + "|€;", Rows("SELECT sPurchaseOrderNum, sCurrency FROM TOrder WHERE nOrderSeq = 6"));
}

// Exactly 200 lines: no message, but no line may be added; 201: the message,
// and the lines page stays read-only while the order is unlocked.
TEST_P(OrderLinesPageTest, OrdersOf200LinesAndMoreTakeNoMoreLines) {
    SKIP_SITE_WITHOUT_MARIADB();
    for (long i = 0; i < 198; ++i)
        Exec("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty) VALUES (6, ?, 'M', 1)",
             {BoundLong(1000 + i)});
    // The first pass has 200 lines and the second 201. Each builds a new sheet, so the lines are
    // loaded afresh.
    for (int extra = 0; extra < 2; ++extra) {
        boxes.clear();
        auto sheet = Sheet(6, true);
        COrderLinesPage* page = sheet->GetLinesPage();
        SetModalDialogHook([&](CDialog& d) {
            if (&d != sheet.get()) return;
            ASSERT_TRUE(page->IsUnlocked());
            // Holds in both passes: with 201 lines in the table the list still stops at 200.
            EXPECT_EQ(200, static_cast<CListCtrl*>(page->GetDlgItem(IDC_OL_LIST))->GetItemCount());
            EXPECT_FALSE(Enabled(page, IDC_OL_ADD_ITEM));
            EXPECT_FALSE(Enabled(page, IDC_OL_ADD_BULK));
            // At 200 lines only adding is closed and a line can still be deleted; at 201 deleting
            // is closed as well.
            EXPECT_EQ(extra == 0, Enabled(page, IDC_OL_DELETE_ITEM));
            EXPECT_EQ(extra == 1, ReadOnly(page, IDC_OL_INSURANCE));
            EXPECT_EQ("200 order lines in total", Text(page, IDC_OL_LINE_COUNT));
            ClickDlgButton(&d, IDOK);
        });
        EXPECT_EQ(IDOK, sheet->DoModal());
        bool said = false;
        for (const CString& b : boxes) said = said || b == "The order has more than 200 order lines";
        EXPECT_EQ(extra == 1, said);
        // Added only after the first sheet has closed, so that sheet never meets the 201st line.
        if (extra == 0) Exec("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty) VALUES (6, 5000, 'M', 1)");
    }
    // OK was clicked while the list held just 200 of the 201 lines; the line left out of the list
    // must not be lost by that save.
    EXPECT_EQ(201, Number("SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq = 6"));
}

// Another process (the import or the order processor of the parent's site)
// writes one column of order 6: TVLO_TEST_ARG is "home|schema|column|value".
TEST(OrderLinesPageChild, AnotherProgramWritesTheOrder) {
    // A plain TEST and not one per engine: the parent starts it by name and the argument decides
    // which database it opens.
    SKIP_UNLESS_CHILD();
    CString rest = std::getenv("TVLO_TEST_ARG");
    CString parts[4];
    // Three cuts give home, schema and column. All that is left is the value, which may therefore
    // contain a "|" itself. A missing separator ends the test, and the parent sees a failed child.
    for (int i = 0; i < 3; ++i) {
        const int bar = rest.Find('|');
        ASSERT_GE(bar, 0);
        parts[i] = rest.Left(bar);
        rest = rest.Mid(bar + 1);
    }
    parts[3] = rest;
    setenv("TVLO_HOME", parts[0], 1);
    setenv("ODBCINI", parts[0] + "odbc.ini", 1);
    // The new home is in the environment by now. Closing the store and dropping the cached folder
    // makes the next use look there and not at what was opened or remembered earlier.
    CloseRegistryStore();
    ResetProgramFolderCache();
    SetProductGeneration(30, true);
    // An empty schema means the parent's engine is no server, and the site is then found by its
    // name under the parent's home. Otherwise the parent's schema on the MariaDB server is used.
    if (parts[1].IsEmpty()) {
        MakeSiteDatabaseName("Test Site", "", "VN", 30);
    } else {
        UseMariaDbServer(MariaDbServer::FromEnvironment());
        MakeSiteDatabaseName(parts[1], "", "VN", 30);
    }
    CDatabaseConnection db;
    ASSERT_TRUE(db.IsOpen());
    // A column name cannot be a bound parameter, so it is joined into the text; it comes from the
    // parent's fixed table of cases. The value is bound, which lets the note keep its quotes.
    ASSERT_TRUE(ExecuteBound(db, "UPDATE TOrder SET " + parts[2] + " = ? WHERE nOrderSeq = 6", {BoundText(parts[3])}));
}

// While the sheet is open with a changed line and memo, another process
// changes the memo or the colour: OK is refused, the sheet stays open, and
// the other process's value, the lines and the stock stay as they were.
TEST_P(OrderLinesPageTest, MemoOrColourChangedByAnotherProcessRefusesTheSave) {
    SKIP_SITE_WITHOUT_MARIADB();
    Exec("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (5, 255, 'Red')");
    struct Case {
        const char* column;
        const char* value;
    } cases[] = {{"mNotes", "the import's 'note'"}, {"nColourSeq", "255"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Puts both columns back, since the first pass leaves the child's memo behind and the
        // second must start from "before".
        Exec("UPDATE TOrder SET mNotes = 'before', nColourSeq = -1 WHERE nOrderSeq = 6");
        const CString lines = Lines(), stocks = Stocks();
        auto sheet = Sheet(6, true);
        COrderLinesPage* page = sheet->GetLinesPage();
        // Starts as a failure, so the check after DoModal does not pass if the hook never got as
        // far as running the child.
        DWORD child = 1;
        SetModalDialogHook([&](CDialog& d) {
            if (dynamic_cast<COrderItemEdit*>(&d)) {
                FillLine(d, "JUG-6", "Jug", "5", "10.00");
                return;
            }
            if (&d != sheet.get()) return;
            SelectListItem(page, IDC_OL_LIST, 0);
            ClickDlgButton(page, IDC_OL_EDIT_ITEM);
            COrderMemoPage* memo = sheet->GetMemoPage();
            // An MFC property page gets its window when it is first activated, so the memo page is
            // brought up before its box is typed into.
            sheet->SetActivePage(memo);
            TypeDlgItemText(memo, IDC_ORDER_MEMO, "mine");
            // The schema is sent only for a server engine. For the colour case the end of the
            // argument is "|nColourSeq|255".
            const CString arg =
                Home() + "|" + (IsServer(GetParam()) ? m_schema : CString()) + "|" + c.column + "|" + c.value;
            // Closed before the child starts, because the child opens the registry store of the
            // same home.
            CloseRegistryStore();
            child = FinishChild(
                StartChild("OrderLinesPageChild.AnotherProgramWritesTheOrder", "writer", arg, "orders_ui_tests"));
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(d.IsWindowVisible());
            EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, CString(boxes.back()));
            // The refused sheet is still open with its edits, and Cancel drops them; the typed
            // "mine" must not turn up in the table.
            ClickDlgButton(&d, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, sheet->DoModal());
        EXPECT_EQ(0u, child);
        EXPECT_EQ(lines, Lines());
        EXPECT_EQ(stocks, Stocks());
        // Only the column the child wrote differs from the starting row: the memo case keeps
        // colour -1, the colour case keeps the memo "before".
        const CString expected = CString(c.column) == "mNotes" ? CString(c.value) + "|-1;" : "before|255;";
        EXPECT_EQ(expected, Rows("SELECT mNotes, nColourSeq FROM TOrder WHERE nOrderSeq = 6"));
    }
}

// Covers the fixture's tests only; the child test above is not repeated for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, OrderLinesPageTest, ALL_ENGINES, EngineName);

}  // namespace
