// The order processing tasks dialog and its two settings dialogs driven through
// their controls: the values in and out, the Ship/Unship pair, the unpaid
// colour, and the settings dialogs' checks, Cancel and OK.
#include <gtest/gtest.h>

#include "FtpPeer.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/ui/ResultsDlg.h"
#include "platform/File.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/ProcessingTasksResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/HighlightColours.h"
#include "views/ui/AutoCombineOrders.h"
#include "views/ui/CancelOrdersSettings.h"
#include "views/ui/OrderProcessingTasks.h"

namespace {

// Runs the tasks dialog and the settings dialogs it opens, by way of one hook that receives each
// dialog in turn. A test puts values into the dialog's public members, works the controls inside
// Run and reads the members again once DoModal has returned. Nested dialogs reach the same hook,
// so tests that open them tell them apart by address or by dynamic_cast. Message box texts collect
// in m_boxes, and IsRunningModal right after a click on OK tells whether the dialog refused its
// input.
class OrderProcessingTasksTest : public UiTest {
protected:
    // The recorder writes into m_boxes, and the default colours give the colour combos a known
    // table to fill from.
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
        m_colours.SetDefaults();
    }
    // The installed hook still refers to the callable of a Run that has ended, so it is removed
    // before the base class tears down and no later dialog can call it.
    void TearDown() override {
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    // Runs the dialogs; `drive` gets each one as it opens (nested ones too).
    static INT_PTR Run(CDialog& dlg, const std::function<void(CDialog&)>& drive) {
        // The hook holds `drive` by reference, which is sound because DoModal runs the dialog to
        // its end before Run returns.
        SetModalDialogHook([&](CDialog& d) { drive(d); });
        return dlg.DoModal();
    }
    static bool Checked(CWnd& w, int id) { return w.IsDlgButtonChecked(id) == BST_CHECKED; }
    static bool Enabled(CWnd& w, int id) { return w.GetDlgItem(id)->IsWindowEnabled(); }
    static bool Shown(CWnd& w, int id) { return w.GetDlgItem(id)->IsWindowVisible(); }
    // The position counts from 0; -1 means that nothing is selected.
    static int Selected(CWnd& w, int id) { return static_cast<CComboBox*>(w.GetDlgItem(id))->GetCurSel(); }

    CStringArray m_boxes;
    CHighlightColourTable m_colours;
};

// Covers the way in, the enabling of dependent controls, and the way out in a single run. Ship
// starts ticked so that the pair can be followed from one box to the other and then to neither.
TEST_F(OrderProcessingTasksTest, TasksShowTheValuesKeepShipAndUnshipApartAndGiveThemBack) {
    COrderProcessingTasks dlg(&m_colours);
    dlg.m_bShip = 1;
    dlg.m_bInvoice = 1;
    dlg.m_strOrdersInBatches = "12x";
    dlg.m_nUnpaidColour = 3;
    dlg.m_bAutoCombine = 1;
    EXPECT_EQ(Run(dlg,
                  [&](CDialog&) {
                      EXPECT_TRUE(Checked(dlg, IDC_PT_SHIP));
                      EXPECT_TRUE(Checked(dlg, IDC_PT_PRINT_INVOICES));
                      EXPECT_EQ(dlg.GetDlgItemTextString(IDC_PT_BATCH_SIZE), "12x");
                      // The combo has one entry more than the colour table, because position 0
                      // stands for ignoring the colour.
                      EXPECT_EQ(dlg.m_cmbUnpaidColour.GetCount(), m_colours.GetCount() + 1);
                      // Colour 3 therefore sits at position 4, one further down than its number in
                      // the table.
                      EXPECT_EQ(Selected(dlg, IDC_PT_UNPAID_COLOUR), 4);
                      // Each dependent control follows its own tick box: batches and cancelling
                      // start off, so theirs are disabled, while automatic combining was set to 1
                      // and its settings button is live.
                      EXPECT_FALSE(Enabled(dlg, IDC_PT_BATCH_SIZE));
                      EXPECT_FALSE(Enabled(dlg, IDC_PT_CANCEL_SETTINGS));
                      EXPECT_TRUE(Enabled(dlg, IDC_PT_COMBINE_SETTINGS));
                      SaveWindowImage(&dlg, TVLO_TEST_OUTPUT_DIR "/dialog-298.png");
                      ExpectSoundLayout(dlg, "order processing tasks", "shown");

                      ClickDlgButton(&dlg, IDC_PT_UNSHIP);
                      EXPECT_TRUE(Checked(dlg, IDC_PT_UNSHIP));
                      EXPECT_FALSE(Checked(dlg, IDC_PT_SHIP));
                      ClickDlgButton(&dlg, IDC_PT_SHIP);
                      EXPECT_TRUE(Checked(dlg, IDC_PT_SHIP));
                      EXPECT_FALSE(Checked(dlg, IDC_PT_UNSHIP));
                      // Clicking the ticked box again clears it and leaves both off, so the two
                      // are not a radio pair: at most one is ticked, and none is allowed.
                      ClickDlgButton(&dlg, IDC_PT_SHIP);
                      EXPECT_FALSE(Checked(dlg, IDC_PT_SHIP));
                      EXPECT_FALSE(Checked(dlg, IDC_PT_UNSHIP));

                      ClickDlgButton(&dlg, IDC_PT_BATCHES_ON);
                      EXPECT_TRUE(Enabled(dlg, IDC_PT_BATCH_SIZE));
                      ClickDlgButton(&dlg, IDC_PT_CANCEL_OPTION);
                      EXPECT_TRUE(Enabled(dlg, IDC_PT_CANCEL_SETTINGS));
                      ClickDlgButton(&dlg, IDC_PT_AUTO_COMBINE);
                      EXPECT_FALSE(Enabled(dlg, IDC_PT_COMBINE_SETTINGS));
                      // Position 2 comes back as colour 1, the shift by one undone.
                      SelectListItem(&dlg, IDC_PT_UNPAID_COLOUR, 2);
                      ClickDlgButton(&dlg, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dlg.m_bShip, 0);
    EXPECT_EQ(dlg.m_bUnShip, 0);
    EXPECT_EQ(dlg.m_nOrdersInBatchesOn, 1);
    EXPECT_EQ(dlg.m_strOrdersInBatches, "12x");  // taken as typed
    EXPECT_EQ(dlg.m_bCancelOption, 1);
    EXPECT_EQ(dlg.m_bAutoCombine, 0);
    EXPECT_EQ(dlg.m_nUnpaidColour, 1);
}

TEST_F(OrderProcessingTasksTest, UnpaidColourNotInTheTableShowsIgnoreAndGivesNone) {
    COrderProcessingTasks dlg(&m_colours);
    // With no colour 99 in the table the combo falls back to position 0, and OK then gives -1. The
    // old number is not kept.
    dlg.m_nUnpaidColour = 99;
    Run(dlg, [&](CDialog&) {
        EXPECT_EQ(Selected(dlg, IDC_PT_UNPAID_COLOUR), 0);
        ClickDlgButton(&dlg, IDOK);
    });
    EXPECT_EQ(dlg.m_nUnpaidColour, -1);
    // Without the main window's colours the combo stays empty and the colour is none.
    COrderProcessingTasks bare(nullptr);
    bare.m_nUnpaidColour = 2;
    Run(bare, [&](CDialog&) {
        EXPECT_EQ(bare.m_cmbUnpaidColour.GetCount(), 0);
        ClickDlgButton(&bare, IDOK);
    });
    // The 2 set before opening is lost as well, since an empty combo has no selection to turn into
    // a colour.
    EXPECT_EQ(bare.m_nUnpaidColour, -1);
}

TEST_F(OrderProcessingTasksTest, CancelSettingsCheckTheFileAndServerAndChangeValuesOnlyOnOk) {
    COrderProcessingTasks dlg(&m_colours);
    // The settings button is enabled only while this option is on, so it has to be set before the
    // dialog opens.
    dlg.m_bCancelOption = 1;
    // The space and the apostrophe here, and the backslash in the password, must pass through the
    // controls unchanged.
    dlg.m_strCancelOptionFile = "/tmp/my orders/o'k.txt";
    dlg.m_strCancelOptionPassword = "s3cr\\et";
    dlg.m_nCancelOptionPort = 21;
    dlg.m_nCancelOptionTimeout = 30;
    dlg.m_nCancelOptionType = 1;
    int opened = 0;
    Run(dlg, [&](CDialog& d) {
        // The tasks dialog arrives first. Each click on the settings button opens a nested modal
        // dialog and returns when that one closes, so the two openings run one after the other,
        // and both finish before OK is clicked.
        if (&d == &dlg) {
            ClickDlgButton(&dlg, IDC_PT_CANCEL_SETTINGS);
            ClickDlgButton(&dlg, IDC_PT_CANCEL_SETTINGS);
            ClickDlgButton(&dlg, IDOK);
            return;
        }
        // A cast to a reference throws if some other dialog turns up, so an unexpected one cannot
        // be driven by mistake.
        auto& s = dynamic_cast<CCancelOrdersSettings&>(d);
        EXPECT_EQ(s.GetDlgItemTextString(IDC_CO_FILE), "/tmp/my orders/o'k.txt");
        EXPECT_TRUE(Checked(s, IDC_CO_HOLD_ORDERS));
        EXPECT_NE(s.GetDlgItem(IDC_CO_PASSWORD)->GetStyle() & ES_PASSWORD, 0u) << "the password is never shown";
        EXPECT_FALSE(Enabled(s, IDC_CO_SERVER));
        EXPECT_TRUE(Enabled(s, IDC_CO_BROWSE));
        EXPECT_TRUE(Shown(s, IDOK));
        EXPECT_FALSE(Shown(s, IDC_CO_MARK));
        // The first opening types a file name and cancels. The checks above run again at the
        // second opening and would find "other.txt" if Cancel had kept it.
        if (++opened == 1) {
            TypeDlgItemText(&s, IDC_CO_FILE, "other.txt");
            ClickDlgButton(&s, IDCANCEL);
            return;
        }
        SaveWindowImage(&s, TVLO_TEST_OUTPUT_DIR "/dialog-281.png");
        ExpectSoundLayout(s, "cancel orders settings", "shown");
        // Starts the count afresh, so the indexes below refer to boxes raised from here on.
        m_boxes.RemoveAll();
        TypeDlgItemText(&s, IDC_CO_FILE, "");
        ClickDlgButton(&s, IDOK);
        // The dialog is still running after OK, which means the empty file name was refused.
        EXPECT_TRUE(s.IsRunningModal());
        // Stops here when no box was raised, since the next line reads the first entry.
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0],
                  "Enter a filename (File to get order numbers from:) that contains the order numbers, "
                  "for example, orders.txt");
        TypeDlgItemText(&s, IDC_CO_FILE, "list.txt");
        // Switching to remote turns the controls round: the server box opens up and the browse
        // button, meant for local files, is disabled.
        ClickDlgButton(&s, IDC_CO_REMOTE);
        EXPECT_TRUE(Enabled(s, IDC_CO_SERVER));
        EXPECT_FALSE(Enabled(s, IDC_CO_BROWSE));
        // The test button checks the server too, and fetches nothing without it.
        ClickDlgButton(&s, IDC_CO_TEST);
        ASSERT_EQ(m_boxes.GetSize(), 2);
        EXPECT_EQ(m_boxes[1].Left(45), "Enter a server name (Remote server:), for exa");
        // OK makes the same server check as the test button and must keep the dialog open too.
        ClickDlgButton(&s, IDOK);
        EXPECT_TRUE(s.IsRunningModal());
        TypeDlgItemText(&s, IDC_CO_SERVER, "ftp.example.test");
        // One above the highest port, so the upper limit itself is tested.
        TypeDlgItemText(&s, IDC_CO_PORT, "65536");
        ClickDlgButton(&s, IDOK);
        EXPECT_TRUE(s.IsRunningModal());
        // Reads the newest box rather than a fixed index, as the clicks before may have added
        // their own.
        EXPECT_EQ(m_boxes[m_boxes.GetSize() - 1], "Enter an integer between 1 and 65535.");
        TypeDlgItemText(&s, IDC_CO_PORT, "2121");
        TypeDlgItemText(&s, IDC_CO_FOLDER, "in box");
        ClickDlgButton(&s, IDC_CO_CANCEL_ORDERS);
        ClickDlgButton(&s, IDOK);
    });
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(dlg.m_strCancelOptionFile, "list.txt");
    EXPECT_EQ(dlg.m_bCancelOptionRemote, 1);
    EXPECT_EQ(dlg.m_strCancelOptionServer, "ftp.example.test");
    EXPECT_EQ(dlg.m_strCancelOptionFolder, "in box");
    EXPECT_EQ(dlg.m_nCancelOptionPort, 2121);
    // The action began as 1, on hold, and became 0 through the cancel button chosen in the second
    // opening.
    EXPECT_EQ(dlg.m_nCancelOptionType, 0);
    // The password was not touched, so it must come back whole even though the box hides it.
    EXPECT_EQ(dlg.m_strCancelOptionPassword, "s3cr\\et");
}

// The remote port is a TCP port: 1 to 65535 are taken, anything else keeps the dialog open.
TEST_F(OrderProcessingTasksTest, CancelSettingsTakeOnlyPortsOneTo65535) {
    // Besides both ends of the range and their neighbours, the table holds 4294967297, which is
    // 2^32 + 1. Cut down to 32 bits it would become 1 and pass as a valid port, so it has to be
    // refused before any such cut.
    const struct {
        const char* typed;
        int taken;  // 0: refused
    } cases[] = {{"0", 0}, {"-1", 0}, {"65536", 0}, {"4294967297", 0}, {"1", 1}, {"65535", 65535}, {"2121", 2121}};
    for (const auto& c : cases) {
        CCancelOrdersSettings s(false);
        // The other values are filled in acceptably, so the port alone decides whether OK goes
        // through.
        s.m_strFile = "list.txt";
        s.m_bRemote = 1;
        s.m_strServer = "ftp.example.test";
        s.m_nPort = 21;
        s.m_nTimeout = 30;
        bool refused = false;
        const INT_PTR result = Run(s, [&](CDialog&) {
            m_boxes.RemoveAll();
            TypeDlgItemText(&s, IDC_CO_PORT, c.typed);
            ClickDlgButton(&s, IDOK);
            // Read straight after the click: an accepted OK has already ended the modal run, a
            // refused one has not.
            refused = s.IsRunningModal() != FALSE;
            if (refused) {
                ASSERT_EQ(m_boxes.GetSize(), 1) << c.typed;
                EXPECT_EQ(m_boxes[0], "Enter an integer between 1 and 65535.");
                // A refused dialog stays open, so it must be cancelled for DoModal to return; that
                // is why a refusal is expected to give IDCANCEL below.
                ClickDlgButton(&s, IDCANCEL);
            }
        });
        EXPECT_EQ(refused, c.taken == 0) << c.typed;
        EXPECT_EQ(result, c.taken ? IDOK : IDCANCEL) << c.typed;
        if (c.taken) {
            // Compares the number as well, so a port that is accepted but altered on the way would
            // fail.
            EXPECT_EQ(s.m_nPort, c.taken) << c.typed;
        }
    }
}

// Mark mode, chosen by the constructor's argument, replaces OK with a button whose text follows
// the chosen action. That button ends the dialog with IDOK, so callers see the same result as from
// OK.
TEST_F(OrderProcessingTasksTest, CancelSettingsInMarkModeShowTheMarkButtonForTheAction) {
    CCancelOrdersSettings s(true);
    s.m_strFile = "a.txt";
    s.m_nPort = 21;
    s.m_nTimeout = 30;
    EXPECT_EQ(Run(s,
                  [&](CDialog&) {
                      EXPECT_FALSE(Shown(s, IDOK));
                      EXPECT_TRUE(Shown(s, IDC_CO_MARK));
                      EXPECT_EQ(s.GetDlgItemTextString(IDC_CO_MARK), "Mark orders in the file as Cancelled");
                      ClickDlgButton(&s, IDC_CO_HOLD_ORDERS);
                      EXPECT_EQ(s.GetDlgItemTextString(IDC_CO_MARK), "Mark orders in the file as On Hold");
                      ExpectSoundLayout(s, "cancel orders settings", "mark mode");
                      ClickDlgButton(&s, IDC_CO_MARK);
                  }),
              IDOK);
    EXPECT_EQ(s.m_nAction, 1);
}

TEST_F(OrderProcessingTasksTest, CancelSettingsTestRetrievingTheFile) {
    // The transfer lock is system-wide: a test of its own gets its own.
    TempFolder runtime, served;
    ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime.Path());
    // The folder and the file both have a space in their names, so the transfer has to cope with
    // spaces in remote paths.
    CreateDirectory(served.Path() + "in box");
    WriteWholeFile(served.Path() + "in box/orders list.txt", "A1\r\nA2");
    CFtpPeer peer;
    const int port = peer.Start(served.Path());
    ASSERT_GT(port, 0) << peer.Log();
    CCancelOrdersSettings s;
    // A full path with backslashes. Just its last part, "orders list.txt", is looked for in the
    // server's folder and used for the local copy.
    s.m_strFile = "C:\\shop\\orders list.txt";
    s.m_bRemote = 1;
    s.m_strServer = "127.0.0.1";
    s.m_strUsername = "shop";
    s.m_strPassword = "pw";
    s.m_bPassive = 1;
    s.m_nPort = port;
    s.m_nTimeout = 20;
    s.m_strFolder = "/in box";
    int results = 0;
    // Filled inside the hook and checked after Run, when the dialog and its list box are gone.
    CString fetched, missing;
    std::vector<CString> listed;
    Run(s, [&](CDialog& d) {
        // Three kinds of dialog come through here: the results dialog, which is counted and
        // closed, a message, which is answered with OK, and the settings dialog itself, which
        // falls through to the steps below.
        if (auto* r = dynamic_cast<CResultsDlg*>(&d)) {
            ++results;
            EXPECT_EQ(r->m_strCaption, "Testing retrieving orders file results");
            ClickDlgButton(&d, IDCANCEL);
            return;
        }
        if (&d != &s) {
            ClickDlgButton(&d, IDOK);  // "File ... has successfully been downloaded"
            return;
        }
        // Run as the button runs it, to see the path it returns.
        EXPECT_EQ(s.OnTestRetrieve(true, false), GetProgramFilePath("_CANCELIMPORT_/orders list.txt"));
        // A successful retrieval must not open the results dialog.
        EXPECT_EQ(results, 0);
        fetched = GetProgramFilePath("_CANCELIMPORT_/orders list.txt");
        CString text = ReadWholeFile(fetched).c_str();
        text.Remove('\r');  // the transfer may be in text mode
        EXPECT_EQ(text, "A1\nA2");
        EXPECT_FALSE(PathFileExists(GetProgramFilePath("orders list.txt"))) << "moved into the copies' folder";
        auto* list = static_cast<CListBox*>(s.GetDlgItem(IDC_CO_RESULTS));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString line;
            list->GetText(i, line);
            listed.push_back(line);
        }
        // A file the server does not have: the results dialog, and a path that does not exist.
        s.m_strFile = "none.txt";
        // The call still returns the path where the copy would have been put, so a caller has to
        // check that the file exists. The result is looked at after Run.
        missing = s.OnTestRetrieve(true, true);
        EXPECT_EQ(results, 1);
        // A local file through the button: its own path, nothing shown.
        ClickDlgButton(&s, IDC_CO_REMOTE);
        TypeDlgItemText(&s, IDC_CO_PORT, "21");
        // Uses the copy fetched above, a local file known to exist. The count of results dialogs
        // staying at 1 shows that nothing was opened for it.
        TypeDlgItemText(&s, IDC_CO_FILE, fetched);
        ClickDlgButton(&s, IDC_CO_TEST);
        EXPECT_EQ(results, 1);
        ClickDlgButton(&s, IDCANCEL);
    });
    // Without this check an empty list would let the password loop below pass without looking at a
    // line.
    EXPECT_FALSE(listed.empty());
    // The transfer's lines must not contain the password in the form that follows a user name and
    // a colon, as in shop:pw.
    for (const CString& line : listed) EXPECT_EQ(line.Find(":pw"), -1) << line.GetString();
    EXPECT_EQ(missing, GetProgramFilePath("_CANCELIMPORT_/none.txt"));
    EXPECT_FALSE(PathFileExists(missing));
    // A local file is its own copy; a missing one gives no path.
    CCancelOrdersSettings local;
    local.m_strFile = GetProgramFilePath("_CANCELIMPORT_/orders list.txt");
    EXPECT_EQ(local.OnTestRetrieve(false, false), local.m_strFile);
    local.m_strFile = GetProgramFilePath("gone.txt");
    // Unlike a remote file that is missing, a local one gives an empty path and not the place it
    // was looked for.
    EXPECT_TRUE(local.OnTestRetrieve(false, false).IsEmpty());
}

