// The import settings object: the packed import types, their ids and
// deletion, the option sets, the scrambled secrets and the run settings record.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "connectors/shopify_magento/Magento2Api.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "connectors/shopify_magento/ShopifyProduct.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "import/ImportOrders.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"

namespace {
// Seeds the registry values that CImportOrders reads when it is constructed, then checks the
// loaded object, what SaveSettings writes back, and the product record, run settings record and
// Magento client built from those values. An import type travels as one packed "ImportSettingsN"
// string, where N is its position, while its options sit in separate values whose names may end in
// the type's id. Position and id are therefore different things: saving closes gaps in the
// positions but leaves the ids alone. The order of calls matters throughout: values have to be
// stored before Load, and a save is judged either from the raw string or through a second Load.
const char kTvlo[] = "\\TVLO";

class ImportOrdersSettingsTest : public ProgramStateTest {
protected:
    // A value that does not exist reads as "", which is how the tests below recognise an import
    // type that saving has removed.
    CString Stored(const CString& name) { return m_reg.ReadString(REG_PRODUCT_TVLO, kTvlo, name, ""); }
    void Store(const CString& name, const CString& value) { m_reg.WriteString(REG_PRODUCT_TVLO, kTvlo, name, value); }
    // Construction does the reading, so a value stored after this call is not seen by the object
    // returned. Calling it again gives a fresh object that knows what was saved and nothing that
    // was merely changed in memory.
    static std::unique_ptr<CImportOrders> Load(const CString& site = "Shop") {
        return std::make_unique<CImportOrders>(false, nullptr, site, true, false, CString(), true);
    }
    CRegistryKey m_reg;
};

// The default for order type 2 starts with inUse false, so saving skips it and Amazon moves from
// position 2 to "ImportSettings1". Its id stays 2, leaving the stored ids as 0 and 2.
TEST_F(ImportOrdersSettingsTest, WithoutStoredTypesThreeDefaultsOfWhichTwoAreKept) {
    auto settings = Load();
    ASSERT_EQ(settings->m_nTypeCount, 3);
    const int types[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(settings->m_aTypes[i].orderType, types[i]);
        EXPECT_EQ(settings->m_aTypes[i].typeId, i);
        EXPECT_EQ(settings->m_aTypes[i].lastImport.GetTime(), NeverImportedTime().GetTime());
    }
    EXPECT_FALSE(settings->m_aTypes[1].inUse);
    EXPECT_EQ(settings->m_aTypes[0].name, "Ebay");  // from the seeded QW_Types.ini
    EXPECT_EQ(settings->m_aTypes[2].name, "Amazon (Seller Central)");
    settings->SaveSettings();
    // The leading date and time, 1970-1-1 1:1:1, is the stored form of NeverImportedTime.
    EXPECT_EQ(Stored("ImportSettings0"), "[1970][1][1][1][1][1][1][][0][N][Y][Y][0][Ebay]");
    EXPECT_EQ(Stored("ImportSettings1"), "[1970][1][1][1][1][1][3][][0][N][Y][Y][2][Amazon (Seller Central)]");
    EXPECT_EQ(Stored("ImportSettings2"), "");
    auto again = Load();
    ASSERT_EQ(again->m_nTypeCount, 2);
    EXPECT_EQ(again->m_aTypes[1].orderType, 3);
}

TEST_F(ImportOrdersSettingsTest, PackedValuesReadBackWithUniqueIds) {
    CString scrambled;
    ScrambleTextReversed("[shop.example][token 123]", scrambled);
    // The fields in order are year, month, day, hour, minute, second, order type, file or
    // connection, orders imported, prompt for file, a flag not checked here, in use, id and name.
    // A connection begins with "#" and the text after that sign is stored scrambled; a plain path,
    // as in the next value, is stored as it is.
    Store("ImportSettings0", "[2024][3][5][14][30][0][6][#" + scrambled + "][12][N][Y][Y][4][Shop]");
    Store("ImportSettings1", "[2023][1][2][3][4][5][1][/data/a file.csv][0][Y][Y][Y][4][Second]");
    Store("ImportSettings2", "[2023][1][2][3][4][5][1][/data/b.csv][0][Y][Y][Y][5][Name [x]] cut]");
    Store("ImportSettings3", "[2023][1][2][3][4][5][12][old][0][N][Y][Y][9][Never kept]");
    Store("ImportSettings4", "[2023][1][2][3][4][5][1][gone][0][N][Y][N][10][Deleted]");
    // This value ends after the order type, so the remaining fields have to come from defaults.
    Store("ImportSettings5", "[2023][1][2][3][4][5][6]");
    auto settings = Load();
    ASSERT_EQ(settings->m_nTypeCount, 6);
    const ImportTypeEntry& shop = settings->m_aTypes[0];
    EXPECT_EQ(shop.orderType, 6);
    EXPECT_EQ(shop.typeId, 4);
    EXPECT_EQ(shop.ordersImported, 12);
    EXPECT_EQ(shop.lastImport.GetTime(), CTime(2024, 3, 5, 14, 30, 0).GetTime());
    EXPECT_FALSE(shop.promptForFile);
    EXPECT_EQ(shop.name, "Shop");
    EXPECT_EQ(shop.file, "#[shop.example][token 123]");
    EXPECT_EQ(settings->m_aTypes[1].typeId, 5);             // the second id 4 moves on
    EXPECT_EQ(settings->m_aTypes[2].typeId, 6);             // and pushes the next one along
    EXPECT_EQ(settings->m_aTypes[2].name, "Name [x] cut");  // a doubled "]" is one "]" of the name
    // Order type 12 is dropped even though its in-use field says Y; the next entry has a known
    // order type and is dropped because that field says N.
    EXPECT_FALSE(settings->m_aTypes[3].inUse);
    EXPECT_FALSE(settings->m_aTypes[4].inUse);
    // The name was missing from the short value and is filled in from its order type, 6; the
    // missing id becomes 0.
    EXPECT_EQ(settings->m_aTypes[5].name, "Other Shopping Carts, CSV import (TVLO Format)");
    EXPECT_EQ(settings->m_aTypes[5].typeId, 0);
    // One above the highest loaded id, which is the 10 of the deleted type: an entry that is no
    // longer in use still counts here until a save removes it.
    EXPECT_EQ(settings->NextTypeId(), 11);

    settings->SaveSettings();
    // The definition stays scrambled as stored; deleted and never-kept types are gone.
    EXPECT_EQ(Stored("ImportSettings0"), "[2024][3][5][14][30][0][6][#" + scrambled + "][12][N][Y][Y][4][Shop]");
    // With positions 3 and 4 gone, the short value moves from position 5 to 3 and is written out
    // in full. Positions 4 and 5 must then be emptied, or the next load would find stale types
    // there.
    EXPECT_EQ(Stored("ImportSettings3"),
              "[2023][1][2][3][4][5][6][][0][N][Y][Y][0][" + settings->m_aTypes[5].name + "]");
    EXPECT_EQ(Stored("ImportSettings4"), "");
    EXPECT_EQ(Stored("ImportSettings5"), "");
    EXPECT_EQ(Load()->m_nTypeCount, 4);
}

TEST_F(ImportOrdersSettingsTest, TheShopifyProductImportTakesTheFirstShopifyTypesVatRate) {
    // The second stored type has id 4 and the Shopify format; the first one (id 3) has another format.
    Store("ImportSettings0", "[2023][1][2][3][4][5][1][/data/a.csv][0][Y][Y][Y][3][First]");
    Store("ImportSettings1", "[2023][1][2][3][4][5][6][#x][0][N][Y][Y][4][Shop]");
    // The format is looked up by type id, not by position: id 3 gets format 2 and id 4 gets format
    // 6, the Shopify one.
    m_reg.WriteInt(REG_PRODUCT_TVLO, kTvlo, "NANativeImportFormat3", 2);
    m_reg.WriteInt(REG_PRODUCT_TVLO, kTvlo, "NANativeImportFormat4", 6);
    m_reg.WriteDouble(REG_PRODUCT_TVLO, kTvlo, "VAT percentage4", 5);
    CShopifyApi client;
    CShopifyProduct product;
    CShopifyVariant variant;
    variant.taxable = true;
    CProductRecord record(nullptr, nullptr, FALSE, FALSE);
    // No rate is handed over here, so the 5.00 expected below can come only from the stored "VAT
    // percentage4", found through the type with id 4.
    client.FillProductRecord(product, variant, record);
    EXPECT_EQ(record.m_astrValues[FindProductColumn("VATRate")], "5.00");
}

TEST_F(ImportOrdersSettingsTest, DeletingTheMiddleTypeLeavesDenseNumbers) {
    auto settings = Load();
    // Discards the three defaults, so NextTypeId starts afresh and the new types get ids 1, 2 and
    // 3.
    settings->m_nTypeCount = 0;
    for (int i = 0; i < 3; ++i) {
        ImportTypeEntry entry;
        entry.orderType = 6;
        entry.typeId = settings->NextTypeId();
        entry.name.Format("Type %d", i);
        entry.lastImport = NeverImportedTime();
        ASSERT_TRUE(settings->AddType(entry));
    }
    // All three types have to be stored first; otherwise the second save would have no old
    // "ImportSettings2" to clear.
    settings->SaveSettings();
    settings->m_aTypes[1].inUse = false;
    settings->SaveSettings();
    EXPECT_NE(Stored("ImportSettings0").Find("[Type 0]"), -1);
    EXPECT_NE(Stored("ImportSettings1").Find("[Type 2]"), -1);
    EXPECT_EQ(Stored("ImportSettings2"), "");
    auto again = Load();
    ASSERT_EQ(again->m_nTypeCount, 2);
    // "Type 2" now sits at position 1 and still has id 3. Options are stored under names ending in
    // the id, so a changed id would detach a type from its own options.
    EXPECT_EQ(again->m_aTypes[1].typeId, 3);
}

// With separate settings on, each option is looked up under its name plus the type id and falls
// back to the plain name when that is absent. For id 3 the VAT rate is 5 from "VAT percentage3",
// while the backup option comes from "Backup On".
TEST_F(ImportOrdersSettingsTest, OptionSetsFallBackToTheCommonSet) {
    Store("ImportSettings0", "[2023][1][2][3][4][5][6][a.csv][0][N][Y][Y][3][Three]");
    m_reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, "Backup On", true);
    m_reg.WriteString(REG_PRODUCT_TVLO, kTvlo, "VAT percentage", "17.500000");
    m_reg.WriteString(REG_PRODUCT_TVLO, kTvlo, "VAT percentage3", "5.000000");
    auto settings = Load();
    settings->m_nSelectedRow = 0;
    settings->LoadTypeOptions();  // separate settings off: the common set
    EXPECT_TRUE(settings->m_options.bBackupOn);
    EXPECT_DOUBLE_EQ(settings->m_options.dVatPercentage, 17.5);
    settings->m_bSeparateSettings = true;
    EXPECT_EQ(settings->GetSelectedTypeId(), 3);
    settings->LoadTypeOptions();
    EXPECT_TRUE(settings->m_options.bBackupOn);  // no "Backup On3": the common value
    EXPECT_DOUBLE_EQ(settings->m_options.dVatPercentage, 5.0);
    EXPECT_EQ(settings->m_options.strDefaultCurrency, "\xC2\xA3");
    settings->m_options.bRenameOn = true;
    settings->m_options.strDefaultCurrency = "\xE2\x82\xAC";
    settings->SaveTypeOptions();
    // Saving with separate settings on writes to the selected type's set and leaves the common
    // value untouched. The currency is different: it is found under its plain name, without the
    // id.
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, "Rename On3", false));
    EXPECT_FALSE(m_reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, "Rename On", false));
    EXPECT_EQ(Stored("DefaultImportCurrency"), "\xE2\x82\xAC");
    settings->m_nSelectedRow = -1;
    EXPECT_EQ(settings->GetSelectedTypeId(), -2);
    // Changed so that an unwanted save would show: "Rename On3" was stored as true above and must
    // still be true afterwards.
    settings->m_options.bRenameOn = false;
    settings->SaveTypeOptions();  // no row: nothing saved
    EXPECT_TRUE(m_reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, "Rename On3", false));
}

