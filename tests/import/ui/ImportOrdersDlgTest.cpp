// The Import Orders dialog offscreen: a native file imported through its
// controls into a demo site on both engines (backup, "Processed", details
// file), its control rules and check boxes, the hidden web cells and closing.
#include <gtest/gtest.h>

#include <functional>

#include "NativeOrderFixtures.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/MainWindowGlobals.h"
#include "core/RegistryKey.h"
#include "core/ZipArchive.h"
#include "database/BoundQuery.h"
#include "import/ui/ImportOrdersDlg.h"
#include "import/ui/ImportOrdersResources.h"
#include "import/ui/ImportTypePagesResources.h"
#include "platform/File.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/SelectOrdersFileResource.h"
#include "resources/tvlo/ShopFileOptionsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Fixture for dialog tests that need no real user: message boxes are answered by a backend, and
// nested or outer modal dialogs are driven by a hook that runs inside DoModal. A test builds the
// dialog object, replaces its types with SetTypes, and then runs it with a callback that clicks
// controls and closes it.
class ImportOrdersDlgTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // The backend reads m_nAnswer at the moment a box appears, so a test can change the answer
        // between two clicks in the same open dialog.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_boxes.push_back(text);
            return m_nAnswer;
        });
        WriteWholeFile(Home() + "QW_Types.ini", ReadWholeFile(TVLO_SEED_DIR "/QW_Types.ini"));
        ClearImportTypes();
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
    }
    void TearDown() override {
        // The hook holds references to locals of the test body, which are gone by now, so it is
        // removed before the base class tears the rest down.
        SetModalDialogHook(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // The SQLite site has a fixed name, while on a server engine the schema created for the test
    // serves as the site name.
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    // Builds an entry with the never-imported time, which the list shows as "Never" until a run
    // replaces it.
    static ImportTypeEntry Type(const char* name, int orderType, long id, const CString& file) {
        ImportTypeEntry e;
        e.name = name;
        e.orderType = orderType;
        e.typeId = id;
        e.file = file;
        e.lastImport = NeverImportedTime();
        return e;
    }
    // The dialog's types are these alone (a new settings object brings its default types).
    static void SetTypes(CImportOrdersDlg& dialog, std::initializer_list<ImportTypeEntry> types, int selected) {
        // Setting the count to zero drops the default types before the test's own are added. Call
        // this after constructing the dialog and before DoModal, because the selected row is read
        // when the dialog opens; -1 opens it with no row selected.
        dialog.m_import.m_nTypeCount = 0;
        for (const ImportTypeEntry& e : types) dialog.m_import.AddType(e);
        dialog.m_import.m_nSelectedRow = selected;
    }
    // Runs the dialog; drive works on it once it is open.
    INT_PTR Run(CImportOrdersDlg& dialog, const std::function<void(CImportOrdersDlg&)>& drive) {
        // The template check matters because dialogs opened from within drive pass through the
        // same hook and must not start drive again. The hook stays set after DoModal returns and
        // refers to this call's arguments, so another modal dialog needs a new hook first.
        SetModalDialogHook([&](CDialog& d) {
            if (d.GetTemplateId() == IDD_IMPORT_ORDERS) drive(dialog);
        });
        // DoModal returns once drive has closed the dialog, so drive has to end with a click or
        // message that does so. The result is the ID the dialog closed with.
        return dialog.DoModal();
    }
    static bool Shown(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; }
    static CListCtrl& List(CDialog& d) { return *static_cast<CListCtrl*>(d.GetDlgItem(IDC_IO_TYPE_LIST)); }
    // Saves an image at the designed size, then checks the layout there and at three other sizes.
    // It leaves the dialog at its designed size, so the caller can go on clicking.
    static void Picture(CDialog& d, const char* name) {
        CString png;
        png.Format("%s/%s.png", TVLO_TEST_OUTPUT_DIR, name);
        EXPECT_TRUE(SaveWindowImage(&d, png));
        CRect designed;
        d.GetClientRect(&designed);
        ExpectSoundLayout(d, name, "as designed");
        for (int grow : {-40, 100, 300}) {
            // Each size is counted from the designed one and not from the previous step: a client
            // area 700 wide becomes 660, then 800, then 1000.
            ResizeWindowClient(&d, designed.Width() + grow, designed.Height() + grow);
            CString step;
            step.Format("grown by %d", grow);
            ExpectSoundLayout(d, name, step);
        }
        // Taken after the loop, so this picture shows the last step, 300 larger both ways.
        png.Format("%s/Grown-%s.png", TVLO_TEST_OUTPUT_DIR, name);
        SaveWindowImage(&d, png);
        ResizeWindowClient(&d, designed.Width(), designed.Height());
    }
    // Texts of the boxes shown so far, in order. Tests clear it just before the action they check,
    // so that earlier boxes don't count.
    std::vector<CString> m_boxes;
    // The button ID returned for the next message box.
    int m_nAnswer = IDOK;
    CRegistryKey m_reg;
};

// Files of a folder whose names begin with the prefix.
CStringArray FilesIn(const CString& folder, const char* prefix) {
    // Compares the start of each name, cut to the prefix's length: "orders in" is 9 characters, so
    // a time-stamped name beginning with those 9 matches whatever follows.
    CStringArray all, found;
    ListFolder(folder, all, false, false, false);
    for (int i = 0; i < all.GetSize(); ++i)
        if (all[i].Left(static_cast<int>(strlen(prefix))) == prefix) found.Add(all[i]);
    return found;
}

TEST_P(ImportOrdersDlgTest, ImportsANativeFileThroughItsControlsWithBackupAndProcessedFolder) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    const CString folder = Home() + "Order Files";
    const CString path = folder + "/orders in.csv";
    ASSERT_TRUE(MakeFolders(folder));
    // The five orders generated here are the number that the result label, the list cell, the
    // database, the details file and the stored type must all agree on below.
    const CNativeOrderFixture fixture = CNativeOrderFixture::Generate(5, 3);
    ASSERT_TRUE(fixture.Write(path, FixtureEncoding::Utf8));
    const CString backups = Home() + "Back ups";
    // The dialog takes its backup and rename settings from the registry, so they are written
    // before it is constructed.
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "Backup On", true);
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "Backup Dir", backups);
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "Rename On", true);

    CImportOrdersDlg dialog(false, nullptr, Site(), true, false, "", true);
    SetTypes(dialog, {Type("Shop file", kOrderTypeNative, 1, path)}, 0);
    dialog.m_import.m_dwWaitAfterFile = 0;
    const INT_PTR result = Run(dialog, [&](CImportOrdersDlg& d) {
        EXPECT_EQ(List(d).GetItemText(0, 3), "Never");
        EXPECT_EQ(List(d).GetItemText(0, 2), path);
        // The expected name is looked up and not spelled out, so the label and button checks
        // follow the seeded types file.
        const CString type = ReadImportTypes(kOrderTypeNative, 1, -1);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_SITE_LABEL), "Importing " + type + " orders into " + Site());
        EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_IMPORT), "&Import " + type + " orders");
        // The picture's file name doesn't include the engine, so one engine is enough; a second
        // run would overwrite the same image.
        if (GetParam() == Engine::Sqlite) Picture(d, "dialog-189");
        // The import of a local file has finished when the click returns, so the label, the list
        // cells and the log can be checked at once.
        ClickDlgButton(&d, IDC_IO_IMPORT);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_RESULT), "5 Orders Imported");
        EXPECT_EQ(List(d).GetItemText(0, 4), "5");
        EXPECT_NE(List(d).GetItemText(0, 3), "Never");
        EXPECT_GT(d.m_log.GetCount(), 0);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    CDatabaseConnection db;
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 5);
    // The file went into "Processed" beside it under a time-stamped name.
    EXPECT_FALSE(WaitForFile(path, 1, 0));
    EXPECT_EQ(FilesIn(folder + "/Processed", "orders in").GetSize(), 1);
    // The run's lines are kept in a details file.
    ASSERT_FALSE(dialog.m_strLastDetailsFile.IsEmpty());
    EXPECT_NE(ReadFileText(dialog.m_strLastDetailsFile).Find("5 Orders Imported"), -1);
    // The file must match the text the dialog keeps in memory exactly, not just contain the result
    // line.
    EXPECT_EQ(ReadFileText(dialog.m_strLastDetailsFile), dialog.m_strLastRunText);
    // The count and time are stored with the type.
    CImportOrders stored(false, nullptr, Site(), true, false, "", true);
    // Guards the index on the next line: without an entry the test stops here.
    ASSERT_GE(stored.m_nTypeCount, 1);
    EXPECT_EQ(stored.m_aTypes[0].ordersImported, 5);
    const CStringArray zips = FilesIn(backups, "Backup");
    // A server site still completes the import with backup switched on, but leaves no archive and
    // says why in its log. The checks after this branch are for the SQLite engine.
    if (IsServer(GetParam())) {
        EXPECT_EQ(zips.GetSize(), 0) << "a server site has no database file";
        EXPECT_NE(dialog.m_strLastRunText.Find("no database file to back up"), -1);
        return;
    }
    // One archive and nothing else: the copy went into it whole.
    ASSERT_EQ(zips.GetSize(), 1) << dialog.m_strLastRunText.GetString();
    EXPECT_EQ(zips[0].Right(4), ".zip");
    // The name starts with "Backup", the site and "V1". For "Test Site" that is 6 + 9 + 2 = 17
    // characters, compared with "BackupTest SiteV1"; what follows them is not checked.
    EXPECT_EQ(zips[0].Left(6 + Site().GetLength() + 2), "Backup" + Site() + "V1");
    CStringArray entries;
    ASSERT_TRUE(ListZipEntries(backups + "/" + zips[0], entries));
    ASSERT_EQ(entries.GetSize(), 1);
    // The entry has this name on the SQLite engine too.
    EXPECT_EQ(entries[0], "QW_Orders.mdb");
    const CString unpacked = Home() + "unpacked backup";
    // Unpacking and opening the copy shows that it is a usable database with a TOrder table, which
    // the entry's name alone would not.
    ASSERT_EQ(UnzipFile(backups + "/" + zips[0], unpacked, nullptr, false, true, nullptr, nullptr), 0);
    CString reason;
    EXPECT_TRUE(CheckSiteDatabaseFile(unpacked + "/QW_Orders.mdb", "TOrder", &reason)) << reason.GetString();
}

