// The dialog that asks which program opens a file, driven offscreen with stand-in programs that record what they
// were given: the choice is remembered per kind, and "don't show again" holds until the message is switched on.
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/AssistantMessage.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/CoreResources.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "core/ui/ThemeProgramResources.h"
#include "platform/File.h"
#include "tests/support/FakeTools.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

const char kKind[] = "ExportedOrdersEditor";
const char kCaption[] = "Select program to view exported data with";
// Each argument on its own line between "<" and ">".
const char kRecorder[] = "for a in \"$@\"; do printf '<%s>\\n' \"$a\"; done > \"$LOG\"\n";

class ProgramsToRunDlgTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_log = m_folder.File("args.log");
        m_env = std::make_unique<ScopedEnv>("LOG", m_log);
        MakeFolders(m_folder.File("My Tools"));
        m_program = m_folder.File("My Tools/view data");
        WriteWholeFile(m_program, std::string("#!/bin/sh\n") + kRecorder);
        chmod(m_program, 0700);
        m_file = m_folder.File("export;a $(touch x).csv");
        WriteWholeFile(m_file, "a,b\n");
        m_tools.Add("xdg-open", "printf 'opened <%s>\\n' \"$@\" > \"$LOG\"\n");
        SetMessageBoxHook([this](const CString& text, const CString& caption, UINT) {
            m_messages.push_back(caption.str() + "|" + text.str());
            return IDOK;
        });
    }
    void TearDown() override {
        m_env.reset();
        UiTest::TearDown();
    }
    // Runs the dialog once with the step (none: the dialog must not open); its result.
    INT_PTR Run(const std::function<void(CProgramsToRunDlg&)>& step) {
        std::remove(m_log);
        CProgramsToRunDlg dlg(m_file, kKind, kCaption, m_program);
        bool opened = false;
        SetModalDialogHook([&](CDialog&) {
            opened = true;
            if (step) step(dlg);
        });
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(opened, step != nullptr);
        return result;
    }
    std::string Recorded() { return ReadWholeFile(m_log); }
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

    TempFolder m_folder;
    CFakeTools m_tools;
    std::unique_ptr<ScopedEnv> m_env;
    CString m_log, m_program, m_file;
    std::vector<std::string> m_messages;
};

