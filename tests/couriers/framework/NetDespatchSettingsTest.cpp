// The NetDespatch couriers' settings records and the common label settings:
// defaults, stored values, the password, the collection time and what a save
// writes; the text helpers of the courier requests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ProgramStateTest.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/CourierTexts.h"
#include "couriers/framework/NetDespatchSettings.h"
#include "platform/Time.h"

namespace {

using Maker = std::function<std::unique_ptr<CNetDespatchSettings>()>;

// A factory rather than an object, because the constructor loads the stored values: a test has to
// build a new record to see what a save left behind.
struct Courier {
    const char* name;
    Maker make;
};

// The lambda hands the concrete record out as its base type, so that different couriers fit in one
// table. They are also destroyed through that base, which therefore needs a virtual destructor.
template <typename T>
Maker MakerOf() {
    return [] { return std::unique_ptr<CNetDespatchSettings>(new T()); };
}

// A courier added here goes through the tests of the defaults, of save and load, and of the page
// never shown. Those tests read its registry names from Names(), so they need no change for it.
const Courier kCouriers[] = {
    {"RoyalMail", MakerOf<CRoyMailDMOSettings>()}, {"RoyalMailInt", MakerOf<CRoyMailDMOIntSettings>()},
    {"UKMail", MakerOf<CUKMailSettings>()},        {"Yodel", MakerOf<CYodelSettings>()},
    {"YodelInt", MakerOf<CYodelIntSettings>()},
};

class NetDespatchSettingsTest : public ProgramStateTest {
protected:
    CRegistryKey reg;
    // The marker given as default tells a value that was never written from one that was, which an
    // empty default could not do.
    CString Read(const CString& section, const char* name) {
        return reg.ReadString(REG_PRODUCT_TVLO, section, name, "<missing>");
    }
    void Write(const CString& section, const char* name, const CString& value) {
        reg.WriteString(REG_PRODUCT_TVLO, section, name, value);
    }
};

TEST_F(NetDespatchSettingsTest, NothingStoredGivesTheDefaults) {
    for (const Courier& c : kCouriers) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CNetDespatchSettings> s = c.make();
        // A null name in this table means that the courier lacks the setting. The expectations
        // below follow that: without a name a text stays empty and an option stays at -1, while
        // with a name the default appears.
        const NetDespatchSettingNames& n = s->Names();
        EXPECT_EQ(s->m_nCourierId, n.courierId);
        EXPECT_EQ(s->m_strPrinterName, "No Printer - Do not print");
        EXPECT_EQ(s->m_nShowLabelCount, 1);
        EXPECT_EQ(s->m_nAutoSend, 0);
        EXPECT_FALSE(s->m_bShown);
        EXPECT_EQ(s->m_strUserID, "");
        EXPECT_EQ(s->m_strPassword, "");
        // The box shows twelve X's even though the password is empty, so its text says nothing
        // about whether a password is stored.
        EXPECT_EQ(s->m_strPasswordBox, "XXXXXXXXXXXX");
        EXPECT_EQ(s->m_strTrackingText, "[%TRACKING_ID%]");
        EXPECT_EQ(s->m_strWeight1, "0.1000");
        EXPECT_EQ(s->m_strWeight2, "1.0000");
        EXPECT_EQ(s->m_nWeightOption, 1);
        // 1 is the run mode while no user id is stored; the next test shows it dropping to 0 once
        // there is one.
        EXPECT_EQ(s->m_nRunMode, 1);
        EXPECT_EQ(s->m_nEnabled, 1);
        EXPECT_EQ(s->m_strWidth, n.width ? "20" : "");
        EXPECT_EQ(s->m_strHeight, n.height ? "30" : "");
        EXPECT_EQ(s->m_strDepth, n.depth ? "10" : "");
        EXPECT_EQ(s->m_nSizeOption, n.sizeOption ? 0 : -1);
        EXPECT_EQ(s->m_nLabelSize, n.labelSize ? 0 : -1);
        EXPECT_EQ(s->m_strNonDeliveryInstructions, n.nonDeliveryInstructions ? "RETURN" : "");
        EXPECT_EQ(s->m_strExportType, n.exportType ? n.exportTypeDefault : "");
        EXPECT_EQ(s->m_strPickupTime, n.pickupTime ? "17:00" : "");
    }
    // The loop compares the export type with the default in the courier's own name table, which
    // would pass whatever that table said. These lines pin the actual words.
    EXPECT_STREQ(kYodelSettingNames.exportTypeDefault, "Sales");
    EXPECT_STREQ(kRoyMailDMOIntSettingNames.exportTypeDefault, "Merchandise");
    EXPECT_STREQ(kYodelIntSettingNames.exportTypeDefault, "Merchandise");
}

