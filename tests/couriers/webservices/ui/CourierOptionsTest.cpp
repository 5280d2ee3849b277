// The "Couriers" page (6284) in an options sheet with its rule (306) and
// condition (308) dialogs offscreen: rules moved, deleted, added and edited
// and the file rewritten from Rule1 in list order with every text read back
// unchanged; 100 rules disabling Add; condition tests by filter type; a rule
// dialog's limits and its Cancel; the page saved before the courier defaults
// sheet opens; the settings' defaults and enabling; pictured and resized.
#include <gtest/gtest.h>

#include <functional>

#include "UiTest.h"
#include "UiTestMain.h"
#include "core/CourierLists.h"
#include "core/CurrentSite.h"
#include "core/IniFile.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierFilterFields.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/CourierListFiles.h"
#include "couriers/framework/CourierRules.h"
#include "couriers/webservices/ui/CourierOptions.h"
#include "couriers/webservices/ui/CourierRuleDlg.h"
#include "couriers/webservices/ui/RuleConditionDlg.h"
#include "platform/File.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/CourierOptionsResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the Couriers page and its rule and condition dialogs by clicks and typed text, then reads
// the rules file and registry to see what was stored. Most tests go through Run, whose hook hands
// the options sheet to the test's own function and passes every other dialog to m_others, so that
// handler must be set before the click that opens a dialog. Rules are numbered from 1 in the file
// while list rows count from 0. Message boxes are not shown: their texts collect in m_boxes and
// m_answer replies, so a test that expects a question sets the answer first.
CString Numbered(const char* word, long n) {
    CString text;
    text.Format("%s%ld", word, n);
    return text;
}

class CourierOptionsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InstallCourierFunctions();
        SetUseLocalSites(true);
        // The rules and courier files are looked up in the site folder, so it is set and made
        // before anything is loaded or written.
        SetSiteLocations(Home() + "site folder", "");
        ASSERT_TRUE(MakeFolders(Home() + "site folder"));
        RecordMessageBoxTexts(m_boxes, [this](UINT) { return m_answer; });
        LoadCourierFilterFields();
        // Takes the first field of filter type 1 and the first whose type offers test 1, so the
        // tests do not depend on particular field ids. The loop ends when the index runs past the
        // last field.
        for (int i = 0; const CourierFilterField* f = GetCourierFilterFieldByIndex(i); ++i) {
            if (f->m_nFilterType == 1 && !m_textField) m_textField = f;
            if (IsRuleTestOffered(f->m_nFilterType, 1) && !m_numberField) m_numberField = f;
        }
        ASSERT_TRUE(m_textField && m_numberField) << "the shipped rule fields have a text and a number field";
    }
    CString RulesFile() { return GetCourierSiteFilePath(TVLO_COURIER_RULES_FILE); }
    CString Stored(int rule, const char* key) {
        CIniCache file(RulesFile(), false);
        CString value;
        file.GetString(Numbered("Rule", rule), key, value, "<none>");
        return value;
    }
    // Rules named "R1" ... for UK Mail's first service.
    void WriteRules(int count) {
        for (int i = 1; i <= count; ++i) {
            CourierRule rule;
            rule.m_strName = Numbered("R", i);
            rule.m_nCourier = 13;
            WriteCourierRule(i, rule);
        }
        // Forgets rules already loaded, so the page reads those just written.
        ClearCourierRules();
    }
    INT_PTR Run(CCourierOptions& page, const std::function<void(CDialog& sheet)>& drive) {
        CPropertySheet sheet("Options");
        sheet.AddPage(&page);
        // The hook refers to this call's sheet and drive function, so it serves only until DoModal
        // returns; a test that opens a dialog by itself sets its own hook.
        SetModalDialogHook([&](CDialog& d) {
            if (&d == &sheet) drive(d);
            else if (m_others) m_others(d);
        });
        return sheet.DoModal();
    }
    bool Enabled(CWnd& w, int id) { return w.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The id must belong to a list control: the cast result is used without a check, unlike in
    // ComboTexts, which answers an empty list for anything else.
    CListCtrl& List(CWnd& w, int id) { return *dynamic_cast<CListCtrl*>(w.GetDlgItem(id)); }
    static std::vector<CString> ComboTexts(CWnd& w, int id) {
        auto* combo = dynamic_cast<CComboBox*>(w.GetDlgItem(id));
        std::vector<CString> texts;
        for (int i = 0; combo && i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            texts.push_back(text);
        }
        return texts;
    }
    static void Choose(CWnd& w, int id, const CString& text) {
        auto* combo = dynamic_cast<CComboBox*>(w.GetDlgItem(id));
        // Ends only this helper; the calling test carries on with the failure recorded.
        ASSERT_TRUE(combo);
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString item;
            combo->GetLBText(i, item);
            if (item != text) continue;
            combo->SetCurSel(i);
            // Selecting an entry from code sends no notification, so the dialog is told here as if
            // the user had chosen it. Without this the tests or services that depend on the choice
            // would not be refilled.
            w.SendMessage(WM_COMMAND, MAKELONG(id, CBN_SELCHANGE), 0);
            return;
        }
        FAIL() << "no " << text.GetString();
    }
    CStringArray m_boxes;
    // Yes unless a test changes it, so the question asked before a delete is accepted.
    int m_answer = IDYES;
    // Called again for each nested dialog: when a rule dialog opens a condition dialog, the same
    // function runs a second time inside the first call.
    std::function<void(CDialog&)> m_others;
    const CourierFilterField* m_textField = nullptr;
    const CourierFilterField* m_numberField = nullptr;
};

