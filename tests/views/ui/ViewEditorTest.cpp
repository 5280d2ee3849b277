// The view editor offscreen over real views files: pictured and resized; fields moved, ordered and amended (field
// references stored by id); views made, renamed and deleted; the question on a change of view; OK's refusal, Cancel
// leaving everything as it was; a view exported and imported in another program folder through the buttons.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "UiTest.h"
#include "core/FileHelpers.h"
#include "database/ViewField.h"
#include "mainwindow/OrderViews.h"
#include "platform/ProgramFolder.h"
#include "platform/Window.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/FieldValueListStore.h"
#include "views/ui/CustomFieldDlg.h"
#include "views/ui/ViewEditor.h"
#include "views/ui/ViewEditorResources.h"
#include "views/ui/ViewOrderResources.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {

// The last two fields have IDs 12 and 40, unlike their section numbers 4 and 5, and the tests look
// fields up by ID. Classes 1, 2 and 11 appear in the editor as Order, Invoice and Custom Value :
// Fixed, so the type list has something to switch between.
const char* const kFields =
    "[Field1]\r\nID=1\r\nFieldSQL=TOrder.sSalesNum\r\nName=Order No\r\nClass=1\r\n"
    "[Field2]\r\nID=2\r\nFieldSQL=Invoice.sName\r\nName=Name\r\nClass=2\r\n"
    "[Field3]\r\nID=3\r\nFieldSQL=TOrder.dGrandTotal\r\nName=Total\r\nClass=1\r\nFilterType=10\r\nSortType=4\r\n"
    "[Field4]\r\nID=12\r\nFieldSQL=TOrder.dOrderDate\r\nName=Order Date\r\nClass=1\r\nFilterType=2\r\n"
    "[Field5]\r\nID=40\r\nFieldSQL=\r\nName=Custom Value 1\r\nClass=11\r\n";

// Joins the rows with "|", so that one comparison checks their texts, number and order. An empty
// list gives "". The control must exist in the dialog, as the pointer is used unchecked.
CString Texts(CWnd& d, int id) {
    CString all;
    auto* list = static_cast<CListBox*>(d.GetDlgItem(id));
    for (int i = 0; i < list->GetCount(); ++i) {
        CString t;
        list->GetText(i, t);
        all += (i ? "|" : "") + t;
    }
    return all;
}
// Joined the same way as a list box; which row is chosen does not show in the result.
CString ComboTexts(CWnd& d, int id) {
    CString all;
    auto* combo = static_cast<CComboBox*>(d.GetDlgItem(id));
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString t;
        combo->GetLBText(i, t);
        all += (i ? "|" : "") + t;
    }
    return all;
}
bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
// SetCurSel does not notify the parent, so the CBN_SELCHANGE a user's choice would cause is sent
// by hand. SendMessage returns only when the dialog has handled it, so any question it raises has
// been answered by then.
void SelectCombo(CWnd& d, int id, int index) {
    static_cast<CComboBox*>(d.GetDlgItem(id))->SetCurSel(index);
    d.SendMessage(WM_COMMAND, MAKELONG(id, CBN_SELCHANGE), 0);
}

