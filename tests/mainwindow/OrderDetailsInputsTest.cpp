// What the main window works out for the order details sheet, on both
// engines: the refund flag from nOrderType, and the view's custom value
// defaults with their field tokens filled from the order's row.
#include <gtest/gtest.h>

#include <memory>

#include "SiteEngines.h"
#include "core/Log.h"
#include "database/BoundQuery.h"
#include "database/ViewField.h"
#include "mainwindow/OrderDetailsInputs.h"
#include "mainwindow/OrderViews.h"
#include "platform/Window.h"

namespace {

class OrderDetailsInputsTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        conn = std::make_unique<CDatabaseConnection>();
        ASSERT_TRUE(conn->IsOpen());
        Exec("INSERT INTO TCustomer (nCustSeq, sName) VALUES (?, ?)", {BoundLong(1), BoundText("O'Brien \\ Müller")});
        // order, its type (-2: none), C3 (null: no custom values row)
        struct Order {
            long seq, type;
            const char* c3;
        } orders[] = {{1, 0, nullptr}, {2, 1, "Kept \\ 'as is'"}, {3, -1, ""}, {4, -2, nullptr}, {5, 2, nullptr}};
        for (const Order& o : orders) {
            CString sales;
            sales.Format("S-%ld", o.seq);
            Exec(
                "INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesNum, sCurrency, nOrderType) VALUES "
                "(?, 1, 1, ?, '£', ?)",
                {BoundLong(o.seq), BoundText(sales), o.type == -2 ? CDBValue() : BoundLong(o.type)});
            Exec("INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, sSKU) VALUES (?, ?, ?)",
                 {BoundLong(o.seq * 10 + 1), BoundLong(o.seq), BoundText("MUG\\1")});
            if (o.c3)
                Exec("INSERT INTO TCustomValues (nOrderSeq, C3) VALUES (?, ?)", {BoundLong(o.seq), BoundText(o.c3)});
        }
        Exec("INSERT INTO TOrderLine (nOrderLineSeq, nOrderSeq, sSKU) VALUES (12, 1, 'Second')", {});
        views = std::make_unique<COrderViews>();
        AddField(1, "TOrder.sSalesNum", 1);
        AddField(37, "Invoice.sName", 2);
        AddField(59, "TOrderLine.sSKU", 10);
        AddField(68, "", 11);
        AddField(121, "TCustomValues.C3", 12);
        AddField(125, "TCustomValues.C7", 12);
        theLog.SetListBox(logBox.GetSafeHwnd());
        theLog.SetBufferOnly(true);
    }
    void TearDown() override {
        theLog.SetListBox(nullptr);
        views.reset();
        conn.reset();
        SiteEngineTest::TearDown();
    }
    void Exec(const char* sql, const CDBParams& params) { ASSERT_TRUE(ExecuteBound(*conn, sql, params)) << sql; }
    CViewField& AddField(long id, const char* sql, long fieldClass) {
        auto* f = new CViewField(id, sql, 1, 100, sql, 1, TRUE, fieldClass, 0, FALSE, FALSE, 100, TRUE, TRUE, 0);
        views->m_arrFields.Add(f);
        return *f;
    }
    CViewField& Field(long id) {
        for (int i = 0; i < views->m_arrFields.GetSize(); ++i)
            if (views->m_arrFields[i]->m_nID == id) return *views->m_arrFields[i];
        throw std::runtime_error("no field");
    }
    bool Logged(const char* part) {
        for (const CString& line : theLog.GetBufferedLines())
            if (line.Find(part) >= 0) return true;
        return false;
    }
    std::unique_ptr<CDatabaseConnection> conn;
    std::unique_ptr<COrderViews> views;
    CMemoryListBox logBox;
};

TEST_P(OrderDetailsInputsTest, RefundIsReadFromTheOrderType) {
    SKIP_SITE_WITHOUT_MARIADB();
    // 1 marks a refund as the refund command writes it, -1 as older data has it; none or another type is no refund.
    const struct {
        long seq;
        bool refund;
    } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}, {5, false}, {99, false}};
    for (const auto& c : cases) EXPECT_EQ(ReadOrderIsRefund(*conn, c.seq), c.refund) << c.seq;
}

TEST_P(OrderDetailsInputsTest, DefaultsTakeTheOrdersValuesForTheirTokens) {
    SKIP_SITE_WITHOUT_MARIADB();
    // The default of another view, and one without tokens, are left as they are.
    Field(121).m_sLookupSQL[0] = "For [%37%], order [%1%] ([%59%]) [%68%] [%98%] [%x%] 100% [%37";
    Field(121).m_sLookupSQL[1] = "Other view [%1%]";
    Field(125).m_sLookupSQL[0] = "Gift";
    CStringArray defaults;
    ReadCustomValueDefaults(*conn, *views, 0, 1, defaults);
    ASSERT_EQ(defaults.GetSize(), kEnteredCustomValues);
    // Quotes and backslashes come back as stored; a line field is the first line's.
    EXPECT_EQ(defaults[2], "For O'Brien \\ Müller, order S-1 (MUG\\1) [%68%] [%98%] [%x%] 100% [%37");
    EXPECT_EQ(defaults[6], "Gift");
    EXPECT_EQ(defaults[0], "");
    ReadCustomValueDefaults(*conn, *views, 1, 3, defaults);
    EXPECT_EQ(defaults[2], "Other view S-3");
    EXPECT_EQ(defaults[6], "");
}

TEST_P(OrderDetailsInputsTest, AFieldColumnThatWritesIsNotRun) {
    SKIP_SITE_WITHOUT_MARIADB();
    // Field columns come from view files users exchange.
    Field(37).m_sFieldSQL = "Invoice.sName FROM TCustomer; DELETE FROM TOrder; SELECT 1";
    Field(121).m_sLookupSQL[0] = "For [%37%] [%1%]";
    CStringArray defaults;
    ReadCustomValueDefaults(*conn, *views, 0, 1, defaults);
    EXPECT_EQ(defaults[2], "For [%37%] [%1%]");
    EXPECT_TRUE(Logged("The custom value defaults were not filled"));
    EXPECT_EQ(conn->QueryLong("SELECT COUNT(*) FROM TOrder"), 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderDetailsInputsTest, ALL_ENGINES,
                         EngineName);

}  // namespace
