// The main window's "Print Order &View" in a child process on a site with orders:
// the ticked orders only, the status and site in the heading, the totals of the view's price column.
#include <gtest/gtest.h>

#include <cstdio>

#include "ChildRole.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/File.h"
#include "platform/PrintDlg.h"
#include "platform/Registry.h"
#include "platform/ui/MenuBar.h"
#include "printing/ListPrinter.h"
#include "printing/ui/ListPrintDevice.h"
#include "tests/support/PdfText.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The parent test builds a site and runs the other test in a child process, judging it by its exit
// code alone. The child starts the whole application, and the modal dialog hook takes over once
// the main window opens: it ticks two orders, chooses the print command and closes the window.
// Replaced print and file-choosing backends send the output to a PDF file, whose text the child
// then searches.
class PrintOrderViewCommandTest : public UiTest {};

TEST_F(PrintOrderViewCommandTest, TheTickedOrdersPrintWithTheirTotal) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child = StartChild("PrintOrderViewCommandTest.ChildPrints", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(PrintOrderViewCommandTest, ChildPrints) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CFakeTools tools;
    tools.Add("lpstat", "echo Office_Laser\n");
    CStringArray boxes;
    // Yes: the ticked orders only; No: no highlight colours.
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDNO; });
    InstallListPrintDevice();
    // Setting the flag and returning TRUE acts as a user who ticked "print to file" and pressed
    // OK; the chooser below then supplies the path.
    SetPrintDlgBackend([](PRINTDLG* record) {
        record->Flags |= PD_PRINTTOFILE;
        return TRUE;
    });
    const CString target = home + "order view.pdf";
    SetListPrintFileChooser([&](CString& path) {
        path = target;
        return true;
    });
    // The hook can run for more than one dialog, so this flag lets it drive the main window only
    // once.
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        PumpMessages(50);
        CListCtrl& list = window->m_lstOrders;
        ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItemText(i, 0) == "A-1001" || list.GetItemText(i, 0) == "A-1006") list.SetCheck(i);
        EXPECT_TRUE(ChooseMenuBarCommand(window, 32787));
        PumpMessages(50);
        // InitInstance below doesn't return until the main window has closed.
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
    // An ASSERT, because the next line reads boxes[0].
    ASSERT_GE(boxes.GetSize(), 1);
    EXPECT_EQ(boxes[0], "Do you want to just print the selected orders?\n(Choose No to print all Orders)");
    const std::string text = PdfText(target);
    EXPECT_NE(text.find("Selected "), std::string::npos) << text;
    EXPECT_NE(text.find("orders for Website1"), std::string::npos) << text;
    EXPECT_NE(text.find("A-1001"), std::string::npos) << text;
    EXPECT_NE(text.find("A-1006"), std::string::npos) << text;
    // A-1002 was not ticked, so finding it would mean that the print ignored the ticks.
    EXPECT_EQ(text.find("A-1002"), std::string::npos) << text;
    EXPECT_NE(text.find("£112.50"), std::string::npos) << text;                       // £12.50 and £100.00
    EXPECT_NE(text.find("Page 1 of 2 (Row 1 Column 1)"), std::string::npos) << text;  // the view is two pages wide
    EXPECT_NE(text.find("Printed at "), std::string::npos) << text;
    // The exit status carries any failure to the parent, which expects 0.
    if (::testing::Test::HasFailure()) _exit(1);
}

}  // namespace
