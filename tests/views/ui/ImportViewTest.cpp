// The Import / Restore View dialog offscreen: its captions in both modes, the path kept per view (a view name and
// a path with accents and blanks), the file chooser, and a path longer than 255 characters refused.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "UiTestMain.h"
#include "core/RegistryKey.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/ImportView.h"
#include "views/ui/ViewOrderResources.h"

namespace {

using ImportViewTest = UiTestOn<ProgramStateTest>;

TEST_F(ImportViewTest, ThePathIsAskedForAndKeptPerView) {
    CStringArray boxes;
    RecordMessageBoxTexts(boxes);
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "", "ImportExportViewFile", "/tmp/any view.vnv");
    {
        // No path of its own: the last one of any view.
        CImportView dialog(true, "Zoë's view");
        SetModalDialogHook([&](CDialog& d) {
            EXPECT_STREQ(d.GetWindowTextString(), "Import/Restore View");
            EXPECT_STREQ(d.GetDlgItem(IDOK)->GetWindowTextString(), "&Import/Restore View");
            EXPECT_STREQ(d.GetDlgItem(IDC_IMPORT_VIEW_PATH)->GetWindowTextString(), "/tmp/any view.vnv");
            bool opened = false;
            SetFileDialogHook([&](bool open, bool, CString& path) {
                opened = open;
                EXPECT_STREQ(path, "/tmp/any view.vnv");
                path = "/tmp/my views/Zoë Müller.vnv";
                return IDOK;
            });
            ClickDlgButton(&d, IDC_IMPORT_VIEW_BROWSE);
            EXPECT_TRUE(opened) << "an Open dialog in import mode";
            EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/dialog-177.png"));
            ClickDlgButton(&d, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_STREQ(dialog.m_strPath, "/tmp/my views/Zoë Müller.vnv");
    }
    EXPECT_STREQ(reg.ReadString(REG_PRODUCT_TVLO, "\\Zoë's view", "ImportExportViewFile", ""),
                 "/tmp/my views/Zoë Müller.vnv");
    {
        // Export mode, the view's own path; a path too long is refused and Cancel keeps the stored one.
        CImportView dialog(false, "Zoë's view");
        SetModalDialogHook([&](CDialog& d) {
            EXPECT_STREQ(d.GetWindowTextString(), "Export/Backup View");
            EXPECT_STREQ(d.GetDlgItem(IDOK)->GetWindowTextString(), "&Export/Backup View");
            EXPECT_STREQ(d.GetDlgItem(IDC_IMPORT_VIEW_PATH)->GetWindowTextString(), "/tmp/my views/Zoë Müller.vnv");
            bool opened = true;
            SetFileDialogHook([&](bool open, bool, CString&) {
                opened = open;
                return IDCANCEL;
            });
            ClickDlgButton(&d, IDC_IMPORT_VIEW_BROWSE);
            EXPECT_FALSE(opened) << "a Save dialog in export mode";
            TypeDlgItemText(&d, IDC_IMPORT_VIEW_PATH, CString('x', 300));
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(d.IsWindowVisible());
            EXPECT_EQ(boxes.GetSize(), 1);
            ClickDlgButton(&d, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_STREQ(reg.ReadString(REG_PRODUCT_TVLO, "\\Zoë's view", "ImportExportViewFile", ""),
                 "/tmp/my views/Zoë Müller.vnv");
}

}  // namespace
