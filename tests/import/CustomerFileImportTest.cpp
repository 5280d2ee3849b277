// The customer file import on both engines: a header of a few columns mapped
// onto the customer file's, blank lines and lines without an ID left out and
// logged, hostile and accented names kept (UTF-8 with a byte-order mark and
// Windows-1252), a second import adding nothing, and a line the site refuses
// neither counted nor numbered while the others are stored.
#include <string>

#include "../database/HelperSite.h"
#include "database/BoundQuery.h"
#include "import/CustomerFileImport.h"

namespace {

// Runs the customer file import from a CSV written on the spot and compares three results: the
// count ImportFile returns, the comma-separated customer numbers it hands back, and the rows then
// found in TCustomer. The tests share the fixture's connection, so SeqOf can ask the same site
// which number a customer got. Message boxes raised on the way are collected in boxes, which stays
// empty except where a refused insert is provoked. SKIP_HELPER_SITE comes first in a test, before
// the site is touched.
class CustomerFileImportTest : public HelperSiteTest {
protected:
    CString Path() {
        EXPECT_TRUE(MakeFolders(Home() + "customer files"));
        return Home() + "customer files/my customers.csv";
    }
    long SeqOf(const char* id) {
        return QueryBoundLong(*conn, "SELECT nCustSeq FROM TCustomer WHERE sBuyerID = ?", {BoundText(id)});
    }
    // Joins the numbers in the order the IDs are given, in the form ImportFile fills in, for
    // example 4,5,6. The IDs therefore have to be listed in file order for the comparison to hold.
    CString SeqsOf(std::initializer_list<const char*> ids) {
        CString all;
        for (const char* id : ids) {
            CString one;
            one.Format("%ld", SeqOf(id));
            all += (all.IsEmpty() ? "" : ",") + one;
        }
        return all;
    }
};

TEST_P(CustomerFileImportTest, AFewColumnsAreMappedAndLinesWithoutIdLeftOut) {
    SKIP_HELPER_SITE();
    theLog.SetLogToFile(1);
    const CString path = Path();
    // Header names match despite a leading blank or capitals (EMAIL). The backslash before a comma
    // is plain text and does not escape it, while doubled quotes inside a quoted value become one.
    WriteWholeFile(path,
                   "ID, Name,EMAIL,Notes,Type,Extra\r\n"
                   "\r\n"
                   "C-1,O'Brien \\,ob@example.com,\"said \"\"hi\"\"\",7,x\r\n"
                   "\r\n"
                   ",Nobody,,,,\r\n"
                   "C-2,Ann,,,,\r\n"
                   "C-3,Bob,,,1,\r\n");
    // The table is emptied for each kind, so the second round inserts its rows again instead of
    // meeting the IDs of the first.
    for (const char* kind : {"Customer", "Supplier"}) {
        Exec("DELETE FROM TCustomer");
        CString numbers;
        EXPECT_EQ(CCustomerFileImport(path, false, false).ImportFile(numbers, kind, conn.get()), 3) << kind;
        EXPECT_EQ(numbers, SeqsOf({"C-1", "C-2", "C-3"})) << kind;
        // A type that is no row kind becomes the kind imported; suppliers are all suppliers.
        const bool suppliers = CString(kind) == "Supplier";
        // Address and company have no column in the file and come out empty. As customers, the
        // types 7, empty and 1 become 0, 0 and 1; as suppliers they become 2 throughout.
        EXPECT_EQ(Rows("SELECT sBuyerID, sName, sEmail, sNotes, sAddress1, sCompany, nType FROM TCustomer ORDER BY "
                       "sBuyerID"),
                  suppliers ? "C-1|O'Brien \\|ob@example.com|said \"hi\"|||2;C-2|Ann|||||2;C-3|Bob|||||2;"
                            : "C-1|O'Brien \\|ob@example.com|said \"hi\"|||0;C-2|Ann|||||0;C-3|Bob|||||1;")
            << kind;
    }
    // Without a mailing column the customers are included in mailings.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TCustomer WHERE bIncMailings <> 0"), "3");
    const std::string log = LogText();
    for (const char* line : {"Removing blank lines", "2 blank lines removed",
                             "The following fields appear in the file but are not read in: [Extra]",
                             "Line removed - does not have a valid main field ID [Nobody,", "3 Suppliers imported"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(CustomerFileImportTest, AccentedNamesInEitherEncodingAndASecondImportAddsNothing) {
    SKIP_HELPER_SITE();
    const CString path = Path();
    // The literals are split after the sharp s because a hex escape takes in following hex digits,
    // and the e of the street name is one.
    const struct {
        const char* encoding;
        std::string text;
    } files[] = {
        {"UTF-8",
         "\xEF\xBB\xBFName,ID,Address1\r\nZo\xC3\xAB M\xC3\xBCller,Z-1,Stra\xC3\x9F"
         "e 5\r\n"},
        {"Windows-1252",
         "Name,ID,Address1\r\nZo\xEB M\xFCller,Z-1,Stra\xDF"
         "e 5\r\n"},
    };
    for (const auto& f : files) {
        Exec("DELETE FROM TCustomer");
        // The second pass also returns 1: a line whose ID exists already still counts, though the
        // table keeps its single row.
        for (int pass = 0; pass < 2; ++pass) {
            WriteWholeFile(path, f.text);
            CString numbers;
            EXPECT_EQ(CCustomerFileImport(path, false, false).ImportFile(numbers, "Customer", conn.get()), 1);
            EXPECT_EQ(Rows("SELECT sName, sBuyerID, sAddress1 FROM TCustomer"), "Zoë Müller|Z-1|Straße 5;")
                << f.encoding << " pass " << pass;
        }
    }
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(CustomerFileImportTest, ALineTheSiteRefusesIsNeitherCountedNorNumbered) {
    SKIP_HELPER_SITE();
    if (IsServer(GetParam()))
        Exec(
            "CREATE TRIGGER TRefuseCustomer BEFORE INSERT ON TCustomer FOR EACH ROW IF NEW.sBuyerID = 'BAD' THEN "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    else
        Exec(
            "CREATE TRIGGER TRefuseCustomer BEFORE INSERT ON TCustomer WHEN NEW.sBuyerID = 'BAD' BEGIN SELECT "
            "RAISE(ABORT, 'refused'); END");
    const CString path = Path();
    // The refused line stands between two good ones, so the count of 2 shows that the import goes
    // on after a failed insert.
    WriteWholeFile(path, "ID,Name\r\nA-1,Ann\r\nBAD,Refused\r\nA-2,Bob\r\n");
    CString numbers;
    EXPECT_EQ(CCustomerFileImport(path, false, false).ImportFile(numbers, "Customer", conn.get()), 2);
    EXPECT_EQ(numbers, SeqsOf({"A-1", "A-2"}));
    EXPECT_EQ(Rows("SELECT sBuyerID FROM TCustomer ORDER BY sBuyerID"), "A-1;A-2;");
    EXPECT_NE(LogText().find("The line of ID [BAD] could not be stored"), std::string::npos);
    EXPECT_FALSE(boxes.empty()) << "the refused statement is reported";
    // A file that is not there imports nothing.
    EXPECT_EQ(CCustomerFileImport(Home() + "none.csv", false, false).ImportFile(numbers, "Customer", conn.get()), -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomerFileImportTest, ALL_ENGINES,
                         EngineName);

}  // namespace
