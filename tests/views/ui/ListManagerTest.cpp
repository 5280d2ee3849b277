// The List Manager, its Field value setup dialog and the name dialog offscreen over a real value-list file:
// pictured and resized, lists made, copied, renamed and deleted, values added, checked, moved and saved, the
// refusals (an emptied list, a new list with 200 in use) and Cancel.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "core/FileHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/Window.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/FieldValueListStore.h"
#include "views/ui/FieldListsEditor.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {
// Runs the editor against a small value-list file with a text list in slot 7 and a number list in
// slot 3. SetUp writes the file and loads it into the shared store, and the tests then check the
// controls, the store and the file. One hook serves the editor and the dialogs it opens: a click
// that opens a nested dialog calls the same hook again before the click returns, so the hooks
// branch on the template id. Questions are answered with m_answer, which must be set before the
// click that asks, and their text is kept in m_texts.
const char* const kFile =
    "[ListDetails]\r\nVersion=1\r\n"
    "[Field_Value_List_7]\r\nName=Colours\r\nType=Text\r\nAllowCustomValue=0\r\nItemCount=2\r\nItem0=Red\r\n"
    "Item1=Green\r\n"
    "[Field_Value_List_3]\r\nName=Sizes\r\nType=Number\r\nItemCount=2\r\nItem0=1\r\nItem1=2.5\r\n";

// Joins the entries with "|", so a blank entry shows as a bar with nothing beside it:
// "|Colours|Sizes" is three entries, "Colours|" is two. An empty box and a box with one blank
// entry both give "". The list flag must match the control, because the casts are unchecked.
CString Texts(CWnd& d, int id, bool list) {
    CString all;
    const int count = list ? static_cast<CListBox*>(d.GetDlgItem(id))->GetCount()
                           : static_cast<CComboBox*>(d.GetDlgItem(id))->GetCount();
    for (int i = 0; i < count; ++i) {
        CString t;
        if (list) static_cast<CListBox*>(d.GetDlgItem(id))->GetText(i, t);
        else static_cast<CComboBox*>(d.GetDlgItem(id))->GetLBText(i, t);
        all += (i ? "|" : "") + t;
    }
    return all;
}
bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

class ListManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The file has to be there before Load, which replaces what the shared store may hold from
        // an earlier test.
        WriteWholeFile(File(), kFile);
        GetFieldValueListStore()->Load();
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_texts.Add(text);
            return m_answer;
        });
        // Maps a field's name to the number of its list as text, so list 7, Colours, counts as
        // used by Custom Value 1.
        m_use.SetAt("Custom Value 1", "7");
    }
    void TearDown() override {
        // The backend lambda refers to this fixture and must not outlive it.
        SetMessageBoxBackend(nullptr);
        UiTest::TearDown();
    }
    CString File() { return GetProgramFilePath(CFieldValueListStore::kFileName); }
    // Finds the text anywhere in any message since the last RemoveAll. Clear m_texts before the
    // step under test, or an older message can satisfy the check.
    bool Said(const char* text) const {
        for (int i = 0; i < m_texts.GetSize(); ++i)
            if (m_texts[i].Find(text) >= 0) return true;
        return false;
    }
    // Answers the value dialog with each text in turn ("&Add another" between them) and the name dialog with name.
    void AnswerNested(CDialog& d, const std::vector<const char*>& values, const char* name = "") {
        if (d.GetTemplateId() == IDD_FIELD_VALUE_ENTRY) {
            // Writing i + 1 < size keeps an empty vector from wrapping round, as size() - 1 would.
            // With {"Blue", "Zoë"} the loop enters Blue through the Another button and leaves Zoë
            // for OK.
            for (size_t i = 0; i + 1 < values.size(); ++i) {
                TypeDlgItemText(&d, IDC_VALUE_ENTRY_EDIT, values[i]);
                ClickDlgButton(&d, IDC_VALUE_ENTRY_ANOTHER);
            }
            TypeDlgItemText(&d, IDC_VALUE_ENTRY_EDIT, values.empty() ? "" : values.back());
            ClickDlgButton(&d, IDOK);
            // A refused OK leaves the dialog running. Cancel then ends it, so that the nested
            // DoModal returns and the outer hook can go on.
            if (d.IsRunningModal()) ClickDlgButton(&d, IDCANCEL);
        } else if (d.GetTemplateId() == IDD_CUSTOM_FIELD) {
            TypeDlgItemText(&d, IDC_CUSTOM_FIELD_TEXT, name);
            ClickDlgButton(&d, IDOK);
            if (d.IsRunningModal()) ClickDlgButton(&d, IDCANCEL);
        }
    }
    CStringArray m_texts;
    int m_answer = IDYES;
    CMapStringToString m_use;
};

