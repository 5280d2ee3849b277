// The label preview dialog (310) offscreen on each engine: an order's labels
// walked one at a time with their creation time, the choice of each mode
// (a label's stamp to cancel, a label or all of them to print, none on Close)
// through the runs' prompt table; pictured, and the image fitted again when the
// dialog grows.
#include <gtest/gtest.h>

#include "CourierSite.h"
#include "LabelImageFile.h"
#include "StandInCourier.h"
#include "UiTestMain.h"
#include "core/CurrentSite.h"
#include "core/LabelImagePaths.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/ShipmentStamps.h"
#include "couriers/framework/ui/LabelPreviewDlg.h"
#include "platform/ui/ImageObject.h"
#include "resources/tvlo/LabelPreviewResource.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

constexpr int kStandIn = 17;

bool Visible(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }
bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

class LabelPreviewDlgTest : public UiTestOn<CourierSiteTest> {
protected:
    void SetUp() override {
        UiTestOn<CourierSiteTest>::SetUp();
        SetSiteLocations(Home() + "site folder/", "");
        SetUseLocalSites(true);
        script = InstallStandInCourier(kStandIn);
        InstallLabelPreviewDialog();
    }
    void TearDown() override {
        RemoveStandInCourier(kStandIn);
        UiTestOn<CourierSiteTest>::TearDown();
    }
    void Label(const char* name, int width, int height) {
        ASSERT_TRUE(WriteLabelImage(name, width, height, RGB(30, 30, 30)));
    }
    // Order 1 with three labels (the second's file missing), order 2 with one, order 3 with none.
    void ThreeOrders() {
        OpenSite();
        InsertCompany();
        Label("a.png", 400, 600);
        Label("c.png", 900, 300);
        CourierTestOrder o;
        o.courier = kStandIn;
        o.seq = 1;
        o.salesNum = "O'Brien \\";
        o.trackingId = "T1,T2,T3";
        o.stamps = "[JOB1|202602030905|][JOB2|202602041010|][JOB3|202602051111|]";
        o.images = "[a.png][gone.png][c.png]";
        InsertOrder(o);
        o.seq = 2;
        o.salesNum = "S-2";
        o.trackingId = "T9";
        o.stamps = "JOB9|202601010000|";
        o.images = "a.png";
        InsertOrder(o);
        o.seq = 3;
        o.salesNum = "S-3";
        o.trackingId = o.stamps = o.images = "";
        InsertOrder(o);
    }
    // The prompt table's label choice, the dialog driven by the hook.
    bool Choose(const char* order, int mode, const std::function<void(CLabelPreviewDlg&)>& drive, CString& stamp,
                int& position) {
        SetModalDialogHook([&](CDialog& d) { drive(static_cast<CLabelPreviewDlg&>(d)); });
        stamp = "unchanged";
        position = 99;
        CDatabaseConnection conn;
        return GetCourierPrompts().chooseLabel(order, &conn, mode, stamp, position);
    }
    std::shared_ptr<StandInCourierScript> script;
};

