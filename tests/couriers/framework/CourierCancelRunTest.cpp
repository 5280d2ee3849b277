// The cancel run over the stand-in courier on both engines: the chosen one of
// several shipments leaves all three tracking texts; the last one clears the
// label dates too; a preview closed, an order never sent, an order without a
// courier; a refused cancel removed anyway (said in the log and the notes) or
// counted as failed; nothing asked in batch mode.
#include "CourierRunFixture.h"
#include "core/CourierEntryPoints.h"
#include "core/RunOptions.h"
#include "couriers/framework/CourierCancelRun.h"

namespace {

// Stores orders with shipments, runs CancelCourierOrders over a comma-separated list of them and
// checks the order's columns, the log and the notes. For an order with several shipments the run
// asks the chooseLabel prompt which one to cancel; the courier then gets the reference, the part
// of the stamp before the first bar. The prompts, the log and the batch flag are shared by the
// whole program, so a test that turns batch mode on turns it off again. The last test needs no
// database and checks the text removal alone.
const char kStampA[] = "A|202401020304|", kStampB[] = "B|202401020305|", kStampC[] = "C|202401020306|";

class CourierCancelRunTest : public CourierRunTest {
protected:
    // The preview's answer: the stamp chosen, or none (closed).
    void ChooseInPreview(const char* stamp) {
        CourierPrompts prompts;
        // The prompt keeps only the pointer to the stamp, so callers pass constants that outlive
        // the run.
        prompts.chooseLabel = [this, stamp](const CString& order, CDatabaseConnection* connection, int mode,
                                            CString& chosen, int& position) {
            previews.push_back(order);
            EXPECT_TRUE(connection && connection->IsOpen());
            // Mode 1 asks for a stamp; mode 2, used by the preview test below, asks for a
            // position.
            EXPECT_EQ(mode, 1);
            if (!stamp) return false;
            chosen = stamp;
            position = 1;
            return true;
        };
        AddCourierPrompts(prompts);
    }
    // The three texts list the shipments in the same order, because a shipment is matched across
    // them by position: B, b.png and TB all stand second.
    void AddThreeShipments(long seq) {
        AddOrder(seq, CString("[") + kStampA + "][" + kStampB + "][" + kStampC + "]", "[a.png][b.png][c.png]",
                 "TA,TB,TC");
    }
    std::vector<CString> previews;
};

TEST_P(CourierCancelRunTest, TheChosenShipmentLeavesTheOrderAndTheLastOneClearsTheLabelDates) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenCourierSite();
    AddThreeShipments(1);
    AddOrder(2, kStampA, "a.png", "TA");
    // Without a WHERE this marks both orders, so the checks can tell the one that keeps its label
    // status from the one that loses it.
    Insert("UPDATE TOrder SET sLabelCourierDate = '2024/01/02 03:04', nLabelStatus = 1", {});
    // B is the middle one, so a removal that took the first or the last shipment would show in all
    // three texts.
    ChooseInPreview(kStampB);
    EXPECT_TRUE(CancelCourierOrders("1,2", nullptr, false));
    EXPECT_EQ(previews, (std::vector<CString>{"1"})) << "only the order with several labels is previewed";
    ASSERT_EQ(script->CountCalls("CancelShipment"), 2);
    EXPECT_EQ(script->calls[0].argument, "B");
    EXPECT_EQ(script->calls[1].argument, "A");
    EXPECT_EQ(Column(1, "sTrackingID"), "TA,TC");
    EXPECT_EQ(Column(1, "sTrackingIDAct"), CString("[") + kStampA + "][" + kStampC + "]");
    EXPECT_EQ(Column(1, "sTrackingImage"), "[a.png][c.png]");
    // Two shipments remain on order 1, so its label dates and status stay. Order 2 loses its only
    // shipment, and they are cleared with it.
    EXPECT_EQ(Column(1, "sLabelPrintDate"), "2024/01/02 03:04");
    EXPECT_EQ(Column(1, "nLabelStatus"), "1");
    for (const char* column :
         {"sTrackingID", "sTrackingIDAct", "sTrackingImage", "sLabelPrintDate", "sLabelCourierDate"})
        EXPECT_EQ(Column(2, column), "") << column;
    EXPECT_EQ(Column(2, "nLabelStatus"), "0");
    EXPECT_TRUE(Logged("S-1::Couriers::Cancelled with Stand-in Courier\n")) << Log();
    EXPECT_TRUE(Logged("   2 orders were cancelled\n")) << Log();
    EXPECT_NE(Column(2, "mNotes").Find("Couriers::Cancelled with Stand-in Courier"), -1);
}

