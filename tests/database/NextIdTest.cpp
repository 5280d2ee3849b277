// The next invoice number and product id on both engines: stepping past
// numbers orders use, the company counter, the lock held by another process
// and two processes allocating at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChildRole.h"
#include "HelperSite.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/NextId.h"
#include "platform/File.h"

namespace {

constexpr int kAllocationsPerChild = 200;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

bool WaitForPath(const CString& path, int seconds) {
    for (int i = 0; i < seconds * 50; ++i) {
        if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(20);
    }
    return false;
}

// Child: "schema|record folder|out file" (an empty schema: the SQLite site).
TEST(NextIdChild, Allocate) {
    SKIP_UNLESS_CHILD();
    std::vector<std::string> arg = Split(getenv("TVLO_TEST_ARG"), '|');
    ASSERT_EQ(arg.size(), 3u);
    UseSiteOfParent(arg[0].c_str());
    // Short pauses keep the test quick; 30 of them must outlast the other
    // child holding the lock on a loaded machine.
    SetNextIdLockPause(50);
    CDatabaseConnection conn(TRUE);
    ASSERT_TRUE(conn.IsOpen());
    std::ofstream out(arg[2]);
    for (int i = 0; i < kAllocationsPerChild; ++i)
        out << AllocateNextId(&conn, "00000001", true, true, arg[1].c_str(), false).GetString() << "\n";
}

// Child: takes "COMPANY" in "record folder", writes "ready file" and holds it
// until "done file" appears.
TEST(NextIdChild, HoldCompany) {
    SKIP_UNLESS_CHILD();
    std::vector<std::string> arg = Split(getenv("TVLO_TEST_ARG"), '|');
    ASSERT_EQ(arg.size(), 3u);
    CLoggedOnRegister reg("LDODR", 30, 20);
    ASSERT_EQ(reg.Update(arg[0].c_str(), "COMPANY", false, false, false), RECORD_FILE_DONE);
    WriteWholeFile(arg[1].c_str(), "ready");
    EXPECT_TRUE(WaitForPath(arg[2].c_str(), 60));
}

class NextIdTest : public HelperSiteTest {
protected:
    void SetUp() override {
        HelperSiteTest::SetUp();
        folder = Home() + "Shared Records";
        ASSERT_TRUE(MakeFolders(folder));
    }
    CString Counter(const char* column = "sInvoiceID") { return Value(CString("SELECT ") + column + " FROM TCompany"); }
    void AddOrder(long seq, const CString& invoice, const CString& salesNum) {
        Exec("INSERT INTO TOrder (nOrderSeq, sInvoiceNumber, sSalesNum) VALUES (?, ?, ?)",
             {BoundLong(seq), BoundText(invoice), BoundText(salesNum)});
    }
    HANDLE StartAs(const char* test, const char* computer, const CString& arg) {
        setenv("VNNAME", computer, 1);
        HANDLE child = StartChild(test, "next-id", arg, "database_tests");
        unsetenv("VNNAME");
        return child;
    }
    CString folder;
};

TEST_P(NextIdTest, StepsPastNumbersInUseAndMovesTheCompanyCounterOn) {
    SKIP_HELPER_SITE();
    // An empty counter starts from the given number; the one after it is stored.
    Exec("UPDATE TCompany SET sInvoiceID = ''");
    EXPECT_STREQ(AllocateNextId(conn.get(), "INV100", true, true, folder, false), "INV100");
    EXPECT_STREQ(Counter(), "INV101");
    // Orders use 101 as an invoice number and 102 as a sales number.
    AddOrder(1, "INV101", "S-1");
    AddOrder(2, "", "INV102");
    EXPECT_STREQ(AllocateNextId(conn.get(), "ignored", true, true, folder, false), "INV103");
    EXPECT_STREQ(Counter(), "INV104");
    // Without the counter nothing is stored.
    EXPECT_STREQ(AllocateNextId(conn.get(), "INV101", true, false, "", false), "INV103");
    EXPECT_STREQ(Counter(), "INV104");
    // A kept number is stored as it is, once past the numbers in use.
    EXPECT_STREQ(AllocateNextId(nullptr, "INV101", true, true, folder, true), "INV103");
    EXPECT_STREQ(Counter(), "INV103");
    // Invoice numbers step by "InvoiceSeqInc", product ids by 1.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "InvoiceSeqInc", 5);
    EXPECT_STREQ(AllocateNextId(conn.get(), "", true, true, folder, false), "INV103");
    EXPECT_STREQ(Counter(), "INV108");
    EXPECT_STREQ(AllocateNextId(conn.get(), "", false, true, folder, false), "SKU000001");
    EXPECT_STREQ(Counter("sProductID"), "SKU000002");
    // A number with quotes is only a value.
    Exec("UPDATE TCompany SET sInvoiceID = ''");
    EXPECT_STREQ(AllocateNextId(conn.get(), "it's'1", true, true, folder, false), "it's'1");
    EXPECT_STREQ(Counter(), "it's'6");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
    // The lock is released again.
    EXPECT_EQ(GetFileAttributes(folder + "/LDODR.LDF"), INVALID_FILE_ATTRIBUTES);
}

TEST_P(NextIdTest, WithoutACompanyRowTheRowIsMadeAndTheNumberReserved) {
    SKIP_HELPER_SITE();
    Exec("DELETE FROM TCompany");
    EXPECT_STREQ(AllocateNextId(conn.get(), "INV7", true, true, folder, false), "INV7");
    EXPECT_STREQ(AllocateNextId(conn.get(), "INV7", true, true, "", false), "INV8");
    EXPECT_STREQ(Value("SELECT COUNT(*) FROM TCompany"), "1");
    EXPECT_STREQ(Counter(), "INV9");
    // The other counter of the new row starts where a new site's does.
    EXPECT_STREQ(Counter("sProductID"), "SKU000001");
    // A kept product id is stored as it is.
    Exec("DELETE FROM TCompany");
    EXPECT_STREQ(AllocateNextId(conn.get(), "P-5", false, true, "", true), "P-5");
    EXPECT_STREQ(Counter("sProductID"), "P-5");
    EXPECT_STREQ(Counter(), "00000001");
    EXPECT_STREQ(Value("SELECT COUNT(*) FROM TCompany"), "1");
    EXPECT_TRUE(boxes.empty()) << AllBoxes().GetString();
}

TEST_P(NextIdTest, NoFreeNumberInTenThousandStepsGivesNone) {
    SKIP_HELPER_SITE();
    // With a step of 0 the number never moves past the order that uses it.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "InvoiceSeqInc", 0);
    AddOrder(1, "STUCK1", "");
    EXPECT_STREQ(AllocateNextId(conn.get(), "STUCK1", true, true, folder, true), "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("orders use all 10000 numbers from STUCK1"), -1) << boxes[0].GetString();
    EXPECT_STREQ(Counter(), "00000001");
}

TEST_P(NextIdTest, CompanyHeldByAnotherProcessGivesTheReportedFailure) {
    SKIP_HELPER_SITE();
    CString ready = Home() + "ready", done = Home() + "done";
    HANDLE holder = StartAs("NextIdChild.HoldCompany", "OTHERDESK", folder + "|" + ready + "|" + done);
    ASSERT_TRUE(WaitForPath(ready, 30));
    SetNextIdLockPause(10);
    EXPECT_STREQ(AllocateNextId(conn.get(), "00000001", true, true, folder, false), "");
    WriteWholeFile(done, "done");
    EXPECT_EQ(FinishChild(holder), 0u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("OTHERDESK is still allocating one"), -1) << boxes[0].GetString();
    EXPECT_STREQ(Counter(), "00000001");
    // Once it is free the number comes.
    EXPECT_STREQ(AllocateNextId(conn.get(), "00000001", true, true, folder, false), "00000001");
}

TEST_P(NextIdTest, TwoProcessesAllocatingAtOnceNeverGetOneNumber) {
    SKIP_HELPER_SITE();
    // With the shared record folder, without one (the counter's own check alone), and
    // without one nor a company row, which both then make.
    struct Round {
        CString records;
        bool noRow;
    };
    for (const Round& round : {Round{folder, false}, Round{CString(), false}, Round{CString(), true}}) {
        const CString& records = round.records;
        SCOPED_TRACE(records.IsEmpty() ? (round.noRow ? "no record folder, no row" : "no record folder")
                                       : "record folder");
        if (round.noRow) Exec("DELETE FROM TCompany");
        CString a = Home() + "a.txt", b = Home() + "b.txt";
        HANDLE first = StartAs("NextIdChild.Allocate", "DESK-A", m_schema + "|" + records + "|" + a);
        HANDLE second = StartAs("NextIdChild.Allocate", "DESK-B", m_schema + "|" + records + "|" + b);
        EXPECT_EQ(FinishChild(first, 180000), 0u);
        EXPECT_EQ(FinishChild(second, 180000), 0u);
        std::set<std::string> numbers;
        size_t lines = 0;
        for (const CString& file : {a, b}) {
            for (const std::string& n : Split(ReadWholeFile(file), '\n')) {
                EXPECT_FALSE(n.empty());
                numbers.insert(n);
                ++lines;
            }
        }
        EXPECT_EQ(lines, 2u * kAllocationsPerChild);
        EXPECT_EQ(numbers.size(), 2u * kAllocationsPerChild);
        EXPECT_STREQ(Value("SELECT COUNT(*) FROM TCompany"), "1");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, NextIdTest, ALL_ENGINES, EngineName);

}  // namespace
