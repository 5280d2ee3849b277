// The list benchmarks' window: a shown dialog with one list control in report
// view (check boxes on), which can show another model in its view instead, and
// the checksum of the texts a view reads from its model.
#pragma once

#include <QApplication>
#include <QTableView>

#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiApp.h"

struct ShownList {
    // The dialog template templateId holds the list control listId.
    ShownList(UINT templateId, int listId, const std::vector<const char*>& headings) : dialog(templateId) {
        dialog.Create(templateId);
        list.SubclassDlgItem(listId, &dialog);
        view = static_cast<QTableView*>(list.GetWidget());
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        for (size_t c = 0; c < headings.size(); ++c)
            list.InsertColumn(static_cast<int>(c), headings[c], LVCFMT_LEFT, 80);
        Settle();
    }
    ~ShownList() {
        list.UnsubclassWindow();
        dialog.DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // frees the rows now
    }
    // The same window showing model instead.
    void ShowModel(QAbstractItemModel* model) {
        view->setModel(model);
        for (int c = 0; c < model->columnCount(); ++c) view->setColumnWidth(c, 80);
        Settle();
    }
    // Lets the view take in the changes and paint them.
    void Settle() {
        PumpMessages();
        view->viewport()->repaint();
        PumpMessages();
    }
    CDialog dialog;
    CListCtrl list;
    QTableView* view = nullptr;
};

// Row count and the texts, in order, as the view reads them.
inline unsigned long long ModelTextChecksum(const QAbstractItemModel& model) {
    unsigned long long hash = 1469598103934665603ULL;
    auto mix = [&hash](unsigned value) { hash = (hash ^ value) * 1099511628211ULL; };
    const int rows = model.rowCount(), columns = model.columnCount();
    mix(static_cast<unsigned>(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            for (QChar ch : model.data(model.index(r, c), Qt::DisplayRole).toString()) mix(ch.unicode());
            mix(0xFFFF);
        }
    return hash;
}
