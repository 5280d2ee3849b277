// Old-label clean-up over what else a label folder may hold (links to files
// and folders, an entry whose status cannot be read), its please-wait window
// on every way out, and where the Click & Drop watch folder is.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "couriers/framework/CourierClock.h"
#include "couriers/framework/LabelHousekeeping.h"
#include "platform/File.h"

namespace {

// Calls made on the wait window, in the order they came. SetUp empties the list, and a test that
// runs the clean-up twice clears it in between, or the second comparison would also see the first
// run's lines.
std::vector<std::string> g_waitCalls;
// The returned pointer is a mere token, the address of a static char: it is not null, and the
// functions below that receive it leave it unused, so no real window is needed.
CWnd* ShowWait(HWND, UINT id, const char* text, BOOL, const char* caption) {
    g_waitCalls.push_back("show " + std::to_string(id) + " " + text + " / " + caption);
    static char window;
    return reinterpret_cast<CWnd*>(&window);
}
void HideWait(CWnd*) { g_waitCalls.push_back("hide"); }
void DestroyWait(CWnd*) { g_waitCalls.push_back("destroy"); }
void WaitRange(CWnd*, int, UINT) {}
void WaitPos(CWnd*, int, UINT) {}
const MessageWindowFunctions kWaitRecorder = {ShowWait, HideWait, DestroyWait, WaitRange, WaitPos};

class LabelHousekeepingTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        g_waitCalls.clear();
        SetMessageWindowFunctions(&kWaitRecorder);
        watch = Home() + "watch folder";
        archive = GetProgramFilePath("CRIMG");
        ASSERT_TRUE(MakeFolders(archive));
        // Files get their real modification time, so the tests age them by moving the clock
        // forward from this moment instead of changing the files.
        made = time(nullptr);
    }
    void TearDown() override {
        SetMessageWindowFunctions(nullptr);
        ProgramStateTest::TearDown();
    }
    void RunAt(time_t now) {
        // The time is captured by value because the clock stays set after RunAt has returned.
        SetCourierClock([now] { return now; });
        RemoveOldLabelFiles();
    }
    static bool Exists(const CString& path) {
        std::error_code e;
        // symlink_status looks at the link itself, so a link whose target is missing still counts
        // as there. An error other than a missing path gives a type other than not_found and also
        // counts as there.
        return std::filesystem::symlink_status(path.GetString(), e).type() != std::filesystem::file_type::not_found;
    }
    CString watch, archive;
    time_t made = 0;
};

TEST_F(LabelHousekeepingTest, OnlyOldRegularFilesGoNeverLinksNorWhatTheyPointAt) {
    const CString elsewhere = Home() + "kept";
    ASSERT_TRUE(MakeFolders(elsewhere + "/inside"));
    WriteWholeFile(elsewhere + "/target.png", "x");
    WriteWholeFile(elsewhere + "/inside/deep.png", "x");
    WriteWholeFile(archive + "/old.png", "x");
    ASSERT_TRUE(MakeFolders(archive + "/sub"));
    WriteWholeFile(archive + "/sub/in sub.png", "x");
    std::filesystem::create_symlink((elsewhere + "/target.png").GetString(), (archive + "/file link.png").GetString());
    std::filesystem::create_symlink((elsewhere + "/inside").GetString(), (archive + "/folder link").GetString());
    std::filesystem::create_symlink((Home() + "nothing here").GetString(), (archive + "/dangling").GetString());
    RunAt(made + 40 * 86400);
    EXPECT_FALSE(Exists(archive + "/old.png"));
    for (const CString& kept : {archive + "/file link.png", archive + "/folder link", archive + "/dangling",
                                archive + "/sub/in sub.png", elsewhere + "/target.png", elsewhere + "/inside/deep.png"})
        EXPECT_TRUE(Exists(kept)) << kept;
}