// Neither the file nor its folder exists. One message box must name the path, and the result label
// must stay empty instead of reporting zero orders.
TEST_P(ImportOrdersDlgTest, AMissingFileImportsNothingAndSaysSo) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    const CString path = Home() + "no such/orders.csv";
    CImportOrdersDlg dialog(false, nullptr, Site(), true, false, "", true);
    SetTypes(dialog, {Type("Gone", kOrderTypeNative, 1, path)}, 0);
    Run(dialog, [&](CImportOrdersDlg& d) {
        // Drops boxes that may have come up while the dialog was opening, so the count of one
        // below belongs to the click.
        m_boxes.clear();
        ClickDlgButton(&d, IDC_IO_IMPORT);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0], "The import file '" + path + "' can't be found");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_RESULT), "");
        ClickDlgButton(&d, IDOK);
    });
    CDatabaseConnection db;
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 0);
}

// Import is clicked twice in one open dialog: the first time the choice is cancelled, the second
// time another file is chosen. Two hooks work together here, one for the application's own dialogs
// and one for the file chooser.
TEST_P(ImportOrdersDlgTest, ATypeAskedForEachTimeImportsTheChosenFileAndCancelImportsNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    const CString stored = Home() + "stored orders.csv", chosen = Home() + "chosen orders.csv";
    // The two files hold different numbers of orders, two and three, so the final count tells
    // which of them was imported. They also differ in encoding.
    ASSERT_TRUE(CNativeOrderFixture::Generate(2, 2, 5).Write(stored, FixtureEncoding::Utf8));
    ASSERT_TRUE(CNativeOrderFixture::Generate(3, 2, 9).Write(chosen, FixtureEncoding::Windows1252));
    CImportOrdersDlg dialog(false, nullptr, Site(), true, false, "", true);
    ImportTypeEntry asked = Type("Asked", kOrderTypeNative, 1, stored);
    asked.promptForFile = true;
    SetTypes(dialog, {asked}, 0);
    dialog.m_import.m_dwWaitAfterFile = 0;
    // Shared by both hooks: while it is empty they cancel, and once it holds a path they accept
    // that path.
    CString answer;
    int offered = 0;
    SetFileDialogHook([&](bool open, bool, CString& path) {
        EXPECT_TRUE(open);
        // The chooser starts from the stored path on the second click as well, because the
        // cancelled first round must not have changed the type's file. The path parameter carries
        // the start value in and the choice out.
        EXPECT_EQ(path, stored);
        ++offered;
        if (answer.IsEmpty()) return IDCANCEL;
        path = answer;
        return IDOK;
    });
    // The Select orders file dialog shows the stored path; its "..." asks the file chooser.
    SetModalDialogHook([&](CDialog& d) {
        // Clicking Import opens this dialog inside the outer hook call, so the hook is re-entered.
        // That is why it handles both templates and why Run, which knows one template, isn't used.
        if (d.GetTemplateId() == IDD_SELECT_ORDERS_FILE) {
            EXPECT_EQ(d.GetDlgItemTextString(IDC_SOF_PATH), stored);
            ClickDlgButton(&d, IDC_SOF_BROWSE);
            ClickDlgButton(&d, answer.IsEmpty() ? IDCANCEL : IDOK);
            return;
        }
        if (d.GetTemplateId() != IDD_IMPORT_ORDERS) return;
        // Column 5 shows "Y" for a type that asks for its file.
        EXPECT_EQ(List(d).GetItemText(0, 5), "Y");
        ClickDlgButton(&d, IDC_IO_IMPORT);
        // The cancelled round leaves no result, not even a count of zero.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_RESULT), "");
        answer = chosen;
        ClickDlgButton(&d, IDC_IO_IMPORT);
        EXPECT_EQ(List(d).GetItemText(0, 2), chosen);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_RESULT), "3 Orders Imported");
        ClickDlgButton(&d, IDOK);
    });
    dialog.DoModal();
    // This hook also refers to locals of the test, and the fixture's TearDown clears just the
    // modal dialog hook, so it is removed here.
    SetFileDialogHook(nullptr);
    // One for the cancelled round and one for the accepted round.
    EXPECT_EQ(offered, 2);
    CDatabaseConnection db;
    // Three orders come from the chosen file alone; importing both files would make five.
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 3);
    // The chosen file is the type's file from now on.
    CImportOrders saved(false, nullptr, Site(), true, false, "", true);
    ASSERT_GE(saved.m_nTypeCount, 1);
    EXPECT_EQ(saved.m_aTypes[0].file, chosen);
    // Taking over the chosen path must not switch the asking off.
    EXPECT_TRUE(saved.m_aTypes[0].promptForFile);
}

