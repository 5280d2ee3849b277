// The file format presets of native import types: the shop names, the
// header line of each shop's export file and the options that go with it.
#include "import/NativeImportPresets.h"

#include <iterator>

// Answers look-ups about shop export formats from constant tables, all by one preset number. That
// number is the row's position in kPresets, the key in kHeaders and the value tested by the help
// functions, so the three must be changed together. The options of a preset and its header line
// are fetched separately; CNativeImportSettings::ApplyPreset joins them. Date formats form a
// second, independent table, reached by the dateFormat value of a preset. Nothing here changes at
// run time, so the functions may be called in any order, and a number outside a table gives null
// or empty text.
const char kNativeStandardHeader[] =
    "Order ID,Sub-total,Total P&P,Payment method,Shipping method,Order date,Delivery Instructions,Invoice Customer,"
    "Invoice Telephone,Invoice Fax,Invoice Email,Invoice Address line 1,Invoice Address line 2,Invoice Address line "
    "3,Invoice Address line 4,Invoice County,Invoice Postcode,Invoice Country,Invoice Company,Item ID,Item title,SKU,"
    "Item quantity,Item price";

namespace {
// The position of a row is its preset number, and other code tests these numbers as literals, such
// as 2 and 22 in the order step. A new row therefore belongs at the end, with kNativePresetCount
// raised; one put in the middle would shift the meaning of the rows after it and of stored
// settings. Values follow the field order of NativeImportPreset: row 4 has 118 columns, separator
// ";", ignored lines "0", date format 0, retail prices on and VAT exclusive off. With fewer rows
// than the count, the rest would be zero-filled, with null texts.
const NativeImportPreset kPresets[kNativePresetCount] = {
    {"Custom format", 0, ",", "0", 0, false, false, "", "", false, true, true},
    {"Magento", 114, ",", "0", 2, false, false, "", "", false, true, true},
    {"ekmPowershop", 51, ",", "0", 0, false, false, "COMPLETE,DISPATCHED", "INCOMPLETE,CANCELLED,REFUNDED,PENDING",
     false, true, true},
    {"Pinnacle Cart", 204, ",", "0", 4, true, true, "", "", false, true, true},
    {"Oxatis", 118, ";", "0", 0, true, false, "", "", false, true, true},
    {"PayPal", 38, ",", "0", 0, false, false, "", "", false, true, true},
    {"Shopify", 66, ",", "0", 1, true, false, "", "", false, true, true},
    {"WooCommerce", 37, ",", "0", 1, false, false, "", "", false, true, true},
    {"Groupon", 55, ",", "0", 0, true, false, "", "", true, true, true},
    {"Etsy", 33, ",", "0", 5, true, false, "", "", true, true, true},
    {"Wowcher", 18, ",", "0", 0, true, false, "", "", true, true, true},
    {"Mighty Deals", 21, ",", "0", 0, true, false, "", "", true, true, true},
    {"OnBuy", 29, ",", "0", 2, true, false, "", "", true, true, true},
    {"Cdiscount", 27, ",", "5", 0, true, false, "", "", true, true, true},
    {"ASOS", 13, ",", "0", 0, true, false, "", "", true, true, true},
    {"Weebley", 42, ",", "0", 0, true, false, "", "", true, true, true},
    {"Flubit", 13, ",", "0", 0, true, false, "", "", true, true, true},
    {"Opencart", 45, ",", "0", 0, false, false, "", "", false, false, true},
    {"ekmPowershop with Date", 52, ",", "0", 0, true, false, "Completed,COMPLETE,DISPATCHED,",
     "INCOMPLETE,CANCELLED,REFUNDED,PENDING,AUTHORIZED", false, true, true},
    {"Stripe", 37, ",", "0", 0, false, false, "", "", true, true, true},
    {"Business Click & Drop Tracking No.", 19, ",", "0", 0, false, false, "", "", false, true, true},
    {"Personal Click & Drop Tracking No.", 7, ",", "0", 0, false, false, "", "", false, true, true},
    {"ManoMano", 43, ";", "0", 2, false, true, "", "", true, true, false},
};

// Header lines given whole; preset 3 is built from its runs of numbered columns.
const struct {
    // The key that NativeImportPresetHeader compares. Rows need not stand in number order, as the
    // search runs through them: 5 stands after 19. A number should stand once, because the first
    // match is returned and a second row would never be reached.
    int preset;
    // The names are joined by the separator that the same preset has in kPresets: semicolons for 4
    // and 22, commas for the others here. ApplyPreset copies the separator and the header side by
    // side, so changing one table without the other would leave a header that its own separator no
    // longer splits.
    const char* header;
} kHeaders[] = {
    {1,
     "Order ID,Order date,Payment Status,NA,Invoice Email,Invoice Firstname,Invoice "
     "Lastname,NA,Currency,Sub-total,Total P&P,Total Tax,Discount,Grand total,NA,NA,Shipping method,Payment "
     "method,Invoice Company,Invoice Address line 1,Invoice Address line 2,Invoice Address line 3,Invoice "
     "County,Invoice Postcode,Invoice Country,Invoice Telephone,Invoice Fax,Delivery Firstname,Delivery "
     "Lastname,Delivery Company,Delivery Address line 1,Delivery Address line 2,Delivery Address line 3,Delivery "
     "County,Delivery Postcode,Delivery Country,Delivery Telephone,Total weight,Delivery "
     "Instructions,Notes,Transaction ID,Item ID,Item title,SKU,Item quantity,Item price,Item tax,Item total,Item "
     "weight,VAT "
     "rate,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,"
     "NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA"},
    {2,
     "Invoice Buyer ID,Payment method,Order ID,Order date,Total Tax,Total P&P,Discount,Sub-total,Grand total,Invoice "
     "Email,Invoice Fax,Invoice Customer,Invoice Company,Invoice Address line 1,Invoice Address line 2,Invoice Address "
     "line 3,Invoice County,Invoice Country,Invoice Postcode,Invoice Telephone,Delivery Company,Delivery Fax,Delivery "
     "Customer,Delivery Address line 1,Delivery Address line 2,Delivery Address line 3,Delivery County,Delivery "
     "Country,Delivery Postcode,Shipping method,NA,NA,Notes,Payment Status,Transaction ID,NA,Item ID,Item "
     "title,SKU,Item weight,Item price,NA,Item P&P,Item quantity,NA,NA,NA,NA,NA,NA,NA"},
    {4,
     "Order date;Order ID;Invoice Email;Invoice Buyer ID;Custom:Entered val. 1;Custom:Entered val. 2;Invoice "
     "Customer;Invoice Company;Invoice Address line 1;Invoice Address line 2;Invoice Postcode;Invoice Address line "
     "3;Invoice County;Invoice Country;Invoice Telephone;Invoice Fax;Custom:Entered val. 3;Custom:Entered val. "
     "4;Delivery Customer;Delivery Company;Delivery Address line 1;Delivery Address line 2;Delivery Postcode;Delivery "
     "Address line 3;Delivery County;Delivery Country;Delivery Telephone;Currency;Payment method;Payment "
     "Status;Shipping method;Sub-total;Total P&P;Total P&P tax;Total Tax;Discount;Grand total;Total weight;Notes;Item "
     "ID;SKU;Item title;Item quantity;Item price;Item tax;VAT rate;Item Trans;Item total;Item weight;Item title2;Item "
     "title3;Item "
     "title4;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;"
     "NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA;NA"},
    {6,
     "Order ID,Invoice Email,Payment Status,Payment date,NA,Dispatch date,NA,Currency,Sub-total,Total P&P,Total "
     "Tax,Grand total,NA,Discount,Shipping method,Order date,Item quantity,Item title,Item "
     "price,NA,SKU,NA,NA,NA,Invoice Customer,NA,Invoice Address line 1,Invoice Address line 2,Invoice Company,Invoice "
     "Address line 3,Invoice Postcode,Invoice County,Invoice Country,Invoice Telephone,Delivery Customer,NA,Delivery "
     "Address line 1,Delivery Address line 2,Delivery Company,Delivery Address line 3,Delivery Postcode,Delivery "
     "County,Delivery Country,Delivery Telephone,Notes,Delivery Instructions,NA,Payment method,Transaction "
     "ID,NA,NA,NA,NA,NA,NA,NA,Item tax,NA,NA,NA,NA,NA,NA,NA,NA,NA"},
    {7,
     "Order ID,Order date,Payment Status,Invoice Firstname,Invoice Lastname,Invoice Company,Invoice Address line "
     "1,Invoice Address line 2,Invoice Address line 3,Invoice County,Invoice Postcode,Invoice Country,Invoice "
     "Email,Invoice Telephone,Delivery Firstname,Delivery Lastname,Delivery Company,Delivery Address line 1,Delivery "
     "Address line 2,Delivery Address line 3,Delivery County,Delivery Postcode,Delivery Country,Payment "
     "method,Shipping method,Total P&P,Discount,Total Tax,Grand total,Notes,Item title,SKU,Item quantity,Item "
     "price,Item tax,Item total,NA"},
    {8,
     "NA,Order ID,NA,Order date,NA,Item title,Item title2,SKU,Item quantity,Item price,NA,NA,NA,Invoice "
     "Customer,Invoice Address line 1,Invoice Address line 2,Invoice Address line 3,Invoice County,Invoice "
     "Postcode,Invoice Country,Invoice Telephone,Invoice Email,Delivery Customer,Delivery Address line 1,Delivery "
     "Address line 2,Delivery Address line 3,Delivery County,Delivery Postcode,Delivery Country,Delivery "
     "Telephone,Shipping method,Tracking ID,Dispatch date,Item total,Custom:Entered val. "
     "10,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA"},
    {15,
     "Order ID,Order date,Payment Status,Invoice Customer,Invoice Email,Invoice Telephone,Invoice Address line "
     "1,Invoice Address line 2,Invoice Address line 3,Invoice County,Invoice Postcode,Invoice Country,Delivery "
     "Customer,Delivery Address line 1,Delivery Address line 2,Delivery Address line 3,Delivery County,Delivery "
     "Postcode,Delivery Country,Shipping method,Payment method,Currency,Sub-total,Total P&P,Total Tax,Discount,Grand "
     "total,Notes,Item title,Item title2,SKU,Item quantity,Item price,Item total,NA,NA,NA,NA,NA,NA,NA,NA"},
    {17,
     "Order ID,Invoice number,Sales source,Invoice Firstname,Invoice Lastname,Invoice Email,Invoice Telephone,Invoice "
     "Fax,Invoice Company,Invoice Address line 1,Invoice Address line 2,Invoice Address line 3,Invoice "
     "Postcode,Invoice Country,Invoice County,Payment method,Delivery Firstname,Delivery Lastname,Delivery "
     "Company,Delivery Address line 1,Delivery Address line 2,Delivery Address line 3,Delivery Postcode,Delivery "
     "Country,Delivery County,Shipping method,Notes,Grand total,Payment Status,Currency,Order date,Item ID,Item "
     "title,SKU,Item quantity,Item price,Item total,Item tax,Total P&P,Total Tax,Discount,NA,NA,NA,NA"},
    {18,
     "Invoice Buyer ID,Payment method,Order ID,Order date,Total Tax,Total P&P,Discount,Sub-total,Grand total,Invoice "
     "Email,Invoice Fax,Invoice Customer,Invoice Company,Invoice Address line 1,Invoice Address line 2,Invoice Address "
     "line 3,Invoice County,Invoice Country,Invoice Postcode,Invoice Telephone,Delivery Company,Delivery Fax,Delivery "
     "Customer,Delivery Address line 1,Delivery Address line 2,Delivery Address line 3,Delivery County,Delivery "
     "Country,Delivery Postcode,Shipping method,NA,NA,Notes,Payment Status,Transaction ID,NA,Item ID,Item "
     "title,SKU,Item weight,Item price,NA,Item P&P,Item quantity,NA,NA,Payment date,NA,NA,NA,NA,NA"},
    {19,
     "Transaction ID,NA,Order date,Grand total,NA,NA,NA,Currency,NA,Fees,NA,NA,Payment Status,NA,Invoice "
     "Customer,Invoice Email,NA,NA,NA,NA,NA,NA,NA,Invoice Address line 1,Invoice Address line 2,Invoice Address line "
     "3,Invoice County,Invoice Postcode,Invoice Country,NA,NA,Order ID,Item title,NA,NA,NA,NA"},
    {5,
     "Order date,NA,NA,Invoice Customer,Payment method,Payment Status,Currency,Grand total,Fees,NA,Invoice "
     "Email,NA,Order ID,NA,NA,Item title,Item ID,Total P&P,Insurance,Total Tax,Item title2,Item title3,Item "
     "title4,Item title5,Paypal ID,NA,NA,NA,NA,Invoice Address line 1,Invoice Address line 2,Invoice Address line "
     "3,Invoice County,Invoice Postcode,Invoice Country,Invoice Telephone,NA,Notes"},
    {9,
     "Order date,Item title,Invoice Buyer ID,Item quantity,Item price,NA,NA,Discount,NA,Total P&P,Item tax,Item "
     "total,Currency,Transaction ID,NA,Payment date,Dispatch date,Invoice Customer,Invoice Address line 1,Invoice "
     "Address line 2,Invoice Address line 3,Invoice County,Invoice Postcode,Invoice Country,Order ID,Custom:Entered "
     "val. 1,NA,NA,Payment method,NA,NA,Total Tax,SKU"},
    {10,
     "SKU,Order date,Order ID,Item title,Invoice Customer,NA,Invoice Address line 1,Invoice Address line 2,Invoice "
     "Address line 3,Invoice County,Invoice Postcode,Invoice Email,Invoice Telephone,Item Field1,Custom:Entered val. "
     "10,NA,Item title2,Item title3"},
    {11,
     "Item ID,Order ID,Order date,Checkout date,Item title,Item title2,Item total,Total P&P,Custom:Entered val. "
     "10,Invoice Firstname,Invoice Lastname,Invoice Address line 1,Invoice Address line 2,Invoice Address line "
     "3,Invoice Postcode,Invoice Telephone,Invoice Email,Delivery Instructions,SKU,Dispatch date,Tracking ID"},
    {12,
     "Order ID,Order date,Listed on,Customer Name,NA,Invoice Address line 1,Invoice Address line 2,Invoice Address "
     "line 2B,Invoice Address line 3,Invoice County,Invoice Postcode,Invoice Country,Item title,NA,SKU,Custom:Entered "
     "val. 1,Custom:Entered val. 2,Item title2,Item quantity,Item price,Item total,NA,NA,Shipping "
     "method,NA,Sub-total,Total P&P,Grand total,NA"},
    {13,
     "Sales source,Order ID,Order date,NA,NA,Shipping method,Item title,NA,NA,NA,Item ID,NA,Item quantity,Item "
     "price,Item P&P,NA,NA,Invoice Customer,Invoice Postcode,Invoice Address line 3,Invoice Country,NA,Invoice "
     "Telephone,NA,NA,NA,NA"},
    {14,
     "Order date,Order ID,Sub-total,Total P&P,Invoice Address line 1,Invoice Address line 2,Invoice Address line "
     "3,Invoice Country,Invoice County,Invoice Postcode,Customer Name,Invoice Telephone,Item ID"},
    {16,
     "Order ID,Invoice Customer,Invoice Address line 1,Invoice Address line 2,Invoice Address line 3,Invoice "
     "County,Invoice Postcode,Invoice Country, Invoice Email,Invoice Telephone,SKU,Total items,Checkout date"},
    {20, "NA,NA,NA,NA,Order ID,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,NA,Tracking ID,NA"},
    {21, "Order ID,NA,NA,NA,NA,Tracking ID,NA"},
    {22,
     "Order date;Order ID;Invoice Email;Delivery Lastname;Delivery Firstname;Delivery Company;Delivery Address line "
     "1;Delivery Address line 2;Delivery Address line 3;Delivery Postcode;Delivery Address line 4;NA;Delivery "
     "Country;Delivery Telephone;Shipping method;NA;NA;NA;NA;NA;NA;NA;Invoice Firstname;Invoice Lastname;NA;Invoice "
     "Address line 1;Invoice Address line 2;Invoice Address line 3;Invoice Postcode;Invoice Address line 4;NA;Invoice "
     "Country;Invoice Telephone;NA;Item title;SKU;Item quantity;Item price;Item P&P;Grand total;NA;NA;NA"},
};

// Builds the header of preset 3 from 36 fixed names, 48 custom value names and 120 extra field
// names. That makes 204 names, the headerColumns value in the preset's row, so a change to the
// fixed part or to a loop bound must be matched there. The text is built again at each call and
// belongs to the caller.
CString PinnacleCartHeader() {
    CString header =
        "Order date,Order ID,NA,Payment Status,Invoice Customer,Invoice Company,Invoice Address line 1,Invoice Address "
        "line 2,Invoice Address line 3,Invoice County,Invoice Postcode,Invoice Country,Invoice Telephone,Invoice "
        "Email,NA,Delivery Customer,Delivery Company,Delivery Address line 1,Delivery Address line 2,Delivery Address "
        "line 3,Delivery County,Delivery Postcode,Delivery Country,Shipping method,Notes,Sub-total,Discount,Total "
        "Tax,Total P&P,Grand total,Item ID,SKU,Item title,Item quantity,Item price,Item weight";
    CString name;
    // Each name brings its own leading comma, so the fixed part must not end in one: "Item weight"
    // is followed by ",Custom:Entered val. 1". Numbering starts at 1, and for this preset
    // ItemsOfPreset reads further items from these columns, beginning with custom value 2.
    for (int i = 1; i <= 48; ++i) {
        name.Format(",Custom:Entered val. %d", i);
        header += name;
    }
    // ItemsOfPreset finds the start of its later item blocks by looking up the name "ExtraField1"
    // and counts on from there. The spelling, the start at 1 and the unbroken run are therefore
    // part of how items are read.
    for (int i = 1; i <= 120; ++i) {
        name.Format(",ExtraField%d", i);
        header += name;
    }
    return header;
}

// The index is what NativeImportPreset::dateFormat and the stored "NativeImportDateFormat" hold,
// so the order of the rows must stay; moving one would change the meaning of settings already
// saved. Column 0 is the pattern for the list and column 1 the example beside it. Preset 3, for
// instance, has date format 4, which is "MMMMM DD, YYYY" with the example "June 16, 2018".
const char* const kDateFormats[kNativeDateFormatCount][2] = {
    {"DD/MM/YYYY HH:MM:SS", "(Amazon Marketplace, Rakuten and RomanCart format. e.g. 16/09/2018 19:11:44"},
    {"DD-MTH-YY-HH:MM:SS", "24-Jul-18-19:41:17"},
    {"YYYY-MM-DDTHH:MM:SS+HH:MM", "Amazon SellerCentral format. e.g. 2018-06-17T13:06:34+00:00"},
    {"YYYY/MM/DD HH:MM", "TVLO format. e.g. 2018/06/12 11:01"},
    {"MMMMM DD, YYYY", "Pinnacle Cart format. e.g. June 16, 2018"},
    {"DD/MM/YYYY", "Etsy Format e.g. 21/09/2018"},
    {"DDth MMM YYYY HH:MM:SS", "OnBuy Format e.g. 8th Nov 2018 21:28:43"},
};
}  // namespace

