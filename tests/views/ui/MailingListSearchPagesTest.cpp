// The mailing list's "Main" and "Location Search" pages in a test sheet:
// driven through their controls, pictured, resized, and their selections run
// against the mailing-list views on both engines.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "email/MailingListSchema.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/LocationWildcard.h"
#include "views/ui/MailingListSearchResources.h"
#include "views/ui/SimpleMailingList.h"

namespace {

const char kSheetTitle[] = "Tarvello Order Processing Marketing";

// Reads the live control, so the page's window must already exist when this is called. The tests
// therefore use it from inside the dialog hook.
bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
// Sends the raw combo box message and returns the zero-based entry, or CB_ERR (-1) when nothing is
// selected.
int CurSel(CWnd& page, int id) { return static_cast<int>(page.GetDlgItem(id)->SendMessage(CB_GETCURSEL)); }

class MailingListSearchPagesTest : public UiTest {};

// Drives the Main page by clicks, checks the condition and view it builds, then checks which
// choices a new page object loads back. The steps form one chain: each click toggles the state
// left by the one before, so inserting or removing a click changes what the later expectations
// see.
TEST_F(MailingListSearchPagesTest, MainPageControlsBuildTheSelection) {
    CStringArray boxes;
    // The texts pile up for the whole test and are never cleared. The checks below use fixed
    // positions (0 and 1, then 2), so a new step that raises a message box shifts them.
    RecordMessageBoxTexts(boxes);
    CSimpleMailingList main;
    CLocationWildcard location;
    CPropertySheet sheet(kSheetTitle);
    sheet.AddPage(&main);
    sheet.AddPage(&location);
    // The hook has to be set before DoModal, which does not return until the sheet closes.
    // Everything that needs live controls therefore runs in here, and the lambda ends the sheet
    // itself with OK.
    SetModalDialogHook([&](CDialog& d) {
        // Opened: invoice addresses, no dates ticked, the whole day of today as the to time.
        EXPECT_TRUE(main.IsDlgButtonChecked(IDC_MLS_INVOICE_ADDRESS));
        EXPECT_TRUE(main.IsDlgButtonChecked(IDC_MLS_MAILINGS_IGNORE));
        EXPECT_TRUE(main.IsDlgButtonChecked(IDC_MLS_DATE_ORDERED));
        EXPECT_FALSE(Enabled(main, IDC_MLS_ONLY_DIFFERENT));
        EXPECT_EQ(main.GetDlgItem(IDC_MLS_PAYMENT_STATUS)->SendMessage(CB_GETCOUNT), 12);
        EXPECT_EQ(CurSel(main, IDC_MLS_PAYMENT_STATUS), 0);
        COleDateTime t;
        // GDT_NONE is the date picker's answer when its tick box is off, so there is no from date
        // yet although the time fields already hold values.
        EXPECT_EQ(main.m_fromDate.GetTime(t), static_cast<DWORD>(GDT_NONE));
        ASSERT_EQ(main.m_toTime.GetTime(t), static_cast<DWORD>(GDT_VALID));
        // Packs the time into one number so a single comparison covers all three parts: 23 * 10000
        // + 59 * 100 + 59 = 235959.
        EXPECT_EQ(t.GetHour() * 10000 + t.GetMinute() * 100 + t.GetSecond(), 235959);
        ASSERT_EQ(main.m_fromTime.GetTime(t), static_cast<DWORD>(GDT_VALID));
        // None of the three parts can be negative, so a sum of 0 means exactly midnight.
        EXPECT_EQ(t.GetHour() + t.GetMinute() + t.GetSecond(), 0);

        // "All" greys the seven status boxes; "Only when different" needs delivery without invoice.
        ClickDlgButton(&main, IDC_MLS_ALL);
        for (int id : {IDC_MLS_PAID, IDC_MLS_NOT_PAID, IDC_MLS_SHIPPED, IDC_MLS_NOT_SHIPPED, IDC_MLS_CANCELLED,
                       IDC_MLS_ON_HOLD, IDC_MLS_DELETED})
            EXPECT_FALSE(Enabled(main, id)) << id;
        // The second click unticks "All" again, which gives the status boxes back. They have to be
        // enabled for the choices made further down.
        ClickDlgButton(&main, IDC_MLS_ALL);
        EXPECT_TRUE(Enabled(main, IDC_MLS_DELETED));
        // Invoice is still ticked here, so both addresses are chosen and the box stays grey.
        // Unticking invoice next leaves delivery alone, and that enables it.
        ClickDlgButton(&main, IDC_MLS_DELIVERY_ADDRESS);
        EXPECT_FALSE(Enabled(main, IDC_MLS_ONLY_DIFFERENT));
        ClickDlgButton(&main, IDC_MLS_INVOICE_ADDRESS);
        EXPECT_TRUE(Enabled(main, IDC_MLS_ONLY_DIFFERENT));

        // Nothing chosen: both checks fail, nothing is built.
        ClickDlgButton(&main, IDC_MLS_DELIVERY_ADDRESS);
        // The marker text shows that a refused build leaves the caller's condition untouched.
        CString where = "kept", view;
        EXPECT_FALSE(main.BuildSelection(where, view));
        EXPECT_EQ(where, "kept");
        // One call raised both messages: a missing address does not stop the status check from
        // running and reporting as well.
        ASSERT_EQ(boxes.GetSize(), 2);
        EXPECT_NE(boxes[0].Find("Please select Invoice Address And/Or Delivery Address"), -1);
        EXPECT_NE(boxes[1].Find("Please select at least one Order status (or check All)"), -1);

        ClickDlgButton(&main, IDC_MLS_DELIVERY_ADDRESS);
        ClickDlgButton(&main, IDC_MLS_ONLY_DIFFERENT);
        ClickDlgButton(&main, IDC_MLS_SHIPPED);
        ClickDlgButton(&main, IDC_MLS_NOT_PAID);
        ClickDlgButton(&main, IDC_MLS_MAILINGS_TICKED);
        ClickDlgButton(&main, IDC_MLS_DATE_PAYMENT);
        // The list position is not the status value: entry 4 becomes "nPaymentStatus = 10" in the
        // condition below.
        SelectListItem(&main, IDC_MLS_PAYMENT_STATUS, 4);
        // Setting a date also switches the picker on, so the from limit now takes part in the
        // condition. Its time is 09:30:15, but the condition carries only 09:30.
        main.m_fromDate.SetTime(COleDateTime(2024, 3, 1, 0, 0, 0));
        main.m_fromTime.SetTime(COleDateTime(2024, 3, 1, 9, 30, 15));
        where.Empty();
        ASSERT_TRUE(main.BuildSelection(where, view));
        EXPECT_EQ(view, "VN_ML_DiffDeliveryAddresses");
        // The chosen statuses are joined with OR inside brackets, because AND binds tighter in
        // SQL. Without the brackets "nShippedStatus = 1" alone would let an order through whatever
        // its state, mailing choice or date. The payment date column comes from the
        // IDC_MLS_DATE_PAYMENT click.
        EXPECT_EQ(where,
                  "(nShippedStatus = 1  OR nPaymentStatus < 10) AND nState = 0 AND bIncMailings = -1 AND "
                  "(sPaymentDate >= '2024/03/01 09:30') AND nPaymentStatus = 10");
        // A to date before the from date stops the build.
        main.m_toDate.SetTime(COleDateTime(2024, 2, 29, 0, 0, 0));
        EXPECT_FALSE(main.BuildSelection(where, view));
        ASSERT_EQ(boxes.GetSize(), 3);
        EXPECT_NE(boxes[2].Find("Your 'to' date is before your 'from' date, please change your dates"), -1);
        // Switches the to date off again, so the reversed range is gone before the sheet is closed
        // with OK.
        main.m_toDate.SetTimeNone();

        ExpectSoundLayout(main, "mailing list main", "filled");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/MailingListMain.png"));
        // Repeats the layout check at another client size, with the same filled controls, to cover
        // the page's resizing as well as its first placement.
        ResizeWindowClient(&d, 900, 640);
        ExpectSoundLayout(main, "mailing list main", "resized");
        ClickDlgButton(&d, IDOK);
    });
    sheet.DoModal();
    // Saving is a separate call made after the sheet has closed; the new page object below then
    // has something to load.
    main.SaveSettings();
    // This page is never shown. Its settings are already filled after construction, so the stored
    // values are read at that point and not when the page opens.
    CSimpleMailingList again;
    EXPECT_FALSE(again.m_settings.m_bInvoice);
    EXPECT_TRUE(again.m_settings.m_bDelivery && again.m_settings.m_bOnlyDifferent && again.m_settings.m_bShipped);
    EXPECT_EQ(again.m_settings.m_nDateColumn, CSimpleMailingListSettings::DATE_PAYMENT);
    EXPECT_EQ(again.m_settings.m_nPaymentStatus, 4);
    // "Mailings ticked" was chosen above, yet a new page starts at "ignore": unlike the address,
    // status, date column and payment choices, this one does not come back.
    EXPECT_EQ(again.m_settings.m_nReceiveEmails, CSimpleMailingListSettings::MAILINGS_IGNORE);
}

TEST_F(MailingListSearchPagesTest, LocationPageCaptionsResetAndSettings) {
    CRegistryKey reg;
    // The values must be stored before any page object is made, since the pages load them on
    // construction. Reference picks the field searched (2 is the town, column sAddress3) and Type
    // the comparison (2 is an exact match).
    reg.WriteString(REG_PRODUCT_MAILING_LISTS, "\\Location_Wild", "Term", "St John's");
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, "\\Location_Wild", "Reference", 2);
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, "\\Location_Wild", "Type", 2);
    {
        // Never opened: the stored settings build the condition and are not written back.
        CLocationWildcard unseen;
        CString condition;
        // Starts as the opposite of the expected result, so the check below proves that
        // BuildCondition wrote it.
        bool exclude = true;
        ASSERT_TRUE(unseen.BuildCondition(condition, exclude));
        // The apostrophe is doubled, which keeps it inside the SQL literal: St John's becomes 'St
        // John''s'.
        EXPECT_EQ(condition, "sAddress3 = 'St John''s'");
        EXPECT_FALSE(exclude);
        // Changes the member directly without opening the page. The stored term staying "St
        // John's" shows that SaveSettings skips a page that was never shown.
        unseen.m_settings.m_strTerm = "changed";
        unseen.SaveSettings();
        EXPECT_EQ(reg.ReadString(REG_PRODUCT_MAILING_LISTS, "\\Location_Wild", "Term", ""), "St John's");
    }
    CSimpleMailingList main;
    CLocationWildcard location;
    CPropertySheet sheet(kSheetTitle);
    sheet.AddPage(&main);
    sheet.AddPage(&location);
    // Page numbers start at 0, so the sheet opens on the location page and its controls exist when
    // the hook runs.
    sheet.m_psh.nStartPage = 1;
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(location.GetDlgItemTextString(IDC_MLW_TERM), "St John's");
        EXPECT_EQ(location.GetDlgItemTextString(IDC_MLW_TERM_CAPTION), "Town:");
        EXPECT_EQ(location.GetDlgItem(IDC_MLW_COMPARISON)->SendMessage(CB_GETCOUNT), 4);
        EXPECT_EQ(CurSel(location, IDC_MLW_COMPARISON), 2);
        const struct {
            int id;
            const char* caption;
        } captions[] = {{IDC_MLW_COUNTY, "County:"}, {IDC_MLW_POSTCODE, "Postcode:"}, {IDC_MLW_COUNTRY, "Country:"}};
        // The order matters: the loop ends on Country, and the condition checked below relies on
        // that field still being selected.
        for (const auto& c : captions) {
            ClickDlgButton(&location, c.id);
            EXPECT_EQ(location.GetDlgItemTextString(IDC_MLW_TERM_CAPTION), c.caption);
        }
        // Entry 1 means "starts with", which gives a LIKE with the wildcard after the term only:
        // 'Uni%'.
        SelectListItem(&location, IDC_MLW_COMPARISON, 1);
        TypeDlgItemText(&location, IDC_MLW_TERM, "Uni");
        ClickDlgButton(&location, IDC_MLW_EXCLUDE);
        CString condition;
        bool exclude = false;
        ASSERT_TRUE(location.BuildCondition(condition, exclude));
        EXPECT_EQ(condition, "sCountry like 'Uni%'");
        EXPECT_TRUE(exclude);
        ExpectSoundLayout(location, "location search", "filled");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/MailingListLocationSearch.png"));

        // Reset goes to the page's defaults (postcode, first comparison, empty term, no exclusion)
        // and not back to the stored town search the page opened with.
        ClickDlgButton(&location, IDC_MLW_RESET);
        EXPECT_EQ(location.GetDlgItemTextString(IDC_MLW_TERM_CAPTION), "Postcode:");
        EXPECT_EQ(location.GetDlgItemTextString(IDC_MLW_TERM), "");
        EXPECT_EQ(CurSel(location, IDC_MLW_COMPARISON), 0);
        EXPECT_TRUE(location.IsDlgButtonChecked(IDC_MLW_POSTCODE));
        EXPECT_FALSE(location.IsDlgButtonChecked(IDC_MLW_EXCLUDE));
        ResizeWindowClient(&d, 300, 260);
        ExpectSoundLayout(location, "location search", "small");

        // The term is typed before the field is changed to Town, so finding it in the registry
        // afterwards also shows that switching fields keeps the text. The accented letters and the
        // comma must survive the round trip.
        TypeDlgItemText(&location, IDC_MLW_TERM, "Zoë Müller, Straße 5");
        ClickDlgButton(&location, IDC_MLW_TOWN);
        ClickDlgButton(&d, IDOK);
    });
    sheet.DoModal();
    location.SaveSettings();
    // Each fallback passed to these reads differs from the expected value, so a value that was
    // never written fails the check. Type is 0 because of the reset, where 2 had been stored at
    // the start.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_MAILING_LISTS, "\\Location_Wild", "Term", ""), "Zoë Müller, Straße 5");
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_MAILING_LISTS, "\\Location_Wild", "Reference", -1), 2);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_MAILING_LISTS, "\\Location_Wild", "Type", -1), 0);
    EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_MAILING_LISTS, "\\Location_Wild", "Exclude", true));
}

