// Click & Drop results brought into the orders on both engines, from fixture
// list and result files: what is stored, what leaves the lists and what stays;
// and the diagnose report against its golden texts.
#include <algorithm>
#include <atomic>
#include <thread>

#include "../database/HelperSite.h"
#include "commands/ClickAndDropDiagnose.h"
#include "commands/ClickAndDropRetrieval.h"
#include "core/MutexLock.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "couriers/webservices/ClickAndDropFiles.h"
#include "database/BoundQuery.h"
#include "platform/File.h"

namespace {

// Puts Click & Drop result files into a watch folder, runs the retrieval and checks what reaches
// the orders. Results pass from the CSV files through the tracking and error lists into the
// orders, and whatever cannot be stored stays in its list for a later run. The first fixture uses
// a site database. The second needs only the program folder and compares the diagnose report,
// caught through the log, with fixed texts. Both find the watch folder through the same registry
// section, which the retrieval also uses for its reference counter and its error text.
const char* const kSection = TVLO_CLICKANDDROP_SECTION;

class ClickAndDropRetrievalTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        if (Skipped()) return;
        m_watch = Home() + "watch";
        // Only Results is created. The files of a run end up in Processed, which is not made here.
        MakeFolders(m_watch + "/Results");
        CRegistryKey reg;
        reg.WriteString(REG_PRODUCT_TVLO, kSection, "ClickAndDropUserID", m_watch);
        // The warnings are shared by the whole process; those of an earlier test would upset the
        // exact count checked below.
        ClearWarnings();
        // The starting states differ on purpose: no tracking, the pending text (S2), an earlier
        // number (S3) and another courier (S7). Changing a row changes what the tests below
        // expect.
        const struct {
            long seq;
            const char* number;
            const char* tracking;
            long courier;
        } orders[] = {{1, "S1", "", 16}, {2, "S2", "Pending", 16}, {3, "S3", "OLD1", 16}, {4, "S4", "", 16},
                      {5, "S5", "", 16}, {6, "S6", "", 16},        {7, "S7", "", 3}};
        for (const auto& o : orders)
            Exec(
                "INSERT INTO TOrder (nOrderSeq, sSalesNum, sTrackingID, sTrackingIDAct, nCourier, mNotes) VALUES "
                "(?, ?, ?, '', ?, '')",
                {BoundLong(o.seq), BoundText(o.number), BoundText(o.tracking), BoundLong(o.courier)});
    }
    void TearDown() override {
        ClearWarnings();
        HelperSiteTest::TearDown();
    }
    // A column name cannot be a bound parameter, so it is formatted into the statement; the key is
    // bound.
    CString Of(long seq, const char* column) {
        CString sql;
        sql.Format("SELECT %s FROM TOrder WHERE nOrderSeq = ?", column);
        return Value(sql, {BoundLong(seq)});
    }
    // Order S6's tracking cannot be written.
    bool RefuseS6() {
        // Returns false when the engine does not accept the trigger, so that the caller can leave
        // out the checks that depend on it. The exception is caught by pointer and freed with
        // Delete, as is usual for CException.
        try {
            if (GetParam() == Engine::Sqlite)
                conn->m_database.ExecuteSQL(
                    "CREATE TRIGGER refuse_s6 BEFORE UPDATE ON TOrder WHEN NEW.sSalesNum = 'S6' BEGIN "
                    "SELECT RAISE(ABORT, 'refused'); END");
            else
                conn->m_database.ExecuteSQL(
                    "CREATE TRIGGER refuse_s6 BEFORE UPDATE ON TOrder FOR EACH ROW BEGIN IF NEW.sSalesNum = 'S6' "
                    "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
            return true;
        } catch (CException* e) {
            e->Delete();
            return false;
        }
    }
    CString m_watch;
};

