// Tests of the INI files, their cache and concurrent writers.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "ProgramStateTest.h"
#include "core/IniFile.h"
#include "core/RegistryKey.h"
#include "platform/AtomicFile.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/Time.h"

namespace {
// Runs CIniCache against a real file in the test's home folder and compares both the values it
// returns and the exact bytes it leaves behind. The constructor's last two switches select cached
// reads and fast writes; fast edits stay in the object until it ends, which is why many tests put
// it in an inner block before looking at the file. Later tests start separate writer programs on
// one file and count lost keys, then cover waiting for a writer and moving an object to another
// file.
class IniFile : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        m_path = Home() + "QW_Test.ini";
    }
    void Write(const std::string& text) { WriteWholeFile(m_path, text); }
    std::string Read() { return ReadWholeFile(m_path); }
    CString m_path;
};

// Holds traps for a plain text search: the value of List contains "[Other]" ahead of the real
// section, and AB=1 stands before B=1, so looking for "B=1" without checking the line start would
// hit the wrong entry.
const char* const kFixture =
    "[Fields]\r\nName=Order\r\nEmpty=\r\nCount=99999\r\nLimit=12\r\nList=[Other][x]\r\n"
    "\r\n[Other]\r\nKey=1\r\nAB=1\r\nB=1\r\n";
}  // namespace

TEST_F(IniFile, ReadsInCacheAndPlainMode) {
    Write(kFixture);
    CIniCache cached("QW_Test.ini", true, true, false);
    CIniCache plain("QW_Test.ini", true, false, false);
    CString text;
    int n = 0;

    // An empty value counts as present in cache mode, but plain mode treats it as missing and
    // returns the default.
    EXPECT_TRUE(cached.GetString("Fields", "Empty", text, "dflt"));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(plain.GetString("Fields", "Empty", text, "dflt"));
    EXPECT_EQ(text, "dflt");

    EXPECT_FALSE(plain.GetInt("Fields", "Count", n, 7));
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(cached.GetInt("Fields", "Limit", n, 7));
    EXPECT_EQ(n, 12);

    // Cache mode compares keys exactly, the profile functions without case.
    EXPECT_FALSE(cached.GetString("Fields", "name", text));
    EXPECT_TRUE(plain.GetString("fields", "name", text));
    EXPECT_EQ(text, "Order");

    // A value that holds a section header does not start that section.
    EXPECT_TRUE(cached.GetString("Other", "Key", text));
    EXPECT_EQ(text, "1");
    EXPECT_FALSE(cached.GetString("Missing", "Key", text, "d"));
    EXPECT_EQ(text, "d");

    cached.GetSectionNames();
    // The count is two because the "[Other]" and "[x]" inside the value of List are not sections.
    ASSERT_EQ(cached.m_arrSectionNames.GetSize(), 2);
    EXPECT_EQ(cached.m_arrSectionNames[1], "Other");
    cached.GetSectionEntries("Other");
    ASSERT_EQ(cached.m_arrSectionEntries.GetSize(), 3);
    CString key, value;
    EXPECT_TRUE(CIniCache::SplitEntry(cached.m_arrSectionEntries[1], key, value));
    EXPECT_EQ(key + "|" + value, "AB|1");
    // key and value still hold "AB" and "1" from the call above, so this also shows that
    // SplitEntry clears both when the entry has no equals sign.
    CIniCache::SplitEntry("novalue", key, value);
    EXPECT_TRUE(key.IsEmpty() && value.IsEmpty());
}

TEST_F(IniFile, NumbersAreDecimalInBothModes) {
    // Leading zeros must not switch to octal, where "010" would give 8 and "08" would stop at 0.
    // Reading ends at the first character that is no decimal digit, so "0x10" gives 0 and "12abc"
    // gives 12. Text without a number still counts as found, with value 0.
    Write("[N]\r\nA=08\r\nB=010\r\nC=-7\r\nD=0x10\r\nE=12abc\r\nF=yes\r\n");
    struct Case {
        const char* key;
        int value;
    } cases[] = {{"A", 8}, {"B", 10}, {"C", -7}, {"D", 0}, {"E", 12}, {"F", 0}};
    for (bool cache : {true, false}) {
        CIniCache ini("QW_Test.ini", true, cache, false);
        for (const Case& c : cases) {
            // None of the expected values is -1, so a call that leaves n untouched cannot pass.
            int n = -1;
            EXPECT_TRUE(ini.GetInt("N", c.key, n)) << c.key << " cache " << cache;
            EXPECT_EQ(n, c.value) << c.key << " cache " << cache;
        }
        bool flag = false;
        EXPECT_TRUE(ini.GetBool("N", "A", flag));
        EXPECT_TRUE(flag) << "cache " << cache;
    }
}

