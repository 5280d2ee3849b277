// The label count (362), keep-labels (361) and label note (367) dialogs
// offscreen: rows keeping the couriers' numbers, a count edited through the
// number dialog, a reset that Cancel does not undo, the shown ticks stored at
// OK only; the days checked before they are stored or used; the note's
// numbers; pictured and resized.
#include <gtest/gtest.h>

#include <functional>

#include "UiTest.h"
#include "UiTestMain.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierClock.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/LabelCounts.h"
#include "couriers/framework/ui/CourierLabelCountDlg.h"
#include "couriers/framework/ui/KeepLabelsDlg.h"
#include "couriers/framework/ui/LabelHousekeepingOpeners.h"
#include "couriers/framework/ui/LabelHousekeepingResources.h"
#include "couriers/framework/ui/ShippingLabelNoteDlg.h"
#include "platform/File.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// gtest makes a new fixture object for each test, so m_boxes and m_others start out empty every
// time. The tests share what SetUp prepares: the courier functions, local sites switched on with
// their folder below Home(), and message box texts collected in m_boxes.
class LabelHousekeepingDlgsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InstallCourierFunctions();
        SetUseLocalSites(true);
        SetSiteLocations(Home() + "site folder", "");
        // A fatal failure in SetUp makes gtest skip the test body, so no dialog is opened without
        // its site folder.
        ASSERT_TRUE(MakeFolders(Home() + "site folder"));
        RecordMessageBoxTexts(m_boxes);
    }
    // Runs the dialog; drive gets it open, then every other modal dialog goes to m_others.
    INT_PTR Run(CDialog& dialog, const std::function<void()>& drive) {
        // Dialogs are told apart by address, not by template. A dialog opened while drive runs
        // therefore goes to m_others, and with m_others empty the hook does nothing to it. The
        // hook knows just this one dialog, so each dialog object needs a Run of its own.
        SetModalDialogHook([&](CDialog& d) {
            if (&d == &dialog) drive();
            else if (m_others) m_others(d);
        });
        return dialog.DoModal();
    }
    void Picture(CWnd& window, const char* name) { PictureAndGrow(window, TVLO_TEST_OUTPUT_DIR, name, 120, 80); }
    // Usable only from inside drive, while the dialog's window and its list control exist.
    CListCtrl& List(CDialog& d) { return *dynamic_cast<CListCtrl*>(d.GetDlgItem(IDC_LC_LIST)); }
    CRegistryKey reg;
    CStringArray m_boxes;
    // Read each time a nested dialog opens, so a test can exchange it in the middle of drive.
    std::function<void(CDialog&)> m_others;
};

