// The document recordset CSubstData: its columns against the site schema, and
// its joins on both engines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SiteEngines.h"
#include "database/recordsets/SubstDataRecordset.h"

namespace {

// The schema type's member kind: long, double or text.
RfxKind KindOfType(std::string type) {
    for (char& c : type) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    if (type == "double") return RfxKind::Double;
    if (type.starts_with("text") || type.starts_with("varchar") || type == "memo") return RfxKind::Text;
    return RfxKind::Long;
}

// Every bound column is one column of the join's tables in the schema (a bare
// name in exactly one of them), bound as a member of its type.
void CheckColumnsAgainstSchema(bool product) {
    std::map<std::string, std::map<std::string, std::string>> tables;  // table -> column -> type
    for (const SiteTable& t : GetSiteTables())
        for (const SiteColumn& c : t.columns) tables[t.name][c.name] = c.type;
    // The join's tables under their names in the statement.
    std::vector<std::pair<std::string, std::string>> joined = {{"TOrderLine", "TOrderLine"},
                                                               {"TCustomValues", "TCustomValues"},
                                                               {"Invoice", "TCustomer"},
                                                               {"TOrder", "TOrder"},
                                                               {"Delivery", "TCustomer"}};
    if (product) {
        joined.push_back({"TProductMain", "TProductMain"});
        joined.push_back({"TProductMinor", "TProductMinor"});
    }
    CSubstData rs;
    rs.m_bProductColumns = product;
    rs.GetDefaultSQL();
    auto fields = rs.DescribeFields();
    ASSERT_EQ(fields.size(), rs.m_nFields);
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        std::string name = f.name, qualifier;
        for (char ch : std::string("[]")) std::erase(name, ch);
        if (size_t dot = name.find('.'); dot != std::string::npos) {
            qualifier = name.substr(0, dot);
            name = name.substr(dot + 1);
        }
        std::vector<std::string> types;
        for (const auto& [alias, table] : joined) {
            if (!qualifier.empty() && qualifier != alias) continue;
            auto column = tables[table].find(name);
            if (column != tables[table].end()) types.push_back(column->second);
        }
        ASSERT_EQ(types.size(), 1u);
        RfxKind kind = f.kind == RfxKind::Int ? RfxKind::Long : f.kind;
        EXPECT_EQ(kind, KindOfType(types[0]));
    }
}

TEST(SubstDataColumns, EveryColumnIsOneSchemaColumnOfItsType) {
    CheckColumnsAgainstSchema(false);
    CheckColumnsAgainstSchema(true);
}

TEST(SubstDataColumns, TheSwitchAddsTheProductColumnsBeforeTheLastFourteen) {
    CSubstData off, on;
    on.m_bProductColumns = true;
    EXPECT_EQ(off.GetDefaultSQL().Left(1), " ");
    EXPECT_EQ(off.m_nFields, 166u);
    EXPECT_GE(on.GetDefaultSQL().Find("LEFT JOIN TProductMinor"), 0);
    EXPECT_EQ(on.m_nFields, 184u);
    auto a = off.DescribeFields(), b = on.DescribeFields();
    ASSERT_EQ(a.size(), 166u);
    ASSERT_EQ(b.size(), 184u);
    EXPECT_EQ(a[151].name, "[TOrderLine].[sItemField5]");
    EXPECT_EQ(b[152].name, "[TProductMain].[sSupplier]");
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(a[152 + i].name, b[170 + i].name);
    EXPECT_EQ(a[152].name, "[nTotalItems]");
    EXPECT_EQ(a[154].name, "bEmailSent");
    // Both connection columns fill the one member.
    EXPECT_EQ(a[158].member, a[159].member);
    EXPECT_EQ(b[183].name, "[TOrderLine].[dPCostPrice]");
}

using SubstDataTest = SiteEngineTest;