TEST_F(IniFile, FastWritesEditOnlyTheirLine) {
    Write(kFixture);
    {
        CIniCache ini("QW_Test.ini", true, true, true);
        // Only the line B=1 may change; AB=1 ends in the same text and has to stay. The new key C
        // goes behind the last entry of its section, and the unknown section New goes to the end
        // of the file.
        EXPECT_TRUE(ini.WriteString("Other", "B", "2"));
        EXPECT_TRUE(ini.WriteString("Other", "C", "3"));
        EXPECT_TRUE(ini.WriteInt("New", "N", 5));
        CString text;
        EXPECT_TRUE(ini.GetString("Other", "C", text));
        EXPECT_EQ(text, "3");
        EXPECT_EQ(Read(), kFixture);  // nothing written before the object ends
    }
    EXPECT_EQ(Read(),
              "[Fields]\r\nName=Order\r\nEmpty=\r\nCount=99999\r\nLimit=12\r\nList=[Other][x]\r\n"
              "\r\n[Other]\r\nKey=1\r\nAB=1\r\nB=2\r\nC=3\r\n[New]\r\nN=5\r\n");

    // A change in a section before another one leaves one empty line, however often it is repeated.
    for (int round = 0; round < 3; ++round) {
        CIniCache ini("QW_Test.ini", true, true, true);
        // The rounds write 1, 0 and 1, so each object has a real change to save and the file ends
        // with Flag=1.
        ini.WriteBool("Fields", "Flag", round % 2 == 0);
    }
    std::string text = Read();
    EXPECT_NE(text.find("Flag=1\r\n\r\n[Other]"), std::string::npos) << text;

    {
        CIniCache ini("QW_Test.ini", true, true, true);
        EXPECT_TRUE(ini.DeleteEntry("Other", "AB"));
        // An empty key deletes the whole section, header included.
        EXPECT_TRUE(ini.DeleteEntry("New", ""));
    }
    text = Read();
    EXPECT_EQ(text.find("AB="), std::string::npos);
    EXPECT_EQ(text.find("[New]"), std::string::npos);
    EXPECT_NE(text.find("B=2"), std::string::npos);

    // An object that changes nothing writes nothing.
    Write("[A]\r\nx=1");
    {
        // The text lacks a final line end on purpose: a needless rewrite that completed the last
        // line would show up in the comparison.
        CIniCache ini("QW_Test.ini", true, true, true);
        ini.WriteString("A", "x", "1");
    }
    EXPECT_EQ(Read(), "[A]\r\nx=1");
}

TEST_F(IniFile, PlainWritesAndDeletes) {
    Write("[A]\nx=1\n\n[B]\ny = 2\n");
    CIniCache ini("QW_Test.ini", true, true, false);
    CString text;
    EXPECT_TRUE(ini.GetString("A", "x", text));  // LF-only lines are accepted
    EXPECT_EQ(text, "1");
    // The lower-case "a" must find [A] rather than add a second section.
    EXPECT_TRUE(ini.WriteString("a", "z", "3"));
    EXPECT_TRUE(ini.GetString("A", "z", text));  // the cache was dropped
    EXPECT_EQ(text, "3");
    // The old line "y = 2" is found without regard to case or the spaces around the equals sign,
    // and is replaced whole, taking the new spelling of the key.
    EXPECT_TRUE(ini.WriteString("B", "Y", "4"));
    EXPECT_TRUE(ini.DeleteEntry("A", "x"));
    // The file began with bare LF line ends and now has CRLF throughout. The new key z went in
    // above the empty line, so that line still separates the two sections.
    EXPECT_EQ(Read(), "[A]\r\nz=3\r\n\r\n[B]\r\nY=4\r\n");
    // The empty line after the section goes with it, leaving [B] at the very start of the file.
    EXPECT_TRUE(ini.DeleteEntry("A", ""));
    EXPECT_EQ(Read(), "[B]\r\nY=4\r\n");
}

