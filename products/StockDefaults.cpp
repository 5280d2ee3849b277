// The stock-control defaults of new products.
#include "products/StockDefaults.h"

#include <cstring>
#include <iterator>

#include "core/RegistryKey.h"
#include "products/ProductColumns.h"

namespace {
// One table drives both the reading and the applying of the stock defaults: ReadStockDefaultValues
// turns the rows of kDefaults into texts in table order, and ApplyStockDefaultValues puts text i
// into the product value that row i names. Values and rows are matched by position alone, so both
// must walk the same table. ReadStockDefaultText finds a single row by its setting name instead.
const char kSection[] = "\\ProductDetails";

// value is the fallback given to the registry read; for a number it goes through atoi first, so it
// must be a whole number written as text.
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
// A number kept as a DWORD reads as "%ld".
CString ReadDefault(CRegistryKey& reg, const StockDefault& d) {
    CString value;
    if (d.number)
        value.Format("%ld", static_cast<long>(reg.ReadDWord(REG_PRODUCT_TVLO, kSection, d.name, atoi(d.value))));
    else value = reg.ReadString(REG_PRODUCT_TVLO, kSection, d.name, d.value);
    return value;
}
}  // namespace

StockDefaultValues ReadStockDefaultValues() {
    StockDefaultValues out;
    out.reserve(std::size(kDefaults));
    CRegistryKey reg;
    for (const StockDefault& d : kDefaults) out.push_back(ReadDefault(reg, d));
    return out;
}

void ApplyStockDefaultValues(CStringArray& values, bool all, const StockDefaultValues* read) {
    // Only ever grown: a longer array keeps its extra values.
    if (values.GetSize() < kProductValueCount) values.SetSize(kProductValueCount);
    StockDefaultValues now;
    // A list of another length cannot be matched to the rows by position, so it is passed over and
    // the registry read instead.
    if (!read || read->size() != std::size(kDefaults)) {
        now = ReadStockDefaultValues();
        read = &now;
    }
    for (size_t i = 0; i < std::size(kDefaults); ++i) {
        const StockDefault& d = kDefaults[i];
        // Only an empty text counts as unset: a reorder level of "0" stays "0" and does not become
        // the default, unless all is set.
        if (all || values[d.index].IsEmpty()) values[d.index] = (*read)[i];
    }
}

CString ReadStockDefaultText(const char* name) {
    CRegistryKey reg;
    for (const StockDefault& d : kDefaults)
        if (std::strcmp(d.name, name) == 0) return ReadDefault(reg, d);
    return CString();
}
