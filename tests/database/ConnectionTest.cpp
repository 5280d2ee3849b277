// The site connection, its data sources and the SQL dialect rewrites.
#include <gtest/gtest.h>

#include <vector>

#include "ProgramStateTest.h"
#include "SiteEngines.h"
#include "TestEngines.h"
#include "TestSupport.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SiteServers.h"
#include "database/SqlDialect.h"
#include "platform/Registry.h"
#include "platform/Window.h"

namespace {

// Exercises the way from a site name to a working connection: building the data source name,
// writing it to odbc.ini, opening it and running SQL through CDatabaseConnection. A
// default-constructed connection takes its data source and login from globals, so tests set these,
// often through MakeSiteDatabaseName, before they create one. Message boxes are collected in a
// vector, which lets tests check both the errors shown and the silence of quiet calls. Further
// tests cover the text rewrites between SQL dialects and keep passwords out of files, logs and
// boxes. Tests that need a MariaDB server skip that part when none is configured.
class ConnectionTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        // Generation 30 matches the "30" that ends the data source names in these tests; a default
        // connection would look for another name under a different generation.
        SetProductGeneration(30, true);
        RecordMessageBoxes(boxes);
    }
    void TearDown() override {
        // The recorder writes into boxes, a member of this fixture, so it is detached while that
        // member still exists.
        SetMessageBoxBackend(nullptr);
        ProgramStateTest::TearDown();
    }
    // An empty site database file; SQLite takes an empty file as a database.
    CString MakeSiteFile(const char* site) {
        CString folder = Home() + "websites/" + site;
        EXPECT_TRUE(MakeFolders(folder));
        CString file = folder + "/QW_Orders.mdb";
        WriteWholeFile(file, "");
        return file;
    }
    std::vector<CString> boxes;
};

TEST_F(ConnectionTest, DefaultConnectStringNamesTheSiteDataSource) {
    // Without a login the string holds the data source alone. Once user and password are set, both
    // are added in braces.
    EXPECT_STREQ(GetDefaultConnectString(), "ODBC;DSN=website130");
    g_strDbUser = "shop";
    g_strDbPassword = "secret";
    EXPECT_STREQ(GetDefaultConnectString(), "ODBC;DSN=website130;UID={shop};PWD={secret};");
}