class ViewEditorTest : public UiTest {
protected:
    // The views files are written here, but loading is left to each test, which can then rewrite
    // them or use another COrderViews.
    void SetUp() override {
        UiTest::SetUp();
        RegisterViewEditorResources();
        RegisterViewOrderResources();
        RegisterViewsWindowsResources();
        WriteViews({"Default View", "Second", "Third"});
        // Each message box is recorded and answered with the current m_answer instead of waiting
        // for a user. A test sets m_answer before the click that raises the question.
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_texts.Add(text);
            return m_answer;
        });
        // Handlers are found by dialog template, so a dialog opened from within another handler is
        // served too. A dialog without a handler, or one its handler leaves open, is cancelled,
        // which keeps DoModal from waiting forever.
        SetModalDialogHook([this](CDialog& d) {
            auto handler = m_handlers.find(d.GetTemplateId());
            if (handler != m_handlers.end()) handler->second(d);
            if (d.IsRunningModal()) ClickDlgButton(&d, IDCANCEL);
        });
    }
    void TearDown() override {
        // The backend's lambda holds this fixture's address, so it is taken out before the fixture
        // goes.
        SetMessageBoxBackend(nullptr);
        UiTest::TearDown();
    }
    // Views v show Order No and Name; view 1 also Total before Name, with an inline filter on Name.
    static void WriteViews(const std::vector<std::string>& names, const char* folder = "") {
        // The folder is joined to the path as it stands, so one that is not empty must bring its
        // own trailing separator. Existing files of the same names are replaced.
        const CString home = GetProgramFilePath("");
        std::string text = "[Views]\r\nNumViews=" + std::to_string(names.size()) + "\r\n";
        // Names are numbered from 1 but the Order, Name and InlineFilter keys from 0: "Second" is
        // ViewName2, and its columns are in Order1. The tests' view numbers count from 0 too.
        for (size_t v = 0; v < names.size(); ++v) text += "ViewName" + std::to_string(v + 1) + "=" + names[v] + "\r\n";
        text += "[Field1]\r\n";
        for (size_t v = 0; v < names.size(); ++v) text += "Order" + std::to_string(v) + "=1\r\n";
        text += "[Field2]\r\nInlineFilterValue1=O'Neil\r\nInlineFilterType1=1\r\nInlineFilterOn1=1\r\n";
        for (size_t v = 0; v < names.size(); ++v)
            text += "Order" + std::to_string(v) + "=" + (v == 1 ? "3" : "2") + "\r\n";
        // With two or more views, view 1 reads Order No (1), Total (2), Name (3), with Total
        // captioned Grand Total. With a single view the section is left out, so no view shows
        // Total.
        if (names.size() > 1) text += "[Field3]\r\nOrder1=2\r\nName1=Grand Total\r\n";
        WriteWholeFile(CString(home) + folder + TVLO_ORDER_FIELDS_FILE, kFields);
        WriteWholeFile(CString(home) + folder + TVLO_USER_FIELDS_FILE, text);
    }
    // Looks for a part of any text recorded so far. Texts pile up over a test, so m_texts must be
    // emptied before checking that something was not said or was said again.
    bool Said(const char* text) const {
        for (int i = 0; i < m_texts.GetSize(); ++i)
            if (m_texts[i].Find(text) >= 0) return true;
        return false;
    }
    // Finds the field by its ID, since its place in the array is no part of what the tests rely
    // on. The reference is into the given views, and a missing ID ends the test by an exception
    // instead of a bad access.
    static CViewField& Field(COrderViews& views, long id) {
        for (int i = 0; i < views.m_arrFields.GetSize(); ++i)
            if (views.m_arrFields[i]->m_nID == id) return *views.m_arrFields[i];
        throw std::runtime_error("no field");
    }
    // The name dialog answered with the text.
    void AnswerName(const char* name, int copyFrom = -1) {
        // The handler keeps only the pointer to the name, so the text must live until the dialog
        // has run; the callers pass literals. With copyFrom at -1 the copy list is left untouched.
        m_handlers[IDD_CUSTOM_FIELD] = [name, copyFrom](CDialog& d) {
            if (copyFrom >= 0) SelectCombo(d, IDC_CUSTOM_FIELD_COPY_LIST, copyFrom);
            TypeDlgItemText(&d, IDC_CUSTOM_FIELD_TEXT, name);
            ClickDlgButton(&d, IDOK);
        };
    }
    COrderViews m_views;
    int m_current = 1;
    CStringArray m_texts;
    // One answer serves all message boxes until a test changes it. Yes as the default lets
    // deletions go through.
    int m_answer = IDYES;
    // A handler may set another template's entry while it runs, because std::map leaves its other
    // elements in place. Replacing its own entry would destroy the function being executed.
    std::map<UINT, std::function<void(CDialog&)>> m_handlers;
};

