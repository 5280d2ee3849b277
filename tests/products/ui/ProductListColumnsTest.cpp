// The product list's columns and filter choices made from the field list, offscreen.
#include "products/ui/ProductListColumns.h"

#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListCtrl.h"
#include "products/ProductFieldList.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"

namespace {

// Checks how RebuildProductColumns turns the loaded product fields into list columns and filter
// choices. A small dialog template supplies a list and a combo box, SetUp registers it, and the
// test opens it modally so that the function works on live controls. The two field files are
// written before LoadProductFields reads them, and the loaded fields are released at the end.
const DialogControlData kControls[] = {
    {WC_LISTVIEW, "", 1000, 7, 7, 180, 80, LVS_REPORT | WS_TABSTOP},
    {WC_COMBOBOX, "", 1049, 7, 92, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
};
const DialogTemplateData kTemplates[] = {
    {9411, "Products", 200, 120, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, kControls, std::size(kControls)},
};

class ProductListColumnsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDialogTemplates(kTemplates, std::size(kTemplates));
    }
};

TEST_F(ProductListColumnsTest, EachFieldIsAColumnAndAFilterChoiceWithItsStoredWidth) {
    WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderProductUsrFields.ini"),
                   "[Field1]\r\nID=1\r\n[Field2]\r\nID=2\r\n[Field3]\r\nID=1\r\n[Field4]\r\nID=2\r\n");
    WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderProductFields.ini"),
                   "[Field1]\r\nName=SKU\r\nWidth=80\r\nIDMap=0\r\n[Field2]\r\nName=Title\r\nWidth=150\r\nIDMap=0\r\n");
    // The number in the value's name counts columns from 0, so this is the fourth column: it comes
    // out 42 wide and not the 150 that Title has in the field file.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\ProductMgr", "Custom2DetailsCol3", 42);
    ASSERT_EQ(LoadProductFields(), 4);
    CDialog dlg(9411);
    SetModalDialogHook([&](CDialog& d) {
        CListCtrl list;
        CComboBox combo;
        list.SubclassDlgItem(1000, &d);
        combo.SubclassDlgItem(1049, &d);
        // Leftovers for the rebuild to clear: if they stayed, the list and the combo box would
        // each count 5.
        list.InsertColumn(0, "old");
        combo.AddString("old");
        RebuildProductColumns(list, combo);
        EXPECT_EQ(list.GetColumnCount(), 4);
        EXPECT_STREQ(list.GetColumnHeading(1), "Title");
        EXPECT_EQ(list.GetColumnWidth(0), 80);
        EXPECT_EQ(list.GetColumnWidth(1), 150);
        EXPECT_EQ(list.GetColumnWidth(2), 80);
        EXPECT_EQ(list.GetColumnWidth(3), 42);
        ASSERT_EQ(combo.GetCount(), 4);
        CString text;
        combo.GetLBText(1, text);
        EXPECT_STREQ(text, "Title");
        combo.GetLBText(3, text);
        EXPECT_STREQ(text, "Title");
    });
    dlg.DoModal();
    ReleaseProductFields();
}

}  // namespace
