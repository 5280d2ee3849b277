// Tests of the record files shared by programs and computers, with child processes.
#include "core/RecordFiles.h"
#include "core/Scrambler.h"

#include <cstdlib>

#include "ProgramStateTest.h"
#include "platform/File.h"
#include "platform/LockedFile.h"
#include "platform/Process.h"

namespace {

class RecordFilesTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        m_folder = Home() + "site";
        CreateDirectory(m_folder);
    }
    void TearDown() override {
        unsetenv("VNNAME");
        ProgramStateTest::TearDown();
    }
    static void As(const char* computer) { setenv("VNNAME", computer, 1); }
    CString FilePath(const char* name) const { return m_folder + "/" + name + ".LDF"; }
    long long Records(const char* name, int size) const {
        LONGLONG length = GetFileSizeByName(FilePath(name));
        return length < 0 ? -1 : (length - 1) / size;
    }
    CString m_folder;
};

TEST_F(RecordFilesTest, LocksAndHoldersBetweenComputers) {
    As("ALPHA");
    auto alpha = std::make_unique<CLoggedOnRegister>("LDODR", 30, 20);
    As("BETA");
    CLoggedOnRegister beta("LDODR", 30, 20);

    EXPECT_EQ(RECORD_FILE_DONE, alpha->Update(m_folder, "Order 17", false, false, false));
    EXPECT_EQ(RECORD_FILE_HELD, beta.Update(m_folder, "Order 17", false, false, false));
    EXPECT_EQ("ALPHA", beta.GetHolderName());
    EXPECT_EQ(1, Records("LDODR", 288));
    EXPECT_EQ(1 * 288 + 1, GetFileSizeByName(FilePath("LDODR")));

    // Shared holders may sit on one text; a changed text replaces the record.
    EXPECT_EQ(RECORD_FILE_DONE, beta.Update(m_folder, "Order 17", true, false, false));
    EXPECT_EQ(RECORD_FILE_DONE, alpha->Update(m_folder, "Order 18", false, false, false));
    EXPECT_EQ(2, Records("LDODR", 288));

    beta.ListHolders(m_folder);
    ASSERT_EQ(2, beta.m_arrNames.GetSize());
    EXPECT_EQ("BETA", beta.m_arrNames[0]);
    EXPECT_EQ("ALPHA", beta.m_arrNames[1]);

    // The destructor signs the computer off; the last one out deletes the file.
    alpha.reset();
    EXPECT_EQ(1, Records("LDODR", 288));
    EXPECT_EQ(RECORD_FILE_DONE, beta.Update(m_folder, "", false, true, false));
    EXPECT_FALSE(PathFileExists(FilePath("LDODR")));
}

// An order lock taken over: the holder's own entry is gone, so its save test
// fails; an entry of another order under the same name does not pass it.
TEST_F(RecordFilesTest, OrderLockTakenOverFailsTheHoldersSaveTest) {
    As("ALPHA");
    CLoggedOnRegister alpha("LDODR", 30, 20);
    As("BETA");
    CLoggedOnRegister beta("LDODR", 30, 20);

    ASSERT_EQ(RECORD_FILE_DONE, alpha.Update(m_folder, "Shop12", false, false, false));
    EXPECT_TRUE(alpha.IsRegistered(m_folder, "ALPHA"));
    EXPECT_FALSE(alpha.IsRegistered(m_folder, "alpha"));
    ASSERT_EQ(RECORD_FILE_HELD, beta.Update(m_folder, "Shop12", false, false, false));
    EXPECT_EQ("ALPHA", beta.GetHolder());

    beta.SetOwner(beta.GetHolder());
    EXPECT_EQ(RECORD_FILE_DONE, beta.Update("", "", false, true, false));
    beta.m_nCounter = beta.m_nInterval + 1;
    beta.SetOwner();
    EXPECT_EQ(RECORD_FILE_DONE, beta.Update(m_folder, "Shop12", false, false, false));
    EXPECT_FALSE(alpha.IsRegistered(m_folder, "ALPHA"));
    EXPECT_TRUE(beta.IsRegistered(m_folder, "BETA"));

    // ALPHA now locks order 13: its name is in the register, but not under order 12.
    ASSERT_EQ(RECORD_FILE_DONE, alpha.Update(m_folder, "Shop13", false, false, false));
    CLoggedOnRegister alphaOn12("LDODR", 30, 20);
    alphaOn12.m_strText = "Shop12";
    EXPECT_FALSE(alphaOn12.IsRegistered(m_folder, "ALPHA"));
    EXPECT_FALSE(alpha.IsRegistered("", "ALPHA"));
}

