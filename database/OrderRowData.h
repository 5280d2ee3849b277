// COrderRowData: the item data of one order-list row (its sort keys), and the
// program-wide array of every row made since the list was last cleared.
#pragma once

#include <string_view>

#include "platform/Collections.h"
#include "platform/PackedTexts.h"
#include "platform/Types.h"

class COrderRowData {
public:
    COrderRowData(long orderSeq, int columns);
    ~COrderRowData() = default;
    // Made over as new (the sort keys' block kept for the next ones).
    void Reset(long orderSeq, int columns);
    COrderRowData(const COrderRowData&) = delete;
    COrderRowData& operator=(const COrderRowData&) = delete;

    // The sort keys of the first count columns (text(c) the raw value or final
    // text, value(c) its number); the columns after them keep theirs.
    template <typename TextOf, typename ValueOf>
    void SetSortKeys(int count, TextOf text, ValueOf value) {
        if (count < m_keys.Count()) {
            for (int c = 0; c < count; ++c) m_keys.Set(c, text(c), value(c));
        } else {
            m_keys.Assign(count, text, value);
        }
        if (count > m_nColumns) m_nColumns = count;
    }
    CString GetSortText(int column) const;
    double GetSortValue(int column) const;

    long m_nOrderSeq;
    // The list header's columns when the row was made: the columns that have sort keys.
    int m_nColumns;
    COLORREF m_nRowColour = 0xFFFFFF;
    long m_nPaymentStatus = 0;
    long m_nOrderType = 0;
    // 0 in views without order lines; -1 until the fill stores it.
    long m_nOrderLineSeq = -1;

private:
    // The sort text and value of each column made so far (the others empty and 0).
    PackedTextsWithNumbers m_keys;
};

// Every row made since the list was last cleared, and the first of them.
extern CArray<COrderRowData*, COrderRowData*> g_arrOrderRowData;
extern COrderRowData* g_pFirstOrderRowData;

// A new row's data, kept in g_arrOrderRowData (and g_pFirstOrderRowData when
// it is the first); a spare one made over when there is one.
COrderRowData* NewOrderRowData(long orderSeq, int columns);
// Frees every row's data (and the spare ones). The caller has emptied the list
// first (or taken the data off its rows), so no row points at freed data.
void FreeOrderRowData();
// As FreeOrderRowData for a list about to be filled again: the data goes to
// the spare ones, which the new rows take in place of new ones.
void KeepOrderRowDataForRefill();
// Frees the spare row data that no new row took.
void FreeSpareOrderRowData();
// Frees at most most rows' data of earlier fills, oldest first, never from
// g_pFirstOrderRowData on (the fill now shown); true when it freed some, else
// whether rows remain.
bool FreeOldOrderRowData(int most);
