// The site copy from an Access file of the Windows program into an SQLite and a
// MariaDB site. No real site database of the Windows program is at hand: the
// sample Access files' tables go through the copy's own row copiers into site
// tables made for them, and the whole copy runs on a sample file and on a cut one.
#include <gtest/gtest.h>

#include <algorithm>

#include "JetSamples.h"
#include "SiteEngines.h"
#include "core/CurrentSite.h"
#include "core/Log.h"
#include "database/RowCopier.h"
#include "database/SiteCopy.h"
#include "platform/Window.h"
#include "platform/odbc/JetFileConnection.h"
#include "platform/odbc/OdbcInstaller.h"
#include "platform/odbc/Recordset.h"

namespace {

// The sample tables as site tables (the types as the Windows program made them).
struct SampleTable {
    const char* file;
    SiteTable table;
    int yesNoColumn;
};
const std::vector<SampleTable>& SampleTables() {
    static const std::vector<SampleTable> tables = {
        {"node-adodb.mdb",
         {"Users",
          {{"UserId", "long"},
           {"UserName", "TEXT(255)"},
           {"UserSex", "TEXT(255)"},
           {"UserBirthday", "DATETIME"},
           {"UserMarried", "YESNO"}}},
         4},
        {"fruit.mdb",
         {"Fruit",
          {{"Fruit", "TEXT(50)"},
           {"Fiber", "long"},
           {"Fat", "long"},
           {"Protien", "long"},
           {"Sugar", "long"},
           {"Vit A", "long"},
           {"Vit C", "long"},
           {"Vit B1", "long"},
           {"Vit B2", "long"},
           {"Vit B6", "long"},
           {"Vit E", "long"}}},
         -1},
        {"fruit.mdb", {"Fruit Salad", {{"Fruit", "TEXT(50)"}}}, -1},
        {"fruit.mdb", {"Veggie Salad", {{"fruit", "TEXT(50)"}}}, -1},
        {"fruit.mdb", {"Muffin/Bread", {{"fruit", "TEXT(50)"}}}, -1},
        {"fruit.mdb", {"Dried", {{"Fruit", "TEXT(50)"}}}, -1},
    };
    return tables;
}

using Rows = std::vector<std::vector<std::string>>;

Rows ReadAll(CDatabase& db, const SiteTable& table) {
    CString sql = "SELECT ";
    for (size_t i = 0; i < table.columns.size(); ++i) sql += CString(i ? ", [" : "[") + table.columns[i].name + "]";
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, sql + " FROM [" + table.name + "]");
    Rows rows = RecordsetRows(rs);
    std::sort(rows.begin(), rows.end());
    return rows;
}

class JetSiteCopyTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        theLog.SetListBox(m_list.GetSafeHwnd());
        theLog.SetBufferOnly(true);
    }
    void TearDown() override {
        theLog.SetListBox(nullptr);
        theLog.SetBufferOnly(false);
        SiteEngineTest::TearDown();
    }
    CString LogText() const {
        CString all;
        const CStringArray& lines = theLog.GetBufferedLines();
        for (int i = 0; i < lines.GetSize(); ++i) all += lines[i] + "\n";
        return all;
    }
    CMemoryListBox m_list;
    TempFolder m_folder;
};

TEST_P(JetSiteCopyTest, TheRowCopiersBringEveryRowAsMdbExportGivesIt) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite(false);
    CDatabaseConnection destination;
    ASSERT_TRUE(destination.IsOpen());
    CDatabase& to = destination.m_database;
    for (const SampleTable& s : SampleTables()) {
        SCOPED_TRACE(s.table.name);
        CString create = CString("CREATE TABLE [") + s.table.name + "] (";
        for (size_t i = 0; i < s.table.columns.size(); ++i)
            create += CString(i ? ", [" : "[") + s.table.columns[i].name + "] " + s.table.columns[i].type;
        to.ExecuteSQL(create + ")");

        const CString file = CopyJetSample(s.file, m_folder, "Windows site.mdb");
        const std::string bytes = ReadWholeFile(file);
        CDatabase jet;
        try {
            jet.OpenEx("DRIVER={" ACCESS_DRIVER_NAME "};DBQ=" + file + ";");
            CMoveBase into(&to, s.table), from(&jet, s.table);
            into.m_strFilter = "1 = 0";
            ASSERT_TRUE(into.Open(CRecordset::snapshot));
            ASSERT_TRUE(from.Open());
            ASSERT_TRUE(to.BeginTrans());
            for (; !from.IsEOF(); from.MoveNext()) {
                into.AddNew();
                into.CopyFrom(from);
                into.Update();
            }
            to.CommitTrans();
        } catch (CDBException* e) {
            ADD_FAILURE() << e->m_strError.GetString();
            e->Delete();
        }
        jet.Close();
        EXPECT_TRUE(ReadWholeFile(file) == bytes) << "the Access file was changed";

        Rows expected = MdbExportRows(file, s.table.name, m_folder);
        ASSERT_FALSE(expected.empty());
        // Yes/No as each engine keeps True: -1 in the site file, 1 on the server.
        const char* yes = IsServer(GetParam()) ? "1" : "-1";
        if (s.yesNoColumn >= 0)
            for (auto& row : expected) row[s.yesNoColumn] = row[s.yesNoColumn] == "1" ? yes : "0";
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ReadAll(to, s.table), expected);
    }
}

// The whole copy from a site whose database is an Access file: a cut file is
// refused at the open, a whole one has none of the site tables; either way the
// current site keeps every row and the file is unchanged.
TEST_P(JetSiteCopyTest, ACopyFromAnAccessSiteThatCannotGiveItsTablesLeavesTheSite) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection c;
        ASSERT_TRUE(c.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesNum) VALUES (1, 'S-1')"));
        ASSERT_TRUE(c.ExecuteSQL("INSERT INTO TCustomer (sName) VALUES ('Kept')"));
    }
    const std::string whole = ReadWholeFile(JetSample("fruit.mdb"));
    const struct {
        const char* name;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"cut in half", whole.substr(0, whole.size() / 2), "is damaged or incomplete"},
        {"whole", whole, "has no table TOrder"},
    };
    CString folder = Home() + "websites/Windows Site";
    ASSERT_TRUE(MakeFolders(folder));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        theLog.ClearBufferedLines();
        boxes.clear();
        WriteWholeFile(folder + "/QW_Orders.mdb", c.bytes);
        CopySiteFrom("Windows Site");
        CString said = LogText();
        for (const CString& box : boxes) said += box + "\n";
        EXPECT_NE(said.Find(c.logged), -1) << said;
        EXPECT_TRUE(ReadWholeFile(folder + "/QW_Orders.mdb") == c.bytes);
        ResetDatabaseModeFlags();
        CDatabaseConnection after;
        EXPECT_EQ(after.QueryLong("SELECT count(*) FROM TOrder"), 1);
        CString name;
        EXPECT_TRUE(after.QueryString("SELECT sName FROM TCustomer", name));
        EXPECT_EQ(name, "Kept");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, JetSiteCopyTest, ALL_ENGINES, EngineName);

}  // namespace
