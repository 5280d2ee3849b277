// The eBay sales-record reader on both engines: English, German and French
// exports with their header names, information and seller lines and number
// forms, in UTF-8 and Windows-1252; tax, postage and reference cases; unpaid
// orders overwritten and imported ones only given their dispatch; no second copy.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../database/HelperSite.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/EbayOrderImport.h"

namespace {

// The export's header, with the names an export uses where they differ.
const char kHeader[] =
    "Sales record number,User ID,Buyer Full Name,Buyer Phone Number,Buyer Email,Buyer Address 1,Buyer Address 2,"
    "Buyer City,Buyer County,Buyer Postcode,Buyer Country,Item Number,Item Title,Custom Label,Quantity,Sale Price,"
    "Included VAT Rate,Postage and Handling,Insurance,Total Price,Payment Method,Sale Date,Checkout Date,Paid on Date,"
    "Dispatch Date,Invoice date,Invoice number,Feedback left,Feedback received,Notes to yourself,Listed On,Sold On,"
    "PayPal Transaction ID,Postage Service,Transaction ID,Order ID,Private Notes,Variation Details,Product Reference "
    "ID,Click and Collect,Click and Collect Reference #,Post To Address 1,Post To Address 2,Post To City,Post To "
    "County,Post To Postcode,Post To Country,Global Shipping Programme,Global Shipping Reference "
    "ID,ShipmentTrackingNumber,eBay Plus,Post to Name,CancelStatus,eBay collected tax,eBay Collected Tax included in "
    "total,Seller collected tax,eBay reference name,eBay reference value";

using Row = std::map<int, std::string>;

// Builds one line of the export with its 58 columns quoted and a comma after each, the last one
// included. A column missing from the row becomes an empty pair of quotes. Values are put in
// without doubling their quotes, so a title such as Pot, "large" reaches the reader with bare
// quotes inside a quoted value.
std::string Line(const Row& row) {
    std::string text;
    // Column numbers start at 1 and follow the 58 names of kHeader. A column added to or taken
    // from the header has to be matched here, in Record and in the keys of the rows.
    for (int column = 1; column <= 58; ++column) {
        auto it = row.find(column);
        text += "\"" + (it == row.end() ? std::string() : it->second) + "\",";
    }
    return text + "\r\n";
}

// Gives the buyer's columns of an order, with the key used both as sales record number and in the
// user ID, so that orders with different keys have different buyers. There is no paid date in
// column 24: an order stays unpaid unless the caller adds one. A VAT rate of 20% is already set,
// and map insert does not replace an existing column, so a caller who wants another rate has to
// assign it.
Row Buyer(const std::string& key) {
    return {{1, key},
            {2, "buyer" + key},
            {3, "Zo\xC3\xAB M\xC3\xBCller"},
            {6,
             "1 Stra\xC3\x9F"
             "e"},
            {8, "Bath"},
            {10, "BA1 1AA"},
            {11, "United Kingdom"},
            {17, "20%"},
            {21, "PayPal"},
            {22, "05-Mar-24-14:00:00"}};
}

std::string FileText() {
    std::string text = "\"3 record(s) downloaded\"\r\n" + std::string(kHeader) + "\r\n";
    // A one-line order: 3 at 10.00 with 5.00 postage, paid.
    Row one = Buyer("101");
    // The amounts agree with each other: 3 times 10.00 plus 5.00 postage is the total of 35.00.
    // The pound sign sits in a literal of its own because the digits after it would otherwise be
    // taken into the hex escape.
    one.insert({{12, "5550001"},
                {13, "Tea"},
                {14, "SKU-T"},
                {15, "3"},
                {16,
                 "\xC2\xA3"
                 "10.00"},
                {18,
                 "\xC2\xA3"
                 "5.00"},
                {19,
                 "\xC2\xA3"
                 "0.00"},
                {20,
                 "\xC2\xA3"
                 "35.00"},
                {24, "05-Mar-24-14:07:09"},
                {35, "T1"}});
    text += Line(one);
    // A several-line order: the summary, then its items; unpaid, cancelled, an insurance the total does not hold.
    Row summary = Buyer("102");
    // A summary line has no item number; its quantity of 2 and price of 30.00 cover the two item
    // lines that follow. The total of 30.00 equals the items alone, so the insurance of 2.00 is
    // not part of what was paid for.
    summary.insert({{15, "2"},
                    {16,
                     "\xC2\xA3"
                     "30.00"},
                    {18,
                     "\xC2\xA3"
                     "0.00"},
                    {19,
                     "\xC2\xA3"
                     "2.00"},
                    {20,
                     "\xC2\xA3"
                     "30.00"},
                    {53, "CancelComplete"}});
    text += Line(summary);
    // Item lines repeat just the sales record number and leave the buyer's columns empty, so the
    // number is what ties them to the summary above. The title has a bracketed part and column 38
    // a variation, to see which of the two is kept.
    text += Line({{1, "102"},
                  {12, "5550002"},
                  {13, "Mug [Blue]"},
                  {14, "SKU-M"},
                  {15, "1"},
                  {16,
                   "\xC2\xA3"
                   "10.00"},
                  {35, "T2"},
                  {38, "[Colour:Red]"}});
    text += Line({{1, "102"},
                  {12, "5550003"},
                  {13, "Pot, \"large\""},
                  {14, "SKU-P"},
                  {15, "1"},
                  {16,
                   "\xC2\xA3"
                   "20.00"},
                  {35, "T3"}});
    return text + "Seller ID : tea-shop\r\n";
}

// A record of the given columns (1 to 58) joined by the separator.
std::string Record(const Row& row, char separator) {
    std::string text;
    for (int column = 1; column <= 58; ++column) {
        auto it = row.find(column);
        text += "\"" + (it == row.end() ? std::string() : it->second) + "\"" + separator;
    }
    return text + "\r\n";
}

// A header of the named columns and records holding those columns' values, in that order.
std::string NamedRecord(const std::vector<std::string>& values, char separator) {
    std::string text;
    // Unlike Line and Record, no separator follows the last value. Quotes inside a value are again
    // left as they are.
    for (size_t i = 0; i < values.size(); ++i) text += (i ? std::string(1, separator) : "") + "\"" + values[i] + "\"";
    return text + "\r\n";
}

// UTF-8 text as Windows-1252 (the characters these fixtures use).
std::string Windows1252(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Characters from U+00C0 to U+00FF are C3 plus a second byte in UTF-8, and that byte plus
        // 0x40 is the Windows-1252 byte: C3 AB becomes EB. After C2 the second byte is already the
        // right one, so C2 A3 becomes A3. Other bytes are copied unchanged, which suits plain
        // ASCII but not longer sequences such as curly quotes.
        if (c == 0xC3 && i + 1 < utf8.size()) out += static_cast<char>(static_cast<unsigned char>(utf8[++i]) + 0x40);
        else if (c == 0xC2 && i + 1 < utf8.size()) out += utf8[++i];
        else out += utf8[i];
    }
    return out;
}

