// The product manager (228) on both engines, driven through its controls in
// its three modes: the rows listed, sorting, filtering, finding, ticks kept
// across refills, picking, delete with the component question and undelete.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "core/ui/ResultsDlg.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "orders/ui/AddStockDlg.h"
#include "platform/AppHelp.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/UiApp.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/SelectedProductsDlg.h"
#include "products/ui/ProductFieldsDlg.h"
#include "products/ui/WebsiteProductDialogs.h"
#include "resources/tvlo/ProductDialogsResource.h"
#include "platform/PrintDlg.h"
#include "platform/System.h"
#include "printing/ListPrinter.h"
#include "printing/ui/ListPrintDevice.h"
#include "tests/support/FakeTools.h"
#include "views/ui/FieldValueEditor.h"
#include "products/ui/ProductSheet.h"
#include "products/ui/ProductWindowsInstall.h"
#include "resources/tvlo/AddStockResource.h"
#include "resources/tvlo/ProductExchangeResource.h"
#include "resources/tvlo/Resource.h"
#include "resources/tvlo/ViewsWindowsResource.h"
#include "resources/tvlo/ProductManagerResource.h"
#include "resources/tvlo/ProductSheetResource.h"
#include "tests/products/ui/ProductManagerRows.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/PdfText.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the product manager dialog from end to end against a real site database, once per engine.
// The fixture fills five products, records every message box and hint, and answers questions from
// a queue. A test sets registry values and answers first, then calls Run, which opens the manager
// modally and calls the test's drive function from inside the modal loop. Child dialogs opened by
// a click reach the test's second callback while that click is still running. What was stored is
// checked after the manager has closed, in the registry, the files and the tables.
const char kHostile[] = "O'Neil \\ 50%_[1]";
// UTF-8 written as bytes, with letters beyond ASCII in both words, so that filtering and finding
// are tried on multi-byte text.
const char kMuesli[] = "Zo\xC3\xAB's M\xC3\xBCsli \xE2\x80\x93 250 g";

// These three helpers use the result of GetDlgItem directly, so the id has to belong to a control
// that exists on d.
CString Text(CWnd& d, int id) { return d.GetDlgItem(id)->GetWindowTextString(); }
bool Shown(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }
bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// Shared state of the tests: conn is a connection of the fixture's own for seeding and checking
// rows, answers feeds the message boxes, said and hints collect what the user would have read, and
// positioned keeps the SKU the recordset stood on after the last Run.
class ProductManagerDlgTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // A skipped test stops here with conn still null, so the test bodies must skip as well
        // before they touch the database.
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        // Columns: SKU, Title, Price (sorts as a number, filters as one).
        WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.ini"),
                       "[Field1]\r\nID=1\r\n[Field2]\r\nID=3\r\n[Field3]\r\nID=5\r\n");
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "OtherAutoPurgeProducts", 0);
        Add(1, kHostile, kMuesli, 12.5, 0);
        Add(2, "B-10", "Ten", 10, 0);
        Add(3, "B-9", "Nine", 9, 0);
        // The one product with state 1, which is how a deleted product is stored; the others have
        // 0.
        Add(4, "GONE", "Deleted one", 1, 1);
        // The component list names product 2, so B-10 is needed by the kit. The delete test
        // depends on this link.
        Add(5, "KIT", "Kit of B-10", 30, 0, "[2]");
        // A second details row: the product is listed once per platform.
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, dPrice, nSellingPlatform, nState) VALUES (5, 6, "
            "'Kit on eBay', 31, 1, 0)");
        // The text is recorded before the answer is chosen. Queued answers are used first, in
        // order; with none left a plain OK box gets IDOK and any real question gets IDNO, so a
        // question the test did not expect is declined.
        SetMessageBoxHook([this](const CString& text, const CString&, UINT type) {
            said.push_back(text);
            if (!answers.empty()) {
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            }
            // The low four bits of the type hold the button set; the icon and default-button flags
            // lie above them and are masked off.
            return (type & 0xF) == MB_OK ? IDOK : IDNO;
        });
    }
    void TearDown() override {
        // The message box hook captures this, so hooks are cleared before anything it uses goes
        // away. The connection follows, and the base class comes last, the reverse of SetUp.
        ClearUiTestHooks();
        conn.reset();
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // A failed ASSERT returns from this helper alone: the failure is recorded, but the calling
    // test carries on.
    void Exec(const char* sql, const CDBParams& params = {}) { ASSERT_TRUE(ExecuteBound(*conn, sql, params)); }
    // Inserts the main row and one details row on platform 0, whose nSubID repeats the product's
    // id. The state goes to the main row; the details row gets 0 even for a deleted product. Text
    // is bound as a parameter, so the quote and backslash in kHostile need no escaping.
    void Add(long id, const char* sku, const char* title, double price, long state, const char* components = "") {
        Exec("INSERT INTO TProductMain (nID, sSKU, nState, sComponentID, nCurrentStock) VALUES (?, ?, ?, ?, 0)",
             {BoundLong(id), BoundText(sku), BoundLong(state), BoundText(components)});
        Exec(
            "INSERT INTO TProductMinor (nID, nSubID, sTitle, dPrice, nSellingPlatform, nState) VALUES (?, ?, ?, ?, "
            "0, 0)",
            {BoundLong(id), BoundLong(id), BoundText(title), BoundDouble(price)});
    }
    // Returns 0 for a live product and 1 for a deleted one.
    long State(long id) {
        return QueryBoundLong(*conn, "SELECT nState FROM TProductMain WHERE nID = ?", {BoundLong(id)});
    }
    // Matches part of a recorded text, at any position and in any message since the last clear, so
    // a negative check needs said to be cleared of earlier messages first.
    bool Said(const char* text) const {
        for (const CString& s : said)
            if (s.Find(text) >= 0) return true;
        return false;
    }
    // Runs the manager over a recordset of the filter, opened or (as the main window hands it) not; other dialogs
    // go to other.
    INT_PTR Run(int mode, const char* filter, const std::function<void(CProductManagerDlg&)>& drive,
                const std::function<void(CDialog&)>& other = nullptr, bool open = true) {
        CDBProductDetails rs(&conn->m_database);
        // Filter and sort are set before Open because the recordset builds its query from them
        // there. When open is false the manager receives them on a closed recordset.
        rs.m_strFilter = filter;
        // Gives the order of the rows when no column sorts them: by id, with the kit's platform 0
        // row ahead of its eBay row.
        rs.m_strSort = "[TProductMain].[nID], [TProductMinor].[nSellingPlatform]";
        if (open) rs.Open();
        CProductManagerDlg manager(rs, *conn, mode);
        // One hook serves three kinds of dialog: hints are noted and closed, the manager is handed
        // to drive, and the rest go to other. It holds references to the locals of Run, so it is
        // meant for dialogs opened during DoModal below.
        SetModalDialogHook([&](CDialog& d) {
            if (auto* hint = dynamic_cast<CAssistantMessage*>(&d)) {
                hints.push_back(hint->m_strText);
                ClickDlgButton(&d, IDOK);
            } else if (&d == &manager) {
                drive(manager);
                // Lets posted messages take effect, such as those of a key pressed as the last
                // step of drive.
                PumpMessages();
                // A negative result means nothing has ended the dialog yet. Closing it here keeps
                // DoModal from waiting forever when drive forgot to close it or left early through
                // a failed ASSERT.
                if (manager.GetModalResult() < 0) manager.EndDialog(IDCANCEL);
            } else if (other) {
                other(d);
            }
        });
        const INT_PTR result = manager.DoModal();
        // Read after the dialog has closed, as picking a product shows in where the recordset was
        // left.
        positioned = rs.IsOpen() && !rs.IsEOF() ? rs.m_sSKU : CString("(none)");
        return result;
    }
    // Saves an image, checks the layout at the designed size, then enlarges the client area by 300
    // by 200 and checks again, which catches controls that overlap once the window grows. The
    // window stays enlarged for the steps that follow.
    void Picture(CWnd& d, const char* name) {
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png")) << name;
        ExpectSoundLayout(d, name, "as designed");
        CRect client;
        d.GetClientRect(&client);
        ResizeWindowClient(&d, client.Width() + 300, client.Height() + 200);
        ExpectSoundLayout(d, name, "grown");
    }

    std::unique_ptr<CDatabaseConnection> conn;
    std::deque<int> answers;
    std::vector<CString> said;
    std::vector<CString> hints;
    CString positioned;
};

