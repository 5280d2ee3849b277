// Tests of dialogs built from templates and their controls.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "UiTestMain.h"
#include "platform/AppHelp.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ProgressCtrl.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Builds a dialog from the constant tables below and plays the user from a hook that is called
// while DoModal is running. The fixture registers the template first, because the dialogs find it
// by its number, 9001. Opening the dialog copies the members of CTestDlg into the controls; the
// hook then types, clicks or sends messages, and OK copies the controls back. Message handlers
// leave their traces in counters, which the tests read along with DoModal's result. Other hooks
// take the place of message boxes and popup menus, so no test waits for a person.
const DialogControlData kControls[] = {
    {WC_STATIC, "&Name:", 100, 7, 9, 40, 8, SS_LEFT},
    {WC_EDIT, "", 101, 50, 7, 120, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {WC_BUTTON, "&Ticked", 102, 7, 24, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {WC_BUTTON, "First", 103, 7, 38, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, "Second", 104, 70, 38, 60, 10, BS_AUTORADIOBUTTON},
    {WC_LISTBOX, "", 105, 7, 52, 120, 40, LBS_NOTIFY | WS_VSCROLL | WS_GROUP},
    {WC_COMBOBOX, "", 106, 7, 96, 120, 60, CBS_DROPDOWNLIST | WS_TABSTOP},
    {WC_DATETIMEPICK, "", 107, 130, 7, 100, 12, DTS_SHOWNONE | WS_TABSTOP},
    {WC_EDIT, "", 108, 130, 24, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {WC_PROGRESS, "", 109, 130, 40, 100, 10, 0},
    {WC_BUTTON, "OK", IDOK, 130, 110, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {WC_BUTTON, "Cancel", IDCANCEL, 185, 110, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplateData kTemplates[] = {
    {9001, "Test Dialog", 242, 130, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, "MS Shell Dlg", 8, kControls,
     std::size(kControls)},
};

class CTestDlg : public CDialog {
public:
    CTestDlg() : CDialog(9001) {}
    CString m_name = "start";
    int m_ticked = 1;
    int m_choice = 1;
    CString m_picked;
    int m_count = 5;
    CListBox m_list;
    int m_timerTicks = 0;
    int m_doubleClicks = 0;
    int m_changes = 0;
    BOOL OnInitDialog() override {
        // The base call runs the data exchange that attaches m_list to its window; adding strings
        // before it would have no list box to go to.
        CDialog::OnInitDialog();
        m_list.AddString("alpha");
        m_list.AddString("beta");
        return TRUE;
    }
    // One routine serves both directions: members to controls when the dialog opens, controls to
    // members on OK.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, 105, m_list);
        DDX_Text(dx, 101, m_name);
        DDX_Check(dx, 102, m_ticked);
        // The value is the position within the group starting at 103: 0 is "First", 1 is "Second".
        // The group ends before 105, the next control with WS_GROUP.
        DDX_Radio(dx, 103, m_choice);
        DDX_LBString(dx, 105, m_picked);
        DDX_Text(dx, 108, m_count);
        // Stays directly after the exchange of 108, so that a refused value is tied to the control
        // just read.
        DDV_MinMaxInt(dx, m_count, 1, 99);
    }
    void OnTimer(UINT_PTR id) {
        // Ticks of other timers are not counted. The third tick stops the timer before ending the
        // dialog, so the count stays at 3, and 42 becomes DoModal's result.
        if (id == 7 && ++m_timerTicks == 3) {
            KillTimer(7);
            EndDialog(42);
        }
    }
    void OnDblClkList() { ++m_doubleClicks; }
    void OnChangeName() { ++m_changes; }
    LRESULT OnCustom(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + static_cast<WPARAM>(l)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_WM_TIMER()
ON_LBN_DBLCLK(105, OnDblClkList)
ON_EN_CHANGE(101, OnChangeName)
ON_MESSAGE(WM_USER + 5, OnCustom)
END_MESSAGE_MAP()

class DialogTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
    }
};

}  // namespace

TEST_F(DialogTest, ModalDialogExchangesDataAndEndsWithOk) {
    CTestDlg dlg;
    SetModalDialogHook([](CDialog& d) {
        // These first checks show the members' starting values in the controls: m_choice is 1, so
        // the second radio button, 104, is the checked one.
        EXPECT_EQ(d.GetDlgItemTextString(101), "start");
        EXPECT_EQ(d.IsDlgButtonChecked(102), 1u);
        EXPECT_EQ(d.IsDlgButtonChecked(104), 1u);
        EXPECT_EQ(d.GetDlgItemTextString(100), "&Name:");
        TypeDlgItemText(&d, 101, "typed");
        ClickDlgButton(&d, 102);
        ClickDlgButton(&d, 103);  // radios of one group exclude each other
        EXPECT_EQ(d.IsDlgButtonChecked(104), 0u);
        SelectListItem(&d, 105, 1);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_name, "typed");
    EXPECT_EQ(dlg.m_ticked, 0);
    EXPECT_EQ(dlg.m_choice, 0);
    EXPECT_EQ(dlg.m_picked, "beta");
    // At least one, since typing a text may notify more than once.
    EXPECT_GE(dlg.m_changes, 1);
    // Once DoModal has returned the windows are gone, and neither the dialog nor its attached list
    // may keep a handle.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_list.m_hWnd, nullptr);
}

TEST_F(DialogTest, HookThatLeavesTheDialogOpenCancelsIt) {
    CTestDlg dlg;
    // The hook returns without closing anything. DoModal then ends with IDCANCEL instead of
    // waiting, and the typed text never reaches m_name. Several tests below rely on this to
    // finish.
    SetModalDialogHook([](CDialog& d) { TypeDlgItemText(&d, 101, "not kept"); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_name, "start");
}

TEST_F(DialogTest, TimersMessagesAndNotificationsReachTheMessageMap) {
    CTestDlg dlg;
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.SendMessage(WM_USER + 5, 40, 2), 42);
        // Sent from a worker thread, answered on the UI thread.
        LRESULT fromWorker = 0;
        std::thread worker([&] { fromWorker = ::SendMessage(d.m_hWnd, WM_USER + 5, 1, 1); });
        while (fromWorker == 0) PumpMessages(5);
        worker.join();
        EXPECT_EQ(fromWorker, 2);
        DoubleClickListItem(&d, 105, 0);
        EXPECT_EQ(dlg.m_doubleClicks, 1);
        // From here the timer drives the dialog: OnTimer ends it on the third tick, which also
        // ends the pumping loop.
        d.SetTimer(7, 10);
        while (d.IsRunningModal()) PumpMessages(5);
    });
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_EQ(dlg.m_timerTicks, 3);
}

// A control answers its own messages from its kind, whichever object holds its
// window and whichever thread sends; messages of another kind get nothing.
TEST_F(DialogTest, ControlsAnswerTheirOwnMessagesWhateverObjectHoldsThem) {
    struct Case {
        int id;
        UINT set, get;
        bool answers;
    };
    // Each control appears with the set and get messages of its own kind, and some again with
    // those of another kind, where the read must give 0.
    const Case cases[] = {
        {102, BM_SETCHECK, BM_GETCHECK, true},    {109, PBM_SETPOS, PBM_GETPOS, true},
        {106, CB_SETCURSEL, CB_GETCURSEL, true},  {105, LB_SETCURSEL, LB_GETCURSEL, true},
        {102, PBM_SETPOS, PBM_GETPOS, false},     {109, BM_SETCHECK, BM_GETCHECK, false},
        {105, CB_SETCURSEL, CB_GETCURSEL, false}, {101, BM_SETCHECK, BM_GETCHECK, false},
    };
    using Sender = std::function<LRESULT(HWND, UINT, WPARAM)>;
    const Sender here = [](HWND hwnd, UINT message, WPARAM w) { return ::SendMessage(hwnd, message, w, 0); };
    // The UI thread has to keep pumping while the worker's SendMessage waits for its answer;
    // joining at once would block both threads.
    const Sender fromWorker = [](HWND hwnd, UINT message, WPARAM w) {
        LRESULT result = 0;
        // A separate flag is needed because 0 is a proper answer here. It is set after the result
        // is stored, so the result is complete once the loop ends.
        std::atomic<bool> done{false};
        std::thread worker([&] {
            result = ::SendMessage(hwnd, message, w, 0);
            done = true;
        });
        while (!done) PumpMessages(5);
        worker.join();
        return result;
    };
    // A plain CDialog rather than CTestDlg, so no list box member is attached to 105 when the
    // rounds start.
    CDialog dlg(9001);
    SetModalDialogHook([&](CDialog& d) {
        // Two lines make both 0 and 1 valid selections, the only values the rounds use.
        for (const char* line : {"zero", "one"}) {
            d.GetDlgItem(105)->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
            d.GetDlgItem(106)->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        }
        // The rounds use 1, 0 and 1 in turn, so a value left over from the round before can't pass
        // for a new one in a control that answers.
        auto check = [&](const char* round, WPARAM value, const Sender& send) {
            for (const Case& c : cases) {
                HWND hwnd = d.GetDlgItem(c.id)->m_hWnd;
                send(hwnd, c.set, value);
                EXPECT_EQ(send(hwnd, c.get, 0), c.answers ? static_cast<LRESULT>(value) : 0)
                    << round << ", control " << c.id;
            }
        };
        check("template objects", 1, here);
        check("from a worker thread", 0, fromWorker);
        // The objects are held by pointer so that they stay at one address when the vector grows,
        // as windows are attached to them.
        std::vector<std::unique_ptr<CWnd>> holders;
        for (int id : {101, 102, 105, 106, 109}) {
            holders.push_back(std::make_unique<CWnd>());
            ASSERT_TRUE(holders.back()->SubclassDlgItem(static_cast<UINT>(id), &d));
        }
        check("plain objects that took the windows over", 1, here);
        // The windows are given back before the holders are destroyed, while the dialog is still
        // open.
        for (auto& holder : holders) holder->UnsubclassWindow();
    });
    dlg.DoModal();
}

TEST_F(DialogTest, PostedCommandArrivesLaterAndEscapeCancels) {
    CTestDlg dlg;
    SetModalDialogHook([](CDialog& d) {
        // Posting only queues the command: the dialog still runs right after it and ends when the
        // queue is pumped.
        d.PostMessage(WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), 0);
        EXPECT_TRUE(d.IsRunningModal());
        PumpMessages(20);
        EXPECT_FALSE(d.IsRunningModal());
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);

    CTestDlg second;
    SetModalDialogHook([](CDialog& d) { d.SendMessage(WM_CLOSE); });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, F1AsksTheApplicationForTheHelpOfTheDialog) {
    std::vector<std::pair<DWORD, UINT>> asked;
    int owner = 0;
    // The address of owner serves only as a token for who installed the handler.
    SetApplicationHelpHandler(&owner, [&](DWORD data, UINT command) { asked.emplace_back(data, command); });
    CTestDlg dlg;
    SetModalDialogHook([](CDialog& d) {
        for (int id : {101, 102}) {  // from a control, and from the dialog itself below
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QApplication::sendEvent(d.GetDlgItem(id)->GetWidget(), &f1);
        }
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(d.GetWidget(), &f1);
    });
    dlg.DoModal();
    // The help number is the resource base plus the template's number. Three key presses give
    // three equal requests, so a press on a control is reported once and for the dialog, not for
    // the control.
    const std::pair<DWORD, UINT> help{HID_BASE_RESOURCE + 9001, HELP_CONTEXT};
    EXPECT_EQ(asked, (std::vector<std::pair<DWORD, UINT>>{help, help, help}));

    ClearApplicationHelpHandler(&dlg);  // not the owner: stays installed
    // This direct call is the fourth request recorded; the one after the owner has cleared the
    // handler adds none, hence the size of 4.
    EXPECT_TRUE(CallApplicationHelp(1, HELP_CONTEXT));
    ClearApplicationHelpHandler(&owner);
    EXPECT_FALSE(CallApplicationHelp(1, HELP_CONTEXT));
    EXPECT_EQ(asked.size(), 4u);
}

TEST_F(DialogTest, ControlsAreSizedInDialogUnits) {
    CTestDlg dlg;
    SetModalDialogHook([](CDialog& d) {
        // A rectangle of 4 by 8 dialog units gives the scale in pixels. If it maps to 6 by 13, the
        // client width should be 242 * 6 / 4 = 363; the tolerances allow for rounding.
        CRect unit(0, 0, 4, 8);
        static_cast<CDialog&>(d).MapDialogRect(&unit);
        CRect client;
        d.GetClientRect(&client);
        EXPECT_NEAR(client.Width(), 242 * unit.Width() / 4, 2);
        CRect ok;
        d.GetDlgItem(IDOK)->GetWindowRect(&ok);
        // GetWindowRect gives screen coordinates, while the template's positions count from the
        // client area.
        d.ScreenToClient(&ok);
        EXPECT_NEAR(ok.left, 130 * unit.Width() / 4, 1);
        EXPECT_NEAR(ok.Height(), 14 * unit.Height() / 8, 1);
    });
    dlg.DoModal();
}

TEST_F(DialogTest, MessageBoxHookAnswersAndComboKeepsItemData) {
    CString seen;
    SetMessageBoxHook([&](const CString& text, const CString&, UINT) {
        seen = text;
        return IDNO;
    });
    EXPECT_EQ(MessageBox(nullptr, "Delete it?", "Question", MB_YESNO), IDNO);
    EXPECT_EQ(seen, "Delete it?");

    CTestDlg dlg;
    SetModalDialogHook([](CDialog& d) {
        CComboBox combo;
        combo.SubclassDlgItem(106, &d);
        combo.AddString("one");
        // AddString returns the new line's index, 1 here, which SetItemData takes directly.
        combo.SetItemData(combo.AddString("two"), 22);
        EXPECT_EQ(combo.GetCount(), 2);
        EXPECT_EQ(combo.GetItemData(1), 22u);
        // Searching after -1 covers the list from its start, and a prefix is enough: "tw" finds
        // and selects "two".
        EXPECT_EQ(combo.SelectString(-1, "tw"), 1);
        CString text;
        combo.GetLBText(combo.GetCurSel(), text);
        EXPECT_EQ(text, "two");
    });
    dlg.DoModal();
}

TEST_F(DialogTest, BadNumbersKeepTheDialogOpenWithAMessage) {
    std::vector<CString> messages;
    SetMessageBoxHook([&](const CString& text, const CString&, UINT) {
        messages.push_back(text);
        return IDOK;
    });
    CTestDlg dlg;
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemTextString(108), "5");
        // Two ways to fail: "abc" is no number, and 100 is a number above the limit of 99. Each OK
        // brings one message and leaves the dialog running; 42 passes both checks and closes it.
        TypeDlgItemText(&d, 108, "abc");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());
        TypeDlgItemText(&d, 108, "100");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());
        TypeDlgItemText(&d, 108, "42");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, 42);
    EXPECT_EQ(messages, (std::vector<CString>{"Please enter an integer.", "Enter an integer between 1 and 99."}));
}

