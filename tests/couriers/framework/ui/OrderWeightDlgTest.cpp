// The order notes prompt (6291) and its weight, size and weight-and-size
// variants offscreen through the courier runs' prompt table: typed, checked,
// pictured and grown; a note of quotes, a backslash, accents and 300
// characters comes back whole; in batch mode nothing opens.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "UiTestMain.h"
#include "core/Log.h"
#include "core/RunOptions.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/ui/OrderWeightDlg.h"
#include "resources/tvlo/OrderWeightResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Installs the real prompt behind AskOrderWeight and records message boxes, so a refused entry
// shows up as text in m_boxes.
class OrderWeightDlgTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
        InstallOrderWeightPrompt();
    }
    void Picture(CDialog& d, const char* name) { PictureAndGrow(d, TVLO_TEST_OUTPUT_DIR, name, 120, 80); }
    CStringArray m_boxes;
};

TEST_F(OrderWeightDlgTest, TheNotePromptGivesBackTheNoteByteForByte) {
    // The text starts with characters that quoting or escaping tends to damage. The loop then adds
    // one "n" at a time, so the length ends at exactly 300.
    CString note = "O'Brien \\ Zoë; ]";
    while (note.GetLength() < 300) note += "n";
    // Counts the dialogs, as an answer alone would not prove that exactly one prompt was shown.
    int opened = 0;
    SetModalDialogHook([&](CDialog& d) {
        ++opened;
        // The cast gives null for any other dialog, and the assertion then leaves the callback
        // before its controls are used.
        ASSERT_NE(dynamic_cast<COrderWeightDlg*>(&d), nullptr);
        EXPECT_EQ(d.GetWindowTextString(), "Order Notes");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_OW_NOTE_HINT), "Enter any notes for the order");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_OW_NOTE_BLANK), "Leave blank to not add a comment to the order memo");
        // Null means that the weight box does not exist in this form, not merely that it is
        // hidden.
        EXPECT_EQ(d.GetDlgItem(IDC_OW_WEIGHT), nullptr);
        TypeDlgItemText(&d, IDC_OW_NOTE, note);
        Picture(d, "OrderNotes");
        ClickDlgButton(&d, IDOK);
    });
    OrderWeightAnswer answer;
    // The two flags ask for weight and for size; with both false the note form opens.
    EXPECT_TRUE(AskOrderWeight(4, false, false, answer));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(answer.note, note);
    EXPECT_EQ(answer.note.GetLength(), note.GetLength());
    // Cancel: no answer.
    SetModalDialogHook([&](CDialog& d) { ClickDlgButton(&d, IDCANCEL); });
    OrderWeightAnswer cancelled;
    EXPECT_FALSE(AskOrderWeight(4, false, false, cancelled));
    EXPECT_TRUE(m_boxes.IsEmpty());
}

// Each variant is refused once and accepted once in the same dialog, so both the message and the
// kept entries are checked.
TEST_F(OrderWeightDlgTest, WeightAndSizeVariantsTakeOnlyNumbersAboveNought) {
    struct Variant {
        bool weight, size;
        const char* caption;
        const char* picture;
        // A number names that order in the heading; -1 stands for all the orders of the run.
        long order;
        const char* heading;
    };
    const Variant variants[] = {
        {true, false, "Order Weight", "OrderWeight", 4, "Enter the weight of order 4"},
        {false, true, "Order Size", "OrderSize", -1, "Enter the size for all the orders of this run"},
        {true, true, "Order Weight and Size", "OrderWeightAndSize", -1,
         "Enter the weight and size for all the orders of this run"},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.caption);
        // Emptied for each variant, since the check after the dialog expects exactly one message.
        m_boxes.RemoveAll();
        SetModalDialogHook([&](CDialog& d) {
            EXPECT_EQ(d.GetWindowTextString(), v.caption);
            EXPECT_EQ(d.GetDlgItemTextString(IDC_OW_ORDER), v.heading);
            EXPECT_EQ(d.GetDlgItem(IDC_OW_NOTE), nullptr);
            EXPECT_EQ(d.GetDlgItem(IDC_OW_WEIGHT) != nullptr, v.weight);
            EXPECT_EQ(d.GetDlgItem(IDC_OW_DEPTH) != nullptr, v.size);
            Picture(d, v.picture);
            // Empty or not a number: refused, the dialog stays.
            if (v.weight) TypeDlgItemText(&d, IDC_OW_WEIGHT, "1.2.3");
            if (v.size) {
                // The width is good while the height is 0 and the depth no number. The message
                // names the height, so checking stops at the first bad entry and the depth is not
                // reported as well.
                TypeDlgItemText(&d, IDC_OW_WIDTH, "10");
                TypeDlgItemText(&d, IDC_OW_HEIGHT, "0");
                TypeDlgItemText(&d, IDC_OW_DEPTH, "x");
            }
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(d.IsWindowVisible());
            if (v.weight) TypeDlgItemText(&d, IDC_OW_WEIGHT, "1,25");
            if (v.size) {
                // The width is not typed again: the "10" from before the refusal must still be
                // there when the answer is read.
                TypeDlgItemText(&d, IDC_OW_HEIGHT, "20.5");
                TypeDlgItemText(&d, IDC_OW_DEPTH, "30");
            }
            ClickDlgButton(&d, IDOK);
        });
        OrderWeightAnswer answer;
        EXPECT_TRUE(AskOrderWeight(v.order, v.weight, v.size, answer));
        ASSERT_EQ(m_boxes.GetSize(), 1) << m_boxes[0].GetString();
        // With weight and size together, both parts are wrong at the first OK, but only the weight
        // is reported. Everything is corrected before the second OK, so no further message
        // follows.
        EXPECT_EQ(m_boxes[0], v.weight ? "Please enter the weight as a number above 0"
                                       : "Please enter the height as a number above 0");
        // "1,25" comes back with a point, and parts that were not asked for stay empty.
        EXPECT_EQ(answer.weight, v.weight ? "1.25" : "");
        EXPECT_EQ(answer.width, v.size ? "10" : "");
        EXPECT_EQ(answer.height, v.size ? "20.5" : "");
        EXPECT_EQ(answer.depth, v.size ? "30" : "");
    }
}

TEST_F(OrderWeightDlgTest, InBatchModeOrInAQuietScopeNoPromptOpensAndTheAnswerIsCancel) {
    int opened = 0;
    // OK is clicked once with nothing typed. That is enough to close the note form, where a blank
    // note is allowed, so the last call below can succeed.
    SetModalDialogHook([&](CDialog& d) {
        ++opened;
        ClickDlgButton(&d, IDOK);
    });
    OrderWeightAnswer answer;
    RunOptions.bBatch = true;
    EXPECT_FALSE(AskOrderWeight(4, true, false, answer));
    // Batch mode is global state. It is switched off here so that the next block tests the quiet
    // scope by itself and later tests can open prompts.
    RunOptions.bBatch = false;
    {
        // Prompts are off for the lifetime of this object, so the braces decide when they come
        // back, which must be before the last call.
        CCourierPromptsOff off;
        EXPECT_FALSE(AskOrderWeight(4, false, false, answer));
    }
    EXPECT_EQ(opened, 0);
    // The runs' quiet log alone still lets the prompt open.
    const bool quiet = theLog.SetQuiet(true);
    EXPECT_TRUE(AskOrderWeight(4, false, false, answer));
    // Puts back the state that SetQuiet returned, not a fixed false, so the test leaves the log as
    // it found it.
    theLog.SetQuiet(quiet);
    EXPECT_EQ(opened, 1);
}

}  // namespace
