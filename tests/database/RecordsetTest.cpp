// The recordset classes on both engines.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

#include "SiteEngines.h"
#include "core/RegistryKey.h"
#include "database/TableReader.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "database/recordsets/MailingRecordsets.h"
#include "database/recordsets/OrderRecordsets.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "database/recordsets/ProductRecordsets.h"
#include "database/recordsets/ShopCatalogRecordsets.h"

namespace {

using RecordsetTest = SiteEngineTest;

// The value depends only on the index, so a writer and a later reader agree without sharing state:
// index 4 gives "v4". The cast is needed because %d in a variadic call takes an int, not a size_t.
CString TextValue(size_t i) {
    CString t;
    t.Format("v%d", static_cast<int>(i));
    return t;
}

// Gives every bound member a value of its own, or checks it.
void FillOrCheck(CRecordset& rs, bool fill, const char* cls) {
    // Fill and check must see the fields in the same order, because the expected value comes from
    // the position i. Two columns of one numeric or text kind that were swapped in a binding would
    // therefore show as a mismatch.
    auto fields = rs.DescribeFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        // The trace lives for one pass of the loop and puts the class and column in front of a
        // failure, since the expectations below see only an untyped member pointer.
        SCOPED_TRACE(std::string(cls) + " " + f.name);
        switch (f.kind) {
        case RfxKind::Long:
            // The kind decides the cast, so a field described with the wrong kind would be read
            // through the wrong type. Index 3 gives 1003 here and 13 in the Int case.
            if (fill) *static_cast<long*>(f.member) = 1000 + static_cast<long>(i);
            else EXPECT_EQ(*static_cast<long*>(f.member), 1000 + static_cast<long>(i));
            break;
        case RfxKind::Int:
            if (fill) *static_cast<int*>(f.member) = 10 + static_cast<int>(i);
            else EXPECT_EQ(*static_cast<int*>(f.member), 10 + static_cast<int>(i));
            break;
        case RfxKind::Bool:
            // Every flag gets the same TRUE, and the check accepts any non-zero value, so it does
            // not matter whether an engine hands back 1 or -1 for true.
            if (fill) *static_cast<BOOL*>(f.member) = TRUE;
            else EXPECT_TRUE(*static_cast<BOOL*>(f.member));
            break;
        case RfxKind::Double:
            // A quarter is exact in binary and fits in two decimals, so index 2 gives 2.25 and
            // should come back from a column without rounding.
            if (fill) *static_cast<double*>(f.member) = static_cast<double>(i) + 0.25;
            else EXPECT_DOUBLE_EQ(*static_cast<double*>(f.member), static_cast<double>(i) + 0.25);
            break;
        case RfxKind::Text:
            if (fill) *static_cast<CString*>(f.member) = TextValue(i);
            else EXPECT_STREQ(*static_cast<CString*>(f.member), TextValue(i));
            break;
        case RfxKind::OleDate:
            // All date columns share one moment. It is compared as text down to the second, which
            // avoids comparing the fractional day number inside COleDateTime.
            if (fill) *static_cast<COleDateTime*>(f.member) = COleDateTime(2024, 1, 2, 3, 4, 5);
            else EXPECT_STREQ(static_cast<COleDateTime*>(f.member)->Format("%Y-%m-%d %H:%M:%S"), "2024-01-02 03:04:05");
            break;
        // Members of this kind are neither filled nor checked, so a class that has them is tested
        // on its other columns only.
        case RfxKind::Time: break;
        }
    }
}

// Writes one row through T and reads it back through a second T, so the values must have come from
// storage and not from the first object's members. It opens without filter or sort and checks the
// first row it meets, so the caller has to make sure no older row is in the way.
template <class T>
void RoundTrip(const char* cls) {
    {
        // The inner scope destroys the writing recordset before the reading one is opened.
        T rs;
        rs.Open();
        rs.AddNew();
        FillOrCheck(rs, true, cls);
        // A fatal assertion returns from RoundTrip only. The calling test goes on with its next
        // class, so one broken class does not hide the others.
        ASSERT_TRUE(rs.Update()) << cls;
    }
    T back;
    back.Open();
    // Without a row the members would hold only their starting values, and the check would report
    // every column in place of the one real cause.
    ASSERT_FALSE(back.IsEOF()) << cls;
    FillOrCheck(back, false, cls);
}

