// The order details sheet with its memo page, offscreen on both engines: the
// read-only state and the edit lock between two processes, the stamp, and the
// save in one transaction, refused when the order was taken over or changed.
#include <QFontInfo>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "ChildRole.h"
#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/RegistryKey.h"
#include "core/ui/LoggedOnDialogs.h"
#include "database/BoundQuery.h"
#include "orders/OrderChangedFlags.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderMemoPage.h"
#include "platform/File.h"
#include "platform/LockedFile.h"
#include "platform/Window.h"
#include "resources/tvlo/OrderDetailsResource.h"
#include "resources/tvlo/Resource.h"
#include "resources/tvlo/ServiceResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class OrderMemoPageTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        if (Skipped()) return;
        setenv("VNNAME", "ALPHA", 1);
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        WriteDemoOrders(*conn);
        RecordMessageBoxes(boxes);  // the window layer's box may have replaced it
        m_folder = Home() + "site folder";
        CreateDirectory(m_folder);
        ASSERT_TRUE(ExecuteBound(*conn, "UPDATE TOrder SET sSalesNum = ? WHERE nOrderSeq = ?",
                                 {BoundText("S-1006 'O'Brien'"), BoundLong(6)}));
    }
    void TearDown() override {
        conn.reset();
        unsetenv("VNNAME");
        UiTestOn<SiteEngineTest>::TearDown();
    }
    std::unique_ptr<COrderDetailsSheet> Sheet(long order, bool unlocked) {
        auto sheet =
            std::make_unique<COrderDetailsSheet>(order, false, unlocked, &m_queue, nullptr, COrderMemoPage::POSITION);
        sheet->Shared().m_strSiteName = "Shop";
        sheet->Shared().m_strDatabaseLocation = m_folder;
        return sheet;
    }
    CString Notes(long order) {
        CString value;
        QueryBound(*conn, "SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", {BoundLong(order)}, value);
        return value;
    }
    void SetNotes(long order, const char* notes) {
        CDatabaseConnection other;
        ASSERT_TRUE(ExecuteBound(other, "UPDATE TOrder SET mNotes = ? WHERE nOrderSeq = ?",
                                 {BoundText(notes), BoundLong(order)}));
    }
    // Another computer (a second process named BETA) takes order 6 of Shop, over ALPHA when ALPHA holds it.
    void BetaTakesOrderSix() {
        EXPECT_EQ(0u,
                  FinishChild(StartChild("OrderMemoPageChild.BetaTakesTheOrder", "beta", m_folder, "orders_ui_tests")));
    }
    static CEdit* Memo(COrderMemoPage* page) { return static_cast<CEdit*>(page->GetDlgItem(IDC_ORDER_MEMO)); }
    static bool ReadOnly(CWnd* control) { return (control->GetStyle() & ES_READONLY) != 0; }
    std::unique_ptr<CDatabaseConnection> conn;
    CString m_folder;
    CMessageQueueFile m_queue{"LPMBK", 30, 20};
    // The text of the last message box.
    CString LastBox() const { return boxes.empty() ? CString() : boxes.back().Mid(boxes.back().Find('|') + 1); }
};

TEST(OrderMemoPageChild, BetaTakesTheOrder) {
    SKIP_UNLESS_CHILD();
    setenv("VNNAME", "BETA", 1);
    COrderEditLock lock;
    int result = lock.Take(std::getenv("TVLO_TEST_ARG"), "Shop", 6);
    if (result == RECORD_FILE_HELD) result = lock.TakeOver();
    // _exit leaves the entry behind: BETA is still editing the order.
    _exit(result == RECORD_FILE_DONE && lock.IsHeld() ? 0 : 10 + result);
}

