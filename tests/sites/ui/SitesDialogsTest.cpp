// The site dialogs and the Database Details dialogs offscreen on real site
// folders and the test MariaDB: opened, driven through their controls,
// pictured and checked for their layout.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>

#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "database/SiteNames.h"
#include "database/SiteServerOptions.h"
#include "database/SqlDialect.h"
#include "database/ui/DatabaseResources.h"
#include "database/ui/MySqlDetailsDlg.h"
#include "database/ui/SqlServerDetailsDlg.h"
#include "platform/File.h"
#include "platform/System.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "sites/ui/AutoArchiveDlg.h"
#include "sites/ui/ChangeSiteDlg.h"
#include "sites/ui/CopySiteDlg.h"
#include "sites/ui/MoveOrdersDlg.h"
#include "sites/ui/SiteNameDlg.h"
#include "sites/ui/SitesResources.h"
#include "tests/database/SiteRows.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the site and database dialogs by control id and compares what they show with the folders,
// settings and databases they change. Dialogs opened from other dialogs call the same modal hook
// again, so a hook first looks at the template id to see which one it is serving. Message boxes
// are answered without a user and their texts kept, and a test can change the answer between
// clicks. The fixture is used under two suite names, one for tests that need a server and one for
// the rest. Databases made on the server are noted by name and dropped at the end, because they
// live outside the test's home folder.
CString ItemText(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->GetWindowTextString(); }

// The cast is unchecked, so the id has to be that of a combo box in this dialog.
CStringArray ComboItems(CWnd& dialog, int id) {
    CComboBox* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    CStringArray items;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString t;
        combo->GetLBText(i, t);
        items.Add(t);
    }
    return items;
}

// With nothing selected GetCurSel is negative and the text stays empty, which a comparison with a
// site name then reports as a plain mismatch.
CString ComboSelection(CWnd& dialog, int id) {
    CComboBox* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    CString t;
    if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), t);
    return t;
}

// The same walk as for a combo box, but for ids that are list boxes; the cast is unchecked here
// too.
CStringArray ListItems(CWnd& dialog, int id) {
    CListBox* list = static_cast<CListBox*>(dialog.GetDlgItem(id));
    CStringArray items;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString t;
        list->GetText(i, t);
        items.Add(t);
    }
    return items;
}

// Looks for a whole item with its exact case, unlike Said, which finds a part of a message.
bool Holds(const CStringArray& items, const char* text) {
    for (int i = 0; i < items.GetSize(); ++i)
        if (items[i] == text) return true;
    return false;
}

bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// Every file under a folder whose text holds the secret.
void FindSecret(const std::string& folder, const std::string& secret, std::vector<std::string>& found) {
    DIR* dir = opendir(folder.c_str());
    // A folder that can't be opened adds nothing to the result.
    if (!dir) return;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        // Without this the recursion would enter the same folder again and climb to its parent.
        if (name == "." || name == "..") continue;
        std::string path = folder + "/" + name;
        // Entries that are not folders are read whole and searched as bytes, so the search also
        // covers binary files such as databases.
        if (e->d_type == DT_DIR) FindSecret(path, secret, found);
        else if (ReadWholeFile(path.c_str()).find(secret) != std::string::npos) found.push_back(path);
    }
    // The handle stays open while the subfolders are walked, so one is held for each level of
    // depth.
    closedir(dir);
}

// Keeps the recorded message texts, the answer for the next question and the server databases to
// drop. A test that makes a database has to add its name to m_created itself.
class SitesDialogsTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // The low four bits of the type give the set of buttons and the higher ones the icon.
        // MB_YESNO with a question icon is 0x24, and masking it leaves 4, which is MB_YESNO. Boxes
        // that ask get m_answer as it is at that moment, and the others get OK.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT type) {
            m_texts.Add(text);
            return (type & 0xF) == MB_YESNOCANCEL || (type & 0xF) == MB_YESNO ? m_answer : IDOK;
        });
        // New sites are copied from this file, so it has to be there before a dialog can create
        // one.
        ASSERT_TRUE(MakeFolders(Home() + "Master"));
        WriteWholeFile(Home() + "Master/QW_Orders.mdb", "empty site");
    }
    void TearDown() override {
        // Runs for a failed test as well, so the databases it made do not stay on the server.
        for (const CString& schema : m_created) MariaDbServer::FromEnvironment().DropDatabase(schema);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // A part of the text is enough, and messages stay recorded until a test empties the list. An
    // earlier message can therefore satisfy a later check, which is why some tests clear m_texts
    // first.
    bool Said(const char* text) const {
        for (int i = 0; i < m_texts.GetSize(); ++i)
            if (m_texts[i].Find(text) >= 0) return true;
        return false;
    }
    void Picture(CDialog& d, const char* name) {
        CString png;
        png.Format("%s/%s.png", TVLO_TEST_OUTPUT_DIR, name);
        EXPECT_TRUE(SaveWindowImage(&d, png)) << name;
    }
    // The same server as the tests use, in the form the dialogs store and show; the port is turned
    // from text into a number.
    SiteServerOptions TestServer() const {
        MariaDbServer server = MariaDbServer::FromEnvironment();
        SiteServerOptions o;
        o.server = server.host;
        o.port = atoi(server.port);
        o.user = server.user;
        o.password = server.password;
        return o;
    }
    CStringArray m_texts;
    // Yes unless a test says otherwise, so questions that only ask for confirmation let the action
    // go on.
    int m_answer = IDYES;
    // Add the name before the database is made, so that it is dropped even if the test stops in
    // between.
    std::vector<CString> m_created;
};

