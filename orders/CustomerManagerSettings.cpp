// The customer and supplier manager's settings and sort state.
#include "orders/CustomerManagerSettings.h"

#include "core/ProgramState.h"
#include "core/RegistryKey.h"

namespace {
// Keeps the manager's options, column widths and sort order in the registry. Load fills the object
// from typeToShow and manageMode and remembers both, because Save uses them to decide which values
// may be written back. The sort state lives outside the object in one process-wide variable, which
// Load and Save also read and write. Column widths are handled apart, one value per column.
const int kCode = REG_PRODUCT_TVLO;
const char kSection[] = "";
const struct {
    const char* caption;
    int width;
} kColumns[kCustomerListColumns] = {
    {"ID", 114},
    {"Company Name", 96},
    {"Name", 90},
    {"Address Line 1", 108},
    {"Post Code", 73},
    {"Tel.", 91},
    {"Email", 78},
    {"Type", 50},
    {"Code", 50},
    {"Tel", 70},
    {"Fax", 70},
    {"Wholesale", 70},
    {"Include In Mailings", 40},
};

CustomerSortState g_sortState;
void ResetCustomerSortState() { g_sortState = CustomerSortState(); }
// Registered during static initialisation, so a program state reset also puts the sort back to
// column 0, ascending.
const bool g_sortStateReset = RegisterProgramStateReset(ResetCustomerSortState);

// Keeps the table lookups in range: column 13 or -1 gets the caption and width of column 0.
int ValidColumn(int column) { return column >= 0 && column < kCustomerListColumns ? column : 0; }
}  // namespace

const char* CCustomerManagerSettings::GetColumnCaption(int column) { return kColumns[ValidColumn(column)].caption; }
int CCustomerManagerSettings::GetDefaultColumnWidth(int column) { return kColumns[ValidColumn(column)].width; }

int CCustomerManagerSettings::LoadColumnWidth(int column) {
    CString name;
    // The value name carries the column number: column 3 is "Custom3DetailsCol3", with 108 as its
    // width until one is saved. Renumbering columns would therefore attach stored widths to the
    // wrong ones.
    name.Format("Custom3DetailsCol%d", column);
    return CRegistryKey().ReadInt(kCode, kSection, name, GetDefaultColumnWidth(column));
}

void CCustomerManagerSettings::SaveColumnWidth(int column, int width) {
    CString name;
    name.Format("Custom3DetailsCol%d", column);
    CRegistryKey().WriteInt(kCode, kSection, name, width);
}

void CCustomerManagerSettings::Load(int typeToShow, bool manageMode) {
    CRegistryKey reg;
    m_nTypeToShow = typeToShow;
    m_bManageMode = manageMode;
    m_bDeleted = reg.ReadBool(kCode, kSection, "CustomerDeleted", false);
    m_nFilterChoice = reg.ReadInt(kCode, kSection, "CustomerFilterChoice", 0);
    // 0 to 7 are the eight filter choices; this limit has to move with the choice table.
    if (m_nFilterChoice < 0 || m_nFilterChoice > 7) m_nFilterChoice = 0;
    // Outside manage mode the list starts with no filter text, whatever is stored.
    m_strFilterText = manageMode ? reg.ReadString(kCode, kSection, "CustomerFilterText", "") : CString();
    m_nImportType = reg.ReadInt(kCode, kSection, "CustomerImportType", 0);
    m_strImportFile = reg.ReadString(kCode, kSection, "CustomerImportFilename", "");
    m_bImportOverwrite = reg.ReadBool(kCode, kSection, "CustomerImportOverwrite", false);
    m_bImportUpdate = reg.ReadBool(kCode, kSection, "CustomerImportUpdate", false);
    m_bShowAllFields = reg.ReadBool(kCode, kSection, "CustomerShowAllFields", false);
    m_bWholesaleOnly = reg.ReadBool(kCode, kSection, "CustomerWholesaleOnly", false);
    m_nExportType = reg.ReadInt(kCode, kSection, "CustomerExportType", 0);
    m_strExportFile = reg.ReadString(kCode, kSection, "CustomerExportFilename", "");
    // A caller's own type is taken as it is; only the stored choice is checked against 0 to 2,
    // with 1 as the fallback.
    m_nAddressType = typeToShow == -1 ? reg.ReadInt(kCode, kSection, "CustomerTypeToShow", 1) : typeToShow;
    if (typeToShow == -1 && (m_nAddressType < 0 || m_nAddressType > 2)) m_nAddressType = 1;
    m_bSetCheckWhenSelect = reg.ReadBool(kCode, kSection, "SetCheckWhenSelect", false);
    // This replaces the sort state for the whole process, so an order chosen in another manager
    // but not yet saved is lost here.
    LoadCustomerSortState();
}

void CCustomerManagerSettings::Save() const {
    CRegistryKey reg;
    reg.WriteBool(kCode, kSection, "CustomerDeleted", m_bDeleted);
    // Outside manage mode Load left the text empty, and writing it would wipe the filter stored by
    // manage mode.
    if (m_bManageMode) {
        reg.WriteInt(kCode, kSection, "CustomerFilterChoice", m_nFilterChoice);
        reg.WriteString(kCode, kSection, "CustomerFilterText", m_strFilterText);
    }
    reg.WriteInt(kCode, kSection, "CustomerImportType", m_nImportType);
    reg.WriteString(kCode, kSection, "CustomerImportFilename", m_strImportFile);
    reg.WriteBool(kCode, kSection, "CustomerImportOverwrite", m_bImportOverwrite);
    reg.WriteBool(kCode, kSection, "CustomerImportUpdate", m_bImportUpdate);
    reg.WriteBool(kCode, kSection, "CustomerShowAllFields", m_bShowAllFields);
    reg.WriteBool(kCode, kSection, "CustomerWholesaleOnly", m_bWholesaleOnly);
    reg.WriteInt(kCode, kSection, "CustomerExportType", m_nExportType);
    reg.WriteString(kCode, kSection, "CustomerExportFilename", m_strExportFile);
    // A type fixed by the caller is not the user's choice, so it must not overwrite the stored
    // one.
    if (m_nTypeToShow == -1) reg.WriteInt(kCode, kSection, "CustomerTypeToShow", m_nAddressType);
    SaveCustomerSortState();
}

CustomerSortState& GetCustomerSortState() { return g_sortState; }

void LoadCustomerSortState() {
    CRegistryKey reg;
    g_sortState.column = reg.ReadInt(kCode, kSection, "CustomSortField", 0);
    g_sortState.descending = reg.ReadBool(kCode, kSection, "CustomSortOrder", false);
}

void SaveCustomerSortState() {
    CRegistryKey reg;
    reg.WriteInt(kCode, kSection, "CustomSortField", g_sortState.column);
    reg.WriteInt(kCode, kSection, "CustomSortOrder", g_sortState.descending ? 1 : 0);
}
