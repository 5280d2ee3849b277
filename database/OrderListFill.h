// What the order-list fill takes (the view's fields, the SQL, the settings of
// the list) and the seam it writes its rows through, so that the rows can fill
// a list control, a batch run or a test without widgets.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/Collections.h"
#include "platform/Types.h"

class COrderRowData;
class CViewField;

// The arguments of one fill, as the main window passes them.
struct COrderListFill {
    UINT waitTemplateId = 158;  // the wait window shown after 300 rows of a new fill
    CString sql;
    // The view's fields, and the indexes of the shown ones in display order.
    const CArray<CViewField*, CViewField*>* fields = nullptr;
    const CUIntArray* displayOrder = nullptr;
    // Updating: "|" id "$" row "|" for each existing row (the id is the line
    // number in order-line views, else the order number).
    CString rowMap;
    int moneyDecimals = 2;
    CString currencySymbol;  // for rows without a currency of their own
    int layout = 0;          // the list layout index of the fields' positions and templates
    long* distinctOrders = nullptr;
    BOOL fillAnew = TRUE;
    UINT extraMask = 0;  // added to a new item's mask (the main window passes LVIF_IMAGE)
    BOOL checkByLineId = FALSE;
    CString tickIds;  // "{%d}," of each id whose check box is ticked
    BOOL allowExpressions = TRUE;
    CString sortColumn, sortDirection;
    long rowLimit = 0;             // 0: none
    long rowMaximum = 0x7FFFFFFF;  // the absolute maximum of rows read; 0 or less: none
    // When given: the rows handed on per colour value (rows without a colour not counted).
    std::unordered_map<long, long>* colourCounts = nullptr;
};

// One row as the fill hands it on.
struct COrderFillRow {
    int index = 0;                                // the new row's place (the end), or the row rewritten
    bool isNew = true;                            // a new item, else a rewrite of the texts of an existing one
    const std::vector<CString>* cells = nullptr;  // the texts of the processed columns
    int image = 0;                                // image list index 0 to 6 (new rows)
    UINT extraMask = 0;
    COLORREF colour = 0xFFFFFF;  // the row colour as read (-1 none; new rows)
    COrderRowData* data = nullptr;
    bool tick = false;  // tick the row's check box (else a new row stays unticked, a rewritten one as it was)
};

class COrderRowSink {
public:
    virtual ~COrderRowSink() = default;
    // The list header's columns.
    virtual int ColumnCount() = 0;
    // The item data of an existing row when updating (none when it has none).
    virtual COrderRowData* RowData(int row) = 0;
    virtual void PutRow(const COrderFillRow& row) = 0;
    // The window the wait window is centred over (none: the screen's).
    virtual HWND WaitWindowParent() { return nullptr; }
};
