// The View menu's "&Add" and the menu states of the view, export, site and printing commands, in a child process
// offscreen: every ready-made view reached through the menu becomes the current view (the standard ones after
// Yes), the couriers set up on the courier defaults sheet open it on their own tab; the update rules by the
// features and the ticked rows; the messages command posted to the window lists the orders again.
#include <gtest/gtest.h>

#include <set>

#include "ChildRole.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "couriers/framework/ui/NetDespatchDefaults.h"
#include "couriers/webservices/ui/CourierDefaults.h"
#include "couriers/webservices/ui/WebServiceDefaults.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ViewPresets.h"
#include "platform/Registry.h"
#include "platform/ui/MenuBar.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class ViewPresetCommandsTest : public UiTest {};

TEST_F(ViewPresetCommandsTest, EveryPresetThroughTheMenuAndTheUpdateRules) {
    MakeSiteWithOrders(Home());
    CloseRegistryStore();
    HANDLE child = StartChild("ViewPresetCommandsTest.ChildDrivesTheMenu", "presets", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
    // The views the window closed with are those of the next start.
    COrderViews views;
    int current = -1;
    ASSERT_GT(views.LoadViews(current), 0);
    EXPECT_EQ(views.GetViewCount(), 4 + 19);
    EXPECT_STREQ(views.m_list.m_views[22].strName, "Xero");
}

TEST_F(ViewPresetCommandsTest, ChildDrivesTheMenu) {
    SKIP_UNLESS_CHILD();
    EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK; });
    std::vector<std::string> sheetPages;
    RunMainWindow(
        [&](CPellorisDlg& w) {
            CListCtrl& list = w.m_lstOrders;
            ASSERT_EQ(list.GetItemCount(), kListedDemoOrders);

            // The update rules: each command with its feature, some only while an order is ticked.
            struct Rule {
                UINT command;
                int bit;
                bool ticked;
            };
            const int invoice = 0x200000, packing = 0x400000, print = 0x20000;
            const Rule rules[] = {
                {32793, 0x80000, false}, {32871, 0x80000, false}, {32794, 0x400, false},  {32784, 0x40000, false},
                {35000, 0x40000, false}, {32779, 0x200, false},   {32879, 0x200, false},  {32785, invoice, true},
                {32801, invoice, true},  {32902, invoice, true},  {32905, invoice, true}, {32906, invoice, true},
                {32922, invoice, true},  {32923, invoice, true},  {32786, packing, true}, {32802, packing, true},
                {32787, print, true},    {32836, print, true},    {32837, print, true},   {32838, print, true},
                {32839, print, true},
            };
            const int features = w.m_nFeaturesAvailable;
            w.m_nFeaturesAvailable = 0x7FFFFFFF;
            w.UntickAllOrders();
            for (const Rule& r : rules) EXPECT_EQ(w.IsCommandEnabled(r.command), !r.ticked) << r.command << " unticked";
            w.m_bTicking = true;
            list.SetCheck(2, TRUE);
            w.m_bTicking = false;
            for (const Rule& r : rules) {
                w.m_nFeaturesAvailable = 0x7FFFFFFF;
                EXPECT_TRUE(w.IsCommandEnabled(r.command)) << r.command;
                w.m_nFeaturesAvailable = 0x7FFFFFFF & ~r.bit;
                EXPECT_FALSE(w.IsCommandEnabled(r.command)) << r.command << " without its feature";
            }
            w.m_nFeaturesAvailable = 0;
            EXPECT_FALSE(ChooseMenuBarCommand(&w, 32785)) << "greyed in the menu";
            w.m_nFeaturesAvailable = features | 0x80000;
            // Copying a site: only from a server site.
            EXPECT_FALSE(w.IsCommandEnabled(32991));
            const BOOL setting = GetMySqlSetting();
            SetMySqlSetting(TRUE);
            EXPECT_TRUE(w.IsCommandEnabled(32991));
            SetMySqlSetting(setting);
            w.UntickAllOrders();

            // Every command of "&Add" through the menu.
            for (const CViewPresetCommand& c : kViewPresetCommands) {
                boxes.RemoveAll();
                const size_t sheets = sheetPages.size();
                EXPECT_TRUE(ChooseMenuBarCommand(&w, c.id)) << c.id;
                PumpMessages(50);
                if (!c.file) {
                    EXPECT_EQ(sheetPages.size(), sheets + 1) << c.id;
                    EXPECT_EQ(boxes.GetSize(), 0) << c.id;
                    continue;
                }
                CString name;
                CIniCache(GetProgramFilePath(c.file), false, false).GetString("ViewDetails", "Name", name);
                ASSERT_GE(w.m_nCurrentView, 0);
                EXPECT_STREQ(w.m_pViews->m_list.m_views[w.m_nCurrentView].strName, name) << c.file;
                EXPECT_EQ(w.m_cmbView.GetCurSel(), w.m_nCurrentView) << c.file;
                EXPECT_EQ(w.m_cmbView.GetCount(), w.m_pViews->GetViewCount());
                // "Order Detail" shows the payment method, whose names this site's database has no table for.
                if (c.id != 32958) EXPECT_EQ(list.GetItemCount(), kListedDemoOrders) << c.file;
                // The standard views are there already: asked, then replaced.
                const bool standard = c.id >= 32957 && c.id <= 32960;
                int questions = 0;
                for (int i = 0; i < boxes.GetSize(); ++i) questions += boxes[i].Find("already exists") >= 0 ? 1 : 0;
                EXPECT_EQ(questions, standard ? 1 : 0) << c.file;
                if (c.id != 32958) EXPECT_EQ(boxes.GetSize(), questions) << c.file << ": " << boxes[0].GetString();
                if (standard) EXPECT_EQ(w.m_nCurrentView, static_cast<int>(c.id - 32957));
            }
            EXPECT_EQ(w.m_pViews->GetViewCount(), 4 + 19);
            EXPECT_EQ(sheetPages, (std::vector<std::string>{"Evri", "UKMail", "UKMail", "Yodel"}));

            // The messages command posted to the window itself lists the orders again.
            {
                CDatabaseConnection conn;
                conn.ExecuteSQL("UPDATE TOrder SET nState = 1 WHERE sSalesNum = 'A-1001'");
            }
            w.PostShowMessagesCommand();
            EXPECT_EQ(list.GetItemCount(), kListedDemoOrders) << "posted, not sent";
            PumpMessages(100);
            EXPECT_EQ(list.GetItemCount(), kListedDemoOrders - 1);
        },
        [&](CDialog& dialog) {
            auto* sheet = dynamic_cast<CCourierDefaults*>(&dialog);
            if (!sheet) return;
            CWnd* page = sheet->GetActivePage();
            if (dynamic_cast<CMyHermesDefaults*>(page)) sheetPages.push_back("Evri");
            else if (dynamic_cast<CUKMailDefaults*>(page)) sheetPages.push_back("UKMail");
            else if (dynamic_cast<CYodelDefaults*>(page)) sheetPages.push_back("Yodel");
            else sheetPages.push_back("another page");
            EXPECT_STREQ(sheet->GetWindowTextString(), "Options");
            ClickDlgButton(sheet, IDCANCEL);
        });
}

}  // namespace
