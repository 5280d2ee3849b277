// Captions fitted to their controls (wrapped, or cut with the whole text as the
// tip), one-line statics cut instead of wrapped out of sight, and the layout
// check of fit finding what does not fit.
#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include "UiTestMain.h"
#include "platform/ui/ListCtrl.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

const DialogControlData kFitControls[] = {
    {WC_BUTTON, "Cancel Shipment of every order", 301, 7, 7, 50, 14, BS_PUSHBUTTON},
    {WC_BUTTON, "&Import Amazon orders", 302, 7, 25, 60, 24, BS_PUSHBUTTON},
    {WC_BUTTON, "Include the orders of every site", 303, 7, 53, 50, 10, BS_AUTOCHECKBOX},
    {WC_STATIC, "A one-line note far longer than the room it was given", 304, 7, 67, 60, 8, SS_LEFT},
    {WC_STATIC, "A note broken\r\nfor another font\r\n\r\nNext part", 305, 80, 7, 120, 40, SS_LEFT},
    {WC_BUTTON, "OK", IDOK, 150, 80, 50, 14, BS_DEFPUSHBUTTON},
};
const DialogControlData kFaultyControls[] = {
    {WC_BUTTON, "Frame", 401, 7, 7, 100, 40, BS_GROUPBOX},
    {WC_EDIT, "", 402, 14, 9, 80, 12, ES_AUTOHSCROLL},
    {WC_BUTTON, "A caption far too long", 403, 7, 52, 30, 14, BS_AUTOCHECKBOX},
    {WC_LISTVIEW, "", 404, 120, 7, 100, 60, LVS_REPORT},
};
const DialogTemplateData kFitTemplates[] = {
    {9081, "Fit", 210, 100, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, "MS Shell Dlg", 8, kFitControls,
     std::size(kFitControls)},
    {9082, "Faults", 230, 80, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kFaultyControls, std::size(kFaultyControls)},
};

QAbstractButton* Button(CDialog& d, int id) { return qobject_cast<QAbstractButton*>(d.GetDlgItem(id)->GetWidget()); }
QLabel* Label(CDialog& d, int id) { return qobject_cast<QLabel*>(d.GetDlgItem(id)->GetWidget()); }

TEST_F(WidgetTest, CaptionsWrapOrAreCutWithTheirTipAndStaticsKeepToTheirLines) {
    RegisterDialogTemplates(kFitTemplates, std::size(kFitTemplates));
    CDialog dlg(9081);
    bool ran = false;
    SetModalDialogHook([&](CDialog& d) {
        ran = true;
        // Cut, shown whole as the tip; the program reads the caption whole.
        QAbstractButton* cancel = Button(d, 301);
        EXPECT_TRUE(cancel->text().endsWith(QString::fromUtf8("\u2026")) || cancel->text().endsWith("..."))
            << cancel->text().toStdString();
        EXPECT_EQ(cancel->toolTip().toStdString(), "Cancel Shipment of every order");
        EXPECT_EQ(d.GetDlgItemTextString(301), "Cancel Shipment of every order");
        // Two lines tall: wrapped between words, whole, without a tip.
        QAbstractButton* import = Button(d, 302);
        EXPECT_TRUE(import->text().contains('\n')) << import->text().toStdString();
        EXPECT_EQ(import->text().replace('\n', ' ').toStdString(), "&Import Amazon orders");
        EXPECT_TRUE(import->toolTip().isEmpty());
        EXPECT_EQ(Button(d, 303)->toolTip().toStdString(), "Include the orders of every site");
        // One line tall: not wrapped out of sight; taller: a line break of another font goes, a paragraph stays.
        EXPECT_FALSE(Label(d, 304)->wordWrap());
        EXPECT_TRUE(Label(d, 305)->wordWrap());
        EXPECT_EQ(Label(d, 305)->text().toStdString(), "A note broken for another font\n\nNext part");
        EXPECT_EQ(d.GetDlgItemTextString(305), "A note broken\r\nfor another font\r\n\r\nNext part");
        for (const std::string& f : LayoutFitFaults(d)) ADD_FAILURE() << f;
        SaveWindowImage(&d, TVLO_TEST_OUTPUT_DIR "/fitted-captions.png");
        // Room enough: the caption whole again and the tip gone.
        d.GetDlgItem(301)->MoveWindow(10, 10, 400, 30);
        EXPECT_EQ(cancel->text().toStdString(), "Cancel Shipment of every order");
        EXPECT_TRUE(cancel->toolTip().isEmpty());
        // A tip of the program's own stays.
        d.GetDlgItem(303)->GetWidget()->setToolTip("Own tip");
        d.GetDlgItem(303)->SetWindowText("Include the orders of every site there is");
        EXPECT_EQ(Button(d, 303)->toolTip().toStdString(), "Own tip");
    });
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

TEST_F(WidgetTest, TheLayoutCheckFindsAFrameAcrossAControlACutCaptionAndANarrowColumn) {
    RegisterDialogTemplates(kFitTemplates, std::size(kFitTemplates));
    CDialog dlg(9082);
    std::vector<std::string> faults;
    SetModalDialogHook([&](CDialog& d) {
        // A caption cut without its tip, as a control that does not fit shows it.
        Button(d, 403)->setText("A caption far too long");
        Button(d, 403)->setToolTip(QString());
        auto* list = static_cast<CListCtrl*>(d.GetDlgItem(404));
        list->InsertColumn(0, "A heading far wider than its column", LVCFMT_LEFT, 20);
        list->InsertColumn(1, "Last", LVCFMT_LEFT, 40);
        // Made narrower than the layer makes it, as a drag by the user could.
        qobject_cast<QTableView*>(list->GetWidget())->horizontalHeader()->resizeSection(0, 20);
        faults = LayoutFitFaults(d);
    });
    dlg.DoModal();
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_NE(all.find("402 \"\" covers the title of group 401"), std::string::npos) << all;
    EXPECT_NE(all.find("403 \"A caption far too long\": text"), std::string::npos) << all;
    EXPECT_NE(all.find("404 \"\": column 0"), std::string::npos) << all;
    EXPECT_EQ(all.find("column 1"), std::string::npos) << all;
}

}  // namespace
