// The order processor's six dialogs offscreen on a real site: opened, driven through their controls, pictured
// and checked for their layout; the scheduler by its timer, the rule values by their types, the highlight
// colours of the site and the options files through the rule list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeTools.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/AppBase.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "orderprocessor/DeliveryOptionsFile.h"
#include "orderprocessor/DeliverySettings.h"
#include "orderprocessor/OrderProcessorSwitches.h"
#include "orderprocessor/ui/DeliveryOptionsFileDlg.h"
#include "orderprocessor/ui/DeliveryRuleDlg.h"
#include "orderprocessor/ui/DeliveryRuleListDlg.h"
#include "orderprocessor/ui/OrderProcessorApp.h"
#include "orderprocessor/ui/OrderProcessorDlg.h"
#include "orderprocessor/ui/OrderProcessorResources.h"
#include "orderprocessor/ui/SelectColourDlg.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/System.h"
#include "platform/ui/Icons.h"
#include "platform/ui/TrayIcon.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// A fixture puts a real site under the dialogs, records message boxes in said and answers
// questions with answer. A test prepares the registry, the rule records or the site's tables,
// installs a modal dialog hook and calls DoModal. The hook runs while the dialog is open, drives
// its controls and checks what they show; what the dialog leaves behind is checked after DoModal
// returns. A later hook replaces the earlier one, so it has to be set before the DoModal it
// belongs to.
CString Text(CWnd& d, int id) { return d.GetDlgItem(id)->GetWindowTextString(); }
// The id must belong to a control of the dialog, since the result of GetDlgItem is used directly.
// Comparing with FALSE turns the BOOL into a bool.
bool Shown(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }
bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