TEST_P(CourierCancelRunTest, OrdersLeftAloneNotSentOrWithoutACourier) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenCourierSite();
    AddThreeShipments(1);
    AddOrder(2);
    AddOrder(3, kStampA, "a.png", "TA", 7);
    ChooseInPreview(nullptr);
    // False comes with an empty log here. The run over order 3 below returns true although its
    // shipment stays, so the result alone does not say that something was cancelled.
    EXPECT_FALSE(CancelCourierOrders("1,2", nullptr, false)) << "the preview closed; the other order never sent";
    EXPECT_EQ(script->CountCalls("CancelShipment"), 0);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Column(1, "sTrackingImage"), "[a.png][b.png][c.png]");
    EXPECT_TRUE(CancelCourierOrders("3", nullptr, false));
    EXPECT_TRUE(Logged("S-3::Couriers::Not cancelled as Courier and Service not selected\n")) << Log();
    EXPECT_TRUE(Logged("   1 order was not cancelled (as not sent to couriers)\n")) << Log();
    EXPECT_EQ(Column(3, "sTrackingID"), "TA");
    // Batch mode asks nothing: the order with several labels stays as it is.
    RunOptions.bBatch = true;
    EXPECT_FALSE(CancelCourierOrders("1", nullptr, false));
    RunOptions.bBatch = false;
    // The one preview is from the first run; batch mode added none.
    EXPECT_TRUE(previews.size() == 1u);
}

TEST_P(CourierCancelRunTest, ARefusedCancelIsRemovedWhenTheUserSaysSoAndCountedAsFailedOtherwise) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenCourierSite();
    AddOrder(1, kStampA, "a.png", "TA");
    AddOrder(2, kStampA, "a.png", "TA");
    AddOrder(3, kStampA, "a.png", "TA");
    // Any result other than 0 is a refusal, and the message is quoted in the question, the log and
    // the notes.
    script->cancelResult = 46;
    script->cancelMessage = "Job 'A' already collected";
    std::vector<CString> questions;
    // Yes to the first question and no to the second: order 1 loses its label without a cancel,
    // and order 2 keeps it and counts as an error.
    SetMessageBoxBackend([&](HWND, const char* text, const char*, UINT) {
        questions.push_back(text);
        return questions.size() == 1 ? IDYES : IDNO;
    });
    EXPECT_TRUE(CancelCourierOrders("1,2", nullptr, true));
    // The backend refers to local variables, so it is taken out before the test ends.
    SetMessageBoxBackend(nullptr);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0],
              "There was a problem cancelling Stand-in Courier (Job 'A' already collected). Do you still want to "
              "remove the label?");
    EXPECT_EQ(Column(1, "sTrackingID"), "");
    EXPECT_EQ(Column(1, "sTrackingImage"), "");
    const char* removed =
        "Couriers::Label removed without cancelling with Stand-in Courier (Job 'A' already collected)";
    EXPECT_TRUE(Logged(std::string("S-1::") + removed + "\n")) << Log();
    EXPECT_NE(Column(1, "mNotes").Find(removed), -1) << "the notes say it is still booked";
    EXPECT_EQ(Column(2, "sTrackingID"), "TA");
    EXPECT_TRUE(Logged("S-2::Couriers::Not Cancelled with Stand-in Courier (Job 'A' already collected)\n")) << Log();
    EXPECT_TRUE(Logged("   1 order had an error cancelling with couriers\n")) << Log();
    EXPECT_FALSE(Logged("order was cancelled")) << "the removed one is counted nowhere";
    // Without asking (the main window's run) nothing is asked and the order keeps its shipment.
    theLog.Clear();
    EXPECT_FALSE(CancelCourierOrders("3", nullptr, false));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(Column(3, "sTrackingID"), "TA");
}