// An empty file path makes Import open the type's page first. The page is cancelled once and
// filled in once, so both outcomes are seen in the same open dialog.
TEST_P(ImportOrdersDlgTest, ATypeWithoutAFileOpensItsPageAndImportsTheFileGivenThere) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    // The semicolon and spaces are deliberate test data: the path must reach the list cell and the
    // stored type unbroken, not split into several files.
    const CString path = Home() + "new shop/orders; day 1.csv";
    ASSERT_TRUE(MakeFolders(Home() + "new shop"));
    ASSERT_TRUE(CNativeOrderFixture::Generate(2, 2, 3).Write(path, FixtureEncoding::Utf8));
    CImportOrdersDlg dialog(false, nullptr, Site(), true, false, "", true);
    SetTypes(dialog, {Type("New shop", kOrderTypeNative, 1, "")}, 0);
    dialog.m_import.m_dwWaitAfterFile = 0;
    int pages = 0;
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_REMOTE_FILE_SITE_PAGE) {
            // The first time the page is cancelled, the second time it is given the file.
            if (++pages == 1) return ClickDlgButton(&d, IDCANCEL);
            EXPECT_EQ(d.GetDlgItemTextString(IDC_SITE_FILE), "");
            TypeDlgItemText(&d, IDC_SITE_FILE, path);
            return ClickDlgButton(&d, IDOK);
        }
        if (d.GetTemplateId() != IDD_IMPORT_ORDERS) return;
        // The template ID has just shown which dialog this is, so the cast gives access to its
        // log.
        auto& dlg = static_cast<CImportOrdersDlg&>(d);
        ClickDlgButton(&d, IDC_IO_IMPORT);
        EXPECT_EQ(pages, 1);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_RESULT), "");
        CString line;
        ASSERT_GT(dlg.m_log.GetCount(), 0);
        dlg.m_log.GetText(dlg.m_log.GetCount() - 1, line);
        // The last log line is compared by its final 15 characters, the length of " No files
        // found", because other text may stand in front.
        EXPECT_EQ(line.Right(15), " No files found") << line.GetString();
        // Cancelling left the type without a file, so the second click has to open the page again.
        ClickDlgButton(&d, IDC_IO_IMPORT);
        EXPECT_EQ(pages, 2);
        EXPECT_EQ(List(d).GetItemText(0, 2), path);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_RESULT), "2 Orders Imported");
        ClickDlgButton(&d, IDOK);
    });
    dialog.DoModal();
    CDatabaseConnection db;
    EXPECT_EQ(QueryBoundLong(db, "SELECT COUNT(*) FROM TOrder", {}), 2);
    CImportOrders saved(false, nullptr, Site(), true, false, "", true);
    ASSERT_GE(saved.m_nTypeCount, 1);
    EXPECT_EQ(saved.m_aTypes[0].file, path);
}

