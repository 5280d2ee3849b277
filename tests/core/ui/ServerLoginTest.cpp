// Tests of the server login dialog and the stored login.
#include "core/ui/ServerLoginDlg.h"
#include "database/ServerLoginDetails.h"

#include <sys/stat.h>

#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/ui/CoreResources.h"
#include "database/SqlDialect.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {
// Checks the server login dialog together with GetServerLoginDetails, which read the same stored
// login. The dialog stores the password scrambled; the function hands it back in plain text, and
// in these tests succeeds only after ServerMode has switched the server settings on.
// StoredPassword looks at the registry directly, so the stored form can be compared with what was
// typed.
class ServerLoginTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterCoreResources();
    }
    static void ServerMode() {
        SetMySqlSetting(TRUE);
        SetMySqlMode(TRUE);
    }
    static CString StoredPassword() {
        // Gives the raw stored text, still scrambled, or an empty string when there is none.
        return CRegistryKey().ReadString(REG_PRODUCT_UTILITIES, TVLO_SERVER_LOGIN_SECTION, "Password", "");
    }
};
}  // namespace

TEST_F(ServerLoginTest, NothingStoredMeansOwnAccountAndEmptyDetails) {
    bool server = true;
    // The starting values differ from the empty login, so outputs left alone outside server mode
    // can be told from outputs cleared within it.
    CString user = "keep", password = "keep";
    EXPECT_FALSE(GetServerLoginDetails(server, user, password));
    EXPECT_TRUE(server);
    EXPECT_EQ(user, "keep");

    ServerMode();
    ASSERT_TRUE(IsMySqlMode());
    EXPECT_TRUE(GetServerLoginDetails(server, user, password));
    EXPECT_FALSE(server);
    EXPECT_EQ(user, "");
    EXPECT_EQ(password, "");

    CServerLoginDlg dlg;
    SetModalDialogHook([](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_LOGIN_WINDOWS), 1u);
        for (int id : {IDC_LOGIN_USERNAME_LABEL, IDC_LOGIN_PASSWORD_LABEL, IDC_LOGIN_USERNAME, IDC_LOGIN_PASSWORD})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/ServerLogin.png");
    });
    // The hook presses no button, and the run is expected to count as cancelled and store nothing.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(StoredPassword(), "");
}

TEST_F(ServerLoginTest, TypedPasswordIsStoredScrambledAndNeverShown) {
    CServerLoginDlg dlg;
    SetModalDialogHook([](CDialog& d) {
        ClickDlgButton(&d, IDC_LOGIN_SERVER);
        EXPECT_TRUE(d.GetDlgItem(IDC_LOGIN_PASSWORD)->IsWindowEnabled());
        TypeDlgItemText(&d, IDC_LOGIN_USERNAME, "shop");
        TypeDlgItemText(&d, IDC_LOGIN_PASSWORD, "s3cret pass");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    CString scrambled = StoredPassword(), plain;
    EXPECT_EQ(scrambled.Find("s3cret"), -1);
    UnscrambleTextReversed(scrambled, plain);
    EXPECT_EQ(plain, "s3cret pass");
    struct stat st {};
    ASSERT_EQ(stat(Home() + "registry.db", &st), 0);
    // The mask 077 covers the group and other bits: mode 0600 gives 0 and passes, 0640 gives 040
    // and fails.
    EXPECT_EQ(st.st_mode & 077, 0u);

    // Reopened: the placeholder, and OK without typing keeps the stored value.
    CServerLoginDlg again;
    SetModalDialogHook([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemTextString(IDC_LOGIN_PASSWORD), TVLO_PASSWORD_PLACEHOLDER);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_LOGIN_USERNAME), "shop");
        ClickDlgButton(&d, IDOK);
    });
    again.DoModal();
    // The same scrambled text as before shows that the placeholder in the box was not saved as the
    // password.
    EXPECT_EQ(StoredPassword(), scrambled);

    ServerMode();
    // Starts as false, so the true below has to come from the stored login.
    bool server = false;
    CString user, password;
    EXPECT_TRUE(GetServerLoginDetails(server, user, password));
    EXPECT_TRUE(server);
    EXPECT_EQ(user, "shop");
    EXPECT_EQ(password, "s3cret pass");

    // Typing the twelve X themselves replaces the password.
    CServerLoginDlg typed;
    SetModalDialogHook([](CDialog& d) {
        // The box already held this same text on reopening; here it is typed, so the edit decides
        // and not the content.
        TypeDlgItemText(&d, IDC_LOGIN_PASSWORD, TVLO_PASSWORD_PLACEHOLDER);
        ClickDlgButton(&d, IDOK);
    });
    typed.DoModal();
    GetServerLoginDetails(server, user, password);
    EXPECT_EQ(password, TVLO_PASSWORD_PLACEHOLDER);
}