// Read-only until "&Edit order details"; BETA holds the order: Cancel in the
// in-use dialog keeps it read-only, taking it over with a note unlocks it;
// then BETA takes it back and ALPHA's save is refused, nothing written.
TEST_P(OrderMemoPageTest, SecondComputerTakesTheOrderOverAndTheFirstSaveIsRefused) {
    SKIP_SITE_WITHOUT_MARIADB();
    BetaTakesOrderSix();
    auto sheet = Sheet(6, false);
    COrderMemoPage* page = sheet->GetMemoPage();
    int inUseDialogs = 0;
    bool takeOver = false;
    SetModalDialogHook([&](CDialog& d) {
        if (auto* inUse = dynamic_cast<COrderInUseDlg*>(&d)) {
            ++inUseDialogs;
            EXPECT_NE(inUse->m_strPrompt.Find("BETA"), -1);
            if (!takeOver) return;  // ends with Cancel
            if (!inUse->IsDlgButtonChecked(IDC_EDIT_ANYWAY)) ClickDlgButton(inUse, IDC_EDIT_ANYWAY);
            if (!inUse->IsDlgButtonChecked(IDC_SEND_LOCK_MESSAGE)) ClickDlgButton(inUse, IDC_SEND_LOCK_MESSAGE);
            ClickDlgButton(inUse, IDOK);
            return;
        }
        if (&d != sheet.get()) return;  // the assistant's hint
        EXPECT_EQ("Order : S-1006 'O'Brien'", d.GetWindowTextString());
        EXPECT_TRUE(ReadOnly(Memo(page)));
        EXPECT_FALSE(page->GetDlgItem(IDC_MEMO_ADD_STAMP)->IsWindowEnabled());
        EXPECT_TRUE(page->GetDlgItem(IDC_EDIT_ORDER_DETAILS)->IsWindowEnabled());
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderMemoPageReadOnly.png"));

        ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
        EXPECT_EQ(1, inUseDialogs);
        EXPECT_FALSE(page->IsUnlocked());
        EXPECT_TRUE(ReadOnly(Memo(page)));

        takeOver = true;
        ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
        EXPECT_EQ(2, inUseDialogs);
        ASSERT_TRUE(page->IsUnlocked());
        EXPECT_FALSE(ReadOnly(Memo(page)));
        EXPECT_FALSE(page->GetDlgItem(IDC_EDIT_ORDER_DETAILS)->IsWindowEnabled());

        TypeDlgItemText(page, IDC_ORDER_MEMO, "ALPHA's note");
        BetaTakesOrderSix();
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, LastBox());
    });
    EXPECT_EQ(IDCANCEL, sheet->DoModal());
    EXPECT_EQ("Leave at the back\\door", Notes(6));

    // The note to BETA: "%s||%s~~%s".
    m_queue.Update(m_folder, "", false, false, true);
    ASSERT_EQ(1, m_queue.m_arrNames.GetSize());
    EXPECT_EQ("BETA||ALPHA~~I am now editing this order", m_queue.m_arrNames[0]);
}