TEST_P(ProductManagerDlgTest, ManagerModeSortsFiltersAndKeepsTicksAcrossRefills) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The sort order lives outside the dialog and outlasts it, so an earlier test's order would
    // carry over without this reset.
    GetProductManagerSortOrder() = ProductSortOrder{};
    // Column 2 is the price, the third of the fields written in SetUp.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "Custom2SortField", 2);
    const INT_PTR result = Run(kProductManagerMode, "", [&](CProductManagerDlg& m) {
        EXPECT_EQ(m.GetWindowTextString(), "Products");
        EXPECT_EQ(Text(m, IDOK), "Cl&ose");
        EXPECT_FALSE(Shown(m, IDCANCEL));
        EXPECT_EQ(m.m_list.GetColumnCount(), 3);
        // By price as a number, the deleted product left out, the kit once per details row.
        EXPECT_EQ(Skus(m), "B-9,B-10," + CString(kHostile) + ",KIT,KIT");
        // Rows are counted, not products: four live products give five rows because the kit has
        // two.
        EXPECT_EQ(Text(m, IDC_PM_COUNT), "5 Products found (0 selected)");
        // The first row is selected: nothing is ticked yet.
        EXPECT_EQ(m.GetSelectedIndex(), 0);
        // Delete goes by the ticks here and stays disabled, while Copy is already enabled by the
        // selected row.
        EXPECT_FALSE(Enabled(m, IDC_PM_DELETE));
        EXPECT_TRUE(Enabled(m, IDC_PM_COPY));
        EXPECT_TRUE(Enabled(m, IDOK));
        Picture(m, "ProductManager-manage");

        // Ticks follow the product, whatever the sort and the refill.
        m.m_list.SetCheck(RowOf(m, "B-10"), TRUE);
        m.m_list.SetCheck(RowOf(m, kHostile), TRUE);
        ClickListHeader(&m, IDC_PM_LIST, 0);  // SKU ascending
        // SKUs compare as text, so B-10 comes before B-9, the opposite of the price order above.
        EXPECT_EQ(Skus(m), "B-10,B-9,KIT,KIT," + CString(kHostile));
        ClickListHeader(&m, IDC_PM_LIST, 0);  // then descending
        EXPECT_EQ(Skus(m), CString(kHostile) + ",KIT,KIT,B-9,B-10");
        // B-10 (2) was ticked before the first product (1), so the ids are not given in the order
        // of ticking.
        EXPECT_EQ(m.GetTickedProducts(), "{1}{2}");
        EXPECT_EQ(m.GetTickedProducts(true), "1,2");
        long count = 0;
        // The number of ids comes back through the reference parameter.
        EXPECT_EQ(m.GetTickedProductIdList(count), "1,2");
        EXPECT_EQ(count, 2);
        ClickDlgButton(&m, IDC_PM_REFRESH);
        EXPECT_EQ(m.GetTickedProducts(), "{1}{2}");
        EXPECT_EQ(Text(m, IDC_PM_COUNT), "5 Products found (2 selected)");
        EXPECT_TRUE(Enabled(m, IDC_PM_DELETE));

        // The filter matches the hostile text as typed; a number column needs one whole number.
        const struct {
            // Index of the filter field, matching the order of the columns: 0 SKU, 1 Title, 2
            // Price.
            int column;
            const char* text;
            // The SKUs expected after the refresh; null stands for the whole list, which is the
            // result for an empty filter and for letters typed against the price.
            const char* skus;
        } filters[] = {
            {0, kHostile, kHostile}, {1, "zo\xC3\xAB's m", kHostile}, {0, "%", kHostile}, {0, "B-1", "B-10"},
            {2, "abc", nullptr},     {2, "12.5", kHostile},           {2, "31", "KIT"},   {0, "", nullptr},
        };
        // A percent sign finds the one SKU that contains it, where an unescaped wildcard would
        // match every row. Typing 31 finds one KIT row, as the kit's other row costs 30. The last
        // entry is empty and so clears the filter for the steps after the loop.
        for (const auto& f : filters) {
            m.m_filterFields.SetCurSel(f.column);
            TypeDlgItemText(&m, IDC_PM_FILTER_TEXT, f.text);
            ClickDlgButton(&m, IDC_PM_REFRESH);
            // The list is still sorted by SKU descending from the header clicks, hence the fixed
            // order for the null entries.
            EXPECT_EQ(Skus(m), f.skus ? CString(f.skus) : CString(kHostile) + ",KIT,KIT,B-9,B-10") << f.text;
        }

        // Shown deleted: its row reads Undelete when selected.
        ClickDlgButton(&m, IDC_PM_SHOW_DELETED);
        // RowOf gives a negative number for a missing row, which must not reach the selection
        // below.
        ASSERT_GE(RowOf(m, "GONE"), 0);
        SelectListItem(&m, IDC_PM_LIST, RowOf(m, "GONE"));
        // The button's label depends on the selected row, so the selection change is handled
        // before the label is read.
        PumpMessages();
        EXPECT_EQ(Text(m, IDC_PM_DELETE), "&Undelete");
        SelectListItem(&m, IDC_PM_LIST, RowOf(m, "B-9"));
        PumpMessages();
        EXPECT_EQ(Text(m, IDC_PM_DELETE), "&Delete");
        EXPECT_TRUE(Enabled(m, IDC_PM_COPY));

        // Show first: the first two live rows of the recordset, then sorted.
        ClickDlgButton(&m, IDC_PM_SHOW_DELETED);
        ClickDlgButton(&m, IDC_PM_SHOW_FIRST);
        EXPECT_TRUE(Enabled(m, IDC_PM_SHOW_FIRST_COUNT));
        TypeDlgItemText(&m, IDC_PM_SHOW_FIRST_COUNT, "2");
        ClickDlgButton(&m, IDC_PM_REFRESH);
        // The recordset starts with products 1 and 2, and those two are then sorted by SKU
        // descending. Sorting before cutting would have given O'Neil and KIT instead.
        EXPECT_EQ(Skus(m), CString(kHostile) + ",B-10");
        ClickDlgButton(&m, IDC_PM_SHOW_FIRST);
        // Typed without a refresh: closing the manager is enough to store the text.
        TypeDlgItemText(&m, IDC_PM_FILTER_TEXT, "B-");
        ClickDlgButton(&m, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    CRegistryKey reg;
    // The last header clicked was the SKU column, and order 1 stands for the descending sort of
    // the second click.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "Custom2SortField", -1), 0);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "Custom2SortOrder", -1), 1);
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "FilterText", ""), "B-");
    // The row limit and its on/off state are stored apart, so the 2 survives although the option
    // was switched off before closing.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "DisplayOptionsShowTopOrders", -1), 2);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "DisplayOptionsShowTopOrdersOn", -1), 0);
    EXPECT_GT(reg.ReadInt(REG_PRODUCT_TVLO, "\\ProductMgr", "Custom2DetailsCol1", 0), 0);

    // The stored filter is applied when the manager opens again.
    Run(kProductManagerMode, "", [&](CProductManagerDlg& m) {
        EXPECT_EQ(Text(m, IDC_PM_FILTER_TEXT), "B-");
        EXPECT_EQ(Skus(m), "B-9,B-10");
    });
}

