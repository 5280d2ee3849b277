// "&Track Orders Online" (32904) of the main window in a child process
// offscreen, as a new user would: the tracking settings set on the options
// sheet's "Track Online" page, orders ticked, the question answered, each
// order's page uploaded to a local FTP peer and "Order tracking results"
// shown; the orders get their memo note.
#include <gtest/gtest.h>

#include "ChildRole.h"
#include "FtpPeer.h"
#include "MainWindowSite.h"
#include "UiTest.h"
#include "core/RegistryKey.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/ui/TrackOptions.h"
#include "database/BoundQuery.h"
#include "database/OrderRowData.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Registry.h"
#include "platform/ui/PropertySheet.h"
#include "resources/tvlo/TrackOrdersResource.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

using TrackOrdersCommandTest = UiTest;

// A password long enough never to turn up by chance in the lines (temporary names).
constexpr const char* kPeerPassword = "Track-Secret-8642";

// This half prepares everything on disk and in the registry, runs ChildTracks below in a child
// process, then judges the result by the files that reached the FTP peer. The two halves share
// only the home folder, the registry store and the peer's port.
TEST_F(TrackOrdersCommandTest, TickedOrdersGetTheirTrackingPagesOnTheServer) {
    MakeSiteWithOrders(Home());
    TempFolder files;
    const CString root = files.Path() + "root";
    // The child types the same folder name, "track", as its FTP directory, so the uploads are
    // looked for under root/track.
    ASSERT_TRUE(MakeFolders(root + "/track"));
    CFtpPeerOptions peerOptions;
    peerOptions.password = kPeerPassword;
    CFtpPeer peer;
    const int port = peer.Start(root, peerOptions);
    ASSERT_GT(port, 0) << peer.Log();
    // The placeholder becomes the order's number: an order "A-1001" should arrive as
    // _VN_A-1001.html holding <p>A-1001</p>.
    WriteWholeFile(Home() + "OrderTracking.html", "<p>[%ORD_NUM%]</p>");
    WriteWholeFile(Home() + "OrderTrackingFailed.html", "<p>Not found</p>");
    // The port is not on the page: the peer's is stored beside the site's settings.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TrackOrders\\Website1", "FtpPort", port);
    CloseRegistryStore();
    HANDLE child = StartChild("TrackOrdersCommandTest.ChildTracks", "track", Home(), "mainwindow_ui_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u) << "the child's failures are in the output above";
    // Written by the child just before it runs the command. An empty result means it never got
    // that far, and the loop below would then pass without checking anything.
    const std::string ticked = ReadWholeFile(Home() + "ticked.txt");
    ASSERT_FALSE(ticked.empty());
    // Each number must end in a newline, since a last line without one would be left out. For
    // "A\nB\n" the passes start at 0 and 2, and the search from 4 finds nothing and ends the loop.
    for (size_t at = 0, end; (end = ticked.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string number = ticked.substr(at, end - at);
        EXPECT_EQ(ReadWholeFile(root + "/track/_VN_" + number.c_str() + ".html"), "<p>" + number + "</p>") << number;
    }
    EXPECT_EQ(ReadWholeFile(root + "/track/OrderTrackingFailed.html"), "<p>Not found</p>");
}

TEST_F(TrackOrdersCommandTest, ChildTracks) {
    SKIP_UNLESS_CHILD();
    const CString home = EnterParentProgramFolder();
    CStringArray boxes;
    RecordMessageBoxTexts(boxes, [](UINT) { return IDYES; });
    bool driven = false;
    int results = 0;
    CString lines;
    // Called for the main window and again, nested, for the dialogs its commands open. The main
    // window's branch therefore relies on the two branches above it having finished when
    // RunCommand returns.
    SetModalDialogHook([&](CDialog& dialog) {
        if (auto* shown = dynamic_cast<CResultsDlg*>(&dialog)) {
            ++results;
            EXPECT_EQ(shown->m_strCaption, "Order tracking results");
            lines = shown->m_strCopyText;
            ClickDlgButton(&dialog, IDOK);
            return;
        }
        if (auto* sheet = dynamic_cast<CPropertySheet*>(&dialog)) {
            CTrackOptions* page = nullptr;
            // The page is found by its type, so its position in the sheet doesn't matter.
            for (int i = 0; i < sheet->GetPageCount() && !page; ++i)
                page = dynamic_cast<CTrackOptions*>(sheet->GetPage(i));
            ASSERT_TRUE(page);
            sheet->SetActivePage(page);
            TypeDlgItemText(page, IDC_TO_FTP_SERVER, "127.0.0.1");
            TypeDlgItemText(page, IDC_TO_USERNAME, "shop");
            TypeDlgItemText(page, IDC_TO_PASSWORD, kPeerPassword);
            TypeDlgItemText(page, IDC_TO_FTP_DIRECTORY, "track");
            TypeDlgItemText(page, IDC_TO_WEBSITE, "https://shop.example/track/");
            TypeDlgItemText(page, IDC_TO_TEMPLATE, home + "OrderTracking.html");
            TypeDlgItemText(page, IDC_TO_TEMPLATE2, home + "OrderTrackingFailed.html");
            ClickDlgButton(page, IDC_TO_CONFIRM_EACH);
            ClickDlgButton(sheet, IDOK);
            return;
        }
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        // The flag is set before any command runs, so the steps below happen once even if the hook
        // sees the window again.
        if (!window || driven) return;
        driven = true;
        EXPECT_TRUE(window->RunCommand(32794));  // Options
        CListCtrl& list = window->m_lstOrders;
        ASSERT_GE(list.GetItemCount(), 3);
        // Rows 0 and 2 leave an unticked row between them, which shows that the command follows
        // the ticks and not a run of rows.
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i, i == 0 || i == 2);
        CDatabaseConnection db;
        std::string ticked;
        std::vector<long> seqs;
        for (int i : {0, 2}) {
            CString number;
            const long seq = reinterpret_cast<COrderRowData*>(list.GetItemData(i))->m_nOrderSeq;
            seqs.push_back(seq);
            QueryBound(db, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, number);
            ticked += std::string(number) + "\n";
        }
        WriteWholeFile(home + "ticked.txt", ticked);
        // Drops anything recorded while the options were set, so that boxes[0] is the tracking
        // question.
        boxes.RemoveAll();
        EXPECT_TRUE(window->RunCommand(32904));
        ASSERT_GE(boxes.GetSize(), 1);
        EXPECT_EQ(boxes[0], "Do you want to create tracking details for 2 selected customer(s)?");
        EXPECT_EQ(results, 1);
        EXPECT_NE(lines.Find("A total of 2 order tracking details were sent, with 0 failures"), -1) << lines.GetString();
        EXPECT_EQ(lines.Find(kPeerPassword), -1);
        // Uses the order keys collected before the command ran, so the check doesn't depend on the
        // list's row data afterwards.
        for (long seq : seqs) {
            CString notes;
            QueryBound(db, "SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, notes);
            EXPECT_NE(notes.Find("Tracking details sent to website."), -1) << seq;
        }
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    app.InitInstance(args);
    // The hook holds references to this function's locals, so it is removed before they go out of
    // scope.
    SetModalDialogHook(nullptr);
    // Without this, a run in which the main window never reached the hook would pass with nothing
    // checked.
    EXPECT_TRUE(driven);
}

}  // namespace
