// Renders every dialog template of the core offscreen into
// build/screenshots/dialog-ID.png, so that anyone can look at them.
#include "core/ui/CoreResources.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

// Registers the core templates, then opens one modal dialog for each listed ID. The modal hook
// runs while a dialog is up: it checks that the controls the template names were really created,
// then saves the window as a picture, and the saved pictures are counted.
TEST_F(UiTest, EveryCoreDialogOpensAndIsPictured) {
    RegisterCoreResources();
    int pictured = 0;
    for (UINT id : {IDD_ENTERPRISE_LOGIN, IDD_CHOOSE_FEATURES, IDD_SELECT_FIELD, IDD_SELECT_SITE_TO_BACKUP,
                    IDD_SAVE_SETTINGS, IDD_COMMAND_LINE_HELP, IDD_SETUP_WAIT, IDD_SHOW_MESSAGE, IDD_SELECT_WEBPAGE,
                    IDD_ASSISTANT_MESSAGE, IDD_ASSISTANT_MESSAGES, IDD_RESULTS}) {
        const DialogTemplateData* t = FindDialogTemplate(id);
        ASSERT_NE(t, nullptr) << id;
        CDialog dlg(id);
        SetModalDialogHook([&](CDialog& d) {
            for (size_t i = 0; i < t->controlCount; ++i) {
                // Labels share this ID, so a lookup by it could not tell which of them is missing.
                if (t->controls[i].id == IDC_STATIC) continue;
                EXPECT_NE(d.GetDlgItem(t->controls[i].id), nullptr) << id << "/" << t->controls[i].id;
            }
            CString png;
            png.Format("%s/dialog-%u.png", TVLO_TEST_OUTPUT_DIR, id);
            if (SaveWindowImage(&d, png)) ++pictured;
        });
        dlg.DoModal();
    }
    // Twelve IDs are listed above. Adding one means raising this number too, and a picture that
    // could not be saved shows up here as a lower count.
    EXPECT_EQ(pictured, 12);
}