TEST_F(OrderProcessingTasksTest, CombineSettingsNeedOneFieldAndChangeValuesOnlyOnOk) {
    COrderProcessingTasks dlg(&m_colours);
    dlg.m_bAutoCombine = 1;
    // The fields to check are bits of one number: 47 is 1 + 2 + 4 + 8 + 32, five bits for the five
    // boxes expected to be ticked. The missing 16 belongs to the countries box, which starts off.
    dlg.m_nAutoCombineVals = 47;
    // No colour is stored as -1 and shows as position 0.
    dlg.m_nAutoCombineColourVal = -1;
    dlg.m_strAutoCombineCountryList = "United Kingdom,Ireland";
    int opened = 0;
    Run(dlg, [&](CDialog& d) {
        if (&d == &dlg) {
            ClickDlgButton(&dlg, IDC_PT_COMBINE_SETTINGS);
            ClickDlgButton(&dlg, IDC_PT_COMBINE_SETTINGS);
            ClickDlgButton(&dlg, IDOK);
            return;
        }
        auto& c = dynamic_cast<CAutoCombineOrders&>(d);
        // The first opening unticks the name and cancels; the second must find it ticked again.
        if (++opened == 1) {
            for (int id : {IDC_AC_NAME, IDC_AC_COMPANY, IDC_AC_ADDRESS1, IDC_AC_ADDRESS2, IDC_AC_POSTCODE})
                EXPECT_TRUE(Checked(c, id)) << id;
            EXPECT_FALSE(Checked(c, IDC_AC_COUNTRIES_ON));
            EXPECT_FALSE(Enabled(c, IDC_AC_COUNTRIES));
            EXPECT_FALSE(Enabled(c, IDC_AC_COLOUR));
            EXPECT_EQ(Selected(c, IDC_AC_COLOUR), 0);
            EXPECT_TRUE(Checked(c, IDC_AC_INCLUDE_MEMO));
            SaveWindowImage(&c, TVLO_TEST_OUTPUT_DIR "/dialog-6283.png");
            ExpectSoundLayout(c, "automatic order combining", "shown");
            ClickDlgButton(&c, IDC_AC_NAME);
            ClickDlgButton(&c, IDCANCEL);
            return;
        }
        EXPECT_TRUE(Checked(c, IDC_AC_NAME)) << "the cancelled change is gone";
        // All five start ticked, so one click on each leaves no field to compare, the state that
        // OK has to refuse.
        for (int id : {IDC_AC_NAME, IDC_AC_COMPANY, IDC_AC_ADDRESS1, IDC_AC_ADDRESS2, IDC_AC_POSTCODE})
            ClickDlgButton(&c, id);
        m_boxes.RemoveAll();
        ClickDlgButton(&c, IDOK);
        EXPECT_TRUE(c.IsRunningModal());
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0], "You must select at least 1 'Order Fields to Check'");
        // The country box alone is accepted.
        ClickDlgButton(&c, IDC_AC_COUNTRIES_ON);
        EXPECT_TRUE(Enabled(c, IDC_AC_COUNTRIES));
        TypeDlgItemText(&c, IDC_AC_COUNTRIES, "Ireland,France");
        ClickDlgButton(&c, IDC_AC_CHANGE_COLOUR);
        EXPECT_TRUE(Enabled(c, IDC_AC_COLOUR));
        // Position 3 gives colour 2, as position 0 is again the entry for no colour.
        SelectListItem(&c, IDC_AC_COLOUR, 3);
        ClickDlgButton(&c, IDC_AC_COMBINE);
        ClickDlgButton(&c, IDC_AC_INCLUDE_MEMO);
        ClickDlgButton(&c, IDOK);
    });
    EXPECT_EQ(opened, 2);
    // Just the countries bit is left, 16, which also shows that the five other boxes took their
    // bits away.
    EXPECT_EQ(dlg.m_nAutoCombineVals, 16);
    EXPECT_EQ(dlg.m_bAutoCombineCountry, 1);
    EXPECT_EQ(dlg.m_strAutoCombineCountryList, "Ireland,France");
    EXPECT_EQ(dlg.m_bAutoCombineColour, 1);
    EXPECT_EQ(dlg.m_nAutoCombineColourVal, 2);
    EXPECT_EQ(dlg.m_bAutoCombineMerge, 1);
    // The memo choice goes to the registry and not into a member of the tasks dialog. The default
    // of -1 tells a stored 0 from a value that was not written.
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\ShowOrders", "IncludeMemoInOrders", -1), 0);
}

}  // namespace
