// The 100 product values of a product record: their data-file header names,
// the table and column each is stored in, and how each is cut or formatted.
#pragma once

#include "platform/Collections.h"
#include "platform/odbc/Database.h"

constexpr int kProductValueCount = 100;
constexpr int kSkuMapValueCount = 7;

enum class ProductTable { Main, Minor };
enum class ProductKind { Key, Text, Money, Weight, Number, Flag };

struct ProductColumn {
    const char* header;  // name in the product data file's header line
    ProductTable table;
    const char* column;
    ProductKind kind;
    int insertChars;  // characters kept of a text (0 = whole)
    int updateChars;
};

// Product value indexes that the code names.
namespace ProductValue {
enum : int {
    ID = 0,
    SKU = 1,
    EAN = 2,
    Title = 3,
    Description = 4,
    Price = 5,
    ShipCost = 6,
    VATRate = 7,
    Weight = 8,
    Currency = 9,
    Type = 10,
    CostPrice = 11,
    UseStockControl = 13,
    CurrentStock = 14,
    ReorderStockLvl = 15,
    OutOfStockLvl = 16,
    Supplier = 17,
    Notes = 18,
    SellingPlatform = 19,
    Brand = 20,
    Manufacturer = 21,
    ProductType = 22,
    Condition = 23,
    Image1 = 24,
    SearchTerms = 29,
    WebPage = 30,
    Category = 31,
    SellingFormat = 32,
    Duration = 33,
    Availability = 34,
    ASIN = 37,
    CustVal1 = 38,
    SubID = 58,
    SiteStock = 59,
    FirstPlatformSku = 61,  // sActinic ... sXCart
    LastPlatformSku = 73,
    UseStockDays = 76,
    LeadTimeDays = 77,
    ReorderDays = 78,
    StockCalcMode = 79,
    StockCalcDays = 80,
    StockPackSize = 81,
    AddLeadTime = 82,
    MinimumLevel = 83,
    SellPackSize = 84,
    ComponentID = 85,
    ComponentQty = 86,
    Width = 88,
    Height = 89,
    Depth = 90,
    Image1Scale = 91,
    UpdateFromComponents = 96,
    DisplayStockLevel = 97,
    LogStock = 98,
};
}

const ProductColumn& GetProductColumn(int index);
// The header line of a product data file: the 100 names joined with ",".
CString ProductDataFileHeader();
// The index of a header name (compared without case), else -1.
int FindProductColumn(const CString& header);
// A value as it is written: a text cut to its characters (0 = whole), money
// and measures with two decimals, the weight with four, numbers and flags whole.
CDBValue ProductColumnValue(const ProductColumn& column, const CString& value, bool insert);
