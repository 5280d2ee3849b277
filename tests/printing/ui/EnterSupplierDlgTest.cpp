// The Enter Supplier dialog driven through its controls: the last supplier
// shown and stored on OK (also when empty), Cancel storing nothing, Find over
// the live suppliers of a site on both engines (none, one, or several chosen
// from in the supplier manager), and the report question that opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SiteEngines.h"
#include "core/RegistryKey.h"
#include "core/ui/AssistantMessageDlg.h"
#include "database/BoundQuery.h"
#include "orders/ui/CustomerManager.h"
#include "platform/ui/UiApp.h"
#include "printing/ui/EnterSupplierDlg.h"
#include "resources/tvlo/CustomerManagerResource.h"
#include "resources/tvlo/EnterSupplierResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the Enter Supplier dialog as a user would, without one present. A modal dialog hook runs
// while DoModal is showing the dialog; it reads the field, types into it and presses a button, and
// the test then checks the answer, the stored last supplier and the recorded message boxes. The
// tests on this class need no site database. The Find tests further down use a second fixture with
// supplier rows, where pressing Find can open the supplier manager inside the same hook.
class EnterSupplierDlgTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
    }
    // The hooks of the tests refer to local variables of a body that has ended by now, so the hook
    // is removed before anything else is torn down.
    void TearDown() override {
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    // Opens the dialog, checks the text it shows, types the answer and presses the button.
    INT_PTR Enter(const char* shown, const char* typed, int button, CString* result = nullptr) {
        CEnterSupplier dialog;
        SetModalDialogHook([&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemTextString(IDC_ES_SUPPLIER), shown);
            TypeDlgItemText(&d, IDC_ES_SUPPLIER, typed);
            ClickDlgButton(&d, button);
        });
        INT_PTR answer = dialog.DoModal();
        if (result) *result = dialog.m_strSupplier;
        return answer;
    }
    // The default "-" tells a supplier that was never stored from one stored as empty text.
    CString Stored() { return m_reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "LastSupplier", "-"); }
    CRegistryKey m_reg;
    CStringArray m_boxes;
};

TEST_F(EnterSupplierDlgTest, OkRemembersTheSupplierAndCancelDoesNot) {
    CString result;
    EXPECT_EQ(Enter("", "O'Brien \\", IDOK, &result), IDOK);
    EXPECT_EQ(result, "O'Brien \\");
    EXPECT_EQ(Stored(), "O'Brien \\");
    // The dialog opens with the name stored by the OK before it. "Other" is typed and then dropped
    // by Cancel.
    EXPECT_EQ(Enter("O'Brien \\", "Other", IDCANCEL), IDCANCEL);
    EXPECT_EQ(Stored(), "O'Brien \\");
    // An empty name is stored too (the next dialog opens empty), and OK still ends the dialog.
    EXPECT_EQ(Enter("O'Brien \\", "", IDOK, &result), IDOK);
    EXPECT_TRUE(result.IsEmpty());
    // The field must open empty here, which shows that the empty name replaced the old one.
    EXPECT_EQ(Enter("", "", IDCANCEL), IDCANCEL);
    EXPECT_TRUE(m_boxes.IsEmpty());
}