// Runs the tests above once for each engine in the list.
INSTANTIATE_TEST_SUITE_P(Engines, ImportOrdersDlgTest, ALL_ENGINES, EngineName);

// The control rules need no site.
class ImportOrdersRulesTest : public ImportOrdersDlgTest {};

// Two dialogs in turn: an editable one opened with no row selected, then a read-only one with a
// type 9 row.
TEST_P(ImportOrdersRulesTest, ControlsFollowTheTypeTheOptionsAndTheEditableFlag) {
    {
        // No row: the controls of order type 1, and "&Import Orders" stays enabled.
        CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
        SetTypes(dialog, {Type("Native", kOrderTypeNative, 1, "/tmp/a.csv")}, -1);
        Run(dialog, [&](CImportOrdersDlg& d) {
            EXPECT_EQ(d.GetSelectedIndex(), -1);
            EXPECT_TRUE(Enabled(d, IDC_IO_IMPORT));
            EXPECT_TRUE(Shown(d, IDC_IO_OPTIONS));
            EXPECT_TRUE(Shown(d, IDC_IO_PRODUCT_VAT));
            EXPECT_FALSE(Shown(d, IDC_IO_UPDATE_ORDERS));
            EXPECT_TRUE(Shown(d, IDC_IO_AUTOMATION) && Shown(d, IDC_IO_AUTOSTART));
            // Selecting the native row shows its own rules.
            SelectListItem(&d, IDC_IO_TYPE_LIST, 0);
            EXPECT_TRUE(Shown(d, IDC_IO_UPDATE_ORDERS));
            ClickDlgButton(&d, IDOK);
        });
    }
    {
        // The last constructor argument, false here, makes the dialog read-only.
        CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", false);
        SetTypes(dialog, {Type("SellerDeck", 9, 1, "x")}, 0);
        Run(dialog, [&](CImportOrdersDlg& d) {
            // Whatever would change settings is disabled. The ID is streamed into the message so
            // that a failure tells which control it was.
            for (int id : {IDC_IO_ADD, IDC_IO_EDIT, IDC_IO_DELETE, IDC_IO_OPTIONS, IDC_IO_OVERWRITE, IDC_IO_BACKUP_ON,
                           IDC_IO_SPLIT_TAX, IDC_IO_USE_INVOICE, IDC_IO_PROCESS_SELECT, IDC_IO_UPDATE_STOCK})
                EXPECT_FALSE(Enabled(d, id)) << id;
            // Importing, choosing a row and leaving the dialog still work in read-only mode.
            for (int id : {IDC_IO_IMPORT, IDC_IO_CLOSE_PROCESS, IDC_IO_TYPE_LIST, IDOK}) EXPECT_TRUE(Enabled(d, id));
            // The expectation fails if either one is shown, so both have to be hidden.
            EXPECT_FALSE(Shown(d, IDC_IO_AUTOMATION) || Shown(d, IDC_IO_AUTOSTART));
            // Type 9 has no tax split.
            EXPECT_FALSE(Shown(d, IDC_IO_SPLIT_TAX) || Shown(d, IDC_IO_VAT_PERCENT) || Shown(d, IDC_IO_TAX_MODEL));
            // A read-only dialog closes by the title bar without asking.
            m_boxes.clear();
            d.SendMessage(WM_CLOSE);
            EXPECT_TRUE(m_boxes.empty());
        });
    }
}

