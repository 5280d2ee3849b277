// The automation program's unattended import run on both engines: the whole type text of an enabled type, the
// shipping defaults read afresh for each run, silent mode only while the run lasts, the browser version and a
// site name that may not be opened.
#include <gtest/gtest.h>

#include "NativeOrderFixtures.h"
#include "SiteEngines.h"
#include "TestSupport.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/MainWindowGlobals.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/ImportOrders.h"
#include "platform/File.h"
#include "platform/Registry.h"

namespace {

class AutomationImportRunTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        StoreServerChoice();
        m_reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "Confirm each order", 0);
        theLog.SetLogToFile(1);
    }
    CString Site() const { return GetParam() == Engine::Sqlite ? CString("Test Site") : m_schema; }
    CString Column(const char* sql) {
        CDatabaseConnection db;
        CStringArray values;
        db.QueryStringList(sql, values);
        CString all;
        for (int i = 0; i < values.GetSize(); ++i) all += (i ? "," : "") + values[i];
        return all;
    }
    size_t Count(const std::string& text) {
        const std::string log = LogText();
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    std::string LogText() {
        theLog.CloseFile();
        return ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    }
    // Answers the browser key with the version (none when null) and notes whether silent mode was on then.
    std::unique_ptr<ScopedMachineKeyProvider> BrowserVersion(const char* version) {
        return std::make_unique<ScopedMachineKeyProvider>(
            [this, version](const CString& path, CStringArray&, std::vector<MachineValue>& values) {
                if (path.CompareNoCase("Software\\Microsoft\\Internet Explorer") != 0) return false;
                m_silentWhenRead = IsAssistantBatchMode();
                if (version) {
                    MachineValue value;
                    value.name = "Version";
                    value.data = version;
                    values.push_back(value);
                }
                return true;
            });
    }
    CRegistryKey m_reg;
    bool m_silentWhenRead = false;
};

