// Times a shown report-view list control against a minimal table model over the
// same row storage in the control's own kind of view: first fill, inserts at the
// top, setting every text of a shown list. Prints median, min and max of each.
#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/RunSpread.h"
#include "bench/support/ShownList.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiApp.h"

namespace {

const int kRows = 100000;
const int kColumns = 20;
// Top inserts and appends use only this many leading rows of g_cells, so it may not exceed kRows.
// The measure names in main spell out 40,000 and need changing along with it.
const int kTopRows = 40000;
const int kRuns = 7;
const int kListId = 1000;

// ListWindow finds the list by template number 1 and kListId, so both must agree with these
// tables.
const DialogControlData kControls[] = {{WC_LISTVIEW, "", kListId, 0, 0, 400, 250, LVS_REPORT}};
const DialogTemplateData kTemplate[] = {
    {1, "Orders", 400, 250, WS_CAPTION | WS_THICKFRAME, "MS Shell Dlg", 8, kControls, 1}};

// The texts of a first fill and the texts that replace them.
std::vector<std::string> g_cells, g_changed;

// Texts lie row after row in one flat vector: row 2, column 3 is element 2 * 20 + 3 = 43. The
// pointer is good only while the vector is unchanged, which is why main fills both vectors before
// measuring.
const char* Cell(const std::vector<std::string>& texts, int row, int column) {
    return texts[static_cast<size_t>(row) * kColumns + static_cast<size_t>(column)].c_str();
}

// A row as the list control once kept it: a vector of its texts, beside its
// data, check, image and colours.
struct MinimalRow {
    std::vector<CString> cells;
    DWORD_PTR data = 0;
    bool checked = false;
    int image = -1;
    COLORREF text = CLR_NONE;
    COLORREF background = CLR_NONE;
    std::vector<COLORREF> cellColours;
};
using MinimalRows = std::deque<MinimalRow>;

// Just enough of a table model: rows kept as vectors of texts,
// announced in one block.
class MinimalModel : public QAbstractTableModel {
public:
    // Cells have no children: Qt asks about them with a valid parent, and the answer must be 0 for
    // a flat table.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : kColumns;
    }
    // The index is used unchecked, so it must be valid and each row must hold kColumns texts. Text
    // becomes a QString on every request instead of being kept as one, and only column 0 answers
    // for a check box.
    QVariant data(const QModelIndex& index, int role) const override {
        const auto& row = m_rows[static_cast<size_t>(index.row())];
        if (role == Qt::DisplayRole) {
            const CString& text = row.cells[static_cast<size_t>(index.column())];
            return QString::fromUtf8(text.GetString(), text.GetLength());
        }
        if (role == Qt::CheckStateRole && index.column() == 0) return row.checked ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return index.column() == 0 ? f | Qt::ItemIsUserCheckable : f;
    }
    QVariant headerData(int, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(QStringLiteral("Column"))
                                                                        : QVariant();
    }
    // The rows must not be empty, as Qt needs the last index to be no lower than the first:
    // 100,000 rows into an empty model are announced as 0 to 99,999. m_rows may change only
    // between the begin and end calls, or attached views lose track of the row count.
    void Append(MinimalRows&& rows) {
        const int first = rowCount();
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
        for (auto& row : rows) m_rows.push_back(std::move(row));
        endInsertRows();
    }

private:
    MinimalRows m_rows;
};

// A shown dialog with one list control in report view, check boxes on.
struct ListWindow : ShownList {
    ListWindow() : ShownList(1, kListId, std::vector<const char*>(kColumns, "Column")) {}
};

// Expected and actual texts both pass through this one function, so a difference in the result
// comes from the texts a model returns, not from how it stores them.
unsigned long long Checksum(const QAbstractItemModel& model) { return ModelTextChecksum(model); }

