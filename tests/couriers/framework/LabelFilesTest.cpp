// Label file names, label paths of a courier, label counts across days, the
// counter file's bad lines, the courier value file and old-label clean-up.
#include <gtest/gtest.h>

#include "CourierSite.h"
#include "ProgramStateTest.h"
#include "StandInCourier.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/TextHelpers.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "couriers/framework/CourierClock.h"
#include "couriers/framework/LabelCounts.h"
#include "couriers/framework/LabelFiles.h"
#include "couriers/framework/LabelHousekeeping.h"
#include "couriers/framework/NetDespatchLogs.h"
#include "platform/File.h"

namespace {

// Turns a day number into the text the counter file holds, so that it can be compared with what
// Ini reads or be written into a prepared file.
CString LongToText(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

// Each test works in a site folder below Home() with a clock it sets itself. Label names and the
// daily reset both follow that clock, so the expected names and counts are exact.
class LabelFilesTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        site = Home() + "site folder";
        SetUseLocalSites(true);
        SetSiteLocations(site, "");
        ASSERT_TRUE(MakeFolders(site + "/CRIMG dir"));
        // The moment gives the digits of the expected names: month 03, day 04 and time 05:06:07
        // become _cf0304050607, and a counter follows.
        SetNow(LocalMoment(2025, 3, 4, 5, 6, 7));
    }
    void SetNow(time_t t) {
        now = t;
        // The clock reads the member through this, so it must not be called once the fixture is
        // gone.
        SetCourierClock([this] { return now; });
    }
    CString Received(const char* name) {
        CString path = site + "/CRIMG dir/" + name;
        WriteWholeFile(path, "label");
        return path;
    }
    CString CounterFile() { return site + "/QW_Shipments.ini"; }
    // The file is opened anew on each call, so the tests see what is on disk and not what the
    // counting code may hold in memory. A missing key leaves the text empty, which the checks for
    // an absent date rely on.
    CString Ini(const char* section, const char* key) {
        CIniCache file(CounterFile(), false);
        CString value;
        file.GetString(section, key, value);
        return value;
    }
    long Total() { return ReadTotalLabelsCreated(); }
    CString site;
    time_t now = 0;
};

TEST_F(LabelFilesTest, NamesOfOneSecondCountUpAndTheNextSecondStartsAgain) {
    const CString folder = site + "/CRIMG dir/";
    // The first name of a second ends in counter 0. The file is moved, not copied: the old path is
    // gone and the content is found under the new name.
    CString first = MakeLabelFileName(Received("in 1.png"), false);
    EXPECT_EQ(first, folder + "_cf03040506070.png");
    EXPECT_TRUE(PathFileExists(first));
    EXPECT_FALSE(PathFileExists(folder + "in 1.png"));
    EXPECT_EQ(ReadWholeFile(first), "label");
    EXPECT_EQ(MakeLabelFileName(Received("in 2.png"), false), folder + "_cf03040506071.png");
    // The keep form names the next free file and makes nothing.
    EXPECT_EQ(MakeLabelFileName(folder + "x.pdf", true), folder + "_cf03040506070.pdf");
    // The counter passes over names taken with the same extension. Both .png names 0 and 1 exist,
    // so this gets 2, while the .pdf above could still have 0.
    EXPECT_EQ(MakeLabelFileName(folder + "x.png", true), folder + "_cf03040506072.png");
    EXPECT_FALSE(PathFileExists(folder + "_cf03040506072.png"));
    SetNow(now + 1);
    EXPECT_EQ(MakeLabelFileName(Received("in 3.png"), false), folder + "_cf03040506080.png");
    // The extension is the file name's own; a dot of a folder is none.
    ASSERT_TRUE(MakeFolders(site + "/v1.2"));
    WriteWholeFile(site + "/v1.2/label", "x");
    EXPECT_EQ(MakeLabelFileName(site + "/v1.2/label", false), site + "/v1.2/_cf03040506080");
    // A missing file is not moved: the path comes back.
    EXPECT_EQ(MakeLabelFileName(folder + "missing.png", false), folder + "missing.png");
    // Without a folder the program folder is used.
    EXPECT_EQ(MakeLabelFileName("bare.gif", true), GetProgramFilePath("_cf03040506080.gif"));
}

TEST_F(LabelFilesTest, AllTwoHundredNamesTaken) {
    const CString folder = site + "/CRIMG dir/";
    // Fills counters 0 to 199 of this second, which are all the names the move form will try.
    for (int counter = 0; counter < 200; ++counter) {
        CString name;
        name.Format("%s_cf0304050607%d.png", folder.GetString(), counter);
        WriteWholeFile(name, "old");
    }
    // The keep form goes past 199 rather than name a file that exists.
    EXPECT_EQ(MakeLabelFileName(folder + "x.png", true), folder + "_cf0304050607200.png");
    // The move form never overwrites: the received file stays where it is.
    CString received = Received("new.png");
    // Getting its own path back is how a caller can tell that the file was not moved.
    EXPECT_EQ(MakeLabelFileName(received, false), received);
    EXPECT_EQ(ReadWholeFile(folder + "_cf0304050607199.png"), "old");
    EXPECT_TRUE(PathFileExists(received));
}

