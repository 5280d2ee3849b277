// The database dialogs offscreen: opened, driven through their controls,
// pictured and resized, on a real site.
#include <gtest/gtest.h>

#include <memory>

#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/RegistryKey.h"
#include "database/SchemaVersion.h"
#include "database/ui/DatabaseInfoDlg.h"
#include "database/ui/DatabaseResources.h"
#include "database/ui/DatabaseVersionDlg.h"
#include "database/ui/RestoreBackupDlg.h"
#include "platform/File.h"
#include "platform/ui/DialogTemplate.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// A missing control gives an empty text instead of a crash, so a check against the expected text
// fails and the test goes on.
CString ItemText(CWnd& dialog, int id) {
    CWnd* control = dialog.GetDlgItem(id);
    return control ? control->GetWindowTextString() : CString();
}

// Returns the lines trimmed and each ended by a newline, so a caller can search for "Completed
// Repair\n" and be sure that the line ends there. A missing control gives an empty text. The id
// must belong to a list box, as the cast does not check it.
CString ListText(CWnd& dialog, int id) {
    CListBox* list = static_cast<CListBox*>(dialog.GetDlgItem(id));
    CString all;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString line;
        list->GetText(i, line);
        line.Trim();
        all += line + "\n";
    }
    return all;
}

// Runs the dialogs on a site opened by the test. Message boxes are answered at once and their
// texts kept in m_texts, and the work on an open dialog is done in a hook that is called during
// DoModal.
class DatabaseDialogsTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        // The base has to be set up first: it installs a message box backend of its own, which
        // would otherwise replace the one set here.
        UiTestOn<SiteEngineTest>::SetUp();
        // Over the recorder of the site fixture: questions answered Yes.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT type) {
            m_texts.Add(text);
            // The low four bits hold the button set and the rest holds icon and other flags. A
            // question with MB_ICONQUESTION is 0x24, and masked it gives 4, which is MB_YESNO.
            // Other button sets are answered with OK.
            return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
        });
    }
    // Needs an open site. The row counts and the version 65 are what the tests expect to read in
    // the dialogs, and each order has a line so that the check of orders finds nothing wrong.
    // Change them together with the tests.
    void Seed() {
        CDatabaseConnection c;
        ASSERT_TRUE(c.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, nState) VALUES (1, 0)"));
        ASSERT_TRUE(c.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, nState) VALUES (2, 1)"));
        ASSERT_TRUE(c.ExecuteSQL("INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq) VALUES (1, 1)"));
        ASSERT_TRUE(c.ExecuteSQL("INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq) VALUES (2, 2)"));
        ASSERT_TRUE(c.ExecuteSQL("INSERT INTO TProductMain (nID, sSKU, nState) VALUES (1, 'K', 0)"));
        ASSERT_TRUE(c.ExecuteSQL("INSERT INTO TProductMinor (nID, nSubID) VALUES (1, 1)"));
        ASSERT_TRUE(c.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, nType, nState) VALUES (1, 0, 0)"));
        ASSERT_TRUE(c.ExecuteSQL("INSERT INTO VN_PROD_VER (VNProduct, VNVersion) VALUES ('TVLO', 65)"));
    }
    // Matches a part of any message kept since m_texts was last cleared, so an older message can
    // satisfy it too.
    bool Said(const char* text) const {
        for (int i = 0; i < m_texts.GetSize(); ++i)
            if (m_texts[i].Find(text) >= 0) return true;
        return false;
    }
    CStringArray m_texts;
};

using DatabaseDialogsSqliteTest = DatabaseDialogsTest;