TEST_F(ListManagerTest, OpensPicturedResizedAndShowsTheFieldsThatUseAList) {
    CFieldListsEditor dialog("Text", false, 0, &m_use);
    SetModalDialogHook([&](CDialog& d) {
        // Nested dialogs reach this hook too; the checks below fit the editor's controls alone.
        if (d.GetTemplateId() != IDD_FIELD_LISTS_EDITOR) return;
        EXPECT_STREQ(Texts(d, IDC_LISTS_COMBO, false), "Colours");
        EXPECT_STREQ(Texts(d, IDC_LISTS_VALUES, true), "Red|Green");
        EXPECT_STREQ(Texts(d, IDC_LISTS_USED_BY, true), "Custom Value 1");
        EXPECT_STREQ(d.GetDlgItem(IDC_LISTS_TYPE)->GetWindowTextString(), "Text");
        EXPECT_FALSE(Enabled(d, IDC_LISTS_EDIT));
        CString png;
        png.Format("%s/dialog-326.png", TVLO_TEST_OUTPUT_DIR);
        EXPECT_TRUE(SaveWindowImage(&d, png));
        ExpectSoundLayout(d, "dialog 326", "as designed");
        CRect designed;
        d.GetClientRect(&designed);
        // Both sizes count from the designed rectangle, not from the previous step: a width of 300
        // would become 260 and then 420.
        for (int grow : {-40, 120}) {
            ResizeWindowClient(&d, designed.Width() + grow, designed.Height() + grow);
            ExpectSoundLayout(d, "dialog 326", grow < 0 ? "shrunk" : "grown");
        }
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // A number field sees the number lists and the text lists; the given list is selected.
    CFieldListsEditor numbers("Price (with Currency)", true, 3, nullptr);
    // No map of uses is passed here, so the editor has to open with a null one. The first entry of
    // the box is blank, which is the bar before Colours.
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_STREQ(Texts(d, IDC_LISTS_COMBO, false), "|Colours|Sizes");
        EXPECT_STREQ(Texts(d, IDC_LISTS_VALUES, true), "1|2.5");
        EXPECT_STREQ(d.GetDlgItem(IDC_LISTS_TYPE)->GetWindowTextString(), "Number");
        ClickDlgButton(&d, IDCANCEL);
    });
    numbers.DoModal();
}

TEST_F(ListManagerTest, ValuesAreCheckedEditedMovedAndSavedWholeOnOk) {
    CFieldListsEditor dialog("Text", false, 7, &m_use);
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_FIELD_VALUE_ENTRY) {
            // A duplicate in any case, an empty value, then two values.
            m_texts.RemoveAll();
            // "red" collides with the stored "Red" because case is ignored. Both refusals must
            // leave the dialog open, as it is used again below.
            for (const char* bad : {"red", ""}) {
                TypeDlgItemText(&d, IDC_VALUE_ENTRY_EDIT, bad);
                ClickDlgButton(&d, IDC_VALUE_ENTRY_ANOTHER);
            }
            EXPECT_TRUE(Said("Duplicate value"));
            EXPECT_TRUE(Said("You must enter a value"));
            CString png;
            png.Format("%s/dialog-325.png", TVLO_TEST_OUTPUT_DIR);
            EXPECT_TRUE(SaveWindowImage(&d, png));
            ExpectSoundLayout(d, "dialog 325", "add");
            AnswerNested(d, {"Blue", "Zoë"});
            return;
        }
        // Returns after the nested dialog has closed, so the new values are already in the list on
        // the next line.
        ClickDlgButton(&d, IDC_LISTS_ADD);
        EXPECT_STREQ(Texts(d, IDC_LISTS_VALUES, true), "Red|Green|Blue|Zoë");
        // Zoë selected: up one place.
        ClickDlgButton(&d, IDC_LISTS_MOVE_UP);
        EXPECT_STREQ(Texts(d, IDC_LISTS_VALUES, true), "Red|Green|Zoë|Blue");
        EXPECT_TRUE(Enabled(d, IDC_LISTS_MOVE_DOWN));
        // The first row has nowhere to go up to, so Move up turns off; Zoë in the third of four
        // places could still move down.
        SelectListItem(&d, IDC_LISTS_VALUES, 0);
        EXPECT_FALSE(Enabled(d, IDC_LISTS_MOVE_UP));
        m_answer = IDYES;
        ClickDlgButton(&d, IDC_LISTS_DELETE_VALUE);
        EXPECT_TRUE(Said("Are you sure that you want to delete 'Red' ?"));
        EXPECT_STREQ(Texts(d, IDC_LISTS_VALUES, true), "Green|Zoë|Blue");
        // The file has AllowCustomValue=0 for list 7, so one click turns it on.
        ClickDlgButton(&d, IDC_LISTS_ALLOW_CUSTOM);
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // A second store reads the file from disk, so the checks prove that OK wrote it and not just
    // that the shared store changed.
    CFieldValueListStore fresh;
    fresh.Load();
    CStringArray items;
    fresh.GetItems(7, items);
    // Stops here on a wrong count, since items[1] is read next. Green, Zoë and Blue are left, with
    // Zoë in the middle.
    ASSERT_EQ(items.GetSize(), 3);
    EXPECT_STREQ(items[1], "Zoë");
    EXPECT_TRUE(fresh.GetAllowCustomValue(7));
    // Saving list 7 must not drop the other list, Sizes.
    EXPECT_EQ(fresh.GetCount(), 2);
}

