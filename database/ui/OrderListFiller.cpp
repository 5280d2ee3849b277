// The order list filled in its list control: each row of the fill becomes a
// list item (texts, image, colour, check box, row data), redraw off meanwhile.
#include "database/ui/OrderListFiller.h"

#include <string>

#include "database/OrderRowData.h"
#include "platform/ui/ListCtrl.h"

namespace {

// Turns the rows a view delivers into list items and keeps each item's data pointing at its row's
// COrderRowData. FillOrderList passes the view a sink, which answers its questions about the list
// and puts in the rows one by one. The row data lives outside the list control, so emptying the
// list and freeing or keeping that data are separate steps.
class ListCtrlRowSink : public COrderRowSink {
public:
    explicit ListCtrlRowSink(CListCtrl& list) : m_list(list) {}
    int ColumnCount() override { return m_list.GetColumnCount(); }
    COrderRowData* RowData(int row) override {
        return row >= 0 && row < m_list.GetItemCount() ? reinterpret_cast<COrderRowData*>(m_list.GetItemData(row))
                                                       : nullptr;
    }
    void PutRow(const COrderFillRow& row) override {
        const std::vector<CString>& cells = *row.cells;
        int item = row.index;
        if (row.isNew) {
            item = m_list.InsertItemWithTexts(LVIF_TEXT | LVIF_PARAM | row.extraMask, row.index, cells, 0, 0, row.image,
                                              reinterpret_cast<LPARAM>(row.data));
            // A failed insert skips colour and tick, which need a valid item.
            if (item < 0) return;
            // A row without a colour passes CLR_NONE twice; a coloured one passes 0, black as a
            // COLORREF, along with its colour.
            m_list.SetRowColor(item, row.colour == CLR_NONE ? CLR_NONE : 0, row.colour, FALSE);
        } else {
            if (item < 0 || item >= m_list.GetItemCount()) return;
            // An existing item gets new texts and data only; its image and colour stay.
            for (size_t c = 0; c < cells.size(); ++c) m_list.SetItemText(item, static_cast<int>(c), cells[c]);
            m_list.SetItemData(item, reinterpret_cast<DWORD_PTR>(row.data));
        }
        // A row without the flag keeps the check state its item has.
        if (row.tick) m_list.SetCheck(item, TRUE);
    }
    HWND WaitWindowParent() override {
        CWnd* parent = m_list.GetParent();
        return parent ? parent->GetSafeHwnd() : nullptr;
    }

private:
    CListCtrl& m_list;
};

}  // namespace

int FillOrderList(CDataView& view, CListCtrl& list, const COrderListFill& fill) {
    ListCtrlRowSink sink(list);
    list.SetRedraw(FALSE);
    int result = view.FillOrderRows(fill, sink);
    list.SetRedraw(TRUE);
    list.ReleaseSpareRows();
    FreeSpareOrderRowData();
    return result;
}

CString TickedRowIds(const CListCtrl& list, bool byLineId) {
    std::string ids;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        if (!list.GetCheck(i)) continue;
        const auto* row = reinterpret_cast<const COrderRowData*>(list.GetItemData(i));
        // A row without data or with order number -1 has no id to give.
        if (!row || row->m_nOrderSeq == -1) continue;
        const long id = byLineId && row->m_nOrderLineSeq > 0 ? row->m_nOrderLineSeq : row->m_nOrderSeq;
        ids += "{" + std::to_string(id) + "},";
    }
    return CString(ids.c_str());
}

void ClearOrderList(CListCtrl& list) {
    list.DeleteAllItems();
    FreeOrderRowData();
}

void ClearOrderListForRefill(CListCtrl& list) {
    list.DeleteAllItemsForRefill();
    KeepOrderRowDataForRefill();
}
