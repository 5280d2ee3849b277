// Template 400 of the message window and the resizable "Manage assistant
// messages" dialog: the link button, the layout, the message column's width
// and the stored texts that are and are not marked as silenced.
#include <vector>

#include "core/AssistantMessage.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/CoreResources.h"
#include "core/ui/MessageWindow.h"
#include "platform/Shell.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Fixture for windows built from the registered core templates. The registration in SetUp has to
// precede the first Create, which looks its template up by id.
class MessageWindowLayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetProductGeneration(30);
        RegisterCoreResources();
    }
    void TearDown() override {
        // The hook set in the link test holds a reference to a vector local to that test, so it
        // must not outlive the test body.
        SetShellOpenHook(nullptr);
        UiTest::TearDown();
    }
};

TEST_F(MessageWindowLayoutTest, LinkTemplateOpensItsTargetAndResizes) {
    std::vector<CString> opened;
    // Takes the place of the real shell call: it notes the target and reports success, so no file
    // manager starts.
    SetShellOpenHook([&](const CString& target) {
        opened.push_back(target);
        return TRUE;
    });
    CMessageWindow linked("The export is in the folder below.", "Export", "Open folder", "/tmp/my exports", nullptr);
    ASSERT_TRUE(linked.Create(IDD_MESSAGE_WINDOW_LINK));
    EXPECT_EQ(linked.GetTemplateId(), static_cast<UINT>(IDD_MESSAGE_WINDOW_LINK));
    EXPECT_EQ(linked.GetWindowTextString(), "Export");
    EXPECT_TRUE(linked.GetDlgItem(IDOK)->IsWindowVisible());
    // This template has no extra control at all, so the lookup gives null, while a control that is
    // merely hidden would still be found.
    EXPECT_EQ(linked.GetDlgItem(IDC_MESSAGE_WINDOW_EXTRA), nullptr);
    ClickDlgButton(&linked, IDC_MESSAGE_WINDOW_LINK);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "/tmp/my exports");
    EXPECT_TRUE(linked.IsWindowVisible());
    ExpectSoundLayout(linked, "message window 400", "opened");
    EXPECT_TRUE(SaveWindowImage(&linked, CString(TVLO_TEST_OUTPUT_DIR) + "/MessageWindowLink.png"));
    // The layout is checked as opened and again at this size, since controls may fit at first and
    // overlap or stay behind once the window changes.
    ResizeWindowClient(&linked, 600, 200);
    ExpectSoundLayout(linked, "message window 400", "resized");

    CMessageWindow plain("Saved", "Caption", "", "", nullptr);
    ASSERT_TRUE(plain.Create(IDD_MESSAGE_WINDOW_LINK));
    // With empty link text and target the button still exists, so the pointer can be followed, but
    // it is hidden.
    EXPECT_FALSE(plain.GetDlgItem(IDC_MESSAGE_WINDOW_LINK)->IsWindowVisible());
}

TEST_F(MessageWindowLayoutTest, ManageDialogResizesAndKeepsShortTextsUnmarked) {
    CRegistryKey reg;
    const CString section = AssistantMessageSection();
    // Three cases: a text that is nothing but the mark, a text stored with the mark in front, and
    // a plain one. The keys are made from the texts without the added mark, so the second key
    // comes from "Message sent" alone.
    reg.WriteString(REG_PRODUCT_UTILITIES, section, MakeMessageKey("<|>"), "<|>");
    reg.WriteString(REG_PRODUCT_UTILITIES, section, MakeMessageKey("Message sent"), "<|>Message sent");
    reg.WriteString(REG_PRODUCT_UTILITIES, section, MakeMessageKey("Can't find Customer details"),
                    "Can't find Customer details");
    SetModalDialogHook([&](CDialog& d) {
        auto& dlg = static_cast<CAssistantMessages&>(d);
        // A failing ASSERT in here leaves the hook, not the test, so the checks after the dialog
        // still run.
        ASSERT_EQ(dlg.m_list.GetItemCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const CString text = dlg.m_list.GetItemText(i, 1);
            // A tick means the message is still shown. "<|>Message sent" is listed without its
            // mark and unticked; the bare "<|>" counts as an ordinary text and stays ticked.
            EXPECT_EQ(dlg.m_list.GetCheck(i) != FALSE, text != "Message sent") << text.GetString();
        }
        auto expectColumn = [&] {
            CRect client;
            d.GetClientRect(&client);
            // The text column takes whatever the client width leaves after a fixed 47, so it must
            // follow a resize: at 900 wide it is 853.
            EXPECT_EQ(dlg.m_list.GetColumnWidth(1), client.Width() - 47);
        };
        expectColumn();
        ExpectSoundLayout(d, "assistant messages", "opened");
        ResizeWindowClient(&d, 900, 520);
        expectColumn();
        ExpectSoundLayout(d, "assistant messages", "resized");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/AssistantMessagesResized.png"));
        ClickDlgButton(&d, IDOK);
    });
    ShowAssistantMessagesDialog();
    // OK writes the list back. The bare mark must not gain a second one, and the silenced text
    // must keep its own.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_UTILITIES, section, MakeMessageKey("<|>"), ""), "<|>");
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_UTILITIES, section, MakeMessageKey("Message sent"), ""), "<|>Message sent");
}

}  // namespace