const char kZoe[] = "Zo\xC3\xAB M\xC3\xBCller";
// One address value with a comma in it.
const char kStreet[] =
    "Zo\xC3\xAB M\xC3\xBCller, Stra\xC3\x9F"
    "e 5";

class EbayOrderImportTest : public HelperSiteTest {
protected:
    // These registry settings are in place before a test makes its converter. The checks of the
    // currency in C10 and of the German note in mNotes depend on them.
    void SetUp() override {
        HelperSiteTest::SetUp();
        CRegistryKey reg;
        for (const char* name : {"EbayStoreCurrency", "EbaySellerNotes"})
            reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", name, 1);
        reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbaySellerNotesLocation", 0);
    }
    // Writes the text to a file whose folder and name contain blanks, imports it with a new
    // converter and returns that converter's order count. The count takes in orders that were
    // added or written over, but not those found already imported, so a repeated import can return
    // less than the number of orders in the file. A new converter for each call means that a
    // second import knows the first one just through the database.
    long Import(const std::string& text, long* removed = nullptr) {
        const CString folder = Home() + "ebay exports/";
        EXPECT_TRUE(MakeFolders(folder));
        const CString path = folder + "sales records.csv";
        WriteWholeFile(path, text);
        CImportSettingsRecord settings;
        settings.pConnection = conn.get();
        // With a default rate of 0, the VAT seen in the results has to come from the file's own
        // rate column.
        settings.dVatRate = 0;
        CEbayOrderImport converter(path, settings);
        converter.m_bOutsideShipping = true;
        EXPECT_TRUE(converter.ProcessFile());
        (void)removed;
        return converter.GetOrderCount();
    }
    long Import() { return Import(FileText()); }
    // Looks up the order number the site gave to a sales record number and returns it as a
    // parameter list, ready to be passed to Rows or Value. The number is not known in advance, as
    // it is given out during the import.
    CDBParams BySales(const char* salesNum) {
        return {BoundLong(atol(Value("SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", {BoundText(salesNum)})))};
    }
    // Gives orders, lines and customers as one text, so a single comparison before and after a
    // repeated import shows a second copy of any of the three.
    CString Counts() {
        return Value("SELECT COUNT(*) FROM TOrder") + "/" + Value("SELECT COUNT(*) FROM TOrderLine") + "/" +
               Value("SELECT COUNT(*) FROM TCustomer");
    }
};

