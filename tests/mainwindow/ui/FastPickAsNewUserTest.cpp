// QW_TVLO started with "-Z" on the demo site (embedded and on a MariaDB server) in a child process, tried as a new
// packer would: FastPick set up through its controls for a scanner that ends each number with Enter and puts a
// comment before it, three orders scanned (one unknown) with the Enter reaching the scan window's default button,
// the log read in the scan window, then "Close" ends the program. The two known orders have their packing lists
// printed through lp and their comments in their notes; the main window's settings stay unsaved, FastPick's are kept.
#include <gtest/gtest.h>

#include <string>

#include "ChildRole.h"
#include "FakeTools.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "SiteEngines.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "mainwindow/ui/FastPickDlg.h"
#include "platform/File.h"
#include "platform/ui/KeyPreTranslation.h"
#include "resources/tvlo/FastPickResource.h"
#include "resources/tvlo/OrderListDialogsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/ScanBarcodes.h"

namespace {

class FastPickAsNewUserTest : public UiTest {
protected:
    void TearDown() override {
        if (!m_schema.IsEmpty()) MariaDbServer::FromEnvironment().DropDatabase(m_schema);
        UiTest::TearDown();
    }
    void WalkAndCheck();
    CString m_schema;
};

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

// The first two orders with a sales number: their ids and numbers.
void TwoOrders(long seq[2], CString number[2]) {
    CDatabaseConnection db;
    seq[0] = QueryBoundLong(db, "SELECT MIN(nOrderSeq) FROM TOrder WHERE sSalesNum <> ''", {});
    seq[1] = QueryBoundLong(db, "SELECT MIN(nOrderSeq) FROM TOrder WHERE sSalesNum <> '' AND nOrderSeq > ?",
                            {BoundLong(seq[0])});
    for (int i = 0; i < 2; ++i) {
        QueryBound(db, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq[i])}, number[i]);
        ASSERT_FALSE(number[i].IsEmpty());
    }
}

TEST_F(FastPickAsNewUserTest, ThreeScansPrintTwoPackingListsAndTheProgramEndsWithFastPick) {
    MakeSiteWithOrders(Home());
    WalkAndCheck();
}

TEST_F(FastPickAsNewUserTest, OnAMariaDbSite) {
    const MariaDbServer server = MariaDbServer::FromEnvironment();
    if (!server.Available()) GTEST_SKIP() << "the MariaDB server of scripts/test.sh is not running";
    m_schema = server.CreateDatabase();
    MakeServerSiteWithOrders(Home(), server, m_schema);
    WalkAndCheck();
}

void FastPickAsNewUserTest::WalkAndCheck() {
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "fakepdf <FileName> <OutputFileName>");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate", "Templates\\I.html");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Packing List Options", "ReportTemplate", "Templates\\P.html");
    WriteWholeFile(GetProgramFilePath("Templates/I.html"), "<p>{I:[%ORD_NUM%]}</p>");
    WriteWholeFile(GetProgramFilePath("Templates/P.html"), "<p>{P:[%ORD_NUM%]}</p>");
    CloseRegistryStore();
    CFakeTools tools;
    ScopedEnv jobs("JOBS", Home() + "jobs.txt");
    tools.Add("fakepdf", "cp \"$1\" \"$2\"\n");
    tools.Add("lpstat", "echo Office\n");
    tools.Add("lp", "cat \"$4\" >> \"$JOBS\"; echo '<JOB>' >> \"$JOBS\"\n");
    HANDLE child = StartChild("FastPickAsNewUserTest.ChildScans", "fastpick", Home(), "mainwindow_ui_tests");
    ASSERT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";

    long seq[2];
    CString number[2];
    TwoOrders(seq, number);
    const std::string printed = PathFileExists(Home() + "jobs.txt") ? ReadWholeFile(Home() + "jobs.txt") : "";
    EXPECT_EQ(Count(printed, "<JOB>"), 2) << printed;
    for (const CString& n : number) EXPECT_EQ(Count(printed, "{P:" + std::string(n) + "}"), 1) << printed;
    EXPECT_EQ(Count(printed, "{I:"), 0) << printed;
    CDatabaseConnection db;
    const char* comments[] = {"fragile", "gift wrap"};
    for (int i = 0; i < 2; ++i) {
        CString notes;
        QueryBound(db, "SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq[i])}, notes);
        EXPECT_NE(notes.Find(CString(":") + comments[i]), -1) << notes;
    }
    CloseRegistryStore();
    CRegistryKey saved;
    EXPECT_EQ(saved.ReadString(REG_PRODUCT_TVLO, "", "Remote drive name", "<unsaved>"), "<unsaved>");
    EXPECT_EQ(saved.ReadString(REG_PRODUCT_TVLO, "\\QuickPick", "OrderEndChars", ""), "<ENTER>");
    EXPECT_FALSE(saved.ReadBool(REG_PRODUCT_TVLO, "\\QuickPick", "StoreMemo", true));
    EXPECT_TRUE(saved.ReadBool(REG_PRODUCT_TVLO, "\\QuickPick", "PackingList", false));
}