class OrderProcessorDialogsTest : public UiTestOn<SiteEngineTest> {
protected:
    // The base class prepares the engine and the folders first; OpenSite and the rule file need
    // them.
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        OpenSite();
        // Tests name rule tests and actions by their position in these lists, counted from 0, so a
        // change to the order in the ini file changes what the numbers below mean.
        lists = ReadRuleFile(GetResourceFolder() + "QW_OrderStatus.ini");
        // The hook captures this and reads answer when a box appears, so a test can change the
        // reply while a dialog is open. It stays installed until TearDown clears it, before the
        // fixture goes.
        SetMessageBoxHook([this](const CString& text, const CString&, UINT type) {
            said.push_back(text);
            // The low four bits hold the button set, the higher ones the icon and the default
            // button. MB_YESNO with MB_ICONQUESTION is 0x24; masked with 0xF it leaves 4, which is
            // MB_YESNO. Boxes without a Yes button get IDOK.
            return (type & 0xF) == MB_YESNOCANCEL || (type & 0xF) == MB_YESNO ? answer : IDOK;
        });
    }
    void TearDown() override {
        ClearUiTestHooks();
        // The log is global and outlives the test, so it must let go of a list box that belonged
        // to a dialog of this test.
        theLog.SetListBox(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // Leaves the dialog at the enlarged size, so the steps after a picture run on a client area of
    // 900 by 700. The name goes into both the file name and the failure messages.
    void Picture(CWnd& d, const char* name) {
        CString png;
        png.Format("%s/OrderProcessor%s.png", TVLO_TEST_OUTPUT_DIR, name);
        EXPECT_TRUE(SaveWindowImage(&d, png)) << name;
        ExpectSoundLayout(d, name, "opened");
        ResizeWindowClient(&d, 900, 700);
        ExpectSoundLayout(d, name, "enlarged");
    }
    // Matches part of a text and searches all boxes since said was last cleared. A test that
    // expects the same question twice must clear said in between.
    bool Said(const char* text) const {
        for (const CString& s : said)
            if (s.Find(text) >= 0) return true;
        return false;
    }
    // Fills the fields the tests vary and leaves the rest, such as the action for orders not
    // delivered, at the record's own defaults. Test and DelAction are list positions; a Test of 99
    // lies beyond the list and puts no condition on the orders in the runs here.
    static DeliveryRuleRecord Rule(const char* name, int test, const char* value, int action, const char* actionValue,
                                   bool check = false) {
        DeliveryRuleRecord r;
        r.Name = name;
        r.Test = test;
        r.Value = value;
        r.DelAction = action;
        r.DelActionValue = actionValue;
        r.DeliveryCheck = check;
        return r;
    }
    RuleFileLists lists;
    std::vector<CString> said;
    int answer = IDYES;
};

// One window goes through a whole session in a single hook call, so the steps build on each other:
// the scheduler has to be paused again before Run now is tried, and the closing comes last.
TEST_P(OrderProcessorDialogsTest, MainWindowSchedulerRunAndClosing) {
    OrderProcessorSwitches switches;
    {
        // This window has to open before Last Site is written below, because its caption shows the
        // name used when no site is stored. The block ends it before the settings of the second
        // window are saved.
        COrderProcessorDlg fresh(switches);
        SetModalDialogHook([&](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_OP_SCHEDULER), "&Start scheduler");
            EXPECT_TRUE(d.GetWindowTextString().Right(10) == "(Website1)") << d.GetWindowTextString();
        });
        fresh.DoModal();
    }
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "Last Site", "Test Site");
    DeliverySettings settings;
    // Position 1 is a colour action, so a run of this rule must move nColourSeq from 0 to 12.
    settings.rules = {Rule("Everything", 99, "", 1, "12")};
    SaveDeliverySettings(settings);
    CDatabaseConnection db;
    ASSERT_TRUE(db.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sOrderID, nState, nColourSeq) VALUES (1, 'A-1', 0, 0)"));
    ASSERT_TRUE(db.ExecuteSQL("UPDATE TOrder SET sOrderDate = '2024/03/01'"));
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TarvelloDelivery", "CustomRowsPause", 0);

    COrderProcessorDlg window(switches);
    // Set inside the hook and checked after DoModal, to show that answering No left the window
    // running.
    bool stayed = false;
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_NE(d.GetWindowTextString().Find("(Test Site)"), -1);
        // Offscreen there is no tray: the window stays on the task bar. The tray callback answers 1.
        EXPECT_EQ(HasTrayIcon(&d, IDI_ORDER_PROCESSOR_TRAY), IsTrayAvailable());
        EXPECT_EQ(d.SendMessage(WM_ORDER_PROCESSOR_TRAY, IDI_ORDER_PROCESSOR_TRAY, WM_LBUTTONDOWN), 1);
        Picture(d, "MainWindow");
        // The window's context menu holds the assistant messages entry.
        std::string menu;
        // The callback gets the menu at the moment it would be shown, and its return value stands
        // for the entry the user picks.
        SetPopupMenuHook([&](const CMenu& m) {
            menu = DescribeMenu(m);
            return UINT(IDM_MANAGE_ASSISTANT_MESSAGES);
        });
        d.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(d.GetSafeHwnd()), MAKELONG(20, 20));
        EXPECT_EQ(menu, "&Manage assistant messages...(160)");
        // Five minutes: a timer of 300,000 ms, its line, and the run's settings locked.
        TypeDlgItemText(&d, IDC_OP_INTERVAL, "5");
        ClickDlgButton(&d, IDC_OP_SCHEDULER);
        // Timer 1 is the scheduler's; 5 minutes times 60 seconds times 1000 gives the period.
        // GetTimerPeriod answers 0 when the timer is not running, which the pause below relies on.
        EXPECT_EQ(window.GetTimerPeriod(1), 300000u);
        CString last;
        window.m_results.GetText(window.m_results.GetCount() - 1, last);
        EXPECT_EQ(last, "> Options will be checked every 5 minutes");
        EXPECT_EQ(Text(d, IDC_OP_SCHEDULER), "&Pause scheduler");
        // A false result for the whole expression needs all three controls to be disabled.
        EXPECT_FALSE(Enabled(d, IDC_OP_INTERVAL) || Enabled(d, IDC_OP_OPTIONS) || Enabled(d, IDC_OP_PLAY_SOUND));
        EXPECT_FALSE(Enabled(d, IDC_OP_FROM_TIME));
        EXPECT_TRUE(Enabled(d, IDC_OP_FROM_DATE));
        EXPECT_EQ(db.QueryLong("SELECT nColourSeq FROM TOrder"), 0);  // no run at the start
        // A tick runs the rules.
        d.SendMessage(WM_TIMER, 1, 0);
        // SendMessage returns after the window has handled the tick, so the run is over here and
        // the test need not wait five minutes.
        EXPECT_EQ(db.QueryLong("SELECT nColourSeq FROM TOrder"), 12);
        const CString results = window.GetResultsText();
        EXPECT_NE(results.Find("Checking orders for Everything\r\n"), -1) << results;
        // A run started by the timer lists its rules without the opening and closing lines that a
        // batch run writes.
        EXPECT_EQ(results.Find("Starting run..."), -1);
        EXPECT_EQ(results.Find("Run Complete!"), -1);
        ClickDlgButton(&d, IDC_OP_COPY_RESULTS);
        // The clipboard is compared with the text taken before the click, so copying must not add
        // a line of its own first.
        EXPECT_EQ(GetClipboardText(), results);
        // Paused: no timer, the button reads Start again.
        ClickDlgButton(&d, IDC_OP_SCHEDULER);
        EXPECT_EQ(window.GetTimerPeriod(1), 0u);
        EXPECT_EQ(Text(d, IDC_OP_SCHEDULER), "&Start scheduler");
        EXPECT_TRUE(Enabled(d, IDC_OP_INTERVAL));
        // A From date after the To date is refused into the results list.
        COleDateTime day(2024, 3, 5, 0, 0, 0), earlier(2024, 3, 1, 0, 0, 0);
        window.m_fromDate.SetTime(day);
        window.m_toDate.SetTime(earlier);
        // The dates were set from code and not by the user, so the test itself asks the window to
        // bring its controls in line with them.
        window.UpdateEnabledState();
        EXPECT_TRUE(Enabled(d, IDC_OP_FROM_TIME));
        ClickDlgButton(&d, IDC_OP_RUN_NOW);
        // The whole list is searched, because the refusal need not be the last line after the
        // click.
        bool refused = false;
        for (int i = 0; i < window.m_results.GetCount(); ++i) {
            CString line;
            window.m_results.GetText(i, line);
            refused = refused || line.Find("Your 'to' date is after your 'from' date") >= 0;
        }
        EXPECT_TRUE(refused);
        // Escape does nothing; the close box asks, and No keeps the window with the settings saved.
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(d.IsRunningModal());
        answer = IDNO;
        d.SendMessage(WM_CLOSE, 0, 0);
        // Recorded before the second WM_CLOSE, which ends the modal loop.
        stayed = d.IsRunningModal();
        EXPECT_TRUE(Said("Do you want to close down the Advanced Order Processor"));
        // Without this the check after the second close would be met by the first question still
        // in the list.
        said.clear();
        answer = IDYES;
        d.SendMessage(WM_CLOSE, 0, 0);  // asks again
        EXPECT_TRUE(Said("Do you want to close down"));
    });
    EXPECT_EQ(window.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    // The 5 was typed into the window and never saved by the test, so it can have reached the
    // registry only through the window.
    EXPECT_EQ(LoadDeliverySettings().UpdateInterval, 5);
}

