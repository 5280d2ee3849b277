// The customer export file on both engines: what it holds, a round trip
// through an empty site giving the same bytes and rows, and the reader's
// quotes, line breaks and 18-column files.
#include <gtest/gtest.h>

#include "../database/HelperSite.h"
#include "database/BoundQuery.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "import/CustomerFileImport.h"
#include "import/CustomerFileReader.h"
#include "import/OrderConverter.h"
#include "orders/CustomerExportFile.h"

namespace {

// Customer rows are inserted, written to a file, read back and stored again, and both the file
// text and the table rows must come out unchanged. One test stores the parsed rows through a
// converter, whose ProcessFile does nothing because the rows are handed over directly; another
// goes through the file import. The fixture's helpers run in a fixed order: fill the table,
// export, take a snapshot, empty the table, import, compare. The reader tests at the end need no
// database and check parsing alone.
class CPlainConverter : public COrderConverter {
public:
    using COrderConverter::COrderConverter;
    bool ProcessFile() override { return true; }
};

struct Customer {
    const char* name;
    const char* id;
    const char* company;
    const char* address1;
    const char* notes;
    long type;
    bool wholesale, mailings;
};
// Each row holds text that breaks careless quoting: non-ASCII letters, quotes with a comma, a line
// break inside a value, an empty name, and a backslash at the end of a value. The IDs differ, so
// sorting by them gives one fixed order.
const Customer kCustomers[] = {
    {"Zoë Müller", "Z-1", "", "Straße 5", "", 0, false, true},
    {"Ann O'Brien", "O'B", "Bob \"The Shop\", Ltd", "1, High St, Cork", "Line 1\r\nLine 2", 1, true, false},
    {"", "E-3", "", "", "", 0, false, false},
    {"'; DROP TABLE TOrder; --", "D-4", "C:\\Temp \\", "x", "\"quoted\"", 0, true, true},
};

class CustomerFileRoundTripTest : public HelperSiteTest {
protected:
    void AddCustomers() {
        // The stored value for true differs by engine, -1 on SQLite and 1 otherwise, yet the file
        // must show 1 for both.
        const long yes = GetParam() == Engine::Sqlite ? -1 : 1;
        // The rows get numbers 10 to 13 in array order; the test that skips rows counts on this.
        long seq = 10;
        for (const Customer& c : kCustomers)
            ASSERT_TRUE(ExecuteBound(*conn,
                                     "INSERT INTO TCustomer (nCustSeq, sName, sBuyerID, sCompany, sAddress1, sNotes, "
                                     "sPostCode, nType, nState, bWholesale, bIncMailings) VALUES (?, ?, ?, ?, ?, ?, "
                                     "'AB1 2CD', ?, 0, ?, ?)",
                                     {BoundLong(seq++), BoundText(c.name), BoundText(c.id), BoundText(c.company),
                                      BoundText(c.address1), BoundText(c.notes), BoundLong(c.type),
                                      BoundLong(c.wholesale ? yes : 0), BoundLong(c.mailings ? yes : 0)}));
    }
    // Every row ticked but the ones named.
    CString Export(const CString& path, long& written, std::vector<long> skipped = {}) {
        CTVLOAddress rs(&conn->m_database);
        // The sort decides the order of lines in the file, so two exports can be compared byte for
        // byte.
        rs.m_strSort = "nCustSeq";
        rs.Open();
        CString ids;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            if (std::find(skipped.begin(), skipped.end(), rs.m_nCustSeq) != skipped.end()) continue;
            CString id;
            // Each ticked number stands in its own braces, so skipping 10 and 12 gives "{11}{13}"
            // and one number cannot match inside a longer one.
            id.Format("{%ld}", rs.m_nCustSeq);
            ids += id;
        }
        CString error;
        // The loop above has already moved the recordset to its end, so the export cannot count on
        // being handed the first row.
        written = ExportCustomers(rs, ids, path, error);
        return error;
    }
    // nCustSeq is left out of the snapshot, so rows stored again under other numbers still compare
    // equal.
    CString Table() {
        return Rows(
            "SELECT sName, sBuyerID, sCompany, sAddress1, sNotes, sPostCode, sCountry, nType, bWholesale, "
            "bIncMailings FROM TCustomer ORDER BY sBuyerID");
    }
};

