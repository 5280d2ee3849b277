// The customer and supplier manager (211) on both engines, driven through its
// controls: the rows each mode and filter lists, sorting and finding, new,
// copy and edit through the details dialog, delete refused while orders
// refer, undelete, export and import through dialogs 242 and 243.
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <deque>
#include <functional>

#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "database/BoundQuery.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "orders/ui/CustomerDetailsDlg.h"
#include "orders/ui/CustomerFileDialogs.h"
#include "orders/ui/CustomerManager.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/CustomerManagerResource.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/SelectedOrders.h"

namespace {

// These helpers read the controls by ID, as a user would see them, so the id must be one the
// dialog has.
bool Shown(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }
bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
CString Text(CWnd& d, int id) { return d.GetDlgItem(id)->GetWindowTextString(); }

// Column 0 of every listed row, joined by ",".
CString Ids(CCustomerManager& m) {
    CString ids;
    // Rows are taken in list order, so one comparison checks both the filter and the sorting; an
    // empty list gives an empty text.
    for (int i = 0; i < m.m_list.GetItemCount(); ++i) ids += (i ? "," : "") + m.m_list.GetItemText(i, 0);
    return ids;
}

// Gives -1 when the ID is not listed, so a test has to bring the row into view before ticking or
// selecting it.
int RowOf(CCustomerManager& m, const char* id) {
    for (int i = 0; i < m.m_list.GetItemCount(); ++i)
        if (m.m_list.GetItemText(i, 0) == id) return i;
    return -1;
}

// Runs the manager over six customers and drives it from inside DoModal. Run opens the recordset,
// hands the manager to one callback and any further dialog to another, and afterwards notes where
// the recordset stands. Hints are closed at once and kept in hints; message boxes are kept in said
// and answered from the answers queue. Tests fill that queue before the click that asks, then
// check the list, the texts or the table itself.
class CustomerManagerTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        // A true flag is stored as -1 on SQLite and as 1 on the other engine, so the wholesale
        // filter and column are tested with both forms.
        const long yes = GetParam() == Engine::Sqlite ? -1 : 1;
        // Type 0 is an invoice customer, 1 a delivery customer and 2 a supplier; state 1 marks a
        // deleted row. Quotes, a backslash, umlauts and a missing company are there to upset any
        // text that is not bound.
        struct Row {
            long seq;
            const char* id;
            const char* name;
            const char* company;
            long type, state, wholesale;
        } const rows[] = {
            {1, "Z-1", "Zoë Müller", "Straße 5 GmbH", 0, 0, 0}, {2, "OB-1", "O'Brien \\", nullptr, 0, 0, yes},
            {3, "D-1", "Delivery Dan", "Dan Co", 1, 0, 0},      {4, "X-1", "'; DROP TABLE TOrder; --", "Evil", 0, 1, 0},
            {5, "S-1", "Supplies Ltd", "Supplies", 2, 0, 0},    {6, "S-2", "Old Supplier", "Old", 2, 1, 0},
        };
        for (const Row& r : rows) {
            // A null company is bound as an empty CDBValue, which is not the same as binding an
            // empty text.
            ASSERT_TRUE(ExecuteBound(
                *conn,
                "INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, sCompany, sPostCode, nType, "
                "nState, bWholesale, bIncMailings) VALUES (?, ?, ?, ?, 'AB1 2CD', ?, ?, ?, 0)",
                {BoundLong(r.seq), BoundText(r.id), BoundText(r.name), r.company ? BoundText(r.company) : CDBValue(),
                 BoundLong(r.type), BoundLong(r.state), BoundLong(r.wholesale)}));
        }
        // Queued answers are used first, in order. After that a box with only an OK button gets OK
        // and every other one gets No, so a question the test did not plan for is declined.
        SetMessageBoxHook([this](const CString& text, const CString&, UINT type) {
            said.push_back(text);
            if (!answers.empty()) {
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            }
            // The low four bits hold the button set; the mask drops the icon flags, so a plain box
            // with an icon still counts as MB_OK.
            return (type & 0xF) == MB_OK ? IDOK : IDNO;
        });
    }
    void TearDown() override {
        // The hooks refer to this fixture and to locals of the test, so they go before anything
        // they use.
        ClearUiTestHooks();
        conn.reset();
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // Runs the manager over a recordset of the filter; other dialogs go to other.
    INT_PTR Run(int typeToShow, const char* word, bool manage, const char* filter,
                const std::function<void(CCustomerManager&)>& drive,
                const std::function<void(CDialog&)>& other = nullptr) {
        // The recordset and the manager share the fixture's connection, and rs has to outlive the
        // manager that refers to it.
        CTVLOAddress rs(&conn->m_database);
        rs.m_strFilter = filter;
        rs.Open();
        CCustomerManager manager(typeToShow, word, rs, *conn, manage);
        SetModalDialogHook([&](CDialog& d) {
            // Hints are tested first because they can open on top of the manager or of another
            // dialog; left to the callbacks they would be taken for the dialog a test is waiting
            // for.
            if (auto* hint = dynamic_cast<CAssistantMessage*>(&d)) {
                hints.push_back(hint->m_strText);
                ClickDlgButton(&d, IDOK);
            } else if (&d == &manager) {
                drive(manager);
                // Handles the messages still posted when the callback ends, while the manager
                // still exists.
                PumpMessages();
            } else if (other) {
                other(d);
            }
        });
        const INT_PTR result = manager.DoModal();
        // Read after the manager has ended: the row the caller would go on with, or empty when the
        // recordset is closed or past its end.
        positioned = rs.IsOpen() && !rs.IsEOF() ? rs.m_sBuyerID : CString();
        return result;
    }
    long State(const char* id) {
        return QueryBoundLong(*conn, "SELECT nState FROM TCustomer WHERE sBuyerID = ?", {BoundText(id)});
    }
    CString Value(const char* column, const char* id) {
        CString value;
        // A column name can't be a bound parameter, so it is joined into the statement; the tests
        // pass fixed words or COUNT(*). The ID is bound.
        QueryBound(*conn, CString("SELECT ") + column + " FROM TCustomer WHERE sBuyerID = ?", {BoundText(id)}, value);
        return value;
    }
    bool Said(const char* text) const {
        for (const CString& s : said)
            if (s.Find(text) >= 0) return true;
        return false;
    }
    // A button drawn as one: its edge stands out from its face, as bare text on the face would not.
    static bool DrawnWithAnEdge(CWnd* button) {
        const QImage image = button->GetWidget()->grab().toImage();
        const int mid = image.height() / 2;
        // The face colour is taken in the middle column near the top, away from the caption, and
        // compared with the two leftmost pixels at half height.
        const QRgb face = image.pixel(image.width() / 2, 2);
        for (int x = 0; x < 2; ++x)
            if (image.pixel(x, mid) != face) return true;
        return false;
    }
    void Picture(CWnd& d, const char* name) {
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png")) << name;
        // Only the manager has the New button, so the file dialogs skip the check of the buttons.
        if (d.GetDlgItem(IDC_CM_NEW)) {
            for (int id : {IDC_CM_NEW, IDC_CM_COPY, IDC_CM_DELETE, IDC_CM_VIEW_DETAILS, IDC_CM_IMPORT, IDC_CM_EXPORT,
                           IDOK, IDCANCEL})
                EXPECT_TRUE(DrawnWithAnEdge(d.GetDlgItem(id))) << name << ": button " << id;
        }
        ExpectSoundLayout(d, name, "as designed");
        const bool manager = d.GetDlgItem(IDC_CM_FILTER_TEXT) && d.GetDlgItem(IDC_CM_REFRESH);
        CRect text, refresh, client;
        if (manager)
            d.GetDlgItem(IDC_CM_FILTER_TEXT)->GetWindowRect(&text),
                d.GetDlgItem(IDC_CM_REFRESH)->GetWindowRect(&refresh);
        // The sizes before growth must be read before the resize; the checks below compare against
        // them.
        d.GetClientRect(&client);
        ResizeWindowClient(&d, 1100, 750);
        ExpectSoundLayout(d, name, "grown");
        if (manager) {
            // The filter text widens by the growth and Refresh keeps beside it.
            CRect grownText, grownRefresh;
            d.GetDlgItem(IDC_CM_FILTER_TEXT)->GetWindowRect(&grownText);
            d.GetDlgItem(IDC_CM_REFRESH)->GetWindowRect(&grownRefresh);
            // With a client 600 wide at first, growing to 1100 must make the filter text 500
            // wider.
            EXPECT_EQ(grownText.Width() - text.Width(), 1100 - client.Width()) << name;
            // The gap between the text and Refresh must stay the same, so the button moves by as
            // much as the text grows.
            EXPECT_EQ(grownRefresh.left - grownText.right, refresh.left - text.right) << name;
        }
    }

    std::unique_ptr<CDatabaseConnection> conn;
    std::deque<int> answers;
    std::vector<CString> said;
    std::vector<CString> hints;
    CString positioned;
};

