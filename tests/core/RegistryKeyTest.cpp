// Tests of the typed settings under the product keys.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "platform/Registry.h"

namespace {

// Checks how CRegistryKey builds registry paths from a product code and a section, how it encodes
// typed values, and which reads create a key. The base SetUp runs first and product generation 30
// is set after it, so the default paths carry no version folder. Tests write and read back through
// reg, while KeyExists opens the key read-only with the plain registry call, so looking for a key
// does not create it.
class RegistryKeyTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetProductGeneration(30, true);
    }
    static bool KeyExists(const char* path) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }
    CRegistryKey reg;
};

TEST_F(RegistryKeyTest, KeyPathsOfEveryProductCode) {
    struct Case {
        int code;
        const char* section;
        const char* path;
    } cases[] = {
        {36, "\\Log", "Software\\TarvelloOrders\\TVLO\\Log"},
        {36, "\\TVLO", "Software\\TarvelloOrders\\TVLO\\TVLO"},
        {36, "", "Software\\TarvelloOrders\\TVLO"},
        {17, "\\X", "Software\\Vantorel\\Utilities\\X"},
        {11, "", "Software\\Vantorel\\MaillingLists"},
        {9, "\\Printer Settings\\TVLO2\\Invoice", "Software\\Vantorel\\Reports\\Printer Settings\\TVLO2\\Invoice"},
        {7, "", "Software\\Vantorel\\Order Processing"},
        {12, "", "Software\\Vantorel\\Pelloris"},
        {6, "\\AutoSizes\\01024801E", "Software\\Vantorel\\AutoSizes\\01024801E"},
        {16, "SOFTWARE\\ODBC\\ODBC.INI", "SOFTWARE\\ODBC\\ODBC.INI"},
    };
    // Code 36 keeps a section that repeats its own subkey, giving TVLO\TVLO. Code 6 adds the
    // common root but no product folder, and code 16 takes the section as the whole path.
    for (const auto& c : cases) EXPECT_EQ(reg.BuildKeyPath(c.code, c.section), c.path) << c.code;
    EXPECT_EQ(reg.GetProductSubKey(36), "\\TVLO");
    EXPECT_EQ(reg.GetProductSubKey(3), "");
    EXPECT_EQ(reg.GetProductSubKey(6), "");
    EXPECT_EQ(reg.GetProductSubKey(16), "");
}

TEST_F(RegistryKeyTest, RootFollowsTheGenerationNumberExceptForTheOwnKey) {
    // Generation 16 puts V16 into the path, an explicit version 14 overrides it, and code 36
    // ignores the generation altogether.
    SetProductGeneration(16, true);
    EXPECT_EQ(reg.BuildKeyPath(17, "\\A"), "Software\\Vantorel\\V16\\Utilities\\A");
    EXPECT_EQ(reg.BuildKeyPath(17, "\\A", 14), "Software\\Vantorel\\V14\\Utilities\\A");
    EXPECT_EQ(reg.BuildKeyPath(36, "\\Log"), "Software\\TarvelloOrders\\TVLO\\Log");
    struct Case {
        int version;
        const char* path;
    } sellerDeck[] = {{12, "Software\\Sellerdeck\\2013"},
                      {14, "Software\\Sellerdeck\\2014"},
                      {16, "Software\\Sellerdeck\\2016"},
                      {18, "Software\\Sellerdeck\\V18"},
                      {11, "Software\\Actinic\\Catalog11"}};
    // The version argument picks the folder: 12, 14 and 16 give year names, 18 gives V18 and 11
    // falls under a different root.
    for (const auto& c : sellerDeck) EXPECT_EQ(reg.BuildKeyPath(3, "", c.version), c.path) << c.version;
}

