// The send run over the stand-in courier on both engines: each kind of order
// (booked, no courier, sent before, failed, skipped) with its line, notes,
// summary and row; repeats with the note prompt; a batch the courier stops;
// the company check asked, answered and logged in batch; a tracking row that
// can't be written; automatic-only runs and the ship after sending.
#include <functional>

#include "CourierRunFixture.h"
#include "core/CourierEntryPoints.h"
#include "core/LabelImagePaths.h"
#include "core/RunOptions.h"
#include "core/WaitWindow.h"
#include "platform/File.h"

namespace {

// The run's please-wait window as its calls: "show 178 <text>", "range 4", "pos 1" ...
std::vector<std::string> g_waitCalls;
// The returned pointer is the address of a static char, a non-null token for the run to hand back.
// There is no CWnd behind it, so the other recorders take it and ignore it, and nothing may read
// through it.
CWnd* ShowWait(HWND, UINT id, const char* text, BOOL, const char*) {
    g_waitCalls.push_back("show " + std::to_string(id) + " " + text);
    static char window;
    return reinterpret_cast<CWnd*>(&window);
}
void HideWait(CWnd*) { g_waitCalls.push_back("hide"); }
void DestroyWait(CWnd*) { g_waitCalls.push_back("destroy"); }
void WaitRange(CWnd*, int maximum, UINT id) {
    g_waitCalls.push_back("range " + std::to_string(maximum) + " " + std::to_string(id));
}
void WaitPos(CWnd*, int position, UINT) { g_waitCalls.push_back("pos " + std::to_string(position)); }
// The entries are matched by position, so their order has to follow the members of
// MessageWindowFunctions. The table is installed by address and therefore lives at namespace
// level, and a test that installs it puts nullptr back afterwards.
const MessageWindowFunctions kWaitRecorder = {ShowWait, HideWait, DestroyWait, WaitRange, WaitPos};

class CourierSendRunTest : public CourierRunTest {
protected:
    // Both flags are cleared before the run, so what a test reads after one Send can't be left
    // over from an earlier one. The return value is separate from them: a run can return false
    // with majorFailure still false, as the failed case below does.
    bool Send(const CString& orders, bool newRun = true, bool automaticOnly = false) {
        notSent = majorFailure = false;
        return SendOrdersToCouriers(orders, nullptr, notSent, majorFailure, newRun, automaticOnly);
    }
    bool notSent = false, majorFailure = false;
};

struct SendCase {
    const char* name;
    long courier;
    const char* stamps;
    std::function<void(StandInCourierScript&)> arrange;
    const char* line;     // the order's line after "S-1::"; empty: none
    const char* summary;  // the summary line; empty: none
    bool result, notSent;
};

// The cases share one site but each has an order of its own, numbered from 1 in table order. The
// booked case has to stay first: its expected texts end in 1 because its order is number 1.
TEST_P(CourierSendRunTest, EachKindOfOrderGetsItsLineNotesSummaryAndRow) {
    SKIP_SITE_WITHOUT_MARIADB();
    const std::vector<SendCase> cases = {
        {"booked (a reply with quotes and a backslash)", kStandInId, "",
         [](StandInCourierScript& s) {
             // The %ld takes the order's number, so order 1 gets O'Brien, a blank, one backslash
             // and 1. The quote and the backslash have to come back unchanged from the database on
             // both engines.
             s.trackingNumber = "O'Brien \\%ld";
             s.reference = "Zoë'; --%ld";
         },
         "Couriers::Sent to Stand-in Courier : Tracking ID : O'Brien \\1 (Zoë'; --1))",
         "   1 order was sent to couriers", true, false},
        {"no courier", 7, "", nullptr, "Couriers::Not sent to Courier as Courier and Service not selected",
         "   1 order was not sent to couriers", true, false},
        {"sent before", kStandInId, "[OLD|202401020304|]", nullptr, "Couriers::Already sent to Stand-in Courier",
         "   1 order was not sent to couriers", true, false},
        {"failed", kStandInId, "",
         [](StandInCourierScript& s) {
             // The failed and the skipped case both empty the reference. What tells them apart is
             // the error text here and the skipped flag in the next case: the first gives a line
             // and an error summary, the second neither.
             s.reference = "";
             s.errorText = "Postcode 'LS1' not known";
         },
         "Couriers::(Stand-in Courier) : Postcode 'LS1' not known", "   1 order had an error sending to couriers",
         false, true},
        {"skipped", kStandInId, "",
         [](StandInCourierScript& s) {
             s.reference = "";
             s.skipped = true;
         },
         "", "", false, true},
    };
    OpenCourierSite();
    long seq = 0;
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.name);
        ++seq;
        // The first character of stamps decides all three columns together, so an order has either
        // stamps, image and tracking number or none of them.
        AddOrder(seq, c.stamps, c.stamps[0] ? "[old.png]" : "", c.stamps[0] ? "T0" : "", c.courier);
        *script = StandInCourierScript();
        // The cases without a script change hold an empty std::function, and calling that would
        // throw.
        if (c.arrange) c.arrange(*script);
        // Lines of the case before would otherwise satisfy, or spoil, the searches below.
        theLog.Clear();
        CString order, prefix;
        order.Format("%ld", seq);
        prefix.Format("S-%ld::", seq);
        EXPECT_EQ(Send(order), c.result);
        EXPECT_EQ(notSent, c.notSent);
        EXPECT_FALSE(majorFailure);
        const std::string log = Log();
        // An empty expected text can't be searched for, since find succeeds on it at once. Such a
        // case checks instead that the order's prefix is absent from the log.
        if (*c.line) {
            // The added line end pins the text to the end of its line, so extra words after it
            // would fail. The notes hold the same text without the sales number prefix, which is
            // why the next check leaves the prefix out.
            EXPECT_NE(log.find(std::string(prefix) + c.line + "\n"), std::string::npos) << log;
            EXPECT_NE(Column(seq, "mNotes").Find(c.line), -1) << Column(seq, "mNotes").GetString();
        } else {
            EXPECT_EQ(log.find(prefix.GetString()), std::string::npos) << log;
        }
        // The row of stars is expected for all cases, the skipped order included, although that
        // one has no line and no summary.
        EXPECT_NE(log.find("  *******************************"), std::string::npos) << log;
        if (*c.summary) {
            EXPECT_NE(log.find(std::string(c.summary) + "\n"), std::string::npos) << log;
        }
        else EXPECT_EQ(log.find("   1 order"), std::string::npos) << log;
        // Of the five cases this picks just the booked one. The order with no courier also returns
        // true but has courier 7, and the one sent before returns true but has stamps.
        if (c.result && c.courier == kStandInId && !*c.stamps) {
            EXPECT_EQ(Column(seq, "sTrackingID"), "O'Brien \\1");
            const CString stamps = Column(seq, "sTrackingIDAct");
            // Twelve bytes reach up to and including the bar, because ë takes two bytes in UTF-8.
            // The rest of the stamp is left unchecked.
            EXPECT_EQ(stamps.Left(12), "[Zoë'; --1|") << stamps.GetString();
            const CString images = Column(seq, "sTrackingImage");
            EXPECT_EQ(images.Left(4), "[_cf") << images.GetString();
            EXPECT_TRUE(PathFileExists(GetLabelImagePath(images, 1))) << images.GetString();
            // AddOrder filled in a print date, so an empty column shows that the booking cleared
            // it. The orders that were not booked must still have it, as the other branch checks.
            EXPECT_EQ(Column(seq, "sLabelPrintDate"), "");
            EXPECT_EQ(Column(seq, "nLabelStatus"), "0");
            // The value depends on the moment of the run, so its length alone is compared: 16
            // characters, as in "2024/01/02 03:04".
            EXPECT_EQ(Column(seq, "sLabelCourierDate").GetLength(), 16);
        } else {
            EXPECT_EQ(Column(seq, "sTrackingID"), c.stamps[0] ? "T0" : "");
            EXPECT_EQ(Column(seq, "sLabelPrintDate"), "2024/01/02 03:04");
        }
    }
    // The streamed part is evaluated on failure alone, so boxes[0] is not touched while the list
    // is empty.
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// An order is waiting in the table, so the test shows that an empty list does not mean all orders.
// Not even the row of stars is logged.
TEST_P(CourierSendRunTest, AnEmptyListLogsNothingAndSendsNothing) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenCourierSite();
    AddOrder(1);
    EXPECT_FALSE(Send(""));
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(script->CountCalls("SendOrders"), 0);
}

