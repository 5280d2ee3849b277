// "&Fast Pick" from the main window in a child process offscreen: the window set up through its controls, orders
// scanned in the scan window (one unknown), each found order's packing list printed through lp (never its invoice)
// and its comment stored in C7; then the invoice task alone prints only the invoice.
#include <gtest/gtest.h>

#include <string>

#include "ChildRole.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "mainwindow/ui/FastPickDlg.h"
#include "platform/File.h"
#include "platform/WindowServer.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/MenuBar.h"
#include "resources/tvlo/FastPickResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/ScanBarcodes.h"

namespace {

using FastPickCommandTest = UiTest;

// The search goes on one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa". The markers searched for here cannot overlap themselves, so for them this is a
// plain count.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

TEST_F(FastPickCommandTest, ScannedOrdersPrintTheirPackingListsAndTakeTheirComments) {
    MakeSiteWithOrders(Home());
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "fakepdf <FileName> <OutputFileName>");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate", "Templates\\I.html");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportTemplate", "Templates\\P.html");
    // The setting that prints both documents is on, so the child can prove that a FastPick task
    // still prints only its own one.
    reg.WriteBool(REG_PRODUCT_TVLO, "", "PrintInvoiceAndPackList", true);
    // Each template reduces a document to a marker with its order number. Order 17 gives {P:17} on
    // a packing list and {I:17} on an invoice, so the printed text tells both the kind and the
    // order.
    WriteWholeFile(GetProgramFilePath("Templates/I.html"), "<p>{I:[%ORD_NUM%]}</p>");
    WriteWholeFile(GetProgramFilePath("Templates/P.html"), "<p>{P:[%ORD_NUM%]}</p>");
    CloseRegistryStore();
    CFakeTools tools;
    // The variable has to be set before the child starts, as the child inherits it and the lp
    // script writes to the file it names.
    ScopedEnv jobs("JOBS", Home() + "jobs.txt");
    // The PDF step just copies the HTML, which keeps the markers readable. The lp script appends
    // its fourth argument and then a <JOB> line to one file, so it depends on the program passing
    // the document in that place.
    tools.Add("fakepdf", "cp \"$1\" \"$2\"\n");
    tools.Add("lpstat", "echo Office\n");
    tools.Add("lp", "cat \"$4\" >> \"$JOBS\"; echo '<JOB>' >> \"$JOBS\"\n");
    HANDLE child = StartChild("FastPickCommandTest.ChildScans", "scan", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
}

