// The "Reports" options page in a sheet and the Number of Labels dialog, driven
// through their controls: printers from a stand-in lpstat (or none), the sales
// groupings of the order fields file, the sort-dependent boxes, what OK stores
// and the number dialog's integer check.
#include "FakeTools.h"
#include "connectors/shopfiles/ExportFieldGroups.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "printing/ui/NumberOfLabelsDlg.h"
#include "printing/ui/ReportOptions.h"
#include "printing/ui/ReportsPageResources.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Prepares the printers, the order fields file and the registry first, since the page takes its
// lists and settings from them, then operates the page inside a sheet and checks what OK left.
// Results are read from two places: the page's members hold the sales grouping and its expression,
// the registry holds printers, sort orders and switches under one section per report. A page
// object outlives the sheet it was shown in, so it can be run again to see its last choice. The
// number dialog needs no sheet and is driven straight from the modal hook.
class ReportOptionsTest : public UiTest {
protected:
    // The page must outlive this call's sheet, which only borrows it. The hook does not look at
    // which dialog opened, so steps that open another modal dialog would be run again for it.
    void Run(CReportOptions& page, const std::function<void(CPropertySheet&)>& steps) {
        CPropertySheet sheet("Options");
        sheet.AddPage(&page);
        SetModalDialogHook([&](CDialog&) { steps(sheet); });
        sheet.DoModal();
    }
    static CComboBox* Combo(CWnd* page, int id) { return static_cast<CComboBox*>(page->GetDlgItem(id)); }
    // Returns an empty text when nothing is selected, as with an empty printer list.
    static CString Selected(CWnd* page, int id) {
        CString text;
        if (Combo(page, id)->GetCurSel() >= 0) Combo(page, id)->GetLBText(Combo(page, id)->GetCurSel(), text);
        return text;
    }
    static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    CFakeTools m_tools;
    CRegistryKey m_reg;
};

TEST_F(ReportOptionsTest, GroupingsSortsAndPrintersAreShownAndStored) {
    // Asked with -e it lists Office, then Labels, so index 0 is Office and 1 is Labels; any other
    // call reports no default printer.
    m_tools.Add("lpstat", "case \"$1\" in -e) echo Office; echo Labels;; *) echo 'no system default';; esac\n");
    // Only Country and Channel may be offered: Field2 has class 11, Field3 has filter type 2, and
    // Field6 comes after the missing Field5.
    WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderFields.ini"),
                   "[Field1]\r\nID=1\r\nName=Country\r\nClass=1\r\nFieldSQL=[Delivery].[sCountry]\r\n"
                   "[Field2]\r\nID=2\r\nName=Hidden\r\nClass=11\r\nFieldSQL=x\r\n"
                   "[Field3]\r\nID=3\r\nName=Unfiltered\r\nFilterType=2\r\nFieldSQL=y\r\n"
                   "[Field4]\r\nID=4\r\nName=Channel\r\nClass=2\r\nFieldSQL=[TOrder].[sChannel]\r\n"
                   "[Field6]\r\nID=6\r\nName=After the gap\r\nFieldSQL=z\r\n");
    // Only the profit report has a stored printer; the picking list has none and falls back to the
    // first one, Office.
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\Profit", "ReportPrinter", "Labels");
    m_reg.WriteInt(REG_PRODUCT_TVLO, "\\PickingList", "ReportsSortBy", 5);
    CReportOptions page;
    // A grouping the file does not contain has to fall back to the entry for no grouping.
    page.m_strSalesGroupingName = "Gone :: Field";
    page.m_bPickingIncludeOrders = 1;
    const CString country = ExportFieldGroupName(1) + " :: Country";
    const CString channel = ExportFieldGroupName(2) + " :: Channel";
    Run(page, [&](CPropertySheet& sheet) {
        auto* grouping = Combo(&page, IDC_RP_SALES_GROUPING);
        // The entry for no grouping plus the two usable fields; the entries are then read by
        // index, so a wrong count stops here.
        ASSERT_EQ(grouping->GetCount(), 3);
        EXPECT_EQ(Selected(&page, IDC_RP_SALES_GROUPING), TVLO_NO_SALES_GROUPING);
        CString text;
        grouping->GetLBText(1, text);
        EXPECT_EQ(text, country);
        grouping->GetLBText(2, text);
        EXPECT_EQ(text, channel);
        EXPECT_EQ(Selected(&page, IDC_RP_PICKING_PRINTER), "Office");
        EXPECT_EQ(Selected(&page, IDC_RP_PROFIT_PRINTER), "Labels");
        // Sorted by supplier: both picking options; the time needs the orders, the page break the supplier sort.
        EXPECT_TRUE(Enabled(&page, IDC_RP_SELECT_SUPPLIER));
        EXPECT_TRUE(Enabled(&page, IDC_RP_GROUP_BY_SKU));
        EXPECT_TRUE(Enabled(&page, IDC_RP_PICKING_TIME));
        EXPECT_FALSE(Enabled(&page, IDC_RP_SALES_TIME));
        EXPECT_FALSE(Enabled(&page, IDC_RP_SUPPLIER_PAGE_BREAK));
        EXPECT_FALSE(page.GetDlgItem(IDC_RP_PICKING_COMPACT)->IsWindowVisible());
        ExpectSoundLayout(page, "reports", "opened");
        EXPECT_TRUE(SaveWindowImage(&sheet, CString(TVLO_TEST_OUTPUT_DIR) + "/ReportsPage.png"));
        // Sorting by SKU switches off both picking options; sorting by bin number brings back only
        // the grouping by SKU as checked below.
        ClickDlgButton(&page, IDC_RP_PICK_SORT_SKU);
        EXPECT_FALSE(Enabled(&page, IDC_RP_SELECT_SUPPLIER));
        EXPECT_FALSE(Enabled(&page, IDC_RP_GROUP_BY_SKU));
        ClickDlgButton(&page, IDC_RP_PICK_SORT_BIN_NUMBER);
        EXPECT_TRUE(Enabled(&page, IDC_RP_GROUP_BY_SKU));
        // The box was ticked through m_bPickingIncludeOrders, so this click clears it and the time
        // loses what it depends on.
        ClickDlgButton(&page, IDC_RP_PICKING_ORDERS);
        EXPECT_FALSE(Enabled(&page, IDC_RP_PICKING_TIME));
        // Has to come before the page break click, because that box is disabled until stock is
        // sorted by supplier.
        ClickDlgButton(&page, IDC_RP_STOCK_SORT_SUPPLIER);
        EXPECT_TRUE(Enabled(&page, IDC_RP_SUPPLIER_PAGE_BREAK));
        ClickDlgButton(&page, IDC_RP_SUPPLIER_PAGE_BREAK);
        ClickDlgButton(&page, IDC_RP_SALES_AUTO_CLOSE);
        SelectListItem(&page, IDC_RP_SALES_GROUPING, 2);
        SelectListItem(&page, IDC_RP_STOCK_PRINTER, 1);
        ClickDlgButton(&sheet, IDOK);
    });
    EXPECT_EQ(page.m_strSalesGroupingName, channel);
    // The expression is the FieldSQL of the chosen field, here Field4, while the name is the text
    // shown in the list.
    EXPECT_EQ(page.m_strSalesGroupingSQL, "[TOrder].[sChannel]");
    EXPECT_EQ(page.m_bPickingIncludeOrders, 0);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\PickingList", "ReportsSortBy", -1), 2);
    // Each report numbers its sort orders for itself: supplier is 1 for stock but 5 for the
    // picking list.
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\Product", "ReportsSortBy", -1), 1);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\Product", "ReportsSupplierPageBreak", -1), 1);
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\Product", "ReportPrinter", "-"), "Labels");
    // Nobody picked this printer; OK stores the one the list fell back to.
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\PickingList", "ReportPrinter", "-"), "Office");
    // The default passed is the opposite of the expected value, so a setting that was never
    // written fails the check. The click changed the sales report only.
    EXPECT_FALSE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\Sales", "DisMissPrintDialog", true));
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\Profit", "DisMissPrintDialog", false));

    // "Don't group" chosen again stores its text and no expression.
    Run(page, [&](CPropertySheet& sheet) {
        EXPECT_EQ(Selected(&page, IDC_RP_SALES_GROUPING), channel);
        SelectListItem(&page, IDC_RP_SALES_GROUPING, 0);
        ClickDlgButton(&sheet, IDOK);
    });
    EXPECT_EQ(page.m_strSalesGroupingName, TVLO_NO_SALES_GROUPING);
    EXPECT_TRUE(page.m_strSalesGroupingSQL.IsEmpty());
}