TEST_F(DialogTest, DatePickerNoneStateProgressAndMenus) {
    // The first number is the depth: "File" at 0 is the popup and the three entries at 1 belong to
    // it. The entry without id or text is a separator, which still counts, so "E&xit" is at index
    // 2.
    static const MenuItemData kItems[] = {{0, 0, "File"}, {1, 40001, "&Open"}, {1, 0, ""}, {1, 40002, "E&xit"}};
    static const MenuTemplateData kMenus[] = {{9050, kItems, std::size(kItems)}};
    RegisterMenuTemplates(kMenus, 1);
    CTestDlg dlg;
    SetModalDialogHook([&](CDialog& d) {
        CDateTimeCtrl date;
        ASSERT_TRUE(date.SubclassDlgItem(107, &d));
        date.SetTime(COleDateTime(2026, 3, 4, 10, 30, 0));
        COleDateTime t;
        EXPECT_EQ(date.GetTime(t), static_cast<DWORD>(GDT_VALID));
        EXPECT_EQ(t.GetDay(), 4);
        EXPECT_EQ(t.GetMinute(), 30);
        // The empty state is available because the template gives 107 the DTS_SHOWNONE style.
        EXPECT_TRUE(date.SetTimeNone());
        EXPECT_EQ(date.GetTime(t), static_cast<DWORD>(GDT_NONE));

        CProgressCtrl progress;
        ASSERT_TRUE(progress.SubclassDlgItem(109, &d));
        progress.SetRange32(0, 200);
        progress.SetPos(150);
        EXPECT_EQ(progress.GetPos(), 150);

        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(9050));
        CMenu* popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetMenuItemCount(), 3);
        EXPECT_EQ(popup->GetMenuItemID(2), 40002u);
        // The hook chooses the last entry in the user's place; with TPM_RETURNCMD its id comes
        // back as the call's result.
        SetPopupMenuHook([](const CMenu& m) { return m.m_items.back().id; });
        EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &d), 40002);
        // Both objects are local to the hook and must let go of their windows before they are
        // destroyed, as the dialog is still open.
        date.UnsubclassWindow();
        progress.UnsubclassWindow();
    });
    dlg.DoModal();
}