TEST_F(EnterSupplierDlgTest, WithoutTheManagerFindIsNotAvailableAndTheDialogIsSound) {
    // With no picker set, Find has nothing to search with and only shows a message; the dialog
    // stays open with its text.
    SetEnterSupplierPicker(nullptr);
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "LastSupplier", "ACME");
    CEnterSupplier dialog;
    SetModalDialogHook([&](CDialog& d) {
        ExpectSoundLayout(d, "enter supplier", "opened");
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/EnterSupplier.png"));
        ClickDlgButton(&d, IDC_ES_FIND);
        // The search changes nothing.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ES_SUPPLIER), "ACME");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_EQ(m_boxes[0], "This command is not available yet.");
    EXPECT_EQ(dialog.m_strSupplier, "ACME");
}

TEST_F(EnterSupplierDlgTest, TheReportQuestionChoosesNothingOnNoOrCancel) {
    // The hooks below hold answer and button by reference, so changing a variable changes the next
    // reply without setting a new hook.
    int answer = IDNO;
    RecordMessageBoxTexts(m_boxes, [&](UINT type) {
        EXPECT_EQ(type & MB_YESNO, static_cast<UINT>(MB_YESNO));
        return answer;
    });
    int dialogs = 0;
    int button = IDCANCEL;
    SetModalDialogHook([&](CDialog& d) {
        ++dialogs;
        TypeDlgItemText(&d, IDC_ES_SUPPLIER, "ACME");
        ClickDlgButton(&d, button);
    });
    const char* question = "Do you want to produce a Picking List for a specific supplier?";
    CString supplier;
    // With No the question itself ends the matter and no supplier dialog opens.
    EXPECT_FALSE(ChooseReportSupplier(question, supplier));
    EXPECT_EQ(dialogs, 0);
    answer = IDYES;
    EXPECT_FALSE(ChooseReportSupplier(question, supplier));
    EXPECT_EQ(dialogs, 1);
    // "ACME" was typed before Cancel was pressed, but a cancelled dialog must not pass it on to
    // the caller.
    EXPECT_TRUE(supplier.IsEmpty());
    button = IDOK;
    EXPECT_TRUE(ChooseReportSupplier(question, supplier));
    EXPECT_EQ(supplier, "ACME");
    // One question for each of the three calls, whatever the answer was.
    ASSERT_EQ(m_boxes.GetSize(), 3);
    EXPECT_EQ(m_boxes[0], question);
}

// Adds a site database with suppliers on each engine, a record of the messages shown and a way to
// choose in the supplier manager.
class EnterSupplierFindTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before the site is used.
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        const struct {
            long type, state;
            CString id;
        } rows[] = {
            {2, 0, "ACME-1"},         {2, 0, "ACME-2"},        {2, 1, "ACME-OLD"},
            {0, 0, "ACME-CUSTOMER"},  {1, 0, "ACME-DELIVERY"}, {2, 0, "O'Brien \\ 50%"},
            {2, 0, "O'Brien \\ 50x"}, {2, 0, "Q[1]"},          {2, 0, "Q1"},
            {2, 0, kFifty},           {2, 0, kFifty + "!"},
        };
        long seq = 1;
        for (const auto& r : rows)
            ASSERT_TRUE(ExecuteBound(*conn,
                                     "INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, nType, nState, bWholesale, "
                                     "bIncMailings) VALUES (?, ?, 'Name', ?, ?, 0, 0)",
                                     {BoundLong(seq++), BoundText(r.id), BoundLong(r.type), BoundLong(r.state)}));
        SetMessageBoxHook([this](const CString& text, const CString&, UINT) {
            said.Add(text);
            return IDOK;
        });
        // The picker is global to the process, so TearDown takes it away again.
        SetEnterSupplierPicker(SelectSupplierInManager);
    }
    void TearDown() override {
        SetEnterSupplierPicker(nullptr);
        ClearUiTestHooks();
        // The connection is closed before the base class takes the site down. In a skipped test it
        // was never opened and this does nothing.
        conn.reset();
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // Types the text, presses Find and gives the field's text; the manager, when shown, goes to choose.
    CString Find(CDialog& d, const CString& typed) {
        TypeDlgItemText(&d, IDC_ES_SUPPLIER, typed);
        ClickDlgButton(&d, IDC_ES_FIND);
        return d.GetDlgItemTextString(IDC_ES_SUPPLIER);
    }
    // Column 0 of the manager's rows, sorted and joined by ",".
    static CString Listed(CCustomerManager& m) {
        std::vector<std::string> ids;
        for (int i = 0; i < m.m_list.GetItemCount(); ++i) ids.push_back(m.m_list.GetItemText(i, 0).str());
        std::sort(ids.begin(), ids.end());
        CString joined;
        for (const std::string& id : ids) joined += (joined.IsEmpty() ? "" : ",") + CString(id.c_str());
        return joined;
    }
    // Fifty characters of two bytes each.
    static inline const CString kFifty = [] {
        CString text;
        for (int i = 0; i < 50; ++i) text += "é";
        return text;
    }();

    std::unique_ptr<CDatabaseConnection> conn;
    CStringArray said;
    // What to do in the manager when it opens; when empty, the hook cancels the manager.
    std::function<void(CCustomerManager&)> choose;
    int managers = 0;
};