TEST_P(CustomerFileRoundTripTest, ExportImportExportGivesTheSameBytesAndRows) {
    SKIP_SITE_WITHOUT_MARIADB();
    AddCustomers();
    const CString first = Home() + "exports and more/customer list.csv";
    long written = 0;
    EXPECT_EQ(Export(first, written), "");
    ASSERT_EQ(written, 4);
    const CString text = ReadFileText(first);
    EXPECT_EQ(text.Left(text.Find("\r\n")),
              "Name,ID,Company,Address1,Address2,Address3,Address4,County,PostCode,Country,VATNumber,Fax,Tel,"
              "Email,Type,Code,Notes,Wholesale,IncMailing");
    // The leading line break pins the match to the start of a line. Inner quotes are doubled, the
    // line break in the notes stays inside its quotes, and columns the insert never filled come
    // out as "".
    EXPECT_NE(
        text.Find("\r\n\"Ann O'Brien\",\"O'B\",\"Bob \"\"The Shop\"\", Ltd\",\"1, High St, Cork\",\"\",\"\","
                  "\"\",\"\",\"AB1 2CD\",\"\",\"\",\"\",\"\",\"\",\"1\",\"\",\"Line 1\r\nLine 2\",\"1\",\"0\"\r\n"),
        -1)
        << text.GetString();
    EXPECT_EQ(text.Right(2), "\r\n");
    // Taken before the delete, as this is what the imported rows are measured against.
    const CString before = Table();

    Exec("DELETE FROM TCustomer");
    std::vector<CustomerFileRow> rows;
    CString error;
    ASSERT_TRUE(ReadCustomerFile(first, rows, error)) << error.GetString();
    ASSERT_EQ(rows.size(), 4u);
    CImportSettingsRecord settings;
    settings.nConverterType = 4;
    // The converter gets a plain pointer; the fixture keeps the connection, which has to outlive
    // the converter.
    settings.pConnection = conn.get();
    CPlainConverter converter(settings);
    EXPECT_EQ(StoreCustomerFileRows(converter, rows, false), 4);
    EXPECT_EQ(Table(), before);

    const CString second = Home() + "exports and more/again.csv";
    EXPECT_EQ(Export(second, written), "");
    EXPECT_EQ(written, 4);
    // The second export is sorted by nCustSeq again, so equal bytes also show that the rows were
    // stored in file order.
    EXPECT_EQ(ReadFileText(second), text);
    // The message is built only when the check fails, so boxes[0] is not touched while the list is
    // empty.
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// The same round trip through the manager's file import.
TEST_P(CustomerFileRoundTripTest, TheFileImportGivesTheSameRowsAndBytes) {
    SKIP_SITE_WITHOUT_MARIADB();
    AddCustomers();
    const CString first = Home() + "round trip/first export.csv";
    long written = 0;
    EXPECT_EQ(Export(first, written), "");
    const CString before = Table();
    Exec("DELETE FROM TCustomer");
    CString numbers;
    EXPECT_EQ(CCustomerFileImport(first, false, false).ImportFile(numbers, "Customer", conn.get()), 4);
    EXPECT_EQ(Table(), before);
    const CString second = Home() + "round trip/second export.csv";
    EXPECT_EQ(Export(second, written), "");
    EXPECT_EQ(ReadFileText(second), ReadFileText(first));
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

TEST_P(CustomerFileRoundTripTest, OnlyTickedRowsInRecordsetOrderAndAFailedWriteSaysSo) {
    SKIP_SITE_WITHOUT_MARIADB();
    AddCustomers();
    const long first = 10;
    const CString path = Home() + "ticked.csv";
    long written = 0;
    // Leaving out 10 and 12 keeps 11 and 13, which are the second and fourth customers, O'B and
    // D-4.
    EXPECT_EQ(Export(path, written, {first, first + 2}), "");
    EXPECT_EQ(written, 2);
    std::vector<CustomerFileRow> rows;
    CString error;
    ASSERT_TRUE(ReadCustomerFile(path, rows, error));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].values[1], "O'B");
    EXPECT_EQ(rows[1].values[1], "D-4");
    EXPECT_EQ(rows[1].values[3], "x");
    // The backslash before the closing quote is plain text and must not swallow that quote.
    EXPECT_EQ(rows[1].values[2], "C:\\Temp \\");

    // A folder where the file should go: nothing written, the reason given.
    WriteWholeFile(Home() + "blocker", "x");
    // "blocker" is a plain file, so nothing can be created beneath it and the open fails.
    EXPECT_EQ(Export(Home() + "blocker/list.csv", written), "Unable to open " + Home() + "blocker/list.csv");
    // A failure gives -1, which sets it apart from an export that wrote 0 rows.
    EXPECT_EQ(written, -1);
    EXPECT_EQ(ReadFileText(Home() + "blocker"), "x");
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomerFileRoundTripTest, ALL_ENGINES,
                         EngineName);

