// The filter dialogs offscreen: Custom Filter (the shown condition, what OK refuses and returns), Select criteria
// (the date criteria bits through hidden and shown ticks, the date source) and Quick Filter; each pictured.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/Window.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/CustomFilter.h"
#include "views/ui/QuickFilterDlg.h"
#include "views/ui/SelectCriteriaDlg.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {
// Drives each dialog through a hook that is set just before DoModal and receives the open dialog.
// The hook types, clicks and checks, then ends the dialog with OK or Cancel so that DoModal
// returns, and the test reads the outcome from the dialog object's members. Message boxes go to
// the fixture's backend, which answers IDOK and collects their text, so a refusal can be checked
// by counting m_texts. The hooks capture locals of their test by reference, so each new dialog is
// given its own hook first.
class FilterDialogsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_texts.Add(text);
            return IDOK;
        });
    }
    void TearDown() override {
        // The backend lambda holds this, so it is taken out before the fixture goes; a message box
        // raised later would write to a dead m_texts.
        SetMessageBoxBackend(nullptr);
        UiTest::TearDown();
    }
    // The name is used twice, for the PNG file and for the layout check, so two pictures under one
    // name would overwrite each other.
    void Picture(CDialog& d, const char* name) {
        CString png;
        png.Format("%s/%s.png", TVLO_TEST_OUTPUT_DIR, name);
        EXPECT_TRUE(SaveWindowImage(&d, png));
        ExpectSoundLayout(d, name, "opened");
    }
    CStringArray m_texts;
};

CString Text(CWnd& d, int id) { return d.GetDlgItem(id)->GetWindowTextString(); }
bool Shown(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }

TEST_F(FilterDialogsTest, CustomFilterShowsTheConditionAndTakesOnlyACondition) {
    // A leading "1=1 AND", in upper or lower case, is hidden from the user and not put back on OK.
    // A bare "1=1" shows as an empty box, and an empty box returns "1=1". The last case types
    // ";"-like marks inside quotes, where they are plain text.
    const struct {
        const char* stored;
        const char* shown;
        const char* typed;  // nullptr: OK on what is shown
        const char* result;
    } cases[] = {
        {"1=1 AND nShippedStatus = 0", "nShippedStatus = 0", nullptr, "nShippedStatus = 0"},
        {"1=1", "", nullptr, "1=1"},
        {"1=1 and nState = 1", "nState = 1", nullptr, "nState = 1"},
        {"sSalesName = 'a;b' OR x = 1", "sSalesName = 'a;b' OR x = 1", "sName = 'x -- y' AND z = '/*'",
         "sName = 'x -- y' AND z = '/*'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        CCustomFilter dialog(false);
        dialog.m_strName = "Unshipped";
        dialog.m_strSql = c.stored;
        SetModalDialogHook([&](CDialog& d) {
            EXPECT_STREQ(Text(d, IDC_CUSTOM_FILTER_SQL), c.shown);
            if (c.typed) TypeDlgItemText(&d, IDC_CUSTOM_FILTER_SQL, c.typed);
            ClickDlgButton(&d, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_STREQ(dialog.m_strSql, c.result);
    }

    // A statement end or a comment outside quotes is refused with a message; the name takes 40 characters.
    CCustomFilter edit(true);
    edit.m_strName = "Stored";
    edit.m_strSql = "1=1";
    SetModalDialogHook([&](CDialog& d) {
        // Constructed with true, the dialog locks the name, so "Stored" must come back unchanged.
        EXPECT_FALSE(d.GetDlgItem(IDC_CUSTOM_FILTER_NAME)->IsWindowEnabled());
        Picture(d, "dialog-270");
        for (const char* bad : {"1=1; DELETE FROM TOrder", "nState = 0 -- all", "nState = 0 /* x */"}) {
            // Cleared for each statement, so the count of 1 below belongs to this refusal and not
            // to an earlier one.
            m_texts.RemoveAll();
            TypeDlgItemText(&d, IDC_CUSTOM_FILTER_SQL, bad);
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(d.IsRunningModal() && d.GetModalResult() != IDOK) << bad;
            EXPECT_EQ(m_texts.GetSize(), 1) << bad;
        }
        TypeDlgItemText(&d, IDC_CUSTOM_FILTER_SQL, "nState = 0");
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(edit.DoModal(), IDOK);
    EXPECT_STREQ(edit.m_strSql, "nState = 0");
    EXPECT_STREQ(edit.m_strName, "Stored");

    CCustomFilter named(false);
    SetModalDialogHook([&](CDialog& d) {
        // 41 digits are refused and the dialog stays open; the 40 typed next pass, which puts the
        // limit at exactly 40.
        TypeDlgItemText(&d, IDC_CUSTOM_FILTER_NAME, "12345678901234567890123456789012345678901");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal() && d.GetModalResult() != IDOK);
        TypeDlgItemText(&d, IDC_CUSTOM_FILTER_NAME, "1234567890123456789012345678901234567890");
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(named.DoModal(), IDOK);
    EXPECT_EQ(named.m_strName.GetLength(), 40);
}

TEST_F(FilterDialogsTest, SelectCriteriaKeepsHiddenTicksAndClearsBitsAboveTheList) {
    for (bool showSource : {true, false}) {
        SCOPED_TRACE(showSource);
        // Entered dates before and between, Today, 30 days, this month last year, and a bit above the list.
        const long criteria = 1 | 4 | 8 | 16384 | 8388608 | (1L << 25);
        CSelectCriteriaDlg dialog(criteria, showSource, 1);
        SetModalDialogHook([&](CDialog& d) {
            EXPECT_EQ(Shown(d, IDC_CRITERIA_BEFORE), !showSource);
            EXPECT_EQ(Shown(d, IDC_CRITERIA_SOURCE_GROUP), showSource);
            EXPECT_EQ(Shown(d, IDC_CRITERIA_PAYMENT), showSource);
            Picture(d, showSource ? "dialog-181-source" : "dialog-181-entered");
            // Clicks toggle: this one clears 8 and the next sets 65536, while 16384 and 8388608
            // are left as given.
            ClickDlgButton(&d, 1317);  // Today off
            ClickDlgButton(&d, 1322);  // 90 days on
            if (showSource) ClickDlgButton(&d, IDC_CRITERIA_DISPATCH);
            else ClickDlgButton(&d, IDC_CRITERIA_BETWEEN);  // off
            ClickDlgButton(&d, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // With the source shown, the entered-date bits 1 and 4 pass through untouched, giving
        // 8470533. Without it the click on Between takes 4 away, giving 8470529. Bit 25 is gone in
        // both.
        const long expected = showSource ? (1 | 4 | 16384 | 65536 | 8388608) : (1 | 16384 | 65536 | 8388608);
        EXPECT_EQ(dialog.m_nCriteria, expected);
        EXPECT_EQ(dialog.m_nDateSource, showSource ? 2 : 1);
    }
}

TEST_F(FilterDialogsTest, QuickFilterTakesTheChosenButton) {
    CQuickFilterDlg dialog(0);
    SetModalDialogHook([&](CDialog& d) {
        Picture(d, "dialog-339");
        ClickDlgButton(&d, IDC_QUICK_FILTER_SALES_NAME);
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nChoice, 1);
    // Starts at 1, clicks another button and cancels; the click must not reach m_nChoice without
    // OK.
    CQuickFilterDlg cancelled(1);
    SetModalDialogHook([&](CDialog& d) {
        ClickDlgButton(&d, IDC_QUICK_FILTER_SHOP_TYPE);
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.m_nChoice, 1);
}
}  // namespace