TEST_P(EnterSupplierFindTest, FindTakesOneLiveSupplierOrLetsTheManagerChoose) {
    SKIP_SITE_WITHOUT_MARIADB();
    CEnterSupplier dialog;
    // This one hook is called for every modal dialog, including those opened while it is still
    // running for the supplier dialog. The kind of dialog decides the branch, and only the
    // supplier dialog itself goes on to the checks below.
    SetModalDialogHook([&](CDialog& d) {
        if (dynamic_cast<CAssistantMessage*>(&d)) return ClickDlgButton(&d, IDOK);
        if (auto* manager = dynamic_cast<CCustomerManager*>(&d)) {
            ++managers;
            if (choose) choose(*manager);
            else ClickDlgButton(&d, IDCANCEL);
            return;
        }
        if (&d != &dialog) return;

        // Several: the manager lists the live suppliers only, also with deleted rows shown; OK takes the chosen one.
        choose = [&](CCustomerManager& m) {
            EXPECT_EQ(m.GetWindowTextString(), "Suppliers");
            EXPECT_EQ(Listed(m), "ACME-1,ACME-2");
            ClickDlgButton(&m, IDC_CM_SHOW_DELETED);
            EXPECT_EQ(Listed(m), "ACME-1,ACME-2");
            for (int i = 0; i < m.m_list.GetItemCount(); ++i)
                if (m.m_list.GetItemText(i, 0) == "ACME-2") SelectListItem(&m, IDC_CM_LIST, i);
            // Lets the messages of the selection be handled before the picture is taken and OK is
            // pressed.
            PumpMessages();
            EXPECT_TRUE(SaveWindowImage(&m, CString(TVLO_TEST_OUTPUT_DIR) + "/EnterSupplierFindManager.png"));
            ClickDlgButton(&m, IDOK);
        };
        EXPECT_EQ(Find(d, "ACME"), "ACME-2");
        EXPECT_EQ(managers, 1);
        EXPECT_EQ(said.GetSize(), 0);

        // Cancel in the manager finds nothing and leaves the typed text.
        choose = nullptr;
        // "CME-" stands inside the IDs, so part of an ID is enough for a match. It fits both live
        // ACME suppliers and opens the manager again.
        EXPECT_EQ(Find(d, "CME-"), "CME-");
        EXPECT_EQ(managers, 2);
        ASSERT_EQ(said.GetSize(), 1);
        EXPECT_EQ(said[0], "No matching supplier found");

        // One match, or none: no manager. Deleted suppliers and customers are never found; "%", "_" and "[" are
        // no wildcards; quotes and backslashes are plain text.
        const struct {
            CString typed, field;
            bool found;
        } cases[] = {
            {"ACME-1", "ACME-1", true},
            {"OLD", "OLD", false},
            {"CUSTOMER", "CUSTOMER", false},
            {"DELIVERY", "DELIVERY", false},
            {"O'Brien \\ 50%", "O'Brien \\ 50%", true},
            {"ACME_1", "ACME_1", false},
            {"[1]", "Q[1]", true},
            {"'; DROP TABLE TCustomer; --", "'; DROP TABLE TCustomer; --", false},
        };
        for (const auto& c : cases) {
            // None of these cases may open the manager. If one does, this reports it and cancels,
            // so the test goes on instead of waiting.
            choose = [&](CCustomerManager& m) {
                ADD_FAILURE() << c.typed.GetString() << ": one match or none, yet " << Listed(m).GetString();
                ClickDlgButton(&m, IDCANCEL);
            };
            said.RemoveAll();
            EXPECT_EQ(Find(d, c.typed), c.field) << c.typed.GetString();
            EXPECT_EQ(said.GetSize(), c.found ? 0 : 1) << c.typed.GetString();
            if (!c.found && said.GetSize() == 1) {
                EXPECT_EQ(said[0], "No matching supplier found");
            }
        }

        // The field holds fifty characters: a longer ID is refused whole, not cut to another supplier's.
        said.RemoveAll();
        choose = nullptr;
        // Only the ID of fifty characters plus "!" contains this text, so it is the single match.
        // At 51 characters it doesn't fit the field, and the typed text stays with a message.
        EXPECT_EQ(Find(d, "é!"), "é!");
        ASSERT_EQ(said.GetSize(), 1);
        EXPECT_EQ(said[0],
                  "The supplier ID \"" + kFifty + "!\" is longer than 50 characters and cannot be entered here");
        // Makes a choice for the manager. The ID is copied into the inner function because the
        // parameter is gone by the time the manager opens.
        const auto pick = [&](const CString& id) {
            return [&, id](CCustomerManager& m) {
                EXPECT_EQ(Listed(m), kFifty + "," + kFifty + "!");
                for (int i = 0; i < m.m_list.GetItemCount(); ++i)
                    if (m.m_list.GetItemText(i, 0) == id) SelectListItem(&m, IDC_CM_LIST, i);
                PumpMessages();
                ClickDlgButton(&m, IDOK);
            };
        };
        choose = pick(kFifty + "!");
        EXPECT_EQ(Find(d, kFifty), kFifty);  // the typed text stays
        // The first message is from the search for "é!", the second from choosing the long ID
        // here.
        EXPECT_EQ(said.GetSize(), 2);
        choose = pick(kFifty);
        EXPECT_EQ(Find(d, kFifty), kFifty);
        // The field shows the same text after both choices, so the message count tells them apart:
        // the ID of exactly fifty characters is accepted without a new message. The characters
        // take two bytes each, so the limit counts characters and not bytes.
        EXPECT_EQ(said.GetSize(), 2);
        // All 11 rows are still there, so neither the searches nor the typed SQL text changed the
        // table.
        EXPECT_EQ(conn->QueryLong("SELECT COUNT(*) FROM TCustomer"), 11);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // OK hands the full fifty characters to the caller.
    EXPECT_EQ(dialog.m_strSupplier, kFifty);
}

// Only the Find tests depend on the database and run once per engine; the tests on the first
// fixture run once.
INSTANTIATE_TEST_SUITE_P(Engines, EnterSupplierFindTest, ALL_ENGINES,
                         EngineName);

}  // namespace