class CustomerFileReaderTest : public ProgramStateTest {};

TEST_F(CustomerFileReaderTest, QuotesLineBreaksAndEighteenColumns) {
    const CString path = Home() + "old shop.csv";
    // The first record has 18 values and ends in CRLF, the last has 19 and ends in a bare LF; the
    // empty line between them gives no row.
    WriteWholeFile(path,
                   "\"A \"\"B\"\"\",\"id1\",Co,\"1\n2\",,,,,,UK,,,,,1,,\"n,o\",1\r\n"
                   "\r\n"
                   "x,id2,,,,,,,,,,,,,0,,,0,1\n");
    std::vector<CustomerFileRow> rows;
    CString error;
    ASSERT_TRUE(ReadCustomerFile(path, rows, error)) << error.GetString();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].values[0], "A \"B\"");
    EXPECT_EQ(rows[0].values[3], "1\n2");
    EXPECT_EQ(rows[0].values[9], "UK");
    EXPECT_EQ(rows[0].values[16], "n,o");
    EXPECT_EQ(rows[0].values[17], "1");
    // With 18 values there is no mailing column, and the flag tells that apart from a mailing
    // value of 0.
    EXPECT_FALSE(rows[0].hasMailing);
    EXPECT_TRUE(rows[1].hasMailing);
    EXPECT_EQ(rows[1].values[18], "1");

    // Without a header a line has 18 or 19 values.
    WriteWholeFile(path, "\"a\",\"b\",\"c\"\r\n");
    EXPECT_FALSE(ReadCustomerFile(path, rows, error));
    EXPECT_NE(error.Find("has 3 values"), -1) << error.GetString();
    // The two rows of the earlier read must be gone, so a failed read leaves no stale rows for a
    // caller to store.
    EXPECT_TRUE(rows.empty());
    // A header names the columns, in any order and case; others are not read.
    WriteWholeFile(
        path,
        "\r\n id,NAME,Email,Notes,Extra\r\n\r\nB-1,\"O'Brien \"\"B\"\"\",b@x,\"two\r\nlines\",x\r\n,No id,,,\r\n");
    CustomerFileInfo info;
    ASSERT_TRUE(ReadCustomerFile(path, rows, error, &info)) << error.GetString();
    ASSERT_EQ(rows.size(), 2u);
    // Values keep their fixed index whatever the column order: "id" is the first column here but
    // still lands in values[1], and NAME in values[0].
    EXPECT_EQ(rows[0].values[1], "B-1");
    EXPECT_EQ(rows[0].values[0], "O'Brien \"B\"");
    EXPECT_EQ(rows[0].values[13], "b@x");
    EXPECT_EQ(rows[0].values[16], "two\r\nlines");
    EXPECT_EQ(rows[0].values[3], "");
    EXPECT_FALSE(rows[0].hasMailing);
    EXPECT_EQ(rows[1].values[1], "");
    EXPECT_EQ(info.notRead, "Extra");
    // One blank line stands before the header and one after it; the break inside the quoted notes
    // is not counted.
    EXPECT_EQ(info.blankLines, 2);
    EXPECT_FALSE(ReadCustomerFile(Home() + "missing.csv", rows, error));
    EXPECT_EQ(error, "Unable to open " + Home() + "missing.csv");
}

}  // namespace
