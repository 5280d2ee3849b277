// The rows and columns of a report-view list control (Qt side).
#pragma once

#include <QAbstractTableModel>

#include <deque>
#include <memory>
#include <vector>

#include "platform/PackedTexts.h"
#include "platform/ui/ListCtrl.h"

class CImageList;

// Items are numbered as the control numbers them. Rows inserted since the last
// Flush form one block the view does not see yet; Flush (posted after each
// change, or called before anything that needs the view) announces the block
// in one insert notice and the texts and checks changed in shown rows in one
// change notice.
class ListCtrlModel : public QAbstractTableModel {
public:
    struct Column {
        CString heading;
        int format = 0;
        // The column's own colours (CLR_NONE: the row's).
        COLORREF text = CLR_NONE;
        COLORREF background = CLR_NONE;
    };
    struct Row {
        PackedTexts cells;  // one block for the row's texts
        DWORD_PTR data = 0;
        bool checked = false;
        int image = -1;
        COLORREF text = CLR_NONE;
        COLORREF background = CLR_NONE;
        // Per column: text and background of a swatch cell (CLR_NONE: none); none made until a cell has one.
        std::unique_ptr<std::vector<COLORREF>> cellColours;
        COLORREF CellColour(size_t column) const {
            return cellColours && column < cellColours->size() ? (*cellColours)[column] : CLR_NONE;
        }
    };
    // Inserting at either end moves no other row.
    using Rows = std::deque<Row>;

    explicit ListCtrlModel(QObject* parent) : QAbstractTableModel(parent) {}
    ~ListCtrlModel() override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : ItemCount() - m_pendingCount;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int ItemCount() const { return static_cast<int>(m_rows.size()); }
    bool IsItem(int item) const { return item >= 0 && item < ItemCount(); }
    Row& RowAt(int item) { return m_rows[static_cast<size_t>(item)]; }
    const Row& RowAt(int item) const { return m_rows[static_cast<size_t>(item)]; }
    const std::vector<Column>& Columns() const { return m_columns; }
    DWORD ExtendedStyle() const { return m_exStyle; }
    int CheckedCount() const { return m_checkedCount; }

    // Each returns what the control's operation of the same name returns.
    int InsertItem(int index, const char* text);
    // A row of the first text (the others empty) for InsertRow.
    Row NewRow(const char* text) const;
    // A whole row at once (its cells, image, data and check as given).
    int InsertRow(int index, Row&& row);
    bool SetItemText(int item, int column, const char* text);
    bool SetCheck(int item, bool checked);
    bool SetImage(int item, int image);
    bool SetRowColours(int item, COLORREF text, COLORREF background);
    bool SetColumnColours(int column, COLORREF text, COLORREF background);
    // The sorted column (-1: none) drawn in the sort colours, over its own and the rows' colours.
    void SetSortColours(int column, COLORREF text, COLORREF background);
    bool SetCellColour(int item, int column, COLORREF colour);
    void SetImages(CImageList* images);
    CImageList* Images() const { return m_images; }
    bool DeleteItem(int item);
    // keepStorage: the rows go to the spare rows (the earlier spare ones are freed).
    void DeleteAllItems(bool keepStorage = false);
    // The texts' block of a spare row (its old texts still in it), or none
    // when none is left.
    PackedTexts TakeSpareCells();
    void ReleaseSpareRows() { Rows().swap(m_spare); }
    // Item i becomes the item that was order[i], the rows moved whole; false
    // (nothing moved) unless order holds every item once. The view is told
    // in one reset.
    bool ReorderRows(const std::vector<int>& order);
    int InsertColumn(int index, const char* heading, int format);
    bool DeleteColumn(int index);
    DWORD SetExtendedStyle(DWORD style);
    void Flush();

    // The controls that keep a pointer to this model; it clears theirs when it goes.
    void AddUser(CListCtrl* control) { m_users.push_back(control); }
    void RemoveUser(CListCtrl* control);

    CWnd* m_owner = nullptr;  // the control whose parent hears of check changes

private:
    // The item shown in a row of the view, and the row showing an item (-1: not yet shown).
    int ItemOfRow(int row) const { return row < m_pendingAt ? row : row + m_pendingCount; }
    int RowOfItem(int item) const {
        if (item < m_pendingAt) return item;
        return item < m_pendingAt + m_pendingCount ? -1 : item - m_pendingCount;
    }
    void NoteChanged(int row, int column);
    void PostFlush();

    std::vector<Column> m_columns;
    Rows m_rows;
    Rows m_spare;  // rows of the last refill clear, whose cells new rows take
    int m_checkedCount = 0;
    int m_pendingAt = 0;  // the block of items not yet shown
    int m_pendingCount = 0;
    // Rows and columns of the view changed since the last Flush (top < 0: none).
    int m_changedTop = -1, m_changedBottom = -1, m_changedLeft = 0, m_changedRight = 0;
    bool m_flushPosted = false;
    DWORD m_exStyle = 0;
    int m_sortColumn = -1;
    COLORREF m_sortText = CLR_NONE, m_sortBackground = CLR_NONE;
    CImageList* m_images = nullptr;
    std::vector<CListCtrl*> m_users;
};
