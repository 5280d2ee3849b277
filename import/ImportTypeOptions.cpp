// The option set of an import type: values named after the type's id, each
// falling back to the common set of the same names without the id.
#include "import/ImportTypeOptions.h"

#include <variant>

#include "core/NumberFormat.h"
#include "core/RegistryKey.h"

namespace {
const char kTvlo[] = "\\TVLO";

// The option set in the order it is stored; the members' initial values are the built-in defaults.
struct OptionValue {
    const char* name;
    const char* section;
    std::variant<bool ImportTypeOptions::*, CString ImportTypeOptions::*, double ImportTypeOptions::*,
                 long ImportTypeOptions::*>
        member;
};
const OptionValue kOptionValues[] = {
    {"Backup On", kTvlo, &ImportTypeOptions::bBackupOn},
    {"Rename On", kTvlo, &ImportTypeOptions::bRenameOn},
    {"Confirm each order", kTvlo, &ImportTypeOptions::bConfirmEachOrder},
    {"Overwrite existing orders", kTvlo, &ImportTypeOptions::bOverwrite},
    {"Update Orders", kTvlo, &ImportTypeOptions::bUpdateOrders},
    {"Update Colours", kTvlo, &ImportTypeOptions::bUpdateColours},
    {"Backup Dir", kTvlo, &ImportTypeOptions::strBackupDir},
    {"Adjust for VAT", kTvlo, &ImportTypeOptions::bAdjustForVat},
    {"Adjust Ship VAT", kTvlo, &ImportTypeOptions::bAdjustShipVat},
    {"Use Product VAT", kTvlo, &ImportTypeOptions::bUseProductVat},
    {"VAT percentage", kTvlo, &ImportTypeOptions::dVatPercentage},
    {"DefaultImportCurrency", kTvlo, &ImportTypeOptions::strDefaultCurrency},
    {"TaxModel", "\\OrderImport", &ImportTypeOptions::nTaxModel},
};

// Reads the value under the name, with the member's value as the default.
void ReadInto(CRegistryKey& reg, const OptionValue& v, const CString& name, ImportTypeOptions& o) {
    const int p = REG_PRODUCT_TVLO;
    if (auto flag = std::get_if<bool ImportTypeOptions::*>(&v.member))
        o.*(*flag) = reg.ReadBool(p, v.section, name, o.*(*flag));
    else if (auto text = std::get_if<CString ImportTypeOptions::*>(&v.member))
        o.*(*text) = reg.ReadString(p, v.section, name, o.*(*text));
    else if (auto real = std::get_if<double ImportTypeOptions::*>(&v.member))
        o.*(*real) = reg.ReadDouble(p, v.section, name, o.*(*real));
    else if (auto number = std::get_if<long ImportTypeOptions::*>(&v.member))
        o.*(*number) = reg.ReadInt(p, v.section, name, static_cast<int>(o.*(*number)));
}
}  // namespace

void ImportTypeOptions::Load(long setId) {
    CRegistryKey reg;
    *this = ImportTypeOptions();
    for (const OptionValue& v : kOptionValues) {
        // The common value over the built-in default, then the set's own value over that.
        ReadInto(reg, v, v.name, *this);
        ReadInto(reg, v, NumberedName(v.name, setId, -1), *this);
    }
}

void ImportTypeOptions::Save(long setId) const {
    CRegistryKey reg;
    const int p = REG_PRODUCT_TVLO;
    for (const OptionValue& v : kOptionValues) {
        const CString name = NumberedName(v.name, setId, -1);
        if (auto flag = std::get_if<bool ImportTypeOptions::*>(&v.member))
            reg.WriteBool(p, v.section, name, this->*(*flag));
        else if (auto text = std::get_if<CString ImportTypeOptions::*>(&v.member))
            reg.WriteString(p, v.section, name, this->*(*text));
        else if (auto real = std::get_if<double ImportTypeOptions::*>(&v.member))
            reg.WriteDouble(p, v.section, name, this->*(*real));
        else if (auto number = std::get_if<long ImportTypeOptions::*>(&v.member))
            reg.WriteInt(p, v.section, name, static_cast<int>(this->*(*number)));
    }
    reg.WriteString(p, kTvlo, "DefaultImportCurrency", strDefaultCurrency);
}