TEST_P(EbayOrderImportTest, AnExportsOrdersWithTheirTaxLinesAndCancellationAndNoSecondCopy) {
    SKIP_HELPER_SITE();
    CLogToFileScope logToFile(theLog);
    EXPECT_EQ(Import(), 2);
    const CDBParams one = BySales("101");
    // The 30.00 for the goods includes 20% VAT and splits into 25 and 5. The postage of 5 is kept
    // outside that split, and 25 + 5 + 5 gives the grand total of 35. Payment status 10 is that of
    // an order with a paid date.
    EXPECT_STREQ(Rows("SELECT dSubTotal, dSubTotalTax, dTotalPnP, dGrandTotal, nPaymentStatus, sOrderDate, "
                      "sPaymentDate, sListedOn, nTotalItems FROM TOrder WHERE nOrderSeq = ?",
                      one),
                 "25|5|5|35|10|2024/03/05 14:00|2024/03/05 14:07|tea-shop|3;");
    // The unit price is 25 / 3 rounded to 8.33, while the line total stays 25. Were the total
    // worked out from the rounded price, it would be 24.99.
    EXPECT_STREQ(Rows("SELECT sItemID, sSKU, nQty, dPrice, dTotal, dTax, dVAT, sTransID FROM TOrderLine WHERE "
                      "nOrderSeq = ?",
                      one),
                 "5550001|SKU-T|3|8.33|25|5|20|T1;");
    EXPECT_STREQ(Rows("SELECT c.sName, c.sAddress1, c.sBuyerID FROM TOrder o, TCustomer c WHERE c.nCustSeq = "
                      "o.nInvoiceSeq AND o.nOrderSeq = ?",
                      one),
                 "Zo\xC3\xAB M\xC3\xBCller|1 Stra\xC3\x9F"
                 "e|buyer101;");
    // The store currency goes into custom field 10.
    EXPECT_STREQ(Rows("SELECT C10 FROM TCustomValues WHERE nOrderSeq = ?", one), "GBP;");
    const CDBParams two = BySales("102");
    // The insurance is stored as 0 because the total of 30 does not contain it. Payment status 6
    // belongs to an order without a paid date, and shipped status 8 comes from the cancellation.
    EXPECT_STREQ(Rows("SELECT dInsurance, dGrandTotal, nPaymentStatus, nShippedStatus, nTotalItems FROM TOrder "
                      "WHERE nOrderSeq = ?",
                      two),
                 "0|30|6|8|2;");
    // The variation takes the place of the bracketed part of the first title, so Mug [Blue]
    // becomes Mug [Colour:Red]. The second title keeps its comma and its bare quotes.
    EXPECT_STREQ(Rows("SELECT sItemTitle, sSKU, nQty FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq", two),
                 "Mug [Colour:Red]|SKU-M|1;Pot, \"large\"|SKU-P|1;");
    // Net and tax are rounded line by line, for instance 10.00 into 8.33 and 1.67, and the sum
    // shows that no penny is lost in the split.
    EXPECT_EQ(atof(Value("SELECT SUM(dTotal + dTax) FROM TOrderLine WHERE nOrderSeq = ?", two)), 30.0);
    const std::string log = LogText();
    EXPECT_NE(log.find("Cancellation found : CancelComplete"), std::string::npos);
    EXPECT_NE(log.find("2 items successfully processed. 2 lines removed"), std::string::npos);
    // A second import of the same file adds nothing: the unpaid order is written over, not again.
    const CString counts = Counts();
    // Order 101 is paid and is passed over, while 102 is still unpaid and is written again, hence
    // a count of 1.
    EXPECT_EQ(Import(), 1);
    EXPECT_EQ(Counts(), counts);
    EXPECT_STREQ(Rows("SELECT COUNT(*) FROM TOrderLine WHERE nOrderSeq = ?", two), "2;");
}

// The header of a German export in the names of its header table, with semicolons.
const std::vector<std::string> kGermanHeader = {"Verkaufsprotokollnummer",
                                                "Mitgliedsname",
                                                "Name des K\xC3\xA4ufers",
                                                "Telefonnummer",
                                                "E-Mail-Adresse",
                                                "Adresse 1",
                                                "Adresse 2",
                                                "Ort",
                                                "Region",
                                                "PLZ",
                                                "Land",
                                                "Artikelnummer",
                                                "Artikelbezeichnung",
                                                "Bestandseinheit",
                                                "St\xC3\xBC"
                                                "ckzahl",
                                                "Verkaufspreis",
                                                "MwSt-Satz",
                                                "Verpackung und Versand",
                                                "Versicherung",
                                                "Gesamtpreis",
                                                "Zahlungsmethode",
                                                "Verkauft am",
                                                "Zahlungsdatum",
                                                "Versanddatum",
                                                "Transaktions-ID",
                                                "Bestellnummer",
                                                "Notiz zu meinem Artikel"};

