// The product manager list's model: filter condition, row order and ticks.
#include "products/ProductListModel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "database/SqlQuoting.h"
#include "database/ViewField.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"
#include "products/ProductFieldList.h"

namespace {
// Turns the filter box's text into a condition with bound values, copies recordset rows into
// CProductListRow records, and orders and names those records. Filtering ends in
// BuildProductListFilter, which the column form reaches through the field list. Sorting works on
// the stored raw texts: SortProductRows takes its order from SortedProductRowOrder, which follows
// the same rules as CompareProductRows, so a change to one belongs in the other. A column outside
// a row reads as empty text, so short rows still compare. Ticks are held as product ids, not row
// pointers.
const CString& ColumnText(const CProductListRow& row, int column) {
    static const CString empty;
    return column >= 0 && column < row.GetSize() ? row[column] : empty;
}

bool SortsAsNumber(long sortType) { return sortType == 3 || sortType == 4 || sortType == 5; }

// Compares instead of subtracting, so far-apart longs cannot overflow and 1.5 against 1.2 still
// gives 1, not a difference cut to 0.
template <class T>
int Sign(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The -1 is also the default m_nProductID, so a null row and a row never filled count as the same
// product.
long RowId(const CProductListRow* row) { return row ? row->m_nProductID : -1; }
}  // namespace

// Not the same set as SortsAsNumber: only 3 is in both, so a filter type cannot stand in for a
// sort type.
bool IsNumberFilterType(long filterType) {
    switch (filterType) {
    case 3:
    case 10:
    case 11:
    case 14:
    case 15:
    case 20: return true;
    default: return false;
    }
}

// "-.5" and "5." pass; "+5", "1e3", "1,5" and "1 2" do not, since the loop leaves at the first
// character it does not know.
bool IsOneNumberText(const CString& text) {
    CString number = text;
    number.Trim();
    bool digit = false, point = false;
    for (int i = 0; i < number.GetLength(); ++i) {
        const char c = number[i];
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && !point) point = true;
        else if (!(c == '-' && i == 0)) return false;
    }
    // "-", "." and "-." get through the loop, and so does blank text; the missing digit turns them
    // down here.
    return digit;
}

ProductListFilter BuildProductListFilter(const CString& columnSql, long filterType, const CString& text) {
    ProductListFilter filter;
    if (text.IsEmpty() || columnSql.IsEmpty()) return filter;
    if (IsNumberFilterType(filterType)) {
        // The filter is still empty here, so half-typed input such as "-" leaves the list
        // unfiltered.
        if (!IsOneNumberText(text)) return filter;
        CString number = text;
        number.Trim();
        // The column's SQL goes into the statement as it stands, so it must come from the field
        // list; only the typed text is bound.
        filter.condition = columnSql + " = ?";
        // A whole number is bound as one, so a column of text affinity still matches "12".
        filter.params.push_back(number.Find('.') < 0 ? CDBValue::FromLong(std::atoll(number))
                                                     : CDBValue::FromDouble(AtofClassic(number)));
        return filter;
    }
    // The escape character named here has to be the one ContainsLikePattern writes into the
    // pattern.
    filter.condition = columnSql + " LIKE ? ESCAPE '!'";
    filter.params.push_back(CDBValue::FromText(ContainsLikePattern(text)));
    return filter;
}

ProductListFilter BuildProductColumnFilter(int column, const CString& text) {
    const CViewField* field = GetProductField(column);
    if (!field) return ProductListFilter();
    return BuildProductListFilter(field->m_sFieldSQL, field->m_nFilterType, text);
}

void FillProductListRow(CDBProductDetails& products, int columnCount, CProductListRow& row) {
    FillProductListRow(products, ProductColumnFieldTexts(columnCount), row);
}

void FillProductListRow(CDBProductDetails& products, const std::vector<long>& fieldTexts, CProductListRow& row) {
    // A reused row must lose its old texts first: columns with a negative field-text number are
    // skipped below and would otherwise keep them.
    row.RemoveAll();
    row.SetSize(static_cast<int>(fieldTexts.size()));
    for (size_t column = 0; column < fieldTexts.size(); ++column)
        if (fieldTexts[column] >= 0)
            row[static_cast<int>(column)] = products.GetFieldText(static_cast<UINT>(fieldTexts[column]));
    row.m_nProductID = products.m_nID;
    row.m_nMapID = products.MapColumnsOn() ? products.m_nMapID : 0;
    row.m_nSellingPlatform = products.m_nSellingPlatform;
}

int CompareProductRows(const CProductListRow& a, const CProductListRow& b, const ProductSortOrder& order) {
    // Returns before the descending flag is looked at, which is why ids always run upwards.
    if (order.column == kProductIdSortColumn) return Sign(a.m_nProductID, b.m_nProductID);
    const CString &x = ColumnText(a, order.column), &y = ColumnText(b, order.column);
    int result;
    if (SortsAsNumber(order.sortType)) result = Sign(AtofClassic(x), AtofClassic(y));
    else result = order.caseInsensitive ? x.CompareNoCase(y) : x.Compare(y);
    // Brought to -1, 0 or 1 first, so that the negation below works on a known range whatever size
    // the text comparison returned.
    result = result < 0 ? -1 : (result > 0 ? 1 : 0);
    return order.descending ? -result : result;
}