TEST_F(ListManagerTest, ChangingAValueToItselfIsADuplicateAndNumberListsTakeOnlyNumbers) {
    CFieldListsEditor dialog("Number", false, 3, nullptr);
    // Tells the two value dialogs apart: the first is opened by Edit, the second by Add.
    int entries = 0;
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_FIELD_VALUE_ENTRY) {
            ++entries;
            m_texts.RemoveAll();
            if (entries == 1) {
                // Change mode: no "&Add another"; the value itself, in any case, is a duplicate.
                EXPECT_FALSE(d.GetDlgItem(IDC_VALUE_ENTRY_ANOTHER)->IsWindowVisible());
                EXPECT_STREQ(d.GetDlgItem(IDC_VALUE_ENTRY_EDIT)->GetWindowTextString(), "1");
                ClickDlgButton(&d, IDOK);
                EXPECT_TRUE(Said("Duplicate value"));
                // Cancel leaves the old value in place, so the list still begins with 1 further
                // down.
                ClickDlgButton(&d, IDCANCEL);
                return;
            }
            // A decimal comma and a trailing letter are refused, and the same bad text is refused
            // again when it is entered a second time.
            for (const char* bad : {"12,50", "12a", "12a"}) {
                m_texts.RemoveAll();
                TypeDlgItemText(&d, IDC_VALUE_ENTRY_EDIT, bad);
                ClickDlgButton(&d, IDC_VALUE_ENTRY_ANOTHER);
                EXPECT_TRUE(Said("The value you entered is no a valid Number")) << bad;
            }
            AnswerNested(d, {"12.50", "-3"});
            return;
        }
        SelectListItem(&d, IDC_LISTS_VALUES, 0);
        ClickDlgButton(&d, IDC_LISTS_EDIT);
        ClickDlgButton(&d, IDC_LISTS_ADD);
        // Accepted numbers keep the text as typed: 12.50 is not shortened to 12.5.
        EXPECT_STREQ(Texts(d, IDC_LISTS_VALUES, true), "1|2.5|12.50|-3");
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(entries, 2);
}