TEST_P(ProductManagerDlgTest, PickModeNeedsARowAndLeavesTheRecordsetOnIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    GetProductManagerSortOrder() = ProductSortOrder{};
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "Custom2SortField", 0);
    // If pick mode took over this text, neither B-9 nor B-10 would match and the list would open
    // empty.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "FilterText", "KIT");
    // The caller's choice of rows stays: B-9 and B-10 only, whatever the filter adds.
    EXPECT_EQ(Run(kProductPickMode, "[TProductMain].[sSKU] LIKE 'B-%'",
                  [&](CProductManagerDlg& m) {
                      EXPECT_EQ(Text(m, IDOK), "&Select");
                      EXPECT_TRUE(Shown(m, IDCANCEL));
                      // The stored filter text is the manager mode's alone.
                      EXPECT_EQ(Text(m, IDC_PM_FILTER_TEXT), "");
                      EXPECT_EQ(Skus(m), "B-10,B-9");
                      Picture(m, "ProductManager-pick");
                      // Nothing to pick: no OK.
                      TypeDlgItemText(&m, IDC_PM_FILTER_TEXT, "none such");
                      ClickDlgButton(&m, IDC_PM_REFRESH);
                      EXPECT_EQ(Skus(m), "");
                      // With no rows there is nothing to return or copy, so both buttons go off;
                      // OK comes back further down once the list has rows again.
                      EXPECT_FALSE(Enabled(m, IDOK));
                      EXPECT_FALSE(Enabled(m, IDC_PM_COPY));
                      TypeDlgItemText(&m, IDC_PM_FILTER_TEXT, "9");
                      ClickDlgButton(&m, IDC_PM_REFRESH);
                      EXPECT_EQ(Skus(m), "B-9");
                      TypeDlgItemText(&m, IDC_PM_FILTER_TEXT, "");
                      ClickDlgButton(&m, IDC_PM_REFRESH);
                      EXPECT_EQ(Skus(m), "B-10,B-9");
                      EXPECT_TRUE(Enabled(m, IDOK));
                      // Row 1 is B-9, as the list is sorted B-10, B-9.
                      SelectListItem(&m, IDC_PM_LIST, 1);
                      PumpMessages();
                      // Enter in the list picks.
                      FocusDlgItem(&m, IDC_PM_LIST);
                      // Enter has to end the dialog with IDOK; if it did nothing, Run would close
                      // the manager with IDCANCEL and the outer check would fail.
                      PressKey(m.GetDlgItem(IDC_PM_LIST), VK_RETURN);
                  }),
              IDOK);
    // The recordset begins at B-10, the lower id, so standing on B-9 proves that the pick moved
    // it.
    EXPECT_EQ(positioned, "B-9");
    EXPECT_EQ(Run(kProductPickMode, "", [&](CProductManagerDlg& m) { ClickDlgButton(&m, IDCANCEL); }), IDCANCEL);
}

TEST_P(ProductManagerDlgTest, ListModeShowsTheCallersProductsAndFindWraps) {
    SKIP_SITE_WITHOUT_MARIADB();
    GetProductManagerSortOrder() = ProductSortOrder{};
    // There are three columns, so 99 names none of them and the rows stay in the recordset's order
    // by id. Other tests use the same value to get a predictable list.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "Custom2SortField", 99);
    const CString file = GetProgramFilePath("find me.txt");
    WriteWholeFile(file, "nine");
    Run(kProductListMode, "[TProductMain].[nID] IN (1, 2, 3)", [&](CProductManagerDlg& m) {
        EXPECT_EQ(Text(m, IDOK), "Cl&ose");
        EXPECT_FALSE(Shown(m, IDCANCEL));
        EXPECT_EQ(Skus(m), CString(kHostile) + ",B-10,B-9");
        Picture(m, "ProductManager-list");
        // From the row after the focused one, round to the top; several matches keep their selection.
        SelectListItem(&m, IDC_PM_LIST, 2);
        TypeDlgItemText(&m, IDC_PM_FIND_TEXT, "m\xC3\xBCsli");
        ClickDlgButton(&m, IDC_PM_FIND);
        EXPECT_EQ(m.m_list.GetNextItem(-1, LVNI_FOCUSED), 0);
        // Two exclamation marks and a path make Find take its text from the file, here the word
        // nine, which matches the title in row 2.
        TypeDlgItemText(&m, IDC_PM_FIND_TEXT, ("!!" + file).GetString());
        ClickDlgButton(&m, IDC_PM_FIND);
        EXPECT_EQ(m.m_list.GetNextItem(-1, LVNI_FOCUSED), 2);
        // Row 0 from the previous search is still selected beside row 2.
        EXPECT_EQ(m.m_list.GetSelectedCount(), 2);
        TypeDlgItemText(&m, IDC_PM_FIND_TEXT, "nothing like it");
        ClickDlgButton(&m, IDC_PM_FIND);
        ClickDlgButton(&m, IDOK);
    });
    // One hint, from the last search: the two that found a row raised none. The size is asserted
    // first because the next line indexes the vector.
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], "Can't find product details");
}

TEST_P(ProductManagerDlgTest, DeleteAsksForAComponentAndUndeleteReinstates) {
    SKIP_SITE_WITHOUT_MARIADB();
    GetProductManagerSortOrder() = ProductSortOrder{};
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "Custom2SortField", 99);
    answers = {IDYES, IDNO};  // sure; but not B-10, which the kit needs
    Run(kProductManagerMode, "", [&](CProductManagerDlg& m) {
        m.m_list.SetCheck(RowOf(m, "B-10"), TRUE);
        m.m_list.SetCheck(RowOf(m, "B-9"), TRUE);
        m.m_list.SetCheck(RowOf(m, kHostile), TRUE);
        PumpMessages();
        // Both queued answers are used up in this click: yes to the general question, then no for
        // B-10 alone. The other two ticked products are deleted all the same.
        ClickDlgButton(&m, IDC_PM_DELETE);
        EXPECT_EQ(Skus(m), "B-10,KIT,KIT");
        // Undelete from a deleted row sets every ticked product live, the live one as it was.
        ClickDlgButton(&m, IDC_PM_SHOW_DELETED);
        // The deleted products are back in the list by now, so they can be ticked together with
        // B-10, which is still live.
        for (const char* sku : {"GONE", "B-9", kHostile, "B-10"}) m.m_list.SetCheck(RowOf(m, sku), TRUE);
        // The button follows the selected row and not the ticks; selecting GONE is what turns it
        // into Undelete.
        SelectListItem(&m, IDC_PM_LIST, RowOf(m, "GONE"));
        PumpMessages();
        ASSERT_EQ(Text(m, IDC_PM_DELETE), "&Undelete");
        answers = {IDYES};
        ClickDlgButton(&m, IDC_PM_DELETE);
        ClickDlgButton(&m, IDOK);
    });
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(said[0], "Are you sure you want to remove the selected products?");
    EXPECT_EQ(said[1],
              "This product (B-10 - Ten) is used as a component of another product. Are you sure you want to "
              "remove the selected product?");
    EXPECT_EQ(said[2], "Are you sure you want to reinstate the selected products?");
    // Reinstating asks one question and no component question, so the count stops at three.
    EXPECT_EQ(said.size(), 3u);
    // Products 1 and 3 were deleted above and 4 was seeded as deleted, so their zeros come from
    // the undelete; 2 was never changed.
    for (long id : {1L, 2L, 3L, 4L}) EXPECT_EQ(State(id), 0) << id;
}

