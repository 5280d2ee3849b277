// The "Email" options page driven through its controls in a property sheet.
#include <gtest/gtest.h>

#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "email/ui/EmailCustomersPage.h"
#include "email/ui/EmailSetupDlg.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/EmailResource.h"
#include "resources/tvlo/EmailTemplateResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Drives the e-mail templates page inside a real property sheet and checks its controls, its
// template array and what reaches the registry. Run adds the page to a sheet and installs a modal
// dialog hook, so a test's lambda works the controls while DoModal is running and closes the sheet
// with OK or Cancel. Message boxes are recorded in m_boxes and answered from m_answer. Checks of
// stored values come after the sheet has closed, except where a refused OK is tested.
class EmailCustomersPageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The lambda reads m_answer when a box appears, so a test can change from IDNO to IDYES
        // between two clicks.
        RecordMessageBoxTexts(m_boxes, [this](UINT) { return m_answer; });
    }
    void TearDown() override {
        // The hooks capture locals of the test by reference, so none may stay installed once the
        // test body has returned.
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled(); }
    // A missing value reads as -99, which no check here expects, so a value that was not written
    // cannot pass as 0 or 1.
    static int Stored(const CString& name) {
        return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, name, -99);
    }
    // Shows the page in an options sheet and runs `drive` on it.
    void Run(CEmailCustomersPage& page, const std::function<void(CDialog& sheet)>& drive) {
        CPropertySheet sheet("Options");
        sheet.AddPage(&page);
        SetModalDialogHook([&](CDialog& d) {
            // The hook is called for other modal dialogs as well. Comparing addresses keeps
            // `drive` from starting again inside a dialog that the page opens.
            if (&d == &sheet) drive(d);
        });
        sheet.DoModal();
    }

    CStringArray m_boxes;
    int m_answer = IDYES;
};

TEST_F(EmailCustomersPageTest, ListsTheTemplatesShowsTheirTextAndSavesOnOk) {
    CEmailCustomersPage page;
    page.m_nCurrentTemplate = 2;
    Run(page, [&](CDialog& sheet) {
        CListBox& list = page.m_list;
        ASSERT_EQ(list.GetCount(), 9);
        EXPECT_EQ(list.GetCurSel(), 2);
        CString shown = page.GetDlgItemTextString(IDC_EMAIL_TEMPLATE_TEXT);
        // Carriage returns are dropped so that the edit control's line ends do not count as a
        // difference from the file.
        shown.Remove('\r');
        EXPECT_EQ(shown, ReadFileText(GetProgramFilePath("TarvelloOrdShp.txt")));
        EXPECT_TRUE(Enabled(page, IDC_EMAIL_TEMPLATE_EDIT));
        EXPECT_TRUE(Enabled(page, IDC_EMAIL_TEMPLATE_DELETE));
        EXPECT_FALSE(Enabled(page, IDC_EMAIL_PAUSE_FOR));
        SelectListItem(&page, IDC_EMAIL_TEMPLATE_LIST, 6);
        EXPECT_NE(page.GetDlgItemTextString(IDC_EMAIL_TEMPLATE_TEXT).Find("charset=utf-8"), -1);
        // The seconds field was disabled above; ticking this box is what enables it together with
        // its label.
        ClickDlgButton(&page, IDC_EMAIL_PAUSE_ON_SEND);
        EXPECT_TRUE(Enabled(page, IDC_EMAIL_PAUSE_FOR));
        EXPECT_TRUE(Enabled(page, IDC_EMAIL_SECONDS_LABEL));
        SaveWindowImage(&sheet, TVLO_TEST_OUTPUT_DIR "/dialog-134.png");
        ExpectSoundLayout(sheet, "email page", "batches");
        ResizeWindowClient(&sheet, 900, 700);
        ExpectSoundLayout(sheet, "email page", "resized");
        // Out of range is refused before anything is saved.
        TypeDlgItemText(&page, IDC_EMAIL_PAUSE_FOR, "1000");
        ClickDlgButton(&sheet, IDOK);
        EXPECT_TRUE(sheet.IsRunningModal());
        EXPECT_EQ(Stored(TEMPLATE_SECONDS_TO_WAIT), 5);
        TypeDlgItemText(&page, IDC_EMAIL_PAUSE_FOR, "999");
        // This click turns the confirm box off, which is why 0 is expected for it after OK.
        ClickDlgButton(&page, IDC_EMAIL_CONFIRM);
        ClickDlgButton(&sheet, IDOK);
    });
    EXPECT_EQ(Stored(TEMPLATE_COUNT), 9);
    EXPECT_EQ(Stored(TEMPLATE_SECONDS_TO_WAIT), 999);
    EXPECT_EQ(Stored(TEMPLATE_PAUSE_ON_SEND), 1);
    EXPECT_EQ(Stored(TEMPLATE_CONFIRM), 0);
    page.m_nEmailsSent = 100;
    EXPECT_EQ(page.GetBatchPauseSeconds(), 0);  // 999 is accepted but never pauses
}