// The window's icon, its help (the contents page whatever the window), the chosen sound after a run that
// processed orders, and a minimised window without a tray staying on the task bar.
TEST_P(OrderProcessorDialogsTest, MainWindowIconHelpSoundAndMinimising) {
    // The suite is instantiated for Sqlite alone at the end of the namespace, so this takes effect
    // if another engine is added there.
    if (GetParam() != Engine::Sqlite) GTEST_SKIP() << "nothing here depends on the engine";
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "Last Site", "Test Site");
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TarvelloDelivery", "CustomRowsPause", 0);
    // The blank in the folder and in the file name shows that the path reaches the player as one
    // argument.
    const CString sound = Home() + "my sounds/order done.wav";
    ASSERT_TRUE(CreateDirectory(Home() + "my sounds"));
    WriteWholeFile(sound, "RIFF");
    DeliverySettings settings;
    // Position 2 tests the order number, so the rule finds order A-1 and the run has something to
    // process.
    settings.rules = {Rule("Some", 2, "A-1", 1, "12")};
    settings.PlaySound = true;
    settings.Sound = sound;
    SaveDeliverySettings(settings);
    CDatabaseConnection db;
    ASSERT_TRUE(
        db.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sOrderID, nState, sOrderDate) VALUES (1, 'A-1', 0, '2024')"));

    CFakeTools tools;
    const CString played = tools.File("played"), opened = tools.File("opened");
    // The fake player appends a line for each call, so the file also counts the plays. The fake
    // opener overwrites its file and writes no line end, which is why the two comparisons below
    // differ.
    tools.Add("paplay", "printf '%s\\n' \"$1\" >> '" + std::string(played) + "'\n");
    tools.Add("xdg-open", "printf '%s' \"$1\" > '" + std::string(opened) + "'\n");
    // The tools run as separate processes, so their files appear some time after the click. The
    // wait gives up after about 5 seconds; the comparison then fails on the contents.
    auto wait = [](const CString& path) {
        for (int waited = 0; waited < 5000 && !PathFileExists(path); waited += 10) Sleep(10);
        // The shell creates the file before printf has written into it, so a short pause follows
        // its appearance.
        Sleep(20);
        return ReadWholeFile(path);
    };
    OrderProcessorSwitches switches;
    COrderProcessorHelp help;
    COrderProcessorDlg window(switches);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_NE(GetWindowIcon(&d, TRUE), nullptr);
        EXPECT_EQ(GetWindowIcon(&d, FALSE), GetWindowIcon(&d, TRUE));
        d.SendMessage(WM_HELP, 0, 0);
        CString page = GetHelpPagePath(0);
        // The opener is given the path with forward slashes, so the expected path is converted
        // before comparing.
        page.Replace('\\', '/');
        EXPECT_EQ(wait(opened), std::string(page));

        ClickDlgButton(&d, IDC_OP_RUN_NOW);
        EXPECT_EQ(wait(played), std::string(sound) + "\n");
        // A run that processes no order plays nothing.
        ASSERT_TRUE(db.ExecuteSQL("UPDATE TOrder SET nState = 1"));
        ClickDlgButton(&d, IDC_OP_RUN_NOW);
        // A sound that must not come leaves nothing to wait for, hence a fixed pause. A second
        // play would have appended a second line.
        Sleep(300);
        EXPECT_EQ(ReadWholeFile(played), std::string(sound) + "\n");

        // Without a tray the minimised window keeps its task-bar button.
        if (!IsTrayAvailable()) {
            // The message is sent by hand, so it is the window's answer to being minimised that is
            // tested: hiding itself would leave the user no way back without a tray.
            d.SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELONG(100, 100));
            EXPECT_TRUE(d.IsWindowVisible());
        }
        d.SendMessage(WM_COMMAND, IDOK, 0);  // the Enter key
    });
    // Enter ends this window with IDOK, while Escape is ignored and the close box gives IDCANCEL.
    EXPECT_EQ(window.DoModal(), IDOK);
}

