// The Enter Supplier dialog driven through its controls: the last supplier
// shown and stored on OK (also when empty), Cancel storing nothing, Find, and
// the report question that opens it.
#include <gtest/gtest.h>

#include "core/RegistryKey.h"
#include "platform/ui/UiApp.h"
#include "printing/ui/EnterSupplierDlg.h"
#include "resources/tvlo/EnterSupplierResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class EnterSupplierDlgTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
    }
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
    CString Stored() { return m_reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "LastSupplier", "-"); }
    CRegistryKey m_reg;
    CStringArray m_boxes;
};

TEST_F(EnterSupplierDlgTest, OkRemembersTheSupplierAndCancelDoesNot) {
    CString result;
    EXPECT_EQ(Enter("", "O'Brien \\", IDOK, &result), IDOK);
    EXPECT_EQ(result, "O'Brien \\");
    EXPECT_EQ(Stored(), "O'Brien \\");
    EXPECT_EQ(Enter("O'Brien \\", "Other", IDCANCEL), IDCANCEL);
    EXPECT_EQ(Stored(), "O'Brien \\");
    // An empty name is stored too (the next dialog opens empty), and OK still ends the dialog.
    EXPECT_EQ(Enter("O'Brien \\", "", IDOK, &result), IDOK);
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(Enter("", "", IDCANCEL), IDCANCEL);
    EXPECT_TRUE(m_boxes.IsEmpty());
}

TEST_F(EnterSupplierDlgTest, FindIsNotAvailableAndTheDialogIsSound) {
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
    EXPECT_FALSE(ChooseReportSupplier(question, supplier));
    EXPECT_EQ(dialogs, 0);
    answer = IDYES;
    EXPECT_FALSE(ChooseReportSupplier(question, supplier));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(supplier.IsEmpty());
    button = IDOK;
    EXPECT_TRUE(ChooseReportSupplier(question, supplier));
    EXPECT_EQ(supplier, "ACME");
    ASSERT_EQ(m_boxes.GetSize(), 3);
    EXPECT_EQ(m_boxes[0], question);
}

}  // namespace
