// Starting the other programs: argument vectors from stored commands, the shell
// fallback's positional parameters, the order processor's starts and the time limit.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AutomationTestClock.h"
#include "FakeTools.h"
#include "automation/ProgramStarts.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"

namespace {

// Copies the array into a standard vector so that whole argument lists can be compared in one
// EXPECT_EQ.
std::vector<std::string> Strings(const CStringArray& a) {
    std::vector<std::string> out;
    for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i].str());
    return out;
}

// The site holds a single quote, a semicolon, a command substitution, spaces and double quotes, so
// a value that is split on spaces or read again by a shell changes visibly. The window is not
// empty, which makes a lone <Window> expand to -W 1048577 -I 2.
CRunPlaceholders Values() {
    CRunPlaceholders v;
    v.to = "2026/06/10 10:16";
    v.from = "2026/06/10 10:05";
    v.site = "O'Brien; $(x) \"q\"";
    v.window = "1048577";
    v.indent = 2;
    return v;
}

// Waits (real time) until the child ended, polling it as timer 5 does.
bool WaitForEnd(CChildProgram& child, int ms = 5000) {
    // Counts only its own sleeps, so the default 5000 means at most 250 polls. The sleep is real
    // because the child is a real process, while the test's clock moves only through Advance.
    for (int waited = 0; waited < ms; waited += 20) {
        if (child.Poll()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Each test gets its own temporary folder, and TVLO_SIBLING_PROGRAMS names it as the place where
// sibling programs are looked up. Time limits run on the inherited manual clock.
class ProgramStartsTest : public AutomationClockTest {
protected:
    void SetUp() override {
        AutomationClockTest::SetUp();
        m_programs = std::make_unique<TempFolder>();
        m_env = std::make_unique<ScopedEnv>("TVLO_SIBLING_PROGRAMS", m_programs->Path());
    }
    void TearDown() override {
        // Undoes SetUp in reverse, so the variable is put back before the folder it names goes
        // away.
        m_env.reset();
        m_programs.reset();
        AutomationClockTest::TearDown();
    }
    // A stand-in program beside "the running program" that writes each argument on a line of its file.
    CString AddRecorder(const char* name) {
        const CString path = m_programs->File(name);
        // Writes beside the script itself, at its own path plus ".args". The brackets show where
        // each argument begins and ends, even if it is empty or holds spaces.
        WriteWholeFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$0.args\"\n");
        std::filesystem::permissions(path.GetString(), std::filesystem::perms::owner_all);
        return path;
    }
    std::unique_ptr<TempFolder> m_programs;
    std::unique_ptr<ScopedEnv> m_env;
};

TEST_F(ProgramStartsTest, PlaceholdersStayInsideTheirArguments) {
    const struct {
        const char* command;
        std::vector<std::string> args;
    } cases[] = {
        {"recorder --site <Site> --from <From> --to <TO>",
         {"recorder", "--site", "O'Brien; $(x) \"q\"", "--from", "2026/06/10 10:05", "--to", "2026/06/10 10:16"}},
        {"\"C:\\Program Files\\x.exe\" <SITE>-<site>",
         {"C:\\Program Files\\x.exe", "O'Brien; $(x) \"q\"-O'Brien; $(x) \"q\""}},
        {"tool <Window> after", {"tool", "-W", "1048577", "-I", "2", "after"}},
        {"tool x<window>y", {"tool", "x-W \"1048577\" -I \"2\"y"}},
        {"tool \"<from> to <to>\"", {"tool", "2026/06/10 10:05 to 2026/06/10 10:16"}},
    };
    // Nothing is started here. Placeholder names match in either case. <Window> standing alone
    // becomes four arguments, but inside other text, as in x<window>y, it stays one argument with
    // the quotes as plain characters.
    for (const auto& c : cases) EXPECT_EQ(Strings(BuildProgramArgs(c.command, Values())), c.args) << c.command;
    CRunPlaceholders noList = Values();
    // Without a window the placeholder leaves no argument at all, not an empty one, and the indent
    // of 2 goes with it.
    noList.window.Empty();
    EXPECT_EQ(Strings(BuildProgramArgs("tool <Window> after", noList)), (std::vector<std::string>{"tool", "after"}));
}

TEST_F(ProgramStartsTest, ProgramsComeFromBesideTheProgramNeverFromPath) {
    const CString recorder = AddRecorder("recorder");
    CFakeTools path;
    path.Add("onlyonpath", "exit 0\n");
    EXPECT_EQ(ResolveProgram("recorder"), recorder);
    // An empty string is the answer for a program that is not found; a full path, as in the next
    // check, comes back unchanged.
    EXPECT_EQ(ResolveProgram("onlyonpath"), "");
    EXPECT_EQ(ResolveProgram(recorder), recorder);

    CStringArray argv = BuildProgramArgs("recorder <Site> <From>", Values());
    // BuildProgramArgs leaves the program name as the command has it, so it has to be resolved to
    // a full path before Start.
    argv[0] = ResolveProgram(argv[0]);
    CChildProgram child;
    // The limit is counted on the manual clock, which this test does not advance, so it cannot run
    // out here.
    ASSERT_TRUE(child.Start(argv, 60000));
    ASSERT_TRUE(WaitForEnd(child));
    EXPECT_EQ(child.GetExitCode(), 0u);
    EXPECT_EQ(ReadWholeFile(recorder + ".args"), "[O'Brien; $(x) \"q\"]\n[2026/06/10 10:05]\n");
}

// The fallback runs the command through /bin/sh with the values as positional
// parameters: plain, inside double quotes and inside single quotes, each stays whole.
TEST_F(ProgramStartsTest, TheShellFallbackTakesValuesAsParameters) {
    // The space in the name makes the redirection depend on the command's own double quotes
    // reaching the shell intact.
    const CString out = m_programs->File("out put.txt");
    const CString command = "printf '[%s]\\n' <Site> \"dq <site> dq\" 'sq <SITE> sq' <From> <Window> > \"" + out + "\"";
    const CStringArray argv = BuildShellFallbackArgs(command, Values());
    EXPECT_EQ(argv[0], "/bin/sh");
    CChildProgram child;
    ASSERT_TRUE(child.Start(argv, 60000));
    ASSERT_TRUE(WaitForEnd(child));
    EXPECT_EQ(child.GetExitCode(), 0u);
    // printf repeats its format for each argument, so every line is one argument as the shell
    // passed it. The lone <Window> gives four lines.
    EXPECT_EQ(ReadWholeFile(out),
              "[O'Brien; $(x) \"q\"]\n[dq O'Brien; $(x) \"q\" dq]\n[sq O'Brien; $(x) \"q\" sq]\n"
              "[2026/06/10 10:05]\n[-W]\n[1048577]\n[-I]\n[2]\n");
}

TEST_F(ProgramStartsTest, LongOrderListsTakeSeveralStarts) {
    CString orders;
    // 30,000 ids of seven digits with 29,999 commas make 239,999 characters.
    for (int i = 0; i < 30000; ++i) {
        CString id;
        id.Format("%s%d", i ? "," : "", 1000000 + i);
        orders += id;
    }
    ASSERT_GT(orders.GetLength(), 2 * MAX_ORDER_LIST_CHARS);
    const auto starts = BuildOrderProcessorArgs("77", 1, "Shop one", orders, true, true);
    ASSERT_EQ(starts.size(), 3u);
    CString joined;
    for (const CStringArray& argv : starts) {
        const std::vector<std::string> a = Strings(argv);
        // The program, eight fixed arguments, the order list, -D and -N: each start repeats
        // everything but its share of the orders.
        ASSERT_EQ(a.size(), 12u);
        EXPECT_EQ(a[0], GetSiblingProgramPath("QW_OrderProcessor").str());
        EXPECT_EQ(std::vector<std::string>(a.begin() + 1, a.begin() + 9),
                  (std::vector<std::string>{"-W", "77", "-B", "-I", "1", "-S", "Shop one", "-O"}));
        EXPECT_LE(a[9].size(), static_cast<size_t>(MAX_ORDER_LIST_CHARS));
        EXPECT_EQ(a[10], "-D");
        EXPECT_EQ(a[11], "-N");
        // The list is split at a comma, which neither part keeps. Putting it back must give the
        // original text, so an id that was lost, repeated or cut in two would show.
        if (!joined.IsEmpty()) joined += ",";
        joined += a[9].c_str();
    }
    EXPECT_EQ(joined, orders);
    // A short list, without a list window or options: one start.
    const auto one = BuildOrderProcessorArgs("", 0, "Shop", "", false, false);
    // An empty order list still gives one start, not none.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(Strings(one[0]).size(), 8u);
}

// At the limit the group gets TERM; a child and grandchild that ignore it get KILL 10 s later.
TEST_F(ProgramStartsTest, TheTimeLimitStopsTheWholeGroup) {
    const struct {
        const char* label;
        const char* script;
        bool needsKill;
    } cases[] = {
        {"ends on TERM", "sleep 300 & wait", false},
        {"ignores TERM", "trap '' TERM; sh -c \"trap '' TERM; sleep 300\" & while :; do sleep 1; done", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CStringArray argv;
        argv.Add("/bin/sh");
        argv.Add("-c");
        argv.Add(c.script);
        CChildProgram child;
        ASSERT_TRUE(child.Start(argv, 120 * 60000LL));
        // Read while the child runs; the same number serves as its process group id after the
        // child has ended.
        const DWORD group = child.GetProcessId();
        // A real pause, so that the shell has set its trap before TERM arrives. Without it the
        // second case could end on TERM.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(child.Poll());
        // One millisecond short of the two hours nothing may be stopped; the next single
        // millisecond reaches the limit.
        m_clock.Advance(120 * 60000LL - 1);
        EXPECT_FALSE(child.Poll());
        EXPECT_FALSE(child.WasStopped());
        m_clock.Advance(1);
        // The poll that finds the limit reached still reports the child as running, but WasStopped
        // is already true.
        EXPECT_FALSE(child.Poll());
        EXPECT_TRUE(child.WasStopped());
        if (c.needsKill) {
            // Gives TERM real time to act, so a child still running afterwards has truly ignored
            // it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_FALSE(child.Poll());
            EXPECT_TRUE(IsProcessGroupRunning(group));
            // The grace period is counted on the manual clock too, so it passes at once and the
            // polls in WaitForEnd bring the KILL.
            m_clock.Advance(10000);
        }
        ASSERT_TRUE(WaitForEnd(child));
        // The child's end does not mean that the grandchild has gone as well, so the group gets up
        // to two real seconds to disappear.
        for (int i = 0; i < 100 && IsProcessGroupRunning(group); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(IsProcessGroupRunning(group));
    }
}

}  // namespace