TEST_P(ClickAndDropRetrievalTest, ExportedOrdersTakeTheirResults) {
    SKIP_HELPER_SITE();
    const bool refused = RefuseS6();
    EXPECT_TRUE(refused || GetParam() != Engine::Sqlite) << "the failed update is shown on SQLite at least";
    // Sets the reference counter to its last six-digit value, so that this run has to wrap.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, kSection, "CAndDConsignment", 999999);
    // Each number stands between its own bars, so a search for "|S1|" cannot hit a longer number
    // such as S10.
    WriteWholeFile(GetProgramFilePath(TVLO_CAD_ORDERS_FILE), "|S1||S2||S3||S4||S5||S6|");
    // S4 has no line, S5 has an error instead of a number, and XXX belongs to no order and reports
    // a problem with the file itself.
    WriteWholeFile(m_watch + "/Results/run1.csv",
                   "Order ID,Tracking ID,Error\r\nS1,TT1,\r\nS2,TT2,\r\nS3,TT3,\r\nS5,,Bad postcode\r\nS6,TT6,\r\n"
                   "XXX,,File not understood\r\n");
    int banners = 0;
    // The callback runs once for each error, here S5 and XXX, which makes the 2 checked below.
    const ClickAndDropRunResult r = RetrieveTrackingForExportedOrders(*conn, [&](const char* text) {
        EXPECT_STREQ(text, "Click to see Click and Drop Errors");
        ++banners;
    });
    EXPECT_TRUE(r.ran);
    EXPECT_TRUE(r.updated);
    EXPECT_TRUE(r.errorRecorded);
    EXPECT_EQ(Of(1, "sTrackingID"), "TT1");
    EXPECT_EQ(Of(2, "sTrackingID"), "TT2") << "the pending text is replaced in place";
    EXPECT_EQ(Of(3, "sTrackingID"), "OLD1,TT3") << "a second number is appended";
    EXPECT_EQ(Of(4, "sTrackingID"), "") << "no result yet";
    EXPECT_EQ(Of(5, "sTrackingID"), "Error");
    EXPECT_GE(Of(5, "mNotes").Find("Bad postcode"), 0);
    // 999999 wraps to 100; each stored number gets the next reference.
    EXPECT_EQ(Of(1, "sTrackingIDAct").Left(7), "000100-");
    EXPECT_EQ(Of(2, "sTrackingIDAct").Left(7), "000101-");
    // Six digits and a dash make 7 characters, with 8 more after them.
    EXPECT_EQ(Of(1, "sTrackingIDAct").GetLength(), 15);
    const CStringArray& warnings = GetWarnings();
    // Fatal, because the next lines index into the list.
    ASSERT_EQ(warnings.GetSize(), 2);
    EXPECT_EQ(warnings[0], "[S5][Bad postcode]");
    EXPECT_EQ(warnings[1], "[XXX][File not understood]");
    EXPECT_EQ(banners, 2);
    if (refused) {
        EXPECT_EQ(Of(6, "sTrackingID"), "");
        // Waiting: S4 without a result, S6 whose update failed keeps its tracking entry.
        EXPECT_EQ(ReadWholeFile(GetProgramFilePath(TVLO_CAD_ORDERS_FILE)), "|S4||S6|");
        EXPECT_EQ(ReadWholeFile(GetCADListFilePath(TVLO_CAD_TRACKING_FILE)), "|S6|TT6|");
    }
    // Both errors have been reported, so the list is empty, while the waiting orders keep their
    // entries.
    EXPECT_EQ(ReadWholeFile(GetCADListFilePath(TVLO_CAD_ERRORS_FILE)), "");
    // Read with an empty default, so the text must really have been stored; it is the same one
    // that S5 shows as its tracking.
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, kSection, "ClickAndDropErrorText", ""), "Error");
    // The file has left Results, so the next run does not read it again.
    EXPECT_TRUE(PathFileExists(m_watch + "/Processed/run1.csv"));
    // Nothing new: a second run changes nothing.
    const ClickAndDropRunResult again = RetrieveTrackingForExportedOrders(*conn, nullptr);
    // S6 is tried again and refused again where the trigger exists, which still counts as nothing
    // updated. S3 must not become "OLD1,TT3,TT3".
    EXPECT_FALSE(again.updated);
    EXPECT_EQ(Of(3, "sTrackingID"), "OLD1,TT3");
}

TEST_P(ClickAndDropRetrievalTest, BrokenResultFilesRecordNothing) {
    SKIP_HELPER_SITE();
    WriteWholeFile(GetProgramFilePath(TVLO_CAD_ORDERS_FILE), "|S1|");
    // An empty file, one whose last line has no line break, as when it is still being written, and
    // one whose row uses a semicolon where the header has commas.
    for (const char* text : {"", "Order ID,Tracking ID,Error\nS1,TT1", "Order ID,Tracking ID,Error\nS1;TT1\n"}) {
        WriteWholeFile(m_watch + "/Results/broken.csv", text);
        EXPECT_FALSE(RetrieveTrackingForExportedOrders(*conn, nullptr).updated) << text;
        EXPECT_EQ(Of(1, "sTrackingID"), "") << text;
        // S1 has to stay in the waiting list, so that a later, complete file can still bring its
        // number.
        EXPECT_EQ(ReadWholeFile(GetProgramFilePath(TVLO_CAD_ORDERS_FILE)), "|S1|");
    }
}

