// The in-place field value editor offscreen: placed over a cell, each kind of control by the field, the commands
// of its context menu and the focus loss that finish it, the number, date and choice results, Paste.
#include <gtest/gtest.h>

#include <string>

#include "UiTest.h"
#include "core/FileHelpers.h"
#include "database/ViewField.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/Resource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/FieldValueListStore.h"
#include "views/ui/FieldValueEditor.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {
// Opens the real editor dialog over a cell, acts on it from inside its modal loop and then
// inspects the result fields. The filter type of the field, together with its value list and
// whether it is editable, decides which control appears. Editing ends through a command or through
// the control losing the focus, and the action recorded tells which rows the value is meant for.
// Since the modal call blocks, the steps of each test are passed in as a function and run while
// the dialog is open.
class FieldValueEditorTest : public UiTest {
protected:
    std::unique_ptr<CViewField> Field(long filterType, bool editable = true) {
        return std::make_unique<CViewField>(5, "Name", 1, 100, "col", filterType, TRUE, 1, 1, FALSE, FALSE, 100,
                                            editable, TRUE, 0);
    }
    // Runs the editor on a cell; act runs once it is placed.
    int Run(CFieldValueEditor& editor, const std::function<void(CFieldValueEditor&)>& act) {
        // The hook must be set before the modal call, which doesn't return until the dialog ends.
        // It refers to local variables of this method, which stay alive for that whole time.
        SetModalDialogHook([&](CDialog&) {
            // Placement happens while messages are processed, so they are pumped until it is done,
            // with a limit of 50 rounds so that a dialog that is never placed fails the test and
            // doesn't hang it.
            for (int i = 0; i < 50 && !editor.IsPlaced(); ++i) PumpMessages(5);
            ASSERT_TRUE(editor.IsPlaced());
            act(editor);
            PumpMessages(5);
        });
        return static_cast<int>(editor.DoModal());
    }
    // Screen coordinates, since the test compares them with the window rectangle of the dialog.
    RECT m_cell{100, 120, 260, 140};
};

// The control must exist in the dialog, as the pointer is used without a check; hidden controls
// are still found and give false.
bool Shown(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }

TEST_F(FieldValueEditorTest, TheEditFinishesOnItsContextMenuOrWhenTheFocusLeaves) {
    auto field = Field(1);
    // The 0 stands for no menu command at all: that round skips the menu and ends by loss of
    // focus.
    for (UINT command : {0u, static_cast<UINT>(ID_INPLACE_UPDATE_TICKED), static_cast<UINT>(ID_INPLACE_CANCEL)}) {
        SCOPED_TRACE(command);
        CFieldValueEditor editor("Old name", *field, m_cell, true, false);
        std::vector<CString> menu;
        // Answers the context menu in place of a user: the item texts are noted and the returned
        // id counts as the chosen command.
        SetPopupMenuHook([&](const CMenu& m) {
            for (const auto& item : m.m_items) menu.push_back(item.text);
            return command;
        });
        const int result = Run(editor, [&](CFieldValueEditor& d) {
            CRect placed;
            d.GetWindowRect(&placed);
            EXPECT_EQ(placed.left, m_cell.left);
            EXPECT_EQ(placed.top, m_cell.top);
            EXPECT_TRUE(Shown(d, IDC_VALUE_EDITOR_EDIT));
            EXPECT_FALSE(Shown(d, IDC_VALUE_EDITOR_LIST));
            EXPECT_STREQ(d.GetDlgItem(IDC_VALUE_EDITOR_EDIT)->GetWindowTextString(), "Old name");
            CString png;
            png.Format("%s/dialog-320-text.png", TVLO_TEST_OUTPUT_DIR);
            EXPECT_TRUE(SaveWindowImage(&d, png));
            TypeDlgItemText(&d, IDC_VALUE_EDITOR_EDIT, "O'Neil");
            if (command) {
                SendContextMenuKey(d.GetDlgItem(IDC_VALUE_EDITOR_EDIT));
                // Gives the chosen command time to be handled, so that it comes before the loss of
                // focus that follows.
                PumpMessages(20);
            }
            // The focus leaving finishes as "&Save changes" unless a command came first.
            if (d.IsRunningModal()) d.SendMessage(WM_COMMAND, MAKELONG(IDC_VALUE_EDITOR_EDIT, EN_KILLFOCUS), 0);
        });
        // Cancelling must win over the focus loss, so the result is IDCANCEL and the values aren't
        // looked at.
        if (command == ID_INPLACE_CANCEL) {
            EXPECT_EQ(result, IDCANCEL);
            continue;
        }
        ASSERT_EQ(result, IDOK);
        // Loss of focus saves to the one row, while the menu command asks for the ticked rows.
        EXPECT_EQ(editor.m_nAction, command ? CFieldValueEditor::TickedRows : CFieldValueEditor::ThisRow);
        EXPECT_STREQ(editor.m_strValue, "O'Neil");
        if (command) {
            // A ticked row that is not selected: no "Update s&elected items".
            EXPECT_EQ(menu, (std::vector<CString>{"&Save changes", "", "Update &ticked items", "", "C&opy", "&Paste",
                                                  "", "&Cancel editing"}));
        }
    }
}

