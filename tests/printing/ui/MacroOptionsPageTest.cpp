// The "Printing Fields" page on both engines, driven through its controls in
// an options sheet: the rows in TText order, the button states, delete and
// move written to TText only on OK, the address width's range and the column widths.
#include <gtest/gtest.h>

#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "printing/ReportText.h"
#include "printing/ui/MacroOptionsPage.h"
#include "printing/ui/PrintingFieldDlg.h"
#include "resources/tvlo/PrintFieldsResource.h"
#include "tests/support/SiteEngines.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Fixture that runs the page inside a real modal property sheet: Run installs a hook, the hook
// drives the controls while DoModal is running, and the test reads TText back through Stored once
// the sheet has closed. Listed and Stored both build field names each followed by a space, so
// screen order and saved order can be checked against the same kind of literal.
class MacroOptionsPageTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        // The lambda reads m_answer each time a box is shown, so a test changes the reply by
        // assigning the member between clicks.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_boxes.Add(text);
            return m_answer;
        });
    }
    void TearDown() override {
        // Both hooks are set through free functions and outlive the fixture object. The one from
        // Run refers to its local sheet and to the caller's drive function, so neither hook may
        // stay installed for the next test.
        SetModalDialogHook(nullptr);
        SetPrintingFieldEditor(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // The rows differ in sField alone, so a list of field names is enough to tell their order. The
    // return type must stay void because ASSERT_TRUE returns from the function it stands in.
    void AddRows(std::initializer_list<const char*> fields) {
        CDatabaseConnection conn;
        for (const char* field : fields)
            ASSERT_TRUE(ExecuteBound(conn,
                                     "INSERT INTO TText (sField, sValue, sDesc, nType, sCheckField, sCheckValue, "
                                     "nCheckOp) VALUES (?, 'v', 'd', 0, '', '', 0)",
                                     {BoundText(field)}));
    }
    static CString Stored() {
        CString all;
        CDatabaseConnection conn;
        CReportText rs(&conn.m_database);
        // The word "closed" matches no expected list, so a recordset that fails to open is not
        // mistaken for an empty table.
        if (!rs.Open()) return "closed";
        for (; !rs.IsEOF(); rs.MoveNext()) all += rs.m_sField + " ";
        rs.Close(TRUE);
        return all;
    }
    static CString Listed(CListCtrl& list) {
        CString all;
        for (int i = 0; i < list.GetItemCount(); ++i) all += list.GetItemText(i, 0) + " ";
        return all;
    }
    // Returns the ID that closed the sheet. The hook tells the sheet from other dialogs by its
    // address; a nested Printing Field dialog is counted and cancelled at once, so that it does
    // not wait for input.
    INT_PTR Run(CMacroOptionsPage& page, const std::function<void(CDialog& sheet)>& drive) {
        CPropertySheet sheet("Options");
        sheet.AddPage(&page);
        SetModalDialogHook([&](CDialog& d) {
            if (&d == &sheet) drive(d);
            else if (dynamic_cast<CPrintingFieldDlg*>(&d) && ++m_nested) ClickDlgButton(&d, IDCANCEL);
        });
        return sheet.DoModal();
    }
    static bool Enabled(CWnd& w, int id) { return w.GetDlgItem(id)->IsWindowEnabled(); }

    CStringArray m_boxes;
    int m_answer = IDYES;
    int m_nested = 0;
};

TEST_P(MacroOptionsPageTest, DeleteAndMoveReachTTextOnlyOnOk) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    AddRows({"[%A%]", "[%B%]", "[%C%]"});
    // Cancel: the list changes, TText does not.
    {
        CMacroOptionsPage page;
        page.m_nIncludeCountry = 2;
        page.m_nAddressWidth = 35;
        // No row is selected here by the test: Delete acts on the row the page selects on opening,
        // and m_answer is still IDYES.
        EXPECT_EQ(Run(page,
                      [&](CDialog& sheet) {
                          EXPECT_EQ(Listed(page.m_list), "[%A%] [%B%] [%C%] ");
                          ClickDlgButton(&page, IDC_PF_DELETE);
                          ClickDlgButton(&sheet, IDCANCEL);
                      }),
                  IDCANCEL);
    }
    EXPECT_EQ(Stored(), "[%A%] [%B%] [%C%] ");

    CMacroOptionsPage page;
    page.m_nIncludeCountry = 2;
    page.m_nAddressWidth = 35;
    EXPECT_EQ(Run(page,
                  [&](CDialog& sheet) {
                      CListCtrl& list = page.m_list;
                      EXPECT_EQ(Listed(list), "[%A%] [%B%] [%C%] ");
                      // A search from -1 starts before the first row, so 0 means the top row is
                      // selected and -1 means none is. With the top row selected, only Move Down
                      // has somewhere to go.
                      EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
                      EXPECT_FALSE(Enabled(page, IDC_PF_MOVE_UP));
                      EXPECT_TRUE(Enabled(page, IDC_PF_MOVE_DOWN));
                      EXPECT_TRUE(Enabled(page, IDC_PF_ADD));
                      EXPECT_TRUE(page.IsDlgButtonChecked(IDC_PF_COUNTRY_NOT_UK));
                      SaveWindowImage(&sheet, TVLO_TEST_OUTPUT_DIR "/dialog-193.png");
                      ExpectSoundLayout(page, "printing fields page", "shown");
                      ExpectSoundLayout(sheet, "printing fields sheet", "shown");

                      // No and Cancel to the question keep the row.
                      for (int answer : {IDNO, IDCANCEL}) {
                          m_answer = answer;
                          ClickDlgButton(&page, IDC_PF_DELETE);
                          EXPECT_EQ(list.GetItemCount(), 3);
                      }
                      // m_boxes collects over the whole test, so entry 0 is the question asked on
                      // the cancelled sheet above.
                      EXPECT_EQ(m_boxes[0], "Are you sure that you want to delete the item?");
                      m_answer = IDYES;
                      ClickDlgButton(&page, IDC_PF_DELETE);
                      EXPECT_EQ(Listed(list), "[%B%] [%C%] ");
                      // A delete leaves nothing selected, which is why the five buttons that work
                      // on a row go grey. A row has to be selected again before the move below.
                      EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
                      for (int id : {IDC_PF_COPY, IDC_PF_EDIT, IDC_PF_DELETE, IDC_PF_MOVE_UP, IDC_PF_MOVE_DOWN})
                          EXPECT_FALSE(Enabled(page, id)) << id;
                      // Row 1 is the last of the two left, so Move Down is off. Moving it up gives
                      // C, B, and the selection follows the row to index 0.
                      SelectListItem(&page, IDC_PF_LIST, 1);
                      EXPECT_FALSE(Enabled(page, IDC_PF_MOVE_DOWN));
                      ClickDlgButton(&page, IDC_PF_MOVE_UP);
                      EXPECT_EQ(Listed(list), "[%C%] [%B%] ");
                      EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);

                      // Add opens the Printing Field dialog; its Cancel adds nothing.
                      ClickDlgButton(&page, IDC_PF_ADD);
                      EXPECT_EQ(m_nested, 1);
                      EXPECT_EQ(list.GetItemCount(), 2);

                      // The width's range: 4 and 1001 refused.
                      for (const char* width : {"4", "1001"}) {
                          // These are the values just outside 5 to 1000. A refused OK must keep
                          // the sheet running and write nothing: the list already holds C, B while
                          // TText still holds A, B, C.
                          TypeDlgItemText(&page, IDC_PF_WIDTH, width);
                          ClickDlgButton(&sheet, IDOK);
                          EXPECT_TRUE(sheet.IsRunningModal()) << width;
                          EXPECT_EQ(Stored(), "[%A%] [%B%] [%C%] ") << width;
                      }
                      TypeDlgItemText(&page, IDC_PF_WIDTH, "1000");
                      // Column 2 is resized on the control itself; the width is expected back from
                      // the registry as MacroDefCol2 after OK.
                      list.SetColumnWidth(2, 77);
                      ClickDlgButton(&sheet, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(page.m_nAddressWidth, 1000);
    EXPECT_EQ(Stored(), "[%C%] [%B%] ");
    EXPECT_EQ(CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "MacroDefCol2", -1), 77);
}

TEST_P(MacroOptionsPageTest, EditAndCopyGoThroughThePrintingFieldDialog) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    AddRows({"[%A%]"});
    // Stands in for the dialog. Only Add is expected to pass preset as false, so Copy and Edit
    // keep the field name. The quote and backslash in the value check that such text is stored
    // unchanged.
    SetPrintingFieldEditor([](CPrintFieldRow& row, bool preset, CWnd*) {
        if (!preset) row.sField = "[%NEW%]";
        row.sValue = "It's \\ new";
        return true;
    });
    CMacroOptionsPage page;
    page.m_nIncludeCountry = 0;
    // The lowest width that OK accepts.
    page.m_nAddressWidth = 5;
    Run(page, [&](CDialog& sheet) {
        ClickDlgButton(&page, IDC_PF_COPY);
        ClickDlgButton(&page, IDC_PF_EDIT);
        ClickDlgButton(&page, IDC_PF_ADD);
        EXPECT_EQ(Listed(page.m_list), "[%A%] [%A%] [%NEW%] ");
        // The first row started with the value v, so the new text here shows that Edit worked on
        // it and not on the copy.
        EXPECT_EQ(page.m_list.GetItemText(0, 2), "It's \\ new");
        ClickDlgButton(&sheet, IDOK);
    });
    CDatabaseConnection conn;
    CReportText rs(&conn.m_database);
    ASSERT_TRUE(rs.Open());
    int rows = 0;
    for (; !rs.IsEOF(); rs.MoveNext(), ++rows) EXPECT_EQ(rs.m_sValue, "It's \\ new");
    // The loop above would also pass on an empty table, so the count has to be checked too.
    EXPECT_EQ(rows, 3);
    rs.Close(TRUE);
}

INSTANTIATE_TEST_SUITE_P(Engines, MacroOptionsPageTest, ALL_ENGINES, EngineName);

}  // namespace