// Over the products unopened, as the main window's Products > Manage... hands them.
TEST_P(ProductManagerDlgTest, ViewDetailsRefreshesTheRowInPlaceAndAddStockOpensOnTheProduct) {
    SKIP_SITE_WITHOUT_MARIADB();
    GetProductManagerSortOrder() = ProductSortOrder{};
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "Custom2SortField", 99);
    // The title is typed into whichever page is active, so the sheet has to open on the page that
    // holds it.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\ProductDetails", "ProductStartPage", 0);
    int sheets = 0, addStock = 0;
    Run(
        kProductManagerMode, "",
        [&](CProductManagerDlg& m) {
            // Remembered before the edit to prove afterwards that the row did not move.
            const int row = RowOf(m, "B-10");
            m.m_list.SetCheck(row, TRUE);
            SelectListItem(&m, IDC_PM_LIST, row);
            PumpMessages();
            // The product sheet opens, is edited and is closed by the second callback before this
            // call returns.
            ClickDlgButton(&m, IDC_PM_VIEW_DETAILS);
            // Saved with another title and price: the row shows them where it was, still ticked; its record keeps
            // the raw price.
            EXPECT_EQ(RowOf(m, "B-10"), row);
            EXPECT_EQ(m.m_list.GetItemText(row, 1), CString(kMuesli));
            EXPECT_TRUE(m.m_list.GetCheck(row));
            int index = -1;
            // The record behind the row must have taken the new title too; checking the cell alone
            // would miss a list that was merely repainted.
            const CProductListEntry* entry = m.GetSelectedRowRecord(index);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ((*entry)[1], CString(kMuesli));
            // The other rows are intact and in their old order, as expected when one row is
            // refreshed.
            EXPECT_EQ(Skus(m), CString(kHostile) + ",B-10,B-9,KIT,KIT");
            // The row is still selected after the edit, and Add Stock takes its product from
            // there.
            EXPECT_TRUE(ChooseMenuBarCommand(&m, ID_PM_ADD_STOCK));
            ClickDlgButton(&m, IDOK);
        },
        [&](CDialog& d) {
            // Two kinds of child dialog arrive here, told apart by their type. Each is counted, so
            // a dialog that never opened fails the checks after Run.
            if (auto* sheet = dynamic_cast<COurPages*>(&d)) {
                ++sheets;
                EXPECT_EQ(sheet->GetProductID(), 2);
                TypeDlgItemText(sheet->GetActivePage(), IDC_PMD_TITLE, kMuesli);
                ClickDlgButton(sheet, IDOK);
            } else if (auto* stock = dynamic_cast<CAddStock*>(&d)) {
                ++addStock;
                EXPECT_EQ(stock->GetDlgItemTextString(IDC_AS_IDENTIFIER), "B-10");
                stock->EndDialog(IDCANCEL);
            }
        },
        false);
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(addStock, 1);
    CString title;
    // Read from the table, platform 0 row, to show that the sheet saved the title and did not just
    // change the list.
    QueryBound(*conn, "SELECT sTitle FROM TProductMinor WHERE nID = 2 AND nSellingPlatform = 0", {}, title);
    EXPECT_EQ(title, CString(kMuesli));
}

// The list of a command's products, as the lower folders open it: the ids' rows, read without the whole record.
TEST_P(ProductManagerDlgTest, ShowProductsInManagerListsTheGivenIds) {
    SKIP_SITE_WITHOUT_MARIADB();
    GetProductManagerSortOrder() = ProductSortOrder{};
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "Custom2SortField", 99);
    CString shown;
    int mode = -1;
    // ShowProductsInManager builds its own dialog, so Run is not used: this hook notes what the
    // manager shows while it is open and then ends it.
    SetModalDialogHook([&](CDialog& d) {
        if (auto* m = dynamic_cast<CProductManagerDlg*>(&d)) {
            shown = Skus(*m);
            mode = m->GetMode();
            m->EndDialog(IDOK);
        }
    });
    // The empty piece between the commas is skipped, and the rows come back by id, so product 2 is
    // listed before 5 whatever order was asked for.
    EXPECT_TRUE(ShowProductsInManager(nullptr, "5,,2", *conn));
    EXPECT_EQ(shown, "B-10,KIT,KIT");
    EXPECT_EQ(mode, kProductListMode);
    // A marker that the hook would overwrite if a manager opened during the next call.
    shown = "(not shown)";
    // A list holding something other than ids is turned down with FALSE and no dialog. Quietly
    // dropping the bad piece would have listed product 2.
    EXPECT_FALSE(ShowProductsInManager(nullptr, "2;DROP TABLE TProductMain", *conn));
    EXPECT_EQ(shown, "(not shown)");
}

TEST_P(ProductManagerDlgTest, TheMenuBarCarriesItsCommandsAndBitmaps) {
    SKIP_SITE_WITHOUT_MARIADB();
    Run(kProductManagerMode, "", [&](CProductManagerDlg& m) {
        const std::string menu = DescribeMenu(m.GetMenu());
        for (const char* item : {"&Products", "&Validate", "&Details", "&View", "&Stock", "&Other", "&Help",
                                 "Update &Defaults", "&Add Stock", "Stock Log Settings ..."})
            EXPECT_NE(menu.find(item), std::string::npos) << item;
        EXPECT_TRUE(SaveMenuImage(m.GetMenu(), CString(TVLO_TEST_OUTPUT_DIR) + "/ProductManager-menu.png"));
        int bitmaps = 0;
        // Declared as std::function so that the lambda can call itself by name for submenus.
        std::function<void(const CMenu&)> walk = [&](const CMenu& menu) {
            for (const CMenu::Item& item : menu.m_items) {
                if (item.popup) walk(*item.popup);
                if (item.bitmap) {
                    ++bitmaps;
                    // Checks that no other item has a bitmap; the total of 2 afterwards checks
                    // that none is lacking.
                    EXPECT_TRUE(item.id == ID_PM_SEND_STOCK || item.id == ID_PM_FETCH_STOCK) << item.id;
                }
            }
        };
        walk(m.GetMenu());
        EXPECT_EQ(bitmaps, 2);
        // Show Help asks the application for the manager's page.
        DWORD helped = 0;
        int owner = 0;
        // The handler writes to a local variable, so it is removed again before this function
        // ends. The address of owner identifies whose handler to remove.
        SetApplicationHelpHandler(&owner, [&](DWORD data, UINT) { helped = data; });
        EXPECT_TRUE(ChooseMenuBarCommand(&m, ID_PM_SHOW_HELP));
        PumpMessages();
        ClearApplicationHelpHandler(&owner);
        // The usual MFC numbering for help on a dialog: a fixed base plus the dialog's resource
        // id.
        EXPECT_EQ(helped, HID_BASE_RESOURCE + IDD_PRODUCT_MANAGER);
        // Nothing ticked: the tax command says so and opens nothing.
        EXPECT_TRUE(ChooseMenuBarCommand(&m, ID_PM_TAX_RATE));
        EXPECT_TRUE(ChooseMenuBarCommand(&m, ID_PM_EXPORT));
        ClickDlgButton(&m, IDOK);
    });
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "Tick the products to adjust the TAX rate for");
    EXPECT_EQ(said[1], "Tick the products to export");
}

