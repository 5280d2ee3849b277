// QW_TVLO offscreen on the demo site, in a child process, tried as a new user
// would: two orders marked paid on the picker's day and shipped, a theme
// and a list font chosen, the site switched and back, the orders e-mailed to a local SMTP
// server and quick-exported with another view, and a view of order lines
// shipped part of an order, then the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ChildRole.h"
#include "EmailSite.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "SmtpPeer.h"
#include "UiTest.h"
#include "core/CurrentSite.h"
#include "core/RegistryKey.h"
#include "core/ui/ResultsDlg.h"
#include "database/BoundQuery.h"
#include "database/OrderRowData.h"
#include "database/ViewField.h"
#include "email/EmailTemplateStore.h"
#include "mainwindow/OrderViews.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/SkinManager.h"
#include "resources/tvlo/MainWindowResource.h"
#include "resources/tvlo/OptionsResource.h"
#include "sites/ui/ChangeSiteDlg.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/DisplayOptions.h"

namespace {

// The parent test sets up two sites, an SMTP peer, one e-mail template and the registry, runs the
// child, and then counts the messages that reached the peer. The child walks through one window in
// a single callback where later stages build on what earlier ones left, such as the paid state,
// the chosen view and the order numbers. A second callback answers the modal dialogs by their type
// while a command is still running, and shares the variables site and results with the first. Most
// outcomes are read back from the database or from files, not from the window.
class OrderCommandsAsNewUserTest : public UiTest {
protected:
    static CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name; }
};

// The order numbers of the rows, and each order's "payment|date|shipped".
std::vector<long> RowOrders(CListCtrl& list, const std::vector<int>& rows) {
    std::vector<long> orders;
    for (int i : rows) orders.push_back(reinterpret_cast<COrderRowData*>(list.GetItemData(i))->m_nOrderSeq);
    return orders;
}

// Columns are parted by '|' and each order closes with ';', so two unpaid orders after the reset
// read "6||0;6||0;". An order whose row comes back empty adds nothing, which shortens the text and
// fails the comparison.
CString States(const std::vector<long>& orders) {
    CDatabaseConnection conn;
    CString out;
    for (long seq : orders) {
        CStringArray row;
        QueryBoundRow(conn, "SELECT nPaymentStatus, sPaymentDate, nShippedStatus FROM TOrder WHERE nOrderSeq = ?",
                      {BoundLong(seq)}, row);
        for (int i = 0; i < row.GetSize(); ++i) out += row[i] + (i + 1 < row.GetSize() ? "|" : ";");
    }
    return out;
}