TEST_P(RecordsetTest, EveryTableClassWritesAndReadsBackItsRow) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection conn;
        // RoundTrip checks the first row it finds, so a company row already in the table would be
        // compared instead of the new one.
        conn.ExecuteSQL("DELETE FROM TCompany");
        // Tables of a shop catalog and of the mailing lists, made here for the test.
        ASSERT_TRUE(
            conn.ExecuteSQL("CREATE TABLE OrderStatusMessage (StatusID long, Message TEXT(255), "
                            "CustomStatusMessage TEXT(255), Status TEXT(255))"));
        ASSERT_TRUE(
            conn.ExecuteSQL("CREATE TABLE PaymentMethods (nID long, bInBuilt YESNO, bEnabled YESNO, bDefault YESNO, "
                            "bAllLocations YESNO, nSort long, bDescriptionInPrompts YESNO, nPromptPhase long, "
                            "nPromptID long, sDescription TEXT(255), bCustomerUseOnly YESNO, "
                            "sPreprocessedMethodName TEXT(255))"));
        ASSERT_TRUE(conn.ExecuteSQL(
            "CREATE TABLE VN_ML_TEMP_PRINTING_TABLE (Name Memo, AddressLine1 Memo, AddressLine2 Memo, "
            "AddressLine3 Memo, AddressLine4 Memo, PostalCode Varchar(100), AddressCountry Varchar(100), "
            "Company Memo, nOrderID long)"));
    }
    RoundTrip<COrderData>("COrderData");
    RoundTrip<CConnectionTable>("CConnectionTable");
    RoundTrip<CDBProductDetailsStock>("CDBProductDetailsStock");
    RoundTrip<CDBProductDetailsPricing>("CDBProductDetailsPricing");
    RoundTrip<CDBProductMapping>("CDBProductMapping");
    RoundTrip<COrderItemRec>("COrderItemRec");
    RoundTrip<COrderStatus>("COrderStatus");
    RoundTrip<CZVCustom>("CZVCustom");
    RoundTrip<CTempPrintingWorkerSet>("CTempPrintingWorkerSet");
    RoundTrip<CCompanyRS>("CCompanyRS");
    // The cached company row outlives the recordset that loaded it, so it is dropped here to keep
    // the test's made-up values from reaching later users of CCompanyRS.
    ReleaseCompanyRS();
    RoundTrip<CDBStockLog>("CDBStockLog");
    {
        // Earlier round trips leave their rows behind. They are cleared here so that the next
        // class meets its own row first.
        CDatabaseConnection conn;
        conn.ExecuteSQL("DELETE FROM TOrder");
        conn.ExecuteSQL("DELETE FROM TProductMain");
    }
    RoundTrip<CPelloriSet2>("CPelloriSet2");
    // The table was only just created, so the default open has to succeed on no rows and stand at
    // the end at once.
    CPaymentMethodsSet payments;
    payments.Open();
    EXPECT_TRUE(payments.IsEOF());
    payments.Close();
    // forward-only by default; written through a snapshot of the same class
    {
        CPaymentMethodsSet rs;
        rs.Open(CRecordset::snapshot);
        rs.AddNew();
        FillOrCheck(rs, true, "CPaymentMethodsSet");
        rs.Update();
    }
    CPaymentMethodsSet back;
    // Reads with the default open type, so the row written through the snapshot is also checked on
    // the forward-only path.
    back.Open();
    FillOrCheck(back, false, "CPaymentMethodsSet");
    // Messages raised on the way are collected in boxes. The value checks could all pass while a
    // message was raised, so the tests look at it separately at the end.
    EXPECT_TRUE(boxes.empty());
}

// One order with two lines, both customers and custom values; one without.
void InsertOrders() {
    // The caller must have opened the site first. The keys are fixed numbers that the tests below
    // repeat in their filters and expectations.
    CDatabaseConnection conn;
    // The two customers differ in name and postcode, so a query that mixed up the invoice and
    // delivery joins would be noticed.
    conn.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, sName, sPostCode) VALUES (11, 'Ann Invoice', 'AB1 2CD')");
    conn.ExecuteSQL("INSERT INTO TCustomer (nCustSeq, sName, sPostCode) VALUES (12, 'Bob Delivery', 'EF3 4GH')");
    // CString(ch, n) repeats one character. The lengths of 21000 and 2100 are chosen to pass the
    // 20000 and 2048 characters that CAllData keeps of these columns, so that the cut can be seen.
    conn.ExecuteSQL(
        "INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, nFees, mNotes, sTrackingIDAct) "
        "VALUES (1, 'S-1', 11, 12, 1.5, '" +
        CString('n', 21000) + "', '" + CString('t', 2100) + "')");
    conn.ExecuteSQL("INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq) VALUES (2, 'S-2', 11, 12)");
    // The title has 1100 characters, more than the 1024 that are read back.
    conn.ExecuteSQL(
        "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty, sItemTitle) VALUES (1, 1, 'A', 2, '" +
        CString('x', 1100) + "')");
    conn.ExecuteSQL(
        "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, nQty, sItemTitle) VALUES (1, 2, 'B', 1, 'b')");
    // C1 and C50 are the two ends of the custom columns, read back as m_C[0] and m_C[49]. An
    // offset of one in the binding would break at least one of them.
    conn.ExecuteSQL("INSERT INTO TCustomValues (nOrderSeq, C1, C50) VALUES (1, 'first', 'last')");
}