TEST_F(NetDespatchSettingsTest, StoredValuesEmptyTextsNumbersAndFlags) {
    // Empty texts read as their defaults; -99 reads as the default; a flag is on only at 1.
    Write("\\RMDMOINT", "TrackingIDForWebsites", "");
    Write("\\RMDMOINT", "DMONonDeliveryInstructions", "");
    Write("\\RMDMOINT", "DMOEXportType", "");
    Write(CourierLabelSection(2), "DMOWeight1", "");
    Write(CourierLabelSection(2), "DMOWidth", "");
    reg.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(2), "WeightOption", -99);
    // Loading takes 2 as off, since 1 alone means on. A save therefore has to turn any non-zero
    // flag into 1, which the next test checks.
    reg.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(2), "EnableCourier", 2);
    CRoyMailDMOIntSettings rmi;
    EXPECT_EQ(rmi.m_strTrackingText, "[%TRACKING_ID%]");
    EXPECT_EQ(rmi.m_strNonDeliveryInstructions, "RETURN");
    EXPECT_EQ(rmi.m_strExportType, "Merchandise");
    EXPECT_EQ(rmi.m_strWeight1, "0.1000");
    EXPECT_EQ(rmi.m_strWidth, "20");
    EXPECT_EQ(rmi.m_nWeightOption, 1);
    EXPECT_EQ(rmi.m_nEnabled, 0);

    // The run mode follows the user id unless one is stored.
    Write("\\YODEL", "UserID", "acme");
    EXPECT_EQ(CYodelSettings().m_nRunMode, 0);
    reg.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(3), "RunMode", 1);
    EXPECT_EQ(CYodelSettings().m_nRunMode, 1);
    // The neighbouring record keeps its own default of 1: the user id stored above belongs to the
    // other section.
    EXPECT_EQ(CYodelIntSettings().m_nRunMode, 1);
    // 0 is the opposite of the default without a user id, so reading it back proves that the
    // stored value is used, and under this record's own value name.
    reg.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(4), "YODELRunMode", 0);
    EXPECT_EQ(CYodelIntSettings().m_nRunMode, 0);
}

