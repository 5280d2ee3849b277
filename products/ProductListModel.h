// The product manager list's model, without its window: the record of a list
// row, the recordset filter of the filter box, how two rows sort, the products
// whose rows are ticked and the texts that name them.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/Collections.h"
#include "platform/odbc/Database.h"

// The item data of a list row: the raw text of each column in column order
// (not the shown text), with the row's product, SKU map and selling platform.
class CProductListRow : public CStringArray {
public:
    long m_nProductID = -1;
    long m_nMapID = 0;  // TProductMap.nID; 0 without the SKU map columns
    int m_nSellingPlatform = 0;
};

// The recordset filter of the filter box: a condition with its bound values;
// an empty condition filters nothing.
struct ProductListFilter {
    CString condition;
    CDBParams params;
};

// Filter types whose column compares as a number (3, 10, 11, 14, 15, 20).
bool IsNumberFilterType(long filterType);
// The text (blanks around it aside) is one number: an optional "-", digits and
// at most one ".", with a digit somewhere.
bool IsOneNumberText(const CString& text);
// The column (its SQL from the field list) equal to the text as a number for a
// number type, when the text is one number (else no filter); containing the
// text as typed for any other type ("'", "\", "%", "_" and "[" no wildcards).
// An empty text filters nothing.
ProductListFilter BuildProductListFilter(const CString& columnSql, long filterType, const CString& text);

// The same for list column (its field's SQL and filter type); no filter for a
// column the field list does not hold.
ProductListFilter BuildProductColumnFilter(int column, const CString& text);

class CDBProductDetails;
// The record of the recordset's current row: the raw texts of the list's
// first columnCount columns, its product, SKU map (0 without map columns) and
// selling platform.
void FillProductListRow(CDBProductDetails& products, int columnCount, CProductListRow& row);
// The same with each column's field-text number (ProductColumnFieldTexts) looked up before.
void FillProductListRow(CDBProductDetails& products, const std::vector<long>& fieldTexts, CProductListRow& row);

// The sort column that sorts by product id.
constexpr int kProductIdSortColumn = 99;
struct ProductSortOrder {
    int column = 0;
    long sortType = 0;  // of the column's field: 3, 4 and 5 sort as numbers
    bool descending = false;
    bool caseInsensitive = false;
};
// Negative, 0 or positive: the rows' raw texts of the column as numbers (sort
// types 3 to 5) or texts, or their product ids for column 99 (never reversed).
int CompareProductRows(const CProductListRow& a, const CProductListRow& b, const ProductSortOrder& order);
// The rows in that order, rows that compare equal as they came; each row's key
// is made once.
void SortProductRows(std::vector<CProductListRow*>& rows, const ProductSortOrder& order);
// The same order as the rows' indices: element i is the index in rows of the i-th row sorted.
std::vector<int> SortedProductRowOrder(const std::vector<CProductListRow*>& rows, const ProductSortOrder& order);
// A header click on column: the same column turns ascending into descending,
// any other click sorts ascending.
void ClickProductSortColumn(ProductSortOrder& order, int column, long sortType);

// The products whose rows are ticked, kept across a refill by product id.
class CProductTickSet {
public:
    // The ticked rows' products (a row without a record counts as -1).
    explicit CProductTickSet(const std::vector<const CProductListRow*>& tickedRows = {});
    bool Contains(long productId) const { return std::binary_search(m_ids.begin(), m_ids.end(), productId); }
    size_t GetCount() const { return m_ids.size(); }

private:
    std::vector<long> m_ids;  // sorted, each once
};

// The ticked rows' product ids in list order: "{id}" items one after the
// other, or in comma form the ids joined with "," (no blanks); a row without a
// record counts as -1.
CString FormatTickedProducts(const std::vector<const CProductListRow*>& tickedRows, bool commaForm);