TEST_P(RecordsetTest, AllDataJoinsLinesCustomersAndCustomValues) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    InsertOrders();
    CAllData inner;
    inner.m_strSort = "TOrder.nOrderSeq, TOrderLine.nOrderLineSeq";
    inner.Open();
    ASSERT_FALSE(inner.IsEOF());
    EXPECT_EQ(inner.m_nOrderSeq, 1);
    // Both names come from TCustomer, which is joined twice: key 11 through nInvoiceSeq and key 12
    // through nDeliverySeq.
    EXPECT_STREQ(inner.m_Invoice.m_sName, "Ann Invoice");
    EXPECT_STREQ(inner.m_Delivery.m_sPostCode, "EF3 4GH");
    EXPECT_STREQ(inner.m_C[0], "first");
    EXPECT_STREQ(inner.m_C[49], "last");
    // These three lengths are the limits of the bound members, not the stored lengths: 1100, 21000
    // and 2100 characters went in. The overlong text is cut without failing the open.
    EXPECT_EQ(inner.m_sItemTitle.GetLength(), 1024);
    EXPECT_EQ(inner.m_mNotes.GetLength(), 20000);
    EXPECT_EQ(inner.m_sTrackingIDAct.GetLength(), 2048);
    EXPECT_DOUBLE_EQ(inner.m_nFees, 1.5);
    inner.MoveNext();
    EXPECT_STREQ(inner.m_sSKU, "B");
    inner.MoveNext();
    EXPECT_TRUE(inner.IsEOF());  // order 2 has no lines

    CAllData outer;
    // Set before Open, because the join is part of the statement that Open sends.
    outer.m_bOuterJoin = TRUE;
    outer.m_strFilter = "TOrder.nOrderSeq in (2)";
    outer.Open();
    ASSERT_FALSE(outer.IsEOF());
    EXPECT_EQ(outer.m_nOrderSeq, 2);
    // Order 2 has no line and no custom values, so the outer join supplies NULL for them. The
    // members must then read as empty text and 0, with nothing left over from another row.
    EXPECT_STREQ(outer.m_sSKU, "");
    EXPECT_EQ(outer.m_nQty, 0);
    EXPECT_STREQ(outer.m_C[0], "");

    COrderLineDetail detail;
    // The filter ties each line to its order as well as picking the order. Leaving out the first
    // condition would pair lines with orders they do not belong to.
    detail.m_strFilter = "TOrderLine.nOrderSeq = TOrder.nOrderSeq AND TOrder.nOrderSeq = 1";
    detail.m_strSort = "TOrderLine.nOrderLineSeq";
    detail.Open();
    ASSERT_FALSE(detail.IsEOF());
    EXPECT_EQ(detail.m_nOrderLineSeq, 1);
    EXPECT_STREQ(detail.m_sSalesNum, "S-1");

    COrderMemo memo;
    memo.m_strFilter = "nOrderSeq = 2";
    memo.Open();
    // This class binds the order number as text, hence the string comparison where the other
    // classes compare a number.
    EXPECT_STREQ(memo.m_nOrderSeq, "2");
    // Edit has to come before the member is changed: Update compares the members with the values
    // saved at Edit to find what to write.
    memo.Edit();
    memo.m_mNotes = "called the customer";
    memo.Update();
    CDatabaseConnection conn;
    CString notes;
    // The note is read back by plain SQL, so the check does not depend on the recordset that has
    // just written it.
    conn.QueryString("SELECT mNotes FROM TOrder WHERE nOrderSeq = 2", notes);
    EXPECT_STREQ(notes, "called the customer");

    CPelloriRS links;
    links.m_strFilter = "nOrderSeq = 1";
    links.Open();
    EXPECT_EQ(links.m_nDeliverySeq, 12);
    EXPECT_TRUE(boxes.empty());
}

TEST_P(RecordsetTest, CompanyRowIsCachedUntilAnUpdateOrALiveClose) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    // The cache is shared by all CCompanyRS objects and not tied to one site, so a row left by an
    // earlier test would be served here.
    ReleaseCompanyRS();
    CDatabaseConnection conn;
    conn.ExecuteSQL("UPDATE TCompany SET sCompany = 'First Ltd'");
    {
        CCompanyRS a;
        a.Open();
        // m_bOpened tells the two cases apart: it is true when this object opened the table itself
        // and false when it was filled from the cache.
        EXPECT_TRUE(a.m_bOpened);
        EXPECT_STREQ(a.m_sCompany, "First Ltd");
    }
    // Plain SQL goes past the recordset class, so the cache does not learn of this change. That
    // makes stale and fresh reads distinguishable below.
    conn.ExecuteSQL("UPDATE TCompany SET sCompany = 'Second Ltd'");
    {
        CCompanyRS b;
        b.Open();
        EXPECT_FALSE(b.m_bOpened);
        // An object filled from the cache has no open table behind it, yet it must still look as
        // if it stands on a row.
        EXPECT_FALSE(b.IsAtEnd());
        EXPECT_STREQ(b.m_sCompany, "First Ltd");  // from the cache
        b.Close();
    }
    {
        // The second argument asks for a live read, which goes to the table even though a cached
        // row exists.
        CCompanyRS live(nullptr, true);
        live.Open();
        EXPECT_STREQ(live.m_sCompany, "Second Ltd");
        live.Close();
    }
    EXPECT_FALSE(ReleaseCompanyRS());  // the live close emptied it
    {
        // The cache is empty at this point, so this open loads it again and the Update then has
        // something to drop. The false result after the block shows that it did.
        CCompanyRS c;
        c.Open();
        c.Edit();
        c.m_sPhone = "0123";
        c.Update();
    }
    EXPECT_FALSE(ReleaseCompanyRS());
    ReleaseCompanyRS();
}

