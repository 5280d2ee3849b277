// Tests of the program folder, its seeding and the lock folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "TestSupport.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

namespace {

// A fresh $TVLO_HOME (not yet created) and a seed folder of our own.
class ProgramFolder : public ::testing::Test {
protected:
    // The variables are set before the cache is reset, so the first GetProgramFolder call in a
    // test resolves this fixture's folders and not those of the test before. The seed has a
    // top-level file, one in a sub-folder and one whose name starts with a dot, which the seeding
    // tests treat differently.
    void SetUp() override {
        // Neither home nor nested exists yet, so first use has to create both levels.
        setenv("TVLO_HOME", (m_root.Path() + "home/nested").GetString(), 1);  // no trailing "/"
        setenv("TVLO_RESOURCES", m_seed.Path(), 1);
        ResetProgramFolderCache();
        ASSERT_TRUE(CreateDirectory(m_seed.File("Templates")));
        WriteWholeFile(m_seed.File("QW_Settings.ini"), "[Main]\nA=1\n");
        WriteWholeFile(m_seed.File("Templates/Invoice.html"), "<html/>");
        WriteWholeFile(m_seed.File(".hidden"), "no");
    }
    // Unsets before resetting, so that nothing resolved from these temporary folders is carried
    // into a later test.
    void TearDown() override {
        unsetenv("TVLO_RESOURCES");
        unsetenv("TVLO_HOME");
        ResetProgramFolderCache();
    }
    // Starts the program folder again, as the next program start would.
    CString Restart() {
        // Only the cached state goes; files on disk stay. What was seeded before must therefore be
        // known from the disk.
        ResetProgramFolderCache();
        return GetProgramFolder();
    }

    // gtest builds a new fixture object for each test, so tests share no files. Both folders
    // outlive TearDown, as members are destroyed with the fixture.
    TempFolder m_root, m_seed;
};

TEST_F(ProgramFolder, IsHomeWithSlashAndCreatedOnFirstUse) {
    CString folder = GetProgramFolder();
    EXPECT_EQ(folder, m_root.Path() + "home/nested/");
    EXPECT_TRUE(PathIsDirectory(folder));
    EXPECT_EQ(GetResourceFolder(), m_seed.Path());
}

// Mode bits of a path.
unsigned ModeOf(const CString& path) {
    struct stat st;
    // A failed stat gives 01000, which lies outside the 0777 mask and so can't equal the mode of
    // an existing path.
    return ::stat(path, &st) == 0 ? (st.st_mode & 0777) : 01000;
}

TEST_F(ProgramFolder, IsOwnerOnlyAndSoIsWhatTheProgramsCreateInIt) {
    // Under 022 a plain new file would get 0644 and a folder 0755, so 0600 and 0700 below must
    // come from the platform code. The mask belongs to the whole process, hence the old one is
    // kept and put back at the end.
    const mode_t mask = ::umask(022);
    CString folder = GetProgramFolder();
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder + "QW_Settings.ini"), 0600u);  // seeded
    { CFile log(folder + "VantorelLog.txt", CFile::modeCreate | CFile::modeWrite | CFile::modeAppend); }
    EXPECT_EQ(ModeOf(folder + "VantorelLog.txt"), 0600u);
    ASSERT_TRUE(WriteFileAtomically(folder + "QW_New.ini", "x", 1));
    EXPECT_EQ(ModeOf(folder + "QW_New.ini"), 0600u);
    ASSERT_TRUE(CopyFile(folder + "QW_New.ini", folder + "QW_Copy.ini", FALSE));
    EXPECT_EQ(ModeOf(folder + "QW_Copy.ini"), 0600u);
    ASSERT_TRUE(CreateDirectory(folder + "websites"));
    EXPECT_EQ(ModeOf(folder + "websites"), 0700u);
    { CFile site(folder + "websites/QW_Orders.mdb", CFile::modeCreate | CFile::modeWrite); }
    // One level further down: the rule holds for the tree, not just for direct children of the
    // program folder.
    EXPECT_EQ(ModeOf(folder + "websites/QW_Orders.mdb"), 0600u);
    // An existing file keeps its mode when it is rewritten.
    ::chmod(folder + "QW_New.ini", 0640);
    ASSERT_TRUE(WriteFileAtomically(folder + "QW_New.ini", "y", 1));
    // 0640 is neither the private 0600 nor the usual 0644, so it can only have been carried over
    // from the old file.
    EXPECT_EQ(ModeOf(folder + "QW_New.ini"), 0640u);

    // Outside the program folder new files have the user's usual mode.
    TempFolder elsewhere;
    { CFile out(elsewhere.File("export.csv"), CFile::modeCreate | CFile::modeWrite); }
    // 0666 & ~022 = 0644.
    EXPECT_EQ(ModeOf(elsewhere.File("export.csv")), 0644u);
    ASSERT_TRUE(WriteFileAtomically(elsewhere.File("x.ini"), "x", 1));
    EXPECT_EQ(ModeOf(elsewhere.File("x.ini")), 0644u);
    ::chmod(elsewhere.File("x.ini"), 0777);
    ASSERT_TRUE(CopyFile(elsewhere.File("x.ini"), elsewhere.File("y.ini"), FALSE));
    // 0777 & ~022 = 0755; the execute bits show that the mode came from the source, as a new file
    // would have 0644.
    EXPECT_EQ(ModeOf(elsewhere.File("y.ini")), 0755u);  // a copy keeps the mode, under the umask
    ::umask(mask);
}