// The first list splits at its commas into five items: 1, an empty one, "2;DELETE FROM TOrder", 2
// and 3. Progress counts five, but the courier is called three times, because the item with text
// after its 2 is not taken as order 2.
TEST_P(CourierSendRunTest, ItemsWithOrWithoutTheLastCommaEmptyOrNoNumberAreWalkedAlikeAndErrorsAreCounted) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenCourierSite();
    for (long seq : {1, 2, 3}) AddOrder(seq);
    script->reference = "";
    script->errorText = "Refused";
    g_waitCalls.clear();
    SetMessageWindowFunctions(&kWaitRecorder);
    EXPECT_FALSE(Send("1,,2;DELETE FROM TOrder,2,3"));
    SetMessageWindowFunctions(nullptr);
    // Every item moves the progress on, the empty one and the one that is no number too.
    EXPECT_EQ(g_waitCalls,
              (std::vector<std::string>{"show 178 Please wait while the Labels are created", "range 5 1302", "pos 1",
                                        "pos 2", "pos 3", "pos 4", "pos 5", "hide", "destroy"}));
    EXPECT_EQ(script->CountCalls("SendOrders"), 3);
    EXPECT_TRUE(Logged("   3 orders had errors sending to couriers\n")) << Log();
    EXPECT_TRUE(Logged("S-3::Couriers::(Stand-in Courier) : Refused\n")) << Log();
    // Each failure asks the courier whether its batch is full, with the run's failure count.
    EXPECT_EQ(script->CountCalls("IsBatchFull"), 3);
    // Emptying the calls restarts CountCalls for the second run. batchFlagClears is a counter of
    // its own and keeps the 1 from the first run, so it would show 2 if a run with newRun false
    // cleared the answers as well.
    script->calls.clear();
    theLog.Clear();
    EXPECT_FALSE(Send("1,2,3,", false));
    EXPECT_EQ(script->CountCalls("SendOrders"), 3);
    EXPECT_EQ(script->batchFlagClears, 1) << "only a new run clears the couriers' batch answers";
    // Every courier of the run is told the whole list.
    EXPECT_EQ(script->calls[0].argument, "1,2,3,");
    // All three rows are still there after both runs, so the DELETE inside the list never reached
    // the database as a statement.
    EXPECT_EQ(QueryBoundLong(*std::make_unique<CDatabaseConnection>(), "SELECT COUNT(*) FROM TOrder", {}), 3);
}