TEST_F(NetDespatchSettingsTest, ShownSettingsSurviveASaveAndALoad) {
    // Backslashes, both kinds of quote, semicolons, brackets, percent signs and a non-ASCII letter
    // would show any missing escape in the store. The text is passed to Format as an argument, so
    // its own percent signs are not taken as format codes.
    const char* awkward = "C:\\Labels\\\"quoted\" O'Brien; [%ORDER_ID%] ] Zoë & <b>";
    for (const Courier& c : kCouriers) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CNetDespatchSettings> s = c.make();
        const NetDespatchSettingNames& n = s->Names();
        // Without this flag SaveSettings writes nothing and the checks below would meet defaults.
        s->m_bShown = true;
        s->m_strPrinterName = "Label \\ Printer; ]";
        s->m_nShowLabelCount = 0;
        // Any non-zero value counts as on here: 7 is stored as 1, as is the 5 put into m_nEnabled
        // below.
        s->m_nAutoSend = 7;
        // This array, loaded and names below are parallel and must keep the same order. The text
        // at index k ends in k, so the cost centre ends in " 2", and two values swapped in the
        // store would show by their numbers.
        CString* texts[] = {&s->m_strUserID,
                            &s->m_strAccountID,
                            &s->m_strCostCentre,
                            &s->m_strConfirmEmail,
                            &s->m_strPODEmail,
                            &s->m_strDescription,
                            &s->m_strDeliveryInstructions,
                            &s->m_strReference,
                            &s->m_strCustomerNotes,
                            &s->m_strNonDeliveryInstructions,
                            &s->m_strExportType,
                            &s->m_strCustomsCode,
                            &s->m_strTrackingText,
                            &s->m_strWeight1,
                            &s->m_strWeight2,
                            &s->m_strWidth,
                            &s->m_strHeight,
                            &s->m_strDepth};
        int k = 0;
        for (CString* text : texts) text->Format("%s %d", awkward, k++);
        s->m_strPickupTime = "8:45";
        // The typed flag makes the save take the password from the box instead of from
        // m_strPassword.
        s->m_bPasswordTyped = true;
        s->m_strPasswordBox = "p\\a\"s;s]";
        s->m_nWeightOption = 3;
        s->m_nSizeOption = 2;
        s->m_nRunMode = 0;
        s->m_nLabelSize = 1;
        s->m_nEnabled = 5;
        s->SaveSettings();

        // The password is stored scrambled, never as typed.
        CString stored = Read(n.accountSection, n.password), plain;
        EXPECT_EQ(stored.Find("p\\a"), -1);
        // Undoing the scrambling by hand checks the stored form itself, apart from what the
        // record's own loading does with it.
        UnscrambleTextReversed(stored, plain);
        EXPECT_EQ(plain, "p\\a\"s;s]");
        EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, CourierLabelSection(n.courierId), "EnableCourier", -1), 1);
        EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, CourierLabelSection(n.courierId), "AutoSendToCourier", -1), 1);

        // A second record reads everything back from the registry, so nothing can pass by having
        // merely stayed in memory.
        std::unique_ptr<CNetDespatchSettings> again = c.make();
        EXPECT_EQ(again->m_strPassword, "p\\a\"s;s]");
        EXPECT_EQ(again->m_strPasswordBox, "XXXXXXXXXXXX");
        EXPECT_FALSE(again->m_bPasswordTyped);
        EXPECT_EQ(again->m_strPrinterName, "Label \\ Printer; ]");
        EXPECT_EQ(again->m_nShowLabelCount, 0);
        EXPECT_EQ(again->m_nAutoSend, 1);
        CString* loaded[] = {&again->m_strUserID,
                             &again->m_strAccountID,
                             &again->m_strCostCentre,
                             &again->m_strConfirmEmail,
                             &again->m_strPODEmail,
                             &again->m_strDescription,
                             &again->m_strDeliveryInstructions,
                             &again->m_strReference,
                             &again->m_strCustomerNotes,
                             &again->m_strNonDeliveryInstructions,
                             &again->m_strExportType,
                             &again->m_strCustomsCode,
                             &again->m_strTrackingText,
                             &again->m_strWeight1,
                             &again->m_strWeight2,
                             &again->m_strWidth,
                             &again->m_strHeight,
                             &again->m_strDepth};
        const char* names[] = {n.userId,
                               n.accountId,
                               n.costCentre,
                               n.confirmEmail,
                               n.podEmail,
                               n.description,
                               n.deliveryInstructions,
                               n.reference,
                               n.customerNotes,
                               n.nonDeliveryInstructions,
                               n.exportType,
                               n.customsCode,
                               "TrackingIDForWebsites",
                               n.weight1,
                               n.weight2,
                               n.width,
                               n.height,
                               n.depth};
        for (size_t i = 0; i < std::size(loaded); ++i) {
            CString expected;
            // Where the courier has no such setting the name is null and the expected text stays
            // empty: the value set before the save must not come back through some other name.
            if (names[i]) expected.Format("%s %d", awkward, static_cast<int>(i));
            EXPECT_EQ(*loaded[i], expected) << i;
        }
        // The hour typed as "8:45" comes back with two digits.
        EXPECT_EQ(again->m_strPickupTime, n.pickupTime ? "08:45" : "");
        EXPECT_EQ(again->m_nWeightOption, 3);
        EXPECT_EQ(again->m_nSizeOption, n.sizeOption ? 2 : -1);
        EXPECT_EQ(again->m_nRunMode, 0);
        EXPECT_EQ(again->m_nLabelSize, n.labelSize ? 1 : -1);
        EXPECT_EQ(again->m_nEnabled, 1);
    }
    // The names that differ from their neighbours' land where they are read.
    EXPECT_NE(Read("\\RMDMOINT", "DMOCustomeNotes"), "<missing>");
    EXPECT_EQ(Read("\\RMDMOINT", "DMOCustomerNotes"), "<missing>");
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\YODELINT", "YODELIntLabel", -1), 1);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\YODEL", "LabelSize", -1), 1);
    EXPECT_EQ(Read("\\UKMAIL", "PickupTime"), "08:45");
    EXPECT_EQ(Read("\\UKMAIL", "CostCentre"), "<missing>");
}