TEST_F(LabelHousekeepingTest, AnEntryWhoseStatusCannotBeReadIsLeftAndTheRestGoes) {
    // A folder whose path is near the longest a path may be: listing it works,
    // but an entry's full path is too long to read its status.
    CString deep = watch;
    while (deep.GetLength() < 3800) deep += "/" + CString('d', 200);
    // Each round above adds 201 characters, so deep ends between 3800 and 4000 long. Even at 4000,
    // "/Labels/short.png" brings it to 4017, under the Linux limit of 4096 bytes.
    const CString labels = deep + "/Labels";
    ASSERT_TRUE(MakeFolders(labels));
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropUserID", deep);
    const std::filesystem::path folder(labels.GetString());
    const std::string longName(250, 'n');
    // The test works in the folder and then goes back where it was.
    const std::filesystem::path before = std::filesystem::current_path();
    // Working inside the folder lets the files be made, and later looked up, by their bare names
    // instead of their full paths.
    std::filesystem::current_path(folder);
    WriteWholeFile(longName.c_str(), "x");
    WriteWholeFile("short.png", "x");
    std::filesystem::current_path(before);
    RunAt(made + 400 * 86400);
    std::filesystem::current_path(folder);
    EXPECT_TRUE(std::filesystem::exists(longName));
    EXPECT_FALSE(std::filesystem::exists("short.png"));
    std::filesystem::current_path(before);
}

TEST_F(LabelHousekeepingTest, ThePleaseWaitWindowClosesAlsoWhenTheRunFails) {
    WriteWholeFile(archive + "/old.png", "x");
    RunAt(made + 40 * 86400);
    const std::vector<std::string> shown = {
        "show 158 Please wait while old labels are removed / Tarvello Order Processing", "hide", "destroy"};
    EXPECT_EQ(g_waitCalls, shown);
    g_waitCalls.clear();
    // The clock now throws while the run is under way, by pointer in the MFC manner. Nothing here
    // catches it, so RemoveOldLabelFiles must do so itself, and the same list as before shows that
    // hide and destroy still ran.
    SetCourierClock([]() -> time_t { throw new CException(); });
    RemoveOldLabelFiles();
    EXPECT_EQ(g_waitCalls, shown);
}

TEST_F(LabelHousekeepingTest, TheWatchFolderIsTheDocumentsFolderUnlessStoredWithEitherSeparator) {
    CRegistryKey reg;
    ScopedEnv home("HOME", Home() + "me");
    ScopedEnv config("XDG_CONFIG_HOME", Home() + "config");
    EXPECT_EQ(GetClickAndDropWatchFolder(), Home() + "me/Documents/Click & Drop Desktop/Watch");
    ASSERT_TRUE(MakeFolders(Home() + "config"));
    WriteWholeFile(Home() + "config/user-dirs.dirs",
                   "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                   "XDG_DOCUMENTS_DIR=\"$HOME/Papers & Letters\"\n");
    EXPECT_EQ(GetClickAndDropWatchFolder(), Home() + "me/Papers & Letters/Click & Drop Desktop/Watch");
    // A stored path outranks the documents folder. Its backslashes turn into slashes and the
    // trailing one is dropped.
    reg.WriteString(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropUserID", watch + "\\Desk\\Watch\\");
    EXPECT_EQ(GetClickAndDropWatchFolder(), watch + "/Desk/Watch");
    // Its workstation folders, written either way, are the ones cleaned.
    reg.WriteString(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "CAndDWorkStation", "PC1");
    for (const char* sub : {"Processed", "Labels", "Done"}) {
        ASSERT_TRUE(MakeFolders(watch + "/Desk/Watch/PC1/" + sub));
        ASSERT_TRUE(MakeFolders(watch + "/Desk/Watch/" + sub));
        WriteWholeFile(watch + "/Desk/Watch/PC1/" + sub + "/l.png", "x");
        WriteWholeFile(watch + "/Desk/Watch/" + sub + "/l.png", "x");
    }
    // The extra minute outweighs the time between reading made and writing the files, so they are
    // more than 366 days old by this clock.
    RunAt(made + 366 * 86400 + 60);
    for (const char* sub : {"Processed", "Labels", "Done"}) {
        EXPECT_FALSE(Exists(watch + "/Desk/Watch/PC1/" + sub + "/l.png")) << sub;
        // With a workstation stored, the clean-up works in its subfolder, and the equally named
        // folders right under the watch folder keep their files.
        EXPECT_TRUE(Exists(watch + "/Desk/Watch/" + sub + "/l.png")) << sub;
    }
}

}  // namespace
