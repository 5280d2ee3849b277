// The small dialogs of the order list driven through their controls: the name
// prompt, the order type choice, "Customise Interface" and, on both engines,
// the selected orders.
#include <gtest/gtest.h>

#include "TestCourierLists.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/CourierLists.h"
#include "database/DatabaseConnection.h"
#include "platform/Utf8.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/OrderListDialogsResource.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/ChangeName.h"
#include "views/ui/CustomiseInterface.h"
#include "views/ui/ScanBarcodes.h"
#include "views/ui/SelectOrderType.h"
#include "views/ui/SelectedOrders.h"

namespace {

// Drives the order list's small dialogs modally and checks their fields, results and stored
// settings. A test hands its steps to Run or RunModal, which installs them as the modal hook and
// enters DoModal; the steps close the dialog themselves, and the results are read from its members
// afterwards. This fixture serves the dialogs that are tested without a site and records message
// box texts, while a second one fills a real site for the selected orders. The registry and the
// log's list box are shared beyond one dialog, so the tests write the settings they start from and
// put the list box back.
class OrderListDialogsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
    }
    // The hook refers to the locals of a Run that has returned, so it is cleared before the base
    // takes the user interface down.
    void TearDown() override {
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    // Runs the dialog with `drive`; its result.
    static INT_PTR Run(CDialog& dlg, const std::function<void()>& drive) {
        SetModalDialogHook([&](CDialog& d) {
            // The hook is handed whichever dialog is starting. The comparison keeps the steps from
            // running on another dialog opened on top of the tested one.
            if (&d == &dlg) drive();
        });
        return dlg.DoModal();
    }
    static bool Checked(CWnd& w, int id) { return w.IsDlgButtonChecked(id) == BST_CHECKED; }
    CStringArray m_boxes;
};