TEST_F(LabelFilesTest, CountsStartEachDayAgainAndNeverGoBelowZero) {
    // The whole part of a COleDateTime is its day and the fraction the time of day, so the cast
    // leaves a day number that goes up by one at midnight.
    const long day = static_cast<long>(static_cast<double>(COleDateTime(CTime(now))));
    EXPECT_EQ(AdjustCourierLabelCount(14, 1), 1);  // first count: reset, then count
    EXPECT_EQ(Ini("Main", "Date"), LongToText(day));
    // A reset adds one to the total as well as the count itself, so the first call brings it to 2.
    // The two further counts make 4.
    EXPECT_EQ(Total(), 2);
    EXPECT_EQ(AdjustCourierLabelCount(14, 1), 2);
    EXPECT_EQ(AdjustCourierLabelCount(3, 1), 1);
    EXPECT_EQ(Total(), 4);
    EXPECT_EQ(Ini("Shipments14", "ParcelCount"), "2");
    // The reset writes a count for all the couriers it covers, also those that have not been
    // counted yet.
    for (int id = 0; id < kLabelCountCouriers; ++id)
        EXPECT_FALSE(Ini(AppendNumber("Shipments", id), "ParcelCount").IsEmpty());
    // Ids above 21 have their own section, which no reset touches.
    EXPECT_EQ(AdjustCourierLabelCount(30, 1), 1);
    // Just after midnight a cancel starts every count again; no count goes below 0.
    SetNow(LocalMoment(2025, 3, 5, 0, 0, 5));
    // Courier 3 stood at 1 the day before. The reset comes first and makes it 0, and the cancel
    // then can't take it lower.
    EXPECT_EQ(AdjustCourierLabelCount(3, -1), 0);
    EXPECT_EQ(ReadCourierLabelCount(14), 0);
    EXPECT_EQ(ReadCourierLabelCount(30), 1);
    EXPECT_EQ(Ini("Main", "Date"), LongToText(day + 1));
    // The total is never reset and a cancel raises it too: 4, one for courier 30, one for the
    // reset and one for the cancel make 7.
    EXPECT_EQ(Total(), 7);
    // One second before midnight is still the old day.
    SetNow(LocalMoment(2025, 3, 5, 23, 59, 59));
    EXPECT_EQ(AdjustCourierLabelCount(14, 1), 1);
    EXPECT_EQ(AdjustCourierLabelCount(14, -1), 0);
    EXPECT_EQ(AdjustCourierLabelCount(14, -1), 0);
    EXPECT_EQ(ReadCourierLabelCount(14), 0);
}

TEST_F(LabelFilesTest, WithoutTheMidnightResetCountsGrowAndNoDateIsWritten) {
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\CourierLabel", "ResetLabelTotalAtMidnight", false);
    EXPECT_EQ(AdjustCourierLabelCount(5, 1), 1);
    // Three days pass and the count still goes from 1 to 2, because with the setting off the date
    // is neither compared nor written.
    SetNow(now + 3 * 86400);
    EXPECT_EQ(AdjustCourierLabelCount(5, 1), 2);
    EXPECT_EQ(Ini("Main", "Date"), "");
    EXPECT_EQ(Total(), 2);
    // An explicit reset works whatever the setting. It empties the counts and adds one to the
    // total, from 2 to 3, but still writes no date.
    ResetCourierLabelCounts();
    EXPECT_EQ(ReadCourierLabelCount(5), 0);
    EXPECT_EQ(Total(), 3);
    EXPECT_EQ(Ini("Main", "Date"), "");
}

TEST_F(LabelFilesTest, AGarbledCounterFileLoadsWhatItCanAndKeepsItsLines) {
    // The file has to carry today's date, or the first count would start a new day and reset the
    // counts under test.
    CString day = LongToText(static_cast<long>(static_cast<double>(COleDateTime(CTime(now)))));
    const std::string text = "[Main]\r\nDate=" + day.str() +
                             "\r\nTotalLabelsCreated=9\r\nthis line is noise\r\n[Shipments5\r\nParcelCount=4\r\n"
                             "[Shipments7]\r\nParcelCount=12abc\r\n\x01\x02\r\n";
    WriteWholeFile(CounterFile(), text);
    CString log = GetProgramFilePath("VantorelLog.txt");
    EXPECT_EQ(AdjustCourierLabelCount(14, 1), 1);
    EXPECT_EQ(AdjustCourierLabelCount(7, 1), 0);  // a count that is no number is left alone
    // One of the two calls counted, so the total goes from 9 to 10. The refused count of courier 7
    // adds nothing.
    EXPECT_EQ(Total(), 10);
    CString after = ReadWholeFile(CounterFile()).c_str();
    for (const char* kept : {"this line is noise", "[Shipments5", "ParcelCount=12abc", "\x01\x02"})
        EXPECT_GE(after.Find(kept), 0) << kept;
    CString logged = ReadWholeFile(log).c_str();
    EXPECT_GE(logged.Find("QW_Shipments.ini line 4 is not understood and is left as it is: this line is noise"), 0)
        << logged;
    EXPECT_GE(logged.Find("ParcelCount=12abc"), 0);
    // A day that is no number stays, and the counts go on.
    WriteWholeFile(CounterFile(), "[Main]\r\nDate=yesterday\r\n[Shipments3]\r\nParcelCount=2\r\n");
    // A date that can't be read does not count as another day: the stored 2 becomes 3 instead of
    // starting again.
    EXPECT_EQ(AdjustCourierLabelCount(3, 1), 3);
    EXPECT_EQ(Ini("Main", "Date"), "yesterday");
    // Logged once per program run.
    AdjustCourierLabelCount(14, 1);
    CString again = ReadWholeFile(log).c_str();
    // The inner Find gives the first place of the text and the outer one searches from the
    // character after it, so -1 means there is no second.
    EXPECT_EQ(again.Find("this line is noise", again.Find("this line is noise") + 1), -1);
}

