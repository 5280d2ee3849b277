// CShopifyApi::ImportOrders: the fetched orders as a native order file, one row per line item.
#include <algorithm>
#include <cstdio>

#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/HttpRequest.h"
#include "core/RegistryKey.h"
#include "platform/AtomicFile.h"
#include "platform/ClassicNumbers.h"

namespace {

// Amounts go into the row unquoted, so the text must not hold a comma; 12.5 is written as 12.50.
CString Amount(double value) { return FormatClassic("%01.2f", value); }

CString Date(time_t time) { return CString(FormatTimestamp(time, 1, true)); }

CString Number(unsigned long long value) { return CString(std::to_string(value)); }

// Inside double quotes; a quote in the value is doubled so the row keeps its columns.
CString Quoted(const CString& value) {
    // A copy, as the caller's value is const. The text 5" pipe comes out as "5"" pipe".
    CString inner = value;
    inner.Replace("\"", "\"\"");
    return "\"" + inner + "\"";
}

// A plain value that holds a comma, a quote or a line break is quoted as well.
CString Plain(const CString& value) {
    // FindOneOf gives -1 when none of the characters occurs: AB-1 stays as it is, AB,1 becomes
    // "AB,1".
    if (value.FindOneOf(",\"\r\n") < 0) return value;
    return Quoted(value);
}

// The position is what links a name to its value: ImportOrders pushes the fields of a row in this
// same order, so a column added or moved here needs the same change there. The tag column and the
// five item fields follow these names.
const char* const kHeader[] = {"Order ID",
                               "Invoice Email",
                               "Payment Status",
                               "Order date",
                               "Payment date",
                               "Dispatch date",
                               "Currency",
                               "Sub-total",
                               "Discount",
                               "Grand total",
                               "Total P&P",
                               "Total P&P tax",
                               "SubTotal tax",
                               "Total Tax",
                               "Shipping method",
                               "Item ID",
                               "SKU",
                               "Item title",
                               "Item title2",
                               "Item price",
                               "Item quantity",
                               "Item total",
                               "Item tax",
                               "Item weight",
                               "Shipped Qty",
                               "Listed on",
                               "VAT rate",
                               "Invoice Buyer ID",
                               "Invoice Customer",
                               "Invoice Address line 1",
                               "Invoice Address line 2",
                               "Invoice Address line 3",
                               "Invoice Company",
                               "Invoice Postcode",
                               "Invoice County",
                               "Invoice Country",
                               "Invoice Telephone",
                               "Delivery Customer",
                               "Delivery Address line 1",
                               "Delivery Address line 2",
                               "Delivery Address line 3",
                               "Delivery Company",
                               "Delivery Postcode",
                               "Delivery County",
                               "Delivery Country",
                               "Delivery Telephone",
                               "Delivery Instructions",
                               "Transaction ID",
                               "Payment method"};

void AddAddress(std::vector<CString>& row, const CShopifyAddress& a) {
    for (const CString* text :
         {&a.name, &a.address1, &a.address2, &a.city, &a.company, &a.zip, &a.province, &a.country, &a.phone})
        row.push_back(Quoted(*text));
}

}  // namespace

