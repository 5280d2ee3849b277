// The fixed column layouts of PayPal, ekmPowershop and Oxatis order files.
#include "import/NativeShopLayouts.h"

#include "import/NativeOrderFormat.h"

namespace {
// Holds the column lists of three shop formats and returns the one a preset asks for, with the
// column whose value a line must have. The PayPal and ekm lists are kept with commas and rejoined
// with the caller's separator. The Oxatis list is put together from three fixed pieces with two
// runs of numbered columns between them, and keeps its semicolons. The order of the names is the
// order of the columns in the rewritten file, so a name added or moved shifts the ones after it.
const char kPayPalLayout[] =
    "Date,Time,Time zone,Name,Type,Status,Currency,Gross,Fee,Net,From Email Address,To Email Address,Transaction "
    "ID,Delivery Address,Address Status,Item Title,Item ID,Postage and Packaging Amount,Insurance "
    "Amount,VAT,Option 1 Name,Option 1 Value,Option 2 Name,Option 2 Value,Reference Txn ID,Invoice Number,Custom "
    "Number,Receipt ID,Balance,Address Line 1,Address Line 2/District/Neighbourhood,Town/City,County,Postcode,Country,"
    "Contact Phone Number,Subject,Note,1Ignore";

// The blank before the last name belongs to that name, as nothing here trims it.
const char kEkmLayout[] =
    "CustomerID,OrderGateway,OrderNumber,OrderDate,TotalTax,TotalDelivery,TotalDiscounts,SubTotal,TotalCost,"
    "BillingEmailAddress,BillingFirstName,BillingLastName,BillingCompanyName,BillingAddress1,BillingAddress2,"
    "BillingTown,BillingCounty,BillingCountry,BillingPostCode,BillingTelephone,ShippingCompany,ShippingFirstName,"
    "ShippingLastName,ShippingAddress1,ShippingAddress2,ShippingTown,ShippingCounty,ShippingCountry,ShippingPostCode,"
    "DeliveryMethod,Discounts,CheckoutFields,Notes,Status,TransactionID,TransactionStatus,ProductID,ProductName,"
    "ProductCode,ProductOptions,ProductPrice,ProductDiscount,ProductDelivery,ProductQuantity,ProductRRP, 1Ignore";

// The Oxatis export: order, buyer, billing and shipping columns in the order
// the "Oxatis" replacement header reads them, then the columns it leaves out.
const char kOxatisLayoutStart[] =
    "Order.Date;Order.OxatisIdentifier;User.Email;User.OxatisIdentifier;Billing.Title;Billing.FirstName;"
    "Billing.LastName;Billing.Company;Billing.Address1;Billing.Address2;Billing.ZipCode;Billing.City;Billing.State;"
    "Billing.Country;Billing.Phone;Billing.Fax;Shipping.Title;Shipping.FirstName;Shipping.LastName;Shipping.Company;"
    "Shipping.Address1;Shipping.Address2;Shipping.ZipCode;Shipping.City;Shipping.State;Shipping.Country;"
    "Shipping.Phone;Order.Currency;Order.PaymentMethod;Order.PaymentStatus;Order.ShippingMethod;Order.SubTotal;"
    "Order.ShippingAmount;Order.ShippingTaxAmount;Order.TaxAmount;Order.DiscountAmount;Order.TotalAmount;"
    "Order.TotalWeight;Order.Comment;Item.OxatisIdentifier;Item.SKU;Item.Name;Item.Quantity;Item.UnitPrice;"
    "Item.TaxAmount;Item.TaxRate;Item.DiscountPercent;Item.TotalAmount;Item.Weight;Item.Variant1;Item.Variant2;"
    "Item.Variant3;Order.Status;Order.Reference;Order.Language;Order.IPAddress;Order.CouponCode;Order.GiftMessage;"
    "Order.TrackingNumber;Order.InvoiceNumber";
// Begins with a separator and ends without one, because the runs before and after it bring a
// separator in front of each of their names.
const char kOxatisLayoutMiddle[] =
    ";User.Title;User.FirstName;User.LastName;User.Company;User.Phone;User.Mobile;User.Language;User.CreationDate;"
    "User.Newsletter;User.Group;Billing.Mobile;Billing.CountryCode;Billing.Address3;Billing.VATNumber;"
    "Billing.CompanyNumber;Shipping.Mobile;Shipping.CountryCode;Shipping.Address3;Shipping.Email;"
    "Shipping.Instructions;Item.Reference;Item.EAN;Item.Brand;Item.Category;Item.UnitPriceExclTax;"
    "Item.TotalAmountExclTax;Item.DiscountAmount;Item.EcoTax;Item.Width;Item.Height;Item.Depth";
const char kOxatisLayoutEnd[] =
    ";Item.Option1Name;Item.Option1Value;Item.Option2Name;Item.Option2Value;Item.Option3Name;Item.Option3Value;"
    "1Ignore";

// The result runs from the start piece through Order.CustomField1 to 10, the middle piece and
// Item.CustomField1 to 40 to the end piece.
CString OxatisLayout() {
    CString layout = kOxatisLayoutStart, name;
    // The count is part of the layout: one more field here would move each column from User.Title
    // on by one place.
    for (int i = 1; i <= 10; ++i) {
        name.Format(";Order.CustomField%d", i);
        layout += name;
    }
    layout += kOxatisLayoutMiddle;
    for (int i = 1; i <= 40; ++i) {
        name.Format(";Item.CustomField%d", i);
        layout += name;
    }
    return layout + kOxatisLayoutEnd;
}

CString Joined(const char* names, char separator) {
    CString header = names;
    // No column name holds a comma, so the replacement touches separators only: with a tab,
    // "Date,Time" becomes the two names with a tab between them.
    if (separator != ',') header.Replace(",", CString(separator));
    return header;
}
}  // namespace

// For an unknown preset the caller's layout is left as it was.
bool FindNativeShopLayout(int preset, char separator, NativeShopLayout& layout) {
    switch (preset) {
    // The key must be spelled as in the list. There "Transaction " and "ID" stand in two literals
    // that the language joins, so the blank at the end of the first one matters.
    case kNativePresetPayPal: layout = {Joined(kPayPalLayout, separator), "Transaction ID"}; return true;
    case kNativePresetEkm: layout = {Joined(kEkmLayout, separator), "OrderNumber"}; return true;
    // The separator argument is not used here; the caller has to split this header at semicolons.
    case kNativePresetOxatis: layout = {OxatisLayout(), "Order.OxatisIdentifier"}; return true;
    default: return false;
    }
}