// The first dialog walks through controls that appear, change and refuse; the second shows what an
// untouched OK does to a rule the lists do not cover.
TEST_P(OrderProcessorDialogsTest, RuleDialogEditsValuesByTheirTypes) {
    // Rule1 is a colour test, Action2 a colour action, Action3 a text action.
    DeliveryRuleRecord rule = Rule("Yellow", 0, "65535", 1, "4227072");
    rule.DeliveryCheck = false;
    CDeliveryRule dialog(lists, rule);
    SetModalDialogHook([&](CDialog& d) {
        Picture(d, "RuleDialog");
        // Colours are stored as decimal numbers with red in the lowest byte. 65535 is 0x00FFFF:
        // red 255, green 255, blue 0. The action's 4227072 is 0x408000: red 0, green 128, blue 64.
        EXPECT_EQ(dialog.m_testColour.GetColour(), RGB(255, 255, 0));
        EXPECT_EQ(Text(d, IDC_RULE_TEST_NUMBER), "65535");
        EXPECT_FALSE(Shown(d, IDC_RULE_TEST_TEXT));
        EXPECT_FALSE(Shown(d, IDC_RULE_NOT_DELIVERED_GROUP));
        EXPECT_FALSE(Enabled(d, IDC_RULE_MEMO));
        EXPECT_EQ(Text(d, IDC_RULE_FOUND_GROUP), "If an order has been found:");
        ClickDlgButton(&d, IDC_RULE_DELIVERY_CHECK);
        EXPECT_TRUE(Shown(d, IDC_RULE_NOT_DELIVERED_GROUP));
        EXPECT_TRUE(Enabled(d, IDC_RULE_MEMO));
        EXPECT_EQ(Text(d, IDC_RULE_FOUND_GROUP), "If an order has been found and delivered:");
        ExpectSoundLayout(d, "RuleDialog", "with the delivery check");
        // A colour with its top bit set shows signed and is stored unsigned.
        dialog.m_notDeliveredColour.SetColour(0xFFFFFFFF);
        dialog.UpdateControls();
        // All 32 bits set read as a signed number give -1. The same bits come back from the saved
        // rule below as 4294967295.
        EXPECT_EQ(Text(d, IDC_RULE_NOT_DELIVERED_NUMBER), "-1");
        // The found action becomes a text action: its edit shows the value the dialog opened with.
        SelectListItem(&d, IDC_RULE_FOUND, 2);
        EXPECT_TRUE(Shown(d, IDC_RULE_FOUND_TEXT));
        // The old colour number is kept as text when the type changes, so the user does not lose
        // the value by trying another action.
        EXPECT_EQ(Text(d, IDC_RULE_FOUND_TEXT), "4227072");
        TypeDlgItemText(&d, IDC_RULE_FOUND_TEXT, "C1 text");
        // An empty name keeps the dialog open.
        TypeDlgItemText(&d, IDC_RULE_NAME, "");
        // OK is pressed twice in this hook: refused here with a message, and accepted once a name
        // has been typed.
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());
        EXPECT_TRUE(Said("Please enter a name for the mapping"));
        TypeDlgItemText(&d, IDC_RULE_NAME, "Renamed");
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_rule.Name, "Renamed");
    EXPECT_EQ(dialog.m_rule.Value, "65535");
    EXPECT_EQ(dialog.m_rule.DelAction, 2);
    EXPECT_EQ(dialog.m_rule.DelActionValue, "C1 text");
    // No step picks an action for orders not delivered; position 1 is a colour action, so its
    // value is the number of the colour set above.
    EXPECT_EQ(dialog.m_rule.NonDelAction, 1);
    EXPECT_EQ(dialog.m_rule.NonDelActionValue, "4294967295");
    EXPECT_TRUE(dialog.m_rule.DeliveryCheck);

    // Positions beyond the lists are kept with their values; a value of no number opens as black.
    DeliveryRuleRecord far = Rule("Far", 40, "kept", 41, "also kept");
    // Position 1 makes the value a colour, so this text has to go through the conversion to a
    // number, unlike the values at positions 40 and 41.
    far.NonDelAction = 1;
    far.NonDelActionValue = "not a number";
    CDeliveryRule beyond(lists, far);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(beyond.m_notDeliveredColour.GetColour(), 0u);
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(beyond.DoModal(), IDOK);
    EXPECT_EQ(beyond.m_rule.Test, 40);
    EXPECT_EQ(beyond.m_rule.Value, "kept");
    EXPECT_EQ(beyond.m_rule.DelAction, 41);
    EXPECT_EQ(beyond.m_rule.DelActionValue, "also kept");
    // Pressing OK stores the colour that was shown, so the unreadable text is replaced by the
    // number of black.
    EXPECT_EQ(beyond.m_rule.NonDelActionValue, "0");
}

