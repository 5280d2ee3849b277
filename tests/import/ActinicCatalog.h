// A SellerDeck catalog in SQLite form with the tables and columns of a catalog
// version, written once from its order lines and then only read.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ShopFileFixture.h"
#include "platform/odbc/Database.h"

namespace shopfile {

// One order line of a catalog with its order and persons; amounts in hundredths.
struct CatalogRow {
    // Rows with the same number here form one order. Write gives each row its own order line, but
    // takes the order's number, dates, totals, discount, name and custom value from the first row
    // of that number.
    long order = 1;
    std::string number = "1001";
    std::string dateOrdered = "2026-12-27 10:15:00";
    std::string product = "MUG";
    std::string description = "Mug";
    long quantity = 1;
    long cancelled = 0;
    double price = 1000;
    double lineTotal = 1000;
    double tax = 200;
    int lineType = 0;
    bool noLineForMain = false;
    bool component = false;
    bool separate = false;
    double discount = 0;
    // The order's own totals.
    double totalCost = 1000;
    // Covers the line's tax of 200 and the 50 of shipping tax that Write stores with every order,
    // so 200 + 50 = 250.
    double taxTotal = 250;
    double grandTotal = 1250;
    std::string name = kName;
    std::string report;
    std::string information;
    std::string dateInput;
    std::string opaque = "1=2000=200";
    // The import tests expect an order with status 0 to be left out, so the default has to be
    // another value for a row to be imported.
    long paymentStatus = 10;
    // Stored in column C1 of the custom table, and only if the catalog was made with that table.
    // An empty value writes no custom row at all.
    std::string custom1;
};

// A catalog of a version in SQLite form, written once and then only read.
class Catalog {
public:
    // Only keeps the choices; the file is not touched until Write, so m_noOrderTable can still be
    // set in between.
    Catalog(const CString& file, long version, bool customTable, bool windows1252)
        : m_file(file), m_version(version), m_custom(customTable), m_1252(windows1252) {}