TEST_F(FieldValueEditorTest, NumbersKeepTheCellsDecimalsAndDatesComeInBothForms) {
    // The cell shows two decimals, so 13.456 is cut to 13.45 and not rounded up to 13.46. The
    // display text gets the prefix of the old value back, and the number text goes without it.
    auto price = Field(10);
    CFieldValueEditor editor(
        "\xC2\xA3"
        "12.50",
        *price, m_cell, false, false);
    ASSERT_EQ(Run(editor,
                  [](CFieldValueEditor& d) {
                      TypeDlgItemText(&d, IDC_VALUE_EDITOR_EDIT, "13.456");
                      d.SendMessage(WM_COMMAND, ID_INPLACE_SAVE, 0);
                  }),
              IDOK);
    EXPECT_STREQ(editor.m_strValue,
                 "\xC2\xA3"
                 "13.45");
    EXPECT_STREQ(editor.m_strNumberText, "13.45");

    auto date = Field(2);
    // The text is split over two controls, date and time. Changing the date alone must leave 10:30
    // as it was, although the new date is set with a time of midnight.
    CFieldValueEditor dates("2024/05/01 10:30", *date, m_cell, false, true);
    ASSERT_EQ(Run(dates,
                  [](CFieldValueEditor& d) {
                      EXPECT_TRUE(Shown(d, IDC_VALUE_EDITOR_DATE));
                      EXPECT_TRUE(Shown(d, IDC_VALUE_EDITOR_TIME));
                      COleDateTime t;
                      static_cast<CDateTimeCtrl*>(d.GetDlgItem(IDC_VALUE_EDITOR_TIME))->GetTime(t);
                      EXPECT_EQ(t.GetHour(), 10);
                      EXPECT_EQ(t.GetMinute(), 30);
                      CString png;
                      png.Format("%s/dialog-320-date.png", TVLO_TEST_OUTPUT_DIR);
                      EXPECT_TRUE(SaveWindowImage(&d, png));
                      static_cast<CDateTimeCtrl*>(d.GetDlgItem(IDC_VALUE_EDITOR_DATE))
                          ->SetTime(COleDateTime(2024, 2, 29, 0, 0, 0));
                      d.SendMessage(WM_COMMAND, ID_INPLACE_UPDATE_SELECTED, 0);
                  }),
              IDOK);
    EXPECT_EQ(dates.m_nAction, CFieldValueEditor::SelectedRows);
    // The same moment in two forms: one for display with the month's name, the other in the
    // year-first form the cell's text came in.
    EXPECT_STREQ(dates.m_strValue, "29 Feb 2024 10:30");
    EXPECT_STREQ(dates.m_strDateText, "2024/02/29 10:30");
}

