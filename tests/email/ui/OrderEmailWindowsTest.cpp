// The outside editor of an e-mail run: the chooser proposes the desktop's editor with its waiting switch, and the
// run's message is read back only once a stand-in editor that writes after a delay has ended.
#include <gtest/gtest.h>

#include <string>

#include "FakeTools.h"
#include "core/FileHelpers.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "email/EmailTemplateStore.h"
#include "email/OrderEmail.h"
#include "email/ui/OrderEmailWindows.h"
#include "resources/tvlo/ThemeProgramResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Records its arguments beside itself, then writes its text into the file after a second.
const char kSlowEditor[] =
    "printf '%s\\n' \"$@\" > \"$0.args\"; sleep 1; printf '%s' \"$(cat \"$2\") P.S. Zoë's note\" > \"$2\"\n";

class OrderEmailWindowsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
        // The first editor looked for, so an editor installed on the machine is never the one found.
        m_editor = m_tools.Add("gnome-text-editor", kSlowEditor);
    }
    void TearDown() override {
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    // The run's message file, in the program folder as the run makes it (a name with a blank and a quote).
    CString MessageFile() {
        const CString file = GetProgramFilePath("_dwd O'Neil \"x\".txt");
        WriteWholeFile(file, "Dear Zoë");
        return file;
    }
    std::string Arguments() { return ReadWholeFile(m_editor + ".args"); }

    CFakeTools m_tools;
    CString m_editor;
    CStringArray m_boxes;
};

TEST_F(OrderEmailWindowsTest, TheChooserProposesTheWaitingEditorAndTheMessageIsReadAfterTheEdit) {
    CEmailTemplateStore store;
    COrderEmailRun run(store);
    UseOrderEmailWindows(run, nullptr);
    CString proposed;
    SetModalDialogHook([&](CDialog& d) {
        ASSERT_NE(dynamic_cast<CProgramsToRunDlg*>(&d), nullptr);
        proposed = d.GetDlgItemTextString(IDC_PROGRAM_PATH);
        ClickDlgButton(&d, IDOK);
    });
    const CString file = MessageFile();
    ASSERT_TRUE(run.editFile(file, "EmailEditorSend", "Select program to edit email message"));
    EXPECT_EQ(proposed, "gnome-text-editor --standalone");
    EXPECT_EQ(ReadFileText(file), "Dear Zoë P.S. Zoë's note");
    EXPECT_EQ(Arguments(), "--standalone\n" + file.str() + "\n");
    EXPECT_EQ(m_boxes.GetSize(), 0);
}

}  // namespace
