// The custom courier page (6298) with its service name dialog (338), and the
// services dialog (313), offscreen: first-start states, the service list's
// adds, edits and deletes as the courier file keeps them, the two lists of the
// services dialog moved by multi-selections, what OK and Cancel leave.
#include "CourierSetupFixture.h"
#include "couriers/framework/ui/CourierServicesDlg.h"
#include "couriers/framework/ui/CustomCourierDefaults.h"
#include "resources/tvlo/CourierDefaultsResource.h"
#include "resources/tvlo/CourierPagesResource.h"

namespace {

using CustomCourierPagesTest = CourierSetupTest;

TEST_F(CustomCourierPagesTest, ServicesAreAddedEditedAndDeletedAndStoredAtOk) {
    WriteSiteFile(TVLO_COURIER_USER_FIELDS_FILE, {"[Service1000]", "ID=1000", "Courier=6", "Name=Old", "Code=CC6",
                                                  "[Service1001]", "ID=1001", "Courier=7", "Name=Other", "Code=CC7"});
    const std::string before = StoredState();
    // Nothing stored for the courier: enabled, the default tracking text, the shipped name, label count shown.
    CCustomCourierDefaults page(6);
    Run({&page}, [&](CPropertySheet& sheet) {
        CWnd* p = sheet.GetActivePage();
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_CP_ENABLE_COURIER), BST_CHECKED);
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_CD_SHOW_LABEL_COUNT), BST_CHECKED);
        EXPECT_EQ(p->IsDlgButtonChecked(IDC_CD_AUTO_SEND), BST_UNCHECKED);
        EXPECT_EQ(Text(p, IDC_CP_TRACKING_TEXT), "[%TRACKING_ID%]");
        EXPECT_EQ(Text(p, IDC_CC_COURIER_NAME), "Custom Courier 6");
        EXPECT_EQ(ListLines(p, IDC_CC_SERVICE_LIST), (std::vector<std::string>{"Old"}));
        EXPECT_FALSE(Enabled(p, IDC_CC_EDIT_SERVICE));
        EXPECT_FALSE(Enabled(p, IDC_CC_DELETE_SERVICE));
        EXPECT_TRUE(Enabled(p, IDC_CC_ADD_SERVICE));
        EXPECT_TRUE(SaveWindowImage(&sheet, Picture("CustomCourierDefaults")));
        PictureAndGrow(sheet, TVLO_TEST_OUTPUT_DIR, "CustomCourierDefaultsGrown");

        // Two adds; an empty name is refused and the dialog stays until Cancel.
        AnswerServiceName("Express");
        ClickDlgButton(p, IDC_CC_ADD_SERVICE);
        Answer(IDD_CUSTOM_SERVICE, [this](CDialog& d) {
            TypeDlgItemText(&d, IDC_CS_SERVICE_NAME, "   ");
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(d.IsRunningModal());
            ASSERT_EQ(m_boxes.GetSize(), 1);
            EXPECT_EQ(m_boxes[0], "Please enter a name for the service.");
            EXPECT_TRUE(SaveWindowImage(&d, Picture("CustomServiceDlg")));
            ClickDlgButton(&d, IDCANCEL);
        });
        ClickDlgButton(p, IDC_CC_ADD_SERVICE);
        AnswerServiceName("Tracked; [48]=\"yes\"\\");
        ClickDlgButton(p, IDC_CC_ADD_SERVICE);
        EXPECT_EQ(ListLines(p, IDC_CC_SERVICE_LIST),
                  (std::vector<std::string>{"Old", "Express", "Tracked; [48]=\"yes\"\\"}));
        EXPECT_TRUE(Enabled(p, IDC_CC_EDIT_SERVICE));
        // An edit keeps the service's number and moves it to the end; a double-click edits too.
        SelectListItem(p, IDC_CC_SERVICE_LIST, 0);
        Answer(IDD_CUSTOM_SERVICE, [](CDialog& d) {
            EXPECT_EQ(Text(&d, IDC_CS_SERVICE_NAME), "Old");
            TypeDlgItemText(&d, IDC_CS_SERVICE_NAME, "Old renamed");
            ClickDlgButton(&d, IDOK);
        });
        DoubleClickListItem(p, IDC_CC_SERVICE_LIST, 0);
        EXPECT_EQ(ListLines(p, IDC_CC_SERVICE_LIST),
                  (std::vector<std::string>{"Express", "Tracked; [48]=\"yes\"\\", "Old renamed"}));
        // A service added and deleted in one visit writes nothing; No and Cancel keep it.
        AnswerServiceName("Temp");
        ClickDlgButton(p, IDC_CC_ADD_SERVICE);
        m_boxAnswers = {IDNO, IDCANCEL, IDYES};
        ClickDlgButton(p, IDC_CC_DELETE_SERVICE);
        ClickDlgButton(p, IDC_CC_DELETE_SERVICE);
        EXPECT_EQ(ListLines(p, IDC_CC_SERVICE_LIST).size(), 4u);
        ClickDlgButton(p, IDC_CC_DELETE_SERVICE);
        ASSERT_EQ(m_boxes.GetSize(), 4);
        EXPECT_EQ(m_boxes[3], "Are you sure that you want to delete the Temp service?");
        EXPECT_EQ(ListLines(p, IDC_CC_SERVICE_LIST).size(), 3u);
        EXPECT_FALSE(Enabled(p, IDC_CC_DELETE_SERVICE));
        TypeDlgItemText(p, IDC_CC_COURIER_NAME, "My Van");
        TypeDlgItemText(p, IDC_CP_TRACKING_TEXT, "[%TRACKING_ID%]-[%ORDER_ID%]");
        // The enable box: name, list, buttons and tracking text off, the label boxes still usable.
        ClickDlgButton(p, IDC_CP_ENABLE_COURIER);
        for (int id : {IDC_CC_COURIER_NAME, IDC_CC_SERVICE_LIST, IDC_CC_ADD_SERVICE, IDC_CC_EDIT_SERVICE,
                       IDC_CC_DELETE_SERVICE, IDC_CP_TRACKING_TEXT})
            EXPECT_FALSE(Enabled(p, id)) << id;
        EXPECT_TRUE(Enabled(p, IDC_CD_SHOW_LABEL_COUNT));
        EXPECT_TRUE(Enabled(p, IDC_CD_AUTO_SEND));
        ClickDlgButton(p, IDC_CP_ENABLE_COURIER);
        EXPECT_TRUE(Enabled(p, IDC_CC_COURIER_NAME));
    });
    // The sheet's OK wrote the services; its owner's save the rest.
    EXPECT_EQ(EnabledServices(6), "Old renamed:1000:CC6|Express:1002:CC6|Tracked; [48]=\"yes\"\\:1003:CC6");
    EXPECT_EQ(LabelInt(6, "EnableCourier"), -1);
    page.SaveSettings();
    EXPECT_EQ(LabelInt(6, "EnableCourier"), 1);
    EXPECT_EQ(Label(6, "TrackingIDForWebsites"), "[%TRACKING_ID%]-[%ORDER_ID%]");
    EXPECT_EQ(LabelInt(6, "ShowCourierLabels"), 1);
    EXPECT_EQ(Label(6, "ReportPrinter"), "<none>");
    EXPECT_EQ(EnabledServices(7), "Other:1001:CC7");
    EXPECT_EQ(GetCourierNameById(6), "My Van");
    EXPECT_EQ(ReadSiteFile(TVLO_COURIER_USER_FIELDS_FILE).find("Temp"), std::string::npos);
    EXPECT_NE(StoredState(), before);

    // Again: the stored name and services; Cancel after a delete and the enable box cleared writes nothing.
    const std::string afterFirst = StoredState();
    {
        CCustomCourierDefaults again(6);
        Run(
            {&again},
            [&](CPropertySheet& sheet) {
                CWnd* p = sheet.GetActivePage();
                EXPECT_EQ(Text(p, IDC_CC_COURIER_NAME), "My Van");
                EXPECT_EQ(ListLines(p, IDC_CC_SERVICE_LIST).size(), 3u);
                SelectListItem(p, IDC_CC_SERVICE_LIST, 1);
                m_boxAnswers = {IDYES};
                ClickDlgButton(p, IDC_CC_DELETE_SERVICE);
                ClickDlgButton(p, IDC_CP_ENABLE_COURIER);
            },
            false);
        EXPECT_EQ(StoredState(), afterFirst);
    }
    // The same with OK: the deleted service is marked, the courier stored off, its free number taken next.
    CCustomCourierDefaults third(6);
    Run({&third}, [&](CPropertySheet& sheet) {
        CWnd* p = sheet.GetActivePage();
        SelectListItem(p, IDC_CC_SERVICE_LIST, 1);
        m_boxAnswers = {IDYES};
        ClickDlgButton(p, IDC_CC_DELETE_SERVICE);
        ClickDlgButton(p, IDC_CP_ENABLE_COURIER);
    });
    third.SaveSettings();
    EXPECT_EQ(LabelInt(6, "EnableCourier"), 0);
    EXPECT_EQ(EnabledServices(6), "Old renamed:1000:CC6|Tracked; [48]=\"yes\"\\:1003:CC6");
    EXPECT_EQ(GetNextFreeServiceNumber(), 1002);

    // A page never shown writes nothing, whatever its members hold.
    const std::string beforeUnseen = StoredState();
    CCustomCourierDefaults unseen(17);
    EXPECT_EQ(unseen.m_strCourierName, "Custom Courier 17");
    EXPECT_EQ(unseen.m_strTemplateServiceCode, "CC17");
    unseen.m_nEnabled = 0;
    unseen.m_strCourierName = "Changed";
    unseen.SaveSettings();
    EXPECT_EQ(StoredState(), beforeUnseen);
}

