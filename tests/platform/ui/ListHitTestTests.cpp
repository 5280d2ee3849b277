// The list control's hit test: rows and columns under a point, and the check
// box, image and text parts of a cell, with and without check boxes and images.
#include <QImage>

#include <vector>

#include "UiTestMain.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrlHitTest.h"
#include "tests/support/ui/UiTestDriver.h"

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

    // A cell's rectangle is where the hit test finds it; its text part starts after the check box and image.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            CRect cell, text;
            ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, cell));
            ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_LABEL, text));
            LVHITTESTINFO in = Hit(list, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
            EXPECT_EQ(in.iItem, row);
            EXPECT_EQ(in.iSubItem, column);
            LVHITTESTINFO label = Hit(list, text.left + 1, (text.top + text.bottom) / 2);
            EXPECT_EQ(label.flags, static_cast<UINT>(LVHT_ONITEMLABEL)) << row << "," << column;
            if (column == 0) {
                EXPECT_GT(text.left, cell.left + 16);
            }
            else EXPECT_EQ(text.left, cell.left);
        }
    }
    CRect none;
    EXPECT_FALSE(list.GetSubItemRect(3, 0, LVIR_BOUNDS, none));
    EXPECT_FALSE(list.GetSubItemRect(0, 2, LVIR_BOUNDS, none));
    dlg.DestroyWindow();
}

// A click on a cell tells the parent the row and the column.
class ClickRecorder : public CDialog {
public:
    ClickRecorder() : CDialog(9031) {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam);
        if (nm->hdr.code == NM_CLICK) clicks.push_back({nm->iItem, nm->iSubItem});
        return CDialog::OnNotify(wParam, lParam, result);
    }
    std::vector<std::pair<int, int>> clicks;
};

TEST_F(ListHitTest, AClickNamesItsRowAndColumn) {
    ClickRecorder dlg;
    ASSERT_TRUE(dlg.Create(9031));
    dlg.ShowWindow(SW_SHOW);
    CListCtrl list;
    ASSERT_TRUE(list.SubclassDlgItem(1530, &dlg));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list.InsertColumn(0, "ID", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "Name", LVCFMT_LEFT, 80);
    for (int i = 0; i < 2; ++i) list.SetItemText(list.InsertItem(i, "1"), 1, "Zoë");
    ClickListCell(&dlg, 1530, 1, 1);
    ClickListCell(&dlg, 1530, 0, 0);
    EXPECT_EQ(dlg.clicks, (std::vector<std::pair<int, int>>{{1, 1}, {0, 0}}));
    dlg.DestroyWindow();
}

}  // namespace