TEST_F(ListManagerTest, AnEmptiedListCannotBeLeftAndCancelWithNoLeavesTheFile) {
    // The whole content is kept, so that any write to the file shows up at the end.
    const std::string before = ReadWholeFile(File());
    CFieldListsEditor dialog("Number", false, 7, nullptr);
    SetModalDialogHook([&](CDialog& d) {
        m_answer = IDYES;
        // Row 0 twice: once Red is gone, Green moves up into its place.
        for (int i = 0; i < 2; ++i) {
            SelectListItem(&d, IDC_LISTS_VALUES, 0);
            ClickDlgButton(&d, IDC_LISTS_DELETE_VALUE);
        }
        EXPECT_STREQ(Texts(d, IDC_LISTS_VALUES, true), "");
        // Drops the two delete questions, so the three messages counted below come from the three
        // ways of leaving: another list, New and OK.
        m_texts.RemoveAll();
        SelectListItem(&d, IDC_LISTS_COMBO, 1);
        ClickDlgButton(&d, IDC_LISTS_NEW);
        ClickDlgButton(&d, IDOK);
        EXPECT_EQ(m_texts.GetSize(), 3);
        for (int i = 0; i < m_texts.GetSize(); ++i) EXPECT_STREQ(m_texts[i], "Please add values to the list");
        // Still on the emptied list.
        CComboBox* lists = static_cast<CComboBox*>(d.GetDlgItem(IDC_LISTS_COMBO));
        // The refused change must also put the selection back, or the box would name one list
        // while the values belong to another.
        CString shown;
        lists->GetLBText(lists->GetCurSel(), shown);
        EXPECT_STREQ(shown, "Colours");
        m_texts.RemoveAll();
        // No to the save question drops the deletions and lets the window close.
        m_answer = IDNO;
        ClickDlgButton(&d, IDCANCEL);
        EXPECT_TRUE(Said("Do you want to save the changes?"));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(ReadWholeFile(File()), before);
    CStringArray items;
    // The shared store must hold Red and Green again, not just the file.
    GetFieldValueListStore()->GetItems(7, items);
    EXPECT_EQ(items.GetSize(), 2);
}

TEST_F(ListManagerTest, NewListsCopyRenameAndDeleteAndTheTwoHundredthSlotIsTheLast) {
    CFieldListsEditor dialog("Text", false, 7, &m_use);
    // Counts the name dialogs: 1 is New, 2 is Rename. It also shows later that a refused New
    // opened none.
    int step = 0;
    SetModalDialogHook([&](CDialog& d) {
        if (d.GetTemplateId() == IDD_CUSTOM_FIELD) {
            ++step;
            if (step == 1) {
                // New: a taken name is refused; the copy list holds the lists and an empty name.
                CString png;
                png.Format("%s/dialog-147-new-list.png", TVLO_TEST_OUTPUT_DIR);
                EXPECT_TRUE(SaveWindowImage(&d, png));
                // Sizes is missing because a text field is not offered number lists.
                EXPECT_STREQ(Texts(d, IDC_CUSTOM_FIELD_COPY_LIST, false), "Colours|");
                m_texts.RemoveAll();
                TypeDlgItemText(&d, IDC_CUSTOM_FIELD_TEXT, "Colours");
                ClickDlgButton(&d, IDOK);
                EXPECT_TRUE(Said("The name has already been used"));
                // The refused dialog is still open, so it can be answered again with a free name.
                AnswerNested(d, {}, "Shades");
            } else if (step == 2) {
                // Rename: the unchanged name is accepted, another list's name is not.
                EXPECT_STREQ(d.GetDlgItem(IDC_CUSTOM_FIELD_TEXT)->GetWindowTextString(), "Shades");
                EXPECT_FALSE(d.GetDlgItem(IDC_CUSTOM_FIELD_COPY_LIST)->IsWindowVisible());
                m_texts.RemoveAll();
                TypeDlgItemText(&d, IDC_CUSTOM_FIELD_TEXT, "Colours");
                ClickDlgButton(&d, IDOK);
                EXPECT_TRUE(Said("The name has already been used"));
                AnswerNested(d, {}, "Tints");
            }
            return;
        }
        ClickDlgButton(&d, IDC_LISTS_NEW);
        // The copy of Colours with its values.
        EXPECT_STREQ(Texts(d, IDC_LISTS_COMBO, false), "Colours|Shades");
        EXPECT_STREQ(Texts(d, IDC_LISTS_VALUES, true), "Red|Green");
        // The copy takes the values but not the users: Custom Value 1 still points at slot 7.
        EXPECT_STREQ(Texts(d, IDC_LISTS_USED_BY, true), "");
        ClickDlgButton(&d, IDC_LISTS_RENAME);
        EXPECT_STREQ(Texts(d, IDC_LISTS_COMBO, false), "Colours|Tints");

        // A list in use says so before it goes.
        m_answer = IDYES;
        // Colours is the list in use, so the longer question is expected.
        SelectListItem(&d, IDC_LISTS_COMBO, 0);
        m_texts.RemoveAll();
        ClickDlgButton(&d, IDC_LISTS_DELETE);
        EXPECT_TRUE(
            Said("This list is currently being used by fields in your views. Are you sure that you want to "
                 "delete 'Colours' ?"));
        EXPECT_STREQ(Texts(d, IDC_LISTS_COMBO, false), "Tints");
        // Tints is the last list left; without one, Delete and Add have nothing to act on and turn
        // off.
        ClickDlgButton(&d, IDC_LISTS_DELETE);
        EXPECT_STREQ(Texts(d, IDC_LISTS_COMBO, false), "");
        EXPECT_FALSE(Enabled(d, IDC_LISTS_DELETE));
        EXPECT_FALSE(Enabled(d, IDC_LISTS_ADD));

        // Deleted lists keep their slots until the save: with 200 used, no new list.
        CFieldValueListStore& store = *GetFieldValueListStore();
        while (!store.IsFull()) store.AddList(0, "Filler", "Number");
        const int before = step;
        m_texts.RemoveAll();
        ClickDlgButton(&d, IDC_LISTS_NEW);
        // An unchanged count means that the name dialog did not open before the refusal.
        EXPECT_EQ(step, before);
        EXPECT_TRUE(Said("There is no room for another list: 200 lists are in use"));
        m_answer = IDNO;
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(step, 2);
    // After No, the store is back to the two lists of the file: the deletions, the copy and the
    // fillers are all gone.
    EXPECT_EQ(GetFieldValueListStore()->GetCount(), 2);
}
}  // namespace
