// Local and shared site folders on real folders, the archive site lists and
// the stored server options.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "database/SiteServerOptions.h"
#include "platform/File.h"
#include "sites/ArchiveSites.h"
#include "sites/SiteFolders.h"

namespace {

// Makes, renames and lists sites as real folders below the test's home folder, where a site is a
// folder in 'websites' that holds its own database file. SetUp lays down a master database with
// known text, so a copy can be recognised by its content. The tests check the result on disk as
// well as the return value and message, because a refused name must also leave no trace. Shared
// and archive locations are separate folder trees with a 'websites' folder of their own.
class SiteFoldersTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        // The master has to exist before a site is made, since each new site's database is copied
        // from it. Its text is not a real database, only something to compare.
        ASSERT_TRUE(MakeFolders(Home() + "Master"));
        WriteWholeFile(Home() + "Master/QW_Orders.mdb", "empty site");
        ASSERT_TRUE(MakeFolders(Websites()));
    }
    CString Websites() const { return Home() + "websites"; }
    // An empty location stands for the local websites folder; otherwise it is the folder that
    // holds 'websites', not 'websites' itself. The listing's return value is dropped, so a missing
    // folder looks like an empty list here.
    CStringArray Sites(const CString& location = "") const {
        CStringArray names;
        ListSiteFolders(location, names);
        return names;
    }
    // Compares whole names with their case, which the renaming from Shop to SHOP depends on too.
    static bool Holds(const CStringArray& names, const char* name) {
        for (int i = 0; i < names.GetSize(); ++i)
            if (names[i] == name) return true;
        return false;
    }
};

TEST_F(SiteFoldersTest, ANewSiteIsACopyOfTheMasterDatabaseAndIsMadeOnce) {
    CString message;
    ASSERT_TRUE(CreateLocalSite(Websites(), "Café Zoë", message)) << message;
    EXPECT_EQ(ReadWholeFile(Websites() + "/Café Zoë/QW_Orders.mdb"), "empty site");
    EXPECT_TRUE(Holds(Sites(), "Café Zoë"));

    // The second call finds a folder that already has a database and must refuse instead of
    // copying the master over it.
    EXPECT_FALSE(CreateLocalSite(Websites(), "Café Zoë", message));
    EXPECT_STREQ(message, "This website already exists (#2)");

    // A folder without a database gets the empty one.
    ASSERT_TRUE(MakeFolders(Websites() + "/Bare Folder"));
    EXPECT_TRUE(CreateLocalSite(Websites(), "Bare Folder", message)) << message;
    EXPECT_TRUE(PathFileExists(Websites() + "/Bare Folder/QW_Orders.mdb"));

    // The name is valid and new, so the missing master is the only reason left for the failure.
    DeleteFile(Home() + "Master/QW_Orders.mdb");
    EXPECT_FALSE(CreateLocalSite(Websites(), "No Master", message));
    EXPECT_STREQ(message, "There was a problem creating a site with that name (#3)");
}

TEST_F(SiteFoldersTest, ANameThatWouldLeaveTheWebsitesFolderMakesNothing) {
    // Two of the names climb out with '..', one would make a nested folder, one holds a backtick,
    // which MySQL uses to quote names, and the empty one would mean the websites folder itself.
    for (const char* name : {"../x", "a/b", "x`y", "", ".."}) {
        CString message;
        EXPECT_FALSE(CreateLocalSite(Websites(), name, message)) << name;
        EXPECT_FALSE(message.IsEmpty());
    }
    // From the websites folder '../x' would lead here, to the home folder.
    EXPECT_FALSE(PathFileExists(Home() + "x"));
    EXPECT_FALSE(PathFileExists(Websites() + "/a"));
    // An empty name would have put the database straight into the websites folder.
    EXPECT_FALSE(PathFileExists(Websites() + "/QW_Orders.mdb"));
    EXPECT_EQ(Sites().GetSize(), 0);
}

TEST_F(SiteFoldersTest, RenamingKeepsTheDatabaseAndRefusesAnExistingName) {
    CString message;
    ASSERT_TRUE(CreateLocalSite(Websites(), "Shop", message));
    ASSERT_TRUE(CreateLocalSite(Websites(), "Other", message));
    // Both sites exist, so renaming one to the other would have to merge or replace a folder; it
    // is refused.
    EXPECT_FALSE(RenameLocalSite(Websites(), "Shop", "Other", message));
    EXPECT_STREQ(message, "A site with that name already exists");
    // Only the case differs: another folder name here.
    EXPECT_TRUE(RenameLocalSite(Websites(), "Shop", "SHOP", message)) << message;
    EXPECT_TRUE(RenameLocalSite(Websites(), "SHOP", "12345678901234567890", message)) << message;
    // This is the name after two renames, 20 characters long, and the database still has the text
    // copied from the master.
    EXPECT_EQ(ReadWholeFile(Websites() + "/12345678901234567890/QW_Orders.mdb"), "empty site");
    EXPECT_FALSE(RenameLocalSite(Websites(), "12345678901234567890", "../Escaped", message));
    // The source folder does not exist. That gives a message of its own, different from the one
    // for a name already taken.
    EXPECT_FALSE(RenameLocalSite(Websites(), "Missing", "Found", message));
    EXPECT_STREQ(message, "There was a problem renaming a site with that name (#1)");
}