TEST_P(CourierCancelRunTest, ThePreviewGivesTheChosenStampOrPositionAndNothingWhenClosedOrInBatch) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenCourierSite();
    AddThreeShipments(1);
    int position = 0;
    bool choose = true;
    CourierPrompts prompts;
    prompts.chooseLabel = [&](const CString& order, CDatabaseConnection*, int mode, CString& stamp, int& chosen) {
        EXPECT_EQ(order, "1");
        // Only mode 1 fills in the stamp, so the results in mode 2 can come from the position
        // alone.
        stamp = mode == 1 ? kStampC : "";
        chosen = position;
        return choose;
    };
    AddCourierPrompts(prompts);
    CDatabaseConnection conn;
    EXPECT_EQ(ShowLabelPreview("1", &conn, 1), kStampC);
    // In mode 2 the position comes back as text. 0 and -1 are answers too and pass through; -2
    // gives an empty text, the same as no choice.
    for (auto [at, text] : {std::pair{2, "2"}, {0, "0"}, {-1, "-1"}, {-2, ""}}) {
        position = at;
        EXPECT_EQ(ShowLabelPreview("1", &conn, 2), text) << at;
    }
    choose = false;
    // 1 would be a valid answer, so the empty result below is due to the prompt returning false.
    position = 1;
    EXPECT_EQ(ShowLabelPreview("1", &conn, 2), "") << "closed without a choice";
    choose = true;
    RunOptions.bBatch = true;
    EXPECT_EQ(ShowLabelPreview("1", &conn, 1), "");
    RunOptions.bBatch = false;
}

TEST(ShipmentTextsTest, OneShipmentLeavesItsNumberStampAndLabelInEveryForm) {
    struct Case {
        const char* tracking;
        const char* stamps;
        const char* labels;
        const char* reference;
        const char* leftTracking;
        const char* leftStamps;
        const char* leftLabels;
    };
    // The reference finds the stamp, and the stamp's position picks the number and the label to
    // drop: B is second, so TB and b.png go. With "TA" for two stamps, removing A leaves no
    // number, and "[]" holds the place of the label that B lacks. Z matches nothing, yet the list
    // is still cut at the empty stamp, so TA, [A|1|] and [a] remain.
    const Case cases[] = {
        {"TA,TB,TC", "[A|1|][B|2|][C|3|]", "[a.png][b.png][c.png]", "B", "TA,TC", "[A|1|][C|3|]", "[a.png][c.png]"},
        {"TA,TB", "[A|1|][B|2|]", "[a.png][b.png]", "A", "TB", "[B|2|]", "[b.png]"},
        // A bare single shipment goes whole.
        {"TA", "A|1|", "a.png", "A", "", "", ""},
        // Labels in the bare form, fewer numbers than stamps, stamps after an empty one dropped.
        {"TA", "[A|1|][B|2|]", "a.png", "A", "", "[B|2|]", "[]"},
        {"TA,TB,TC", "[A|1|][][C|3|]", "[a][b][c]", "Z", "TA", "[A|1|]", "[a]"},
        // Quotes and backslashes pass as they are.
        {"O'B\\,X", "[O'B\\|1|][X|2|]", "[o'b.png][x.png]", "X", "O'B\\", "[O'B\\|1|]", "[o'b.png]"},
    };
    for (const Case& c : cases) {
        const ShipmentTexts left = RemoveShipmentTexts({c.tracking, c.stamps, c.labels}, c.reference);
        EXPECT_EQ(left.tracking, c.leftTracking) << c.stamps;
        EXPECT_EQ(left.stamps, c.leftStamps) << c.stamps;
        EXPECT_EQ(left.labels, c.leftLabels) << c.stamps;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CourierCancelRunTest, ALL_ENGINES, EngineName);

}  // namespace