std::string GermanFile() {
    // The values stand in the order of the 27 names in kGermanHeader, and nothing but the position
    // links them, so a column has to be added in both places. The street holds a comma, which must
    // not split the value in a file separated by semicolons.
    const std::vector<std::string> record = {
        "7001",   "kaeufer",  kZoe,          "0301",         "z@example.de", kStreet,    "",         "Berlin",
        "",       "10115",    "Deutschland", "4440001",      "Tasse",        "T-1",      "2",        "EUR 1.234,50",
        "19,00%", "EUR 4,90", "EUR 0,00",    "EUR 2.473,90", "PayPal",       "05.03.24", "06.03.24", "",
        "X1",     "11-22",    "Gut verpackt"};
    std::string text = "\"Verkaufsprotokoll(e) heruntergeladen: 1\"\r\n";
    std::string header;
    for (size_t i = 0; i < kGermanHeader.size(); ++i) header += (i ? ";" : "") + kGermanHeader[i];
    text += header + "\r\n" + NamedRecord(record, ';');
    return text + "Mitgliedsname des Verk\xC3\xA4ufers: laden-de\r\n";
}

TEST_P(EbayOrderImportTest, AGermanExportInWindows1252ReadsItsSemicolonsAmountsAndSellerLine) {
    SKIP_HELPER_SITE();
    CLogToFileScope logToFile(theLog);
    EXPECT_EQ(Import(Windows1252(GermanFile())), 1);
    const CDBParams order = BySales("7001");
    // Dots group the thousands and the comma is the decimal sign: 2 times 1.234,50 plus 4,90 is
    // 2.473,90, stored as 2473.9. Dates without a time are stored as 12:00.
    EXPECT_STREQ(Rows("SELECT dGrandTotal, dTotalPnP, nPaymentStatus, sOrderDate, sPaymentDate, sListedOn, sOrderID, "
                      "mNotes FROM TOrder WHERE nOrderSeq = ?",
                      order),
                 "2473.9|4.9|10|2024/03/05 12:00|2024/03/06 12:00|laden-de|11-22|Gut verpackt;");
    EXPECT_STREQ(
        Rows("SELECT sItemID, sItemTitle, sSKU, nQty, dTotal + dTax, dVAT FROM TOrderLine WHERE nOrderSeq = ?", order),
        "4440001|Tasse|T-1|2|2469|19;");
    EXPECT_STREQ(Rows("SELECT c.sName, c.sAddress1, c.sPostCode FROM TOrder o, TCustomer c WHERE c.nCustSeq = "
                      "o.nInvoiceSeq AND o.nOrderSeq = ?",
                      order),
                 (CString(kZoe) + "|" + kStreet + "|10115;"));
    // The currency is taken from the code written in front of the amounts.
    EXPECT_STREQ(Rows("SELECT C10 FROM TCustomValues WHERE nOrderSeq = ?", order), "EUR;");
}

// A French export in UTF-8: its header names (two with a no-break space), decimal commas in a comma file.
std::string FrenchFile() {
    const std::vector<std::string> header = {"Num\xC3\xA9ro de la fiche de vente",
                                             "Pseudo",
                                             "Nom complet de l'acheteur",
                                             "E-mail",
                                             "Adresse\xC2\xA0"
                                             "1",
                                             "Ville",
                                             "Code postal",
                                             "Pays",
                                             "Num\xC3\xA9ro de l'objet",
                                             "Titre de l'objet",
                                             "Quantit\xC3\xA9",
                                             "Prix de vente",
                                             "TVA incluse",
                                             "Livraison et exp\xC3\xA9"
                                             "dition",
                                             "Prix total",
                                             "Date de vente",
                                             "Date de paiement",
                                             "Num\xC3\xA9ro de commande"};
    // The amounts have decimal commas in a file that also separates its columns by commas, so the
    // quotes NamedRecord puts around the values are what holds 12,50 together. The title has
    // quotes of its own inside them.
    const std::vector<std::string> record = {"8001",       "acheteur",   kZoe,     "z@example.fr", kStreet,
                                             "Paris",      "75001",      "France", "3330001",      "Bol \"bleu\"",
                                             "1",          "12,50 EUR",  "0",      "2,50 EUR",     "15,00 EUR",
                                             "05-mars-24", "05-mars-24", "22-33"};
    std::string text;
    for (size_t i = 0; i < header.size(); ++i) text += (i ? "," : "") + header[i];
    text += "\r\n" + NamedRecord(record, ',');
    return text + "Pseudo\xC2\xA0: vendeur-fr\r\n";
}

TEST_P(EbayOrderImportTest, AFrenchExportReadsItsDecimalCommasAndSellerLine) {
    SKIP_HELPER_SITE();
    CLogToFileScope logToFile(theLog);
    // Marked as UTF-8, as it is.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayMapFromUTF8", 1);
    EXPECT_EQ(Import(FrenchFile()), 1);
    const CDBParams order = BySales("8001");
    // The rate is 0, so the 12,50 is stored whole as the subtotal, and with 2,50 postage it gives
    // the total of 15.
    EXPECT_STREQ(
        Rows("SELECT dGrandTotal, dTotalPnP, dSubTotal, sListedOn, sOrderID FROM TOrder WHERE nOrderSeq = ?", order),
        "15|2.5|12.5|vendeur-fr|22-33;");
    EXPECT_STREQ(Rows("SELECT sItemTitle, dTotal FROM TOrderLine WHERE nOrderSeq = ?", order), "Bol \"bleu\"|12.5;");
    EXPECT_STREQ(Rows("SELECT c.sName, c.sAddress1 FROM TOrder o, TCustomer c WHERE c.nCustSeq = o.nInvoiceSeq AND "
                      "o.nOrderSeq = ?",
                      order),
                 (CString(kZoe) + "|" + kStreet + ";"));
}