TEST_P(ClickAndDropRetrievalTest, TickedOrdersOfOtherCouriersAreIgnored) {
    SKIP_HELPER_SITE();
    // These lines end in "\n" alone, while the first test uses "\r\n"; both are read.
    WriteWholeFile(m_watch + "/Results/run.csv", "Order ID,Tracking ID,Error\nS1,TT1,\nS7,TT7,\nS4,,Too heavy\n");
    // The ticked keys stand in for the list of exported orders, which this test does not write.
    const ClickAndDropRunResult r = RetrieveTrackingForTickedOrders(*conn, "1,4,7", nullptr, 0);
    EXPECT_TRUE(r.updated);
    // S4 received its error note but no tracking number, and so does not count as changed.
    EXPECT_EQ(r.changedOrders, "1");
    EXPECT_EQ(Of(1, "sTrackingID"), "TT1");
    EXPECT_EQ(Of(7, "sTrackingID"), "");
    EXPECT_GE(Of(4, "mNotes").Find("Too heavy"), 0);
    // S7 was ticked but has another courier: its result is neither stored nor thrown away, and
    // waits in the list.
    EXPECT_EQ(ReadWholeFile(GetCADListFilePath(TVLO_CAD_TRACKING_FILE)), "|S7|TT7|");
    // The pending text is never stored.
    EXPECT_FALSE(SetClickAndDropTracking(*conn, "S4", "Pending"));
    // An empty order number is refused even with a usable tracking text.
    EXPECT_FALSE(SetClickAndDropTracking(*conn, "", "TT"));
}

TEST_P(ClickAndDropRetrievalTest, NoLockWithinTenSecondsRetrievesNothing) {
    SKIP_HELPER_SITE();
    WriteWholeFile(GetProgramFilePath(TVLO_CAD_ORDERS_FILE), "|S1|");
    // The result is ready in the list, so a run that ignored the lock would store TT1 at once; S1
    // staying empty proves that it did not start.
    WriteWholeFile(GetCADListFilePath(TVLO_CAD_TRACKING_FILE), "|S1|TT1|");
    // Another thread holds the lock (a process would do the same).
    std::atomic<bool> held{false}, release{false};
    std::thread holder([&] {
        // The lock lasts until the lambda ends, which is after release is set. held is set only
        // once the lock object exists, so the run below cannot start too early.
        CClickAndDropLock lock(0);
        held = true;
        while (!release) Sleep(20);
    });
    while (!held) Sleep(10);
    const ClickAndDropRunResult r = RetrieveTrackingForExportedOrders(*conn, nullptr);
    release = true;
    // Joined before the checks, since destroying a thread that is still joinable ends the whole
    // program.
    holder.join();
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(Of(1, "sTrackingID"), "");
    // The entry is untouched, so the next run that gets the lock can still store it.
    EXPECT_EQ(ReadWholeFile(GetCADListFilePath(TVLO_CAD_TRACKING_FILE)), "|S1|TT1|");
}

INSTANTIATE_TEST_SUITE_P(Engines, ClickAndDropRetrievalTest, testing::Values(Engine::Sqlite, Engine::MariaDb),
                         EngineName);

// ---- the diagnose report ----

class ClickAndDropDiagnoseTest : public ProgramFolderTest {
protected:
    // No database is opened; the report is built from the registry, the list files and the
    // folders. The watch folder itself is only named here, not created.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ResetProgramState();
        m_watch = Home() + "watch";
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, kSection, "ClickAndDropUserID", m_watch);
    }
    // The report's lines without the log's time, "<W>" for the watch folder.
    CString Report() {
        CMemoryListBox box;
        theLog.SetMaxLines(5000);
        theLog.SetListBox(box.GetSafeHwnd());
        WriteClickAndDropDiagnosis();
        // The log must let go of the box before it is destroyed at the end of this method.
        theLog.SetListBox(nullptr);
        CString all;
        for (const CString& line : box.Lines()) {
            // The time takes up the first 12 characters of a line, so a prefix of another width
            // would break both expected texts. The folder is replaced because its path depends on
            // the test's home folder.
            CString text = line.Mid(12);
            text.Replace(m_watch, "<W>");
            all += text + "\n";
        }
        return all;
    }
    CString m_watch;
};