// Export of ticked rows, one row per mapped SKU (each once), into a new folder
// with a blank in its name; a failed export keeps the old file.
TEST_P(ProductManagerDlgTest, ExportWritesOneRowPerMappedSkuAndOffersTheFile) {
    SKIP_SITE_WITHOUT_MARIADB();
    GetProductManagerSortOrder() = ProductSortOrder{};
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "Custom2SortField", 99);
    // B-10-A is mapped twice to show that a repeated SKU is written once, B-9-A belongs to a
    // product that is not ticked, and the first product gets no mapping at all.
    for (const auto& [id, sku] : std::vector<std::pair<long, const char*>>{
             {2, "B-10-A"}, {2, "B-10-B"}, {2, "B-10-A"}, {5, "KIT;1]"}, {3, "B-9-A"}})
        Exec("INSERT INTO TProductMap (nProductID, sSKU, nSellingPlatform, sItem, nConnectID, sName) VALUES (?, ?, "
             "0, '', 0, '')",
             {BoundLong(id), BoundText(sku)});
    const CString path = GetProgramFilePath("new folder/stock export.csv");
    CString opened;
    int choosers = 0;
    // Runs one whole export in a manager of its own. With breakTable the details table is missing
    // while the export runs, which makes it fail after the list has been loaded.
    auto exportTicked = [&](const std::vector<const char*>& ticked, bool breakTable) {
        Run(
            kProductManagerMode, "",
            [&](CProductManagerDlg& m) {
                for (const char* sku : ticked) m.m_list.SetCheck(RowOf(m, sku), TRUE);
                PumpMessages();
                // Renamed after the ticks are set, because filling the list needs the table as
                // well.
                if (breakTable) Exec("ALTER TABLE TProductMinor RENAME TO TProductMinorAway");
                EXPECT_TRUE(ChooseMenuBarCommand(&m, ID_PM_EXPORT));
                PumpMessages();
                // Put back before the manager closes, so that everything after the export finds
                // the table again.
                if (breakTable) Exec("ALTER TABLE TProductMinorAway RENAME TO TProductMinor");
                ClickDlgButton(&m, IDOK);
            },
            [&](CDialog& d) {
                // Offered after a successful export when the question about opening the file is
                // answered yes; cancelling it starts no program.
                if (auto* chooser = dynamic_cast<CProgramsToRunDlg*>(&d)) {
                    ++choosers;
                    opened = chooser->GetWindowTextString();
                    ClickDlgButton(&d, IDCANCEL);
                    return;
                }
                auto* type = static_cast<CComboBox*>(d.GetDlgItem(IDC_PX_TYPE));
                type->SetCurSel(3);
                // SetCurSel changes the choice without notifying the dialog, so the notification a
                // user's click would cause is sent by hand.
                d.SendMessage(WM_COMMAND, MAKELONG(IDC_PX_TYPE, CBN_SELCHANGE), 0);
                d.SetDlgItemText(IDC_PX_FILE, path);
                d.CheckDlgButton(IDC_PX_ADDITIONAL, BST_CHECKED);
                d.CheckDlgButton(IDC_PX_ROW_PER_SKU, BST_CHECKED);
                // CheckDlgButton is just as silent, so the click is reported here, before the
                // header and fields boxes are filled.
                d.SendMessage(WM_COMMAND, MAKELONG(IDC_PX_ADDITIONAL, BN_CLICKED), 0);
                d.SetDlgItemText(IDC_PX_HEADER, "SKU");
                d.SetDlgItemText(IDC_PX_FIELDS, "[%PRODUCT_SKU%]");
                ClickDlgButton(&d, IDOK);
            });
    };
    answers = {IDYES};
    exportTicked({"B-10", "KIT", kHostile}, false);
    // The kit has two details rows, each exported; B-9 was not ticked.
    EXPECT_EQ(ReadWholeFile(path), std::string("EAN,SKU\r\n\"\",O'Neil \\ 50%_[1]\r\n\"\",B-10-A\r\n\"\",B-10-B\r\n"
                                               "\"\",KIT;1]\r\n\"\",KIT;1]\r\n"));
    EXPECT_TRUE(Said(("4 products (5 lines) were exported to " + path +
                      "\n\nDo you want to open the exported file?").GetString()));
    EXPECT_EQ(choosers, 1);
    // The type and path are remembered for the next export.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "ProductExportType", -1), 3);
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "ProductExportFilename", ""), path);
    // An export that fails keeps the old file whole, and says so.
    const std::string before = ReadWholeFile(path);
    // Cleared so that the failure message must come from the second export.
    said.clear();
    exportTicked({"B-9"}, true);
    EXPECT_TRUE(Said(("The products could not be exported to " + path).GetString()));
    EXPECT_EQ(ReadWholeFile(path), before);
    // Still 1: a failed export does not offer to open the file.
    EXPECT_EQ(choosers, 1);
    EXPECT_EQ(opened, "Select program to open exported file");
}

// F2 over a cell: one details row, then the ticked rows, a value that is no
// number refused; the cells redrawn in place.
TEST_P(ProductManagerDlgTest, F2EditsTheCellForItsRowOrTheTickedRows) {
    SKIP_SITE_WITHOUT_MARIADB();
    GetProductManagerSortOrder() = ProductSortOrder{};
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "Custom2SortField", 99);
    // One entry per editor expected to open, in order. An entry must be queued before the key or
    // command that opens its editor.
    std::deque<std::function<void(CFieldValueEditor&)>> edits;
    int editors = 0;
    auto editWith = [&](const char* text, UINT command) {
        // Captures by value, because the arguments of editWith are gone by the time the editor
        // opens and runs this.
        edits.push_back([=](CFieldValueEditor& e) {
            // Waits for the editor to settle in its place before typing, but gives up after 50
            // rounds so that a stuck editor fails the test and does not hang it.
            for (int i = 0; i < 50 && !e.IsPlaced(); ++i) PumpMessages(5);
            TypeDlgItemText(&e, IDC_VALUE_EDITOR_EDIT, text);
            e.SendMessage(WM_COMMAND, command, 0);
        });
    };
    Run(
        kProductManagerMode, "",
        [&](CProductManagerDlg& m) {
            // The kit's eBay row (the second KIT row), title column, through the F2 key.
            const int ebay = RowOf(m, "KIT") + 1;
            ASSERT_EQ(m.m_list.GetItemText(ebay, 1), "Kit on eBay");
            // The clicked cell decides which column F2 edits.
            ClickListCell(&m, IDC_PM_LIST, ebay, 1);
            editWith("O'Neil's \\ kit", ID_INPLACE_SAVE);
            PressKey(m.GetDlgItem(IDC_PM_LIST), VK_F2);
            PumpMessages();
            EXPECT_EQ(m.m_list.GetItemText(ebay, 1), "O'Neil's \\ kit");
            // Saving from the editor changed a single details row: the kit's other row keeps its
            // title although it is the same product.
            EXPECT_EQ(m.m_list.GetItemText(ebay - 1, 1), "Kit of B-10");
            // Price of the ticked rows through the menu command: letters refused, then a number.
            m.m_list.SetCheck(RowOf(m, "B-10"), TRUE);
            m.m_list.SetCheck(RowOf(m, "B-9"), TRUE);
            ClickListCell(&m, IDC_PM_LIST, RowOf(m, "B-9"), 2);
            // The command sent to the editor, not the way it was opened, decides that the ticked
            // rows are updated.
            editWith("abc", ID_INPLACE_UPDATE_TICKED);
            m.SendMessage(WM_COMMAND, ID_PM_BULK_EDIT, 0);
            PumpMessages();
            editWith("7.25", ID_INPLACE_UPDATE_TICKED);
            m.SendMessage(WM_COMMAND, ID_PM_BULK_EDIT, 0);
            PumpMessages();
            EXPECT_EQ(m.m_list.GetItemText(RowOf(m, "B-10"), 2), m.m_list.GetItemText(RowOf(m, "B-9"), 2));
            EXPECT_NE(m.m_list.GetItemText(RowOf(m, "B-9"), 2).Find("7.25"), -1);
            ClickDlgButton(&m, IDOK);
        },
        [&](CDialog& d) {
            auto* editor = dynamic_cast<CFieldValueEditor*>(&d);
            ASSERT_NE(editor, nullptr);
            ASSERT_FALSE(edits.empty());
            ++editors;
            if (editors == 1) {
                EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/ProductManager-F2.png"));
            }
            // Copied out before the pop, which destroys the stored function.
            auto edit = edits.front();
            edits.pop_front();
            edit(*editor);
        });
    // One for the title, one for the refused letters and one for the price.
    EXPECT_EQ(editors, 3);
    // The money editor keeps the cell's decimals on what was typed.
    EXPECT_TRUE(Said("\"abc.00\" is not a number"));
    CString rows;
    // Adds up three conditions: the eBay title (1), the unchanged kit title (1) and the two new
    // prices (2) make 4.
    QueryBound(*conn,
               "SELECT COUNT(*) FROM TProductMinor WHERE (nID = 5 AND nSellingPlatform = 1 AND sTitle = ?) OR (nID = "
               "5 AND nSellingPlatform = 0 AND sTitle = 'Kit of B-10') OR (nID IN (2, 3) AND dPrice = 7.25)",
               {BoundText("O'Neil's \\ kit")}, rows);
    EXPECT_EQ(rows, "4");
    // Repeats the price check without ids, so a price written to an unticked row would raise the
    // count.
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT COUNT(*) FROM TProductMinor WHERE dPrice = 7.25", {}), 2);
}