// One invoice customer (and its delivery twin) per row, each with one order.
struct Shopper {
    // The invoice customer's number, also used as the order's. The delivery twin takes seq + 1, so
    // rows must stay at least two apart.
    long seq;
    const char* town;
    const char* postcode;
    // As the expected results show, shipped 1 is shipped and payment 10 is paid, with lower
    // payment values counting as not paid. State 0 is current and 1 is deleted.
    long shipped, payment, state;
    bool mailings;
    const char* ordered;
};
// The rows sit on the edges the cases test: orders 3 and 1 fall a minute apart on either side of
// the start of March, and 11 falls in its last minute. Towns and postcodes hold quotes,
// backslashes, brackets and wildcards. A new row also changes the expected lists and the order
// count of 7.
const Shopper kShoppers[] = {
    {1, "Zoë Müller, Straße 5", "AB1 2CD", 1, 10, 0, true, "2024/03/01 00:00"},
    {3, "Zoe Muller, Strasse 5", "x1", 0, 6, 0, false, "2024/02/29 23:59"},
    {5, "O'Brien \\", "100%", 8, 10, 0, true, "2024/03/05 10:00"},
    {7, "O'Brien X", "100_", 4, 2, 0, false, "2024/03/06 10:00"},
    {9, "'; DROP TABLE TOrder; --", "D9", 1, 1, 0, true, "2024/03/07 10:00"},
    {11, "a [x] b", "[x]1", 0, 10, 0, true, "2024/03/31 23:59"},
    {13, "Deleted", "D13", 0, 10, 1, false, "2024/03/08 10:00"},
};

class MailingListSearchSiteTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        RecordMessageBoxes(boxes);
    }
    void OpenShoppers() {
        OpenSite();
        CDatabaseConnection conn;
        for (const Shopper& s : kShoppers) {
            // Type 0 is the invoice customer and type 1 the delivery twin, both with the same
            // address.
            for (long type = 0; type < 2; ++type)
                ASSERT_TRUE(
                    ExecuteBound(conn,
                                 s.mailings ? "INSERT INTO TCustomer (nCustSeq, sName, sEmail, sAddress3, "
                                              "sPostCode, sCountry, nType, nState, bIncMailings) VALUES (?, "
                                              "'N', 'e', ?, ?, 'UK', ?, 0, True)"
                                            : "INSERT INTO TCustomer (nCustSeq, sName, sEmail, sAddress3, "
                                              "sPostCode, sCountry, nType, nState, bIncMailings) VALUES (?, "
                                              "'N', 'e', ?, ?, 'UK', ?, 0, False)",
                                 {BoundLong(s.seq + type), BoundText(s.town), BoundText(s.postcode), BoundLong(type)}));
            // The order reuses the row's seq as its own number, so the IDs read back from a view
            // name the rows of kShoppers directly.
            ASSERT_TRUE(ExecuteBound(conn,
                                     "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesNum, dSubTotal, "
                                     "dSubTotalTax, dTotalPnP, dTotalPnPTax, dGrandTotal, nState, nShippedStatus, "
                                     "nPaymentStatus, sOrderDate) VALUES (?, ?, ?, 'S', 0, 0, 0, 0, 0, ?, ?, ?, ?)",
                                     {BoundLong(s.seq), BoundLong(s.seq), BoundLong(s.seq + 1), BoundLong(s.state),
                                      BoundLong(s.shipped), BoundLong(s.payment), BoundText(s.ordered)}));
        }
        ASSERT_TRUE(CreateMailingListObjects(conn)) << (boxes.empty() ? "" : boxes[0].GetString());
    }
    // The orders of the view that the condition selects.
    std::vector<long> Orders(const CString& view, const CString& condition) {
        CDatabaseConnection conn;
        CStringArray ids;
        CString sql = "SELECT ID FROM " + view;
        if (!condition.IsEmpty()) sql += " WHERE " + condition;
        // Sorting makes the result comparable with a fixed list, as SQL promises no row order
        // without it. EXPECT is used here because googletest's ASSERT macros need a function that
        // returns void.
        EXPECT_TRUE(conn.QueryStringList(sql + " ORDER BY ID", ids)) << sql.GetString();
        std::vector<long> out;
        for (int i = 0; i < ids.GetSize(); ++i) out.push_back(atol(ids[i]));
        return out;
    }
};