TEST_F(ViewEditorTest, ShowsTheViewPicturedResizedAndMovesFields) {
    // The 5 is the number of field definitions in kFields, not of views, of which there are three.
    ASSERT_EQ(m_views.LoadViews(m_current), 5);
    CViewEditor editor(m_views, 1, true);
    m_handlers[IDD_VIEW_EDITOR] = [&](CDialog& d) {
        EXPECT_STREQ(ComboTexts(d, IDC_VIEW_EDITOR_VIEW), "Default View|Second|Third");
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Order No|Grand Total|Name");
        // The types as met (not shown first); the first one's fields not shown are available.
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_TYPES), "Order|Custom Value : Fixed|Invoice");
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_AVAILABLE), "Order Date");
        // The caption in this view comes first and the field's own name in brackets; here both are
        // the same. It also shows that the first row starts as the current one, which is why Up is
        // disabled.
        EXPECT_STREQ(d.GetDlgItem(IDC_VIEW_EDITOR_NAME)->GetWindowTextString(), "Order No (Order No)");
        EXPECT_STREQ(d.GetDlgItem(IDC_VIEW_EDITOR_TYPE)->GetWindowTextString(), "Order");
        EXPECT_FALSE(Enabled(d, IDC_VIEW_EDITOR_UP));
        EXPECT_TRUE(Enabled(d, IDC_VIEW_EDITOR_DELETE));
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/dialog-144.png"));
        ExpectSoundLayout(d, "dialog 144", "as designed");
        CRect designed;
        d.GetClientRect(&designed);
        // Both sizes are reckoned from the designed one, not from each other: 30 pixels less each
        // way, then 160 more.
        for (int grow : {-30, 160}) {
            ResizeWindowClient(&d, designed.Width() + grow, designed.Height() + grow);
            ExpectSoundLayout(d, "dialog 144", grow < 0 ? "shrunk" : "grown");
        }
        // Order Date in, moved up before Name; Name out; the custom value class offers its field.
        ClickDlgButton(&d, IDC_VIEW_EDITOR_ADD);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Order No|Grand Total|Name|Order Date");
        EXPECT_FALSE(Enabled(d, IDC_VIEW_EDITOR_ADD));
        // Up moves Order Date without selecting it first, so this also checks that an added field
        // becomes the current row.
        ClickDlgButton(&d, IDC_VIEW_EDITOR_UP);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Order No|Grand Total|Order Date|Name");
        SelectListItem(&d, IDC_VIEW_EDITOR_SELECTED, 3);
        EXPECT_FALSE(Enabled(d, IDC_VIEW_EDITOR_DOWN));
        ClickDlgButton(&d, IDC_VIEW_EDITOR_REMOVE);
        // Name is of another class than the one shown: it leaves without appearing among the available.
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_AVAILABLE), "");
        // Row 2 is Invoice, the class of the Name field just removed, and row 1 below is the
        // custom value class.
        SelectListItem(&d, IDC_VIEW_EDITOR_TYPES, 2);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_AVAILABLE), "Name");
        SelectListItem(&d, IDC_VIEW_EDITOR_TYPES, 1);
        DoubleClickListItem(&d, IDC_VIEW_EDITOR_AVAILABLE, 0);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Order No|Grand Total|Order Date|Custom Value 1");
        // < All empties the selection: OK refuses and the editor stays; All > takes the class back.
        ClickDlgButton(&d, IDC_VIEW_EDITOR_REMOVE_ALL);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "");
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_AVAILABLE), "Custom Value 1");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(Said("You must select at least one field"));
        EXPECT_TRUE(d.IsRunningModal());
        // The class chosen is still the custom one, so All > brings in only Custom Value 1. The
        // Order class must be chosen for a second All > to add its three fields, which follow in
        // the order of their own names: Order Date, Order No, Total (captioned Grand Total).
        ClickDlgButton(&d, IDC_VIEW_EDITOR_ADD_ALL);
        SelectListItem(&d, IDC_VIEW_EDITOR_TYPES, 0);
        ClickDlgButton(&d, IDC_VIEW_EDITOR_ADD_ALL);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Custom Value 1|Order Date|Order No|Grand Total");
        // Row 1 is Order Date; Down puts it below Order No, giving Custom Value 1, Order No, Order
        // Date, Grand Total. These become orders 1 to 4 in the check after OK.
        SelectListItem(&d, IDC_VIEW_EDITOR_SELECTED, 1);
        ClickDlgButton(&d, IDC_VIEW_EDITOR_DOWN);
        ClickDlgButton(&d, IDOK);
    };
    ASSERT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(editor.m_nCurrentView, 1);
    EXPECT_TRUE(m_views.m_bViewsChanged);
    struct Column {
        long id, order;
        bool changed;
    };
    // Order 0 means that the view does not show the field, as for Name (ID 2), which was removed
    // and never put back. It counts as changed like the fields that moved.
    for (const Column& c :
         {Column{40, 1, true}, Column{1, 2, true}, Column{12, 3, true}, Column{3, 4, true}, Column{2, 0, true}}) {
        EXPECT_EQ(Field(m_views, c.id).m_nOrder[1], c.order) << c.id;
        EXPECT_EQ(Field(m_views, c.id).m_bChanged != 0, c.changed) << c.id;
    }
    // The other views are as they were.
    EXPECT_EQ(Field(m_views, 2).m_nOrder[0], 2);
    EXPECT_EQ(Field(m_views, 2).m_nOrder[2], 2);
}