using SitesDialogsSqliteTest = SitesDialogsTest;

TEST_P(SitesDialogsSqliteTest, EveryDialogOpensIsPicturedAndKeepsItsLayout) {
    OpenSite();
    // Each row holds the template, whether the window can be resized, and a function that makes
    // the dialog. The functions put off the construction until the loop reaches the row.
    const struct {
        UINT id;
        bool resizes;
        std::function<std::unique_ptr<CDialog>()> make;
    } dialogs[] = {
        {IDD_CHANGE_SITE, true, [] { return std::make_unique<CChangeSiteDlg>(); }},
        {IDD_NEW_SITE, false, [] { return std::make_unique<CNewSiteDlg>(); }},
        {IDD_RENAME_SITE, false, [] { return std::make_unique<CRenameSiteDlg>(); }},
        {IDD_COPY_SITE, false, [] { return std::make_unique<CCopySiteDlg>(); }},
        {IDD_AUTO_ARCHIVE, false, [this] { return std::make_unique<CAutoArchiveDlg>(Home(), "Test Site"); }},
        {IDD_MOVE_ORDERS, true, [this] { return std::make_unique<CMoveOrdersDlg>(0, 0, Home(), "Test Site"); }},
        {IDD_SQL_SERVER_DETAILS, false, [] { return std::make_unique<CSqlServerDetailsDlg>(); }},
        {IDD_MYSQL_DETAILS, false, [] { return std::make_unique<CMySqlDetailsDlg>(); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.id);
        std::unique_ptr<CDialog> dialog = d.make();
        // The template is the list of controls that the opened dialog is held against.
        const DialogTemplateData* t = FindDialogTemplate(d.id);
        ASSERT_NE(t, nullptr);
        CString name;
        name.Format("dialog %u", d.id);
        // Set by the hook, so a dialog that failed to open does not pass for want of any checks.
        bool opened = false;
        SetModalDialogHook([&](CDialog& dlg) {
            opened = true;
            for (size_t i = 0; i < t->controlCount; ++i) {
                // Labels share this one id, so they can't be looked up one by one.
                if (t->controls[i].id == IDC_STATIC) continue;
                EXPECT_NE(dlg.GetDlgItem(t->controls[i].id), nullptr) << t->controls[i].id;
            }
            CString png;
            png.Format("dialog-%u", d.id);
            Picture(dlg, png);
            ExpectSoundLayout(dlg, name, "as designed");
            if (!d.resizes) return;
            // Both sizes below are measured from this one, not from the step before: 40 smaller,
            // then 100 larger than designed.
            CRect designed;
            dlg.GetClientRect(&designed);
            for (int grow : {-40, 100}) {
                ResizeWindowClient(&dlg, designed.Width() + grow, designed.Height() + grow);
                CString step;
                step.Format("grown by %d", grow);
                ExpectSoundLayout(dlg, name, step);
            }
        });
        dialog->DoModal();
        EXPECT_TRUE(opened);
    }
}

TEST_P(SitesDialogsSqliteTest, NameDialogsTakeTwentyCharactersAndRefuseNamesThatCannotServeAsSites) {
    // The rename dialog is a kind of new-site dialog, which lets one pointer type and one set of
    // checks serve both.
    for (bool rename : {false, true}) {
        SCOPED_TRACE(rename);
        std::unique_ptr<CNewSiteDlg> dialog =
            rename ? std::make_unique<CRenameSiteDlg>() : std::make_unique<CNewSiteDlg>();
        m_texts.RemoveAll();
        SetModalDialogHook([&](CDialog& d) {
            // In turn: 21 characters, a path that climbs out, a nested path, a backtick and no
            // name at all.
            for (const char* bad : {"123456789012345678901", "../x", "a/b", "x`y", ""}) {
                TypeDlgItemText(&d, IDC_SITE_NAME, bad);
                ClickDlgButton(&d, IDOK);
                // A refusal must leave the dialog running without an OK result, so the next name
                // can be typed into the same one.
                EXPECT_TRUE(d.IsRunningModal() && d.GetModalResult() != IDOK) << bad;
            }
            // This name has 20 characters but 22 bytes in UTF-8, since é and ë take two each. It
            // is accepted, so the limit counts characters.
            TypeDlgItemText(&d, IDC_SITE_NAME, "Café Zoë 12345678901");
            ClickDlgButton(&d, IDOK);
        });
        EXPECT_EQ(dialog->DoModal(), IDOK);
        EXPECT_STREQ(dialog->m_strName, "Café Zoë 12345678901");
        EXPECT_TRUE(Said("The name of the new site can be a maximum of 20 characters"));
        // One message for each of the five bad names, and none for the good one.
        EXPECT_EQ(m_texts.GetSize(), 5);
    }
}

TEST_P(SitesDialogsSqliteTest, ChangeSiteCreatesAndRenamesLocalSitesAndFindsTheSharedFolder) {
    OpenSite();
    CString share = Home() + "Main share";
    // Two websites folders lie in the share. The search has to settle on the one in TVLO/Main, so
    // 'Other' must not be offered.
    ASSERT_TRUE(MakeFolders(share + "/TVLO/Main/websites/Shared Shop"));
    ASSERT_TRUE(MakeFolders(share + "/websites/Other"));
    CChangeSiteDlg dialog;
    // No folder has this name, so the dialog must fall back on a site that exists.
    dialog.m_strCurrentLocalSite = "Gone";
    dialog.m_nKind = 0;
    // Stands in for the folder chooser: it checks that a folder and not a file is asked for, and
    // answers with the share.
    SetFileDialogHook([&](bool, bool folder, CString& path) {
        EXPECT_TRUE(folder);
        path = share;
        return IDOK;
    });
    // Create and Rename open their name dialog inside the click, so the hook runs again for it and
    // the click returns only when that dialog is closed.
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_NEW_SITE) {
            TypeDlgItemText(&d, IDC_SITE_NAME, "Café Zoë");
            ClickDlgButton(&d, IDOK);
            return;
        }
        if (d.GetTemplateId() == IDD_RENAME_SITE) {
            // The rename dialog opens with the name of the site selected in the list.
            EXPECT_STREQ(ItemText(d, IDC_SITE_NAME), "Café Zoë");
            TypeDlgItemText(&d, IDC_SITE_NAME, "CAFÉ ZOË");
            ClickDlgButton(&d, IDOK);
            return;
        }
        // A current site that is gone: the first one.
        EXPECT_STREQ(ComboSelection(d, IDC_CHANGE_LOCAL_LIST), "Test Site");
        EXPECT_TRUE(Enabled(d, IDC_CHANGE_CREATE));
        EXPECT_FALSE(Enabled(d, IDC_CHANGE_LOCATION));
        ClickDlgButton(&d, IDC_CHANGE_CREATE);
        EXPECT_STREQ(ComboSelection(d, IDC_CHANGE_LOCAL_LIST), "Café Zoë");
        EXPECT_TRUE(PathFileExists(Home() + "websites/Café Zoë/QW_Orders.mdb"));
        // The nested hook types the same name again, so this second attempt is bound to meet the
        // existing site.
        ClickDlgButton(&d, IDC_CHANGE_CREATE);
        EXPECT_TRUE(Said("This website already exists (#2)"));
        ClickDlgButton(&d, IDC_CHANGE_RENAME);
        EXPECT_TRUE(Said("You should make sure that other users are not using this site before it is renamed"));
        // Only the case changed, and the list follows the rename and keeps the site selected.
        EXPECT_STREQ(ComboSelection(d, IDC_CHANGE_LOCAL_LIST), "CAFÉ ZOË");
        EXPECT_TRUE(PathFileExists(Home() + "websites/CAFÉ ZOË/QW_Orders.mdb"));
        Picture(d, "dialog-149-local");

        // Remote sites without a location: nothing to choose.
        ClickDlgButton(&d, IDC_CHANGE_REMOTE);
        EXPECT_FALSE(Enabled(d, IDC_CHANGE_REMOTE_LIST));
        EXPECT_FALSE(Enabled(d, IDC_CHANGE_CREATE));
        // OK is refused without a location and the dialog stays open for the steps below.
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(Said("You have to specify an Location and site"));
        TypeDlgItemText(&d, IDC_CHANGE_LOCATION, Home() + "Master");
        // The location is checked when the focus leaves its field, so it has to get the focus
        // first and then lose it. Master exists but holds no websites.
        FocusDlgItem(&d, IDC_CHANGE_LOCATION);
        FocusDlgItem(&d, IDC_CHANGE_REMOTE_LIST);
        EXPECT_TRUE(Said("The Location is not valid"));

        ClickDlgButton(&d, IDC_CHANGE_SHARED_FOLDER);
        // The chosen share and the location are two values: the location is the folder found below
        // the share.
        EXPECT_STREQ(ItemText(d, IDC_CHANGE_LOCATION), share + "\\TVLO\\Main\\");
        CStringArray remote = ComboItems(d, IDC_CHANGE_REMOTE_LIST);
        ASSERT_EQ(remote.GetSize(), 1);
        EXPECT_STREQ(remote[0], "Shared Shop");
        EXPECT_TRUE(Enabled(d, IDC_CHANGE_REMOTE_LIST));
        Picture(d, "dialog-149-shared");
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(dialog.m_strCurrentRemoteSite, "Shared Shop");
    EXPECT_STREQ(dialog.m_strSharedFolder, share);
    // The kind went from 0, local, to 1, remote.
    EXPECT_EQ(dialog.m_nKind, 1);
}