// The default folder that an older start left readable by others becomes its owner's only.
TEST_F(ProgramFolder, TheDefaultFolderLeftOpenByAnOlderStartIsClosed) {
    const char* home = std::getenv("HOME");
    // The text is copied because setenv below may invalidate the pointer from getenv. Whether HOME
    // was set at all is still told by the pointer being null.
    const std::string oldHome = home ? home : "";
    const CString base = m_root.Path() + "user home/";
    ASSERT_TRUE(MakeFolders(base + ".local/share/tarvello"));
    ::chmod(base + ".local/share/tarvello", 0755);
    unsetenv("TVLO_HOME");
    setenv("HOME", base.GetString(), 1);
    ResetProgramFolderCache();
    const CString folder = GetProgramFolder();
    // HOME is restored before the checks, which need only the path already held in folder.
    if (home) setenv("HOME", oldHome.c_str(), 1);
    else unsetenv("HOME");
    ResetProgramFolderCache();
    EXPECT_EQ(folder, base + ".local/share/tarvello/");
    EXPECT_EQ(ModeOf(folder), 0700u);
}

TEST_F(ProgramFolder, SeedsEachFileOnce) {
    CString folder = GetProgramFolder();
    EXPECT_EQ(ReadWholeFile(folder + "QW_Settings.ini"), "[Main]\nA=1\n");
    EXPECT_EQ(ReadWholeFile(folder + "Templates/Invoice.html"), "<html/>");
    // Names that start with a dot are not seeded.
    EXPECT_FALSE(PathFileExists(folder + ".hidden"));

    // The user's changes and deletions survive the next start.
    WriteWholeFile(folder + "QW_Settings.ini", "mine");
    ASSERT_TRUE(DeleteFile(folder + "Templates/Invoice.html"));
    // A seed file added by a later release arrives once.
    WriteWholeFile(m_seed.File("Templates/Packing.html"), "<p/>");
    Restart();
    EXPECT_EQ(ReadWholeFile(folder + "QW_Settings.ini"), "mine");
    // Absence alone must not trigger seeding: without a lasting record of what was delivered, the
    // deleted invoice would come back here.
    EXPECT_FALSE(PathFileExists(folder + "Templates/Invoice.html"));
    EXPECT_EQ(ReadWholeFile(folder + "Templates/Packing.html"), "<p/>");

    // The late arrival is recorded too, so deleting it is respected just like a first-day file.
    ASSERT_TRUE(DeleteFile(folder + "Templates/Packing.html"));
    Restart();
    EXPECT_FALSE(PathFileExists(folder + "Templates/Packing.html"));
}

TEST_F(ProgramFolder, AFolderThatExistsAlreadyKeepsItsFiles) {
    CString folder = m_root.Path() + "home/nested/";
    // CreateDirectory makes one level at a time, so the parent comes first.
    ASSERT_TRUE(CreateDirectory(m_root.File("home")));
    ASSERT_TRUE(CreateDirectory(folder));
    WriteWholeFile(folder + "QW_Settings.ini", "existing");
    EXPECT_EQ(GetProgramFolder(), folder);
    EXPECT_EQ(ReadWholeFile(folder + "QW_Settings.ini"), "existing");
    // Seeding goes file by file: the existing settings are left alone while the missing template
    // is still added.
    EXPECT_EQ(ReadWholeFile(folder + "Templates/Invoice.html"), "<html/>");
}

TEST_F(ProgramFolder, AFileThatCouldNotBeSeededComesNextTime) {
    CString folder = m_root.Path() + "home/nested/";
    ASSERT_TRUE(CreateDirectory(m_root.File("home")));
    ASSERT_TRUE(CreateDirectory(folder));
    // A plain file named Templates keeps the folder of that name from being made, so the invoice
    // has nowhere to go while the settings file is still seeded.
    WriteWholeFile(folder + "Templates", "a file where the folder belongs");
    GetProgramFolder();
    EXPECT_EQ(ReadWholeFile(folder + "QW_Settings.ini"), "[Main]\nA=1\n");
    EXPECT_FALSE(PathFileExists(folder + "Templates/Invoice.html"));
    ASSERT_TRUE(DeleteFile(folder + "Templates"));
    Restart();
    // The failed copy must not count as delivered, or this start would skip it like a file the
    // user had deleted.
    EXPECT_EQ(ReadWholeFile(folder + "Templates/Invoice.html"), "<html/>");
}

TEST(ProgramFolderPaths, SiblingProgramsDropTheExeSuffix) {
    CString exeFolder = GetExecutableFolder();
    EXPECT_EQ(exeFolder.Right(1), "/");
    // Relies on the test executable being named platform_tests.
    EXPECT_TRUE(PathFileExists(exeFolder + "platform_tests"));
    EXPECT_EQ(GetSiblingProgramPath("VN_UTF16ToUTF8.exe"), exeFolder + "VN_UTF16ToUTF8");
    // The suffix is matched in either case; a name without one, as in the next check, is only
    // joined to the folder.
    EXPECT_EQ(GetSiblingProgramPath("QW_TVLO.EXE"), exeFolder + "QW_TVLO");
    EXPECT_EQ(GetSiblingProgramPath("QW_TVLA"), exeFolder + "QW_TVLA");
    CString runtime = GetRuntimeFolder();
    EXPECT_EQ(runtime.Right(1), "/");
    EXPECT_TRUE(PathIsDirectory(runtime));
}

TEST_F(ProgramFolderTest, LockFolderThatOthersMayWriteIsNotUsed) {
    TempFolder xdg;
    ScopedEnv runtime("XDG_RUNTIME_DIR", xdg.Path());
    EXPECT_EQ(GetRuntimeFolder(), xdg.Path() + "tarvello/");
    chmod(xdg.Path() + "tarvello", 0777);
    // No cache reset comes between the two calls, so the folder's mode is looked at again on each
    // call. Once others may write to it, the answer moves to .locks under the program's home.
    EXPECT_EQ(GetRuntimeFolder(), Home() + ".locks/");
}

}  // namespace
