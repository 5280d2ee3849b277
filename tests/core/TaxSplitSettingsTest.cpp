// Tests of the tax-split values an import type keeps under its prefix.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "core/TaxSplitSettings.h"
#include "core/TypeSettings.h"

namespace {

class TaxSplitSettingsTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetProductGeneration(30, true);
    }
    CRegistryKey reg;
};

TEST_F(TaxSplitSettingsTest, DefaultsThenRoundTripUnderPrefixAndTypeNumber) {
    CTypeSettings values(7);
    CTaxSplitSettings s;
    s.bSplitVat = true;
    s.strVatCountryCodes = "x";
    s.LoadTaxSplit(values, "Shop");
    EXPECT_FALSE(s.bSplitVat);
    EXPECT_FALSE(s.bDontSplitVat);
    EXPECT_EQ(s.strVatCountryCodes, TVLO_DEFAULT_VAT_COUNTRY_CODES);
    EXPECT_EQ(s.strDontSplitVatLocations, TVLO_DEFAULT_DONT_SPLIT_LOCATIONS);

    s.bSplitVat = true;
    s.bDontSplitVat = true;
    s.strVatCountryCodes = "France,\"Spain\"\\";
    s.strDontSplitVatLocations = "Sark";
    s.SaveTaxSplit(values, "Shop");
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", values.Name("ShopSplitVAT"), -9), 1);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", values.Name("ShopDontSplitVat"), -9), 1);
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", values.Name("ShopDontSplitVatLocations"), ""), "Sark");
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ShopSplitVAT", -9), -9) << "type 7 only";

    CTaxSplitSettings back;
    back.LoadTaxSplit(values, "Shop");
    EXPECT_TRUE(back.bSplitVat);
    EXPECT_TRUE(back.bDontSplitVat);
    EXPECT_EQ(back.strVatCountryCodes, "France,\"Spain\"\\");
    EXPECT_EQ(back.strDontSplitVatLocations, "Sark");
    CTaxSplitSettings other;
    other.LoadTaxSplit(values, "Other");
    EXPECT_FALSE(other.bSplitVat) << "another prefix is another shop's";
}

}  // namespace
