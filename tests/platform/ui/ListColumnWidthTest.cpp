// List column widths: stored in the pixels of the Windows dialog font, shown
// scaled to the list's font, column 0 with its tick box and icon, never
// narrower than the heading, and the heading's own sort arrow.
#include <QFont>
#include <QHeaderView>
#include <QTableView>

#include "UiTestMain.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "tests/support/ui/DialogLayoutCheck.h"

void DialogBaseUnits(const QFont& font, int& x, int& y);

namespace {

const DialogControlData kListControls[] = {
    {WC_LISTVIEW, "", 501, 7, 7, 300, 100, LVS_REPORT},
};
const DialogTemplateData kListTemplates[] = {
    {9091, "Columns", 314, 114, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kListControls, std::size(kListControls)},
};

QHeaderView* Header(CListCtrl* list) { return qobject_cast<QTableView*>(list->GetWidget())->horizontalHeader(); }

TEST_F(WidgetTest, ColumnWidthsAreScaledToTheFontKeptInWindowsPixelsAndNeverNarrowerThanTheHeading) {
    RegisterDialogTemplates(kListTemplates, std::size(kListTemplates));
    CDialog dlg(9091);
    bool ran = false;
    SetModalDialogHook([&](CDialog& d) {
        ran = true;
        auto* list = static_cast<CListCtrl*>(d.GetDlgItem(501));
        // A font whose base unit is wider than the Windows one (6 pixels).
        QFont wide("DejaVu Sans");
        wide.setPointSize(10);
        list->GetWidget()->setFont(wide);
        int unitX = 0, unitY = 0;
        DialogBaseUnits(wide, unitX, unitY);
        ASSERT_GT(unitX, 6);
        list->InsertColumn(0, "No", LVCFMT_LEFT, 60);
        list->InsertColumn(1, "Date", LVCFMT_LEFT, 120);
        list->InsertColumn(2, "A long heading of a narrow column", LVCFMT_LEFT, 30);
        list->InsertColumn(3, "Last", LVCFMT_LEFT, 50);
        QHeaderView* header = Header(list);
        EXPECT_NEAR(header->sectionSize(1), 120.0 * unitX / 6, 1);
        // Read back as stored: a view file saved here opens alike on Windows.
        EXPECT_EQ(list->GetColumnWidth(1), 120);
        EXPECT_EQ(list->GetColumnWidth(0), 60);
        list->SetColumnWidth(1, 97);
        EXPECT_EQ(list->GetColumnWidth(1), 97);
        // The heading's width at least.
        EXPECT_GE(header->sectionSize(2), header->sectionSizeHint(2));
        // Tick boxes and icons in column 0 come on top of its text's width, and go again when read.
        const int before = header->sectionSize(0);
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_CHECKBOXES);
        CImageList images;
        list->SetImageList(&images, LVSIL_SMALL);
        list->SetColumnWidth(0, 60);
        EXPECT_GE(header->sectionSize(0), before + 16 + 13);
        EXPECT_EQ(list->GetColumnWidth(0), 60);
        list->SetImageList(nullptr, LVSIL_SMALL);
        // The sort arrow is the heading's own; the heading's text stays, and still fits.
        list->SetSortArrow(1, false);
        EXPECT_TRUE(header->isSortIndicatorShown());
        EXPECT_EQ(header->sortIndicatorSection(), 1);
        EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
        EXPECT_EQ(list->GetColumnHeading(1), "Date");
        for (const std::string& f : LayoutFitFaults(d)) ADD_FAILURE() << f;
        list->SetSortArrow(-1, true);
        EXPECT_FALSE(header->isSortIndicatorShown());
    });
    dlg.DoModal();
    EXPECT_TRUE(ran);
}

}  // namespace