// The right-click menu: totals of the price column (cached until reset),
// the ticked rows' total and average, copying a cell and a row; the keys.
TEST_P(ProductManagerDlgTest, RightClickMenuTotalsAndCopies) {
    SKIP_SITE_WITHOUT_MARIADB();
    GetProductManagerSortOrder() = ProductSortOrder{};
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "Custom2SortField", 99);
    std::string shown;
    UINT answer = 0;
    int menus = 0;
    // Stands in for the user: the menu's text is kept for the checks and the command in answer is
    // returned as the chosen item, 0 choosing nothing. The variable answer must therefore be set
    // before each right click.
    SetPopupMenuHook([&](const CMenu& menu) {
        // The count is compared before it goes up, so this saves the third menu, the one opened
        // with two rows ticked.
        if (menus++ == 2) SaveMenuImage(menu, CString(TVLO_TEST_OUTPUT_DIR) + "/ProductManager-row-menu.png");
        shown = DescribeMenu(menu);
        return answer;
    });
    auto has = [&](const std::string& entry) { return shown.find(entry) != std::string::npos; };
    Run(kProductManagerMode, "", [&](CProductManagerDlg& m) {
        const int ten = RowOf(m, "B-10"), nine = RowOf(m, "B-9");
        ASSERT_GE(ten, 0);
        // A text column: no totals; copy the cell.
        answer = ID_PM_COPY_CELL;
        RightClickListCell(&m, IDC_PM_LIST, ten, 1);
        EXPECT_EQ(GetClipboardText(), "Ten");
        EXPECT_FALSE(has("Total of")) << shown;
        EXPECT_FALSE(has("(33036)")) << shown;
        // The menu description puts each item's command id in brackets after its label.
        EXPECT_TRUE(has("Copy &item to clipboard(32772)")) << shown;
        EXPECT_TRUE(has("&Edit item (F2)(32845)")) << shown;
        EXPECT_TRUE(has("Show Product &Details(1659)")) << shown;
        EXPECT_TRUE(has("C&ustomize Current View(32793)")) << shown;
        // The price column: 12.50 + 10 + 9 + 30 + 31 over the live rows; copy the line.
        answer = ID_PM_COPY_ROW;
        RightClickListCell(&m, IDC_PM_LIST, ten, 2);
        // The bracketed 0 marks a line that has no command of its own and just shows the figure.
        EXPECT_TRUE(has("Total of 'Price' = 92.50(0)")) << shown;
        EXPECT_FALSE(has("checked order")) << shown;
        // A copied row puts its cells on separate lines, with the price as it is displayed.
        EXPECT_EQ(GetClipboardText(), "B-10\r\nTen\r\n" + m.m_list.GetItemText(ten, 2));
        // Two rows ticked and selected: their total and average; the cached column total stays.
        m.m_list.SetCheck(ten, TRUE);
        m.m_list.SetCheck(nine, TRUE);
        m.m_list.SetItemState(ten, LVIS_SELECTED, LVIS_SELECTED);
        m.m_list.SetItemState(nine, LVIS_SELECTED, LVIS_SELECTED);
        // Changes the cell behind the manager's back. The total must still read 92.50, which shows
        // that it comes from the cache and is not added up again.
        m.m_list.SetItemText(RowOf(m, "KIT"), 2, "1000.00");
        answer = ID_PM_UNTICK_SELECTED;
        RightClickListCell(&m, IDC_PM_LIST, nine, 2);
        EXPECT_TRUE(has("&Check all selected products(33036)")) << shown;
        EXPECT_TRUE(has("&Uncheck all selected products(33037)")) << shown;
        EXPECT_TRUE(has("Total of 'Price' = 92.50(0)")) << shown;
        // The ticked rows are worked out afresh: 10 + 9 = 19, and 19 / 2 = 9.5.
        EXPECT_TRUE(has("2 checked orders total is 19.00(0)")) << shown;
        EXPECT_TRUE(has("2 checked orders average is 9.5(0)")) << shown;
        PumpMessages();
        // The command chosen in that menu has unticked both rows.
        EXPECT_EQ(m.CountTickedProducts(), 0);
        // A reset cache counts the changed cell.
        m.ResetColumnTotals();
        answer = 0;
        RightClickListCell(&m, IDC_PM_LIST, nine, 2);
        // 92.50 less the old 30 plus the new 1000 gives 1062.50.
        EXPECT_TRUE(has("Total of 'Price' = 1062.50(0)")) << shown;
        // Keys: Delete only with ticks and not in a text box; F2 on the list opens the editor.
        m.m_list.SetCheck(ten, TRUE);
        // Queued for the Delete key in the list. In the text box the key belongs to the text, so
        // no question may appear and the answer stays unused there.
        answers.push_back(IDNO);
        PressKey(m.GetDlgItem(IDC_PM_FIND_TEXT), VK_DELETE);
        PumpMessages();
        EXPECT_FALSE(Said("Are you sure you want to remove"));
        PressKey(m.GetDlgItem(IDC_PM_LIST), VK_DELETE);
        PumpMessages();
        EXPECT_TRUE(Said("Are you sure you want to remove the selected products?"));
        ClickDlgButton(&m, IDOK);
    });
    // The hook refers to local variables and is removed before they go.
    SetPopupMenuHook(nullptr);
    EXPECT_GE(menus, 4);
    // B-10 was ticked when Delete was pressed, and answering no left it live.
    EXPECT_EQ(State(2), 0);
}

// Customise through the button: dialog 6303 driven (remove Title, add EAN,
// move it up), its OK writes the list through ".bak" and ".new" and the
// manager shows the new columns; Cancel changes nothing.
TEST_P(ProductManagerDlgTest, CustomiseChoosesTheColumnsShown) {
    SKIP_SITE_WITHOUT_MARIADB();
    GetProductManagerSortOrder() = ProductSortOrder{};
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "ShowOrderTypeSKUFields", 0);
    // An id past the last field is dropped.
    WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.ini"),
                   "[Field1]\r\nID=1\r\n[Field2]\r\nID=3\r\n[Field3]\r\nID=5\r\n[Field4]\r\nID=9999\r\n");
    // Kept to compare with the backup file later.
    const std::string before = ReadWholeFile(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.ini"));
    int dialogs = 0;
    Run(
        kProductManagerMode, "",
        [&](CProductManagerDlg& m) {
            // The manager makes a column for the unknown id too, hence four here; the dialog
            // leaves it out and shows three.
            ASSERT_EQ(m.m_list.GetColumnCount(), 4);
            ClickDlgButton(&m, ID_PM_CUSTOMISE);  // cancelled
            EXPECT_EQ(m.m_list.GetColumnCount(), 4);
            ClickDlgButton(&m, ID_PM_CUSTOMISE);
            ASSERT_EQ(m.m_list.GetColumnCount(), 3);
            EXPECT_EQ(m.m_list.GetColumnHeading(0), "EAN");
            EXPECT_EQ(m.m_list.GetColumnHeading(1), "SKU");
            EXPECT_EQ(m.m_list.GetColumnHeading(2), "Price");
            bool listed = false;
            // SKU has moved from column 0 to column 1, so the product is looked up there.
            for (int i = 0; i < m.m_list.GetItemCount(); ++i) listed = listed || m.m_list.GetItemText(i, 1) == "B-10";
            EXPECT_TRUE(listed);
            ClickDlgButton(&m, IDOK);
        },
        [&](CDialog& d) {
            auto* fields = dynamic_cast<CProductFieldsDlg*>(&d);
            ASSERT_NE(fields, nullptr);
            ++dialogs;
            // Holds on the second opening too, which shows that cancelling the first one changed
            // nothing.
            ASSERT_EQ(fields->m_selected.GetCount(), 3);
            // Each line carries its field id: the second one is ID=3, Title.
            EXPECT_EQ(fields->m_selected.GetItemData(1), 3u);
            // Nothing is chosen among the available fields yet, so there is nothing to add.
            EXPECT_FALSE(Enabled(d, IDC_PF_ADD));
            if (dialogs == 1) {
                Picture(d, "ProductFields");
                // Showing the order type SKU fields says to reopen; Cancel keeps the stored value.
                ClickDlgButton(&d, IDC_PF_SHOW_SKU_FIELDS);
                ClickDlgButton(&d, IDCANCEL);
                return;
            }
            // Adding the last three available fields leaves the new last one selected; they go back.
            const int count = fields->m_available.GetCount();
            // Three fields are about to be taken away and one must remain to carry the selection.
            ASSERT_GE(count, 5);
            ClickListLine(&d, IDC_PF_AVAILABLE, count - 3);
            ClickListLine(&d, IDC_PF_AVAILABLE, count - 1, false, true);
            ClickDlgButton(&d, IDC_PF_ADD);
            ASSERT_EQ(fields->m_selected.GetCount(), 6);
            EXPECT_EQ(fields->m_available.GetCount(), count - 3);
            EXPECT_EQ(fields->m_available.GetCurSel(), count - 4);
            EXPECT_EQ(fields->m_available.GetSelCount(), 1);
            ClickListLine(&d, IDC_PF_SELECTED, 3);
            ClickListLine(&d, IDC_PF_SELECTED, 5, false, true);
            ClickDlgButton(&d, IDC_PF_REMOVE);
            ASSERT_EQ(fields->m_selected.GetCount(), 3);
            EXPECT_EQ(fields->m_available.GetCount(), count);
            SelectListItem(&d, IDC_PF_SELECTED, 1);  // Title
            EXPECT_TRUE(Enabled(d, IDC_PF_REMOVE) && Enabled(d, IDC_PF_UP) && Enabled(d, IDC_PF_DOWN));
            ClickDlgButton(&d, IDC_PF_REMOVE);
            CString last;
            fields->m_available.GetText(fields->m_available.GetCount() - 1, last);
            EXPECT_EQ(last, "Title");  // removed fields go to the end
            SelectListItem(&d, IDC_PF_AVAILABLE, 0);  // EAN
            ClickDlgButton(&d, IDC_PF_ADD);
            // EAN was added at the end, behind SKU and Price, and is selected there next.
            ASSERT_EQ(fields->m_selected.GetCount(), 3);
            SelectListItem(&d, IDC_PF_SELECTED, 2);
            EXPECT_FALSE(Enabled(d, IDC_PF_DOWN));
            ClickDlgButton(&d, IDC_PF_UP);
            ClickDlgButton(&d, IDC_PF_UP);
            EXPECT_FALSE(Enabled(d, IDC_PF_UP));
            ClickDlgButton(&d, IDOK);
        });
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(hints.size(), 1u);
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "ShowOrderTypeSKUFields", -1), 0);
    // The backup is the file as it stood before the dialog, unknown id included.
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.bak")), before);
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.ini")),
              ReadWholeFile(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.new")));
    // Saving writes back the fields the dialog listed, so the unknown id disappears from the file.
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.ini")).find("9999"),
              std::string::npos);
}

