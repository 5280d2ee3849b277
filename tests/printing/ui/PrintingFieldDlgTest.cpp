// The Printing Field dialog driven through its controls: the operators of each
// kind of check field, the controls of each type, image values taken from the
// file name, the remembered details of the last field, and the page's Add through it.
#include <gtest/gtest.h>

#include "WebPeer.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ImageObject.h"
#include "platform/ui/UiApp.h"
#include "printing/ui/PrintingFieldDlg.h"
#include "resources/tvlo/PrintFieldsResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Steps run inside a hook while DoModal holds the dialog open; afterwards each test checks the
// dialog's members, what a newly built dialog starts with, or the files left behind. Run installs
// that hook for one dialog, while the web image test sets its own because a second dialog has to
// be answered too. Message boxes are collected in m_boxes from SetUp on, so a test can also prove
// that none appeared. Details kept from one dialog to the next pass through the registry, not
// through the objects.
class PrintingFieldDlgTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
    }
    void TearDown() override {
        // The last hook may still refer to locals of a finished test, so it goes before the base
        // class tears down.
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    static INT_PTR Run(CDialog& dlg, const std::function<void()>& drive) {
        SetModalDialogHook([&](CDialog& d) {
            // The hook is called for other modal dialogs too; the steps belong only to the one
            // passed in.
            if (&d == &dlg) drive();
        });
        return dlg.DoModal();
    }
    // Puts a bar after every entry, the last included, so two entries read "A|B|" and an empty
    // list reads "".
    static CString Items(CWnd& dlg, int id) {
        auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
        CString all;
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            all += text + "|";
        }
        return all;
    }
    static bool Shown(CWnd& w, int id) { return w.GetDlgItem(id)->IsWindowVisible(); }
    CStringArray m_boxes;
};

TEST_F(PrintingFieldDlgTest, OperatorsFollowTheKindOfTheCheckFieldAndPreviewsTheImageTypes) {
    const struct {
        const char* field;
        int count;
        // Null where the list ends after two operators and has no third to compare.
        const char* third;
    } cases[] = {{"", 5, "Starts With"},
                 {"Postal Service", 5, "Starts With"},
                 {"Grand Total", 4, "Less Than"},
                 {"Order Date", 5, "Before"},
                 {"Template Name", 2, nullptr}};
    for (const auto& c : cases) {
        CStringArray list;
        CPrintingFieldDlg::GetOperatorList(c.field, list);
        // Must stop the test on a wrong count, since the lines below index into the list.
        ASSERT_EQ(list.GetSize(), c.count) << c.field;
        EXPECT_EQ(list[1], "Not Equals");
        if (c.third) {
            EXPECT_EQ(list[2], c.third) << c.field;
        }
    }
    EXPECT_TRUE(CPrintingFieldDlg::IsPreviewAllowed(1, "/my pics/logo.Jpeg"));
    EXPECT_TRUE(CPrintingFieldDlg::IsPreviewAllowed(2, "http://127.0.0.1/a.gif"));
    // Type 0 is refused even with an image's name. For the other types the ending decides: its
    // case does not matter, but no ending, an unlisted one or a mere part of one is refused.
    EXPECT_FALSE(CPrintingFieldDlg::IsPreviewAllowed(0, "a.gif"));
    EXPECT_FALSE(CPrintingFieldDlg::IsPreviewAllowed(1, "logo"));
    EXPECT_FALSE(CPrintingFieldDlg::IsPreviewAllowed(1, "a.bmp"));
    EXPECT_FALSE(CPrintingFieldDlg::IsPreviewAllowed(1, "a.JP"));
}

