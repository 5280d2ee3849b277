// The courier and service lists read from the site's courier files, their
// lookups and readers by position, the user file writers and the shipped list.
#include <gtest/gtest.h>

#include "CourierSite.h"
#include "CourierTestFiles.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/CourierListFiles.h"
#include "database/CourierLists.h"
#include "platform/File.h"

namespace {

class CourierListsTest : public CourierSiteTest {
protected:
    void SetUp() override {
        CourierSiteTest::SetUp();
        if (Skipped()) return;
        OpenSite(false);
        UseCourierSiteFolder(Home());
        InstallCourierFunctions();
    }
    // Names of the courier's services as "name:id:code:enabled" joined by "|".
    static std::string Services(long courierId) {
        std::string out;
        const CourierEntry* courier = FindCourier(courierId);
        if (!courier) return "none";
        for (const auto& s : courier->m_services) {
            if (!out.empty()) out += "|";
            out += std::string(s->m_strName.GetString()) + ":" + std::to_string(s->m_nId) + ":" +
                   s->m_strCode.GetString() + (s->m_bEnabled ? ":on" : ":off");
        }
        return out;
    }
};

TEST_P(CourierListsTest, SectionsLimitsAndTheUsersChoices) {
    SKIP_SITE_WITHOUT_MARIADB();
    std::vector<std::string> shipped, user;
    for (int n = 0; n < 27; ++n) {
        shipped.push_back("[Courier" + std::to_string(n) + "]");
        shipped.push_back("ID=" + std::to_string(n));
        shipped.push_back("Name=Courier " + std::to_string(n));
    }
    auto service = [&](std::vector<std::string>& file, int n, int courier, const std::string& name,
                       const std::string& code) {
        file.push_back("[Service" + std::to_string(n) + "]");
        file.push_back("ID=" + std::to_string(n));
        file.push_back("Courier=" + std::to_string(courier));
        if (!name.empty()) file.push_back("Name=" + name);
        file.push_back("Code=" + code);
    };
    service(shipped, 1, 1, "First", "F");
    service(shipped, 2, 1, "Second", "S");
    service(shipped, 5, 1, "Fifth", "NS");  // a gap below 800 does not end the reading
    service(shipped, 6, 1, "Sixth", "X6");
    service(shipped, 7, 99, "Lost", "L");     // no such courier
    service(shipped, 850, 1, "Middle", "M");  // 800 to 999 are never read
    service(shipped, 1000, 2, "User range", "U0");
    service(shipped, 1002, 2, "After a gap", "U2");  // the gap at 1001 ends the reading
    service(user, 3, 1, "Made by the user", "UM");
    service(user, 4, 1, "~~", "DEL");
    // The user file renames courier 1, lists service 2 for it and holds a courier section nobody reads.
    user.insert(user.end(), {"[Courier1]", "Name=My Courier", "ID2=1", "[Courier30]", "ID=30", "Name=Added"});
    WriteSiteFile(TVLO_COURIER_FIELDS_FILE, shipped);
    WriteSiteFile(TVLO_COURIER_USER_FIELDS_FILE, user);
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\CourierLabel3", "EnableCourier", false);

    EXPECT_EQ(GetCourierCount(), 25);
    EXPECT_EQ(FindCourier(25), nullptr);
    EXPECT_EQ(FindCourier(30), nullptr);
    EXPECT_STREQ(GetCourierNameById(1), "My Courier");
    // Switched off: its place and id stay, its name is "~~", its file name is kept.
    ASSERT_NE(GetCourierByIndex(3), nullptr);
    EXPECT_EQ(GetCourierByIndex(3)->m_nId, 3);
    EXPECT_STREQ(GetCourierByIndex(3)->m_strName, "~~");
    EXPECT_STREQ(GetCourierByIndex(3)->m_strFileName, "Courier 3");
    EXPECT_EQ(Services(1),
              "First:1:F:off|Second:2:S:on|Made by the user:3:UM:on|~~:4:DEL:off|Fifth:5:NS:off|"
              "Sixth:6:X6:off");
    EXPECT_EQ(Services(2), "User range:1000:U0:off");
    EXPECT_EQ(FindCourier(1)->m_nEnabledServiceCount, 2);
    EXPECT_EQ(GetCourierServiceCount(-1), 7);

    struct Lookup {
        const char* what;
        std::string got, want;
    } lookups[] = {
        {"unknown courier", GetCourierNameById(77).GetString(), ""},
        {"unknown service", GetCourierServiceNameById(1, 850).GetString(), ""},
        {"service by id", GetCourierServiceNameById(1, 3).GetString(), "Made by the user"},
        {"code before NS", FindCourierServiceByCode(1, "UM") ? "found" : "", "found"},
        {"code after NS", FindCourierServiceByCode(1, "X6") ? "found" : "", ""},
        {"NS itself", FindCourierServiceByCode(1, "NS") ? "found" : "", "found"},
        {"name at -1", GetCourierNameAt(-1).GetString(), ""},
        {"name past the list", GetCourierNameAt(25).GetString(), ""},
        {"name switched off", GetCourierNameAt(3).GetString(), "~~"},
        {"flat service 0", GetCourierServiceText(0, -1).GetString(), "~~"},
        {"flat service 1", GetCourierServiceText(1, -1).GetString(), "Second"},
        {"flat id 0", std::to_string(GetCourierServiceNumber(0, -1)), "-1"},
        {"flat id 1", std::to_string(GetCourierServiceNumber(1, -1)), "2"},
        {"flat id past the list", std::to_string(GetCourierServiceNumber(40, -1)), "40"},
        {"flat text past the list: the file's service 850", GetCourierServiceText(850, -1).GetString(), "Middle"},
        {"courier's service 2", GetCourierServiceText(2, 1).GetString(), "Made by the user"},
        {"courier's service 0 off", GetCourierServiceText(0, 1).GetString(), "~~"},
        {"courier's number 0 off", std::to_string(GetCourierServiceNumber(0, 1)), "-1"},
        {"courier's number past", std::to_string(GetCourierServiceNumber(9, 1)), "9"},
    };
    for (const Lookup& l : lookups) EXPECT_EQ(l.got, l.want) << l.what;
}

TEST_P(CourierListsTest, TheMostServicesOfACourierAndAnEmptyName) {
    SKIP_SITE_WITHOUT_MARIADB();
    std::vector<std::string> shipped = {"[Courier0]", "ID=0", "Name=", "[Courier1]", "ID=1", "Name=Big"};
    std::vector<std::string> user;
    for (int n = 1; n <= 401; ++n) {
        shipped.insert(shipped.end(), {"[Service" + std::to_string(n) + "]", "ID=" + std::to_string(n), "Courier=1",
                                       "Name=S" + std::to_string(n)});
    }
    WriteSiteFile(TVLO_COURIER_FIELDS_FILE, shipped);
    ASSERT_NE(FindCourier(1), nullptr);
    EXPECT_EQ(FindCourier(1)->m_services.size(), 400u);
    EXPECT_EQ(GetCourierServiceCount(-1), 400);
    EXPECT_EQ(FindCourierService(1, 401), nullptr);
    EXPECT_STREQ(GetCourierNameAt(0), " ");
}

TEST_P(CourierListsTest, UserFileWritersAndClearing) {
    SKIP_SITE_WITHOUT_MARIADB();
    WriteSiteFile(TVLO_COURIER_FIELDS_FILE,
                  {"[Courier0]", "ID=0", "Name=None", "[Courier6]", "ID=6", "[Courier1]", "ID=1", "Name=Post",
                   "[Service209]", "ID=209", "Courier=6", "Name=Template", "Code=CC6", "[Service1]", "ID=1",
                   "Courier=1", "Name=First", "Code=F"});
    // Only Courier0 and Courier1 load: the numbering has no gap, section Courier6 is beyond it.
    EXPECT_EQ(GetCourierCount(), 2);
    // A custom courier's service, "O'Brien \" and all, then a deleted one whose number comes back.
    WriteUserServiceEntry("Bob's \"Vans\" \\", "O'Brien \\ Zoë; ]", "CC6", 1000, 6);
    WriteUserServiceEntry("", "Second", "CC6", 1001, 6);
    EXPECT_EQ(GetNextFreeServiceNumber(), 1002);
    WriteUserServiceEntry("", "~~", "CC6", 1000, 6);
    EXPECT_EQ(GetNextFreeServiceNumber(), 1000);
    CString courier, service, code;
    ReadCourierServiceTexts(courier, service, code, 1001, 6);
    EXPECT_STREQ(courier, "Bob's \"Vans\" \\");
    EXPECT_STREQ(service, "Second");
    EXPECT_STREQ(code, "CC6");
    ReadCourierServiceTexts(courier, service, code, 209, 0);
    EXPECT_STREQ(service, "Template");
    EXPECT_STREQ(courier, "None");
    // The lists read the files once; a clear reads them again.
    EXPECT_EQ(FindCourierService(1, 1)->m_bEnabled, false);
    const_cast<CourierServiceEntry*>(FindCourierService(1, 1))->m_bEnabled = true;
    WriteEnabledCourierServices(1);
    EXPECT_NE(ReadSiteFile(TVLO_COURIER_USER_FIELDS_FILE).find("[Courier1]\r\nID1=1"), std::string::npos);
    // A clear also drops Click & Drop's export layout, made from the lists.
    GetClickAndDropExportCache().text = "layout";
    ClearCourierLists();
    EXPECT_FALSE(IsCourierListLoaded());
    EXPECT_TRUE(GetClickAndDropExportCache().text.IsEmpty());
    EXPECT_TRUE(FindCourierService(1, 1)->m_bEnabled);
    WriteUserService(*FindCourierService(1, 1));
    ClearCourierLists();
    EXPECT_STREQ(FindCourierService(1, 1)->m_strCode, "F");
    EXPECT_TRUE(IsCourierListLoaded());
}

// A file with lines the reader cannot take: the rest loads, each such line is
// logged with its number, and the file is left as it was.
TEST_P(CourierListsTest, GarbledFileLoadsWhatItCanAndStaysAsItWas) {
    SKIP_SITE_WITHOUT_MARIADB();
    WriteSiteFile(TVLO_COURIER_FIELDS_FILE,
                  {"[Courier0]", "ID=0", "Name=None", "this is no key", "[Courier1]", "ID=1", "Name=Post",
                   "\x01\x02garbage", "[Service1]", "ID=1", "Courier=1", "Name=First"});
    const std::string before = ReadSiteFile(TVLO_COURIER_FIELDS_FILE);
    LogLinesForTest log;
    EXPECT_EQ(GetCourierCount(), 2);
    EXPECT_STREQ(GetCourierServiceNameById(1, 1), "First");
    EXPECT_TRUE(log.Has("QW_CourierFields.ini line 4 is not understood and was passed over: this is no key"));
    EXPECT_TRUE(log.HasPart("QW_CourierFields.ini line 8 is not understood"));
    EXPECT_EQ(ReadSiteFile(TVLO_COURIER_FIELDS_FILE), before);
}

// A site without the courier list gets the program's; the shipped list keeps
// Courier<n> for courier n and holds the ParcelHub and custom template services.
TEST_P(CourierListsTest, ShippedListIsCopiedIntoASiteThatHasNone) {
    SKIP_SITE_WITHOUT_MARIADB();
    ASSERT_FALSE(PathFileExists(GetCourierSiteFilePath(TVLO_COURIER_FIELDS_FILE)));
    ASSERT_EQ(GetCourierCount(), 22);
    EXPECT_TRUE(PathFileExists(GetCourierSiteFilePath(TVLO_COURIER_FIELDS_FILE)));
    for (int n = 0; n < 22; ++n) EXPECT_EQ(GetCourierByIndex(n)->m_nId, n);
    int placeholders = 0;
    for (const auto& s : FindCourier(14)->m_services) placeholders += s->m_strCode == "NS";
    EXPECT_GE(placeholders, 4);
    for (long id = 6; id <= 21; ++id) {
        if (id > 12 && id < 17) continue;
        const long templateId = id <= 12 ? 203 + id : 93 + id;
        const CourierServiceEntry* t = FindCourierService(id, templateId);
        ASSERT_NE(t, nullptr) << id;
        EXPECT_FALSE(t->m_strCode.IsEmpty());
    }
    // A site that has its own list keeps it.
    WriteSiteFile(TVLO_COURIER_FIELDS_FILE, {"[Courier0]", "ID=0", "Name=Own"});
    ClearCourierLists();
    EXPECT_EQ(GetCourierCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, CourierListsTest, ALL_ENGINES, EngineName);

}  // namespace