TEST_F(FieldValueEditorTest, ChoicesGiveTheirItemDataAndAFieldThatIsNotEditableShowsNothing) {
    // This filter type offers a fixed set of choices, and the one matching the cell's text is
    // selected at the start.
    auto printed = Field(8);
    CFieldValueEditor editor("Not Printed", *printed, m_cell, false, false);
    ASSERT_EQ(Run(editor,
                  [](CFieldValueEditor& d) {
                      EXPECT_TRUE(Shown(d, IDC_VALUE_EDITOR_CHOICES));
                      CComboBox* choices = static_cast<CComboBox*>(d.GetDlgItem(IDC_VALUE_EDITOR_CHOICES));
                      CString shown;
                      choices->GetLBText(choices->GetCurSel(), shown);
                      EXPECT_STREQ(shown, "Not Printed");
                      CString png;
                      png.Format("%s/dialog-320-choice.png", TVLO_TEST_OUTPUT_DIR);
                      EXPECT_TRUE(SaveWindowImage(&d, png));
                      SelectListItem(&d, IDC_VALUE_EDITOR_CHOICES, choices->FindStringExact(-1, "Printed"));
                      d.SendMessage(WM_COMMAND, ID_INPLACE_SAVE, 0);
                  }),
              IDOK);
    EXPECT_STREQ(editor.m_strValue, "Printed");
    // The id comes from the data attached to the chosen item and not from its position in the
    // list.
    EXPECT_EQ(editor.m_nChoiceId, 1);

    // Same filter type as the plain text field, but not editable: the kind is 0, no input control
    // shows, and saving hands back the original text.
    auto locked = Field(1, false);
    CFieldValueEditor none("Kept", *locked, m_cell, false, false);
    ASSERT_EQ(Run(none,
                  [](CFieldValueEditor& d) {
                      for (int id : {IDC_VALUE_EDITOR_EDIT, IDC_VALUE_EDITOR_CHOICES, IDC_VALUE_EDITOR_LIST,
                                     IDC_VALUE_EDITOR_DATE})
                          EXPECT_FALSE(Shown(d, id));
                      d.SendMessage(WM_COMMAND, ID_INPLACE_SAVE, 0);
                  }),
              IDOK);
    EXPECT_EQ(none.Kind(), 0);
    EXPECT_STREQ(none.m_strValue, "Kept");
}

TEST_F(FieldValueEditorTest, AValueListThatTakesTypedValuesFinishesWhenTheFocusLeavesIt) {
    WriteWholeFile(GetProgramFilePath(CFieldValueListStore::kFileName),
                   "[ListDetails]\r\nVersion=1\r\n[Field_Value_List_7]\r\nName=Colours\r\nType=Text\r\n"
                   "AllowCustomValue=1\r\nItemCount=2\r\nItem0=Red\r\nItem1=Green\r\n");
    // The store has to be loaded after the file is written, or the editor would not find list 7.
    GetFieldValueListStore()->Load();
    auto field = Field(1);
    // The id matches the number at the end of the section name. It turns a text field, which would
    // otherwise get the plain edit, into kind 3 with the list control.
    field->m_nListID = 7;
    CFieldValueEditor editor("Green", *field, m_cell, false, false);
    ASSERT_EQ(Run(editor,
                  [](CFieldValueEditor& d) {
                      EXPECT_EQ(d.Kind(), 3);
                      EXPECT_TRUE(Shown(d, IDC_VALUE_EDITOR_LIST));
                      EXPECT_STREQ(d.GetDlgItem(IDC_VALUE_EDITOR_LIST)->GetWindowTextString(), "Green");
                      // Blue is not among the two items; it is accepted because the list has
                      // AllowCustomValue=1.
                      TypeDlgItemText(&d, IDC_VALUE_EDITOR_LIST, "Blue");
                      d.SendMessage(WM_COMMAND, MAKELONG(IDC_VALUE_EDITOR_LIST, CBN_KILLFOCUS), 0);
                  }),
              IDOK);
    EXPECT_EQ(editor.m_nAction, CFieldValueEditor::ThisRow);
    EXPECT_STREQ(editor.m_strValue, "Blue");
}

TEST_F(FieldValueEditorTest, PasteTakesAtMost1023BytesOnAWholeCharacter) {
    std::string euros;
    // Each euro sign takes three bytes in UTF-8, so the clipboard text is 2 + 400 x 3 = 1202
    // bytes, well over the limit.
    for (int i = 0; i < 400; ++i) euros += "\xE2\x82\xAC";
    auto field = Field(1);
    CFieldValueEditor editor("", *field, m_cell, false, false);
    ASSERT_EQ(Run(editor,
                  [&](CFieldValueEditor& d) {
                      ASSERT_TRUE(CopyTextToClipboard(("ab" + euros).c_str()));
                      d.SendMessage(WM_COMMAND, ID_EDIT_PASTE_VALUE, 0);
                      d.SendMessage(WM_COMMAND, ID_INPLACE_SAVE, 0);
                  }),
              IDOK);
    // After "ab" 1021 bytes are left, which hold 340 whole signs of three bytes: 2 + 1020 = 1022.
    // Using byte 1023 as well would leave a broken character at the end.
    EXPECT_EQ(editor.m_strValue.GetLength(), 1022);
    // Length and Left count bytes, so five of them cover the two letters and one euro sign.
    EXPECT_STREQ(editor.m_strValue.Left(5), "ab\xE2\x82\xAC");
}
}  // namespace