// The settings as they read when only the watch folder has been stored. Both tests share the text,
// so a changed default has to be changed here once.
const char* const kSettingsPart =
    ".\n"
    "Location for Click and Drop Desktop to pickup files\n"
    "     Location : <W>\n"
    ".\n"
    "Courier Settings\n"
    "     Notes : \n"
    "     Delivery Instructions : \n"
    "     Description of Goods : \n"
    "     Weight Option : 1\n"
    "     Packaging Allowance (for 'Use product weights') : 0.1000\n"
    "     Use default weight : 1.0000\n"
    "     Customs Code : \n"
    "     Wait for Click and Drop to Process each order : Yes\n"
    "     Number of failed orders being imported before failing : 10\n"
    "     Check for tracking details and labels every 60 seconds\n"
    "     Redisplay option for tracking details and labels : 0\n"
    "     Interval for screen update for tracking details and labels : 60\n"
    "     Print Pending labels : No\n"
    "     Display Errors when found : No\n"
    "     Add Errors to Order Memo : Yes\n"
    "     Tracking details to send to couriers : [%TRACKING_ID%]\n";

TEST_F(ClickAndDropDiagnoseTest, NothingSetUp) {
    // None of the folders exists, and a missing folder reads like an empty one: good news for the
    // watch folder and Results, where files should not pile up, but a warning sign for Done,
    // Processed and Labels. The labels hint is worded differently in its own section and in the
    // summary, and the comparison is exact, so both wordings have to stay.
    const CString expected = CString(
                                 "Royal Mail Click and Drop Information\n"
                                 ".\n"
                                 ".\n"
                                 "Order profile format to send to Click and Drop\n"
                                 "     File : RoyalMailClickAndDropExport.vnv\n"
                                 "     Name : \n"
                                 "     Fields : \n") +
                             kSettingsPart +
                             ".\n"
                             "Orders that currently need their tracking numbers found\n"
                             "     None found\n"
                             ".\n"
                             "Orders that currently have errors\n"
                             "     None found\n"
                             ".\n"
                             "Orders that currently have tracking\n"
                             "     None found\n"
                             ".\n"
                             "Files in <W>\n"
                             "     All orders processed!\n"
                             ".\n"
                             "Files in <W>/Done\n"
                             "     No orders processed. Is Click and Drop Desktop Running?\n"
                             ".\n"
                             "Files in <W>/Results\n"
                             "     All orders processed!\n"
                             ".\n"
                             "Files in <W>/Processed\n"
                             "     No orders processed. Is Click and Drop Desktop Running?\n"
                             ".\n"
                             "Files in <W>/Labels\n"
                             "     ERROR : No labels found. Is Click and Drop Desktop Running?.\n"
                             "     ERROR : Have you ticked 'Save a copy of labels to watch folder' in Click and Drop "
                             "Desktop Settings, in Click and Drop Online?\n"
                             ".\n"
                             ".\n"
                             "Error Summary\n"
                             "     ERROR : No labels found. Is Click and Drop Desktop Running?.\n"
                             "     ERROR : Have you ticked 'Save Labels to My Computer' in Click and Drop Desktop "
                             "Settings, in Click and Drop Online?\n"
                             ".\n"
                             "Issues with Royal Mail Click and Drop Desktop\n"
                             "     If the Click and Drop Icon is shown in your Windows Task bar make sure that it is "
                             "running correctly\n"
                             ".\n";
    EXPECT_EQ(Report(), expected);
}

