// CSelectOrderType: "Select order type to import".
#include "views/ui/SelectOrderType.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "views/ui/OrderListDialogResources.h"

namespace {

// Turns a radio button choice into an import type, a sub-format and a display name. kEntries holds
// one record per button in button order, so the button's index is also the table index; the static
// lookups need no dialog. The constructor reads the last choice from the registry, and OnOK fills
// the result members and stores the choice. Because the stored value is a bare index, inserting an
// entry in the middle changes what an existing default means.
struct OrderTypeEntry {
    int importType;
    int subFormat;
    const char* name;  // null: the import type's own name
};

// In the order of the dialog's radio group.
const OrderTypeEntry kEntries[] = {
    {1, 0, nullptr},        {3, 0, nullptr},    {4, 0, nullptr},   {2, 0, nullptr},         {9, 0, nullptr},
    {6, 4, "Oxatis"},       {6, 5, "Paypal"},   {6, 1, "Magento"}, {11, 0, nullptr},        {5, 0, nullptr},
    {6, 2, "ekmPowershop"}, {8, 0, nullptr},    {7, 0, nullptr},   {6, 3, "Pinnacle Cart"}, {10, 0, nullptr},
    {13, 0, nullptr},       {6, 0, nullptr},    {6, 6, "Shopify"}, {6, 7, "WooCommerce"},   {6, 8, "Groupon"},
    {6, 14, "ASOS"},        {6, 15, "Weebley"}, {6, 16, "Flubit"}, {6, 12, "OnBuy"},        {6, 9, "Etsy"},
};
constexpr int kEntryCount = static_cast<int>(std::size(kEntries));
// From this entry on the name that is not the entry's own is that of import type 0.
constexpr int kFirstNativeEntry = 17;

}  // namespace

CSelectOrderType::CSelectOrderType(CWnd* parent) : CDialog(IDD_SELECT_ORDER_TYPE, parent) {
    RegisterOrderListDialogResources();
    try {
        // If the read throws, m_nEntry stays -1 and no button starts out chosen.
        m_nEntry = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "DefaultImportType", 0);
    } catch (...) {
        ReportCurrentException();
    }
}

void CSelectOrderType::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_OT_FIRST, m_nEntry);
}

void CSelectOrderType::GetEntryType(int entry, int& importType, int& subFormat) {
    // Set first, so an entry outside the table still gives a defined result.
    importType = 6;
    subFormat = 0;
    if (entry < 0 || entry >= kEntryCount) return;
    importType = kEntries[entry].importType;
    subFormat = kEntries[entry].subFormat;
}

CString CSelectOrderType::GetEntryName(int entry) {
    if (entry >= 0 && entry < kEntryCount && kEntries[entry].name) return kEntries[entry].name;
    if (entry >= kFirstNativeEntry && entry < kEntryCount) return ReadImportTypes(0);
    int importType = 6, subFormat = 0;
    GetEntryType(entry, importType, subFormat);
    // Entry 16 has no name of its own and type 6, so it gets the name of import type 6; entry 5 is
    // also type 6 but has already returned "Oxatis".
    return ReadImportTypes(importType);
}

void CSelectOrderType::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        GetEntryType(m_nEntry, m_nImportType, m_nSubFormat);
        m_strName = GetEntryName(m_nEntry);
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "DefaultImportType", m_nEntry);
    } catch (...) {
        ReportCurrentException();
    }
    // Also reached after a reported exception, so a failed registry write does not keep the dialog
    // open.
    CDialog::OnOK();
}