TEST_P(CustomerManagerTest, ManageModeListsFiltersSortsAndKeepsItsSettings) {
    SKIP_SITE_WITHOUT_MARIADB();
    // A type of -1 makes the manager use the address type saved in the registry instead of a fixed
    // one.
    const INT_PTR result = Run(-1, "Customer", true, "nType < 2", [&](CCustomerManager& m) {
        EXPECT_EQ(m.GetWindowTextString(), "Customers");
        EXPECT_EQ(Text(m, IDOK), "Cl&ose");
        EXPECT_FALSE(Shown(m, IDCANCEL));
        EXPECT_TRUE(Shown(m, IDC_CM_VIEW_DETAILS));
        EXPECT_TRUE(Shown(m, IDC_CM_TYPE_GROUP));
        // The saved address type is Invoice at first.
        EXPECT_EQ(Ids(m), "OB-1,Z-1");
        EXPECT_EQ(Text(m, IDC_CM_STATUS), "2 Customers found (0 selected)");
        // Delete works on ticked rows, and nothing is ticked yet.
        EXPECT_FALSE(Enabled(m, IDC_CM_DELETE));
        ClickDlgButton(&m, IDC_CM_TYPE_ALL);
        EXPECT_EQ(Ids(m), "D-1,OB-1,Z-1");
        ClickDlgButton(&m, IDC_CM_SHOW_DELETED);
        EXPECT_EQ(Ids(m), "D-1,OB-1,X-1,Z-1");
        // Typed texts match as typed, quotes and backslashes too; an empty text adds no term.
        const struct {
            int choice;
            const char* text;
            const char* ids;
        } filters[] = {
            {2, "O'Brien \\", "OB-1"},     {2, "'; DROP TABLE TOrder; --", "X-1"},
            {1, "straße", "Z-1"},          {1, "%", ""},
            {0, "-1", "D-1,OB-1,X-1,Z-1"}, {1, "", "D-1,OB-1,X-1,Z-1"},
        };
        // Choice 0 filters the ID, 1 the company and 2 the name. "straße" finds "Straße 5 GmbH",
        // so case does not matter, while "%" finds nothing because it is no wildcard. The last
        // entry has to be the empty text: the steps below start from all four rows.
        for (const auto& f : filters) {
            SelectListItem(&m, IDC_CM_FILTER_CHOICE, f.choice);
            TypeDlgItemText(&m, IDC_CM_FILTER_TEXT, f.text);
            ClickDlgButton(&m, IDC_CM_REFRESH);
            EXPECT_EQ(Ids(m), f.ids) << f.text;
        }
        ClickDlgButton(&m, IDC_CM_WHOLESALE);
        // OB-1 is the only row with the flag set; the second click takes the filter off again.
        EXPECT_EQ(Ids(m), "OB-1");
        ClickDlgButton(&m, IDC_CM_WHOLESALE);
        // The ID column twice reverses; another column sorts ascending.
        ClickListHeader(&m, IDC_CM_LIST, 0);
        // The list opened in ascending ID order, so a single click is enough to reverse it.
        EXPECT_EQ(Ids(m), "Z-1,X-1,OB-1,D-1");
        ClickListHeader(&m, IDC_CM_LIST, 2);
        // Column 2 is the name: the text starting with an apostrophe comes first, then Delivery
        // Dan, O'Brien and Zoë.
        EXPECT_EQ(Ids(m), "X-1,D-1,OB-1,Z-1");
        EXPECT_EQ(m.m_list.GetColumnCount(), 3);
        ClickDlgButton(&m, IDC_CM_SHOW_ALL);
        EXPECT_EQ(m.m_list.GetColumnCount(), 13);
        EXPECT_EQ(m.m_list.GetItemText(RowOf(m, "D-1"), 7), "Delivery");
        // The flag reads "Y" whether the engine stored -1 or 1.
        EXPECT_EQ(m.m_list.GetItemText(RowOf(m, "OB-1"), 11), "Y");
        ClickDlgButton(&m, IDC_CM_TICK_ALL);
        EXPECT_EQ(Text(m, IDC_CM_STATUS), "4 Customers found (4 selected)");
        EXPECT_TRUE(Enabled(m, IDC_CM_DELETE));
        EXPECT_TRUE(Enabled(m, IDC_CM_EXPORT));
        // The ticks survive a refill.
        ClickDlgButton(&m, IDC_CM_REFRESH);
        EXPECT_EQ(Text(m, IDC_CM_STATUS), "4 Customers found (4 selected)");
        SelectListItem(&m, IDC_CM_LIST, RowOf(m, "X-1"));
        PumpMessages();
        // The button follows the selected row: X-1 is deleted, so it now offers to bring rows
        // back.
        EXPECT_EQ(Text(m, IDC_CM_DELETE), "&Undelete");
        // Typed without Refresh, so the registry check after closing shows that the text is saved
        // from the control and not from the last fill.
        TypeDlgItemText(&m, IDC_CM_FILTER_TEXT, "-");
        Picture(m, "CustomerManager");
        ClickDlgButton(&m, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "CustomerFilterText", ""), "-");
    // 1 is the choice the filter loop ended on, and 2 below is the column clicked last.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "CustomerFilterChoice", -1), 1);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "CustomerTypeToShow", -1), 0);
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "", "CustomerShowAllFields", false));
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "CustomSortField", -1), 2);
    EXPECT_EQ(hints.size(), 1u) << "the purge hint on opening";
    EXPECT_EQ(Value("COUNT(*)", "Z-1"), "1");
}