// Both bounds are tested before the row's address is taken, so -1 and 23 give null. The pointer
// leads into a constant table: it stays valid for the whole run and must not be freed. Preset 0
// has a row too, so a non-null result does not mean that there are shop settings to apply;
// ApplyPreset tests for 0 itself.
const NativeImportPreset* FindNativeImportPreset(int preset) {
    return preset >= 0 && preset < kNativePresetCount ? &kPresets[preset] : nullptr;
}

// Takes the header from one of two sources, the builder for preset 3 or the row of kHeaders with
// the same number. The returned text is a copy, so a caller can edit it without touching the
// table.
CString NativeImportPresetHeader(int preset) {
    // Has to be caught here, as kHeaders has no row for 3 and the search would end with an empty
    // header.
    if (preset == 3) return PinnacleCartHeader();
    for (const auto& h : kHeaders)
        if (h.preset == preset) return h.header;
    // Reached for 0, whose columns the user defines, and for numbers outside 1 to 22. An empty
    // result thus stands for "no header of its own" and is not reported as an error.
    return CString();
}

// The list is separate from kPresets, so a preset added there has no help until its number is
// added here too. At present 9, 11 to 16, 19 and 22 give false, as does a number that is no
// preset.
bool NativeImportPresetHasHelp(int preset) {
    for (int p : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 17, 18, 20, 21})
        if (p == preset) return true;
    return false;
}