TEST_F(LabelHousekeepingDlgsTest, CountRowsKeepTheCouriersNumbersAndAnEditedCountIsStored) {
    reg.WriteBool(REG_PRODUCT_TVLO, "\\CourierLabel3", "EnableCourier", false);  // "~~": no row
    // Courier 4 gets a stored "off" while nothing is stored for courier 13, so the first ticks
    // below cover both a stored value and the default, which is ticked.
    reg.WriteBool(REG_PRODUCT_TVLO, "\\CourierLabel4", "ShowCourierLabels", false);
    // Size and weight are stored as text and come back in the list's font: "15" as lfHeight -15,
    // where the minus sign means character height, and "700" as lfWeight.
    reg.WriteString(REG_PRODUCT_TVLO, "\\OrderViews", "LSize", "15");
    reg.WriteString(REG_PRODUCT_TVLO, "\\OrderViews", "LWeight", "700");
    // Two steps of one give the 2 expected in courier 4's row; courier 13's count is written
    // directly as 7.
    AdjustCourierLabelCount(4, 1);
    AdjustCourierLabelCount(4, 1);
    WriteCourierLabelCount(13, 7);
    // Taken after the counts above are set up, so that the difference checked at the end comes
    // from the dialog alone.
    const long totalBefore = ReadTotalLabelsCreated();
    CCourierLabelCountDlg dialog;
    EXPECT_EQ(Run(dialog,
                  [&] {
                      CListCtrl& list = List(dialog);
                      LOGFONT font{};
                      // An ASSERT in here leaves only the drive lambda, not the test, and needs
                      // the lambda to return nothing.
                      ASSERT_TRUE(GetWindowLogFont(&list, &font));
                      EXPECT_EQ(font.lfHeight, -15);
                      EXPECT_EQ(font.lfWeight, 700);
                      // The rows are looked up by their item data, as their order is not assumed;
                      // -1 stays when a courier has no row, and the asserts after the loop stop
                      // before it is used as an index.
                      int yodelInt = -1, ukMail = -1;
                      for (int row = 0; row < list.GetItemCount(); ++row) {
                          EXPECT_NE(list.GetItemData(row), 3u) << "the disabled courier has no row";
                          EXPECT_NE(list.GetItemText(row, 0), "~~");
                          if (list.GetItemData(row) == 4) yodelInt = row;
                          if (list.GetItemData(row) == 13) ukMail = row;
                      }
                      ASSERT_GE(yodelInt, 0);
                      ASSERT_GE(ukMail, 0);
                      EXPECT_NE(static_cast<DWORD_PTR>(ukMail), 13u) << "a row's number is not its position";
                      EXPECT_EQ(list.GetItemText(yodelInt, 1), "2");
                      EXPECT_FALSE(list.GetCheck(yodelInt));
                      EXPECT_EQ(list.GetItemText(ukMail, 1), "7");
                      EXPECT_TRUE(list.GetCheck(ukMail));
                      Picture(dialog, "CourierLabelCountDlg");
                      // Below the last row: nothing opens.
                      int opened = 0;
                      m_others = [&](CDialog&) { ++opened; };
                      DoubleClickListItem(&dialog, IDC_LC_LIST, list.GetItemCount() + 3);
                      EXPECT_EQ(opened, 0);
                      // Replaces the counting handler before the real double-click. The counter is
                      // still 0 here, so 1 afterwards means exactly one number dialog.
                      m_others = [&](CDialog& number) {
                          ++opened;
                          EXPECT_EQ(number.GetTemplateId(), 363u);
                          EXPECT_EQ(number.GetDlgItemTextString(2339), "7");
                          TypeDlgItemText(&number, 2339, "12");
                          ClickDlgButton(&number, IDOK);
                      };
                      DoubleClickListItem(&dialog, IDC_LC_LIST, ukMail);
                      EXPECT_EQ(opened, 1);
                      EXPECT_EQ(list.GetItemText(ukMail, 1), "12");
                      // Both ticks are turned round, courier 4 from off to on and courier 13 from
                      // on to off, so storing is checked in both directions.
                      list.SetCheck(yodelInt, TRUE);
                      list.SetCheck(ukMail, FALSE);
                      ClickDlgButton(&dialog, IDC_LC_RESET_DAILY);
                      ClickDlgButton(&dialog, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(ReadCourierLabelCount(13), 12);
    // The total counts actions, not labels: the edit from 7 to 12 adds one, not five.
    EXPECT_EQ(ReadTotalLabelsCreated(), totalBefore + 2) << "one for the edit, one for OK";
    // In these three reads the fallback is the opposite of the expected value, so a value that was
    // never written fails the test.
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "\\CourierLabel4", "ShowCourierLabels", false));
    EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_TVLO, "\\CourierLabel13", "ShowCourierLabels", true));
    EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_TVLO, "\\CourierLabel", "ResetLabelTotalAtMidnight", true));
    EXPECT_GT(reg.ReadInt(REG_PRODUCT_TVLO, "\\CourierCount", "CourierNumbersCol0", 0), 0);
    EXPECT_TRUE(m_boxes.IsEmpty());
}

TEST_F(LabelHousekeepingDlgsTest, AResetStaysAfterCancelWhileTheTicksAreNotStored) {
    WriteCourierLabelCount(13, 5);
    WriteCourierLabelCount(14, 9);
    CCourierLabelCountDlg dialog;
    EXPECT_EQ(Run(dialog,
                  [&] {
                      ClickDlgButton(&dialog, IDC_LC_RESET);
                      CListCtrl& list = List(dialog);
                      for (int row = 0; row < list.GetItemCount(); ++row) EXPECT_EQ(list.GetItemText(row, 1), "0");
                      list.SetCheck(0, FALSE);
                      ClickDlgButton(&dialog, IDC_LC_RESET_DAILY);
                      ClickDlgButton(&dialog, IDCANCEL);
                  }),
              IDCANCEL);
    // Cancel comes after the reset, so these zeros show that the reset writes at the click.
    EXPECT_EQ(ReadCourierLabelCount(13), 0);
    EXPECT_EQ(ReadCourierLabelCount(14), 0);
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "\\CourierLabel0", "ShowCourierLabels", true));
    // The fallback -1 shows that nothing was written at all, which a plain "off" would not tell.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\CourierLabel", "ResetLabelTotalAtMidnight", -1), -1);
}