// Suppliers in select mode: no address-type radios, only live suppliers, and
// OK leaves the caller's recordset on the chosen row.
TEST_P(CustomerManagerTest, SelectModeForSuppliersPositionsTheRecordset) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Select mode: the word gives the window its plural title and its labels, and type 3 goes with
    // suppliers.
    const INT_PTR result = Run(3, "Supplier", false, "nType = 2", [&](CCustomerManager& m) {
        EXPECT_EQ(m.GetWindowTextString(), "Suppliers");
        EXPECT_EQ(Text(m, IDOK), "&Select");
        EXPECT_EQ(Text(m, IDC_CM_FIND_LABEL), "Find a Supplier");
        EXPECT_EQ(Text(m, IDC_CM_SHOW_DELETED), "Show d&eleted suppliers");
        EXPECT_TRUE(Shown(m, IDCANCEL));
        EXPECT_FALSE(Shown(m, IDC_CM_VIEW_DETAILS));
        for (int id : {IDC_CM_TYPE_GROUP, IDC_CM_TYPE_ALL, IDC_CM_TYPE_INVOICE, IDC_CM_TYPE_DELIVERY}) {
            EXPECT_FALSE(Shown(m, id)) << id;
            EXPECT_FALSE(m.IsDlgButtonChecked(id)) << id;
        }
        // The first row is selected after a fill.
        EXPECT_EQ(Ids(m), "S-1");
        EXPECT_EQ(m.GetSelectedIndex(), 0);
        // OK is enabled at once because the fill already selected a row.
        EXPECT_TRUE(Enabled(m, IDOK));
        ClickDlgButton(&m, IDC_CM_SHOW_DELETED);
        EXPECT_EQ(Ids(m), "S-1,S-2");
        // The deleted S-2 is chosen rather than the first row, so a recordset left where it was
        // opened could not pass by chance.
        SelectListItem(&m, IDC_CM_LIST, 1);
        PumpMessages();
        EXPECT_TRUE(Enabled(m, IDOK));
        Picture(m, "SupplierManagerSelect");
        ClickDlgButton(&m, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The caller's recordset was moved to the chosen row, although the list was filled with
    // deleted rows that were hidden at first.
    EXPECT_EQ(positioned, "S-2");
    // Select mode keeps no filter text.
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "CustomerFilterText", "none"), "none");
}

