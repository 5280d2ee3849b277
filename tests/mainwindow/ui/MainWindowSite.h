// The current site of the main program's tests: "Website1" as the program
// makes it (from the master database), with the demo orders in it; its
// default view shows the sales number first, the customer third, the total seventh.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "DemoOrderSite.h"
#include "SiteEngines.h"
#include "TestSupport.h"
#include "core/AssistantMessage.h"
#include "core/CurrentSite.h"
#include "core/ProductGeneration.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/SiteServerOptions.h"
#include "mainwindow/OrderChangeNotices.h"
#include "mainwindow/StartupTips.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

// The start-up tips and the GDPR note dismissed for good (or offered again), as after many starts.
inline void MarkStartupTipsSeen(bool seen) {
    std::vector<const char*> texts = StartupTips();
    texts.push_back(kGdprStartupMessage);
    CRegistryKey reg;
    for (const char* text : texts)
        reg.WriteString(REG_PRODUCT_UTILITIES, AssistantMessageSection(), MakeMessageKey(text),
                        seen ? CString(TVLO_ASSISTANT_SUPPRESSED) + text : CString());
}

// The settings were saved by this version before: the status choice ("RecordType") is this version's own
// and moves on no more.
inline void MarkSettingsOfThisVersion() {
    CRegistryKey reg;
    for (const char* name : {"FeatureUpgrade3", "FeatureUpgrade4", "FeatureUpgrade5"})
        reg.WriteInt(REG_PRODUCT_TVLO, "", name, 1);
}

inline void MakeSiteWithOrders(const CString& home) {
    SetProductGeneration(30, true);
    CString folder = home + "websites/Website1";
    ASSERT_TRUE(MakeFolders(folder));
    ASSERT_TRUE(CopyFile(GetResourceFolder() + "Master/QW_Orders.mdb", folder + "/QW_Orders.mdb", FALSE));
    ASSERT_TRUE(CreateSiteDsn("Website1", "", 30, "websites\\Website1\\QW_Orders.mdb"));
    MakeSiteDatabaseName("Website1", "", "VN", 30);
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.IsOpen());
    WriteDemoOrders(conn);
    // As the import makes orders: a sales number, and the invoice customer also the delivery one.
    conn.ExecuteSQL("UPDATE TOrder SET sSalesNum = sOrderID, nDeliverySeq = nInvoiceSeq");
    conn.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, sName) VALUES (8, '')");
    // The site has had its first-run questions (the tests of those questions set the flag again).
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", "TVLO1stTimeWebsite1", false);
    // Backups from the menu only: the tests of the close's backup check set their mode.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "DBMainMode", 2);
    MarkStartupTipsSeen(true);
    MarkSettingsOfThisVersion();
}

// A second embedded site beside the demo one: the master database, no orders.
inline void MakeEmptySite(const CString& home, const CString& name) {
    ASSERT_TRUE(MakeFolders(home + "websites/" + name));
    ASSERT_TRUE(
        CopyFile(GetResourceFolder() + "Master/QW_Orders.mdb", home + "websites/" + name + "/QW_Orders.mdb", FALSE));
    ASSERT_TRUE(CreateSiteDsn(name, "", 30, "websites\\" + name + "\\QW_Orders.mdb"));
}

// A database of the test MariaDB server made a site with the demo orders, and chosen before as the Change Site
// dialog leaves a server site behind it: no data source in this program folder yet. more writes further rows
// while the site is still open here.
inline void MakeServerSiteWithOrders(const CString& home, const MariaDbServer& server, const CString& schema,
                                     const std::function<void(CDatabaseConnection&)>& more = nullptr) {
    SetProductGeneration(30, true);
    {
        UseMariaDbServer(server);
        ASSERT_TRUE(CreateSiteDsn(schema, "", 30, ""));
        MakeSiteDatabaseName(schema, "", "VN", 30);
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        ASSERT_TRUE(CreateSiteSchema(conn));
        WriteDemoOrders(conn);
        conn.ExecuteSQL("UPDATE TOrder SET sSalesNum = sOrderID, nDeliverySeq = nInvoiceSeq");
        conn.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, sName) VALUES (8, '')");
        if (more) more(conn);
    }
    SiteServerOptions options;
    options.server = server.host;
    options.user = server.user;
    options.password = server.password;
    options.port = atoi(server.port);
    WriteSiteServerOptions(options);
    CRegistryKey reg;
    reg.WriteDWord(REG_PRODUCT_TVLO, "", "MySQLDatabase", 1);
    reg.WriteDWord(REG_PRODUCT_TVLO, "", "Use Local Sites", 0);
    reg.WriteString(REG_PRODUCT_TVLO, "", "Last Remote Site", schema);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "TVLO1stTime" + schema, false);  // the site has had its first run
    reg.WriteInt(REG_PRODUCT_TVLO, "", "DBMainMode", 2);  // backups from the menu only
    MarkStartupTipsSeen(true);
    MarkSettingsOfThisVersion();
    CloseRegistryStore();
    DeleteFile(home + "odbc.ini");
}

// The current site's count of order changes in the location's notice queue; 0 before the first.
inline long ChangeCount() {
    CNoticeFile queue;
    queue.ListNotices(GetSiteDatabaseLocation(true));
    const CString marker = CString(NOTICE_ORDERS_CHANGED) + "||";
    long count = 0;
    for (int i = 0; i < queue.m_arrNames.GetSize(); ++i)
        if (queue.m_arrNames[i].Left(marker.GetLength()) == marker &&
            FindSiteEntry(queue.m_arrNames[i].Mid(marker.GetLength()), GetCurrentSiteName(), &count))
            break;
    return count;
}

// The orders the default view lists with every status: those not deleted or cancelled (nState 0).
constexpr int kListedDemoOrders = 6;

// A child's start: the program folder its parent test made, from a clean program state.
inline CString EnterParentProgramFolder() {
    const CString home = getenv("TVLO_TEST_ARG");
    setenv("TVLO_HOME", home, 1);
    setenv("ODBCINI", home + "odbc.ini", 1);
    CloseRegistryStore();
    ResetProgramState();
    return home;
}
