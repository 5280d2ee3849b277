// Tests of the notice queue: order-change notices posted, merged and read by
// the watcher, across two processes on one queue file.
#include "mainwindow/OrderChangeNotices.h"

#include <cstdlib>

#include "ChildRole.h"
#include "ProgramStateTest.h"
#include "platform/File.h"
#include "platform/LockedFile.h"

namespace {

const char kSection[] = "\xC2\xA7";
const char kEnd[] = "\xC2\xAC";

class OrderChangeNoticesTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        m_folder = Home() + "shared folder";
        CreateDirectory(m_folder);
        setenv("VNNAME", "DESK1", 1);
    }
    void TearDown() override {
        unsetenv("VNNAME");
        ProgramStateTest::TearDown();
    }
    CString QueuePath() const { return m_folder + "/LDNBK.LDF"; }
    CStringArray Notices() const {
        CNoticeFile reader;
        reader.ListNotices(m_folder);
        return reader.m_arrNames;
    }
    // A record put into the queue by another program.
    void PostRaw(const CString& text) const {
        CMessageQueueFile other("LDNBK", 30, 20);
        other.Post(m_folder, text);
    }
    COrderChangeFindings Pass(const char* site, bool acknowledge) const {
        COrderChangeWatch watch;
        watch.folder = m_folder;
        watch.siteName = site;
        watch.acknowledge = acknowledge;
        return WatchOrderChanges(watch);
    }
    static CString Entry(const char* site, int n) {
        CString e;
        e.Format("%s%s%d%s", site, kSection, n, kEnd);
        return e;
    }
    CString m_folder;
};

TEST_F(OrderChangeNoticesTest, PostsCountPerSiteAndMergeEarlierRecords) {
    // No queue: the watcher sees nothing and makes no file; the first post makes one record.
    COrderChangeFindings none = Pass("Website1", false);
    EXPECT_FALSE(none.newOrders || none.changed || none.hasStatus);
    EXPECT_FALSE(PathFileExists(QueuePath()));
    PostOrderChangeNotice(m_folder, "Website1");
    CStringArray notices = Notices();
    ASSERT_EQ(notices.GetSize(), 1);
    EXPECT_EQ(notices[0], "!OSCN!||" + Entry("Website1", 1));

    // A second site appends its entry; the first site posting again moves to the end, one higher.
    PostOrderChangeNotice(m_folder, "Second Site");
    PostOrderChangeNotice(m_folder, "Website1");
    notices = Notices();
    ASSERT_EQ(notices.GetSize(), 1);
    EXPECT_EQ(notices[0], "!OSCN!||" + Entry("Second Site", 1) + Entry("Website1", 2));

    // Two computers wrote between takes: both records go, the first one's counts carry on.
    PostRaw("!OSCN!||" + Entry("Website1", 7));
    PostRaw("!TVLO!||DESK2~~PWS");
    PostRaw("no separator here");
    PostOrderChangeNotice(m_folder, "Second Site");
    notices = Notices();
    ASSERT_EQ(notices.GetSize(), 3);
    EXPECT_EQ(notices[0], "!TVLO!||DESK2~~PWS");
    EXPECT_EQ(notices[1], "no separator here");
    EXPECT_EQ(notices[2], "!OSCN!||" + Entry("Website1", 2) + Entry("Second Site", 2));
}

// A queue another holder keeps locked past the writer's tries: the notice is
// lost, the queue keeps its counts, and the next post carries them on.
TEST_F(OrderChangeNoticesTest, AQueueThatStaysBusyLosesTheNoticeAndKeepsItsCounts) {
    PostOrderChangeNotice(m_folder, "Website1");
    PostOrderChangeNotice(m_folder, "Website1");
    const CString before = ReadWholeFile(QueuePath()).c_str();
    {
        CLockedFile holder;
        ASSERT_TRUE(holder.OpenExclusive(QueuePath()));
        PostOrderChangeNotice(m_folder, "Website1");
        EXPECT_EQ(CString(ReadWholeFile(QueuePath()).c_str()), before) << "a busy queue is left as it was";
    }
    PostOrderChangeNotice(m_folder, "Website1");
    const CStringArray notices = Notices();
    ASSERT_EQ(notices.GetSize(), 1);
    EXPECT_EQ(notices[0], "!OSCN!||" + Entry("Website1", 3));
}