TEST_F(ReportOptionsTest, WithoutPrintersTheListsAndPrintersStayEmpty) {
    m_tools.Add("lpstat", "exit 0\n");
    // Removed so that the result does not depend on a file left in the program folder.
    DeleteFile(GetProgramFilePath("QW_TarvelloOrderFields.ini"));
    CReportOptions page;
    Run(page, [&](CPropertySheet& sheet) {
        for (int id : {IDC_RP_PICKING_PRINTER, IDC_RP_SALES_PRINTER, IDC_RP_STOCK_PRINTER, IDC_RP_PROFIT_PRINTER})
            EXPECT_EQ(Combo(&page, id)->GetCount(), 0) << id;
        // Without the order fields file only "Don't group orders" is offered.
        EXPECT_EQ(Combo(&page, IDC_RP_SALES_GROUPING)->GetCount(), 1);
        ClickDlgButton(&sheet, IDOK);
    });
    // An empty printer and a missing one look the same here, so the next check, with its default
    // of -1, proves that OK did write.
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\Sales", "ReportPrinter", ""), "");
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, "\\Sales", "DisMissPrintDialog", -1), 1) << "OK wrote the settings";
    EXPECT_EQ(page.m_strSalesGroupingName, TVLO_NO_SALES_GROUPING);
}

TEST_F(ReportOptionsTest, NumberOfLabelsKeepsThePresetAndRefusesText) {
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    CNumberOfLabelsDlg kept;
    kept.m_nNumber = 3;
    SetModalDialogHook([&](CDialog& d) {
        // The preset number is in the control as text when the dialog opens, and OK hands back the
        // same 3.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_NL_NUMBER), "3");
        ExpectSoundLayout(d, "number of labels", "opened");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/NumberOfLabelsDlg.png"));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(kept.DoModal(), IDOK);
    EXPECT_EQ(kept.m_nNumber, 3);

    CNumberOfLabelsDlg typed;
    // Replaces the hook above. Both attempts run in one pass: the refused OK returns to these
    // steps, which then type a valid number.
    SetModalDialogHook([&](CDialog& d) {
        TypeDlgItemText(&d, IDC_NL_NUMBER, "two");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.GetSafeHwnd() != nullptr) << "a non-number keeps the dialog open";
        TypeDlgItemText(&d, IDC_NL_NUMBER, "7");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(typed.DoModal(), IDOK);
    EXPECT_EQ(typed.m_nNumber, 7);
    // The one box comes from "two"; recording began before the first dialog, so this also shows
    // that 3 and 7 were accepted silently.
    EXPECT_EQ(boxes.GetSize(), 1);
}

}  // namespace