// A computer's order lock and its company entry stand side by side; a second
// order lock replaces the first.
TEST_F(RecordFilesTest, CompanyEntryAndOrderLockKeepEachOther) {
    As("ALPHA");
    CLoggedOnRegister order("LDODR", 30, 20);
    ASSERT_EQ(RECORD_FILE_DONE, order.Update(m_folder, "Shop12", false, false, false));
    {
        CLoggedOnRegister company("LDODR", 30, 20);
        ASSERT_EQ(RECORD_FILE_DONE, company.Update(m_folder, TVLO_COMPANY_ENTRY, false, false, false));
        EXPECT_EQ(2, Records("LDODR", 288));
        EXPECT_TRUE(order.IsRegistered(m_folder, "ALPHA"));

        CLoggedOnRegister other("LDODR", 30, 20);
        ASSERT_EQ(RECORD_FILE_DONE, other.Update(m_folder, "Shop13", false, false, false));
        EXPECT_FALSE(order.IsRegistered(m_folder, "ALPHA"));
        EXPECT_TRUE(company.IsRegistered(m_folder, "ALPHA"));
        EXPECT_TRUE(other.IsRegistered(m_folder, "ALPHA"));
    }
    EXPECT_FALSE(PathFileExists(FilePath("LDODR")));
}

TEST_F(RecordFilesTest, ThrottleSkipsTheFileUntilTheIntervalIsPassed) {
    As("ALPHA");
    CLoggedOnRegister reg("LDZVP", 30, 2);
    ASSERT_EQ(RECORD_FILE_DONE, reg.Update(m_folder, "on", false, false, false));
    DeleteFile(FilePath("LDZVP"));
    EXPECT_EQ(RECORD_FILE_DONE, reg.Update(m_folder, "on", false, false, false));
    EXPECT_FALSE(PathFileExists(FilePath("LDZVP")));
    reg.m_nCounter = 3;
    EXPECT_EQ(RECORD_FILE_DONE, reg.Update(m_folder, "on", false, false, false));
    EXPECT_TRUE(PathFileExists(FilePath("LDZVP")));
}

TEST_F(RecordFilesTest, FullQueueIsLeftUnchangedButRemoveStillWorks) {
    CMessageQueueFile* others[3];
    for (int i = 0; i < 3; ++i) {
        CString name;
        name.Format("PC%d", i);
        As(name);
        others[i] = new CMessageQueueFile("LPMBK", 3, 20);
        ASSERT_EQ(RECORD_FILE_DONE, others[i]->Post(m_folder, "PC9||" + name + "~~hello"));
    }
    std::string before = ReadWholeFile(FilePath("LPMBK"));
    EXPECT_EQ(3u * 544 + 1, before.size());
    As("PC9");
    CMessageQueueFile mine("LPMBK", 3, 20);
    EXPECT_EQ(RECORD_FILE_FULL, mine.Post(m_folder, "PC0||PC9~~hi"));
    EXPECT_EQ(before, ReadWholeFile(FilePath("LPMBK")));
    EXPECT_EQ(RECORD_FILE_DONE, others[0]->Update("", "", false, true, false));
    EXPECT_EQ(2, Records("LPMBK", 544));
    for (auto* q : others) delete q;
}