TEST_P(ImportOrdersRulesTest, OverwriteAndUpdateExcludeEachOtherAndTasksAreListed) {
    // Starts with updating on, so that the first click on overwriting has something to switch off.
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "Update Orders", true);
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    SetTypes(dialog, {Type("Native", kOrderTypeNative, 1, "/tmp/a.csv")}, 0);
    // These three settings supply the three phrases of the task status line, in the order they are
    // joined there.
    dialog.m_import.m_bProcessShip = true;
    dialog.m_import.m_bProcessInvoice = true;
    dialog.m_import.m_nUnpaidColour = 3;
    Run(dialog, [&](CImportOrdersDlg& d) {
        EXPECT_FALSE(Shown(d, IDC_IO_UPDATE_COLOURS));
        // The tasks are set already, but while order processing is off the line doesn't list them
        // and the tasks button stays disabled.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_TASK_STATUS), "Not processing orders");
        EXPECT_FALSE(Enabled(d, IDC_IO_TASKS));
        ClickDlgButton(&d, IDC_IO_OVERWRITE);
        EXPECT_TRUE(Checked(d, IDC_IO_OVERWRITE));
        EXPECT_FALSE(Checked(d, IDC_IO_UPDATE_ORDERS));
        // The colours option follows the overwrite box: it appears when overwriting is ticked and
        // goes again when updating takes its place.
        EXPECT_TRUE(Shown(d, IDC_IO_UPDATE_COLOURS));
        ClickDlgButton(&d, IDC_IO_UPDATE_ORDERS);
        EXPECT_TRUE(Checked(d, IDC_IO_UPDATE_ORDERS));
        EXPECT_FALSE(Checked(d, IDC_IO_OVERWRITE));
        EXPECT_FALSE(Shown(d, IDC_IO_UPDATE_COLOURS));
        // Switching processing on must list the stored tasks at once, without opening the tasks
        // dialog.
        ClickDlgButton(&d, IDC_IO_PROCESS_SELECT);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_IO_TASK_STATUS),
                  "Shipping Orders | Printing Invoices | Highlighting unpaid orders");
        EXPECT_TRUE(Enabled(d, IDC_IO_TASKS));
        // Backup folder controls wait for their check box.
        EXPECT_FALSE(Enabled(d, IDC_IO_BACKUP_DIR));
        ClickDlgButton(&d, IDC_IO_BACKUP_ON);
        EXPECT_TRUE(Enabled(d, IDC_IO_BACKUP_DIR) && Enabled(d, IDC_IO_BACKUP_BROWSE));
        ClickDlgButton(&d, IDOK);
    });
    // Read after OK. The default passed is false, so a true has to come from a stored value.
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "Update Orders", false));
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "Backup On", false));
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "OrderProcessingSelect", false));
}