// Print: the ticked rows only, to a PDF file whose text shows them.
TEST_P(ProductManagerDlgTest, PrintTheTickedRowsToPdf) {
    SKIP_SITE_WITHOUT_MARIADB();
    GetProductManagerSortOrder() = ProductSortOrder{};
    CFakeTools tools;
    tools.Add("lpstat", "echo Office_Laser\n");
    InstallListPrintDevice();
    // Plays the print dialog: returns TRUE as if the user had confirmed, with printing to a file
    // switched on.
    SetPrintDlgBackend([](PRINTDLG* record) {
        record->Flags |= PD_PRINTTOFILE;
        return TRUE;
    });
    const CString target = GetProgramFilePath("product list.pdf");
    SetListPrintFileChooser([&](CString& path) {
        path = target;
        return true;
    });
    // 101 rows listed: printing them all asks the extra question; No prints nothing.
    for (long id = 10; id < 106; ++id) {
        CString sku;
        sku.Format("EXTRA-%ld", id);
        Add(id, sku, "Extra", 1, 0);
    }
    Run(kProductManagerMode, "", [&](CProductManagerDlg& m) {
        ASSERT_EQ(m.m_list.GetItemCount(), 101);
        answers = {IDNO};
        ClickDlgButton(&m, IDC_PM_PRINT);
        EXPECT_TRUE(Said("There are more than 100 products to print.\nDo you still want to print the product details?"));
        EXPECT_FALSE(PathFileExists(target));
        // Forgets the question about more than 100 products, so that the later check shows it is
        // not asked again once rows are ticked.
        said.clear();
        answers = {IDCANCEL};
        m.m_list.SetCheck(RowOf(m, "B-10"), TRUE);
        // Ticks the kit's platform 0 row. Printing goes by rows, so the eBay row of the same
        // product stays out of the file.
        m.m_list.SetCheck(RowOf(m, "KIT"), TRUE);
        ClickDlgButton(&m, IDC_PM_PRINT);  // cancelled at the question
        EXPECT_FALSE(PathFileExists(target));
        answers = {IDYES};
        ClickDlgButton(&m, IDC_PM_PRINT);
        ClickDlgButton(&m, IDOK);
    });
    // Both replacements are taken out again; the file chooser refers to the local target.
    SetPrintDlgBackend(nullptr);
    SetListPrintFileChooser(nullptr);
    EXPECT_TRUE(Said("Do you want to just print the selected products?\n(Choose No to print all listed Products)"));
    EXPECT_FALSE(Said("more than 100"));
    const std::string text = PdfText(target);
    EXPECT_NE(text.find("Product List"), std::string::npos) << text;
    EXPECT_NE(text.find("B-10"), std::string::npos) << text;
    EXPECT_NE(text.find("Kit of B-10"), std::string::npos) << text;
    // B-9 was listed but not ticked.
    EXPECT_EQ(text.find("B-9"), std::string::npos) << text;
    EXPECT_EQ(text.find("Kit on eBay"), std::string::npos) << text;
    EXPECT_NE(text.find("Printed at "), std::string::npos) << text;
}

// Details > Options: dialog 294 opens on the stored website options; OK
// writes the detail masks and the scaling at once, the eBay limit when the
// manager closes; Cancel changes nothing.
TEST_P(ProductManagerDlgTest, OptionsKeepTheWebsiteDetails) {
    SKIP_SITE_WITHOUT_MARIADB();
    CRegistryKey reg;
    // Bits 0 and 8, which appear as the first checkbox and the one 8 further on: the control's
    // offset is the bit number.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails", 1 | 256);
    // The second mask starts with bit 1 set and bit 0 clear; the size box, which is unchecked
    // below, belongs to bit 0.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails2", 2);
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetScaleDetails", "45");
    reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductLimitEbay", false);
    int dialogs = 0;
    bool limitBeforeClose = true;
    Run(
        kProductManagerMode, "",
        [&](CProductManagerDlg& m) {
            EXPECT_TRUE(ChooseMenuBarCommand(&m, ID_PM_DETAILS_OPTIONS));  // cancelled
            PumpMessages();
            EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails", 0), 1 | 256);
            EXPECT_TRUE(ChooseMenuBarCommand(&m, ID_PM_DETAILS_OPTIONS));
            PumpMessages();
            // Read while the manager is still open, to show that the eBay limit has not been
            // stored yet.
            limitBeforeClose = CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductLimitEbay", false);
            ClickDlgButton(&m, IDOK);
        },
        [&](CDialog& d) {
            ASSERT_NE(dynamic_cast<CWebsiteProductDetailsDlg*>(&d), nullptr);
            ++dialogs;
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_WPD_FIRST_DETAIL), BST_CHECKED);
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_WPD_FIRST_DETAIL + 8), BST_CHECKED);
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_WPD_FIRST_DETAIL + 1), BST_UNCHECKED);
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_WPD_SIZE), BST_UNCHECKED);
            if (dialogs == 1) {
                // Changed and then cancelled: the same box is found unchecked again on the second
                // opening.
                ClickDlgButton(&d, IDC_WPD_FIRST_DETAIL + 1);
                ClickDlgButton(&d, IDCANCEL);
                return;
            }
            ClickDlgButton(&d, IDC_WPD_FIRST_DETAIL + 1);  // Description
            ClickDlgButton(&d, IDC_WPD_SIZE);
            ClickDlgButton(&d, IDC_WPD_EBAY_ONLY);
            TypeDlgItemText(&d, IDC_WPD_SCALING, "60");
            ClickDlgButton(&d, IDOK);
        });
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails", 0), 1 | 2 | 256);
    // The stored 2 plus 1 for the size box; the bit that was set before is kept.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails2", 0), 3);
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetScaleDetails", ""), "60");
    EXPECT_FALSE(limitBeforeClose);
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductLimitEbay", false));
}