TEST_F(ClickAndDropDiagnoseTest, ThirtyResultFilesAndAnOrderFileError) {
    // Supplies the profile's name and fields, which are blank in the other report.
    WriteWholeFile(GetProgramFilePath("RoyalMailClickAndDropExport.vnv"),
                   "[ViewDetails]\r\nName=Click and Drop\r\nIncludeColumnValue=[%ORD_NUM%],[%NAME%]\r\n");
    WriteWholeFile(GetProgramFilePath(TVLO_CAD_ORDERS_FILE), "|S1||S2|");
    // Unlike the list of waiting orders, the error and tracking lists hold pairs of number and
    // text. XXX is no order and is printed as "Order file format error".
    WriteWholeFile(GetCADListFilePath(TVLO_CAD_ERRORS_FILE), "|S3|Bad postcode||XXX|Unreadable file|");
    WriteWholeFile(GetCADListFilePath(TVLO_CAD_TRACKING_FILE), "|S4|TT4|");
    // Done and Processed are left out, so their sections read as in the empty report. Archive gets
    // no section of its own.
    for (const char* sub : {"/Results", "/Labels", "/Archive"}) MakeFolders(m_watch + sub);
    for (int i = 1; i <= 30; ++i) {
        CString name;
        // Two digits keep the order by name the same as the order by number, from r01 to r30.
        name.Format("%s/Results/r%02d.csv", m_watch.GetString(), i);
        WriteWholeFile(name, "Order ID,Tracking ID,Error\n");
    }
    // One file here is enough to remove the two label errors from both the section and the
    // summary.
    WriteWholeFile(m_watch + "/Labels/S4.pdf", "%PDF");
    WriteWholeFile(m_watch + "/Archive/old.zip", "PK");
    // A file left in the watch folder itself counts as an order that was not picked up; its name
    // is not printed.
    WriteWholeFile(m_watch + "/stuck.csv", "x");
    CString results;
    // 30 files exist but 26 are named: the listing stops once it has passed 25, so r26 is still
    // printed, followed by the "More than 25" line, and r27 to r30 are not.
    for (int i = 1; i <= 26; ++i) {
        CString line;
        line.Format("     File is :r%02d.csv\n", i);
        results += line;
    }
    // The summary repeats the errors in the order in which the sections raised them, and the
    // closing advice differs from the one in the empty report.
    const CString expected =
        CString(
            "Royal Mail Click and Drop Information\n"
            ".\n"
            ".\n"
            "Order profile format to send to Click and Drop\n"
            "     File : RoyalMailClickAndDropExport.vnv\n"
            "     Name : Click and Drop\n"
            "     Fields : [%ORD_NUM%],[%NAME%]\n") +
        kSettingsPart +
        ".\n"
        "Orders that currently need their tracking numbers found\n"
        "     Order : S1\n"
        "     Order : S2\n"
        ".\n"
        "Orders that currently have errors\n"
        "     Order : S3\n"
        "          Bad postcode\n"
        "     Order : Order file format error\n"
        "          Unreadable file\n"
        ".\n"
        "Orders that currently have tracking\n"
        "     Order : S4\n"
        "          TT4\n"
        ".\n"
        "Files in <W>\n"
        "     ERROR : Orders not processed. Is Click and Drop Desktop Running?\n"
        ".\n"
        "Files in <W>/Done\n"
        "     No orders processed. Is Click and Drop Desktop Running?\n"
        ".\n"
        "Files in <W>/Results\n" +
        results +
        "     .\n"
        "     More than 25 files found\n"
        "     .\n"
        "     .\n"
        "     ERROR : Orders not processed. Is Tarvello Order Processing looking in the correct folder?\n"
        ".\n"
        "Files in <W>/Processed\n"
        "     No orders processed. Is Click and Drop Desktop Running?\n"
        ".\n"
        "Files in <W>/Labels\n"
        "     File is :S4.pdf\n"
        ".\n"
        "ERROR : Drop Box Integration should be disabled!\n"
        "ERROR : In Click And Drop Desktop untick 'Use Drop Box Legacy Mode' in Advanced preferences\n"
        ".\n"
        "Error Summary\n"
        "     ERROR : Orders not processed. Is Click and Drop Desktop Running?\n"
        "     ERROR : Orders not processed. Is Tarvello Order Processing looking in the correct folder?\n"
        "     ERROR : Drop Box Integration should be disabled!\n"
        "     ERROR : In Click And Drop Desktop untick 'Use Drop Box Legacy Mode' in Advanced preferences\n"
        ".\n"
        "Issues with Royal Mail Click and Drop Desktop\n"
        "     Files are not being processed by RoyalMail Click and Drop Desktop\n"
        "     If Click and Drop Desktop is running you should \"try closing the app down and then restarting\"\n"
        "     Sometimes you may have to restart your PC for Click and Drop Desktop to import files correctly\n"
        "     If orders are still not being processed contact Royal Mail Click and Drop to see if their service is "
        "running\n"
        ".\n";
    EXPECT_EQ(Report(), expected);
    // The path is relative to the watch folder. The label was written moments ago, and a file that
    // does not exist gives false.
    EXPECT_TRUE(IsWatchFileFromToday("Labels/S4.pdf"));
    EXPECT_FALSE(IsWatchFileFromToday("Labels/none.pdf"));
}

}  // namespace
