// The one escape rule of bracketed fields, round-tripped through the packed
// import types in the registry and the remote-file definition.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "connectors/shopify_magento/ShopDefinitions.h"
#include "core/DefinitionFields.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "import/ImportOrders.h"
#include "import/RemoteFileDefinition.h"

namespace {

// Checks how texts are packed into bracketed fields and read back, first with the field functions
// alone and then through the two users of the packing. The rule is that a closing bracket inside a
// field is doubled while an opening one stays as it is. CImportOrders is tested by saving with one
// object and reading with a second, so the values have to pass through the registry. Remote-file
// definitions are written, compared as text, read again and told apart from other definitions by
// their fields.
class DefinitionFieldsTest : public ProgramStateTest {};

// Texts that broke packed values before: blanks, quotes, backslashes and both brackets.
const char* const kAwkward[] = {
    "",
    "My Shop",
    "Tom's \"best\" shop",
    "C:\\Orders\\in box\\orders.csv",
    "\\\\server\\share\\",
    "Name [x] cut",
    "]",
    "[",
    "]]][[[",
    "a]]b",
    "Zo\xC3\xAB M\xC3\xBCller, Stra\xC3\x9F"
    "e",
};

TEST_F(DefinitionFieldsTest, EveryTextReadsBackWholeBesideItsNeighbours) {
    for (const char* text : kAwkward) {
        SCOPED_TRACE(text);
        // The text stands between two plain fields so that a bracket read wrongly shows up as a
        // wrong count or a damaged neighbour. A single closing bracket packs to
        // [before][]]][after].
        const CString packed = EncloseField("before") + EncloseField(text) + EncloseField("after");
        const std::vector<CString> fields = GetAllFields(packed);
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields[0], "before");
        EXPECT_EQ(fields[1], text);
        EXPECT_EQ(fields[2], "after");
    }
    // Texts written before the rule read as they always did; an unclosed field is none.
    EXPECT_EQ(GetAllFields("x[a][b [c]yy[d"), (std::vector<CString>{"a", "b [c"}));
    // Minus 2 starts the reading at the front of the text. The second call finds no further field
    // and sets the position to -1, which is what tells the end from a field that is merely empty.
    int position = -2;
    EXPECT_EQ(GetNextField("[only]", position), "only");
    EXPECT_EQ(GetNextField("[only]", position), "");
    EXPECT_EQ(position, -1);
}

TEST_F(DefinitionFieldsTest, ImportTypesKeepAwkwardNamesAndFilesThroughTheRegistry) {
    CImportOrders settings(false, nullptr, "Shop", true, false, CString(), true);
    // The list is emptied first, so its indexes count just the types added here, and the Magento
    // type added last is found at the last index.
    settings.m_nTypeCount = 0;
    long id = 0;
    for (const char* text : kAwkward) {
        ImportTypeEntry entry;
        entry.orderType = 6;
        entry.typeId = ++id;
        entry.name = text;
        entry.file = text;
        entry.lastImport = NeverImportedTime();
        ASSERT_TRUE(settings.AddType(entry));
    }
    // A definition keeps its own brackets: it is stored scrambled.
    ImportTypeEntry web;
    web.orderType = 6;
    web.typeId = ++id;
    web.name = "Web [remote]";
    // The user name us]er is already doubled inside the definition. Packing the definition as a
    // field must give back exactly this text, without undoing the inner doubling as well.
    web.file = "#[0][ftp.example][1][us]]er][pw][30][21][/out/orders.csv]";
    web.lastImport = NeverImportedTime();
    ASSERT_TRUE(settings.AddType(web));
    // So does a Magento definition whose key holds both brackets.
    CMagentoDefinition magento;
    magento.m_strWebsite = "https://shop.example/";
    magento.m_strApiKey = "k]e[y;\\'\"";
    magento.m_nVersion = 2;
    ImportTypeEntry shop;
    shop.orderType = 6;
    shop.typeId = ++id;
    shop.name = "Magento";
    shop.file = magento.Write();
    shop.lastImport = NeverImportedTime();
    ASSERT_TRUE(settings.AddType(shop));
    settings.SaveSettings();

    // The second object gets the same arguments and reads the types while it is constructed, so
    // SaveSettings has to run before this line.
    CImportOrders again(false, nullptr, "Shop", true, false, CString(), true);
    // The loop below indexes the second list by the first one's count, so a difference has to end
    // the test here.
    ASSERT_EQ(again.m_nTypeCount, settings.m_nTypeCount);
    for (int i = 0; i < settings.m_nTypeCount; ++i) {
        SCOPED_TRACE(settings.m_aTypes[i].name.GetString());
        const ImportTypeEntry& read = again.m_aTypes[i];
        // An empty name reads as the order type's name.
        if (!settings.m_aTypes[i].name.IsEmpty()) {
            EXPECT_EQ(read.name, settings.m_aTypes[i].name);
        }
        EXPECT_EQ(read.file, settings.m_aTypes[i].file);
        EXPECT_EQ(read.typeId, settings.m_aTypes[i].typeId);
        EXPECT_EQ(read.orderType, 6);
    }
    CMagentoDefinition magentoRead;
    magentoRead.Read(again.m_aTypes[again.m_nTypeCount - 1].file);
    EXPECT_EQ(magentoRead.m_strApiKey, magento.m_strApiKey);
    EXPECT_EQ(magentoRead.m_nVersion, 2);
    // The value is read straight from the registry, because the settings object would hand it back
    // already unscrambled.
    const CString stored = CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ImportSettings11", "");
    EXPECT_EQ(stored.Find("ftp.example"), -1) << "a definition is never stored in the clear";
}