TEST_F(CourierOptionsTest, RulesEditedOnThePageAreSavedFromRule1InListOrderWithTheirTextsUnchanged) {
    WriteRules(3);
    CourierRule tricky;
    // Holds the characters with a meaning in ini files: equals sign, brackets, semicolon, quotes,
    // backslash. They must come back from the file unchanged.
    tricky.m_strName = "Heavy = [big] ; \"quoted\" \\ ]";
    tricky.m_nCourier = 14;
    tricky.m_conditions.push_back({m_textField->m_nFieldId, "x=y]\\", 6});
    WriteCourierRule(4, tricky);
    ClearCourierRules();
    CCourierOptions page;
    // UK Mail with two of its shipped services chosen.
    CString userFile = GetCourierSiteFilePath(TVLO_COURIER_USER_FIELDS_FILE);
    userFile.Replace('\\', '/');
    WriteWholeFile(userFile, "[Courier13]\r\nID130=1\r\nID131=1\r\n");
    const CString withServices = GetCourierNameById(13);
    ASSERT_TRUE(FindCourier(13));
    // Makes sure both services count as chosen, since the new rule picks the last entry of the
    // service list further down.
    ASSERT_EQ(FindCourier(13)->m_nEnabledServiceCount, 2);
    ASSERT_FALSE(withServices.IsEmpty());
    CString chosenService;
    EXPECT_EQ(Run(page,
                  [&](CDialog& sheet) {
                      CListCtrl& rules = List(page, IDC_CO_RULES);
                      ASSERT_EQ(rules.GetItemCount(), 4);
                      EXPECT_EQ(rules.GetItemText(0, 1), GetCourierNameById(13));
                      EXPECT_EQ(rules.GetItemText(3, 0), tricky.m_strName);
                      // No row is selected when the page opens, so there is nothing to move or
                      // edit.
                      EXPECT_FALSE(Enabled(page, IDC_CO_MOVE_UP));
                      EXPECT_FALSE(Enabled(page, IDC_CO_EDIT));
                      PictureAndGrow(sheet, TVLO_TEST_OUTPUT_DIR, "CourierOptions", 120, 80);
                      // R3 up above R2, then R1 deleted (asked, Yes).
                      SelectListItem(&page, IDC_CO_RULES, 2);
                      // R1, R2, R3 and the tricky rule become R1, R3, R2 and the tricky rule. The
                      // selection follows R3 to row 1, so another click would move the same rule.
                      ClickDlgButton(&page, IDC_CO_MOVE_UP);
                      EXPECT_EQ(rules.GetItemText(1, 0), "R3");
                      EXPECT_EQ(rules.GetNextItem(-1, LVNI_SELECTED), 1);
                      SelectListItem(&page, IDC_CO_RULES, 0);
                      EXPECT_FALSE(Enabled(page, IDC_CO_MOVE_UP));
                      ClickDlgButton(&page, IDC_CO_DELETE);
                      // A new rule with one condition, through both dialogs (one handler for both: a
                      // handler that replaced itself while running would free its own captures).
                      m_others = [&](CDialog& d) {
                          // Tells the two dialogs apart by template id: anything other than the
                          // rule dialog is the condition dialog it opened.
                          if (d.GetTemplateId() != static_cast<UINT>(IDD_COURIER_RULE)) {
                              CDialog& condition = d;
                              Choose(condition, IDC_RC_FIELD, m_numberField->m_strName);
                              Choose(condition, IDC_RC_TEST, "Greater than");
                              TypeDlgItemText(&condition, IDC_RC_VALUE, "2.5");
                              ClickDlgButton(&condition, IDOK);
                              return;
                          }
                          CDialog& rule = d;
                          EXPECT_FALSE(Enabled(rule, IDC_CR_ANY)) << "one condition or none: no all/any";
                          TypeDlgItemText(&rule, IDC_CR_NAME, "New = rule ]");
                          Choose(rule, IDC_CR_COURIER, withServices);
                          const std::vector<CString> services = ComboTexts(rule, IDC_CR_SERVICE);
                          ASSERT_FALSE(services.empty());
                          // The last service rather than the first, so a dialog that always stored
                          // its first entry would be noticed.
                          chosenService = services.back();
                          Choose(rule, IDC_CR_SERVICE, chosenService);
                          // Opens the condition dialog and returns only after the nested call has
                          // filled it in and closed it, so the new row can be checked on the next
                          // line.
                          ClickDlgButton(&rule, IDC_CR_ADD);
                          EXPECT_EQ(List(rule, IDC_CR_CONDITIONS).GetItemText(0, 1), "Greater than");
                          PictureAndGrow(rule, TVLO_TEST_OUTPUT_DIR, "CourierRuleDlg", 120, 80);
                          ClickDlgButton(&rule, IDOK);
                      };
                      ClickDlgButton(&page, IDC_CO_ADD);
                      // Four rules less R1 plus the new one makes four again.
                      ASSERT_EQ(rules.GetItemCount(), 4);
                      EXPECT_EQ(rules.GetItemText(3, 0), "New = rule ]");
                      EXPECT_EQ(rules.GetItemText(3, 2), chosenService);
                      ClickDlgButton(&sheet, IDOK);
                  }),
              IDOK);
    // The file is numbered again from the list order: R3 now comes first, R2 second, the tricky
    // rule third.
    EXPECT_EQ(Stored(1, "Name"), "R3");
    EXPECT_EQ(Stored(2, "Name"), "R2");
    EXPECT_EQ(Stored(3, "Name"), tricky.m_strName);
    EXPECT_EQ(Stored(3, "Value1"), "x=y]\\");
    EXPECT_EQ(Stored(4, "Name"), "New = rule ]");
    // The stored ID is the rule's place in the list, here 4 for the rule added last.
    EXPECT_EQ(Stored(4, "ID"), "4");
    EXPECT_EQ(Stored(4, "Test1"), "Greater than");
    EXPECT_EQ(Stored(4, "Value1"), "2.5");
    EXPECT_EQ(Stored(5, "Name"), "<none>");
    EXPECT_EQ(m_boxes.GetSize(), 1);  // the delete's question
    // A line break in a name cannot start a section of its own.
    CourierRule broken;
    // Written as it stands, the name would end its line and open a Rule9 section. Each line break
    // becomes one space, so the whole text stays in Rule1's Name.
    broken.m_strName = "One\r\n[Rule9]\r\nName=Two";
    WriteCourierRule(1, broken);
    ClearCourierRules();
    LoadCourierRules();
    // Rule1 was overwritten in place, so the count stays at 4; a fifth would mean the name had
    // been read as a section.
    EXPECT_EQ(GetCourierRuleCount(), 4);
    EXPECT_EQ(Stored(9, "Name"), "<none>");
    EXPECT_EQ(Stored(1, "Name"), "One [Rule9] Name=Two");
}