TEST_F(ConnectionTest, DataSourceNamesOfSites) {
    struct Case {
        const char* site;
        const char* location;
        BYTE remote;
        const char* dsn;
        const char* base;
    };
    // A drive letter or server name in the location becomes part of the prefix, and the share
    // after the server name is ignored. The remote flag gives the X prefix. The last name has 26
    // characters without blanks and is cut to 25, ending in "12", so the data source name ends in
    // "1230". The base name is the same without the final 30.
    const Case cases[] = {
        {"My Shop 2", "D:\\Sites", 0, "VNRD_MyShop230", "VNRD_MyShop2"},
        {"My Shop 2", "", 1, "XVN_MyShop230", "XVN_MyShop2"},
        {"Shop", "\\\\fileserver\\share\\tvlo", 0, "VNRfileserver_Shop30", "VNRfileserver_Shop"},
        {"Shop", "\\\\fileserver", 0, "VNRfileserver_Shop30", "VNRfileserver_Shop"},
        {"A Very Long Site Name Indeed 123", "", 0, "VN_AVeryLongSiteNameIndeed1230", "VN_AVeryLongSiteNameIndeed12"},
    };
    for (const Case& c : cases) {
        // The naming functions read this global, so it has to be set before both calls of each
        // case.
        g_bRemoteDatabase = c.remote;
        EXPECT_STREQ(MakeSiteDsnName(c.site, c.location, 30, FALSE, "VN"), c.dsn) << c.site;
        MakeSiteDatabaseName(c.site, c.location, "VN", 30);
        EXPECT_STREQ(g_strDsnBaseName, c.base) << c.site;
    }
    EXPECT_TRUE(boxes.empty());
    // A name of 26 characters without blanks warns on every call.
    CString longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    g_bRemoteDatabase = 0;
    // The cut to 25 letters drops the Z, and the generation is added after the cut, so it is never
    // lost.
    EXPECT_STREQ(MakeSiteDsnName(longName, "", 30, TRUE, "VN"), "VN_ABCDEFGHIJKLMNOPQRSTUVWXY30");
    MakeSiteDsnName(longName, "", 30, TRUE, "VN");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].Find("your site name is quite long"), -1);
    // Exactly 25 letters fit and give no warning, so the count stays at the two boxes from before.
    MakeSiteDsnName("ABCDEFGHIJKLMNOPQRSTUVWXY", "", 30, TRUE, "VN");
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(ConnectionTest, CreatesTheDataSourceOfALocalSiteAndConnects) {
    // A local site without its database file gets no data source, which is why the file is made
    // before the next call.
    EXPECT_FALSE(CreateSiteDsn("Missing", "", 30, "websites\\Missing\\QW_Orders.mdb"));
    MakeSiteFile("My Shop");
    ASSERT_TRUE(CreateSiteDsn("My Shop", "", 30, "websites\\My Shop\\QW_Orders.mdb"));
    EXPECT_STREQ(g_strSiteDsnName, "VN_MyShop30");
    std::string ini = ReadWholeFile(Home() + "odbc.ini");
    EXPECT_NE(ini.find("[VN_MyShop30]"), std::string::npos);
    // The path was passed with backslashes and is stored with forward slashes.
    EXPECT_NE(ini.find("websites/My Shop/QW_Orders.mdb"), std::string::npos);
    EXPECT_NE(ini.find("Description=Database Connection for My Shop ()"), std::string::npos);

    // Sets the base name that the connection below uses, since it is constructed without a connect
    // string.
    MakeSiteDatabaseName("My Shop", "", "VN", 30);
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.IsOpen()) << (boxes.empty() ? "" : boxes[0].GetString());
    EXPECT_TRUE(conn.ExecuteSQL("CREATE TABLE TOrder (nOrderSeq long, sSalesNum TEXT(50))"));
    EXPECT_TRUE(conn.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesNum) VALUES (5, '')"));
    EXPECT_EQ(conn.QueryLong("SELECT MAX(nOrderSeq) FROM TOrder"), 5);
    // QueryLong gives -1 when there is no row, and on the next line also when the value is an
    // empty text. A caller cannot tell these from a stored -1.
    EXPECT_EQ(conn.QueryLong("SELECT nOrderSeq FROM TOrder WHERE nOrderSeq = 9"), -1);
    EXPECT_EQ(conn.QueryLong("SELECT sSalesNum FROM TOrder"), -1);
    EXPECT_TRUE(conn.GetDatabaseFileName().Right(28) == "websites/My Shop/QW_Orders.mdb" ||
                conn.GetDatabaseFileName().Find("QW_Orders.mdb") > 0);
    EXPECT_EQ(conn.GetDatabaseFileName().Find(".mdb.mdb"), -1);
    EXPECT_TRUE(TestDsnConnection("VN_MyShop30"));
    EXPECT_FALSE(TestDsnConnection("VN_NoSuchSite30"));
}

TEST_F(ConnectionTest, ErrorBoxTexts) {
    // The global code appears in parentheses after the message, while the -1 after "ODBC Error"
    // comes from the exception itself.
    g_nErrorCode = -1234;
    CDBException e(-1, "no such table: TNone\n", "State:HY000,Native:1,Origin:[SQLite]\n");
    EXPECT_STREQ(CDatabaseConnection::FormatDatabaseError("Unable to run the SQL <SELECT 1>", &e),
                 "Unable to run the SQL <SELECT 1>(-1234)\n\nThe error returned by the database is:\n\n"
                 "ODBC Error: -1: no such table: TNone\nNative Error: State:HY000,Native:1,Origin:[SQLite]\n\n");

    MakeSiteFile("Site");
    CreateSiteDsn("Site", "", 30, "websites\\Site\\QW_Orders.mdb");
    MakeSiteDatabaseName("Site", "", "VN", 30);
    {
        CDatabaseConnection conn;
        EXPECT_FALSE(conn.ExecuteSQL("SELECT * FROM TNone"));
        ASSERT_EQ(boxes.size(), 1u);
        // A recorded box is the title and the text joined by "|", so finding the pattern at 0
        // checks both.
        EXPECT_EQ(boxes[0].Find("Database error|Unable to run the SQL <SELECT * FROM TNone>"), 0);
        EXPECT_TRUE(conn.m_bErrorOccurred);
        // The second argument keeps the error out of the message boxes, so the count stays at one
        // although the statement fails again.
        EXPECT_FALSE(conn.ExecuteSQL("SELECT * FROM TNone", TRUE));
        EXPECT_EQ(boxes.size(), 1u);
    }
    {
        // TRUE as the first constructor argument does for the whole connection what the quiet
        // argument does for one call: errors go to the log and show no box.
        CDatabaseConnection logOnly(TRUE);
        CString value = "kept";
        EXPECT_FALSE(logOnly.QueryString("SELECT sX FROM TNone2", value));
        // A failed query leaves the caller's variable as it was, so a default put there beforehand
        // survives.
        EXPECT_STREQ(value, "kept");
        EXPECT_EQ(boxes.size(), 1u);
        // The log file is closed before it is read back, so that the entry just written is in it.
        theLog.CloseFile();
        EXPECT_NE(ReadWholeFile(Home() + TVLO_LOG_FILE_NAME).find("Unable to run the SQL <SELECT sX FROM TNone2>"),
                  std::string::npos);
    }
}

