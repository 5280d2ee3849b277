// The "You have received a message" dialog over a real queue file: the message
// leaves the queue when shown, the reply is kept and posted back, a reply
// that could not be queued says so, and an odd record stays queued.
#include <cstdlib>

#include "core/AssistantMessage.h"
#include "core/ProductGeneration.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "core/ui/CoreResources.h"
#include "core/ui/ReplyMessageDlg.h"
#include "platform/File.h"
#include "resources/tvlo/ReplyMessageResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the reply dialog over a queue file in a folder under the test's home, changing computer
// through the VNNAME environment variable. A test posts a record as one computer, becomes the
// addressee, opens the dialog on the same record text and reads the file back through a separate
// queue object. A well-formed record is addressee||sender~~text, so a reply swaps the two names.
// As must run again after PostFrom, which leaves the posting computer's name set. Message boxes
// and the assistant messages that follow are gathered in two arrays for checking.
class ReplyMessageDlgTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetProductGeneration(30);
        RegisterCoreResources();
        RecordMessageBoxTexts(m_boxes);
        m_folder = Home() + "site folder";
        CreateDirectory(m_folder);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a name left here would reach the next
        // test.
        unsetenv("VNNAME");
        UiTest::TearDown();
    }
    // The final 1 makes setenv replace an existing value, which lets one test be BETA first and
    // ALPHA afterwards.
    static void As(const char* computer) { setenv("VNNAME", computer, 1); }
    // Posts a message as another computer.
    void PostFrom(const char* computer, const char* record) {
        As(computer);
        CMessageQueueFile queue("LPMBK", 30, 20);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(queue.Post(m_folder, record), RECORD_FILE_DONE);
    }
    // The messages waiting in the queue file.
    CStringArray Queued() {
        // A fresh object lists the queue, so the answer comes from the file and not from what the
        // dialog's own queue object holds.
        CMessageQueueFile lister("LPMBK", 30, 20);
        lister.SetFolder(m_folder);
        lister.Update(m_folder, "", false, false, true);
        CStringArray all;
        all.Copy(lister.m_arrNames);
        return all;
    }
    // Runs the dialog; the assistant message that may follow is closed and recorded.
    void Run(CReplyMessageDlg& dlg, const std::function<void(CDialog&)>& fill) {
        SetModalDialogHook([&](CDialog& d) {
            // The template id tells the reply dialog from whatever opens after it; anything else
            // is taken for an assistant message and closed with OK.
            if (d.GetTemplateId() == IDD_REPLY_MESSAGE) fill(d);
            else {
                m_assistant.Add(d.GetDlgItemTextString(IDC_MESSAGE_TEXT));
                ClickDlgButton(&d, IDOK);
            }
        });
        dlg.DoModal();
    }
    CString m_folder;
    CStringArray m_boxes, m_assistant;
};

TEST_F(ReplyMessageDlgTest, ShownMessageLeavesTheQueueAndTheReplyGoesBack) {
    PostFrom("BETA", "ALPHA||BETA~~Zoë's order 12: \"O'Brien\" rang");
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "NWReplyMessage", "Last reply");
    As("ALPHA");
    CMessageQueueFile mine("LPMBK", 30, 20);
    CReplyMessageDlg dlg(m_folder, "ALPHA||BETA~~Zoë's order 12: \"O'Brien\" rang", &mine);
    Run(dlg, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindowTextString(), "You have received a message from BETA");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_REPLY_RECEIVED), "Zoë's order 12: \"O'Brien\" rang");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_REPLY_TEXT), "Last reply");
        // Checked while the dialog is still open: the record goes when the message is shown, not
        // when the reply is sent.
        EXPECT_EQ(Queued().GetSize(), 0);
        ExpectSoundLayout(d, "reply message", "opened");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/ReplyMessage.png"));
        ResizeWindowClient(&d, 700, 500);
        ExpectSoundLayout(d, "reply message", "resized");
        // More than 100 characters keep the dialog open.
        TypeDlgItemText(&d, IDC_REPLY_TEXT, CString('x', 101));
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        ASSERT_EQ(m_boxes.GetSize(), 1);
        // 101 characters are one over the limit, and the box has to name that limit.
        EXPECT_NE(m_boxes[0].Find("100"), -1) << m_boxes[0].GetString();
        TypeDlgItemText(&d, IDC_REPLY_TEXT, "On its way, Straße 5");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_TRUE(dlg.m_bTakenFromQueue);
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "NWReplyMessage", ""), "On its way, Straße 5");
    CStringArray queued = Queued();
    ASSERT_EQ(queued.GetSize(), 1);
    // The received ALPHA||BETA has become BETA||ALPHA, and this is the only record left.
    EXPECT_EQ(queued[0], "BETA||ALPHA~~On its way, Straße 5");
    ASSERT_EQ(m_assistant.GetSize(), 1);
    EXPECT_EQ(m_assistant[0], "Message sent");
}

TEST_F(ReplyMessageDlgTest, AReplyThatCannotBeQueuedSaysSo) {
    // PostFrom's own queue object allows 30 records, so both posts fit although the dialog's queue
    // below takes one.
    PostFrom("BETA", "ALPHA||BETA~~hello");
    PostFrom("GAMMA", "DELTA||GAMMA~~not for us");
    As("ALPHA");
    CMessageQueueFile mine("LPMBK", 1, 20);  // room for one message: GAMMA's
    CReplyMessageDlg dlg(m_folder, "ALPHA||BETA~~hello", &mine);
    Run(dlg, [&](CDialog& d) {
        TypeDlgItemText(&d, IDC_REPLY_TEXT, "hi");
        ClickDlgButton(&d, IDOK);
    });
    // Showing the dialog frees BETA's place, but GAMMA's record still fills the single one, so the
    // reply is refused and "Message sent" must not appear.
    EXPECT_EQ(m_assistant.GetSize(), 0);
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_NE(m_boxes[0].Find("can not be sent"), -1) << m_boxes[0].GetString();
    CStringArray queued = Queued();
    ASSERT_EQ(queued.GetSize(), 1);
    EXPECT_EQ(queued[0], "DELTA||GAMMA~~not for us");
}

TEST_F(ReplyMessageDlgTest, ARecordWithoutItsMarksStaysQueued) {
    // The first record has neither mark, the second lacks the tildes, and the third has both marks
    // in the wrong order.
    for (const char* record : {"no marks at all", "ALPHA||BETA but no tildes", "ALPHA~~BETA||late bars"}) {
        PostFrom("BETA", record);
        As("ALPHA");
        CMessageQueueFile mine("LPMBK", 30, 20);
        CReplyMessageDlg dlg(m_folder, record, &mine);
        Run(dlg, [&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemTextString(IDC_REPLY_RECEIVED), "") << record;
            ClickDlgButton(&d, IDCANCEL);
        });
        EXPECT_FALSE(dlg.m_bTakenFromQueue);
        CStringArray queued = Queued();
        ASSERT_EQ(queued.GetSize(), 1) << record;
        EXPECT_EQ(queued[0], record);
        // Clear it for the next record.
        As("BETA");
        CMessageQueueFile owner("LPMBK", 30, 20);
        // Each round expects exactly one record, so one left over would make the next round count
        // two.
        owner.Remove(m_folder, record);
    }
}

}  // namespace