TEST_F(SiteFoldersTest, TheSharedFolderSearchTakesTheFirstFolderHoldingWebsites) {
    CString share = Home() + "Main computer share";
    ASSERT_TRUE(MakeFolders(share + "/TVLO/Main/websites/Shared Shop"));
    // Both folders exist below one share, and TVLO/Main has to win over the share's own websites
    // folder.
    ASSERT_TRUE(MakeFolders(share + "/websites"));
    CString location = FindSharedSiteLocation(share);
    // The result uses backslashes, ends with one and leaves out 'websites', which is the form the
    // listing takes as its location.
    EXPECT_STREQ(location, share + "\\TVLO\\Main\\");
    CStringArray names = Sites(location);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_STREQ(names[0], "Shared Shop");

    CString second = Home() + "Only websites";
    ASSERT_TRUE(MakeFolders(second + "/Main/websites"));
    EXPECT_STREQ(FindSharedSiteLocation(second), second + "\\Main\\");
    ASSERT_TRUE(MakeFolders(Home() + "Plain/websites"));
    // The trailing slash of the argument is replaced and not doubled.
    EXPECT_STREQ(FindSharedSiteLocation(Home() + "Plain/"), Home() + "Plain\\");
    // The Master folder exists but has no websites folder at the places searched, so the location
    // is empty and the listing below returns false.
    EXPECT_STREQ(FindSharedSiteLocation(Home() + "Master"), "");
    CStringArray none;
    EXPECT_FALSE(ListSiteFolders(Home() + "Master", none));
}

TEST_F(SiteFoldersTest, ArchiveSitesLeaveOutTheCurrentSiteAndNewOnesGoWhereTheListLooks) {
    // The location ends with a slash because 'websites' is joined straight to it.
    CString share = Home() + "Elsewhere/";
    ASSERT_TRUE(MakeFolders(share + "websites/Current"));
    ASSERT_TRUE(MakeFolders(share + "websites/Archive"));
    // Left at its defaults, so the archive sites are looked for as folders.
    SiteServerOptions server;
    CStringArray names;
    ListArchiveSites(share, "Current", server, names);
    ASSERT_EQ(names.GetSize(), 1);
    // Current is left out, since orders can't be archived into the site they come from.
    EXPECT_STREQ(names[0], "Archive");

    CString message;
    ASSERT_TRUE(CreateArchiveSite(share, server, "Archive 2", message)) << message;
    ListArchiveSites(share, "Current", server, names);
    EXPECT_TRUE(Holds(names, "Archive 2"));
    // The site went into the location that was given and not into the local websites folder.
    EXPECT_FALSE(PathFileExists(Websites() + "/Archive 2"));
    EXPECT_FALSE(CreateArchiveSite(share, server, "Archive 2", message));
    EXPECT_STREQ(message, "This website already exists (#2)");
    EXPECT_FALSE(CreateArchiveSite(share, server, "../Up", message));
}

TEST_F(SiteFoldersTest, TheServerPasswordIsStoredScrambledAndReadBackPlain) {
    SiteServerOptions o;
    o.server = "db.example";
    o.user = "shop";
    // The password holds a backslash, an apostrophe and a double quote, to show that the
    // characters which often need escaping survive the round trip.
    o.password = "s3cr\\et'\"";
    o.port = 3307;
    WriteSiteServerOptions(o);
    CRegistryKey reg;
    CString stored = reg.ReadString(REG_PRODUCT_TVLO, "\\ChangeSiteOptions", "Password", "");
    EXPECT_FALSE(stored.IsEmpty());
    // Find gives -1 when the text is absent, so the stored value does not contain the start of the
    // password.
    EXPECT_LT(stored.Find("s3cr"), 0);
    CString plain;
    UnscrambleTextReversed(stored, plain);
    // Reversing the scrambling by hand shows that the stored text is complete, apart from what the
    // reading function does.
    EXPECT_STREQ(plain, o.password);
    SiteServerOptions back = ReadSiteServerOptions();
    EXPECT_STREQ(back.server, "db.example");
    EXPECT_STREQ(back.user, "shop");
    EXPECT_STREQ(back.password, o.password);
    EXPECT_EQ(back.port, 3307);
    // A second read gives the same port, so reading the options does not change them.
    EXPECT_EQ(ReadSiteServerOptions().port, 3307);
}

}  // namespace
