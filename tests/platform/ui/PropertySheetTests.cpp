// Tests of property sheets and pages: tabs, Apply, kill-active refusals, siblings, wizards.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>

#include "UiTestMain.h"
#include "platform/AppHelp.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TabCtrl.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

const DWORD kPageStyle = WS_CHILD | WS_CAPTION;
// Every template uses these controls, so one page class serves them all. Edits 200 and 201 exist
// once per page and have to be looked up through the page, not the sheet.
const DialogControlData kPageControls[] = {
    {WC_STATIC, "&Text:", IDC_STATIC, 7, 9, 40, 8, SS_LEFT},
    {WC_EDIT, "", 200, 50, 7, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {WC_STATIC, "&Count:", IDC_STATIC, 7, 27, 40, 8, SS_LEFT},
    {WC_EDIT, "", 201, 50, 25, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP},
};
// The text is the tab's label when a page brings no caption of its own. 9102 is the largest in
// both directions, 230 by 110, so it decides the size of a sheet that contains it.
const DialogTemplateData kTemplates[] = {
    {9101, "First", 170, 60, kPageStyle, "MS Shell Dlg", 8, kPageControls, std::size(kPageControls)},
    {9102, "Second", 230, 110, kPageStyle, "MS Shell Dlg", 8, kPageControls, std::size(kPageControls)},
    {9103, "Third", 160, 80, kPageStyle, "MS Shell Dlg", 8, kPageControls, std::size(kPageControls)},
    {9104, "Fourth", 200, 90, kPageStyle, "MS Shell Dlg", 8, kPageControls, std::size(kPageControls)},
};

// A page whose text and count are exchanged with edits 200 and 201 (count 0 to 99), counting what the sheet asks.
class CTestPage : public CPropertyPageEx {
public:
    explicit CTestPage(UINT id, const char* caption = nullptr, const char* title = nullptr,
                       const char* subTitle = nullptr)
        : CPropertyPageEx(id, caption, title, subTitle) {}
    CString m_text;
    // The start value lies within 0 to 99, so a page nobody typed in passes its check when it is
    // left.
    int m_count = 1;
    // Nothing sets these back, so they add up over all runs of a sheet within one test.
    int m_applies = 0, m_oks = 0, m_resets = 0, m_activations = 0, m_queries = 0, m_finishes = 0;
    // 0 lets the query go on to the next page; another value ends it and becomes its result.
    LRESULT m_siblingAnswer = 0;
    BOOL m_applyAnswer = TRUE, m_cancelAnswer = TRUE, m_finishAnswer = TRUE, m_activateAnswer = TRUE;
    std::vector<LRESULT> m_nextAnswers;  // taken one per Next, then 0
    DWORD m_buttons = 0;                 // wizard buttons set on activation (0: none)

    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, 200, m_text);
        DDX_Text(dx, 201, m_count);
        // The range check has to follow the exchange of the same control directly, because a
        // failure is reported against the control exchanged last. With 500 in edit 201 it shows a
        // message box and the exchange fails, which keeps the page active.
        DDV_MinMaxInt(dx, m_count, 0, 99);
    }
    BOOL OnSetActive() override {
        ++m_activations;
        // A refused activation is counted too, but leaves the wizard buttons as they were.
        if (!m_activateAnswer) return FALSE;
        // The cast holds because these pages are only ever shown inside a property sheet, which is
        // their parent window.
        if (m_buttons) static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(m_buttons);
        return CPropertyPageEx::OnSetActive();
    }
    BOOL OnApply() override {
        ++m_applies;
        // The base class is what calls OnOK. With m_applyAnswer FALSE it is not reached, so a
        // refusal raises m_applies but not m_oks.
        return m_applyAnswer && CPropertyPageEx::OnApply();
    }
    void OnOK() override { ++m_oks; }
    void OnCancel() override { ++m_resets; }
    BOOL OnQueryCancel() override { return m_cancelAnswer; }
    LRESULT OnWizardNext() override {
        // 0 means the page that follows in the sheet, -1 means stay, and another value is the
        // template id of the page to jump to. Answers are used up from the front, so {-1, 9104}
        // stays on the first click and jumps on the second.
        if (m_nextAnswers.empty()) return 0;
        LRESULT answer = m_nextAnswers.front();
        m_nextAnswers.erase(m_nextAnswers.begin());
        return answer;
    }
    BOOL OnWizardFinish() override {
        ++m_finishes;
        return m_finishAnswer;
    }
    // Filling the controls sends EN_CHANGE too: only the user's changes count.
    BOOL OnInitDialog() override {
        CPropertyPageEx::OnInitDialog();
        // Has to come after the base call, which fills the edits while the flag is still false.
        // Set earlier, it would mark a new page as changed and turn Apply on before the user typed
        // anything.
        m_ready = true;
        return TRUE;
    }
    void OnChangeText() {
        // SetModified marks this page and also enables the sheet's Apply button.
        if (m_ready) SetModified();
    }
    bool m_ready = false;
    LRESULT OnQuerySiblings(WPARAM, LPARAM) {
        // The page that asks is counted as well, since the sheet sends the query to it like to the
        // others.
        ++m_queries;
        return m_siblingAnswer;
    }
    DECLARE_MESSAGE_MAP()
};

