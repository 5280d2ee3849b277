// The customer details dialog on both engines: a new customer's ID checked
// against live and deleted rows (bound, apostrophes and all), an existing
// customer's ID left alone, limits counted in characters, the remembered
// country and the address text.
#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "orders/ui/CustomerDetailsDlg.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Runs the customer details dialog against two stored customers and checks its result, its message
// and the country it remembers. Run types the fields and presses OK from inside DoModal, and
// LastBox then gives the reason for a refusal. Run empties the recorded boxes first, so a message
// always belongs to the latest run.
class CustomerDetailsDlgTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (Skipped()) return;
        OpenSite();
        CDatabaseConnection conn;
        // State 0 is a live row and 1 a deleted one; the two give different refusals for a new
        // customer with the same ID.
        for (auto [seq, id, state] : {std::tuple{1L, "O'Neil", 0L}, std::tuple{2L, "GONE-1", 1L}})
            ASSERT_TRUE(ExecuteBound(conn, "INSERT INTO TCustomer (nCustSeq, sBuyerID, nState) VALUES (?, ?, ?)",
                                     {BoundLong(seq), BoundText(id), BoundLong(state)}));
        RecordMessageBoxes(boxes);
    }
    // Runs the dialog: the ID and name typed, then OK; the result and whether a box said why not.
    INT_PTR Run(bool existing, const char* id, const CString& name, const char* country = "France") {
        // An existing customer's ID is set before the dialog opens because its field is disabled;
        // a new one is typed like the other fields.
        CCustomerDetails dlg("Supplier", existing);
        dlg.m_strID = existing ? id : "";
        boxes.clear();
        SetModalDialogHook([&](CDialog& d) {
            if (&d != &dlg) return;
            EXPECT_EQ(existing, !d.GetDlgItem(IDC_INV_BUYER_ID)->IsWindowEnabled());
            if (!existing) TypeDlgItemText(&d, IDC_INV_BUYER_ID, id);
            TypeDlgItemText(&d, IDC_INV_NAME, name);
            TypeDlgItemText(&d, IDC_INV_COUNTRY, country);
            // A refused OK leaves the dialog open when the hook returns, and the run then ends
            // with IDCANCEL.
            ClickDlgButton(&d, IDOK);
        });
        return dlg.DoModal();
    }
    // Keeps what follows the first bar. Without a bar Find gives -1, so Mid starts at 0 and keeps
    // the whole text; with no box at all the result is empty, as the accepted cases expect.
    CString LastBox() const { return boxes.empty() ? CString() : boxes.back().Mid(boxes.back().Find('|') + 1); }
};

TEST_P(CustomerDetailsDlgTest, NewIdsAreCheckedAndExistingOnesLeftAlone) {
    SKIP_SITE_WITHOUT_MARIADB();
    // "o'neil" is refused because the check ignores case on both engines, while "O%" is accepted
    // because the percent sign is no wildcard. The existing O'Neil must not collide with its own
    // row.
    struct Case {
        bool existing;
        const char* id;
        INT_PTR result;
        const char* message;
    } cases[] = {
        {false, "GONE-1", IDCANCEL,
         "That buyer already exists as a deleted ID. Please use a different name or purge the Customer & Suppliers."},
        {false, "O'Neil", IDCANCEL, "That buyer already exists please use a different ID."},
        {false, "o'neil", IDCANCEL, "That buyer already exists please use a different ID."},
        {false, "", IDCANCEL, "You must enter an ID for the Supplier"},
        {false, "O%", IDOK, ""},
        {false, "'; DROP TABLE TCustomer; --", IDOK, ""},
        {true, "O'Neil", IDOK, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, Run(c.existing, c.id, "Zoë")) << c.id;
        EXPECT_EQ(c.message, LastBox()) << c.id;
        // The country is kept even when the dialog stays open.
        EXPECT_EQ("France", CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\LastOrderCustomer", "Country", ""));
        // Overwritten so that the next run has to store France itself; otherwise the value left by
        // the run before would pass the check.
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\LastOrderCustomer", "Country", "Italia");
    }
    CDatabaseConnection conn;
    // Only the two rows from SetUp: an accepted dialog returns IDOK but stores no customer itself.
    EXPECT_EQ(2, conn.QueryLong("SELECT COUNT(*) FROM TCustomer"));
}

TEST_P(CustomerDetailsDlgTest, LimitsCountCharactersAndTheDialogIsTidy) {
    SKIP_SITE_WITHOUT_MARIADB();
    CString name255;
    // An accented letter takes more than one byte in UTF-8, so a limit counted in bytes would
    // refuse these 255 characters. With the added "x" there are 256, one too many.
    for (int i = 0; i < 255; ++i) name255 += "é";
    EXPECT_EQ(IDCANCEL, Run(false, "NEW-1", name255 + "x"));
    EXPECT_EQ("Enter no more than 255 characters.", LastBox());
    EXPECT_EQ(IDOK, Run(false, "NEW-1", name255));

    CCustomerDetails dlg("Invoice", false);
    // The constructor already fills in the country, which comes from the Run calls above.
    EXPECT_EQ("France", dlg.m_strCountry) << "the country typed last";
    dlg.m_strCustomerId = "Customer 17";
    SetModalDialogHook([&](CDialog& d) {
        if (&d != &dlg) return;
        EXPECT_EQ("Invoice", d.GetWindowTextString());
        ExpectSoundLayout(d, "customer details", "as designed");
        ResizeWindowClient(&d, 900, 700);
        ExpectSoundLayout(d, "customer details", "grown");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/CustomerDetailsDlg.png"));
    });
    // The hook presses no button, so the result says nothing and is not checked.
    dlg.DoModal();
}

// Only Name and Country with both options: two lines; with every detail the
// ID comes first and the flag words last.
TEST_P(CustomerDetailsDlgTest, AddressText) {
    SKIP_SITE_WITHOUT_MARIADB();
    CCustomerDetails dlg("Supplier", true);
    dlg.m_strName = "Zoë";
    dlg.m_strCountry = "France";
    // The second argument drops empty lines and the first adds the ID, code and flag words. With
    // (false, true) only name and country remain; with (false, false) each empty field between
    // them keeps its line.
    EXPECT_EQ("Zoë\r\nFrance\r\n", dlg.FormatAddress(true, true));
    dlg.m_strID = "Z1";
    dlg.m_strCode = "C";
    dlg.m_bWholesale = 1;
    EXPECT_EQ("Z1\r\nZoë\r\nFrance\r\nC\r\nWholesale\r\n", dlg.FormatAddress(true, true));
    EXPECT_EQ("Zoë\r\nFrance\r\n", dlg.FormatAddress(false, true));
    EXPECT_EQ("Zoë\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nFrance\r\n", dlg.FormatAddress(false, false));
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomerDetailsDlgTest, ALL_ENGINES,
                         EngineName);

}  // namespace
