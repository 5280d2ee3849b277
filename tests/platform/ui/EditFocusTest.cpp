// An edit control and a combo box tell their dialog when the focus moves on from them.
#include <QComboBox>
#include <QLineEdit>

#include <vector>

#include "UiTestMain.h"
#include "platform/ui/ComboBox.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Moves the focus between two edits, an OK button and a combo box, and compares the kill-focus
// handlers' calls with the expected order. The handlers append their control's id to one vector on
// the dialog, which the checks read through the captured dialog object. The checks run in the
// modal hook, so the templates and the hook must both be in place before DoModal.
const DialogControlData kFocusControls[] = {
    {WC_EDIT, "", 201, 7, 7, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {WC_EDIT, "", 202, 7, 23, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {WC_BUTTON, "OK", IDOK, 57, 40, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {WC_COMBOBOX, "", 203, 7, 58, 100, 60, CBS_DROPDOWN | WS_TABSTOP},
};
const DialogTemplateData kFocusTemplates[] = {
    {9071, "Focus", 114, 60, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kFocusControls, std::size(kFocusControls)},
};

class CFocusDlg : public CDialog {
public:
    CFocusDlg() : CDialog(9071) {}
    std::vector<int> m_left;
    void OnFirstLeft() { m_left.push_back(201); }
    void OnSecondLeft() { m_left.push_back(202); }
    void OnComboLeft() { m_left.push_back(203); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFocusDlg, CDialog)
ON_EN_KILLFOCUS(201, OnFirstLeft)
ON_EN_KILLFOCUS(202, OnSecondLeft)
ON_CBN_KILLFOCUS(203, OnComboLeft)
END_MESSAGE_MAP()

TEST_F(WidgetTest, EditReportsTheFocusMovingOnAsKillFocus) {
    RegisterDialogTemplates(kFocusTemplates, std::size(kFocusTemplates));
    CFocusDlg dlg;
    SetModalDialogHook([&](CDialog& d) {
        FocusDlgItem(&d, 201);
        EXPECT_TRUE(dlg.m_left.empty());
        FocusDlgItem(&d, 202);
        FocusDlgItem(&d, IDOK);
        // Leaving the OK button logs nothing, as the map has no entry for it: 201 to 202 logs 201,
        // 202 to OK logs 202, and {201, 202} stays.
        FocusDlgItem(&d, 201);
        EXPECT_EQ(dlg.m_left, (std::vector<int>{201, 202}));
    });
    dlg.DoModal();
}

TEST_F(WidgetTest, ComboBoxReportsTheFocusMovingOnAsKillFocus) {
    RegisterDialogTemplates(kFocusTemplates, std::size(kFocusTemplates));
    CFocusDlg dlg;
    SetModalDialogHook([&](CDialog& d) {
        FocusDlgItem(&d, 203);
        // If an edit had the focus when the dialog opened, moving to 203 has logged that edit, so
        // the log starts afresh here.
        dlg.m_left.clear();
        TypeDlgItemText(&d, 203, "typed");
        EXPECT_TRUE(dlg.m_left.empty());
        FocusDlgItem(&d, 201);
        EXPECT_EQ(dlg.m_left, (std::vector<int>{203}));
    });
    dlg.DoModal();
}

// A long text given to an edit, or to an editable combo box, shows its start, as on Windows.
TEST_F(WidgetTest, ATextGivenToAnEditShowsItsStart) {
    RegisterDialogTemplates(kFocusTemplates, std::size(kFocusTemplates));
    CFocusDlg dlg;
    SetModalDialogHook([&](CDialog& d) {
        const char* address = "12 Rua Augusta, 1100-053 Lisboa, Portugal, Romania, and a good deal more";
        d.SetDlgItemText(201, address);
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.GetDlgItem(201)->GetWidget())->cursorPosition(), 0);
        d.SetDlgItemText(203, address);
        auto* combo = qobject_cast<QComboBox*>(d.GetDlgItem(203)->GetWidget());
        EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
        static_cast<CComboBox*>(d.GetDlgItem(203))->AddString(address);
        // Index 0 is the line just added. Picking a line must show its start, as setting the text
        // does.
        static_cast<CComboBox*>(d.GetDlgItem(203))->SetCurSel(0);
        EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
    });
    dlg.DoModal();
}

}  // namespace