// Both secrets contain the word "secret", so one search term serves for the stored values and the
// log. The password also contains "]", the character that ends a packed field, and must come back
// unchanged.
TEST_F(ImportOrdersSettingsTest, SecretsStayScrambledAndOutOfTheLog) {
    const CString password = "pa55-w0rd]secret";
    const CString definition = "#[user][secret-token-999]";
    {
        // The inner scope destroys this object before the next Load, so the secrets compared below
        // can have come only from the stored values.
        auto settings = Load();
        settings->m_strCancelOptionPassword = password;
        settings->m_aTypes[0].file = definition;
        settings->m_bVerbose = true;
        settings->SaveSettings();
    }
    CString stored = Stored("OrderProcessingCancelOptionPassword");
    EXPECT_EQ(stored.Find("secret"), -1);
    EXPECT_EQ(Stored("ImportSettings0").Find("secret"), -1);
    auto settings = Load();
    EXPECT_EQ(settings->m_strCancelOptionPassword, password);
    EXPECT_EQ(settings->m_aTypes[0].file, definition);
    settings->SaveSettings();
    theLog.CloseFile();
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("VantorelLog.txt")).find("secret"), std::string::npos);
}

TEST_F(ImportOrdersSettingsTest, ATimeThatCannotBeShownSavesTheFallbackForm) {
    auto settings = Load();
    // The largest 64-bit time lies in a year too big for the calendar fields, so it cannot be
    // split into year, month and day. The save writes the never-imported date in its place, keeps
    // the type's other fields and logs an error.
    settings->m_aTypes[0].lastImport = CTime(static_cast<time_t>(0x7fffffffffffffffLL));
    settings->SaveSettings();
    EXPECT_EQ(Stored("ImportSettings0"), "[1970][1][1][1][1][1][1][][0][N][Y][Y][0][Ebay]");
    theLog.CloseFile();
    EXPECT_NE(ReadWholeFile(GetProgramFilePath("VantorelLog.txt")).find("Import Orders Dialog Error"),
              std::string::npos);
}

