// Tests of the file, folder and process helpers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/System.h"
#include "platform/Time.h"
#include "platform/Window.h"

namespace {

class FileHelpersTest : public ProgramStateTest {};

TEST_F(FileHelpersTest, ProgramFilePathIsTheProgramFolder) {
    EXPECT_EQ(GetProgramFilePath(""), Home());
    EXPECT_EQ(GetProgramFilePath("QW_Types.ini"), Home() + "QW_Types.ini");
    CString withBlank = Home() + "Order Files/";
    // The folder follows TVLO_HOME at the time of the call, not a value kept from the first one.
    // The test does not create "Order Files/" itself, yet it must exist once the path has been
    // asked for.
    setenv("TVLO_HOME", withBlank, 1);
    EXPECT_EQ(GetProgramFilePath(""), withBlank);
    EXPECT_TRUE(PathIsDirectory(withBlank));
}

TEST_F(FileHelpersTest, WaitForFile) {
    ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(WaitForFile(Home() + "missing", 3, 200));
    ULONGLONG took = GetTickCount64() - start;
    // Three tries have two waits of 200 ms between them, so about 400 ms. The upper bound of 590
    // fails if a third wait follows the last try, which would make 600.
    EXPECT_GE(took, 390u);
    EXPECT_LT(took, 590u);
    // With zero tries the answer is false even for a folder that exists.
    EXPECT_FALSE(WaitForFile(Home(), 0, 100));
    EXPECT_TRUE(WaitForFile(Home(), 1, 100));
}

TEST_F(FileHelpersTest, ReadAndWriteWholeFiles) {
    CString path = Home() + "a.txt";
    EXPECT_EQ(ReadFileText(path), "");
    ASSERT_TRUE(WriteFileText(path, "first version, longer"));
    ASSERT_TRUE(WriteFileText(path, "second"));
    EXPECT_EQ(ReadFileText(path), "second");
    // The length is given because a plain literal would end at the zero: 5 characters, the zero
    // and 5 more make 11. Reading back as text stops at that zero.
    WriteWholeFile(path, std::string("up to\0after", 11));
    EXPECT_EQ(ReadFileText(path), "up to");
    // The literal is split because a hex escape takes in every hex digit after it, so "\xA35"
    // would be one oversized character. A lone A3 byte is not valid UTF-8 and is read back as the
    // two bytes C2 A3.
    WriteWholeFile(path,
                   "\xA3"
                   "5");  // Windows-1252 pound sign
    EXPECT_EQ(ReadFileText(path),
              "\xC2\xA3"
              "5");
    EXPECT_FALSE(WriteFileText(Home() + "no/such/folder/x.txt", "x"));
}

TEST_F(FileHelpersTest, CreateFolderPathAndListFolder) {
    // With true the last part counts as a file name, so a and b are created and c.txt is not. With
    // false the whole path is folders. Backslashes work as separators too.
    CreateFolderPath(Home() + "a\\b\\c.txt", true);
    EXPECT_TRUE(PathIsDirectory(Home() + "a/b"));
    EXPECT_FALSE(PathFileExists(Home() + "a/b/c.txt"));
    CreateFolderPath(Home() + "x/y", false);
    EXPECT_TRUE(PathIsDirectory(Home() + "x/y"));

    CStringArray names;
    // Folder a holds nothing but the folder b, and with these flags that gives false and no names.
    EXPECT_FALSE(ListFolder(Home() + "a", names, false, false, false));
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_TRUE(ListFolder(Home() + "a/b", names, true, false, false));  // only "." and ".."
    EXPECT_EQ(names.GetSize(), 0);
    WriteWholeFile(Home() + "a/b/orders1.csv", "1");
    WriteWholeFile(Home() + "a/b/orders2.csv", "2");
    WriteWholeFile(Home() + "a/b/other.txt", "3");
    // The last part of the path is a name prefix, not a folder: "orders" takes in orders1.csv and
    // orders2.csv and leaves out other.txt. With these flags the names come back with their folder
    // in front.
    EXPECT_TRUE(ListFolder(Home() + "a\\b\\orders", names, false, true, true));
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0].Left(Home().GetLength()), Home());
    EXPECT_NE(names[0].Find("orders"), -1);
}

TEST(PathHelpers, SplitCombineAndNames) {
    CString folder, sep;
    EXPECT_EQ(SplitPath("orders.csv", folder, sep), "orders.csv");
    EXPECT_EQ(folder, "");
    // Without a folder in the path there is no separator to report, so a backslash is given.
    EXPECT_EQ(sep, "\\");
    EXPECT_EQ(SplitPath("/srv/shop/orders.csv", folder, sep), "orders.csv");
    EXPECT_EQ(folder, "/srv/shop");
    EXPECT_EQ(sep, "/");
    EXPECT_EQ(SplitPath("C:\\a\\b.txt", folder, sep), "b.txt");
    EXPECT_EQ(folder, "C:\\a");
    // A path that ends in a separator has no file name to split off. It comes back whole as the
    // name, with an empty folder.
    EXPECT_EQ(SplitPath("C:\\a\\", folder, sep), "C:\\a\\");
    EXPECT_EQ(folder, "");

    EXPECT_EQ(CombinePath("", "n.txt", true, "\\"), "n.txt");
    // The third argument decides what an empty folder gives: true leaves the separator out, false
    // still puts it in front.
    EXPECT_EQ(CombinePath("", "n.txt", false, "\\"), "\\n.txt");
    EXPECT_EQ(CombinePath("dir\\", "n.txt", false, "\\"), "dir\\n.txt");
    EXPECT_EQ(CombinePath("dir", "n.txt", false, "/"), "dir/n.txt");

    EXPECT_EQ(GetFileNameFromPath("a\\b\\c.txt"), "c.txt");
    EXPECT_EQ(GetFileNameFromPath("a/b/c.txt"), "c.txt");
    EXPECT_EQ(GetFileNameFromPath("c.txt"), "c.txt");
    EXPECT_EQ(GetFileNameFromPath("a\\"), "a\\");
    EXPECT_EQ(SeparatorToAppend("a"), "\\");
    EXPECT_EQ(SeparatorToAppend("a\\"), "");
    EXPECT_EQ(SeparatorToAppend("a/"), "");
}