TEST_P(RecordsetTest, ProductDetailsWithAndWithoutTheMapColumns) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection conn;
        // The two flag-like columns get 3 and 7 on purpose. Field text 13 is written as a flag and
        // gives "1", while field text 80 is written as a number and gives "7".
        conn.ExecuteSQL(
            "INSERT INTO TProductMain (nID, sSKU, dWeight, bUseStockControl, bAddLeadTime, nState) "
            "VALUES (1, 'P1', 1.5, 3, 7, 0)");
        conn.ExecuteSQL("INSERT INTO TProductMinor (nID, nSubID, sTitle, dPrice, nState) VALUES (1, 0, 'One', 2.5, 0)");
        // Product 2 leaves weight, price and stock columns unset, and it alone gets map rows.
        // Product 1 therefore covers a join without a match, product 2 a join with three.
        conn.ExecuteSQL("INSERT INTO TProductMain (nID, sSKU, nState) VALUES (2, 'P2', 0)");
        conn.ExecuteSQL("INSERT INTO TProductMinor (nID, nSubID, sTitle, nState) VALUES (2, 0, 'Two', 0)");
        for (int i = 1; i <= 3; ++i) {
            CString sql;
            sql.Format(
                "INSERT INTO TProductMap (nProductID, nID, sSKU, nSellingPlatform, nConnectID, sName) VALUES "
                "(2, %d, 'M%d', 1, 5, 'map')",
                i, i);
            conn.ExecuteSQL(sql);
        }
    }
    CRegistryKey reg;
    // -99 is a marker for storing nothing and must come first, while the setting is still absent.
    // With 0 and 2 after it, the loop shows that only the stored value 1 turns the map columns on.
    for (int stored : {-99, 0, 2}) {
        if (stored != -99) reg.WriteInt(REG_PRODUCT_TVLO, "", "ShowOrderTypeSKUFields", stored);
        CDBProductDetails off(nullptr, TRUE);
        EXPECT_FALSE(off.MapColumnsOn());
        // The map columns account for the difference between 103 and 109 fields.
        EXPECT_EQ(off.m_nFields, 103u);
        off.m_strSort = "[TProductMain].[nID]";
        off.Open();
        ASSERT_FALSE(off.IsEOF());
        EXPECT_EQ(off.m_nMapConnectID, -1);
        EXPECT_STREQ(off.GetFieldText(7), "1.5000");
        EXPECT_STREQ(off.GetFieldText(4), "2.50");
        EXPECT_STREQ(off.GetFieldText(13), "1");
        EXPECT_STREQ(off.GetFieldText(80), "7");
        // Field-text numbers run from 0 to 105, so 106 is the first one past the end. It gives
        // empty text and not an error.
        EXPECT_STREQ(off.GetFieldText(106), "");
    }
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ShowOrderTypeSKUFields", 1);
    // The stored setting alone is not enough: the caller has to ask for the map columns too.
    CDBProductDetails noRequest(nullptr, FALSE);
    EXPECT_FALSE(noRequest.MapColumnsOn());
    CDBProductDetails on(nullptr, TRUE);
    ASSERT_TRUE(on.MapColumnsOn());
    EXPECT_EQ(on.m_nFields, 109u);
    on.m_strSort = "[TProductMain].[nID], [TProductMap].[nID]";
    on.Open();
    ASSERT_FALSE(on.IsEOF());
    EXPECT_EQ(on.m_nID, 1);
    EXPECT_EQ(on.m_nMapConnectID, -1);  // no map rows: the defaults
    EXPECT_EQ(on.m_nMapSellingPlatform, 0);
    int rowsOfTwo = 0;
    // The loop begins with a move because product 1's single row has been checked already. Product
    // 2 then appears once for each of its three map rows, so code that counts products must not
    // count rows.
    for (on.MoveNext(); !on.IsEOF(); on.MoveNext()) {
        EXPECT_EQ(on.m_nID, 2);
        EXPECT_EQ(on.m_nMapConnectID, 5);
        EXPECT_STREQ(on.GetFieldText(102), "map");
        ++rowsOfTwo;
    }
    EXPECT_EQ(rowsOfTwo, 3);

    // Bound to a list's columns: those, with the row keys; the rest keep their defaults.
    CDBProductDetails narrow(nullptr, TRUE);
    // Numbers 2 and 102 are the title and the map name, and 500 has no column and adds nothing.
    // The other five of the seven fields are bound whatever the list asks for.
    narrow.BindOnlyFieldTexts({2, 102, 500});
    EXPECT_EQ(narrow.m_nFields, 7u);
    narrow.m_strSort = "[TProductMain].[nID], [TProductMap].[nID]";
    narrow.Open(AFX_DB_USE_DEFAULT_TYPE, nullptr, CRecordset::readOnly);
    ASSERT_FALSE(narrow.IsEOF());
    EXPECT_EQ(narrow.m_nID, 1);
    EXPECT_STREQ(narrow.GetFieldText(2), "One");
    // Product 1 does have the SKU P1 in its table. The text is empty because number 0 was not in
    // the list, so an empty text does not prove an empty column here.
    EXPECT_STREQ(narrow.GetFieldText(0), "");
    EXPECT_EQ(narrow.m_nMapID, 0);
    EXPECT_STREQ(narrow.GetFieldText(102), "");
    narrow.MoveNext();
    ASSERT_FALSE(narrow.IsEOF());
    EXPECT_EQ(narrow.m_nID, 2);
    EXPECT_EQ(narrow.m_nMapID, 1);
    EXPECT_EQ(narrow.m_nState, 0);
    EXPECT_STREQ(narrow.GetFieldText(102), "map");
    // The row holds 5 for this column, but an unbound member is not touched and stays at its
    // default.
    EXPECT_EQ(narrow.m_nMapConnectID, -1);  // not bound
    narrow.Close();
    // An empty list means all columns, not none. The recordset is closed first, as the binding
    // shapes the statement of the next Open.
    narrow.BindOnlyFieldTexts({});
    EXPECT_EQ(narrow.m_nFields, 109u);

    CDBProductMappingAndProduct joined;
    // M2 is the second map row and belongs to product 2, so the joined product columns must be
    // those of P2.
    joined.m_strFilter = "[TProductMap].[sSKU] = 'M2'";
    joined.Open();
    ASSERT_FALSE(joined.IsEOF());
    EXPECT_STREQ(joined.m_sProductSKU, "P2");
    EXPECT_STREQ(joined.m_sTitle, "Two");

    {
        CSchemaVersion v;
        // The lower schema version is stored before the next object is made, because the field
        // count is already settled once the constructor has run: 98 fields here against 103 above.
        v.SetVersion("TVLO", 47);
    }
    CDBProductDetails old(nullptr, FALSE);
    EXPECT_EQ(old.m_nFields, 98u);
    EXPECT_TRUE(boxes.empty());
}