// With separate settings on, each type keeps its options under its own registry names. Changing
// the row must store the old row's boxes before the new row's are loaded, or the change would be
// lost or land on the wrong type.
TEST_P(ImportOrdersRulesTest, SeparateOptionsAreStoredForTheRowLeftBeforeTheNextRowShows) {
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "OrderSeparateSettings", true);
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    // Both rows have the same order type and differ in type ID, 7 and 8, so the ID is what keeps
    // their options apart.
    SetTypes(
        dialog,
        {Type("First", kOrderTypeNative, 7, "/tmp/a.csv"), Type("Web", kOrderTypeNative, 8, "#[secret][definition]")},
        0);
    Run(dialog, [&](CImportOrdersDlg& d) {
        EXPECT_FALSE(Checked(d, IDC_IO_OVERWRITE));
        ClickDlgButton(&d, IDC_IO_OVERWRITE);
        SelectListItem(&d, IDC_IO_TYPE_LIST, 1);
        // The value name is the option's name followed by the type ID: "Overwrite existing orders"
        // and 7. It must be there before the dialog is closed.
        EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "Overwrite existing orders7", false));
        EXPECT_FALSE(Checked(d, IDC_IO_OVERWRITE)) << "the second row has its own set";
        SelectListItem(&d, IDC_IO_TYPE_LIST, 0);
        EXPECT_TRUE(Checked(d, IDC_IO_OVERWRITE));
        // The web row's definition never reaches its cell: a "#" drawn in the cell's background.
        CListCtrl& list = List(d);
        EXPECT_EQ(list.GetItemText(1, 2), "#");
        // The "#" takes the colour behind it: white while the row isn't selected, the highlight
        // colour once it is. CLR_NONE on the ordinary row means its cell has no colour of its own.
        EXPECT_EQ(list.GetCellColor(1, 2), RGB(255, 255, 255));
        EXPECT_EQ(list.GetCellColor(0, 2), CLR_NONE);
        SelectListItem(&d, IDC_IO_TYPE_LIST, 1);
        EXPECT_EQ(list.GetCellColor(1, 2), d.m_highlight);
        ClickDlgButton(&d, IDOK);
    });
}