TEST_F(DefinitionFieldsTest, RemoteFileDefinitionsRoundTripAndAreToldByTheirFields) {
    CRemoteFileDefinition definition;
    definition.bRemoveAfterDownload = true;
    definition.strServer = "ftp.example.com";
    definition.bPassive = true;
    definition.strUserName = "shop [main]";
    definition.strPassword = "p]a[ss \"word\"\\";
    definition.nTimeout = 45;
    definition.nPort = 2121;
    definition.strRemoteFile = "/out going/orders].csv";
    const CString text = definition.Write();
    EXPECT_EQ(text.Find(definition.strPassword), -1) << "the password is scrambled";
    CString scrambled;
    ScrambleTextReversed(definition.strPassword, scrambled);
    // The doubled brackets are visible in the user name and the remote file. The expected password
    // comes from the scrambling function itself, so the test fixes the layout of the fields and
    // not the scrambled characters.
    EXPECT_EQ(text, "#[1][ftp.example.com][1][shop [main]]][" + scrambled + "][45][2121][/out going/orders]].csv]");
    CRemoteFileDefinition read;
    read.Read(text);
    EXPECT_TRUE(read.bRemoveAfterDownload);
    EXPECT_EQ(read.strServer, definition.strServer);
    EXPECT_TRUE(read.bPassive);
    EXPECT_EQ(read.strUserName, definition.strUserName);
    EXPECT_EQ(read.strPassword, definition.strPassword);
    EXPECT_EQ(read.nTimeout, 45);
    EXPECT_EQ(read.nPort, 2121);
    EXPECT_EQ(read.strRemoteFile, definition.strRemoteFile);

    // A stored port of 0 reads as 21, a time-out of 0 as 1.
    CRemoteFileDefinition zero;
    zero.Read("#[0][host][0][user][][0][0][file.csv]");
    EXPECT_EQ(zero.nPort, 21);
    EXPECT_EQ(zero.nTimeout, 1);

    EXPECT_TRUE(IsRemoteFileDefinition(text));
    // An empty password still counts as a field, which keeps this text at eight fields.
    EXPECT_TRUE(IsRemoteFileDefinition("#[0][host][0][user][][30][21][file.csv]"));
    // A Magento definition has six fields, whatever its first one says.
    EXPECT_FALSE(IsRemoteFileDefinition("#[0][store][user][key][0][5]"));
    EXPECT_FALSE(IsRemoteFileDefinition("#[shop.example][store][user][key][2][5]"));
    EXPECT_FALSE(IsRemoteFileDefinition("/data/orders.csv"));
}

TEST_F(DefinitionFieldsTest, WithoutItsRemoveFlagTheRemovalGivesBackTheRemoteFileAndLeavesIt) {
    CImportOrders run(false, nullptr, "Shop", true, false, CString(), true);
    run.m_strRemotePath = "/out/orders.csv";
    // The leading 0 is the remove flag. The address is port 1 of the local machine, so the test
    // needs no server.
    EXPECT_EQ(run.RemoveRemoteFile("#[0][127.0.0.1][0][shop][][5][1][/out/orders.csv]"), "/out/orders.csv");
}

}  // namespace