// The column under each field-text number, and how its text is written (Text,
// Money, Weight, Number, Flag): the numbers other code reads the product by.
const char* const kProductTextColumns[] = {"[TProductMain].[sSKU]",
                                           "[sEAN]",
                                           "[sTitle]",
                                           "[sDescription]",
                                           "[dPrice]",
                                           "[dShipCost]",
                                           "[dVATRate]",
                                           "[dWeight]",
                                           "[sCurrency]",
                                           "[sType]",
                                           "[dCostPrice]",
                                           "[dShipCostPrice]",
                                           "[sBinLocation]",
                                           "[bUseStockControl]",
                                           "[nCurrentStock]",
                                           "[nSiteStock]",
                                           "[nReorderStockLvl]",
                                           "[nOutOfStockLvl]",
                                           "[sSupplier]",
                                           "[sNotes]",
                                           "[TProductMinor].[nSellingPlatform]",
                                           "[sBrand]",
                                           "[sManufacturer]",
                                           "[sProductType]",
                                           "[sCondition]",
                                           "[sImage1]",
                                           "[sImage2]",
                                           "[sImage3]",
                                           "[sImage4]",
                                           "[sImage5]",
                                           "[sSearchTerms]",
                                           "[sWebPage]",
                                           "[sCategory]",
                                           "[sSellingFormat]",
                                           "[sDuration]",
                                           "[sAvailability]",
                                           "[dOriginalPrice]",
                                           "[sShippingDest]",
                                           "[ASIN]",
                                           "[sCustVal1]",
                                           "[sCustVal2]",
                                           "[sCustVal3]",
                                           "[sCustVal4]",
                                           "[sCustVal5]",
                                           "[sCustVal6]",
                                           "[sCustVal7]",
                                           "[sCustVal8]",
                                           "[sCustVal9]",
                                           "[sCustVal10]",
                                           "[sCustVal11]",
                                           "[sCustVal12]",
                                           "[sCustVal13]",
                                           "[sCustVal14]",
                                           "[sCustVal15]",
                                           "[sCustVal16]",
                                           "[sCustVal17]",
                                           "[sCustVal18]",
                                           "[sCustVal19]",
                                           "[sCustVal20]",
                                           "[sActinic]",
                                           "[sAmazon_mp]",
                                           "[sAmazon_sc]",
                                           "[sCube_cart]",
                                           "[sEbay]",
                                           "[sEbid]",
                                           "[sTarvello]",
                                           "[sOscommerce]",
                                           "[sPlaytrade]",
                                           "[sRoman_cart]",
                                           "[sInterspire]",
                                           "[sEdirectory]",
                                           "[sXCart]",
                                           "[sSupplier2]",
                                           "[sSupplier3]",
                                           "[bUseStockDays]",
                                           "[nLeadTimeDays]",
                                           "[nReorderDays]",
                                           "[nStockCalcMode]",
                                           "[nStockCalcDays]",
                                           "[nStockPackSize]",
                                           "[bAddLeadTime]",
                                           "[nMinimumLevel]",
                                           "[nSellPackSize]",
                                           "[dWidth]",
                                           "[dHeight]",
                                           "[dDepth]",
                                           "[dImage1Scale]",
                                           "[dImage2Scale]",
                                           "[dImage3Scale]",
                                           "[dImage4Scale]",
                                           "[dImage5Scale]",
                                           "[bUpdateFromComponents]",
                                           "[nDisplayStockLevel]",
                                           "[bLogStock]",
                                           "[sUpdateDate]",
                                           "[sComponentID]",
                                           "[sComponentQty]",
                                           "[bComponentsOnOrder]",
                                           "[TProductMain].[nID]",
                                           "[sHarmonCode]",
                                           "[TProductMap].[nConnectID]",
                                           "[TProductMap].[nSellingPlatform]",
                                           "[TProductMap].[sName]",
                                           "[TProductMap].[nID]",
                                           "[TProductMap].[sSKU]",
                                           "[TProductMap].[sItem]"};