TEST_F(ProgramsToRunDlgTest, OtherProgramWithBlanksGetsTheFileAsOneArgument) {
    EXPECT_EQ(Run([&](CProgramsToRunDlg& d) {
                  // Nothing stored: the other program, the caller's default.
                  EXPECT_EQ(d.GetWindowTextString(), kCaption);
                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_USE_OTHER_PROGRAM), static_cast<UINT>(BST_CHECKED));
                  EXPECT_EQ(d.GetDlgItemTextString(IDC_PROGRAM_PATH), m_program);
                  EXPECT_TRUE(Enabled(d, IDC_PROGRAM_PATH));
                  EXPECT_TRUE(Enabled(d, IDC_PROGRAM_BROWSE));
                  EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/ProgramsToRun.png"));
                  ClickDlgButton(&d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Recorded(), "<" + m_file.str() + ">\n");
    EXPECT_FALSE(PathFileExists(m_folder.File("x")));
    EXPECT_TRUE(m_messages.empty());
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_UTILITIES, "\\Programs To Run", kKind, ""), m_program);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_UTILITIES, "\\Programs To Run", "ExportedOrdersEditorHow", -1), 1);

    // One chosen with the file chooser that cannot start: said, and the dialog still ends with OK.
    EXPECT_EQ(Run([&](CProgramsToRunDlg& d) {
                  SetFileDialogHook([&](bool open, bool, CString& path) {
                      EXPECT_TRUE(open);
                      EXPECT_EQ(path, m_program);  // starts at the current program
                      path = m_folder.File("My Tools/gone");
                      return IDOK;
                  });
                  ClickDlgButton(&d, IDC_PROGRAM_BROWSE);
                  EXPECT_EQ(d.GetDlgItemTextString(IDC_PROGRAM_PATH), m_folder.File("My Tools/gone"));
                  ClickDlgButton(&d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(m_messages, std::vector<std::string>{"Error|Unable to run Program"});
}

TEST_F(ProgramsToRunDlgTest, DefaultProgramEmptiesThePathAndOpensWithTheAssociatedProgram) {
    EXPECT_EQ(Run([&](CProgramsToRunDlg& d) {
                  ClickDlgButton(&d, IDC_USE_DEFAULT_PROGRAM);
                  EXPECT_TRUE(d.GetDlgItemTextString(IDC_PROGRAM_PATH).IsEmpty());
                  EXPECT_FALSE(Enabled(d, IDC_PROGRAM_PATH));
                  EXPECT_FALSE(Enabled(d, IDC_PROGRAM_BROWSE));
                  ClickDlgButton(&d, IDC_USE_OTHER_PROGRAM);
                  EXPECT_TRUE(Enabled(d, IDC_PROGRAM_PATH));
                  ClickDlgButton(&d, IDC_USE_DEFAULT_PROGRAM);
                  ClickDlgButton(&d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Recorded(), "opened <" + m_file.str() + ">\n");
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_UTILITIES, "\\Programs To Run", "ExportedOrdersEditorHow", -1), 0);

    // Remembered (the empty path reads as the caller's default, unused); a file no program takes is said.
    m_tools.Add("xdg-open", "exit 3\n");
    EXPECT_EQ(Run([&](CProgramsToRunDlg& d) {
                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_USE_DEFAULT_PROGRAM), static_cast<UINT>(BST_CHECKED));
                  EXPECT_FALSE(Enabled(d, IDC_PROGRAM_PATH));
                  ClickDlgButton(&d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(m_messages, std::vector<std::string>{"Error|Unable to find a program to open the file"});
    EXPECT_TRUE(Recorded().empty());  // the default program was not run
}

TEST_F(ProgramsToRunDlgTest, DontShowAgainOpensAtOnceUntilTheMessageIsSwitchedBackOn) {
    EXPECT_EQ(Run([&](CProgramsToRunDlg& d) {
                  ClickDlgButton(&d, IDC_PROGRAM_DONT_ASK);
                  ClickDlgButton(&d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Recorded(), "<" + m_file.str() + ">\n");
    // Not asked again: opened at once with the remembered program.
    EXPECT_EQ(Run(nullptr), IDOK);
    EXPECT_EQ(Recorded(), "<" + m_file.str() + ">\n");

    // Switched back on in the list of assistant messages.
    RegisterCoreResources();
    CAssistantMessages list;
    SetModalDialogHook([&](CDialog& d) {
        int row = -1;
        for (int i = 0; i < list.m_list.GetItemCount(); ++i)
            if (list.m_list.GetItemText(i, 1) == ProgramToRunMessageText(kKind)) row = i;
        ASSERT_GE(row, 0);
        EXPECT_FALSE(list.m_list.GetCheck(row));
        list.m_list.SetCheck(row, TRUE);
        ClickDlgButton(&d, IDOK);
    });
    list.DoModal();
    EXPECT_EQ(Run([&](CProgramsToRunDlg& d) {
                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_PROGRAM_DONT_ASK), static_cast<UINT>(BST_UNCHECKED));
                  ClickDlgButton(&d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_TRUE(Recorded().empty());  // cancelled: nothing opened
}

TEST_F(ProgramsToRunDlgTest, QuietRunOpensNothing) {
    StoreProgramToRunDontAsk(kKind, true);
    SetAssistantBatchMode(true);
    EXPECT_EQ(Run(nullptr), IDCANCEL);
    EXPECT_FALSE(PathFileExists(m_log));
    EXPECT_TRUE(m_messages.empty());
}

}  // namespace
