// The main window's Options command, driven in a child process on a site with
// orders: the sheet shows the window's settings, Cancel leaves them and the
// registry as they were, OK takes them, saves them and applies the list's
// font and order selection, and the next sheet opens on the page used last;
// "List Manager ..." opens the list manager with the fields that use each list.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "connectors/amazon/ui/AmazonProductOptionsDlg.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "commands/ui/GdprOptionsPage.h"
#include "couriers/framework/ui/ShippingOptions.h"
#include "couriers/framework/ui/TrackOptions.h"
#include "couriers/webservices/ui/CourierOptions.h"
#include "database/ViewField.h"
#include "email/ui/EmailCustomersPage.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/CompanyDetailsPage.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "mainwindow/ui/SetupWizardPages.h"
#include "platform/Registry.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "printing/ReportText.h"
#include "printing/ui/FormatAddressPage.h"
#include "printing/ui/MacroOptionsPage.h"
#include "printing/ui/ReportOptions.h"
#include "printing/ui/ReportOptionsPage.h"
#include "products/ui/StockLogSettingsDlg.h"
#include "resources/tvlo/FormatAddressResource.h"
#include "resources/tvlo/OptionsResource.h"
#include "resources/tvlo/PrintFieldsResource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/FieldValueListStore.h"
#include "views/ui/DisplayOptions.h"
#include "views/ui/FieldListsEditor.h"
#include "views/ui/OtherOptions.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {

// Drives the Options sheet of the real main window from a dialog hook in a child process, while
// the parent prepares the site and registry and checks the child's exit code. In the first pair of
// tests the window opens the sheet three times and a counter tells the hook what to do: change and
// cancel, change and accept, then open two further dialogs and cancel. Window members and registry
// are compared between the rounds, and the parent reads the registry again once the child has
// closed. The second pair goes from window to sheet to list editor, each opened inside the call
// before it.
class OptionsCommandTest : public UiTest {};