TEST_P(CustomerManagerTest, FindSearchesEveryColumnFromTheNextRowAndWraps) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString path = Home() + "find me/what.txt";
    ASSERT_TRUE(MakeFolders(Home() + "find me"));
    // The search word is put in a file; "!!" before a path in the find text makes the manager read
    // the word from there. The folder name has a space to test the path as well.
    WriteWholeFile(path, "müller");
    Run(0, "Customer", true, "nType < 2", [&](CCustomerManager& m) {
        EXPECT_EQ(Ids(m), "D-1,OB-1,Z-1");
        TypeDlgItemText(&m, IDC_CM_FIND_TEXT, "co");
        ClickDlgButton(&m, IDC_CM_FIND);
        // Row 0 is already selected, so the search starts at row 1, finds no "co" there or in row
        // 2, and comes round to row 0.
        EXPECT_EQ(m.GetSelectedIndex(), 0) << "Dan Co";
        TypeDlgItemText(&m, IDC_CM_FIND_TEXT, "!!" + path);
        ClickDlgButton(&m, IDC_CM_FIND);
        // "müller" from the file finds "Zoë Müller", so case is ignored for umlauts too.
        EXPECT_EQ(m.GetSelectedIndex(), 2);
        // From the last row the search starts again at the first.
        TypeDlgItemText(&m, IDC_CM_FIND_TEXT, "-1");
        ClickDlgButton(&m, IDC_CM_FIND);
        EXPECT_EQ(m.GetSelectedIndex(), 0);
        ClickDlgButton(&m, IDC_CM_FIND);
        // D-1, OB-1 and Z-1 all contain "-1", so a second Find moves on by one row.
        EXPECT_EQ(m.GetSelectedIndex(), 1);
        TypeDlgItemText(&m, IDC_CM_FIND_TEXT, "nobody");
        ClickDlgButton(&m, IDC_CM_FIND);
        // A failed search keeps the selection and shows a hint instead.
        EXPECT_EQ(m.GetSelectedIndex(), 1);
        // Enter in the find text finds; the window stays open.
        TypeDlgItemText(&m, IDC_CM_FIND_TEXT, "zoë");
        // Enter would normally press the default button and close the dialog; here it must reach
        // the find text first.
        PressKey(m.GetDlgItem(IDC_CM_FIND_TEXT), VK_RETURN);
        EXPECT_EQ(m.GetSelectedIndex(), 2);
        EXPECT_TRUE(m.IsWindowVisible());
        // Enter in the filter text fills the list again.
        TypeDlgItemText(&m, IDC_CM_FILTER_TEXT, "d-");
        PressKey(m.GetDlgItem(IDC_CM_FILTER_TEXT), VK_RETURN);
        EXPECT_EQ(Ids(m), "D-1");
        EXPECT_TRUE(m.IsWindowVisible());
        ClickDlgButton(&m, IDOK);
    });
    // The first hint comes on opening and the second from the search for "nobody".
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[1], "Can't find Customer details");
}

