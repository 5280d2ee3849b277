// One start of QW_TVLO in the bench's child process: the first fill timed from
// the application's start, ten refreshes, memory, and the rows as listed.
#include "bench/mainwindow/WindowStart.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "bench/mainwindow/WindowRun.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "database/OrderRowData.h"
#include "database/SqlDialect.h"
#include "database/ViewField.h"
#include "mainwindow/OrderListSql.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/UiApp.h"
#include "programs/startup/ProgramStartup.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// This thread's CPU time, which a busy machine disturbs less than the clock.
double ThreadSeconds() {
    // Waiting does not count here, and neither does work done on other threads.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long PeakResidentMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kilobytes, so 204,800 becomes 200.
    return u.ru_maxrss / 1024;
}

long ResidentMb() {
    long pages = 0, resident = 0;
    // The first two numbers of statm are the total and the resident size in pages: 51,200 resident
    // pages of 4,096 bytes make 200 MB. An unreadable file gives 0.
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// The list's rows in order: each order id and every cell's text.
unsigned long long ListChecksum(CListCtrl& list) {
    // Each byte is mixed in by xor and multiplication, wrapping at 64 bits, so the sequence of
    // rows and cells counts as well as their content.
    unsigned long long hash = 1469598103934665603ULL;
    auto mix = [&hash](const char* s, int n) {
        for (int i = 0; i < n; ++i) hash = (hash ^ static_cast<unsigned char>(s[i])) * 1099511628211ULL;
        // Closes each text with a byte that valid UTF-8 never contains, so that the cells "ab",
        // "c" and "a", "bc" give different sums.
        hash = (hash ^ 0xFF) * 1099511628211ULL;
    };
    const int columns = list.GetColumnCount();
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const auto* data = reinterpret_cast<const COrderRowData*>(list.GetItemData(i));
        const std::string id = data ? std::to_string(data->m_nOrderSeq) : "-";
        mix(id.data(), static_cast<int>(id.size()));
        for (int c = 0; c < columns; ++c) {
            const CString text = list.GetItemText(i, c);
            mix(text.GetString(), text.GetLength());
        }
    }
    return hash;
}

// The SELECT the window ran for its list, built from the window's state as its query builds it; empty unless
// the selection it stored as it filled is the same.
std::string WindowSql(CPellorisDlg& w) {
    COrderListQueryInput in;
    // Without a selection there is no item to ask for data, and -1 is passed instead.
    const int sel = w.m_cmbStatus.GetCurSel();
    in.statusItemData = sel < 0 ? -1 : static_cast<int>(w.m_cmbStatus.GetItemData(sel));
    in.displayDeletedOptions = w.m_nDisplayDeletedOptions;
    in.displayOrderRefunds = w.m_bDisplayOrderRefunds;
    in.dateFormatToUse = w.m_nDateFormatToUse;
    in.useStoredFilter = RunOptions.bBatch || w.m_nUseStoredFilters;
    in.storedFilterCondition = RunOptions.strStoredFilterCondition;
    in.showTopOrdersOn = w.m_bDisplayOptionsShowTopOrdersOn;
    in.showTopOrders = w.m_nDisplayOptionsShowTopOrders;
    in.keptOrderIds = w.m_strKeptOrderIds;
    // Adds the window's filter choices to the input, so it has to come before the query is built.
    w.ApplyFilterChoices(in);
    COrderListSql query;
    if (!w.m_pViews || !BuildOrderListSql(*w.m_pViews, w.m_nCurrentView, in, query)) return "";
    // A query with a sort column or a row limit is not handed on; the caller gets an empty text.
    if (!query.sortColumn.IsEmpty() || query.limit != 0) return "";
    // Only the part after the first "WHERE " is compared with the stored condition; 6 is the
    // length of that word and its space. The comparison comes before the dialect is adapted, as
    // the stored text is matched against the unadapted form.
    const int where = query.sql.Find("WHERE ");
    const CString stored = CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOLastSQL", "");
    if (where < 0 || query.sql.Mid(where + 6) != stored) return "";
    return AdaptSqlDialect(query.sql).GetString();
}

