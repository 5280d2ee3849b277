// COrderRowData: the item data of one order-list row (its sort keys), and the
// program-wide array of every row made since the list was last cleared.
#pragma once

#include <utility>
#include <vector>

#include "platform/Collections.h"
#include "platform/Types.h"

class COrderRowData {
public:
    COrderRowData(long orderSeq, int columns);
    ~COrderRowData() = default;
    // Made over as new (the sort texts' storage kept for the next ones).
    void Reset(long orderSeq, int columns);
    COrderRowData(const COrderRowData&) = delete;
    COrderRowData& operator=(const COrderRowData&) = delete;

    // Makes room for a column made after the row (the list got more columns).
    void EnsureColumn(int column);
    // The sort keys of a column: the raw value (or final text) and its number.
    void SetSortKey(int column, const CString& text, double value);
    void SetSortKey(int column, CString&& text, double value);
    const CString& GetSortText(int column) const;
    double GetSortValue(int column) const;

    // The sort text and value of each column, side by side.
    struct SortKey {
        CString text;
        double value = 0;
    };
    std::vector<SortKey> m_arrSortKeys;
    long m_nOrderSeq;
    // The list header's columns when the row was made: the size of both tables.
    int m_nColumns;
    COLORREF m_nRowColour = 0xFFFFFF;
    CString m_sSpare;
    long m_nPaymentStatus = 0;
    long m_nOrderType = 0;
    // 0 in views without order lines; -1 until the fill stores it.
    long m_nOrderLineSeq = -1;
};

// to takes from's text: copied into to's own storage when it fits (a made-over
// row's texts keep theirs), else moved.
inline void TakeTextKeepingStorage(CString& to, CString& from) {
    if (to.str().capacity() >= from.str().size()) to.str().assign(from.str());
    else to = std::move(from);
}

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
