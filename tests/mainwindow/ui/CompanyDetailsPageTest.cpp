// The options sheet's "Company Details" page on a site of each engine: what it shows,
// what its OK writes (only when it was shown) and what the documents print afterwards.
#include <gtest/gtest.h>

#include "SiteEngines.h"
#include "UiTestMain.h"
#include "database/BoundQuery.h"
#include "database/PlaceholderText.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "mainwindow/ui/CompanyDetailsPage.h"
#include "platform/ui/PropertySheet.h"
#include "printing/ui/FormatAddressPage.h"
#include "resources/tvlo/CompanyDetailsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/OptionsSheetState.h"

namespace {

// Runs its tests on a site of each engine. A test opens the site, writes the company row, drives
// the options sheet through RunSheet and then reads the table back with Query.
class CompanyDetailsPageTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // Message boxes are answered with OK and their text kept in m_boxes, so a test can check
        // that none appeared. The backend captures this fixture and is set after the base has done
        // its own set-up.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_boxes.Add(text);
            return IDOK;
        });
    }
    void TearDown() override {
        // The hook set by RunSheet refers to locals of that call, so it is cleared before the base
        // tears down.
        SetModalDialogHook(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // Needs an open site. The values hold a backslash and both kinds of quote, so a write that
    // escapes them wrongly shows up as a changed string. A failed ASSERT here leaves only this
    // helper, not the calling test.
    void WriteCompanyRow() {
        CDatabaseConnection db;
        // Emptying the table first leaves exactly one row, which lets the later SELECTs do without
        // a WHERE clause.
        ASSERT_TRUE(ExecuteBound(db, "DELETE FROM TCompany", {}));
        ASSERT_TRUE(ExecuteBound(
            db, "INSERT INTO TCompany (sCompany, sFax, sInvoiceID, sProductID) VALUES (?, ?, ?, ?)",
            {BoundText("Harbour \\ Crafts"), BoundText("0100"), BoundText("INV\\'0042"), BoundText("SKU-\"77\"")}));
        ReleaseCompanyRS();
    }
    // Another page first, the company page second.
    INT_PTR RunSheet(CCompanyDetails& company, const std::function<void(CPropertySheet&)>& drive) {
        CFormatAddressPage address;
        CPropertySheet sheet("Options");
        sheet.AddPage(&address);
        sheet.AddPage(&company);
        // Must equal the page's place in the AddPage order: the address page is 0, this one 1. The
        // sheet therefore opens on the other page, and a test has to call SetActivePage(1) before
        // the company page counts as shown.
        company.m_nPageNumber = 1;
        // Set before DoModal because the drive runs while the sheet is up. Each drive in these
        // tests ends by clicking OK or Cancel.
        SetModalDialogHook([&](CDialog&) { drive(sheet); });
        return sheet.DoModal();
    }
    // Reads over a connection of its own, so the result is what the database holds and not what
    // the page remembers. A failing query is reported, but the test goes on.
    static CString Query(const char* sql) {
        CDatabaseConnection db;
        CString value;
        EXPECT_TRUE(QueryBound(db, sql, {}, value));
        return value;
    }
    CStringArray m_boxes;
};

TEST_P(CompanyDetailsPageTest, OkWritesTheShownPageAndTheNextDocumentPrintsIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    WriteCompanyRow();
    CCompanyDetails company;
    RunSheet(company, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        EXPECT_EQ(g_nOptionsLastActivePage, 1) << "the page records its place";
        EXPECT_EQ(company.GetDlgItemTextString(IDC_CD_COMPANY), "Harbour \\ Crafts");
        // The token box shows the placeholder text itself, not the fax number; the same token is
        // filled in at the end of this test.
        EXPECT_EQ(company.GetDlgItemTextString(IDC_CD_TOKEN_FAX), "[%COMPANY_FAX%]");
        ExpectSoundLayout(sheet, "company details", "shown");
        EXPECT_TRUE(SaveWindowImage(&sheet, CString(TVLO_TEST_OUTPUT_DIR) + "/CompanyDetailsPage.png"));
        // The quotes in the new number check that the page's write copes with them.
        TypeDlgItemText(&company, IDC_CD_FAX, "0200 'x'");
        ClickDlgButton(&sheet, IDOK);
    });
    EXPECT_EQ(Query("SELECT sFax FROM TCompany"), "0200 'x'");
    EXPECT_EQ(Query("SELECT sInvoiceID FROM TCompany"), "INV\\'0042") << "the numbers stay";
    EXPECT_EQ(Query("SELECT sProductID FROM TCompany"), "SKU-\"77\"");
    // ReleaseCompanyRS is not called here after the OK, so the new number has to reach the
    // placeholders through the page's own save.
    EXPECT_EQ(ReplaceCompanyPlaceholders("Fax: [%COMPANY_FAX%]"), "Fax: 0200 'x'") << "the next document";
    EXPECT_TRUE(m_boxes.IsEmpty());
}

TEST_P(CompanyDetailsPageTest, APageNeverShownOrCancelledWritesNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    WriteCompanyRow();
    CCompanyDetails company;
    // OK is clicked while the address page is still the active one.
    RunSheet(company, [&](CPropertySheet& sheet) { ClickDlgButton(&sheet, IDOK); });
    EXPECT_EQ(Query("SELECT sCompany FROM TCompany"), "Harbour \\ Crafts") << "never shown: not written";
    // The same page object goes into a second sheet; this time it is shown and edited, and only
    // the Cancel keeps the name from being written.
    RunSheet(company, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        TypeDlgItemText(&company, IDC_CD_COMPANY, "Other Name");
        ClickDlgButton(&sheet, IDCANCEL);
    });
    EXPECT_EQ(Query("SELECT sCompany FROM TCompany"), "Harbour \\ Crafts");
    // Without a company row the first OK adds one.
    {
        CDatabaseConnection db;
        ASSERT_TRUE(ExecuteBound(db, "DELETE FROM TCompany", {}));
        ReleaseCompanyRS();
    }
    // A new page object, so the "Other Name" typed into the earlier one cannot turn up in the
    // empty field checked below.
    CCompanyDetails fresh;
    RunSheet(fresh, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        EXPECT_EQ(fresh.GetDlgItemTextString(IDC_CD_COMPANY), "");
        TypeDlgItemText(&fresh, IDC_CD_COMPANY, "New Shop");
        ClickDlgButton(&sheet, IDOK);
    });
    // An UPDATE alone would leave the emptied table at 0 rows, so the count of 1 shows that a row
    // was inserted, and only once.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TCompany"), "1");
    EXPECT_EQ(Query("SELECT sCompany FROM TCompany"), "New Shop");
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyDetailsPageTest, ALL_ENGINES,
                         EngineName);

}  // namespace