// Orders of the tax, postage and reference cases, in the sales-record layout.
std::string CasesFile() {
    std::string text = std::string(kHeader) + "\r\n";
    // Values are assigned by column, so a case can replace what Buyer set, such as a VAT rate of 0
    // instead of 20%. The paid date is set last, which makes these orders paid whatever the case
    // passes in.
    auto order = [](const std::string& key, Row values) {
        Row row = Buyer(key);
        for (auto& [column, value] : values) row[column] = value;
        row[24] = "05-Mar-24-14:07:09";
        return row;
    };
    // Postage of 10.00 over three lines of one: 3.33, 3.33 and what is left.
    text += Record(order("201", {{15, "3"},
                                 {16,
                                  "\xC2\xA3"
                                  "30.00"},
                                 {18,
                                  "\xC2\xA3"
                                  "10.00"},
                                 {20,
                                  "\xC2\xA3"
                                  "40.00"},
                                 {17, "0"}}),
                   ',');
    for (const char* item : {"1", "2", "3"})
        text += Record({{1, "201"},
                        {12, std::string("66") + item},
                        {13, "Cup"},
                        {15, "1"},
                        {16,
                         "\xC2\xA3"
                         "10.00"}},
                       ',');
    // An IOSS number at the end of the second address line; eBay's collected tax with its reference.
    text += Record(order("202", {{7, "Flat 2 IOSS: IM1234567890"},
                                 {12, "6701"},
                                 {13, "Lamp"},
                                 {15, "1"},
                                 {16,
                                  "\xC2\xA3"
                                  "10.00"},
                                 {20,
                                  "\xC2\xA3"
                                  "12.00"},
                                 {54, "2.00"},
                                 {55, "Yes"},
                                 {58, "GB-REF-9"}}),
                   ',');
    // A later order without eBay's tax keeps the import's own postage rule (no postage tax).
    text += Record(order("206", {{12, "6751"},
                                 {13, "Shade"},
                                 {15, "1"},
                                 {16,
                                  "\xC2\xA3"
                                  "10.00"},
                                 {18,
                                  "\xC2\xA3"
                                  "2.40"},
                                 {20,
                                  "\xC2\xA3"
                                  "12.40"}}),
                   ',');
    // An IOSS number alone gives the order's VAT number; an eBay reference its purchase order number.
    text += Record(order("207", {{7, "Flat 3 IOSS:  IM999"},
                                 {12, "6761"},
                                 {13, "Vase"},
                                 {15, "1"},
                                 {16,
                                  "\xC2\xA3"
                                  "5.00"},
                                 {20,
                                  "\xC2\xA3"
                                  "5.00"}}),
                   ',');
    // This address ends in an eBay reference without the word IOSS, so it has to land in a
    // different field from the number of order 207.
    text += Record(order("208", {{7, "Unit 4 ebayAB12"},
                                 {12, "6771"},
                                 {13, "Jug"},
                                 {15, "1"},
                                 {16,
                                  "\xC2\xA3"
                                  "5.00"},
                                 {20,
                                  "\xC2\xA3"
                                  "5.00"}}),
                   ',');
    // An amount the writer gives a code in front of.
    text += Record(
        order("203", {{12, "6801"}, {13, "Fan"}, {15, "1"}, {16, "JPY300.00"}, {17, "0"}, {20, "JPY300.00"}}), ',');
    // Quantities of 0: a line's price is its total; all the postage goes on the last line.
    text += Record(order("204", {{15, "0"},
                                 {16,
                                  "\xC2\xA3"
                                  "8.00"},
                                 {17, "0"},
                                 {18,
                                  "\xC2\xA3"
                                  "4.00"},
                                 {20,
                                  "\xC2\xA3"
                                  "12.00"}}),
                   ',');
    text += Record({{1, "204"},
                    {12, "6901"},
                    {13, "Box"},
                    {15, "0"},
                    {16,
                     "\xC2\xA3"
                     "5.00"}},
                   ',');
    // This is the last line of order 204 and the one expected to carry the postage: 5.00 + 3.00 +
    // 4.00 makes the total of 12.00.
    text += Record({{1, "204"},
                    {12, "6902"},
                    {13, "Lid"},
                    {15, "0"},
                    {16,
                     "\xC2\xA3"
                     "3.00"}},
                   ',');
    // Collected tax with nothing to share it over.
    text += Record(order("205", {{12, "7001"},
                                 {13, "Gift"},
                                 {15, "1"},
                                 {16,
                                  "\xC2\xA3"
                                  "0.00"},
                                 {20,
                                  "\xC2\xA3"
                                  "1.00"},
                                 {54, "1.00"},
                                 {55, "Yes"}}),
                   ',');
    return text;
}

