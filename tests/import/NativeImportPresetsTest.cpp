// Tests of the native file format presets and the options record of a native import type.
#include <gtest/gtest.h>

#include "core/RegistryKey.h"
#include "import/NativeImportPresets.h"
#include "import/NativeImportSettings.h"
#include "import/NativeOrderFormat.h"
#include "platform/Collections.h"
#include "tests/support/ProgramStateTest.h"

namespace {
// Checks the built-in file presets against the table of native columns, and the options record
// against the registry values it reads and writes. Presets are looked up by number, where 0 is the
// custom format with no header of its own. The tests apply presets one after another to the same
// record, so a later check also depends on what the earlier ones left.
class NativeImportPresetsTest : public ProgramStateTest {};

CStringArray SplitHeader(const CString& header, char separator) {
    CStringArray names;
    int start = 0;
    // The loop runs one step past the last character so that the last name is added too. The
    // length test comes first, which keeps header[i] inside the text. An empty header gives one
    // empty name, not none.
    for (int i = 0; i <= header.GetLength(); ++i)
        if (i == header.GetLength() || header[i] == separator) {
            names.Add(header.Mid(start, i - start));
            start = i + 1;
        }
    return names;
}

TEST_F(NativeImportPresetsTest, EveryPresetHeaderHasItsColumnCountAndOnlyNativeNames) {
    EXPECT_STREQ(FindNativeImportPreset(0)->name, "Custom format");
    EXPECT_STREQ(FindNativeImportPreset(22)->name, "ManoMano");
    EXPECT_EQ(FindNativeImportPreset(23), nullptr);
    EXPECT_TRUE(NativeImportPresetHeader(0).IsEmpty());
    // Preset 0 is left out because its header is empty and would fail the column checks.
    for (int preset = 1; preset < kNativePresetCount; ++preset) {
        const NativeImportPreset* p = FindNativeImportPreset(preset);
        SCOPED_TRACE(p->name);
        const CStringArray names = SplitHeader(NativeImportPresetHeader(preset), p->separator[0]);
        EXPECT_EQ(names.GetSize(), p->headerColumns);
        int orderIds = 0;
        for (int i = 0; i < names.GetSize(); ++i) {
            CString name = names[i];
            name.Trim();
            if (name == "Order ID") ++orderIds;
            // A column named NA counts towards headerColumns but has no native column to be found.
            if (name == "NA") continue;
            EXPECT_GT(FindNativeColumn(name, preset), 0) << i << " " << name.GetString();
        }
        EXPECT_EQ(orderIds, 1) << "the record key";
    }
}

TEST_F(NativeImportPresetsTest, ValueNamesCarryThePrefixAndTheIdAboveZero) {
    CNativeImportSettings s;
    s.strSeparator = ";";
    s.bDifferentInvoiceNumbers = true;
    s.Save(5);
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "NANativeSep5", "?"), ";");
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "NANativeSep", "?"), "?");
    // The name has neither prefix nor id, although the record was saved for type 5.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "NativeUseDifferentInvoiceNumbers", -1), 1);
    s.strSeparator = "\\t";
    s.bDifferentInvoiceNumbers = false;
    s.Save(0);
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "NANativeSep", "?"), "\\t");
    // The invoice numbers check is one value whichever type wrote it.
    CNativeImportSettings five;
    five.Load(5);
    EXPECT_EQ(five.strSeparator, ";");
    // Type 5 saved true, but the later Save(0) wrote the shared value as false, and that is what
    // loads.
    EXPECT_FALSE(five.bDifferentInvoiceNumbers);
    // Empty texts read as their defaults; CubeCart files have values of their own.
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "NANativeImportNewHeading7", "");
    CNativeImportSettings seven;
    seven.Load(7);
    EXPECT_EQ(seven.strNewHeading, kNativeStandardHeader);
    EXPECT_EQ(CNativeImportSettings::ValueName("NativeSplitVAT", 3, "CC"), "CCNativeSplitVAT3");
}

TEST_F(NativeImportPresetsTest, APresetSetsItsValuesAndKeepsTheOthers) {
    CNativeImportSettings s;
    // These values are set first so that the end of the test can show they outlast every preset
    // applied in between.
    s.strOrderPrefix = "W-";
    s.bSplitVat = true;
    s.nDiscountTaxRate = 1;
    s.bNegateDiscount = false;
    s.bUseCustomerDetails = true;
    s.nEncoding = 2;
    s.ApplyPreset(0);
    EXPECT_EQ(s.strNewHeading, kNativeStandardHeader) << "custom format changes nothing";
    EXPECT_FALSE(s.bNegateDiscount);
    s.ApplyPreset(13);
    EXPECT_EQ(s.strIgnoreLines, "5");
    EXPECT_EQ(s.strNewHeading, NativeImportPresetHeader(13));
    EXPECT_TRUE(s.bNegateDiscount);
    EXPECT_FALSE(s.bUseCustomerDetails);
    EXPECT_TRUE(s.bMarkAsPaid);
    for (int preset : {4, 22}) {
        s.ApplyPreset(preset);
        EXPECT_EQ(s.strSeparator, ";");
        // Preset 13 had set "5", so a preset must write its own count and not leave the old one
        // standing.
        EXPECT_EQ(s.strIgnoreLines, "0");
    }
    // Preset 22 was the last one applied by the loop, so this reads its value.
    EXPECT_FALSE(s.bUseActualGrandTotal);  // ManoMano
    s.ApplyPreset(18);
    EXPECT_EQ(s.strPaidValues, "Completed,COMPLETE,DISPATCHED,");
    EXPECT_EQ(s.strUnpaidValues, "INCOMPLETE,CANCELLED,REFUNDED,PENDING,AUTHORIZED");
    EXPECT_EQ(s.strOrderPrefix, "W-");
    EXPECT_TRUE(s.bSplitVat);
    EXPECT_EQ(s.nDiscountTaxRate, 1);
    EXPECT_EQ(s.nEncoding, 2);
    EXPECT_STREQ(NativeDateFormatExample(6), "OnBuy Format e.g. 8th Nov 2018 21:28:43");
    EXPECT_STREQ(NativeDateFormatExample(7), "");
}
}  // namespace
