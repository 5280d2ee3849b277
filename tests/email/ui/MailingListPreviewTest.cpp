// The mailing-list "Preview" page: values kept as fields, the count and the
// description, and columns relabelled for the other format without a refill.
#include "core/ProductGeneration.h"
#include "email/MailingListFieldMap.h"
#include "email/ui/MailingListPreview.h"
#include "email/ui/MailingListResources.h"
#include "platform/ui/PropertySheet.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Fills the preview page with rows of separate values, shows it in a sheet and reads the list
// control back. Headings and rows are handed over before the page has a window, so the page must
// keep them until it is shown. Later calls to SetHeader and FillPreview act on the visible list.
// Row builds 15 values, one for each column, and leaves those it does not set empty.
std::vector<CString> Row(const char* email, const char* name, const char* address) {
    std::vector<CString> row(15);
    row[0] = email;
    row[1] = name;
    row[2] = address;
    row[13] = "12";
    return row;
}

TEST_F(UiTest, MailingListPreviewShowsValuesAsFieldsAndRelabelsColumns) {
    SetProductGeneration(30, true);
    CPreviewList page;
    page.SetHeader(MailingListHeader(true));
    // A value holding " | " or a comma stays one field.
    page.FillPreview({Row("zoe@example.com", "Zoë Müller", "Straße 5"), Row("none", "Bob | Jones, Jr.", "1 Quay")},
                     "Main, Products (searched)");
    CPropertySheet sheet("Tarvello Order Processing Marketing");
    sheet.AddPage(&page);
    SetModalDialogHook([&](CDialog& d) {
        CListCtrl& list = page.m_list;
        ASSERT_EQ(list.GetColumnCount(), 15);
        EXPECT_EQ(list.GetColumnHeading(0), "E-mail Address");
        EXPECT_EQ(list.GetColumnHeading(2), "Home Street");
        EXPECT_EQ(list.GetColumnWidth(0), 150);
        EXPECT_EQ(list.GetColumnWidth(1), 100);
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemText(0, 1), "Zoë Müller");
        EXPECT_EQ(list.GetItemText(1, 1), "Bob | Jones, Jr.");
        // Column 13 lies beyond a run of empty values, so a dropped blank would shift "12" to the
        // left.
        EXPECT_EQ(list.GetItemText(1, 13), "12");
        EXPECT_EQ(page.GetDlgItemTextString(IDC_ML_FOUND), "2");
        EXPECT_EQ(page.GetDlgItemTextString(IDC_ML_FILTERED_BY), "Main, Products (searched)");
        // The headings change while the rows stay, so "Straße 5" is still in column 2.
        page.SetHeader(MailingListHeader(false));
        EXPECT_EQ(list.GetColumnHeading(0), "Email Address");
        EXPECT_EQ(list.GetColumnHeading(2), "Address 1");
        EXPECT_EQ(list.GetItemText(0, 2), "Straße 5");
        ExpectSoundLayout(page, "preview", "filled");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/MailingListPreview.png"));
        // An empty list shows 0 found.
        page.FillPreview(std::vector<std::vector<CString>>{}, "");
        // Filling again replaces the two earlier rows instead of adding to them.
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(page.GetDlgItemTextString(IDC_ML_FOUND), "0");
        ClickDlgButton(&d, IDOK);
    });
    sheet.DoModal();
}

}  // namespace