// Orders: 1 with two lines, one with a product that has two selling rows, and
// one custom values row; 2 with one line (on product 0) and two custom values
// rows; 3 without lines; 4 whose invoice customer is missing; 5 with a line
// and no custom values, on a product that is missing.
void InsertDocuments() {
    CDatabaseConnection conn;
    const char* sql[] = {
        "INSERT INTO TCustomer (nCustSeq, sName, sCode, sFax) VALUES (11, 'Zoë Müller', 'C-11', '0123')",
        "INSERT INTO TCustomer (nCustSeq, sName, sPostCode, sVATNumber) VALUES (12, 'Bob O''Neil', 'EF3 4GH', "
        "'GB1')",
        "INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, sCurrency, sVATNumber, sImportDate, "
        "nConnectID, dWidth, bEmailSent, nTotalLines, dWeight) VALUES (1, 'S-1', 11, 12, 'GBP', 'ORDVAT', "
        "'2024-01-02', 7, 3.5, 1, 2, 1.25)",
        "INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq) VALUES (2, 'S-2', 11, 12)",
        "INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq) VALUES (3, 'S-3', 11, 12)",
        "INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq) VALUES (4, 'S-4', 99, 12)",
        "INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq) VALUES (5, 'S-5', 11, 12)",
        "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty, nProductSeq, nConnectID2, dWeight, "
        "sItemTitle) VALUES (1, 1, 'A\\1', 2, 5, 7, 0.5, 'Straße')",
        "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty, nProductSeq, nConnectID2) VALUES (1, 2, 'B', "
        "1, -1, 7)",
        "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nProductSeq) VALUES (2, 3, 'C', 0)",
        "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU) VALUES (4, 4, 'D')",
        "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nProductSeq) VALUES (5, 5, 'E', 8)",
        "INSERT INTO TCustomValues (nOrderSeq, C1, C50) VALUES (1, 'first', 'last')",
        "INSERT INTO TCustomValues (nOrderSeq, C1) VALUES (2, 'one')",
        "INSERT INTO TCustomValues (nOrderSeq, C1) VALUES (2, 'two')",
        "INSERT INTO TProductMain (nID, sSKU, sSupplier, dImage1Scale, dWidth, nState) VALUES (5, 'A', 'Acme', 1.5, "
        "20, 0)",
        "INSERT INTO TProductMinor (nID, nSubID, sTitle, sImage1, nState) VALUES (5, 0, 'Widget', 'a.jpg', 0)",
        "INSERT INTO TProductMinor (nID, nSubID, sTitle, sImage1, nState) VALUES (5, 1, 'Widget', 'b.jpg', 0)",
        "INSERT INTO TProductMain (nID, sSKU, sSupplier, dImage2Scale, dDepth, nState) VALUES (0, 'Z', 'Zero', 2.5, "
        "9, 0)",
    };
    for (const char* s : sql) ASSERT_TRUE(conn.ExecuteSQL(s)) << s;
}

// The order and line numbers of every row, in order.
std::vector<std::pair<long, long>> Rows(CSubstData& rs) {
    std::vector<std::pair<long, long>> out;
    for (; !rs.IsEOF(); rs.MoveNext()) out.push_back({rs.m_nOrderSeq, rs.m_nOrderLineSeq});
    return out;
}

using Pairs = std::vector<std::pair<long, long>>;

TEST_P(SubstDataTest, OneRowPerLineWithItsOrderCustomersAndCustomValues) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertDocuments();
    CSubstData rs;
    rs.m_strFilter.Format("[TOrder].[nOrderSeq] = %d %s", 1, "");
    rs.m_strSort = "TOrderLine.nOrderLineSeq";
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_STREQ(rs.m_Invoice.m_sName, "Zoë Müller");
    EXPECT_STREQ(rs.m_Invoice.m_sCode, "C-11");
    EXPECT_STREQ(rs.m_Invoice.m_sFax, "0123");
    EXPECT_STREQ(rs.m_Delivery.m_sName, "Bob O'Neil");
    EXPECT_STREQ(rs.m_Delivery.m_sVATNumber, "GB1");
    EXPECT_STREQ(rs.m_sOrderVATNumber, "ORDVAT");
    EXPECT_STREQ(rs.m_sCurrency, "GBP");
    EXPECT_STREQ(rs.m_sImportDate, "2024-01-02");
    EXPECT_STREQ(rs.m_C[0], "first");
    EXPECT_STREQ(rs.m_C[49], "last");
    EXPECT_STREQ(rs.m_sSKU, "A\\1");
    EXPECT_STREQ(rs.m_sItemTitle, "Straße");
    EXPECT_EQ(rs.m_nConnectID, 7);
    EXPECT_DOUBLE_EQ(rs.m_dOrderWeight, 1.25);
    EXPECT_DOUBLE_EQ(rs.m_dLineWeight, 0.5);
    EXPECT_DOUBLE_EQ(rs.m_dWidth, 3.5);
    EXPECT_EQ(rs.m_bEmailSent != 0, true);
    EXPECT_EQ(rs.m_nTotalLines, 2);
    EXPECT_EQ(Rows(rs), (Pairs{{1, 1}, {1, 2}}));

    // No lines or no invoice customer: no row. No custom values: empty ones.
    // Two custom values rows: the line twice.
    CSubstData all;
    all.m_strSort = "TOrder.nOrderSeq, TCustomValues.C1";
    all.Open();
    ASSERT_FALSE(all.IsEOF());
    std::vector<CString> custom;
    Pairs rows;
    for (; !all.IsEOF(); all.MoveNext()) {
        rows.push_back({all.m_nOrderSeq, all.m_nOrderLineSeq});
        custom.push_back(all.m_C[0]);
    }
    EXPECT_EQ(rows, (Pairs{{1, 1}, {1, 2}, {2, 3}, {2, 3}, {5, 5}}));
    EXPECT_EQ(custom, (std::vector<CString>{"first", "first", "one", "two", ""}));
    EXPECT_TRUE(boxes.empty());
}

