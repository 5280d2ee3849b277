// The list control's hit test: rows and columns under a point, and the check
// box, image and text parts of a cell, with and without check boxes and images.
#include <QImage>

#include <vector>

#include "UiTestMain.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrlHitTest.h"

namespace {

const DialogControlData kControls[] = {
    {WC_LISTVIEW, "", 1530, 7, 7, 200, 90, LVS_REPORT | WS_BORDER},
};
const DialogTemplateData kTemplates[] = {
    {9031, "Hit test", 214, 104, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kControls, std::size(kControls)},
};

class ListHitTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
    }
};

LVHITTESTINFO Hit(const CListCtrl& list, int x, int y) {
    LVHITTESTINFO info;
    info.pt = POINT{x, y};
    EXPECT_EQ(list.SubItemHitTest(&info), info.iItem);
    return info;
}

// The parts met from left to right along the middle of row 0 of column 0.
std::vector<UINT> PartsAcrossFirstCell(const CListCtrl& list, int& rowY) {
    CRect client;
    list.GetClientRect(&client);
    rowY = -1;
    for (int y = 0; y < client.Height() && rowY < 0; ++y)
        if (Hit(list, 40, y).iItem == 0) rowY = y + 4;
    std::vector<UINT> parts;
    for (int x = 0; x < list.GetColumnWidth(0); ++x) {
        LVHITTESTINFO info = Hit(list, x, rowY);
        if (info.iItem != 0 || info.iSubItem != 0) continue;
        if (parts.empty() || parts.back() != info.flags) parts.push_back(info.flags);
    }
    return parts;
}

TEST_F(ListHitTest, CellsAndTheirParts) {
    QImage strip(3 * 16, 16, QImage::Format_RGB32);
    strip.fill(qRgb(40, 120, 200));
    const CString path = Home() + "people strip.png";
    ASSERT_TRUE(strip.save(QString::fromUtf8(path.GetString()), "PNG"));
    CImageList images;
    ASSERT_TRUE(images.CreateFromFile(path, 16, RGB(255, 0, 255)));

    CDialog dlg(9031);
    ASSERT_TRUE(dlg.Create(9031));
    dlg.ShowWindow(SW_SHOW);
    CListCtrl list;
    ASSERT_TRUE(list.SubclassDlgItem(1530, &dlg));
    list.InsertColumn(0, "ID", LVCFMT_LEFT, 120);
    list.InsertColumn(1, "Name", LVCFMT_LEFT, 120);
    for (int i = 0; i < 3; ++i) {
        const int row = list.InsertItem(i, "O'Brien");
        list.SetItemText(row, 1, "Zoë Müller");
    }

    // Plain rows: the whole cell is its text.
    int rowY = -1;
    EXPECT_EQ(PartsAcrossFirstCell(list, rowY), (std::vector<UINT>{LVHT_ONITEMLABEL}));
    ASSERT_GE(rowY, 0);
    LVHITTESTINFO second = Hit(list, 130, rowY);
    EXPECT_EQ(second.iItem, 0);
    EXPECT_EQ(second.iSubItem, 1);
    EXPECT_EQ(second.flags, static_cast<UINT>(LVHT_ONITEMLABEL));

    // Check boxes and images: check box, then image, then text.
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.SetImageList(&images, LVSIL_SMALL);
    for (int i = 0; i < 3; ++i) list.SetItem(i, 0, LVIF_IMAGE, nullptr, 1, 0, 0, 0);
    EXPECT_EQ(PartsAcrossFirstCell(list, rowY),
              (std::vector<UINT>{LVHT_ONITEMSTATEICON, LVHT_ONITEMICON, LVHT_ONITEMLABEL}));

    // The next rows lie below; nothing is hit under the last row, in the header or outside.
    int lastRowY = rowY;
    for (int y = rowY; y < rowY + 200; ++y)
        if (Hit(list, 40, y).iItem == 2) lastRowY = y;
    EXPECT_GT(lastRowY, rowY);
    for (POINT p : {POINT{40, lastRowY + 40}, POINT{40, 2}, POINT{-5, rowY}, POINT{5000, rowY}}) {
        LVHITTESTINFO none = Hit(list, p.x, p.y);
        EXPECT_EQ(none.iItem, -1) << p.x << "," << p.y;
        EXPECT_EQ(none.flags, static_cast<UINT>(LVHT_NOWHERE));
    }
    EXPECT_EQ(list.SubItemHitTest(nullptr), -1);
    dlg.DestroyWindow();
}

}  // namespace