TEST_F(LabelHousekeepingDlgsTest, KeptDaysOutsideTwoTo365AreRefusedAndTheTypedDaysAreUsedForRemoving) {
    const CString archive = GetProgramFilePath("CRIMG");
    ASSERT_TRUE(MakeFolders(archive));
    WriteWholeFile(archive + "/old.png", "x");
    const time_t made = time(nullptr);
    // An hour past the twentieth day, so the file's own time stamp a second apart changes no whole day.
    SetCourierClock([made] { return made + 20 * 86400 + 3600; });
    struct Case {
        const char* typed;
        bool stored;
    };
    // The values lie just outside and just inside the range. The refused ones must come first:
    // KeepLabelsDaysClickAndDrop is not reset between cases, and the 0 expected for them holds
    // only until an accepted case has written it.
    for (const Case& c : {Case{"1", false}, Case{"366", false}, Case{"2", true}, Case{"365", true}}) {
        m_boxes.RemoveAll();
        // Put back for every case, so that a refused value is seen to leave 31 alone and not the
        // days of the case before.
        reg.WriteInt(REG_PRODUCT_TVLO, "\\NetDespatch", "KeepLabelsDays", 31);
        CKeepLabelsDlg dialog;
        Run(dialog, [&] {
            EXPECT_EQ(dialog.GetDlgItemTextString(IDC_KL_DAYS), "31");
            TypeDlgItemText(&dialog, IDC_KL_DAYS, c.typed);
            ClickDlgButton(&dialog, IDOK);
            // Closes the dialog for the refused values, where OK leaves it open; for the accepted
            // ones OK has already ended it.
            ClickDlgButton(&dialog, IDCANCEL);
        });
        EXPECT_EQ(m_boxes.GetSize(), c.stored ? 0 : 1) << c.typed;
        if (!c.stored) {
            EXPECT_GE(m_boxes[0].Find("between 2 and 365"), 0) << m_boxes[0];
        }
        const CString expected = c.stored ? CString(c.typed) : CString("31");
        EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\NetDespatch", "KeepLabelsDays", 0), atoi(expected)) << c.typed;
        EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\NetDespatch", "KeepLabelsDaysClickAndDrop", 0),
                  c.stored ? atoi(c.typed) : 0)
            << c.typed;
    }
    // "Remove" checks the box too: 366 removes nothing; 19 (the file is 20 days old) removes it.
    m_boxes.RemoveAll();
    CKeepLabelsDlg dialog;
    Run(dialog, [&] {
        Picture(dialog, "KeepLabelsDlg");
        TypeDlgItemText(&dialog, IDC_KL_DAYS, "366");
        ClickDlgButton(&dialog, IDC_KL_REMOVE);
        EXPECT_EQ(m_boxes.GetSize(), 1);
        EXPECT_TRUE(PathFileExists(archive + "/old.png"));
        // 21 is within the range, so no second message is due, but the file is only 20 days old
        // and stays.
        TypeDlgItemText(&dialog, IDC_KL_DAYS, "21");
        ClickDlgButton(&dialog, IDC_KL_REMOVE);
        EXPECT_TRUE(PathFileExists(archive + "/old.png"));
        TypeDlgItemText(&dialog, IDC_KL_DAYS, "19");
        ClickDlgButton(&dialog, IDC_KL_REMOVE);
        EXPECT_FALSE(PathFileExists(archive + "/old.png"));
        EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays open";
        ClickDlgButton(&dialog, IDCANCEL);
    });
    // The dialog ended with Cancel, so the 19 was stored by the remove button; the last case above
    // had left 365 here.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\NetDespatch", "KeepLabelsDaysClickAndDrop", 0), 19);
}

TEST_F(LabelHousekeepingDlgsTest, TheLabelNoteStoresOnlyWholeNumbersAndOpensFromTheCourierPagesTable) {
    InstallLabelHousekeepingOpeners();
    int opened = 0;
    // The opener creates the dialog itself, so there is no object to hand to Run and the template
    // number identifies it.
    SetModalDialogHook([&](CDialog& d) {
        ++opened;
        ASSERT_EQ(d.GetTemplateId(), static_cast<UINT>(IDD_SHIPPING_LABEL_NOTE));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_LN_ROTATE), BST_CHECKED);
        // Nothing was stored beforehand, so these are the note's default numbers.
        const std::pair<int, const char*> shown[] = {{IDC_LN_MAX_WIDTH, "650"}, {IDC_LN_MAX_LENGTH, "40"},
                                                     {IDC_LN_SIZE, "32"},       {IDC_LN_X_START, "75"},
                                                     {IDC_LN_Y_START, "1087"}};
        for (const auto& [id, text] : shown) EXPECT_EQ(d.GetDlgItemTextString(id), text) << id;
        Picture(d, "ShippingLabelNoteDlg");
        // A number followed by a letter must be refused as a whole and not read as 4. The valid 80
        // typed next to it shows whether one bad box holds back the others.
        TypeDlgItemText(&d, IDC_LN_SIZE, "4x");
        TypeDlgItemText(&d, IDC_LN_X_START, "80");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        // Still absent: the refused size kept the valid start position from being stored too.
        EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropNoXStart", -1), -1);
        TypeDlgItemText(&d, IDC_LN_SIZE, "48");
        // The box starts ticked, so this click clears it, and false is expected in the registry.
        ClickDlgButton(&d, IDC_LN_ROTATE);
        ClickDlgButton(&d, IDOK);
    });
    OpenLabelSetupDialog(nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(m_boxes.GetSize(), 1);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropNoMaxNoteSize", -1), 48);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropNoXStart", -1), 80);
    // This box was never typed in; OK stores the default shown in it as well.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropNoYStart", -1), 1087);
    EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropRotate", true));
    // The counter runs on from 1, so 2 at the end means that one more dialog opened, this time the
    // keep-labels one.
    SetModalDialogHook([&](CDialog& d) {
        ++opened;
        EXPECT_EQ(d.GetTemplateId(), static_cast<UINT>(IDD_KEEP_LABELS));
    });
    OpenRemoveLabelsDialog(nullptr);
    EXPECT_EQ(opened, 2);
}

}  // namespace
