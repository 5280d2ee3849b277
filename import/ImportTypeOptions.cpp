// The option set of an import type: values named after the type's id, each
// falling back to the common set of the same names without the id.
#include "import/ImportTypeOptions.h"

#include "core/NumberFormat.h"
#include "core/RegistryKey.h"

namespace {
const char kTvlo[] = "\\TVLO";
const char kOrderImport[] = "\\OrderImport";

CString Named(const char* base, long setId) { return NumberedName(base, setId, -1); }

// Reads the common value with the built-in default, then the set's own value over it.
bool ReadBool(CRegistryKey& reg, const char* base, long setId, bool def) {
    bool common = reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, base, def);
    return reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, Named(base, setId), common);
}
CString ReadText(CRegistryKey& reg, const char* base, long setId, const CString& def) {
    CString common = reg.ReadString(REG_PRODUCT_TVLO, kTvlo, base, def);
    return reg.ReadString(REG_PRODUCT_TVLO, kTvlo, Named(base, setId), common);
}
}  // namespace

void ImportTypeOptions::Load(long setId) {
    CRegistryKey reg;
    const ImportTypeOptions defaults;
    bBackupOn = ReadBool(reg, "Backup On", setId, defaults.bBackupOn);
    bRenameOn = ReadBool(reg, "Rename On", setId, defaults.bRenameOn);
    bConfirmEachOrder = ReadBool(reg, "Confirm each order", setId, defaults.bConfirmEachOrder);
    bOverwrite = ReadBool(reg, "Overwrite existing orders", setId, defaults.bOverwrite);
    bUpdateOrders = ReadBool(reg, "Update Orders", setId, defaults.bUpdateOrders);
    bUpdateColours = ReadBool(reg, "Update Colours", setId, defaults.bUpdateColours);
    strBackupDir = ReadText(reg, "Backup Dir", setId, defaults.strBackupDir);
    bAdjustForVat = ReadBool(reg, "Adjust for VAT", setId, defaults.bAdjustForVat);
    bAdjustShipVat = ReadBool(reg, "Adjust Ship VAT", setId, defaults.bAdjustShipVat);
    bUseProductVat = ReadBool(reg, "Use Product VAT", setId, defaults.bUseProductVat);
    double common = reg.ReadDouble(REG_PRODUCT_TVLO, kTvlo, "VAT percentage", defaults.dVatPercentage);
    dVatPercentage = reg.ReadDouble(REG_PRODUCT_TVLO, kTvlo, Named("VAT percentage", setId), common);
    strDefaultCurrency = ReadText(reg, "DefaultImportCurrency", setId, defaults.strDefaultCurrency);
    int commonModel = reg.ReadInt(REG_PRODUCT_TVLO, kOrderImport, "TaxModel", static_cast<int>(defaults.nTaxModel));
    nTaxModel = reg.ReadInt(REG_PRODUCT_TVLO, kOrderImport, Named("TaxModel", setId), commonModel);
}

void ImportTypeOptions::Save(long setId) const {
    CRegistryKey reg;
    reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, Named("Backup On", setId), bBackupOn);
    reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, Named("Rename On", setId), bRenameOn);
    reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, Named("Confirm each order", setId), bConfirmEachOrder);
    reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, Named("Overwrite existing orders", setId), bOverwrite);
    reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, Named("Update Orders", setId), bUpdateOrders);
    reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, Named("Update Colours", setId), bUpdateColours);
    reg.WriteString(REG_PRODUCT_TVLO, kTvlo, Named("Backup Dir", setId), strBackupDir);
    reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, Named("Adjust for VAT", setId), bAdjustForVat);
    reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, Named("Adjust Ship VAT", setId), bAdjustShipVat);
    reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, Named("Use Product VAT", setId), bUseProductVat);
    reg.WriteDouble(REG_PRODUCT_TVLO, kTvlo, Named("VAT percentage", setId), dVatPercentage);
    reg.WriteString(REG_PRODUCT_TVLO, kTvlo, Named("DefaultImportCurrency", setId), strDefaultCurrency);
    reg.WriteInt(REG_PRODUCT_TVLO, kOrderImport, Named("TaxModel", setId), static_cast<int>(nTaxModel));
    reg.WriteString(REG_PRODUCT_TVLO, kTvlo, "DefaultImportCurrency", strDefaultCurrency);
}