// Only edit 200 reports changes. Typing in the count alone does not call SetModified, so tests
// that need Apply enabled type in the text.
BEGIN_MESSAGE_MAP(CTestPage, CPropertyPageEx)
ON_EN_CHANGE(200, OnChangeText)
ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

CPropertySheet& SheetOf(CDialog& d) { return static_cast<CPropertySheet&>(d); }
// Only for sheets with tabs: in wizard mode GetTabControl returns null and this would dereference
// it.
QTabBar* TabsOf(CDialog& d) { return static_cast<QTabBar*>(SheetOf(d).GetTabControl()->GetWidget()); }
// A control that does not exist counts as not shown, so a false result does not tell a hidden
// button from an absent one. Enabled below treats it the same way.
bool Shown(CDialog& d, int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsWindowVisible(); }
bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsWindowEnabled(); }
CString Picture(const char* name) { return CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png"; }

// The templates are registered before each test body, so the pages can be built by id when a sheet
// first shows them.
class PropertySheetTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
    }
};

}  // namespace

TEST_F(PropertySheetTest, TabbedSheetAppliesChangedPagesAndKeepsAPageThatRefusesToBeLeft) {
    // The sheet keeps pointers to the pages. Declared before it, they are destroyed after it and
    // can still be read once DoModal has returned.
    CTestPage first(9101), second(9102, "Custom"), third(9103);
    second.m_text = "start";
    // The last argument is the start page's index, so the second page opens first.
    CPropertySheet sheet("Settings", nullptr, 1);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    EXPECT_EQ(sheet.GetPageCount(), 3);
    EXPECT_EQ(sheet.GetActivePage(), &second);
    CStringArray boxes;
    // Records the texts of the validation messages, so the test can count how often a page was
    // refused.
    RecordMessageBoxTexts(boxes);
    // The hook runs inside DoModal while the sheet is open: it plays the user and checks the live
    // windows. What must hold after closing is checked below the DoModal call.
    SetModalDialogHook([&](CDialog& d) {
        CPropertySheet& s = SheetOf(d);
        // The start page is shown; the others are not made until they are shown.
        EXPECT_EQ(s.GetActiveIndex(), 1);
        EXPECT_EQ(TabsOf(d)->currentIndex(), 1);
        EXPECT_EQ(first.m_hWnd, nullptr);
        EXPECT_EQ(second.GetParent(), &s);
        EXPECT_EQ(second.GetDlgItemTextString(200), "start");
        ASSERT_EQ(TabsOf(d)->count(), 3);
        EXPECT_EQ(TabsOf(d)->tabText(0), "First");
        EXPECT_EQ(TabsOf(d)->tabText(1), "Custom");
        // The tab control takes a tab's new text and gives it back; a tab it has not is refused.
        CWnd* tabs = CWnd::FromHandle(reinterpret_cast<HWND>(s.SendMessage(PSM_GETTABCONTROL)));
        ASSERT_TRUE(tabs);
        char renamed[] = "Renamed & more";
        TCITEM item = {};
        item.mask = TCIF_TEXT;
        item.pszText = renamed;
        EXPECT_TRUE(tabs->SendMessage(TCM_SETITEM, 2, reinterpret_cast<LPARAM>(&item)));
        // With three tabs the last valid index is 2.
        EXPECT_FALSE(tabs->SendMessage(TCM_SETITEM, 3, reinterpret_cast<LPARAM>(&item)));
        EXPECT_EQ(TabsOf(d)->tabText(2), "Renamed & more");
        // Eight bytes hold seven characters and the closing zero, so "Renamed & more" comes back
        // cut to "Renamed". cchTextMax has to state the buffer's size, or the control could not
        // know where to stop.
        char back[8] = {};
        item.pszText = back;
        item.cchTextMax = sizeof back;
        EXPECT_TRUE(tabs->SendMessage(TCM_GETITEM, 2, reinterpret_cast<LPARAM>(&item)));
        EXPECT_STREQ(back, "Renamed");
        EXPECT_EQ(tabs->SendMessage(TCM_GETITEMCOUNT), 3);
        EXPECT_EQ(d.GetWindowTextString(), "Settings");
        // The sheet fits the largest page; Help is hidden as nobody asked for it.
        CRect client, page;
        d.GetClientRect(&client);
        second.GetClientRect(&page);
        // The template's size is in dialog units. MapDialogRect turns it into pixels with the
        // page's own font, so the comparison does not depend on the font installed.
        CRect largest(0, 0, 230, 110);
        second.MapDialogRect(&largest);
        EXPECT_GE(page.Width(), largest.Width());
        EXPECT_GE(page.Height(), largest.Height());
        EXPECT_GT(client.Width(), page.Width());
        EXPECT_FALSE(Shown(d, IDHELP));
        // Tab runs from the tabs through the page to the buttons.
        EXPECT_EQ(TabsOf(d)->nextInFocusChain(), second.GetDlgItem(200)->GetWidget());
        EXPECT_EQ(second.GetDlgItem(201)->GetWidget()->nextInFocusChain(), d.GetDlgItem(IDOK)->GetWidget());
        ExpectSoundLayout(d, "sheet", "opened");
        ExpectSoundLayout(second, "page", "opened");
        EXPECT_TRUE(SaveWindowImage(&d, Picture("PropertySheet")));

        // Checked before typing: filling the edit with "start" must not have counted as a change.
        EXPECT_FALSE(Enabled(d, ID_APPLY_NOW));
        TypeDlgItemText(&second, 200, "typed");
        EXPECT_TRUE(second.IsModified());
        EXPECT_TRUE(Enabled(d, ID_APPLY_NOW));

        // A count out of range: the page stays, and OK does not close the sheet.
        TypeDlgItemText(&second, 201, "500");
        SelectListItem(&d, AFX_IDC_TAB_CONTROL, 2);
        EXPECT_EQ(s.GetActiveIndex(), 1);
        // The tab bar has to go back as well; otherwise it would mark the third tab above the
        // second page.
        EXPECT_EQ(TabsOf(d)->currentIndex(), 1);
        EXPECT_EQ(third.m_hWnd, nullptr);
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());
        // The active page is validated before any page is asked to apply, so a bad count stops OK
        // without a single OnApply.
        EXPECT_EQ(second.m_applies, 0);
        // One message for the refused change of tab and one for the refused OK.
        EXPECT_EQ(boxes.GetSize(), 2);

        // Values go with the page when it is left and come back when it is shown again.
        TypeDlgItemText(&second, 201, "7");
        // First showing of the third page; its window is made here, and from now on it takes part
        // in queries and Apply.
        SelectListItem(&d, AFX_IDC_TAB_CONTROL, 2);
        EXPECT_EQ(s.GetActivePage(), &third);
        EXPECT_FALSE(second.IsWindowVisible());
        EXPECT_EQ(second.m_text, "typed");
        EXPECT_EQ(second.m_count, 7);
        // Written while the page is hidden. It shows up in the edit because activation fills the
        // controls from the members again.
        second.m_text = "changed meanwhile";
        EXPECT_TRUE(s.SetActivePage(&second));
        EXPECT_EQ(second.GetDlgItemTextString(200), "changed meanwhile");

        // Siblings: every page made so far, until one answers.
        EXPECT_EQ(third.QuerySiblings(1, 2), 0);
        // The first page has no window yet, so it is not asked.
        EXPECT_EQ(first.m_queries, 0);
        EXPECT_EQ(second.m_queries, 1);
        EXPECT_EQ(third.m_queries, 1);
        second.m_siblingAnswer = 9;
        EXPECT_EQ(third.QuerySiblings(1, 2), 9);
        // Pages are asked in sheet order. The second answers 9, so the third keeps its count of 1
        // from the query before.
        EXPECT_EQ(third.m_queries, 1);

        // Apply: every page made gets OnApply (and so OnOK); Apply turns off again.
        ClickDlgButton(&d, ID_APPLY_NOW);
        // Not shown so far, so it has no window and nothing to apply.
        EXPECT_EQ(first.m_applies, 0);
        EXPECT_EQ(second.m_applies, 1);
        EXPECT_EQ(third.m_applies, 1);
        EXPECT_EQ(second.m_oks, 1);
        EXPECT_FALSE(Enabled(d, ID_APPLY_NOW));
        EXPECT_FALSE(second.IsModified());
        EXPECT_TRUE(d.IsRunningModal());

        // A page whose apply fails keeps the sheet open and stays changed.
        SelectListItem(&d, AFX_IDC_TAB_CONTROL, 0);
        TypeDlgItemText(&first, 200, "first");
        // The first page comes first in sheet order, so its refusal ends the OK before the second
        // and third pages are asked again.
        first.m_applyAnswer = FALSE;
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());
        EXPECT_TRUE(Enabled(d, ID_APPLY_NOW));
        // The sheet is still open after the refusal, so the same click can be repeated and now
        // ends DoModal with IDOK.
        first.m_applyAnswer = TRUE;
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(first.m_text, "first");
    EXPECT_EQ(second.m_applies, 2);  // Apply, then OK (the failed OK stopped at the first page)
    // Closing destroys the windows but not the page objects, which keep their values and can be
    // shown again.
    EXPECT_EQ(first.m_hWnd, nullptr);
    EXPECT_EQ(second.m_hWnd, nullptr);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    // The page last shown is where the next run would start.
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
}

