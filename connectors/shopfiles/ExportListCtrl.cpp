// The engine half of the order list and its order export.
#include "connectors/shopfiles/ExportListCtrl.h"

#include "connectors/shopfiles/ExportDialogRecord.h"
#include "core/CurrentSite.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "platform/Types.h"

namespace {

// Created at the first call, so a dialog can be registered even while other files' static objects
// are being built. It is empty until then.
ExportOrdersDialogFn& Dialog() {
    static ExportOrdersDialogFn dialog;
    return dialog;
}

// The saved form of a view's settings, so two records compare as the file would.
CIniEntryList Entries(const CExportView& view) {
    // Both sides of a comparison get the same empty text and the same number, so only the views'
    // own values can make them differ.
    CIniEntryList entries;
    ExportViewEntries(view, CString(), 1, entries);
    return entries;
}

}  // namespace

void SetExportOrdersDialog(ExportOrdersDialogFn dialog) { Dialog() = std::move(dialog); }
bool HasExportOrdersDialog() { return static_cast<bool>(Dialog()); }

CExportListCtrl::CExportListCtrl(int productCode)
    : m_nProductCode(productCode), m_nDecimalPlaces(GetNumberOfDecimalPlaces()) {
    m_columnColours.assign(kExportViewColumns, CExportColumnColour());
}

void CExportListCtrl::ReadViews(CIniCache& ini, int numViews) { ReadExportViews(ini, numViews, m_views); }

void CExportListCtrl::SaveViews(CIniCache& ini) const { SaveExportViews(ini, m_views); }

// Makes sure there is a view to return: an empty list gets "Default View", and an index out of
// range goes back to 0. The names are filled along with the views because both are read with the
// same index. The reference points into the vector and holds only until that changes size.
CExportView& CExportListCtrl::CurrentView() {
    if (m_views.views.empty()) {
        m_views.views.resize(1);
        m_views.names.assign(1, "Default View");
    }
    if (m_nCurrentView < 0 || m_nCurrentView >= GetViewCount()) m_nCurrentView = 0;
    return m_views.views[static_cast<size_t>(m_nCurrentView)];
}

long CExportListCtrl::GetCheckedCount() const {
    long count = 0;
    if (!m_pRows) return 0;
    for (int row = 0; row < m_pRows->GetRowCount(); ++row)
        if (m_pRows->GetCheck(row)) ++count;
    return count;
}

CString CExportListCtrl::ExportOrders(const std::function<void(long, const CString&)>& note,
                                      const std::function<CString(const CString&)>& text, bool noConfirmation,
                                      bool exportAtOnce, bool append, bool settingsOnly) {
    const int rows = m_pRows ? m_pRows->GetRowCount() : 0;
    if (rows == 0 && !settingsOnly) return CString();
    // Has to be taken before CurrentView, which may add a view or correct the index and would make
    // this true in every case.
    const bool haveView = m_nCurrentView >= 0 && m_nCurrentView < GetViewCount();
    CExportView& view = CurrentView();
    // Set in the view itself before the copy is made, so that this default alone does not count as
    // a change in the comparisons below.
    if (view.InvoiceValue.IsEmpty()) view.InvoiceValue = "INV000001";
    CExportView values = view;
    values.IncAll = exportAtOnce ? m_bTickedOnly : view.IncAll;

    CExportDialogContext context;
    context.checkedCount = GetCheckedCount();
    context.viewName = haveView ? m_views.names[static_cast<size_t>(m_nCurrentView)] : CString();
    context.noConfirmation = noConfirmation;
    context.exportAtOnce = exportAtOnce;
    context.settingsOnly = settingsOnly;
    context.columns = &m_columns;
    context.listOrders = rows;
    context.rows = m_pRows;
    // A registered dialog is called even with noConfirmation, which it finds in the context; only
    // exportAtOnce passes it by. It is handed the copy, so any answer but IDOK leaves the view's
    // settings as they were.
    if (Dialog() && !exportAtOnce) {
        if (Dialog()(values, context) != IDOK) return CString();
    } else if (exportAtOnce || noConfirmation) {
        // The dialog's opening and export-button rules, without a window.
        CExportDialogRecord record;
        OpenExportDialogRecord(values, rows, context.checkedCount, settingsOnly, record);
        CString message;
        if (!AcceptExportDialogRecord(record, message)) {
            theLog.AppendLogLine(message, false, true);
            return CString();
        }
        values = record.values;
    } else {
        theLog.AppendLogLine("The Export Orders dialog is not available yet", false, false);
        return CString();
    }
    // IncAll means the ticked orders only, so one file per order is limited to those whatever was
    // chosen before.
    if (IsOneFilePerOrder(values.ExportFile)) values.IncAll = true;
    // An export at once does not store its choices in the view. Otherwise the view is replaced,
    // and marked as changed, only when its saved form would differ.
    if (!exportAtOnce && Entries(values) != Entries(view)) {
        view = values;
        m_bViewsChanged = true;
    }
    if (settingsOnly) return CString();

    CExportRunOptions options;
    options.noConfirmation = noConfirmation;
    options.append = append;
    options.tickedOnly = values.IncAll;
    options.now = CTime::GetCurrentTime();
    options.site = GetCurrentSiteName();
    options.decimals = m_nDecimalPlaces;
    options.parent = m_hParent;
    // A copy, so that this run's note and text functions do not stay behind in m_calls.
    CExportCallbacks calls = m_calls;
    calls.note = note;
    calls.text = text;
    // m_pRows is set here: without it rows is 0, and that case has returned above, either at the
    // start or as settingsOnly.
    const CString result = RunExportPasses(values, m_columns, *m_pRows, options, calls);
    // The view keeps its next unique value, in every mode.
    if (values.InvoiceValue != view.InvoiceValue) {
        view.InvoiceValue = values.InvoiceValue;
        m_bViewsChanged = true;
    }
    return result;
}