TEST_P(MailingListSearchSiteTest, TypedLocationTermsMatchAsTyped) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenShoppers();
    // The comparison is the list position: 0 contains, 1 starts with, 2 equals, 3 ends with. For
    // example "Zo_ M" with 1 finds both "Zoë Müller" and "Zoe Muller", since "_" stands for one
    // character. "uk" finds every row stored as 'UK' except 13, which is deleted.
    const struct {
        int searchBy;
        int comparison;
        const char* term;
        std::vector<long> orders;
    } cases[] = {
        {IDC_MLW_TOWN, 0, "Zoë Müller, Straße 5", {1}},
        {IDC_MLW_TOWN, 2, "O'Brien \\", {5}},
        {IDC_MLW_TOWN, 0, "O'Brien \\", {5}},
        {IDC_MLW_TOWN, 1, "'; DROP TABLE TOrder; --", {9}},
        {IDC_MLW_TOWN, 3, "TABLE TOrder; --", {9}},
        // A bracket is itself, not a character class.
        {IDC_MLW_TOWN, 0, "[x]", {11}},
        {IDC_MLW_POSTCODE, 1, "[x]", {11}},
        // "%" and "_" stay wildcards.
        {IDC_MLW_TOWN, 1, "Zo_ M", {1, 3}},
        {IDC_MLW_POSTCODE, 2, "100%", {5}},
        {IDC_MLW_POSTCODE, 1, "100_", {5, 7}},
        {IDC_MLW_COUNTRY, 2, "uk", {1, 3, 5, 7, 9, 11}},
    };
    for (const auto& c : cases) {
        CSimpleMailingList main;
        CLocationWildcard location;
        // Without a status the Main page refuses to build, so "All" is set before the sheet opens.
        // It also limits the results to orders that are not deleted.
        main.m_settings.m_bAll = true;
        CPropertySheet sheet(kSheetTitle);
        sheet.AddPage(&main);
        sheet.AddPage(&location);
        CString where, view, condition;
        bool exclude = true;
        SetModalDialogHook([&](CDialog& d) {
            ASSERT_TRUE(main.BuildSelection(where, view));
            // The Main selection is built while its page is showing. The location page is then
            // made active before its controls are clicked and filled.
            sheet.SetActivePage(1);
            ClickDlgButton(&location, c.searchBy);
            SelectListItem(&location, IDC_MLW_COMPARISON, c.comparison);
            TypeDlgItemText(&location, IDC_MLW_TERM, c.term);
            ASSERT_TRUE(location.BuildCondition(condition, exclude));
            ClickDlgButton(&d, IDOK);
        });
        sheet.DoModal();
        EXPECT_FALSE(exclude);
        // Plain joining with AND works because the Main condition is not empty here: even "All"
        // keeps the deleted order out.
        EXPECT_EQ(Orders(view, where + " AND " + condition), c.orders) << c.term << " " << condition.GetString();
    }
    // The term stayed inside its literal: the orders are all there.
    CDatabaseConnection conn;
    CString count;
    // One order per row of kShoppers. The count would fail if the typed "DROP TABLE TOrder" had
    // been run as a statement.
    ASSERT_TRUE(conn.QueryString("SELECT COUNT(*) FROM TOrder", count));
    EXPECT_EQ(count, "7");
    // The streamed text is evaluated only when the check fails, so boxes[0] is read only when
    // there is an entry.
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// Works on the settings object alone, with no page or sheet, and runs each condition it builds
// against the real views.
TEST_P(MailingListSearchSiteTest, MainChoicesSelectTheirOrders) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenShoppers();
    using S = CSimpleMailingListSettings;
    const struct {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*choose)(S&);
        std::vector<long> orders;
    } cases[] = {
        {"all current", [](S& s) { s.m_bAll = true; }, {1, 3, 5, 7, 9, 11}},
        {"deleted", [](S& s) { s.m_bDeleted = true; }, {13}},
        // The group in brackets: the state holds for each status.
        {"shipped or paid", [](S& s) { s.m_bShipped = s.m_bPaid = true; }, {1, 5, 9, 11}},
        {"cancelled or on hold", [](S& s) { s.m_bCancelled = s.m_bOnHold = true; }, {5, 7}},
        {"not paid, mailings ticked",
         [](S& s) {
             // Not paid alone would give 3, 7 and 9; of these only 9 accepts mailings.
             s.m_bNotPaid = true;
             s.m_nReceiveEmails = S::MAILINGS_TICKED;
         },
         {9}},
        {"mailings not ticked",
         [](S& s) {
             s.m_bAll = true;
             s.m_nReceiveEmails = S::MAILINGS_NOT_TICKED;
         },
         {3, 7}},
        {"mailings ticked",
         [](S& s) {
             s.m_bAll = true;
             s.m_nReceiveEmails = S::MAILINGS_TICKED;
         },
         {1, 5, 9, 11}},
        {"March, to 23:59:59",
         [](S& s) {
             // Both limits are inclusive: order 1 at exactly 00:00 on 1 March and order 11 at
             // 23:59 on the 31st are found, while order 3, a minute before March, is not.
             s.m_bAll = s.m_bFrom = s.m_bTo = true;
             s.m_from = COleDateTime(2024, 3, 1, 0, 0, 0);
             s.m_to = COleDateTime(2024, 3, 31, 23, 59, 59);
         },
         {1, 5, 7, 9, 11}},
        {"paid, delivery addresses",
         [](S& s) {
             s.m_bAll = true;
             // Switches from the default invoice address to delivery. The result still lists order
             // numbers, not customer numbers, so it holds 1, 5 and 11 and not their twins.
             s.m_bInvoice = false;
             s.m_bDelivery = true;
             s.m_nPaymentStatus = 4;
         },
         {1, 5, 11}},
    };
    for (const auto& c : cases) {
        // Fresh settings for each case, so no choice leaks into the next. Cases that name no
        // address rely on invoice being the default.
        S s;
        c.choose(s);
        CString where, view;
        ASSERT_TRUE(s.BuildSelection(where, view)) << c.name;
        EXPECT_EQ(Orders(view, where), c.orders) << c.name << ": " << where.GetString();
    }
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

INSTANTIATE_TEST_SUITE_P(Engines, MailingListSearchSiteTest, ALL_ENGINES,
                         EngineName);

}  // namespace