// Opened for editing: typing at the end stamps once and keeps the keystroke
// behind the stamp; OK writes the memo, texts unchanged on both engines.
TEST_P(OrderMemoPageTest, StampedMemoIsSavedAndReadsBackUnchanged) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetNotes(2, "abc");
    auto sheet = Sheet(2, true);
    COrderMemoPage* page = sheet->GetMemoPage();
    CString typed;
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        ASSERT_TRUE(page->IsUnlocked());
        CEdit* memo = Memo(page);
        // "Courier New" where it is missing: an installed monospace, for the loaded and the typed text alike.
        EXPECT_TRUE(QFontInfo(memo->GetWidget()->font()).fixedPitch());
        memo->SetFocus();
        memo->SetSel(3, -1);
        TypeCharacter(memo, 'd');
        typed = memo->GetWindowTextString();
        TypeCharacter(memo, 'e');
        ExpectSoundLayout(d, "order memo page", "stamped");
        ResizeWindowClient(&d, 900, 650);
        ExpectSoundLayout(d, "order memo page", "resized");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderMemoPage.png"));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    EXPECT_TRUE(typed.Left(6) == "abc\r\n[") << typed;
    EXPECT_EQ(typed.Left(13), "abc\r\n[ALPHA] ");
    EXPECT_EQ(typed.Right(3), " :d");
    EXPECT_EQ(typed + "e", Notes(2));
    EXPECT_TRUE(IsOrderDetailChanged(ORDER_MEMO_CHANGED));
    EXPECT_EQ(COrderMemoPage::POSITION, sheet->GetStartPosition());

    // Texts that must come back as they were: 19,500 characters outside ASCII,
    // apostrophes and SQL, backslashes; no stamp with the box unticked, which is kept.
    CString longMemo;
    for (int i = 0; i < 6500; ++i) longMemo += "é€'";
    for (const CString& text : {CString("Zoë Müller, Straße 5"), CString("It's '; DROP TABLE TOrder; --"),
                                CString("C:\\temp\\ \\' \""), longMemo}) {
        auto again = Sheet(2, true);
        COrderMemoPage* memoPage = again->GetMemoPage();
        SetModalDialogHook([&](CDialog& d) {
            if (&d != again.get()) return;
            if (memoPage->IsDlgButtonChecked(IDC_MEMO_ADD_STAMP)) ClickDlgButton(memoPage, IDC_MEMO_ADD_STAMP);
            TypeDlgItemText(memoPage, IDC_ORDER_MEMO, text);
            ClickDlgButton(&d, IDOK);
        });
        EXPECT_EQ(IDOK, again->DoModal());
        EXPECT_EQ(text, Notes(2));
    }
    EXPECT_FALSE(CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", "IncludeNameAndTime", true));
    EXPECT_EQ(8, conn->QueryLong("SELECT COUNT(*) FROM TOrder"));

    // One character more than the memo holds is refused and keeps the sheet open.
    auto tooLong = Sheet(2, true);
    SetModalDialogHook([&](CDialog& d) {
        if (&d != tooLong.get()) return;
        TypeDlgItemText(tooLong->GetMemoPage(), IDC_ORDER_MEMO, longMemo + "x");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
    });
    EXPECT_EQ(IDCANCEL, tooLong->DoModal());
    EXPECT_EQ(longMemo, Notes(2));
}

// Stamp rules: an empty memo gets no line break, a memo ending in a line
// break no second one, and a character typed before the end stays where it is.
TEST_P(OrderMemoPageTest, StampKeepsLineBreaksAndMovesOnlyAKeystrokeAtTheEnd) {
    SKIP_SITE_WITHOUT_MARIADB();
    struct Case {
        const char* stored;
        int caret;
        const char* before;  // the memo before the stamp
        const char* after;   // after it
    } cases[] = {
        {"", 0, "", "x"},
        {"line\r\n", 6, "line\r\n", "x"},
        {"abc", 1, "axbc\r\n", ""},
        {"Zoë", 3, "Zoë\r\n", "x"},
    };
    for (const Case& c : cases) {
        SetNotes(2, c.stored);
        auto sheet = Sheet(2, true);
        CString memoText;
        SetModalDialogHook([&](CDialog& d) {
            if (&d != sheet.get()) return;
            CEdit* memo = Memo(sheet->GetMemoPage());
            memo->SetFocus();
            memo->SetSel(c.caret, c.caret);
            TypeCharacter(memo, 'x');
            TypeCharacter(memo, 'y');
            memoText = memo->GetWindowTextString();
        });
        EXPECT_EQ(IDCANCEL, sheet->DoModal());
        const CString stamp = memoText.Mid(CString(c.before).GetLength());
        EXPECT_EQ(c.before, memoText.Left(CString(c.before).GetLength())) << c.stored;
        EXPECT_EQ(stamp.Left(8), "[ALPHA] ") << c.stored;
        EXPECT_EQ(CString(" :") + c.after + "y", stamp.Right(static_cast<int>(strlen(c.after)) + 3)) << c.stored;
        EXPECT_EQ(1, memoText.Replace("[ALPHA]", "[ALPHA]")) << c.stored;
        EXPECT_EQ(c.stored, Notes(2));
    }
}

// Another program changes the notes while the sheet is open: the save is
// refused, the other program's notes stay.
TEST_P(OrderMemoPageTest, NotesChangedMeanwhileRefuseTheSave) {
    SKIP_SITE_WITHOUT_MARIADB();
    auto sheet = Sheet(3, true);
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        TypeDlgItemText(sheet->GetMemoPage(), IDC_ORDER_MEMO, "mine");
        SetNotes(3, "the order processor's");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(TVLO_ORDER_CHANGED_ELSEWHERE, LastBox());
        // Once the other program's text is back, the save goes through.
        SetNotes(3, "");
        ClickDlgButton(&d, IDOK);
        EXPECT_FALSE(d.IsWindowVisible());
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    EXPECT_EQ(0, Notes(3).Find("min\r\n[ALPHA] "));
}

// A register that another program holds open: said at once with a retry, the
// order stays read-only on Cancel and nothing is saved; Retry once the
// register is free takes the lock and the save goes through.
TEST_P(OrderMemoPageTest, BusyRegisterLeavesTheOrderReadOnlyUntilRetried) {
    SKIP_SITE_WITHOUT_MARIADB();
    CLockedFile holder;
    ASSERT_TRUE(holder.OpenExclusive(m_folder + "/LDODR.LDF"));
    auto sheet = Sheet(6, false);
    sheet->Shared().m_lock.m_register.m_nOpenAttempts = 2;
    const CString before = Notes(6);
    CStringArray texts;
    SetMessageBoxBackend([&](HWND, const char* text, const char*, UINT type) {
        if ((type & 0xF) != MB_RETRYCANCEL) return IDOK;
        texts.Add(text);
        if (texts.GetSize() == 1) return IDCANCEL;
        holder.Close();
        return IDRETRY;
    });
    SetModalDialogHook([&](CDialog& d) {
        if (&d != sheet.get()) return;
        COrderMemoPage* page = sheet->GetMemoPage();
        ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
        ASSERT_EQ(1, texts.GetSize());
        EXPECT_GE(texts[0].Find("the register of orders being changed is busy"), 0) << texts[0].GetString();
        EXPECT_FALSE(page->IsUnlocked());
        EXPECT_TRUE(ReadOnly(Memo(page)));
        EXPECT_TRUE(page->GetDlgItem(IDC_EDIT_ORDER_DETAILS)->IsWindowEnabled());
        // Retry with the register free.
        ClickDlgButton(page, IDC_EDIT_ORDER_DETAILS);
        EXPECT_EQ(2, texts.GetSize());
        EXPECT_TRUE(page->IsUnlocked());
        EXPECT_FALSE(ReadOnly(Memo(page)));
        EXPECT_FALSE(page->GetDlgItem(IDC_EDIT_ORDER_DETAILS)->IsWindowEnabled());
        TypeDlgItemText(page, IDC_ORDER_MEMO, "after the retry");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(IDOK, sheet->DoModal());
    EXPECT_NE(before, Notes(6));
    EXPECT_GE(Notes(6).Find("after the retr"), 0);
    RecordMessageBoxes(boxes);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderMemoPageTest, ALL_ENGINES, EngineName);

}  // namespace