TEST_F(ConnectionTest, NoPasswordReachesTheLogOrAnErrorBox) {
    const char* const secret = "S3cretPw";
    // Switches file logging on, so that the search for the password at the end has a log to look
    // through.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Log", "Log to file", 1);
    g_bRemoteDatabase = 1;
    g_strDbUser = "shop";
    g_strDbPassword = secret;
    MakeSiteDatabaseName("NoSuchSite", "", "VN", 30);
    // A data source that is not there, with the password in the connect string: given, and the default one.
    { CDatabaseConnection given(FALSE, "ODBC;DSN=VN_NoSuchSite30;UID={shop};PWD={S3cretPw};"); }
    { CDatabaseConnection byDefault; }
    EXPECT_FALSE(TestDsnConnection("VN_NoSuchSite30"));
    MariaDbServer server = MariaDbServer::FromEnvironment();
    if (server.Available()) {
        // A server that refuses the password.
        server.password = secret;
        CDatabaseConnection refused(FALSE, server.ConnectString("mysql"));
        EXPECT_FALSE(refused.IsOpen());
    }
    theLog.CloseFile();
    // The two connections to the absent data source account for two boxes; the number can be
    // higher because the server part runs only where one is configured.
    EXPECT_GE(boxes.size(), 2u);
    for (const CString& box : boxes) EXPECT_EQ(box.Find(secret), -1) << box;
    const std::string log = ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    // Proves that the failures were logged at all. Without this, an empty log would pass the
    // search for the password.
    EXPECT_NE(log.find("Error code"), std::string::npos) << log;
    EXPECT_EQ(log.find(secret), std::string::npos) << log;
}

TEST_F(ConnectionTest, AConnectionThatDidNotOpenRunsNothing) {
    CDatabaseConnection conn(TRUE, "ODBC;DSN=VN_NoSuchSite30");
    EXPECT_FALSE(conn.IsOpen());
    // The failed open already raises the global error flag, before any statement is tried.
    EXPECT_TRUE(g_bErrorFlag);
    CString s;
    CUIntArray a, b;
    CStringArray list;
    EXPECT_FALSE(conn.ExecuteSQL("DELETE FROM TOrder"));
    EXPECT_FALSE(conn.QueryString("SELECT 1", s));
    EXPECT_FALSE(conn.QueryIntPairs("SELECT 1, 2", a, b));
    EXPECT_FALSE(conn.QueryStringList("SELECT 1", list));
    // QueryLong has no separate way to report failure, so a closed connection gives the same -1 as
    // an empty result.
    EXPECT_EQ(conn.QueryLong("SELECT 1"), -1);
}