// Three choosers are opened in turn. The one without a colour table must come last, since the
// table is dropped from the site for the rest of the test.
TEST_P(OrderProcessorDialogsTest, ColourChooserOffersTheSiteColours) {
    CDatabaseConnection db;
    // The columns are sequence, colour number and name. 65280 is green, 255 red and 65535 yellow;
    // the empty names make the chooser fall back on its own names.
    const char* rows[][3] = {{"1", "0", "None"}, {"2", "65280", ""}, {"3", "255", "Red"}, {"4", "65535", ""}};
    for (auto& r : rows) {
        CString sql;
        sql.Format("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (%s, %s, '%s')", r[0], r[1], r[2]);
        ASSERT_TRUE(db.ExecuteSQL(sql));
    }
    // With the four rows above this makes 300 colours, more than the chooser reads.
    for (int seq = 5; seq <= 300; ++seq) {
        CString sql;
        sql.Format("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (%d, %d, '')", seq, seq);
        ASSERT_TRUE(db.ExecuteSQL(sql));
    }
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "Last Site", "Test Site");
    CSelectColour chooser;
    SetModalDialogHook([&](CDialog& d) {
        Picture(d, "SelectColour");
        // A failed ASSERT leaves the hook and not the test, so DoModal still returns and its
        // result is checked.
        ASSERT_EQ(chooser.m_list.GetItemCount(), 254);  // 255 read, the first ("None") not listed
        // Sequence 1 is left out, so list row n shows sequence n + 2: row 0 is the green one, and
        // row 8 is sequence 10.
        EXPECT_EQ(chooser.m_list.GetItemText(0, 0), "Light green");
        EXPECT_EQ(chooser.m_list.GetItemText(1, 0), "Red");
        EXPECT_EQ(chooser.m_list.GetItemText(2, 0), "Yellow");
        EXPECT_EQ(chooser.m_list.GetItemText(8, 0), "");  // position 9: no name of the table
        EXPECT_EQ(chooser.m_list.GetCellColor(1, 1), RGB(255, 0, 0));
        EXPECT_EQ(chooser.GetChosenColour(), 0u);  // nothing clicked: the first entry read
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);    // Escape does nothing
        EXPECT_TRUE(d.IsRunningModal());
        SelectListItem(&d, IDC_COLOUR_LIST, 2);
        // Selecting a row from code sends no click, so the notification is built by hand. It names
        // row 1, red, while row 2, yellow, is the selected one; the two differ on purpose.
        NMLISTVIEW click{};
        click.hdr.code = NM_CLICK;
        click.hdr.idFrom = IDC_COLOUR_LIST;
        click.iItem = 1;
        d.SendMessage(WM_NOTIFY, IDC_COLOUR_LIST, reinterpret_cast<LPARAM>(&click));
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(chooser.DoModal(), IDOK);
    EXPECT_EQ(chooser.GetChosenColour(), RGB(255, 0, 0));  // the clicked row, not the one selected by key

    CSelectColour closed;
    SetModalDialogHook([&](CDialog& d) { d.SendMessage(WM_CLOSE, 0, 0); });
    EXPECT_EQ(closed.DoModal(), IDCANCEL);

    // No colour table: both messages, and OK is Cancel.
    ASSERT_TRUE(db.ExecuteSQL("DROP TABLE TColour"));
    CSelectColour none;
    SetModalDialogHook([&](CDialog& d) { ClickDlgButton(&d, IDOK); });
    // Nothing could be chosen, so a caller must not take the result for a colour.
    EXPECT_EQ(none.DoModal(), IDCANCEL);
    EXPECT_TRUE(Said("The colours can't be retrieved."));
    EXPECT_TRUE(Said("The colours can't be retrieved. "));
}