TEST_F(FileHelpersTest, AddTimestampToFileName) {
    CString path = Home() + "label.pdf";
    WriteWholeFile(path, "pdf");
    CString renamed = AddTimestampToFileName(path, "old_");
    ASSERT_FALSE(renamed.IsEmpty());
    EXPECT_FALSE(PathFileExists(path));
    EXPECT_TRUE(PathFileExists(renamed));
    CString name = GetFileNameFromPath(renamed);
    EXPECT_EQ(name.Left(9), "old_label");
    // 9 characters of "old_label", 14 of the timestamp and 4 of ".pdf" make 27.
    EXPECT_EQ(name.GetLength(), 9 + 14 + 4);
    EXPECT_EQ(name.Right(4), ".pdf");
    EXPECT_EQ(AddTimestampToFileName(Home() + "missing.pdf", "x"), "");
}

TEST(WaitForProcess, ExitCodesAndStillRunning) {
    PROCESS_INFORMATION pi;
    CStringArray argv;
    argv.Add("sh");
    argv.Add("-c");
    argv.Add("exit 7");
    ASSERT_TRUE(CreateProcessArgv(argv, CREATE_NO_WINDOW, nullptr, &pi));
    ULONGLONG start = GetTickCount64();
    EXPECT_EQ(WaitForProcess(nullptr, pi.hProcess, 5), 7u);
    // The limit of 5 is an upper bound. The exit code is returned as soon as the process ends.
    EXPECT_LT(GetTickCount64() - start, 1000u);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);

    argv.RemoveAll();
    argv.Add("sleep");
    argv.Add("5");
    ASSERT_TRUE(CreateProcessArgv(argv, 0, nullptr, &pi));
    EXPECT_EQ(WaitForProcess(nullptr, pi.hProcess, 1), static_cast<DWORD>(STILL_ACTIVE));
    // The wait that gave up leaves the process running, so the test ends it before closing the
    // handles.
    TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

// A window without a screen: it exists as an entry in the window registry, with a title and parent
// to search by and a count of its repaints.
class TitledWindow : public CWindowTarget {
public:
    TitledWindow(const char* title, HWND parent = nullptr) : m_title(title), m_parent(parent) {
        m_hWnd = RegisterWindowTarget(this);
    }
    // The registry was given this object's address, so the entry must go before the object does.
    ~TitledWindow() override { UnregisterWindowTarget(m_hWnd); }
    LRESULT HandleMessage(UINT, WPARAM, LPARAM) override { return 0; }
    CString GetTitle() const override { return m_title; }
    HWND GetParentHandle() const override { return m_parent; }
    void Repaint() override { ++repaints; }
    HWND m_hWnd;
    int repaints = 0;

private:
    CString m_title;
    HWND m_parent;
};

TEST(FindWindowByTitle, Patterns) {
    TitledWindow main("Royal Mail Click & Drop - Orders");
    TitledWindow child("Print Labels dialog", main.m_hWnd);
    EXPECT_EQ(FindWindowByTitle("", "Click & Drop"), main.m_hWnd);
    // "#" separates parts that must all occur in the title, in any order: "Orders" stands after
    // "Royal" there and still matches.
    EXPECT_EQ(FindWindowByTitle("", "Orders#Royal"), main.m_hWnd);
    EXPECT_EQ(FindWindowByTitle("", "Orders#Parcel"), nullptr);
    // The bytes C2 AC are the mark. The pattern ends there, so the words after it need not be in
    // the title.
    EXPECT_EQ(FindWindowByTitle("", "Royal\xC2\xAC anything after the mark"), main.m_hWnd);
    EXPECT_EQ(FindWindowByTitle("", "royal"), nullptr);
    // The first pattern is matched against the parent's title, the second against the window's
    // own.
    EXPECT_EQ(FindWindowByTitle("Click & Drop", "Print Labels"), child.m_hWnd);
    RefreshParentWindows(child.m_hWnd);
    EXPECT_EQ(main.repaints, 1);
    EXPECT_EQ(child.repaints, 1);
}

TEST(UserAndComputerName, VnNameAndCut) {
    unsetenv("VNNAME");
    setenv("USERNAME", "a-very-long-user-name-here", 1);
    // Names are cut to 15 characters. VNNAME, when set, is used in place of USERNAME whichever
    // argument is passed.
    EXPECT_EQ(GetUserAndComputerName(true), "a-very-long-use");
    setenv("VNNAME", "Packing bench two", 1);
    EXPECT_EQ(GetUserAndComputerName(false), "Packing bench t");
    EXPECT_EQ(GetUserAndComputerName(true), "Packing bench t");
    unsetenv("VNNAME");
    unsetenv("USERNAME");
    // With both variables gone there must still be a name to return.
    EXPECT_FALSE(GetUserAndComputerName(false).IsEmpty());
}

TEST(Clipboard, CopyText) {
    EXPECT_TRUE(CopyTextToClipboard("order 1001"));
    EXPECT_EQ(GetClipboardText(), "order 1001");
}

}  // namespace