// Order 1 fails with batchFull false and the run goes on. Order 2 fails with it true, so the run
// ends before order 3, yet the summary still counts the two failures.
TEST_P(CourierSendRunTest, ACourierWhoseBatchIsFullStopsTheRunAfterThatOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenCourierSite();
    for (long seq : {1, 2, 3}) AddOrder(seq);
    script->reference = "";
    script->errorText = "Account locked";
    // Full after the second order.
    script->onSend = [this](CStandInCourier& c) { script->batchFull = c.GetOrderSeq() == 2; };
    EXPECT_FALSE(Send("1,2,3"));
    EXPECT_TRUE(majorFailure);
    EXPECT_EQ(script->CountCalls("SendOrders"), 2);
    EXPECT_TRUE(Logged("Major failure in processing orders (0)\n")) << Log();
    EXPECT_TRUE(Logged("S-2::Couriers::(Stand-in Courier) : Account locked\n")) << Log();
    EXPECT_FALSE(Logged("S-3::")) << Log();
    EXPECT_TRUE(Logged("   2 orders had errors sending to couriers\n")) << Log();
}

// Both orders already have stamps, which the table test above shows being refused. With
// AdhocCourierLabels on they are booked again, and the new values go behind the old ones.
TEST_P(CourierSendRunTest, ARepeatAsksForANoteFirstAndKeepsTheFirstLabel) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenCourierSite();
    AddOrder(1, "[A|202401020304|]", "[a.png]", "T0");
    AddOrder(2, "[B|202401020304|]", "[b.png]", "U0");
    SetRoot("AdhocCourierLabels", true);
    // The note joins a quote, a backslash and a two-byte letter with enough x's to reach 300
    // bytes, so both escaping and length are tried when it is stored.
    CString note = "O'Brien \\ Zoë ";
    while (note.GetLength() < 300) note += "x";
    std::vector<long> asked;
    CourierPrompts prompts;
    prompts.askOrderWeight = [&](long seq, bool weight, bool size, OrderWeightAnswer& answer) {
        EXPECT_FALSE(weight || size);
        asked.push_back(seq);
        // The note is filled in even for the prompt that is then cancelled. The search for "xxx"
        // in the second order's notes thus proves that a cancelled answer is dropped and not
        // merely empty.
        answer.note = note;
        // The second order's prompt is cancelled: it is still sent, with no note.
        return seq == 1;
    };
    AddCourierPrompts(prompts);
    EXPECT_TRUE(Send("1"));
    // The second order's booking gives no label.
    script->writeLabel = false;
    EXPECT_TRUE(Send("2"));
    EXPECT_EQ(asked, (std::vector<long>{1, 2}));
    const CString notes = Column(1, "mNotes");
    EXPECT_NE(notes.Find(note + "\r\n"), -1) << notes.GetString();
    EXPECT_EQ(Column(2, "mNotes").Find("xxx"), -1);
    // Tracking numbers are joined with a comma, while images and stamps follow each other in
    // brackets. The 23 characters compared below are the 17 of the old stamp and the 6 of
    // "[REF1|".
    EXPECT_EQ(Column(1, "sTrackingID"), "T0,TRK1");
    const CString images = Column(1, "sTrackingImage");
    EXPECT_EQ(images.Left(8), "[a.png][") << images.GetString();
    EXPECT_EQ(Column(1, "sTrackingIDAct").Left(23), "[A|202401020304|][REF1|");
    // With no label written the image column stays as it was, while the tracking number is still
    // added.
    EXPECT_EQ(Column(2, "sTrackingImage"), "[b.png]");
    EXPECT_EQ(Column(2, "sTrackingID"), "U0,TRK2");
    // With LogCourierDetailsIntoOrder2 off nothing is asked.
    SetRoot("LogCourierDetailsIntoOrder2", false);
    EXPECT_TRUE(Send("2"));
    EXPECT_EQ(asked.size(), 2u);
}