// Ctrl+O opens the selected product only from the list; Ctrl+N opens a new one from anywhere.
TEST_P(ProductManagerDlgTest, CtrlKeysOpenTheProductSheet) {
    SKIP_SITE_WITHOUT_MARIADB();
    std::vector<long> opened;
    Run(
        kProductManagerMode, "",
        [&](CProductManagerDlg& m) {
            // The list opens with its first row selected and allows several, so the selection is
            // emptied before B-9 is chosen.
            for (int i = 0; i < m.m_list.GetItemCount(); ++i) m.m_list.SetItemState(i, 0, LVIS_SELECTED);
            m.m_list.SetItemState(RowOf(m, "B-9"), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            PumpMessages();
            int index = -1;
            ASSERT_NE(m.GetSelectedRowRecord(index), nullptr);
            ASSERT_EQ(m.GetSelectedRowRecord(index)->m_nProductID, 3);
            // The last argument holds Ctrl down. In the text box the shortcut must open nothing.
            PressKey(m.GetDlgItem(IDC_PM_FIND_TEXT), 'O', true);
            PumpMessages();
            EXPECT_TRUE(opened.empty());
            PressKey(m.GetDlgItem(IDC_PM_LIST), 'O', true);
            PumpMessages();
            PressKey(m.GetDlgItem(IDC_PM_FILTER_TEXT), 'N', true);
            PumpMessages();
            ClickDlgButton(&m, IDOK);
        },
        [&](CDialog& d) {
            if (auto* sheet = dynamic_cast<COurPages*>(&d)) {
                opened.push_back(sheet->GetProductID());
                ClickDlgButton(sheet, IDCANCEL);
            }
        });
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], 3);
    // A product that has not been saved has no id yet, so the sheet reports none above 0.
    EXPECT_LE(opened[1], 0);
}

// Combine through the button: fewer than two ticks refused, then the pick in
// Selected Products (OK only once a row is chosen) folds B-9 into B-10.
TEST_P(ProductManagerDlgTest, CombineFoldsTheTickedProductsIntoThePickedOne) {
    SKIP_SITE_WITHOUT_MARIADB();
    GetProductManagerSortOrder() = ProductSortOrder{};
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "Custom2SortField", 99);
    // Equal stock on both products, so that the sum of 8 later shows their stock was added
    // together.
    Exec("UPDATE TProductMain SET nCurrentStock = 4 WHERE nID IN (2, 3)");
    int pickers = 0;
    Run(
        kProductManagerMode, "",
        [&](CProductManagerDlg& m) {
            // Both rows of the kit are one product.
            m.m_list.SetCheck(RowOf(m, "KIT"), TRUE);
            m.m_list.SetCheck(RowOf(m, "KIT") + 1, TRUE);
            PumpMessages();
            // Two ticked rows but one product, so this attempt ends in a message and opens no
            // picker.
            ClickDlgButton(&m, IDC_PM_COMBINE);
            m.m_list.SetCheck(RowOf(m, "KIT"), FALSE);
            m.m_list.SetCheck(RowOf(m, "KIT") + 1, FALSE);
            m.m_list.SetCheck(RowOf(m, "B-9"), TRUE);
            m.m_list.SetCheck(RowOf(m, "B-10"), TRUE);
            PumpMessages();
            ClickDlgButton(&m, IDC_PM_COMBINE);
            PumpMessages();
            // The list was refilled by the command itself, without B-9, and its ticks were
            // dropped.
            EXPECT_EQ(Skus(m), CString(kHostile) + ",B-10,KIT,KIT");
            EXPECT_EQ(m.CountTickedProducts(), 0);
            ClickDlgButton(&m, IDOK);
        },
        [&](CDialog& d) {
            ++pickers;
            auto* list = static_cast<CListCtrl*>(d.GetDlgItem(IDC_SP_LIST));
            ASSERT_EQ(list->GetItemCount(), 2);
            // The picker lists products by SKU in its first column and title in its second, here
            // B-10 and then B-9.
            EXPECT_EQ(list->GetItemText(0, 0), "B-10");
            EXPECT_EQ(list->GetItemText(1, 1), "Nine");
            EXPECT_EQ(d.GetDlgItemTextString(IDOK), "Select");
            EXPECT_FALSE(Enabled(d, IDOK));
            // The chosen row is the product that is kept.
            SelectListItem(&d, IDC_SP_LIST, 0);
            PumpMessages();
            EXPECT_TRUE(Enabled(d, IDOK));
            d.CheckDlgButton(IDC_SP_COMBINE_STOCK, BST_CHECKED);
            Picture(d, "SelectedProducts");
            ClickDlgButton(&d, IDOK);
        });
    EXPECT_EQ(pickers, 1);
    EXPECT_TRUE(Said("Please tick at least 2 products to combine"));
    // The product folded in is not removed from the table but marked as deleted.
    EXPECT_EQ(State(3), 1);
    EXPECT_EQ(QueryBoundLong(*conn, "SELECT nCurrentStock FROM TProductMain WHERE nID = 2", {}), 8);
    CString tarvello;
    QueryBound(*conn, "SELECT sTarvello FROM TProductMain WHERE nID = 2", {}, tarvello);
    // The SKU that disappeared is recorded on the product that was kept.
    EXPECT_EQ(tarvello, "[B-9]");
    // The stock checkbox is remembered for the next time.
    EXPECT_TRUE(CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\SHOWPRODUCTS", "CombineStock", false));
}

// Validate: the kit with a missing component is reported in the results window.
TEST_P(ProductManagerDlgTest, ValidateShowsTheKitsFaultsInTheResults) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Applies to every product, the kit included. Product 2 exists and 77 does not, so one
    // component is found and the other is reported.
    Exec("UPDATE TProductMain SET sComponentID = '[2][77]', sComponentQty = '[1][1]', nSellPackSize = 1");
    CStringArray shown;
    // The first answer closes the message of the attempt without ticks, the second agrees to
    // validate.
    answers = {IDOK, IDYES};
    Run(
        kProductManagerMode, "",
        [&](CProductManagerDlg& m) {
            EXPECT_TRUE(ChooseMenuBarCommand(&m, ID_PM_VALIDATE));
            PumpMessages();
            m.m_list.SetCheck(RowOf(m, "KIT"), TRUE);
            PumpMessages();
            EXPECT_TRUE(ChooseMenuBarCommand(&m, ID_PM_VALIDATE));
            PumpMessages();
            ClickDlgButton(&m, IDOK);
        },
        [&](CDialog& d) {
            auto* results = dynamic_cast<CResultsDlg*>(&d);
            ASSERT_NE(results, nullptr);
            EXPECT_EQ(results->GetWindowTextString(), "Validating selected products results");
            for (int i = 0; i < results->m_list.GetCount(); ++i) {
                CString line;
                results->m_list.GetText(i, line);
                // Trimmed so that the comparison does not depend on any indentation in the results
                // list.
                shown.Add(line.Trim());
            }
            Picture(d, "ProductValidationResults");
            ClickDlgButton(&d, IDOK);
        });
    EXPECT_TRUE(Said("Tick the products to validate"));
    EXPECT_TRUE(Said("Do you want to validate the selected (ticked) products?"));
    CString all;
    // The bar closes each line, so a search text ending in a bar also pins down where the line
    // ends.
    for (int i = 0; i < shown.GetSize(); ++i) all += shown[i] + "|";
    EXPECT_NE(all.Find("ERROR! : A component product (77) can't be found|"), -1) << all.GetString();
    EXPECT_NE(all.Find("Errors found in some Products|"), -1) << all.GetString();
}

// Runs each test of the fixture once for every engine, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ProductManagerDlgTest, ALL_ENGINES,
                         EngineName);

}  // namespace
