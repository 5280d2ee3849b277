// The settings-file defaults of the schema upgrade: the blocks of every run,
// each guarded by its test key, and the entries of the numbered steps.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/ImportTypes.h"
#include "core/IniFile.h"
#include "database/UpgradeIniDefaults.h"

namespace {

// Gives the tests two views of a settings file: Get reads one value through the ini reader, File
// returns the raw text for checks on order, on absence and on the file as a whole.
class UpgradeIniDefaultsTest : public ProgramStateTest {
protected:
    CString Get(const char* file, const char* section, const char* key) {
        // A new reader for each call, so no reader object is carried over from before a write to
        // the check after it.
        CIniCache ini(file, true, false, false);
        // An empty result stands for an absent key as well as for an empty value. Where the
        // difference matters, look at the raw text from File.
        CString v;
        ini.GetString(section, key, v);
        return v;
    }
    std::string File(const char* name) { return ReadWholeFile(Home() + name); }
};

// Starts without any of the three files being written by the test, so the blocks find no test key
// and all get written. The table samples entries from them.
TEST_F(UpgradeIniDefaultsTest, EveryBlockIsWrittenOnceIntoEmptyFiles) {
    WriteIniDefaultBlocks();
    struct Expect {
        const char* file;
        const char* section;
        const char* key;
        const char* value;
    };
    // ID468 is the odd entry: it has to read as empty, although ID483 in the same Courier16
    // section is 1.
    const Expect expected[] = {
        {UPGRADE_COURIER_SERVICES_FILE, "Courier3", "ID183", "1"},
        {UPGRADE_COURIER_SERVICES_FILE, "Courier3", "ID203", "1"},
        {UPGRADE_COURIER_SERVICES_FILE, "Courier4", "ID207", "1"},
        {UPGRADE_COURIER_SERVICES_FILE, "Courier8", "ID211", "1"},
        {UPGRADE_COURIER_SERVICES_FILE, "Courier12", "ID215", "1"},
        {UPGRADE_COURIER_SERVICES_FILE, "CouriersSetup", "UKMail", "1"},
        {UPGRADE_COURIER_SERVICES_FILE, "Courier13", "ID292", "1"},
        {UPGRADE_COURIER_SERVICES_FILE, "Courier14", "ID295", "1"},
        {UPGRADE_COURIER_SERVICES_FILE, "Courier15", "ID393", "1"},
        {UPGRADE_COURIER_SERVICES_FILE, "Courier5", "ID419", "1"},
        {UPGRADE_COURIER_SERVICES_FILE, "Courier16", "ID483", "1"},
        {UPGRADE_COURIER_SERVICES_FILE, "Courier16", "ID468", ""},
        {UPGRADE_COURIER_SERVICES_FILE, "Courier21", "ID114", "1"},
        {UPGRADE_TEMPLATES_FILE, "Invoice 20", "File", "LabelPrinter.html"},
        {UPGRADE_TEMPLATES_FILE, "Invoice 22", "Name", "Packing List with Large Integrated Label (AP4)"},
        {UPGRADE_TEMPLATES_FILE, "Invoice 25", "PaperType", "IntLab"},
        {TVLO_TYPES_FILE, "Import", "Type25", "OnBuy"},
        {TVLO_TYPES_FILE, "Import", "Type29", "Flubit"},
    };
    for (const Expect& e : expected) EXPECT_EQ(Get(e.file, e.section, e.key), e.value) << e.section << " " << e.key;
    // Keys of a range in ascending order.
    std::string couriers = File(UPGRADE_COURIER_SERVICES_FILE);
    // The reader gives no order, so the positions are compared in the raw text.
    EXPECT_LT(couriers.find("ID183=1"), couriers.find("ID184=1"));
    // A second run writes nothing.
    std::string before = couriers + File(UPGRADE_TEMPLATES_FILE) + File(TVLO_TYPES_FILE);
    WriteIniDefaultBlocks();
    // Comparing the whole text of all three files also catches keys that were repeated or moved,
    // which reading single values would miss. The files have to be joined in the same order as in
    // before.
    EXPECT_EQ(File(UPGRADE_COURIER_SERVICES_FILE) + File(UPGRADE_TEMPLATES_FILE) + File(TVLO_TYPES_FILE), before);
}

// Each block is guarded by its test key alone: a user's choice inside a
// block that ran once is kept, and a block whose key is there is not written.
TEST_F(UpgradeIniDefaultsTest, BlocksWhoseTestKeyIsThereAreLeftAsTheyAre) {
    // ID220 is switched off by hand and ID216 is absent. After the run the first must still be 0
    // and the second must not have been added.
    WriteWholeFile(Home() + UPGRADE_COURIER_SERVICES_FILE, "[CouriersSetup]\r\nUKMail=1\r\n[Courier13]\r\nID220=0\r\n");
    // Invoice 21 has a name already, which also holds back Invoice 22, while Invoice 20 is still
    // written. So 21 and 22 stand or fall together, and 20 has a guard of its own.
    WriteWholeFile(Home() + UPGRADE_TEMPLATES_FILE, "[Invoice 21]\r\nName=My labels\r\n");
    WriteWholeFile(Home() + TVLO_TYPES_FILE, "[Import]\r\nType25=My shop\r\n");
    WriteIniDefaultBlocks();
    EXPECT_EQ(Get(UPGRADE_COURIER_SERVICES_FILE, "Courier13", "ID220"), "0");
    EXPECT_EQ(Get(UPGRADE_COURIER_SERVICES_FILE, "Courier13", "ID216"), "");
    EXPECT_EQ(Get(UPGRADE_TEMPLATES_FILE, "Invoice 21", "Name"), "My labels");
    EXPECT_EQ(Get(UPGRADE_TEMPLATES_FILE, "Invoice 22", "Name"), "");
    EXPECT_EQ(Get(UPGRADE_TEMPLATES_FILE, "Invoice 20", "Name"), "Small Address Label Printer");
    EXPECT_EQ(Get(TVLO_TYPES_FILE, "Import", "Type25"), "My shop");
    // Type26 is missing from the file and stays missing, since the Type25 entry holds back the
    // whole block and not just its own key.
    EXPECT_EQ(Get(TVLO_TYPES_FILE, "Import", "Type26"), "");
    // An empty test key counts as missing.
    WriteWholeFile(Home() + TVLO_TYPES_FILE, "[Import]\r\nType25=\r\n");
    WriteIniDefaultBlocks();
    // The same key that kept "My shop" above is now filled, so an empty entry does not protect a
    // block.
    EXPECT_EQ(Get(TVLO_TYPES_FILE, "Import", "Type25"), "OnBuy");
}

// Unlike the guarded blocks, the numbered steps change entries that exist. The seeded sections
// show the three outcomes: a key replaced, a key kept and a section removed.
TEST_F(UpgradeIniDefaultsTest, NumberedStepsWriteTheirEntries) {
    WriteWholeFile(Home() + UPGRADE_TEMPLATES_FILE,
                   "[Invoice 6]\r\nName=Old\r\nFile=a.html\r\n[Packing List 3]\r\nName=Gone\r\n[Packing List 1]\r\n"
                   "Name=Kept\r\n");
    WriteWholeFile(Home() + TVLO_TYPES_FILE, "[Import]\r\nType1=eBay\r\n");
    // Runs the steps in ascending order over the same files, so the checks below see the sum of
    // all 63 and not the result of a single step.
    for (int step = 1; step <= 63; ++step) WriteStepIniDefaults(step);
    // The step replaces the old Name, yet File keeps a.html on the next line: entries are written
    // key by key and the rest of the section is left.
    EXPECT_EQ(Get(UPGRADE_TEMPLATES_FILE, "Invoice 6", "Name"), "Invoice with Single Large Label (AP4)");
    EXPECT_EQ(Get(UPGRADE_TEMPLATES_FILE, "Invoice 6", "File"), "a.html");
    EXPECT_EQ(Get(UPGRADE_TEMPLATES_FILE, "Invoice 2", "Type"), "Invoice,Packing List");
    EXPECT_EQ(Get(UPGRADE_TEMPLATES_FILE, "Packing List 1", "PaperType"), "IntLab");
    // The section gains a PaperType and keeps the name it had.
    EXPECT_EQ(Get(UPGRADE_TEMPLATES_FILE, "Packing List 1", "Name"), "Kept");
    // Searched in the raw text, because Get would return an empty string both for a removed
    // section and for one that merely lost its keys.
    EXPECT_EQ(File(UPGRADE_TEMPLATES_FILE).find("Packing List 3"), std::string::npos);
    EXPECT_EQ(Get(UPGRADE_TEMPLATES_FILE, "Invoice 12", "File"), "DispatchNoteImages.html");
    EXPECT_EQ(Get(UPGRADE_TEMPLATES_FILE, "Invoice 14", "Name"), "Dymo Label with Item SKUs");
    EXPECT_EQ(Get(UPGRADE_TEMPLATES_FILE, "Invoice 15", "PaperType"), "IntLab");
    EXPECT_EQ(Get(UPGRADE_TEMPLATES_FILE, "Invoice 19", "File"), "LabelAndInvoice.html");
    EXPECT_EQ(Get(TVLO_TYPES_FILE, "Import", "Type17"), "Oxatis");
    EXPECT_EQ(Get(TVLO_TYPES_FILE, "Import", "Type24"), "Groupon");
    // Within a section the keys come in the order written.
    std::string t = File(UPGRADE_TEMPLATES_FILE);
    // The searches below start at this header, since the sections before it hold keys of the same
    // names.
    size_t at = t.find("[Invoice 13]");
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(t.find("Name=", at), t.find("Type=", at));
    EXPECT_LT(t.find("Type=", at), t.find("File=", at));
    EXPECT_LT(t.find("File=", at), t.find("PaperType=", at));
}

}  // namespace