TEST_P(DatabaseDialogsSqliteTest, EveryDatabaseDialogOpensIsPicturedAndResizes) {
    OpenSite();
    Seed();
    const struct {
        UINT id;
        // A function and not a finished dialog, so each dialog is built only when the loop gets to
        // it, and just one exists at a time.
        std::function<std::unique_ptr<CDialog>()> make;
    } dialogs[] = {
        {IDD_DATABASE_INFO, [] { return std::make_unique<CDatabaseInfoDlg>(); }},
        {IDD_RESTORE_BACKUP, [this] { return std::make_unique<CRestoreBackupDlg>(Home() + "Backup"); }},
        {IDD_DATABASE_VERSION, [] { return std::make_unique<CDatabaseVersionDlg>(); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.id);
        std::unique_ptr<CDialog> dialog = d.make();
        const DialogTemplateData* t = FindDialogTemplate(d.id);
        ASSERT_NE(t, nullptr);
        CString name;
        name.Format("dialog %u", d.id);
        bool pictured = false;
        // The controls and the layout need a live window, so the checks run in here, while DoModal
        // is active. The lambda refers to locals of this pass of the loop, and the next pass sets
        // a new hook before its own DoModal.
        SetModalDialogHook([&](CDialog& dlg) {
            for (size_t i = 0; i < t->controlCount; ++i) {
                // Plain labels share this id, so looking one up by it would prove nothing.
                if (t->controls[i].id == IDC_STATIC) continue;
                EXPECT_NE(dlg.GetDlgItem(t->controls[i].id), nullptr) << t->controls[i].id;
            }
            CString png;
            png.Format("%s/dialog-%u.png", TVLO_TEST_OUTPUT_DIR, d.id);
            pictured = SaveWindowImage(&dlg, png);
            CRect designed;
            dlg.GetClientRect(&designed);
            ExpectSoundLayout(dlg, name, "as designed");
            // Both sizes are taken from the designed one and do not add up: a client width of 400
            // becomes 360 and then 500, not 460. Growing after shrinking also shows that the
            // layout recovers.
            for (int grow : {-40, 100}) {
                ResizeWindowClient(&dlg, designed.Width() + grow, designed.Height() + grow);
                CString step;
                step.Format("grown by %d", grow);
                ExpectSoundLayout(dlg, name, step);
            }
            png.Format("%s/Grown-dialog-%u.png", TVLO_TEST_OUTPUT_DIR, d.id);
            SaveWindowImage(&dlg, png);
        });
        dialog->DoModal();
        // Set only inside the hook, so this fails when the hook never ran as well as when the
        // picture could not be saved.
        EXPECT_TRUE(pictured);
    }
}

TEST_P(DatabaseDialogsTest, InformationShowsTheSiteAndRepairsIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    Seed();
    const bool mySql = IsServer(GetParam());
    CDatabaseInfoDlg dialog;
    CString lines;
    // The order in the hook matters: the figures are read before the repair, the log after it, and
    // OK comes last because it closes the window.
    SetModalDialogHook([&](CDialog& d) {
        CString text;
        text = ItemText(d, IDC_INFO_ORDERS);
        // The order with nState 1 counts here as well as among the deleted ones, hence 2 and 1 and
        // not 1 and 1.
        EXPECT_STREQ(text, "2");
        text = ItemText(d, IDC_INFO_DELETED_ORDERS);
        EXPECT_STREQ(text, "1");
        text = ItemText(d, IDC_INFO_PRODUCTS);
        EXPECT_STREQ(text, "1");
        text = ItemText(d, IDC_INFO_CUSTOMERS);
        EXPECT_STREQ(text, "1");
        text = ItemText(d, IDC_INFO_VERSION);
        EXPECT_STREQ(text, "65");
        text = ItemText(d, IDC_INFO_LAST_REPAIR);
        EXPECT_STREQ(text, "Last Compact and Repair:Never");
        // A server site has no file: no size, no last repair, a button of its own.
        for (int id : {IDC_INFO_SIZE_LABEL, IDC_INFO_SIZE, IDC_INFO_LAST_REPAIR})
            EXPECT_EQ(d.GetDlgItem(id)->IsWindowVisible() != FALSE, !mySql) << id;
        text = ItemText(d, IDC_INFO_REPAIR);
        EXPECT_STREQ(text, mySql ? "&Repair Orders Database" : "Repair...");
        if (!mySql) {
            text = ItemText(d, IDC_INFO_SIZE);
            // At least one character has to stand before the unit. A position of 0 would mean that
            // the size itself is missing.
            EXPECT_GE(text.Find(" MBytes"), 1);
        }
        // The check boxes have consecutive ids in the order of the CRepairOptions constants, so a
        // constant serves as the offset from the first box. Reordering either side breaks this.
        ClickDlgButton(&d, IDC_INFO_OPTION1 + CRepairOptions::CHECK_ORDERS);
        ClickDlgButton(&d, IDC_INFO_REPAIR);
        // Copied to a variable outside the hook, because the list box is gone once DoModal
        // returns.
        lines = ListText(d, IDC_INFO_LOG);
        text = ItemText(d, IDC_INFO_LAST_REPAIR);
        // The text has to start with the label and a line break in place of "Never". It changes on
        // a server site too, where the control is hidden.
        EXPECT_EQ(text.Find("Last Compact and Repair:\n"), 0) << text;
        CString png;
        png.Format("%s/dialog-215-after-%s-repair.png", TVLO_TEST_OUTPUT_DIR, mySql ? "MariaDB" : "SQLite");
        SaveWindowImage(&d, png);
        ClickDlgButton(&d, IDC_INFO_COPY);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_GE(lines.Find(mySql ? "Completed Repair\n" : "Completed Compact and Repair\n"), 0) << lines;
    EXPECT_GE(lines.Find("...All of your orders are ok"), 0) << lines;
    EXPECT_GE(dialog.m_strClipboardText.Find("Completed"), 0);
    EXPECT_EQ(dialog.m_strClipboardText.Right(2), "\r\n");
    // OK keeps the ticks.
    CRepairOptions stored;
    // Loaded into a fresh object, so the values come from what OK stored. COMPACT was never
    // clicked here and is still on, so the dialog opens with it ticked.
    stored.Load();
    EXPECT_TRUE(stored.on[CRepairOptions::COMPACT]);
    EXPECT_TRUE(stored.on[CRepairOptions::CHECK_ORDERS]);
    EXPECT_FALSE(stored.on[CRepairOptions::CHECK_CUSTOMERS]);
}

TEST_P(DatabaseDialogsSqliteTest, VersionLabelOpensTheVersionDialogThatTakesOnlyANumber) {
    OpenSite();
    Seed();
    CDatabaseInfoDlg dialog;
    bool refused = false;
    // One hook serves both dialogs. Clicking the version label in the outer dialog opens the
    // second one inside this call, so the hook is entered again and the template id tells which
    // dialog it has.
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_DATABASE_VERSION) {
            CString shown;
            shown = ItemText(d, IDC_VERSION_NUMBER);
            EXPECT_STREQ(shown, "65");
            TypeDlgItemText(&d, IDC_VERSION_NUMBER, "6x");
            ClickDlgButton(&d, IDOK);
            // Noted before the valid number is typed, as accepting that one raises a message too
            // and would hide a missing refusal.
            refused = m_texts.GetSize() > 0;
            TypeDlgItemText(&d, IDC_VERSION_NUMBER, "62");
            ClickDlgButton(&d, IDOK);
            return;
        }
        // SendMessage returns only after the click has been handled, that is after the version
        // dialog has closed, so the label can be read on the following lines and shows 62.
        d.GetDlgItem(IDC_INFO_VERSION)->SendMessage(WM_LBUTTONDOWN, 1, 0);
        CString text;
        text = ItemText(d, IDC_INFO_VERSION);
        EXPECT_STREQ(text, "62");
    });
    dialog.DoModal();
    EXPECT_TRUE(refused);
    ResetDatabaseModeFlags();
    CSchemaVersion version;
    // The default of -1 would show up if no version were stored. A 62 proves that the typed number
    // reached the database.
    EXPECT_EQ(version.GetVersion("TVLO", -1), 62);
    EXPECT_TRUE(Said("You should now stop and restart Tarvello Order Processing to apply the database version"));
}

