// Filling a report-view list control with 100,000 rows of 20 columns, next to
// filling a plain Qt item model of the same data shown in a table view.
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiApp.h"

namespace {

const int kRows = 100000;
const int kColumns = 20;

const DialogControlData kControls[] = {{WC_LISTVIEW, "", 1000, 0, 0, 400, 250, LVS_REPORT}};
const DialogTemplateData kTemplate[] = {
    {1, "Orders", 400, 250, WS_CAPTION | WS_THICKFRAME, "MS Shell Dlg", 8, kControls, 1}};

std::vector<std::string> g_cells;  // the same texts for both fills

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double FillListControl() {
    CDialog dialog(1);
    dialog.Create(1);
    CListCtrl list;
    list.SubclassDlgItem(1000, &dialog);
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    for (int c = 0; c < kColumns; ++c) list.InsertColumn(c, "Column", LVCFMT_LEFT, 80);
    PumpMessages();
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRows; ++r) {
        int row = list.InsertItem(r, g_cells[static_cast<size_t>(r) * kColumns].c_str());
        for (int c = 1; c < kColumns; ++c)
            list.SetItemText(row, c, g_cells[static_cast<size_t>(r) * kColumns + c].c_str());
        list.SetItemData(row, static_cast<DWORD_PTR>(r));
    }
    PumpMessages();
    double seconds = Seconds(start);
    if (list.GetItemCount() != kRows) std::exit(1);
    list.UnsubclassWindow();
    dialog.DestroyWindow();
    return seconds;
}

double FillPlainModel() {
    QTableView view;
    QStandardItemModel model(0, kColumns);
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    PumpMessages();
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRows; ++r) {
        QList<QStandardItem*> items;
        items.reserve(kColumns);
        for (int c = 0; c < kColumns; ++c)
            items.append(new QStandardItem(QString::fromUtf8(g_cells[static_cast<size_t>(r) * kColumns + c])));
        items[0]->setCheckable(true);
        items[0]->setData(r, Qt::UserRole);
        model.appendRow(items);
    }
    PumpMessages();
    double seconds = Seconds(start);
    if (model.rowCount() != kRows) std::exit(1);
    return seconds;
}

}  // namespace

int main() {
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EnsureUiApplication();
    RegisterDialogTemplates(kTemplate, 1);
    g_cells.reserve(static_cast<size_t>(kRows) * kColumns);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            g_cells.push_back("Order " + std::to_string(r) + " field " + std::to_string(c));
    double plain = FillPlainModel();
    double ours = FillListControl();
    std::printf("list control fill, %d rows x %d columns: %.3f s\n", kRows, kColumns, ours);
    std::printf("plain Qt model fill (baseline, same run): %.3f s\n", plain);
    std::printf("ratio: %.2f (goal: 1.5 or less)\n", plain > 0 ? ours / plain : 0.0);
    return 0;
}