// One letter for each entry of the column list, at the same position. Position 7 is W for the
// weight, and position 13 is F for the stock control flag. Inserting a column means inserting its
// letter at the same place.
const char kProductTextKinds[] =
    "TTTTMMMWTTMMTFNNNNTTNTTTTTTTTTTTTTTTMTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTFNNNNNNNNMMMMMMMMFNFTTTFNTNNTNTT";
// The extra one is the terminating zero of the string literal, which std::size counts.
static_assert(std::size(kProductTextKinds) == std::size(kProductTextColumns) + 1);

// The product column table: its field-text numbers are the established ones, and
// for every row a value of its own written into its table comes back in the
// row's member and under the row's field-text number.
TEST_P(RecordsetTest, ProductDetailsColumnTableRoundTripsEveryColumn) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    auto columns = CDBProductDetails::Columns();
    // Turns the table round, from field-text number to column. The slots start as null, so a
    // number used twice is caught on insertion and an unused one by the loop that follows.
    const ProductDetailsColumn* byNumber[std::size(kProductTextColumns)] = {};
    for (const ProductDetailsColumn& c : columns) {
        // A negative number marks a column that is bound but has no field text.
        if (c.textIndex < 0) continue;
        ASSERT_LT(c.textIndex, int(std::size(kProductTextColumns))) << c.name;
        ASSERT_EQ(byNumber[c.textIndex], nullptr) << c.name << " has the number of " << byNumber[c.textIndex]->name;
        byNumber[c.textIndex] = &c;
    }
    for (size_t n = 0; n < std::size(kProductTextColumns); ++n) {
        ASSERT_NE(byNumber[n], nullptr) << "no column under field-text number " << n;
        EXPECT_STREQ(byNumber[n]->name, kProductTextColumns[n]) << n;
        // The enum value is used as an index into the letters, so this relies on the order Text,
        // Money, Weight, Number, Flag. A column of kind Weight has value 2 and gives W.
        EXPECT_EQ("TMWNF"[static_cast<int>(byNumber[n]->text)], kProductTextKinds[n]) << n;
    }

    // The product table that holds a column named without its table: exactly one.
    auto tableOf = [](const std::string& column) {
        std::string found;
        for (const SiteTable& t : GetSiteTables()) {
            std::string table = t.name;
            // Other site tables may have a column of the same name, so only the three product
            // tables are searched.
            if (table != "TProductMain" && table != "TProductMinor" && table != "TProductMap") continue;
            for (const SiteColumn& c : t.columns)
                if (column == c.name) {
                    EXPECT_TRUE(found.empty()) << column << " is in " << found << " and " << table;
                    found = table;
                }
        }
        return found;
    };
    // table -> column -> SQL value
    std::map<std::string, std::map<std::string, std::string>> rows;
    for (size_t i = 0; i < columns.size(); ++i) {
        const ProductDetailsColumn& c = columns[i];
        std::string name = c.name, table;
        // For "[TProductMap].[sName]" the "]." is found at 12, so the table is the 11 characters
        // from position 1 and the rest starts at 14 as "[sName]". The brackets are stripped
        // afterwards.
        if (size_t dot = name.find("]."); dot != std::string::npos) {
            table = name.substr(1, dot - 1);
            name = name.substr(dot + 2);
        }
        name = name.substr(1, name.size() - 2);
        if (table.empty()) table = tableOf(name);
        ASSERT_FALSE(table.empty()) << c.name;
        CString v;
        // The values follow the same rule as FillOrCheck, from the position in the column table
        // and not the field-text number. Any other kind ends the test, so a new kind needs a case
        // here and in the check below.
        switch (c.kind) {
        case RfxKind::Text: v = "'" + TextValue(i) + "'"; break;
        case RfxKind::Double: v.Format("%.2f", static_cast<double>(i) + 0.25); break;
        case RfxKind::Long: v.Format("%d", 1000 + static_cast<int>(i)); break;
        case RfxKind::Int: v.Format("%d", 10 + static_cast<int>(i)); break;
        default: FAIL() << c.name;
        }
        rows[table][name] = v.GetString();
    }
    // The generated values differ for every column, so the keys would not match and the joins
    // would find nothing. The main table's nID is copied into both related tables to make one
    // joined row.
    rows["TProductMinor"]["nID"] = rows["TProductMap"]["nProductID"] = rows["TProductMain"]["nID"];
    {
        CDatabaseConnection conn;
        // Builds one INSERT for each table. Names and values come from the same pass over the map,
        // so they stay paired whatever order it has.
        for (const auto& [table, values] : rows) {
            std::string names, list;
            for (const auto& [column, value] : values) {
                names += (names.empty() ? "" : ", ") + column;
                list += (list.empty() ? "" : ", ") + value;
            }
            ASSERT_TRUE(conn.ExecuteSQL(("INSERT INTO " + table + " (" + names + ") VALUES (" + list + ")").c_str()))
                << (boxes.empty() ? "" : boxes[0].GetString());
        }
    }
    // Written before the recordset is made, since its constructor decides on the map columns.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "ShowOrderTypeSKUFields", 1);
    CDBProductDetails rs(nullptr, TRUE);
    // Equal counts are needed because every entry is about to be compared: an unbound column would
    // still hold its default.
    ASSERT_EQ(rs.m_nFields, columns.size());
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    for (size_t i = 0; i < columns.size(); ++i) {
        const ProductDetailsColumn& c = columns[i];
        SCOPED_TRACE(c.name);
        const void* member = c.member(rs);
        CString text;
        switch (c.kind) {
        case RfxKind::Text:
            EXPECT_STREQ(*static_cast<const CString*>(member), TextValue(i));
            text = TextValue(i);
            break;
        case RfxKind::Double:
            EXPECT_DOUBLE_EQ(*static_cast<const double*>(member), static_cast<double>(i) + 0.25);
            // Weights are written with four decimals and other amounts with two, so 3.25 reads as
            // "3.2500" or "3.25".
            text.Format(c.text == ProductFieldText::Weight ? "%.4f" : "%.2f", static_cast<double>(i) + 0.25);
            break;
        case RfxKind::Long:
            EXPECT_EQ(*static_cast<const long*>(member), 1000 + static_cast<long>(i));
            text.Format("%d", 1000 + static_cast<int>(i));
            break;
        default:
            EXPECT_EQ(*static_cast<const int*>(member), 10 + static_cast<int>(i));
            text.Format("%d", 10 + static_cast<int>(i));
            break;
        }
        // The member keeps the raw number, checked above, while the field text of a flag shows any
        // non-zero value as "1".
        if (c.text == ProductFieldText::Flag) text = "1";
        if (c.textIndex >= 0) {
            EXPECT_STREQ(rs.GetFieldText(c.textIndex), text);
        }
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_P(RecordsetTest, StockLogRowLimitAndColours) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    {
        CDatabaseConnection conn;
        for (int i = 1; i <= 5; ++i) {
            CString sql;
            // One number serves as ID, stock change and day of the month. The date has a fixed 0
            // before the digit, so the loop must stay below 10.
            sql.Format(
                "INSERT INTO TStockLog (sSKU, nID, nStockChange, dtDateTime) VALUES ('S', %d, %d, '2024-03-0%d "
                "10:00:00')",
                i, i, i);
            conn.ExecuteSQL(sql);
        }
        conn.ExecuteSQL("INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (1, 255, 'Red')");
    }
    CDBStockLog all;
    all.Open();
    int n = 0;
    for (; !all.IsEOF(); all.MoveNext()) ++n;
    EXPECT_EQ(n, 5);
    // The searched text is 16 characters long, so this position means the statement ends with the
    // table name: with no filter, sort or limit, nothing is added after it.
    EXPECT_EQ(all.GetSQL().Find("FROM [TStockLog]"), all.GetSQL().GetLength() - 16);

    // The limit holds on both engines without the caller adding to the sort, and again after a requery.
    CDBStockLog limited;
    limited.m_lRowLimit = 2;
    limited.m_strFilter = "nID > 1";
    limited.m_strSort = "nID DESC";
    limited.Open();
    // The statement reads TOP 2 on either engine. The filter leaves IDs 2 to 5, and the descending
    // sort makes the two rows kept 5 and 4, so the limit must apply after the sort.
    EXPECT_EQ(limited.GetSQL().Find("SELECT TOP 2 sSKU,nID"), 0);
    ASSERT_FALSE(limited.IsEOF());
    EXPECT_EQ(limited.m_nID, 5);
    EXPECT_STREQ(limited.m_dtDateTime.Format("%Y-%m-%d %H:%M"), "2024-03-05 10:00");
    limited.MoveNext();
    EXPECT_EQ(limited.m_nID, 4);
    limited.MoveNext();
    EXPECT_TRUE(limited.IsEOF());
    // A changed filter and sort take effect at Requery. IDs 1 to 4 now match, and the limit cuts
    // them to 1 and 2.
    limited.m_strFilter = "nID < 5";
    limited.m_strSort = "nID";
    ASSERT_TRUE(limited.Requery());
    CString ids;
    for (; !limited.IsEOF(); limited.MoveNext()) ids.AppendFormat("%ld;", limited.m_nID);
    EXPECT_STREQ(ids, "1;2;");
    // A caller that limits the sort itself on a server still gets its rows.
    if (IsMySqlMode()) {
        // Only run on the server because LIMIT is not part of Access SQL. The row limit and the
        // caller's own LIMIT are both set and must not clash in one statement.
        CDBStockLog own;
        own.m_lRowLimit = 2;
        own.m_strSort = "nID DESC LIMIT 2";
        own.Open();
        ASSERT_FALSE(own.IsEOF());
        EXPECT_EQ(own.m_nID, 5);
    }

    COrderColours colours;
    colours.Open();
    ASSERT_FALSE(colours.IsEOF());
    // Only one text was inserted, so the status and the name must both come from the colour's
    // name.
    EXPECT_STREQ(colours.m_sStatus, "Red");
    EXPECT_STREQ(colours.m_sName, "Red");
    EXPECT_EQ(colours.m_nRGB, 255);
}