TEST_P(EbayOrderImportTest, PenceVatPostageIossAndAmountCodesAddUp) {
    SKIP_HELPER_SITE();
    CLogToFileScope logToFile(theLog);
    // The eight orders are 201 to 208; item lines belong to their summaries and are not counted.
    EXPECT_EQ(Import(CasesFile()), 8);
    EXPECT_STREQ(Rows("SELECT dPnP FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq", BySales("201")),
                 "3.33;3.33;3.34;");
    // Order 202 has both an IOSS number in its address and an eBay reference in column 58. The
    // reference is the one expected as VAT number.
    const CDBParams ioss = BySales("202");
    // The collected 2.00 is shared into the price and split out again at 20%.
    EXPECT_STREQ(
        Rows("SELECT dSubTotal, dSubTotalTax, dGrandTotal, nFees, sVATNumber FROM TOrder WHERE nOrderSeq = ?", ioss),
        "10|2|12|2|GB-REF-9;");
    // The IOSS number is cut out of the address line, but the word in front of it stays.
    EXPECT_STREQ(Rows("SELECT c.sAddress2 FROM TOrder o, TCustomer c WHERE c.nCustSeq = o.nInvoiceSeq AND "
                      "o.nOrderSeq = ?",
                      ioss),
                 "Flat 2 IOSS:;");
    // This order comes after 202 in the file, so a tax setting left over from that order would
    // show here. The postage would then be split into 2.00 and 0.40 instead of staying 2.40 with
    // no tax.
    EXPECT_STREQ(
        Rows("SELECT dSubTotal, dSubTotalTax, dTotalPnP, dTotalPnPTax FROM TOrder WHERE nOrderSeq = ?", BySales("206")),
        "8.33|1.67|2.4|0;");
    // Each row shows that one of the two numbers is filled and the other left empty. When the eBay
    // reference is cut out, the blank before it remains at the end of the address.
    EXPECT_STREQ(Rows("SELECT o.sVATNumber, o.sPurchaseOrderNum, c.sAddress2 FROM TOrder o, TCustomer c WHERE "
                      "c.nCustSeq = o.nInvoiceSeq AND o.sSalesNum IN ('207', '208') ORDER BY o.sSalesNum"),
                 "IM999||Flat 3 IOSS:;|ebayAB12|Unit 4 ;");
    EXPECT_STREQ(Rows("SELECT dGrandTotal, dSubTotal FROM TOrder WHERE nOrderSeq = ?", BySales("203")), "300|300;");
    EXPECT_STREQ(Rows("SELECT C10 FROM TCustomValues WHERE nOrderSeq = ?", BySales("203")), "JPY;");
    const CDBParams zero = BySales("204");
    // With a quantity of 0 the postage cannot be shared by quantity. The first line gets none and
    // the last gets the full 4.
    EXPECT_STREQ(
        Rows("SELECT nQty, dPrice, dTotal, dPnP FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq", zero),
        "0|5|5|0;0|3|3|4;");
    // The item costs 0.00, so the collected 1.00 has no price to be added to. It stays in the
    // grand total, and subtotal and tax remain 0.
    EXPECT_STREQ(Rows("SELECT dGrandTotal, dSubTotal, dSubTotalTax FROM TOrder WHERE nOrderSeq = ?", BySales("205")),
                 "1|0|0;");
}

// An order file's orders as they stand on eBay, one of them unpaid at first; the first
// file is imported as Windows-1252 (its pound byte and umlauts), the later one as UTF-8.
std::string StatusFile(bool later) {
    std::string text = std::string(kHeader) + "\r\n";
    // The varied columns are absent from Buyer, so insert sets them. The name of order 304 is
    // there already and has to be assigned instead.
    auto row = [](const char* key, const char* paid, const char* dispatched, const char* cancel) {
        Row r = Buyer(key);
        if (std::string(key) == "304") r[3] = "Pending Name";
        r.insert({{12, std::string("77") + key},
                  {13, "Pen"},
                  {15, "1"},
                  {16,
                   "\xC2\xA3"
                   "5.00"},
                  {20,
                   "\xC2\xA3"
                   "5.00"},
                  {24, paid},
                  {25, dispatched},
                  {53, cancel}});
        return Record(r, ',');
    };
    // In the first file 301 and 304 are unpaid. In the later one both have a paid date, 302 has
    // been dispatched and 303 cancelled, so each order tests a different change to a stored row.
    if (!later)
        return text + row("301", "", "", "") + row("302", "05-Mar-24-14:07:09", "", "") +
               row("303", "05-Mar-24-14:07:09", "", "") + row("304", "", "", "");
    return text + row("301", "06-Mar-24-09:00:00", "", "") +
           row("302", "05-Mar-24-14:07:09", "07-Mar-24-10:00:00", "") +
           row("303", "05-Mar-24-14:07:09", "", "CancelComplete") + row("304", "06-Mar-24-09:00:00", "", "");
}