std::vector<int> SortedProductRowOrder(const std::vector<CProductListRow*>& rows, const ProductSortOrder& order) {
    // Text keys view one block of every row's text (folded once without case, as CompareNoCase folds it), so that the
    // comparisons read memory close together; a text's first eight bytes, packed high byte first, decide most of
    // them without reading the text.
    struct Key {
        uint64_t head = 0;
        // Points into the texts block below, so it is valid only while that block stays unchanged.
        std::string_view text;
        uint32_t index = 0;
    };
    struct NumberKey {
        double number = 0;
        long id = 0;
        uint32_t index = 0;
    };
    const bool byId = order.column == kProductIdSortColumn, byNumber = !byId && SortsAsNumber(order.sortType);
    // The id column overrides sort type, direction and case alike, and numbers ignore case.
    const bool reverse = order.descending && !byId, noCase = order.caseInsensitive && !byId && !byNumber;
    std::vector<int> sorted;
    sorted.reserve(rows.size());
    if (byId || byNumber) {
        std::vector<NumberKey> keys;
        keys.reserve(rows.size());
        // Rows are dereferenced unchecked here, so unlike the tick functions this one needs
        // non-null pointers.
        for (CProductListRow* row : rows) {
            NumberKey key;
            key.index = static_cast<uint32_t>(keys.size());
            key.id = row->m_nProductID;
            if (byNumber) key.number = AtofClassic(ColumnText(*row, order.column));
            keys.push_back(key);
        }
        // Descending flips the test instead of reversing the sorted result, so equal rows keep
        // their incoming order both ways: 5, 7, 5 descending gives the indices 1, 0, 2.
        std::stable_sort(keys.begin(), keys.end(), [&](const NumberKey& a, const NumberKey& b) {
            const int r = byId ? Sign(a.id, b.id) : Sign(a.number, b.number);
            return reverse ? r > 0 : r < 0;
        });
        for (const NumberKey& key : keys) sorted.push_back(static_cast<int>(key.index));
    } else {
        std::string texts;
        size_t total = 0;
        // Folding can change a text's length, so the exact size is added up only when the texts go
        // in as they are.
        if (!noCase)
            for (const CProductListRow* row : rows)
                total += static_cast<size_t>(ColumnText(*row, order.column).GetLength());
        texts.reserve(total);
        // End offsets are kept, not views, because appending may move the block. "ab", "" and "c"
        // give 2, 2 and 3, so the second text starts at 2 with length 0.
        std::vector<size_t> ends;
        ends.reserve(rows.size());
        for (const CProductListRow* row : rows) {
            const CString& text = ColumnText(*row, order.column);
            const std::string_view view(text.GetString(), static_cast<size_t>(text.GetLength()));
            if (noCase) texts += Utf8FoldCase(view);
            else texts += view;
            ends.push_back(texts.size());
        }
        std::vector<Key> keys(rows.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            Key& key = keys[i];
            const size_t start = i ? ends[i - 1] : 0;
            key.index = static_cast<uint32_t>(i);
            key.text = std::string_view(texts.data() + start, ends[i] - start);
            // "AB" becomes 0x4142000000000000. The cast to unsigned char keeps bytes from 0x80 up
            // from being sign-extended over the bytes already packed, and matches the byte order
            // string_view compares by.
            for (size_t b = 0; b < 8; ++b)
                key.head = key.head << 8 | (b < key.text.size() ? static_cast<unsigned char>(key.text[b]) : 0u);
        }
        // Unequal heads order as their texts do: a text shorter than eight bytes is padded with zeros, which only a
        // longer text with a zero byte there matches, and equal heads compare the whole texts.
        std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
            const int r = a.head != b.head ? (a.head < b.head ? -1 : 1) : a.text.compare(b.text);
            return reverse ? r > 0 : r < 0;
        });
        for (const Key& key : keys) sorted.push_back(static_cast<int>(key.index));
    }
    return sorted;
}

// Only the pointers change places; the records stay where they are and with their owner.
void SortProductRows(std::vector<CProductListRow*>& rows, const ProductSortOrder& order) {
    std::vector<CProductListRow*> sorted;
    sorted.reserve(rows.size());
    for (int index : SortedProductRowOrder(rows, order)) sorted.push_back(rows[static_cast<size_t>(index)]);
    rows.swap(sorted);
}

void ClickProductSortColumn(ProductSortOrder& order, int column, long sortType) {
    // Must run before order.column is overwritten, or each click would look like one on the same
    // column. From column 2 ascending, clicking 2 gives descending, 2 again ascending.
    order.descending = column == order.column && !order.descending;
    order.column = column;
    order.sortType = sortType;
}

CProductTickSet::CProductTickSet(const std::vector<const CProductListRow*>& tickedRows) {
    m_ids.reserve(tickedRows.size());
    for (const CProductListRow* row : tickedRows) m_ids.push_back(RowId(row));
    // unique drops only neighbouring duplicates and Contains searches by halves, so both depend on
    // this sort. Ids 7, 3, 7 become 3, 7, and GetCount gives 2: products, not rows.
    std::sort(m_ids.begin(), m_ids.end());
    m_ids.erase(std::unique(m_ids.begin(), m_ids.end()), m_ids.end());
}

CString FormatTickedProducts(const std::vector<const CProductListRow*>& tickedRows, bool commaForm) {
    std::string text;
    // Unlike the tick set this keeps order and duplicates: rows 7, null and 3 give "{7}{-1}{3}" or
    // "7,-1,3".
    for (const CProductListRow* row : tickedRows) {
        const std::string id = std::to_string(RowId(row));
        if (commaForm) text += (text.empty() ? "" : ",") + id;
        else text += "{" + id + "}";
    }
    return CString(text.c_str());
}
