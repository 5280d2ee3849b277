// The Roman Cart converter on both engines: archives made here of the three
// "|"-separated files, the rate found at the first order with tax, records
// broken over lines, the custom value numbers and archives of the wrong shape.
#include <gtest/gtest.h>

#include <memory>

#include "../database/HelperSite.h"
#include "ShopFileFixture.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ZipArchive.h"
#include "database/BoundQuery.h"
#include "import/RomanCartImport.h"

namespace {
using namespace shopfile;

// The full header of the orders file. A column that a row does not name is written as an empty
// value, so records keep their number of separators.
const std::vector<std::string> kOrderColumns = {
    "salesmainid", "companyname", "title", "firstname", "lastname", "address1", "address2", "town", "county",
    "postcode", "country", "state", "dcompanyname", "dtitle", "dfirstname", "dlastname", "daddress1", "daddress2",
    "dtown", "dcounty", "dpostcode", "dcountry", "dstate", "phone", "email", "subtotal", "discount", "totalprice",
    "priceincludestax", "totaltax", "promdiscount", "totalshipping", "actualshippingtype", "createddate", "status",
    "psp", "customeremailsent", "storeemailsent", "currencycode", "acceptedtsandcs", "sourced",
    "shippingstatusdate", "shippingstatus", "statusdate", "acceptsemails", "dphone"};

// The default figures agree with each other: 10.00 of goods and 2.00 of shipping make 12.00, with
// 2.00 of tax inside. A test that changes one of them through extra also changes the rate that can
// be found.
Row Order(const std::string& id, const Row& extra = {}) {
    Row r = {{"salesmainid", id},
             {"firstname", "Zo\xC3\xAB"},
             {"lastname", "M\xC3\xBCller"},
             {"address1", kStreet},
             {"town", "Leeds"},
             {"postcode", "LS1 1AA"},
             {"country", "United Kingdom"},
             {"email", "zoe@example.com"},
             {"subtotal", "10.00"},
             {"totalprice", "12.00"},
             {"priceincludestax", "True"},
             {"totaltax", "2.00"},
             {"totalshipping", "2.00"},
             {"createddate", "2026-02-14 19:58:06"},
             {"statusdate", "2026-02-14 20:00:00"},
             {"status", "Paid"},
             {"psp", "Card"},
             {"currencycode", "GBP"},
             {"shippingstatus", "Sent"},
             {"shippingstatusdate", "2026-02-15 09:00:00"}};
    // Entries of extra replace a default of the same name or add a column the defaults leave out.
    for (const auto& [k, v] : extra) r[k] = v;
    return r;
}

std::string Pipe(const std::vector<std::string>& columns, const std::vector<Row>& rows) {
    // FileText puts a blank line after the header, and the first double line break is that one,
    // because the column names contain none. Breaks inside values come later and stay as they are.
    std::string text = FileText(columns, rows, '|', false, false);
    // One header, no blank line after it.
    return text.replace(text.find("\r\n\r\n"), 4, "\r\n");
}

class RomanCartImportTest : public ShopFileSiteTest {
protected:
    // An archive of the named texts in that order.
    CString Archive(const std::vector<std::pair<std::string, std::string>>& files) {
        const CString folder = Home() + "roman cart/";
        EXPECT_TRUE(MakeFolders(folder));
        const CString zip = folder + "orders export.zip";
        // Every archive of a test has the same path, so the one before must go first, or its
        // entries could remain.
        DeleteFile(zip);
        bool append = false;
        for (const auto& [name, text] : files) {
            // The same working file is rewritten for each entry. The name inside the archive is
            // passed separately, which allows an entry such as "../x" that would not be a plain
            // file in this folder.
            CString source = folder + "part.txt";
            WriteWholeFile(source, text);
            EXPECT_EQ(ZipFile(source, zip, false, false, name.c_str(), append, false, nullptr), 0) << name;
            // The first file starts the archive and the following ones are appended, so the
            // entries stand in the order of the list.
            append = true;
        }
        return zip;
    }
    CString Standard(const std::vector<Row>& orders, const std::vector<Row>& lines, const std::vector<Row>& custom) {
        return Archive({{"orders.txt", Pipe(kOrderColumns, orders)},
                        {"lines.txt", Pipe({"salesmainid", "itemcode", "itemname", "price", "quantity"}, lines)},
                        {"custom.txt", Pipe({"salesmainid", "Extrafieldname", "Extrafieldvalue"}, custom)}});
    }
    long Import(const CString& zip, double vat = 20, bool* result = nullptr) {
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        settings.dVatRate = vat;
        CRomanCartImport converter(zip, settings);
        // The result of ProcessFile is handed out apart from the order count, since a count of 0
        // occurs both for a rejected archive and for one whose orders are already there.
        const bool ok = converter.ProcessFile();
        if (result) *result = ok;
        return converter.GetOrderCount();
    }
    // Checked after accepted and rejected archives alike: the unpacked parts must be gone
    // whichever way the import ends.
    void ExpectImportFolderEmpty() {
        CStringArray left;
        ListFolder(GetProgramFilePath("") + "_Import_/*", left, true, false, true);
        EXPECT_EQ(left.GetSize(), 0);
    }
};

TEST(RomanCartJoinTest, RecordsBrokenOverLinesAreJoined) {
    // Three columns need two separators. "1|Street" has one, so the next line is added with
    // nothing between, giving "1|Street2|x". The blank line is dropped, and the last record gets a
    // line break it did not have.
    EXPECT_EQ(CRomanCartImport::JoinRecords("a|b|c\r\n1|Street\r\n2|x\r\n\r\n3|y|z", 3),
              "a|b|c\r\n1|Street2|x\r\n3|y|z\r\n");
}

TEST_P(RomanCartImportTest, OrdersWithLinesCustomValuesAndTheFoundRate) {
    SKIP_HELPER_SITE();
    // The start number is read from this setting, so it has to be written before the import
    // assigns its first custom value.
    CRegistryKey().WriteDWord(REG_PRODUCT_TVLO, "\\TVLO", "RomanCartCustomNum", 7);
    // The break inside R1's address splits its record over two lines. Joining leaves no space, so
    // "Flat 2Block B" is expected below.
    const CString zip = Standard(
        {Order("R1", {{"address2", "Flat 2\r\nBlock B"}}),
         Order("R2", {{"totaltax", "1.00"}, {"shippingstatus", "SENT"}, {"status", "Not Paid"}})},
        {{{"salesmainid", "R1"}, {"itemcode", "MUG"}, {"itemname", "Mug 'Blue'"}, {"price", "6.00"},
          {"quantity", "1"}},
         {{"salesmainid", "R1"}, {"itemcode", "TEA"}, {"itemname", "Tea"}, {"price", "4.00"}, {"quantity", "0"}},
         {{"salesmainid", "R2"}, {"itemcode", "MUG"}, {"itemname", "Mug"}, {"price", "12.00"}, {"quantity", "2"}}},
        {{{"salesmainid", "R1"}, {"Extrafieldname", "Gift 'note'"}, {"Extrafieldvalue", "For Ann; [x]"}},
         {{"salesmainid", "R1"}, {"Extrafieldname", "Deliver after"}, {"Extrafieldvalue", "5pm"}},
         {{"salesmainid", "R2"}, {"Extrafieldname", "Gift 'note'"}, {"Extrafieldvalue", "For Bo"}}});
    EXPECT_EQ(Import(zip), 2);
    // 2.00 of tax in 12.00: 20%, kept for the second order's lines although its own tax differs
    // (the totals check then gives the line the order's 1.00 of tax).
    EXPECT_STREQ(Rows("SELECT sSKU, sItemTitle, nQty, dPrice, dTax, dVAT, nShipped FROM TOrderLine WHERE nOrderSeq = "
                      "? ORDER BY nOrderLineSeq",
                      BySales("R2")),
                 "MUG|Mug|2|10|1|20|2;");
    // "SENT" in capitals counts as shipped, giving status 1 here and all 2 pieces shipped on the
    // line. "Not Paid" gives payment status 6 and no payment date.
    EXPECT_STREQ(Rows("SELECT nTotalItems, nPaymentStatus, sPaymentDate, nShippedStatus, sDispatchDate, nFees FROM "
                      "TOrder WHERE nOrderSeq = ?",
                      BySales("R2")),
                 "2|6||1||0;");
    // The quantities are 1 and 0, so the order counts one item, although the line with quantity 0
    // is stored too.
    EXPECT_STREQ(Value("SELECT nTotalItems FROM TOrder WHERE nOrderSeq = ?", BySales("R1")), "1");
    EXPECT_STREQ(Value("SELECT sItemTitle FROM TOrderLine WHERE sSKU = 'MUG' AND nOrderSeq = ?", BySales("R1")),
                 "Mug 'Blue'");
    EXPECT_STREQ(Rows("SELECT c.sName, c.sAddress1, c.sAddress2 FROM TOrder o, TCustomer c WHERE c.nCustSeq = "
                      "o.nInvoiceSeq AND o.nOrderSeq = ?",
                      BySales("R1")),
                 CString(kName) + "|" + kStreet + "|Flat 2Block B;");
    // Custom values: the first new name takes the start number 7, the next 8; a name once tied keeps its number.
    EXPECT_STREQ(Rows("SELECT sName, nValue FROM TRomanCartV ORDER BY nValue"), "Gift 'note'|7;Deliver after|8;");
    EXPECT_STREQ(Rows("SELECT C7, C8 FROM TCustomValues WHERE nOrderSeq = ?", BySales("R1")), "For Ann; [x]|5pm;");
    // The second order uses a name already tied to 7, so its value goes to the same column and no
    // new row is added to TRomanCartV.
    EXPECT_STREQ(Value("SELECT C7 FROM TCustomValues WHERE nOrderSeq = ?", BySales("R2")), "For Bo");
    ExpectImportFolderEmpty();
    // Again: nothing is added, the custom values of the orders there are left alone.
    EXPECT_EQ(Import(zip), 0);
    // Two lines of R1 and one of R2, as after the first run.
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrderLine"), "3");
    EXPECT_STREQ(Value("SELECT count(*) FROM TRomanCartV"), "2");
}

TEST_P(RomanCartImportTest, NumbersWrapAfterFiftyAndNoRateFromATotalOfItsTax) {
    SKIP_HELPER_SITE();
    // The table is made beforehand with its highest number at 50, so the import has to work with
    // an existing table and go on from there.
    Exec("CREATE TABLE TRomanCartV (sName char(255), nValue short)");
    Exec("INSERT INTO TRomanCartV (sName, nValue) VALUES ('Old', 50)");
    // W1 comes first, but 2.00 less 2.00 of tax leaves a net of 0, from which no rate can be
    // worked out. It is still imported, without lines, and counts towards the 2.
    EXPECT_EQ(Import(Standard({Order("W1", {{"totalprice", "2.00"}, {"totaltax", "2.00"}}), Order("W2")},
                              {{{"salesmainid", "W2"}, {"itemcode", "A"}, {"itemname", "A"}, {"price", "12.00"},
                                {"quantity", "1"}}},
                              {{{"salesmainid", "W1"}, {"Extrafieldname", "New"}, {"Extrafieldvalue", "v"}}})),
              2);
    // After 50 the numbers start again at 1 and not at 51.
    EXPECT_STREQ(Value("SELECT nValue FROM TRomanCartV WHERE sName = 'New'"), "1");
    // W1's total is all tax: the rate comes from W2 (2.00 in 12.00).
    EXPECT_STREQ(Rows("SELECT dPrice, dVAT FROM TOrderLine WHERE nOrderSeq = ?", BySales("W2")), "10|20;");
}

TEST_P(RomanCartImportTest, ArchivesOfTheWrongShapeImportNothing) {
    SKIP_HELPER_SITE();
    const std::string orders = Pipe(kOrderColumns, {Order("Z1")});
    // Header only: the lines and custom files may be empty of records, so each case below fails
    // for the one thing its name says.
    const std::string lines = Pipe({"salesmainid", "itemcode", "itemname", "price", "quantity"}, {});
    const std::string custom = Pipe({"salesmainid", "Extrafieldname", "Extrafieldvalue"}, {});
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* logged;
    };
    // Each case comes with the message its rejection must log. Too few and too many files give the
    // same one.
    const std::vector<Case> cases = {
        {"two files", {{"o.txt", orders}, {"l.txt", lines}}, "There should be 3 files in the zip file"},
        {"four files", {{"o.txt", orders}, {"l.txt", lines}, {"c.txt", custom}, {"x.txt", custom}},
         "There should be 3 files in the zip file"},
        {"an entry ../x", {{"o.txt", orders}, {"l.txt", lines}, {"../x", custom}}, "Can't make temporary file"},
        {"orders short of columns", {{"o.txt", "salesmainid|firstname\r\nZ1|Ann\r\n"}, {"l.txt", lines},
                                     {"c.txt", custom}},
         "Unrecognised format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true, so the check for false passes only if the import really reported a
        // failure.
        bool result = true;
        EXPECT_EQ(Import(Archive(c.files), 20, &result), 0);
        EXPECT_FALSE(result);
        EXPECT_NE(LogText().find(c.logged), std::string::npos);
        ExpectImportFolderEmpty();
    }
    EXPECT_STREQ(Value("SELECT count(*) FROM TOrder"), "0");
    // Unpacked under "_Import_", the entry "../x" would land one folder higher, which is the
    // program folder looked at here.
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("") + "x"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RomanCartImportTest, ALL_ENGINES,
                         EngineName);

}  // namespace