TEST_P(LabelPreviewDlgTest, LabelsAreWalkedAndTheChoiceOfEachModeComesBack) {
    SKIP_SITE_WITHOUT_MARIADB();
    ThreeOrders();
    CString stamp;
    int position = 0;
    // Print mode: walk to the third label, back to the second, print it.
    EXPECT_TRUE(Choose(
        "1", LABEL_PREVIEW_PRINT,
        [](CLabelPreviewDlg& d) {
            EXPECT_EQ(d.GetLabelCount(), 3);
            EXPECT_EQ(d.GetWindowTextString(), "Label Preview - O'Brien \\");
            EXPECT_EQ(d.GetDlgItemTextString(IDC_LP_POSITION), "Label 1 of 3");
            EXPECT_EQ(d.GetDlgItemTextString(IDC_LP_CREATED), FormatShipmentStampDate("JOB1|202602030905|"));
            EXPECT_FALSE(d.GetDlgItemTextString(IDC_LP_CREATED).IsEmpty());
            EXPECT_FALSE(Enabled(d, IDC_LP_PREVIOUS));
            EXPECT_TRUE(Visible(d, IDC_LP_PRINT_LABEL));
            EXPECT_FALSE(Visible(d, IDC_LP_CANCEL_LABEL));
            EXPECT_TRUE(Visible(d, IDC_LP_PRINT_ALL));
            EXPECT_GT(GetStaticImageSize(d.GetDlgItem(IDC_LP_IMAGE)).cy, 0);
            ClickDlgButton(&d, IDC_LP_NEXT);
            ClickDlgButton(&d, IDC_LP_NEXT);
            EXPECT_EQ(d.GetDlgItemTextString(IDC_LP_POSITION), "Label 3 of 3");
            EXPECT_FALSE(Enabled(d, IDC_LP_NEXT));
            ClickDlgButton(&d, IDC_LP_NEXT);  // nothing past the last
            EXPECT_EQ(d.GetShownLabel(), 2);
            ClickDlgButton(&d, IDC_LP_PREVIOUS);
            // The second label's file is missing: no image, the rest as for any label.
            EXPECT_EQ(GetStaticImageSize(d.GetDlgItem(IDC_LP_IMAGE)).cx, 0);
            EXPECT_EQ(d.GetDlgItemTextString(IDC_LP_CREATED), FormatShipmentStampDate("JOB2|202602041010|"));
            ClickDlgButton(&d, IDC_LP_PRINT_LABEL);
        },
        stamp, position));
    EXPECT_EQ(stamp, "JOB2|202602041010|");
    EXPECT_EQ(position, 1);
    // All labels.
    EXPECT_TRUE(Choose(
        "1", LABEL_PREVIEW_PRINT, [](CLabelPreviewDlg& d) { ClickDlgButton(&d, IDC_LP_PRINT_ALL); }, stamp, position));
    EXPECT_EQ(position, -1);
    // Close: no choice, in either mode.
    for (int mode : {LABEL_PREVIEW_PRINT, LABEL_PREVIEW_CANCEL}) {
        EXPECT_FALSE(Choose(
            "1", mode, [](CLabelPreviewDlg& d) { ClickDlgButton(&d, IDC_LP_CLOSE); }, stamp, position));
        EXPECT_TRUE(stamp.IsEmpty());
        EXPECT_LT(position, -1);
    }
    // Cancel mode: the label shown gives its stamp; "Print All" is not offered.
    EXPECT_TRUE(Choose(
        "1", LABEL_PREVIEW_CANCEL,
        [](CLabelPreviewDlg& d) {
            EXPECT_TRUE(Visible(d, IDC_LP_CANCEL_LABEL));
            EXPECT_FALSE(Visible(d, IDC_LP_PRINT_LABEL));
            EXPECT_FALSE(Visible(d, IDC_LP_PRINT_ALL));
            ClickDlgButton(&d, IDC_LP_NEXT);
            ClickDlgButton(&d, IDC_LP_NEXT);
            ClickDlgButton(&d, IDC_LP_CANCEL_LABEL);
        },
        stamp, position));
    EXPECT_EQ(stamp, "JOB3|202602051111|");
    // One label in the bare form: no "Print All"; an order without labels or courier offers nothing to choose.
    EXPECT_TRUE(Choose(
        "2", LABEL_PREVIEW_PRINT,
        [](CLabelPreviewDlg& d) {
            EXPECT_EQ(d.GetDlgItemTextString(IDC_LP_POSITION), "Label 1 of 1");
            EXPECT_FALSE(Visible(d, IDC_LP_PRINT_ALL));
            ClickDlgButton(&d, IDC_LP_PRINT_LABEL);
        },
        stamp, position));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(stamp, "JOB9|202601010000|");
    for (const char* order : {"3", "99"}) {
        EXPECT_FALSE(Choose(
            order, LABEL_PREVIEW_CANCEL,
            [](CLabelPreviewDlg& d) {
                EXPECT_EQ(d.GetDlgItemTextString(IDC_LP_POSITION), "No label");
                EXPECT_FALSE(Enabled(d, IDC_LP_CANCEL_LABEL));
                ClickDlgButton(&d, IDC_LP_CANCEL_LABEL);
                EXPECT_TRUE(d.IsRunningModal()) << "nothing to cancel";
                ClickDlgButton(&d, IDC_LP_CLOSE);
            },
            stamp, position))
            << order;
    }
}

TEST_P(LabelPreviewDlgTest, PicturedAndTheImageFitsTheGrownDialog) {
    SKIP_SITE_WITHOUT_MARIADB();
    ThreeOrders();
    CString stamp;
    int position = 0;
    Choose(
        "1", LABEL_PREVIEW_PRINT,
        [](CLabelPreviewDlg& d) {
            const char* name = "LabelPreview";
            CWnd* image = d.GetDlgItem(IDC_LP_IMAGE);
            EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + ".png"));
            ExpectSoundLayout(d, name, "as designed");
            // The 400 x 600 label fits the picture's height, keeping its proportions.
            CRect box;
            image->GetClientRect(&box);
            SIZE shown = GetStaticImageSize(image);
            EXPECT_LE(shown.cy, box.Height());
            EXPECT_LE(shown.cx, box.Width());
            EXPECT_NEAR(shown.cx * 3.0, shown.cy * 2.0, 6.0);
            const long before = shown.cy;
            CRect client;
            d.GetClientRect(&client);
            ResizeWindowClient(&d, client.Width() + 200, client.Height() + 200);
            ExpectSoundLayout(d, name, "grown");
            shown = GetStaticImageSize(image);
            EXPECT_GT(shown.cy, before) << "fitted again into the grown picture";
            ClickDlgButton(&d, IDC_LP_NEXT);
            ClickDlgButton(&d, IDC_LP_NEXT);
            EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/" + name + "-grown.png"));
            shown = GetStaticImageSize(image);
            image->GetClientRect(&box);
            EXPECT_LE(shown.cx, box.Width()) << "the wide label fits the width";
            EXPECT_NEAR(shown.cx, shown.cy * 3.0, 6.0);
            ClickDlgButton(&d, IDC_LP_CLOSE);
        },
        stamp, position);
}

INSTANTIATE_TEST_SUITE_P(Engines, LabelPreviewDlgTest, ALL_ENGINES, EngineName);

}  // namespace
