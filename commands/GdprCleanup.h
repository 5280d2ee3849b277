// Removal of the customers' personal data from orders dispatched long ago,
// after exporting them to CSV files, and the timer step that runs it.
#pragma once

#include <ctime>
#include <functional>
#include <vector>

#include "platform/Collections.h"
#include "platform/odbc/Database.h"

class CDatabaseConnection;

// The "\GDPR" settings.
struct GdprOptions {
    int days = 30;
    bool all = false, ebay = false, amazon = true, shopify = false, magento = false;
    bool warn = true;
    bool autoExport = true;
    CString exportFolder;  // empty: the program folder's "ExportedPII"

    void Load();
    void Save() const;
    bool AnySource() const { return all || ebay || amazon || shopify || magento; }
    CString ExportFolder() const;
};

// Makes the export folder and its parents, the folder itself owner-only.
bool MakeGdprExportFolder(const CString& folder);
// The two policy pages the options page links to ("\GDPR" settings).
CString GdprPrivacyPolicyPage();
CString GdprBreachResponsePage();

// Today minus the days, at 00:00, as "%Y/%m/%d %H:%M".
CString GdprCutOff(int days, time_t now);
// The orders still holding personal data that were dispatched before the
// cut-off, from the chosen sources; the values go to params.
CString GdprCondition(const GdprOptions& options, const CString& cutOff, CDBParams& params);
// Their number; 0 when none or the query failed.
long CountOrdersDueForCleanup(CDatabaseConnection& conn, const GdprOptions& options, time_t now);

struct GdprRunResult {
    long rows = 0;          // order lines gone through
    long orders = 0;        // orders whose personal data was removed
    long failedOrders = 0;  // orders left as they were (file or database failure)
    CStringArray files;     // export files written
};

// Exports (when set) and cleans the due orders, whole orders only, until
// maxRows lines were gone through (an order larger than that alone still goes).
// Each export file is complete on disk before its orders are cleaned; a file
// that cannot be written leaves its orders untouched. One transaction per order.
GdprRunResult RemovePersonalData(CDatabaseConnection& conn, const GdprOptions& options, const CString& siteName,
                                 time_t now, long maxRows = 6000,
                                 const std::function<void(long rows)>& progress = nullptr);

// The header line of the export files (CR LF included).
CString GdprExportHeader();

// The clean-up step of the main timer: counts ticks, warns at tick 10, removes
// at the interval's tick.
class CGdprCleanup {
public:
    enum { kMaxRows = 6000, kWarnTick = 10 };
    // Shows the warning (days, orders due).
    std::function<void(int days, long count)> warn;
    // The progress display: started with the count, moved with the rows, ended with -1.
    std::function<void(long value, bool start)> progress;

    // One timer tick; interval is "PIIInterval".
    void RemoveOldPersonalData(int interval, bool busy, time_t now);
    void Restart() { m_nTicks = 0; }
    int Ticks() const { return m_nTicks; }
    const GdprRunResult& LastRun() const { return m_last; }

private:
    int m_nTicks = 0;
    GdprRunResult m_last;
};
