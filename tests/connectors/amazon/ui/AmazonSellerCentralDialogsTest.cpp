// The Seller Central dialogs offscreen: the options of an import type (209)
// shown, written on OK only and kept per type; the question about a report
// without item prices (290); both pictured and resized.
#include <gtest/gtest.h>

#include <vector>

#include "connectors/amazon/AmazonSCOptions.h"
#include "connectors/amazon/ui/AmazonSCOptionsDlg.h"
#include "connectors/amazon/ui/AmazonShippedReportDlg.h"
#include "core/AssistantMessage.h"
#include "core/RegistryKey.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/AmazonSCOptionsResource.h"
#include "resources/tvlo/AmazonShippedReportResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class AmazonSellerCentralDialogsTest : public UiTest {
protected:
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; }
    // Pictured, then grown: every control stays inside and apart.
    static void PictureAndGrow(CDialog& d, const char* name) {
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png"));
        ExpectSoundLayout(d, name, "as designed");
        CRect designed;
        d.GetClientRect(&designed);
        ResizeWindowClient(&d, designed.Width() + 120, designed.Height() + 80);
        ExpectSoundLayout(d, name, "grown");
    }
    CRegistryKey m_reg;
};

TEST_F(AmazonSellerCentralDialogsTest, OptionsAreShownPerTypeAndWrittenOnOkOnly) {
    const CString folder = "/home/zoë/Amazon PII [eu]/files";
    // Stored under the names of type 4 before the dialog is built, so that it has something to
    // show.
    m_reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "AmazonRetrievePII4", true);
    m_reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "AmazonPIIFileLocation4", folder);
    // Type 4 shows its own values; its folder controls follow the check box.
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowTextString(), "Amazon SellerCentral Options");
        EXPECT_TRUE(Checked(d, IDC_ASC_RETRIEVE_PII));
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ASC_PII_FOLDER), folder);
        EXPECT_FALSE(Checked(d, IDC_ASC_CANCEL_BACK_IN_STOCK));
        EXPECT_TRUE(Enabled(d, IDC_ASC_PII_FOLDER));
        PictureAndGrow(d, "dialog-209");
        // Clears the box, and the edit and the browse button must go grey at once. This and the
        // two changes below are thrown away by Cancel.
        ClickDlgButton(&d, IDC_ASC_RETRIEVE_PII);
        EXPECT_FALSE(Enabled(d, IDC_ASC_PII_FOLDER));
        EXPECT_FALSE(Enabled(d, IDC_ASC_PII_BROWSE));
        ClickDlgButton(&d, IDC_ASC_CANCEL_BACK_IN_STOCK);
        TypeDlgItemText(&d, IDC_ASC_PII_FOLDER, "/elsewhere");
        ClickDlgButton(&d, IDCANCEL);
    });
    CAmazonSCOptionsDlg cancelled(true, 4);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    CAmazonSCOptions stored;
    // Reads back through the options class instead of the raw names, so its handling of the type
    // number is tested too.
    stored.Load(4);
    EXPECT_TRUE(stored.bRetrievePII);
    EXPECT_EQ(stored.strPIIFileLocation, folder);
    EXPECT_FALSE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "AmazonCancelBackInStock", false));

    // Type 0 starts empty; the folder chooser fills the edit; OK writes the names without a number.
    SetFileDialogHook([&](bool, bool isFolder, CString& path) {
        EXPECT_TRUE(isFolder);
        path = "/srv/pii files";
        return IDOK;
    });
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_FALSE(Checked(d, IDC_ASC_RETRIEVE_PII));
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ASC_PII_FOLDER), "");
        EXPECT_FALSE(Enabled(d, IDC_ASC_PII_FOLDER));
        // Comes before the browse click because the folder controls are disabled until the box is
        // ticked.
        ClickDlgButton(&d, IDC_ASC_RETRIEVE_PII);
        ClickDlgButton(&d, IDC_ASC_PII_BROWSE);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ASC_PII_FOLDER), "/srv/pii files");
        ClickDlgButton(&d, IDC_ASC_CANCEL_BACK_IN_STOCK);
        ClickDlgButton(&d, IDOK);
    });
    CAmazonSCOptionsDlg first(false, 0);
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "AmazonRetrievePII", false));
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "AmazonPIIFileLocation", ""), "/srv/pii files");
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "AmazonCancelBackInStock", false));
    // Type 4 kept its own values.
    stored.Load(4);
    EXPECT_EQ(stored.strPIIFileLocation, folder);
}

// Global because the recorder below is handed over as a plain function pointer and cannot capture
// a local list.
std::vector<CString> g_assistantTexts;
INT_PTR RecordAssistantText(const char* text, bool, bool&) {
    g_assistantTexts.push_back(text);
    return IDOK;
}

TEST_F(AmazonSellerCentralDialogsTest, ATaxOptionChangeShowsTheTaxReminder) {
    // Registered by address, so it has to stay alive as long as it is installed; the call with
    // nullptr below takes it out again.
    static const AssistantMessageWindows windows{RecordAssistantText, nullptr};
    SetAssistantMessageWindows(&windows);
    // The list outlives a single test, so texts from an earlier run would spoil the count.
    g_assistantTexts.clear();
    // A static call: the reminder needs no open options dialog.
    CAmazonSCOptionsDlg::OnTaxOptionChanged();
    SetAssistantMessageWindows(nullptr);
    ASSERT_EQ(g_assistantTexts.size(), 1u);
    EXPECT_EQ(g_assistantTexts[0], "You should make sure that you comply with any VAT/Tax reporting required");
}

TEST_F(AmazonSellerCentralDialogsTest, TheUnshippedListQuestionTellsTheListFromAnOrdinaryReport) {
    // Each row says whether to clear the box, which button to press and what must come out. The
    // last row's unshippedList is not compared, since the dialog was cancelled.
    const struct {
        bool untick;
        int button;
        INT_PTR result;
        BOOL unshippedList;
    } cases[] = {{false, IDOK, IDOK, TRUE}, {true, IDOK, IDOK, FALSE}, {true, IDCANCEL, IDCANCEL, TRUE}};
    // Declared outside the loop so that only the first row takes the picture; later rows would
    // write the same file again.
    bool pictured = false;
    for (const auto& c : cases) {
        SetModalDialogHook([&](CDialog& d) {
            // Each row builds a new dialog, so the box must start ticked even after the row before
            // cleared it.
            EXPECT_TRUE(Checked(d, IDC_ASR_UNSHIPPED_LIST));
            if (!pictured) PictureAndGrow(d, "dialog-290");
            pictured = true;
            if (c.untick) ClickDlgButton(&d, IDC_ASR_UNSHIPPED_LIST);
            ClickDlgButton(&d, c.button);
        });
        CAmazonShippedReportDlg dialog;
        EXPECT_EQ(dialog.DoModal(), c.result);
        // The member is judged only after OK; what it holds after Cancel is left open.
        if (c.result == IDOK) {
            EXPECT_EQ(dialog.m_bUnshippedList, c.unshippedList) << c.untick;
        }
    }
}

}  // namespace