TEST_F(ImportOrdersSettingsTest, SettingsRoundTripAndTheLastTypeIsPerSite) {
    // The site name is part of the value's name. This one belongs to a different site and must
    // survive the save made for "Main".
    m_reg.WriteInt(REG_PRODUCT_TVLO, kTvlo, "Last TypeOther", 4);
    auto settings = Load("Main");
    EXPECT_EQ(settings->m_strProductSection, "Products");
    EXPECT_EQ(settings->m_nAutoCombineVals, 47);
    EXPECT_EQ(settings->m_nCancelOptionPort, 21);
    settings->m_strProductSkuValue = "SKU00042";
    settings->m_strLastInvoiceNumber = "INV-0007";
    settings->m_strAutoCombineCountryList = "Ireland";
    settings->m_bProcessShip = true;
    settings->m_nCancelOptionPort = 2121;
    settings->m_bLimitEbay = true;
    settings->m_bImportProductDetails = false;
    settings->m_nSelectedRow = 1;
    settings->SaveSettings();
    auto again = Load("Main");
    EXPECT_EQ(again->m_strProductSkuValue, "SKU00042");
    EXPECT_EQ(again->m_strLastInvoiceNumber, "INV-0007");
    EXPECT_EQ(again->m_strAutoCombineCountryList, "Ireland");
    EXPECT_TRUE(again->m_bProcessShip);
    EXPECT_EQ(again->m_nCancelOptionPort, 2121);
    EXPECT_TRUE(again->m_bLimitEbay);
    EXPECT_FALSE(again->m_bImportProductDetails);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, kTvlo, "Last TypeMain", -1), 1);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, kTvlo, "Last TypeOther", -1), 4);
    EXPECT_EQ(m_reg.ReadInt(REG_PRODUCT_TVLO, kTvlo, "ColWidthI2", -1), 147);
}