TEST_F(EmailCustomersPageTest, DeleteAsksAndSelectsTheNextOrTheNewLast) {
    CEmailCustomersPage page;
    // The array is already loaded by the constructor. Cutting the count to 3 makes row 2 the last
    // one, and row 1 is marked as a sample to test the disabled Delete button.
    page.m_Templates[1].Sample = true;
    page.m_nTemplateCount = 3;
    Run(page, [&](CDialog& sheet) {
        SelectListItem(&page, IDC_EMAIL_TEMPLATE_LIST, 1);
        EXPECT_FALSE(Enabled(page, IDC_EMAIL_TEMPLATE_DELETE));  // a sample stays
        SelectListItem(&page, IDC_EMAIL_TEMPLATE_LIST, 2);
        m_answer = IDNO;
        ClickDlgButton(&page, IDC_EMAIL_TEMPLATE_DELETE);
        ASSERT_EQ(m_boxes.GetSize(), 1);
        EXPECT_EQ(m_boxes[0], "Are you sure that you want to delete this template?");
        EXPECT_EQ(page.m_nTemplateCount, 3);
        m_answer = IDYES;
        ClickDlgButton(&page, IDC_EMAIL_TEMPLATE_DELETE);
        EXPECT_EQ(page.m_nTemplateCount, 2);
        EXPECT_EQ(page.m_list.GetCurSel(), 1);  // the new last one
        SelectListItem(&page, IDC_EMAIL_TEMPLATE_LIST, 0);
        // Deleting row 0 moves the former row 1 up, so the one template left is the sample and the
        // selection stays at 0.
        ClickDlgButton(&page, IDC_EMAIL_TEMPLATE_DELETE);
        ASSERT_EQ(page.m_nTemplateCount, 1);
        EXPECT_EQ(page.m_Templates[0].Name, "Payments received");
        EXPECT_EQ(page.m_list.GetCurSel(), 0);
        // The last template is still a sample. Its flag is cleared and the list refilled so that
        // the Delete button is enabled again and the list can be emptied.
        page.m_Templates[0].Sample = false;
        page.FillTemplateList(0);
        ClickDlgButton(&page, IDC_EMAIL_TEMPLATE_DELETE);
        EXPECT_EQ(page.m_list.GetCount(), 0);
        EXPECT_FALSE(Enabled(page, IDC_EMAIL_TEMPLATE_EDIT));
        EXPECT_FALSE(Enabled(page, IDC_EMAIL_TEMPLATE_DELETE));
        ClickDlgButton(&sheet, IDCANCEL);
    });
    EXPECT_EQ(Stored(TEMPLATE_COUNT), 9);  // only OK writes the list (here the first load's)
}

TEST_F(EmailCustomersPageTest, NewAndEditGoThroughTheEditorAndStopAt200) {
    CEmailCustomersPage page;
    int opened = 0;
    SetEmailTemplateEditor([&](CWnd*, CEmailTemplate& t) {
        ++opened;
        EXPECT_TRUE(t.Name.IsEmpty() || t.Name.Find("Orders received") >= 0) << t.Name.GetString();
        t.Name = "Edited " + t.Name;
        // The editor sets this flag, yet the edited template is expected to have it off
        // afterwards: an edited template does not become a sample.
        t.Sample = true;
        return opened != 3;  // the third ends with Cancel
    });
    Run(page, [&](CDialog& sheet) {
        ClickDlgButton(&page, IDC_EMAIL_TEMPLATE_NEW);
        EXPECT_EQ(page.m_nTemplateCount, 10);
        EXPECT_EQ(page.m_list.GetCurSel(), 9);
        EXPECT_EQ(page.m_Templates[9].Format, 1);
        SelectListItem(&page, IDC_EMAIL_TEMPLATE_LIST, 0);
        ClickDlgButton(&page, IDC_EMAIL_TEMPLATE_EDIT);
        EXPECT_EQ(page.m_Templates[0].Name, "Edited Orders received");
        EXPECT_FALSE(page.m_Templates[0].Sample);
        // A double click opens the same editor. This is the third call, so the name must not
        // become "Edited Edited Orders received".
        DoubleClickListItem(&page, IDC_EMAIL_TEMPLATE_LIST, 0);
        EXPECT_EQ(page.m_Templates[0].Name, "Edited Orders received");
        EXPECT_EQ(opened, 3);
        while (page.m_nTemplateCount < EMAIL_MAX_TEMPLATES) page.AddTemplate(CEmailTemplate());
        // AddTemplate was called directly on the page, so the list is refilled to bring the
        // buttons in line with the full array.
        page.FillTemplateList(0);
        EXPECT_FALSE(Enabled(page, IDC_EMAIL_TEMPLATE_NEW));
        ClickDlgButton(&sheet, IDCANCEL);
    });
    SetEmailTemplateEditor(nullptr);
}

TEST_F(EmailCustomersPageTest, SetupEmailOpensTheServerSetupForTheSite) {
    CEmailCustomersPage page;
    page.SetSiteName("Main");
    CString site;
    CPropertySheet sheet("Options");
    sheet.AddPage(&page);
    // One hook serves both dialogs in nested calls. The sheet's call clicks the setup button, the
    // setup dialog's call notes the site and cancels, and then the sheet's call goes on to its own
    // Cancel.
    SetModalDialogHook([&](CDialog& d) {
        if (auto* setup = dynamic_cast<CEmailSetupDlg*>(&d)) {
            site = setup->m_settings.m_strSiteName;
            EXPECT_TRUE(setup->GetDlgItem(IDC_EMAIL_DIFFERENT_SENDER)->IsWindowVisible());
            ClickDlgButton(&d, IDCANCEL);
            return;
        }
        ClickDlgButton(&page, IDC_EMAIL_SETUP_EMAIL);
        ClickDlgButton(&d, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(site, "Main");
}

}  // namespace