TEST_P(CourierSendRunTest, TheCompanyCheckAsksUntilFilledAndInBatchLogsTheMissingFields) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenCourierSite();
    AddOrder(1);
    Insert("UPDATE TCompany SET sPhone = '', sEmail = ''", {});
    // Batch mode: the missing fields are logged and the run ends before any order.
    RunOptions.bBatch = true;
    // RunOptions is shared by the program, so batch mode is switched off again straight after this
    // call. Otherwise the sends below would log the missing fields instead of asking.
    EXPECT_FALSE(Send("1"));
    RunOptions.bBatch = false;
    EXPECT_TRUE(Logged("Couriers::You need to fill in the following Company details: Phone,Email\n")) << Log();
    EXPECT_EQ(script->CountCalls("SendOrders"), 0);
    // No main window: logged the same way.
    theLog.Clear();
    EXPECT_FALSE(Send("1"));
    EXPECT_TRUE(Logged("Phone,Email\n")) << Log();
    // With the main window: asked; Yes opens the details (filled there) and the run goes on.
    std::vector<CString> questions;
    int answers = 0;
    // The first question is answered Yes and later ones No. The details edit fills in the email
    // alone, so the check runs again, asks about Phone and ends the run on No.
    SetMessageBoxBackend([&](HWND, const char* text, const char*, UINT) {
        questions.push_back(text);
        return ++answers == 1 ? IDYES : IDNO;
    });
    int edits = 0;
    CourierPrompts prompts;
    prompts.editCompanyDetails = [&] {
        ++edits;
        if (edits == 1) Insert("UPDATE TCompany SET sEmail = 'ann@tarvello.example'", {});
    };
    AddCourierPrompts(prompts);
    theLog.Clear();
    EXPECT_FALSE(Send("1"));
    // An ASSERT, because the next checks index both questions.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(
        questions[0],
        "You need to fill in the following Company details\nPhone,Email\nDo you want to enter these details now?");
    EXPECT_EQ(questions[1],
              "You need to fill in the following Company details\nPhone\nDo you want to enter these details now?");
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(Log(), "") << "answered No: nothing logged";
    EXPECT_EQ(script->CountCalls("SendOrders"), 0);
    Insert("UPDATE TCompany SET sPhone = '0113'", {});
    EXPECT_TRUE(Send("1"));
    EXPECT_EQ(questions.size(), 2u);
    // A site without company details sends nothing and asks nothing.
    Insert("DELETE FROM TCompany", {});
    EXPECT_FALSE(Send("1"));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(Logged("The company details can't be read")) << Log();
    // The backend refers to locals of this test, so it has to go before they do.
    SetMessageBoxBackend(nullptr);
}

