// The Select orders file dialog offscreen: the chooser's filter by order type,
// the path typed or chosen, Cancel keeping the given path; pictured and resized.
#include <gtest/gtest.h>

#include "connectors/shopfiles/ui/SelectOrdersFile.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/SelectOrdersFileResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Tests the small dialog that asks for an orders file, with the system's file chooser replaced by
// a hook. The filter test calls the static FileFilterOfOrderType directly and opens no window. The
// others open the dialog, act on it from the modal hook, and then look at m_strPath, which takes
// the edit's text on OK and keeps the given path on Cancel.
class SelectOrdersFileTest : public UiTest {};

TEST_F(SelectOrdersFileTest, TheChooserFilterFollowsTheOrderType) {
    const char* txtDat = "TXT Files (*.txt)|*.txt|DAT Files (*.dat)|*.dat|All Files (*.*)|*.*|";
    const char* txt = "TXT Files (*.txt)|*.txt|All Files (*.*)|*.*|";
    const char* zip = "ZIP Files (*.zip)|*.zip|All Files (*.*)|*.*|";
    const char* tsv = "TSV Files (*.tsv)|*.tsv|All Files (*.*)|*.*|";
    const char* csv = "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*|";
    // Type 0 is the one case with DAT files, and its short pattern still names just *.txt. Types
    // 4, 6 and 13 share the CSV filter.
    const struct {
        long orderType;
        const char* ext;
        const char* filter;
    } cases[] = {{0, "*.txt, *.*", txtDat}, {1, "*.txt, *.*", txt}, {2, "*.txt, *.*", txt}, {3, "*.zip, *.*", zip},
                 {4, "*.csv, *.*", csv},    {5, "*.tsv, *.*", tsv}, {6, "*.csv, *.*", csv}, {13, "*.csv, *.*", csv}};
    for (const auto& c : cases) {
        CString ext, filter;
        CSelectOrdersFile::FileFilterOfOrderType(c.orderType, ext, filter);
        // The order type is added to the message because the loop would otherwise not show which
        // case failed.
        EXPECT_EQ(ext, c.ext) << c.orderType;
        EXPECT_EQ(filter, c.filter) << c.orderType;
    }
}

TEST_F(SelectOrdersFileTest, OkGivesThePathAsTypedOrChosenAndCancelKeepsTheGivenOne) {
    const CString given = "/home/zoë/My Orders/stored orders.txt";
    const CString chosen = "/home/zoë/My Orders/new [1] orders.txt";
    int offered = 0;
    // Shared with both hooks: while it is empty the chooser acts as cancelled, and once the dialog
    // hook fills it in, the chooser returns it as the choice.
    CString answer;
    SetFileDialogHook([&](bool open, bool folder, CString& path) {
        EXPECT_TRUE(open);
        EXPECT_FALSE(folder);
        // Holds for both clicks: the cancelled first one left the edit alone, so the second
        // chooser again starts from the given path.
        EXPECT_EQ(path, given);
        ++offered;
        if (answer.IsEmpty()) return IDCANCEL;
        path = answer;
        return IDOK;
    });
    // "..." cancelled leaves the edit; "..." chosen shows the choice; OK takes it.
    SetModalDialogHook([&](CDialog& d) {
        EXPECT_EQ(d.GetWindowTextString(), "Select orders file");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_SOF_PATH), given);
        ClickDlgButton(&d, IDC_SOF_BROWSE);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_SOF_PATH), given);
        answer = chosen;
        ClickDlgButton(&d, IDC_SOF_BROWSE);
        EXPECT_EQ(d.GetDlgItemTextString(IDC_SOF_PATH), chosen);
        EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/dialog-230.png"));
        ExpectSoundLayout(d, "SelectOrdersFile", "as designed");
        CRect designed, edit, ok;
        d.GetClientRect(&designed);
        // Measured before resizing, as the growth of the edit is compared with this width.
        d.GetDlgItem(IDC_SOF_PATH)->GetWindowRect(&edit);
        ResizeWindowClient(&d, designed.Width() + 160, designed.Height() + 60);
        ExpectSoundLayout(d, "SelectOrdersFile", "grown");
        CRect grownEdit, client;
        d.GetDlgItem(IDC_SOF_PATH)->GetWindowRect(&grownEdit);
        d.GetClientRect(&client);
        d.GetDlgItem(IDOK)->GetWindowRect(&ok);
        // GetWindowRect gives screen coordinates, while the client rectangle starts at 0,0;
        // without the conversion the two bottoms could not be compared.
        d.ScreenToClient(&ok);
        // The edit takes up the full 160 pixels of extra width, and the OK button must have moved
        // down with the lower edge, ending less than 30 pixels above it.
        EXPECT_EQ(grownEdit.Width(), edit.Width() + 160);
        EXPECT_GT(ok.bottom, client.bottom - 30);
        ClickDlgButton(&d, IDOK);
    });
    CSelectOrdersFile dialog(given, 1);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strPath, chosen);
    // One cancelled and one successful click make two; a chooser opened by itself would raise the
    // count.
    EXPECT_EQ(offered, 2);

    // A path typed over, no file behind it: OK takes it as typed.
    SetModalDialogHook([&](CDialog& d) {
        TypeDlgItemText(&d, IDC_SOF_PATH, "/no such folder/orders.csv");
        ClickDlgButton(&d, IDOK);
    });
    CSelectOrdersFile typed(given, 7);
    ASSERT_EQ(typed.DoModal(), IDOK);
    EXPECT_EQ(typed.m_strPath, "/no such folder/orders.csv");

    SetModalDialogHook([&](CDialog& d) {
        // The edit is changed before Cancel, so the test shows that typed text does not reach
        // m_strPath.
        TypeDlgItemText(&d, IDC_SOF_PATH, "/elsewhere.csv");
        ClickDlgButton(&d, IDCANCEL);
    });
    CSelectOrdersFile cancelled(given, 7);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.m_strPath, given);
}

TEST_F(SelectOrdersFileTest, AnEmptyPathOpensTheChooserWithNothingPreselected) {
    // A marker that no real path would equal. If the chooser were not opened it would remain, so
    // the final comparison proves both that it was asked and that it got an empty path.
    CString offeredPath = "<not asked>";
    SetFileDialogHook([&](bool, bool, CString& path) {
        offeredPath = path;
        return IDCANCEL;
    });
    SetModalDialogHook([&](CDialog& d) {
        ClickDlgButton(&d, IDC_SOF_BROWSE);
        ClickDlgButton(&d, IDCANCEL);
    });
    CSelectOrdersFile dialog("", 3);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(offeredPath, "");
}

}  // namespace