TEST_P(SubstDataTest, TheProductColumnsJoinTheLinesProduct) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertDocuments();
    CSubstData rs;
    rs.m_bProductColumns = true;
    rs.m_strFilter = "TOrder.nOrderSeq IN (1, 2)";
    rs.m_strSort = "TOrderLine.nOrderLineSeq, TProductMinor.sImage1, TCustomValues.C1";
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    // A product with two selling rows gives its line twice.
    EXPECT_STREQ(rs.m_sSupplier, "Acme");
    EXPECT_STREQ(rs.m_sProductTitle, "Widget");
    EXPECT_STREQ(rs.m_sImage[0], "a.jpg");
    EXPECT_DOUBLE_EQ(rs.m_dImageScale[0], 1.5);
    EXPECT_DOUBLE_EQ(rs.m_dProductWidth, 20);
    rs.MoveNext();
    EXPECT_EQ(rs.m_nOrderLineSeq, 1);
    EXPECT_STREQ(rs.m_sImage[0], "b.jpg");
    // A line without a product: empty texts and no numbers.
    rs.MoveNext();
    EXPECT_EQ(rs.m_nOrderLineSeq, 2);
    EXPECT_STREQ(rs.m_sSupplier, "");
    EXPECT_DOUBLE_EQ(rs.m_dImageScale[0], 0);
    EXPECT_DOUBLE_EQ(rs.m_dProductWidth, 0);
    // Product number 0 matches a product row, yet is no product: its texts
    // come, its numbers are 0.
    rs.MoveNext();
    EXPECT_EQ(rs.m_nOrderLineSeq, 3);
    EXPECT_STREQ(rs.m_sSupplier, "Zero");
    EXPECT_DOUBLE_EQ(rs.m_dImageScale[1], 0);
    EXPECT_DOUBLE_EQ(rs.m_dProductDepth, 0);
    rs.MoveNext();
    EXPECT_EQ(rs.m_nOrderLineSeq, 3);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());

    // Lines whose product is missing, as a site repair looks for them.
    CSubstData missing;
    missing.m_bProductColumns = true;
    missing.m_strFilter = "TProductMain.nID is NULL AND TOrderLine.nProductSeq <> -1";
    missing.m_strSort = "TOrderLine.nOrderLineSeq";
    missing.Open();
    EXPECT_EQ(Rows(missing), (Pairs{{5, 5}}));
    EXPECT_TRUE(boxes.empty());
}

TEST_P(SubstDataTest, AProductColumnInTheFilterNeedsTheSwitch) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertDocuments();
    CSubstData rs;
    rs.m_strFilter = "TProductMain.sSupplier = 'Acme'";
    bool failed = false;
    try {
        rs.Open();
    } catch (CDBException* e) {
        failed = true;
        e->Delete();
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(rs.IsOpen());
    rs.m_bProductColumns = true;
    rs.Open();
    EXPECT_EQ(Rows(rs), (Pairs{{1, 1}, {1, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, SubstDataTest, ALL_ENGINES, EngineName);

}  // namespace