// Delete leaves rows that orders refer to live (No stops the messages, not
// the loop); Undelete brings a deleted row back.
TEST_P(CustomerManagerTest, DeleteIsRefusedWhileOrdersReferAndUndeleteReinstates) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The order names customer 2 for the invoice and 3 for delivery, so OB-1 and D-1 are both in
    // use while Z-1 is free.
    ASSERT_TRUE(ExecuteBound(*conn,
                             "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesNum, nState) VALUES "
                             "(1, 2, 3, 'A', 0)",
                             {}));
    // Yes confirms the removal; No answers the question raised by D-1. OB-1 is then kept without a
    // message, and Z-1 is still removed.
    answers = {IDYES, IDNO};
    Run(0, "Customer", true, "nType < 2", [&](CCustomerManager& m) {
        for (const char* id : {"D-1", "OB-1", "Z-1"}) m.m_list.SetCheck(RowOf(m, id), TRUE);
        PumpMessages();
        ClickDlgButton(&m, IDC_CM_DELETE);
        EXPECT_EQ(Ids(m), "D-1,OB-1");
        ClickDlgButton(&m, IDC_CM_SHOW_DELETED);
        SelectListItem(&m, IDC_CM_LIST, RowOf(m, "Z-1"));
        PumpMessages();
        EXPECT_EQ(Text(m, IDC_CM_DELETE), "&Undelete");
        // Every row is set, not only Z-1, because D-1 and OB-1 may still be ticked from the
        // refused removal.
        for (int i = 0; i < m.m_list.GetItemCount(); ++i) m.m_list.SetCheck(i, m.m_list.GetItemText(i, 0) == "Z-1");
        // The first two answers are used up, so the reinstate question needs its own; without it
        // the hook would say No.
        answers = {IDYES};
        ClickDlgButton(&m, IDC_CM_DELETE);
        ClickDlgButton(&m, IDOK);
    });
    EXPECT_TRUE(Said("Are you sure you want to remove the selected Customers?"));
    EXPECT_TRUE(
        Said("D-1 can not be removed because orders still reference the Customer.\n\nDo you still want to be "
             "told about Customers that can't be removed?"));
    EXPECT_FALSE(Said("OB-1 can not be removed")) << "No stops the messages";
    EXPECT_TRUE(Said("Are you sure you want to reinstate the selected Customers?"));
    EXPECT_EQ(State("D-1"), 0);
    EXPECT_EQ(State("OB-1"), 0);
    // Z-1 is live again; that it was removed in between shows in the shorter list and in the
    // Undelete button above.
    EXPECT_EQ(State("Z-1"), 0);

    // Cancel ends the loop: the rows after the referenced one stay as they are.
    said.clear();
    // Cancel is given at D-1, the first row. Z-1 is last and free to go, so it would be removed if
    // the loop went on.
    answers = {IDYES, IDCANCEL};
    Run(0, "Customer", true, "nType < 2", [&](CCustomerManager& m) {
        for (int i = 0; i < m.m_list.GetItemCount(); ++i) m.m_list.SetCheck(i, TRUE);
        ClickDlgButton(&m, IDC_CM_DELETE);
        ClickDlgButton(&m, IDOK);
    });
    EXPECT_EQ(State("Z-1"), 0);
}