// The default of -1 tells a value that was never written from a stored 0, which the checks after
// Cancel depend on.
int Stored(const char* name) { return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", name, -1); }

// sField of the site's TText rows in ID order.
CString StoredFields() {
    CString all;
    CDatabaseConnection conn;
    CReportText rs(&conn.m_database);
    // The word "closed" matches no field name, so a table that cannot be opened fails the caller's
    // comparison instead of looking like an empty one.
    if (!rs.Open()) return "closed";
    // Each name is followed by a space, so a caller can search for a whole name with its end.
    for (; !rs.IsEOF(); rs.MoveNext()) all += rs.m_sField + " ";
    rs.Close(TRUE);
    return all;
}

TEST_F(OptionsCommandTest, SheetOverTheWindowSettings) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    // Both values are seeds the child looks for in its first sheet: the 0 to see it shown as 1,
    // and the 15 to see the font size come from the registry.
    reg.WriteInt(REG_PRODUCT_TVLO, "", "DisplayOptionsShowTopOrders", 0);
    reg.WriteString(REG_PRODUCT_TVLO, "\\OrderViews", "LSize", "15");
    CloseRegistryStore();
    HANDLE child = StartChild("OptionsCommandTest.ChildRunsTheOptions", "options", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    // The child still finds the seeded 0 here after OK while its window is open; 25 is there only
    // after the window has closed, so this check belongs in the parent.
    EXPECT_EQ(Stored("DisplayOptionsShowTopOrders"), 25);
    EXPECT_EQ(Stored("DisplayOptionsShowTopOrdersOn"), 1);
    EXPECT_EQ(Stored("DisplayDeletedOptions"), 0);
    EXPECT_EQ(Stored("OtherAutoRefund"), 1);
    EXPECT_EQ(Stored("OtherAutoPurgeOrders"), 0);
    // The box for this was clicked only in the sheet that was cancelled, so the value the window
    // writes must still be 1.
    EXPECT_EQ(Stored("DisplayOrderRefunds"), 1);
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\OrderViews", "LSize", ""), "19");
    EXPECT_EQ(Stored("AddressBlockWidth"), 40);
    EXPECT_EQ(Stored("IncludeCountryPrintName"), 0);
    // The child ticked upper case for the delivery name, which was on capitals before; the pair
    // must be stored as 1 and 0, not both as 1.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\Format Address", "Name del upper", -1), 1);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\Format Address", "Name del cap", -1), 0);
    // The child never clicks this one, so its 1 is not the result of a click.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\Format Address", "Postcode del upper", -1), 1);
    CloseRegistryStore();
}

TEST_F(OptionsCommandTest, ChildRunsTheOptions) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    int sheets = 0;
    bool driven = false;
    int stockLogDialogs = 0, amazonDialogs = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (dynamic_cast<CStockLogSettingsDlg*>(&dialog) || dynamic_cast<CAmazonProductOptionsDlg*>(&dialog)) {
            // The conditional picks which of the two counters is raised; the dialogs themselves
            // are only cancelled.
            ++(dynamic_cast<CStockLogSettingsDlg*>(&dialog) ? stockLogDialogs : amazonDialogs);
            ClickDlgButton(&dialog, IDCANCEL);
            return;
        }
        if (auto* sheet = dynamic_cast<CPropertySheet*>(&dialog)) {
            // The pages are fetched by position below, and the page used last is compared as an
            // index, so a page added or moved means changing these numbers throughout the test.
            ASSERT_EQ(sheet->GetPageCount(), 15);
            EXPECT_TRUE(dynamic_cast<CGRPROptions*>(sheet->GetPage(3)));
            EXPECT_TRUE(dynamic_cast<CCourierOptions*>(sheet->GetPage(4)));
            EXPECT_TRUE(dynamic_cast<CShippingOptions*>(sheet->GetPage(2)));
            EXPECT_TRUE(dynamic_cast<CEmailCustomersPage*>(sheet->GetPage(9)));
            EXPECT_TRUE(dynamic_cast<CCompanyDetails*>(sheet->GetPage(11)));
            EXPECT_TRUE(dynamic_cast<CBackupOptions*>(sheet->GetPage(12)));
            EXPECT_TRUE(dynamic_cast<CReportOptions*>(sheet->GetPage(13)));
            EXPECT_TRUE(dynamic_cast<CTrackOptions*>(sheet->GetPage(14)));
            const char* documents[] = {"Invoice Options", "Packing List Options", "Purchase Order Options"};
            for (int i = 0; i < 3; ++i) {
                // The three report pages share one class, so the cast cannot tell them apart; the
                // titles at positions 5, 6 and 7 do.
                auto* page = dynamic_cast<CReportOptionsPage*>(sheet->GetPage(5 + i));
                ASSERT_TRUE(page);
                EXPECT_EQ(page->GetPageTitle(), documents[i]);
            }
            auto* display = dynamic_cast<CDisplayOptions*>(sheet->GetPage(0));
            auto* other = dynamic_cast<COtherOptions*>(sheet->GetPage(1));
            auto* address = dynamic_cast<CFormatAddressPage*>(sheet->GetPage(8));
            auto* fields = dynamic_cast<CMacroOptionsPage*>(sheet->GetPage(10));
            ASSERT_TRUE(display && other && address && fields);
            // Counted once for each sheet opened. The first and third rounds return early, and the
            // code after them is the second round, although it stands last.
            if (++sheets == 1) {
                EXPECT_EQ(sheet->GetActiveIndex(), 0);
                EXPECT_EQ(display->GetDlgItemTextString(IDC_DO_FIRST_COUNT), "1");  // a stored 0 shows 1
                EXPECT_EQ(display->GetDlgItemTextString(IDC_DO_FONT_SIZE), "15");
                EXPECT_EQ(display->IsDlgButtonChecked(IDC_DO_NOT_DELETED), static_cast<UINT>(BST_CHECKED));
                // Three boxes on two pages are changed and then dropped by Cancel; the second
                // sheet looks at all three again.
                ClickDlgButton(display, IDC_DO_SHOW_REFUNDS);
                // Page 1 is left active on purpose: the next sheet must open on it even though
                // this one is cancelled.
                sheet->SetActivePage(1);
                ClickDlgButton(other, IDC_OO_AUTO_REFUND);
                ClickDlgButton(other, IDC_OO_AUTO_PURGE_ORDERS);
                ClickDlgButton(sheet, IDCANCEL);
                return;
            }
            if (sheets == 3) {
                // The other page's two dialogs, which the window installs.
                sheet->SetActivePage(1);
                // The click returns after the dialog has been through this hook and closed, so the
                // counters can be checked straight away.
                ClickDlgButton(other, IDC_OO_LOG_SETTINGS);
                ClickDlgButton(other, IDC_OO_AMAZON_OPTIONS);
                EXPECT_EQ(stockLogDialogs, 1);
                EXPECT_EQ(amazonDialogs, 1);
                sheet->SetActivePage(8);
                // The address page of the window, open on its saved choice since it was the page used last.
                EXPECT_EQ(sheet->GetActiveIndex(), 8);
                EXPECT_EQ(address->IsDlgButtonChecked(IDC_FA_NAME_DEL_UPPER), static_cast<UINT>(BST_CHECKED));
                EXPECT_EQ(address->IsDlgButtonChecked(IDC_FA_NAME_DEL_CAP), static_cast<UINT>(BST_UNCHECKED));
                // Changed only to be thrown away by the Cancel below; the window's branch then
                // expects the stored value to be still 0.
                ClickDlgButton(address, IDC_FA_COUNTRY_INV_UPPER);
                ClickDlgButton(sheet, IDCANCEL);
                return;
            }
            // Opens on the page used last, with nothing of the cancelled sheet.
            EXPECT_EQ(sheet->GetActiveIndex(), 1);
            // These are the states from before the cancelled clicks. Each click below turns its
            // box over, so the refund box ends as 1 and the purge box as 0, the values read from
            // the registry afterwards.
            EXPECT_EQ(other->IsDlgButtonChecked(IDC_OO_AUTO_REFUND), static_cast<UINT>(BST_UNCHECKED));
            EXPECT_EQ(other->IsDlgButtonChecked(IDC_OO_AUTO_PURGE_ORDERS), static_cast<UINT>(BST_CHECKED));
            ClickDlgButton(other, IDC_OO_AUTO_REFUND);
            ClickDlgButton(other, IDC_OO_AUTO_PURGE_ORDERS);
            sheet->SetActivePage(0);
            EXPECT_EQ(display->IsDlgButtonChecked(IDC_DO_SHOW_REFUNDS), static_cast<UINT>(BST_CHECKED));
            // The address values of the window; the site's standard print fields, once.
            sheet->SetActivePage(10);
            // The width starts at 35, so the 40 the parent finds can only come from the text typed
            // below.
            EXPECT_EQ(fields->GetDlgItemTextString(IDC_PF_WIDTH), "35");
            EXPECT_EQ(fields->m_list.GetItemCount(), 17);
            EXPECT_EQ(fields->m_list.GetItemText(0, 0), "[%INV_LABEL_TEXT%]");
            TypeDlgItemText(fields, IDC_PF_WIDTH, "40");
            ClickDlgButton(fields, IDC_PF_COUNTRY_ALWAYS);
            sheet->SetActivePage(0);
            ClickDlgButton(display, IDC_DO_ALL_ORDERS);
            // This choice brings up the sorting hint, the single message box counted at the end,
            // and makes the count of 25 take effect.
            ClickDlgButton(display, IDC_DO_SHOW_FIRST);
            TypeDlgItemText(display, IDC_DO_FIRST_COUNT, "25");
            TypeDlgItemText(display, IDC_DO_FONT_SIZE, "19");
            // Upper-case delivery names: the box just ticked wins its pair.
            sheet->SetActivePage(8);
            // The precondition for the next click: capitals are ticked, so ticking upper case has
            // something to clear.
            EXPECT_EQ(address->IsDlgButtonChecked(IDC_FA_NAME_DEL_CAP), static_cast<UINT>(BST_CHECKED));
            ClickDlgButton(address, IDC_FA_NAME_DEL_UPPER);
            ClickDlgButton(sheet, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        // Other dialogs give a null pointer here and are left alone; the flag keeps the sequence
        // to a single run.
        if (!window || driven) return;
        driven = true;
        // The window made the site's standard print fields when it opened it.
        const CString standard = StoredFields();
        // The 19 characters are the 18 of the first name and the space StoredFields puts after it.
        EXPECT_EQ(standard.Left(19), "[%INV_LABEL_TEXT%] ");
        EXPECT_NE(standard.Find("[%ORDER_LINE_SEPARATOR%] "), -1);
        // The low word carries the command id, and a high word of 0 with no control handle is what
        // a menu choice sends. SendMessage returns only when the sheet has closed, so the counter
        // and the members can be read on the next line.
        window->SendMessage(WM_COMMAND, MAKELONG(32794, 0), 0);
        EXPECT_EQ(sheets, 1);
        EXPECT_TRUE(window->m_bDisplayOrderRefunds);
        EXPECT_TRUE(window->m_bOtherAutoPurgeOrders);
        // Neither value was seeded by the parent, so -1 means that nothing has written them so
        // far.
        EXPECT_EQ(Stored("OtherAutoRefund"), -1) << "Cancel writes nothing";
        EXPECT_EQ(Stored("OtherAutoPurgeOrders"), -1) << "Cancel writes nothing";

        // Taken before the second sheet, which turns on all orders and a limit of 25; the list may
        // grow from that but must not get shorter.
        const int listedBefore = window->m_lstOrders.GetItemCount();
        window->SendMessage(WM_COMMAND, MAKELONG(32794, 0), 0);
        EXPECT_EQ(sheets, 2);
        EXPECT_EQ(window->m_nDisplayDeletedOptions, 0);
        EXPECT_EQ(window->m_nDisplayOptionsShowTopOrders, 25);
        EXPECT_FALSE(window->m_bOtherAutoPurgeOrders);
        // Written at once only where the sheet writes it (the rest at the close), and applied to the list.
        EXPECT_EQ(Stored("OtherAutoPurgeOrders"), 0);
        EXPECT_EQ(Stored("OtherAutoRefund"), 1) << "the page's own";
        // Still the parent's seed, although the window's member is already 25: this value waits
        // for the window to close.
        EXPECT_EQ(Stored("DisplayOptionsShowTopOrders"), 0);
        EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\OrderViews", "LSize", ""), "19");
        LOGFONT font{};
        ASSERT_TRUE(GetWindowLogFont(&window->m_lstOrders, &font));
        // A negative height asks for the size of the characters without the line's internal
        // leading, so the 19 typed on the page becomes -19.
        EXPECT_EQ(font.lfHeight, -19);
        EXPECT_GE(window->m_lstOrders.GetItemCount(), listedBefore);
        EXPECT_EQ(boxes.GetSize(), 1);  // the sorting hint of "Only show first"
        // Compared with the list read before any sheet was opened, so opening the print fields
        // page twice must not add the standard rows again.
        EXPECT_EQ(StoredFields(), standard) << "no second set of standard rows";
        // A cancelled sheet stores nothing of the address page.
        window->SendMessage(WM_COMMAND, MAKELONG(32794, 0), 0);
        EXPECT_EQ(sheets, 3);
        // Expects 0 and not -1: the second sheet's OK has stored the page's choices, and the tick
        // of the third was cancelled.
        EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\Format Address", "Country inv upper", -1), 0);
        // Closing is part of the test, since the parent checks values that are written only now.
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // Guards the rounds: if a command opened no sheet, the checks inside the hook would be skipped
    // without a failure.
    EXPECT_EQ(sheets, 3);
}

TEST_F(OptionsCommandTest, ListManagerFromTheDisplayPage) {
    MakeSiteWithOrders(Home());
    HANDLE child = StartChild("OptionsCommandTest.ChildRunsTheListManager", "lists", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(OptionsCommandTest, ChildRunsTheListManager) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    // Written before the application starts, into the program folder just entered. The number in a
    // section name is the list's id: fields refer to the first list as 7, and list 3, of type
    // Number, is there to be left out.
    WriteWholeFile(GetProgramFilePath(CFieldValueListStore::kFileName),
                   "[ListDetails]\r\nVersion=1\r\n"
                   "[Field_Value_List_7]\r\nName=Colours\r\nType=Text\r\nItemCount=1\r\nItem0=Red\r\n"
                   "[Field_Value_List_3]\r\nName=Sizes\r\nType=Number\r\nItemCount=1\r\nItem0=1\r\n");
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    // The editor's checks run only if it opens, so its flag is tested after the command.
    bool driven = false, editorShown = false;
    CString fieldName;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* editor = dynamic_cast<CFieldListsEditor*>(&dialog)) {
            editorShown = true;
            auto* lists = static_cast<CComboBox*>(editor->GetDlgItem(IDC_LISTS_COMBO));
            auto* usedBy = static_cast<CListBox*>(editor->GetDlgItem(IDC_LISTS_USED_BY));
            // Text lists only, the first one shown, with the field that uses it.
            ASSERT_EQ(lists->GetCount(), 1);
            EXPECT_EQ(editor->GetDlgItemTextString(IDC_LISTS_TYPE), "Text");
            // Two fields were given a list id, but the second points at list 9, which the file
            // does not have; only the field on list 7 may appear.
            ASSERT_EQ(usedBy->GetCount(), 1);
            CString used;
            usedBy->GetText(0, used);
            EXPECT_EQ(used, fieldName);
            ClickDlgButton(editor, IDCANCEL);
            return;
        }
        if (auto* sheet = dynamic_cast<CPropertySheet*>(&dialog)) {
            auto* display = dynamic_cast<CDisplayOptions*>(sheet->GetPage(0));
            ASSERT_TRUE(display);
            sheet->SetActivePage(0);
            // Returns after the editor has been checked and cancelled in the branch above; only
            // then is the sheet itself cancelled.
            ClickDlgButton(display, IDC_DO_LIST_MANAGER);
            ClickDlgButton(sheet, IDCANCEL);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        // At least two fields are needed, as the first two are changed below.
        ASSERT_TRUE(window->m_pViews && window->m_pViews->m_arrFields.GetSize() > 1);
        // One field on the text list, one on a list that does not exist; ids of 0 use none.
        window->m_pViews->m_arrFields[0]->m_nListID = 7;
        window->m_pViews->m_arrFields[1]->m_nListID = 9;
        // Has to be set before the command is sent: the editor's branch compares against it while
        // that call is still running.
        fieldName = window->m_pViews->m_arrFields[0]->m_sName;
        window->SendMessage(WM_COMMAND, MAKELONG(32794, 0), 0);
        EXPECT_TRUE(editorShown);
        // The message reads the first box only when there is one, so an empty array is not
        // indexed.
        EXPECT_TRUE(boxes.IsEmpty()) << (boxes.IsEmpty() ? "" : boxes[0].GetString());
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