// The row vanishes between the booking and the update, so the log becomes the one place that holds
// the tracking number, reference and label name. That is why the line must carry all three.
TEST_P(CourierSendRunTest, ATrackingRowThatCantBeWrittenLogsTheShipmentWhole) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenCourierSite();
    AddOrder(1);
    // The order goes while the courier books it.
    script->onSend = [this](CStandInCourier&) { Insert("DELETE FROM TOrder WHERE nOrderSeq = 1", {}); };
    // With shipping asked for, a count of 0 below shows that the failed update held it back.
    script->shipAfterSending = true;
    int ships = 0;
    CourierPrompts prompts;
    prompts.shipOrdersQuietly = [&](bool) { ++ships; };
    AddCourierPrompts(prompts);
    EXPECT_TRUE(Send("1")) << "the shipment exists: counted as sent";
    EXPECT_FALSE(notSent);
    const std::string log = Log();
    EXPECT_NE(
        log.find("Problems updating tracking details (order 1, Tracking ID : TRK1, reference : REF1, label : _cf"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("   1 order was sent to couriers"), std::string::npos) << log;
    EXPECT_EQ(ships, 0) << "not marked shipped";
    EXPECT_NE(ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME)).find("Problems updating tracking details"),
              std::string::npos)
        << "written to the log file whatever its setting";
}

TEST_P(CourierSendRunTest, AutomaticRunsSendOnlyCouriersSetToAndASentOrderIsShippedWhenTheCourierSays) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenCourierSite();
    AddOrder(1);
    AddOrder(2);
    EXPECT_FALSE(Send("1", true, true));
    EXPECT_EQ(script->CountCalls("SendOrders"), 0);
    EXPECT_EQ(Log(), "") << "passed over without a line";
    // The 17 in the key is kStandInId, and the two must change together. Without this value the
    // automatic run above passes the order over.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\CourierLabel17", "AutoSendToCourier", 1);
    std::vector<CString> selections;
    std::vector<bool> ships;
    CourierPrompts prompts;
    prompts.setOrderSelectionText = [&](const CString& orders) { selections.push_back(orders); };
    prompts.shipOrdersQuietly = [&](bool quiet) { ships.push_back(quiet); };
    AddCourierPrompts(prompts);
    script->shipAfterSending = true;
    EXPECT_TRUE(Send("1,2", true, true));
    EXPECT_EQ(script->CountCalls("SendOrders"), 2);
    // Each order is selected by itself and the selection is emptied again before the next one,
    // which gives two entries per order.
    EXPECT_EQ(selections, (std::vector<CString>{"1", "", "2", ""}));
    EXPECT_EQ(ships, (std::vector<bool>{true, true}));
}

// A TEST_P has no runs until it is instantiated. This line gives one run for each engine in
// ALL_ENGINES, with EngineName supplying the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, CourierSendRunTest, ALL_ENGINES, EngineName);

}  // namespace