TEST_F(FastPickCommandTest, ChildScans) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    const std::string jobsFile = std::string(home) + "jobs.txt";
    // The file is read anew on each call, and it does not exist until the first job is printed,
    // which counts as empty text.
    auto printed = [&] { return PathFileExists(jobsFile.c_str()) ? ReadWholeFile(jobsFile.c_str()) : std::string(); };
    CString number;
    long seq = 0;
    CStringArray logged;
    int scans = 0;
    CPellorisDlg* main = nullptr;
    // The first callback works on the main window and opens FastPick. The second is called for the
    // dialogs and is entered again while it runs: clicking the run button in the FastPick part
    // opens the scan window, which the first branch handles before the click returns.
    RunMainWindow(
        [&](CPellorisDlg& window) {
            main = &window;
            CDatabaseConnection db;
            seq = QueryBoundLong(db, "SELECT MIN(nOrderSeq) FROM TOrder WHERE sSalesNum <> ''", {});
            QueryBound(db, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, number);
            ASSERT_FALSE(number.IsEmpty());
            EXPECT_TRUE(ChooseMenuBarCommand(&window, 32990)) << "Tools, Fast Pick";
            PumpMessages(100);
        },
        [&](CDialog& dialog) {
            if (auto* scan = dynamic_cast<CScanBarcodes*>(&dialog)) {
                ++scans;
                // The percent sign ends a comment and the plus sign ends a number. For order 17
                // the first scan types "note%17+NOSUCH+", which is one commented order and one
                // unknown number. The second scan types only "17+".
                const CString typed = scans == 1 ? "note%" + number + "+NOSUCH+" : number + "+";
                for (int i = 0; i < typed.GetLength(); ++i)
                    TypeCharacter(&scan->m_edit, static_cast<unsigned char>(typed[i]));
                // The log has to be copied before the window is closed below, as the checks on it
                // are made after the main window has ended.
                for (int i = 0; i < scan->m_log.GetCount(); ++i) {
                    CString line;
                    scan->m_log.GetText(i, line);
                    logged.Add(line);
                }
                if (scans == 1) {
                    SaveWindowImage(scan, TVLO_TEST_OUTPUT_DIR "/dialog-366-fastpick.png");
                    ExpectSoundLayout(*scan, "scan barcodes", "fastpick");
                }
                scan->SendMessage(WM_CLOSE);
                return;
            }
            auto* fast = dynamic_cast<CFastPickDlg*>(&dialog);
            if (!fast) return;
            // The scanner off: the delimiter controls hide and the button runs the tasks once.
            ClickDlgButton(fast, IDC_FP_USE_SCANNER);
            EXPECT_FALSE(fast->GetDlgItem(IDC_FP_ORDER_END)->IsWindowVisible());
            EXPECT_EQ(fast->GetDlgItemTextString(IDC_FP_RUN), "Run Tasks");
            ClickDlgButton(fast, IDC_FP_USE_SCANNER);
            EXPECT_TRUE(fast->GetDlgItem(IDC_FP_ORDER_END)->IsWindowVisible());
            EXPECT_EQ(fast->GetDlgItemTextString(IDC_FP_RUN), "Scan Orders to Run Tasks");
            EXPECT_FALSE(fast->GetDlgItem(IDC_FP_COMMENT)->IsWindowEnabled());
            ClickDlgButton(fast, IDC_FP_COMMENT_ON);
            EXPECT_TRUE(fast->GetDlgItem(IDC_FP_COMMENT)->IsWindowEnabled());
            EXPECT_TRUE(fast->GetDlgItem(IDC_FP_CUSTOM_FIELD)->IsWindowEnabled());
            // The selection counts from 0, so 6 is the seventh entry. That is why the comment is
            // looked for in column C7 and the saved CustomID is expected to be 7.
            fast->GetDlgItem(IDC_FP_CUSTOM_FIELD)->SendMessage(CB_SETCURSEL, 6, 0);
            ClickDlgButton(fast, IDC_FP_PACKING_LIST);
            SaveWindowImage(fast, TVLO_TEST_OUTPUT_DIR "/dialog-364.png");
            ExpectSoundLayout(*fast, "fastpick", "shown");
            // Scan: "note" for the known order, then an unknown number.
            ClickDlgButton(fast, IDC_FP_RUN);
            {
                CDatabaseConnection db;
                // Exactly one row shows that storing the comment did not add a second row of
                // custom values for the order.
                EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TCustomValues WHERE nOrderSeq = ?", {BoundLong(seq)}), 1);
                CString c7;
                QueryBound(db, "SELECT C7 FROM TCustomValues WHERE nOrderSeq = ?", {BoundLong(seq)}, c7);
                EXPECT_EQ(c7, "note");
            }
            std::string jobs = printed();
            EXPECT_EQ(Count(jobs, "<JOB>"), 1) << jobs;
            EXPECT_EQ(Count(jobs, "{P:" + std::string(number) + "}"), 1) << jobs;
            EXPECT_EQ(Count(jobs, "{I:"), 0) << "the window prints both, the task its own document only: " << jobs;
            // The invoice task alone.
            ClickDlgButton(fast, IDC_FP_PACKING_LIST);
            ClickDlgButton(fast, IDC_FP_INVOICE);
            ClickDlgButton(fast, IDC_FP_RUN);
            jobs = printed();
            // The job file is never emptied, so the counts add up over the runs: one packing list
            // from the first and one invoice from the second make two jobs, and the number of
            // packing lists stays at 1.
            EXPECT_EQ(Count(jobs, "<JOB>"), 2) << jobs;
            EXPECT_EQ(Count(jobs, "{I:" + std::string(number) + "}"), 1) << jobs;
            EXPECT_EQ(Count(jobs, "{P:"), 1) << jobs;
            // The packing-list feature switched off: its check greys and its task is skipped though ticked; without
            // the scanner "Run Tasks" runs once for the typed number.
            main->m_nFeaturesAvailable &= ~0x400000;
            ClickDlgButton(fast, IDC_FP_INVOICE);
            ClickDlgButton(fast, IDC_FP_PACKING_LIST);
            ClickDlgButton(fast, IDC_FP_USE_SCANNER);
            EXPECT_FALSE(fast->GetDlgItem(IDC_FP_PACKING_LIST)->IsWindowEnabled());
            EXPECT_TRUE(fast->GetDlgItem(IDC_FP_INVOICE)->IsWindowEnabled());
            fast->SetDlgItemText(IDC_FP_NUMBER, number);
            fast->SetDlgItemText(IDC_FP_COMMENT, "again");
            // Enter in the number box runs the tasks and leaves the window open.
            PressKey(fast->GetDlgItem(IDC_FP_NUMBER), VK_RETURN);
            PumpMessages();
            EXPECT_TRUE(fast->IsRunningModal());
            EXPECT_EQ(scans, 2) << "no scan window without the scanner";
            // The text is compared whole with that of the previous run, so a job of either kind
            // would be noticed.
            EXPECT_EQ(printed(), jobs);
            {
                CDatabaseConnection db;
                CString c7;
                QueryBound(db, "SELECT C7 FROM TCustomValues WHERE nOrderSeq = ?", {BoundLong(seq)}, c7);
                EXPECT_EQ(c7, "again") << "the comment task still runs";
            }
            // The scanner goes back on so that the resized layout is checked with the delimiter
            // controls showing.
            ClickDlgButton(fast, IDC_FP_USE_SCANNER);
            ResizeWindowClient(fast, 900, 700);
            ExpectSoundLayout(*fast, "fastpick", "resized");
            // The close box keeps what was typed since the last run, as "Close" does.
            TypeDlgItemText(fast, IDC_FP_COMMENT, "closing");
            fast->SendMessage(WM_CLOSE);
        });
    EXPECT_EQ(scans, 2);
    auto has = [&](const CString& text) {
        for (const CString& line : logged)
            if (line.Find(text) >= 0) return true;
        return false;
    };
    EXPECT_TRUE(has("--------------------------"));
    EXPECT_TRUE(has(number + " found"));
    EXPECT_TRUE(has("NOSUCH not found"));
    EXPECT_TRUE(has("Adding Comment : note"));
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\QuickPick", "CustomID", 0), 7);
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "\\QuickPick", "Enable", false));
    // The last run used "again", so finding "closing" proves that the text was saved on closing
    // and not merely at the run.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\QuickPick", "Comment", ""), "closing");
}

}  // namespace

