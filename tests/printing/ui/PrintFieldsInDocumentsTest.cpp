// Print fields reaching documents, on both engines: a fresh site's standard rows
// fill an invoice's lines, and a row edited on the print fields page fills the next one.
#include <gtest/gtest.h>

#include "database/BoundQuery.h"
#include "database/ViewFieldLookup.h"
#include "platform/ui/PropertySheet.h"
#include "printing/OrderDocument.h"
#include "printing/OrderFieldValues.h"
#include "printing/OrderRecord.h"
#include "printing/ui/MacroOptionsPage.h"
#include "resources/tvlo/PrintFieldsResource.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Fixture that builds the same invoice before and after an edit on the print fields page, so that
// a difference between the two texts comes from the stored rows.
class PrintFieldsInDocumentsTest : public UiTestOn<SiteEngineTest> {
protected:
    void TearDown() override {
        SetModalDialogHook(nullptr);
        SetPrintingFieldEditor(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // Loads order 1 into a new record and field list on every call, so a second call picks up what
    // was saved in between. EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function
    // that returns a value.
    static CString Invoice() {
        COrderRecord record;
        CViewFieldList fields;
        EXPECT_TRUE(LoadOrderFieldValues(1, record, 0, "", fields, false, false, 0, "", false));
        return BuildOrderDocument("<table>[%INVOICE_ORDER_LINES%]</table><p>[%MSG_TEXT%]</p>", &record, true, 0, 600,
                                  800, 40, false, false, "", 5, 1, 0, 0, 0);
    }
};

TEST_P(PrintFieldsInDocumentsTest, StandardRowsFillAnInvoiceAndAnEditedRowTheNextOne) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        // The inner block closes this connection before the page loads its fields. Order 1 uses
        // customer 11 for both invoice and delivery, and its two lines total 2 x 3 = 6 and 1 x 4 =
        // 4.
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(
            conn, "INSERT INTO TCustomer (nCustSeq, sName, sEmail) VALUES (11, 'Zoë', 'zoe@example.com')", {}));
        ASSERT_TRUE(ExecuteBound(conn,
                                 "INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, sCurrency) "
                                 "VALUES (1, 'A-1', 11, 11, '£')",
                                 {}));
        ASSERT_TRUE(ExecuteBound(conn,
                                 "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemID, sItemTitle, sSKU, nQty, "
                                 "dPrice, dTotal, nOrigQty) VALUES (1, 10, 'I1', 'Mug', 'MUG-1', 2, 3, 6, 0), "
                                 "(1, 11, 'I2', 'Tea', 'TEA-2', 1, 4, 4, 0)",
                                 {}));
    }
    CMacroOptionsPage page;
    page.LoadFields();
    // The test inserts no print fields itself, so these 17 rows are the ones the fresh site came
    // with.
    ASSERT_EQ(page.m_store.m_rows.size(), 17u);
    const CString first = Invoice();
    // The template passed in has no such cell, so finding it shows that the order lines field was
    // expanded once for each line.
    EXPECT_NE(first.Find("<td class=\"is2\">MUG-1</td>"), -1) << first;
    EXPECT_NE(first.Find("<td class=\"is2\">TEA-2</td>"), -1) << first;
    EXPECT_NE(first.Find("Thank you for shopping with us"), -1) << first;

    // Only the value changes; the field name must stay as it is for the template's [%MSG_TEXT%] to
    // find the row again.
    SetPrintingFieldEditor([](CPrintFieldRow& row, bool, CWnd*) {
        row.sValue = "Come back to O'Brien's \\ soon";
        return true;
    });
    page.m_nIncludeCountry = 2;
    page.m_nAddressWidth = 35;
    CPropertySheet sheet("Options");
    sheet.AddPage(&page);
    SetModalDialogHook([&](CDialog& d) {
        if (&d != &sheet) return;
        int row = -1;
        // The row is looked up by name, so the test does not depend on its place among the
        // standard rows.
        for (int i = 0; i < page.m_list.GetItemCount(); ++i)
            if (page.m_list.GetItemText(i, 0) == "[%MSG_TEXT%]") row = i;
        ASSERT_GE(row, 0);
        // Edit works on the selected row, so the click has to come first.
        ClickListCell(&page, IDC_PF_LIST, row, 0);
        ClickDlgButton(&page, IDC_PF_EDIT);
        ClickDlgButton(&d, IDOK);
    });
    // The hook above does its work inside this call. Without IDOK the edit would not reach TText
    // and the second invoice would prove nothing.
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const CString next = Invoice();
    EXPECT_NE(next.Find("Come back to O'Brien's \\ soon"), -1) << next;
    EXPECT_EQ(next.Find("Thank you for shopping with us"), -1) << next;
    // The item line is still there, so the edit replaced the message and left the order lines
    // field working.
    EXPECT_NE(next.Find("MUG-1"), -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintFieldsInDocumentsTest, ALL_ENGINES,
                         EngineName);

}  // namespace
