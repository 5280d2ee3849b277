// The reader of connect strings and data source attributes.
#include <gtest/gtest.h>

#include "platform/odbc/ConnectString.h"

namespace {

using Pairs = std::vector<std::pair<CString, CString>>;

TEST(ConnectStringTest, PartsEndAtEverySemicolonAndKeysAtTheFirstEquals) {
    struct Case {
        const char* text;
        Pairs pairs;
    };
    const Case cases[] = {
        {"DSN=site;UID=shop;", {{"DSN", "site"}, {"UID", "shop"}}},
        // Keys are trimmed, values kept as written; a value may hold "=".
        {" DSN = site ;PWD=a=b", {{"DSN", " site "}, {"PWD", "a=b"}}},
        // Parts without a key are left out.
        {";junk;=x;Database=/tmp/a.mdb", {{"Database", "/tmp/a.mdb"}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitConnectString(c.text), c.pairs) << c.text;

    EXPECT_EQ(GetConnectValue("dsn=first;DSN=second", "DSN"), "first");
    EXPECT_EQ(GetConnectValue("DSN=a;DBQ=", "DBQ"), "");
    EXPECT_EQ(GetConnectValue("DSN=a", "UID"), "");

    // The installer's list: NUL-ended entries, each of one or more parts.
    const char list[] = "DSN=a\0Description=x;DBQ=/f.mdb\0\0";
    EXPECT_EQ(SplitAttributeList(list), (Pairs{{"DSN", "a"}, {"Description", "x"}, {"DBQ", "/f.mdb"}}));
    EXPECT_TRUE(SplitAttributeList(nullptr).empty());
    // One text with ";"s ends at its only NUL: what lies behind it is not read.
    const char oneText[] = "DSN=x;DBQ=/f.mdb;\0EVIL=1\0\0";
    EXPECT_EQ(SplitAttributeList(oneText), (Pairs{{"DSN", "x"}, {"DBQ", "/f.mdb"}}));
}

TEST(ConnectStringTest, OneAttributeKeepsEverythingAfterItsEquals) {
    CString key, value;
    ASSERT_TRUE(SplitConnectAttribute("COMPACT_DB = \"/a;b.mdb\" General", key, value));
    EXPECT_EQ(key, "COMPACT_DB");
    EXPECT_EQ(value, " \"/a;b.mdb\" General");
    EXPECT_FALSE(SplitConnectAttribute("=x", key, value));
    EXPECT_FALSE(SplitConnectAttribute("REPAIR_DB", key, value));
}

TEST(ConnectStringTest, RemovingAKeyKeepsTheOtherPartsAsWritten) {
    EXPECT_EQ(RemoveConnectKey("DSN=a;UID=u; dsn =b;;PWD= p ;junk;=v", "DSN"), "UID=u;PWD= p ;junk;=v;");
    EXPECT_EQ(RemoveConnectKey("DRIVER={x};DSN=a", "DSN"), "DRIVER={x};");
    EXPECT_EQ(RemoveConnectKey("DSN=a", "DSN"), "");

    EXPECT_EQ(StripOdbcPrefix("odbc;DSN=a"), "DSN=a");
    EXPECT_EQ(StripOdbcPrefix("DSN=a"), "DSN=a");
    EXPECT_EQ(StripOdbcPrefix("ODBC"), "ODBC");
}

TEST(ConnectStringTest, BracedValuesAreReadWhole) {
    // A ";", "=" or "{" inside braces ends nothing; "}}" is one "}" of the value.
    EXPECT_EQ(SplitConnectString("DRIVER={Maria DB};UID={a;b};PWD={c}}d{;e}}};DSN=x"),
              (Pairs{{"DRIVER", "Maria DB"}, {"UID", "a;b"}, {"PWD", "c}d{;e}"}, {"DSN", "x"}}));
    EXPECT_EQ(GetConnectValue("PWD={x;DSN=evil};DSN=site", "DSN"), "site");
    EXPECT_EQ(RemoveConnectKey("DSN=a;PWD={p;DSN=b};UID={u}", "DSN"), "PWD={p;DSN=b};UID={u};");
    // An unclosed brace runs to the end; braces inside a value are text.
    EXPECT_EQ(SplitConnectString("PWD={p;DSN=b"), (Pairs{{"PWD", "{p;DSN=b"}}));
    EXPECT_EQ(SplitConnectString("PWD=a{b;DSN=c}"), (Pairs{{"PWD", "a{b"}, {"DSN", "c}"}}));
}

TEST(ConnectStringTest, EveryWrittenPartReadsBackAsItsValue) {
    struct Case {
        const char* key;
        const char* value;
        const char* part;
    };
    const Case cases[] = {
        {"PWD", "ab;cd", "PWD={ab;cd}"},
        {"PWD", "a}b{c", "PWD={a}}b{c}"},
        {"PWD", "}}", "PWD={}}}}}"},
        {"PWD", "x;DSN=evil", "PWD={x;DSN=evil}"},
        {"PWD", "C:\\x\\", "PWD={C:\\x\\}"},
        {"PWD", "", "PWD={}"},
        // A login is braced even when plain.
        {"UID", "shop", "UID={shop}"},
        {"DBQ", "/home/a;b/QW_Orders.mdb", "DBQ={/home/a;b/QW_Orders.mdb}"},
        {"Database", "/home/a b/QW_Orders.mdb", "Database=/home/a b/QW_Orders.mdb"},
        {"DSN", "VN_Shop30", "DSN=VN_Shop30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeConnectPart(c.key, c.value), c.part) << c.value;
        EXPECT_EQ(SplitConnectString("DSN=a;" + MakeConnectPart(c.key, c.value) + ";DRIVER={x}"),
                  (Pairs{{"DSN", "a"}, {c.key, c.value}, {"DRIVER", "x"}}))
            << c.value;
    }
    EXPECT_EQ(MakeConnectLogin("sh;op", "p}w"), "UID={sh;op};PWD={p}}w};");
    EXPECT_EQ(MakeConnectLogin("", "unused"), "");
}

}  // namespace