// New, copy and edit store through the customer writer; an edit over a row
// that another program changed since it was listed is refused.
TEST_P(CustomerManagerTest, DetailsAreStoredAndAnEditOverAChangedRowIsRefused) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Tells the second callback which details dialog it has. Each click runs its dialog to the end
    // before it returns, so step must be raised between the clicks.
    int step = 0;
    Run(
        -1, "Customer", true, "nType < 2",
        [&](CCustomerManager& m) {
            ClickDlgButton(&m, IDC_CM_NEW);
            step = 1;
            SelectListItem(&m, IDC_CM_LIST, RowOf(m, "Z-1"));
            ClickDlgButton(&m, IDC_CM_COPY);
            step = 2;
            SelectListItem(&m, IDC_CM_LIST, RowOf(m, "OB-1"));
            ClickDlgButton(&m, IDC_CM_VIEW_DETAILS);
            step = 3;
            // Selected again after the refused edit, so that the same customer is opened a second
            // time.
            SelectListItem(&m, IDC_CM_LIST, RowOf(m, "OB-1"));
            ClickDlgButton(&m, IDC_CM_VIEW_DETAILS);
            ClickDlgButton(&m, IDOK);
        },
        [&](CDialog& d) {
            auto* details = dynamic_cast<CCustomerDetails*>(&d);
            ASSERT_NE(details, nullptr);
            switch (step) {
            case 0:
                TypeDlgItemText(&d, IDC_INV_BUYER_ID, "O'Brien \\ 2");
                TypeDlgItemText(&d, IDC_INV_NAME, "Zoë");
                break;
            case 1:
                EXPECT_EQ(details->m_strName, "Zoë Müller");
                // A copy brings over the other fields but leaves the ID empty, since the ID must
                // be new.
                EXPECT_EQ(Text(d, IDC_INV_BUYER_ID), "");
                TypeDlgItemText(&d, IDC_INV_BUYER_ID, "Z-2");
                break;
            case 2:
                EXPECT_FALSE(Enabled(d, IDC_INV_BUYER_ID));
                EXPECT_EQ(Text(d, IDC_INV_NAME), "O'Brien \\");
                // Changes the row while its details are open, as another program would. The OK
                // that follows must then be refused, and "Lost change" must not reach the table.
                ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TCustomer SET sTel = '0123' WHERE nCustSeq = 2", {}));
                TypeDlgItemText(&d, IDC_INV_NAME, "Lost change");
                break;
            case 3:
                EXPECT_EQ(Text(d, IDC_INV_PHONE), "0123") << "the row read again";
                // This time the dialog started from the current row, so the edit is accepted and
                // the text is stored as it was typed.
                TypeDlgItemText(&d, IDC_INV_NAME, "'; DROP TABLE TOrder; --");
                break;
            }
            ClickDlgButton(&d, IDOK);
        });
    EXPECT_EQ(Value("sName", "O'Brien \\ 2"), "Zoë");
    // A new customer made while the invoice type is shown gets type 0.
    EXPECT_EQ(Value("nType", "O'Brien \\ 2"), "0");
    EXPECT_EQ(Value("sCompany", "Z-2"), "Straße 5 GmbH");
    EXPECT_TRUE(Said("Your changes can't be saved. Someone else has changed the Customer."));
    // The other program's phone number survives both the refused edit and the accepted one.
    EXPECT_EQ(Value("sTel", "OB-1"), "0123");
    EXPECT_EQ(Value("sName", "OB-1"), "'; DROP TABLE TOrder; --");
    EXPECT_EQ(Value("COUNT(*)", "OB-1"), "1");
}

