// CExportListCtrl, the engine half of the main window's order list: the
// export views and their names, the current view's columns and colours, the
// flags of the export and the order export itself over the list's rows.
#pragma once

#include <functional>
#include <vector>

#include "connectors/shopfiles/ExportPasses.h"
#include "connectors/shopfiles/ExportRows.h"
#include "connectors/shopfiles/ExportView.h"

// What the Export Orders dialog is told besides the values it edits.
struct CExportDialogContext {
    long checkedCount = 0;
    long listOrders = 0;  // rows of the list
    CString viewName;
    bool noConfirmation = false;
    bool exportAtOnce = false;
    bool settingsOnly = false;
    const std::vector<CExportColumn>* columns = nullptr;
    const CExportRows* rows = nullptr;  // the list, for the dialog's preview
};

// Opens the Export Orders dialog on the values (IncAll: the orders to
// include); IDOK when they are to be used. Installed by the program.
using ExportOrdersDialogFn = std::function<int(CExportView& values, const CExportDialogContext& context)>;
void SetExportOrdersDialog(ExportOrdersDialogFn dialog);
bool HasExportOrdersDialog();

class CExportListCtrl {
public:
    explicit CExportListCtrl(int productCode = 36);

    // The views read from the user field-list file ("NumViews" read first).
    void ReadViews(CIniCache& ini, int numViews);
    void SaveViews(CIniCache& ini) const;
    int GetViewCount() const { return static_cast<int>(m_views.views.size()); }
    CExportView& CurrentView();

    long GetCheckedCount() const;

    // The order export through the current view; the path written, or empty.
    CString ExportOrders(const std::function<void(long, const CString&)>& note,
                         const std::function<CString(const CString&)>& text, bool noConfirmation, bool exportAtOnce,
                         bool append, bool settingsOnly);

    // The list's rows and the current view's columns in display order, set by the window half.
    CExportRows* m_pRows = nullptr;
    // The owner of the export's progress window.
    HWND m_hParent = nullptr;
    std::vector<CExportColumn> m_columns;
    std::vector<CExportColumnColour> m_columnColours;
    int m_nCurrentView = 0;
    CExportViews m_views;
    int m_nProductCode;
    int m_nDecimalPlaces = 2;
    bool m_bTickedOnly = false;    // set by the quick-export commands while they run
    bool m_bViewsChanged = false;  // the main window saves the views
    // Messages, questions and order numbers of the export.
    CExportCallbacks m_calls;
};
