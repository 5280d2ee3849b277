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

}  // namespace
