// The main window's site command in a child process offscreen: a site without
// its database is said not valid and the dialog comes again, the chosen site
// brings its auto-archive settings and first-run flag, Cancel keeps the site,
// and the computer leaves and rejoins the logged-on register on the way.
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include "ChildRole.h"
#include "MainWindowSite.h"
#include "UiTest.h"

#include "core/CurrentSite.h"
#include "core/ProgramState.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/PlaceholderText.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "import/ui/ImportOrdersDlg.h"
#include "mainwindow/SiteLoggedOnRegister.h"
#include "mainwindow/ui/CompanyDetailsPage.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "mainwindow/ui/Wizard97Sheet.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/ui/UiApp.h"
#include "printing/ReportText.h"
#include "sites/ui/ChangeSiteDlg.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class SiteCommandTest : public UiTest {
protected:
    static CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name; }
};

// The TText rows of the current site.
int PrintFieldRows() {
    CDatabaseConnection conn;
    CReportText rs(&conn.m_database);
    if (!rs.Open()) return -1;
    int rows = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) ++rows;
    rs.Close(TRUE);
    return rows;
}

TEST_F(SiteCommandTest, BrokenSiteIsOfferedAgainAndTheChosenOneBringsItsSettings) {
    MakeSiteWithOrders(Home());
    ASSERT_TRUE(MakeFolders(Home() + "websites/Broken Site"));
    ASSERT_TRUE(MakeFolders(Home() + "websites/Second Site"));
    ASSERT_TRUE(
        CopyFile(GetResourceFolder() + "Master/QW_Orders.mdb", Home() + "websites/Second Site/QW_Orders.mdb", FALSE));
    // Each site's own company row.
    auto writeCompany = [](const char* name) {
        CDatabaseConnection db;
        ASSERT_TRUE(db.IsOpen());
        ASSERT_TRUE(ExecuteBound(db, "DELETE FROM TCompany", {}));
        ASSERT_TRUE(ExecuteBound(db, "INSERT INTO TCompany (sCompany) VALUES (?)", {BoundText(name)}));
    };
    ASSERT_TRUE(CreateSiteDsn("Second Site", "", 30, "websites\\Second Site\\QW_Orders.mdb"));
    MakeSiteDatabaseName("Second Site", "", "VN", 30);
    writeCompany("Second Ltd");
    MakeSiteDatabaseName("Website1", "", "VN", 30);
    writeCompany("Website One Ltd");
    ReleaseCompanyRS();
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", 6);  // "All"
    // The older section of the second site (the bare name) holds its archive check period.
    reg.WriteInt(REG_PRODUCT_TVLO, "Second Site", "AutoArchiveDaysCheck", 14);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "TVLO1stTimeWebsite1", true);  // a site used for the first time
    CloseRegistryStore();
    HANDLE child = StartChild("SiteCommandTest.ChildChangesSites", "window", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    EXPECT_FALSE(PathFileExists(Home() + "LDZVP.LDF")) << "the closed window left the register";
}