TEST_F(CourierOptionsTest, AHundredRulesDisableAddAndADeletedRuleMakesRoom) {
    WriteRules(100);
    CCourierOptions page;
    Run(page, [&](CDialog& sheet) {
        EXPECT_EQ(List(page, IDC_CO_RULES).GetItemCount(), 100);
        EXPECT_FALSE(Enabled(page, IDC_CO_ADD));
        // Forced past the disabled button: refused with a message.
        page.OnAddRule();
        // The message is the only box so far and no dialog opened, so the limit holds in the
        // handler too and not just in the button's state.
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0], "No more than 100 courier rules can be set up.");
        // Row 99 is the hundredth rule and the last, so it can move up but not down.
        SelectListItem(&page, IDC_CO_RULES, 99);
        EXPECT_FALSE(Enabled(page, IDC_CO_MOVE_DOWN));
        ClickDlgButton(&page, IDC_CO_DELETE);
        EXPECT_TRUE(Enabled(page, IDC_CO_ADD));
        // Only a name is typed: the rule dialog accepts OK without any condition.
        m_others = [&](CDialog& rule) {
            TypeDlgItemText(&rule, IDC_CR_NAME, "Last");
            ClickDlgButton(&rule, IDOK);
        };
        ClickDlgButton(&page, IDC_CO_ADD);
        EXPECT_FALSE(Enabled(page, IDC_CO_ADD));
        ClickDlgButton(&sheet, IDOK);
    });
    // R100 was deleted and the new rule took its number, so R99 keeps its place and nothing is
    // written as Rule101.
    EXPECT_EQ(Stored(99, "Name"), "R99");
    EXPECT_EQ(Stored(100, "Name"), "Last");
    EXPECT_EQ(Stored(101, "Name"), "<none>");
}