TEST_F(PropertySheetTest, CancelResetsTheMadePagesUnlessTheActivePageObjects) {
    CTestPage first(9101), second(9102), third(9103);
    // Only this page offers help, which is enough to make the sheet show its Help button.
    second.m_psp.dwFlags |= PSP_HASHELP;
    CPropertySheet sheet("Cancel");
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // Set while the sheet is still empty: the index is only looked up later, when all pages have
    // been added.
    sheet.m_psh.nStartPage = 2;
    for (CTestPage* p : {&first, &second, &third}) sheet.AddPage(p);
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(SheetOf(d).GetActivePage(), &third);
        EXPECT_FALSE(Shown(d, ID_APPLY_NOW));
        // One page has help: the button shows, usable on that page only.
        EXPECT_TRUE(Shown(d, IDHELP));
        EXPECT_FALSE(Enabled(d, IDHELP));
        SelectListItem(&d, AFX_IDC_TAB_CONTROL, 1);
        EXPECT_TRUE(Enabled(d, IDHELP));
        ExpectSoundLayout(d, "sheet", "help shown");
        // Only the active page is asked whether Cancel may go on, so the third page has to be
        // selected before the click. Its refusal comes before any OnCancel, which leaves the
        // second page's count at 0.
        third.m_cancelAnswer = FALSE;
        SelectListItem(&d, AFX_IDC_TAB_CONTROL, 2);
        ClickDlgButton(&d, IDCANCEL);
        EXPECT_TRUE(d.IsRunningModal());
        EXPECT_EQ(second.m_resets, 0);
        third.m_cancelAnswer = TRUE;
        // After changes that cannot be undone, OK closes and Cancel is off.
        second.CancelToClose();
        EXPECT_EQ(d.GetDlgItemTextString(IDOK), "Close");
        EXPECT_FALSE(Enabled(d, IDCANCEL));
        // With the Cancel button off, closing the window is the way left to cancel, and DoModal
        // still returns IDCANCEL.
        d.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // This page was not shown in the run, so there was nothing to reset.
    EXPECT_EQ(first.m_resets, 0);
    EXPECT_EQ(second.m_resets, 1);
    EXPECT_EQ(third.m_resets, 1);
    EXPECT_EQ(second.m_applies, 0);

    // Run again: a new window, starting where the last run ended, every button as new.
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(SheetOf(d).GetActivePage(), &third);
        EXPECT_EQ(first.m_hWnd, nullptr);
        // CancelToClose lasts only as long as the window: "Close" is "OK" again and Cancel works.
        EXPECT_EQ(d.GetDlgItemTextString(IDOK), "OK");
        EXPECT_TRUE(Enabled(d, IDCANCEL));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Only the third page was made in this second run, so it alone applied.
    EXPECT_EQ(third.m_applies, 1);
}

