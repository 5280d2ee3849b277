// The contents of a list box (Qt side): answered from any thread under its own
// lock; the view follows on the UI thread.
#pragma once

#include <QAbstractListModel>
#include <QFont>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/ui/Wnd.h"

class QListView;

class ListBoxStore : public QAbstractListModel {
public:
    explicit ListBoxStore(QObject* parent, bool sorted) : QAbstractListModel(parent), m_sorted(sorted) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_view.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The user selected a line; false when it is no change (or the store itself moved the view).
    bool SetCurSelFromView(int row);
    // Multiple-selection lists: the rows the user selected in the view.
    bool SetSelectionFromView(const std::vector<int>& rows);
    // The user began a selection at this row (not for a shift-extended one).
    void SetAnchorFromView(int row) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (!m_dirty && !m_applying) m_anchor = row < static_cast<int>(m_items.size()) ? row : -1;
    }
    int CurSel() const {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return m_curSel;
    }
    // Pixel width of a text in the list's font; usable from any thread.
    int MeasureText(const CString& text) const;
    void SetFont(const QFont& font) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_font = font;
    }
    std::function<void(int)> m_onCurrentChanged;      // keeps the view's current row (UI thread)
    std::function<void(int, bool)> m_onItemSelected;  // shows LB_SETSEL in the view (UI thread)
    std::function<void()> m_onExtentChanged;          // lays the view out again (UI thread)

private:
    struct Item {
        CString text;
        DWORD_PTR data = 0;
        bool selected = false;  // LB_SETSEL of a multiple-selection list
    };
    void Changed(const std::function<void()>& incremental);
    void FullSync();
    // Recursive: the view's own signals come back here while a change is applied.
    mutable std::recursive_mutex m_mutex;
    std::vector<Item> m_items;
    std::vector<CString> m_view;  // UI thread only
    int m_curSel = -1;
    int m_anchor = -1;  // where the latest selection began
    int m_extent = 0;
    bool m_sorted;
    bool m_dirty = false;
    bool m_applying = false;  // the store is changing the view itself
    std::atomic<bool> m_syncPosted{false};
    QFont m_font;
};

// Lets the store follow the line where the user's latest selection began.
void WatchListBoxAnchor(QListView* view, ListBoxStore* store);