TEST_P(ImportOrdersRulesTest, TheTitleBarAsksWhetherToSave) {
    // For each answer, whether the dialog stays open and whether the answer itself stores the
    // settings: Cancel stays, No closes without storing, Yes stores and closes.
    struct Case {
        int answer;
        bool open;
        bool saved;
    };
    for (const Case& c : {Case{IDCANCEL, true, false}, Case{IDNO, false, false}, Case{IDYES, false, true}}) {
        // Reset for each pass, because an earlier pass leaves the value true and would hide a
        // missing or wrong save.
        m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "Verbose Logging", false);
        CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
        bool stillOpen = false;
        const INT_PTR result = Run(dialog, [&](CImportOrdersDlg& d) {
            // Changes one setting, so that saved and unsaved can be told apart in the registry
            // afterwards.
            ClickDlgButton(&d, IDC_IO_VERBOSE);
            m_nAnswer = c.answer;
            m_boxes.clear();
            d.SendMessage(WM_CLOSE);
            // Back to the normal answer, so that boxes shown while closing don't get the answer
            // under test.
            m_nAnswer = IDOK;
            EXPECT_EQ(m_boxes.size(), 1u);
            if (!m_boxes.empty()) {
                EXPECT_EQ(m_boxes[0], "Do you want to save the Import Orders settings?");
            }
            stillOpen = d.IsWindowVisible() != FALSE && c.open;
            // After Cancel the dialog still has to be ended; this button does it, stores the
            // settings and asks for processing afterwards.
            if (c.open) ClickDlgButton(&d, IDC_IO_CLOSE_PROCESS);
        });
        EXPECT_EQ(stillOpen, c.open) << c.answer;
        // Yes also returns IDCANCEL, even though it stores the settings, so the result alone
        // doesn't tell a caller whether they were saved.
        EXPECT_EQ(result, c.open ? IDOK : IDCANCEL) << c.answer;
        EXPECT_EQ(dialog.m_bProcessAfterClose, c.open) << c.answer;
        // In the Cancel pass the value is stored by the closing button clicked later and not by
        // the answer, hence the second condition.
        EXPECT_EQ(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "Verbose Logging", false), c.saved || c.open) << c.answer;
    }
}

