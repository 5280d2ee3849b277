// QW_TVLO started without a display: an interactive start says how to run it
// and ends at once; a batch start, which shows no window, runs offscreen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "ToolRunner.h"
#include "UiTest.h"

namespace {

class NoDisplayStartTest : public UiTest {};

TEST_F(NoDisplayStartTest, InteractiveStartSaysHowToRunItAndBatchRunsOffscreen) {
    struct Start {
        std::vector<const char*> switches;
        int exitCode;
        std::vector<const char*> said;  // in its output
    };
    const Start starts[] = {
        {{}, 1, {"none is set", "xvfb-run -a QW_TVLO", "QT_QPA_PLATFORM=offscreen"}},
        // A filter that does not exist ends a batch start with 0, without a display too.
        {{"-B", "-F", "Missing", "-Q"}, 0, {}},
    };
    ScopedEnv display("DISPLAY", ""), wayland("WAYLAND_DISPLAY", ""), platform("QT_QPA_PLATFORM", "");
    for (const Start& start : starts) {
        CStringArray argv;
        argv.Add(BuiltProgram("QW_TVLO"));
        for (const char* s : start.switches) argv.Add(s);
        const CString output = Home() + "output.txt";
        EXPECT_EQ(RunTool(argv, output), start.exitCode) << start.switches.size();
        const std::string text = ReadWholeFile(output);
        for (const char* words : start.said) EXPECT_NE(text.find(words), std::string::npos) << text;
    }
}

}  // namespace