TEST_P(AutomationImportRunTest, TheEnabledTypeOfTheWholeTextImportsWithTheCourierDefaultsOfEachRun) {
    SKIP_SITE_WITHOUT_MARIADB();
    const CString drop = Home() + "Drop Box";
    ASSERT_TRUE(MakeFolders(drop));
    const CNativeOrderFixture all = CNativeOrderFixture::Generate(5, 2);
    CNativeOrderFixture first = all, second = all, other = all;
    first.orders.assign(all.orders.begin(), all.orders.begin() + 2);
    second.orders.assign(all.orders.begin() + 2, all.orders.begin() + 4);
    other.orders.assign(all.orders.begin() + 4, all.orders.end());
    ASSERT_TRUE(first.Write(drop + "/orders.csv", FixtureEncoding::Utf8));
    ASSERT_TRUE(other.Write(drop + "/disabled.csv", FixtureEncoding::Utf8));

    CImportOrders run(false, nullptr, Site(), true, false, "", false);
    run.m_nTypeCount = 0;
    ImportTypeEntry entry;
    entry.name = "Drop";
    entry.orderType = kOrderTypeNative;
    // A disabled type of the same text comes first and is never taken.
    entry.typeId = 3;
    entry.inUse = false;
    entry.file = drop + "/disabled.csv";
    run.AddType(entry);
    entry.typeId = 4;
    entry.inUse = true;
    entry.file = drop + "/orders.csv";
    run.AddType(entry);
    run.m_dwWaitAfterFile = 0;
    const CString typeText = "Drop [" + ReadImportTypes(kOrderTypeNative, -1, -1) + "]";
    auto version = BrowserVersion("11.0.1");

    m_reg.WriteString(REG_PRODUCT_TVLO, "", "ShippingDefaultCourier", "Royal Post");
    m_reg.WriteString(REG_PRODUCT_TVLO, "", "ShippingDefaultCourierInfo", "48 hours");
    run.SetAutomationRun(Site(), typeText, true);
    EXPECT_EQ(g_nErrorCode, -851);
    EXPECT_TRUE(run.m_bAutomationRun);
    EXPECT_EQ(run.m_strAutomationSite, Site());
    EXPECT_EQ(run.m_strAutomationImportType, typeText);
    EXPECT_FALSE(IsAssistantBatchMode());
    run.RunAutomatedImport();
    EXPECT_TRUE(m_silentWhenRead);
    EXPECT_EQ(g_nBrowserMajorVersion, 11);
    EXPECT_EQ(Column("SELECT sCourier FROM TOrder ORDER BY nOrderSeq"), "Royal Post,Royal Post");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM TOrder WHERE sTrackingInfo = '48 hours'"), "2");
    // The run is over: no silent mode, no unattended mode, the texts emptied; the processing flag stays.
    EXPECT_FALSE(IsAssistantBatchMode());
    EXPECT_FALSE(run.m_bAutomationRun);
    EXPECT_TRUE(run.m_strAutomationSite.IsEmpty());
    EXPECT_TRUE(run.m_strAutomationImportType.IsEmpty());
    EXPECT_TRUE(run.m_bProcessAfterImport);
    // The task asked for the processing of its orders.
    EXPECT_EQ(Count("Orders found to Process"), 1u);

    // The user changes the default courier in the main program and empties its text; the next run's orders get
    // the new ones.
    m_reg.WriteString(REG_PRODUCT_TVLO, "", "ShippingDefaultCourier", "Parcel Co");
    m_reg.WriteString(REG_PRODUCT_TVLO, "", "ShippingDefaultCourierInfo", "");
    ASSERT_TRUE(second.Write(drop + "/orders.csv", FixtureEncoding::Utf8));
    run.SetAutomationRun(Site(), typeText, false);
    run.RunAutomatedImport();
    EXPECT_EQ(Column("SELECT sCourier FROM TOrder ORDER BY nOrderSeq"), "Royal Post,Royal Post,Parcel Co,Parcel Co");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM TOrder WHERE sTrackingInfo = '48 hours'"), "2");
    EXPECT_EQ(g_strShippingDefaultCourierInfo, "");
    // This task did not.
    EXPECT_EQ(Count("Orders found to Process"), 1u);

    // Only the whole text selects: a text that merely begins like the type's imports nothing.
    ASSERT_TRUE(other.Write(drop + "/orders.csv", FixtureEncoding::Utf8));
    for (const CString& text : {CString("Drop [renamed type]"), CString("Drop"), typeText + " "}) {
        run.SetAutomationRun(Site(), text, false);
        run.RunAutomatedImport();
    }
    EXPECT_EQ(Column("SELECT COUNT(*) FROM TOrder"), "4");
    EXPECT_FALSE(IsAssistantBatchMode());
}

TEST_P(AutomationImportRunTest, BrowserVersionAndARefusedSiteName) {
    SKIP_SITE_WITHOUT_MARIADB();
    const struct {
        const char* version;
        int major;
    } cases[] = {{"11.0.1", 11}, {"9.2", 9}, {"11", 6}, {"", 6}, {nullptr, 6}};
    CImportOrders run(false, nullptr, Site(), true, false, "", false);
    run.m_nTypeCount = 0;
    for (const auto& c : cases) {
        auto version = BrowserVersion(c.version);
        g_nBrowserMajorVersion = 0;
        run.SetAutomationRun(Site(), "None [x]", false);
        run.RunAutomatedImport();
        EXPECT_EQ(g_nBrowserMajorVersion, c.major) << (c.version ? c.version : "(missing)");
    }
    // A site name that could reach another data source is not opened.
    run.SetAutomationRun("x;DATABASE=other", "None [x]", false);
    run.RunAutomatedImport();
    EXPECT_NE(LogText().find("The site 'x;DATABASE=other' can not be opened"), std::string::npos);
    EXPECT_FALSE(IsAssistantBatchMode());
}

INSTANTIATE_TEST_SUITE_P(Engines, AutomationImportRunTest, ::testing::Values(Engine::Sqlite, Engine::MariaDb),
                         EngineName);

}  // namespace