TEST_F(ImportOrdersSettingsTest, RunSettingsRecordFollowsTheTypeOptions) {
    auto settings = Load();
    settings->m_options.bAdjustForVat = false;
    settings->m_options.dVatPercentage = 17.5;
    settings->m_options.bAdjustShipVat = true;
    settings->m_options.Save(-1);
    CString invoice = "00000009", sku = "SKU00001";
    // The invoice and SKU strings are passed by address and the record keeps pointers to them, so
    // they must outlive it. The call can also change them: the invoice number is emptied when
    // invoice numbers are not in use.
    CImportSettingsRecord record = settings->BuildSettingsRecord(0, true, &invoice, &sku);
    // Turning VAT adjustment off overrides the two options that depend on it: the rate is 0
    // despite the 17.5 set above, and shipping is not adjusted although its own option is on.
    EXPECT_DOUBLE_EQ(record.dVatRate, 0.0);
    EXPECT_FALSE(record.bAdjustShippingVat);
    EXPECT_TRUE(invoice.IsEmpty());  // "Use Invoice Number" off
    EXPECT_EQ(record.pNextSku, &sku);
    EXPECT_TRUE(record.bOverwrite);
    EXPECT_TRUE(record.bProductDetails);
    EXPECT_EQ(record.strCurrency, "\xC2\xA3");
    EXPECT_EQ(record.strSiteName, "Shop");
    EXPECT_EQ(record.pConnection, nullptr);
    settings->m_options.bAdjustForVat = true;
    settings->m_options.Save(-1);
    settings->m_bUseInvoiceNumber = true;
    // Set again because the first call emptied it.
    invoice = "00000009";
    record = settings->BuildSettingsRecord(0, false, &invoice, &sku);
    EXPECT_DOUBLE_EQ(record.dVatRate, 17.5);
    EXPECT_TRUE(record.bAdjustShippingVat);
    EXPECT_EQ(*record.pNextInvoiceNumber, "00000009");
}

