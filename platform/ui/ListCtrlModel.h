// The rows and columns of a report-view list control (Qt side).
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "platform/ui/Wnd.h"

class ListCtrlModel : public QAbstractTableModel {
public:
    explicit ListCtrlModel(QObject* parent) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : m_announced;
    }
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