TEST_F(ConnectionTest, DialectRewrites) {
    // The phone number in the literal holds "-1" and "+", which the rewrites must not touch. LIMIT
    // 1 has to go after the ORDER BY, at the very end of the statement.
    const char* top = "SELECT TOP 1 nOrderSeq FROM TOrder WHERE sTel = '+44 -1' ORDER BY nOrderSeq DESC";
    // Each rewrite takes a text and returns a text, so the same table can be run twice: once
    // expecting the input back, once expecting the MySQL form.
    struct Case {
        CString (*fn)(CString);
        const char* in;
        const char* mysql;
    };
    const Case cases[] = {
        {SqlLimitOne, top, "SELECT nOrderSeq FROM TOrder WHERE sTel = '+44 -1' ORDER BY nOrderSeq DESC LIMIT 1"},
        {SqlTrueValue, "UPDATE T SET b = -1 WHERE s = '-1' AND n = -10",
         "UPDATE T SET b = 1 WHERE s = '-1' AND n = -10"},
        // Only a -1 that stands as a value is a truth value, not the end of a subtraction.
        {SqlTrueValue, "UPDATE T SET n = n-1, b = -1, d = -1.5 WHERE x = (n -1) AND y IN (-1, 2) AND z = 3*-1",
         "UPDATE T SET n = n-1, b = 1, d = -1.5 WHERE x = (n -1) AND y IN (1, 2) AND z = 3*1"},
        {SqlTrueValue, "SELECT -1, nQty-1 FROM T WHERE b = NOT -1", "SELECT 1, nQty-1 FROM T WHERE b = NOT 1"},
        // A TOP of more than one row is left alone.
        {SqlLimitOne, "SELECT TOP 10 nID FROM T", "SELECT TOP 10 nID FROM T"},
        {SqlLengthFunction, "SELECT LEN(sName) FROM T WHERE s = 'LEN('",
         "SELECT CHAR_LENGTH(sName) FROM T WHERE s = 'LEN('"},
        {SqlIifFunction, "SELECT IIF(a = 1, 'IIF(', b) FROM T", "SELECT IF(a = 1, 'IIF(', b) FROM T"},
        {SqlMemoType, "ALTER TABLE T ADD COLUMN sNotes Memo", "ALTER TABLE T ADD COLUMN sNotes Blob"},
        {SqlConcatArguments, "SELECT CONCAT(sName + ' + ' + sTel) FROM T",
         "SELECT CONCAT(sName , ' + ' , sTel) FROM T"},
        // Doubled quotes and the other quote inside a literal keep it open.
        {SqlTrueValue, "UPDATE T SET b = -1 WHERE sSKU = 'SKU-1' AND s = 'it''s -1' AND d = \"O'Neil -1\"",
         "UPDATE T SET b = 1 WHERE sSKU = 'SKU-1' AND s = 'it''s -1' AND d = \"O'Neil -1\""},
        {SqlLengthFunction, "SELECT LEN(s), MYLEN(x) FROM T WHERE s = 'it''s LEN('",
         "SELECT CHAR_LENGTH(s), MYLEN(x) FROM T WHERE s = 'it''s LEN('"},
        {SqlIifFunction, "SELECT IIF(a, \"IIF(\", b) FROM T", "SELECT IF(a, \"IIF(\", b) FROM T"},
        {SqlMemoType, "ALTER TABLE T ADD COLUMN sMemo Memo DEFAULT 'Memo'",
         "ALTER TABLE T ADD COLUMN sMemo Blob DEFAULT 'Memo'"},
        {SqlConcatArguments, "SELECT CONCAT(sTel + 'O''Neil +44 ' + \"a+b\") FROM T",
         "SELECT CONCAT(sTel , 'O''Neil +44 ' , \"a+b\") FROM T"},
    };
    // This pass has to run before the MySQL setting is turned on below, because the rewrites look
    // at the current mode on each call.
    for (const Case& c : cases) EXPECT_STREQ(c.fn(c.in), c.in) << "outside MySQL mode: " << c.in;
    // Bracket stripping is checked with MySQL mode still off, so it does not depend on the mode.
    // The "[[]" in the LIKE pattern stands inside a literal and has to stay, as it is how Access
    // matches a bracket.
    const std::pair<const char*, const char*> stripped[] = {
        {"SELECT [sSKU] FROM [TOrderLine] WHERE s LIKE '[[]x'", "SELECT sSKU FROM TOrderLine WHERE s LIKE '[[]x'"},
        {"SELECT [s] FROM T WHERE a = 'O''[x]' AND b = \"it's [y]\" AND c = 'say \"[z]\"'",
         "SELECT s FROM T WHERE a = 'O''[x]' AND b = \"it's [y]\" AND c = 'say \"[z]\"'"},
    };
    for (const auto& [in, out] : stripped) EXPECT_STREQ(SqlStripBrackets(in), out) << in;
    SetMySqlSetting(TRUE);
    ASSERT_TRUE(IsMySqlMode());
    for (const Case& c : cases) EXPECT_STREQ(c.fn(c.in), c.mysql) << c.in;
    int minusOne = -1, zero = 0;
    // Access stores true as -1 and MySQL as 1, so the same variable gives 1 here and -1 after the
    // mode is switched off below.
    EXPECT_EQ(SqlBoolValue(&minusOne), 1);
    EXPECT_EQ(SqlBoolValue(&zero), 0);
    // Backslashes stay: the connection writes each literal for its engine, once.
    EXPECT_STREQ(AdaptSqlDialect("UPDATE T SET sPath = 'C:\\Labels\\'"), "UPDATE T SET sPath = 'C:\\Labels\\'");
    EXPECT_STREQ(GetDropStatement(TRUE), "DROP VIEW IF EXISTS");
    // The switch turns MySQL mode off while the setting stays.
    EXPECT_TRUE(SetMySqlMode(FALSE));
    EXPECT_FALSE(IsMySqlMode());
    EXPECT_FALSE(SetMySqlMode(FALSE));
    EXPECT_EQ(SqlBoolValue(&minusOne), -1);
    // Outside MySQL and SQL Server mode, views are dropped with DROP TABLE as well, although the
    // argument asks for a view.
    EXPECT_STREQ(GetDropStatement(TRUE), "DROP TABLE");
    EXPECT_STREQ(GetAddColumnKeyword(), "Add Column ");
    SetSqlServerMode(TRUE);
    // Only whole words outside literals are replaced, so 'Truelove' and bTrueName stay. The
    // replacement brings its own blank, which gives the two blanks before 1 and 0.
    EXPECT_STREQ(AdaptSqlDialect("WHERE bOn = TRUE AND sName = 'Truelove' AND bTrueName = False"),
                 "WHERE bOn =  1 AND sName = 'Truelove' AND bTrueName =  0");
    EXPECT_STREQ(GetDropStatement(TRUE), "DROP VIEW");
    EXPECT_STREQ(GetAddColumnKeyword(), "Add ");
}