TEST_F(PrintingFieldDlgTest, AnImageFieldTakesItsFileAndTheDetailsAreRemembered) {
    TempFolder files;
    // The space and the apostrophe check that the path comes through the control and the registry
    // unchanged.
    const CString picture = files.File("my logos/o'k.png");
    ASSERT_TRUE(MakeFolders(files.File("my logos")));
    WriteWholeFile(picture, "not really a png");
    CPrintingFieldDlg dlg;
    dlg.m_strMacro = "[%MY_OWN%]";
    dlg.m_strValue = "Hello";
    dlg.m_nCheckOp = 3;
    dlg.m_strCheckField = "Grand Total";
    dlg.m_strCheckValue = "10";
    EXPECT_EQ(Run(dlg,
                  [&] {
                      EXPECT_EQ(dlg.GetDlgItemTextString(IDC_PFD_MACRO), "[%MY_OWN%]");
                      // The first entry and its bar take 15 characters, the second 14, and 2 more
                      // show that a third macro follows: 31.
                      EXPECT_EQ(Items(dlg, IDC_PFD_MACRO).Left(31), "[%LABEL_LOGO%]|[%LABEL_PPI%]|[%");
                      EXPECT_EQ(Items(dlg, IDC_PFD_OPERATOR), "Equals|Not Equals|Less Than|Greater Than|");
                      // The operator is a zero-based index into the list of the check field's
                      // kind: 3 is "Greater Than" for a total.
                      EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_PFD_OPERATOR))->GetCurSel(), 3);
                      EXPECT_TRUE(dlg.GetDlgItem(IDC_PFD_CHECK_VALUE)->IsWindowEnabled());
                      EXPECT_TRUE(Shown(dlg, IDC_PFD_VALUE));
                      EXPECT_FALSE(Shown(dlg, IDC_PFD_FILE));
                      EXPECT_FALSE(Shown(dlg, IDC_PFD_PREVIEW));
                      SaveWindowImage(&dlg, TVLO_TEST_OUTPUT_DIR "/dialog-195.png");
                      ExpectSoundLayout(dlg, "printing field", "text");

                      SelectListItem(&dlg, IDC_PFD_TYPE, 1);
                      EXPECT_FALSE(Shown(dlg, IDC_PFD_VALUE));
                      EXPECT_TRUE(Shown(dlg, IDC_PFD_FILE));
                      EXPECT_TRUE(Shown(dlg, IDC_PFD_BROWSE));
                      EXPECT_TRUE(Shown(dlg, IDC_PFD_PREVIEW));
                      ExpectSoundLayout(dlg, "printing field", "local image");
                      // A web image has no file to browse for; the type then goes back to 1 for
                      // the steps that follow.
                      SelectListItem(&dlg, IDC_PFD_TYPE, 2);
                      EXPECT_FALSE(Shown(dlg, IDC_PFD_BROWSE));
                      SelectListItem(&dlg, IDC_PFD_TYPE, 1);
                      TypeDlgItemText(&dlg, IDC_PFD_FILE, picture);
                      ClickDlgButton(&dlg, IDC_PFD_REFRESH);
                      EXPECT_EQ(m_boxes.GetSize(), 0) << "the permission hint is for web images";
                      // Another check field starts at its first operator.
                      SelectListItem(&dlg, IDC_PFD_CHECK_FIELD, 0);
                      EXPECT_EQ(Items(dlg, IDC_PFD_OPERATOR), "Equals|Not Equals|Starts With|Ends With|Contains|");
                      EXPECT_FALSE(dlg.GetDlgItem(IDC_PFD_CHECK_VALUE)->IsWindowEnabled());
                      // Clicked after the last change, so the remembered details are the final
                      // ones.
                      ClickDlgButton(&dlg, IDC_PFD_REMEMBER);
                      ClickDlgButton(&dlg, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dlg.m_nType, 1);
    // For an image type the value is the file's path, which replaces the "Hello" set before
    // opening.
    EXPECT_EQ(dlg.m_strValue, picture);
    EXPECT_EQ(dlg.m_strCheckField, "");
    EXPECT_EQ(dlg.m_nCheckOp, 0);
    EXPECT_EQ(dlg.m_strMacro, "[%MY_OWN%]");
    // The next new field starts with these details.
    CPrintingFieldDlg next;
    // The constructor alone loads the remembered details; this dialog is never opened.
    EXPECT_EQ(next.m_strMacro, "[%MY_OWN%]");
    EXPECT_EQ(next.m_strFileName, picture);
    EXPECT_EQ(next.m_nType, 1);
    // Choosing the empty check field only disabled the value's control, so its text was kept and
    // remembered.
    EXPECT_EQ(next.m_strCheckValue, "10");
    // Only the switch is turned off here, and that is enough for a new dialog to start empty with
    // type 0.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\LastPrintingField", "UseLastOne", false);
    CPrintingFieldDlg fresh;
    EXPECT_EQ(fresh.m_strMacro, "");
    EXPECT_EQ(fresh.m_nType, 0);
}

TEST_F(PrintingFieldDlgTest, AWebImageIsPreviewedFromItsCopyAndNothingShowsOnFailure) {
    CImageObject image;
    ASSERT_TRUE(image.CreateBlank(30, 20, RGB(0, 128, 0)));
    const CString local = GetProgramFilePath("served.png");
    ASSERT_TRUE(image.Save(local, IMAGE_FORMAT_PNG));
    const std::string bytes = ReadWholeFile(local);
    CWebPeer peer(false);
    // The handler reads bytes by reference, so bytes has to outlive the serving. No route exists
    // for gone.png, which makes that fetch fail.
    peer.Server().Get("/pics/a.png",
                      [&](const httplib::Request&, httplib::Response& res) { res.set_content(bytes, "image/png"); });
    const CString host = peer.Start();
    ASSERT_FALSE(host.IsEmpty());
    // Declared outside the block below, because they are compared after the dialog has been
    // destroyed.
    CString shown, afterFailure;
    std::string copied;
    {
        CPrintingFieldDlg dlg;
        dlg.m_nType = 2;
        // Set before opening: the hook finds the preview already loaded without pressing Refresh.
        dlg.m_strFileName = "http://" + host + "/pics/a.png";
        SetModalDialogHook([&](CDialog& d) {
            if (&d != &dlg) return ClickDlgButton(&d, IDOK);  // the note on other sites' pictures
            // The location is a plain path to a local copy, not the web address, so it can be read
            // as a file.
            shown = dlg.m_preview.GetLocationURL();
            copied = ReadWholeFile(shown);
            TypeDlgItemText(&dlg, IDC_PFD_FILE, "http://" + host + "/pics/gone.png");
            ClickDlgButton(&dlg, IDC_PFD_REFRESH);
            // Read straight after the click, which relies on Refresh having finished its fetch by
            // the time the click returns.
            afterFailure = dlg.m_preview.GetLocationURL();
            EXPECT_EQ(ReadWholeFile(afterFailure), bytes) << "the copy shown stays whole";
            ClickDlgButton(&dlg, IDCANCEL);
        });
        dlg.DoModal();
        // Cleared while dlg still exists, as the hook refers to it.
        SetModalDialogHook(nullptr);
    }
    EXPECT_EQ(shown.Right(11), "preview.png") << shown.GetString();
    EXPECT_EQ(copied, bytes);
    EXPECT_EQ(afterFailure, shown) << "a failed fetch leaves the preview as it was";
    EXPECT_FALSE(PathFileExists(shown)) << "the copy goes with the dialog";
    peer.Stop();
}

}  // namespace
