// The product list's field list: chosen columns, gaps, definitions and the
// flags of their order fields, the default column, the use count, the sort
// column and the shipped definitions naming the recordset's field texts.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "database/ViewField.h"
#include "products/ProductFieldList.h"

namespace {

class ProductFieldListTest : public ProgramStateTest {
protected:
    void Write(const char* name, const char* text) { WriteWholeFile(GetProgramFilePath(name), text); }
};

TEST_F(ProductFieldListTest, ChosenColumnsStopAtAGapAndTakeTheirOrderFieldFlags) {
    Write("QW_TarvelloOrderProductUsrFields.ini",
          "[Field1]\r\nID=2\r\n[Field2]\r\nID=2\r\n[Field3]\r\nID=7\r\n[Field5]\r\nID=1\r\n");
    Write("QW_TarvelloOrderProductFields.ini",
          "[Field1]\r\nName=SKU\r\nIDMap=1\r\n"
          "[Field2]\r\nName=Price\r\nSortType=4\r\nWidth=55\r\nFieldSQL=dPrice\r\nFilterType=14\r\nClass=3\r\nIDMap="
          "4\r\n");
    Write("QW_TarvelloOrderUsrFields.ini", "[Field4]\r\nNoExport=1\r\nTotal=1\r\nEdit=1\r\nListID=6\r\n");
    Write("QW_TarvelloOrderFields.ini", "[Field4]\r\nEdit=0\r\n");
    EXPECT_EQ(LoadProductFields(), 3);
    CViewField* price = GetProductField(0);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->m_nID, 2);
    EXPECT_STREQ(price->m_sCaption[0], "Price");
    EXPECT_EQ(price->m_nSortType, 4);
    EXPECT_EQ(price->m_nWidth, 55);
    EXPECT_STREQ(price->m_sFieldSQL, "dPrice");
    EXPECT_EQ(price->m_nFilterType, 14);
    EXPECT_EQ(price->m_nClass, 3);
    EXPECT_EQ(price->m_bNoExport, 1);
    EXPECT_EQ(price->m_bTotal, 1);
    EXPECT_EQ(GetProductField(1)->m_nID, 2);
    // A number no definition names: an empty column that shows nothing.
    EXPECT_STREQ(GetProductField(2)->m_sCaption[0], "");
    EXPECT_EQ(GetProductField(2)->m_nWidth, 0);
    EXPECT_EQ(GetProductField(3), nullptr);
    EXPECT_STREQ(ProductCellText("12.5", 0, "\xC2\xA3"), "12.50");
    // Sort columns past the end become the last; the id's 99 stays.
    EXPECT_EQ(ClampProductSortColumn(12), 2);
    EXPECT_EQ(ClampProductSortColumn(1), 1);
    EXPECT_EQ(ClampProductSortColumn(99), 99);
}

TEST_F(ProductFieldListTest, NoChoiceGivesTheSkuColumnAndTheLastReleaseFreesTheList) {
    EXPECT_EQ(LoadProductFields(), 1);
    CViewField* sku = GetProductField(0);
    ASSERT_NE(sku, nullptr);
    EXPECT_STREQ(sku->m_sCaption[0], "SKU");
    EXPECT_EQ(sku->m_nWidth, 100);
    EXPECT_STREQ(sku->m_sFieldSQL, "sSKU");
    EXPECT_EQ(LoadProductFields(), 1);
    EXPECT_EQ(GetProductFieldUseCount(), 2);
    ReleaseProductFields();
    EXPECT_EQ(GetProductFieldCount(), 1);
    ReleaseProductFields();
    EXPECT_EQ(GetProductFieldCount(), 0);
    ReleaseProductFields();
    EXPECT_EQ(GetProductFieldUseCount(), 0);
}

TEST_F(ProductFieldListTest, TheShippedDefinitionsNameTheRecordsetsFieldTexts) {
    const CString seed = CString(TVLO_SEED_DIR) + "/QW_TarvelloOrderProductFields.ini";
    WriteWholeFile(GetProgramFilePath("QW_TarvelloOrderProductFields.ini"), ReadWholeFile(seed));
    Write("QW_TarvelloOrderProductUsrFields.ini", "[Field1]\r\nID=1\r\n[Field2]\r\nID=3\r\n[Field3]\r\nID=99\r\n");
    EXPECT_EQ(LoadProductFields(), 3);
    EXPECT_STREQ(GetProductField(0)->m_sFieldSQL, "TProductMain.sSKU");
    EXPECT_STREQ(GetProductField(1)->m_sFieldSQL, "TProductMinor.sTitle");
    EXPECT_STREQ(GetProductField(2)->m_sFieldSQL, "TProductMain.nID");
    EXPECT_EQ(GetProductField(2)->m_nSortType, 99);
}

}  // namespace
