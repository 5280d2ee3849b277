// The program that opens a kind of file: the stored choice, the "don't ask" entry, and the opening by argument
// vector with stand-in programs that record what they were given.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FakeTools.h"
#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "core/AssistantMessage.h"
#include "core/FileHelpers.h"
#include "core/ProgramsToRun.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/Window.h"

namespace {

// Each argument on its own line between "<" and ">", then the working folder.
const char kRecorder[] = "for a in \"$@\"; do printf '<%s>\\n' \"$a\"; done > \"$LOG\"\npwd >> \"$LOG\"\n";

class ProgramsToRunTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        RecordMessageBoxes(m_boxes);
        m_log = m_folder.File("args.log");
        m_env = std::make_unique<ScopedEnv>("LOG", m_log);
        // A file name that a shell would split or run.
        m_file = m_folder.File("orders; rm -rf x $(touch y) `id`.csv");
        WriteWholeFile(m_file, "a,b\n");
    }
    void TearDown() override {
        SetMessageBoxBackend(nullptr);
        m_env.reset();
        ProgramStateTest::TearDown();
    }
    std::string Recorded() { return ReadWholeFile(m_log); }

    TempFolder m_folder;
    CFakeTools m_tools;
    std::unique_ptr<ScopedEnv> m_env;
    std::vector<CString> m_boxes;
    CString m_log, m_file;
};

TEST_F(ProgramsToRunTest, ChoiceIsRememberedPerKindWithItsDontAskEntry) {
    ProgramToRun choice = ReadProgramToRun("ExportedOrdersEditor", "xdg-open");
    EXPECT_STREQ(choice.Program, "xdg-open");  // nothing stored: the other program, the caller's default
    EXPECT_EQ(choice.How, PROGRAM_TO_RUN_OTHER);
    EXPECT_FALSE(choice.DontAsk);

    choice.Program = "/opt/My Editor/edit";
    choice.How = PROGRAM_TO_RUN_DEFAULT;
    StoreProgramToRunChoice("ExportedOrdersEditor", choice);
    StoreProgramToRunDontAsk("ExportedOrdersEditor", true);
    CRegistryKey reg;
    EXPECT_STREQ(reg.ReadString(REG_PRODUCT_UTILITIES, "\\Programs To Run", "ExportedOrdersEditor", ""),
                 "/opt/My Editor/edit");
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_UTILITIES, "\\Programs To Run", "ExportedOrdersEditorHow", -1), 0);
    const CString text = ProgramToRunMessageText("ExportedOrdersEditor");
    EXPECT_STREQ(text, "Select a program to run to open files [ExportedOrdersEditor]");
    EXPECT_STREQ(reg.ReadString(REG_PRODUCT_UTILITIES, AssistantMessageSection(), MakeMessageKey(text), ""),
                 "<|>" + text);

    const ProgramToRun read = ReadProgramToRun("ExportedOrdersEditor", "other");
    EXPECT_STREQ(read.Program, "/opt/My Editor/edit");
    EXPECT_EQ(read.How, PROGRAM_TO_RUN_DEFAULT);
    EXPECT_TRUE(read.DontAsk);
    EXPECT_FALSE(ReadProgramToRun("LogViewer", "").DontAsk);  // per kind

    StoreProgramToRunDontAsk("ExportedOrdersEditor", false);
    EXPECT_STREQ(reg.ReadString(REG_PRODUCT_UTILITIES, AssistantMessageSection(), MakeMessageKey(text), ""), text);
    EXPECT_FALSE(ReadProgramToRun("ExportedOrdersEditor", "").DontAsk);
}