TEST_F(IniFile, MissingAndEmptyFiles) {
    {
        CIniCache ini("QW_Test.ini", true, true, true);
        CString text;
        DWORD start = GetTickCount();
        EXPECT_FALSE(ini.GetString("A", "x", text, "d"));
        // The unsigned difference stays right even if the tick counter wraps between the two
        // calls. The limit shows that a missing file does not hold up the reader for long.
        EXPECT_LT(GetTickCount() - start, 400u);
        EXPECT_TRUE(ini.WriteString("A", "x", "1"));
    }
    EXPECT_EQ(Read(), "[A]\r\nx=1\r\n");

    // An existing empty file is empty content: the write is kept.
    Write("");
    {
        CIniCache ini("QW_Test.ini", true, true, true);
        ini.WriteString("S", "k", "v");
    }
    EXPECT_EQ(Read(), "[S]\r\nk=v\r\n");

    // A last line without its line end gets one before a new section.
    Write("[A]\r\nx=1");
    {
        CIniCache ini("QW_Test.ini", true, true, true);
        ini.WriteString("B", "y", "2");
    }
    EXPECT_EQ(Read(), "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
}

TEST_F(IniFile, RegistrySwitchesAndPendingEdits) {
    Write("[A]\r\nKey=1\r\n");
    {
        CIniCache fastOnly("QW_Test.ini", true, false, true);
        fastOnly.WriteString("A", "Key", "2");
        CString text;
        EXPECT_TRUE(fastOnly.GetString("A", "Key", text));
        // With the cache off, the pending edit is invisible even to the object that holds it; it
        // reaches the file when the block ends, where the next object finds 2.
        EXPECT_EQ(text, "1");  // reads go to the file
    }
    CIniCache check("QW_Test.ini", true, false, false);
    CString text;
    EXPECT_TRUE(check.GetString("A", "Key", text));
    EXPECT_EQ(text, "2");

    CRegistryKey reg;
    // The default is false, so true can only come from a stored value.
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_UTILITIES, "", "CacheIni", false));  // written back by the constructor
    reg.WriteBool(REG_PRODUCT_UTILITIES, "", "CacheIni", false);
    reg.WriteBool(REG_PRODUCT_UTILITIES, "", "CacheFastIni", false);
    // The stored switches win over the constructor arguments: both modes are asked for here and
    // both come out off.
    CIniCache ini("QW_Test.ini", true, true, true);
    EXPECT_FALSE(ini.m_bCache);
    EXPECT_FALSE(ini.m_bFast);
    EXPECT_TRUE(ini.GetString("a", "key", text));  // profile functions match without case
    ini.WriteString("A", "Key", "3");
    EXPECT_NE(Read().find("Key=3"), std::string::npos);  // written at once
}

// Starts the INI writer of another program; false when it could not start.
bool StartIniWriter(const CString& file, const CString& prefix, int count, const char* mode, PROCESS_INFORMATION& pi) {
    CStringArray argv;
    // The writer takes its arguments by position: file, key prefix, number of keys, mode.
    argv.Add(BuiltProgram("tvlo_ini_writer"));
    argv.Add(file);
    argv.Add(prefix);
    argv.Add(CString(std::to_string(count)));
    argv.Add(mode);
    // On success pi holds open process and thread handles, which FinishIniWriter closes after
    // waiting.
    return CreateProcessArgv(argv, 0, nullptr, &pi) != FALSE;
}

// Returns void because ASSERT_EQ leaves the function with a plain return; a failed wait therefore
// ends this function but not the calling test.
void FinishIniWriter(PROCESS_INFORMATION& pi) {
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 120000), (DWORD)WAIT_OBJECT_0);
    // A start value other than 0 makes the check below fail if the exit code could not be fetched.
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

// The keys "<prefix><i>" of section Shared that are missing.
int MissingKeys(const CString& file, const CString& prefix, int count) {
    // Neither cached nor fast, so each lookup reflects the file as the writers left it.
    CIniCache ini(file, false, false, false);
    int missing = 0;
    CString text;
    for (int i = 0; i < count; ++i) {
        CString key;
        key.Format("%s%d", prefix.GetString(), i);
        if (!ini.GetString("Shared", key, text)) ++missing;
    }
    return missing;
}

TEST_F(IniFile, TwoProgramsWritingAtOnceKeepEveryKey) {
    Write("[Shared]\r\nStart=1\r\n");
    const int count = 40;
    PROCESS_INFORMATION pi[2];
    const char* prefixes[2] = {"P", "Q"};
    const char* modes[2] = {"fast", "plain"};
    for (int round = 0; round < 2; ++round) {
        // Both writers run at the same time, one fast and one plain, and swap modes in the second
        // round. The prefix carries the round's name and not the writer's mode: round 0 starts
        // Pfast in fast mode and Qfast in plain mode. Since no two writers share a key, an update
        // overwritten by the other program shows up as a missing key.
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(
                StartIniWriter(m_path, CString(prefixes[i]) + modes[round], count, modes[(round + i) % 2], pi[i]));
        for (auto& p : pi) FinishIniWriter(p);
    }
    CIniCache ini(m_path, false, false, false);
    CString text;
    EXPECT_TRUE(ini.GetString("Shared", "Start", text));
    // Four prefixes with 40 keys each: all 160 must have survived both rounds.
    for (const char* prefix : prefixes)
        for (const char* mode : modes)
            EXPECT_EQ(MissingKeys(m_path, CString(prefix) + mode, count), 0) << prefix << mode;
}