// F1 and the Help button ask for the active page's help; Esc inside a page cancels the sheet.
TEST_F(PropertySheetTest, KeysAndHelpInsideAPageReachTheSheet) {
    std::vector<DWORD> asked;
    // Only the address matters: it identifies who set the handler, and clearing has to pass the
    // same one.
    int owner = 0;
    SetApplicationHelpHandler(&owner, [&](DWORD data, UINT) { asked.push_back(data); });
    CTestPage first(9101), second(9102);
    second.m_psp.dwFlags |= PSP_HASHELP;
    CPropertySheet sheet("Keys", nullptr, 1);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    SetModalDialogHook([&](CDialog& d) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // The key goes to the edit, not to the sheet, so it has to find its way up through the
        // page.
        QApplication::sendEvent(second.GetDlgItem(200)->GetWidget(), &f1);
        ClickDlgButton(&d, IDHELP);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(second.GetDlgItem(200)->GetWidget(), &escape);
        EXPECT_FALSE(d.IsRunningModal());
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // One request from F1 and one from the button, each carrying the active page's template id on
    // top of HID_BASE_RESOURCE.
    EXPECT_EQ(asked, (std::vector<DWORD>{HID_BASE_RESOURCE + 9102, HID_BASE_RESOURCE + 9102}));
    EXPECT_EQ(second.m_resets, 1);
    EXPECT_EQ(second.m_oks, 0);
    // The handler refers to the local list `asked`, so it has to be removed before the test
    // returns.
    ClearApplicationHelpHandler(&owner);
}

TEST_F(PropertySheetTest, WizardStepsFollowThePagesAnswersAndFinishEndsWithWizFinish) {
    CTestPage one(9101), two(9102), three(9103), four(9104);
    // Each page sets its own buttons on activation, so every step below changes what the sheet
    // offers.
    one.m_buttons = PSWIZB_NEXT;
    two.m_buttons = three.m_buttons = PSWIZB_BACK | PSWIZB_NEXT;
    four.m_buttons = PSWIZB_BACK | PSWIZB_FINISH;
    two.m_nextAnswers = {-1, 9104};  // first stays, then jumps over the third page
    CPropertySheet sheet("Wizard");
    for (CTestPage* p : {&one, &two, &three, &four}) sheet.AddPage(p);
    // Has to be set before DoModal, because it decides whether the sheet is built with tabs or
    // with Back, Next and Finish.
    sheet.SetWizardMode();
    EXPECT_TRUE(sheet.IsWizard());
    SetModalDialogHook([&](CDialog& d) {
        CPropertySheet& s = SheetOf(d);
        EXPECT_EQ(s.GetTabControl(), nullptr);
        EXPECT_FALSE(Enabled(d, ID_WIZBACK));
        EXPECT_TRUE(Enabled(d, ID_WIZNEXT));
        EXPECT_FALSE(Shown(d, ID_WIZFINISH));
        EXPECT_FALSE(Shown(d, IDOK));
        ExpectSoundLayout(d, "wizard", "first step");
        EXPECT_TRUE(SaveWindowImage(&d, Picture("Wizard")));
        TypeDlgItemText(&one, 200, "kept");
        ClickDlgButton(&d, ID_WIZNEXT);
        EXPECT_EQ(s.GetActivePage(), &two);
        // Next moves the edits into the members as the page is left, without an Apply.
        EXPECT_EQ(one.m_text, "kept");
        EXPECT_TRUE(Enabled(d, ID_WIZBACK));

        ClickDlgButton(&d, ID_WIZNEXT);  // -1: stays
        EXPECT_EQ(s.GetActivePage(), &two);
        ClickDlgButton(&d, ID_WIZNEXT);  // the fourth page's template id
        EXPECT_EQ(s.GetActivePage(), &four);
        // The jump goes straight to the fourth page, so the skipped one was not even created.
        EXPECT_EQ(three.m_hWnd, nullptr);
        EXPECT_FALSE(Shown(d, ID_WIZNEXT));
        EXPECT_TRUE(Shown(d, ID_WIZFINISH));
        EXPECT_TRUE(Enabled(d, ID_WIZFINISH));
        EXPECT_TRUE(static_cast<QPushButton*>(d.GetDlgItem(ID_WIZFINISH)->GetWidget())->isDefault());
        ExpectSoundLayout(d, "wizard", "last step");

        // PSWIZB_DISABLEDFINISH keeps Finish visible but greyed, unlike leaving the flag out,
        // which hides it.
        s.SetWizardButtons(PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
        EXPECT_TRUE(Shown(d, ID_WIZFINISH));
        EXPECT_FALSE(Enabled(d, ID_WIZFINISH));
        ClickDlgButton(&d, ID_WIZBACK);  // the previous page, not the one before in the run
        EXPECT_EQ(s.GetActivePage(), &three);
        // The third page has no answers listed, so it returns 0 and the fourth page follows.
        ClickDlgButton(&d, ID_WIZNEXT);
        // Set only after the page was left, since the answer is read on activation. Back from the
        // fourth page then tries the third, gets FALSE and goes on to the second.
        three.m_activateAnswer = FALSE;  // a page that refuses to show is passed over
        ClickDlgButton(&d, ID_WIZBACK);
        EXPECT_EQ(s.GetActivePage(), &two);
        EXPECT_FALSE(three.IsWindowVisible());
        ClickDlgButton(&d, ID_WIZBACK);
        EXPECT_EQ(s.GetActivePage(), &one);
        EXPECT_EQ(one.GetDlgItemTextString(200), "kept");
        // Here 3 is an index, not a template id: the fourth page.
        EXPECT_TRUE(s.SetActivePage(3));
        four.m_finishAnswer = FALSE;
        // TRUE says that the button was pressed, not that the wizard finished; the page refuses
        // and the sheet stays open.
        EXPECT_TRUE(s.PressButton(PSBTN_FINISH));
        EXPECT_TRUE(d.IsRunningModal());
        four.m_finishAnswer = TRUE;
        ClickDlgButton(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    // The refused attempt and the successful one both count.
    EXPECT_EQ(four.m_finishes, 2);
    // Run again from the last page, whose buttons are set anew; Cancel ends it.
    four.m_buttons = 0;
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(SheetOf(d).GetActivePage(), &four);
        // With m_buttons at 0 the page sets no buttons, so the new window's defaults show: Next
        // enabled and Finish hidden, even though this is the last page.
        EXPECT_TRUE(Enabled(d, ID_WIZNEXT));
        EXPECT_FALSE(Shown(d, ID_WIZFINISH));
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // A wizard applies nothing: each page kept its values as it was left.
    EXPECT_EQ(one.m_applies + two.m_applies + four.m_applies, 0);
}

TEST_F(PropertySheetTest, Wizard97ShowsTheHeaderOrTheWatermarkByPage) {
    CTestPage intro(9101), inner(9102, nullptr, "Business details", "These appear on invoices"), done(9103);
    // PSP_HIDEHEADER makes this an exterior page, shown beside the watermark; the inner page
    // without it gets the header with its title and subtitle.
    intro.m_psp.dwFlags |= PSP_HIDEHEADER;
    done.m_psp.dwFlags |= PSP_HIDEHEADER;
    intro.m_buttons = PSWIZB_NEXT;
    inner.m_buttons = PSWIZB_BACK | PSWIZB_NEXT;
    // When Next and Finish are both asked for, Finish takes the place of Next.
    done.m_buttons = PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH;
    CPropertySheetEx sheet("Quick Setup", nullptr, 0, 198, 197);
    for (CTestPage* p : {&intro, &inner, &done}) sheet.AddPage(p);
    // Setting the flag after the pages were added is early enough, as the window is only built in
    // DoModal.
    sheet.m_psh.dwFlags |= PSH_WIZARD97;
    SetModalDialogHook([&](CDialog& d) {
        CRect introRect, innerRect;
        // Taken while the first page is showing and kept for the comparison after Next. Window
        // rectangles are in screen coordinates, so both are converted to the sheet's client area
        // first.
        intro.GetWindowRect(&introRect);
        d.ScreenToClient(&introRect);
        EXPECT_GT(introRect.left, 50);  // beside the watermark
        ExpectSoundLayout(d, "wizard 97", "exterior page");
        EXPECT_TRUE(SaveWindowImage(&d, Picture("Wizard97Intro")));
        ClickDlgButton(&d, ID_WIZNEXT);
        inner.GetWindowRect(&innerRect);
        d.ScreenToClient(&innerRect);
        EXPECT_LT(innerRect.left, introRect.left);
        EXPECT_GT(innerRect.top, introRect.top);  // under the header
        ExpectSoundLayout(d, "wizard 97", "interior page");
        EXPECT_TRUE(SaveWindowImage(&d, Picture("Wizard97Interior")));
        ClickDlgButton(&d, ID_WIZNEXT);
        EXPECT_TRUE(Shown(d, ID_WIZFINISH));
        EXPECT_FALSE(Shown(d, ID_WIZNEXT));
        SheetOf(d).SetFinishText("Done");
        // SetFinishText also hides Back: after it the user can only finish or close.
        EXPECT_FALSE(Shown(d, ID_WIZBACK));
        EXPECT_EQ(d.GetDlgItemTextString(ID_WIZFINISH), "Done");
        ClickDlgButton(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
}

TEST_F(PropertySheetTest, ModelessSheetStaysUntilDestroyed) {
    CTestPage first(9101), second(9102);
    // Held by pointer so that the test can destroy the sheet while its pages are still alive.
    auto sheet = std::make_unique<CPropertySheet>("Modeless");
    sheet->AddPage(&first);
    // Create returns at once instead of running a modal loop, so the steps follow directly and no
    // hook is needed.
    ASSERT_TRUE(sheet->Create());
    EXPECT_TRUE(sheet->IsWindowVisible());
    // A page added to the open sheet gets its tab.
    sheet->AddPage(&second);
    EXPECT_EQ(static_cast<QTabBar*>(sheet->GetTabControl()->GetWidget())->count(), 2);
    SelectListItem(sheet.get(), AFX_IDC_TAB_CONTROL, 1);
    EXPECT_EQ(sheet->GetActivePage(), &second);
    // Removing the active page destroys its window, and the sheet falls back to the remaining
    // page.
    sheet->RemovePage(&second);
    EXPECT_EQ(second.m_hWnd, nullptr);
    EXPECT_EQ(sheet->GetActivePage(), &first);
    ClickDlgButton(sheet.get(), IDOK);
    // OK applies and hides a modeless sheet but does not destroy it.
    EXPECT_FALSE(sheet->IsWindowVisible());
    EXPECT_EQ(first.m_applies, 1);
    // The first page's window lives until here and goes with the sheet.
    sheet.reset();
    EXPECT_EQ(first.m_hWnd, nullptr);
}

// A page narrower than its sheet stands in the sheet's middle, the widest one fills it.
TEST_F(PropertySheetTest, ANarrowerPageStandsInTheMiddleOfTheSheet) {
    // The templates are 170 and 230 units wide, so only the first page has room to spare at its
    // sides.
    CTestPage narrow(9101), wide(9102);
    CPropertySheet sheet("Settings", nullptr, 0);
    sheet.AddPage(&narrow);
    sheet.AddPage(&wide);
    // All checks are inside the hook; without this flag the test would pass if the hook did not
    // run.
    bool ran = false;
    SetModalDialogHook([&](CDialog& d) {
        ran = true;
        // Returns the gaps between the page and the tab control's left and right edges. With tabs
        // at 10, 400 wide, and a page from 60 to 360 they are 60 - 10 = 50 and 10 + 400 - 360 =
        // 50.
        auto sides = [&](CPropertyPage& page) {
            const QRect tabs = TabsOf(d)->geometry();
            CRect inner;
            page.GetWindowRect(&inner);
            d.ScreenToClient(&inner);
            return std::make_pair(static_cast<int>(inner.left) - tabs.left(),
                                  tabs.left() + tabs.width() - static_cast<int>(inner.right));
        };
        const auto [left, right] = sides(narrow);
        // An odd number of spare pixels cannot be split evenly, hence the tolerance of 1.
        EXPECT_NEAR(left, right, 1);
        SaveWindowImage(&d, Picture("PropertySheetNarrowPage"));
        SelectListItem(&d, AFX_IDC_TAB_CONTROL, 1);
        // Measured only after the tab was selected, because the page has no window before that.
        const auto [wideLeft, wideRight] = sides(wide);
        EXPECT_NEAR(wideLeft, wideRight, 1);
        // Both pages could be centred by mistake at the same width; the smaller gap shows that the
        // wide one takes up more of the sheet.
        EXPECT_LT(wideLeft, left);
    });
    sheet.DoModal();
    EXPECT_TRUE(ran);
}