TEST_P(ImportOrdersRulesTest, TheRestoredRowIsFocusedAndSelectedRowsTakeTheMainWindowsSelectionColour) {
    // A setting of 0 stands for the system highlight colour; another value is the colour itself.
    // RGB(10, 20, 30) is 10 + 20 * 256 + 30 * 65536 = 1971210.
    struct Case {
        int setting;
        COLORREF drawn;
    };
    for (const Case& c :
         {Case{0, GetSysColor(COLOR_HIGHLIGHT)}, Case{static_cast<int>(RGB(10, 20, 30)), RGB(10, 20, 30)}}) {
        g_nItemSelectionColour = c.setting;
        CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
        SetTypes(dialog,
                 {Type("Local", kOrderTypeNative, 7, "/tmp/a.csv"), Type("Web", kOrderTypeNative, 8, "#[secret][x]")},
                 1);
        Run(dialog, [&](CImportOrdersDlg& d) {
            CListCtrl& list = List(d);
            // Searching from -1 starts at the first row, so a result of 1 also shows that row 0 is
            // not selected.
            EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1) << c.setting;
            EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1) << c.setting;
            // The web row's hidden cell is drawn in the colour of the selection it is in.
            EXPECT_EQ(list.GetCellColor(1, 2), c.drawn) << c.setting;
            ClickDlgButton(&d, IDOK);
        });
    }
    // The colour is a global, so it is put back for the tests that follow.
    g_nItemSelectionColour = 0;
}

// Import checks a flag stored per type: while it is missing the options dialog opens, and once it
// is set the import starts directly.
TEST_P(ImportOrdersRulesTest, ASellerDeckTypeOpensItsOptionsUntilTheyAreSetUp) {
    CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
    SetTypes(dialog, {Type("Catalog", 9, 4, "")}, 0);
    int options = 0;
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_ACTINIC_OPTIONS) {
            ++options;
            ClickDlgButton(&d, IDCANCEL);
            return;
        }
        if (d.GetTemplateId() != IDD_IMPORT_ORDERS) return;
        ClickDlgButton(&d, IDC_IO_IMPORT);
        EXPECT_EQ(options, 1) << "not set up: its options first";
        // The name ends in the type ID, 4. It is written while the dialog is open, so the check
        // has to read the registry at the click and not at opening.
        m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "ActinicOptionsSetup4", true);
        ClickDlgButton(&d, IDC_IO_IMPORT);
        EXPECT_EQ(options, 1) << "set up: straight to the import";
        // A SellerDeck type has no file: the import runs on its catalogs all the same.
        EXPECT_NE(d.GetDlgItemTextString(IDC_IO_RESULT).Find("Orders Imported"), -1)
            << d.GetDlgItemTextString(IDC_IO_RESULT).GetString();
        ClickDlgButton(&d, IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(options, 1);
}

// These tests open no site, so one engine is enough.
INSTANTIATE_TEST_SUITE_P(Sqlite, ImportOrdersRulesTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