TEST_F(FastPickAsNewUserTest, ChildScans) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    long seq[2] = {};
    CString number[2];
    bool started = false;
    int scans = 0;
    CStringArray logged;
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* scan = dynamic_cast<CScanBarcodes*>(&dialog)) {
            ++scans;
            // The scanner sends "comment%number" and Enter; the last code is no order's.
            for (const CString& code : {"fragile%" + number[0], "gift wrap%" + number[1], CString("X-404")}) {
                for (int i = 0; i < code.GetLength(); ++i)
                    TypeCharacter(&scan->m_edit, static_cast<unsigned char>(code[i]));
                PressKey(&scan->m_edit, VK_RETURN);
                PumpMessages();
                EXPECT_TRUE(scan->IsRunningModal()) << "Enter never closes the scan window";
                EXPECT_EQ(scan->GetDlgItemTextString(IDC_SB_CODE), "") << code;
            }
            for (int i = 0; i < scan->m_log.GetCount(); ++i) {
                CString line;
                scan->m_log.GetText(i, line);
                logged.Add(line);
            }
            SaveWindowImage(scan, TVLO_TEST_OUTPUT_DIR "/fastpick-walk-scans.png");
            ResizeWindowClient(scan, 700, 420);
            ExpectSoundLayout(*scan, "scan barcodes", "walk resized");
            scan->SendMessage(WM_CLOSE);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || started) return;
        started = true;
        // The site is open once the window runs.
        TwoOrders(seq, number);
        PumpMessages();
        ASSERT_TRUE(window->m_pFastPick && window->m_pFastPick->m_hWnd);
        CFastPickDlg& fast = *window->m_pFastPick;
        EXPECT_FALSE(window->IsWindowVisible());
        // Set up as the explanation says: Enter ends the number, "%" ends the comment, which goes to the notes.
        EXPECT_TRUE(fast.IsDlgButtonChecked(IDC_FP_USE_SCANNER));
        TypeDlgItemText(&fast, IDC_FP_ORDER_END, "<ENTER>");
        ClickDlgButton(&fast, IDC_FP_COMMENT_ON);
        ClickDlgButton(&fast, IDC_FP_TO_MEMO);
        EXPECT_FALSE(fast.GetDlgItem(IDC_FP_CUSTOM_FIELD)->IsWindowEnabled());
        ClickDlgButton(&fast, IDC_FP_PACKING_LIST);
        SaveWindowImage(&fast, TVLO_TEST_OUTPUT_DIR "/fastpick-walk-setup.png");
        ClickDlgButton(&fast, IDC_FP_RUN);
        EXPECT_EQ(scans, 1);
        ClickDlgButton(&fast, IDOK);
    });
    CPellorisApp app;
    CStringArray args;
    args.Add("QW_TVLO");
    args.Add("-Z");
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(started);
    auto has = [&](const CString& text) {
        for (const CString& line : logged)
            if (line.Find(text) >= 0) return true;
        return false;
    };
    for (const CString& n : number) EXPECT_TRUE(has(" " + n + " found")) << n;
    EXPECT_TRUE(has("X-404 not found"));
    EXPECT_TRUE(has("Printing Packing List"));
    EXPECT_TRUE(has("Adding Comment : gift wrap"));
}

}  // namespace