// A shop's stored connection has four fields; the Magento client's version comes from the stored Magento
// import type with those four, never from a type of another retrieval.
TEST_F(ImportOrdersSettingsTest, AMagentoConnectionTakesTheVersionOfItsStoredImportType) {
    // Types 4 and 5 share the same four connection fields and differ in format, so a match on the
    // fields alone would stop at type 4, which is not a Magento type. The fifth field selects the
    // client: 0 gives the first version, while 1 or 2 gives CMagento2Api.
    auto settings = Load();
    const struct {
        long id;
        const char* definition;
        long format;
    } types[] = {{4, "#[shop.test][/v2][u][k][0][7]", 6}, {5, "#[shop.test][/v2][u][k][2][7]", 1},
                 {6, "#[one.test][/v1][u][k][0][7]", 1}};
    for (const auto& t : types) {
        ImportTypeEntry entry;
        entry.orderType = kOrderTypeNative;
        entry.typeId = t.id;
        entry.file = t.definition;
        entry.name = "Shop";
        ASSERT_TRUE(settings->AddType(entry));
        m_reg.WriteInt(REG_PRODUCT_TVLO, kTvlo, "NANativeImportFormat" + CString(std::to_string(t.id).c_str()),
                       t.format);
    }
    // GetMagentoApiFromSettings receives just the connection text and a flag, not this object, so
    // the types must be in the registry before it is called.
    settings->SaveSettings();
    // In order: a match on type 5, a match on type 6, no match, which falls back to the first
    // version, and a connection that carries its own fifth field and so needs no stored type.
    const struct {
        const char* connection;
        bool second;
    } cases[] = {{"#[shop.test][/v2][u][k]", true}, {"#[one.test][/v1][u][k]", false},
                 {"#[none.test][/v2][u][k]", false}, {"#[none.test][/v2][u][k][1][7]", true}};
    GetMagentoApiHolder();
    for (const auto& c : cases) {
        CMagentoApi* client = GetMagentoApiFromSettings(c.connection, false);
        EXPECT_EQ(c.second, dynamic_cast<CMagento2Api*>(client) != nullptr) << c.connection;
        DestroyMagentoApis();
    }
}
}  // namespace
