// Options files: a rule set written whole and read back value for value, and the files the reader refuses.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "orderprocessor/DeliveryOptionsFile.h"
#include "platform/File.h"

namespace {

// Writes sets of delivery rules to an options file and reads them back, then feeds the reader
// handmade texts. The round trip uses values that a plain INI reader would alter, and compares
// each field of each rule. The failure tests look at what remains afterwards: other files on disk
// for the writer, the caller's set for the reader. The tests use a fresh folder with a blank in
// its name, made in SetUp because the writer does not create folders.
class DeliveryOptionsFileTest : public ProgramStateTest {
protected:
    CString Path() { return Home() + "my options/rules.vno"; }
    void SetUp() override {
        ProgramStateTest::SetUp();
        ASSERT_TRUE(MakeFolders(Home() + "my options"));
    }
};

TEST_F(DeliveryOptionsFileTest, RulesAndAddressesRoundTripUnchanged) {
    DeliveryOptionsSet out;
    // Contains an equals sign, square brackets and double quotes, which mean something in an INI
    // file and have to come back as plain text.
    out.Website = "https://track.example/q?ref=[%ORD_NUM%]&x=\"1\"";
    out.Website2 = "";
    DeliveryRuleRecord a;
    // A Windows profile read strips a pair of quotes around a value, so these must be protected in
    // the file.
    a.Name = "\"Quoted name\"";
    a.Test = 3;
    // Blanks at either end would likewise be lost in a plain profile read.
    a.Value = "  blanks kept  ";
    a.DelAction = 7;
    a.DelActionValue = CString('x', 5000);  // longer than a profile read holds
    a.NonDelAction = 600;                   // beyond the lists: kept as it is
    a.NonDelActionValue = "'single'";
    a.DeliveryCheck = true;
    a.Memo = false;
    a.StoreDelivery = true;
    DeliveryRuleRecord b;
    // Holds the INI characters for key, comment and section, along with letters outside ASCII.
    b.Name = "Ölfarbe = grün; [x]";
    b.DeliveryCheck = b.Memo = b.StoreDelivery = false;
    // The third rule is a record as constructed, so the defaults are written and read back too.
    out.rules = {a, b, DeliveryRuleRecord()};
    ASSERT_TRUE(WriteDeliveryOptionsFile(Path(), out));
    // Looks at the raw text, because a writer and reader that were wrong in the same way would
    // still agree with each other.
    const std::string text = ReadWholeFile(Path());
    EXPECT_NE(text.find("Version=2\r\n"), std::string::npos);
    EXPECT_NE(text.find("NumOptions=3\r\n"), std::string::npos);

    DeliveryOptionsSet in;
    CString message;
    ASSERT_EQ(ReadDeliveryOptionsFile(Path(), in, message), OptionsFileRead::Read);
    EXPECT_EQ(in.Website, out.Website);
    EXPECT_EQ(in.Website2, out.Website2);
    ASSERT_EQ(in.rules.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const DeliveryRuleRecord &x = out.rules[i], &y = in.rules[i];
        EXPECT_EQ(y.Name, x.Name) << i;
        EXPECT_EQ(y.Test, x.Test) << i;
        EXPECT_EQ(y.Value, x.Value) << i;
        EXPECT_EQ(y.DelAction, x.DelAction) << i;
        EXPECT_EQ(y.DelActionValue, x.DelActionValue) << i;
        EXPECT_EQ(y.NonDelAction, x.NonDelAction) << i;
        EXPECT_EQ(y.NonDelActionValue, x.NonDelActionValue) << i;
        EXPECT_EQ(y.DeliveryCheck, x.DeliveryCheck) << i;
        EXPECT_EQ(y.Memo, x.Memo) << i;
        EXPECT_EQ(y.StoreDelivery, x.StoreDelivery) << i;
    }

    // An empty set: NumOptions=0, and reading it empties the rules.
    ASSERT_TRUE(WriteDeliveryOptionsFile(Path(), DeliveryOptionsSet()));
    // The set still holds the three rules from the first read, so an empty result shows that
    // reading replaces rules and does not append.
    ASSERT_EQ(ReadDeliveryOptionsFile(Path(), in, message), OptionsFileRead::Read);
    EXPECT_TRUE(in.rules.empty());
}

TEST_F(DeliveryOptionsFileTest, FailedExportSaysSoAndLeavesNoPart) {
    // The path names a folder that holds a file: the rename over it fails and the folder stays whole.
    const CString folder = Home() + "my options/taken.vno";
    ASSERT_TRUE(MakeFolders(folder));
    // The file inside makes the folder non-empty, so a rename cannot replace it; its content is
    // checked after the failed write.
    WriteWholeFile(folder + "/inside", "kept");
    EXPECT_FALSE(WriteDeliveryOptionsFile(folder, DeliveryOptionsSet{{DeliveryRuleRecord()}, "new", ""}));
    EXPECT_EQ(ReadWholeFile(folder + "/inside"), "kept");
    EXPECT_FALSE(WriteDeliveryOptionsFile(Home() + "no such folder/rules.vno", DeliveryOptionsSet()));
    // The failed write must not have created the missing folder on its way.
    EXPECT_FALSE(PathFileExists(Home() + "no such folder"));
    EXPECT_FALSE(WriteDeliveryOptionsFile("", DeliveryOptionsSet()));
}

TEST_F(DeliveryOptionsFileTest, FilesTheReaderRefuses) {
    // A missing Version or NumOptions counts as nothing to read, while Version=0 is invalid. The
    // counts -1 and 501 lie just outside the accepted range of 0 to 500. The last row is read in
    // spite of its lower-case section and key names and its version 3.
    struct Case {
        const char* text;
        OptionsFileRead result;
    } cases[] = {
        {"[Other]\r\nVersion=2\r\n", OptionsFileRead::Nothing},
        {"[DespatchDetails]\r\nNumOptions=1\r\n", OptionsFileRead::Nothing},
        {"[DespatchDetails]\r\nVersion=0\r\nNumOptions=1\r\n", OptionsFileRead::Invalid},
        {"[DespatchDetails]\r\nVersion=2\r\n", OptionsFileRead::Nothing},
        {"[DespatchDetails]\r\nVersion=1\r\nNumOptions=-1\r\n", OptionsFileRead::Refused},
        {"[DespatchDetails]\r\nVersion=1\r\nNumOptions=501\r\n", OptionsFileRead::Refused},
        // Missing flags read as off, missing numbers as 0.
        {"[despatchdetails]\r\nversion=3\r\nNumOptions=1\r\n[Option1]\r\nName=n\r\n", OptionsFileRead::Read},
    };
    for (const Case& c : cases) {
        WriteWholeFile(Path(), c.text);
        DeliveryOptionsSet in;
        // A marker: every result other than Read has to leave the caller's set as it was.
        in.Website = "unchanged";
        CString message;
        EXPECT_EQ(ReadDeliveryOptionsFile(Path(), in, message), c.result) << c.text;
        if (c.result == OptionsFileRead::Refused) {
            // The message has to tell the user the permitted range.
            EXPECT_NE(message.Find("0 to 500"), -1) << c.text;
        }
        if (c.result != OptionsFileRead::Read) {
            EXPECT_EQ(in.Website, "unchanged") << c.text;
        }
        if (c.result == OptionsFileRead::Read) {
            // One option is read from the section [Option1], so the sections are numbered from 1,
            // unlike the registry's names, which start at 0.
            ASSERT_EQ(in.rules.size(), 1u);
            EXPECT_EQ(in.rules[0].Name, "n");
            EXPECT_FALSE(in.rules[0].DeliveryCheck || in.rules[0].Memo || in.rules[0].StoreDelivery);
            EXPECT_EQ(in.rules[0].DelAction, 0);
        }
    }
    DeliveryOptionsSet in;
    CString message;
    // A file that does not exist gives the same result as one without the expected section.
    EXPECT_EQ(ReadDeliveryOptionsFile(Home() + "missing.vno", in, message), OptionsFileRead::Nothing);
}

}  // namespace
