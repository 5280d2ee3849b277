// Royal Mail through the main window offscreen, in a child process, against a
// fake NetDespatch on 127.0.0.1: two ticked orders given Royal Mail are sent
// with "Send to &Courier" (tracking, stamp and label picture written), and the
// label of one of them is cancelled with "Cancel Labels".
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "CourierWindowSite.h"
#include "MainWindowSite.h"
#include "RunMainWindow.h"
#include "UiTest.h"
#include "core/LabelImagePaths.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/ui/OrderWeightDlg.h"
#include "couriers/netdespatch/NetDespatchCourier.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "tests/couriers/netdespatch/FakeNetDespatch.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// The parent builds the site, starts the child and afterwards reads the database for what lasted;
// the child plays the user against a fake server that runs in its own process. In the child, one
// callback drives the main window while the other answers the dialogs that open during its clicks,
// collecting result lines into variables both share. Replies of the fake must be set before the
// first click, since sending happens inside that click.
class NetDespatchAsNewUserTest : public UiTest {
protected:
    static CString Column(long seq, const char* column) { return OrderColumn(seq, column); }
};

TEST_F(NetDespatchAsNewUserTest, RoyalMailOrdersAreSentAndOneLabelCancelled) {
    MakeCourierDemoSite(Home(), COURIER_ROYAL_MAIL, "1,6");
    WriteNetDespatchAccounts();
    CloseRegistryStore();
    HANDLE child = StartChild("NetDespatchAsNewUserTest.ChildSendsAndCancels", "send", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 180000), 0u) << "the child's failures are in the output above";
    EXPECT_EQ(Column(1, "sTrackingID"), "RM1001GB");
    EXPECT_EQ(Column(6, "sTrackingID"), "");
    // The cancel clears order 6's tracking column, but the note of the sending has to survive it.
    EXPECT_NE(Column(6, "mNotes").Find("Couriers::Sent to Royal Mail : Tracking ID : RM1001GB"), -1);
}

TEST_F(NetDespatchAsNewUserTest, ChildSendsAndCancels) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    InstallCourierFunctions();
    InstallOrderWeightPrompt();
    InstallNetDespatchCouriers();
    // The fake's certificate must be accepted before any request is made; the setting is
    // process-wide, so the end of the test resets it.
    NetSetCaBundle(CWebPeer::CertificateFile());
    CFakeNetDespatch fake;
    fake.Start();
    // One fixed reply serves each job, so both orders end up with the same tracking number and job
    // reference.
    fake.jobReply = JobReply("RM-JOB-1", "<consignment number=\"RM1001GB\"/>", fake.LabelUrl("RM-JOB-1"));
    fake.labelBody = MakeLabelZip(home + "zip", {{"label.txt", "x"}, {"label.png", ""}});
    CStringArray boxes;
    std::vector<CString> captions;
    CStringArray lines;
    RecordMessageBoxTexts(boxes, [](UINT type) { return (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK; });
    RunMainWindow(
        [&](CPellorisDlg& window) {
            CListCtrl& list = window.m_lstOrders;
            for (const char* order : {"A-1001", "A-1006"}) {
                const int row = RowOfOrder(list, order);
                ASSERT_GE(row, 0) << order;
                list.SetCheck(row, TRUE);
            }
            window.UpdateButtonTexts();
            ClickDlgButton(&window, IDC_SEND_TO_COURIER);
            PumpMessages(50);
            EXPECT_EQ(fake.Posts(), 2);
            for (long seq : {1L, 6L}) {
                EXPECT_EQ(Column(seq, "sTrackingID"), "RM1001GB") << seq;
                // The first ten characters are the bracket, the eight of RM-JOB-1 and the bar;
                // what follows is left unchecked.
                EXPECT_EQ(Column(seq, "sTrackingIDAct").Left(10), "[RM-JOB-1|") << seq;
                const CString images = Column(seq, "sTrackingImage");
                EXPECT_TRUE(PathFileExists(GetLabelImagePath(images, 1))) << images.GetString();
            }
            bool sentLine = false;
            for (int i = 0; i < lines.GetSize(); ++i)
                sentLine = sentLine || lines[i].Find("Couriers::Sent to Royal Mail : Tracking ID : RM1001GB") >= 0;
            EXPECT_TRUE(sentLine);
            // One order's label cancelled.
            list.SetCheck(RowOfOrder(list, "A-1001"), FALSE);
            // Only A-1006 is still ticked, so the post count goes from 2 to 3.
            EXPECT_TRUE(window.RunCommand(32921));
            PumpMessages(50);
            // Stops here on a wrong count, because the next line reads the third post by index 2.
            ASSERT_EQ(fake.Posts(), 3);
            EXPECT_NE(fake.Post(2).find("<uniqueRef>RM-JOB-1</uniqueRef>"), std::string::npos);
            // Both orders share the job reference, so the posted text can't tell which was
            // cancelled; these two columns do.
            EXPECT_EQ(Column(6, "sTrackingImage"), "");
            EXPECT_EQ(Column(1, "sTrackingID"), "RM1001GB");
        },
        [&](CDialog& dialog) {
            if (auto* shown = dynamic_cast<CResultsDlg*>(&dialog)) {
                captions.push_back(shown->GetWindowTextString());
                if (shown->m_pLines) lines.Append(*shown->m_pLines);
                ClickDlgButton(shown, IDOK);
            }
        });
    // Two results windows are expected over the whole run, sending and cancelling together.
    EXPECT_EQ(captions.size(), 2u);
    NetSetCaBundle("");
}

}  // namespace