// The reader and the helpers get no length, so the last entry has to mark the end and new ones go
// before it. NEW carries 99 and NOTE a 1 in the column before, which are what keeps each of them
// out of the results below.
FIELD_DESCRIPTOR g_fields[] = {
    {"NAME", "Name", "Full Name", "sName", "", 0, 0, 0},
    {"NEW", "New", "New", "sCode", "", 0, 0, 99},
    {"TOWN", "Town", "City", "sAddress3", "", 0, 0, 0},
    {"NOTE", "Note", "Note", "sCounty", "", 0, 1, 0},
    {"", "", "", "", "", 0, 0, 0},
};

TEST_P(RecordsetTest, TableReaderFollowsItsDescriptors) {
    SKIP_SITE_WITHOUT_MARIADB();
    OpenSite();
    CDatabaseConnection conn;
    {
        // With no customer yet, Open reports false, so callers must test it before they read
        // values.
        CTableReader empty(&conn.m_database, "TCustomer", "", g_fields);
        EXPECT_FALSE(empty.Open());
    }
    conn.ExecuteSQL(
        "INSERT INTO TCustomer (sName, sAddress3, sCounty, sCode) VALUES ('Smith, J', 'Leeds', 'W Yorks', 'C1')");
    // Set before the reader is made. The catalog version comes out as 7, below the 99 of NEW, so
    // that field is left out.
    SetProductGeneration(75, true);
    CTableReader reader(&conn.m_database, "TCustomer", "", g_fields);
    EXPECT_EQ(g_nCatalogVersion, 7);
    ASSERT_TRUE(reader.Open());
    CString town;
    EXPECT_TRUE(reader.GetValue("TOWN", town));
    EXPECT_STREQ(town, "Leeds");  // the skipped version column did not shift it
    // The plain form puts quotes round a value that holds a comma, so it still splits into two
    // fields. The other form uses a bar and needs no quotes. The county under NOTE appears in
    // neither.
    EXPECT_STREQ(reader.JoinValues(FALSE), "\"Smith, J\",Leeds");
    EXPECT_STREQ(reader.JoinValues(TRUE), "Smith, J | Leeds");
    EXPECT_STREQ(BuildFieldList(g_fields, 0), "NAME, TOWN");
    // This switch is global, so it is set back right after use. Otherwise the next engine's run
    // would start with the alternative names.
    g_bExportAltNames = TRUE;
    EXPECT_STREQ(BuildFieldList(g_fields, 1), "Full Name, City");
    g_bExportAltNames = FALSE;
    // The index is the position in the descriptor array, so the left-out NEW still counts and TOWN
    // is 2, not 1. NOTE is present in the array but is reported as not found.
    EXPECT_EQ(FindFieldIndex(g_fields, "TOWN"), 2);
    EXPECT_EQ(FindFieldIndex(g_fields, "NOTE"), -1);
    // The first name has blanks round it and must still match TOWN. It is placed before NAME, so
    // the town is preferred to the customer's name.
    SetMatchFields(" TOWN ", "NAME", "-", "n/a", "none");
    CString preferred;
    reader.GetPreferredValue(preferred);
    EXPECT_STREQ(preferred, "Leeds");
    // There is a single row, so the move fails, and from then on no field has a value, not even
    // one read before.
    EXPECT_FALSE(reader.NextRow());
    EXPECT_FALSE(reader.HasValue("TOWN"));
    EXPECT_TRUE(boxes.empty());
}

// Every test above runs once for each engine, so global settings and cached rows changed by one
// run are seen by the next unless they are reset.
INSTANTIATE_TEST_SUITE_P(Engines, RecordsetTest, ALL_ENGINES, EngineName);

}  // namespace
