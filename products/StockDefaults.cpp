// The stock-control defaults of new products.
#include "products/StockDefaults.h"

#include <cstring>

#include "core/RegistryKey.h"
#include "products/ProductColumns.h"

namespace {
const char kSection[] = "\\ProductDetails";

struct StockDefault {
    int index;
    const char* name;
    bool number;  // a DWORD value, else a string
    const char* value;
};
const StockDefault kDefaults[] = {
    {ProductValue::UseStockControl, "StockUseStockControl", true, "0"},
    {ProductValue::UpdateFromComponents, "StockUpdateFromComponents", true, "0"},
    {ProductValue::ReorderStockLvl, "StockReorderLevel", false, "10"},
    {ProductValue::MinimumLevel, "StockMinReorderAmount", false, "5"},
    {ProductValue::OutOfStockLvl, "StockOutOfStock", false, "0"},
    {ProductValue::ReorderDays, "StockReorderDays", false, "30"},
    {ProductValue::LeadTimeDays, "StockLeadTime", false, "2"},
    {ProductValue::UseStockDays, "StockUseDays", true, "0"},
    {ProductValue::AddLeadTime, "StockAddLeadTime", true, "0"},
    {ProductValue::StockCalcMode, "StockCalcMode", true, "0"},
    {ProductValue::StockCalcDays, "StockCalcDays", false, "90"},
    {ProductValue::StockPackSize, "StockPackSize", false, "1"},
    {ProductValue::SellPackSize, "StockSellPackSize", false, "1"},
    {ProductValue::DisplayStockLevel, "StockDisplayMax", false, "0"},
    {ProductValue::LogStock, "StockLogChanges", true, "0"},
};
}  // namespace

void ApplyStockDefaultValues(CStringArray& values, bool all) {
    if (values.GetSize() < kProductValueCount) values.SetSize(kProductValueCount);
    CRegistryKey reg;
    for (const StockDefault& d : kDefaults) {
        if (!all && !values[d.index].IsEmpty()) continue;
        if (d.number)
            values[d.index].Format("%ld",
                                   static_cast<long>(reg.ReadDWord(REG_PRODUCT_TVLO, kSection, d.name, atoi(d.value))));
        else values[d.index] = reg.ReadString(REG_PRODUCT_TVLO, kSection, d.name, d.value);
    }
}

CString ReadStockDefaultText(const char* name) {
    CRegistryKey reg;
    for (const StockDefault& d : kDefaults) {
        if (std::strcmp(d.name, name) != 0) continue;
        CString text;
        if (d.number)
            text.Format("%ld", static_cast<long>(reg.ReadDWord(REG_PRODUCT_TVLO, kSection, d.name, atoi(d.value))));
        else text = reg.ReadString(REG_PRODUCT_TVLO, kSection, d.name, d.value);
        return text;
    }
    return CString();
}