TEST_P(OrderProcessorDialogsTest, RuleListAddsDeletesMovesAndShowsTheRuleTexts) {
    CDeliveryRuleList list(lists, {}, "site one", "site two");
    // The hook runs for nested dialogs too. A click on Add opens the rule dialog inside the click,
    // the hook is entered again for it, and the click returns when that dialog is closed. The
    // template id tells the two cases apart.
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_DELIVERY_RULE) {
            // The sample rule is offered to an empty list, empty values to a list with a rule.
            auto& rule = static_cast<CDeliveryRule&>(d);
            if (list.m_rules.empty()) {
                EXPECT_EQ(rule.m_rule.Name, "Test Yellow Orders");
                EXPECT_TRUE(rule.m_rule.DeliveryCheck && rule.m_rule.Memo && rule.m_rule.StoreDelivery);
            } else {
                EXPECT_EQ(rule.m_rule.Name, "");
                EXPECT_FALSE(rule.m_rule.DeliveryCheck);
                EXPECT_TRUE(rule.m_rule.Memo && rule.m_rule.StoreDelivery);
                // The rule dialog refuses an empty name, so without this it would stay open at the
                // OK below.
                TypeDlgItemText(&d, IDC_RULE_NAME, "Second");
            }
            ClickDlgButton(&d, IDOK);
            return;
        }
        EXPECT_FALSE(Enabled(d, IDC_RULES_DELETE) || Enabled(d, IDC_RULES_EDIT) || Enabled(d, IDC_RULES_MOVE_UP) ||
                     Enabled(d, IDC_RULES_MOVE_DOWN));
        ClickDlgButton(&d, IDC_RULES_ADD);
        ClickDlgButton(&d, IDC_RULES_ADD);
        ASSERT_EQ(list.m_rules.size(), 2u);
        // Delivered, a test of Type 1 and its value; no not-delivered action without the check.
        EXPECT_EQ(list.m_list.GetItemText(0, 1), "Delivered and Orders with the colour65535");
        EXPECT_EQ(list.m_list.GetItemText(0, 2), "Set the colour 4227072");
        EXPECT_EQ(list.m_list.GetItemText(0, 3), "Set the colour 255");
        // The value follows the text of the test without a blank, so colour 0 gives this ending.
        EXPECT_EQ(list.m_list.GetItemText(1, 1), "Orders with the colour0");
        EXPECT_EQ(list.m_list.GetItemText(1, 3), "");
        Picture(d, "RuleList");
        SelectListItem(&d, IDC_RULES_LIST, 1);
        EXPECT_TRUE(Enabled(d, IDC_RULES_MOVE_UP));
        // Row 1 is the last of two, so it can move up but not down.
        EXPECT_FALSE(Enabled(d, IDC_RULES_MOVE_DOWN));
        ClickDlgButton(&d, IDC_RULES_MOVE_UP);
        EXPECT_EQ(list.m_rules[0].Name, "Second");
        // The selection follows the moved rule, so a second click would act on the same rule.
        EXPECT_EQ(list.GetSelectedRule(), 0);
        // Deleting the last rule selects the one before it; only Yes deletes.
        SelectListItem(&d, IDC_RULES_LIST, 1);
        answer = IDNO;
        ClickDlgButton(&d, IDC_RULES_DELETE);
        EXPECT_EQ(list.m_rules.size(), 2u);
        answer = IDYES;
        ClickDlgButton(&d, IDC_RULES_DELETE);
        ASSERT_EQ(list.m_rules.size(), 1u);
        // Index 1 no longer exists after the deletion. The selection at 0 lets the next click
        // delete without choosing a row first.
        EXPECT_EQ(list.GetSelectedRule(), 0);
        ClickDlgButton(&d, IDC_RULES_DELETE);
        EXPECT_TRUE(list.m_rules.empty());
        EXPECT_FALSE(Enabled(d, IDC_RULES_DELETE) || Enabled(d, IDC_RULES_EDIT));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(list.DoModal(), IDOK);
    // The width of a column is stored when the list ends with OK; the test of the options files
    // shows that the close box stores none.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TarvelloDelivery", "ColWidth0", 0) > 0, true);

    // 499 rules: Add is off.
    std::vector<DeliveryRuleRecord> many(499, Rule("r", 0, "", 0, ""));
    CDeliveryRuleList full(lists, many, "", "");
    // The hook presses no button, so the result of DoModal is of no interest here.
    SetModalDialogHook([&](CDialog& d) { EXPECT_FALSE(Enabled(d, IDC_RULES_ADD)); });
    full.DoModal();
}