TEST_F(RegistryKeyTest, ValueEncodings) {
    // After -99 is written the read gives the caller's default 7, so -99 cannot be kept as a
    // setting.
    reg.WriteInt(36, "\\T", "NoValue", -99);
    EXPECT_EQ(reg.ReadInt(36, "\\T", "NoValue", 7), 7);
    reg.WriteInt(36, "\\T", "Two", 2);
    // A stored 2 reads as false even with a default of true, so a nonzero number is not enough.
    EXPECT_FALSE(reg.ReadBool(36, "\\T", "Two", true));
    EXPECT_TRUE(reg.ReadBool(36, "\\T", "Missing", true));
    reg.WriteBool(36, "\\T", "On", true);
    EXPECT_TRUE(reg.ReadBool(36, "\\T", "On", false));
    reg.WriteString(36, "\\T", "Empty", "");
    // An empty string counts as missing and gives the default.
    EXPECT_EQ(reg.ReadString(36, "\\T", "Empty", "dflt"), "dflt");
    reg.WriteString(36, "\\T", "Text", "caf\xC3\xA9");
    EXPECT_EQ(reg.ReadString(36, "\\T", "Text", ""), "caf\xC3\xA9");
    reg.WriteDouble(36, "\\T", "D", 1.5);
    // Doubles are kept as text with six decimals, so 1.5 can also be read as a string.
    EXPECT_EQ(reg.ReadString(36, "\\T", "D", ""), "1.500000");
    EXPECT_DOUBLE_EQ(reg.ReadDouble(36, "\\T", "D", 0), 1.5);
    EXPECT_DOUBLE_EQ(reg.ReadDouble(36, "\\T", "NoD", 2.25), 2.25);
    const BYTE data[] = {0, 1, 2, 255};
    reg.WriteBinary(36, "\\T", "Bin", data, 4);
    reg.WriteBinary(36, "\\T", "NoBin", nullptr, 4);
    // The starting 99 shows that both reads set the size: 4 for the data, 0 when there is none.
    DWORD size = 99;
    BYTE* back = reg.ReadBinary(36, "\\T", "Bin", &size);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 4), std::string(reinterpret_cast<const char*>(data), 4));
    // The caller owns the returned buffer and must free it with the array form.
    delete[] back;
    EXPECT_EQ(reg.ReadBinary(36, "\\T", "NoBin", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(RegistryKeyTest, NumberReadCreatesTheKeyStringReadDoesNot) {
    // The string read must come first, because the number read below creates the key.
    EXPECT_EQ(reg.ReadString(36, "\\NotThere", "X", "d"), "d");
    EXPECT_FALSE(KeyExists("Software\\TarvelloOrders\\TVLO\\NotThere"));
    EXPECT_EQ(reg.ReadInt(36, "\\NotThere", "X", 5), 5);
    EXPECT_TRUE(KeyExists("Software\\TarvelloOrders\\TVLO\\NotThere"));
}

TEST_F(RegistryKeyTest, Enumerations) {
    CStringArray names;
    names.Add("left alone");
    reg.EnumValues(36, names, "\\Missing");
    // A missing key leaves the caller's array as it was; an existing one replaces its contents.
    EXPECT_EQ(names.GetSize(), 1);
    reg.WriteString(36, "\\E", "Zeta", "1");
    reg.WriteInt(36, "\\E", "Count", 3);
    reg.WriteString(36, "\\E", "Alpha", "2");
    reg.EnumValues(36, names, "\\E");
    // Only the string values are listed, in the order written. The integer Count joins them when
    // the last argument is true.
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0], "Zeta");
    EXPECT_EQ(names[1], "Alpha");
    reg.EnumValues(36, names, "\\E", -1, true);
    EXPECT_EQ(names.GetSize(), 3);
    reg.WriteString(36, "\\E\\Sub2", "a", "1");
    reg.WriteString(36, "\\E\\Sub1", "a", "1");
    reg.EnumSubKeys(36, names, "\\E");
    ASSERT_EQ(names.GetSize(), 2);
    // Subkeys come back sorted, unlike values: Sub2 was written first but Sub1 is listed first.
    EXPECT_EQ(names[0], "Sub1");
}

TEST_F(RegistryKeyTest, MachineRootAnswersTheSystemVersion) {
    CRegistryKey machine("", "", HKEY_LOCAL_MACHINE);
    int major = machine.ReadInt(16, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "CurrentMajorVersionNumber", -1);
    EXPECT_GT(major, 0);
    EXPECT_NE(machine.ReadString(16, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "CurrentVersion", ""), "");
    machine.WriteString(16, "SOFTWARE\\X", "Y", "Z");
    // The write to the machine root does not take, so the read falls back to its default.
    EXPECT_EQ(machine.ReadString(16, "SOFTWARE\\X", "Y", "none"), "none");
}

}  // namespace