    // Creates the tables first, then inserts the rows, then rewrites some texts as Windows-1252 if
    // asked. The tables are created without a check for existing ones, so the file must not hold
    // them yet: a second Write to the same file fails at its first CREATE TABLE.
    void Write(const std::vector<CatalogRow>& rows) {
        CDatabase db;
        // With this journal mode SQLite keeps its rollback journal only during a transaction, so
        // after Close the whole catalog is in the one file that the tests read and compare byte by
        // byte.
        db.OpenEx("DRIVER={SQLite3};Database=" + m_file + ";JournalMode=DELETE", CDatabase::noOdbcDialog);
        // 75 is the number the tests use for version "7 MU". It is greater than 11 as a number but
        // has only the columns of version 7, so it must be excluded from each later step: 75 sets
        // v6 and v7 alone, while 16 sets all five flags. A new flag for a version above 7 needs
        // the same exclusion.
        const bool v6 = m_version >= 6, v7 = m_version >= 7, v9 = m_version >= 9 && m_version != 75,
                   v10 = m_version >= 10 && m_version != 75, v11 = m_version >= 11 && m_version != 75;
        // The column list is left without its closing parenthesis so that the columns of later
        // versions can be appended; the parenthesis is added when the statement runs. The detail
        // and person tables are built in the same way.
        CString order =
            "CREATE TABLE [Order] ([Order Sequence Number] LONG, [Order Number] TEXT(50), [Currency] TEXT(10), "
            "[How Find Site] TEXT(50), [Reason For Purchase] TEXT(50), [sUserDefinedGeneral] TEXT(50), [Total Cost] "
            "DOUBLE, [Shipping Total Cost] DOUBLE, [Shipping Tax Cost 1] DOUBLE, [sUserDefinedShipping] TEXT(50), "
            "[Tax Total Cost 1] DOUBLE, [Order Total Cost] DOUBLE, [Date Ordered] TEXT(30), [Date Received] "
            "TEXT(30), [PO Number] TEXT(30), [Date Order Finished] TEXT(30), [sShippingDescription] TEXT(50), "
            "[nPaymentStatus] LONG, [Payment Option] LONG, [dHandlingCost] DOUBLE, [dHandlingTax1] DOUBLE, "
            "[sTax1ExemptionData] TEXT(50), [Discount Cost] DOUBLE, [bOrderIsDeleted] BIT, [InvoiceContactID] LONG, "
            "[DeliverContactID] LONG";
        if (v7) order += ", [nColor] LONG, [sJournal] MEMO";
        // These two columns are created but never filled by the inserts below, so they stay null
        // in every order.
        if (v9) order += ", [sInvoiceNumber] TEXT(30), [sTaxPoint] TEXT(16)";
        if (v11) order += ", [nCustomMessageStatusID] LONG, [sTrackingCode] TEXT(50)";
        // Leaves out just this table. The detail, person and lookup tables are still created,
        // which gives a catalog that opens but is incomplete.
        if (!m_noOrderTable) db.ExecuteSQL(order + ")");
        CString detail =
            "CREATE TABLE [OrderDetail] ([OrderDetailID] LONG, [OrderSequenceNumber] LONG, [nSequenceNumber] LONG, "
            "[ProductReference] TEXT(50), [QuantityOrdered] LONG, [Price] DOUBLE, [TotalCost] DOUBLE, "
            "[InformationInput] TEXT(50), [DateInput] TEXT(20), [QuantityShipped] LONG, [Tax 1] DOUBLE, "
            "[sProductDescription] TEXT(255), [sReportDescription] TEXT(255), [dTax1Rate] DOUBLE, "
            "[sTax1OpaqueData] TEXT(50), [bIsComponent] BIT, [QuantityCancelled] LONG";
        if (v6) detail += ", [nLineType] SHORT, [bNoOrderLineForMainProduct] BIT";
        if (v7) detail += ", [bComponentsAsSepOrderLines] BIT";
        if (v10) detail += ", [sBarcode] TEXT(50)";
        db.ExecuteSQL(detail + ")");
        CString person =
            "CREATE TABLE [Person] ([ContactID] LONG, [Name] TEXT(50), [Salutation] TEXT(10), [Title] TEXT(10), "
            "[Company] TEXT(50), [Address Line 1] TEXT(50), [Address Line 2] TEXT(50), [Address Line 3] TEXT(50), "
            "[Address Line 4] TEXT(50), [Postal Code] TEXT(10), [Phone Number] TEXT(20), [FAX Number] TEXT(20), "
            "[Address Country] TEXT(50), [Email Address] TEXT(50), [sUserDefined] TEXT(50)";
        if (v9) person += ", [sMobileNumber] TEXT(20)";
        db.ExecuteSQL(person + ")");
        db.ExecuteSQL(
            "CREATE TABLE [PaymentMethods] ([nID] LONG, [bInBuilt] BIT, [bEnabled] BIT, [bDefault] BIT, "
            "[bAllLocations] BIT, [nSort] LONG, [bDescriptionInPrompts] BIT, [nPromptPhase] LONG, [nPromptID] LONG, "
            "[sDescription] TEXT(50), [bCustomerUseOnly] BIT, [sPreprocessedMethodName] TEXT(50))");
        // The id 5 is the [Payment Option] given to every order below. The two names differ so
        // that a test can tell which one was imported: it expects 'Credit Card', not 'Card'.
        db.ExecuteSQL(
            "INSERT INTO [PaymentMethods] ([nID], [sDescription], [sPreprocessedMethodName]) VALUES (5, "
            "'Card', 'Credit Card')");
        db.ExecuteSQL("CREATE TABLE [PaymentHistory] ([OrderNumber] LONG, [DateTimeCreated] TEXT(30))");
        db.ExecuteSQL("CREATE TABLE [OrderStatusMessage] ([StatusID] LONG, [CustomStatusMessage] TEXT(50))");
        // Id 3 is the [nCustomMessageStatusID] that orders get from version 11 on, so such an
        // order leads to the text 'Packed'.
        db.ExecuteSQL("INSERT INTO [OrderStatusMessage] VALUES (3, 'Packed')");
        db.ExecuteSQL("CREATE TABLE [Product] ([Product Reference] TEXT(50), [nCostPrice] LONG)");
        db.ExecuteSQL("INSERT INTO [Product] VALUES ('MUG', 350)");
        if (m_custom) {
            CString custom = "CREATE TABLE [VN_ZVP_OrderDetail] ([VN_OrderSequenceNumber] LONG";
            // Makes columns C1 to C50. These 50 are the difference between the bound column counts
            // with and without custom fields, so the loop's end must agree with the import's
            // count.
            for (int i = 1; i <= 50; ++i) custom += ", [C" + CString(std::to_string(i).c_str()) + "] TEXT(255)";
            db.ExecuteSQL(custom + ")");
        }
        // Runs on over the whole catalog and does not restart for each order. It serves as both
        // the line's id and its sequence number, so lines sort in the order in which the rows were
        // given.
        long detailId = 0;
        std::set<long> orders;
        for (const CatalogRow& r : rows) {
            ++detailId;
            CString sql =
                "INSERT INTO [OrderDetail] ([OrderDetailID], [OrderSequenceNumber], [nSequenceNumber], "
                "[ProductReference], [QuantityOrdered], [Price], [TotalCost], [InformationInput], "
                "[DateInput], [QuantityShipped], [Tax 1], [sProductDescription], [sReportDescription], "
                "[dTax1Rate], [sTax1OpaqueData], [bIsComponent], [QuantityCancelled]";
            // One mark for each of the 17 columns above and the 17 values below, all in the same
            // order. The version blocks extend the three together; adding to only one of them
            // would shift or break the binding.
            CString marks = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
            // The flags are stored as -1 for true and 0 for false, the way Access keeps a Yes/No
            // value. The shipped quantity is set to the ordered quantity, whatever was cancelled.
            CDBParams p = {Long(detailId),    Long(r.order),    Long(detailId),      Text(r.product),
                           Long(r.quantity),  Double(r.price),  Double(r.lineTotal), Text(r.information),
                           Text(r.dateInput), Long(r.quantity), Double(r.tax),       Text(r.description),
                           Text(r.report),    Double(2000),     Text(r.opaque),      Long(r.component ? -1 : 0),
                           Long(r.cancelled)};
            if (v6) {
                sql += ", [nLineType], [bNoOrderLineForMainProduct]";
                marks += ", ?, ?";
                p.push_back(Long(r.lineType));
                p.push_back(Long(r.noLineForMain ? -1 : 0));
            }
            if (v7) {
                sql += ", [bComponentsAsSepOrderLines]";
                marks += ", ?";
                p.push_back(Long(r.separate ? -1 : 0));
            }
            db.ExecuteSQL(sql + ") VALUES (" + marks + ")", p);
            // insert reports false for an order already seen, so a further row adds its detail
            // line and nothing else. Four rows of order 1 give four lines, but one order, two
            // persons and one payment.
            if (!orders.insert(r.order).second) continue;
            // Each order has two contacts of its own: the even id for the invoice and the odd one
            // for delivery. Order 3 gets 6 and 7, so ids of different orders never meet. The order
            // row below repeats these formulas and must change with them.
            for (long contact : {r.order * 2, r.order * 2 + 1}) {
                CString personSql =
                    "INSERT INTO [Person] ([ContactID], [Name], [Company], [Address Line 1], "
                    "[Address Line 4], [Postal Code], [Phone Number], [Address Country], "
                    "[Email Address], [sUserDefined]";
                CString personMarks = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
                // Only the invoice person carries the row's name and the code "I"; the delivery
                // person is "Ann Other" with "D". A test can thus see which of the two was read.
                CDBParams pp = {Long(contact),           Text(contact % 2 ? "Ann Other" : r.name),
                                Text("O'Brien & Co"),    Text(kStreet),
                                Text("Yorkshire"),       Text("LS1 1AA"),
                                Text("0113 496 0000"),   Text("United Kingdom"),
                                Text("zoe@example.com"), Text(contact % 2 ? "D" : "I")};
                if (v9) {
                    personSql += ", [sMobileNumber]";
                    personMarks += ", ?";
                    pp.push_back(Text(contact % 2 ? "" : "07700 900000"));
                }
                db.ExecuteSQL(personSql + ") VALUES (" + personMarks + ")", pp);
            }
            // Comes after the persons are written, so they exist even without an order table. It
            // also skips the custom and payment history rows of the order.
            if (m_noOrderTable) continue;
            CString orderSql =
                "INSERT INTO [Order] ([Order Sequence Number], [Order Number], [Currency], [How Find Site], "
                "[Reason For Purchase], [Total Cost], [Shipping Total Cost], [Shipping Tax Cost 1], "
                "[Tax Total Cost 1], [Order Total Cost], [Date Ordered], [Date Received], [Date Order Finished], "
                "[nPaymentStatus], [Payment Option], [dHandlingCost], [dHandlingTax1], [Discount Cost], "
                "[bOrderIsDeleted], [InvoiceContactID], [DeliverContactID]";
            // The 0 between the marks is the value of [bOrderIsDeleted], written as a literal.
            // There are therefore 21 columns but only 20 marks and 20 values.
            CString orderMarks = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?";
            CDBParams op = {Long(r.order),
                            Text(r.number),
                            Text("GBP"),
                            Text("Friend's tip"),
                            Text("Gift"),
                            Double(r.totalCost),
                            Double(250),
                            Double(50),
                            Double(r.taxTotal),
                            Double(r.grandTotal),
                            Text(r.dateOrdered),
                            Text("2026-12-27 11:00:00"),
                            Text(""),
                            Long(r.paymentStatus),
                            Long(5),
                            Double(0),
                            Double(0),
                            Double(r.discount),
                            Long(r.order * 2),
                            Long(r.order * 2 + 1)};
            if (v7) {
                orderSql += ", [nColor], [sJournal]";
                orderMarks += ", ?, ?";
                op.push_back(Long(255));
                op.push_back(Text("Note; [x]"));
            }
            if (v11) {
                orderSql += ", [nCustomMessageStatusID], [sTrackingCode]";
                orderMarks += ", ?, ?";
                op.push_back(Long(3));
                op.push_back(Text("TRK1"));
            }
            db.ExecuteSQL(orderSql + ") VALUES (" + orderMarks + ")", op);
            // Needs both the table and a value: a catalog with the custom table but an empty
            // custom1 keeps that table empty.
            if (m_custom && !r.custom1.empty())
                db.ExecuteSQL("INSERT INTO [VN_ZVP_OrderDetail] ([VN_OrderSequenceNumber], [C1]) VALUES (?, ?)",
                              {Long(r.order), Text(r.custom1)});
            db.ExecuteSQL("INSERT INTO [PaymentHistory] VALUES (?, '2026-12-27 10:20:00')", {Long(r.order)});
        }
        // Older catalogs hold Windows-1252 bytes, which the layer would not store as text.
        if (m_1252) {
            // Runs after all rows are in, as it finds them by their stored text. Both values are
            // tried on both columns, so some updates match nothing. A name other than kName is not
            // converted and stays as it was stored.
            for (const char* column : {"[Person].[Name]", "[Person].[Address Line 1]"}) {
                // Cuts the table off the qualified column: "[Person].[Name]" gives "[Person]".
                const std::string table = std::string(column).substr(0, std::string(column).find('.'));
                for (const char* value : {kName, kStreet}) {
                    std::string hex;
                    // The byte must be unsigned. As a signed char, 0xE9 would be widened to
                    // FFFFFFE9, and the three-byte buffer would keep "FF" instead of "E9".
                    for (unsigned char c : ToWindows1252(value)) {
                        char b[3];
                        std::snprintf(b, sizeof b, "%02X", c);
                        hex += b;
                    }
                    // A hex blob cast to TEXT keeps its bytes unchanged in SQLite, so bytes that
                    // are not valid UTF-8 get into a text column. The WHERE value is bound as
                    // ordinary text and so matches rows that are not yet converted.
                    db.ExecuteSQL(CString("UPDATE ") + table.c_str() + " SET " + column + " = CAST(X'" + hex.c_str() +
                                      "' AS TEXT) WHERE " + column + " = ?",
                                  {CDBValue::FromText(value)});
                    // Only the name in the name column has to match. Without this check a catalog
                    // that was never converted could let a Windows-1252 test pass on UTF-8 text.
                    if (std::string(column).find("Name") != std::string::npos && value == kName) {
                        EXPECT_GT(db.GetRowsAffected(), 0);
                    }
                }
            }
        }
        db.Close();
    }
    // Has to be set before Write, which reads it both when creating the tables and for each order.
    bool m_noOrderTable = false;

private:
    static CDBValue Long(long v) { return CDBValue::FromLong(v); }
    static CDBValue Double(double v) { return CDBValue::FromDouble(v); }
    static CDBValue Text(const std::string& v) { return CDBValue::FromText(v); }

    CString m_file;
    long m_version;
    bool m_custom;
    bool m_1252;
};

}  // namespace shopfile