TEST_F(SiteCommandTest, ChildChangesSites) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    setenv("VNNAME", "DESK1", 1);
    CStringArray allBoxes, boxes, questions;
    bool driven = false;
    RecordMessageBoxTexts(allBoxes, [&](UINT type) { return (type & 0xF) == MB_YESNO && !driven ? IDYES : IDNO; });
    // The boxes but the Change Site dialog's own tip and the first-run questions.
    auto saidBoxes = [&] {
        boxes.RemoveAll();
        questions.RemoveAll();
        for (int i = 0; i < allBoxes.GetSize(); ++i) {
            if (allBoxes[i].Find("shared TVLO folder") >= 0) continue;
            (allBoxes[i].Find("Would you like") == 0 ? questions : boxes).Add(allBoxes[i]);
        }
    };
    const CString registerFile = home + "LDZVP.LDF";
    // The sites chosen in the Change Site dialog, one per opening; empty: Cancel.
    CStringArray choices;
    int asked = 0;
    // The first-run questions (message boxes here), answered Yes at the start and No later; the imports they start.
    int imports = 0, wizards = 0;
    SetModalDialogHook([&](CDialog& dialog) {
        if (dynamic_cast<CWizard97Sheet*>(&dialog)) {
            ++wizards;
            ClickDlgButton(&dialog, IDCANCEL);
            return;
        }
        if (dynamic_cast<CImportOrdersDlg*>(&dialog)) {
            ++imports;
            ClickDlgButton(&dialog, IDCANCEL);
            return;
        }
        if (auto* change = dynamic_cast<CChangeSiteDlg*>(&dialog)) {
            EXPECT_FALSE(PathFileExists(registerFile)) << "off the register while the site is chosen";
            ASSERT_LT(asked, choices.GetSize());
            const CString site = choices[asked++];
            if (!site.IsEmpty()) {
                EXPECT_GE(change->m_localList.SelectString(-1, site), 0) << site;
            }
            ClickDlgButton(change, site.IsEmpty() ? IDCANCEL : IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window || driven) return;
        driven = true;
        CRegistryKey reg;
        EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_TVLO, "", "TVLO1stTimeWebsite1", true)) << "asked once, at the start";
        // Yes runs the Quick Setup Wizard, then the import is asked about; Yes posts the import command.
        saidBoxes();
        ASSERT_EQ(questions.GetSize(), 2);
        EXPECT_EQ(questions[0], "Would you like to run the Quick Setup Wizard?");
        EXPECT_EQ(questions[1], "Would you like to import your orders now?");
        EXPECT_EQ(wizards, 1);
        PumpMessages();
        EXPECT_EQ(imports, 1);
        allBoxes.RemoveAll();  // the import dialog's own hints
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);
        EXPECT_EQ(GetFileSizeByName(registerFile), 288 + 1) << "this computer signed on by the query";
        EXPECT_EQ(window->m_nAutoArchiveDaysCheck, 7);
        EXPECT_EQ(window->CompanyDetailsPage().m_company.sCompany, "Website One Ltd");
        EXPECT_EQ(ReplaceCompanyPlaceholders("[%COMPANY_NAME%]"), "Website One Ltd");

        // A site without its database: said not valid, and the dialog comes again.
        choices.Add("Broken Site");
        choices.Add("Second Site");
        window->RunCommand(32879);
        EXPECT_EQ(asked, 2);
        saidBoxes();
        // The failed connection of the site is reported, then the site is said not valid.
        ASSERT_EQ(boxes.GetSize(), 2);
        EXPECT_NE(boxes[0].Find("Data source name not found"), -1) << boxes[0];
        EXPECT_EQ(boxes[1], "The current site is not valid. Please select another site");
        EXPECT_EQ(GetCurrentSiteName(), "Second Site");
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), 0) << "the new site has no orders";
        // The company of the site now open, not a copy of the one left.
        EXPECT_EQ(window->CompanyDetailsPage().m_company.sCompany, "Second Ltd");
        EXPECT_EQ(ReplaceCompanyPlaceholders("[%COMPANY_NAME%]"), "Second Ltd");
        EXPECT_EQ(window->m_nAutoArchiveDaysCheck, 14);
        EXPECT_EQ(PrintFieldRows(), 17) << "the fresh site got the standard print fields when it was opened";
        EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_TVLO, "", "TVLO1stTimeSecond Site", true));
        ASSERT_EQ(questions.GetSize(), 1) << "a new site asks again; No to the wizard asks nothing more";
        EXPECT_EQ(questions[0], "Would you like to run the Quick Setup Wizard?");
        PumpMessages();
        EXPECT_EQ(wizards, 1);
        EXPECT_EQ(imports, 1) << "No starts no import";
        EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "", "TVLO1stTimeBroken Site", true)) << "a site never opened";
        EXPECT_EQ(GetFileSizeByName(registerFile), 288 + 1);
        SaveWindowImage(window, Picture("main-window-second-site.png"));

        // Cancel keeps the site, and the list is read again; choosing Website1 again lists its orders.
        choices.Add("");
        window->RunCommand(32879);
        EXPECT_EQ(GetCurrentSiteName(), "Second Site");
        EXPECT_EQ(GetFileSizeByName(registerFile), 288 + 1);
        choices.Add("Website1");
        window->RunCommand(32879);
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);
        EXPECT_EQ(window->m_nAutoArchiveDaysCheck, 7);
        EXPECT_EQ(ReplaceCompanyPlaceholders("[%COMPANY_NAME%]"), "Website One Ltd");

        // A register that thirty other computers fill: the query says so and leaves the list as it is.
        SignOffSiteRegister();
        std::vector<std::unique_ptr<CLoggedOnRegister>> others;
        for (int i = 0; i < 30; ++i) {
            CString name;
            name.Format("PC%d", i);
            setenv("VNNAME", name, 1);
            others.push_back(std::make_unique<CLoggedOnRegister>("LDZVP", 30, 20));
            ASSERT_EQ(others.back()->Update(home, "", true, false, false), RECORD_FILE_DONE);
        }
        setenv("VNNAME", "DESK1", 1);
        window->OnRefreshOrders();
        saidBoxes();
        ASSERT_EQ(boxes.GetSize(), 3);
        EXPECT_EQ(boxes[2], "There is an error accessing the Remote Location");
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), kListedDemoOrders);
        others.clear();
        allBoxes.RemoveAll();

        // Cancelled with a site that does not open: the list stays empty and the dialog is not forced again.
        choices.Add("Broken Site");
        choices.Add("");
        window->RunCommand(32879);
        EXPECT_EQ(asked, 6);
        saidBoxes();
        EXPECT_EQ(boxes.GetSize(), 2);
        EXPECT_EQ(window->m_lstOrders.GetItemCount(), 0);
        window->OnRefreshOrders();
        EXPECT_EQ(asked, 6);
        saidBoxes();
        EXPECT_EQ(boxes.GetSize(), 2) << "the refresh asks nothing";
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}

}  // namespace