namespace {

// Started with "-Z": the main window hides behind the FastPick window, whose "Close" ends the program without the
// main window's settings being saved (the FastPick window saves its own).
TEST_F(FastPickCommandTest, FastPickModeEndsWithItsWindowAndSavesNoWindowSettings) {
    MakeSiteWithOrders(Home());
    HANDLE child = StartChild("FastPickCommandTest.ChildRunsFastPickMode", "fastpick", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    // The store is closed before reading, so that the values come from what the child saved.
    CloseRegistryStore();
    CRegistryKey reg;
    // The default is a marker that comes back only when the value is missing, so getting it shows
    // that the main window wrote nothing. The comment below shows that the FastPick window did
    // write its own settings in the same run.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "Remote drive name", "<unsaved>"), "<unsaved>");
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\QuickPick", "Comment", ""), "bye");
}

TEST_F(FastPickCommandTest, ChildRunsFastPickMode) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        // The start posts "&Fast Pick" to the window.
        PumpMessages();
        ASSERT_TRUE(window->m_pFastPick && window->m_pFastPick->m_hWnd);
        CFastPickDlg& fast = *window->m_pFastPick;
        EXPECT_FALSE(window->IsWindowVisible());
        EXPECT_TRUE(fast.IsWindowVisible());
        // In this mode FastPick is not modal, so it is reached through the main window's pointer
        // and driven from the main window's hook.
        EXPECT_FALSE(fast.IsRunningModal());
        fast.SetComment("bye");
        // No close message is sent to the main window here. If this click did not end the program,
        // InitInstance would not return and the parent's wait for the child would fail.
        ClickDlgButton(&fast, IDOK);
    });
    CPellorisApp app;
    CStringArray args;
    args.Add("QW_TVLO");
    args.Add("-Z");
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