TEST_F(ViewEditorTest, AmendedFieldsStoreTheirReferencesByIdAndLoseTheirFilter) {
    ASSERT_EQ(m_views.LoadViews(m_current), 5);
    CViewEditor editor(m_views, 1, true);
    // Limits the picture and the layout check to the first opening of the form.
    int tries = 0;
    m_handlers[IDD_CUSTOM_FIELD] = [&](CDialog& d) {
        EXPECT_STREQ(d.GetWindowTextString(), "Amend field details Name (ID=2) field");
        EXPECT_STREQ(d.GetDlgItem(IDC_CUSTOM_FIELD_VALUE_LABEL)->GetWindowTextString(), "Default &field value:");
        EXPECT_FALSE(d.GetDlgItem(IDC_CUSTOM_FIELD_COPY_LIST)->IsWindowVisible());
        EXPECT_FALSE(Enabled(d, IDC_CUSTOM_FIELD_ORIGINAL)) << "the column bears its own name";
        if (tries++ == 0) {
            EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/dialog-147-field.png"));
            ExpectSoundLayout(d, "dialog 147", "field form");
        }
        // A name another column bears is refused.
        TypeDlgItemText(&d, IDC_CUSTOM_FIELD_TEXT, "Grand Total");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());
        TypeDlgItemText(&d, IDC_CUSTOM_FIELD_TEXT, "Zoë's \"buyer\"");
        // Four cases in one value: two references to captions of this view, one to a name that no
        // column bears, and one without its closing mark.
        TypeDlgItemText(&d, IDC_CUSTOM_FIELD_VALUE, "[%Grand Total%] for [%Order No%] [%Nobody%] [%unended");
        ClickDlgButton(&d, IDOK);
    };
    m_handlers[IDD_VIEW_EDITOR] = [&](CDialog& d) {
        // Row 2 is Name, the only field given an inline filter by WriteViews, so the loss of the
        // filter can be checked after OK.
        SelectListItem(&d, IDC_VIEW_EDITOR_SELECTED, 2);
        ClickDlgButton(&d, IDC_VIEW_EDITOR_AMEND);
        EXPECT_TRUE(Said("The name has already been used"));
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Order No|Grand Total|Zoë's \"buyer\"");
        // The stored IDs are turned back into captions for display. The unknown name has become
        // Invalid ID -1, and the unended reference is plain text that stays as typed.
        EXPECT_STREQ(d.GetDlgItem(IDC_VIEW_EDITOR_VALUE)->GetWindowTextString(),
                     "[%Grand Total%] for [%Order No%] [%Invalid ID -1%] [%unended");
        EXPECT_STREQ(d.GetDlgItem(IDC_VIEW_EDITOR_NAME)->GetWindowTextString(), "Zoë's \"buyer\" (Name)");
        ClickDlgButton(&d, IDOK);
    };
    ASSERT_EQ(editor.DoModal(), IDOK);
    const CViewField& name = Field(m_views, 2);
    EXPECT_STREQ(name.m_sCaption[1], "Zoë's \"buyer\"");
    // Grand Total is stored as 3 and Order No as 1, the fields' IDs, so a later change of caption
    // does not break the reference.
    EXPECT_STREQ(name.m_sLookupSQL[1], "[%3%] for [%1%] [%Invalid ID -1%] [%unended");
    EXPECT_EQ(name.m_nInlineFilterType[1], kNoInlineFilterCriterion);
    EXPECT_STREQ(name.m_sInlineFilterValue[1], "");
    EXPECT_STREQ(name.m_sCaption[0], "Name") << "only the current view";
    EXPECT_TRUE(name.m_bChanged);
}