TEST_F(ProgramsToRunTest, OtherProgramGetsTheFileAsItsOneArgument) {
    ASSERT_TRUE(MakeFolders(m_folder.File("My Programs (x86)")));
    const CString program = m_folder.File("My Programs (x86)/view it");
    WriteWholeFile(program, std::string("#!/bin/sh\n") + kRecorder);
    ASSERT_EQ(chmod(program, 0700), 0);
    ProgramToRun choice;
    choice.Program = program;
    EXPECT_TRUE(OpenFileWithProgramToRun(nullptr, m_file, choice));
    const std::string recorded = Recorded();
    EXPECT_EQ(recorded.substr(0, recorded.find('\n') + 1), "<" + m_file.str() + ">\n");
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), '\n'), 2);  // one argument, then the folder
    EXPECT_FALSE(PathFileExists(m_folder.File("y")));
    EXPECT_TRUE(m_boxes.empty());

    // A path the system built with backslashes reaches the program as a path.
    CString backslashed = m_file;
    backslashed.Replace('/', '\\');
    EXPECT_TRUE(OpenFileWithProgramToRun(nullptr, backslashed, choice));
    EXPECT_EQ(Recorded().find("<" + m_file.str() + ">\n"), 0u);

    choice.Program = m_folder.File("no such program");
    EXPECT_FALSE(OpenFileWithProgramToRun(nullptr, m_file, choice));
    EXPECT_EQ(m_boxes, (std::vector<CString>{"Error|Unable to run Program"}));
}

// A program text that is no file is a command line: its arguments come first, then the file.
TEST_F(ProgramsToRunTest, OtherProgramGivenAsACommandLineKeepsItsArguments) {
    ASSERT_TRUE(MakeFolders(m_folder.File("My Programs")));
    const CString program = m_folder.File("My Programs/edit it");
    WriteWholeFile(program, std::string("#!/bin/sh\n") + kRecorder);
    ASSERT_EQ(chmod(program, 0700), 0);
    ProgramToRun choice;
    choice.Program = "\"" + program + "\" --wait";
    EXPECT_TRUE(OpenFileWithProgramToRun(nullptr, m_file, choice));
    const std::string recorded = Recorded();
    EXPECT_EQ(recorded.substr(0, recorded.rfind('>') + 2), "<--wait>\n<" + m_file.str() + ">\n");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ProgramsToRunTest, DefaultChoiceOpensTheFileWithItsAssociatedProgram) {
    m_tools.Add("xdg-open", kRecorder);
    const std::string expected =
        "<" + m_file.str() + ">\n" + GetProgramFilePath("").Left(GetProgramFilePath("").GetLength() - 1).str() + "\n";
    // The default choice, or the other one without a program.
    const ProgramToRun choices[] = {{"/usr/bin/not-used", PROGRAM_TO_RUN_DEFAULT, false},
                                    {"", PROGRAM_TO_RUN_OTHER, false}};
    for (const ProgramToRun& choice : choices) {
        std::remove(m_log);
        EXPECT_TRUE(OpenFileWithProgramToRun(nullptr, m_file, choice));
        EXPECT_EQ(Recorded(), expected);
    }
    EXPECT_TRUE(m_boxes.empty());

    // No program takes the file: the opener says so by its exit code.
    m_tools.Add("xdg-open", "exit 3\n");
    EXPECT_FALSE(OpenFileWithProgramToRun(nullptr, m_file, choices[0]));
    EXPECT_EQ(m_boxes, (std::vector<CString>{"Error|Unable to find a program to open the file"}));
}

// The proposed editor is the first one found that can be kept waiting for its window, over one that cannot; the
// opener when PATH holds none.
TEST_F(ProgramsToRunTest, DesktopTextEditorPrefersOneThatWaitsForItsWindow) {
    const struct {
        std::vector<const char*> first, second;  // the editors of PATH's two folders
        const char* expected;
    } cases[] = {{{}, {}, PROGRAM_TO_RUN_OPENER},
                 {{"kwrite", "pluma"}, {}, "pluma"},
                 {{"kwrite"}, {"kate"}, "kate --block"},
                 {{"mousepad"}, {"gedit"}, "gedit --wait"},
                 {{"gedit"}, {"gnome-text-editor"}, "gnome-text-editor --standalone"}};
    for (const auto& c : cases) {
        TempFolder first, second;
        for (const char* name : c.first) WriteWholeFile(first.File(name), "#!/bin/sh\n");
        for (const char* name : c.second) WriteWholeFile(second.File(name), "#!/bin/sh\n");
        ScopedEnv path("PATH", first.Path() + ":" + second.Path());
        EXPECT_STREQ(DesktopTextEditor(), c.expected);
    }
}

}  // namespace