// The archive folder keeps files for 31 days and the Click and Drop folders of this workstation
// for 365. Subfolders stay, and so does the Labels folder directly under the watch folder.
TEST_F(LabelFilesTest, OldLabelFilesGoAfterTheirFoldersDays) {
    CRegistryKey reg;
    const CString watch = Home() + "watch folder";
    reg.WriteString(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropUserID", watch);
    reg.WriteString(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "CAndDWorkStation", "desk 1");
    const CString archive = GetProgramFilePath("CRIMG");
    for (const CString& folder : {archive, watch + "/desk 1/Labels", watch + "/desk 1/Done", watch + "/Labels"}) {
        ASSERT_TRUE(MakeFolders(folder + "/sub"));
        WriteWholeFile(folder + "/label.png", "x");
    }
    // The files get their times from the real clock, not from the test's, so the later moments are
    // reckoned from here.
    const time_t made = time(nullptr);
    SetNow(made + 31 * 86400 + 23 * 3600);  // 31 whole days: kept
    RemoveOldLabelFiles();
    EXPECT_TRUE(PathFileExists(archive + "/label.png"));
    // Age counts in whole days: 31 days and 23 hours above is still 31, while this is 32 and over
    // the limit. The extra minute keeps it clear of the boundary.
    SetNow(made + 32 * 86400 + 60);
    RemoveOldLabelFiles();
    EXPECT_FALSE(PathFileExists(archive + "/label.png"));
    EXPECT_TRUE(PathFileExists(archive + "/sub"));
    EXPECT_TRUE(PathFileExists(watch + "/desk 1/Labels/label.png"));  // 365 days there
    SetNow(made + 366 * 86400 + 60);
    RemoveOldLabelFiles();
    EXPECT_FALSE(PathFileExists(watch + "/desk 1/Labels/label.png"));
    EXPECT_FALSE(PathFileExists(watch + "/desk 1/Done/label.png"));
    EXPECT_TRUE(PathFileExists(watch + "/Labels/label.png"));  // not this computer's folder
}

TEST_F(LabelFilesTest, ClickAndDropNoteSettingsAreWrittenBackAsRead) {
    CRegistryKey reg;
    // One value is set and the others are left out, so the checks cover both a stored value and
    // the defaults.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropNoXStart", 75);
    ClickAndDropNoteSettings s = ReadClickAndDropNoteSettings();
    EXPECT_EQ(s.maxNoteWidth, 2120);
    EXPECT_EQ(s.maxNoteLength, 50);
    EXPECT_EQ(s.noteSize, 65);
    EXPECT_EQ(s.xStart, 75);
    EXPECT_EQ(s.yStart, 3210);
    EXPECT_TRUE(s.rotate);
    // The fallback of -1 would show up if reading the settings had not also stored the default.
    // The start position set above has to come back as 75, not replaced by a default.
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropNoMaxNoteWidth", -1), 2120);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropNoYStart", -1), 3210);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\CLICKANDDROP", "ClickAndDropNoXStart", -1), 75);
    // The calls return the same cache object, so what is added through one is seen, and cleared,
    // through the next.
    GetClickAndDropExportCache().fields.Add("Name");
    GetClickAndDropExportCache().text = "cached";
    ClearClickAndDropExportCache();
    EXPECT_EQ(GetClickAndDropExportCache().fields.GetSize(), 0);
    EXPECT_EQ(GetClickAndDropExportCache().text, "");
}

TEST_F(LabelFilesTest, NetDespatchLogsAreDeletedAndMissingOnesAreNoError) {
    // The first call finds neither log and has to return quietly. The second, with both present,
    // has to remove both.
    DeleteNetDespatchLogs();
    WriteWholeFile(GetProgramFilePath("NetDespatchSent.log"), "sent");
    WriteWholeFile(GetProgramFilePath("NetDespatchReceived.log"), "received");
    DeleteNetDespatchLogs();
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("NetDespatchSent.log")));
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("NetDespatchReceived.log")));
}

}  // namespace