TEST_F(OrderCommandsAsNewUserTest, PaidShippedThemedSwitchedEmailedAndExported) {
    MakeSiteWithOrders(Home());
    MakeEmptySite(Home(), "Site B");
    {
        CDatabaseConnection conn;
        // Every order starts from the same unpaid and unshipped state, so the values checked later
        // can only come from the commands.
        ASSERT_TRUE(ExecuteBound(conn,
                                 "UPDATE TOrder SET nPaymentStatus = 6, sPaymentDate = '', nShippedStatus = 0, "
                                 "sDispatchDate = ''",
                                 {}));
        // All customers get an address, so whichever orders land in the ticked rows can be mailed.
        ASSERT_TRUE(ExecuteBound(conn, "UPDATE TCustomer SET sEmail = ?", {BoundText("buyer@example.com")}));
    }
    CSmtpPeer peer;
    // The port is known only once the peer has started, so this comes before the site's mail
    // settings are written and the child is launched.
    const int port = peer.Start();
    ASSERT_NE(port, 0) << peer.Log();
    WriteSiteSmtpServer("Website1", port, "Demo Shop", "shop@example.com");
    WriteWholeFile(Home() + "shipped.txt", "Order [%ORD_NUM%] is on its way to [%DEL_CUST_NAME%].\r\n");
    CEmailTemplateStore store;
    store.m_nTemplateCount = 1;
    store.m_Templates[0].Name = "Shipped";
    store.m_Templates[0].Subject = "Order [%ORD_NUM%] shipped";
    store.m_Templates[0].MessageFile = Home() + "shipped.txt";
    store.SaveTemplates();
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    // The value's name ends in the site's name and has to follow the one given to MakeEmptySite.
    reg.WriteBool(REG_PRODUCT_TVLO, "", "TVLO1stTimeSite B", false);
    CloseRegistryStore();
    HANDLE child = StartChild("OrderCommandsAsNewUserTest.ChildWalks", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
    // Counted only after the child has ended, one message for each of the two ticked orders.
    ASSERT_EQ(peer.MessageCount(), 2) << peer.Log();
    // Messages are numbered from 1. Only the fixed end of the subject is looked for, as the order
    // number before it depends on the listing.
    for (int n = 1; n <= 2; ++n)
        EXPECT_NE(peer.Inspect(n, "print(msg['subject'])").find(" shipped"), std::string::npos);
}

TEST_F(OrderCommandsAsNewUserTest, ChildWalks) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    // The low four bits hold the button set, without the icon and default button flags: MB_YESNO
    // with a question icon is 0x24, and masked it is 4, MB_YESNO again. Such boxes get Yes, all
    // others OK.
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNO ? IDYES : IDOK; });
    CString site;
    int results = 0;
    RunMainWindow(
        [&](CPellorisDlg& w) {
            CListCtrl& list = w.m_lstOrders;
            ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
            // Sets the check of every row, so ticks from an earlier stage are cleared as well. The
            // list of rows must not be empty, because its first entry becomes the current row.
            auto tick = [&](const std::vector<int>& rows) {
                for (int i = 0; i < list.GetItemCount(); ++i) {
                    bool in = false;
                    for (int r : rows) in = in || r == i;
                    list.SetCheck(i, in ? TRUE : FALSE);
                }
                w.m_nCurrentRow = rows.front();
                w.UpdateButtonTexts();
            };
            // Order numbers are kept instead of row indices, since they still name the same orders
            // after the list is filled again.
            const std::vector<long> orders = RowOrders(list, {0, 2});
            // A paid date on the picker, then Mark as Paid.
            tick({0, 2});
            EXPECT_EQ(w.GetDlgItemTextString(IDC_MARK_PAID), "&Mark as Paid");
            ClickDlgButton(&w, IDC_USE_PAID_DATE);
            static_cast<CDateTimeCtrl*>(w.GetDlgItem(IDC_PAID_DATE))->SetTime(COleDateTime(2025, 5, 6, 9, 0, 0));
            ClickDlgButton(&w, IDC_MARK_PAID);
            PumpMessages();
            // The picker was set to nine o'clock but the stored time is 00:00: only the day is
            // kept. The last field stays 0, as paying does not ship.
            EXPECT_EQ(States(orders), "10|2025/05/06 00:00|0;10|2025/05/06 00:00|0;");
            // Ship Orders: no selling channel is set up, so nothing is asked.
            tick({0, 2});
            EXPECT_EQ(w.GetDlgItemTextString(IDC_SHIP_ORDERS), "&Ship Orders");
            ClickDlgButton(&w, IDC_SHIP_ORDERS);
            PumpMessages();
            // Only the last field moves from 0 to 1; the payment status and date must survive the
            // shipping.
            EXPECT_EQ(States(orders), "10|2025/05/06 00:00|1;10|2025/05/06 00:00|1;");

            // A theme from the Theme menu restyles the window.
            w.RunCommand(36002);
            EXPECT_FALSE(GetLoadedSkinSheet().IsEmpty());
            EXPECT_EQ(w.m_nTheme, 2);
            // A bigger list font from Options.
            w.RunCommand(32794);
            LOGFONT font{};
            ASSERT_TRUE(GetWindowLogFont(&w.m_lstOrders, &font));
            EXPECT_EQ(font.lfHeight, -12);
            EXPECT_TRUE(SaveWindowImage(&w, Picture("OrderCommandsAsNewUserThemed.png")));

            // Another site, with no orders, and back.
            site = "Site B";
            // The site dialog opens and is answered inside this call, so the name to pick has to
            // be in site beforehand.
            w.RunCommand(32879);
            EXPECT_EQ(GetCurrentSiteName(), "Site B");
            EXPECT_EQ(list.GetItemCount(), 0);
            site = "Website1";
            w.RunCommand(32879);
            EXPECT_EQ(GetCurrentSiteName(), "Website1");
            ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);

            // The two orders e-mailed with the stored template.
            const std::vector<long> again = RowOrders(list, {0, 2});
            // The same orders must be back in rows 0 and 2 after the round trip, or the ticks
            // below would choose others.
            EXPECT_EQ(again, orders);
            tick({0, 2});
            ASSERT_GE(w.m_cmbEmailTemplate.GetCount(), 1);
            w.m_cmbEmailTemplate.SetCurSel(0);
            // Emptied so that the first box recorded from here on is the question about sending.
            boxes.RemoveAll();
            ClickDlgButton(&w, IDC_SEND_EMAIL);
            PumpMessages();
            ASSERT_GE(boxes.GetSize(), 1);
            EXPECT_EQ(boxes[0], "Do you want to send the Shipped email to the 2 selected customer(s)?");
            // The counter rises with each results window since the start, so 1 also shows that no
            // earlier command opened one.
            EXPECT_EQ(results, 1);

            // Quick export with another view: the two ticked orders in its file.
            const CString target = home + "quick export.csv";
            // Picks a view that is not the current one: 2 normally, 3 when 2 is already shown. The
            // count check below makes sure that index 3 exists.
            const int other = w.m_nCurrentView == 2 ? 3 : 2;
            ASSERT_GT(w.m_pViews->GetViewCount(), 3);
            w.m_pViews->m_list.m_views[static_cast<size_t>(other)].SetOption("ExportFile", target);
            tick({0, 2});
            // The command number is the base plus the view's index, so view 2 is 33042 and view 3
            // is 33043.
            EXPECT_TRUE(w.RunCommand(33040 + other));
            const std::string exported = ReadWholeFile(target);
            size_t lines = 0;
            for (char c : exported) lines += c == '\n';
            // Two line ends for two orders; a heading line would make three.
            EXPECT_EQ(lines, 2u) << exported;

            // A view of order lines: an order of two lines shipped one line, then the other.
            const long seq = RowOrders(list, {1}).front();
            {
                CDatabaseConnection conn;
                // With a quantity of 1 on each line, the sum of nShipped equals the number of
                // lines shipped.
                ASSERT_TRUE(ExecuteBound(conn, "UPDATE TOrderLine SET nShipped = 0, nQty = 1 WHERE nOrderSeq = ?",
                                         {BoundLong(seq)}));
                ASSERT_TRUE(ExecuteBound(conn,
                                         "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, "
                                         "nShipped, nLineType) VALUES (?, 99001, 'SECOND', 'Second line', 1, 0, 0)",
                                         {BoundLong(seq)}));
                // Two lines in total means the order had exactly one before the insert, which the
                // sums below depend on.
                ASSERT_EQ(QueryBoundLong(conn, "SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq = ?", {BoundLong(seq)}),
                          2);
            }
            const int view = w.m_nCurrentView;
            long last = 0;
            CViewField* sku = nullptr;
            for (int i = 0; i < w.m_pViews->m_arrFields.GetSize(); ++i) {
                CViewField* f = w.m_pViews->m_arrFields[i];
                // Finds the highest position in use in this view, so the SKU field can go behind
                // it without sharing a place.
                last = std::max(last, static_cast<long>(f->m_nOrder[view]));
                if (f->m_sFieldSQL.Find("TOrderLine.sSKU") >= 0) sku = f;
            }
            ASSERT_NE(sku, nullptr);
            sku->m_nOrder[view] = last + 1;
            // The flags are brought up to date after the field gets its position and before the
            // list is opened again; the assertion that follows then expects one row per order
            // line.
            w.m_pViews->UpdateClassFlags(view);
            w.m_bDisplayOnlyIncludeSelectedLines = true;
            w.Reopen(true);
            ASSERT_TRUE(w.IsLineMode());
            std::vector<int> lineRows;
            for (int i = 0; i < list.GetItemCount(); ++i)
                if (reinterpret_cast<COrderRowData*>(list.GetItemData(i))->m_nOrderSeq == seq) lineRows.push_back(i);
            ASSERT_EQ(lineRows.size(), 2u);
            // Gives "lines shipped|order status" from a new connection at each call, so it shows
            // what the command has stored.
            auto shipped = [&] {
                CDatabaseConnection conn;
                CString text;
                text.Format(
                    "%ld|%ld",
                    QueryBoundLong(conn, "SELECT SUM(nShipped) FROM TOrderLine WHERE nOrderSeq = ?", {BoundLong(seq)}),
                    QueryBoundLong(conn, "SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}));
                return text;
            };
            tick({lineRows[0]});
            ClickDlgButton(&w, IDC_SHIP_ORDERS);
            PumpMessages();
            EXPECT_EQ(shipped(), "1|0") << "one line of two: the order is not shipped yet";
            // The rows are looked up again by order number, because indices taken before the
            // command need not hold after it.
            lineRows.clear();
            for (int i = 0; i < list.GetItemCount(); ++i)
                if (reinterpret_cast<COrderRowData*>(list.GetItemData(i))->m_nOrderSeq == seq) lineRows.push_back(i);
            ASSERT_EQ(lineRows.size(), 2u);
            tick(lineRows);
            // Set after the ticking, because tick calls UpdateButtonTexts, which may put its own
            // text on the button.
            w.SetDlgItemText(IDC_SHIP_ORDERS, "&Ship Orders");
            ClickDlgButton(&w, IDC_SHIP_ORDERS);
            PumpMessages();
            EXPECT_EQ(shipped(), "2|1") << "both lines: the order is shipped";
            EXPECT_TRUE(SaveWindowImage(&w, Picture("OrderCommandsAsNewUserLines.png")));
        },
        [&](CDialog& dialog) {
            if (auto* change = dynamic_cast<CChangeSiteDlg*>(&dialog)) {
                // SelectString searches the whole list from its start when given -1 and returns a
                // negative value if nothing matches, so a missing site fails here by name.
                EXPECT_GE(change->m_localList.SelectString(-1, site), 0) << site.GetString();
                ClickDlgButton(change, IDOK);
            } else if (dynamic_cast<CResultsDlg*>(&dialog)) {
                ++results;
                ClickDlgButton(&dialog, IDOK);
            } else if (auto* sheet = dynamic_cast<CPropertySheet*>(&dialog)) {
                auto* display = dynamic_cast<CDisplayOptions*>(sheet->GetPage(0));
                ASSERT_TRUE(display);
                // The first page is brought to the front before its font size is typed; the 12 is
                // what the window callback later expects as a height of -12.
                sheet->SetActivePage(0);
                TypeDlgItemText(display, IDC_DO_FONT_SIZE, "12");
                ClickDlgButton(sheet, IDOK);
            }
        });
}

}  // namespace