TEST_F(OrderListDialogsTest, ChangeNameRefusesAnEmptyNameAndTakesBlanks) {
    CChangeName dlg;
    // Title and name go in before DoModal and are shown when the dialog opens; the name comes back
    // in m_strName.
    dlg.m_strTitle = "Rename button";
    dlg.m_strName = "Old";
    EXPECT_EQ(Run(dlg,
                  [&] {
                      CString title;
                      dlg.GetWindowText(title);
                      EXPECT_EQ(title, "Rename button");
                      EXPECT_EQ(dlg.GetDlgItemTextString(IDC_CN_NAME), "Old");
                      SaveWindowImage(&dlg, TVLO_TEST_OUTPUT_DIR "/dialog-256.png");
                      ExpectSoundLayout(dlg, "change name", "shown");
                      TypeDlgItemText(&dlg, IDC_CN_NAME, "");
                      ClickDlgButton(&dlg, IDOK);
                      // The OK was refused: the message has been given and the dialog is still
                      // open for another try.
                      EXPECT_TRUE(dlg.IsRunningModal());
                      ASSERT_EQ(m_boxes.GetSize(), 1);
                      EXPECT_EQ(m_boxes[0], "You must enter a name");
                      // Three blanks count as a name and come back untrimmed; only the empty text
                      // is refused.
                      TypeDlgItemText(&dlg, IDC_CN_NAME, "   ");
                      ClickDlgButton(&dlg, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dlg.m_strName, "   ");
    // Without a title the template's stays.
    CChangeName plain;
    Run(plain, [&] {
        CString title;
        plain.GetWindowText(title);
        EXPECT_EQ(title, "Change name");
        ClickDlgButton(&plain, IDCANCEL);
    });
}

TEST_F(OrderListDialogsTest, OrderTypeEntriesGiveTheirTypeSubFormatAndName) {
    const struct {
        // An entry is a position in the dialog's list from 0 to 24. Several entries share type 6
        // and differ by sub-format, and those with a sub-format bring their own name. The rest
        // take the name of their type. -1 and 25 lie just outside the list and give type 6 with
        // sub-format 0, the same as entry 16.
        int entry, type, sub;
        CString name;
    } cases[] = {{0, 1, 0, ReadImportTypes(1)},
                 {3, 2, 0, ReadImportTypes(2)},
                 {5, 6, 4, "Oxatis"},
                 {9, 5, 0, ReadImportTypes(5)},
                 {16, 6, 0, ReadImportTypes(6)},
                 {17, 6, 6, "Shopify"},
                 {24, 6, 9, "Etsy"},
                 {-1, 6, 0, ReadImportTypes(6)},
                 {25, 6, 0, ReadImportTypes(6)}};
    for (const auto& c : cases) {
        // No case expects type 0 or sub-format -1, so both values must really have been written by
        // GetEntryType.
        int type = 0, sub = -1;
        CSelectOrderType::GetEntryType(c.entry, type, sub);
        EXPECT_EQ(type, c.type) << c.entry;
        EXPECT_EQ(sub, c.sub) << c.entry;
        EXPECT_EQ(CSelectOrderType::GetEntryName(c.entry), c.name) << c.entry;
    }
}

TEST_F(OrderListDialogsTest, OrderTypeDialogStartsOnTheStoredEntryAndKeepsTheChoice) {
    CRegistryKey reg;
    // The dialog reads its starting entry from here, so the value has to be stored before the
    // dialog runs.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "DefaultImportType", 7);
    {
        CSelectOrderType dlg;
        EXPECT_EQ(Run(dlg,
                      [&] {
                          // Button ids do not follow the entry numbers: entry 7 is 1849 and entry
                          // 5 is 1854, although the ids start at 1840. Adding the entry to the
                          // first id would pick the wrong button.
                          EXPECT_TRUE(Checked(dlg, 1849));  // "Ma&gento", entry 7
                          SaveWindowImage(&dlg, TVLO_TEST_OUTPUT_DIR "/dialog-280.png");
                          ExpectSoundLayout(dlg, "select order type", "shown");
                          ClickDlgButton(&dlg, 1854);  // "O&xatis", entry 5
                          ClickDlgButton(&dlg, IDOK);
                      }),
                  IDOK);
        // Entry 5 stands for type 6 with sub-format 4.
        EXPECT_EQ(dlg.m_nImportType, 6);
        EXPECT_EQ(dlg.m_nSubFormat, 4);
        EXPECT_EQ(dlg.m_strName, "Oxatis");
        // The registry keeps the entry, 5, and not the type, 6. The default of -9 is no entry, so
        // a missing value cannot pass.
        EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "DefaultImportType", -9), 5);
    }
    // A stored entry outside the list selects none; Next then gives type 6 with sub-format 0.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "DefaultImportType", 25);
    CSelectOrderType dlg;
    Run(dlg, [&] {
        // The 25 ids from 1840 to 1864 are the buttons of entries 0 to 24.
        for (int id = 1840; id <= 1864; ++id) EXPECT_FALSE(Checked(dlg, id)) << id;
        ClickDlgButton(&dlg, IDOK);
    });
    EXPECT_EQ(dlg.m_nImportType, 6);
    EXPECT_EQ(dlg.m_nSubFormat, 0);
    EXPECT_EQ(dlg.m_strName, ReadImportTypes(6));
}

TEST_F(OrderListDialogsTest, CustomiseInterfaceOpensAndCloses) {
    CCustomiseInterface dlg;
    EXPECT_EQ(Run(dlg,
                  [&] {
                      EXPECT_FALSE(Checked(dlg, IDC_CI_STORED_FILTERS));
                      // None of the four buttons may close the dialog or bring up a message box;
                      // both are checked after the clicks.
                      for (int id : {IDC_CI_ORDER_LIST, IDC_CI_ORDER_DISPLAY, IDC_CI_THEMES, IDC_CI_ORDER_PROCESSING})
                          ClickDlgButton(&dlg, id);
                      EXPECT_TRUE(dlg.IsRunningModal());
                      EXPECT_EQ(m_boxes.GetSize(), 0);
                      SaveWindowImage(&dlg, TVLO_TEST_OUTPUT_DIR "/dialog-355.png");
                      ExpectSoundLayout(dlg, "customise interface", "shown");
                      ClickDlgButton(&dlg, IDCANCEL);
                  }),
              IDCANCEL);
}

// Stands in for FastPick: takes the scanned texts and logs each run.
class ScanOwner : public CFastPickOwner {
public:
    // Hands out a copy, so a test fills in settings before it creates the dialog.
    FastPickScanSettings GetScanSettings() const override { return settings; }
    void SetComment(const CString& text) override { comment = text; }
    void SetOrderNumber(const CString& text) override { number = text; }
    // Joins whatever comment and number were set last. The comment is not cleared after a run, so
    // a scan that brings no new one is logged with the one before it.
    void RunTasks() override {
        runs.Add(comment + "|" + number);
        // Goes through the program's log, which the open dialog shows in its own list.
        theLog.AppendLogLine("Processed " + number, false, false);
    }
    FastPickScanSettings settings;
    CString comment, number;
    CStringArray runs;
};

TEST_F(OrderListDialogsTest, ScanBarcodesHandsEachCodeOnAndKeepsTheLogWindowUntilClosed) {
    // Not a real window, merely a value that can be recognised when the dialog puts the previous
    // list box back.
    const HWND before = reinterpret_cast<HWND>(0x5150);
    theLog.SetListBox(before);
    ScanOwner owner;
    owner.settings.orderEnd = "<ENTER>";
    CScanBarcodes dlg(&owner);
    Run(dlg, [&] {
        // While the dialog is open, the log writes into its list and not into the one set before.
        EXPECT_EQ(theLog.GetListBox(), dlg.m_log.m_hWnd);
        for (const char* code : {"1001", "A-12"}) {
            for (const char* c = code; *c; ++c) TypeCharacter(&dlg.m_edit, static_cast<UINT>(*c));
            // A scanner's Enter: the dialog's OK, which never closes it and hands the Enter to the edit.
            PressKey(&dlg.m_edit, VK_RETURN);
            // Lets messages still waiting in the queue be handled before the edit is looked at.
            PumpMessages();
            EXPECT_TRUE(dlg.IsRunningModal());
            EXPECT_EQ(dlg.GetDlgItemTextString(IDC_SB_CODE), "");
        }
        // An Enter typed straight into the edit ends a number too.
        for (UINT c : {UINT('7'), UINT('7')}) TypeCharacter(&dlg.m_edit, c);
        // Sent straight to the edit, so it does not pass through the dialog's handling of the
        // Enter key as the scans above do.
        dlg.m_edit.SendMessage(WM_CHAR, 13, 0);
        // Three runs must exist before they are read by index. Nothing stands before the bar
        // because no comment was scanned.
        ASSERT_EQ(owner.runs.GetSize(), 3);
        EXPECT_EQ(owner.runs[0], "|1001");
        EXPECT_EQ(owner.runs[1], "|A-12");
        EXPECT_EQ(owner.runs[2], "|77");
        ASSERT_GE(dlg.m_log.GetCount(), 3);
        CString last;
        dlg.m_log.GetText(dlg.m_log.GetCount() - 1, last);
        // Searches within the line, so whatever the log may put around the text does not matter.
        EXPECT_NE(last.Find("Processed 77"), -1) << last;
        SaveWindowImage(&dlg, TVLO_TEST_OUTPUT_DIR "/dialog-366.png");
        ExpectSoundLayout(dlg, "scan barcodes", "shown");
        ResizeWindowClient(&dlg, 800, 500);
        ExpectSoundLayout(dlg, "scan barcodes", "resized");
        // Enter does not end this dialog, so the test closes its window.
        dlg.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(theLog.GetListBox(), before);
    // Later tests must not log to the invented handle.
    theLog.SetListBox(nullptr);
}

TEST_F(OrderListDialogsTest, AScannersTabEndsTheNumberWhenTheEndIsTab) {
    ScanOwner owner;
    // With this setting a Tab completes the number, where in a dialog it would normally move the
    // focus to the next control.
    owner.settings.orderEnd = "<TAB>";
    CScanBarcodes dlg(&owner);
    Run(dlg, [&] {
        for (UINT c : {UINT('4'), UINT('2')}) TypeCharacter(&dlg.m_edit, c);
        PressKey(&dlg.m_edit, VK_TAB);
        PumpMessages();
        EXPECT_EQ(dlg.GetDlgItemTextString(IDC_SB_CODE), "");
        dlg.SendMessage(WM_CLOSE);
    });
    ASSERT_EQ(owner.runs.GetSize(), 1);
    EXPECT_EQ(owner.runs[0], "|42");
    theLog.SetListBox(nullptr);
}

TEST_F(OrderListDialogsTest, TheScanEditSplitsCommentAndNumberByItsDelimiters) {
    // Take "note%12345+" with the comment enabled and no start characters: the text up to "%" is
    // the comment, the text up to "+" is the number, and the run is "note|12345;". With start
    // characters a section has to be opened first, so "%a%+1++2+%b%+3+" gives comment a, runs 1
    // and 2, then comment b and run 3.
    const struct {
        bool comment, commentStart, orderStart;
        // Serves as both the start and the end of the comment.
        const char* commentStartText;
        // "<TAB>" and "<ENTER>" stand for the keys. In "x<TAB>" the Tab alone ends the number, and
        // the x typed before it stays part of it: "34x" and Tab give 34x.
        const char* orderEndText;
        // UTF-8 text. Some literals are split after a hex escape because a digit following it
        // directly would be read as part of the escape.
        const char* typed;
        const char* runs;   // each run "comment|number;"
    } cases[] = {
        {false, false, false, "%", "+", "12345+", "|12345;"},
        // The comment disabled: "%" is part of the number.
        {false, false, false, "%", "+", "no%12+", "|no%12;"},
        {true, false, false, "%", "+", "note%12345+", "note|12345;"},
        // Both start characters: the second "%" and the second "+" close their sections; text outside is dropped.
        {true, true, true, "%", "+", "x%note%y+12345+", "note|12345;"},
        // The comment stays for the next scan until a new one replaces it; an empty one does not.
        {true, true, true, "%", "+", "%a%+1++2+%b%+3+", "a|1;a|2;b|3;"},
        {false, false, false, "%", "<ENTER>", "12\r34\n", "|12;|34;"},
        {false, false, false, "%", "x<TAB>", "12\t34x\t", "|12;|34x;"},
        {true, false, false, "<TAB>", "<ENTER>", "n\t5\r", "n|5;"},
        {true, false, false, "%", "<ENTER>", "n%5\r", "n|5;"},
        // Letters beyond ASCII in the comment, and as a delimiter.
        {true, false, false, "%", "+", "caf\xc3\xa9 \xe2\x82\xac" "5%12+", "caf\xc3\xa9 \xe2\x82\xac" "5|12;"},
        {true, false, false, "\xc2\xa3", "+", "tea\xc2\xa3" "7+", "tea|7;"},
        // A scanner's Enter after the end character ends nothing and is kept out of the next number.
        {false, false, false, "%", "+", "12+\r34+\r\n", "|12;|34;"},
        // Backspace takes back the last character, a whole letter beyond ASCII too.
        {true, false, false, "%", "+", "ab\xc3\xa9\b%129\b3+", "ab|123;"},
    };
    for (const auto& c : cases) {
        // A new owner for each case, as a comment left from the previous one would otherwise show
        // up in the next runs.
        ScanOwner owner;
        owner.settings.commentEnabled = c.comment;
        owner.settings.useCommentStart = c.commentStart;
        // The order's start text is not set here, so the cases that use it rely on the default in
        // FastPickScanSettings; their rows open the number with "+".
        owner.settings.useOrderStart = c.orderStart;
        owner.settings.commentStart = c.commentStartText;
        owner.settings.commentEnd = c.commentStartText;
        owner.settings.orderEnd = c.orderEndText;
        CString runs;
        CScanBarcodes dlg(&owner);
        Run(dlg, [&] {
            // Printable characters typed; Tab, CR and LF as the characters the dialog hands the edit.
            const std::string typed = c.typed;
            for (size_t at = 0; at < typed.size();) {
                // Utf8Next moves the position on by a whole character, which is why the loop has
                // no step of its own and a letter of several bytes is typed once.
                const uint32_t ch = Utf8Next(typed, at);
                // Backspace, Tab, LF and CR are 8, 9, 10 and 13.
                if (ch < 32) dlg.m_edit.SendMessage(WM_CHAR, static_cast<WPARAM>(ch), 0);
                else TypeCharacter(&dlg.m_edit, ch);
            }
            // Each case ends on a completed number, so nothing may be left in the edit.
            EXPECT_EQ(dlg.GetDlgItemTextString(IDC_SB_CODE), "") << c.typed;
            dlg.SendMessage(WM_CLOSE);
        });
        for (int i = 0; i < owner.runs.GetSize(); ++i) runs += owner.runs[i] + ";";
        EXPECT_EQ(runs, c.runs) << c.typed;
    }
    theLog.SetListBox(nullptr);
}

// Tests the list of selected orders against a filled site of each engine. It does not share the
// fixture above, so it has its own way to run a dialog.
class SelectedOrdersTest : public UiTestOn<SiteEngineTest> {
protected:
    void TearDown() override {
        // The modal hook and the opener are removed before the base closes the site their code
        // works on.
        SetModalDialogHook(nullptr);
        SetOrderDetailsOpener(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // Orders 12 and 123 with two lines each, and 7 with one; 12 has courier 1's second service.
    void OpenOrders() {
        OpenSite();
        CDatabaseConnection conn;
        const struct {
            long seq;
            const char* name;
            const char* company;
            const char* postcode;
            long courier, service;
        } orders[] = {{12, "Ann O'Neil", "Quay \\ Co", "X1 1AA", 1, 1},
                      {123, "Bob", "", "Y2", -1, 0},
                      {7, "Cy", "C Ltd", "Z3", 5, 0}};
        for (const auto& o : orders) {
            ASSERT_TRUE(
                ExecuteBound(conn,
                             "INSERT INTO TCustomer (nCustSeq, sName, sCompany, sEmail, sAddress1, sAddress2, "
                             "sPostCode, nType, nState) VALUES (?, ?, ?, 'a@b.c', '1 Road', 'Town', ?, 0, 0)",
                             {BoundLong(o.seq), BoundText(o.name), BoundText(o.company), BoundText(o.postcode)}));
            // The order's number is also its customer's number, so one customer row serves as both
            // invoice and delivery address.
            ASSERT_TRUE(ExecuteBound(
                conn,
                "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sPostalService, "
                "nCourier, nService, dSubTotal, dSubTotalTax, dTotalPnP, dTotalPnPTax, "
                "dGrandTotal, nState) VALUES (?, ?, ?, 'Royal Mail', ?, ?, 0, 0, 0, 0, 0, 0)",
                {BoundLong(o.seq), BoundLong(o.seq), BoundLong(o.seq), BoundLong(o.courier), BoundLong(o.service)}));
            // Two lines on orders 12 and 123 mean that a plain join with the lines would list them
            // twice; order 7 has a single line.
            for (int line = 0; line < (o.seq == 7 ? 1 : 2); ++line)
                ASSERT_TRUE(ExecuteBound(conn,
                                         "INSERT INTO TOrderLine (nOrderSeq, sSKU, sItemTitle) VALUES (?, ?, 'x')",
                                         {BoundLong(o.seq), BoundText(line ? "B" : "A")}));
        }
        // An order's courier and service count from 0 within these lists and are not the ids: 1
        // and 1 mean Fast Ltd and its second service, Am. Courier -1 and courier 5 point to no
        // entry and give empty cells.
        InstallTestCourierLists({{10, "Parcel Co"}, {20, "Fast Ltd"}},
                                {{100, 10, "Std"}, {200, 20, "Next day"}, {201, 20, "Am"}});
    }
    static INT_PTR RunModal(CDialog& dlg, const std::function<void()>& drive) {
        SetModalDialogHook([&](CDialog& d) {
            if (&d == &dlg) drive();
        });
        return dlg.DoModal();
    }
    // Puts a bar after each cell, so the text also shows the number of rows: "|" is one row with
    // an empty cell, while no rows give the empty text.
    static CString Column(CListCtrl& list, int column) {
        CString all;
        for (int i = 0; i < list.GetItemCount(); ++i) all += list.GetItemText(i, column) + "|";
        return all;
    }
};

TEST_P(SelectedOrdersTest, ListsEachOrderOnceAndPicksOne) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenOrders();
    CDatabaseConnection conn;
    // The second argument is an SQL condition on the order table. The last one asks for choosing
    // an order, which gives the "Select" button and the memo box.
    CSelectedOrders dlg("These orders match", "[TOrder].[nOrderSeq] IN (12, 123)", &conn.m_database, true);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           CListCtrl& list = dlg.m_list;
                           EXPECT_EQ(Column(list, 0), "12|123|");
                           // The second order's company is empty, hence the two bars at the end.
                           // The backslash in the first must come through single.
                           EXPECT_EQ(Column(list, 1), "Quay \\ Co||");
                           EXPECT_EQ(Column(list, 2), "Ann O'Neil|Bob|");
                           EXPECT_EQ(Column(list, 6), "X1 1AA|Y2|");
                           EXPECT_EQ(Column(list, 7), "Royal Mail|Royal Mail|");
                           EXPECT_EQ(Column(list, 8), "Fast Ltd||");
                           EXPECT_EQ(Column(list, 9), "Am||");
                           EXPECT_EQ(list.GetColumnHeading(9), "Service");
                           EXPECT_EQ(list.GetColumnWidth(3), 258);
                           EXPECT_EQ(dlg.GetDlgItemTextString(IDC_SO_NOTE), "These orders match");
                           EXPECT_EQ(dlg.GetDlgItemTextString(IDOK), "Select");
                           // Nothing can be chosen until a row is selected, so m_nSelectedOrder
                           // cannot come from an empty selection.
                           EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
                           EXPECT_TRUE(dlg.GetDlgItem(IDC_SO_INCLUDE_MEMO)->IsWindowVisible());
                           // Rows count from 0, so this is order 123.
                           SelectListItem(&dlg, IDC_SO_LIST, 1);
                           EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
                           SaveWindowImage(&dlg, TVLO_TEST_OUTPUT_DIR "/dialog-288.png");
                           ExpectSoundLayout(dlg, "selected orders", "shown");
                           ResizeWindowClient(&dlg, 1100, 600);
                           ExpectSoundLayout(dlg, "selected orders", "resized");
                           // A width unlike the default, so that the value read from the registry
                           // must have been saved by this dialog.
                           list.SetColumnWidth(0, 77);
                           ClickDlgButton(&dlg, IDC_SO_INCLUDE_MEMO);
                           ClickDlgButton(&dlg, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(dlg.m_nSelectedOrder, 123);
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\ShowOrders", "OrdersWidth0", -1), 77);
    // Columns that were not touched are saved too, here column 9 with its width of 163.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\ShowOrders", "OrdersWidth9", -1), 163);
    // One click led to 0, so the box was ticked when the dialog opened. The default of -1 would
    // show that nothing had been stored.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\ShowOrders", "IncludeMemoInOrders", -1), 0);
}

TEST_P(SelectedOrdersTest, ViewModeOpensAnOrderAndListsAgain) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenOrders();
    CDatabaseConnection conn;
    // Static so that the opener, a lambda without captures, can write to it. It keeps its value
    // between the runs for the two engines and is therefore reset on the next line.
    static long s_opened;
    s_opened = -1;
    SetOrderDetailsOpener([](long order, CWnd*) {
        s_opened = order;
        CDatabaseConnection c;
        // Changes the name while the order counts as open; the new name can appear in the list
        // only if the dialog reads the orders again.
        c.ExecuteSQL("UPDATE TCustomer SET sName = 'Cyril' WHERE nCustSeq = 7");
    });
    CSelectedOrders dlg("", "[TOrder].[nOrderSeq] = 7", &conn.m_database, false);
    RunModal(dlg, [&] {
        EXPECT_EQ(Column(dlg.m_list, 2), "Cy|");
        EXPECT_EQ(Column(dlg.m_list, 8), "|");  // courier 5 is not in the list
        EXPECT_FALSE(dlg.GetDlgItem(IDC_SO_INCLUDE_MEMO)->IsWindowVisible());
        // When just viewing, OK needs no selected row, unlike in the choosing mode.
        EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
        SelectListItem(&dlg, IDC_SO_LIST, 0);
        // By the time this returns, the opener has run and the list has been filled again.
        DoubleClickListItem(&dlg, IDC_SO_LIST, 0);
        EXPECT_EQ(s_opened, 7);
        EXPECT_EQ(Column(dlg.m_list, 2), "Cyril|");
        ClickDlgButton(&dlg, IDCANCEL);
    });
    // Opening an order does not choose it, so the member stays at -1.
    EXPECT_EQ(dlg.m_nSelectedOrder, -1);
    // Closing the view with Cancel has stored no column widths.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\ShowOrders", "OrdersWidth0", -1), -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, SelectedOrdersTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb), EngineName);

}  // namespace