TEST_F(ViewEditorTest, NewRenameAndDeleteCommitOnOkAndCancelLeavesTheViewsAsTheyWere) {
    ASSERT_EQ(m_views.LoadViews(m_current), 5);
    // Marks view 1's record with an option that none of the files set, to tell later whether a
    // copy takes the whole record and whether a deletion moves the records along with the columns.
    m_views.m_list.m_views[1].SetOption("OutputFormat", "3");
    {
        // The first editor makes, tries to rename and deletes, then is cancelled; the checks after
        // it read the shared m_views, which must not show any of that.
        CViewEditor editor(m_views, 1, false);
        m_handlers[IDD_VIEW_EDITOR] = [&](CDialog& d) {
            m_handlers[IDD_CUSTOM_FIELD] = [](CDialog& name) {
                // The name form: the copy list under the name, OK and Cancel right below.
                EXPECT_STREQ(name.GetWindowTextString(), "New view");
                EXPECT_TRUE(name.GetDlgItem(IDC_CUSTOM_FIELD_COPY_LIST)->IsWindowVisible());
                EXPECT_FALSE(name.GetDlgItem(IDC_CUSTOM_FIELD_VALUE)->IsWindowVisible());
                EXPECT_TRUE(SaveWindowImage(&name, CString(TVLO_TEST_OUTPUT_DIR) + "/dialog-147-name.png"));
                ExpectSoundLayout(name, "dialog 147", "name form");
                SelectCombo(name, IDC_CUSTOM_FIELD_COPY_LIST, 1);
                TypeDlgItemText(&name, IDC_CUSTOM_FIELD_TEXT, "Copy");
                ClickDlgButton(&name, IDOK);
            };
            ClickDlgButton(&d, IDC_VIEW_EDITOR_NEW);
            EXPECT_STREQ(ComboTexts(d, IDC_VIEW_EDITOR_VIEW), "Default View|Second|Third|Copy");
            // Second is taken, so the dialog refuses it and stays open. The fixture's hook then
            // cancels it, which lets the click on Rename return.
            AnswerName("Second");
            ClickDlgButton(&d, IDC_VIEW_EDITOR_RENAME);
            EXPECT_TRUE(Said("The name has already been used"));
            ClickDlgButton(&d, IDC_VIEW_EDITOR_DELETE);
            ClickDlgButton(&d, IDCANCEL);
        };
        EXPECT_EQ(editor.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(m_views.GetViewCount(), 3);
    EXPECT_FALSE(m_views.m_bViewsChanged);
    // Slot 3 is where a fourth view's columns would be. It must be empty again, or a view added
    // later would start with leftover columns.
    EXPECT_EQ(Field(m_views, 1).m_nOrder[3], 0);
    EXPECT_EQ(Field(m_views, 3).m_nOrder[1], 2) << "the deleted view's columns are back";

    CViewEditor editor(m_views, 0, false);
    m_handlers[IDD_VIEW_EDITOR] = [&](CDialog& d) {
        // A copy of view 1: its columns, names and filter values, no filter switched on.
        AnswerName("Zoë's copy", 1);
        ClickDlgButton(&d, IDC_VIEW_EDITOR_NEW);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Order No|Grand Total|Name");
        // To view 1 with the question answered Yes, then delete it.
        m_answer = IDYES;
        SelectCombo(d, IDC_VIEW_EDITOR_VIEW, 1);
        EXPECT_TRUE(Said("Do you want to save the current view's fields?"));
        ClickDlgButton(&d, IDC_VIEW_EDITOR_DELETE);
        EXPECT_TRUE(Said("Are you sure that you want to delete this view?"));
        // Deleting view 1 moves the later ones down: Third goes from 2 to 1 and the copy from 3 to
        // 2. The checks after OK use these new numbers.
        EXPECT_STREQ(ComboTexts(d, IDC_VIEW_EDITOR_VIEW), "Default View|Third|Zoë's copy");
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Order No|Name") << "Third is view 1 now";
        ClickDlgButton(&d, IDOK);
    };
    ASSERT_EQ(editor.DoModal(), IDOK);
    ASSERT_EQ(m_views.GetViewCount(), 3);
    EXPECT_STREQ(m_views.m_list.m_views[2].strName, "Zoë's copy");
    EXPECT_STREQ(m_views.m_list.m_views[2].GetOption("OutputFormat"), "3") << "the record copied whole";
    // View 1 is Third now, which never had the option. A 3 here would mean that the records had
    // not moved with the views.
    EXPECT_STREQ(m_views.m_list.m_views[1].GetOption("OutputFormat"), "");
    const CViewField& total = Field(m_views, 3);
    const CViewField& name = Field(m_views, 2);
    EXPECT_EQ(total.m_nOrder[2], 2);
    EXPECT_STREQ(total.m_sCaption[2], "Grand Total");
    // Third does not show Total, so 0 in slot 1 proves that the order moved down from slot 2,
    // replacing the 2 of the deleted view.
    EXPECT_EQ(total.m_nOrder[1], 0);
    EXPECT_STREQ(name.m_sInlineFilterValue[2], "O'Neil");
    EXPECT_EQ(name.m_bInlineFilterOn[2], 0);
    // Third shows Name second, whereas the deleted view had it third.
    EXPECT_EQ(name.m_nOrder[1], 2);
    EXPECT_EQ(name.m_nOrder[3], 0) << "nothing left past the last view";
}

TEST_F(ViewEditorTest, AChangeOfViewAsksWhetherToKeepTheLists) {
    ASSERT_EQ(m_views.LoadViews(m_current), 5);
    CViewEditor editor(m_views, 1, false);
    m_handlers[IDD_VIEW_EDITOR] = [&](CDialog& d) {
        // Adds Order Date, the one available field of the Order class, so that the lists differ
        // from the stored view.
        ClickDlgButton(&d, IDC_VIEW_EDITOR_ADD);
        m_answer = IDCANCEL;
        SelectCombo(d, IDC_VIEW_EDITOR_VIEW, 0);
        // Cancel must undo the choice in the combo box as well, since the control has already
        // moved to row 0 when the question comes up.
        EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(IDC_VIEW_EDITOR_VIEW))->GetCurSel(), 1);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Order No|Grand Total|Name|Order Date");
        m_answer = IDNO;
        // Chooses the custom value class before the switch, to see that the choice outlives the
        // refilling of the lists.
        SelectListItem(&d, IDC_VIEW_EDITOR_TYPES, 1);
        SelectCombo(d, IDC_VIEW_EDITOR_VIEW, 0);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Order No|Name");
        // The class chosen stays, highlighted, with its fields available.
        EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(IDC_VIEW_EDITOR_TYPES))->GetCurSel(), 1);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_AVAILABLE), "Custom Value 1");
        // Emptied so that the count below covers just the next switch, made with the lists
        // untouched.
        m_texts.RemoveAll();
        SelectCombo(d, IDC_VIEW_EDITOR_VIEW, 1);
        EXPECT_EQ(m_texts.GetSize(), 0) << "nothing changed, nothing asked";
        // The first click removes Order No and the second Grand Total, so the current row passes
        // to the next field by itself. Only < All can take the last one out.
        ClickDlgButton(&d, IDC_VIEW_EDITOR_REMOVE);
        ClickDlgButton(&d, IDC_VIEW_EDITOR_REMOVE);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Name");
        EXPECT_FALSE(Enabled(d, IDC_VIEW_EDITOR_REMOVE)) << "the last field is not removed one by one";
        // m_answer is still No, so the two removals are dropped on leaving, and coming back shows
        // the stored columns.
        SelectCombo(d, IDC_VIEW_EDITOR_VIEW, 0);
        SelectCombo(d, IDC_VIEW_EDITOR_VIEW, 1);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Order No|Grand Total|Name");
        // No to the question of Export also shows the view as stored again (the export itself is cancelled).
        SelectListItem(&d, IDC_VIEW_EDITOR_TYPES, 0);
        ClickDlgButton(&d, IDC_VIEW_EDITOR_ADD);
        // This test sets no handler for the dialog that Export opens, so the fixture's hook
        // cancels it. The question before it gets No, which drops the added Order Date.
        ClickDlgButton(&d, IDC_VIEW_EDITOR_EXPORT);
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Order No|Grand Total|Name");
        ClickDlgButton(&d, IDOK);
    };
    ASSERT_EQ(editor.DoModal(), IDOK);
    // Order Date was added twice and dropped twice by No, so OK must not store it.
    EXPECT_EQ(Field(m_views, 12).m_nOrder[1], 0);
    EXPECT_EQ(editor.m_nCurrentView, 1);
}

