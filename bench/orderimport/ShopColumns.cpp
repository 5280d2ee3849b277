// The shop columns of the benchmark fixtures.
#include "BenchImport.h"
#include "import/NativeOrderFormat.h"

// What an order from a shop carries besides the fixture's columns: telephone,
// e-mail, address lines, county, post code, company and fax of both customers;
// totals, tax, payment and shipping fields of the order; tax, weight and
// options of its lines. Line totals are price times quantity, the grand total
// is the lines' totals with the postage.
void FillShopColumns(CNativeOrderFixture& fixture) {
    auto col = [](const char* name) { return static_cast<size_t>(FindNativeColumn(name, 0) - 1); };
    long n = 0;
    for (NativeFixtureOrder& o : fixture.orders) {
        ++n;
        long pence = 0, taxPence = 0;
        long l = 0;
        for (NativeOrderLine& line : o.lines) {
            ++l;
            const CString price = line[col("Item price")];
            const long p = static_cast<long>(atof(price.Mid(2).GetString()) * 100 + 0.5);
            const long total = p * atol(line[col("Item quantity")]), tax = total / 6;
            pence += total;
            taxPence += tax;
            CString text;
            text.Format("\xC2\xA3%ld.%02ld", total / 100, total % 100);
            line[col("Item total")] = text;
            text.Format("\xC2\xA3%ld.%02ld", tax / 100, tax % 100);
            line[col("Item tax")] = text;
            text.Format("%ld.%03ld", (n + l) % 3, (n * 7 + l * 13) % 1000);
            line[col("Item weight")] = text;
            line[col("Item Field1")] = l % 2 ? "Colour: \"Red\", size 10" : "Size O'Neill\\";
            line[col("Item Field2")] = "Gift wrap";
        }
        NativeOrderLine& first = o.lines[0];
        const long grand = pence + taxPence + 395;
        CString text;
        text.Format("\xC2\xA3%ld.%02ld", pence / 100, pence % 100);
        first[col("Sub-total")] = text;
        text.Format("\xC2\xA3%ld.%02ld", taxPence / 100, taxPence % 100);
        first[col("Total Tax")] = text;
        text.Format("\xC2\xA3%ld.%02ld", grand / 100, grand % 100);
        first[col("Grand total")] = text;
        first[col("Order date")] = "05/03/2024 14:30";
        first[col("Payment date")] = "05/03/2024 14:35";
        first[col("Shipping method")] = "Royal Mail 1st Class";
        first[col("Transaction ID")] = "TX-" + o.orderId;
        first[col("Paypal ID")] = "payer@example.com";
        first[col("Delivery Instructions")] = "Leave with \"Mrs O'Hara\", next door";
        for (const char* side : {"Invoice", "Delivery"}) {
            const CString s(side);
            first[col(s + " Telephone")] = "+44 113 496 0" + o.orderId.Right(3);
            first[col(s + " Email")] = s == "Invoice" ? "buyer@example.com" : "gift\\o'neill@example.com";
            first[col(s + " Address line 2")] = s + " Road, \"The Old Mill\"";
            first[col(s + " Address line 3")] = "Leeds";
            first[col(s + " Address line 4")] = "Headingley";
            first[col(s + " County")] = "West Yorkshire";
            first[col(s + " Postcode")] = "LS6 3" + o.orderId.Right(2);
            first[col(s + " Company")] = "O'Neill & Sons \\ Ltd";
            first[col(s + " Fax")] = "0113 496 0000";
        }
    }
}
