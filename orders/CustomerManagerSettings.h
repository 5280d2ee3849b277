// The settings of the customer and supplier manager, read when a manager is
// built and written when it closes with OK, and its process-wide sort state.
#pragma once

#include "platform/CString.h"

enum { kCustomerListColumns = 13, kCustomerListFirstColumns = 3 };

class CCustomerManagerSettings {
public:
    // typeToShow -1 takes the address-type choice from the settings (and
    // writes it back); manage mode keeps the filter choice and text.
    void Load(int typeToShow, bool manageMode);
    void Save() const;

    // Column captions and widths ("Custom3DetailsCol<n>").
    static const char* GetColumnCaption(int column);
    static int GetDefaultColumnWidth(int column);
    static int LoadColumnWidth(int column);
    static void SaveColumnWidth(int column, int width);

    int m_nTypeToShow = -1;
    bool m_bManageMode = false;
    bool m_bDeleted = false;
    int m_nFilterChoice = 0;
    CString m_strFilterText;
    int m_nImportType = 0;
    CString m_strImportFile;
    bool m_bImportOverwrite = false;
    bool m_bImportUpdate = false;
    bool m_bShowAllFields = false;
    bool m_bWholesaleOnly = false;
    int m_nExportType = 0;
    CString m_strExportFile;
    int m_nAddressType = 1;  // 0 all, 1 invoice, 2 delivery
    bool m_bSetCheckWhenSelect = false;
};

// Shared by every manager window; read on construction, written on OK.
struct CustomerSortState {
    int column = 0;
    bool descending = false;
};
CustomerSortState& GetCustomerSortState();
void LoadCustomerSortState();
void SaveCustomerSortState();