TEST_P(SitesDialogsSqliteTest, UseMySqlTakesEffectAtOnceAndWithoutAPasswordListsNothing) {
    // The password is left out, so there are no complete details to list sites with.
    SiteServerOptions server;
    server.server = "127.0.0.1";
    server.user = "shop";
    WriteSiteServerOptions(server);
    CChangeSiteDlg dialog;
    // A remembered remote site must not appear in the list unless the server has given it.
    dialog.m_strCurrentRemoteSite = "Remote One";
    dialog.m_nKind = 0;
    EXPECT_FALSE(GetMySqlSetting());
    SetModalDialogHook([&](CDialog& d) {
        ClickDlgButton(&d, IDC_CHANGE_USE_MYSQL);
        // The setting already holds while the dialog is open, before OK or Cancel.
        EXPECT_TRUE(GetMySqlSetting());
        EXPECT_TRUE(d.GetDlgItem(IDC_CHANGE_DATABASE_SETTINGS)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(IDC_CHANGE_CREATE)->IsWindowVisible());
        EXPECT_EQ(ComboItems(d, IDC_CHANGE_REMOTE_LIST).GetSize(), 0);
        // With MySQL in use the location field shows the program's own folder.
        EXPECT_STREQ(ItemText(d, IDC_CHANGE_LOCATION), GetProgramFilePath(""));
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Kept until the next dialog reads the stored choice again.
    EXPECT_TRUE(GetMySqlSetting());
    // Making the dialog is enough to read the stored choice; it is not opened here.
    CChangeSiteDlg next;
    EXPECT_FALSE(GetMySqlSetting());
}

TEST_P(SitesDialogsSqliteTest, CopySiteFillsTheCurrentSiteFromAnotherButNeverFromItself) {
    OpenSite();
    // The current site has to be set before the dialog opens, as it is both the destination of the
    // copy and the one name left out of the list.
    SetUseLocalSites(true);
    SetLocalSiteName("Test Site");
    CDatabase source;
    // The source connection stays open to the end, where its contents are compared with the copy.
    MakeLocalSite(Home(), "Source Site", source);
    FillSite(source, 5, 100);
    CCopySiteDlg dialog;
    SetModalDialogHook([&](CDialog& d) {
        CStringArray sites = ComboItems(d, IDC_COPY_SITE_LIST);
        ASSERT_EQ(sites.GetSize(), 1);
        EXPECT_STREQ(sites[0], "Source Site");
        // Close before a copy asks; Yes and Cancel keep the dialog open.
        for (int answer : {IDYES, IDCANCEL}) {
            // The backend reads m_answer when the box appears, so each click on OK meets a
            // different answer.
            m_answer = answer;
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(d.IsRunningModal() && d.GetModalResult() != IDOK);
        }
        EXPECT_TRUE(Said("Do you want to copy another site's details to the site?"));
        ClickDlgButton(&d, IDC_COPY_DETAILS);
        CStringArray lines = ListItems(d, IDC_COPY_RESULTS);
        EXPECT_GE(lines.GetSize(), 3);
        ClickDlgButton(&d, IDC_COPY_RESULTS_TO_CLIPBOARD);
        CString clip = GetClipboardText();
        // The clipboard text starts with the first result line, and each line ends with CR and LF,
        // the last one included.
        EXPECT_EQ(clip.Find(lines[0] + "\r\n"), 0);
        EXPECT_STREQ(clip.Right(2), "\r\n");
        Picture(d, "dialog-6310-copied");
        // Emptied so that the count after the next click covers that click alone. Once a copy has
        // been made, closing must ask nothing.
        m_texts.RemoveAll();
        ClickDlgButton(&d, IDOK);
        EXPECT_EQ(m_texts.GetSize(), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(dialog.m_strSourceSite, "Source Site");
    CDatabaseConnection destination;
    // The whole contents are compared, read through a new connection to the current site.
    EXPECT_EQ(DumpSite(destination.m_database), DumpSite(source));
}

TEST_P(SitesDialogsSqliteTest, SqlServerWindowsAuthorisationFailsAndSaysSoInTheLog) {
    CSqlServerDetailsDlg dialog;
    dialog.m_strServer = "127.0.0.1";
    // 1 is Windows authorisation, which needs no user or password of its own, so both fields must
    // be disabled although a user is set.
    dialog.m_nAuthorisation = 1;
    dialog.m_strUser = "sa";
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_FALSE(Enabled(d, IDC_DETAILS_USER));
        EXPECT_FALSE(Enabled(d, IDC_DETAILS_PASSWORD));
        // The style makes the field show masks in place of the characters typed.
        EXPECT_NE(d.GetDlgItem(IDC_DETAILS_PASSWORD)->GetStyle() & ES_PASSWORD, 0u);
        ClickDlgButton(&d, IDC_DETAILS_TEST);
        EXPECT_TRUE(Said("Database Connection Unsuccessful. Check your settings and try again."));
        // Switching the kind of authorisation enables both fields at once, and OK then returns 0.
        ClickDlgButton(&d, IDC_DETAILS_SQL_AUTH);
        EXPECT_TRUE(Enabled(d, IDC_DETAILS_USER));
        EXPECT_TRUE(Enabled(d, IDC_DETAILS_PASSWORD));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nAuthorisation, 0);
    // The message box only says that the connection failed; the reason is looked up in the log in
    // the program folder.
    EXPECT_NE(ReadWholeFile(GetProgramFilePath("VantorelLog.txt")).find("Windows authorisation is not available"),
              std::string::npos);
}

TEST_P(SitesDialogsSqliteTest, MySqlDetailsChooseTheFirstDriverWhenTheSavedOneIsGone) {
    // Stored before the dialog is made, with a name that no installed driver has.
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverName", "Gone Driver");
    CMySqlDetailsDlg dialog;
    CString first;
    SetModalDialogHook([&](CDialog& d) {
        CStringArray drivers = ComboItems(d, IDC_DETAILS_DRIVER);
        ASSERT_GE(drivers.GetSize(), 1);
        EXPECT_FALSE(Holds(drivers, "Gone Driver"));
        // The drivers depend on the machine, so the first one is remembered here and compared with
        // the stored name after OK.
        first = drivers[0];
        EXPECT_STREQ(ComboSelection(d, IDC_DETAILS_DRIVER), first);
        EXPECT_STREQ(ItemText(d, IDC_DETAILS_PORT), "3306");
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverName", ""), first);
    // OK stores the driver's file next to its name, so the old driver's file can't stay behind
    // with a new name.
    EXPECT_FALSE(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverDLL", "").IsEmpty());
}

TEST_P(SitesDialogsTest, MySqlDetailsTestTheServerAndANewDatabaseIsListedInChangeSite) {
    if (!IsServer(GetParam())) GTEST_SKIP() << "a MySQL server test";
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    SiteServerOptions server = TestServer();
    WriteSiteServerOptions(server);
    // The Change Site dialog reads this choice when it is made, so it is stored before the dialog
    // below.
    CRegistryKey().WriteDWord(REG_PRODUCT_TVLO, "", "MySQLDatabase", 1);
    CString site;
    // The process id keeps runs that share a server apart. It is cut to at most five digits, so
    // the name has at most 14 characters and stays within the limit of 20.
    site.Format("Café Zoë %d", static_cast<int>(getpid() % 100000));
    // Noted before the dialog makes the database, so TearDown drops it whatever happens in
    // between.
    m_created.push_back(site);
    int copyDialogs = 0;
    CChangeSiteDlg dialog;
    // Four dialogs pass through this hook. The nested ones return inside the switch, and only the
    // Change Site dialog reaches the code after it.
    SetModalDialogHook([&](CDialog& d) {
        switch (d.GetTemplateId()) {
        case IDD_NEW_SITE:
            TypeDlgItemText(&d, IDC_SITE_NAME, site);
            ClickDlgButton(&d, IDOK);
            return;
        // The copy dialog is left without doing anything. Counting it shows that it was offered
        // after both creations.
        case IDD_COPY_SITE: ++copyDialogs; return;
        case IDD_MYSQL_DETAILS: {
            EXPECT_GE(static_cast<CComboBox*>(d.GetDlgItem(IDC_DETAILS_DRIVER))->GetCount(), 1);
            EXPECT_FALSE(ItemText(d, IDC_DETAILS_DRIVER_FILE).IsEmpty());
            EXPECT_STREQ(ItemText(d, IDC_DETAILS_PASSWORD), server.password);
            ClickDlgButton(&d, IDC_DETAILS_TEST);
            EXPECT_TRUE(Said("Database Connection Successful"));
            // The same server with a wrong password has to fail, so the success before it did
            // depend on the password.
            TypeDlgItemText(&d, IDC_DETAILS_PASSWORD, "wrong password");
            ClickDlgButton(&d, IDC_DETAILS_TEST);
            EXPECT_TRUE(Said("Database Connection Unsuccessful"));
            TypeDlgItemText(&d, IDC_DETAILS_PASSWORD, server.password);
            TypeDlgItemText(&d, IDC_DETAILS_PORT, "1");
            // The failure above left the same text in the list, and without clearing it this check
            // would pass even if the wrong port went unnoticed.
            m_texts.RemoveAll();
            ClickDlgButton(&d, IDC_DETAILS_TEST);
            EXPECT_TRUE(Said("Database Connection Unsuccessful"));
            CString port;
            port.Format("%d", server.port);
            // The working port has to be back before a site can be made.
            TypeDlgItemText(&d, IDC_DETAILS_PORT, port);
            // Made twice: the second finds it there and is no failure.
            m_texts.RemoveAll();
            ClickDlgButton(&d, IDC_DETAILS_CREATE_SITE);
            ClickDlgButton(&d, IDC_DETAILS_CREATE_SITE);
            EXPECT_FALSE(Said("Can't create site")) << (m_texts.GetSize() ? m_texts[0].GetString() : "");
            Picture(d, "dialog-6309-created");
            ClickDlgButton(&d, IDOK);
            return;
        }
        default: break;
        }
        EXPECT_FALSE(d.GetDlgItem(IDC_CHANGE_LOCAL_LIST)->IsWindowVisible());
        // This opens the details dialog, which the hook works through to its OK before the click
        // returns; the list is then read again.
        ClickDlgButton(&d, IDC_CHANGE_DATABASE_SETTINGS);
        EXPECT_TRUE(Holds(ComboItems(d, IDC_CHANGE_REMOTE_LIST), site));
        // The new site is not only listed but selected.
        EXPECT_STREQ(ComboSelection(d, IDC_CHANGE_REMOTE_LIST), site);
        Picture(d, "dialog-149-mysql");
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // One for each click on the create button, the one that found the database already there
    // included.
    EXPECT_EQ(copyDialogs, 2);
    // Made current at once, whatever the Change Site dialog's end.
    EXPECT_FALSE(GetUseLocalSites());
    EXPECT_STREQ(GetRemoteSiteName(), site);
    std::vector<std::string> found;
    // Nothing written below the home folder during the test may hold the server password in plain
    // text.
    FindSecret(Home().GetString(), server.password.GetString(), found);
    // The ODBC settings file may lie outside the home folder, so it is searched on its own when
    // the environment names one.
    const char* odbcIni = getenv("ODBCINI");
    if (odbcIni && ReadWholeFile(odbcIni).find(server.password.GetString()) != std::string::npos)
        found.push_back(odbcIni);
    // The streamed part is evaluated only when the check fails, so found[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(found.empty()) << found[0];
}

TEST_P(SitesDialogsSqliteTest, AutoArchiveEnablesByItsTickKeepsItsRangesAndNeverOffersTheCurrentSite) {
    OpenSite();
    CString location = Home() + "Archive location/";
    // This folder has the current site's name and must be missing from the list, which leaves Old
    // Orders alone.
    ASSERT_TRUE(MakeFolders(location + "websites/Test Site"));
    ASSERT_TRUE(MakeFolders(location + "websites/Old Orders"));
    CAutoArchiveDlg dialog(location, "Test Site");
    // Age code 40 shows as button 1700 being checked, and the click on 1697 further down turns it
    // into 34.
    dialog.m_nAgeCode = 40;
    dialog.m_nDays = 7;
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_NEW_SITE) {
            TypeDlgItemText(&d, IDC_SITE_NAME, "Archive 2026");
            ClickDlgButton(&d, IDOK);
            return;
        }
        // The same ids are checked before and after the tick, so it is the tick alone that enables
        // them.
        for (int id : {IDC_AUTO_ARCHIVE_DAYS, IDC_AUTO_ARCHIVE_MAX, IDC_ARCHIVE_SITE_LIST, 1695, 1701})
            EXPECT_FALSE(Enabled(d, id)) << id;
        ClickDlgButton(&d, IDC_AUTO_ARCHIVE_ON);
        for (int id : {IDC_AUTO_ARCHIVE_DAYS, IDC_AUTO_ARCHIVE_MAX, IDC_ARCHIVE_SITE_LIST, 1695, 1701})
            EXPECT_TRUE(Enabled(d, id)) << id;
        EXPECT_EQ(d.IsDlgButtonChecked(1700), 1u);
        CStringArray sites = ListItems(d, IDC_ARCHIVE_SITE_LIST);
        ASSERT_EQ(sites.GetSize(), 1);
        EXPECT_STREQ(sites[0], "Old Orders");
        // The new site is made below the archive location, not among the local sites, and is
        // copied from the master.
        ClickDlgButton(&d, IDC_ARCHIVE_NEW_SITE);
        EXPECT_TRUE(PathFileExists(location + "websites/Archive 2026/QW_Orders.mdb"));
        EXPECT_TRUE(Holds(ListItems(d, IDC_ARCHIVE_SITE_LIST), "Archive 2026"));
        // Each value is the first one outside an end of its range: 1 to 365 for the days and 10 to
        // 10000 for the maximum.
        const struct {
            int id;
            const char* value;
        } outOfRange[] = {{IDC_AUTO_ARCHIVE_DAYS, "0"},
                          {IDC_AUTO_ARCHIVE_DAYS, "366"},
                          {IDC_AUTO_ARCHIVE_MAX, "9"},
                          {IDC_AUTO_ARCHIVE_MAX, "10001"}};
        for (const auto& c : outOfRange) {
            // Both fields get good values before one is spoiled, so just one rule is broken and
            // one message is due.
            TypeDlgItemText(&d, IDC_AUTO_ARCHIVE_DAYS, "30");
            TypeDlgItemText(&d, IDC_AUTO_ARCHIVE_MAX, "500");
            TypeDlgItemText(&d, c.id, c.value);
            m_texts.RemoveAll();
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(d.IsRunningModal() && d.GetModalResult() != IDOK) << c.value;
            EXPECT_EQ(m_texts.GetSize(), 1) << c.value;
        }
        TypeDlgItemText(&d, IDC_AUTO_ARCHIVE_DAYS, "30");
        TypeDlgItemText(&d, IDC_AUTO_ARCHIVE_MAX, "500");
        ClickDlgButton(&d, 1697);
        Picture(d, "dialog-239-on");
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nAgeCode, 34);
    EXPECT_EQ(dialog.m_nDays, 30);
    // The test never selects a row; the site that was just made is the one chosen.
    EXPECT_STREQ(dialog.m_strChosenSite, "Archive 2026");
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "AutoArchiveMax", 0), 500);
}

// The main window's order list stands in: a modeless dialog with a ticked list.
const int kMainListId = 1004;
// One list fills almost the whole template, with the id that the dialog class below binds to its
// member.
const DialogControlData kMainListControls[] = {
    {WC_LISTVIEW, "", kMainListId, 4, 4, 292, 132, LVS_REPORT | WS_BORDER},
};
// The number 9205 ties this template to the constructor and to Create, which look it up by that
// id.
const DialogTemplateData kMainListTemplates[] = {
    {9205, "Orders", 300, 140, WS_CAPTION, "MS Shell Dlg", 8, kMainListControls, std::size(kMainListControls)},
};

// Has no behaviour of its own. DDX_Control binds m_list to the list window, so the test can fill
// it through the member once the dialog has been created.
class CMainListDlg : public CDialog {
public:
    CMainListDlg() : CDialog(9205) {}
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kMainListId, m_list); }
    CListCtrl m_list;
};

TEST_P(SitesDialogsSqliteTest, ArchiveOrdersCountsTheChoiceAsksAndKeepsTheCallersSite) {
    // Create finds the template by its number, so it has to be registered first.
    RegisterDialogTemplates(kMainListTemplates, std::size(kMainListTemplates));
    CMainListDlg main;
    ASSERT_TRUE(main.Create(9205));
    // Rows can carry a tick only with this style, so it is set before SetCheck.
    main.m_list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    main.m_list.InsertColumn(0, "Order", LVCFMT_LEFT, 60);
    main.m_list.InsertColumn(1, "Customer", LVCFMT_LEFT, 120);
    for (int i = 0; i < 120; ++i) {
        CString n;
        n.Format("%d", 1000 + i);
        main.m_list.InsertItem(i, n);
        main.m_list.SetItemText(i, 1, "Zoë " + n);
        // The remainder is 7 for rows 7, 57 and 107, so orders 1007, 1057 and 1107 are ticked. The
        // second row of the dialog's copy is therefore 1057.
        if (i % 50 == 7) main.m_list.SetCheck(i);
    }
    CString location = Home() + "Move location/";
    // The only site here is the current one, so the list of archive sites stays empty.
    ASSERT_TRUE(MakeFolders(location + "websites/Test Site"));
    CMoveOrdersDlg dialog(3, 9, location, "Test Site");
    // The dialog takes the ticked rows and the headings from this list through the pointer, so the
    // main window is destroyed only after DoModal.
    dialog.m_pMainOrderList = &main.m_list;
    // The dialog has no site to offer, so the caller's choice must come back untouched.
    dialog.m_strChosenSite = "Kept";
    SetModalDialogHook([&](CDialog& d) {
        CListCtrl* copy = static_cast<CListCtrl*>(d.GetDlgItem(IDC_MOVE_ORDERS));
        ASSERT_EQ(copy->GetItemCount(), 3);
        EXPECT_STREQ(copy->GetItemText(1, 1), "Zoë 1057");
        EXPECT_STREQ(copy->GetColumnHeading(1), "Customer");
        EXPECT_STREQ(ItemText(d, IDC_MOVE_COUNT), "3 Orders");
        EXPECT_STREQ(ItemText(d, IDOK), "Move 3 orders");
        // Moving all orders changes the count from the 3 ticked rows to all 120 and disables the
        // copied list, which no longer decides anything.
        ClickDlgButton(&d, IDC_MOVE_ALL);
        EXPECT_STREQ(ItemText(d, IDOK), "Move 120 orders");
        EXPECT_FALSE(Enabled(d, IDC_MOVE_ORDERS));
        EXPECT_EQ(ListItems(d, IDC_ARCHIVE_SITE_LIST).GetSize(), 0);
        // No and Cancel both return to the open dialog, and the button keeps its caption.
        for (int answer : {IDNO, IDCANCEL}) {
            m_answer = answer;
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(d.IsRunningModal() && d.GetModalResult() != IDOK);
        }
        EXPECT_TRUE(Said("Are you sure that you want to move 120 orders?"));
        EXPECT_STREQ(ItemText(d, IDOK), "Move 120 orders");
        Picture(d, "dialog-204-all");
        m_answer = IDYES;
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // 0 stands for all orders, as chosen with the button above.
    EXPECT_EQ(dialog.m_nWhich, 0);
    EXPECT_STREQ(dialog.m_strChosenSite, "Kept");
    main.DestroyWindow();

    // None ticked: only all orders.
    CMoveOrdersDlg none(0, 0, location, "Test Site");
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_FALSE(Enabled(d, IDC_MOVE_SELECTED));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_MOVE_ALL), 1u);
    });
    none.DoModal();
}

// A suite is known by the name written in TEST_P, so the alias makes a second suite from the same
// class. This line covers only the tests written with the fixture's own name, and they run once
// for each server engine.
INSTANTIATE_TEST_SUITE_P(Engines, SitesDialogsTest, SERVER_ENGINES, EngineName);
// The tests written with the alias run on SQLite only. A new test's engine thus depends on which
// of the two names it is given.
INSTANTIATE_TEST_SUITE_P(Engines, SitesDialogsSqliteTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