TEST_F(RecordFilesTest, OverlongTextsAreCutToTheirFields) {
    As("ALPHA");
    CMessageQueueFile queue("LPMBK", 30, 20);
    CString message(static_cast<char>('m'), 400);
    ASSERT_EQ(RECORD_FILE_DONE, queue.Post(m_folder, message));
    std::string data = ReadWholeFile(FilePath("LPMBK"));
    ASSERT_EQ(545u, data.size());
    EXPECT_EQ('\0', data[256]);
    EXPECT_EQ('\0', data[543]);
    CString second(data.data() + 257);
    CString plain;
    UnscrambleText(second, plain);
    EXPECT_EQ(message.Left(second.GetLength() / 2), plain);
    EXPECT_GT(plain.GetLength(), 100);
}

// Child mode of the test binary, started by ConcurrentProgramsLoseNoRecord:
// one computer changing its record again and again.
TEST(RecordFilesChild, DISABLED_UpdateLoop) {
    const char* folder = std::getenv("TVLO_RECORD_CHILD_FOLDER");
    ASSERT_NE(nullptr, folder);
    CMessageQueueFile queue("LDNBK", 30, 20);
    for (int i = 0; i < 40; ++i) {
        CString text;
        text.Format("%s step %d", std::getenv("VNNAME"), i);
        ASSERT_EQ(RECORD_FILE_DONE, queue.Update(folder, text, false, false, false));
    }
    ASSERT_EQ(RECORD_FILE_DONE, queue.Update(folder, "final", true, false, false));
}

TEST_F(RecordFilesTest, ConcurrentProgramsLoseNoRecord) {
    const int children = 8;
    std::vector<PROCESS_INFORMATION> started(children);
    setenv("TVLO_RECORD_CHILD_FOLDER", m_folder, 1);
    for (int i = 0; i < children; ++i) {
        CString name;
        name.Format("CHILD%d", i);
        As(name);
        CStringArray argv;
        argv.Add(GetCommandLineArgs()[0]);
        argv.Add("--gtest_filter=RecordFilesChild.DISABLED_UpdateLoop");
        argv.Add("--gtest_also_run_disabled_tests");
        ASSERT_TRUE(CreateProcessArgv(argv, 0, nullptr, &started[i], m_folder + "/" + name + ".out"));
    }
    unsetenv("TVLO_RECORD_CHILD_FOLDER");
    for (auto& p : started) {
        WaitForSingleObject(p.hProcess, 60000);
        DWORD code = 1;
        GetExitCodeProcess(p.hProcess, &code);
        EXPECT_EQ(0u, code);
        CloseHandle(p.hProcess);
        CloseHandle(p.hThread);
    }
    As("LISTER");
    CMessageQueueFile lister("LDNBK", 30, 20);
    lister.SetFolder(m_folder);
    lister.Update(m_folder, "", false, false, true);
    for (int i = 0; i < children && HasFailure(); ++i) {
        CString out;
        out.Format("%s/CHILD%d.out", (const char*)m_folder, i);
        ADD_FAILURE() << ReadWholeFile(out);
        break;
    }
    EXPECT_EQ(children, lister.m_arrNames.GetSize());
    EXPECT_EQ(children, Records("LDNBK", 544));
}

TEST_F(RecordFilesTest, FileLockedByAnotherHolderGivesUpAfterTwentyTries) {
    CreateDirectory(m_folder);
    CLockedFile holder;
    ASSERT_TRUE(holder.OpenExclusive(FilePath("LDZVP")));
    As("ALPHA");
    CLoggedOnRegister reg("LDZVP", 30, 20);
    DWORD start = GetTickCount();
    EXPECT_EQ(RECORD_FILE_LOCKED, reg.Update(m_folder, "on", false, false, false));
    EXPECT_GE(GetTickCount() - start, 9000u);
    holder.Close();
    EXPECT_EQ(RECORD_FILE_DONE, reg.Update(m_folder, "on", false, false, false));
}

}  // namespace