// Turns a preset into a page path relative to no fixed folder; the caller has to supply the base.
// Preset 7 gives "Help\NativeFormat7.html", while 21 is first mapped to 20 and gives
// "Help\NativeFormat20.html". A preset without help gives an empty text, so the result can be
// tested without asking NativeImportPresetHasHelp first.
CString NativeImportPresetHelpPage(int preset) {
    if (!NativeImportPresetHasHelp(preset)) return CString();
    // The two ekmPowershop rows share one page, and so do the two Click & Drop rows.
    const int page = preset == 18 ? 2 : preset == 21 ? 20 : preset;
    CString name;
    name.Format("Help\\NativeFormat%d.html", page);
    return name;
}

// An index out of range gives an empty string and not null, so the result can go straight into a
// text control or a CString. With seven formats, 0 to 6 are valid. This also covers a stored
// setting that holds a number beyond the table.
const char* NativeDateFormatText(int index) {
    return index >= 0 && index < kNativeDateFormatCount ? kDateFormats[index][0] : "";
}

// Takes the same index as NativeDateFormatText and applies the same bounds, so the pattern and the
// example shown together always come from one row.
const char* NativeDateFormatExample(int index) {
    return index >= 0 && index < kNativeDateFormatCount ? kDateFormats[index][1] : "";
}