// The checksum of the first rows of texts, in their order or last first.
unsigned long long ExpectedChecksum(const std::vector<std::string>& texts, int rows, bool lastFirst = false) {
    MinimalModel model;
    MinimalRows built(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        // With lastFirst and 40,000 rows, text row 0 lands in slot 39,999 and text row 39,999 in
        // slot 0, the order that repeated inserts at the top leave behind.
        auto& cells = built[static_cast<size_t>(lastFirst ? rows - 1 - r : r)].cells;
        for (int c = 0; c < kColumns; ++c) cells.emplace_back(Cell(texts, r, c));
    }
    model.Append(std::move(built));
    return Checksum(model);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Ends the whole program at the first mismatch, so no median is printed for a measure that built
// the wrong rows.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "listfill: %s gave the wrong rows\n", what);
    std::exit(1);
}

// Adds rows at the end of an empty list, since r always equals the current count. Later calls use
// the row InsertItem returned, and the item data records the source row.
void Fill(CListCtrl& list, int rows) {
    for (int r = 0; r < rows; ++r) {
        int row = list.InsertItem(r, Cell(g_cells, r, 0));
        for (int c = 1; c < kColumns; ++c) list.SetItemText(row, c, Cell(g_cells, r, c));
        list.SetItemData(row, static_cast<DWORD_PTR>(r));
    }
}

// One run of each measure; each checks what the view reads back.
struct Expected {
    // appended and top cover the same kTopRows texts in opposite orders; fill and changed cover
    // all kRows, before and after replacement.
    unsigned long long fill, appended, top, changed;
};

double FillListControl(const Expected& expected) {
    ListWindow window;
    // The window is built before the clock starts and the checksum is taken after it stops; Settle
    // falls inside the timed span here and in every other measure.
    auto start = std::chrono::steady_clock::now();
    Fill(window.list, kRows);
    window.Settle();
    double seconds = Seconds(start);
    Check(window.list.GetItemCount() == kRows && Checksum(*window.view->model()) == expected.fill, "list fill");
    return seconds;
}

double FillMinimalModel(const Expected& expected) {
    ListWindow window;
    MinimalModel model;
    window.ShowModel(&model);
    // Building the row vectors is timed as well, because the list control also has to store every
    // text during its own fill.
    auto start = std::chrono::steady_clock::now();
    MinimalRows rows;
    for (int r = 0; r < kRows; ++r) {
        MinimalRow row;
        row.cells.reserve(kColumns);
        for (int c = 0; c < kColumns; ++c) row.cells.emplace_back(Cell(g_cells, r, c));
        row.data = static_cast<DWORD_PTR>(r);
        rows.push_back(std::move(row));
    }
    // All rows are announced in a single insert, whereas the list control is given its rows one
    // call at a time.
    model.Append(std::move(rows));
    window.Settle();
    double seconds = Seconds(start);
    Check(model.rowCount() == kRows && Checksum(model) == expected.fill, "minimal model fill");
    return seconds;
}

// The first kTopRows rows of the fill, each inserted at the top, so they end last first.
double InsertAtTop(const Expected& expected) {
    ListWindow window;
    CListCtrl& list = window.list;
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kTopRows; ++r) {
        // Every insert pushes the earlier rows down, so the new row is always 0 and the remaining
        // texts and data go there.
        list.InsertItem(0, Cell(g_cells, r, 0));
        for (int c = 1; c < kColumns; ++c) list.SetItemText(0, c, Cell(g_cells, r, c));
        list.SetItemData(0, static_cast<DWORD_PTR>(r));
    }
    window.Settle();
    double seconds = Seconds(start);
    // Besides the texts, this checks that item data moved with its row: the newest row, 39,999,
    // must be on top and row 0 at the bottom.
    Check(list.GetItemCount() == kTopRows && Checksum(*window.view->model()) == expected.top &&
              list.GetItemData(0) == static_cast<DWORD_PTR>(kTopRows - 1) && list.GetItemData(kTopRows - 1) == 0,
          "top inserts");
    return seconds;
}

// The baseline for InsertAtTop: the same rows and the same calls per row, differing only in where
// each row goes in.
double AppendRows(const Expected& expected) {
    ListWindow window;
    auto start = std::chrono::steady_clock::now();
    Fill(window.list, kTopRows);
    window.Settle();
    double seconds = Seconds(start);
    Check(window.list.GetItemCount() == kTopRows && Checksum(*window.view->model()) == expected.appended, "appends");
    return seconds;
}