TEST_F(OrderChangeNoticesTest, SiteEntriesMatchWholeNames) {
    // A site whose name ends another's, and names holding the separators' bytes inside other characters.
    CString body = Entry("MyShop", 4) + Entry("Façade €", 9) + Entry("Shop", 2);
    long n = 0;
    ASSERT_TRUE(FindSiteEntry(body, "Shop", &n));
    EXPECT_EQ(n, 2);
    ASSERT_TRUE(FindSiteEntry(body, "Façade €", &n));
    EXPECT_EQ(n, 9);
    EXPECT_FALSE(FindSiteEntry(body, "shop", &n)) << "names compare exactly";
    EXPECT_EQ(TakeSiteEntry(body, "Shop"), 2);
    EXPECT_EQ(body, Entry("MyShop", 4) + Entry("Façade €", 9));
    EXPECT_EQ(TakeSiteEntry(body, "Missing"), 0);

    // Too many sites for one record: the entries updated longest ago go, the newest stays.
    CString many;
    for (int i = 0; i < 12; ++i) {
        CString site;
        site.Format("Site number %02d", i);
        many += Entry(site, i + 1);
    }
    const CString text = MakeNoticeText("!OSCN!", many);
    EXPECT_LT(text.GetLength(), many.GetLength());
    EXPECT_EQ(text.Right(Entry("Site number 11", 12).GetLength()), Entry("Site number 11", 12));
    EXPECT_EQ(text.Find(Entry("Site number 00", 1)), -1);
    PostRaw(text);
    ASSERT_EQ(Notices().GetSize(), 1);
    EXPECT_EQ(Notices()[0], text) << "the notice is stored whole";
}

TEST_F(OrderChangeNoticesTest, WatcherShowsUntilAnAcknowledgingPass) {
    PostRaw("!ORDS!||" + Entry("Other", 3) + Entry("Website1", 17));
    PostRaw("!SCM2!||Next run scheduled for 14:00");
    // At start nothing is known: the first acknowledging pass records what the file holds.
    COrderChangeFindings f = Pass("Website1", true);
    EXPECT_FALSE(f.newOrders);
    EXPECT_TRUE(f.hasStatus);
    EXPECT_EQ(f.status, "Next run scheduled for 14:00");
    EXPECT_FALSE(Pass("Website1", false).newOrders);

    // The automation program announces again: shown pass after pass until acknowledged.
    CNoticeFile automation;
    automation.ListNotices(m_folder);
    automation.RemoveNotice("!ORDS!||" + Entry("Other", 3) + Entry("Website1", 17));
    PostRaw("!ORDS!||" + Entry("Other", 3) + Entry("Website1", 18));
    EXPECT_TRUE(Pass("Website1", false).newOrders);
    EXPECT_TRUE(Pass("Website1", false).newOrders);
    EXPECT_FALSE(Pass("Other Site", false).newOrders) << "no entry for the site: nothing changes";
    f = Pass("Website1", true);
    EXPECT_FALSE(f.newOrders);
    EXPECT_TRUE(f.hasStatus) << "the status shows at every pass";
    EXPECT_FALSE(Pass("Website1", false).newOrders);

    // Order changes the same way, and the reader removes nothing.
    PostOrderChangeNotice(m_folder, "Website1");
    EXPECT_TRUE(Pass("Website1", true).changed == false);
    PostOrderChangeNotice(m_folder, "Website1");
    EXPECT_TRUE(Pass("Website1", false).changed);
    EXPECT_EQ(Notices().GetSize(), 3);

    // A queue another holder keeps busy reads as empty at once: both indicators go.
    CLockedFile holder;
    ASSERT_TRUE(holder.OpenExclusive(QueuePath()));
    f = Pass("Website1", false);
    EXPECT_FALSE(f.changed || f.hasStatus);
}

TEST_F(OrderChangeNoticesTest, FullQueueTakesNoNotice) {
    for (int i = 0; i < 30; ++i) {
        CString text;
        text.Format("DESK%d||x~~hello", i);
        PostRaw(text);
    }
    ASSERT_EQ(Notices().GetSize(), 30);
    const std::string before = ReadWholeFile(QueuePath());
    PostOrderChangeNotice(m_folder, "Website1");
    EXPECT_EQ(ReadWholeFile(QueuePath()), before);
}

// The other program: posts the order-change notices of its commands.
TEST_F(OrderChangeNoticesTest, ChildPostsNotices) {
    SKIP_UNLESS_CHILD();
    setenv("VNNAME", "DESK2", 1);
    for (int i = 0; i < 3; ++i) PostOrderChangeNotice(getenv("TVLO_TEST_ARG"), "Website1");
}

TEST_F(OrderChangeNoticesTest, AnotherProgramsNoticesReachTheWatcher) {
    PostOrderChangeNotice(m_folder, "Website1");
    EXPECT_FALSE(Pass("Website1", true).changed);
    HANDLE child = StartChild("OrderChangeNoticesTest.ChildPostsNotices", "poster", m_folder, "mainwindow_tests");
    ASSERT_EQ(FinishChild(child), 0u);
    const CStringArray notices = Notices();
    ASSERT_EQ(notices.GetSize(), 1);
    EXPECT_EQ(notices[0], "!OSCN!||" + Entry("Website1", 4));
    // The watcher's thread hands its findings over.
    COrderChangeFindings seen;
    COrderChangeWatch watch;
    watch.folder = m_folder;
    watch.siteName = "Website1";
    StartOrderChangeWatcherThread(watch, [&seen](const COrderChangeFindings& f) { seen = f; });
    WaitForOrderChangeWatchers();
    EXPECT_TRUE(seen.changed);
}

}  // namespace