TEST_F(IniFile, WritersShareTheLockWhateverTheSpellingOrTheComputer) {
    // Two spellings of one file on one computer, then two computers over a shared folder
    // (each with a lock folder of its own, so only the lock on the file itself is shared).
    ASSERT_TRUE(MakeFolders(Home() + "a"));
    // The file does not exist yet, so the writers of the first round also compete to create it.
    const CString file = Home() + "a/x.ini";
    const CString other = Home() + "a//./x.ini";
    TempFolder otherComputer;
    const int count = 150;
    for (int round = 0; round < 2; ++round) {
        const CString p = round ? "Pc" : "Ps", q = round ? "Qc" : "Qs";
        PROCESS_INFORMATION pi[2];
        ASSERT_TRUE(StartIniWriter(file, p, count, "plain", pi[0]));
        {
            std::unique_ptr<ScopedEnv> runtime;
            // A child process takes its environment when it starts. The first writer is already
            // running with the old folder, and the variable is set just long enough to start the
            // second one; the pointer lets round 0 skip it.
            if (round) runtime = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", otherComputer.Path());
            ASSERT_TRUE(StartIniWriter(round ? file : other, q, count, "fast", pi[1]));
        }
        for (auto& w : pi) FinishIniWriter(w);
        EXPECT_EQ(MissingKeys(file, p, count), 0) << "round " << round;
        EXPECT_EQ(MissingKeys(file, q, count), 0) << "round " << round;
    }
}

TEST_F(IniFile, AnEmptyFileIsReadAtOnceUnlessAWriterIsAtWork) {
    Write("");
    {
        CIniCache ini("QW_Test.ini", true, true, false);
        CString text;
        const ULONGLONG start = GetTickCount64();
        EXPECT_FALSE(ini.GetString("A", "x", text, "d"));
        EXPECT_LT(GetTickCount64() - start, 200u);
    }
    // A writer of ours is replacing the empty file: the read waits for its content.
    CAtomicFile writer;
    // From here until Commit the file on disk is still empty, but a writer has it open, which is
    // what sets this case apart from the quick read above.
    ASSERT_TRUE(writer.Open(m_path));
    ASSERT_TRUE(writer.Write("[A]\r\nx=1\r\n", 11));
    std::thread commit([&] {
        // The delay lets the read below begin while the file is still empty.
        Sleep(300);
        writer.Commit();
    });
    CIniCache ini("QW_Test.ini", true, true, false);
    CString text;
    // EXPECT and not ASSERT: leaving the test here would destroy a thread that has not been
    // joined, which ends the whole program.
    EXPECT_TRUE(ini.GetString("A", "x", text));
    EXPECT_EQ(text, "1");
    commit.join();
}

TEST_F(IniFile, SetFileForgetsTheOldTextAndKeepsItsPendingEdits) {
    Write("[A]\r\nKey=old\r\n");
    CString other = Home() + "other folder/Options.vno";
    CreateDirectory(Home() + "other folder", nullptr);
    WriteWholeFile(other, "[A]\r\nKey=new\r\n");

    CIniCache cached("QW_Test.ini", true, true, false);
    CString text;
    ASSERT_TRUE(cached.GetString("A", "Key", text));
    // The old text is already cached by the read above, so a cache that survived the change of
    // file would return "old" again.
    cached.SetFile(other);
    EXPECT_EQ(cached.GetFilePath(), other);
    EXPECT_TRUE(cached.GetString("A", "Key", text));
    EXPECT_EQ(text, "new");
    cached.SetFile(Home() + "missing.vno");
    EXPECT_FALSE(cached.GetString("A", "Key", text));  // a missing file is a missing key
    // The write creates the missing file, and the read after it must not reuse the earlier result
    // that found nothing.
    EXPECT_TRUE(cached.WriteInt("DespatchDetails", "Version", 2));
    int version = 0;
    EXPECT_TRUE(cached.GetInt("DespatchDetails", "Version", version));
    EXPECT_EQ(version, 2);

    {
        CIniCache fast("QW_Test.ini", true, true, true);
        fast.WriteString("A", "Key", "edited");
        // The edit of Key is still pending when the file changes. It belongs to the first file and
        // Second to the other one, so the checks below look in both files for the edit that should
        // be there and for the one that should not.
        fast.SetFile(other);
        fast.WriteString("A", "Second", "2");
    }
    EXPECT_NE(Read().find("Key=edited"), std::string::npos);
    EXPECT_EQ(Read().find("Second"), std::string::npos);
    EXPECT_NE(ReadWholeFile(other).find("Second=2"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(other).find("edited"), std::string::npos);
}