TEST_P(EbayOrderImportTest, AnUnpaidOrderIsWrittenOverAndImportedOnesOnlyGetTheirDispatchAndCancellation) {
    SKIP_HELPER_SITE();
    CLogToFileScope logToFile(theLog);
    EXPECT_EQ(Import(Windows1252(StatusFile(false))), 4);
    EXPECT_STREQ(Rows("SELECT sSalesNum, nPaymentStatus, nShippedStatus, dGrandTotal FROM TOrder ORDER BY sSalesNum"),
                 "301|6|0|5;302|10|0|5;303|10|0|5;304|6|0|5;");
    EXPECT_STREQ(Rows("SELECT C10 FROM TCustomValues ORDER BY nOrderSeq"), "GBP;GBP;GBP;GBP;");
    const CString counts = Counts();
    // The count of 1 is order 301, which was unpaid and is now written over. Orders 302 and 303
    // are updated in place and do not count.
    EXPECT_EQ(Import(StatusFile(true)), 1);
    // 302 gets shipped status 1 for its dispatch and 303 gets 8 for its cancellation, both keeping
    // payment status 10. Order 304, whose buyer is called Pending Name in both files, stays unpaid
    // although the later file gives it a paid date.
    EXPECT_STREQ(Rows("SELECT sSalesNum, nPaymentStatus, nShippedStatus FROM TOrder ORDER BY sSalesNum"),
                 "301|10|0;302|10|1;303|10|8;304|6|0;");
    EXPECT_EQ(Counts(), counts);
    // DISTINCT brings the result down to one row if the names agree, so a customer garbled by
    // either encoding would show up as a difference.
    EXPECT_STREQ(Rows("SELECT DISTINCT c.sName, c.sAddress1 FROM TOrder o, TCustomer c WHERE c.nCustSeq = "
                      "o.nInvoiceSeq AND o.sSalesNum = '301'"),
                 (CString(kZoe) + "|1 Stra\xC3\x9F" + "e;"));
    // The paid orders after the overwritten one were not written again.
    EXPECT_STREQ(Rows("SELECT COUNT(*) FROM TOrderLine GROUP BY nOrderSeq ORDER BY nOrderSeq"), "1;1;1;1;");
}

TEST_P(EbayOrderImportTest, CheckedQuotesAndCustomLabelsStopAtCustomField50) {
    SKIP_HELPER_SITE();
    CLogToFileScope logToFile(theLog);
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayCheckQuotes", 1);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayCustomSKUHandling", 0);
    // Labels are stored from field 50 on, the last one there is. The first label fits and the
    // second has nowhere to go.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayCustomFieldValue", 50);
    Row summary = Buyer("401");
    summary.insert({{15, "2"}, {16, "4.00"}, {20, "4.00"}, {24, "05-Mar-24-14:07:09"}});
    std::string text = std::string(kHeader) + "\r\n" + Line(summary);
    // A title with an inch mark before a comma, as exports leave it.
    text += Line({{1, "401"}, {12, "881"}, {13, "Ruler 12\", long"}, {14, "LBL-1"}, {15, "1"}, {16, "2.00"}});
    text += Line({{1, "401"}, {12, "882"}, {13, "O'Neill's Pencil"}, {14, "LBL-2"}, {15, "1"}, {16, "2.00"}});
    EXPECT_EQ(Import(text), 1);
    const CDBParams order = BySales("401");
    // The inch mark is stored as a curly quote, so it can no longer be taken for the end of the
    // value, and the comma after it stays in the title. The SKU is empty on both lines because the
    // labels were sent to the custom fields.
    EXPECT_STREQ(Rows("SELECT sItemTitle, sSKU FROM TOrderLine WHERE nOrderSeq = ? ORDER BY nOrderLineSeq", order),
                 "Ruler 12\xE2\x80\x9C, long|;O'Neill's Pencil|;");
    EXPECT_STREQ(Rows("SELECT C49, C50 FROM TCustomValues WHERE nOrderSeq = ?", order), "|LBL-1;");
}