// Export writes the ticked rows; the file imported into an empty table gives
// the rows back; another import type imports nothing.
TEST_P(CustomerManagerTest, ExportAndImportThroughTheirDialogs) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString path = Home() + "my exports/customers list.csv";
    // Both lists are read in the same order, so the same index gives the ID and name of one
    // customer. The result looks like "Z-1|Zoë Müller;" for each row.
    auto table = [&] {
        CStringArray ids, names;
        conn->QueryStringList("SELECT sBuyerID FROM TCustomer ORDER BY sBuyerID", ids);
        conn->QueryStringList("SELECT sName FROM TCustomer ORDER BY sBuyerID", names);
        CString all;
        for (int i = 0; i < ids.GetSize() && i < names.GetSize(); ++i) all += ids[i] + "|" + names[i] + ";";
        return all;
    };
    // 0 while exporting, 1 for the first import and 2 for the second; raised before the click, as
    // the dialog runs inside it.
    int dialog = 0;
    Run(
        0, "Customer", true, "nType < 2",
        [&](CCustomerManager& m) {
            ClickDlgButton(&m, IDC_CM_SHOW_DELETED);
            // Ticks OB-1, X-1 and Z-1 and leaves out D-1, which gives the count of 3 in the
            // messages and lets the file be checked for a row that must be missing.
            for (int i = 0; i < m.m_list.GetItemCount(); ++i) m.m_list.SetCheck(i, m.m_list.GetItemText(i, 0) != "D-1");
            ClickDlgButton(&m, IDC_CM_EXPORT);
            dialog = 1;
            // Emptied between export and import, so whatever is in the table afterwards came from
            // the file.
            ASSERT_TRUE(conn->ExecuteSQL("DELETE FROM TCustomer"));
            ClickDlgButton(&m, IDC_CM_IMPORT);
            dialog = 2;
            ClickDlgButton(&m, IDC_CM_IMPORT);
            ClickDlgButton(&m, IDOK);
        },
        [&](CDialog& d) {
            if (dialog == 0) {
                EXPECT_EQ(d.GetWindowTextString(), "Export Customers");
                EXPECT_FALSE(Enabled(d, IDC_CX_TYPE));
                // Pressed with no file name: the dialog must complain and stay open for the steps
                // that follow.
                ClickDlgButton(&d, IDOK);
                EXPECT_EQ(said.back(), "You must enter a filename to export Customers to");
                TypeDlgItemText(&d, IDC_CX_FILE, path);
                Picture(d, "ExportCustomers");
            } else {
                EXPECT_EQ(d.GetWindowTextString(), "Import Customers");
                // The second time the choices of the first are back.
                EXPECT_EQ(Enabled(d, IDC_CX_UPDATE), dialog == 2);
                // The second dialog opens with overwrite ticked from the first. It is unticked
                // here so that the shared click below ticks it in both passes.
                if (dialog == 2) ClickDlgButton(&d, IDC_CX_OVERWRITE);
                TypeDlgItemText(&d, IDC_CX_FILE, Home() + "missing.csv");
                ClickDlgButton(&d, IDOK);
                EXPECT_EQ(said.back(), "The Customer import file does not exist");
                TypeDlgItemText(&d, IDC_CX_FILE, path);
                ClickDlgButton(&d, IDC_CX_OVERWRITE);
                EXPECT_TRUE(Enabled(d, IDC_CX_UPDATE));
                if (dialog == 2) {
                    // The type list is a member of the import dialog, so the plain CDialog has to
                    // be cast before another type can be chosen.
                    auto* import = dynamic_cast<CImportCustomersDlg*>(&d);
                    ASSERT_NE(import, nullptr);
                    import->m_type.SetCurSel(3);
                } else {
                    Picture(d, "ImportCustomers");
                }
            }
            ClickDlgButton(&d, IDOK);
        });
    EXPECT_TRUE(Said("3 Customers were exported to " + path + "\n\nDo you want to open the exported file?"));
    const CString text = ReadWholeFile(path).c_str();
    EXPECT_EQ(text.Left(text.Find("\r\n")),
              "Name,ID,Company,Address1,Address2,Address3,Address4,County,PostCode,Country,VATNumber,Fax,Tel,"
              "Email,Type,Code,Notes,Wholesale,IncMailing");
    // The backslash is written as it is, with no second one before the closing quote.
    EXPECT_NE(text.Find("\"O'Brien \\\",\"OB-1\""), -1) << text.GetString();
    EXPECT_EQ(text.Find("D-1"), -1);
    EXPECT_TRUE(Said("3 Customers imported"));
    EXPECT_TRUE(Said("is not supported"));
    // Three rows only, so the second import, with its unsupported type, added nothing.
    EXPECT_EQ(table(), "OB-1|O'Brien \\;X-1|'; DROP TABLE TOrder; --;Z-1|Zoë Müller;");
    EXPECT_EQ(hints.back(),
              "If you change (or add) an ID to a Customer, when it is imported it will be imported as a new Customer");
}

// With "SetCheckWhenSelect" a click on a row's text gives its new tick to
// every selected row.
TEST_P(CustomerManagerTest, ClickTicksTheSelectedRowsWithSetCheckWhenSelect) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Stored before the manager is opened, since it is a setting and not one of the manager's
    // controls.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "SetCheckWhenSelect", true);
    Run(0, "Customer", true, "nType < 2", [&](CCustomerManager& m) {
        ASSERT_EQ(Ids(m), "D-1,OB-1,Z-1");
        m.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        m.m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        // The click is sent as the list's own notice for row 2, so it does not depend on where the
        // row is drawn.
        NMLISTVIEW click{};
        click.hdr = NMHDR{m.m_list.GetSafeHwnd(), IDC_CM_LIST, NM_CLICK};
        click.iItem = 2;
        m.SendMessage(WM_NOTIFY, IDC_CM_LIST, reinterpret_cast<LPARAM>(&click));
        PumpMessages();
        // Row 2 was unticked, so its new state is ticked, and row 0 gets the same because it is
        // selected. Row 1 is not selected and stays as it was.
        EXPECT_TRUE(m.m_list.GetCheck(0));
        EXPECT_FALSE(m.m_list.GetCheck(1));
        EXPECT_TRUE(m.m_list.GetCheck(2));
        EXPECT_EQ(Text(m, IDC_CM_STATUS), "3 Customers found (2 selected)");
        // The same click again: row 2 is ticked now, so both selected rows lose their ticks.
        m.SendMessage(WM_NOTIFY, IDC_CM_LIST, reinterpret_cast<LPARAM>(&click));
        PumpMessages();
        EXPECT_FALSE(m.m_list.GetCheck(0));
        EXPECT_FALSE(m.m_list.GetCheck(2));
        EXPECT_EQ(Text(m, IDC_CM_STATUS), "3 Customers found (0 selected)");
        ClickDlgButton(&m, IDOK);
    });
}