TEST_F(NetDespatchSettingsTest, PasswordBoxReplacesThePasswordOnlyWhenTyped) {
    CString scrambled;
    // The store holds scrambled text, so a password planted by a test has to go through the same
    // function.
    ScrambleTextReversed("secret", scrambled);
    Write("\\RMDMO", "DMOPassword", scrambled);
    struct Case {
        bool typed;
        const char *box, *expected;
    } cases[] = {
        {false, "XXXXXXXXXXXX", "secret"},      {false, "ignored", "secret"},
        {true, "XXXXXXXXXXXX", "XXXXXXXXXXXX"}, {true, "", ""},
        {true, "new one", "new one"},
    };
    for (const Case& c : cases) {
        CRoyMailDMOSettings before;
        // The constructor has just loaded what the previous case saved, for instance twelve X's
        // after the third case. Setting the password again gives every case the same start.
        before.m_strPassword = "secret";  // as first stored
        before.m_bShown = true;
        before.m_bPasswordTyped = c.typed;
        before.m_strPasswordBox = c.box;
        before.SaveSettings();
        CRoyMailDMOSettings after;
        EXPECT_EQ(after.m_strPassword, c.expected) << c.typed << c.box;
        EXPECT_EQ(after.m_strPasswordBox, "XXXXXXXXXXXX");
    }
}

TEST_F(NetDespatchSettingsTest, PageNeverShownWritesNothing) {
    for (const Courier& c : kCouriers) {
        std::unique_ptr<CNetDespatchSettings> s = c.make();
        s->m_strUserID = "written?";
        s->m_strPrinterName = "written?";
        s->m_nAutoSend = 1;
        // m_bShown is still false here, so the changed fields must not reach the registry. Both
        // sections are then listed, since the record spreads its values over the account and the
        // label section.
        s->SaveSettings();
        CStringArray account, label;
        reg.EnumValues(REG_PRODUCT_TVLO, account, s->Names().accountSection, -1, true);
        reg.EnumValues(REG_PRODUCT_TVLO, label, CourierLabelSection(s->Names().courierId), -1, true);
        EXPECT_EQ(account.GetSize(), 0) << c.name;
        EXPECT_EQ(label.GetSize(), 0) << c.name;
    }
}

TEST_F(NetDespatchSettingsTest, CommonSettingsWithoutAPrinterList) {
    // Without a courier id nothing is loaded, not even the default printer text that the record
    // for courier 17 gets.
    CCourierCommonSettings empty;
    EXPECT_EQ(empty.m_nCourierId, 0);
    EXPECT_EQ(empty.m_strPrinterName, "");
    CCourierCommonSettings custom(17);
    EXPECT_EQ(custom.m_strPrinterName, "No Printer - Do not print");
    custom.m_bShown = true;
    // This flag holds back the printer name alone: the label count and the automatic sending are
    // still saved, as the record read again shows.
    custom.m_nNoPrinter = 1;
    custom.m_strPrinterName = "never written";
    custom.m_nShowLabelCount = 0;
    custom.m_nAutoSend = 1;
    custom.SaveCommonSettings();
    EXPECT_EQ(Read(CourierLabelSection(17), "ReportPrinter"), "<missing>");
    CCourierCommonSettings again(17);
    EXPECT_EQ(again.m_nShowLabelCount, 0);
    EXPECT_EQ(again.m_nAutoSend, 1);
}

