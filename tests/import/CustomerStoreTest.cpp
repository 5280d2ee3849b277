// The customer manager's store of one row and the customer file import on
// both engines: hostile texts kept, a new ID that exists refused, an edit over
// a changed row refused; two processes adding one ID make one row, and two
// saving one customer lose nothing silently.
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "../database/HelperSite.h"
#include "ChildRole.h"
#include "database/BoundQuery.h"
#include "import/CustomerDetailsStore.h"
#include "import/CustomerFileImport.h"

namespace {

CustomerDetailsValues Values(const char* id, const char* name) {
    CustomerDetailsValues v;
    v.id = id;
    v.name = name;
    v.address[0] = "Straße 5";
    v.company = "Bob \"The Shop\", Ltd";
    v.notes = "Line 1\r\nLine 2";
    v.wholesale = true;
    return v;
}

const char* ResultName(CustomerStoreResult r) {
    switch (r) {
    case CustomerStoreResult::Stored: return "stored";
    case CustomerStoreResult::IdTaken: return "taken";
    case CustomerStoreResult::ChangedElsewhere: return "changed";
    case CustomerStoreResult::Failed: break;
    }
    return "failed";
}

class CustomerStoreTest : public HelperSiteTest {
protected:
    long SeqOf(const char* id) {
        return QueryBoundLong(*conn, "SELECT nCustSeq FROM TCustomer WHERE sBuyerID = ?", {BoundText(id)});
    }
    // Starts two children in the role, waits for both and gives their results.
    std::vector<std::string> TwoChildren(const char* role) {
        const CString a = Home() + "a.txt", b = Home() + "b.txt";
        const CString go = Home() + "go";
        HANDLE first =
            StartChild("CustomerStoreChild.Stores", role, m_schema + "|" + a + "|" + go + "|one", "import_tests");
        HANDLE second =
            StartChild("CustomerStoreChild.Stores", role, m_schema + "|" + b + "|" + go + "|two", "import_tests");
        // Both children have read the row (each wrote its ready file) before either stores.
        for (int i = 0; i < 600 && !(std::ifstream(a + ".ready") && std::ifstream(b + ".ready")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        WriteWholeFile(go, "go");
        EXPECT_EQ(FinishChild(first, 120000), 0u);
        EXPECT_EQ(FinishChild(second, 120000), 0u);
        std::vector<std::string> results = {ReadWholeFile(a), ReadWholeFile(b)};
        std::sort(results.begin(), results.end());
        return results;
    }
};

TEST_P(CustomerStoreTest, NewRowsEditsAndRefusals) {
    SKIP_HELPER_SITE();
    const char* const ids[] = {"O'Brien \\", "Zoë", "'; DROP TABLE TOrder; --"};
    for (const char* id : ids)
        EXPECT_EQ(StoreCustomerDetails(*conn, 0, Values(id, id), -1, nullptr), CustomerStoreResult::Stored) << id;
    for (const char* id : ids) {
        CustomerDetailsValues back;
        ASSERT_TRUE(ReadCustomerDetails(*conn, SeqOf(id), back)) << id;
        EXPECT_EQ(back.id, id);
        EXPECT_EQ(back.name, id);
        EXPECT_EQ(back.company, "Bob \"The Shop\", Ltd");
        EXPECT_EQ(back.notes, "Line 1\r\nLine 2");
        EXPECT_TRUE(back.wholesale);
        EXPECT_FALSE(back.mailings);
    }
    // A new row whose ID exists by now changes nothing.
    EXPECT_EQ(StoreCustomerDetails(*conn, 0, Values("Zoë", "Someone else"), -1, nullptr), CustomerStoreResult::IdTaken);
    EXPECT_EQ(Rows("SELECT sName FROM TCustomer WHERE sBuyerID = ?", {BoundText("Zoë")}), "Zoë;");

    // An edit over the listed values is stored; over a row changed since, refused.
    const long seq = SeqOf("O'Brien \\");
    CustomerDetailsValues listed;
    ASSERT_TRUE(ReadCustomerDetails(*conn, seq, listed));
    CustomerDetailsValues edited = listed;
    edited.tel = "0123";
    edited.mailings = true;
    EXPECT_EQ(StoreCustomerDetails(*conn, 0, edited, seq, &listed), CustomerStoreResult::Stored);
    edited.tel = "0999";
    EXPECT_EQ(StoreCustomerDetails(*conn, 0, edited, seq, &listed), CustomerStoreResult::ChangedElsewhere);
    EXPECT_EQ(Rows("SELECT sTel, bIncMailings FROM TCustomer WHERE nCustSeq = ?", {BoundLong(seq)}),
              GetParam() == Engine::Sqlite ? "0123|-1;" : "0123|1;");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM TCustomer"), "3;");

    // Notes longer than the list reads them: the edit is still stored (the writer keeps 10,000 characters).
    CString notes;
    for (int i = 0; i < 10010; ++i) notes += i % 2 ? "ë" : "n";
    Exec("UPDATE TCustomer SET sNotes = ? WHERE nCustSeq = ?", {BoundText(notes), BoundLong(seq)});
    ASSERT_TRUE(ReadCustomerDetails(*conn, seq, listed));
    edited = listed;
    edited.tel = "0777";
    EXPECT_EQ(StoreCustomerDetails(*conn, 0, edited, seq, &listed), CustomerStoreResult::Stored);
    EXPECT_EQ(Rows("SELECT sTel FROM TCustomer WHERE nCustSeq = ?", {BoundLong(seq)}), "0777;");
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// A header maps the columns by name; lines without an ID and blank lines are
// left out; a type that is no row kind becomes the kind imported.
TEST_P(CustomerStoreTest, FileImportMapsColumnsByName) {
    SKIP_HELPER_SITE();
    const CString path = Home() + "my files/customers.csv";
    ASSERT_TRUE(MakeFolders(Home() + "my files"));
    WriteWholeFile(path,
                   "ID,Name,Email,Notes,Type,Extra\r\n"
                   "\r\n"
                   "C-1,\"O'Brien \"\"Bob\"\"\",bob@x,\"two\r\nlines\",7,x\r\n"
                   ",No ID,,,,\r\n"
                   "C-2,Zoë,,,1,\r\n");
    CString numbers;
    CCustomerFileImport import(path, false, false);
    EXPECT_EQ(import.ImportFile(numbers, "Customer", conn.get()), 2);
    EXPECT_EQ(numbers, [&] {
        CString n;
        n.Format("%ld,%ld", SeqOf("C-1"), SeqOf("C-2"));
        return n;
    }());
    EXPECT_EQ(Rows("SELECT sBuyerID, sName, sEmail, sNotes, nType FROM TCustomer ORDER BY sBuyerID"),
              "C-1|O'Brien \"Bob\"|bob@x|two\r\nlines|0;C-2|Zoë|||1;");
    // Again without overwrite: the rows stay; with it they are updated.
    WriteWholeFile(path, "ID,Name\r\nC-1,New name\r\n");
    numbers.Empty();
    EXPECT_EQ(CCustomerFileImport(path, false, false).ImportFile(numbers, "Customer", conn.get()), 1);
    EXPECT_EQ(Rows("SELECT sName FROM TCustomer WHERE sBuyerID = 'C-1'"), "O'Brien \"Bob\";");
    EXPECT_EQ(CCustomerFileImport(path, true, false).ImportFile(numbers, "Customer", conn.get()), 1);
    EXPECT_EQ(Rows("SELECT sName FROM TCustomer WHERE sBuyerID = 'C-1'"), "New name;");
    // Suppliers are stored as suppliers.
    WriteWholeFile(path, "ID,Name,Type\r\nS-1,Supplies,0\r\n");
    EXPECT_EQ(CCustomerFileImport(path, false, false).ImportFile(numbers, "Supplier", conn.get()), 1);
    EXPECT_EQ(Rows("SELECT nType FROM TCustomer WHERE sBuyerID = 'S-1'"), "2;");
    // A file that is not there imports nothing.
    EXPECT_EQ(CCustomerFileImport(Home() + "none.csv", false, false).ImportFile(numbers, "Customer", conn.get()), -1);
    EXPECT_TRUE(boxes.empty()) << boxes[0].GetString();
}

// Child: reads row 1 (or nothing for a new row), waits for the go file, then
// stores; writes what came of it.
TEST(CustomerStoreChild, Stores) {
    SKIP_UNLESS_CHILD();
    std::stringstream arg(getenv("TVLO_TEST_ARG"));
    std::string schema, out, go, name;
    std::getline(arg, schema, '|');
    std::getline(arg, out, '|');
    std::getline(arg, go, '|');
    std::getline(arg, name, '|');
    UseSiteOfParent(schema.c_str());
    std::vector<CString> boxes;
    RecordMessageBoxes(boxes);
    CDatabaseConnection conn;
    ASSERT_TRUE(conn.IsOpen());
    const bool adding = CString(ChildRole()) == "add";
    CustomerDetailsValues listed;
    if (!adding) {
        ASSERT_TRUE(ReadCustomerDetails(conn, 1, listed));
    }
    WriteWholeFile((out + ".ready").c_str(), "ready");
    for (int i = 0; i < 1200 && !std::ifstream(go); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    CustomerStoreResult result;
    if (adding) {
        result = StoreCustomerDetails(conn, 0, Values("O'Brien", name.c_str()), -1, nullptr);
    } else {
        CustomerDetailsValues edited = listed;
        edited.tel = name.c_str();
        result = StoreCustomerDetails(conn, 0, edited, 1, &listed);
    }
    WriteWholeFile(out.c_str(), ResultName(result));
    _exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST_P(CustomerStoreTest, TwoAddingOneNewIdMakeOneRow) {
    SKIP_HELPER_SITE();
    EXPECT_EQ(TwoChildren("add"), (std::vector<std::string>{"stored", "taken"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM TCustomer WHERE sBuyerID = 'O''Brien'"), "1;");
}

TEST_P(CustomerStoreTest, TwoSavingOneCustomerLoseNothingSilently) {
    SKIP_HELPER_SITE();
    Exec("INSERT INTO TCustomer (nCustSeq, sBuyerID, sName, nType, nState) VALUES (1, 'C-1', 'Ann', 0, 0)");
    EXPECT_EQ(TwoChildren("edit"), (std::vector<std::string>{"changed", "stored"}));
    const CString tel = Rows("SELECT sTel FROM TCustomer WHERE nCustSeq = 1");
    EXPECT_TRUE(tel == "one;" || tel == "two;") << tel.GetString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomerStoreTest, ALL_ENGINES, EngineName);

}  // namespace
