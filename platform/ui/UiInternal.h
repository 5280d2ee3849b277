// Shared pieces of the widget layer's sources (Qt side).
#pragma once

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QString>
#include <QFont>
#include <QWidget>

#include <atomic>
#include <functional>
#include <mutex>

#include "platform/ui/UiApp.h"

inline QString ToQ(const char* s) { return QString::fromUtf8(s ? s : ""); }
inline QString ToQ(const CString& s) { return QString::fromUtf8(s.GetString(), s.GetLength()); }
inline CString FromQ(const QString& s) { return CString(s.toUtf8().toStdString()); }
// Win32 "&" prefixes to the shown text ("&&" is one "&").
QString StripMnemonic(const QString& s);
// A font description over a base font (the face and size it leaves open).
QFont QFontFromLogFont(const LOGFONT& font, const QFont& base);

// Runs on the UI thread: at once when called there, else queued and waited for.
void RunOnUiThread(const std::function<void()>& fn);
void PostToUiThread(std::function<void()> fn);

CWnd* WndFromWidget(QWidget* widget);
void NotifyParent(CWnd* control, UINT code);
void NotifyParentNm(CWnd* control, UINT code, int item, UINT newState, UINT oldState);

// The list box contents: answered from any thread under its own lock; the
// view follows on the UI thread.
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
    std::function<void(int)> m_onCurrentChanged;  // keeps the view's current row (UI thread)
    std::function<void(int, bool)> m_onItemSelected;  // shows LB_SETSEL in the view (UI thread)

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
    int m_extent = 0;
    bool m_sorted;
    bool m_dirty = false;
    bool m_applying = false;  // the store is changing the view itself
    std::atomic<bool> m_syncPosted{false};
    QFont m_font;
};

class ListCtrlModel : public QAbstractTableModel {
public:
    explicit ListCtrlModel(QObject* parent) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_announced; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Flush();
    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

    struct Column {
        CString heading;
        int format = 0;
    };
    struct Row {
        std::vector<CString> cells;
        DWORD_PTR data = 0;
        bool checked = false;
    };
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    int m_announced = 0;
    bool m_flushPosted = false;
    DWORD m_exStyle = 0;
    CWnd* m_owner = nullptr;
};