// An hour or minute out of range drops the whole time, so "12:75" gives 00:00 and not 12:00. An
// empty text gives the default of 17:00 instead. Without a separator the minutes are lost: "1630"
// loads as 16:00, while "16 30" loads as 16:30.
TEST_F(NetDespatchSettingsTest, CollectionTimeLoadsAsHoursAndMinutes) {
    struct Case {
        const char *stored, *loaded;
        int hour, minute;
    } cases[] = {
        {"17:00", "17:00", 17, 0},  {"09:05", "09:05", 9, 5},   {"9:30", "09:30", 9, 30}, {"0:5", "00:05", 0, 5},
        {"no time", "00:00", 0, 0}, {"", "17:00", 17, 0},       {"25:00", "00:00", 0, 0}, {"12:75", "00:00", 0, 0},
        {"1630", "16:00", 16, 0},   {"16 30", "16:30", 16, 30},
    };
    for (const Case& c : cases) {
        // The save at the end of the previous round left its own time here, so each round writes
        // its text first.
        Write("\\UKMAIL", "PickupTime", c.stored);
        CUKMailSettings s;
        EXPECT_EQ(s.m_strPickupTime, c.loaded) << c.stored;
        struct tm t = {};
        CTime(s.m_tPickupTime).GetLocalTm(&t);
        // tm_year counts from 1900, tm_mon from 0 and tm_mday from 1, so these three lines mean 1
        // January 2000. The date is fixed and the hour and minute alone vary.
        EXPECT_EQ(t.tm_year, 100) << c.stored;
        EXPECT_EQ(t.tm_mon, 0) << c.stored;
        EXPECT_EQ(t.tm_mday, 1) << c.stored;
        EXPECT_EQ(t.tm_hour, c.hour) << c.stored;
        EXPECT_EQ(t.tm_min, c.minute) << c.stored;
        // A save writes the time as two-digit hour and minute.
        s.m_bShown = true;
        s.m_strPickupTime = c.stored;
        s.SaveSettings();
        // An empty text is the one case where load and save differ: loading falls back to 17:00,
        // but saving an emptied field writes 00:00.
        EXPECT_EQ(Read("\\UKMAIL", "PickupTime"), *c.stored ? c.loaded : "00:00") << c.stored;
    }
}

// The braces of the marker stand in the text as the character references &#123; and &#125;. The
// value runs from the marker to the next closing reference, and all three parts are cut out, which
// leaves two spaces in "Vase  blue". Without a closing reference the text stays whole. Case
// matters, the first marker wins, and a closing reference before the marker is passed over.
TEST(CourierTextsTest, ExtractMarkedValue) {
    struct Case {
        const char *text, *marker, *value, *rest;
    } cases[] = {
        {"Vase QTY=&#123;2&#125; blue", "QTY=&#123;", "2", "Vase  blue"},
        {"Vase QTY=&#123;2", "QTY=&#123;", "", "Vase QTY=&#123;2"},
        {"Vase", "QTY=&#123;", "", "Vase"},
        {"qty=&#123;2&#125;", "QTY=&#123;", "", "qty=&#123;2&#125;"},
        {"QTY=&#123;&#125;x", "QTY=&#123;", "", "x"},
        {"A QTY=&#123;1&#125; QTY=&#123;2&#125;", "QTY=&#123;", "1", "A  QTY=&#123;2&#125;"},
        {"&#125; QTY=&#123;3&#125;", "QTY=&#123;", "3", "&#125; "},
    };
    for (const Case& c : cases) {
        // The function cuts the marked part out of its argument, so it gets a copy that can be
        // compared afterwards.
        CString text = c.text;
        EXPECT_EQ(ExtractMarkedValue(text, c.marker), c.value) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(CourierTextsTest, AmountsAndEscapedValues) {
    EXPECT_EQ(FormatAmount2(3), "3.00");
    EXPECT_EQ(FormatAmount2(1234.5), "1234.50");
    EXPECT_EQ(FormatAmount2(-0.5), "-0.50");
    // The value is taken as plain text, so a character reference already in it is escaped again:
    // &#123; becomes &amp;#123;. Letters outside ASCII stay as they are.
    EXPECT_EQ(EscapeXmlValue("a&b<c>d\"e'f &#123; Zoë"), "a&amp;b&lt;c&gt;d&quot;e&apos;f &amp;#123; Zoë");
    EXPECT_EQ(EscapeXmlValue(""), "");
}

}  // namespace