TEST_P(DatabaseDialogsSqliteTest, RestoreDialogTakesOnlyAnExistingSiteBackup) {
    OpenSite();
    Seed();
    MakeFolders(Home() + "Backup");
    CString good = Home() + "Backup/Backup Test SiteV1_20240303090507.mdb";
    // A copy of the site's own database, so it is a valid backup. Without it the last OK could not
    // succeed, so the test stops here if copying fails.
    ASSERT_TRUE(CopyFile(Home() + "websites/Test Site/QW_Orders.mdb", good, FALSE));
    // This file exists and has the right extension, so only its content can lead to the third
    // refusal.
    WriteWholeFile(Home() + "Backup/text.mdb", "plain text");
    CStringArray starts;
    // The path works both ways: it comes in with the place where the dialog would start, which is
    // recorded, and goes out with the file chosen.
    SetFileDialogHook([&](bool, bool, CString& path) {
        starts.Add(path);
        path = good;
        return IDOK;
    });
    CRestoreBackupDlg dialog(Home() + "Backup");
    // The third entry has no path because it depends on the home folder. The loop recognises it by
    // its message and types the path of text.mdb.
    const struct {
        const char* typed;
        const char* said;
    } refusals[] = {
        {"", "Please enter a file to restore from"},
        {"/nowhere/none.mdb", "The file does not exist"},
        {"", "is not a backup of an order database"},
    };
    SetModalDialogHook([&](CDialog& d) {
        for (const auto& r : refusals) {
            // Without this, the message of an earlier refusal could satisfy the check for the
            // current one.
            m_texts.RemoveAll();
            TypeDlgItemText(&d, IDC_RESTORE_FILE, *r.typed ? CString(r.typed) : CString());
            if (CString(r.said).Find("not a backup") >= 0)
                TypeDlgItemText(&d, IDC_RESTORE_FILE, Home() + "Backup/text.mdb");
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(Said(r.said)) << r.said;
            // A refused file must leave the dialog open, so that the user can correct the path.
            EXPECT_NE(d.m_hWnd, nullptr);
        }
        // The file dialog starts in the backup folder, or at the typed path.
        TypeDlgItemText(&d, IDC_RESTORE_FILE, "");
        ClickDlgButton(&d, IDC_RESTORE_BROWSE);
        TypeDlgItemText(&d, IDC_RESTORE_FILE, Home() + "Backup");
        ClickDlgButton(&d, IDC_RESTORE_BROWSE);
        CString shown;
        shown = ItemText(d, IDC_RESTORE_FILE);
        EXPECT_STREQ(shown, good);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(starts.GetSize(), 2);
    // With an empty field the start is the backup folder followed by "\.", while typed text is
    // passed on unchanged, as the next check shows.
    EXPECT_STREQ(starts[0], Home() + "Backup\\.");
    EXPECT_STREQ(starts[1], Home() + "Backup");
    EXPECT_STREQ(dialog.m_strBackupFile, good);
}

TEST_P(DatabaseDialogsSqliteTest, AutoModeCompactsWithoutShowingTheDialogOrRunningTheChecks) {
    OpenSite();
    Seed();
    {
        CDatabaseConnection c;
        // Gives the check of orders something to find. The row must survive, which the last line
        // of the test confirms.
        ASSERT_TRUE(c.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, nState) VALUES (3, 0)"));  // no lines
    }
    CRepairOptions stored;
    stored.on[CRepairOptions::CHECK_ORDERS] = true;
    // The check is switched on in the stored options, so its absence below is due to the automatic
    // mode and not to the settings.
    stored.Save();
    CDatabaseInfoDlg dialog(TRUE);
    // Called directly, without DoModal. The null window handle on the next line confirms that no
    // dialog was created on the way.
    EXPECT_TRUE(dialog.OnRepair());
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_NE(GetLastCompactTime().GetTime(), 0);
    CDatabaseConnection c;
    EXPECT_EQ(c.QueryLong("SELECT count(*) FROM TOrder WHERE nOrderSeq = 3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseDialogsTest, ALL_ENGINES, EngineName);
// The alias names the same fixture class, but googletest keeps a suite for each name. Tests
// written under this one run on SQLite alone and so need no skip for a missing server.
INSTANTIATE_TEST_SUITE_P(Engines, DatabaseDialogsSqliteTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