TEST_F(ViewEditorTest, AViewExportedIsImportedInAnotherProgramFolder) {
    ASSERT_EQ(m_views.LoadViews(m_current), 5);
    // The spaces, the quotes and the letter outside ASCII have to pass through the path box and
    // the file functions unharmed.
    const CString file = GetProgramFilePath("my views/Zoë's \"second\" view.vnv");
    ASSERT_TRUE(MakeFolders(GetProgramFilePath("my views")));
    // Export and Import both ask for their path through this template, so one handler serves both
    // and the import reads the file just exported.
    m_handlers[IDD_IMPORT_VIEW] = [&](CDialog& d) {
        TypeDlgItemText(&d, IDC_IMPORT_VIEW_PATH, file);
        ClickDlgButton(&d, IDOK);
    };
    {
        CViewEditor editor(m_views, 1, false);
        m_handlers[IDD_VIEW_EDITOR] = [&](CDialog& d) {
            ClickDlgButton(&d, IDC_VIEW_EDITOR_EXPORT);
            // The editor is left by Cancel, so the export must not depend on OK.
            ClickDlgButton(&d, IDCANCEL);
        };
        editor.DoModal();
    }
    EXPECT_TRUE(Said("View successfully exported"));

    // Another installation, with one view.
    WriteViews({"Default View"});
    COrderViews other;
    int current = 0;
    ASSERT_EQ(other.LoadViews(current), 5);
    CViewEditor editor(other, 0, false);
    m_handlers[IDD_VIEW_EDITOR] = [&](CDialog& d) {
        ClickDlgButton(&d, IDC_VIEW_EDITOR_IMPORT);
        EXPECT_TRUE(Said("View successfully imported"));
        EXPECT_STREQ(ComboTexts(d, IDC_VIEW_EDITOR_VIEW), "Default View|Second");
        // The imported view becomes the current one: its three columns are shown, not those of
        // Default View.
        EXPECT_STREQ(Texts(d, IDC_VIEW_EDITOR_SELECTED), "Order No|Grand Total|Name");
        // Again: the view of that name is kept when the user says No.
        m_answer = IDNO;
        // The first import's message would otherwise still be found by the check that nothing was
        // imported this time.
        m_texts.RemoveAll();
        ClickDlgButton(&d, IDC_VIEW_EDITOR_RESTORE);
        EXPECT_TRUE(Said("A view called Second already exists. Do you want to overwrite this view?"));
        EXPECT_FALSE(Said("View successfully imported"));
        EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(IDC_VIEW_EDITOR_VIEW))->GetCount(), 2);
        ClickDlgButton(&d, IDOK);
    };
    ASSERT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(editor.m_nCurrentView, 1);
    ASSERT_EQ(other.GetViewCount(), 2);
    EXPECT_EQ(Field(other, 3).m_nOrder[1], 2);
    EXPECT_STREQ(Field(other, 3).m_sCaption[1], "Grand Total");
    EXPECT_STREQ(Field(other, 2).m_sInlineFilterValue[1], "O'Neil");
    // The filter comes through the file still switched on, unlike a copy made by New, which keeps
    // the value but switches it off.
    EXPECT_EQ(Field(other, 2).m_bInlineFilterOn[1], 1);
}