void WriteRows(CPellorisDlg& w, WindowRunWriter& out) {
    CListCtrl& list = w.m_lstOrders;
    const int columns = list.GetColumnCount();
    // One row object is reused, so its vectors are cleared each time round; otherwise every line
    // would also carry the cells of the rows before it.
    ShownRow row;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const auto* data = reinterpret_cast<const COrderRowData*>(list.GetItemData(i));
        row.texts.clear();
        row.values.clear();
        row.orderSeq = data ? data->m_nOrderSeq : -1;
        row.paymentStatus = data ? data->m_nPaymentStatus : -1;
        row.orderType = data ? data->m_nOrderType : -1;
        row.colour = data ? data->m_nRowColour : 0;
        for (int c = 0; c < columns; ++c) {
            row.texts.emplace_back(list.GetItemText(i, c).GetString());
            // Cells without row data or beyond its columns still get an empty value, because the
            // reader expects as many values as texts.
            row.values.emplace_back(data && c < data->m_nColumns ? data->GetSortText(c).GetString() : "");
        }
        out.Row(row);
    }
}

}  // namespace

int RunWindowStart(const std::string& runFile, bool refreshes) {
    // The signal's default action ends the process after 15 minutes.
    alarm(900);  // a start that hangs ends the bench instead of holding it
    const auto started = std::chrono::steady_clock::now();
    StartProgram(ProgramKind::Desktop);
    WindowRun run;
    run.startup = Seconds(started);
    // Stays 1 unless the hook below has met the main window and its figures were written.
    int result = 1;
    // Answers message boxes so that none waits for a user. The low four bits of the type give the
    // button set: a plain OK box gets OK, a question gets No, and others, such as OK and Cancel,
    // get Cancel.
    SetMessageBoxHook([](const CString& text, const CString&, UINT type) {
        std::fprintf(stderr, "mainwindow: a message box came up: %s\n", text.GetString());
        const UINT buttons = type & 0xF;
        return buttons == MB_OK ? IDOK : buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : IDCANCEL;
    });
    // Taken before the application object exists, so that the first fill includes creating the
    // application and opening the window.
    const auto opened = std::chrono::steady_clock::now();
    const double openedCpu = ThreadSeconds();
    // Has to be installed before InitInstance, which opens the window. It captures this function's
    // locals by reference and leaves its outcome in run and result.
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window) return;
        // Both times are read before anything else, so the checksum and the rebuilt SELECT are not
        // part of them.
        run.firstFill = Seconds(opened);
        run.firstFillCpu = ThreadSeconds() - openedCpu;
        CListCtrl& list = window->m_lstOrders;
        run.rowCount = list.GetItemCount();
        run.checksum = ListChecksum(list);
        run.sql = WindowSql(*window);
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            const CViewField* field = window->ColumnField(c);
            // The run file needs one column line per list column, since WriteRows writes a text
            // and a value for each of them.
            if (!field) break;
            // Class 11 is recorded as a link column; a template set for the current view marks the
            // column as templated.
            run.columns.push_back(
                {field->m_nFilterType, field->m_nClass == 11, !field->m_sTemplate[window->m_nCurrentView].IsEmpty()});
        }
        // Without refreshes the loop does not run, and neither refresh lines nor rows are written.
        for (int i = 0; refreshes && i < 10; ++i) {
            auto start = std::chrono::steady_clock::now();
            const double cpu = ThreadSeconds();
            window->OnRefreshOrders();
            // The CPU time is read inside the span of the clock, started after it and stopped
            // before it. Memory is read once both have stopped.
            run.refreshCpus.push_back(ThreadSeconds() - cpu);
            run.refreshes.push_back(Seconds(start));
            run.residentMb.push_back(ResidentMb());
        }
        run.peakMb = PeakResidentMb();
        // The refreshes must leave the same texts in the same order as the first fill. If they do
        // not, the opened run file stays empty and the result is 1.
        const bool same = !refreshes || ListChecksum(list) == run.checksum;
        WindowRunWriter out(runFile);
        if (out.IsOpen() && same) {
            out.Figures(run);
            if (refreshes) WriteRows(*window, out);
            result = 0;
        }
        if (!same) std::fprintf(stderr, "mainwindow: the refreshes listed other rows than the first fill\n");
        // Comes last, because everything above reads from the open window.
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    args.Add("QW_TVLO");
    // The measuring takes place within this call, through the hook, so result has its final value
    // once it returns.
    app.InitInstance(args);
    return result;
}
