// The options of a native import type: the 24 values the options dialog edits
// and the native importer reads, named "NA" + name + the type's id.
#include "import/NativeImportSettings.h"

#include <variant>

#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "import/NativeImportPresets.h"

namespace {
// Moves the options of one import type between the registry and a CNativeImportSettings, and fills
// them from a preset. The kValues table pairs each stored name with a member pointer, and Load and
// Save both walk it, so a new option needs one row there for both directions. Load passes each
// member's present value as the default, so it belongs on a freshly made object. ApplyPreset
// changes members alone; nothing reaches the registry until Save.
const char kTvlo[] = "\\TVLO";
// Named because two places must agree on it: its row in kValues and the test in NameOf, which
// gives this value no prefix and no type id. Saving it for one type therefore changes it for all.
const char kSharedInvoiceNumbers[] = "NativeUseDifferentInvoiceNumbers";

using Member =
    std::variant<int CNativeImportSettings::*, bool CNativeImportSettings::*, CString CNativeImportSettings::*>;
// The values in the order they are written; the members' initial values are the defaults.
const struct {
    const char* name;
    // The kind of member pointer picks the registry call. A bool is written as the integer 1 or 0
    // and read back with ReadBool.
    Member member;
} kValues[] = {
    {"NativeImportDateFormat", &CNativeImportSettings::nDateFormat},
    {"NativeImportNewHeading", &CNativeImportSettings::strNewHeading},
    {"NativeIgnoreLines", &CNativeImportSettings::strIgnoreLines},
    {"NativeSep", &CNativeImportSettings::strSeparator},
    {"NativeOrderPrefix", &CNativeImportSettings::strOrderPrefix},
    {"NativeImportUseNewHeading", &CNativeImportSettings::nUseNewHeading},
    {"NativeDontSplitVat", &CNativeImportSettings::bDontSplitVat},
    {"NativeDontSplitVatLocations", &CNativeImportSettings::strDontSplitVatLocations},
    {"NativeVatCountryCodes", &CNativeImportSettings::strVatCountryCodes},
    {"NativeSplitVAT", &CNativeImportSettings::bSplitVat},
    {"NativeRetailPrices", &CNativeImportSettings::bRetailPrices},
    {"NativeVATExclusive", &CNativeImportSettings::bVatExclusive},
    {"NativeImportFormat", &CNativeImportSettings::nPreset},
    {kSharedInvoiceNumbers, &CNativeImportSettings::bDifferentInvoiceNumbers},
    {"NativeFixupTotals", &CNativeImportSettings::bFixupTotals},
    {"NativeNegateDiscount", &CNativeImportSettings::bNegateDiscount},
    {"NativeDiscountTaxRate", &CNativeImportSettings::nDiscountTaxRate},
    {"NativeDiscountTaxRateRate", &CNativeImportSettings::strDiscountTaxRateRate},
    {"NativePaymentStatusPaid", &CNativeImportSettings::strPaidValues},
    {"NativePaymentStatusUnPaid", &CNativeImportSettings::strUnpaidValues},
    {"NativeMarkAsPaid", &CNativeImportSettings::bMarkAsPaid},
    {"NativeUseUTFFormat", &CNativeImportSettings::nEncoding},
    {"NativeUseActualGrandTotal", &CNativeImportSettings::bUseActualGrandTotal},
    {"NativeUseCustomerDetails", &CNativeImportSettings::bUseCustomerDetails},
};

CString NameOf(const char* name, long typeId, const char* prefix) {
    // Wrapping the name in a CString makes this a comparison of text; two plain pointers would be
    // compared by address.
    if (CString(name) == kSharedInvoiceNumbers) return name;
    return CNativeImportSettings::ValueName(name, typeId, prefix);
}
}  // namespace

CNativeImportSettings::CNativeImportSettings() : strNewHeading(kNativeStandardHeader) {}

CString CNativeImportSettings::ValueName(const char* name, long typeId, const char* prefix) {
    return NumberedName(CString(prefix) + name, typeId, 0);
}

// A value missing from the registry leaves its member as it was. On an object already loaded for
// another type, that type's value would stay.
void CNativeImportSettings::Load(long typeId, const char* prefix) {
    CRegistryKey reg;
    const int p = REG_PRODUCT_TVLO;
    for (const auto& v : kValues) {
        const CString name = NameOf(v.name, typeId, prefix);
        if (auto number = std::get_if<int CNativeImportSettings::*>(&v.member))
            this->*(*number) = reg.ReadInt(p, kTvlo, name, this->*(*number));
        else if (auto flag = std::get_if<bool CNativeImportSettings::*>(&v.member))
            this->*(*flag) = reg.ReadBool(p, kTvlo, name, this->*(*flag));
        else if (auto text = std::get_if<CString CNativeImportSettings::*>(&v.member)) {
            // An empty text reads as the default.
            const CString read = reg.ReadString(p, kTvlo, name, this->*(*text));
            if (!read.IsEmpty()) this->*(*text) = read;
        }
    }
}

void CNativeImportSettings::Save(long typeId, const char* prefix) const {
    CRegistryKey reg;
    const int p = REG_PRODUCT_TVLO;
    for (const auto& v : kValues) {
        const CString name = NameOf(v.name, typeId, prefix);
        if (auto number = std::get_if<int CNativeImportSettings::*>(&v.member))
            reg.WriteInt(p, kTvlo, name, this->*(*number));
        else if (auto flag = std::get_if<bool CNativeImportSettings::*>(&v.member))
            reg.WriteInt(p, kTvlo, name, this->*(*flag) ? 1 : 0);
        else if (auto text = std::get_if<CString CNativeImportSettings::*>(&v.member))
            reg.WriteString(p, kTvlo, name, this->*(*text));
    }
}

// Leaves nPreset itself, the encoding, the order prefix and the VAT split options as they are; the
// caller sets nPreset.
void CNativeImportSettings::ApplyPreset(int preset) {
    const NativeImportPreset* p = FindNativeImportPreset(preset);
    // Preset 0 has a row, so the null test alone would let it through and replace the user's own
    // header with an empty one.
    if (!p || preset == 0) return;
    strNewHeading = NativeImportPresetHeader(preset);
    strIgnoreLines = p->ignoreLines;
    strSeparator = p->separator;
    nDateFormat = p->dateFormat;
    bRetailPrices = p->retailPrices;
    bVatExclusive = p->vatExclusive;
    strPaidValues = p->paidValues;
    strUnpaidValues = p->unpaidValues;
    bMarkAsPaid = p->markAsPaid;
    bFixupTotals = p->fixupTotals;
    bUseActualGrandTotal = p->useActualGrandTotal;
    // The last two values are the same for every preset, so they are set here and have no column
    // in kPresets.
    bNegateDiscount = true;
    bUseCustomerDetails = false;
}