// Orders the site refuses (a line, or the order row itself) at the start, in the
// middle and at the end of a long file: each is rolled back and named once; the
// others are stored once with their lines, products and counts.
TEST_P(EbayOrderImportTest, RefusedOrdersAmongManyLeaveTheOthersStoredOnce) {
    SKIP_HELPER_SITE();
    const bool sqlite = GetParam() == Engine::Sqlite;
    // A refused line comes after its order row has been accepted, so this trigger tests that the
    // order row is taken back too. The second trigger refuses the order row itself.
    const char* lineTrigger =
        sqlite ? "CREATE TRIGGER refuse_line BEFORE INSERT ON TOrderLine WHEN NEW.sSKU = 'BAD' BEGIN SELECT "
                 "RAISE(ABORT, 'refused'); END"
               : "CREATE TRIGGER refuse_line BEFORE INSERT ON TOrderLine FOR EACH ROW IF NEW.sSKU = 'BAD' THEN "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF";
    const char* orderTrigger =
        sqlite ? "CREATE TRIGGER refuse_order BEFORE INSERT ON TOrder WHEN NEW.sSalesNum IN ('1', '33', '70') BEGIN "
                 "SELECT RAISE(ABORT, 'refused'); END"
               : "CREATE TRIGGER refuse_order BEFORE INSERT ON TOrder FOR EACH ROW IF NEW.sSalesNum IN ('1', '33', "
                 "'70') THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF";
    ASSERT_TRUE(conn->ExecuteSQL(lineTrigger));
    ASSERT_TRUE(conn->ExecuteSQL(orderTrigger));
    // These nine numbers have to match the triggers: six orders get the SKU BAD, and 1, 33 and 70
    // are refused by sales number. They cover the first and the last order and several in a row,
    // such as 31 to 33.
    const std::set<int> refused = {1, 2, 31, 32, 33, 40, 64, 65, 70};
    const std::set<int> badLine = {2, 31, 32, 40, 64, 65};
    const int orders = 70;
    std::string text = "\"70 record(s) downloaded\"\r\n" + std::string(kHeader) + "\r\n";
    std::vector<CString> named;
    std::string expected;
    for (int n = 1; n <= orders; ++n) {
        const std::string key = std::to_string(n);
        Row row = Buyer(key);
        // A new product every few orders, so that the refused ones add products too.
        const std::string sku = badLine.count(n) ? "BAD" : "SKU-" + std::to_string(n / 4);
        row.insert({{12, "77" + key},
                    {13, "Item " + key},
                    {14, sku},
                    {15, "1"},
                    {16, "5.00"},
                    {18, "1.00"},
                    {20, "6.00"},
                    {24, "05-Mar-24-14:07:09"},
                    {35, "T" + key}});
        text += Line(row);
        if (refused.count(n))
            named.push_back(("Order " + key + " was not imported: a write failed and the order was rolled back.").c_str());
        else expected += key + "|" + sku + ";";
    }
    theLog.Reset();
    // Capturing starts before the import and is ended after the loop has read the lines, because
    // the array belongs to the log.
    theLog.BeginCapture(true);
    EXPECT_EQ(Import(text), orders - static_cast<long>(refused.size()));
    const CStringArray* captured = theLog.GetCapturedLines();
    std::vector<CString> notImported;
    for (int i = 0; i < captured->GetSize(); ++i) {
        const CString& line = (*captured)[i];
        // The text before the word Order is cut off, so whatever the log puts in front of a
        // message does not matter. Comparing the lists in file order also shows a message that is
        // missing or given twice.
        const int at = line.Find("Order ");
        if (at >= 0 && line.Find("was not imported") >= 0) notImported.push_back(line.Mid(at));
    }
    theLog.BeginCapture(false);
    EXPECT_EQ(notImported, named);
    // The join gives one entry for each order with its line, so a lost order, a doubled line or a
    // line tied to the wrong order would change the text.
    EXPECT_STREQ(Rows("SELECT o.sSalesNum, l.sSKU FROM TOrder o INNER JOIN TOrderLine l ON l.nOrderSeq = o.nOrderSeq "
                      "ORDER BY o.nOrderSeq"),
                 expected.c_str());
    EXPECT_STREQ(Value("SELECT COUNT(*) FROM TOrderLine"), std::to_string(orders - refused.size()).c_str());
    // A buyer's ID is the word buyer followed by the sales record number, so a customer without a
    // matching order can be found by putting that ID together from TOrder.
    EXPECT_STREQ(Value("SELECT COUNT(*) FROM TCustomer WHERE sBuyerID NOT IN (SELECT 'buyer' || sSalesNum FROM "
                       "TOrder)"),
                 "0")
        << "the refused orders' customers went with them";
    EXPECT_STREQ(Value("SELECT COUNT(*) - COUNT(DISTINCT sSKU) FROM TProductMain"), "0");
    EXPECT_STREQ(Value("SELECT COUNT(*) FROM TProductMain WHERE sSKU NOT IN (SELECT sSKU FROM TOrderLine)"), "0")
        << "a product only a refused order added went with it";
    // Without the refusals the next run adds just the refused orders.
    ASSERT_TRUE(conn->ExecuteSQL("DROP TRIGGER refuse_line"));
    ASSERT_TRUE(conn->ExecuteSQL("DROP TRIGGER refuse_order"));
    // The 61 stored orders are paid and are passed over, so the same text now adds the nine that
    // were refused and brings the table to 70.
    EXPECT_EQ(Import(text), static_cast<long>(refused.size()));
    EXPECT_STREQ(Value("SELECT COUNT(*) FROM TOrder"), std::to_string(orders).c_str());
}

INSTANTIATE_TEST_SUITE_P(Engines, EbayOrderImportTest, ALL_ENGINES, EngineName);

}  // namespace