double SetShownTexts(const Expected& expected) {
    ListWindow window;
    CListCtrl& list = window.list;
    // Filling is left out of the timing, so only the replacement of texts already in a shown list
    // is measured.
    Fill(list, kRows);
    window.Settle();
    auto start = std::chrono::steady_clock::now();
    // Column 0 is set through SetItemText too, unlike in Fill, which gives 100,000 * 20 =
    // 2,000,000 calls.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) list.SetItemText(r, c, Cell(g_changed, r, c));
    window.Settle();
    double seconds = Seconds(start);
    Check(list.GetItemCount() == kRows && Checksum(*window.view->model()) == expected.changed, "setting texts");
    return seconds;
}

// Each run takes every measure once, in turn, so a busy machine slows all alike.
std::vector<Spread> Measure(const std::vector<std::pair<const char*, std::function<double()>>>& measures) {
    // One inner vector per measure, not per run, so each can go straight to SpreadOf. The results
    // keep the order of the measures, and main picks them by index.
    std::vector<std::vector<double>> times(measures.size());
    for (int run = 0; run < kRuns; ++run)
        for (size_t m = 0; m < measures.size(); ++m) times[m].push_back(measures[m].second());
    std::vector<Spread> figures;
    for (size_t m = 0; m < measures.size(); ++m) {
        figures.push_back(SpreadOf(times[m]));
        std::printf("%-44s median %.3f s  (min %.3f, max %.3f, %d runs)\n", measures[m].first, figures.back().median,
                    figures.back().min, figures.back().max, kRuns);
    }
    return figures;
}

// Lower is better: 2.4 s against 2.0 s gives 1.20, which meets a goal of 1.3. A baseline of zero
// yields 0 instead of a division by zero.
void Ratio(const char* what, double ours, double baseline, double goal) {
    double ratio = baseline > 0 ? ours / baseline : 0.0;
    std::printf("%-44s %.2f (goal %.1f or less: %s)\n", what, ratio, goal, ratio <= goal ? "met" : "missed");
}

}  // namespace

int main() {
    // Qt picks its platform when the application object is created, so this has to come first. No
    // display is then needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EnsureUiApplication();
    RegisterDialogTemplates(kTemplate, 1);
    // Room for all 2,000,000 texts at once saves moving the strings as the vectors grow.
    g_cells.reserve(static_cast<size_t>(kRows) * kColumns);
    g_changed.reserve(static_cast<size_t>(kRows) * kColumns);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            g_cells.push_back("Order " + std::to_string(r) + " field " + std::to_string(c));
            g_changed.push_back("Changed " + std::to_string(r) + "/" + std::to_string(c));
        }
    // Worked out once, ahead of all timing. The values are positional and must follow the field
    // order of Expected: fill, appended, top, changed.
    const Expected expected{ExpectedChecksum(g_cells, kRows), ExpectedChecksum(g_cells, kTopRows),
                            ExpectedChecksum(g_cells, kTopRows, true), ExpectedChecksum(g_changed, kRows)};

    std::printf("%d rows x %d columns, shown; both sides read back and checked\n", kRows, kColumns);
    // The order is fixed by the ratios below, which use f[0] to f[4]; a new measure belongs at the
    // end unless those indexes are changed too.
    std::vector<Spread> f = Measure({
        {"minimal table model, first fill", [&] { return FillMinimalModel(expected); }},
        {"list control, first fill", [&] { return FillListControl(expected); }},
        {"list control, 40,000 rows inserted at the top", [&] { return InsertAtTop(expected); }},
        {"list control, 40,000 rows appended", [&] { return AppendRows(expected); }},
        {"list control, every text of shown rows set", [&] { return SetShownTexts(expected); }},
    });
    Ratio("first fill / minimal model", f[1].median, f[0].median, 1.3);
    Ratio("top inserts / appends", f[2].median, f[3].median, 2.0);
    Ratio("setting shown texts / first fill", f[4].median, f[1].median, 1.5);
    return 0;
}