TEST_F(CourierOptionsTest, ConditionTestsAreOfferedByTheFieldsFilterType) {
    struct Case {
        const CourierFilterField* field;
        std::vector<CString> tests;
    };
    const std::vector<CString> text = {"Equals",   "Not equals", "Starts with",   "Ends with",
                                       "Contains", "Is One Of",  "Is Not One Of", "Does not contain"};
    const std::vector<CString> number = {"Equals", "Less than", "Greater than", "Not equals", "Does not contain"};
    for (const Case& c : {Case{m_textField, text}, Case{m_numberField, number}}) {
        CRuleConditionDlg dialog;
        // Both fields start from test 6. The text field offers it as "Contains" and keeps it; the
        // number field does not, so the first entry "Equals" is chosen and 0 is stored.
        dialog.m_condition = {c.field->m_nFieldId, "old", 6};
        // Set again on each round because it refers to this round's dialog and case.
        SetModalDialogHook([&](CDialog& d) {
            EXPECT_EQ(ComboTexts(d, IDC_RC_TEST), c.tests) << c.field->m_strName.GetString();
            CString chosen;
            dialog.m_tests.GetLBText(dialog.m_tests.GetCurSel(), chosen);
            EXPECT_EQ(chosen, c.field == m_textField ? "Contains" : "Equals") << "else the first entry";
            ClickDlgButton(&d, IDC_RC_FIELD_MORE);  // does nothing
            ClickDlgButton(&d, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_condition.m_nTest, c.field == m_textField ? 6 : 0);
        // The value survives even where the test had to change.
        EXPECT_EQ(dialog.m_condition.m_strValue, "old");
    }
    // The field changed in the dialog fills the tests again.
    CRuleConditionDlg dialog;
    dialog.m_condition = {m_textField->m_nFieldId, "", 4};
    SetModalDialogHook([&](CDialog& d) {
        // Changing the field does not keep the old test: the condition starts with test 4 and is
        // stored with 0, the number field's first entry.
        Choose(d, IDC_RC_FIELD, m_numberField->m_strName);
        EXPECT_EQ(ComboTexts(d, IDC_RC_TEST), number);
        PictureAndGrow(d, TVLO_TEST_OUTPUT_DIR, "RuleConditionDlg", 60, 0);
        ClickDlgButton(&d, IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_condition.m_nFieldId, m_numberField->m_nFieldId);
    EXPECT_EQ(dialog.m_condition.m_nTest, 0);
}

TEST_F(CourierOptionsTest, ARuleHoldsTwentyConditionsCountingHiddenOnesAndCancelAsksAfterAChange) {
    CCourierRuleDlg dialog;
    dialog.m_rule.m_strName = "Full";
    dialog.m_rule.m_nCourier = 3;
    // Kept in the rule though no row shows it, so it counts towards the limit: 1 hidden and 19
    // shown make 20.
    dialog.m_rule.m_conditions.push_back({987654, "gone field", 0});  // not a rule field: no row
    for (int i = 0; i < 19; ++i) dialog.m_rule.m_conditions.push_back({m_textField->m_nFieldId, Numbered("v", i), 0});
    SetModalDialogHook([&](CDialog& d) {
        // The hook sees the rule dialog itself as well as the dialogs opened from it; those go to
        // m_others.
        if (&d != &dialog) {
            if (m_others) m_others(d);
            return;
        }
        CListCtrl& list = List(d, IDC_CR_CONDITIONS);
        EXPECT_EQ(list.GetItemCount(), 19);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
        // Add stays enabled with the rule full, unlike the page's Add at 100 rules; the click is
        // answered with a message instead.
        EXPECT_TRUE(Enabled(d, IDC_CR_ADD));
        EXPECT_TRUE(Enabled(d, IDC_CR_ANY));
        ClickDlgButton(&d, IDC_CR_ADD);
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0], "A rule can have no more than 20 conditions.");
        // Deleting one frees its slot: the next add is taken.
        SelectListItem(&d, IDC_CR_CONDITIONS, 0);
        ClickDlgButton(&d, IDC_CR_DELETE);
        EXPECT_EQ(list.GetItemCount(), 18);
        // v0 was deleted, so v1 moves to the top row. The hidden condition in front of it is
        // passed over when a row is matched to its condition.
        EXPECT_EQ(list.GetItemText(0, 2), "v1");
        m_others = [&](CDialog& condition) { ClickDlgButton(&condition, IDOK); };
        ClickDlgButton(&d, IDC_CR_ADD);
        EXPECT_EQ(list.GetItemCount(), 19);
        // 19 rows and the hidden condition: deleting and adding left it in place.
        EXPECT_EQ(dialog.m_rule.m_conditions.size(), 20u);
        // Cancel after a change asks: Cancel keeps the dialog, No leaves it.
        m_answer = IDCANCEL;
        // The question is answered with Cancel, so the dialog must stay open for the second
        // attempt below.
        ClickDlgButton(&d, IDCANCEL);
        EXPECT_TRUE(d.IsWindowVisible());
        m_answer = IDNO;
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The limit message, the question before the delete and one question for each of the two
    // attempts to leave.
    EXPECT_EQ(m_boxes.GetSize(), 4);
    EXPECT_EQ(m_boxes[3], "Do you want to save the changes?");
}

TEST_F(CourierOptionsTest, ThePageSavesItselfBeforeTheCourierSheetOpensAndItsSettingsEnableEachOther) {
    WriteRules(2);
    CRegistryKey reg;
    CCourierOptions page;
    Run(page, [&](CDialog& sheet) {
        // Nothing has been stored in the registry for this page yet, so these are its defaults.
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_CO_LOG_INTO_ORDER), BST_CHECKED);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_CO_PRINT_AFTER_SEND), BST_UNCHECKED);
        EXPECT_EQ(page.GetDlgItemTextString(IDC_CO_BATCH_SIZE), "5");
        EXPECT_FALSE(Enabled(page, IDC_CO_PRINT_IN_BATCHES));
        EXPECT_FALSE(Enabled(page, IDC_CO_BATCH_SIZE));
        EXPECT_TRUE(Enabled(page, IDC_CO_MINI_PACKING_LIST));
        EXPECT_FALSE(page.GetDlgItem(IDC_CO_PAPER_LINK)->IsWindowVisible());
        ClickDlgButton(&page, IDC_CO_PRINT_AFTER_SEND);
        EXPECT_TRUE(Enabled(page, IDC_CO_PRINT_IN_BATCHES));
        EXPECT_TRUE(Enabled(page, IDC_CO_BATCH_SIZE));
        // Printing in batches is ticked by default though disabled at first, so this click clears
        // it, and the batch size goes grey with it.
        ClickDlgButton(&page, IDC_CO_PRINT_IN_BATCHES);
        EXPECT_FALSE(Enabled(page, IDC_CO_BATCH_SIZE));
        ClickDlgButton(&page, IDC_CO_STATIONERY_INTEGRATED);
        EXPECT_FALSE(Enabled(page, IDC_CO_MINI_PACKING_LIST));
        SelectListItem(&page, IDC_CO_RULES, 1);
        ClickDlgButton(&page, IDC_CO_MOVE_UP);
        // Set before the set-up button is clicked. It runs while the defaults sheet is open on top
        // of the options sheet, so it sees what has been stored by that moment.
        m_others = [&](CDialog& defaults) {
            EXPECT_STREQ(defaults.GetWindowTextString().GetString(), "Options");
            EXPECT_EQ(Stored(1, "Name"), "R2") << "saved before the sheet opened";
            // The fallbacks false and -1 differ from the expected values, so a setting that was
            // not stored fails the check.
            EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "", "PrintLabelAfterCourierSubmit", false));
            EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "CourierStationeryToUse", -1), 1);
            ClickDlgButton(&defaults, IDCANCEL);
        };
        ClickDlgButton(&page, IDC_CO_SETUP_COURIERS);
        // Cancelling the options sheet does not undo what was saved when the defaults sheet
        // opened, as the two checks after the run show.
        ClickDlgButton(&sheet, IDCANCEL);
    });
    EXPECT_EQ(Stored(1, "Name"), "R2");
    // Falls back to true, so only a stored false passes.
    EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_TVLO, "", "LbPrintInBatches", true));
}

}  // namespace