TEST_F(CustomCourierPagesTest, ServicesDialogMovesSelectionsAndStoresTheChoiceAtOk) {
    WriteSiteFile(TVLO_COURIER_USER_FIELDS_FILE, {"[Courier13]", "ID130=1", "ID132=1", "ID999=1", "[Service135]",
                                                  "ID=135", "Courier=13", "Name=~~", "Code=UKM-X"});
    auto code = [](CDialog& d) { return std::string(Text(&d, IDC_SV_CODE) + "/" + Text(&d, IDC_SV_ID)); };
    // Cancel changes nothing.
    const std::string before = StoredState();
    {
        CCourierServicesDlg dlg(13);
        Answer(IDD_COURIER_SERVICES, [&](CDialog& d) {
            SelectListItem(&d, IDC_SV_AVAILABLE, 0);
            ClickDlgButton(&d, IDC_SV_ADD);
            ClickDlgButton(&d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(StoredState(), before);
    }
    CCourierServicesDlg dlg(13);
    Answer(IDD_COURIER_SERVICES, [&](CDialog& d) {
        EXPECT_EQ(Text(&d, IDC_SV_COURIER_NAME), "Courier 13");
        EXPECT_EQ(ListLines(&d, IDC_SV_SELECTED), (std::vector<std::string>{"Next Day", "Next Day by 9"}));
        EXPECT_EQ(ListLines(&d, IDC_SV_AVAILABLE), (std::vector<std::string>{"48 Hour", "Next Day by 12", "Saturday"}));
        EXPECT_FALSE(Enabled(&d, IDC_SV_ADD));
        EXPECT_FALSE(Enabled(&d, IDC_SV_REMOVE));
        EXPECT_EQ(code(d), "/");
        EXPECT_TRUE(Visible(&d, IDC_SV_EXPORT));
        ClickListLine(&d, IDC_SV_SELECTED, 0);
        EXPECT_EQ(code(d), "UKM-ND/130");
        EXPECT_TRUE(Enabled(&d, IDC_SV_REMOVE));
        // All three offered ones, by a click and a shift-click, move to the end of the chosen ones.
        ClickListLine(&d, IDC_SV_AVAILABLE, 0);
        ClickListLine(&d, IDC_SV_AVAILABLE, 2, false, true);
        EXPECT_TRUE(Enabled(&d, IDC_SV_ADD));
        ClickDlgButton(&d, IDC_SV_ADD);
        EXPECT_TRUE(ListLines(&d, IDC_SV_AVAILABLE).empty());
        EXPECT_FALSE(Enabled(&d, IDC_SV_ADD));
        EXPECT_EQ(ListLines(&d, IDC_SV_SELECTED),
                  (std::vector<std::string>{"Next Day", "Next Day by 9", "48 Hour", "Next Day by 12", "Saturday"}));
        // Two chosen by a click and a ctrl-click: the boxes follow the anchor, the later click.
        ClickListLine(&d, IDC_SV_SELECTED, 1);
        ClickListLine(&d, IDC_SV_SELECTED, 3, true);
        EXPECT_EQ(code(d), "UKM-12/131");
        ClickListLine(&d, IDC_SV_SELECTED, 4, false, true);
        EXPECT_EQ(code(d), "UKM-12/131");
        ClickListLine(&d, IDC_SV_SELECTED, 1);
        ClickListLine(&d, IDC_SV_SELECTED, 3, true);
        ClickDlgButton(&d, IDC_SV_REMOVE);
        EXPECT_EQ(ListLines(&d, IDC_SV_AVAILABLE), (std::vector<std::string>{"Next Day by 12", "Next Day by 9"}));
        EXPECT_EQ(ListLines(&d, IDC_SV_SELECTED), (std::vector<std::string>{"Next Day", "48 Hour", "Saturday"}));
        // The line now at the first moved place is selected, and its code shown.
        EXPECT_EQ(code(d), "UKM-48/133");
        // A double-click moves out of either list; the last line of a list moved leaves it without selection.
        DoubleClickListItem(&d, IDC_SV_AVAILABLE, 1);
        EXPECT_EQ(ListLines(&d, IDC_SV_AVAILABLE), (std::vector<std::string>{"Next Day by 12"}));
        DoubleClickListItem(&d, IDC_SV_AVAILABLE, 0);
        EXPECT_TRUE(ListLines(&d, IDC_SV_AVAILABLE).empty());
        ClickDlgButton(&d, IDC_SV_EXPORT);
        EXPECT_TRUE(SaveWindowImage(&d, Picture("CourierServicesDlg")));
        ExpectSoundLayout(d, "Courier services", "opened");
        ResizeWindowClient(&d, 900, 650);
        ExpectSoundLayout(d, "Courier services", "resized");
        EXPECT_TRUE(SaveWindowImage(&d, Picture("CourierServicesDlgResized")));
        CRect available, selected;
        d.GetDlgItem(IDC_SV_AVAILABLE)->GetWindowRect(&available);
        d.GetDlgItem(IDC_SV_SELECTED)->GetWindowRect(&selected);
        EXPECT_GT(available.Height(), 300);
        EXPECT_NEAR(available.Width(), selected.Width(), 2);
        ClickListLine(&d, IDC_SV_SELECTED, 0);
        ClickDlgButton(&d, IDC_SV_REMOVE);
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::string file = ReadSiteFile(TVLO_COURIER_USER_FIELDS_FILE);
    EXPECT_EQ(file.find("ID999"), std::string::npos);
    EXPECT_NE(file.find("Name=~~"), std::string::npos);
    EXPECT_EQ(EnabledServices(13),
              "Next Day by 12:131:UKM-12|Next Day by 9:132:UKM-09|48 Hour:133:UKM-48|"
              "Saturday:134:UKM-SAT");

    // OK without a change rewrites the section from the flags; a courier the list has not shows empty lists.
    WriteSiteFile(TVLO_COURIER_USER_FIELDS_FILE, {"[Courier13]", "ID130=1", "ID777=1"});
    ClearCourierLists();
    CCourierServicesDlg same(13);
    Answer(IDD_COURIER_SERVICES, [](CDialog& d) { ClickDlgButton(&d, IDOK); });
    same.DoModal();
    EXPECT_EQ(ReadSiteFile(TVLO_COURIER_USER_FIELDS_FILE).find("ID777"), std::string::npos);
    EXPECT_EQ(EnabledServices(13), "Next Day:130:UKM-ND");
    CCourierServicesDlg none(24);
    Answer(IDD_COURIER_SERVICES, [](CDialog& d) {
        EXPECT_TRUE(ListLines(&d, IDC_SV_SELECTED).empty());
        EXPECT_TRUE(ListLines(&d, IDC_SV_AVAILABLE).empty());
        ClickDlgButton(&d, IDCANCEL);
    });
    none.DoModal();
}

}  // namespace