// Builds the whole file in memory from m_orders and opens the target only then. Commit is reached
// only when the write has succeeded; a failure of any of the three steps returns false.
bool CShopifyApi::ImportOrders(const CString& path) {
    CRegistryKey reg;
    const long customValue = reg.ReadInt(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "ShopifyCustomValue", 1);
    const long tagType = reg.ReadInt(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "ShopifyTagType", 0);
    CString text;
    for (const char* name : kHeader) text += CString(name) + ",";
    // The tag type changes only the name of this column, for example "Custom:Entered val. 3" for
    // custom value 3. The rows put the order's tags at this position in either case.
    if (tagType == 0) {
        text += "Notes";
    } else {
        CString name;
        name.Format("Custom:Entered val. %ld", customValue);
        text += name;
    }
    text += ",Item Field1,Item Field2,Item Field3,Item Field4,Item Field5\r\n";
    for (const CShopifyOrder& order : m_orders) {
        // Order-wide sums, formed before the rows because each row of the order repeats them. Tax
        // not found on the items is written as shipping tax: a total tax of 5.00 with 4.00 on the
        // items leaves 1.00.
        double itemTax = 0.0, shipping = 0.0;
        for (const CShopifyLineItem& item : order.line_items)
            for (const CShopifyTaxLine& tax : item.tax_lines) itemTax += tax.price;
        CString methods;
        for (const CShopifyShippingLine& line : order.shipping_lines) {
            shipping += line.price;
            // Several codes are joined by commas, so the row must write this text through Quoted
            // to keep it in one column.
            methods += (methods.IsEmpty() ? "" : ",") + line.code;
        }
        // The latest update among the fulfillments, taken only when the order as a whole is
        // "fulfilled"; a partly shipped order keeps 0.
        time_t dispatched = 0;
        if (order.fulfillment_status == "fulfilled")
            for (const CShopifyFulfillment& f : order.fulfillments) dispatched = std::max(dispatched, f.updated_at);
        // One row per line item, so an order without line items does not appear in the file.
        for (const CShopifyLineItem& item : order.line_items) {
            // The empty fifth value holds the place of "Payment date"; without it all later
            // columns would shift by one.
            std::vector<CString> row = {Plain(order.name),
                                        Plain(order.email),
                                        Plain(order.cancelled ? CString("CANCEL") : order.financial_status),
                                        Date(order.created_at),
                                        CString(),
                                        Date(dispatched),
                                        Plain(order.currency),
                                        Amount(order.subtotal_price),
                                        Amount(order.total_discounts),
                                        Amount(order.total_price),
                                        Amount(shipping),
                                        Amount(order.total_tax - itemTax),
                                        Amount(itemTax),
                                        Amount(order.total_tax),
                                        Quoted(methods),
                                        Number(item.variant_id),
                                        Plain(item.sku),
                                        Quoted(item.title),
                                        Quoted(item.variant_title)};
            // The tax of this item alone, unlike itemTax, which covers the order.
            double tax = 0.0;
            for (const CShopifyTaxLine& line : item.tax_lines) tax += line.price;
            // Adds up the item over all fulfillments: parcels with 2 and 1 units give 3. The line
            // id is compared, not the SKU, since two lines of an order may share a SKU.
            long shipped = 0;
            for (const CShopifyFulfillment& f : order.fulfillments)
                for (const CShopifyLineItem& line : f.line_items)
                    if (line.id == item.id) shipped += line.quantity;
            CString vendor = item.vendor;
            vendor.Replace(",", " ");
            row.push_back(Amount(item.price));
            row.push_back(CString(std::to_string(item.quantity)));
            // The price is already net where ParseLineItems could take VAT out, and the item's
            // discount is not deducted: 3 at 10.00 give 30.00.
            row.push_back(Amount(item.quantity * item.price));
            row.push_back(Amount(tax));
            // Grams of one unit become kilograms of the line: 250 g times 3 is written as 0.75KG.
            row.push_back(Amount(item.grams * 0.001 * item.quantity) + "KG");
            row.push_back(Number(static_cast<unsigned long long>(shipped)));
            row.push_back(Plain(vendor));
            // The rate is a fraction, so 0.2 is written as 20.00%; without a VAT line it is 0.00%.
            row.push_back(Amount(100.0 * GetVatRate(item.tax_lines)) + "%");
            row.push_back(Quoted(order.email));
            AddAddress(row, order.billing_address);
            AddAddress(row, order.shipping_address);
            row.push_back(Quoted(order.note));
            row.push_back(Number(order.id));
            row.push_back(Quoted(order.payment));
            // The brackets enclose the whole tag list, "[gift, rush]"; an order without tags gives
            // "[]".
            row.push_back(Quoted("[" + order.tags + "]"));
            // Five fields are written whatever the number of properties, to match the header:
            // missing ones stay empty, and a sixth is left out.
            for (size_t i = 0; i < 5; ++i) row.push_back(Quoted(i < item.properties.size() ? item.properties[i] : ""));
            for (const CString& field : row) text += field + ",";
            text += "\r\n";
        }
    }
    CAtomicFile file;
    if (!file.Open(path)) return false;
    if (!file.Write(text.GetString(), static_cast<size_t>(text.GetLength()))) return false;
    return file.Commit();
}