TEST_P(OrderProcessorDialogsTest, OptionsFilesThroughTheRuleList) {
    const CString path = Home() + "my files/rules.vno";
    ASSERT_TRUE(MakeFolders(Home() + "my files"));
    // The quotes around q belong to the value. Readers of ini files commonly strip such quotes, so
    // the way out and back must keep them.
    std::vector<DeliveryRuleRecord> three = {Rule("one", 1, "shop", 1, "1"), Rule("two", 2, "A", 2, "\"q\"", true),
                                             Rule("three", 0, "", 0, "")};
    CDeliveryRuleList list(lists, three, "old site", "old site 2");
    SetModalDialogHook([&](CDialog& d) {
        // Export and import open their own dialogs from inside the click. Both use the same
        // control id for the file, so one branch serves both.
        if (d.GetTemplateId() == IDD_EXPORT_OPTIONS || d.GetTemplateId() == IDD_IMPORT_OPTIONS) {
            if (d.GetTemplateId() == IDD_EXPORT_OPTIONS) Picture(d, "ExportOptions");
            else Picture(d, "ImportOptions");
            TypeDlgItemText(&d, IDC_OPTIONS_FILE, path);
            ClickDlgButton(&d, IDOK);
            return;
        }
        // The address typed just before the export is the one written.
        TypeDlgItemText(&d, IDC_RULES_WEBSITE, "typed site");
        ClickDlgButton(&d, IDC_RULES_EXPORT);
        const std::string text = ReadWholeFile(path);
        EXPECT_NE(text.find("Website=typed site\r\n"), std::string::npos);
        EXPECT_NE(text.find("NumOptions=3\r\n"), std::string::npos);
        // The rules are emptied behind the dialog's back, so the list control has to be refilled
        // to match. Rules found later can then only come from the file.
        list.m_rules.clear();
        list.RefillList();
        // No to the question: nothing changes.
        answer = IDNO;
        ClickDlgButton(&d, IDC_RULES_IMPORT);
        EXPECT_TRUE(list.m_rules.empty());
        answer = IDYES;
        ClickDlgButton(&d, IDC_RULES_IMPORT);
        ASSERT_EQ(list.m_rules.size(), 3u);
        EXPECT_EQ(list.m_rules[1].DelActionValue, "\"q\"");
        EXPECT_EQ(list.m_list.GetItemCount(), 3);
        EXPECT_EQ(Text(d, IDC_RULES_WEBSITE), "typed site");
        // Version 0: "Invalid Options file", nothing changes.
        WriteWholeFile(path, "[DespatchDetails]\r\nVersion=0\r\nNumOptions=0\r\n");
        ClickDlgButton(&d, IDC_RULES_IMPORT);
        EXPECT_TRUE(Said("Invalid Options file"));
        // The refused file announces no rules, so had it been accepted the list would be empty
        // now.
        EXPECT_EQ(list.m_rules.size(), 3u);
        // The close box drops everything done here.
        d.SendMessage(WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(list.DoModal(), IDCANCEL);
    // The path is remembered even though the list was closed without OK.
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\TarvelloDelivery", "ImportExportDelOptions", ""), path);
    // -1 is the default handed in, so it shows that no width was written.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TarvelloDelivery", "ColWidth0", -1), -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderProcessorDialogsTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