TEST_F(ConnectionTest, MySqlDataSourceKeepsThePasswordOutOfTheFile) {
    MariaDbServer server = MariaDbServer::FromEnvironment();
    if (!server.Available()) GTEST_SKIP() << "TVLO_MARIADB_HOST/TVLO_MARIADB_PORT are not set";
    CString schema = server.CreateDatabase();
    ASSERT_TRUE(CreateMySqlDsn("XVN_Shop30", server.host, schema, atol(server.port), server.user, server.password));
    std::string ini = ReadWholeFile(Home() + "odbc.ini");
    EXPECT_NE(ini.find("[XVN_Shop30]"), std::string::npos);
    // The password is passed to CreateMySqlDsn, yet the file must not hold it.
    EXPECT_EQ(ini.find(server.password.GetString()), std::string::npos);
    CRegistryKey reg;
    EXPECT_STREQ(reg.ReadString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverName", ""), MariaDbServer::DriverName());

    g_bRemoteDatabase = 1;
    g_strDbUser = server.user;
    g_strDbPassword = server.password;
    // The login comes from the globals and not from the data source, which the wrong password
    // below confirms by failing.
    EXPECT_TRUE(TestDsnConnection("XVN_Shop30"));
    g_strDbPassword = "wrong";
    EXPECT_FALSE(TestDsnConnection("XVN_Shop30"));

    CStringArray names;
    // A refused login returns FALSE and leaves the list empty, so a caller never sees half a list.
    EXPECT_FALSE(ListMySqlDatabases(server.host, atol(server.port), server.user, "", names, schema));
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_TRUE(ListMySqlDatabases(server.host, atol(server.port), server.user, server.password, names, schema));
    ASSERT_GE(names.GetSize(), 1);
    // The schema handed in as the last argument is expected at the end of the list.
    EXPECT_STREQ(names[names.GetSize() - 1], schema);
    for (int i = 0; i < names.GetSize(); ++i) {
        // The server's own databases are left out, so a user cannot pick one of them for a shop.
        EXPECT_STRNE(names[i], "mysql");
        EXPECT_STRNE(names[i], "information_schema");
    }
    server.DropDatabase(schema);
}

// A server account whose name and password hold ";", braces and a backslash,
// dropped again when the test ends.
class ServerAccount {
public:
    ServerAccount(const MariaDbServer& server, const CString& user, const CString& password)
        : m_server(server), m_user(user) {
        CDatabase admin;
        admin.OpenEx(server.ConnectString("mysql"));
        // Removes an account left by a run that was cut short; CREATE USER would otherwise fail on
        // the duplicate.
        admin.ExecuteSQL("DROP USER IF EXISTS " + Name(admin));
        admin.ExecuteSQL("CREATE USER " + Name(admin) + " IDENTIFIED BY " + admin.QuoteText(password));
    }
    ~ServerAccount() {
        // An exception that leaves a destructor ends the program, so a server that has gone away
        // must not let one out of here.
        try {
            CDatabase admin;
            admin.OpenEx(m_server.ConnectString("mysql"));
            admin.ExecuteSQL("DROP USER IF EXISTS " + Name(admin));
        } catch (CException* e) {
            // MFC throws exceptions as pointers, and the handler that catches one has to free it
            // with Delete.
            e->Delete();
        }
    }

private:
    // Quoting depends on the engine, hence the open connection as argument. The host part belongs
    // to the account name, so CREATE and DROP must use the same one.
    CString Name(CDatabase& db) const { return db.QuoteText(m_user) + "@'127.0.0.1'"; }
    MariaDbServer m_server;
    CString m_user;
};

TEST_F(ConnectionTest, ALoginWithSemicolonsBracesAndBackslashesReachesTheServerWhole) {
    MariaDbServer server = MariaDbServer::FromEnvironment();
    if (!server.Available()) GTEST_SKIP() << "TVLO_MARIADB_HOST/TVLO_MARIADB_PORT are not set";
    CString user, password;
    // The process id keeps two test runs on the same server from dropping each other's account.
    user.Format("sh;op{%d}", static_cast<int>(getpid()));
    // The password ends in "}", the character that closes a braced value in a connect string.
    // Unless it is doubled there, the value ends too early and the rest is read as further
    // keywords.
    password = "ab;cd{e}}f\\g}";
    ServerAccount account(server, user, password);
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Log", "Log to file", 1);

    // The Database Details test, the list of server databases, a site's data source and its connections.
    EXPECT_TRUE(TestMySqlServer(SiteServerOptionsOf(server, user, password)));
    CStringArray names;
    // The account holds no grants, so what the list contains is not checked; the call counts
    // through the later check that no box was shown.
    ListMySqlDatabases(server.host, atol(server.port), user, password, names, "");
    g_bRemoteDatabase = 1;
    g_strDbUser = user;
    g_strDbPassword = password;
    // Every account may read information_schema, so this one can connect to it without any grant.
    ASSERT_TRUE(CreateMySqlDsn("XVN_Login30", server.host, "information_schema", atol(server.port), user, password));
    EXPECT_TRUE(TestDsnConnection("XVN_Login30"));
    // The base name without the generation; the default connection adds 30 and so finds
    // XVN_Login30.
    SetDsnBaseName("XVN_Login");
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        CString current;
        EXPECT_TRUE(conn.QueryString("SELECT CURRENT_USER()", current));
        // The server answers with the account it matched, so a name cut at the semicolon or brace
        // would show up here.
        EXPECT_STREQ(current, user + "@127.0.0.1");
    }
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
    EXPECT_FALSE(g_bErrorFlag);

    // Refused, the login is named nowhere.
    g_strDbPassword = "wr;ong{x}";
    EXPECT_FALSE(TestDsnConnection("XVN_Login30"));
    { CDatabaseConnection refused; }
    theLog.CloseFile();
    EXPECT_FALSE(boxes.empty());
    const std::string log = ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
    EXPECT_NE(log.find("Error code"), std::string::npos) << log;
    // Fragments are searched instead of whole passwords, because braces doubled for the connect
    // string would hide a full match. The first comes from the right password, the second from the
    // wrong one, and PWD would betray a logged connect string.
    for (const char* secret : {"cd{e", "ong{x", "PWD"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << log;
        for (const CString& box : boxes) EXPECT_EQ(box.Find(secret), -1) << box;
    }
}

TEST_F(ConnectionTest, MySqlDriverIsFoundUnderTheOtherMachineKey) {
    // A machine whose only MySQL driver is registered for 32-bit programs.
    ScopedMachineKeyProvider drivers([](const CString& path, CStringArray&, std::vector<MachineValue>& values) {
        // The provider answers two keys: the list of driver names, and below it the key of the one
        // driver with its library path. Returning false leaves all other keys to the caller.
        if (path.CompareNoCase("SOFTWARE\\WOW6432Node\\ODBC\\ODBCINST.INI\\ODBC Drivers") == 0) {
            values.push_back({"MySQL ODBC 8.0 ANSI Driver", REG_SZ, "Installed"});
            return true;
        }
        if (path.CompareNoCase("SOFTWARE\\WOW6432Node\\ODBC\\ODBCINST.INI\\MySQL ODBC 8.0 ANSI Driver") == 0) {
            values.push_back({"Driver", REG_SZ, "/opt/myodbc8a.so"});
            return true;
        }
        return false;
    });
    // The installed drivers answer first when one of them is a MariaDB driver.
    CStringArray installed;
    GetInstalledOdbcDrivers(installed);
    bool mariadb = false;
    for (int i = 0; i < installed.GetSize(); ++i) {
        CString u = installed[i];
        // Driver names are compared in capitals, since their spelling differs between
        // installations.
        u.MakeUpper();
        mariadb = mariadb || u.Find("MARIADB") >= 0 || u.Find("MYSQL") >= 0;
    }
    // The result is not checked, as the driver path is made up. What matters is the driver name
    // and library that the call leaves in the registry.
    CreateMySqlDsn("XVN_Other30", "127.0.0.1", "shop", 3306, "u", "p");
    CRegistryKey reg;
    CString name = reg.ReadString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverName", "");
    if (mariadb) {
        EXPECT_STREQ(name, MariaDbServer::DriverName());
    } else {
        EXPECT_STREQ(name, "MySQL ODBC 8.0 ANSI Driver");
        EXPECT_STREQ(reg.ReadString(REG_PRODUCT_TVLO, "\\MySQL", "MySQLDriverDLL", ""), "/opt/myodbc8a.so");
    }
}

// Adds the engine as a parameter to the connection fixture, so each test below runs once per
// engine with the same globals and recorded boxes.
class ConnectionEngineTest : public ConnectionTest, public ::testing::WithParamInterface<Engine> {};

TEST_P(ConnectionEngineTest, HelpersOnBothEngines) {
    SKIP_WITHOUT_MARIADB(GetParam());
    EngineDatabase engine;
    engine.Open(GetParam(), Home());
    // The helper's own handle is closed, and only its connect string is used from here on.
    engine.db.Close();
    // Switched on before the statements below, which are written with Access types such as long
    // and TEXT(20) and need rewriting for the server.
    if (IsServer(GetParam())) SetMySqlSetting(TRUE);
    CDatabaseConnection conn(FALSE, engine.connect);
    ASSERT_TRUE(conn.IsOpen());
    ASSERT_TRUE(conn.CreateTable("TPair", "CREATE TABLE %s (nA long, nB long, sName TEXT(20))", TRUE, FALSE));
    // The SQL holds a single backslash. MySQL reads that as an escape inside a literal, so the
    // value comes back whole only if the connection writes the literal for its engine.
    EXPECT_TRUE(conn.ExecuteSQL("INSERT INTO TPair (nA, nB, sName) VALUES (1, 10, 'C:\\one')"));
    EXPECT_TRUE(conn.ExecuteSQL("INSERT INTO TPair (nA, nB, sName) VALUES (2, 20, 'two')"));
    CUIntArray a, b;
    ASSERT_TRUE(conn.QueryIntPairs("SELECT nA, nB FROM TPair ORDER BY nA", a, b));
    ASSERT_EQ(a.GetSize(), 2);
    EXPECT_EQ(b[1], 20u);
    CStringArray names;
    names.Add("first");
    ASSERT_TRUE(conn.QueryStringList("SELECT sName FROM TPair ORDER BY nA", names));
    // QueryStringList appends to the list it is given: "first" stays at index 0 and the two rows
    // follow it.
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_STREQ(names[1], "C:\\one");
    double d = 0;
    EXPECT_TRUE(conn.QueryDouble("SELECT AVG(nB) FROM TPair", d));
    EXPECT_DOUBLE_EQ(d, 15.0);

    conn.AddColumnIfMissing("TPair", "sExtra", "varchar(50)");
    // The second call must find the column and do nothing; adding it again would be a database
    // error and raise the flag checked next.
    conn.AddColumnIfMissing("TPair", "sExtra", "varchar(50)");
    EXPECT_FALSE(g_bErrorFlag);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(conn.ExecuteSQL("UPDATE TPair SET sExtra = 'x'"));
    EXPECT_TRUE(conn.DropObject("TPair", FALSE));
    EXPECT_FALSE(conn.ExecuteSQL("SELECT * FROM TPair", TRUE));
}

TEST_P(ConnectionEngineTest, DropObjectDropsWhatTheObjectIs) {
    SKIP_WITHOUT_MARIADB(GetParam());
    EngineDatabase engine;
    engine.Open(GetParam(), Home());
    engine.db.Close();
    if (IsServer(GetParam())) SetMySqlSetting(TRUE);
    CDatabaseConnection conn(FALSE, engine.connect);
    ASSERT_TRUE(conn.CreateTable("TPair", "CREATE TABLE %s (nA long, nB long)", TRUE, FALSE));
    ASSERT_TRUE(conn.ExecuteSQL("INSERT INTO TPair (nA, nB) VALUES (1, 10)"));
    // A view made again gets its new definition.
    ASSERT_TRUE(conn.CreateTable("VN_ML_PAIR", "CREATE VIEW %s AS SELECT nA AS nV FROM TPair", TRUE, TRUE));
    ASSERT_TRUE(conn.CreateTable("VN_ML_PAIR", "CREATE VIEW %s AS SELECT nB AS nV FROM TPair", TRUE, TRUE));
    // The only row is (1, 10), so the old definition would give 1 and the new one gives 10.
    EXPECT_EQ(conn.QueryLong("SELECT nV FROM VN_ML_PAIR"), 10);
    // Named as a table, a view is still dropped as a view, and the other way round.
    EXPECT_TRUE(conn.DropObject("VN_ML_PAIR", FALSE));
    EXPECT_TRUE(conn.DropObject("TPair", TRUE));
    // The quiet argument matters here: both selects are meant to fail, and a box from either would
    // break the last check.
    EXPECT_FALSE(conn.ExecuteSQL("SELECT * FROM TPair", TRUE));
    EXPECT_FALSE(conn.ExecuteSQL("SELECT * FROM VN_ML_PAIR", TRUE));
    EXPECT_TRUE(boxes.empty());
}

// Two program folders share one ODBC settings file: the data source of a site
// that names the other folder's file of a site of the same name is written
// again for this folder's, though it connects. (A server site's database is
// named by the site on its server, shared by design.)
TEST_F(ConnectionTest, ADataSourceOfAnotherProgramFoldersFileIsWrittenAgainForThisOne) {
    TempFolder otherFolder;
    const CString otherFile = otherFolder.Path() + "websites/My Shop/QW_Orders.mdb";
    ASSERT_TRUE(MakeFolders(otherFolder.Path() + "websites/My Shop"));
    WriteWholeFile(otherFile, "");
    // Takes the very name that CreateSiteDsn will work out for this site, so the later call meets
    // a data source that exists and connects.
    ASSERT_TRUE(CreateAccessDsn("VN_MyShop30", otherFile, "Database Connection for My Shop ()"));
    const CString thisFile = MakeSiteFile("My Shop");
    ASSERT_TRUE(CreateSiteDsn("My Shop", "", 30, "websites\\My Shop\\QW_Orders.mdb"));
    MakeSiteDatabaseName("My Shop", "", "VN", 30);
    {
        CDatabaseConnection conn;
        ASSERT_TRUE(conn.IsOpen());
        // The table marks whichever file the data source really leads to.
        EXPECT_TRUE(conn.ExecuteSQL("CREATE TABLE TMine (nA long)"));
    }
    CString probe;
    // Both files are opened directly by path, past the data source, to see which one received the
    // table. COUNT gives a row even for an empty table, so the query fails only where the table is
    // absent.
    CDatabaseConnection mine(FALSE, "ODBC;DRIVER={SQLite3};Database=" + thisFile + ";");
    EXPECT_TRUE(mine.QueryString("SELECT COUNT(*) FROM TMine", probe, TRUE));
    CDatabaseConnection theirs(FALSE, "ODBC;DRIVER={SQLite3};Database=" + otherFile + ";");
    EXPECT_FALSE(theirs.QueryString("SELECT COUNT(*) FROM TMine", probe, TRUE));
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionEngineTest, ALL_ENGINES, EngineName);

}  // namespace
