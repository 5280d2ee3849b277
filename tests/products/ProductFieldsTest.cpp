// The product field table and its export lists.
#include <gtest/gtest.h>

#include "core/SharedConstants.h"
#include "products/ProductFields.h"

TEST(ProductFieldTable, RowsAndExportLists) {
    int rows = 0;
    while (!g_productFieldMacros[rows].m_strCaption.IsEmpty()) {
        const ProductFieldMacro& row = g_productFieldMacros[rows];
        EXPECT_EQ(row.m_strToken.Left(10), "[%PRODUCT_") << rows;
        EXPECT_EQ(row.m_strToken.Right(2), "%]") << rows;
        ++rows;
    }
    EXPECT_EQ(rows, 59);
    EXPECT_EQ(g_productFieldMacros[58].m_strCaption, "Custom20");
    EXPECT_EQ(g_productFieldMacros[12].m_strHeading, "Ty[e");
    EXPECT_EQ(g_productFieldMacros[24].m_strToken, "[%PRODUCT_IMAGE1-%]");

    CString fields, headers;
    AppendProductField(0, fields, headers);  // SKU: text, quoted
    EXPECT_EQ(fields, "\"[%PRODUCT_SKU%]\"");
    EXPECT_EQ(headers, "SKU");
    AppendProductField(14, fields, headers);  // Minimum Stock Level: bare, no heading
    AppendProductField(5, fields, headers, ',');
    EXPECT_EQ(fields, "\"[%PRODUCT_SKU%]\",[%PRODUCT_STOCK_OUT_LEVEL%],[%PRODUCT_PRICE%]");
    EXPECT_EQ(headers, "SKU,,Price");

    CString tabFields, tabHeaders;
    AppendProductField(5, tabFields, tabHeaders, '\t');
    AppendProductField(34, tabFields, tabHeaders, '\t');
    EXPECT_EQ(tabFields, "[%PRODUCT_PRICE%]\t\"[%PRODUCT_SUPPLIER1-%]\"");
    EXPECT_EQ(tabHeaders, "Price\tSupplier");
    AppendProductField(59, tabFields, tabHeaders);  // the end marker is no choice
    EXPECT_EQ(tabHeaders, "Price\tSupplier");
}
