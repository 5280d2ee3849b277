// The order list as the export reads it: the exported columns and the rows
// with their texts, ticks, order sequence numbers and numeric values.
#pragma once

#include "platform/CString.h"

// One list column in display order, from its column definition.
struct CExportColumn {
    CString caption;  // the list header's text in the current view
    CString name;     // the field's name
    bool notExported = false;
    bool numeric = false;
    long group = 0;
};

// Groups 10 ("OrderDetail") and 15 ("Product") differ between an order's lines.
inline bool IsLineLevelGroup(long group) { return group == 10 || group == 15; }

// The rows of the list; columns are addressed in display order.
class CExportRows {
public:
    virtual ~CExportRows() = default;
    virtual int GetRowCount() const = 0;
    virtual CString GetText(int row, int column) const = 0;
    virtual bool GetCheck(int row) const = 0;
    virtual void SetCheck(int row, bool on) = 0;
    virtual long GetOrderSeq(int row) const = 0;
    virtual double GetNumber(int row, int column) const = 0;
};