// The name dialog's field form on its own: the type and list rules.
TEST_F(ViewEditorTest, TheFieldFormKeepsTypesAndListsConsistent) {
    WriteWholeFile(GetProgramFilePath(CFieldValueListStore::kFileName),
                   "[ListDetails]\r\nVersion=1\r\n"
                   "[Field_Value_List_7]\r\nName=Colours\r\nType=Text\r\nItemCount=1\r\nItem0=Red\r\n"
                   "[Field_Value_List_3]\r\nName=Sizes\r\nType=Number\r\nItemCount=1\r\nItem0=1\r\n");
    // The store is reached through a global function, so it has to read the file just written
    // before a dialog uses it.
    GetFieldValueListStore()->Load();
    // Fills in what the dialog reads when it opens, so it must be called before DoModal. A list ID
    // of 0 means no list, and the "edit as list" box follows from it.
    auto make = [](CCustomFieldDlg& d, long listId, long filterType) {
        d.m_strSecondLabel = "Default &field value:";
        d.m_strFormerName = "Total";
        d.m_nFieldType = 4;
        d.m_nFilterType = filterType;
        d.m_bEditInList = TRUE;
        d.m_bEditingPossible = true;
        d.m_bListForm = true;
        d.m_bUseFieldForm = true;
        d.m_nListID = listId;
        d.m_bEditAsList = listId != 0;
    };
    {
        // A price field (type code 10) made a number keeps no list and leaves with type code 3.
        CCustomFieldDlg d("&Field name:", "Total", nullptr, -1, "", "");
        make(d, 3, 10);
        m_handlers[IDD_CUSTOM_FIELD] = [&](CDialog& w) {
            EXPECT_EQ(static_cast<CComboBox*>(w.GetDlgItem(IDC_CUSTOM_FIELD_VALUE_LIST))->GetCurSel(), 1)
                << "Sizes among Colours and Sizes";
            // Row 2 of the type combo is Number and leaves the dialog as field type 3; row 1,
            // Date, leaves as 2.
            SelectCombo(w, IDC_CUSTOM_FIELD_TYPE, 2);
            EXPECT_TRUE(Said("Changing field type requires a new list to be selected"));
            // The change of type has dropped the list while the field is still edited as one, so
            // OK is refused until a list is chosen.
            ClickDlgButton(&w, IDOK);
            EXPECT_TRUE(Said("Please select a list to use"));
            // Sizes was row 1 when the dialog opened and is row 2 after the change of type, so the
            // earlier index would choose another entry.
            SelectCombo(w, IDC_CUSTOM_FIELD_VALUE_LIST, 2);
            ClickDlgButton(&w, IDOK);
        };
        ASSERT_EQ(d.DoModal(), IDOK);
        EXPECT_EQ(d.m_nFieldType, 3);
        EXPECT_EQ(d.m_nFilterType, 3);
        EXPECT_EQ(d.m_nListID, 3);
    }
    {
        // Date: no list can be kept.
        CCustomFieldDlg d("&Field name:", "Total", nullptr, -1, "", "");
        make(d, 7, 1);
        m_handlers[IDD_CUSTOM_FIELD] = [&](CDialog& w) {
            SelectCombo(w, IDC_CUSTOM_FIELD_TYPE, 1);
            EXPECT_TRUE(Said("You can not define a list for Date type"));
            EXPECT_FALSE(w.IsDlgButtonChecked(IDC_CUSTOM_FIELD_EDIT_AS_LIST));
            EXPECT_FALSE(Enabled(w, IDC_CUSTOM_FIELD_EDIT_AS_LIST));
            ClickDlgButton(&w, IDOK);
        };
        ASSERT_EQ(d.DoModal(), IDOK);
        // The list is dropped from the result too, not just from the form.
        EXPECT_EQ(d.m_nListID, 0);
        EXPECT_EQ(d.m_nFieldType, 2);
        EXPECT_EQ(d.m_nFilterType, 1) << "not a value or price field: its filter type stays";
    }
}

}  // namespace