// The context menu's one command lists the orders of the selected row's ID.
TEST_P(CustomerManagerTest, ShowOrdersListsTheOrdersOfTheSelectedId) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Customer 2 is both invoice and delivery customer of order 1 and delivery customer of order
    // 3; order 2 does not name it. Two orders are expected, with order 1 counted once.
    ASSERT_TRUE(ExecuteBound(*conn,
                             "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesNum, nState) VALUES "
                             "(1, 2, 2, 'A', 0), (2, 1, 3, 'B', 0), (3, 3, 2, 'C', 0)",
                             {}));
    ASSERT_TRUE(
        ExecuteBound(*conn, "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq) VALUES (1, 1), (2, 2), (3, 3)", {}));
    // The new ID holds an apostrophe and a backslash, so looking up its orders fails if the ID is
    // put into a statement unescaped.
    ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TCustomer SET sBuyerID = ? WHERE nCustSeq = 2", {BoundText("O'Br\\'")}));
    CString menu;
    // Notes the menu's texts and returns the command as if the user had chosen it, so no menu has
    // to be clicked.
    SetPopupMenuHook([&](const CMenu& m) {
        menu = DescribeMenu(m);
        return static_cast<UINT>(ID_CM_SHOW_ORDERS);
    });
    std::vector<int> listed;
    Run(
        1, "Customer", false, "nType < 2",
        [&](CCustomerManager& m) {
            SelectListItem(&m, IDC_CM_LIST, -1);
            // Called directly because there is no row to open a menu on; it must return without
            // opening the orders.
            m.OnShowOrders();
            EXPECT_TRUE(listed.empty()) << "no row selected";
            SelectListItem(&m, IDC_CM_LIST, RowOf(m, "O'Br\\'"));
            SendContextMenuKey(&m.m_list);
            PumpMessages();
            ClickDlgButton(&m, IDCANCEL);
        },
        [&](CDialog& d) {
            if (auto* orders = dynamic_cast<CSelectedOrders*>(&d)) listed.push_back(orders->m_list.GetItemCount());
        });
    EXPECT_EQ(menu, "&Show Orders for this Customer's ID(9000)");
    EXPECT_EQ(listed, std::vector<int>{2}) << "orders 1 and 3, as invoice or delivery customer";
}

// Dialogs 242 and 243 for suppliers.
TEST_P(CustomerManagerTest, SupplierTextsOfTheFileDialogs) {
    SKIP_SITE_WITHOUT_MARIADB();
    // 20 is more than the export list has, so the selection falls back to the first entry.
    CExportCustomersDlg out("Supplier", 20, "", nullptr);
    // The import list has 23 entries and 1 is among them, so it is kept. Overwrite starts ticked,
    // which is why the update box is enabled.
    CImportCustomersDlg in("Supplier", 1, "", true, true, nullptr);
    SetModalDialogHook([&](CDialog& d) {
        if (&d == &out) {
            EXPECT_EQ(d.GetWindowTextString(), "Export Suppliers");
            EXPECT_EQ(Text(d, IDC_CX_FILE_LABEL), "Supplier &export file::");
            // Nothing is pressed in the export dialog, so it ends with IDCANCEL.
            EXPECT_EQ(out.m_type.GetCurSel(), 0) << "a type beyond the list";
        } else {
            EXPECT_EQ(d.GetWindowTextString(), "Import Suppliers");
            EXPECT_EQ(Text(d, IDC_CX_OVERWRITE), "Over&write suppliers with same ID");
            EXPECT_EQ(Text(d, IDC_CX_UPDATE), "&Update information in existing suppliers");
            EXPECT_EQ(in.m_type.GetCount(), 23);
            EXPECT_EQ(in.m_type.GetCurSel(), 1);
            EXPECT_TRUE(Enabled(d, IDC_CX_UPDATE));
            // Refused for want of a file name, so this dialog ends with IDCANCEL as well.
            ClickDlgButton(&d, IDOK);
            EXPECT_EQ(said.back(), "You must enter a filename to import Supplier from");
            Picture(d, "ImportSuppliers");
        }
    });
    EXPECT_EQ(out.DoModal(), IDCANCEL);
    EXPECT_EQ(in.DoModal(), IDCANCEL);
}

// Runs every test above once for each engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, CustomerManagerTest, ALL_ENGINES, EngineName);

}  // namespace
